// What a video clip is, told by its first bytes: the player names a clip's
// working file for its type (the media player control picks its decoder by
// the name's extension) and the quiz maker takes the same two types.
// Portable, so the quiz maker and the native tests share it.
#pragma once

#include <cstddef>

// AVI (Microsoft's own container) or MP4 (what phones record and every
// current browser plays); anything else is OtherVideo.
enum VideoFormat { OtherVideo = 0, AviFormat = 1, Mp4Format = 2 };

// AVI: "RIFF", a size, "AVI ". MP4: a first box of at least 8 bytes whose
// type is "ftyp".
VideoFormat videoFormatOf(const unsigned char *bytes, size_t size);

// The working file's extension, without the dot: "mp4" for MP4, "avi" for
// AVI and for bytes of no known type (the name such a clip always had).
const char *videoFormatExtension(VideoFormat format);
