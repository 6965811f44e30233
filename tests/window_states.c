/* Keeps the WM_STATE property of a test session's top-level windows, the one
 * thing of a window manager's that Wine waits for: it hides or destroys a
 * window it manages only once the window manager has marked the window
 * shown, and on a display without one it waits two seconds for that each
 * time. Nothing else is done: no frame, no move, no focus, so every window
 * looks and behaves as on a bare display. Runs until its display closes.
 * Usage: window_states (DISPLAY names the display). */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>

enum { WithdrawnStateValue = 0, NormalStateValue = 1 };

static int ignoreErrors(Display *display, XErrorEvent *error)
{
    (void)display;
    (void)error; /* a window gone before its state is set */
    return 0;
}

static void setState(Display *display, Atom wmState, Window window, long state)
{
    long value[2] = {state, None};
    XChangeProperty(display, window, wmState, wmState, 32, PropModeReplace, (unsigned char *)value, 2);
    XFlush(display);
}

int main(void)
{
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "window_states: no display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    Window root = DefaultRootWindow(display);
    Atom wmState = XInternAtom(display, "WM_STATE", False);
    XSelectInput(display, root, SubstructureNotifyMask);
    XFlush(display);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect)
            setState(display, wmState, event.xmap.window, NormalStateValue);
        else if (event.type == UnmapNotify && event.xunmap.event == root)
            setState(display, wmState, event.xunmap.window, WithdrawnStateValue);
    }
}
