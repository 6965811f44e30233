// What a media file is, told by its first bytes: the types a quiz takes,
// and what each kind of quiz takes. Portable and free of file access: the
// source's first step tells a picture given in place of a source by it too.
#pragma once

#include <string>

enum MediaType { NotMedia, BmpPicture, JpegPicture, GifPicture, PngPicture, Mp3Clip, AviVideo, Mp4Video };

// The type of a file from its magic bytes: BMP "BM", JPEG FF D8 FF, GIF
// "GIF87a"/"GIF89a", PNG its 8-byte signature, MP3 an ID3 tag or an MPEG audio frame sync, AVI
// and MP4 as the player tells them (media/video_format.h).
MediaType mediaTypeOf(const std::string &bytes);

// What a file of the type is, in the current language ("a PNG picture").
std::string mediaDescription(MediaType type);

// File name extension of a type, without the dot ("jpg"); "bin" for NotMedia.
const char *mediaExtension(MediaType type);

// Whether a file of this type can be a question's medium in a quiz of kind
// (pictures for Picture, MP3 for Audio, MP4 or AVI for Video). Pictures of other
// formats have no type here: prepareQuizPictures (quiz_pictures.h) decodes
// them.
int mediaFitsKind(MediaType type, int kind);
