#include "board/board_geometry.h"

int textRowY(int question)
{
    return 25 * question - 15;
}

int gridColumnX(int question, int answersPerQuestion)
{
    return 265 * ((question - 1) % 3) + (answersPerQuestion == 2 ? 40 : 30);
}

int pictureRowY(int question)
{
    return 310 * ((question - 1) / 3) + 230;
}

int audioRowY(int question)
{
    return 120 * ((question - 1) / 3) - 100;
}

int fieldNumber(int question, int answer, int answersPerQuestion)
{
    return answersPerQuestion == 2 ? 2 * (question - 1) + answer : question;
}

int scrollMaximum(int kind, int questionCount)
{
    switch (kind) {
    case 0:
        return 5 * questionCount / 2 - 44;
    case 1:
    case 3:
        return ((questionCount + 2) / 3) * 31 - 43;
    case 2:
        return 4 * questionCount - 43;
    }
    return 0;
}

// The factor is computed in double precision; the products are truncated,
// so for some sizes the governing side comes out one pixel short of the box.
void fitSize(int width, int height, int boxWidth, int boxHeight,
             int *fittedWidth, int *fittedHeight)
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
