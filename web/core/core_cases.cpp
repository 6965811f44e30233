/*
 * Runs the quiz, judge, saved-answer and board functions on given input and describes the outcome
 * as text. runCoreCase splits a line into a case name and up to three fields, turns hex fields
 * into bytes and passes them to the helper for that case. runImageCase takes the bytes of a whole
 * program image instead, and reports the quiz, messages and resources found through it. Texts and
 * byte strings are written in hex, so a space or control byte inside one can't be taken for a
 * separator. Helpers that need a quiz set up their own, but the message log is shared between
 * calls.
 */
#include "core_cases.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "board/board_places.h"
#include "board/board_rules.h"
#include "judge/judge.h"
#include "message_log.h"
#include "quiz/lzw_codec.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_resources.h"
#include "quiz/quiz_website.h"
#include "quiz_image.h"
#include "saved/saved_answers_format.h"

namespace {

// Two digits per byte, high half first: the byte 0x4A gives "4a".
std::string hexOf(const void *data, size_t length)
{
    static const char digits[] = "0123456789abcdef";
    const unsigned char *bytes = static_cast<const unsigned char *>(data);
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out.empty() ? "-" : out;
}

// Stops at the first NUL, so whatever lies behind it in a fixed buffer doesn't reach the result.
std::string hexOf(const char *text)
{
    size_t length = 0;
    while (text[length])
        ++length;
    return hexOf(text, length);
}

// A character that is no hex digit counts as 0.
int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// "-" stands for no bytes, so that every field of a line is non-empty.
std::string bytesOf(const std::string &hex)
{
    std::string out;
    if (hex == "-")
        return out;
    // A last digit without a partner is left out: "414" gives the one byte 0x41.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(digitValue(hex[i]) * 16 + digitValue(hex[i + 1])));
    return out;
}

// The pointer leads into bytes itself, so it holds only while that string lives unchanged.
const unsigned char *unsignedBytes(const std::string &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.data());
}

std::string describeRecord(const Quiz *quiz)
{
    std::ostringstream out;
    out << " kind " << quiz->kind << " questions " << quiz->questionCount << " answers "
        << quiz->answersPerQuestion << " reveal " << quiz->revealMode << " colour " << quiz->boardColour
        << " title " << hexOf(quiz->title) << " author " << hexOf(quiz->author) << " explanation "
        << hexOf(quiz->explanation) << " labels " << hexOf(quiz->firstAnswerLabel) << " "
        << hexOf(quiz->secondAnswerLabel) << " website " << hexOf(quiz->website);
    int index = 0;
    // Follows the list, not questionCount, so a difference between the two shows in the output.
    for (const QuestionNode *node = quiz->head; node; node = node->next, ++index)
        out << " q" << index << " " << hexOf(node->answer1) << " " << hexOf(node->answer2) << " "
            << hexOf(node->questionText) << " " << hexOf(node->revealCaption);
    // Empty codes are skipped here, hence the index beside each one; codesCase lists every slot.
    for (int k = 0; k < MaxQuestions; ++k)
        if (quiz->codes[k][0])
            out << " code" << k << " " << hexOf(quiz->codes[k]);
    return out.str();
}

std::string codecCase(int pack, const std::string &input)
{
    // Starts null so that the test before hexOf and the free below hold even when no buffer is
    // set.
    unsigned char *output = nullptr;
    LzwResult lzw = {};
    int result = pack ? lzwPack(unsignedBytes(input), static_cast<int>(input.size()), &output, &lzw)
                      : lzwUnpack(unsignedBytes(input), static_cast<int>(input.size()), &output, &lzw);
    std::ostringstream out;
    // The counts are written whatever the result; the bytes need both a buffer and a positive
    // written count, else "-" fills their place.
    out << result << " " << lzw.consumed << " " << lzw.written << " "
        << (output && lzw.written > 0 ? hexOf(output, lzw.written) : "-");
    free(output);
    return out.str();
}

// The record is described even when the parse result reports a failure, and before freeQuestions,
// because describeRecord walks the question nodes.
std::string parseCase(const std::string &bytes)
{
    Quiz quiz;
    initQuiz(&quiz);
    int result = parseQuizData(&quiz, unsignedBytes(bytes), static_cast<int>(bytes.size()));
    std::string out = std::to_string(result) + describeRecord(&quiz);
    freeQuestions(&quiz);
    return out;
}

// The address rule on the bytes of a PATCH 106, and the link the quiz then has.
std::string websiteCase(const std::string &bytes)
{
    Quiz quiz;
    initQuiz(&quiz);
    int taken = readQuizWebsite(&quiz, unsignedBytes(bytes), bytes.size());
    // The rule is asked separately from the reading, so the line gives both verdicts and then the
    // link.
    return std::to_string(isWebsiteAddress(unsignedBytes(bytes), bytes.size())) + " " + std::to_string(taken)
           + " " + hexOf(quizWebsite(&quiz));
}

std::string codesCase(int count, const std::string &bytes)
{
    Quiz quiz;
    initQuiz(&quiz);
    // No quiz data is parsed in this case, so the question count comes from the case line and is
    // set before the codes are read.
    quiz.questionCount = count;
    int result = parseQuizCodes(&quiz, unsignedBytes(bytes), static_cast<int>(bytes.size()));
    std::string out = std::to_string(result);
    for (int k = 0; k < MaxQuestions; ++k)
        out += " " + hexOf(quiz.codes[k]);
    return out;
}

// The Windows player reads its file as bytes, as a memory stream here does;
// readAnswerLine drops the CR of a line end itself.
std::string savedCase(int count, const std::string &bytes)
{
    // fmemopen wants a writable buffer and reads straight from it, so the copy must outlive the
    // stream.
    std::string copy = bytes;
    // fmemopen may refuse a size of 0, so empty input reaches readAnswerLine as a null file.
    FILE *file = copy.empty() ? nullptr : fmemopen(&copy[0], copy.size(), "rb");
    std::string out;
    // The case line says how many answers to read, whatever the number of lines in bytes; a count
    // of 0 gives "-".
    for (int k = 0; k < count; ++k) {
        char answer[260];
        readAnswerLine(file, answer);
        out += (k ? " " : "") + hexOf(answer);
    }
    if (file)
        fclose(file);
    return out.empty() ? "-" : out;
}

std::string checkCase(int fieldCount, const std::string &bytes)
{
    AnswersFileShape shape;
    int fit = checkAnswersFile(unsignedBytes(bytes), bytes.size(), fieldCount, &shape);
    std::ostringstream out;
    out << fit << " " << answersFileFitName(fit) << " " << shape.lines << " " << shape.answers << " " << shape.textStart;
    return out.str();
}

// The row labels a question starts, then its own controls, each as "role
// number x y width height", ";" between them.
std::string placesCase(int kind, int question, int answers)
{
    // One array serves both calls: the row labels are written out before questionPlaces fills it
    // again from the start.
    BoardPlace places[MostQuestionPlaces];
    std::ostringstream out;
    int rows = rowLabelPlaces(question, places);
    for (int i = 0; i < rows; ++i)
        out << places[i].role << " " << places[i].number << " " << places[i].x << " " << places[i].y << " "
            << places[i].width << " " << places[i].height << ";";
    int count = questionPlaces(kind, question, answers, places);
    for (int i = 0; i < count; ++i)
        out << places[i].role << " " << places[i].number << " " << places[i].x << " " << places[i].y << " "
            << places[i].width << " " << places[i].height << ";";
    return out.str();
}

} // namespace

std::string runCoreCase(const std::string &line)
{
    std::istringstream in(line);
    // A field the line lacks stays empty, which bytesOf turns into no bytes and atoi into 0.
    std::string kind, first, second, third;
    in >> kind >> first >> second >> third;
    // Both temporary strings last until the full expression ends, so their pointers stay valid
    // through judgeAnswer and hexOf. As C strings, they end at the first 00 byte: "4f4b" is read
    // as "OK".
    if (kind == "judge")
        return hexOf(judgeAnswer(bytesOf(first).c_str(), bytesOf(second).c_str()));
    if (kind == "unpack" || kind == "pack")
        return codecCase(kind == "pack", bytesOf(first));
    if (kind == "parse")
        return parseCase(bytesOf(first));
    // Here, as in "saved" and "check", the first field is a decimal number and the second holds
    // the bytes.
    if (kind == "codes")
        return codesCase(atoi(first.c_str()), bytesOf(second));
    if (kind == "website")
        return websiteCase(bytesOf(first));
    if (kind == "saved")
        return savedCase(atoi(first.c_str()), bytesOf(second));
    if (kind == "check")
        return checkCase(atoi(first.c_str()), bytesOf(second));
    if (kind == "name") {
        char name[260];
        answersFileNameFromPath(bytesOf(first).c_str(), name);
        return hexOf(name);
    }
    if (kind == "score") {
        char score[ScoreTextSize];
        formatScore(atoi(first.c_str()), atoi(second.c_str()), score);
        return hexOf(score);
    }
    if (kind == "places")
        return placesCase(atoi(first.c_str()), atoi(second.c_str()), atoi(third.c_str()));
    // The role's name goes out as plain text, not hex.
    if (kind == "role")
        return boardPlaceRoleName(atoi(first.c_str()));
    if (kind == "starting-code")
        return hexOf(startingCodeText());
    if (kind == "height")
        return std::to_string(boardHeight(atoi(first.c_str()), atoi(second.c_str())));
    // An empty line ends here too, since its kind matches no case.
    return "unknown case";
}

std::string runImageCase(const unsigned char *bytes, size_t size)
{
    Quiz quiz;
    initQuiz(&quiz);
    PeImage image;
    // Must come before the load, or messages of an earlier case would be listed with this one's.
    clearMessages();
    int result = loadQuizFromImage(&quiz, bytes, size, &image);
    std::ostringstream out;
    out << result << " " << quizImageResultName(result);
    for (int i = 0; i < messageCount(); ++i)
        out << " message " << hexOf(messageText(i));
    out << describeRecord(&quiz);
    // A resource that isn't found adds nothing to the line; one that is found gives its offset and
    // size, not its content.
    for (unsigned int number : {QuizDataResource, ScoreCodesResource}) {
        PeResource patch;
        if (peFindResource(&image, peNamedKey(PatchResourceType), peNumberKey(number), -1, &patch))
            out << " patch" << number << " " << patch.offset << " " << patch.size;
    }
    // Numbers start at 1 here, while describeRecord counts from 0: q2 has its media at
    // MediaResourceBase + 3 and RevealPictureResourceBase + 3. MaxQuestions bounds the search
    // whatever count the quiz holds.
    for (int i = 1; i <= quiz.questionCount && i <= MaxQuestions; ++i)
        for (unsigned int number : {MediaResourceBase + i, RevealPictureResourceBase + i}) {
            PeResource media;
            if (findQuizMedia(&image, number, &media))
                out << " img" << number << " " << media.offset << " " << media.size;
        }
    freeQuestions(&quiz);
    return out.str();
}
