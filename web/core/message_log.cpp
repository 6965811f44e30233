#include "message_log.h"

#include "quiz/platform_seam.h"
#include "quiz/quiz.h"

// ---- Messages since the last clearMessages ----
// A load shows at most three; later ones past the table are dropped.
static char gMessages[MaxLoggedMessages][TextSize];
static int gMessageCount = 0;

void showMessage(const char *text, const char *)
{
    if (gMessageCount < MaxLoggedMessages)
        copyText(gMessages[gMessageCount++], text);
}

void clearMessages()
{
    gMessageCount = 0;
}

int messageCount()
{
    return gMessageCount;
}

const char *messageText(int index)
{
    return index >= 0 && index < gMessageCount ? gMessages[index] : "";
}
