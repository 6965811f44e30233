// The two platform things the portable core touches, each behind one seam.
// The core never includes <windows.h>: a brush is an opaque handle (Win32's own
// type when building for Windows), and a message goes through showMessage,
// which the player defines with a message box and tests define with a recorder.
#pragma once

#ifdef _WIN32
struct HBRUSH__;
typedef struct HBRUSH__ *HBRUSH;
#else
struct OpaqueBrush;
typedef struct OpaqueBrush *HBRUSH;
#endif

// Shows text under caption to the user and waits until it is dismissed.
void showMessage(const char *text, const char *caption);
