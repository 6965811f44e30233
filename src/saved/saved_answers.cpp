#include "saved/saved_answers.h"

#include <cstdio>
#include <cstring>

#include "run/file_places.h"
#include "saved/answers_file.h"
#include "saved/saved_answers_format.h"
#include "saved/saved_state.h"

namespace {

const char SaveFailedCaption[] = "Quizz";

void rememberStored(const char *bytes, int length)
{
    memcpy(gSavedState.storedBytes, bytes, length);
    gSavedState.storedLength = length;
}

// The message names the file with its folder, so that it can be found.
void saveFailedText(char *text, size_t size)
{
    char name[260], path[MAX_PATH] = "";
    answersFilePath(name);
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

void answersFilePath(char path[260])
{
    char name[260];
    answersFileName(name);
    runFilePath(AnswersFile, name, path);
}

void answersReadPath(char path[260])
{
    answersFilePath(path);
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        answersFileName(path);
}

int storedAnswersKept()
{
    return gSavedState.saving == StoredAnswersKept;
}

int answerSavesWanted()
{
    return gSavedState.saving == SavingOn && !gSavedState.savesHeld;
}

void setAnswerSavesHeld(int held)
{
    gSavedState.savesHeld = held;
}

int answersDifferFromStored(const char *bytes, int length)
{
    return length != gSavedState.storedLength || memcmp(bytes, gSavedState.storedBytes, length) != 0;
}

int writeAnswersFile(const char *bytes, int length)
{
    char name[260];
    answersFilePath(name);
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
    gSavedState.saving = SavingNotStarted;
    gSavedState.savesHeld = 0;
    char name[260];
    answersFilePath(name);
    removeAnswersWorkFile(name);
    answersReadPath(name);
    // As bytes, as the web player reads the file: in text mode the C library
    // would end the file at a Ctrl+Z (0x1A), which a pasted answer may hold,
    // and lose every answer after it. readAnswerLine drops a line end's CR.
    gSavedState.reading = fopen(name, "rb");
    return gSavedState.reading != nullptr;
}

void readSavedAnswer(char answer[260])
{
    readAnswerLine(gSavedState.reading, answer);
}

void closeSavedAnswers()
{
    if (gSavedState.reading)
        fclose(gSavedState.reading);
    gSavedState.reading = nullptr;
}

void startSavingAnswers(const char *bytes, int length)
{
    closeSavedAnswers();
    gSavedState.saving = SavingOn;
    gSavedState.storedLength = 0;
    if (length >= 0)
        rememberStored(bytes, length);
}

void keepStoredAnswers()
{
    closeSavedAnswers();
    gSavedState.saving = StoredAnswersKept;
}
