// Drives a running quiz from outside, for scripts under Wine:
//   quizdrive wait [seconds]   waits until a quiz window exists (exit 0) or not (exit 1)
//   quizdrive close            asks the quiz window to close, as its close box does
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HWND findQuizWindow()
{
    return FindWindowA("WindowsApp", nullptr);
}

int waitForWindow(int seconds)
{
    for (int tenths = 0; tenths < seconds * 10; ++tenths) {
        HWND window = findQuizWindow();
        if (window && IsWindowVisible(window))
            return 0;
        Sleep(100);
    }
    fprintf(stderr, "quizdrive: no quiz window after %d s\n", seconds);
    return 1;
}

int closeWindow()
{
    HWND window = findQuizWindow();
    if (!window) {
        fprintf(stderr, "quizdrive: no quiz window\n");
        return 1;
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && strcmp(argv[1], "wait") == 0)
        return waitForWindow(argc >= 3 ? atoi(argv[2]) : 30);
    if (argc == 2 && strcmp(argv[1], "close") == 0)
        return closeWindow();
    fprintf(stderr, "usage: quizdrive wait [seconds] | quizdrive close\n");
    return 2;
}
