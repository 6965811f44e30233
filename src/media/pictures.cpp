// Placeholder until pictures are written.
#include "media/pictures.h"
HBITMAP loadResourcePicture(HMODULE, int, const char *, int, int) { return nullptr; }
HBITMAP decodePicture(const void *, DWORD) { return nullptr; }
HBITMAP fitBitmap(HBITMAP, int, int) { return nullptr; }
