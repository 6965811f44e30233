#include "quiz_patches.h"

#include "quiz/packed_string.h"
#include "quiz/platform_seam.h"
#include "quiz/quiz_data.h"

namespace {

std::string over(size_t size)
{
    return std::to_string(size - MaxCodecInput) + " bytes too large";
}

// Packs one resource's bytes; what names it in messages is "the quiz" or
// "the codes".
int packOne(const std::string &bytes, const char *what, const std::string &sourceName, std::string *packed,
            MakerReport *report)
{
    std::string name = what;
    if (bytes.size() > MaxCodecInput) {
        reportError(
            report, sourceName, 0, "",
            name + " is " + over(bytes.size()) + ": its data comes to " + std::to_string(bytes.size())
                + " bytes and the player reads at most 65535 (shorten the texts or make fewer questions)");
        return 0;
    }
    // The length is checked above, so the codec refuses nothing but packed
    // data past its buffer.
    std::string out;
    int result = packString(bytes, &out);
    if (result == CodecNoMemory)
        showNoMemoryMessage();
    int ok = 0;
    if (result == CodecWriteFailed) {
        reportError(report, sourceName, 0, "",
                    name + " is " + over(PackBufferSize) + " or more once packed: its packed data passes "
                        + std::to_string(PackBufferSize) + " bytes and the player reads at most 65535");
    } else if (result != CodecOk) {
        reportError(report, sourceName, 0, "",
                    name + " could not be packed (result " + std::to_string(result) + ")");
    } else if (out.size() > MaxCodecInput) {
        reportError(report, sourceName, 0, "",
                    name + " is " + over(out.size()) + " once packed: its packed data comes to "
                        + std::to_string(out.size()) + " bytes and the player reads at most 65535");
    } else {
        *packed = out;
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
    int result = unpackString(packed, bytes);
    if (result == CodecNoMemory)
        showNoMemoryMessage();
    return result == CodecOk;
}
