#include "media/picture_fit.h"

// The factor is computed in double precision; the products are truncated,
// so for some sizes the governing side comes out one pixel short of the box.
void fitSize(int width, int height, int boxWidth, int boxHeight, int *fittedWidth, int *fittedHeight)
{
    if (width <= 0 || height <= 0) {
        *fittedWidth = 0;
        *fittedHeight = 0;
        return;
    }
    double across = static_cast<double>(boxWidth) / width;
    double down = static_cast<double>(boxHeight) / height;
    double scale = across < down ? across : down;
    *fittedWidth = static_cast<int>(width * scale);
    *fittedHeight = static_cast<int>(height * scale);
}
