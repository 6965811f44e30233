// The colours the player paints its board and header with, packed as
// Windows packs one (0x00BBGGRR, what RGB() gives): the Windows board and
// header paint with them, and the web page asks the module for them.
#pragma once

enum BoardPaletteColour {
    RightVerdictColour = 0x0000FF00,   // RGB(0, 255, 0)
    AnagramVerdictColour = 0x000064FF, // RGB(255, 100, 0)
    WrongVerdictColour = 0x000000FF,   // RGB(255, 0, 0)
    QuestionLabelColour = 0x00C0FFFF,  // RGB(255, 255, 192): a text question's label
    HeaderFillColour = 0x00FF8080      // RGB(128, 128, 255): the header's boxes
};
