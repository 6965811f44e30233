// The answer fields' window procedure: judging on focus loss and Enter, Tab
// navigation, scroll keys, and F1.
#pragma once

#include <windows.h>

LRESULT CALLBACK answerEditProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam);

// Copies field's text into every field whose verdict is not "BRAVO".
void fillUnsolvedFields(HWND field);
