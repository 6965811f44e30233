// The message seam for the fuzz targets and their replay: the web loader's
// and quizmake's messages are dropped, since nothing is there to read them.
#include "quiz/platform_seam.h"

void showMessage(const char *, const char *) { }
