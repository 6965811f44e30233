// The board's kept controls: what boardControl gives must always be what
// GetDlgItem would, whatever happened to the controls since they were kept.
#include <gtest/gtest.h>

#include "board/board_controls.h"
#include "board/board_ids.h"

namespace {

HWND makeBoard()
{
    return CreateWindowExA(0, "Static", "board", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

HWND makeChild(HWND board, int id, const char *text)
{
    return CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, board, (HMENU)(INT_PTR)id,
                           GetModuleHandleA(nullptr), nullptr);
}

TEST(BoardControls, FollowTheControlsAsGetDlgItemFindsThem)
{
    HWND board = makeBoard();
    const int verdict = VerdictLabelBase + 7;
    EXPECT_EQ(boardControl(board, verdict), nullptr); // not there yet, not kept as missing

    HWND first = makeChild(board, verdict, "BRAVO");
    EXPECT_EQ(boardControl(board, verdict), first);
    char text[260];
    readBoardControl(board, verdict, text);
    EXPECT_STREQ(text, "BRAVO");

    // Destroyed and made again: the new control, not the old handle.
    DestroyWindow(first);
    EXPECT_EQ(boardControl(board, verdict), nullptr);
    HWND second = makeChild(board, verdict, "?");
    EXPECT_EQ(boardControl(board, verdict), second);
    setBoardControlText(board, verdict, "FAUX");
    readBoardControl(board, verdict, text);
    EXPECT_STREQ(text, "FAUX");

    // A kept control whose id changed is looked up again.
    SetWindowLongPtrA(second, GWLP_ID, verdict + 1);
    EXPECT_EQ(boardControl(board, verdict), nullptr);
    EXPECT_EQ(boardControl(board, verdict + 1), second);

    // Another board with the same ids gets its own controls; a control kept
    // by the layout is given back as it is.
    HWND other = makeBoard();
    HWND field = makeChild(other, AnswerFieldBase + 1, "reponse");
    keepBoardControl(other, AnswerFieldBase + 1, field);
    EXPECT_EQ(boardControl(other, AnswerFieldBase + 1), field);
    EXPECT_EQ(boardControl(other, verdict + 1), nullptr);
    EXPECT_EQ(boardControl(board, verdict + 1), second);

    // Ids outside the kept ranges are plain lookups; missing controls read
    // as empty and take no text.
    HWND number = makeChild(board, NumberLabelId, "1.");
    EXPECT_EQ(boardControl(board, NumberLabelId), number);
    readBoardControl(board, CaptionLabelBase + 3, text);
    EXPECT_STREQ(text, "");
    setBoardControlText(board, CaptionLabelBase + 3, "rien");
    EXPECT_EQ(boardControl(board, CaptionLabelBase + 3), nullptr);

    DestroyWindow(other);
    DestroyWindow(board);
}

} // namespace
