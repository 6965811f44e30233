/*
 * Tells a file's type from its leading bytes, then answers questions about that type: its
 * description, its extension and the kinds of quiz it suits. The signature tests run in a fixed
 * order and the first match wins, with the loose MPEG frame test last. Bytes that match nothing
 * give NotMedia, which the other functions also accept.
 */
#include "media_type.h"

#include "maker_messages.h"
#include "media/video_format.h"
#include "quiz/quiz.h"

namespace {

struct TypeWords {
    MediaType type;
    MessageId words;
};

// NotMedia has no row; mediaDescription falls back to its own message for it.
const TypeWords TypeDescriptions[] = {
    {BmpPicture, MessageMediaBmp}, {JpegPicture, MessageMediaJpeg}, {GifPicture, MessageMediaGif},
    {PngPicture, MessageMediaPng}, {Mp3Clip, MessageMediaMp3},      {AviVideo, MessageMediaAvi},
    {Mp4Video, MessageMediaMp4},
};

int isPicture(MediaType type)
{
    return type == BmpPicture || type == JpegPicture || type == GifPicture || type == PngPicture;
}

} // namespace

MediaType mediaTypeOf(const std::string &bytes)
{
    // Read as unsigned, since a plain char may be signed and would then never equal 0xFF.
    const unsigned char *b = reinterpret_cast<const unsigned char *>(bytes.data());
    size_t n = bytes.size();
    // Each test checks the length first, so short or empty input is never read past its end.
    if (n >= 2 && b[0] == 'B' && b[1] == 'M')
        return BmpPicture;
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return JpegPicture;
    if (n >= 6 && (bytes.compare(0, 6, "GIF87a") == 0 || bytes.compare(0, 6, "GIF89a") == 0))
        return GifPicture;
    if (n >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0)
        return PngPicture;
    VideoFormat video = videoFormatOf(b, n);
    if (video == AviFormat)
        return AviVideo;
    if (video == Mp4Format)
        return Mp4Video;
    if (n >= 3 && bytes.compare(0, 3, "ID3") == 0)
        return Mp3Clip;
    // An MPEG audio frame: 11 sync bits, a version other than the reserved
    // 01 and a layer other than the reserved 00.
    if (n >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && (b[1] & 0x18) != 0x08 && (b[1] & 0x06) != 0)
        return Mp3Clip;
    return NotMedia;
}

std::string mediaDescription(MediaType type)
{
    for (const TypeWords &words : TypeDescriptions)
        if (words.type == type)
            return message(words.words);
    return message(MessageMediaNotMedia);
}

const char *mediaExtension(MediaType type)
{
    switch (type) {
    case BmpPicture:
        return "bmp";
    case JpegPicture:
        return "jpg";
    case GifPicture:
        return "gif";
    case PngPicture:
        return "png";
    case Mp3Clip:
        return "mp3";
    case AviVideo:
        return "avi";
    case Mp4Video:
        return "mp4";
    default:
        return "bin";
    }
}

// NotMedia fits no kind, and neither does a type paired with another kind, such as an MP3 in a
// Picture quiz.
int mediaFitsKind(MediaType type, int kind)
{
    return (kind == Picture && isPicture(type)) || (kind == Audio && type == Mp3Clip)
           || (kind == Video && (type == AviVideo || type == Mp4Video));
}
