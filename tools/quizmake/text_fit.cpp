#include "text_fit.h"

#include <windows.h>

#include <cstring>

#include "cp1252.h"

// A static control draws its text into its client rectangle: SS_LEFT with
// DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK, SS_CENTER with DT_CENTER instead,
// and DT_NOPREFIX added for SS_NOPREFIX. The sizes are those the player's
// header (src/shell/header.cpp) and board (src/board/board_layout.cpp) give
// the labels, less a bordered label's one-pixel border.
enum : unsigned int {
    LeftLabel = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK,
    CentredLabel = DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK,
};

// The title label is never given a font: it shows in the system font.
const TextBox TitleBox = {MessageTitleBox, 220, 18, SYSTEM_FONT, LeftLabel};
const TextBox AuthorBox = {MessageAuthorBox, 85, 18, DEFAULT_GUI_FONT, LeftLabel};
const TextBox ExplanationBox = {MessageExplanationBox, 595, 27, DEFAULT_GUI_FONT, LeftLabel};
const TextBox CodeBox = {MessageCodeBox, 55, 16, DEFAULT_GUI_FONT, LeftLabel};
const TextBox QuestionTextBox = {MessageQuestionBox, 550 - 2, 20 - 2, DEFAULT_GUI_FONT,
                                 CentredLabel | DT_NOPREFIX};
const TextBox CaptionBox = {MessageCaptionBox, 210, 35, DEFAULT_GUI_FONT, CentredLabel | DT_NOPREFIX};
const TextBox FirstRowLabelBox = {MessageFirstRowLabel, 45, 20, DEFAULT_GUI_FONT, LeftLabel | DT_NOPREFIX};
const TextBox SecondRowLabelBox = {MessageSecondRowLabel, 52, 20, DEFAULT_GUI_FONT, LeftLabel | DT_NOPREFIX};

namespace {

// The measures of a text in its box, made with the screen's context as the
// label's painting uses it.
struct Measure {
    int width;  // on one line
    int height; // wrapped in the box
    int lineHeight;
    int fits; // no line wider than the box, no more lines than it shows
};

Measure measure(const TextBox &box, const char *text)
{
    Measure result = {0, 0, 1, 0};
    HDC screen = GetDC(nullptr);
    HGDIOBJ original = SelectObject(screen, GetStockObject(box.stockFont));
    TEXTMETRICA metrics = {};
    if (GetTextMetricsA(screen, &metrics) && metrics.tmHeight > 0)
        result.lineHeight = metrics.tmHeight;
    UINT prefix = box.format & DT_NOPREFIX;
    RECT line = {0, 0, box.width, box.height};
    DrawTextA(screen, text, -1, &line, DT_CALCRECT | DT_SINGLELINE | DT_LEFT | prefix);
    result.width = line.right - line.left;
    RECT wrapped = {0, 0, box.width, box.height};
    DrawTextA(screen, text, -1, &wrapped, DT_CALCRECT | box.format);
    result.height = wrapped.bottom - wrapped.top;
    // A word longer than the box is not broken: it makes the wrapped text
    // wider than the box, and its end is cut.
    result.fits = result.height <= box.height && wrapped.right - wrapped.left <= box.width;
    if (original)
        SelectObject(screen, original);
    ReleaseDC(nullptr, screen);
    return result;
}

std::string linesText(int lines)
{
    return lines == 1 ? message(MessageOneLine) : message(MessageLines, {std::to_string(lines)});
}

void checkText(const TextBox &box, const char *text, const std::string &field, const std::string &sourceName,
               MakerReport *report)
{
    if (!text[0])
        return;
    Measure m = measure(box, text);
    if (m.fits)
        return;
    int roomLines = box.height / m.lineHeight > 0 ? box.height / m.lineHeight : 1;
    std::string shown = cp1252ToUtf8(text, strlen(text));
    std::string width = std::to_string(m.width);
    std::string room = linesText(roomLines);
    std::string boxWidth = std::to_string(box.width);
    std::string words = roomLines > 1
                            ? message(MessageTextTooWideLines,
                                      {shown, width, linesText((m.height + m.lineHeight - 1) / m.lineHeight),
                                       message(box.name), room, boxWidth})
                            : message(MessageTextTooWide, {shown, width, message(box.name), room, boxWidth});
    reportWarning(report, sourceName, 0, field, words);
}

} // namespace

int textFits(const TextBox &box, const char *text, int *width, int *height)
{
    Measure m = measure(box, text);
    *width = m.width;
    *height = m.height;
    return m.fits;
}

int warnTextsThatDontFit(const Quiz *quiz, const std::string &sourceName, MakerReport *report)
{
    checkText(TitleBox, quiz->title, "title", sourceName, report);
    checkText(AuthorBox, quiz->author, "author", sourceName, report);
    checkText(ExplanationBox, quiz->explanation, "explanation", sourceName, report);
    // The row labels show only in a two-answer quiz.
    if (quiz->answersPerQuestion == 2) {
        checkText(FirstRowLabelBox, quiz->firstAnswerLabel, "first-answer-label", sourceName, report);
        checkText(SecondRowLabelBox, quiz->secondAnswerLabel, "second-answer-label", sourceName, report);
    }
    for (int k = 0; k < quiz->questionCount && k < MaxQuestions; ++k)
        checkText(CodeBox, quiz->codes[k], "codes[" + std::to_string(k + 1) + "]", sourceName, report);
    // Question texts show only in a text quiz, captions only under the
    // pictures of a picture quiz.
    int i = 1;
    for (const QuestionNode *node = quiz->head; node; node = node->next, ++i) {
        std::string question = "question[" + std::to_string(i) + "].";
        if (quiz->kind == Text)
            checkText(QuestionTextBox, node->questionText, question + "text", sourceName, report);
        if (quiz->kind == Picture && quiz->revealMode == CaptionText)
            checkText(CaptionBox, node->revealCaption, question + "caption", sourceName, report);
    }
    return 1;
}
