// The media files of a quiz: the loading and checking of the files that a
// quiz source names (what a file is: media_type.h).
#pragma once

#include <string>

#include "media_type.h"
#include "quiz_source.h"

// Where a media file of the source is: its path as written, relative to
// the source file's folder unless it is absolute.
std::string mediaFilePath(const QuizSource *source, const MediaFile &media);

// Reads every media file that the parsed source names, relative to the
// source file's folder unless its path is absolute, into the record, and
// checks that each exists, is not empty and fits the quiz's kind (reveal
// pictures are pictures; whether a picture decodes is left to
// prepareQuizPictures). Errors name the source line and field, and a file
// that can't be read its whole path. A source with errors of its own is
// checked as far as it was read: a kind left unknown checks no file's type.
// A refused file keeps no bytes. An AVI video gets a warning (browsers
// don't play it) with the command that converts it to MP4. 1 when all are
// fine.
int loadQuizMedia(QuizSource *source, MakerReport *report);
