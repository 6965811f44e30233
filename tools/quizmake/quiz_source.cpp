// Reading the TOML quiz source into the quiz record.
//
// Rules checked here, each reported with the file, line and field:
// - every text must be writable in Windows-1252 and at most 259 bytes once
//   converted (the player's 260-byte buffers);
// - no text may hold a line break or another control character: the player
//   shows each text on one line, a code is one line of PATCH 105 and an
//   answer is typed into a one-line field, so such a text could never show
//   or match;
// - no text but a code may hold '|', the field separator of PATCH 104;
// - an answer is trimmed of spaces at both ends (with a warning) because the
//   player trims only what is typed; an answer left empty is an error;
// - 1 to 90 questions, 1 or 2 answers per question;
// - exactly one code per question: code k is shown when k questions are
//   solved, and a missing one would leave the header's code empty, so a
//   count that differs is an error rather than a warning;
// - the fields that a question needs follow from the kind and the reveal
//   mode; a field that the quiz would never use is an error, so a typo or a
//   forgotten setting shows up before the quiz is handed out;
// - unknown fields are errors (a misspelt "anwser" would otherwise vanish).

#include "quiz_source.h"

#include <cstring>
#include <iterator>
#include <string_view>

#include <toml++/toml.h>

#include "cp1252.h"
#include "judge/judge.h"
#include "source_ascii.h"
#include "utf8.h"

namespace {

const char *const KindNames[] = {"text", "picture", "audio", "video"};
const char *const RevealNames[] = {"none", "picture", "caption"};

const char *const RootFields[] = {"kind",
                                  "title",
                                  "author",
                                  "explanation",
                                  "first-answer-label",
                                  "second-answer-label",
                                  "answers-per-question",
                                  "reveal",
                                  "board-colour",
                                  "codes",
                                  "question"};
const char *const QuestionFields[] = {"answer",  "second-answer", "text",
                                      "caption", "media",         "reveal-picture"};
constexpr int RootFieldCount = static_cast<int>(std::size(RootFields));
constexpr int QuestionFieldCount = static_cast<int>(std::size(QuestionFields));

// The colour of a board whose source names none: the player's own neutral grey.
const char *const DefaultBoardColour = "#C0C0C0";

enum TextRule {
    PlainText,  // header texts, question texts, captions
    AnswerText, // trimmed, never empty
    CodeText    // may hold '|'
};

// What the checks of one parse share.
struct Context {
    std::string file;
    MakerReport *report;
    int failed;
};

int lineOf(const toml::node &node)
{
    return static_cast<int>(node.source().begin.line);
}

void fail(Context *context, int line, const std::string &field, const std::string &text)
{
    reportError(context->report, context->file, line, field, text);
    context->failed = 1;
}

std::string questionField(int number, const char *name)
{
    return "question[" + std::to_string(number) + "]." + name;
}

// The first control character of a converted text, or -1.
int firstControl(const std::string &text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return c;
    return -1;
}

void trimAnswer(Context *context, int line, const std::string &field, std::string *text)
{
    size_t first = text->find_first_not_of(' ');
    size_t last = text->find_last_not_of(' ');
    std::string trimmed = first == std::string::npos ? std::string() : text->substr(first, last - first + 1);
    if (trimmed.size() != text->size() && !trimmed.empty())
        reportWarning(context->report, context->file, line, field,
                      "spaces at the start or end removed (only the typed text is trimmed, "
                      "so they could never be matched)");
    *text = trimmed;
}

// Checks a converted text against its rule; 1 when it may be stored.
int checkText(Context *context, int line, const std::string &field, TextRule rule, std::string *text)
{
    int control = firstControl(*text);
    if (control == '\r' || control == '\n') {
        fail(context, line, field, "a line break is not allowed: the text must fit on one line");
        return 0;
    }
    if (control >= 0) {
        fail(context, line, field, "control character " + codePointName(control) + " is not allowed");
        return 0;
    }
    if (rule != CodeText && text->find('|') != std::string::npos) {
        fail(context, line, field, "the character '|' is not allowed (it separates the quiz's texts)");
        return 0;
    }
    if (rule == AnswerText) {
        trimAnswer(context, line, field, text);
        if (text->empty()) {
            fail(context, line, field, "an empty answer can never be found");
            return 0;
        }
    }
    if (text->size() > TextSize - 1) {
        fail(context, line, field,
             "the text is " + std::to_string(text->size()) + " bytes in Windows-1252, "
                 + std::to_string(text->size() - (TextSize - 1)) + " over the limit of 259");
        return 0;
    }
    return 1;
}

// Reads a text field into destination (260 bytes); 1 on success.
int readText(Context *context, const toml::node &node, const std::string &field, TextRule rule,
             char *destination)
{
    int line = lineOf(node);
    const toml::value<std::string> *value = node.as_string();
    if (!value) {
        fail(context, line, field, "must be a text in quotes");
        return 0;
    }
    const std::string &utf8 = value->get();
    std::string text;
    unsigned int bad = 0;
    if (!utf8ToCp1252(utf8.data(), utf8.size(), &text, &bad)) {
        fail(context, line, field, "character " + codePointName(bad) + " cannot be written in Windows-1252");
        return 0;
    }
    if (!checkText(context, line, field, rule, &text))
        return 0;
    copyText(destination, text.c_str());
    return 1;
}

// An optional text field: left empty when absent.
int readOptionalText(Context *context, const toml::table &table, const char *name, const std::string &field,
                     TextRule rule, char *destination)
{
    destination[0] = '\0';
    const toml::node *node = table.get(name);
    return !node || readText(context, *node, field, rule, destination);
}

// A name from a list ("text", "picture"...); its index, or -1.
int readName(Context *context, const toml::node &node, const std::string &field, const char *const *names,
             int count)
{
    const toml::value<std::string> *value = node.as_string();
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (value && value->get() == names[i])
            return i;
        list += std::string(i ? ", " : "") + "\"" + names[i] + "\"";
    }
    fail(context, lineOf(node), field, "must be one of " + list);
    return -1;
}

// Names a teacher may well write in French, and the field each means.
const char *const FrenchNames[][2] = {
    {"titre", "title"},
    {"auteur", "author"},
    {"reponse", "answer"},
    {"seconde-reponse", "second-answer"},
    {"legende", "caption"},
    {"image", "media"},
    {"couleur", "board-colour"},
    {"codes-secrets", "codes"},
    {"type", "kind"},
    {"genre", "kind"},
};

// The known name closest to an unknown one: the field a French word means,
// or a name one edit away (two for names of six letters or more), capitals
// read as small letters; null when none is that close.
const char *nearestName(const std::string &unknown, const char *const *names, int count)
{
    std::string lower = unknown;
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (const auto &french : FrenchNames)
        for (int i = 0; i < count; ++i)
            if (lower == french[0] && std::string(names[i]) == french[1])
                return names[i];
    if (lower.size() >= TextSize)
        return nullptr;
    const char *best = nullptr;
    int bestDistance = 3;
    for (int i = 0; i < count; ++i) {
        int distance = editDistance(lower.c_str(), names[i]);
        int allowed = strlen(names[i]) < 6 ? 1 : 2;
        if (distance <= allowed && distance < bestDistance) {
            best = names[i];
            bestDistance = distance;
        }
    }
    return best;
}

// Why a field is unknown: a suggestion of the field meant, or where a field
// of the other level belongs.
std::string unknownFieldText(const std::string &name, const char *const *names, int count, int inQuestion)
{
    const char *nearest = nearestName(name, names, count);
    if (nearest)
        return std::string("unknown field (did you mean \"") + nearest + "\"?)";
    const char *const *others = inQuestion ? RootFields : QuestionFields;
    int otherCount = inQuestion ? RootFieldCount : QuestionFieldCount;
    for (int i = 0; i < otherCount; ++i)
        if (name == others[i])
            return inQuestion ? "unknown field (\"" + name
                                    + "\" belongs to the whole quiz, above the first [[question]])"
                              : "unknown field (\"" + name
                                    + "\" belongs to a question: put it under its [[question]])";
    return "unknown field";
}

void checkKnownFields(Context *context, const toml::table &table, const char *const *names, int count,
                      const std::string &prefix)
{
    for (auto &&entry : table) {
        int known = 0;
        for (int i = 0; i < count; ++i)
            if (entry.first.str() == names[i])
                known = 1;
        std::string name(entry.first.str());
        if (!known)
            fail(context, static_cast<int>(entry.first.source().begin.line), prefix + name,
                 unknownFieldText(name, names, count, !prefix.empty()));
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" as a COLORREF (0x00BBGGRR); 1 on success.
int parseColour(const std::string &text, unsigned int *colour)
{
    if (text.size() != 7 || text[0] != '#')
        return 0;
    unsigned int channels[3];
    for (int c = 0; c < 3; ++c) {
        int high = hexDigit(text[1 + 2 * c]);
        int low = hexDigit(text[2 + 2 * c]);
        if (high < 0 || low < 0)
            return 0;
        channels[c] = static_cast<unsigned int>(high * 16 + low);
    }
    *colour = channels[0] | (channels[1] << 8) | (channels[2] << 16);
    return 1;
}

void readColour(Context *context, const toml::table &root, Quiz *quiz)
{
    const toml::node *node = root.get("board-colour");
    const toml::value<std::string> *value = node ? node->as_string() : nullptr;
    std::string text = value ? value->get() : std::string(DefaultBoardColour);
    if ((node && !value) || !parseColour(text, &quiz->boardColour))
        fail(context, lineOf(*node), "board-colour",
             "must be a colour written \"#RRGGBB\", such as \"#8080FF\"");
}

void readAnswersPerQuestion(Context *context, const toml::table &root, Quiz *quiz)
{
    quiz->answersPerQuestion = 1;
    const toml::node *node = root.get("answers-per-question");
    if (!node)
        return;
    const toml::value<int64_t> *value = node->as_integer();
    if (!value || (value->get() != 1 && value->get() != 2)) {
        fail(context, lineOf(*node), "answers-per-question", "must be 1 or 2");
        quiz->answersPerQuestion = -1;
        return;
    }
    quiz->answersPerQuestion = static_cast<int>(value->get());
}

void readHeader(Context *context, const toml::table &root, Quiz *quiz)
{
    const toml::node *kind = root.get("kind");
    quiz->kind = -1;
    if (!kind)
        fail(context, 0, "kind", "missing (one of \"text\", \"picture\", \"audio\", \"video\")");
    else
        quiz->kind = readName(context, *kind, "kind", KindNames, 4);

    const toml::node *title = root.get("title");
    if (!title)
        fail(context, 0, "title", "missing");
    else
        readText(context, *title, "title", PlainText, quiz->title);
    readOptionalText(context, root, "author", "author", PlainText, quiz->author);
    readOptionalText(context, root, "explanation", "explanation", PlainText, quiz->explanation);
    readOptionalText(context, root, "first-answer-label", "first-answer-label", PlainText,
                     quiz->firstAnswerLabel);
    readOptionalText(context, root, "second-answer-label", "second-answer-label", PlainText,
                     quiz->secondAnswerLabel);
    readAnswersPerQuestion(context, root, quiz);

    quiz->revealMode = 0;
    const toml::node *reveal = root.get("reveal");
    if (reveal)
        quiz->revealMode = readName(context, *reveal, "reveal", RevealNames, 3);
    // The player has caption labels and picture boxes only on a picture
    // quiz's board, so in any other kind these modes would promise a reveal
    // that never shows. The mode is then dropped, which spares every
    // question an error about its caption or picture.
    if (reveal && quiz->kind >= 0 && quiz->kind != Picture && quiz->revealMode == SecondPicture) {
        fail(context, lineOf(*reveal), "reveal",
             "\"picture\" reveals a second picture: only a picture quiz has them (it replaces the question's "
             "picture once solved); use reveal = \"none\" in a "
                 + std::string(KindNames[quiz->kind]) + " quiz");
        quiz->revealMode = -1;
    }
    if (reveal && quiz->kind >= 0 && quiz->kind != Picture && quiz->revealMode == CaptionText) {
        fail(context, lineOf(*reveal), "reveal",
             "\"caption\" shows a text under the question's picture once solved: only a picture quiz has "
             "captions; use reveal = \"none\" in a "
                 + std::string(KindNames[quiz->kind]) + " quiz");
        quiz->revealMode = -1;
    }
    readColour(context, root, quiz);
}

// How a question's field follows from one setting of the quiz.
enum FieldUse {
    Needed,   // missing is an error
    Unused,   // present is an error: the quiz would never show it
    Optional, // read when present
    Unchecked // left alone: an error already made the setting unknown
};

// The setting a field follows.
enum Setting { NoSetting, AnswersSetting, KindSetting, RevealSetting, PictureRevealSetting };

// A setting's value, below 0 when an error left it unknown.
int settingValue(const Quiz &quiz, Setting setting)
{
    switch (setting) {
    case AnswersSetting:
        return quiz.answersPerQuestion;
    case KindSetting:
        return quiz.kind;
    case RevealSetting:
        return quiz.revealMode;
    // A second picture is a medium: unknown while the kind is.
    case PictureRevealSetting:
        return quiz.kind < 0 ? -1 : quiz.revealMode;
    default:
        return 0;
    }
}

struct FieldNeed {
    FieldUse use;
    const char *why; // said in the error
};

// One question's values, as its fields give them.
struct QuestionValues {
    char answer1[TextSize];
    char answer2[TextSize];
    char text[TextSize];
    char caption[TextSize];
    MediaFile *media;
    MediaFile *reveal;
};

struct QuestionFieldRule {
    const char *name;
    TextRule rule;                          // for a text:
    char (QuestionValues::*text)[TextSize]; // the text it gives, or null
    MediaFile *QuestionValues::*file;       // or else the file it names
    Setting setting;
    int value;
    FieldNeed atValue;   // when the setting has that value
    FieldNeed otherwise; // when it has another
    FieldUse unknown;    // when an error left the setting unknown
};

// The fields of a question, in the order they are checked (that of
// QuestionFields).
const QuestionFieldRule QuestionFieldRules[] = {
    {"answer",
     AnswerText,
     &QuestionValues::answer1,
     nullptr,
     NoSetting,
     0,
     {Needed, "the expected answer"},
     {Needed, "the expected answer"},
     Unchecked},
    {"second-answer",
     AnswerText,
     &QuestionValues::answer2,
     nullptr,
     AnswersSetting,
     2,
     {Needed, "answers-per-question is 2"},
     {Unused, "answers-per-question is 1"},
     Unchecked},
    {"text",
     PlainText,
     &QuestionValues::text,
     nullptr,
     KindSetting,
     Text,
     {Needed, "a text quiz shows each question as its text"},
     {Optional, nullptr},
     Optional},
    {"caption",
     PlainText,
     &QuestionValues::caption,
     nullptr,
     RevealSetting,
     CaptionText,
     {Needed, "reveal is \"caption\""},
     {Unused, "only shown when reveal is \"caption\""},
     Unchecked},
    {"media",
     PlainText,
     nullptr,
     &QuestionValues::media,
     KindSetting,
     Text,
     {Unused, "a text quiz has no media"},
     {Needed, "each question of this kind needs its file"},
     Unchecked},
    {"reveal-picture",
     PlainText,
     nullptr,
     &QuestionValues::reveal,
     PictureRevealSetting,
     SecondPicture,
     {Needed, "reveal is \"picture\""},
     {Unused, "only shown when reveal is \"picture\""},
     Unchecked},
};
static_assert(std::size(QuestionFieldRules) == QuestionFieldCount, "a rule for each question field");

// A field that the quiz's settings call for must be there, and one they
// leave unused must not. Gives the field's node when it is to be read.
const toml::node *expectField(Context *context, const toml::table &table, int number,
                              const QuestionFieldRule &rule, const Quiz &quiz)
{
    int value = settingValue(quiz, rule.setting);
    FieldNeed need = value < 0             ? FieldNeed {rule.unknown, nullptr}
                     : value == rule.value ? rule.atValue
                                           : rule.otherwise;
    const toml::node *node = table.get(rule.name);
    if (need.use == Unchecked)
        return nullptr;
    if (need.use == Needed && !node)
        fail(context, lineOf(table), questionField(number, rule.name),
             std::string("missing (") + need.why + ")");
    if (need.use == Unused && node) {
        fail(context, lineOf(*node), questionField(number, rule.name),
             std::string("not used (") + need.why + ")");
        return nullptr;
    }
    return node;
}

void readMediaPath(Context *context, const toml::node &node, const std::string &field, MediaFile *media)
{
    const toml::value<std::string> *value = node.as_string();
    media->line = lineOf(node);
    if (!value || value->get().empty()) {
        fail(context, media->line, field, "must be a file name in quotes");
        return;
    }
    media->path = value->get();
}

void readQuestion(Context *context, const toml::table &table, int number, QuizSource *source)
{
    Quiz *quiz = &source->quiz;
    checkKnownFields(context, table, QuestionFields, QuestionFieldCount, questionField(number, ""));

    QuestionValues values {};
    values.media = &source->media[number - 1];
    values.reveal = &source->reveal[number - 1];
    for (const QuestionFieldRule &rule : QuestionFieldRules) {
        const toml::node *node = expectField(context, table, number, rule, *quiz);
        if (!node)
            continue;
        std::string field = questionField(number, rule.name);
        if (rule.text)
            readText(context, *node, field, rule.rule, values.*rule.text);
        else
            readMediaPath(context, *node, field, values.*rule.file);
    }
    appendQuestion(quiz, values.answer1, values.answer2, values.text);
    copyText(quiz->tail->revealCaption, values.caption);
}

void readQuestions(Context *context, const toml::table &root, QuizSource *source)
{
    const toml::node *node = root.get("question");
    const toml::array *questions = node ? node->as_array() : nullptr;
    if (!node) {
        fail(context, 0, "question", "no question: add one [[question]] table per question");
        return;
    }
    if (questions && questions->empty()) {
        fail(context, lineOf(*node), "question", "no question: a quiz needs at least one");
        return;
    }
    if (!questions || !questions->is_array_of_tables()) {
        fail(context, lineOf(*node), "question", "each question must be a [[question]] table");
        return;
    }
    int count = static_cast<int>(questions->size());
    if (count > MaxQuestions) {
        fail(context, lineOf(*questions->get(MaxQuestions)), "question",
             std::to_string(count) + " questions: a quiz has at most 90");
        return;
    }
    for (int i = 0; i < count; ++i)
        readQuestion(context, *questions->get(i)->as_table(), i + 1, source);
    source->quiz.questionCount = count;
}

void readCodes(Context *context, const toml::table &root, Quiz *quiz)
{
    const toml::node *node = root.get("codes");
    const toml::array *codes = node ? node->as_array() : nullptr;
    if (!codes) {
        fail(context, node ? lineOf(*node) : 0, "codes",
             "missing: a list of texts in brackets, one per number of solved questions");
        return;
    }
    int count = static_cast<int>(codes->size());
    for (int k = 0; k < count && k < MaxQuestions; ++k)
        readText(context, *codes->get(k), "codes[" + std::to_string(k + 1) + "]", CodeText, quiz->codes[k]);
    if (quiz->questionCount > 0 && count != quiz->questionCount)
        fail(context, lineOf(*node), "codes",
             std::to_string(count) + " codes for " + std::to_string(quiz->questionCount)
                 + " questions: give exactly one code per question (code k is shown when k are solved)");
}

} // namespace

void initQuizSource(QuizSource *source)
{
    initQuiz(&source->quiz);
    source->sourceName.clear();
    source->website.clear();
    for (int i = 0; i < MaxQuestions; ++i) {
        source->media[i] = MediaFile {std::string(), 0, std::string()};
        source->reveal[i] = MediaFile {std::string(), 0, std::string()};
    }
}

void freeQuizSource(QuizSource *source)
{
    freeQuestions(&source->quiz);
}

QuizSource::QuizSource()
{
    initQuizSource(this);
}

QuizSource::~QuizSource()
{
    freeQuizSource(this);
}

int parseQuizSource(const char *text, size_t length, const char *sourceName, QuizSource *source,
                    MakerReport *report)
{
    Context context = {sourceName, report, 0};
    source->sourceName = sourceName;
    AsciiSource ascii;
    if (!asciiOnlySource(text, length, &ascii)) {
        fail(&context, ascii.badLine, "", ascii.reason);
        return 0;
    }
    const OpenString &open = ascii.open;
    toml::parse_result parsed = toml::parse(std::string_view(ascii.text), std::string_view(sourceName));
    if (!parsed) {
        // The library's own words for an open string name the character it
        // stopped at; what the teacher must do is add the quote.
        int line = static_cast<int>(parsed.error().source().begin.line);
        if (open.line > 0 && open.line <= line)
            fail(
                &context, open.line, "",
                "not valid TOML: a closing quote \" is missing: the text that starts on this line has no \" at its end"
                    + (open.curlyQuote ? " (" + curlyQuoteText(open.curlyQuote) + " does not close it)"
                                       : std::string()));
        else
            fail(&context, line, "", "not valid TOML: " + std::string(parsed.error().description()));
        return 0;
    }
    const toml::table &root = parsed.table();
    checkKnownFields(&context, root, RootFields, RootFieldCount, "");
    readHeader(&context, root, &source->quiz);
    readQuestions(&context, root, source);
    readCodes(&context, root, &source->quiz);
    return !context.failed;
}

const char *quizKindName(int kind)
{
    return kind >= 0 && kind < 4 ? KindNames[kind] : nullptr;
}

const char *revealModeName(int revealMode)
{
    return revealMode >= 0 && revealMode < 3 ? RevealNames[revealMode] : nullptr;
}
