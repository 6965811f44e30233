#include "quiz_media.h"

#include "maker_files.h"
#include "maker_messages.h"
#include "maker_platform.h"

namespace {

// What a quiz of each kind takes (QuizKind order).
const MessageId KindNeeds[] = {MessageTextQuizNoMedia, MessagePictureQuizNeeds, MessageAudioQuizNeeds,
                               MessageVideoQuizNeeds};

// A medium of a quiz is rarely more than a few megabytes; the bound keeps a
// wrongly named file (a disk image, a film) from filling the memory.
const size_t MaxMediaBytes = 256u * 1024 * 1024;

int refuseMedia(const QuizSource *source, MediaFile *media, const std::string &field, const std::string &text,
                MakerReport *report)
{
    reportError(report, source->sourceName, media->line, field, text);
    media->bytes.clear();
    return 0;
}

// A path as a shell command takes it: in double quotes when it holds a
// character that a shell would split or read.
std::string commandPath(const std::string &path)
{
    if (path.find_first_of(" \t'&()$;|<>`!") == std::string::npos)
        return path;
    return "\"" + path + "\"";
}

// Browsers play MP4 (H.264 and AAC), not AVI: the web player can't show an
// AVI clip. The converted clip goes beside it under the same name in .mp4.
std::string aviWarning(const std::string &path)
{
    std::string converted = path;
    size_t dot = converted.find_last_of('.');
    size_t slash = converted.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        converted.erase(dot);
    converted += ".mp4";
    return message(MessageAviNotInBrowsers, {"'" + path + "'", commandPath(path), commandPath(converted)});
}

int loadOne(const QuizSource *source, MediaFile *media, const std::string &field, int kind,
            MakerReport *report)
{
    if (media->path.empty())
        return 1;
    std::string path = mediaFilePath(source, *media);
    std::string quoted = "'" + media->path + "'";
    int tooLarge = 0;
    if (!readWholeFile(path, MaxMediaBytes, &media->bytes, &tooLarge))
        return refuseMedia(source, media, field,
                           tooLarge ? message(MessageMediaTooLarge, {quoted})
                                    : message(MessageMediaUnreadable, {quoted, wholePath(path)}),
                           report);
    if (media->bytes.empty())
        return refuseMedia(source, media, field, message(MessageMediaEmpty, {quoted}), report);
    MediaType type = mediaTypeOf(media->bytes);
    // A picture of a format without a magic number here (TGA...) is
    // decoded, or refused, with the others in prepareQuizPictures.
    if (kind >= Text && kind <= Video && !mediaFitsKind(type, kind) && !(kind == Picture && type == NotMedia))
        return refuseMedia(
            source, media, field,
            message(MessageMediaWrongKind, {quoted, mediaDescription(type), message(KindNeeds[kind])}),
            report);
    if (kind == Video && type == AviVideo)
        reportWarning(report, source->sourceName, media->line, field, aviWarning(media->path));
    return 1;
}

} // namespace

std::string mediaFilePath(const QuizSource *source, const MediaFile &media)
{
    return resolvedPath(folderOfPath(source->sourceName), media.path);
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
