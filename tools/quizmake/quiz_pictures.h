// The pictures of a quiz source made ready for the board once they are
// read: every question picture of a picture quiz and every reveal picture
// goes through convertPicture (picture_convert.h).
#pragma once

#include "maker_report.h"
#include "quiz_source.h"

// Replaces the bytes of each picture that loadQuizMedia read with what the
// quiz stores; keepSize stores them at their own size. A picture that can't
// be decoded is an error naming its file, line and field. 1 when all are
// fine.
int prepareQuizPictures(QuizSource *source, int keepSize, MakerReport *report);
