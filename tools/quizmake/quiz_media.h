// The media files of a quiz: what a file is, told by its first bytes, and
// the loading and checking of the files that a quiz source names.
#pragma once

#include <string>

#include "quiz_source.h"

enum MediaType { NotMedia, BmpPicture, JpegPicture, GifPicture, PngPicture, Mp3Clip, AviVideo };

// The type of a file from its magic bytes: BMP "BM", JPEG FF D8 FF, GIF
// "GIF87a"/"GIF89a", PNG its 8-byte signature, MP3 an ID3 tag or an MPEG audio frame sync, AVI
// "RIFF" size "AVI ".
MediaType mediaTypeOf(const std::string &bytes);

// What a file of the type is, in the current language ("a PNG picture").
std::string mediaDescription(MediaType type);

// File name extension of a type, without the dot ("jpg"); "bin" for NotMedia.
const char *mediaExtension(MediaType type);

// Whether a file of this type can be a question's medium in a quiz of kind
// (pictures for Picture, MP3 for Audio, AVI for Video). Pictures of other
// formats have no type here: prepareQuizPictures (quiz_pictures.h) decodes
// them.
int mediaFitsKind(MediaType type, int kind);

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
// A refused file keeps no bytes. 1 when all are fine.
int loadQuizMedia(QuizSource *source, MakerReport *report);
