// The quiz maker's source parser on arbitrary text. A source it accepts
// holds a record the player can read: 1 to 90 questions of a known kind,
// texts within 259 bytes, no control characters, no '|' outside the codes,
// non-empty trimmed answers and one code per question. Written out as quiz
// data and read back by the player's parser, and written out as a source
// again and read back by the maker, it stays the same record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_checks.h"
#include "quiz/quiz_data.h"
#include "quiz_source.h"
#include "quiz_source_writer.h"

namespace {

const char SourceName[] = "fuzz.toml";

bool plainText(const char *text)
{
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c; ++c)
        if (*c < 0x20 || *c == 0x7F)
            return false;
    return true;
}

bool trimmedAnswer(const char *text)
{
    size_t length = strlen(text);
    return length > 0 && text[0] != ' ' && text[length - 1] != ' ';
}

void checkAcceptedSource(const QuizSource *source)
{
    const Quiz *quiz = &source->quiz;
    checkQuizRecord(quiz);
    fuzzRequire(quiz->kind >= Text && quiz->kind <= Video, "kind outside 0..3");
    fuzzRequire(quiz->questionCount >= 1, "no question accepted");
    fuzzRequire(quiz->answersPerQuestion == 1 || quiz->answersPerQuestion == 2,
                "answers per question not 1 or 2");
    fuzzRequire(quiz->revealMode >= 0 && quiz->revealMode <= CaptionText, "reveal mode outside 0..2");
    const char *headerTexts[] = {quiz->title, quiz->author, quiz->explanation, quiz->firstAnswerLabel,
                                 quiz->secondAnswerLabel};
    for (const char *text : headerTexts)
        fuzzRequire(plainText(text), "control character in a header text");
    int index = 0;
    for (const QuestionNode *node = quiz->head; node; node = node->next, ++index) {
        fuzzRequire(trimmedAnswer(node->answer1), "first answer empty or not trimmed");
        fuzzRequire(quiz->answersPerQuestion == 1 || trimmedAnswer(node->answer2),
                    "second answer empty or not trimmed");
        fuzzRequire(plainText(node->answer1) && plainText(node->answer2) && plainText(node->questionText)
                        && plainText(node->revealCaption),
                    "control character in a question's text");
        fuzzRequire(source->media[index].path.empty() == (quiz->kind == Text),
                    "media named for a text question, or missing for another kind");
        fuzzRequire(source->reveal[index].path.empty() == (quiz->revealMode != SecondPicture),
                    "reveal picture named without the picture reveal, or missing with it");
    }
    for (int k = 0; k < MaxQuestions; ++k) {
        fuzzRequire(endsWithinText(quiz->codes[k]), "code not NUL-terminated within 260 bytes");
        fuzzRequire(plainText(quiz->codes[k]), "control character in a code");
    }
}

// The data the player would unpack, parsed back by the player's parsers.
void checkPlayerReadsIt(const Quiz *quiz)
{
    std::string data = serializeQuizData(quiz);
    std::unique_ptr<unsigned char[]> exact(new unsigned char[data.size()]);
    memcpy(exact.get(), data.data(), data.size());
    fuzzRequire(parseAndCheckQuiz(exact.get(), data.size()) == 1, "the player refuses the quiz data");
    std::string codes = serializeQuizCodes(quiz);
    fuzzRequire(parseAndCheckCodes(quiz->questionCount, reinterpret_cast<const unsigned char *>(codes.data()),
                                   codes.size())
                    == 1,
                "the player refuses the codes");
}

void checkSourceWrittenBack(const QuizSource *source)
{
    std::string mediaNames[MaxQuestions], revealNames[MaxQuestions];
    // The writer takes names in Windows-1252; the placeholder names keep
    // that apart from the source's own UTF-8 paths.
    for (int i = 0; i < MaxQuestions; ++i) {
        mediaNames[i] = source->media[i].path.empty() ? "" : "media" + std::to_string(i + 1) + ".bin";
        revealNames[i] = source->reveal[i].path.empty() ? "" : "reveal" + std::to_string(i + 1) + ".bmp";
    }
    std::string written = writeQuizSource(&source->quiz, mediaNames, revealNames);
    std::unique_ptr<QuizSource> again(new QuizSource);
    initQuizSource(again.get());
    MakerReport report;
    fuzzRequire(parseQuizSource(written.data(), written.size(), SourceName, again.get(), &report) == 1,
                "the source written back is refused");
    fuzzRequire(serializeQuizData(&again->quiz) == serializeQuizData(&source->quiz)
                    && serializeQuizCodes(&again->quiz) == serializeQuizCodes(&source->quiz),
                "the source written back reads as another quiz");
    for (int i = 0; i < MaxQuestions; ++i)
        fuzzRequire(again->media[i].path == mediaNames[i] && again->reveal[i].path == revealNames[i],
                    "the source written back names other media");
    freeQuizSource(again.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy of the exact length: the parser is given a length and must not
    // need a terminator.
    std::unique_ptr<char[]> text(new char[size ? size : 1]);
    memcpy(text.get(), data, size);
    std::unique_ptr<QuizSource> source(new QuizSource);
    initQuizSource(source.get());
    MakerReport report;
    int accepted = parseQuizSource(text.get(), size, SourceName, source.get(), &report);
    fuzzRequire(accepted == report.errors.empty(), "result disagrees with the errors reported");
    if (accepted) {
        checkAcceptedSource(source.get());
        checkPlayerReadsIt(&source->quiz);
        checkSourceWrittenBack(source.get());
    }
    freeQuizSource(source.get());
    return 0;
}
