// A quiz picture made ready for the board: the bytes of a picture file of
// any common format in, the bytes the quiz stores out (BMP, JPEG or GIF,
// the formats the player decodes), scaled down when it is larger than the
// board needs. Portable: no file access, no window.
#pragma once

#include <string>

// The largest side a stored picture keeps: the board shows a picture in a
// 210-pixel square, and twice that leaves it sharp on a screen that
// enlarges.
enum { StoredPictureLimit = 420 };

// The pixel count above which a picture is refused before it is decoded,
// so that a huge or forged header can't make the maker ask for gigabytes.
enum { PictureMaxPixels = 64 * 1024 * 1024 };

// Reads picture (PNG, JPEG, GIF, BMP, TGA, PSD or PNM) and sets *stored to
// what the quiz stores: the file itself when the player can decode it and
// it needs no scaling (or keepSize is set, or it is an animated GIF),
// otherwise the picture decoded, laid on white where it is transparent,
// scaled to at most StoredPictureLimit on either side keeping its
// proportions, and encoded anew. Gives 1 on success; 0 with *problem set
// (a short reason in the current language, e.g. "corrupt JPEG") when it
// can't be decoded.
int convertPicture(const std::string &picture, int keepSize, std::string *stored, std::string *problem);

// The size that width x height takes when its larger side is brought down
// to limit, keeping its proportions (rounded, at least 1); unchanged when
// both sides already fit.
void scaledPictureSize(int width, int height, int limit, int *scaledWidth, int *scaledHeight);

// The number of frames in a GIF file, found by walking its blocks without
// decoding them, up to its trailer or to what breaks its structure; 0 for
// what is not a GIF.
int gifFrameCount(const std::string &bytes);
