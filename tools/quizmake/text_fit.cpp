#include "text_fit.h"

#include <cstring>

#include "board/board_places.h"
#include "cp1252.h"
#include "text_layout.h"

// A static control draws its text into its client rectangle: SS_LEFT with
// DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK, SS_CENTER with DT_CENTER instead,
// and DT_NOPREFIX added for SS_NOPREFIX. The header's sizes are those
// src/shell/header.cpp gives its labels; the board's come from its places
// (board_places.h), less a bordered label's one-pixel border.
enum : unsigned int {
    LeftLabel = TextExpandTabs | TextWordBreak,
    CentredLabel = TextCentred | TextExpandTabs | TextWordBreak,
};

namespace {

enum { BorderWidth = 1 };

// The size of the first control of role on a board of kind with answers
// answers per question: its row labels, or its first question's.
BoardPlace boardPlace(int kind, int answers, int role)
{
    BoardPlace places[MostQuestionPlaces + 2];
    int count = rowLabelPlaces(1, places);
    count += questionPlaces(kind, 1, answers, places + count);
    for (int k = 0; k < count; ++k)
        if (places[k].role == role)
            return places[k];
    return BoardPlace {role, 1, 0, 0, 0, 0};
}

TextBox boardBox(MessageId name, int kind, int answers, int role, int border, unsigned int format)
{
    BoardPlace place = boardPlace(kind, answers, role);
    return {name, place.width - 2 * border, place.height - 2 * border, LabelGuiFont, format};
}

} // namespace

// The title label is never given a font: it shows in the system font.
const TextBox TitleBox = {MessageTitleBox, 220, 18, LabelSystemFont, LeftLabel};
const TextBox AuthorBox = {MessageAuthorBox, 85, 18, LabelGuiFont, LeftLabel};
const TextBox ExplanationBox = {MessageExplanationBox, 595, 27, LabelGuiFont, LeftLabel};
const TextBox CodeBox = {MessageCodeBox, 55, 16, LabelGuiFont, LeftLabel};
const TextBox QuestionTextBox =
    boardBox(MessageQuestionBox, Text, 1, QuestionLabelRole, BorderWidth, CentredLabel | TextNoPrefix);
const TextBox CaptionBox =
    boardBox(MessageCaptionBox, Picture, 1, CaptionRole, 0, CentredLabel | TextNoPrefix);
const TextBox FirstRowLabelBox =
    boardBox(MessageFirstRowLabel, Audio, 2, RowLabelFirstRole, 0, LeftLabel | TextNoPrefix);
const TextBox SecondRowLabelBox =
    boardBox(MessageSecondRowLabel, Audio, 2, RowLabelSecondRole, 0, LeftLabel | TextNoPrefix);

namespace {

// The measures of a text in its box, as the label's DrawText lays it out.
struct Measure {
    int width;  // on one line
    int height; // wrapped in the box
    int lineHeight;
    int fits; // no line wider than the box, no more lines than it shows
};

Measure measure(const TextBox &box, const char *text)
{
    const PlayerFont &font = box.stockFont == LabelSystemFont ? PlayerSystemFont : PlayerGuiFont;
    Measure result = {0, 0, font.lineHeight > 0 ? font.lineHeight : 1, 0};
    unsigned int prefix = box.format & TextNoPrefix;
    result.width = layOutText(font, PlayerLineBreaks, text, box.width, TextSingleLine | prefix).width;
    TextExtent wrapped = layOutText(font, PlayerLineBreaks, text, box.width, box.format);
    result.height = wrapped.height;
    // A word longer than the box is not broken: it makes the wrapped text
    // wider than the box, and its end is cut.
    result.fits = result.height <= box.height && wrapped.width <= box.width;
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
