// Placeholder until the answer fields are written.
#include "board/answer_edit.h"
#include "board/board_dialog.h"
LRESULT CALLBACK answerEditProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(gEditProc, field, message, wParam, lParam);
}
void fillUnsolvedFields(HWND) {}
