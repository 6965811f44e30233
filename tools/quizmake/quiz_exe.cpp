#include "quiz_exe.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "answers_aside.h"
#include "dump_folder.h"
#include "earlier_output.h"
#include "earlier_quiz.h"
#include "maker_files.h"
#include "maker_messages.h"
#include "quiz/pe_resource_writer.h"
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

std::string windowsError(DWORD error)
{
    return message(MessageWindowsError, {std::to_string(error)});
}

std::string lastError()
{
    return windowsError(GetLastError());
}

// Why the quiz could not take the output's place, said so that the teacher
// knows what to do.
std::string replaceFailure(DWORD error)
{
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return message(MessageOutputInUse);
    return message(MessageOutputNotReplaced, {windowsError(error)});
}

// Counts the resources of one type (EnumResourceNames calls back per name).
BOOL CALLBACK countResource(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count)
{
    ++*reinterpret_cast<int *>(count);
    return TRUE;
}

// Whether the program already holds a quiz's resources.
int holdsQuizDataResources(const std::string &path)
{
    HMODULE module = LoadLibraryExW(widen(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return 0;
    int count = 0;
    EnumResourceNamesW(module, PatchResourceTypeW, countResource, reinterpret_cast<LONG_PTR>(&count));
    EnumResourceNamesW(module, MediaResourceTypeW, countResource, reinterpret_cast<LONG_PTR>(&count));
    FreeLibrary(module);
    return count > 0;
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
        reportError(report, outputPath, 0, "", message(MessageQuizNotWritten, {lastError()}));
        return 0;
    }
    return 1;
}

// Puts the finished copy in the output's place, and the pupils' answers to
// an earlier quiz there out of the way when they no longer fit; when the
// copy cannot take the place, the answers go back too. 1 on success.
int replaceOutput(const wchar_t *copy, const std::string &outputPath, const QuizSource *source,
                  MakerReport *report)
{
    std::unique_ptr<QuizOwner> earlier = std::make_unique<QuizOwner>();
    DWORD error = 0;
    int earlierStatus = inspectOutput(outputPath, &earlier->quiz, &error);
    AnswersAside aside;
    if (!setAnswersAside(outputPath, earlierStatus, &earlier->quiz, &source->quiz, &aside, report))
        return 0;
    if (!MoveFileExW(copy, widen(outputPath).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        reportError(report, outputPath, 0, "", replaceFailure(GetLastError()));
        putAnswersBack(&aside);
        return 0;
    }
    reportAnswersAside(&aside, report);
    // Only --force lets a make past a file that is no quiz (output_guard.h).
    if (earlierStatus == EarlierNotAQuiz || earlierStatus == EarlierFileUnreadable)
        reportWarning(report, outputPath, 0, "", message(MessageReplacedNotQuiz));
    return 1;
}

// Where a resource of the module lies, and its size; null when there is none.
const char *lockResource(HMODULE module, const wchar_t *type, int name, size_t *size)
{
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(name), type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void *data = loaded ? LockResource(loaded) : nullptr;
    *size = data ? SizeofResource(module, found) : 0;
    return static_cast<const char *>(data);
}

// A resource of the module; 1 when found (bytes then holds it).
int readResource(HMODULE module, const wchar_t *type, int name, std::string *bytes)
{
    size_t size = 0;
    const char *data = lockResource(module, type, name, &size);
    if (!data)
        return 0;
    bytes->assign(data, size);
    return 1;
}

// The quiz's own website, into the record. A PATCH 106 that is no address
// the player would open is left out, with a warning; the rule reads no byte
// of it past the longest address.
void readWebsite(HMODULE module, const std::string &exePath, Quiz *quiz, MakerReport *report)
{
    size_t size = 0;
    const char *data = lockResource(module, PatchResourceTypeW, WebsiteResource, &size);
    if (data && !readQuizWebsite(quiz, reinterpret_cast<const unsigned char *>(data), size))
        reportWarning(report, exePath, 0, "",
                      message(MessageWebsiteLeftOut, {std::to_string(MaxWebsiteLength)}));
}

// The other accepted answers, when the quiz has them; unreadable, each answer
// keeps its first text, with a warning.
void readAlternatives(HMODULE module, const std::string &exePath, Quiz *quiz, MakerReport *report)
{
    std::string packed, bytes;
    if (!readResource(module, PatchResourceTypeW, AlternativesResource, &packed))
        return;
    if (!unpackPatch(packed, &bytes)
        || !parseQuizAlternatives(quiz, reinterpret_cast<const unsigned char *>(bytes.data()),
                                  static_cast<int>(bytes.size())))
        reportWarning(report, exePath, 0, "", message(MessageAlternativesUnreadable));
}

int readQuizRecord(HMODULE module, const std::string &exePath, Quiz *quiz, MakerReport *report)
{
    std::string packed, bytes;
    if (!readResource(module, PatchResourceTypeW, QuizDataResource, &packed) || packed.empty()) {
        reportError(report, exePath, 0, "", message(MessageNoQuizData));
        return 0;
    }
    if (!unpackPatch(packed, &bytes)
        || !parseQuizData(quiz, reinterpret_cast<const unsigned char *>(bytes.data()),
                          static_cast<int>(bytes.size()))) {
        reportError(report, exePath, 0, "", message(MessageQuizDataUnreadable));
        return 0;
    }
    if (!readResource(module, PatchResourceTypeW, ScoreCodesResource, &packed) || !unpackPatch(packed, &bytes)
        || !parseQuizCodes(quiz, reinterpret_cast<const unsigned char *>(bytes.data()),
                           static_cast<int>(bytes.size()))) {
        reportWarning(report, exePath, 0, "", message(MessageCodesUnreadable));
    }
    readAlternatives(module, exePath, quiz, report);
    return 1;
}

// Writes one IMG resource as a file named prefix + extension; its name, or
// empty when the quiz has no such resource.
std::string dumpMedia(HMODULE module, int name, DumpFolder *folder, const std::string &prefix,
                      MakerReport *report, int *ok)
{
    std::string bytes;
    if (!readResource(module, MediaResourceTypeW, name, &bytes))
        return std::string();
    std::string fileName = prefix + "." + mediaExtension(mediaTypeOf(bytes));
    if (*ok && !writeDumpFile(folder, fileName, bytes, report))
        *ok = 0;
    return fileName;
}

// The quiz is read before the folder is touched, so a file that is no quiz
// leaves no folder behind.
int dumpModule(HMODULE module, const std::string &exePath, const std::string &folderPath, int force,
               int *fileCount, MakerReport *report)
{
    std::unique_ptr<QuizOwner> owner = std::make_unique<QuizOwner>();
    Quiz *quiz = &owner->quiz;
    std::vector<std::string> mediaNames(MaxQuestions), revealNames(MaxQuestions);
    DumpFolder folder;
    int ok = readQuizRecord(module, exePath, quiz, report)
             && openDumpFolder(folderPath, exePath, force, &folder, report);
    if (ok)
        readWebsite(module, exePath, quiz, report);
    for (int i = 0; ok && i < quiz->questionCount; ++i) {
        char prefix[16];
        snprintf(prefix, sizeof prefix, "q%02d", i + 1);
        mediaNames[i] = dumpMedia(module, MediaResourceBase + i + 1, &folder, prefix, report, &ok);
        revealNames[i] = dumpMedia(module, RevealPictureResourceBase + i + 1, &folder,
                                   std::string(prefix) + "-reveal", report, &ok);
        if (quiz->kind != Text && mediaNames[i].empty())
            reportWarning(report, exePath, 0, "",
                          message(MessageQuestionWithoutMedium,
                                  {std::to_string(i + 1), std::to_string(MediaResourceBase + i + 1)}));
    }
    ok = ok
         && writeDumpFile(
             &folder, "quiz.toml",
             writeQuizSource(quiz, mediaNames.data(), revealNames.data(), folderPath + "\\quiz.toml", report),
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
    if (holdsQuizDataResources(playerPath)) {
        reportError(report, playerPath, 0, "", message(MessagePlayerHoldsQuiz));
        return 0;
    }
    return 1;
}

int writeQuizExe(const std::string &playerPath, const std::string &outputPath, const QuizPatches &patches,
                 const QuizSource *source, MakerReport *report)
{
    std::string folder = folderOfPath(outputPath);
    wchar_t temporary[MAX_PATH];
    if (!GetTempFileNameW(widen(folder.empty() ? "." : folder).c_str(), L"qmk", 0, temporary)) {
        reportError(report, outputPath, 0, "", message(MessageNoTemporaryFile, {lastError()}));
        return 0;
    }
    int ok = writeCopy(narrow(temporary), playerPath, patches, source, outputPath, report)
             && replaceOutput(temporary, outputPath, source, report);
    if (!ok)
        DeleteFileW(temporary);
    return ok;
}

int dumpQuizExe(const std::string &exePath, const std::string &folder, int force, int *fileCount,
                MakerReport *report)
{
    *fileCount = 0;
    HMODULE module = LoadLibraryExW(widen(exePath).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) {
        reportError(report, exePath, 0, "", message(MessageNotWindowsProgram, {lastError()}));
        return 0;
    }
    int ok = dumpModule(module, exePath, folder, force, fileCount, report);
    FreeLibrary(module);
    return ok;
}
