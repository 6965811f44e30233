/*
 * Adapts both codec directions to one contract: runCodec makes the call, then keeps the buffer on
 * CodecOk or frees it on failure, so its callers see complete output or none.
 */
#include "packed_bytes.h"

#include <cstdlib>

#include "lzw_codec.h"

namespace {

typedef int (*CodecCall)(const unsigned char *, int, unsigned char **, LzwResult *);

int runCodec(CodecCall codec, const unsigned char *input, int inputLength, PackedBytes *out)
{
    unsigned char *output = nullptr;
    LzwResult result;
    int status = codec(input, inputLength, &output, &result);
    // A failed call may still hand out a buffer with part of the output; free also accepts the
    // null left otherwise.
    if (status != CodecOk) {
        free(output);
        output = nullptr;
        result.written = 0;
    }
    out->bytes = output;
    out->length = result.written;
    return status;
}

} // namespace

int unpackBytes(const unsigned char *packed, int packedLength, PackedBytes *out)
{
    return runCodec(lzwUnpack, packed, packedLength, out);
}

int packBytes(const unsigned char *input, int inputLength, PackedBytes *out)
{
    return runCodec(lzwPack, input, inputLength, out);
}

void freePackedBytes(PackedBytes *bytes)
{
    free(bytes->bytes);
    bytes->bytes = nullptr;
    bytes->length = 0;
}
