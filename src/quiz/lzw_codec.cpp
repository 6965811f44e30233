#include "lzw_codec.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

enum {
    MaxStringLength = 4096,     // the longest string either side handles, as the format allows
    StagingSize = 32768,        // the blocks in which packed bytes are handed out on a failure
    SingleByteCodes = 256,
    FirstWidth = 9,
    WidestCode = 32,
    HashSlots = 65536,          // sixteen times the codes: a lookup rarely probes past one slot
    EmptySlot = 0               // no entry has a code below FirstFreeCode
};

// A dictionary string is never copied: it is a view of bytes the call holds
// anyway. The packer's strings lie in the caller's input, the unpacker's in
// its own output, where each entry is the string written before the next one
// plus that next string's first byte.
struct StringView {
    uint32_t start;             // offset of its first byte
    uint16_t length;            // bytes of the string, 1..MaxStringLength
};

// The working state of one lzwPack call.
struct LzwPacker {
    StringView entries[MaxCodes];   // codes 259..nextCode-1, in the input
    // The dictionary search: entry wc is filed under (code of w, c), so one
    // probe replaces a comparison with every string of wc's length. The
    // strings are unique, so this finds exactly what a string search would.
    uint32_t slots[HashSlots];      // key << 12 | code, EmptySlot for none
    uint16_t filedSlots[MaxCodes];  // the slots in use, so a reset empties only them
    uint32_t filedCount;            // slots in filedSlots
    // Entry 259 made at a reset is w followed by c for a w from the old
    // dictionary, which may have no code in the new one: it is filed under
    // the code of w only once an entry of that same string is made.
    int orphanWaiting;              // 259 is not filed yet
    uint32_t orphanPrefixStart;     // where its w lies in the input
    uint16_t orphanPrefixLength;    // bytes of its w, 2 or more
    unsigned char orphanLastByte;   // its c
    uint32_t nextCode;              // number the next entry gets, 259..4096
    const unsigned char *input;     // the caller's bytes, only read
    uint32_t inputLength;           // bytes the caller gave, at most 65535
};

// Where the packed bits go. Kept apart from the dictionary, in the packing
// loop's own frame, so that storing a byte through the output pointer does
// not make the compiler reload the state from memory.
struct BitWriter {
    unsigned char *output;          // PackBufferSize bytes, handed to the caller at the end
    uint32_t written;               // packed bytes in output
    uint64_t pending;               // bits not yet part of a byte, in the low pendingBits
    int pendingBits;                // 0..7
    int codeWidth;                  // bits per code now, 9 upward
};

// The working state of one lzwUnpack call.
struct LzwUnpacker {
    StringView entries[MaxCodes];   // codes 259..nextCode-1, in the output
    uint16_t nextCode;              // number the next entry gets, 259..4096
    uint8_t codeWidth;              // bits per code now, 9 upward
    uint8_t bitBuffer;              // pending bits at the top, zeros below them
    uint8_t pendingBits;            // bits of bitBuffer not yet read into a code, 0..7
    const unsigned char *input;     // the caller's bytes, only read
    uint32_t inputPosition;         // next byte to read
    uint32_t inputLength;           // bytes the caller gave, at most 65535
    unsigned char *output;          // UnpackBufferSize bytes, handed to the caller at the end
    int32_t outputLength;           // bytes output so far; w is not among them
    // w, the string still to be output, is kept where it will be output: at
    // outputLength, so the next string lands right behind it. A w that
    // would not fit is not placed; it fails as soon as it would be output.
    uint32_t currentLength;         // bytes of w
    int currentPlaced;              // 0 when w did not fit the output buffer
};

// The counters a caller may read after a call.
int32_t lastInputLength = 0;
int32_t inputConsumed = 0;
int32_t lastPackInputLength = 0;
int32_t lastPackedLength = 0;

// ---- Unpacking ----

// Gives 0 when the input ends inside the code.
int readCode(LzwUnpacker *codec, int width, uint32_t *code)
{
    uint32_t value = codec->bitBuffer >> (8 - codec->pendingBits);
    int needed = width - codec->pendingBits;
    codec->bitBuffer = 0;
    codec->pendingBits = 0;
    while (needed >= 8) {
        if (codec->inputPosition == codec->inputLength)
            return 0;
        value = (value << 8) | codec->input[codec->inputPosition++];
        needed -= 8;
    }
    if (needed > 0) {
        if (codec->inputPosition == codec->inputLength)
            return 0;
        unsigned char byte = codec->input[codec->inputPosition++];
        value = (value << needed) | (byte >> (8 - needed));
        codec->bitBuffer = static_cast<uint8_t>(byte << needed);
        codec->pendingBits = static_cast<uint8_t>(8 - needed);
    }
    *code = value;
    return 1;
}

// Output past the buffer is refused as a bad stream: no stream packed from an
// input this codec accepts unpacks to that much.
int outputCurrentString(LzwUnpacker *codec)
{
    if (!codec->currentPlaced)
        return CodecBadStream;
    codec->outputLength += static_cast<int32_t>(codec->currentLength);
    return CodecOk;
}

// Makes the string of code the new w, right behind the old one. For the code
// just made from w itself its last byte is its first, which this forward
// copy has written by the time it reads it.
void placeCurrentString(LzwUnpacker *codec, uint32_t code)
{
    uint32_t length = code < SingleByteCodes ? 1 : codec->entries[code].length;
    codec->currentLength = length;
    codec->currentPlaced = length <= static_cast<uint32_t>(UnpackBufferSize - codec->outputLength);
    if (!codec->currentPlaced)
        return;
    unsigned char *target = codec->output + codec->outputLength;
    if (code < SingleByteCodes) {
        target[0] = static_cast<unsigned char>(code);
        return;
    }
    const unsigned char *source = codec->output + codec->entries[code].start;
    if (source + length <= target) {
        memcpy(target, source, length);
        return;
    }
    for (uint32_t i = 0; i < length; ++i)
        target[i] = source[i];
}

// Enters w followed by the first byte of code k's string, outputs w, and makes
// the string of k the new w. The new entry is a view of w and the byte behind
// it, which is where the string of k goes.
int takeDictionaryCode(LzwUnpacker *codec, uint32_t code)
{
    // The packer never makes the unpacker enter a code past 4095, and w plus
    // one byte must stay a string the format allows; a stream that asks for
    // either is corrupt.
    if (codec->nextCode >= MaxCodes || codec->currentLength >= MaxStringLength)
        return CodecBadStream;
    int result = outputCurrentString(codec);
    if (result != CodecOk)
        return result;
    StringView *entry = &codec->entries[codec->nextCode];
    entry->start = static_cast<uint32_t>(codec->outputLength) - codec->currentLength;
    entry->length = static_cast<uint16_t>(codec->currentLength + 1);
    ++codec->nextCode;
    placeCurrentString(codec, code);
    return CodecOk;
}

int unpackStream(LzwUnpacker *codec)
{
    uint32_t code;
    if (!readCode(codec, FirstWidth, &code))
        return CodecInputEnded;
    // The first code is always a single byte; only its low bits count.
    placeCurrentString(codec, code & 0xFF);
    for (;;) {
        if (codec->codeWidth > WidestCode)
            return CodecBadStream;
        if (!readCode(codec, codec->codeWidth, &code))
            return CodecBadStream;
        if (code == EndCode)
            return outputCurrentString(codec);
        if (code == ResetCode) {
            codec->nextCode = FirstFreeCode;
            codec->codeWidth = FirstWidth;
        } else if (code == WidenCode) {
            ++codec->codeWidth;
        } else if (code > codec->nextCode) {
            return CodecBadStream;
        } else {
            int result = takeDictionaryCode(codec, code);
            if (result != CodecOk)
                return result;
        }
    }
}

// ---- Packing ----

// Packed bytes go straight into the output buffer. The format gathers them
// in staging blocks of StagingSize and appends a block when the next byte
// comes, so a failed call hands out only the blocks appended by then: the
// first (written - 1) / StagingSize whole blocks.
int32_t bytesMovedOut(uint32_t written)
{
    return written == 0 ? 0 : static_cast<int32_t>((written - 1) / StagingSize * StagingSize);
}

// Appends value in width bits to the pending ones and stores every byte
// completed. Packed output past the buffer is refused as a failed write.
// Away from the end of the buffer a code of up to 25 bits is stored as one
// big-endian word: its last byte holds the pending bits and is stored again,
// whole, by the next code.
inline int writeCode(BitWriter *codec, uint32_t value, int width)
{
    if (width > WidestCode)
        return 0;
    uint64_t bits = (codec->pending << width) | value;
    int count = codec->pendingBits + width;
    if (count <= 32 && codec->written + 4 <= PackBufferSize) {
        uint32_t word = static_cast<uint32_t>(bits << (32 - count));
        unsigned char *target = codec->output + codec->written;
        target[0] = static_cast<unsigned char>(word >> 24);
        target[1] = static_cast<unsigned char>(word >> 16);
        target[2] = static_cast<unsigned char>(word >> 8);
        target[3] = static_cast<unsigned char>(word);
        codec->written += static_cast<uint32_t>(count >> 3);
        count &= 7;
    } else {
        while (count >= 8) {
            if (codec->written >= PackBufferSize)
                return 0;
            count -= 8;
            codec->output[codec->written++] = static_cast<unsigned char>(bits >> count);
        }
    }
    codec->pending = bits & ((1u << count) - 1);
    codec->pendingBits = count;
    return 1;
}

// Writes one 257 for every bit that the code lacks in the current width, then
// the code itself.
inline int writeWidenedCode(BitWriter *codec, uint32_t code)
{
    while ((code >> codec->codeWidth) != 0) {
        if (!writeCode(codec, WidenCode, codec->codeWidth))
            return 0;
        ++codec->codeWidth;
    }
    return writeCode(codec, code, codec->codeWidth);
}

// A slot holds an entry's key (code of w << 8 | c) above its code; the key of
// a code takes 20 bits, the code 12, and no slot in use is 0. The slot is the
// code mixed with the byte by a shift and an exclusive or, which keeps the
// step from one found code to the next short.
inline uint32_t slotOf(uint32_t prefixCode, unsigned char byte)
{
    return ((((prefixCode << 8) | byte) * 0x9E3779B1u) >> 16);
}

// The slot that holds (prefixCode, byte), or the empty one where it would go.
inline uint32_t findSlot(const LzwPacker *codec, uint32_t prefixCode, unsigned char byte)
{
    uint32_t key = (prefixCode << 8) | byte;
    uint32_t slot = slotOf(prefixCode, byte);
    for (;;) {
        uint32_t held = codec->slots[slot];
        if (held == EmptySlot || (held >> 12) == key)
            return slot;
        slot = (slot + 1) & (HashSlots - 1);
    }
}

// At most 4095 entries are filed between two resets, so a free slot is
// always found.
void fileEntry(LzwPacker *codec, uint32_t prefixCode, unsigned char byte, uint32_t code)
{
    uint32_t slot = findSlot(codec, prefixCode, byte);
    codec->slots[slot] = (((prefixCode << 8) | byte) << 12) | code;
    codec->filedSlots[codec->filedCount++] = static_cast<uint16_t>(slot);
}

// Makes entry nextCode: input bytes start..start+length-1, which are the
// string of prefixCode followed by lastByte, filed in the empty slot its
// search ended on. When they are the w of an unfiled 259, 259 is filed under
// the new code.
inline void addEntry(LzwPacker *codec, uint32_t slot, uint32_t start, uint32_t length,
                     uint32_t prefixCode, unsigned char lastByte)
{
    uint32_t code = codec->nextCode;
    codec->entries[code].start = start;
    codec->entries[code].length = static_cast<uint16_t>(length);
    codec->slots[slot] = (((prefixCode << 8) | lastByte) << 12) | code;
    codec->filedSlots[codec->filedCount++] = static_cast<uint16_t>(slot);
    if (codec->orphanWaiting && length == codec->orphanPrefixLength
        && memcmp(codec->input + start, codec->input + codec->orphanPrefixStart, length) == 0) {
        fileEntry(codec, code, codec->orphanLastByte, FirstFreeCode);
        codec->orphanWaiting = 0;
    }
    ++codec->nextCode;
}

// Back to the fixed codes, with the string that did not fit re-entered as 259
// so that the unpacker, one entry behind, rebuilds the same dictionary.
int resetDictionary(LzwPacker *codec, BitWriter *writer, uint32_t start, uint32_t length)
{
    if (!writeCode(writer, ResetCode, writer->codeWidth))
        return CodecWriteFailed;
    codec->nextCode = FirstFreeCode;
    for (uint32_t i = 0; i < codec->filedCount; ++i)
        codec->slots[codec->filedSlots[i]] = EmptySlot;
    codec->filedCount = 0;
    codec->orphanWaiting = 0;
    codec->entries[FirstFreeCode].start = start;
    codec->entries[FirstFreeCode].length = static_cast<uint16_t>(length);
    unsigned char lastByte = codec->input[start + length - 1];
    if (length == 2) {
        fileEntry(codec, codec->input[start], lastByte, FirstFreeCode);
    } else {
        codec->orphanWaiting = 1;
        codec->orphanPrefixStart = start;
        codec->orphanPrefixLength = static_cast<uint16_t>(length - 1);
        codec->orphanLastByte = lastByte;
    }
    ++codec->nextCode;
    writer->codeWidth = FirstWidth;
    return CodecOk;
}

// Enters w followed by byte in the empty slot that its search ended on,
// writes the code of w and, when the dictionary is full, resets it. The entry
// is the input from start, length bytes. No input of at most 65535 bytes
// makes a string as long as the format's limit, but one that did is refused
// here, where strings are made.
int emitCurrentString(LzwPacker *codec, BitWriter *writer, uint32_t slot, uint32_t start,
                      uint32_t length, uint32_t currentCode, unsigned char byte)
{
    if (length >= MaxStringLength)
        return CodecWriteFailed;
    addEntry(codec, slot, start, length, currentCode, byte);
    if (!writeWidenedCode(writer, currentCode))
        return CodecWriteFailed;
    if (codec->nextCode == MaxCodes)
        return resetDictionary(codec, writer, start, length);
    return CodecOk;
}

// w is the input from currentStart up to the byte being read, and
// currentCode its code; a byte that extends w to a known string only moves
// the code on, which is the path taken for most bytes and kept short: one
// slot read when the first slot tried holds the string.
int packInput(LzwPacker *codec, BitWriter *out, uint32_t *consumed)
{
    BitWriter writer = *out;
    uint32_t length = codec->inputLength;
    const unsigned char *input = codec->input;
    const uint32_t *slots = codec->slots;
    int result = CodecOk;
    uint32_t position = 0;
    if (length == 0) {
        result = CodecInputEnded;
    } else {
        uint32_t currentStart = 0;
        uint32_t currentCode = input[0];
        position = 1;
        while (position < length) {
            unsigned char byte = input[position++];
            uint32_t key = (currentCode << 8) | byte;
            uint32_t held = slots[slotOf(currentCode, byte)];
            if ((held >> 12) == key && held != EmptySlot) {
                currentCode = held & (MaxCodes - 1);
                continue;
            }
            uint32_t slot = findSlot(codec, currentCode, byte);
            held = slots[slot];
            if (held != EmptySlot) {
                currentCode = held & (MaxCodes - 1);
                continue;
            }
            result = emitCurrentString(codec, &writer, slot, currentStart, position - currentStart,
                                       currentCode, byte);
            if (result != CodecOk)
                break;
            currentStart = position - 1;
            currentCode = byte;
        }
        if (result == CodecOk
            && (!writeWidenedCode(&writer, currentCode) || !writeCode(&writer, EndCode, writer.codeWidth)))
            result = CodecWriteFailed;
        if (result == CodecOk && writer.pendingBits > 0) {
            if (writer.written >= PackBufferSize)
                result = CodecWriteFailed;
            else
                writer.output[writer.written++] = static_cast<unsigned char>(writer.pending << (8 - writer.pendingBits));
        }
    }
    *consumed = position;
    *out = writer;
    return result;
}

// Null pointers, negative lengths and inputs past the 16-bit cursor are
// refused before anything is set up or counted.
int acceptableCall(const unsigned char *input, int inputLength, unsigned char **output,
                   int *reportedLength)
{
    if (!output || !reportedLength)
        return 0;
    *output = nullptr;
    *reportedLength = 0;
    if (inputLength < 0 || inputLength > MaxCodecInput)
        return 0;
    return input || inputLength == 0;
}

} // namespace

int lzwUnpack(const unsigned char *packed, int packedLength,
              unsigned char **output, int *reportedLength)
{
    if (!acceptableCall(packed, packedLength, output, reportedLength))
        return CodecBadStream;
    LzwUnpacker *codec = static_cast<LzwUnpacker *>(calloc(1, sizeof(LzwUnpacker)));
    if (!codec)
        return CodecNoMemory;
    codec->nextCode = FirstFreeCode;
    codec->codeWidth = FirstWidth;
    codec->input = packed;
    codec->inputLength = static_cast<uint32_t>(packedLength);
    lastInputLength = packedLength;
    inputConsumed = 0;
    codec->output = static_cast<unsigned char *>(malloc(UnpackBufferSize));
    if (!codec->output) {
        free(codec);
        return CodecNoMemory;
    }
    int result = unpackStream(codec);
    inputConsumed = static_cast<int32_t>(codec->inputPosition);
    *output = codec->output;
    *reportedLength = codec->outputLength + 2;
    free(codec);
    return result;
}

int lzwPack(const unsigned char *input, int inputLength,
            unsigned char **output, int *reportedLength)
{
    if (!acceptableCall(input, inputLength, output, reportedLength))
        return CodecWriteFailed;
    unsigned char *packed = static_cast<unsigned char *>(malloc(PackBufferSize));
    if (!packed)
        return CodecNoMemory;
    LzwPacker *codec = static_cast<LzwPacker *>(malloc(sizeof(LzwPacker)));
    if (!codec) {
        free(packed);
        return CodecNoMemory;
    }
    memset(codec->slots, 0, sizeof codec->slots);
    codec->filedCount = 0;
    codec->orphanWaiting = 0;
    codec->nextCode = FirstFreeCode;
    codec->input = input;
    codec->inputLength = static_cast<uint32_t>(inputLength);
    BitWriter writer = {packed, 0, 0, 0, FirstWidth};
    lastInputLength = inputLength;
    lastPackInputLength = inputLength;
    uint32_t consumed = 0;
    int result = packInput(codec, &writer, &consumed);
    inputConsumed = static_cast<int32_t>(consumed);
    int32_t handedOut = static_cast<int32_t>(writer.written);
    if (result == CodecOk)
        lastPackedLength = handedOut;
    else
        handedOut = bytesMovedOut(writer.written);
    *output = packed;
    *reportedLength = handedOut + 1;
    free(codec);
    return result;
}

int lzwInputLength() { return lastInputLength; }
int lzwInputConsumed() { return inputConsumed; }
int lzwPackInputLength() { return lastPackInputLength; }
int lzwPackedLength() { return lastPackedLength; }
