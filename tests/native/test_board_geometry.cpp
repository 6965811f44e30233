/*
 * Checks the board's layout arithmetic and the fitting of pictures against fixed pixel values.
 * Each test calls plain functions with numbers, so no window or shared state is needed.
 */
#include <gtest/gtest.h>

#include "board/board_geometry.h"
#include "media/picture_fit.h"

namespace {

TEST(BoardGeometry, LayoutFunctions)
{
    // Rows 1 and 30 are 725 apart over 29 steps, which is 25 for each row.
    EXPECT_EQ(textRowY(1), 10);
    EXPECT_EQ(textRowY(30), 735);
    EXPECT_EQ(gridColumnX(7, 1), 30);
    EXPECT_EQ(gridColumnX(8, 1), 295);
    EXPECT_EQ(gridColumnX(3, 2), 570);
    EXPECT_EQ(pictureRowY(7), 850);
    EXPECT_EQ(pictureRowY(3), 230);
    EXPECT_EQ(audioRowY(1), -100);
    EXPECT_EQ(audioRowY(4), 20);
}

TEST(BoardGeometry, FieldNumbers)
{
    // Arguments are question, answer and answers per question. Question 3, answer 1 of 2 gives (3
    // - 1) * 2 + 1 = 5.
    EXPECT_EQ(fieldNumber(5, 1, 1), 5);
    EXPECT_EQ(fieldNumber(3, 1, 2), 5);
    EXPECT_EQ(fieldNumber(3, 2, 2), 6);
}

struct ScrollCase {
    int kind, questions, maximum;
};

TEST(BoardGeometry, ScrollMaximumByKindAndCount)
{
    // The maximum may be negative for a short list, as with 10 questions of kind 0. Kinds 4 and -1
    // give 0.
    const ScrollCase cases[] = {
        {0, 21, 8}, {0, 22, 11}, {0, 30, 31}, {0, 10, -19}, {1, 9, 50},
        {3, 9, 50}, {2, 30, 77}, {1, 7, 50},  {4, 30, 0},   {-1, 30, 0},
    };
    for (const ScrollCase &c : cases)
        EXPECT_EQ(scrollMaximum(c.kind, c.questions), c.maximum) << c.kind << " " << c.questions;
}

struct FitCase {
    int width, height, boxWidth, boxHeight, fittedWidth, fittedHeight;
};

TEST(BoardGeometry, FitKeepsAspectAndTruncates)
{
    // Fractions are dropped: 640x480 in 210x210 gives a height of 157.5, so 157. Small pictures
    // are enlarged, as 105x70 becomes 210x140.
    const FitCase cases[] = {
        {420, 210, 210, 210, 210, 105}, {840, 420, 210, 210, 210, 105}, {105, 70, 210, 210, 210, 140},
        {70, 105, 210, 210, 140, 210},  {640, 480, 210, 210, 210, 157}, {1024, 768, 210, 210, 210, 157},
        {210, 210, 210, 210, 210, 210}, {211, 211, 210, 210, 210, 210}, {400, 400, 200, 100, 100, 100},
    };
    for (const FitCase &c : cases) {
        int w = 0, h = 0;
        fitSize(c.width, c.height, c.boxWidth, c.boxHeight, &w, &h);
        EXPECT_EQ(w, c.fittedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(h, c.fittedHeight) << c.width << "x" << c.height;
    }
}

} // namespace
