// Little-endian reads and writes inside a byte block of known size, for the
// PE reader and writer. Offset and length are checked against the limit in
// 64 bits, so no sum of untrusted numbers can wrap.
#pragma once

#include <cstddef>
#include <cstdint>

inline int peFits(uint64_t offset, uint64_t length, uint64_t limit)
{
    return offset <= limit && length <= limit - offset;
}

inline int peRead16(const unsigned char *bytes, size_t size, uint64_t offset, uint32_t *value)
{
    if (!peFits(offset, 2, size))
        return 0;
    *value = bytes[offset] | (bytes[offset + 1] << 8);
    return 1;
}

inline int peRead32(const unsigned char *bytes, size_t size, uint64_t offset, uint32_t *value)
{
    if (!peFits(offset, 4, size))
        return 0;
    *value = static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8)
             | (static_cast<uint32_t>(bytes[offset + 2]) << 16)
             | (static_cast<uint32_t>(bytes[offset + 3]) << 24);
    return 1;
}

// Writes inside a block the caller sized: offset + 2 (or 4) <= its size.
inline void pePut16(unsigned char *bytes, size_t offset, uint32_t value)
{
    bytes[offset] = static_cast<unsigned char>(value & 0xFF);
    bytes[offset + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

inline void pePut32(unsigned char *bytes, size_t offset, uint32_t value)
{
    pePut16(bytes, offset, value & 0xFFFF);
    pePut16(bytes, offset + 2, value >> 16);
}
