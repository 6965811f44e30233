// lzwPack against the plain reference codec it replaced (run with
// -max_len=65535): the same result, bytes consumed and written and the same
// packed bytes, on the fuzzer's bytes as they are and on long repeats made
// from them. The packer guesses each next entry from the one a code made
// last where strings are long, and changes loops as the strings change;
// raw bytes seldom make strings that long, so the bytes are also read as
// a recipe of repeated runs, each block one short arithmetic run over and
// over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_checks.h"
#include "lzw_codec_reference.h"
#include "quiz/lzw_codec.h"

namespace {

enum { RecipeStep = 4, BlockUnit = 256 };

typedef int (*CodecCall)(const unsigned char *, int, unsigned char **, LzwResult *);

struct Packed {
    int returned;
    LzwResult result;
    unsigned char *bytes;
};

Packed packWith(CodecCall codec, const unsigned char *data, size_t size)
{
    Packed packed = {0, {1, -1, -1}, nullptr};
    packed.returned = codec(data, static_cast<int>(size), &packed.bytes, &packed.result);
    return packed;
}

void checkSameAsReference(const unsigned char *data, size_t size)
{
    Packed codec = packWith(lzwPack, data, size);
    Packed reference = packWith(lzw_reference::referencePack, data, size);
    fuzzRequire(codec.returned == reference.returned && codec.result.status == reference.result.status,
                "the pack result differs from the reference's");
    fuzzRequire(codec.result.consumed == reference.result.consumed, "bytes consumed differ from the reference's");
    fuzzRequire(codec.result.written == reference.result.written, "bytes written differ from the reference's");
    fuzzRequire((codec.bytes != nullptr) == (reference.bytes != nullptr),
                "a buffer handed out where the reference's is not, or the other way");
    fuzzRequire(codec.result.written <= 0
                    || memcmp(codec.bytes, reference.bytes, static_cast<size_t>(codec.result.written)) == 0,
                "packed bytes differ from the reference's");
    free(codec.bytes);
    free(reference.bytes);
}

// Each 4 bytes of the recipe make a block: its period (1 to 40 values), odd
// step, first value and length (1 to 16 times 256 bytes), up to 65535 bytes.
std::vector<unsigned char> repeatsFromRecipe(const uint8_t *data, size_t size)
{
    std::vector<unsigned char> bytes;
    for (size_t at = 0; at + RecipeStep <= size && bytes.size() < MaxCodecInput; at += RecipeStep) {
        unsigned period = 1 + data[at] % 40;
        unsigned step = 1 | data[at + 1];
        unsigned first = data[at + 2];
        unsigned length = BlockUnit * (1 + data[at + 3] % 16);
        for (unsigned i = 0; i < length && bytes.size() < MaxCodecInput; ++i)
            bytes.push_back(static_cast<unsigned char>(first + step * (i % period)));
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > MaxCodecInput)
        return 0;
    checkSameAsReference(data, size);
    std::vector<unsigned char> repeats = repeatsFromRecipe(data, size);
    if (!repeats.empty())
        checkSameAsReference(repeats.data(), repeats.size());
    return 0;
}
