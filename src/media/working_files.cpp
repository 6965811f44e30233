// Working files: a clip's IMG resource copied byte for byte to a file in the
// current directory (or the user's temporary folder when the current one
// refuses new files), because the MCI window and the media player control
// open clips by name only.
#include "media/working_files.h"

#include <windows.h>

#include <cstdio>

#include "media/video_format.h"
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

// Whether the kind has a working file for the resource. A video number
// outside 1 to 90 has none: the clean-up at the end of the run only knows
// those 90 numbers, so a file written for another number would be left
// behind.
int hasWorkingFile(int resourceNumber, int kind)
{
    int question = resourceNumber - MediaResourceBase;
    return kind == AudioClip || (kind == VideoClip && question >= 1 && question <= MaxVideoWorkingFiles);
}

// The kind's file for the clip's bytes: a video clip's name says its type.
void workingFileOf(int resourceNumber, int kind, const void *bytes, DWORD size, char path[260])
{
    if (kind == AudioClip) {
        audioWorkingFile(path);
        return;
    }
    char name[TextSize];
    videoWorkingFileName(resourceNumber - MediaResourceBase,
                         videoFormatOf(static_cast<const unsigned char *>(bytes), size), name);
    runFilePath(WorkingFile, name, path);
}

// The clip's format as its resource holds it; OtherVideo without one.
VideoFormat clipFormatOf(int question)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(MediaResourceBase + question), MediaResourceType);
    if (!found)
        return OtherVideo;
    DWORD size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded)
        return OtherVideo;
    VideoFormat format = videoFormatOf(static_cast<const unsigned char *>(LockResource(loaded)), size);
    FreeResource(loaded);
    return format;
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
    if (!hasWorkingFile(resourceNumber, kind))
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
        char name[TextSize];
        workingFileOf(resourceNumber, kind, bytes, size, name);
        writeWorkingFile(name, bytes, size);
        result = 1;
    }
    FreeResource(loaded);
    return result;
}

void videoWorkingFileName(int question, int format, char *name)
{
    snprintf(name, TextSize, "quizz%d.%s", question, videoFormatExtension(static_cast<VideoFormat>(format)));
}

void videoWorkingFile(int question, char path[260])
{
    char name[TextSize];
    videoWorkingFileName(question, clipFormatOf(question), name);
    runFilePath(WorkingFile, name, path);
}

void audioWorkingFile(char path[260])
{
    runFilePath(WorkingFile, AudioWorkingFile, path);
}

void deleteVideoWorkingFiles()
{
    const VideoFormat named[] = {AviFormat, Mp4Format};
    char name[TextSize];
    char path[TextSize];
    for (int question = 1; question <= MaxVideoWorkingFiles; ++question)
        for (VideoFormat format : named) {
            videoWorkingFileName(question, format, name);
            runFilePath(WorkingFile, name, path);
            DeleteFileA(path);
        }
}

void deleteAudioWorkingFile()
{
    char path[TextSize];
    audioWorkingFile(path);
    DeleteFileA(path);
}
