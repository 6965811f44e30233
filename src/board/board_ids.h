// Control ids of the board dialog. Ids 153, 156 and 3000 are shared by many
// controls and only select colours; the others find one control each.
#pragma once

enum {
    BoardTemplateId = 1001,
    HandCursorId = 1003,
    PlayIconId = 1004,
    StopIconId = 1005,
    NumberLabelId = 153,
    RowLabelId = 156,
    QuestionLabelId = 3000,
    AnswerFieldBase = 4000,  // + field number k
    VerdictLabelBase = 5000, // + k
    PlayButtonBase = 6000,   // + question number i
    StopButtonBase = 7000,   // + i
    CaptionLabelBase = 8000, // + i
    PictureBoxBase = 9000,   // + i
    VideoHostBase = 9900,    // + i
};
