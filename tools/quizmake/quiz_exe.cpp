#include "quiz_exe.h"

#include <windows.h>

#include <cstdio>

#include "quiz/quiz_data.h"
#include "quiz_media.h"
#include "quiz_source_writer.h"

namespace {

enum { QuizResource = 104, CodeResource = 105, MediaBase = 400, RevealBase = 10400 };

const WORD NeutralLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

int readFile(const std::string &path, std::string *bytes)
{
    FILE *file = fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    char buffer[65536];
    size_t count;
    bytes->clear();
    while ((count = fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes->append(buffer, count);
    int ok = !ferror(file);
    fclose(file);
    return ok;
}

int writeFile(const std::string &path, const std::string &bytes)
{
    FILE *file = fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    int ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (fclose(file) != 0)
        ok = 0;
    return ok;
}

unsigned int readLong(const std::string &bytes, size_t offset)
{
    const unsigned char *b = reinterpret_cast<const unsigned char *>(bytes.data()) + offset;
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned int>(b[3]) << 24);
}

std::string folderOf(const std::string &path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string lastError()
{
    return "Windows error " + std::to_string(GetLastError());
}

int addResource(HANDLE update, const char *type, int name, const std::string &bytes)
{
    return UpdateResourceA(update, type, MAKEINTRESOURCEA(name), NeutralLanguage,
                           const_cast<char *>(bytes.data()), static_cast<DWORD>(bytes.size()));
}

// Adds every resource of the quiz; 1 when all were accepted.
int addQuizResources(HANDLE update, const QuizPatches &patches, const QuizSource *source)
{
    int ok = addResource(update, "PATCH", QuizResource, patches.quizData)
          && addResource(update, "PATCH", CodeResource, patches.codeData);
    for (int i = 0; ok && i < source->quiz.questionCount; ++i) {
        if (!source->media[i].bytes.empty())
            ok = addResource(update, "IMG", MediaBase + i + 1, source->media[i].bytes);
        if (ok && !source->reveal[i].bytes.empty())
            ok = addResource(update, "IMG", RevealBase + i + 1, source->reveal[i].bytes);
    }
    return ok;
}

// Adds the resources to the temporary copy at path; 1 on success.
int updateCopy(const std::string &path, const QuizPatches &patches, const QuizSource *source,
               const std::string &outputPath, MakerReport *report)
{
    HANDLE update = BeginUpdateResourceA(path.c_str(), FALSE);
    if (!update) {
        reportError(report, outputPath, 0, "", "cannot add resources to the copy of the player (" + lastError() + ")");
        return 0;
    }
    int ok = addQuizResources(update, patches, source);
    if (!EndUpdateResourceA(update, !ok) || !ok) {
        reportError(report, outputPath, 0, "", "writing the quiz's resources failed (" + lastError() + ")");
        return 0;
    }
    return 1;
}

// A resource of the module; 1 when found (bytes then holds it).
int readResource(HMODULE module, const char *type, int name, std::string *bytes)
{
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(name), type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void *data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return 0;
    bytes->assign(static_cast<const char *>(data), SizeofResource(module, found));
    return 1;
}

int readQuizRecord(HMODULE module, const std::string &exePath, Quiz *quiz, MakerReport *report)
{
    std::string packed, bytes;
    if (!readResource(module, "PATCH", QuizResource, &packed) || packed.empty()) {
        reportError(report, exePath, 0, "", "not a quiz: it has no PATCH 104 resource");
        return 0;
    }
    if (!unpackPatch(packed, &bytes)
        || !parseQuizData(quiz, reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<int>(bytes.size()))) {
        reportError(report, exePath, 0, "", "its quiz data (PATCH 104) cannot be unpacked and read");
        return 0;
    }
    if (!readResource(module, "PATCH", CodeResource, &packed) || !unpackPatch(packed, &bytes)
        || !parseQuizCodes(quiz, reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<int>(bytes.size()))) {
        reportWarning(report, exePath, 0, "", "its codes (PATCH 105) are missing or unreadable: they are left empty");
    }
    return 1;
}

// Writes one IMG resource as a file named prefix + extension; its name, or
// empty when the quiz has no such resource.
std::string dumpMedia(HMODULE module, int name, const std::string &folder, const std::string &prefix,
                      MakerReport *report, const std::string &exePath, int *ok)
{
    std::string bytes;
    if (!readResource(module, "IMG", name, &bytes))
        return std::string();
    std::string fileName = prefix + "." + mediaExtension(mediaTypeOf(bytes));
    if (!writeFile(folder + "\\" + fileName, bytes)) {
        reportError(report, exePath, 0, "", "cannot write " + folder + "\\" + fileName);
        *ok = 0;
    }
    return fileName;
}

int dumpModule(HMODULE module, const std::string &exePath, const std::string &folder, MakerReport *report)
{
    Quiz *quiz = new Quiz;
    initQuiz(quiz);
    std::string *mediaNames = new std::string[MaxQuestions];
    std::string *revealNames = new std::string[MaxQuestions];
    int ok = readQuizRecord(module, exePath, quiz, report);
    for (int i = 0; ok && i < quiz->questionCount; ++i) {
        char prefix[16];
        snprintf(prefix, sizeof prefix, "q%02d", i + 1);
        mediaNames[i] = dumpMedia(module, MediaBase + i + 1, folder, prefix, report, exePath, &ok);
        revealNames[i] = dumpMedia(module, RevealBase + i + 1, folder, std::string(prefix) + "-reveal", report,
                                   exePath, &ok);
        if (quiz->kind != Text && mediaNames[i].empty())
            reportWarning(report, exePath, 0, "", "question " + std::to_string(i + 1) + " has no medium (IMG "
                                                      + std::to_string(MediaBase + i + 1) + ")");
    }
    if (ok && !writeFile(folder + "\\quiz.toml", writeQuizSource(quiz, mediaNames, revealNames))) {
        reportError(report, exePath, 0, "", "cannot write " + folder + "\\quiz.toml");
        ok = 0;
    }
    delete[] mediaNames;
    delete[] revealNames;
    freeQuestions(quiz);
    delete quiz;
    return ok;
}

} // namespace

int checkPlayer(const std::string &playerPath, MakerReport *report)
{
    std::string bytes;
    if (!readFile(playerPath, &bytes)) {
        reportError(report, playerPath, 0, "", "the player cannot be read (give its place with --player)");
        return 0;
    }
    // DOS header "MZ", then at offset 0x3C the place of "PE\0\0" and the
    // file header, whose PointerToSymbolTable (8 bytes in) is 0 once stripped.
    size_t pe = bytes.size() >= 0x40 ? readLong(bytes, 0x3C) : 0;
    if (bytes.compare(0, 2, "MZ") != 0 || pe == 0 || pe + 24 > bytes.size()
        || bytes.compare(pe, 4, std::string("PE\0\0", 4)) != 0) {
        reportError(report, playerPath, 0, "", "the player is not a Windows program");
        return 0;
    }
    if (readLong(bytes, pe + 12) != 0) {
        reportError(report, playerPath, 0, "",
                    "the player has a symbol table: strip it first (adding resources would corrupt it)");
        return 0;
    }
    return 1;
}

int writeQuizExe(const std::string &playerPath, const std::string &outputPath,
                 const QuizPatches &patches, const QuizSource *source, MakerReport *report)
{
    char temporary[MAX_PATH];
    if (!GetTempFileNameA(folderOf(outputPath).c_str(), "qmk", 0, temporary)) {
        reportError(report, outputPath, 0, "", "cannot create a file in its folder (" + lastError() + ")");
        return 0;
    }
    int ok = CopyFileA(playerPath.c_str(), temporary, FALSE);
    if (!ok)
        reportError(report, playerPath, 0, "", "the player cannot be copied (" + lastError() + ")");
    ok = ok && updateCopy(temporary, patches, source, outputPath, report);
    if (ok && !MoveFileExA(temporary, outputPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        reportError(report, outputPath, 0, "", "cannot be replaced (" + lastError() + ")");
        ok = 0;
    }
    if (!ok)
        DeleteFileA(temporary);
    return ok;
}

int dumpQuizExe(const std::string &exePath, const std::string &folder, MakerReport *report)
{
    HMODULE module = LoadLibraryExA(exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) {
        reportError(report, exePath, 0, "", "cannot be opened as a Windows program (" + lastError() + ")");
        return 0;
    }
    CreateDirectoryA(folder.c_str(), nullptr);
    int ok = dumpModule(module, exePath, folder, report);
    FreeLibrary(module);
    return ok;
}
