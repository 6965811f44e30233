// lzwUnpack on arbitrary bytes: every result is one of the documented ones,
// the written length stays within the output buffer, the output is freed on
// every result, and the bytes after the end code change nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_checks.h"
#include "quiz/lzw_codec.h"

namespace {

// Unpacks and checks one call; gives the result, with the output (to free),
// the number of bytes written and of bytes consumed.
int checkedUnpack(const uint8_t *data, size_t size, unsigned char **output, int *written, int *consumed)
{
    LzwResult lzw = {1, -1, -1};
    int result = lzwUnpack(data, static_cast<int>(size), output, &lzw);
    fuzzRequire(result == CodecOk || result == CodecNoMemory || result == CodecInputEnded
                    || result == CodecBadStream,
                "unpack result outside 0, -4, -5, -7");
    fuzzRequire(lzw.status == result, "the result's status differs from the one returned");
    *consumed = lzw.consumed;
    fuzzRequire(*consumed >= 0 && static_cast<size_t>(*consumed) <= size, "consumed count outside the input");
    if (!*output) {
        fuzzRequire(lzw.written == 0 && lzw.consumed == 0, "no output but bytes written or read");
        fuzzRequire(result != CodecOk && result != CodecInputEnded, "success without output");
        *written = 0;
        return result;
    }
    *written = lzw.written;
    fuzzRequire(*written >= 0 && *written <= UnpackBufferSize, "written length outside the buffer");
    fuzzRequire(result != CodecInputEnded || *written == 0, "output although the first code was cut");
    // Reading every written byte lets AddressSanitizer see a length that
    // claims more than was allocated.
    volatile unsigned char sum = 0;
    for (int i = 0; i < *written; ++i)
        sum = static_cast<unsigned char>(sum + (*output)[i]);
    (void)sum;
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    unsigned char *output = nullptr;
    int written = 0;
    int consumed = 0;
    int result = checkedUnpack(data, size, &output, &written, &consumed);
    if (size > MaxCodecInput)
        fuzzRequire(result == CodecBadStream && !output, "input past 65535 bytes not refused");
    if (result == CodecOk) {
        // Nothing after the end code is read: the consumed prefix alone
        // unpacks to the same bytes.
        fuzzRequire(consumed >= 3, "an end code read from fewer than 3 bytes");
        unsigned char *again = nullptr;
        int writtenAgain = 0;
        int consumedAgain = 0;
        int resultAgain =
            checkedUnpack(data, static_cast<size_t>(consumed), &again, &writtenAgain, &consumedAgain);
        fuzzRequire(resultAgain == CodecOk && writtenAgain == written && consumedAgain == consumed
                        && memcmp(again, output, static_cast<size_t>(written)) == 0,
                    "the consumed prefix unpacks differently");
        free(again);
    }
    free(output);
    return 0;
}
