// Pictures made ready for the board: what is stored for each kind of input
// (kept as it is, or decoded, scaled and encoded anew), the sizes that
// scaling gives, and the refusals. Inputs are drawn here and encoded with
// stb's writer; outputs are decoded again with stb's reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "maker_messages.h"
#include "picture_convert.h"
#include "quiz_media.h"
#include "quiz_pictures.h"

namespace {

struct Rgba {
    unsigned char r, g, b, a;
};

// width x height pixels, the left half `left`, the right half `right`
// (with two channels: red as the grey, and alpha).
std::vector<unsigned char> halves(int width, int height, Rgba left, Rgba right, int channels)
{
    // Rows are packed without padding, three bytes per pixel for three channels. The cast makes
    // the product a size_t before it is multiplied further.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With an odd width the middle column belongs to the right half: for width 5, columns
            // 0 and 1 are left, and 2 to 4 are right.
            Rgba colour = x < width / 2 ? left : right;
            unsigned char values[4] = {colour.r, colour.g, colour.b, colour.a};
            if (channels == 2)
                values[1] = colour.a; // grey and alpha
            for (int c = 0; c < channels; ++c)
                pixels[(static_cast<size_t>(y) * width + x) * channels + c] = values[c];
        }
    return pixels;
}

// Write callback for stb. The writer may hand over its output in several pieces, so each call
// appends to the string behind `context`, which has to start empty.
void append(void *context, void *data, int size)
{
    static_cast<std::string *>(context)->append(static_cast<const char *>(data), size);
}

enum Format { Png, Jpeg, Bmp };

// Encodes in memory; `pixels` must hold width * height * channels bytes. The 0 passed to the PNG
// writer is the row stride, which stb takes as tightly packed rows, matching halves().
std::string encoded(Format format, int width, int height, const std::vector<unsigned char> &pixels,
                    int channels)
{
    std::string bytes;
    if (format == Png)
        stbi_write_png_to_func(append, &bytes, width, height, channels, pixels.data(), 0);
    else if (format == Jpeg)
        stbi_write_jpg_to_func(append, &bytes, width, height, channels, pixels.data(), 95);
    else
        stbi_write_bmp_to_func(append, &bytes, width, height, channels, pixels.data());
    return bytes;
}

// Clear is fully transparent but has a green of its own, so a conversion that merely dropped alpha
// would give green instead of white.
const Rgba Red = {255, 0, 0, 255}, Blue = {0, 0, 255, 255}, Clear = {0, 200, 0, 0};

std::string twoColours(Format format, int width, int height)
{
    return encoded(format, width, height, halves(width, height, Red, Blue, 3), 3);
}

// A GIF of a width x height screen holding `frames` one-pixel frames.
std::string gifWithFrames(int width, int height, int frames)
{
    std::string gif = "GIF89a";
    // GIF stores its sizes as 16-bit numbers, low byte first: 500 is written as 0xF4, 0x01.
    for (int value : {width, height}) {
        gif.push_back(static_cast<char>(value & 0xFF));
        gif.push_back(static_cast<char>(value >> 8));
    }
    // The explicit lengths here and below are needed because the pieces contain zero bytes, at
    // which a plain C string would end. After this piece the header is 6 + 4 + 9 = 19 bytes long.
    gif += std::string("\x80\x00\x00"
                       "\x00\x00\x00"
                       "\xFF\xFF\xFF",
                       9); // two-colour table
    // Each frame adds 8 + 10 + 5 = 23 bytes. The GifFrameCount test relies on these lengths for
    // its cuts.
    for (int i = 0; i < frames; ++i) {
        gif += std::string("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);          // a delay of 0.1 s
        gif += std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10); // one pixel at 0,0
        gif += std::string("\x02\x02\x44\x01\x00", 5);
    }
    return gif + "\x3B";
}

// A decoded picture, three bytes per pixel. at() checks no bounds, so callers first make sure that
// the picture has the size they expect.
struct Decoded {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    unsigned char at(int x, int y, int c) const
    {
        return rgb[(static_cast<size_t>(y) * width + x) * 3 + c];
    }
};

Decoded decode(const std::string &bytes)
{
    Decoded picture;
    int channels = 0;
    // The final 3 makes stb deliver RGB whatever the file holds, which is what at() counts on. For
    // an animated GIF this call gives the first frame only.
    unsigned char *pixels =
        stbi_load_from_memory(reinterpret_cast<const unsigned char *>(bytes.data()),
                              static_cast<int>(bytes.size()), &picture.width, &picture.height, &channels, 3);
    // A null result means the bytes could not be decoded; rgb then stays empty. Freeing null is
    // harmless, so both outcomes share the call below.
    if (pixels)
        picture.rgb.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 3);
    stbi_image_free(pixels);
    return picture;
}

::testing::AssertionResult closeTo(const Decoded &picture, int x, int y, Rgba expected, int tolerance)
{
    // Alpha is not compared, since Decoded does not keep it.
    unsigned char want[3] = {expected.r, expected.g, expected.b};
    // Stops at the first channel that is too far off. The values are cast to int for the message
    // because an unsigned char would be printed as a character.
    for (int c = 0; c < 3; ++c)
        if (std::abs(picture.at(x, y, c) - want[c]) > tolerance)
            return ::testing::AssertionFailure() << "pixel " << x << "," << y << " channel " << c << " is "
                                                 << int(picture.at(x, y, c)) << ", expected " << int(want[c]);
    return ::testing::AssertionSuccess();
}

TEST(ScaledPictureSize, BringsTheLargerSideToTheLimitKeepingProportions)
{
    struct Case {
        int width, height, scaledWidth, scaledHeight;
    };
    // The shorter side is rounded to the nearest pixel but never falls below 1: 840x421 gives 421
    // * 420 / 840 = 210.5, so 211, while 5000x3 gives 0.25, raised to 1. Pictures within the
    // limit, such as 10x10, are not enlarged.
    const Case cases[] = {
        {1600, 1200, 420, 315}, {1200, 1600, 315, 420}, {421, 421, 420, 420},  {420, 420, 420, 420},
        {420, 100, 420, 100},   {840, 421, 420, 211},   {1000, 333, 420, 140}, {5000, 3, 420, 1},
        {3, 5000, 1, 420},      {10, 10, 10, 10},
    };
    for (const Case &c : cases) {
        int width = 0, height = 0;
        scaledPictureSize(c.width, c.height, 420, &width, &height);
        EXPECT_EQ(c.scaledWidth, width) << c.width << "x" << c.height;
        EXPECT_EQ(c.scaledHeight, height) << c.width << "x" << c.height;
    }
}

TEST(ConvertPicture, StoresWhatThePlayerDecodesAtTheSizeTheBoardNeeds)
{
    struct Case {
        const char *what;
        std::string input;
        // Nonzero asks for the picture's own dimensions to be kept, even above the 420 limit.
        int keepSize;
        MediaType storedType; // NotMedia: the input's own bytes
        int width, height;
    };
    // A PNG is encoded anew even when it fits, whereas a fitting JPEG, BMP or GIF keeps its bytes.
    // The choice of BMP or JPEG follows the resulting size: 2000x40 shrinks to 420x8, only 3360
    // pixels, and is expected as BMP. The two 500x10 GIFs differ only in frame count: one frame is
    // scaled, two are kept despite the width, as scaling would lose the animation.
    const Case cases[] = {
        {"a small PNG: exact pixels as BMP", twoColours(Png, 100, 60), 0, BmpPicture, 100, 60},
        {"a large PNG: scaled, as JPEG", twoColours(Png, 1000, 500), 0, JpegPicture, 420, 210},
        {"a large PNG kept at its size: as JPEG", twoColours(Png, 1000, 500), 1, JpegPicture, 1000, 500},
        {"a thin PNG scaled small: as BMP", twoColours(Png, 2000, 40), 0, BmpPicture, 420, 8},
        {"a large JPEG: scaled", twoColours(Jpeg, 1600, 1200), 0, JpegPicture, 420, 315},
        {"a tall JPEG: scaled", twoColours(Jpeg, 600, 900), 0, JpegPicture, 280, 420},
        {"a large JPEG kept", twoColours(Jpeg, 1600, 1200), 1, NotMedia, 1600, 1200},
        {"a JPEG that fits", twoColours(Jpeg, 420, 300), 0, NotMedia, 420, 300},
        {"a BMP that fits", twoColours(Bmp, 200, 420), 0, NotMedia, 200, 420},
        {"a large BMP: scaled", twoColours(Bmp, 840, 600), 0, JpegPicture, 420, 300},
        {"a GIF that fits", gifWithFrames(420, 420, 1), 0, NotMedia, 420, 420},
        {"a large GIF: scaled", gifWithFrames(500, 10, 1), 0, BmpPicture, 420, 8},
        {"a large animated GIF: kept", gifWithFrames(500, 10, 2), 0, NotMedia, 500, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.input.empty());
        std::string stored, problem;
        ASSERT_EQ(1, convertPicture(c.input, c.keepSize, &stored, &problem)) << problem;
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
        if (c.storedType == NotMedia)
            EXPECT_TRUE(stored == c.input) << "the file was encoded anew";
        else
            EXPECT_EQ(c.storedType, mediaTypeOf(stored));
        // Decoding the result checks the dimensions a reader really gets, and that the stored
        // bytes are a complete picture.
        Decoded picture = decode(stored);
        ASSERT_EQ(c.width, picture.width);
        ASSERT_EQ(c.height, picture.height);
    }
}

TEST(ConvertPicture, KeepsTheColoursOfEachHalf)
{
    struct Case {
        const char *what;
        std::string input;
        int tolerance;
    };
    // BMP is lossless, so no deviation is allowed; JPEG may be off by up to 24 of 255 in each
    // channel.
    const Case cases[] = {
        {"BMP from PNG, exact", twoColours(Png, 100, 60), 0},
        {"JPEG from a scaled PNG", twoColours(Png, 1000, 500), 24},
        {"JPEG from a scaled JPEG", twoColours(Jpeg, 1600, 1200), 24},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string stored, problem;
        ASSERT_EQ(1, convertPicture(c.input, 0, &stored, &problem)) << problem;
        Decoded picture = decode(stored);
        // With a width of 0 the lookups below would index an empty vector.
        ASSERT_GT(picture.width, 0);
        // The samples lie in the middle of each half, away from the border where scaling and JPEG
        // mix the colours. At width 420 they are columns 105 and 315, with the border at 210.
        EXPECT_TRUE(closeTo(picture, picture.width / 4, picture.height / 2, Red, c.tolerance));
        EXPECT_TRUE(closeTo(picture, 3 * picture.width / 4, picture.height / 2, Blue, c.tolerance));
    }
}

TEST(ConvertPicture, LaysTransparentPartsOnWhite)
{
    // Four channels is RGB with alpha, two is grey with alpha.
    for (int channels : {4, 2}) {
        SCOPED_TRACE(channels);
        // With two channels halves() takes red as the grey, so Red would become 255, the same as
        // the white background. 90 keeps the opaque half distinguishable.
        Rgba grey = {90, 90, 90, 255};
        std::string png =
            encoded(Png, 40, 20, halves(40, 20, Clear, channels == 4 ? Red : grey, channels), channels);
        std::string stored, problem;
        ASSERT_EQ(1, convertPicture(png, 0, &stored, &problem)) << problem;
        Decoded picture = decode(stored);
        ASSERT_EQ(40, picture.width);
        // The tolerance is 0 because a picture this small is stored as BMP.
        EXPECT_TRUE(closeTo(picture, 5, 10, {255, 255, 255, 255}, 0));
        EXPECT_TRUE(closeTo(picture, 35, 10, channels == 4 ? Red : grey, 0));
    }
}

TEST(ConvertPicture, RefusesWhatCantBeDecodedWithAReason)
{
    std::string png = twoColours(Png, 100, 60);
    std::string jpeg = twoColours(Jpeg, 100, 60);
    // A PNG whose header claims 10000 x 10000 pixels.
    std::string huge = png;
    // Offset 16 follows the 8-byte signature and the first chunk's 4-byte length and 4-byte type.
    // Width and height stand there, high byte first: 0x2710 is 10000.
    huge.replace(16, 8, std::string("\x00\x00\x27\x10\x00\x00\x27\x10", 8));
    struct Case {
        const char *what;
        std::string bytes;
        const char *reason; // part of the problem given
    };
    // An empty reason is found in any text, so those cases only require that some problem is
    // given. The other reasons are English wording and depend on the current maker language.
    const Case cases[] = {
        {"text", "Ceci n'est pas une image.", "not of any known type"},
        {"nothing", "", "not of any known type"},
        {"a PNG cut short", png.substr(0, png.size() / 2), ""},
        {"a JPEG header alone", jpeg.substr(0, 20), ""},
        {"a GIF header alone", gifWithFrames(10, 10, 1).substr(0, 13), ""},
        {"a picture too large to read", huge, "10000 x 10000 pixels, more than"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string stored = "untouched", problem;
        EXPECT_EQ(0, convertPicture(c.bytes, 0, &stored, &problem));
        EXPECT_FALSE(problem.empty());
        EXPECT_NE(std::string::npos, problem.find(c.reason)) << problem;
    }
}

TEST(GifFrameCount, CountsFramesUpToTheTrailerOrABrokenBlock)
{
    std::string three = gifWithFrames(8, 8, 3);
    EXPECT_EQ(1, gifFrameCount(gifWithFrames(8, 8, 1)));
    EXPECT_EQ(3, gifFrameCount(three));
    // The 14 bytes removed are the trailer, the 5 bytes of pixel data and 8 of the 10 bytes before
    // them, so the third frame breaks off in its image block and is not counted.
    EXPECT_EQ(2, gifFrameCount(three.substr(0, three.size() - 14))); // the last frame cut off
    // One byte short of the 13 that the signature and screen description take.
    EXPECT_EQ(0, gifFrameCount(three.substr(0, 12)));
    EXPECT_EQ(0, gifFrameCount(twoColours(Png, 8, 8)));
    std::string stray = three;
    // 13 + 6 = 19 skips the header and the colour table, landing on the first byte of the first
    // frame's first block. Counting stops there, before any frame.
    stray[13 + 6] = 0x55; // a block that is neither extension, image nor trailer
    EXPECT_EQ(0, gifFrameCount(stray));
}

// The quiz's pictures, as prepareQuizPictures treats them after loadQuizMedia.
TEST(QuizPictures, StoresEachPictureReadyAndNamesOneThatCantBeDecoded)
{
    QuizSource *source = new QuizSource;
    // Must come before the fields are filled in, and freeQuizSource must come before the delete at
    // the end.
    initQuizSource(source);
    source->sourceName = "formes.toml";
    source->quiz.kind = Picture;
    source->quiz.questionCount = 3;
    std::string large = twoColours(Png, 1000, 500);
    // The number beside each file name is its line in the source file: 13 for trois.gif comes back
    // in the error as "formes.toml:13". Index 2 is reported as question[3], counted from 1.
    source->media[0] = {"un.png", 5, large};
    source->media[1] = {"deux.jpg", 9, twoColours(Jpeg, 100, 60)};
    source->reveal[1] = {"nom.png", 10, twoColours(Png, 100, 60)};
    source->media[2] = {"trois.gif", 13, "GIF89a, but no more"};

    MakerReport report;
    EXPECT_EQ(0, prepareQuizPictures(source, 0, &report));
    ASSERT_EQ(1u, report.errors.size());
    // Position 0 means that the message starts with this text; the decoder's reason in the
    // parentheses is left open.
    EXPECT_EQ(0u,
              report.errors[0].find("formes.toml:13: error: question[3].media: 'trois.gif' cannot be decoded "
                                    "as a picture ("))
        << report.errors[0];
    // One bad picture does not stop the others from being made ready. Slots left empty, such as
    // reveal[0], cause no error.
    EXPECT_EQ(420, decode(source->media[0].bytes).width);
    EXPECT_EQ(twoColours(Jpeg, 100, 60), source->media[1].bytes);
    EXPECT_EQ(BmpPicture, mediaTypeOf(source->reveal[1].bytes));

    // The first pass replaced the bytes in place with the 420-pixel version, so the large original
    // is put back before testing that its size is kept.
    source->media[0].bytes = large;
    source->media[2].bytes = gifWithFrames(10, 10, 1);
    MakerReport kept;
    EXPECT_EQ(1, prepareQuizPictures(source, 1, &kept));
    EXPECT_TRUE(kept.errors.empty());
    EXPECT_EQ(1000, decode(source->media[0].bytes).width);
    freeQuizSource(source);
    delete source;
}

TEST(MediaType, TellsAPngPictureAndKeepsItOutOfOtherKinds)
{
    std::string png = twoColours(Png, 4, 4);
    EXPECT_EQ(PngPicture, mediaTypeOf(png));
    EXPECT_STREQ("png", mediaExtension(PngPicture));
    EXPECT_TRUE(mediaFitsKind(PngPicture, Picture));
    EXPECT_FALSE(mediaFitsKind(PngPicture, Audio));
    EXPECT_FALSE(mediaFitsKind(PngPicture, Video));
    // A PNG signature is 8 bytes long; 7 of them are not enough.
    EXPECT_EQ(NotMedia, mediaTypeOf(png.substr(0, 7)));
}

} // namespace

TEST(ConvertPicture, GivesTheReasonInTheCurrentLanguage)
{
    // The language is shared by the whole program, so it is restored at the end; otherwise later
    // tests that look for English wording would fail. The loop uses only EXPECT checks, which do
    // not return early, so the restoring line is reached after a failed one too.
    MakerLanguage saved = makerLanguage();
    setMakerLanguage(FrenchWords);
    // Its header whole, its compressed pixels (past the 33 bytes of the
    // signature and header) overwritten.
    std::string damagedPng = twoColours(Png, 8, 8);
    std::string jpeg = twoColours(Jpeg, 100, 60);
    // 41 is the 33 bytes plus the 8 of the next chunk's length and type, and the last 12 bytes are
    // the closing chunk. Only what lies between is overwritten, with equal counts, so the file
    // keeps its length and its chunk structure.
    damagedPng.replace(41, damagedPng.size() - 41 - 12, damagedPng.size() - 41 - 12, 'x');
    struct Case {
        const char *what;
        std::string bytes;
        const char *reason;
    };
    const Case cases[] = {
        {"text", "Ceci n'est pas une image.", u8"type d'image inconnu, ou fichier abîmé"},
        {"a JPEG without its last byte", jpeg.substr(0, jpeg.size() - 1), u8"fichier JPEG abîmé"},
        {"a PNG whose pixels are damaged", damagedPng, u8"fichier PNG abîmé"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string stored, problem;
        EXPECT_EQ(0, convertPicture(c.bytes, 0, &stored, &problem));
        // Here the whole message has to match, not just a part of it as in the English cases.
        EXPECT_EQ(c.reason, problem);
    }
    setMakerLanguage(saved);
}
