#include "shell/restart_command.h"

#include "board/answer_reset.h"
#include "run/player_state.h"
#include "shell/main_window_ids.h"

namespace {

const char RestartItem[] = "Recommencer (effacer mes réponses)…";
const char RestartQuestion[] = "Effacer toutes les réponses de ce quiz et recommencer ?\n\n"
                               "Les réponses effacées ne pourront pas être retrouvées.";
const char RestartCaption[] = "Quizz";

// The system keeps the low four bits of a window-menu command for itself.
const WPARAM SystemCommandMask = 0xFFF0;

} // namespace

void addRestartCommand(HWND window)
{
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu)
        return;
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, RestartMenuId, RestartItem);
}

// The question is owned by the main window, which can't be closed while it
// asks. No is the default button: Enter on a question that came up by
// mistake erases nothing.
int onRestartCommand(HWND window, WPARAM command)
{
    if ((command & SystemCommandMask) != RestartMenuId)
        return 0;
    if (MessageBoxA(window, RestartQuestion, RestartCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        == IDYES)
        clearAllAnswers(gPlayer.board);
    return 1;
}
