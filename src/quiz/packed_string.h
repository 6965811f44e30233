// The codec on std::string, for quizmake and the tests (the player itself
// keeps to PackedBytes and fixed buffers).
#pragma once

#include <string>

#include "lzw_codec.h"
#include "packed_bytes.h"

namespace packed_string_detail {

typedef int (*BytesCall)(const unsigned char *, int, PackedBytes *);

// A string too long for the codec is given as one byte past its limit, so
// the codec refuses it instead of reading a length cut to an int.
inline int run(BytesCall call, const std::string &input, std::string *out)
{
    int length = input.size() > MaxCodecInput ? MaxCodecInput + 1 : static_cast<int>(input.size());
    PackedBytes bytes;
    int result = call(reinterpret_cast<const unsigned char *>(input.data()), length, &bytes);
    if (result == CodecOk)
        out->assign(reinterpret_cast<const char *>(bytes.bytes), static_cast<size_t>(bytes.length));
    else
        out->clear();
    freePackedBytes(&bytes);
    return result;
}

} // namespace packed_string_detail

// The codec's result; *out holds the bytes on CodecOk and is empty otherwise.
inline int packString(const std::string &bytes, std::string *out)
{
    return packed_string_detail::run(packBytes, bytes, out);
}

inline int unpackString(const std::string &packed, std::string *out)
{
    return packed_string_detail::run(unpackBytes, packed, out);
}

// The bytes alone, empty when the codec refused them.
inline std::string packedString(const std::string &bytes)
{
    std::string out;
    packString(bytes, &out);
    return out;
}

inline std::string unpackedString(const std::string &packed)
{
    std::string out;
    unpackString(packed, &out);
    return out;
}
