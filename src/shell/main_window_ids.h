// Control ids of the main window: the header's boxes and labels, the footer
// and the scroll bar; and the id of its window menu's own item.
#pragma once

enum {
    FooterLabelId = 0,
    ScoreBoxId = 1,
    CodeBoxId = 2,
    TitleBoxId = 3,
    LinkBoxId = 4,
    ScoreLabelId = 150, // also the other header texts; the score label is created first
    CodeCaptionId = 151,
    LinkLabelId = 154,
    ScrollBarId = 155,
    CodeLabelId = 157
};

// Below 0xF000, where the system's own window-menu commands start, and a
// multiple of 16, since the system uses the low four bits of the command.
enum { RestartMenuId = 0x0110 };
