#include "quiz_source_writer.h"

#include <cstdio>
#include <cstring>

#include "cp1252.h"
#include "maker_messages.h"
#include "quiz_source.h"

namespace {

// A TOML basic string: quotes, backslashes and control characters escaped.
std::string quoted(const char *text)
{
    std::string utf8 = cp1252ToUtf8(text, strlen(text));
    std::string out = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            snprintf(escape, sizeof escape, "\\u%04X", c);
            out += escape;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out + "\"";
}

void line(std::string *out, const char *key, const std::string &value)
{
    *out += std::string(key) + " = " + value + "\n";
}

std::string colourText(unsigned int colour)
{
    char text[8];
    snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return "\"" + std::string(text) + "\"";
}

void writeQuestion(std::string *out, const Quiz *quiz, int index, const std::string &media,
                   const std::string &reveal)
{
    const QuestionNode *node = questionAt(quiz, index);
    *out += "\n[[question]]  # " + std::to_string(index + 1) + "\n";
    line(out, "answer", quoted(node->answer1));
    if (quiz->answersPerQuestion == 2)
        line(out, "second-answer", quoted(node->answer2));
    if (quiz->kind == Text || node->questionText[0])
        line(out, "text", quoted(node->questionText));
    if (quiz->revealMode == CaptionText)
        line(out, "caption", quoted(node->revealCaption));
    if (!media.empty())
        line(out, "media", quoted(media.c_str()));
    if (!reveal.empty())
        line(out, "reveal-picture", quoted(reveal.c_str()));
}

// A quiz without codes shows an empty one at every score, as a source
// without codes gives.
int hasCodes(const Quiz *quiz)
{
    for (int k = 0; k < quiz->questionCount && k < MaxQuestions; ++k)
        if (quiz->codes[k][0])
            return 1;
    return 0;
}

void writeCodes(std::string *out, const Quiz *quiz)
{
    *out += "\n# " + message(MessageCodesComment) + "\ncodes = [\n";
    for (int k = 0; k < quiz->questionCount && k < MaxQuestions; ++k)
        *out += "  " + quoted(quiz->codes[k]) + ",\n";
    *out += "]\n";
}

} // namespace

std::string writeQuizSource(const Quiz *quiz, const std::string *mediaNames, const std::string *revealNames)
{
    std::string out = "# " + message(MessageSourceHeading) + "\n\n";
    const char *kind = quizKindName(quiz->kind);
    const char *reveal = revealModeName(quiz->revealMode);
    line(&out, "kind", quoted(kind ? kind : "?"));
    line(&out, "title", quoted(quiz->title));
    line(&out, "author", quoted(quiz->author));
    line(&out, "explanation", quoted(quiz->explanation));
    line(&out, "answers-per-question", std::to_string(quiz->answersPerQuestion));
    line(&out, "first-answer-label", quoted(quiz->firstAnswerLabel));
    line(&out, "second-answer-label", quoted(quiz->secondAnswerLabel));
    line(&out, "reveal", quoted(reveal ? reveal : "none"));
    line(&out, "board-colour", colourText(quiz->boardColour));
    if (quiz->website[0])
        line(&out, "website", quoted(quiz->website));
    if (hasCodes(quiz))
        writeCodes(&out, quiz);

    for (int i = 0; i < quiz->questionCount && i < MaxQuestions; ++i)
        writeQuestion(&out, quiz, i, mediaNames[i], revealNames[i]);
    return out;
}
