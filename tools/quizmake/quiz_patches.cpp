/*
 * Serializes a quiz record into its resources and packs each one, or unpacks a stream again. Each
 * resource is measured before and after packing, because the limit holds for both forms. Packing
 * failures go to the report with no line or field, while unpacking only returns its status.
 */
#include "quiz_patches.h"

#include "maker_messages.h"
#include "quiz/packed_string.h"
#include "quiz/quiz_alternatives.h"
#include "quiz/platform_seam.h"
#include "quiz/quiz_data.h"

namespace {

// Needs a size above MaxCodecInput: the subtraction is unsigned and would wrap to a huge number.
// With a limit of 65535, 65540 gives "5".
std::string bytesOver(size_t size)
{
    return std::to_string(size - MaxCodecInput);
}

// Packs one resource's bytes; what names it in messages ("the quiz", "the
// codes").
int packOne(const std::string &bytes, MessageId what, const std::string &sourceName, std::string *packed,
            MakerReport *report)
{
    std::string name = message(what), most = std::to_string(MaxCodecInput);
    if (bytes.size() > MaxCodecInput) {
        reportError(report, sourceName, 0, "",
                    message(MessageDataTooLarge,
                            {name, bytesOver(bytes.size()), std::to_string(bytes.size()), most}));
        return 0;
    }
    // The length is checked above, so the codec refuses nothing but packed
    // data past its buffer.
    std::string out;
    int result = packString(bytes, &out);
    // Lack of memory is shown here and also falls into the general branch below, which reports its
    // number.
    if (result == CodecNoMemory)
        showNoMemoryMessage();
    int ok = 0;
    if (result == CodecWriteFailed) {
        reportError(report, sourceName, 0, "",
                    message(MessagePackedPastBuffer,
                            {name, bytesOver(PackBufferSize), std::to_string(PackBufferSize), most}));
    } else if (result != CodecOk) {
        reportError(report, sourceName, 0, "", message(MessageNotPacked, {name, std::to_string(result)}));
    } else if (out.size() > MaxCodecInput) {
        reportError(
            report, sourceName, 0, "",
            message(MessagePackedTooLarge, {name, bytesOver(out.size()), std::to_string(out.size()), most}));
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
    // Each result is kept and combined only at the end, so a failure in one resource doesn't hide
    // those of the others.
    int quizOk =
        packOne(serializeQuizData(quiz), MessagePackedQuizName, sourceName, &patches->quizData, report);
    int codesOk =
        packOne(serializeQuizCodes(quiz), MessagePackedCodesName, sourceName, &patches->codeData, report);
    std::string alternatives = serializeQuizAlternatives(quiz);
    // packOne writes its target only on success and is skipped when there are no alternatives, so
    // earlier bytes must go first.
    patches->alternativesData.clear();
    int alternativesOk = alternatives.empty()
                         || packOne(alternatives, MessagePackedAlternativesName, sourceName,
                                    &patches->alternativesData, report);
    return quizOk && codesOk && alternativesOk;
}

int unpackPatch(const std::string &packed, std::string *bytes)
{
    int result = unpackString(packed, bytes);
    if (result == CodecNoMemory)
        showNoMemoryMessage();
    return result == CodecOk;
}
