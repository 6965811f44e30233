// Where the run's files go. The clips' working files and the answers file
// live in the current directory, as they always have, while that folder takes
// new files. When it refuses them (a locked school share, a read-only folder)
// the working files go to the user's temporary folder and the answers to a
// folder of the user's own for the folder the quiz runs in, so that nothing
// is lost and no error shows.
#pragma once

enum RunFileKind {
    WorkingFile, // a clip's working file ("quizz.mp3", "quizz<i>.avi")
    AnswersFile  // the saved answers file
};

// Looks once whether the current directory takes new files and settles where
// this run's files go. The start-up calls it before the board is laid out,
// since the layout reads the answers.
void placeRunFiles();

// Back to the current directory for every file, as a process starts.
void resetRunFilePlaces();

// 1 when the current directory refused new files, so the run's files go to
// the user's folders.
int runFilesMoved();

// name as this run writes, reads and deletes a file of that kind: name
// itself, relative to the current directory, or name in the user's folder
// for the kind. name itself too when the other path would not fit.
void runFilePath(int kind, const char *name, char path[260]);

// The folder of the user's own that stands for folder (any spelling of its
// path: relative, with a final backslash, in other capitals):
// "<application data>\Quizz\<key of folder's full path>\". 0 when the user
// has no application data folder or the path would not fit.
int userFolderFor(const char *folder, char path[260]);
