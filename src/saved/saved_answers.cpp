#include "saved/saved_answers.h"

#include <cstdio>
#include <cstring>

#include "board/board_ids.h"
#include "run/player_state.h"
#include "saved/answers_file.h"
#include "saved/saved_answers_format.h"

namespace {

enum SavingState {
    SavingNotStarted,   // the board is being laid out: the restore writes nothing
    SavingOn,           // every field exists; changes are saved as they are judged
    StoredAnswersKept   // the layout ended early: the file is left as it was
};

// ---- Saved answers state ----
// The file being read while the board is laid out; none at other times.
FILE *gSavedAnswers = nullptr;
SavingState gSavingState = SavingNotStarted;
// Saves held while many fields change at once (the fill of every field).
int gSavesHeld = 0;
// What the file holds as far as this run knows: the restored fields, then
// each successful save. A failed save leaves it, so the fields then differ.
char gStoredBytes[AnswersFileCapacity];
int gStoredLength = 0;
// The bytes of the fields as they are now, made for a comparison or a save.
char gFieldBytes[AnswersFileCapacity];

const char SaveFailedCaption[] = "Quizz";

// The file's bytes from the board's fields; -1 when they don't fit (they
// always do for a quiz the loader accepts).
int fieldBytes(HWND board)
{
    int fields = gPlayer.quiz->questionCount * gPlayer.quiz->answersPerQuestion;
    int used = 0;
    for (int k = 1; k <= fields && used >= 0; ++k) {
        char text[260] = "";
        GetDlgItemTextA(board, AnswerFieldBase + k, text, sizeof text);
        used = appendAnswerLine(gFieldBytes, sizeof gFieldBytes, used, text);
    }
    return used;
}

void rememberStored(int length)
{
    memcpy(gStoredBytes, gFieldBytes, length);
    gStoredLength = length;
}

int differsFromStored(int length)
{
    return length != gStoredLength || memcmp(gFieldBytes, gStoredBytes, length) != 0;
}

int writeFieldBytes(int length)
{
    char name[260];
    answersFileName(name);
    if (length < 0 || !replaceAnswersFile(name, gFieldBytes, static_cast<DWORD>(length)))
        return 0;
    rememberStored(length);
    return 1;
}

int boardToSave()
{
    return gPlayer.quiz && gPlayer.board && gSavingState != StoredAnswersKept;
}

// The message names the file with its folder, so that it can be found.
void saveFailedText(char *text, size_t size)
{
    char name[260], path[MAX_PATH] = "";
    answersFileName(name);
    if (!GetFullPathNameA(name, sizeof path, path, nullptr))
        snprintf(path, sizeof path, "%s", name);
    snprintf(text, size,
             "Les réponses n'ont pas pu être enregistrées dans le fichier\n%s\n\n"
             "Vérifiez que ce fichier n'est pas en lecture seule ni ouvert dans un autre "
             "programme, et que le disque n'est pas plein, puis cliquez sur Réessayer.\n"
             "Annuler ferme le quiz sans enregistrer les réponses.",
             path);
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
// earlier answer into "*", so the file is left as it is.
int saveAnswers()
{
    if (!boardToSave())
        return 1;
    return writeFieldBytes(fieldBytes(gPlayer.board));
}

// A board that is not visible saves nothing: its destruction hides it
// before it moves the focus out of a field, and by then the close has saved,
// or the student chose not to.
void saveChangedAnswers()
{
    if (!boardToSave() || gSavingState != SavingOn || gSavesHeld || !IsWindowVisible(gPlayer.board))
        return;
    int length = fieldBytes(gPlayer.board);
    if (length >= 0 && differsFromStored(length))
        writeFieldBytes(length);
}

void holdAnswerSaves()
{
    gSavesHeld = 1;
}

void releaseAnswerSaves()
{
    gSavesHeld = 0;
    saveChangedAnswers();
}

// Answers that the file already holds are not at risk: a quiz opened from a
// read-only folder and closed untouched asks nothing.
void saveAnswersOnClose(HWND owner)
{
    while (!saveAnswers()) {
        int length = fieldBytes(gPlayer.board);
        if (length >= 0 && !differsFromStored(length))
            return;
        char text[1024];
        saveFailedText(text, sizeof text);
        if (!askRetryOrCancel(owner, text, SaveFailedCaption))
            return;
    }
}

int openSavedAnswers()
{
    closeSavedAnswers();
    gSavingState = SavingNotStarted;
    gSavesHeld = 0;
    char name[260];
    answersFileName(name);
    removeAnswersWorkFile(name);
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

void answersRestored(HWND board)
{
    closeSavedAnswers();
    gSavingState = SavingOn;
    gStoredLength = 0;
    if (gPlayer.quiz && board) {
        int length = fieldBytes(board);
        if (length >= 0)
            rememberStored(length);
    }
}

void keepStoredAnswers()
{
    closeSavedAnswers();
    gSavingState = StoredAnswersKept;
}
