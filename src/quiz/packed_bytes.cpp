#include "packed_bytes.h"

#include <cstdlib>

#include "lzw_codec.h"

namespace {

typedef int (*CodecCall)(const unsigned char *, int, unsigned char **, int *);

// added: what the raw call adds to the bytes written in its reported length.
int runCodec(CodecCall codec, int added, const unsigned char *input, int inputLength, PackedBytes *out)
{
    unsigned char *output = nullptr;
    int reported = 0;
    int result = codec(input, inputLength, &output, &reported);
    if (result != CodecOk) {
        free(output);
        output = nullptr;
        reported = added;
    }
    out->bytes = output;
    out->length = reported - added;
    return result;
}

} // namespace

int unpackBytes(const unsigned char *packed, int packedLength, PackedBytes *out)
{
    return runCodec(lzwUnpack, 2, packed, packedLength, out);
}

int packBytes(const unsigned char *input, int inputLength, PackedBytes *out)
{
    return runCodec(lzwPack, 1, input, inputLength, out);
}

void freePackedBytes(PackedBytes *bytes)
{
    free(bytes->bytes);
    bytes->bytes = nullptr;
    bytes->length = 0;
}
