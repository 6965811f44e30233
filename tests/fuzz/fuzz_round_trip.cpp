// lzwPack then lzwUnpack on arbitrary bytes (run with -max_len=65535): what
// packs unpacks to the same bytes; what cannot fit the 80000-byte packed
// buffer is refused with CodecWriteFailed and only the blocks already moved
// out of staging. AddressSanitizer watches the packer's buffer itself; the
// packed stream is copied into a block of its exact length before it is
// unpacked, so the unpacker can't read past it unseen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz_checks.h"
#include "quiz/lzw_codec.h"
#include "quiz/packed_bytes.h"

namespace {

enum { StagingBlock = 32768 };

void checkUnpacksBack(const unsigned char *packed, int packedLength, const uint8_t *data, size_t size)
{
    std::unique_ptr<unsigned char[]> exact(new unsigned char[packedLength]);
    memcpy(exact.get(), packed, static_cast<size_t>(packedLength));
    PackedBytes unpacked;
    int result = unpackBytes(exact.get(), packedLength, &unpacked);
    fuzzRequire(result == CodecOk, "a packed stream does not unpack");
    fuzzRequire(unpacked.length == static_cast<int>(size) && memcmp(unpacked.bytes, data, size) == 0,
                "unpacked bytes differ from the packed ones");
    freePackedBytes(&unpacked);
}

// The packer accepts streams of up to PackBufferSize bytes, the unpacker
// reads at most MaxCodecInput: a stream in between packs but can never be
// unpacked (regressions/round_trip/packs-past-unpack-limit). The unpacker
// must then refuse it cleanly, before reading anything.
void checkUnpackRefuses(const unsigned char *packed, int packedLength)
{
    unsigned char *output = nullptr;
    LzwResult lzw = {1, -1, -1};
    int result = lzwUnpack(packed, packedLength, &output, &lzw);
    fuzzRequire(result == CodecBadStream && lzw.status == result && !output && lzw.written == 0
                    && lzw.consumed == 0,
                "a stream past the unpacker's input limit is not refused cleanly");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    unsigned char *packed = nullptr;
    LzwResult lzw = {1, -1, -1};
    int result = lzwPack(data, static_cast<int>(size), &packed, &lzw);
    fuzzRequire(lzw.status == result, "the result's status differs from the one returned");
    if (size > MaxCodecInput) {
        fuzzRequire(result == CodecWriteFailed && !packed, "input past 65535 bytes not refused");
        return 0;
    }
    fuzzRequire(packed != nullptr, "no packed buffer handed out");
    int written = lzw.written;
    fuzzRequire(written >= 0 && written <= PackBufferSize, "written length outside the packed buffer");
    fuzzRequire(lzw.consumed >= 0 && lzw.consumed <= static_cast<int>(size),
                "consumed count outside the input");
    if (size == 0) {
        fuzzRequire(result == CodecInputEnded && written == 0, "empty input not refused with -5");
    } else if (result == CodecOk) {
        fuzzRequire(lzw.consumed == static_cast<int>(size), "a packed input not wholly consumed");
        if (written <= MaxCodecInput)
            checkUnpacksBack(packed, written, data, size);
        else
            checkUnpackRefuses(packed, written);
    } else {
        fuzzRequire(result == CodecWriteFailed, "pack result other than 0, -5 or -6");
        fuzzRequire(written % StagingBlock == 0, "a refused pack handed out a partial block");
    }
    free(packed);
    return 0;
}
