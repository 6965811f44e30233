#include "picture_convert.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

#include "maker_messages.h"
#include "quiz_media.h"

namespace {

// A picture whose BMP would take at most this many bytes (about 147 x 147
// pixels) is stored as BMP, exact to the pixel: the board enlarges small
// pictures to its 210-pixel square, which would magnify JPEG's artefacts
// most, and at this size the BMP costs little. Larger pictures are stored
// as JPEG, about a tenth of a BMP for a photo.
enum { SmallBmpBytes = 64 * 1024 };

// High enough that stb writes JPEG without colour subsampling (it
// subsamples at 90 and below), so thin coloured lines and lettering in a
// drawing stay sharp.
enum { StoredJpegQuality = 92 };

int isPlayerPicture(MediaType type)
{
    return type == BmpPicture || type == JpegPicture || type == GifPicture;
}

// Decoded pixels, released by the destructor.
struct DecodedPicture {
    unsigned char *pixels = nullptr;
    int width = 0, height = 0, channels = 0;
    ~DecodedPicture()
    {
        stbi_image_free(pixels);
    }
};

// RGB on white: a transparent part of a picture shows white, like the
// page it was most likely drawn for, and dark lines stay readable on any
// board colour. Grey pictures become RGB too.
std::vector<unsigned char> opaqueRgb(const DecodedPicture &picture)
{
    size_t count = static_cast<size_t>(picture.width) * picture.height;
    std::vector<unsigned char> rgb(count * 3);
    int channels = picture.channels;
    int colour = channels >= 3;
    int alpha = channels == 2 || channels == 4;
    for (size_t i = 0; i < count; ++i) {
        const unsigned char *from = picture.pixels + i * channels;
        unsigned int a = alpha ? from[channels - 1] : 255;
        for (int c = 0; c < 3; ++c) {
            unsigned int value = from[colour ? c : 0];
            rgb[i * 3 + c] = static_cast<unsigned char>((value * a + 255 * (255 - a) + 127) / 255);
        }
    }
    return rgb;
}

void appendBytes(void *context, void *data, int size)
{
    static_cast<std::string *>(context)->append(static_cast<const char *>(data), size);
}

int encodeStoredPicture(const unsigned char *rgb, int width, int height, std::string *stored)
{
    stored->clear();
    long long bmpBytes = 54 + static_cast<long long>((width * 3 + 3) / 4 * 4) * height;
    if (bmpBytes <= SmallBmpBytes)
        return stbi_write_bmp_to_func(appendBytes, stored, width, height, 3, rgb) && !stored->empty();
    return stbi_write_jpg_to_func(appendBytes, stored, width, height, 3, rgb, StoredJpegQuality)
           && !stored->empty();
}

// The library's reason in the current language where it is one a teacher
// may meet ("Corrupt JPEG": a file cut short or damaged), else in its own
// words, which end with no full stop.
std::string failureReason()
{
    const char *reason = stbi_failure_reason();
    if (!reason)
        return message(MessagePictureUnknownReason);
    std::string text = reason;
    const std::string corrupt = "Corrupt ";
    if (text == "Image not of any known type, or corrupt")
        return message(MessagePictureUnknownType);
    if (text == "Out of memory")
        return message(MessagePictureOutOfMemory);
    if (text.compare(0, corrupt.size(), corrupt) == 0) {
        std::string format = text.substr(corrupt.size()); // "PSD image": the format is its first word
        return message(MessagePictureCorrupt, {format.substr(0, format.find(' '))});
    }
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z'
        && !(text.size() > 1 && text[1] >= 'A' && text[1] <= 'Z'))
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

} // namespace

void scaledPictureSize(int width, int height, int limit, int *scaledWidth, int *scaledHeight)
{
    *scaledWidth = width;
    *scaledHeight = height;
    if (width <= limit && height <= limit)
        return;
    long long w = width, h = height;
    if (width >= height) {
        *scaledWidth = limit;
        *scaledHeight = static_cast<int>((h * limit + w / 2) / w);
    } else {
        *scaledHeight = limit;
        *scaledWidth = static_cast<int>((w * limit + h / 2) / h);
    }
    if (*scaledWidth < 1)
        *scaledWidth = 1;
    if (*scaledHeight < 1)
        *scaledHeight = 1;
}

int convertPicture(const std::string &picture, int keepSize, std::string *stored, std::string *problem)
{
    if (picture.size() > INT_MAX) {
        *problem = message(MessagePictureFileTooLarge);
        return 0;
    }
    const stbi_uc *bytes = reinterpret_cast<const stbi_uc *>(picture.data());
    int length = static_cast<int>(picture.size());
    DecodedPicture decoded;
    int channels = 0;
    if (!stbi_info_from_memory(bytes, length, &decoded.width, &decoded.height, &channels)) {
        *problem = failureReason();
        return 0;
    }
    if (static_cast<long long>(decoded.width) * decoded.height > PictureMaxPixels) {
        *problem = message(MessagePictureTooManyPixels,
                           {std::to_string(decoded.width), std::to_string(decoded.height),
                            std::to_string(PictureMaxPixels / (1024 * 1024))});
        return 0;
    }
    // Decoded in full even when the file is stored as it is: a file that
    // only starts like a picture must not reach the quiz.
    decoded.pixels =
        stbi_load_from_memory(bytes, length, &decoded.width, &decoded.height, &decoded.channels, 0);
    if (!decoded.pixels) {
        *problem = failureReason();
        return 0;
    }
    MediaType type = mediaTypeOf(picture);
    int fits = decoded.width <= StoredPictureLimit && decoded.height <= StoredPictureLimit;
    // An animated GIF would lose its frames if decoded and stored anew, so
    // it is kept as it is; the player fits it into the board like any other.
    int animated = type == GifPicture && gifFrameCount(picture) > 1;
    if (isPlayerPicture(type) && (fits || keepSize || animated)) {
        *stored = picture;
        return 1;
    }

    std::vector<unsigned char> rgb = opaqueRgb(decoded);
    int width = decoded.width, height = decoded.height;
    if (!keepSize)
        scaledPictureSize(decoded.width, decoded.height, StoredPictureLimit, &width, &height);
    if (width != decoded.width || height != decoded.height) {
        // The library's default filter for reductions (Mitchell) in linear
        // light: no moiré, no darkened edges.
        std::vector<unsigned char> scaled(static_cast<size_t>(width) * height * 3);
        if (!stbir_resize_uint8_srgb(rgb.data(), decoded.width, decoded.height, 0, scaled.data(), width,
                                     height, 0, 3, STBIR_ALPHA_CHANNEL_NONE, 0)) {
            *problem = message(MessagePictureNotScaled);
            return 0;
        }
        rgb.swap(scaled);
    }
    if (!encodeStoredPicture(rgb.data(), width, height, stored)) {
        *problem = message(MessagePictureNotEncoded);
        return 0;
    }
    return 1;
}

int gifFrameCount(const std::string &bytes)
{
    const unsigned char *b = reinterpret_cast<const unsigned char *>(bytes.data());
    size_t n = bytes.size();
    if (n < 13 || mediaTypeOf(bytes) != GifPicture)
        return 0;
    size_t at = 13;
    if (b[10] & 0x80)
        at += 3u << ((b[10] & 7) + 1);
    int frames = 0;
    // Sub-blocks: a length byte and that many bytes, until a length of 0.
    auto skipSubBlocks = [&]() {
        while (at < n && b[at] != 0)
            at += 1u + b[at];
        ++at;
    };
    while (at < n) {
        unsigned char block = b[at++];
        if (block == 0x3B)
            return frames;
        if (block == 0x21) {
            ++at; // the extension's label
            skipSubBlocks();
        } else if (block == 0x2C) {
            if (at + 9 > n)
                break;
            unsigned char flags = b[at + 8];
            at += 9;
            if (flags & 0x80)
                at += 3u << ((flags & 7) + 1);
            ++at; // the LZW code size
            skipSubBlocks();
            ++frames;
        } else {
            break;
        }
    }
    return frames;
}
