#include "lzw_codec.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform_seam.h"

namespace {

enum {
    MaxStringLength = 4096,     // the longest string either side handles, as the format allows
    StagingSize = 32768,        // packed bytes gathered before a block is appended
    SingleByteCodes = 256,
    FirstWidth = 9,
    WidestCode = 32,
    HashSlots = 8192,           // twice the codes: a lookup rarely probes past one slot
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
    // The dictionary search: entry wc is found under (code of w, c), so one
    // probe replaces a comparison with every string of wc's length. The
    // strings are unique, so this finds exactly what a string search would.
    uint32_t slotKeys[HashSlots];   // (code of w << 8) | c of the entry in slotCodes
    uint16_t slotCodes[HashSlots];  // the entry's code, EmptySlot for none
    // Entry 259 made at a reset is w followed by c for a w from the old
    // dictionary, which may have no code in the new one: it is filed under
    // the code of w only once an entry of that same string is made.
    int orphanWaiting;              // 259 is not filed yet
    uint32_t orphanPrefixStart;     // where its w lies in the input
    uint16_t orphanPrefixLength;    // bytes of its w, 2 or more
    unsigned char orphanLastByte;   // its c
    uint16_t nextCode;              // number the next entry gets, 259..4096
    uint8_t codeWidth;              // bits per code now, 9 upward
    uint8_t bitBuffer;              // pending bits at the top, zeros below them
    uint8_t pendingBits;            // bits in bitBuffer not yet part of a byte, 0..7
    const unsigned char *input;     // the caller's bytes, only read
    uint32_t inputLength;           // bytes the caller gave, at most 65535
    unsigned char *output;          // PackBufferSize bytes, handed to the caller at the end
    int32_t outputLength;           // bytes moved out of staging into output
    unsigned char staging[StagingSize]; // finished packed bytes not yet in output
    uint32_t stagingLength;         // bytes waiting in staging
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

// Packed output past the buffer is refused as a failed write; the check
// counts the bytes still in staging so that a block never overruns.
int storeByte(LzwPacker *codec, unsigned char byte)
{
    if (codec->outputLength + static_cast<int32_t>(codec->stagingLength) >= PackBufferSize)
        return 0;
    if (codec->stagingLength == StagingSize) {
        memcpy(codec->output + codec->outputLength, codec->staging, StagingSize);
        codec->outputLength += StagingSize;
        codec->stagingLength = 0;
    }
    codec->staging[codec->stagingLength] = byte;
    ++codec->stagingLength;
    return 1;
}

int writeCode(LzwPacker *codec, uint32_t value, int width)
{
    if (width > WidestCode)
        return 0;
    uint64_t bits = value;
    int room = 8 - codec->pendingBits;
    if (width < room) {
        codec->bitBuffer = static_cast<uint8_t>(codec->bitBuffer | (bits << (room - width)));
        codec->pendingBits = static_cast<uint8_t>(codec->pendingBits + width);
        return 1;
    }
    int remaining = width - room;
    if (!storeByte(codec, static_cast<unsigned char>(codec->bitBuffer | (bits >> remaining))))
        return 0;
    while (remaining >= 8) {
        remaining -= 8;
        if (!storeByte(codec, static_cast<unsigned char>(bits >> remaining)))
            return 0;
    }
    codec->bitBuffer = static_cast<uint8_t>(bits << (8 - remaining));
    codec->pendingBits = static_cast<uint8_t>(remaining);
    return 1;
}

// Writes one 257 for every bit that the code lacks in the current width, then
// the code itself.
int writeWidenedCode(LzwPacker *codec, uint32_t code)
{
    uint64_t lacking = static_cast<uint64_t>(code) >> codec->codeWidth;
    while (lacking != 0) {
        if (!writeCode(codec, WidenCode, codec->codeWidth))
            return 0;
        ++codec->codeWidth;
        lacking >>= 1;
    }
    return writeCode(codec, code, codec->codeWidth);
}

uint32_t slotOf(uint32_t key)
{
    return (key * 0x9E3779B1u) >> 19;   // the top 13 bits: HashSlots slots
}

// The entry filed under (code of w, c), or EmptySlot.
uint16_t findEntry(const LzwPacker *codec, uint32_t key)
{
    uint32_t slot = slotOf(key);
    while (codec->slotCodes[slot] != EmptySlot) {
        if (codec->slotKeys[slot] == key)
            return codec->slotCodes[slot];
        slot = (slot + 1) & (HashSlots - 1);
    }
    return EmptySlot;
}

// At most 4095 entries are filed between two resets, so a free slot is
// always found.
void fileEntry(LzwPacker *codec, uint32_t key, uint16_t code)
{
    uint32_t slot = slotOf(key);
    while (codec->slotCodes[slot] != EmptySlot)
        slot = (slot + 1) & (HashSlots - 1);
    codec->slotKeys[slot] = key;
    codec->slotCodes[slot] = code;
}

uint32_t keyOf(uint32_t prefixCode, unsigned char byte)
{
    return (prefixCode << 8) | byte;
}

// Makes entry nextCode: input bytes start..start+length-1, which are the
// string of prefixCode followed by lastByte. When they are the w of an
// unfiled 259, 259 is filed under the new code.
void addEntry(LzwPacker *codec, uint32_t start, uint32_t length, uint32_t prefixCode,
              unsigned char lastByte)
{
    uint16_t code = codec->nextCode;
    codec->entries[code].start = start;
    codec->entries[code].length = static_cast<uint16_t>(length);
    fileEntry(codec, keyOf(prefixCode, lastByte), code);
    if (codec->orphanWaiting && length == codec->orphanPrefixLength
        && memcmp(codec->input + start, codec->input + codec->orphanPrefixStart, length) == 0) {
        fileEntry(codec, keyOf(code, codec->orphanLastByte), FirstFreeCode);
        codec->orphanWaiting = 0;
    }
    ++codec->nextCode;
}

// Back to the fixed codes, with the string that did not fit re-entered as 259
// so that the unpacker, one entry behind, rebuilds the same dictionary.
int resetDictionary(LzwPacker *codec, uint32_t start, uint32_t length)
{
    if (!writeCode(codec, ResetCode, codec->codeWidth))
        return CodecWriteFailed;
    codec->nextCode = FirstFreeCode;
    memset(codec->slotCodes, 0, sizeof codec->slotCodes);
    codec->orphanWaiting = 0;
    codec->entries[FirstFreeCode].start = start;
    codec->entries[FirstFreeCode].length = static_cast<uint16_t>(length);
    unsigned char lastByte = codec->input[start + length - 1];
    if (length == 2) {
        fileEntry(codec, keyOf(codec->input[start], lastByte), FirstFreeCode);
    } else {
        codec->orphanWaiting = 1;
        codec->orphanPrefixStart = start;
        codec->orphanPrefixLength = static_cast<uint16_t>(length - 1);
        codec->orphanLastByte = lastByte;
    }
    ++codec->nextCode;
    codec->codeWidth = FirstWidth;
    return CodecOk;
}

// w is the input from currentStart up to the byte being read, and
// currentCode its code; a byte that extends w to a known string only moves
// the code on.
int packInput(LzwPacker *codec)
{
    uint32_t length = codec->inputLength;
    const unsigned char *input = codec->input;
    if (length == 0)
        return CodecInputEnded;
    uint32_t currentStart = 0;
    uint32_t currentCode = input[0];
    uint32_t position = 1;
    inputConsumed = 1;
    while (position < length) {
        unsigned char byte = input[position];
        uint32_t currentLength = position - currentStart;
        ++position;
        inputConsumed = static_cast<int32_t>(position);
        // A string that would not fit the format cannot come from an input
        // of at most 65535 bytes.
        if (currentLength >= MaxStringLength - 1)
            return CodecWriteFailed;
        uint16_t found = findEntry(codec, keyOf(currentCode, byte));
        if (found != EmptySlot) {
            currentCode = found;
            continue;
        }
        addEntry(codec, currentStart, currentLength + 1, currentCode, byte);
        if (!writeWidenedCode(codec, currentCode))
            return CodecWriteFailed;
        if (codec->nextCode == MaxCodes) {
            int result = resetDictionary(codec, currentStart, currentLength + 1);
            if (result != CodecOk)
                return result;
        }
        currentStart = position - 1;
        currentCode = byte;
    }
    if (!writeWidenedCode(codec, currentCode) || !writeCode(codec, EndCode, codec->codeWidth))
        return CodecWriteFailed;
    if (codec->pendingBits > 0 && !storeByte(codec, codec->bitBuffer))
        return CodecWriteFailed;
    return CodecOk;
}

// Appends what staging still holds at the end; storeByte has kept it within
// the buffer.
void flushStaging(LzwPacker *codec)
{
    memcpy(codec->output + codec->outputLength, codec->staging, codec->stagingLength);
    codec->outputLength += static_cast<int32_t>(codec->stagingLength);
    codec->stagingLength = 0;
}

void showNoMemory()
{
    showMessage("Impossible d'allouer la memoire", "information");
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
        // Any non-zero result will do for the loader; running out of memory
        // is what happened.
        free(codec);
        showNoMemory();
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
    if (!packed) {
        // As for unpacking: out of memory, and nothing handed out.
        showNoMemory();
        return CodecNoMemory;
    }
    LzwPacker *codec = static_cast<LzwPacker *>(malloc(sizeof(LzwPacker)));
    if (!codec) {
        free(packed);
        return CodecNoMemory;
    }
    memset(codec->slotCodes, 0, sizeof codec->slotCodes);
    codec->orphanWaiting = 0;
    codec->nextCode = FirstFreeCode;
    codec->codeWidth = FirstWidth;
    codec->bitBuffer = 0;
    codec->pendingBits = 0;
    codec->input = input;
    codec->inputLength = static_cast<uint32_t>(inputLength);
    codec->output = packed;
    codec->outputLength = 0;
    codec->stagingLength = 0;
    lastInputLength = inputLength;
    lastPackInputLength = inputLength;
    inputConsumed = 0;
    // A failed call hands out only the blocks already moved out of staging.
    int result = packInput(codec);
    if (result == CodecOk) {
        flushStaging(codec);
        lastPackedLength = codec->outputLength;
    }
    *output = codec->output;
    *reportedLength = codec->outputLength + 1;
    free(codec);
    return result;
}

int lzwInputLength() { return lastInputLength; }
int lzwInputConsumed() { return inputConsumed; }
int lzwPackInputLength() { return lastPackInputLength; }
int lzwPackedLength() { return lastPackedLength; }
