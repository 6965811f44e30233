// parseQuizData and parseQuizCodes on arbitrary unpacked bytes. The quiz
// parse takes the whole input; the code parse takes its count from byte 0
// (as a signed byte, so that negative counts and counts above 90 come up
// too) and its lines from the rest.
#include <cstddef>
#include <cstdint>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    parseAndCheckQuiz(data, size);
    if (size > 0)
        parseAndCheckCodes(static_cast<signed char>(data[0]), data + 1, size - 1);
    return 0;
}
