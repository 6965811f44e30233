#include "quiz_patches.h"

#include <cstdlib>

#include "quiz/lzw_codec.h"
#include "quiz/quiz_data.h"

namespace {

// The buffer the codec allocates for its output, freed on every path.
struct CodecOutput {
    unsigned char *bytes = nullptr;

    CodecOutput() = default;
    ~CodecOutput() { free(bytes); }
    CodecOutput(const CodecOutput &) = delete;
    CodecOutput &operator=(const CodecOutput &) = delete;
};

std::string over(size_t size)
{
    return std::to_string(size - MaxCodecInput) + " bytes too large";
}

// Packs one resource's bytes; what names it in messages is "the quiz" or
// "the codes".
int packOne(const std::string &bytes, const char *what, const std::string &sourceName,
            std::string *packed, MakerReport *report)
{
    std::string name = what;
    if (bytes.size() > MaxCodecInput) {
        reportError(report, sourceName, 0, "",
                    name + " is " + over(bytes.size()) + ": its data comes to " + std::to_string(bytes.size())
                        + " bytes and the player reads at most 65535 (shorten the texts or make fewer questions)");
        return 0;
    }
    CodecOutput output;
    int reported = 0;
    int result = lzwPack(reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<int>(bytes.size()),
                         &output.bytes, &reported);
    int ok = 0;
    if (result == CodecWriteFailed && output.bytes) {
        reportError(report, sourceName, 0, "",
                    name + " is " + over(PackBufferSize) + " or more once packed: its packed data passes "
                        + std::to_string(PackBufferSize) + " bytes and the player reads at most 65535");
    } else if (result != CodecOk) {
        reportError(report, sourceName, 0, "", name + " could not be packed (result " + std::to_string(result) + ")");
    } else if (reported - 1 > MaxCodecInput) {
        reportError(report, sourceName, 0, "",
                    name + " is " + over(reported - 1) + " once packed: its packed data comes to "
                        + std::to_string(reported - 1) + " bytes and the player reads at most 65535");
    } else {
        packed->assign(reinterpret_cast<char *>(output.bytes), reported - 1);
        ok = 1;
    }
    return ok;
}

} // namespace

int packQuizPatches(const Quiz *quiz, const std::string &sourceName, QuizPatches *patches,
                    MakerReport *report)
{
    int quizOk = packOne(serializeQuizData(quiz), "the quiz", sourceName, &patches->quizData, report);
    int codesOk = packOne(serializeQuizCodes(quiz), "the codes", sourceName, &patches->codeData, report);
    return quizOk && codesOk;
}

int unpackPatch(const std::string &packed, std::string *bytes)
{
    CodecOutput output;
    int reported = 0;
    int result = lzwUnpack(reinterpret_cast<const unsigned char *>(packed.data()), static_cast<int>(packed.size()),
                           &output.bytes, &reported);
    if (result == CodecOk)
        bytes->assign(reinterpret_cast<char *>(output.bytes), reported - 2);
    return result == CodecOk;
}
