// Clips written from IMG resources to working files in the current directory
// (or the user's temporary folder when it refuses new files, run/file_places.h),
// for the system players that open files by name.
#pragma once

enum MediaKind { AudioClip = 1, VideoClip = 2 };

// Video working files exist for questions 1 to this number only, so that the
// end-of-run clean-up knows every name that can have been written.
enum { MaxVideoWorkingFiles = 90 };

// The audio working file, shared by every question.
#define AudioWorkingFile "quizz.mp3"

// Writes resource resourceNumber (400 + i) to "quizz.mp3" or, for a video,
// "quizz<i>.mp4" when the clip is MP4 and "quizz<i>.avi" otherwise, in the
// folder the run's working files go to.
// 1 when the resource was found and loaded (even if the file could not be
// written), 0 otherwise, after the kind's message.
int extractMedia(int resourceNumber, int kind);

// "quizz<question>.mp4" for an Mp4Format clip, "quizz<question>.avi" for
// any other (VideoFormat, media/video_format.h), into a 260-byte name.
void videoWorkingFileName(int question, int format, char *name);

// The working files as the run writes, opens and deletes them: the name
// alone (the current directory) or the name in the user's temporary folder.
// A video's name follows the type of the question's clip resource.
void videoWorkingFile(int question, char path[260]);
void audioWorkingFile(char path[260]);

// Deletes "quizz1.avi" .. "quizz90.avi" and "quizz1.mp4" .. "quizz90.mp4",
// whether they exist or not, in the folder the run's working files go to.
void deleteVideoWorkingFiles();

// Deletes "quizz.mp3" there.
void deleteAudioWorkingFile();
