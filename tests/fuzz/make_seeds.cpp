// Writes the seed corpus of every fuzz target into the folder given on the
// command line, one subfolder per target: sample quizzes of each kind
// serialized and packed with the project's own code, the codec's known byte
// vectors, inputs at the codec's limits, judge pairs, saved-answer files and
// quiz sources. Texts use byte escapes for Windows-1252 letters so that the
// seeds are the same whatever the compiler's execution character set.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "quiz/packed_string.h"
#include "quiz/quiz_alternatives.h"
#include "quiz/quiz_data.h"
#include "pe_seeds.h"
#include "quiz_source_writer.h"

namespace {

// main sets this before any seed is written. writeSeed has no parameter for it because
// writePeResourceSeeds calls writeSeed through a plain function pointer of fixed signature.
std::filesystem::path seedRoot;

void writeSeed(const char *target, const std::string &name, const std::string &bytes)
{
    std::filesystem::path folder = seedRoot / target;
    // Runs for every seed: a folder that already exists is no error, so no target needs preparing
    // first.
    std::filesystem::create_directories(folder);
    // Binary mode matters: in text mode Windows would write each LF as CR LF and change packed
    // streams and saved-answer lines.
    FILE *file = fopen((folder / name).string().c_str(), "wb");
    if (!file) {
        perror(name.c_str());
        exit(1);
    }
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

// Ends the whole run when packing fails, so give it only input that must pack. Seeds meant to be
// refused, such as too-varied, are written raw instead.
std::string pack(const std::string &bytes)
{
    std::string out;
    int result = packString(bytes, &out);
    if (result != CodecOk) {
        fprintf(stderr, "a seed did not pack (%d)\n", result);
        exit(1);
    }
    return out;
}

// Takes ints so that values above 127 can be listed without a narrowing error, and keeps zero
// bytes, which a string built from a literal would stop at.
std::string bytesOf(std::initializer_list<int> values)
{
    std::string out;
    for (int value : values)
        out.push_back(static_cast<char>(value));
    return out;
}

// A deterministic pseudo-random sequence, so the seeds are the same on every
// build.
std::string noise(size_t length, unsigned int seed, int alphabet)
{
    std::string out(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same everywhere with a
        // 32-bit int. From seed 7 the first state is 3429651764.
        seed = seed * 1103515245u + 12345u;
        // The upper half is used because the low bits of such a generator repeat after short
        // periods. State 3429651764 gives 52332, and 52332 % 64 makes the first byte 44. The
        // alphabet must be above zero; results run from 0 to alphabet - 1.
        out[i] = static_cast<char>((seed >> 16) % alphabet);
    }
    return out;
}

// The length is a minimum, not a limit: textOf("Question", 3, 259) is "Question 3" and 249 x's,
// while length 0 leaves the text as it is.
std::string textOf(const char *stem, int number, size_t length = 0)
{
    std::string text = std::string(stem) + " " + std::to_string(number);
    // Without this test the unsigned subtraction below would wrap for short lengths.
    if (length > text.size())
        text.append(length - text.size(), 'x');
    return text;
}

struct Sample {
    const char *name;
    int kind;
    int questions;
    int answers;
    int revealMode;
    size_t textLength; // 0: short texts
};

// The names become file names in several targets, so they must be unique. A row that also gets a
// quiz source must not have more than MaxQuestions questions.
const Sample Samples[] = {
    {"text", Text, 3, 1, 0, 0},
    {"picture-reveal", Picture, 5, 2, SecondPicture, 0},
    {"audio-caption", Audio, 4, 1, CaptionText, 0},
    {"video", Video, 2, 2, 0, 0},
    {"ninety", Text, 90, 2, CaptionText, 0},
    {"long-texts", Picture, 10, 2, CaptionText, 259},
    {"kind-nine", 9, 3, 1, 0, 0},
    {"no-question", Text, 0, 1, 0, 0},
};

// Builds the quiz from scratch; the caller must release its questions with freeQuestions.
void fillSample(Quiz *quiz, const Sample &sample)
{
    initQuiz(quiz);
    quiz->kind = sample.kind;
    // The loop below must append exactly this many questions.
    quiz->questionCount = sample.questions;
    quiz->answersPerQuestion = sample.answers;
    quiz->revealMode = sample.revealMode;
    quiz->boardColour = 0x00302010;
    // A hex escape swallows every hex digit that follows it, so the next letter must not be a
    // digit or a to f. Here t, p and g end the escapes.
    copyText(quiz->title, "Quiz d'\xE9t\xE9");
    copyText(quiz->author, "Auteur");
    copyText(quiz->explanation, "Trouvez les r\xE9ponses");
    copyText(quiz->firstAnswerLabel, "Titre");
    copyText(quiz->secondAnswerLabel, "Interpr\xE8te");
    for (int i = 1; i <= sample.questions; ++i) {
        appendQuestion(quiz, textOf("r\xE9ponse", i, sample.textLength).c_str(),
                       sample.answers == 2 ? textOf("seconde", i, sample.textLength).c_str() : "",
                       textOf("Question", i, sample.textLength).c_str());
        // The caption goes to the tail, the question just appended, so this has to follow
        // appendQuestion.
        if (sample.revealMode == CaptionText)
            copyText(quiz->tail->revealCaption, textOf("L\xE9gende", i, sample.textLength).c_str());
        copyText(quiz->codes[i - 1], textOf("code|", i).c_str());
    }
}

void writeQuizSeeds()
{
    for (const Sample &sample : Samples) {
        Quiz quiz;
        fillSample(&quiz, sample);
        std::string data = serializeQuizData(&quiz);
        std::string codes = serializeQuizCodes(&quiz);
        std::string name = sample.name;
        writeSeed("parse", name + "-data", data);
        // A char on the left of + prepends one byte: the question count, 90 for "ninety". In
        // unpack_parse the count comes from the parsed quiz instead.
        writeSeed("parse", name + "-codes", static_cast<char>(sample.questions) + codes);
        writeSeed("round_trip", name + "-data", data);
        writeSeed("unpack", name + "-data", pack(data));
        writeSeed("unpack_parse", name + "-data", pack(data));
        // The packer refuses empty input with CodecInputEnded, which pack would turn into an exit.
        if (!codes.empty()) {
            writeSeed("unpack", name + "-codes", pack(codes));
            writeSeed("unpack_parse", name + "-codes", pack(codes));
        }
        // Damaged on purpose: the stream cut short and the data cut short.
        std::string packed = pack(data);
        writeSeed("unpack_parse", name + "-cut-stream", packed.substr(0, packed.size() / 2));
        // Relies on at least two bytes of data; with fewer, the length would wrap and nothing
        // would be cut.
        writeSeed("parse", name + "-cut-data", data.substr(0, data.size() - 2));

        // Samples without questions or with padded texts get no source.
        if (sample.kind >= Text && sample.kind <= Video && sample.questions > 0 && sample.textLength == 0) {
            // Entries stay empty where a question has no file: media for Text quizzes, reveal
            // unless the mode is SecondPicture.
            std::string media[MaxQuestions], reveal[MaxQuestions];
            for (int i = 0; i < sample.questions; ++i) {
                if (sample.kind != Text)
                    media[i] = "media" + std::to_string(i + 1) + ".bin";
                if (sample.revealMode == SecondPicture)
                    reveal[i] = "reveal" + std::to_string(i + 1) + ".bmp";
            }
            writeSeed("quiz_source", name + ".toml", writeQuizSource(&quiz, media, reveal));
        }
        freeQuestions(&quiz);
    }
}

void writeCodecSeeds()
{
    const std::string abc = bytesOf({0x30, 0x98, 0x8C, 0x70, 0x00});
    const std::string aaaa = bytesOf({0x30, 0xC0, 0xCC, 0x30, 0x00});
    writeSeed("unpack", "abc", abc);
    writeSeed("unpack", "aaaa", aaaa);
    // fuzz_unpack unpacks the consumed prefix again and expects the same bytes, so this tail must
    // make no difference.
    writeSeed("unpack", "abc-then-garbage", abc + "garbage after the end code");
    writeSeed("unpack", "first-code-cut", abc.substr(0, 1));
    writeSeed("unpack", "no-end-code", abc.substr(0, 3));
    writeSeed("unpack", "empty", "");
    std::string varied = noise(40000, 7, 64);
    writeSeed("unpack", "with-resets", pack(varied));

    writeSeed("round_trip", "abc", "abc");
    writeSeed("round_trip", "aaaa", "aaaa");
    writeSeed("round_trip", "one-byte", "a");
    writeSeed("round_trip", "empty", "");
    writeSeed("round_trip", "fills-dictionary", varied);
    // 65535 bytes is the longest input the packer takes; one more is refused.
    writeSeed("round_trip", "repeats", std::string(65535, 'q'));
    // Bytes without pattern pack to more than 80000 bytes: refused.
    writeSeed("round_trip", "too-varied", noise(65535, 11, 256));

    // Taken as they are and as recipes of repeated runs (4 bytes a block:
    // period, step, first value, length): long strings, a code followed by
    // two bytes in turn, repeats between text.
    writeSeed("pack_reference", "abc", "abc");
    writeSeed("pack_reference", "empty", "");
    writeSeed("pack_reference", "fills-dictionary", varied);
    std::string period;
    // Gives 255, 252, 249 and so on down to 237, then starts again at 255.
    for (int i = 0; i < 65535; ++i)
        period += static_cast<char>(255 - (i % 7) * 3);
    writeSeed("pack_reference", "period-7-from-255", period);
    std::string forked;
    for (int i = 0; i < 20000; ++i)
        forked += static_cast<char>(i % 10 == 9 && (i / 10) % 3 == 0 ? 200 : 'A' + i % 30);
    writeSeed("pack_reference", "forking-run", forked);
    std::string text = "Quelle est la capitale de la France ? Paris. ";
    std::string mixed;
    // The size is tested before a section is added, so the loop overshoots: ten text sections of
    // 3045 bytes and ten noise sections of 3000 make 60450, still under 65535. Each noise section
    // has its own seed.
    for (int section = 0; mixed.size() < 60000; ++section)
        mixed += section % 2 ? noise(3000, 20 + section, 64) : text + std::string(3000, static_cast<char>('a' + section));
    writeSeed("pack_reference", "repeats-and-noise", mixed);
    writeSeed("pack_reference", "recipe-blocks", bytesOf({3, 1, 97, 7, 29, 5, 200, 15, 8, 63, 0, 3, 40, 255, 255, 12}));
}

// A judge seed is the expected answer's length in two bytes, low byte first, then the expected
// answer and the typed one with nothing between them. "Paris" starts with 5, 0.
void writeJudgeSeeds()
{
    const char *const pairs[][2] = {
        {"Paris", "  paris "},
        {"PARIS", "PRAIS"},
        {"LA MER", "MER LA"},
        {"PARIS", "PARI"},
        {"caf\xE9", "CAF\xC9"},
        {"PARIS", "PAR"},
        {"PARIS", "PARIS FRANCE"},
        {"ABAC", "ABABACXX"},
        {"POMME DE TERRE", "POMME DE TE"},
        {"POMME DE TERRE", "DE TERRE"},
        {"ABCDEFGHIJKLMNOP", "ABCXEFGXIJKLXNOP"},
        {"CHAT", "   "},
        {"", "ab"},
    };
    int number = 0;
    for (const auto &pair : pairs) {
        std::string expected = pair[0];
        std::string seed =
            bytesOf({static_cast<int>(expected.size() & 0xFF), static_cast<int>(expected.size() >> 8)});
        // Numbers follow the table's order, pair-1 to pair-13, so inserting a pair renames the
        // seeds after it.
        writeSeed("judge", "pair-" + std::to_string(++number), seed + expected + pair[1]);
    }
    // Both lengths need the second byte: 259 is written as 3, 1 and 300 as 44, 1. The noise holds
    // byte values 0 to 25, not letters.
    for (size_t length : {259, 300}) {
        std::string expected = noise(length, 3, 26), typed = noise(length, 5, 26);
        std::string seed = bytesOf({static_cast<int>(length & 0xFF), static_cast<int>(length >> 8)});
        writeSeed("judge", "long-" + std::to_string(length), seed + expected + typed);
    }
}

// The first byte also sets the field count of the import check, modulo 8: 'P' (80) gives 0, 'o'
// (111) gives 7. Changing a seed's first letter changes what that check sees.
void writeSavedAnswerSeeds()
{
    writeSeed("saved_answers", "crlf", "Paris\r\n*\r\nRome\r\nItalie\r\n*\r\n*\r\n");
    // The answer is cut to 259 characters, and the other 41 must be skipped for "next" to be read
    // as its own answer.
    writeSeed("saved_answers", "long-line", std::string(300, 'a') + "\r\nnext\r\n");
    // The first line fits whole, the second loses one character.
    writeSeed("saved_answers", "exact-259", std::string(259, 'b') + "\r\n" + std::string(260, 'c') + "\n");
    writeSeed("saved_answers", "lone-lf", "one\ntwo\n*\nthree");
    // The first line starts with a NUL, so its answer is empty. The second is "*" with two CRs,
    // both dropped, so it reads as empty too. The last has no LF.
    writeSeed("saved_answers", "binary", bytesOf({0x00, 0xFF, 0x0D, 0x0A, 0x2A, 0x0D, 0x0D, 0x0A, 0x80}));
}

// Sources are UTF-8, so an accented letter takes two bytes here, against one in fillSample.
void writeSourceSeeds()
{
    writeSeed("quiz_source", "errors.toml",
              "kind = \"texte\"\ntitle = 12\nanwser = \"x\"\nreveal = \"caption\"\n"
              "board-colour = \"#12345\"\ncodes = [\"a\", \"b\"]\n\n"
              "[[question]]\nanswer = \"  \"\ntext = \"a|b\"\n\n[[question]]\nmedia = \"x.mp3\"\n");
    // A word processor's typography in answers and texts, a website, no
    // codes, an accented field's name (bytes written out: this file's
    // literals are Windows-1252 in the native builds).
    writeSeed(
        "quiz_source", "typography.toml",
        "kind = \"picture\"\ntitle = \"L\xE2\x80\x99\xC3\xAEle\xE2\x80\xAF!\"\n"
        "website = \"https://ecole.example/quiz\"\n[[question]]\n"
        "answer = \"\xC2\xAB l\xE2\x80\x99\xC3\xAEle \xC2\xBB \xE2\x80\x93 c\xC5\x93ur\xE2\x80\xA6\t\"\n"
        "media = 'images\\a.png'\nl\xC3\xA9gende = \"x\"\n");
    // The slips whose words come from the line the reading stopped on.
    const char *const slips[] = {
        "media = \"images\\montagne.png\"\n",    "answer = Paris\n",
        "text = \"Qui a dit \"oui\" ?\"\n",      "answer \"Paris\"\n",
        "answer = \"a\"\nanswer = \"b\"\n",      "answer = 'l'ile'\n",
        "codes = [\"a\", \"b\"\n[[question]]\n", "[[question]\n",
    };
    int number = 0;
    for (const char *slip : slips)
        writeSeed("quiz_source", "slip-" + std::to_string(++number) + ".toml",
                  std::string("kind = \"text\"\ntitle = \"T\"\n[[question]]\ntext = \"q\"\n") + slip);
}

// The other accepted answers: byte 0 the question count, byte 1 the answers
// a question, then PATCH 107 as the serializer writes it for a quiz of that
// shape, and damaged variants of it.
void writeAlternativesSeeds()
{
    Quiz quiz;
    initQuiz(&quiz);
    quiz.questionCount = 6;
    quiz.answersPerQuestion = 2;
    for (int i = 0; i < quiz.questionCount; ++i)
        appendQuestion(&quiz, "Pays-Bas", "Amsterdam", "");
    addOtherAnswer(quiz.head, 1, "Pays Bas");
    addOtherAnswer(quiz.head, 2, "Amst\xe9rdam");
    // Starts at 1 so that no empty answer is added; the lengths grow by 37, each with its own
    // letter.
    for (int i = 1; i < MaxAcceptedAnswers; ++i)
        addOtherAnswer(quiz.tail, 1, std::string(i * 37, static_cast<char>('a' + i)).c_str());
    std::string bytes = serializeQuizAlternatives(&quiz);
    freeQuestions(&quiz);
    // Must match the question count and answers per question set above.
    std::string header = bytesOf({6, 2});
    writeSeed("alternatives", "two-answers", header + bytes);
    // Keeps the three bytes that stand before the first entry's text and writes the text again by
    // hand.
    writeSeed("alternatives", "one-answer", bytesOf({6, 1}) + bytes.substr(0, 3) + "Pays Bas|");
    writeSeed("alternatives", "cut", header + bytes.substr(0, bytes.size() - 1));
    writeSeed("alternatives", "no-bar", header + bytesOf({1, 1, 1}) + std::string(300, 'x'));
    // Question 7 in a quiz of 6.
    writeSeed("alternatives", "past-the-quiz", header + bytesOf({7, 1, 1}) + "x|");
    writeSeed("alternatives", "none", header);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    // Has to come before the first writer, since writeSeed builds every path from it.
    seedRoot = argv[1];
    writeQuizSeeds();
    writeCodecSeeds();
    writeJudgeSeeds();
    writeSavedAnswerSeeds();
    writeSourceSeeds();
    writeAlternativesSeeds();
    writePeResourceSeeds(writeSeed);
    return 0;
}
