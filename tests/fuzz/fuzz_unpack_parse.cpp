// What the loader does with a PATCH resource: unpack, then parse the
// unpacked bytes as a quiz and, when that is accepted, the same bytes as its
// codes. The unpacked bytes are copied into a block of their exact length so
// that a parser reading past them is caught, not hidden by the rest of the
// 120000-byte output buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_checks.h"
#include "quiz/lzw_codec.h"
#include "quiz/packed_bytes.h"
#include "quiz/quiz_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PackedBytes unpacked;
    int result = unpackBytes(data, static_cast<int>(size), &unpacked);
    if (result == CodecOk) {
        size_t length = static_cast<size_t>(unpacked.length);
        std::unique_ptr<unsigned char[]> exact(new unsigned char[length ? length : 1]);
        memcpy(exact.get(), unpacked.bytes, length);
        Quiz quiz;
        initQuiz(&quiz);
        if (parseQuizData(&quiz, exact.get(), static_cast<int>(length))) {
            checkParsedQuiz(&quiz, exact.get(), length);
            parseAndCheckCodes(quiz.questionCount, exact.get(), length);
        } else {
            checkUntouchedQuiz(&quiz);
        }
        freeQuestions(&quiz);
    }
    freePackedBytes(&unpacked);
    return 0;
}
