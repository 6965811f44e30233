#include "saved/saved_answers.h"

#include <cstdio>
#include <cstring>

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

const char SaveFailedCaption[] = "Quizz";

void rememberStored(const char *bytes, int length)
{
    memcpy(gStoredBytes, bytes, length);
    gStoredLength = length;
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

int storedAnswersKept()
{
    return gSavingState == StoredAnswersKept;
}

int answerSavesWanted()
{
    return gSavingState == SavingOn && !gSavesHeld;
}

void setAnswerSavesHeld(int held)
{
    gSavesHeld = held;
}

int answersDifferFromStored(const char *bytes, int length)
{
    return length != gStoredLength || memcmp(bytes, gStoredBytes, length) != 0;
}

int writeAnswersFile(const char *bytes, int length)
{
    char name[260];
    answersFileName(name);
    if (length < 0 || !replaceAnswersFile(name, bytes, static_cast<DWORD>(length)))
        return 0;
    rememberStored(bytes, length);
    return 1;
}

int askToRetrySave(HWND owner)
{
    char text[1024];
    saveFailedText(text, sizeof text);
    return askRetryOrCancel(owner, text, SaveFailedCaption);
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

void startSavingAnswers(const char *bytes, int length)
{
    closeSavedAnswers();
    gSavingState = SavingOn;
    gStoredLength = 0;
    if (length >= 0)
        rememberStored(bytes, length);
}

void keepStoredAnswers()
{
    closeSavedAnswers();
    gSavingState = StoredAnswersKept;
}
