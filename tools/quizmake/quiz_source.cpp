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
// - an answer is made of what a French keyboard types (typed_text.h): the
//   typographic apostrophes, quotes, spaces and dashes of a word processor
//   become the keyboard's, each change said in a warning, and a character
//   that no key types is a warning of its own; other texts keep their
//   typography, the few characters that Windows-1252 lacks becoming the
//   nearest it has;
// - an answer is trimmed of spaces at both ends (with a warning) because the
//   player trims only what is typed; an answer left empty is an error;
// - an answer may be a list of the texts it accepts (1 to
//   MaxAcceptedAnswers), each one checked as an answer; the first is stored
//   in the quiz data, the others in PATCH 107 (quiz/quiz_alternatives.h);
// - 1 to 90 questions, 1 or 2 answers per question;
// - codes are optional (without them the header's code stays empty); when
//   given, exactly one per question: code k is shown when k questions are
//   solved, and a missing one would leave the header's code empty, so a
//   count that differs is an error rather than a warning;
// - a website is an http or https address that the header's link opens;
// - the fields that a question needs follow from the kind and the reveal
//   mode; a field that the quiz would never use is an error, so a typo or a
//   forgotten setting shows up before the quiz is handed out;
// - unknown fields are errors (a misspelt "anwser" would otherwise vanish).
//
// A source that is not TOML at all stops at its first mistake (the library
// reads no further); the words then come from the line's text
// (source_slips.h). Every other mistake is reported, all of them at once.

#include "quiz_source.h"

#include <string_view>
#include <vector>

#include <toml++/toml.h>

#include "cp1252.h"
#include "maker_messages.h"
#include "message_counts.h"
#include "quiz/quiz_alternatives.h"
#include "quiz/quiz_website.h"
#include "source_ascii.h"
#include "source_fields.h"
#include "source_slips.h"
#include "typed_text.h"
#include "utf8.h"

namespace {

const char *const KindNames[] = {"text", "picture", "audio", "video"};
const char *const RevealNames[] = {"none", "picture", "caption"};

// The colour of a board whose source names none: the player's own neutral grey.
const char *const DefaultBoardColour = "#C0C0C0";

enum TextRule {
    PlainText,       // header texts, question texts, captions
    AnswerText,      // trimmed, never empty
    AlternativeText, // an answer of a list: the same, its emptiness said for a list
    CodeText         // may hold '|'
};

int isAnswer(TextRule rule)
{
    return rule == AnswerText || rule == AlternativeText;
}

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

void warn(Context *context, int line, const std::string &field, const std::string &text)
{
    reportWarning(context->report, context->file, line, field, text);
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
        warn(context, line, field, message(MessageAnswerTrimmed));
    *text = trimmed;
}

// Checks a converted text against its rule; 1 when it may be stored.
int checkText(Context *context, int line, const std::string &field, TextRule rule, std::string *text)
{
    int control = firstControl(*text);
    if (control == '\r' || control == '\n') {
        fail(context, line, field, message(MessageLineBreak));
        return 0;
    }
    if (control >= 0) {
        fail(context, line, field, message(MessageControlCharacter, {codePointName(control)}));
        return 0;
    }
    if (rule != CodeText && text->find('|') != std::string::npos) {
        fail(context, line, field, message(MessageBar));
        return 0;
    }
    if (isAnswer(rule)) {
        trimAnswer(context, line, field, text);
        if (text->empty()) {
            fail(context, line, field,
                 message(rule == AlternativeText ? MessageEmptyAlternative : MessageEmptyAnswer));
            return 0;
        }
    }
    if (text->size() > TextSize - 1) {
        fail(context, line, field,
             message(MessageTextTooLong,
                     {std::to_string(text->size()), std::to_string(text->size() - (TextSize - 1))}));
        return 0;
    }
    return 1;
}

// Why a character can't be in a text: Windows-1252 has no place for it.
std::string notCp1252Words(unsigned int point)
{
    if (point > 0x10FFFF)
        return notUtf8Words();
    std::string character;
    appendUtf8(&character, point);
    // An accent typed apart from its letter (e + U+0301), as some editors
    // write é; it shows as the letter with its accent.
    if (point >= 0x0300 && point <= 0x036F)
        return message(MessageNotCp1252Accent, {codePointName(point)});
    if ((point >= 0x1F000 && point <= 0x1FAFF) || (point >= 0x2600 && point <= 0x27BF))
        return message(MessageNotCp1252Emoji, {character, codePointName(point)});
    return message(MessageNotCp1252, {character, codePointName(point)});
}

// Reads a text field into destination (260 bytes); 1 on success. An
// answer becomes what a keyboard types before anything else is checked,
// a shown text gets the typography Windows-1252 can show.
int readText(Context *context, const toml::node &node, const std::string &field, TextRule rule,
             char *destination)
{
    int line = lineOf(node);
    const toml::value<std::string> *value = node.as_string();
    if (!value) {
        fail(context, line, field, message(MessageNotText));
        return 0;
    }
    const std::string &written = value->get();
    TypedAnswer typed {};
    int tabs = 0;
    std::string utf8;
    if (isAnswer(rule)) {
        typed = typedAnswer(written);
        utf8 = typed.text;
    } else {
        utf8 = shownText(written, &tabs);
    }
    std::string text;
    unsigned int bad = 0;
    if (!utf8ToCp1252(utf8.data(), utf8.size(), &text, &bad)) {
        fail(context, line, field, notCp1252Words(bad));
        return 0;
    }
    if (!checkText(context, line, field, rule, &text))
        return 0;
    if (typed.changed)
        warn(context, line, field,
             message(MessageAnswerTyped,
                     {written, cp1252ToUtf8(text.data(), text.size()), typedChangeReasons(typed)}));
    std::string untyped = isAnswer(rule) ? untypedCharactersWarning(text) : std::string();
    if (!untyped.empty())
        warn(context, line, field, untyped);
    if (tabs)
        warn(context, line, field, message(MessageTabBecameSpace));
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

// "\"text\", \"picture\"...": the names a field takes, for its messages.
std::string nameList(const char *const *names, int count)
{
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i ? ", " : "") + "\"" + names[i] + "\"";
    return list;
}

// A name from a list ("text", "picture"...); its index, or -1.
int readName(Context *context, const toml::node &node, const std::string &field, const char *const *names,
             int count)
{
    const toml::value<std::string> *value = node.as_string();
    for (int i = 0; i < count; ++i)
        if (value && value->get() == names[i])
            return i;
    fail(context, lineOf(node), field, message(MessageOneOf, {nameList(names, count)}));
    return -1;
}

// Why a field is unknown: a suggestion of the field meant, or where a field
// of the other level belongs.
std::string unknownFieldText(const std::string &name, const char *const *names, int count, int inQuestion)
{
    std::string accented = accentedNameWords(name, names, count);
    if (!accented.empty())
        return accented;
    const char *nearest = nearestField(name, names, count);
    if (nearest)
        return message(MessageUnknownFieldMeant, {nearest});
    const char *const *others = inQuestion ? RootFields : QuestionFields;
    int otherCount = inQuestion ? RootFieldCount : QuestionFieldCount;
    for (int i = 0; i < otherCount; ++i)
        if (name == others[i])
            return message(inQuestion ? MessageUnknownFieldOfQuiz : MessageUnknownFieldOfQuestion, {name});
    return message(MessageUnknownField);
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
        fail(context, lineOf(*node), "board-colour", message(MessageColour));
}

void readAnswersPerQuestion(Context *context, const toml::table &root, Quiz *quiz)
{
    quiz->answersPerQuestion = 1;
    const toml::node *node = root.get("answers-per-question");
    if (!node)
        return;
    const toml::value<int64_t> *value = node->as_integer();
    if (!value || (value->get() != 1 && value->get() != 2)) {
        fail(context, lineOf(*node), "answers-per-question", message(MessageAnswersPerQuestion));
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
        fail(context, 0, "kind", message(MessageKindMissing, {nameList(KindNames, 4)}));
    else
        quiz->kind = readName(context, *kind, "kind", KindNames, 4);

    const toml::node *title = root.get("title");
    if (!title)
        fail(context, 0, "title", message(MessageTitleMissing));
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
        fail(context, lineOf(*reveal), "reveal", message(MessageRevealPictureKind, {KindNames[quiz->kind]}));
        quiz->revealMode = -1;
    }
    if (reveal && quiz->kind >= 0 && quiz->kind != Picture && quiz->revealMode == CaptionText) {
        fail(context, lineOf(*reveal), "reveal", message(MessageRevealCaptionKind, {KindNames[quiz->kind]}));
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
    MessageId why; // said in the error
};

// One question's values, as its fields give them.
struct QuestionValues {
    char answer1[TextSize];
    char answer2[TextSize];
    std::vector<std::string> otherAnswers[2]; // the rest of a list given for each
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
// QuestionFields). A media file named while its setting is unknown is read
// all the same, so that its own mistakes show in the same run as the
// setting's.
const QuestionFieldRule QuestionFieldRules[] = {
    {"answer",
     AnswerText,
     &QuestionValues::answer1,
     nullptr,
     NoSetting,
     0,
     {Needed, MessageWhyExpectedAnswer},
     {Needed, MessageWhyExpectedAnswer},
     Unchecked},
    {"second-answer",
     AnswerText,
     &QuestionValues::answer2,
     nullptr,
     AnswersSetting,
     2,
     {Needed, MessageWhyTwoAnswers},
     {Unused, MessageWhyOneAnswer},
     Unchecked},
    {"text",
     PlainText,
     &QuestionValues::text,
     nullptr,
     KindSetting,
     Text,
     {Needed, MessageWhyTextShown},
     {Optional, MessageWhyTextShown},
     Optional},
    {"caption",
     PlainText,
     &QuestionValues::caption,
     nullptr,
     RevealSetting,
     CaptionText,
     {Needed, MessageWhyCaptionReveal},
     {Unused, MessageWhyCaptionOnly},
     Unchecked},
    {"media",
     PlainText,
     nullptr,
     &QuestionValues::media,
     KindSetting,
     Text,
     {Unused, MessageTextQuizNoMedia},
     {Needed, MessageWhyMediaNeeded},
     Optional},
    {"reveal-picture",
     PlainText,
     nullptr,
     &QuestionValues::reveal,
     PictureRevealSetting,
     SecondPicture,
     {Needed, MessageWhyPictureReveal},
     {Unused, MessageWhyPictureOnly},
     Optional},
};
static_assert(std::size(QuestionFieldRules) == QuestionFieldCount, "a rule for each question field");

// A field that the quiz's settings call for must be there, and one they
// leave unused must not. Gives the field's node when it is to be read.
const toml::node *expectField(Context *context, const toml::table &table, int number,
                              const QuestionFieldRule &rule, const Quiz &quiz)
{
    int value = settingValue(quiz, rule.setting);
    FieldNeed need = value < 0             ? FieldNeed {rule.unknown, rule.atValue.why}
                     : value == rule.value ? rule.atValue
                                           : rule.otherwise;
    const toml::node *node = table.get(rule.name);
    if (need.use == Unchecked)
        return nullptr;
    if (need.use == Needed && !node)
        fail(context, lineOf(table), questionField(number, rule.name),
             message(MessageFieldMissing, {message(need.why)}));
    if (need.use == Unused && node) {
        fail(context, lineOf(*node), questionField(number, rule.name),
             message(MessageFieldUnused, {message(need.why)}));
        return nullptr;
    }
    return node;
}

// A media file's path; name is the field's own ("media"), for the words
// about a path that backslashes changed.
void readMediaPath(Context *context, const toml::node &node, const char *name, const std::string &field,
                   MediaFile *media)
{
    const toml::value<std::string> *value = node.as_string();
    media->line = lineOf(node);
    if (!value || value->get().empty()) {
        fail(context, media->line, field, message(MessageMediaNotText));
        return;
    }
    const std::string &path = value->get();
    int control = firstControl(path);
    if (control >= 0) {
        std::string escaped = escapedPathWords(name, path);
        fail(context, media->line, field,
             escaped.empty() ? message(MessageControlCharacter, {codePointName(control)}) : escaped);
        return;
    }
    media->path = path;
}

// An answer: one text, or the list of the texts it accepts. Each text of a
// list is named by its place in the messages ("question[2].answer[3]");
// the first goes to first, the others to others.
void readAnswer(Context *context, const toml::node &node, const std::string &field, char *first,
                std::vector<std::string> *others)
{
    const toml::array *list = node.as_array();
    if (!list) {
        readText(context, node, field, AnswerText, first);
        return;
    }
    if (list->empty()) {
        fail(context, lineOf(node), field, message(MessageEmptyAnswerList));
        return;
    }
    if (list->size() > MaxAcceptedAnswers) {
        fail(context, lineOf(node), field,
             message(MessageTooManyAlternatives,
                     {std::to_string(list->size()), std::to_string(MaxAcceptedAnswers)}));
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        char text[TextSize];
        std::string place = field + "[" + std::to_string(i + 1) + "]";
        if (!readText(context, *list->get(i), place, AlternativeText, i == 0 ? first : text))
            continue;
        if (i > 0)
            others->push_back(text);
    }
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
        int answer = rule.text == &QuestionValues::answer1 ? 1 : rule.text == &QuestionValues::answer2 ? 2 : 0;
        if (answer)
            readAnswer(context, *node, field, values.*rule.text, &values.otherAnswers[answer - 1]);
        else if (rule.text)
            readText(context, *node, field, rule.rule, values.*rule.text);
        else
            readMediaPath(context, *node, rule.name, field, values.*rule.file);
    }
    appendQuestion(quiz, values.answer1, values.answer2, values.text);
    copyText(quiz->tail->revealCaption, values.caption);
    for (int j = 1; j <= 2; ++j)
        for (const std::string &other : values.otherAnswers[j - 1])
            addOtherAnswer(quiz->tail, j, other.c_str());
}

void readQuestions(Context *context, const toml::table &root, QuizSource *source)
{
    const toml::node *node = root.get("question");
    const toml::array *questions = node ? node->as_array() : nullptr;
    if (!node) {
        fail(context, 0, "question", message(MessageNoQuestionTable));
        return;
    }
    if (questions && questions->empty()) {
        fail(context, lineOf(*node), "question", message(MessageNoQuestion));
        return;
    }
    if (!questions || !questions->is_array_of_tables()) {
        fail(context, lineOf(*node), "question", message(MessageQuestionNotTable));
        return;
    }
    int count = static_cast<int>(questions->size());
    if (count > MaxQuestions) {
        fail(context, lineOf(*questions->get(MaxQuestions)), "question",
             message(MessageTooManyQuestions, {std::to_string(count)}));
        return;
    }
    for (int i = 0; i < count; ++i)
        readQuestion(context, *questions->get(i)->as_table(), i + 1, source);
    source->quiz.questionCount = count;
}

// Codes are optional: a quiz without them shows an empty code. When given,
// there is one per number of solved questions.
void readCodes(Context *context, const toml::table &root, Quiz *quiz)
{
    const toml::node *node = root.get("codes");
    if (!node)
        return;
    const toml::array *codes = node->as_array();
    if (!codes) {
        fail(context, lineOf(*node), "codes", message(MessageCodesNotList, {message(MessageCodesAreFor)}));
        return;
    }
    int count = static_cast<int>(codes->size());
    for (int k = 0; k < count && k < MaxQuestions; ++k)
        readText(context, *codes->get(k), "codes[" + std::to_string(k + 1) + "]", CodeText, quiz->codes[k]);
    if (quiz->questionCount > 0 && count != quiz->questionCount)
        fail(context, lineOf(*node), "codes",
             message(MessageCodesCount,
                     {countedMessage(count, MessageCodesOne, MessageCodesMany),
                      countedMessage(quiz->questionCount, MessageQuestionsOne, MessageQuestionsMany),
                      message(MessageCodesAreFor)}));
}

// What is wrong with a website address that the players' rule refuses
// (quiz/quiz_website.h), in the words of what to change; empty when the
// header's link may open it.
std::string websiteProblem(const std::string &address)
{
    if (isWebsiteAddress(reinterpret_cast<const unsigned char *>(address.data()), address.size()))
        return std::string();
    for (size_t i = 0; i < address.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(address[i]);
        if (c > ' ' && c < 0x7F)
            continue;
        if (c == ' ')
            return message(MessageWebsiteSpace);
        unsigned int point = c;
        size_t size = c < 0x80 ? 1 : decodeUtf8(address.data() + i, address.size() - i, &point);
        std::string shown = c < 0x80 || size == 0
                                ? codePointName(point)
                                : address.substr(i, size) + " (" + codePointName(point) + ")";
        return message(MessageWebsiteCharacter, {shown});
    }
    if (address.size() > MaxWebsiteLength)
        return message(MessageWebsiteTooLong,
                       {std::to_string(address.size()), std::to_string(address.size() - MaxWebsiteLength)});
    return message(MessageWebsiteScheme);
}

void readWebsite(Context *context, const toml::table &root, QuizSource *source)
{
    const toml::node *node = root.get("website");
    if (!node)
        return;
    const toml::value<std::string> *value = node->as_string();
    std::string problem = value ? websiteProblem(value->get()) : message(MessageNotText);
    if (!problem.empty()) {
        fail(context, lineOf(*node), "website", problem);
        return;
    }
    // Both copies: the maker writes PATCH 106 from the source, and the
    // record holds it as the players and --dump read it back.
    source->website = value->get();
    copyText(source->quiz.website, source->website.c_str());
}

// Where the reading stopped, in the words of the slip the line shows, or
// else in the words given.
void failUnreadable(Context *context, const char *text, size_t length, int line, SlipCause cause,
                    const std::string &description, const std::string &otherwise)
{
    Slip slip = recogniseSlip(text, length, line, cause, description);
    if (slip.words.empty())
        fail(context, line, "", otherwise);
    else
        fail(context, slip.line, slip.field, slip.words);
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
                    MakerReport *report, int *readable)
{
    Context context = {sourceName, report, 0};
    source->sourceName = sourceName;
    if (readable)
        *readable = 0;
    AsciiSource ascii;
    int asciiOnly = asciiOnlySource(text, length, &ascii);
    if (!asciiOnly && ascii.refusal == NotTextRefusal) {
        fail(&context, ascii.badLine, "", ascii.reason);
        return 0;
    }
    const OpenString &open = ascii.open;
    toml::parse_result parsed = toml::parse(std::string_view(ascii.text), std::string_view(sourceName));
    // The first mistake of the file is told: the line the first step
    // refused, unless the library stopped above it.
    if (!asciiOnly && (parsed || ascii.badLine <= static_cast<int>(parsed.error().source().begin.line))) {
        if (ascii.refusal == BackslashRefusal || ascii.refusal == OutsideTextRefusal)
            failUnreadable(&context, text, length, ascii.badLine,
                           ascii.refusal == BackslashRefusal ? BackslashBeforeAccent : OutsideText,
                           std::string(), ascii.reason);
        else
            fail(&context, ascii.badLine, "", ascii.reason);
        return 0;
    }
    if (!parsed) {
        // The library's own words for an open string name the character it
        // stopped at; what the teacher must do is add the quote.
        int line = static_cast<int>(parsed.error().source().begin.line);
        std::string description(parsed.error().description());
        if (open.line > 0 && open.line <= line)
            fail(&context, open.line, "",
                 open.curlyQuote ? message(MessageOpenStringCurly, {curlyQuoteText(open.curlyQuote)})
                                 : message(MessageOpenString));
        else
            failUnreadable(&context, text, length, line, LibraryStop, description,
                           message(MessageNotToml, {description}));
        return 0;
    }
    if (readable)
        *readable = 1;
    const toml::table &root = parsed.table();
    checkKnownFields(&context, root, RootFields, RootFieldCount, "");
    readHeader(&context, root, &source->quiz);
    readWebsite(&context, root, source);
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
