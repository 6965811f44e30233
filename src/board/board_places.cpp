/*
 * Computes the rectangles of a question's controls as offsets from the column and row bases that
 * the geometry functions give. questionPlaces appends the controls particular to the kind first,
 * then the number label, then each field followed by its verdict, through one running count that
 * is both the next free index and the result. Changing that sequence changes the stacking and tab
 * order of the board. Row labels are computed apart from this and take their height from the audio
 * row alone.
 */
#include "board/board_places.h"

#include "board/board_geometry.h"
#include "quiz/quiz.h"

namespace {

enum { PictureSquareSize = 210 };

// Where one question's answer side goes.
struct FieldPlace {
    int fieldX, fieldY; // the first answer field
    int slotWidth;      // a field's width with one answer; with two, field and verdict share it
    int verdictX, verdictY, verdictWidth; // the verdict label with one answer
    int numberX, numberY;                 // the number label
};

// c, R, T and r are the question's grid column, picture row base, audio row
// base and text row.
FieldPlace fieldPlaceOf(int kind, int question, int answersPerQuestion)
{
    int c = gridColumnX(question, answersPerQuestion);
    int R = pictureRowY(question);
    int T = audioRowY(question);
    int r = textRowY(question);
    switch (kind) {
    case Picture:
        return {c + 20, R + 10, 210, c + 20, R + 29, 210, c, R + 12};
    case Audio:
        return {c + 50, T + 160, 170, c + 50, T + 179, 170, c + 10, T + 162};
    case Video:
        return {c + 35, R - 40, 180, c + 35, R - 21, 180, c - 10, R - 36};
    }
    // Text questions, and a kind without a case above, use fixed columns, so only the row varies
    // with the question.
    return {615, r, 100, 720, r - 1, 90, 30, r + 3};
}

int add(BoardPlace places[], int count, int role, int number, int x, int y, int width, int height)
{
    // The braces fill BoardPlace by position, so its members must keep their order; the caller
    // must leave room at index count.
    places[count] = {role, number, x, y, width, height};
    return count + 1;
}

int kindPlaces(int kind, int question, int answersPerQuestion, BoardPlace places[])
{
    int c = gridColumnX(question, answersPerQuestion);
    int R = pictureRowY(question);
    int T = audioRowY(question);
    int n = 0;
    switch (kind) {
    case Text:
        n = add(places, n, QuestionLabelRole, question, 50, textRowY(question), 550, 20);
        break;
    case Picture:
        n = add(places, n, PictureSquareRole, question, c + 20, R - PictureSquareSize, PictureSquareSize,
                PictureSquareSize);
        n = add(places, n, CaptionRole, question, c + 20, R + 56, 210, 35);
        break;
    case Audio:
        n = add(places, n, PlayButtonRole, question, c + 30, T + 160, 20, 21);
        n = add(places, n, StopButtonRole, question, c + 30, T + 181, 20, 20);
        break;
    case Video:
        n = add(places, n, PlayButtonRole, question, c + 15, R - 40, 20, 20);
        n = add(places, n, StopButtonRole, question, c + 15, R - 20, 20, 20);
        n = add(places, n, VideoBoxRole, question, c + 15, R - 200, 200, 150);
        break;
    }
    return n;
}

} // namespace

int questionPlaces(int kind, int question, int answersPerQuestion, BoardPlace places[MostQuestionPlaces])
{
    int n = kindPlaces(kind, question, answersPerQuestion, places);
    FieldPlace place = fieldPlaceOf(kind, question, answersPerQuestion);
    n = add(places, n, NumberLabelRole, question, place.numberX, place.numberY, 19, 17);
    // Other answer counts get no fields or verdicts, in step with boardFieldCount, which returns 0
    // for them.
    if (answersPerQuestion != 1 && answersPerQuestion != 2)
        return n;
    for (int answer = 1; answer <= answersPerQuestion; ++answer) {
        int k = fieldNumber(question, answer, answersPerQuestion);
        int fieldY = place.fieldY, fieldWidth = place.slotWidth, fieldHeight = 20;
        int verdictX = place.verdictX, verdictY = place.verdictY;
        int verdictWidth = place.verdictWidth, verdictHeight = 21;
        // Two answers stack 20 pixels apart and share the slot with their verdicts. For a picture
        // the slot is 210 wide from c + 20: the field is 185 wide and ends at c + 205, the verdict
        // starts at c + 210, and the second field sits at R + 30 with its verdict at R + 31.
        if (answersPerQuestion == 2) {
            fieldY += 20 * (answer - 1);
            fieldWidth -= 25;
            fieldHeight = 21;
            verdictX = place.fieldX + place.slotWidth - 20;
            verdictY = fieldY + 1;
            verdictWidth = 60;
            verdictHeight = 17;
        }
        n = add(places, n, AnswerFieldRole, k, place.fieldX, fieldY, fieldWidth, fieldHeight);
        n = add(places, n, VerdictLabelRole, k, verdictX, verdictY, verdictWidth, verdictHeight);
    }
    return n;
}

int pictureSquareSide()
{
    return PictureSquareSize;
}

int rowLabelPlaces(int question, BoardPlace places[2])
{
    // Only the first question of a row of three passes: 4 gives 3 % 3 = 0, while 5 gives 1.
    if ((question - 1) % 3 != 0)
        return 0;
    int y = audioRowY(question);
    places[0] = {RowLabelFirstRole, question, 3, y + 162, 45, 20};
    places[1] = {RowLabelSecondRole, question, 3, y + 182, 52, 20};
    return 2;
}

const char *boardPlaceRoleName(int role)
{
    // Indexed by role, so the names must follow the order of BoardControlRole.
    static const char *const names[] = {
        "row-label-first", "row-label-second", "question", "picture", "caption", "play", "stop",
        "video",           "number",           "field",    "verdict"};
    return role >= 0 && role < (int)(sizeof names / sizeof names[0]) ? names[role] : "";
}
