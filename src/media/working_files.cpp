// Working files: a clip's IMG resource copied byte for byte to a file in the
// current directory (or the user's temporary folder when the current one
// refuses new files), because the MCI window and the media player control
// open clips by name only.
#include "media/working_files.h"

#include <windows.h>

#include <cstdio>

#include "quiz/platform_seam.h"
#include "quiz/quiz.h"
#include "quiz/quiz_resources.h"
#include "run/file_places.h"

namespace {

const char *const MediaCaption = "Information";

const char *missingMessage(int kind)
{
    return kind == AudioClip ? "Impossible de localiser le fichier audio."
                             : "Impossible de localiser le fichier vidéo.";
}

const char *unloadableMessage(int kind)
{
    return kind == AudioClip ? "Impossible de charger le fichier audio."
                             : "Impossible de charger le fichier vidéo.";
}

// The kind's file, or 0 for a kind without one. A video number outside 1 to
// 90 has no file either: the clean-up at the end of the run only knows those
// 90 names, so a file written for another number would be left behind.
int workingFileOf(int resourceNumber, int kind, char path[260])
{
    int question = resourceNumber - MediaResourceBase;
    if (kind == AudioClip) {
        audioWorkingFile(path);
        return 1;
    }
    if (kind == VideoClip && question >= 1 && question <= MaxVideoWorkingFiles) {
        videoWorkingFile(question, path);
        return 1;
    }
    return 0;
}

// Replaces the file with the bytes. Failures are left unreported on purpose:
// a file that a player still holds open keeps its earlier content, which is
// the same clip.
void writeWorkingFile(const char *name, const void *bytes, DWORD size)
{
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, bytes, size, &written, nullptr);
    CloseHandle(file);
}

} // namespace

int extractMedia(int resourceNumber, int kind)
{
    char name[TextSize];
    if (!workingFileOf(resourceNumber, kind, name))
        return 0;

    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceNumber), MediaResourceType);
    if (!found) {
        showMessage(missingMessage(kind), MediaCaption);
        return 0;
    }
    DWORD size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded) {
        showMessage(unloadableMessage(kind), MediaCaption);
        return 0;
    }
    const void *bytes = LockResource(loaded);
    int result = 0;
    if (bytes) {
        writeWorkingFile(name, bytes, size);
        result = 1;
    }
    FreeResource(loaded);
    return result;
}

void videoWorkingFileName(int question, char *name)
{
    snprintf(name, TextSize, "quizz%d.avi", question);
}

void videoWorkingFile(int question, char path[260])
{
    char name[TextSize];
    videoWorkingFileName(question, name);
    runFilePath(WorkingFile, name, path);
}

void audioWorkingFile(char path[260])
{
    runFilePath(WorkingFile, AudioWorkingFile, path);
}

void deleteVideoWorkingFiles()
{
    char path[TextSize];
    for (int question = 1; question <= MaxVideoWorkingFiles; ++question) {
        videoWorkingFile(question, path);
        DeleteFileA(path);
    }
}

void deleteAudioWorkingFile()
{
    char path[TextSize];
    audioWorkingFile(path);
    DeleteFileA(path);
}
