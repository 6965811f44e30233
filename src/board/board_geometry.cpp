/*
 * Turns question numbers, counted from 1, into pixel places and scroll ranges; the grid functions
 * subtract 1, then divide by 3 for the row or take the remainder for the column.
 */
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
        // Rounds up to whole rows: 7 questions make 3, so 3 * 31 - 43 = 50.
        return ((questionCount + 2) / 3) * 31 - 43;
    case 2:
        return 4 * questionCount - 43;
    }
    return 0;
}
