/*
 * Helpers that the Windows tests share: they fill quizzes in memory, write them as executables,
 * open the player's windows inside the test's own process, and read back texts, pixels, positions
 * and files. The window helpers all work on the global gPlayer, so one set of player windows can
 * be open at a time. gPlayer only points at the caller's Quiz, which must stay alive until the
 * windows are closed. The order is therefore fill, open, test, close the windows, then free the
 * questions; openTestQuiz and closeTestQuiz keep that order for a test.
 */
#include "test_windows.h"

#include <cstdio>
#include <cstdlib>

#include "board/board_ids.h"
#include "quiz/pe_resource_writer.h"
#include "quiz/quiz_resources.h"
#include "run/player_state.h"
#include "shell/player_start.h"

// A path that starts at the root gets Z:, the drive Wine normally maps to the Unix root:
// "/tmp/q.exe" becomes "Z:\tmp\q.exe". A relative path only has its slashes turned, and an empty
// one stays empty.
std::string windowsPath(const std::string &unixPath)
{
    std::string path = unixPath;
    for (char &c : path)
        if (c == '/')
            c = '\\';
    if (!path.empty() && path[0] == '\\')
        path = "Z:" + path;
    return path;
}

std::string playerExePath()
{
    return windowsPath(QUIZ_PLAYER_EXE);
}

// Works on the folder's own files only; DeleteFileA refuses directories, so subfolders stay, and
// so do the "." and ".." entries of the search.
void emptyFolder(const std::string &folder)
{
    std::string pattern = folder + "\\*";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string file = folder + "\\" + found.cFileName;
            // DeleteFileA fails on a read-only file, so the attributes are cleared first.
            SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(file.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // Fails without effect when the folder is already there.
    CreateDirectoryA(folder.c_str(), nullptr);
}

// The same name gives the same folder, emptied again, so tests that may run at once need different
// names.
std::string freshTempFolder(const char *name)
{
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    // GetTempPathA ends its result with a backslash, so no separator is added.
    std::string folder = std::string(base) + "quiztest-" + name;
    emptyFolder(folder);
    return folder;
}

// The quiz must have been through initQuiz. The texts are numbered from 1, so a test can work out
// what to expect: question 3 has "reponse3", "second3" and "code3".
void fillTestQuiz(Quiz *quiz, int kind, int questionCount, int answersPerQuestion)
{
    quiz->kind = kind;
    quiz->questionCount = questionCount;
    quiz->answersPerQuestion = answersPerQuestion;
    copyText(quiz->title, "Quiz de test");
    copyText(quiz->author, "Équipe");
    copyText(quiz->explanation, "Trouvez les réponses");
    copyText(quiz->firstAnswerLabel, "Titre");
    copyText(quiz->secondAnswerLabel, "Auteur");
    for (int i = 1; i <= questionCount; ++i) {
        char answer1[TextSize], answer2[TextSize], question[TextSize];
        snprintf(answer1, sizeof answer1, "reponse%d", i);
        // With one answer per question the format is empty, which leaves answer2 an empty string.
        snprintf(answer2, sizeof answer2, answersPerQuestion == 2 ? "second%d" : "", i);
        snprintf(question, sizeof question, "Question %d", i);
        appendQuestion(quiz, answer1, answer2, question);
        // Must follow appendQuestion, so that tail is the question just added.
        snprintf(quiz->tail->revealCaption, TextSize, "Legende %d", i);
        if (i <= MaxQuestions)
            snprintf(quiz->codes[i - 1], TextSize, "code%d", i);
    }
    quiz->boardColour = 0x00FFC080;
}

// Returns once the queue is empty; it doesn't wait for messages still to come.
void pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

HWND answerField(int k)
{
    return GetDlgItem(gPlayer.board, AnswerFieldBase + k);
}

std::string windowText(HWND window)
{
    std::string text(GetWindowTextLengthA(window) + 1, '\0');
    // Cuts the text to the count really copied, which also drops the terminator's place.
    text.resize(GetWindowTextA(window, &text[0], static_cast<int>(text.size())));
    return text;
}

// A missing control gives an empty string, just as an empty one does.
std::string controlText(HWND parent, int id)
{
    LRESULT length = SendDlgItemMessageA(parent, id, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(GetDlgItemTextA(parent, id, &text[0], static_cast<int>(text.size())));
    return text;
}

COLORREF pixelAt(HBITMAP bitmap, int x, int y)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ original = SelectObject(memory, bitmap);
    // A bitmap that can't be selected, for instance because another device context holds it, gives
    // CLR_INVALID, as does a point outside it.
    COLORREF colour = original ? GetPixel(memory, x, y) : CLR_INVALID;
    // The bitmap has to leave the context again, or the caller could not delete it or select it
    // elsewhere.
    if (original)
        SelectObject(memory, original);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colour;
}

RECT placeIn(HWND window, HWND control)
{
    RECT place = {};
    GetWindowRect(control, &place);
    // The RECT is passed as two points, from screen to client coordinates: with the client area at
    // (100, 50), a corner at (115, 60) becomes (15, 10).
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&place), 2);
    return place;
}

RECT placeInParent(HWND control)
{
    return placeIn(GetParent(control), control);
}

void openPlayerWindows(Quiz *quiz)
{
    static int registered = 0;
    resetPlayerState();
    gPlayer.quiz = quiz;
    gPlayer.instance = GetModuleHandleA(nullptr);
    // A window class can be registered once per process, so the result is kept across calls; a
    // failed attempt is repeated next time.
    if (!registered)
        registered = registerMainWindowClass(gPlayer.instance);
    showPlayerWindows(gPlayer.instance, SW_SHOWNORMAL);
    UpdateWindow(gPlayer.mainWindow);
    pumpMessages();
}

// Unlike openPlayerWindows, this initialises and fills the quiz itself; destroyMainWindowAlone is
// its counterpart and frees the questions.
HWND createMainWindowAlone(Quiz *quiz, int kind, int questionCount, int answersPerQuestion)
{
    initQuiz(quiz);
    fillTestQuiz(quiz, kind, questionCount, answersPerQuestion);
    resetPlayerState();
    gPlayer.quiz = quiz;
    gPlayer.instance = GetModuleHandleA(nullptr);
    registerMainWindowClass(gPlayer.instance); // fails harmlessly when already registered
    gPlayer.mainWindow = createMainWindow(gPlayer.instance);
    return gPlayer.mainWindow;
}

void destroyMainWindowAlone(Quiz *quiz)
{
    DestroyWindow(gPlayer.mainWindow);
    pumpMessages();
    resetPlayerState();
    freeQuestions(quiz);
}

// Leaves the questions to the caller, who may free them only after this returns.
void closePlayerWindows()
{
    destroyPlayerWindows();
    pumpMessages();
    // The quit message that a close posts would end a later message loop.
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) { }
    resetPlayerState();
}

ResourceToAdd dataPatch(const std::string &packed)
{
    return {PatchResourceType, QuizDataResource, packed};
}

ResourceToAdd codesPatch(const std::string &packed)
{
    return {PatchResourceType, ScoreCodesResource, packed};
}

ResourceToAdd websitePatch(const std::string &bytes)
{
    return {PatchResourceType, WebsiteResource, bytes};
}

// Written the way quizmake writes a quiz, by the core's resource writer.
int makeQuizExe(const std::string &path, const std::vector<ResourceToAdd> &resources, const std::string &base)
{
    std::string source = base.empty() ? playerExePath() : base;
    if (resources.empty())
        return CopyFileA(source.c_str(), path.c_str(), FALSE); // nothing to add
    std::string player = readFileBytes(source);
    std::vector<PeResourceToAdd> list;
    // The list keeps pointers into resources, so the loop must go by reference; a copy would be
    // gone before addPeResources reads it.
    for (const ResourceToAdd &resource : resources)
        list.push_back({resource.type.c_str(), resource.name,
                        reinterpret_cast<const unsigned char *>(resource.bytes.data()),
                        resource.bytes.size()});
    std::vector<unsigned char> quiz;
    // The new executable is built in memory, so a failure here leaves path untouched.
    if (addPeResources(reinterpret_cast<const unsigned char *>(player.data()), player.size(), list.data(),
                       list.size(), &quiz)
        != PeWriteOk)
        return 0;
    FILE *file = fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    int ok = fwrite(quiz.data(), 1, quiz.size(), file) == quiz.size();
    // fclose comes first in the condition so that the file is closed even after a short write; it
    // can also report a failure to flush.
    return fclose(file) == 0 && ok;
}

// Takes over the file and closes it. A null file gives an empty string, so a missing file reads
// like an empty one.
std::string readOpenedFile(FILE *file)
{
    std::string bytes;
    if (!file)
        return bytes;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, count);
    fclose(file);
    return bytes;
}

void writeOpenedFile(FILE *file, const std::string &bytes)
{
    if (!file)
        return;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

std::string readFileBytes(const std::string &path)
{
    return readOpenedFile(fopen(path.c_str(), "rb"));
}

void writeFileBytes(const std::string &path, const std::string &bytes)
{
    writeOpenedFile(fopen(path.c_str(), "wb"), bytes);
}

// The setting is Wine's and goes by executable name. It stays in the registry afterwards, so a
// test should use a name no other test runs.
int disableDllFor(const char *exeName, const char *dll)
{
    std::string keyName = std::string("Software\\Wine\\AppDefaults\\") + exeName + "\\DllOverrides";
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyName.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr)
        != ERROR_SUCCESS)
        return 0;
    // An empty load order means the DLL is never loaded.
    LONG result = RegSetValueExA(key, dll, 0, REG_SZ, reinterpret_cast<const BYTE *>(""), 1);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

void openTestQuiz(OpenTestQuiz *test, const char *folderName, int kind, int questionCount,
                  int answersPerQuestion, int revealMode)
{
    // Lets one OpenTestQuiz be opened repeatedly; its opened flag must be 0 before the first use.
    closeTestQuiz(test);
    if (folderName)
        SetCurrentDirectoryA(freshTempFolder(folderName).c_str());
    initQuiz(&test->quiz);
    fillTestQuiz(&test->quiz, kind, questionCount, answersPerQuestion);
    test->quiz.revealMode = revealMode;
    openPlayerWindows(&test->quiz);
    test->opened = 1;
}

void closeTestQuiz(OpenTestQuiz *test)
{
    if (!test->opened)
        return;
    closePlayerWindows();
    freeQuestions(&test->quiz);
    test->opened = 0;
}
