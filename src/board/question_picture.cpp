#include "board/question_picture.h"

#include "board/board_controls.h"
#include "board/board_geometry.h"
#include "board/board_ids.h"
#include "board/board_notify.h"
#include "board/board_paints.h"
#include "media/pictures.h"
#include "quiz/quiz_resources.h"
#include "run/player_state.h"

namespace {

enum { PictureSquare = 210 };

// A bitmap static may keep a copy instead of the handle it was given; then
// the given bitmap is not the control's and is deleted too, so nothing leaks.
void giveBoxBitmap(HWND box, HBITMAP bitmap)
{
    HBITMAP previous = (HBITMAP)SendMessageA(box, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap);
    HBITMAP shown = (HBITMAP)SendMessageA(box, STM_GETIMAGE, IMAGE_BITMAP, 0);
    if (previous && previous != shown)
        DeleteObject(previous);
    if (bitmap && shown != bitmap)
        DeleteObject(bitmap);
}

} // namespace

HBITMAP questionPicture(int resourceNumber)
{
    return loadResourcePicture(gPlayer.instance, resourceNumber, MediaResourceType, PictureSquare,
                               PictureSquare);
}

// A bitmap static resizes itself to the image it is given, so the place is
// set after the image. SWP_NOZORDER keeps the box's place among its
// siblings: without it a null insert-after handle would raise the box to the
// top.
void showQuestionPicture(HWND board, int question, HBITMAP bitmap)
{
    HWND box = boardControl(board, PictureBoxBase + question);
    if (!box) {
        if (bitmap)
            DeleteObject(bitmap);
        return;
    }
    int width = PictureSquare, height = PictureSquare;
    BITMAP size = {};
    if (bitmap && GetObjectA(bitmap, sizeof size, &size)) {
        width = size.bmWidth;
        height = size.bmHeight;
    }
    noteBoardChange(board);
    giveBoxBitmap(box, bitmap);
    int x = gridColumnX(question, gPlayer.quiz->answersPerQuestion) + 20 + (PictureSquare - width) / 2;
    int y = pictureRowY(question) - PictureSquare + (PictureSquare - height) / 2
            - PixelsPerScrollUnit * boardScrollPosition(board);
    SetWindowPos(box, nullptr, x, y, width, height, SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOZORDER);
}
