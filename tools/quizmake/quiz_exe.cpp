#include "quiz_exe.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "answers_aside.h"
#include "dump_folder.h"
#include "earlier_output.h"
#include "earlier_quiz.h"
#include "maker_files.h"
#include "maker_messages.h"
#include "maker_platform.h"
#include "quiz/pe_resource_writer.h"
#include "quiz/pe_resources.h"
#include "quiz/quiz_alternatives.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_resources.h"
#include "quiz_media.h"
#include "quiz_owner.h"
#include "quiz_source_writer.h"
#include "quiz/quiz_website.h"

namespace {

// The player is a few hundred kilobytes; a file far larger is not one.
const size_t MaxPlayerBytes = 64u * 1024 * 1024;

unsigned int readLong(const std::string &bytes, size_t offset)
{
    const unsigned char *b = reinterpret_cast<const unsigned char *>(bytes.data()) + offset;
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned int>(b[3]) << 24);
}

// Whether the program already holds a quiz's resources.
int holdsQuizDataResources(const std::string &bytes)
{
    PeImage image;
    if (peOpenImage(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), &image) != PeImageOk)
        return 0;
    return peHasResourceType(&image, peNamedKey(PatchResourceType))
           || peHasResourceType(&image, peNamedKey(MediaResourceType));
}

void addResource(std::vector<PeResourceToAdd> *list, const char *type, int name, const std::string &bytes)
{
    list->push_back({type, name, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()});
}

// Every resource of the quiz, into list. A quiz without a website of its
// own has no PATCH 106 at all, one whose fields accept one text each no
// PATCH 107, a question without a medium or reveal picture no IMG.
void addQuizDataResources(std::vector<PeResourceToAdd> *list, const QuizPatches &patches,
                          const QuizSource *source)
{
    addResource(list, PatchResourceType, QuizDataResource, patches.quizData);
    addResource(list, PatchResourceType, ScoreCodesResource, patches.codeData);
    if (!source->website.empty())
        addResource(list, PatchResourceType, WebsiteResource, source->website);
    if (!patches.alternativesData.empty())
        addResource(list, PatchResourceType, AlternativesResource, patches.alternativesData);
    for (int i = 0; i < source->quiz.questionCount; ++i) {
        if (!source->media[i].bytes.empty())
            addResource(list, MediaResourceType, MediaResourceBase + i + 1, source->media[i].bytes);
        if (!source->reveal[i].bytes.empty())
            addResource(list, MediaResourceType, RevealPictureResourceBase + i + 1, source->reveal[i].bytes);
    }
}

// Why the writer refused, in the teacher's words.
std::string writerFailure(int result)
{
    if (result == PeWriteNotAnImage)
        return message(MessagePlayerNotProgram);
    if (result == PeWriteNoRoom)
        return message(MessagePlayerNoRoom);
    if (result == PeWriteTooLarge)
        return message(MessageQuizTooLarge);
    return message(MessageResourcesFailed, {std::to_string(result)});
}

// Writes the quiz, a copy of the player with its resources, to the
// temporary file at path; 1 on success.
int writeCopy(const std::string &path, const std::string &playerPath, const QuizPatches &patches,
              const QuizSource *source, const std::string &outputPath, MakerReport *report)
{
    std::string player;
    if (!readWholeFile(playerPath, MaxPlayerBytes, &player)) {
        reportError(report, playerPath, 0, "", message(MessagePlayerUnreadable));
        return 0;
    }
    std::vector<PeResourceToAdd> resources;
    addQuizDataResources(&resources, patches, source);
    std::vector<unsigned char> quiz;
    int result = addPeResources(reinterpret_cast<const unsigned char *>(player.data()), player.size(),
                                resources.data(), resources.size(), &quiz);
    if (result != PeWriteOk) {
        reportError(report, result == PeWriteTooLarge ? outputPath : playerPath, 0, "",
                    writerFailure(result));
        return 0;
    }
    if (!writeWholeFile(path, quiz.data(), quiz.size())) {
        reportError(report, outputPath, 0, "",
                    message(MessageQuizNotWritten, {systemErrorText(lastSystemError())}));
        return 0;
    }
    return 1;
}

// Puts the finished copy in the output's place, and the pupils' answers to
// an earlier quiz there out of the way when they no longer fit; when the
// copy cannot take the place, the answers go back too. 1 on success.
int replaceOutput(const std::string &copy, const std::string &outputPath, const QuizSource *source,
                  MakerReport *report)
{
    std::unique_ptr<QuizOwner> earlier = std::make_unique<QuizOwner>();
    SystemError error = 0;
    int earlierStatus = inspectOutput(outputPath, &earlier->quiz, &error);
    AnswersAside aside;
    if (!setAnswersAside(outputPath, earlierStatus, &earlier->quiz, &source->quiz, &aside, report))
        return 0;
    int inUse = 0;
    if (!moveIntoPlace(copy, outputPath, &error, &inUse)) {
        // Said so that the teacher knows what to do.
        reportError(report, outputPath, 0, "",
                    inUse ? message(MessageOutputInUse)
                          : message(MessageOutputNotReplaced, {systemErrorText(error)}));
        putAnswersBack(&aside);
        return 0;
    }
    reportAnswersAside(&aside, report);
    // Only --force lets a make past a file that is no quiz (output_guard.h).
    if (earlierStatus == EarlierNotAQuiz || earlierStatus == EarlierFileUnreadable)
        reportWarning(report, outputPath, 0, "", message(MessageReplacedNotQuiz));
    return 1;
}

// A resource of the quiz's file; 1 when found (bytes then holds it).
int readResource(const PeImage *image, const char *type, int name, std::string *bytes)
{
    PeResource found;
    if (!peFindResource(image, peNamedKey(type), peNumberKey(static_cast<unsigned int>(name)), -1, &found))
        return 0;
    bytes->assign(reinterpret_cast<const char *>(image->bytes) + found.offset, found.size);
    return 1;
}

// The quiz's own website, into the record. A PATCH 106 that is no address
// the player would open is left out, with a warning; the rule reads no byte
// of it past the longest address.
void readWebsite(const PeImage *image, const std::string &exePath, Quiz *quiz, MakerReport *report)
{
    PeResource found;
    if (peFindResource(image, peNamedKey(PatchResourceType), peNumberKey(WebsiteResource), -1, &found)
        && !readQuizWebsite(quiz, image->bytes + found.offset, found.size))
        reportWarning(report, exePath, 0, "",
                      message(MessageWebsiteLeftOut, {std::to_string(MaxWebsiteLength)}));
}

// The other accepted answers, when the quiz has them; unreadable, each answer
// keeps its first text, with a warning.
void readAlternatives(const PeImage *image, const std::string &exePath, Quiz *quiz, MakerReport *report)
{
    std::string packed, bytes;
    if (!readResource(image, PatchResourceType, AlternativesResource, &packed))
        return;
    if (!unpackPatch(packed, &bytes)
        || !parseQuizAlternatives(quiz, reinterpret_cast<const unsigned char *>(bytes.data()),
                                  static_cast<int>(bytes.size())))
        reportWarning(report, exePath, 0, "", message(MessageAlternativesUnreadable));
}

int readQuizRecord(const PeImage *image, const std::string &exePath, Quiz *quiz, MakerReport *report)
{
    std::string packed, bytes;
    if (!readResource(image, PatchResourceType, QuizDataResource, &packed) || packed.empty()) {
        reportError(report, exePath, 0, "", message(MessageNoQuizData));
        return 0;
    }
    if (!unpackPatch(packed, &bytes)
        || !parseQuizData(quiz, reinterpret_cast<const unsigned char *>(bytes.data()),
                          static_cast<int>(bytes.size()))) {
        reportError(report, exePath, 0, "", message(MessageQuizDataUnreadable));
        return 0;
    }
    if (!readResource(image, PatchResourceType, ScoreCodesResource, &packed) || !unpackPatch(packed, &bytes)
        || !parseQuizCodes(quiz, reinterpret_cast<const unsigned char *>(bytes.data()),
                           static_cast<int>(bytes.size()))) {
        reportWarning(report, exePath, 0, "", message(MessageCodesUnreadable));
    }
    readAlternatives(image, exePath, quiz, report);
    return 1;
}

// Writes one IMG resource as a file named prefix + extension; its name, or
// empty when the quiz has no such resource.
std::string dumpMedia(const PeImage *image, int name, DumpFolder *folder, const std::string &prefix,
                      MakerReport *report, int *ok)
{
    std::string bytes;
    if (!readResource(image, MediaResourceType, name, &bytes))
        return std::string();
    std::string fileName = prefix + "." + mediaExtension(mediaTypeOf(bytes));
    if (*ok && !writeDumpFile(folder, fileName, bytes, report))
        *ok = 0;
    return fileName;
}

// The quiz is read before the folder is touched, so a file that is no quiz
// leaves no folder behind.
int dumpImage(const PeImage *image, const std::string &exePath, const std::string &folderPath, int force,
              int *fileCount, MakerReport *report)
{
    std::unique_ptr<QuizOwner> owner = std::make_unique<QuizOwner>();
    Quiz *quiz = &owner->quiz;
    std::vector<std::string> mediaNames(MaxQuestions), revealNames(MaxQuestions);
    DumpFolder folder;
    int ok = readQuizRecord(image, exePath, quiz, report)
             && openDumpFolder(folderPath, exePath, force, &folder, report);
    if (ok)
        readWebsite(image, exePath, quiz, report);
    for (int i = 0; ok && i < quiz->questionCount; ++i) {
        char prefix[16];
        snprintf(prefix, sizeof prefix, "q%02d", i + 1);
        mediaNames[i] = dumpMedia(image, MediaResourceBase + i + 1, &folder, prefix, report, &ok);
        revealNames[i] = dumpMedia(image, RevealPictureResourceBase + i + 1, &folder,
                                   std::string(prefix) + "-reveal", report, &ok);
        if (quiz->kind != Text && mediaNames[i].empty())
            reportWarning(report, exePath, 0, "",
                          message(MessageQuestionWithoutMedium,
                                  {std::to_string(i + 1), std::to_string(MediaResourceBase + i + 1)}));
    }
    ok = ok
         && writeDumpFile(&folder, "quiz.toml",
                          writeQuizSource(quiz, mediaNames.data(), revealNames.data(),
                                          folderPath + PathSeparator + "quiz.toml", report),
                          report);
    if (!ok && !folder.path.empty())
        abandonDumpFolder(&folder);
    *fileCount = static_cast<int>(folder.written.size());
    return ok;
}

} // namespace

int checkPlayer(const std::string &playerPath, MakerReport *report)
{
    std::string bytes;
    if (!readWholeFile(playerPath, MaxPlayerBytes, &bytes)) {
        reportError(report, playerPath, 0, "", message(MessagePlayerUnreadable));
        return 0;
    }
    // DOS header "MZ", then at offset 0x3C the place of "PE\0\0" and the
    // file header, whose PointerToSymbolTable (8 bytes in) is 0 once stripped.
    size_t pe = bytes.size() >= 0x40 ? readLong(bytes, 0x3C) : 0;
    if (bytes.compare(0, 2, "MZ") != 0 || pe == 0 || pe + 24 > bytes.size()
        || bytes.compare(pe, 4, std::string("PE\0\0", 4)) != 0) {
        reportError(report, playerPath, 0, "", message(MessagePlayerNotProgram));
        return 0;
    }
    if (readLong(bytes, pe + 12) != 0) {
        reportError(report, playerPath, 0, "", message(MessagePlayerHasSymbols));
        return 0;
    }
    // A quiz as the base would lend the new quiz its pictures and texts
    // wherever the new one has none.
    if (holdsQuizDataResources(bytes)) {
        reportError(report, playerPath, 0, "", message(MessagePlayerHoldsQuiz));
        return 0;
    }
    return 1;
}

int writeQuizExe(const std::string &playerPath, const std::string &outputPath, const QuizPatches &patches,
                 const QuizSource *source, MakerReport *report)
{
    std::string temporary;
    SystemError error = 0;
    if (!makeTemporaryFile(folderOfPath(outputPath), &temporary, &error)) {
        reportError(report, outputPath, 0, "", message(MessageNoTemporaryFile, {systemErrorText(error)}));
        return 0;
    }
    int ok = writeCopy(temporary, playerPath, patches, source, outputPath, report)
             && replaceOutput(temporary, outputPath, source, report);
    if (!ok)
        removeFile(temporary);
    return ok;
}

int dumpQuizExe(const std::string &exePath, const std::string &folder, int force, int *fileCount,
                MakerReport *report)
{
    *fileCount = 0;
    MappedFile file;
    SystemError error = 0;
    int mapped = mapFile(exePath, &file, &error);
    if (mapped != MapOk) {
        reportError(report, exePath, 0, "",
                    message(MessageNotWindowsProgram,
                            {mapped == MapMissing ? message(MessageNoSuchFile) : systemErrorText(error)}));
        return 0;
    }
    PeImage image;
    int opened = peOpenImage(file.bytes, file.size, &image);
    int ok = 0;
    if (opened == PeNotExecutable || opened == PeTruncated)
        reportError(
            report, exePath, 0, "",
            message(MessageNotWindowsProgram,
                    {message(opened == PeTruncated ? MessageProgramTruncated : MessageNoProgramHeaders)}));
    else
        ok = dumpImage(&image, exePath, folder, force, fileCount, report);
    unmapFile(&file);
    return ok;
}
