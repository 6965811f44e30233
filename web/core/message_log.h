// The core's message seam for the web player: the loader's messages are kept
// in order for the page to show, instead of a message box.
#pragma once

enum { MaxLoggedMessages = 8 };

void clearMessages();
int messageCount();
const char *messageText(int index); // Windows-1252; "" outside 0..count-1
