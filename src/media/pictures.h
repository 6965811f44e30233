// Pictures decoded from IMG resources through OLE and fitted into a box.
#pragma once

#include <windows.h>

// The resource number's picture fitted into boxWidth x boxHeight, or none.
// The caller owns the bitmap.
HBITMAP loadResourcePicture(HMODULE module, int resourceNumber, const char *type, int boxWidth,
                            int boxHeight);

// A full-size bitmap decoded from the bytes of a picture file, or none.
HBITMAP decodePicture(const void *bytes, DWORD size);

// A new screen-compatible bitmap of source fitted into the box; source is
// only read.
HBITMAP fitBitmap(HBITMAP source, int boxWidth, int boxHeight);
