#include "quiz_source_writer.h"

#include <algorithm>
#include <cstdio>

#include "cp1252.h"
#include "maker_messages.h"
#include "quiz/quiz_alternatives.h"
#include "quiz_source.h"
#include "utf8.h"

namespace {

// The source being written and where its warnings go.
struct SourceWriter {
    std::string out;
    const std::string *sourceName;
    MakerReport *report; // null: nothing is said
};

// Whether a byte of a text (Windows-1252) can stand in a source: the parser
// refuses every control character, and the five undefined bytes read as the
// control characters of the same value.
int sourceCanHold(unsigned char byte)
{
    return byte >= 0x20 && byte != 0x7F && byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90
           && byte != 0x9D;
}

// A TOML basic string of the text, without the characters a source can't
// hold; a text that loses any is named with its field and line (the line
// that the writer writes next).
std::string quoted(SourceWriter *writer, const char *text, const std::string &field)
{
    std::string kept, leftOut;
    for (const char *c = text; *c; ++c) {
        unsigned char byte = static_cast<unsigned char>(*c);
        if (sourceCanHold(byte)) {
            kept.push_back(*c);
        } else if (leftOut.find(codePointName(byte)) == std::string::npos) {
            leftOut += (leftOut.empty() ? "" : ", ") + codePointName(byte);
        }
    }
    if (!leftOut.empty() && writer->report) {
        int line = 1 + static_cast<int>(std::count(writer->out.begin(), writer->out.end(), '\n'));
        reportWarning(writer->report, *writer->sourceName, line, field,
                      message(MessageControlLeftOut, {leftOut}));
    }
    std::string out = "\"";
    for (char c : cp1252ToUtf8(kept.data(), kept.size())) {
        if (c == '"' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

void line(SourceWriter *writer, const char *key, const std::string &value)
{
    writer->out += std::string(key) + " = " + value + "\n";
}

void textLine(SourceWriter *writer, const char *key, const char *text, const std::string &field)
{
    line(writer, key, quoted(writer, text, field));
}

std::string colourText(unsigned int colour)
{
    char text[8];
    snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return "\"" + std::string(text) + "\"";
}

// An answer as one text, or as the list of the texts it accepts when it has
// more than one; a text of the list is named by its place in warnings.
void answerLine(SourceWriter *writer, const char *key, const QuestionNode *node, int answer,
                const std::string &field)
{
    int count = acceptedAnswerCount(node, answer);
    if (count <= 1) {
        textLine(writer, key, acceptedAnswer(node, answer, 0), field);
        return;
    }
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? ", " : "[")
                + quoted(writer, acceptedAnswer(node, answer, i), field + "[" + std::to_string(i + 1) + "]");
    line(writer, key, list + "]");
}

void writeQuestion(SourceWriter *writer, const Quiz *quiz, int index, const std::string &media,
                   const std::string &reveal)
{
    const QuestionNode *node = questionAt(quiz, index);
    std::string question = "question[" + std::to_string(index + 1) + "].";
    writer->out += "\n[[question]]  # " + std::to_string(index + 1) + "\n";
    answerLine(writer, "answer", node, 1, question + "answer");
    if (quiz->answersPerQuestion == 2)
        answerLine(writer, "second-answer", node, 2, question + "second-answer");
    if (quiz->kind == Text || node->questionText[0])
        textLine(writer, "text", node->questionText, question + "text");
    if (quiz->revealMode == CaptionText)
        textLine(writer, "caption", node->revealCaption, question + "caption");
    if (!media.empty())
        textLine(writer, "media", media.c_str(), question + "media");
    if (!reveal.empty())
        textLine(writer, "reveal-picture", reveal.c_str(), question + "reveal-picture");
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

void writeCodes(SourceWriter *writer, const Quiz *quiz)
{
    writer->out += "\n# " + message(MessageCodesComment) + "\ncodes = [\n";
    for (int k = 0; k < quiz->questionCount && k < MaxQuestions; ++k)
        writer->out += "  " + quoted(writer, quiz->codes[k], "codes[" + std::to_string(k + 1) + "]") + ",\n";
    writer->out += "]\n";
}

} // namespace

std::string writeQuizSource(const Quiz *quiz, const std::string *mediaNames, const std::string *revealNames,
                            const std::string &sourceName, MakerReport *report)
{
    SourceWriter writer = {"# " + message(MessageSourceHeading) + "\n\n", &sourceName, report};
    const char *kind = quizKindName(quiz->kind);
    const char *reveal = revealModeName(quiz->revealMode);
    textLine(&writer, "kind", kind ? kind : "?", "kind");
    textLine(&writer, "title", quiz->title, "title");
    textLine(&writer, "author", quiz->author, "author");
    textLine(&writer, "explanation", quiz->explanation, "explanation");
    line(&writer, "answers-per-question", std::to_string(quiz->answersPerQuestion));
    textLine(&writer, "first-answer-label", quiz->firstAnswerLabel, "first-answer-label");
    textLine(&writer, "second-answer-label", quiz->secondAnswerLabel, "second-answer-label");
    textLine(&writer, "reveal", reveal ? reveal : "none", "reveal");
    line(&writer, "board-colour", colourText(quiz->boardColour));
    if (quiz->website[0])
        textLine(&writer, "website", quiz->website, "website");
    if (hasCodes(quiz))
        writeCodes(&writer, quiz);

    for (int i = 0; i < quiz->questionCount && i < MaxQuestions; ++i)
        writeQuestion(&writer, quiz, i, mediaNames[i], revealNames[i]);
    return writer.out;
}
