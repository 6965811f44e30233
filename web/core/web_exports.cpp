// The functions the page calls in the WebAssembly module. One quiz at a time
// lives here, with the file's bytes it came from (for its pictures and
// clips). Texts cross as NUL-terminated Windows-1252 bytes; the page
// converts them to and from Unicode.
#include <cstdlib>
#include <cstring>
#include <string>

#include "board/board_geometry.h"
#include "board/board_palette.h"
#include "board/board_places.h"
#include "board/board_rules.h"
#include "core_cases.h"
#include "judge/judge.h"
#include "media/picture_fit.h"
#include "message_log.h"
#include "quiz/quiz_resources.h"
#include "quiz/quiz_website.h"
#include "quiz_image.h"
#include "saved/saved_answers_format.h"

// ---- The page's quiz ----
static Quiz gQuiz;
static int gQuizReady = 0;
static PeImage gImage;
static unsigned char *gFile = nullptr; // the file's bytes, owned from wq_load on

// ---- Answers read back from a saved answers file ----
enum { MaxFields = 2 * MaxQuestions };
static char gSaved[MaxFields][TextSize];
static int gSavedCount = 0;
static AnswersFileShape gCheckedShape = {0, 0, 0}; // of the last file checked

// ---- The question media found in a file still coming: number, offset, size ----
static int gArrived[MaxQuestions][3];

static std::string gCaseOutput;

namespace {

const char *questionField(const QuestionNode *node, int which)
{
    if (!node)
        return "";
    switch (which) {
    case 0:
        return node->answer1;
    case 1:
        return node->answer2;
    case 2:
        return node->questionText;
    case 3:
        return node->revealCaption;
    }
    return "";
}

} // namespace

extern "C" {

// Takes the bytes (allocated with malloc by the page) and loads the quiz.
int wq_load(unsigned char *bytes, int size)
{
    if (gQuizReady)
        freeQuestions(&gQuiz);
    free(gFile);
    gFile = bytes;
    initQuiz(&gQuiz);
    gQuizReady = 1;
    clearMessages();
    return loadQuizFromImage(&gQuiz, gFile, size > 0 ? static_cast<size_t>(size) : 0, &gImage);
}

// A load's or a probe's result by name.
const char *wq_loadResultName(int result)
{
    return quizImageResultName(result);
}

int wq_messageCount()
{
    return messageCount();
}
const char *wq_message(int index)
{
    return messageText(index);
}

int wq_kind()
{
    return gQuiz.kind;
}
int wq_questionCount()
{
    return gQuiz.questionCount;
}
int wq_answersPerQuestion()
{
    return gQuiz.answersPerQuestion;
}
int wq_revealMode()
{
    return gQuiz.revealMode;
}
unsigned int wq_boardColour()
{
    return gQuiz.boardColour;
}

// 0 title, 1 author, 2 explanation, 3 first answer label, 4 second answer label.
const char *wq_header(int which)
{
    const char *texts[] = {gQuiz.title, gQuiz.author, gQuiz.explanation, gQuiz.firstAnswerLabel,
                           gQuiz.secondAnswerLabel};
    return which >= 0 && which < 5 ? texts[which] : "";
}

// The address the header's link shows and opens; "" for none.
const char *wq_website()
{
    return quizWebsite(&gQuiz);
}

// Question i counted from 1, through questionAt as the board walks the list;
// which: 0 answer1, 1 answer2, 2 question text, 3 reveal caption.
const char *wq_question(int question, int which)
{
    return questionField(questionAt(&gQuiz, question - 1), which);
}

const char *wq_startingCode()
{
    return startingCodeText();
}

const char *wq_code(int solved)
{
    return codeForSolved(&gQuiz, solved);
}

const char *wq_score(int solved)
{
    static char score[ScoreTextSize];
    formatScore(solved, gQuiz.questionCount, score);
    return score;
}

// Where IMG resource number lies in the file; -1 when there is none.
int wq_mediaOffset(int number)
{
    PeResource media;
    return findQuizMedia(&gImage, static_cast<unsigned int>(number), &media) ? static_cast<int>(media.offset)
                                                                             : -1;
}

int wq_mediaSize(int number)
{
    PeResource media;
    return findQuizMedia(&gImage, static_cast<unsigned int>(number), &media) ? static_cast<int>(media.size)
                                                                             : -1;
}

// While a file comes: of the first received of its total bytes (at bytes),
// the question media (IMG number, offset, size) that have all come, at
// wq_arrivedMedium(i, 0..2). Their count; 0 until the file's headers and
// resource directory have come.
int wq_arrivedMedia(const unsigned char *bytes, int received, int total)
{
    PeImage start;
    if (!bytes || received <= 0 || total <= 0
        || peOpenImageStart(bytes, static_cast<size_t>(received), static_cast<size_t>(total), &start) != PeImageOk)
        return 0;
    int count = 0;
    for (int question = 1; question <= MaxQuestions; ++question) {
        PeResource media;
        unsigned int number = MediaResourceBase + static_cast<unsigned int>(question);
        if (!findQuizMedia(&start, number, &media))
            continue;
        gArrived[count][0] = static_cast<int>(number);
        gArrived[count][1] = static_cast<int>(media.offset);
        gArrived[count][2] = static_cast<int>(media.size);
        ++count;
    }
    return count;
}

int wq_arrivedMedium(int index, int which)
{
    if (index < 0 || index >= MaxQuestions || which < 0 || which > 2)
        return -1;
    return gArrived[index][which];
}

const char *wq_judge(const char *expected, const char *typed)
{
    return judgeAnswer(expected, typed);
}

const char *wq_answersFileName(const char *programName)
{
    static char name[TextSize];
    answersFileNameFromPath(programName, name);
    return name;
}

// Reads count answers from a saved answers file's bytes, as the board reads
// them when it is laid out.
int wq_readSavedAnswers(unsigned char *bytes, int size, int count)
{
    FILE *file = size > 0 ? fmemopen(bytes, static_cast<size_t>(size), "rb") : nullptr;
    gSavedCount = count < 0 ? 0 : count > MaxFields ? MaxFields : count;
    for (int k = 0; k < gSavedCount; ++k)
        readAnswerLine(file, gSaved[k]);
    if (file)
        fclose(file);
    return gSavedCount;
}

const char *wq_savedAnswer(int field)
{
    return field >= 1 && field <= gSavedCount ? gSaved[field - 1] : "";
}

// Whether a file offered as answers fits fieldCount fields, by the fit's
// name; wq_checkedAnswersFile then tells what the file holds.
const char *wq_checkAnswersFile(const unsigned char *bytes, int size, int fieldCount)
{
    return answersFileFitName(
        checkAnswersFile(bytes, size > 0 ? static_cast<size_t>(size) : 0, fieldCount, &gCheckedShape));
}

// What a file's size alone tells ("too-large" or "fits"), before it is read.
// size is the page's number, which may be past what a size_t holds here.
const char *wq_answersFileSizeFit(double size)
{
    const double most = static_cast<double>(LargestCheckedAnswersFile) + 1;
    return answersFileFitName(answersFileSizeFit(size <= 0 ? 0 : static_cast<size_t>(size < most ? size : most)));
}

// 0 the lines, 1 the answers, 2 where the lines start.
int wq_checkedAnswersFile(int which)
{
    const int values[] = {gCheckedShape.lines, gCheckedShape.answers, gCheckedShape.textStart};
    return which >= 0 && which < 3 ? values[which] : 0;
}

// Loads the bytes into a quiz of its own and drops it: whether a file is a
// quiz, asked without closing the page's quiz. The loader's messages are kept.
int wq_probe(const unsigned char *bytes, int size)
{
    Quiz quiz;
    initQuiz(&quiz);
    PeImage image;
    clearMessages();
    int result = loadQuizFromImage(&quiz, bytes, size > 0 ? static_cast<size_t>(size) : 0, &image);
    freeQuestions(&quiz);
    return result;
}

// The judge's verdict words, "?" first; "" past the last.
const char *wq_verdictWord(int index)
{
    const char *const words[] = {VerdictNone,     VerdictRight,   VerdictAnagram,  VerdictOneEdit,
                                 VerdictTwoEdits, VerdictTooLong, VerdictTooShort, VerdictNotFar,
                                 VerdictSimilar,  VerdictWrong};
    return index >= 0 && index < static_cast<int>(sizeof words / sizeof words[0]) ? words[index] : "";
}

// The board's geometry, as the Windows board lays itself out.
int wq_textRowY(int question)
{
    return textRowY(question);
}
int wq_gridColumnX(int question, int answers)
{
    return gridColumnX(question, answers);
}
int wq_pictureRowY(int question)
{
    return pictureRowY(question);
}
int wq_audioRowY(int question)
{
    return audioRowY(question);
}
int wq_fieldNumber(int question, int answer, int answers)
{
    return fieldNumber(question, answer, answers);
}

// How far a page request scrolls the board, in pixels.
int wq_scrollPagePixels()
{
    return PixelsPerScrollUnit * ScrollPage;
}

int wq_selectedOnFocus()
{
    return SelectedOnFocus;
}

// The most characters a text of the player holds (a field gives back no more).
int wq_longestText()
{
    return TextSize - 1;
}

// ---- The board's rules, asked by the page ----

// The places of the last question or row asked for.
static BoardPlace gPlaces[MostQuestionPlaces];
static int gPlaceCount = 0;

int wq_questionPlaces(int kind, int question, int answers)
{
    gPlaceCount = questionPlaces(kind, question, answers, gPlaces);
    return gPlaceCount;
}

int wq_rowLabelPlaces(int question)
{
    gPlaceCount = rowLabelPlaces(question, gPlaces);
    return gPlaceCount;
}

// Those places all at once, six numbers each: role, number, x, y, width,
// height. One call for a question rather than six for each of its controls:
// a board of 90 questions has hundreds.
const int *wq_placeTable()
{
    static int table[MostQuestionPlaces * 6];
    for (int i = 0; i < gPlaceCount; ++i) {
        const BoardPlace &place = gPlaces[i];
        const int values[] = {place.role, place.number, place.x, place.y, place.width, place.height};
        for (int which = 0; which < 6; ++which)
            table[i * 6 + which] = values[which];
    }
    return table;
}

int wq_boardHeight(int kind, int questionCount)
{
    return boardHeight(kind, questionCount);
}

int wq_fieldCount()
{
    return boardFieldCount(&gQuiz);
}

// which: 0 the question, 1 the answer (1 or 2).
int wq_fieldQuestion(int k, int which)
{
    int question = 0, answer = 0;
    fieldQuestion(k, gQuiz.answersPerQuestion, &question, &answer);
    return which == 0 ? question : answer;
}

namespace {

// Texts the page hands over for one call: count NUL-terminated texts one
// after another, text k (1..count) for field or label k.
struct HandedTexts {
    const char *texts[MaxFields];
    int count;
};

void readHandedTexts(const char *bytes, int count, HandedTexts *handed)
{
    handed->count = count < 0 ? 0 : count > MaxFields ? MaxFields : count;
    for (int k = 0; k < handed->count; ++k) {
        handed->texts[k] = bytes;
        bytes += strlen(bytes) + 1;
    }
}

const char *handedText(int k, void *context)
{
    const HandedTexts *handed = static_cast<const HandedTexts *>(context);
    return k >= 1 && k <= handed->count ? handed->texts[k - 1] : "";
}

CheckOutcome gOutcome = {"", 0, 0, 0};

} // namespace

// Checks field k of the loaded quiz; fields holds the texts of its count
// fields. The verdict; wq_checked tells the rest.
const char *wq_check(int k, const char *fields, int count)
{
    HandedTexts handed;
    readHandedTexts(fields, count, &handed);
    checkOutcome(&gQuiz, k, handedText, &handed, &gOutcome);
    return gOutcome.verdict;
}

// The verdict of typed in field k of the loaded quiz, against every text the
// field accepts, as a check of the field gives it.
const char *wq_fieldVerdict(int k, const char *typed)
{
    int question = 0, answer = 0;
    fieldQuestion(k, gQuiz.answersPerQuestion, &question, &answer);
    return fieldVerdict(questionAt(&gQuiz, question - 1), answer, typed);
}

// which: 0 right, 1 reveal, 2 clear the caption.
int wq_checked(int which)
{
    return which == 0 ? gOutcome.right : which == 1 ? gOutcome.reveal : gOutcome.clearCaption;
}

// The verdict's colour class, by name.
const char *wq_verdictClass(const char *word)
{
    return verdictClassName(verdictClass(word));
}

// The loaded quiz's kind and reveal, by name: "text", "picture", "audio",
// "video" ("" for another kind); "second-picture", "caption" or "".
const char *wq_kindName()
{
    switch (gQuiz.kind) {
    case Text:
        return "text";
    case Picture:
        return "picture";
    case Audio:
        return "audio";
    case Video:
        return "video";
    }
    return "";
}

const char *wq_revealName()
{
    return gQuiz.revealMode == SecondPicture ? "second-picture"
           : gQuiz.revealMode == CaptionText ? "caption"
                                             : "";
}

// The IMG number of question's picture or clip (which 0) or of its reveal
// picture (which 1).
int wq_mediaNumber(int question, int which)
{
    return (which == 1 ? RevealPictureResourceBase : MediaResourceBase) + question;
}

// The colours the page paints with, by name: each verdict class's, a text
// question's label's (its role's name) and the header's; "" past the last.
const char *wq_paletteName(int index)
{
    switch (index) {
    case 0:
        return verdictClassName(VerdictIsRight);
    case 1:
        return verdictClassName(VerdictIsAnagram);
    case 2:
        return verdictClassName(VerdictIsWrong);
    case 3:
        return boardPlaceRoleName(QuestionLabelRole);
    case 4:
        return "header";
    }
    return "";
}

unsigned int wq_paletteColour(int index)
{
    const unsigned int colours[] = {RightVerdictColour, AnagramVerdictColour, WrongVerdictColour,
                                    QuestionLabelColour, HeaderFillColour};
    return index >= 0 && index < static_cast<int>(sizeof colours / sizeof colours[0]) ? colours[index] : 0;
}

const char *wq_placeRoleName(int role)
{
    return boardPlaceRoleName(role);
}

// labels: the texts of the count verdict labels, in field order.
int wq_solvedCount(const char *labels, int count)
{
    HandedTexts handed;
    readHandedTexts(labels, count, &handed);
    return solvedCount(&gQuiz, handedText, &handed);
}

static char gAnswersFile[AnswersFileCapacity];

// The answers file's bytes from the count fields' texts; its length (-1 when
// it does not fit), the bytes at wq_answersFileBytes.
int wq_answersFile(const char *fields, int count)
{
    HandedTexts handed;
    readHandedTexts(fields, count, &handed);
    return answersFileBytes(&gQuiz, handedText, &handed, gAnswersFile, sizeof gAnswersFile);
}

const char *wq_answersFileBytes()
{
    return gAnswersFile;
}

// The side of a picture question's square, which its pictures are fitted in.
int wq_pictureSquareSide()
{
    return pictureSquareSide();
}

// A picture's size fitted into the box: width in the high 16 bits, height low.
int wq_fitSize(int width, int height, int boxWidth, int boxHeight)
{
    int fittedWidth = 0, fittedHeight = 0;
    fitSize(width, height, boxWidth, boxHeight, &fittedWidth, &fittedHeight);
    return (fittedWidth & 0xFFFF) << 16 | (fittedHeight & 0xFFFF);
}

// For the tests that hold this build against the native one.
const char *wq_runCase(const char *line)
{
    gCaseOutput = runCoreCase(line);
    return gCaseOutput.c_str();
}

const char *wq_runImageCase(const unsigned char *bytes, int size)
{
    gCaseOutput = runImageCase(bytes, size > 0 ? static_cast<size_t>(size) : 0);
    return gCaseOutput.c_str();
}

} // extern "C"
