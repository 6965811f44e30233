#include "quiz_media.h"

#include <cstdio>
#include <cstring>

#include "cp1252.h"

namespace {

const char *typeDescription(MediaType type)
{
    switch (type) {
    case BmpPicture: return "a BMP picture";
    case JpegPicture: return "a JPEG picture";
    case GifPicture: return "a GIF picture";
    case PngPicture: return "a PNG picture";
    case Mp3Clip: return "an MP3 clip";
    case AviVideo: return "an AVI video";
    default: return "not a picture, MP3 or AVI file";
    }
}

const char *kindNeeds(int kind)
{
    switch (kind) {
    case Picture: return "a picture quiz needs pictures (PNG, JPEG, GIF, BMP...)";
    case Audio: return "an audio quiz needs MP3 clips";
    case Video: return "a video quiz needs AVI videos";
    default: return "a text quiz has no media";
    }
}

int isPicture(MediaType type)
{
    return type == BmpPicture || type == JpegPicture || type == GifPicture || type == PngPicture;
}

int isAbsolute(const std::string &path)
{
    return (!path.empty() && (path[0] == '/' || path[0] == '\\'))
        || (path.size() > 1 && path[1] == ':');
}

std::string folderOf(const std::string &file)
{
    size_t slash = file.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// Reads a whole file; 1 on success. On Windows the ANSI file functions take
// the Windows-1252 name, so a UTF-8 name from the source is converted first.
int readWholeFile(const std::string &utf8Path, std::string *bytes)
{
    std::string path = utf8Path;
#ifdef _WIN32
    unsigned int bad = 0;
    if (!utf8ToCp1252(utf8Path.data(), utf8Path.size(), &path, &bad))
        return 0;
#endif
    FILE *file = fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    bytes->clear();
    char buffer[65536];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes->append(buffer, count);
    int ok = !ferror(file);
    fclose(file);
    return ok;
}

int loadOne(const QuizSource *source, MediaFile *media, const std::string &field, int kind,
            MakerReport *report)
{
    if (media->path.empty())
        return 1;
    std::string path = isAbsolute(media->path) ? media->path : folderOf(source->sourceName) + media->path;
    std::string quoted = "'" + media->path + "'";
    if (!readWholeFile(path, &media->bytes)) {
        reportError(report, source->sourceName, media->line, field, quoted + " cannot be read (looked for " + path + ")");
        return 0;
    }
    if (media->bytes.empty()) {
        reportError(report, source->sourceName, media->line, field, quoted + " is empty");
        return 0;
    }
    MediaType type = mediaTypeOf(media->bytes);
    // A picture of a format without a magic number here (TGA...) is
    // decoded, or refused, with the others in prepareQuizPictures.
    if (!mediaFitsKind(type, kind) && !(kind == Picture && type == NotMedia)) {
        reportError(report, source->sourceName, media->line, field,
                    quoted + " is " + typeDescription(type) + ", but " + kindNeeds(kind));
        return 0;
    }
    return 1;
}

} // namespace

MediaType mediaTypeOf(const std::string &bytes)
{
    const unsigned char *b = reinterpret_cast<const unsigned char *>(bytes.data());
    size_t n = bytes.size();
    if (n >= 2 && b[0] == 'B' && b[1] == 'M')
        return BmpPicture;
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return JpegPicture;
    if (n >= 6 && (bytes.compare(0, 6, "GIF87a") == 0 || bytes.compare(0, 6, "GIF89a") == 0))
        return GifPicture;
    if (n >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0)
        return PngPicture;
    if (n >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "AVI ") == 0)
        return AviVideo;
    if (n >= 3 && bytes.compare(0, 3, "ID3") == 0)
        return Mp3Clip;
    // An MPEG audio frame: 11 sync bits, a version other than the reserved
    // 01 and a layer other than the reserved 00.
    if (n >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && (b[1] & 0x18) != 0x08 && (b[1] & 0x06) != 0)
        return Mp3Clip;
    return NotMedia;
}

const char *mediaExtension(MediaType type)
{
    switch (type) {
    case BmpPicture: return "bmp";
    case JpegPicture: return "jpg";
    case GifPicture: return "gif";
    case PngPicture: return "png";
    case Mp3Clip: return "mp3";
    case AviVideo: return "avi";
    default: return "bin";
    }
}

int mediaFitsKind(MediaType type, int kind)
{
    return (kind == Picture && isPicture(type)) || (kind == Audio && type == Mp3Clip)
        || (kind == Video && type == AviVideo);
}

int loadQuizMedia(QuizSource *source, MakerReport *report)
{
    int ok = 1;
    for (int i = 0; i < source->quiz.questionCount && i < MaxQuestions; ++i) {
        std::string number = std::to_string(i + 1);
        if (!loadOne(source, &source->media[i], "question[" + number + "].media", source->quiz.kind, report))
            ok = 0;
        if (!loadOne(source, &source->reveal[i], "question[" + number + "].reveal-picture", Picture, report))
            ok = 0;
    }
    return ok;
}
