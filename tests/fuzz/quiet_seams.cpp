// The message seam for the fuzz targets and their replay: the codec's
// out-of-memory message is dropped, since nothing is there to read it.
#include "quiz/platform_seam.h"

void showMessage(const char *, const char *) {}
