#include "saved/saved_answers.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "board/board_ids.h"
#include "saved/saved_answers_format.h"
#include "shell/app_globals.h"

// ---- Saved answers state ----
// The file being read while the board is laid out; none at other times,
// unless the layout ended early and left it open for the rest of the run.
static FILE *gSavedAnswers = nullptr;

namespace {

const char EmptyAnswerMark[] = "*";
const char LineEnd[] = "\r\n";

int writeLine(HANDLE file, const char *text)
{
    DWORD written = 0;
    DWORD length = static_cast<DWORD>(strlen(text));
    int ok = WriteFile(file, text, length, &written, nullptr) && written == length;
    return WriteFile(file, LineEnd, 2, &written, nullptr) && written == 2 && ok;
}

} // namespace

void answersFileName(char name[260])
{
    char modulePath[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(nullptr, modulePath, sizeof modulePath);
    // A path cut by a full buffer may lack its terminator on older systems.
    if (length >= sizeof modulePath)
        modulePath[sizeof modulePath - 1] = 0;
    answersFileNameFromPath(modulePath, name);
}

// Without a board there are no fields to read: writing would turn every
// earlier answer into "*", so the file is left as it is. Windows refuses to
// replace a read-only file; Wine run by the superuser does not, so the
// attribute is honoured here as well.
void saveAnswers()
{
    if (!gQuiz || !gBoard)
        return;
    char name[260];
    answersFileName(name);
    DWORD attributes = GetFileAttributesA(name);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return;
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    int fields = gQuiz->questionCount * gQuiz->answersPerQuestion;
    for (int k = 1; k <= fields; ++k) {
        char text[260] = "";
        GetDlgItemTextA(gBoard, AnswerFieldBase + k, text, sizeof text);
        writeLine(file, text[0] ? text : EmptyAnswerMark);
    }
    CloseHandle(file);
}

int openSavedAnswers()
{
    closeSavedAnswers();
    char name[260];
    answersFileName(name);
    gSavedAnswers = fopen(name, "r");
    return gSavedAnswers != nullptr;
}

void readSavedAnswer(char answer[260])
{
    readAnswerLine(gSavedAnswers, answer);
}

void closeSavedAnswers()
{
    if (gSavedAnswers)
        fclose(gSavedAnswers);
    gSavedAnswers = nullptr;
}
