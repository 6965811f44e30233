// The codec as it was before its dictionary search was hashed and its
// strings became views: a straightforward reading of the format, kept only
// so that the test can hold the real codec to the same bytes, results,
// lengths written and bytes consumed on many inputs.
#include "lzw_codec_reference.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "quiz/lzw_codec.h"
#include "quiz/platform_seam.h"

namespace lzw_reference {

namespace {

enum {
    StringBufferSize = 4096, // room for w and for w followed by one byte
    StagingSize = 32768,     // packed bytes gathered before a block is appended
    IndexLengths = 4096,     // the index has one list per string length 0..4095
    SingleByteCodes = 256,
    FirstWidth = 9,
    WidestCode = 32
};

enum CodecMode { Packing, Unpacking };

// One dictionary entry: its own copy of the string, so that an entry can be
// replaced after a reset without touching the strings built from it.
struct LzwEntry {
    unsigned char *bytes; // the string, allocated to its exact length; null for 256..258 and unmade codes
    uint16_t size;        // bytes allocated for it
    uint16_t length;      // bytes of the string
};

// The whole working state of one call; nothing of it outlives the call.
struct LzwCodec {
    CodecMode mode;               // packing keeps an index and a staging buffer, unpacking does not
    LzwEntry *dictionary;         // MaxCodes entries, codes 0..4095
    uint16_t nextCode;            // number the next entry gets, 259..4096
    uint8_t codeWidth;            // bits per code now, 9 upward
    unsigned char *currentString; // w, StringBufferSize bytes
    uint16_t currentLength;       // bytes of w
    uint16_t currentCode;         // packing: the code of w, kept from the lookup that found it
    unsigned char *scratchString; // w followed by one more byte, StringBufferSize bytes
    uint16_t scratchLength;       // bytes in the scratch string
    uint8_t bitBuffer;            // pending bits at the top, zeros below them
    uint8_t pendingBits;          // bits in bitBuffer not yet part of a byte or code, 0..7
    const unsigned char *input;   // the caller's bytes, only read
    uint16_t inputPosition;       // next byte to read; 16-bit, so inputs stop at 65535 bytes
    uint16_t inputLength;         // bytes the caller gave
    unsigned char *output;        // buffer handed to the caller at the end
    int32_t outputLength;         // bytes written into output
    int32_t inputConsumed;        // input bytes read
    unsigned char *staging;       // packing: StagingSize bytes of finished packed bytes
    uint16_t stagingLength;       // packing: bytes waiting in staging
    uint16_t **indexCodes; // packing: per string length, room for MaxCodes codes, made when first needed
    uint16_t *indexCounts; // packing: codes in each list of indexCodes
};

// Everything below works on a state whose pointers are either null or owned,
// so that one release path fits every result.
void clearCodec(LzwCodec *codec, CodecMode mode)
{
    memset(codec, 0, sizeof *codec);
    codec->mode = mode;
}

int setUpCodec(LzwCodec *codec, const unsigned char *input, int inputLength)
{
    codec->dictionary = static_cast<LzwEntry *>(calloc(MaxCodes, sizeof(LzwEntry)));
    codec->currentString = static_cast<unsigned char *>(malloc(StringBufferSize));
    codec->scratchString = static_cast<unsigned char *>(malloc(StringBufferSize));
    if (!codec->dictionary || !codec->currentString || !codec->scratchString)
        return 0;
    for (int value = 0; value < SingleByteCodes; ++value) {
        LzwEntry *entry = &codec->dictionary[value];
        entry->bytes = static_cast<unsigned char *>(malloc(1));
        if (!entry->bytes)
            return 0;
        entry->bytes[0] = static_cast<unsigned char>(value);
        entry->size = 1;
        entry->length = 1;
    }
    if (codec->mode == Packing) {
        codec->staging = static_cast<unsigned char *>(malloc(StagingSize));
        codec->indexCodes = static_cast<uint16_t **>(calloc(IndexLengths, sizeof(uint16_t *)));
        codec->indexCounts = static_cast<uint16_t *>(calloc(IndexLengths, sizeof(uint16_t)));
        if (!codec->staging || !codec->indexCodes || !codec->indexCounts)
            return 0;
    }
    codec->nextCode = FirstFreeCode;
    codec->codeWidth = FirstWidth;
    codec->input = input;
    codec->inputLength = static_cast<uint16_t>(inputLength);
    return 1;
}

// Releases all but the output buffer, which belongs to the caller from here on.
void releaseCodec(LzwCodec *codec)
{
    if (codec->dictionary) {
        for (int code = 0; code < MaxCodes; ++code)
            free(codec->dictionary[code].bytes);
        free(codec->dictionary);
    }
    if (codec->indexCodes) {
        for (int length = 0; length < IndexLengths; ++length)
            free(codec->indexCodes[length]);
        free(codec->indexCodes);
    }
    free(codec->indexCounts);
    free(codec->staging);
    free(codec->currentString);
    free(codec->scratchString);
    clearCodec(codec, codec->mode);
}

// Gives 0 when the input has ended. The position is checked before it moves,
// so a 65535-byte input ends with the position at 65535 instead of wrapping.
int readInputByte(LzwCodec *codec, unsigned char *byte)
{
    if (codec->inputPosition == codec->inputLength)
        return 0;
    *byte = codec->input[codec->inputPosition];
    ++codec->inputPosition;
    ++codec->inputConsumed;
    return 1;
}

// Makes entry nextCode from the scratch string. Gives 0 only when memory ran
// out; callers make sure that nextCode is below MaxCodes and that the string
// fits the index before they call.
int addEntry(LzwCodec *codec)
{
    uint16_t code = codec->nextCode;
    uint16_t length = codec->scratchLength;
    LzwEntry *entry = &codec->dictionary[code];
    free(entry->bytes);
    entry->bytes = static_cast<unsigned char *>(malloc(length));
    entry->size = 0;
    entry->length = 0;
    if (!entry->bytes)
        return 0;
    memcpy(entry->bytes, codec->scratchString, length);
    entry->size = length;
    entry->length = length;
    if (codec->mode == Packing) {
        if (!codec->indexCodes[length]) {
            codec->indexCodes[length] = static_cast<uint16_t *>(malloc(MaxCodes * sizeof(uint16_t)));
            if (!codec->indexCodes[length])
                return 0;
        }
        codec->indexCodes[length][codec->indexCounts[length]] = code;
        ++codec->indexCounts[length];
    }
    ++codec->nextCode;
    return 1;
}

// ---- Unpacking ----

// Gives 0 when the input ends inside the code.
int readCode(LzwCodec *codec, int width, uint32_t *code)
{
    uint32_t value = codec->bitBuffer >> (8 - codec->pendingBits);
    int needed = width - codec->pendingBits;
    unsigned char byte;
    codec->bitBuffer = 0;
    codec->pendingBits = 0;
    while (needed >= 8) {
        if (!readInputByte(codec, &byte))
            return 0;
        value = (value << 8) | byte;
        needed -= 8;
    }
    if (needed > 0) {
        if (!readInputByte(codec, &byte))
            return 0;
        value = (value << needed) | (byte >> (8 - needed));
        codec->bitBuffer = static_cast<uint8_t>(byte << needed);
        codec->pendingBits = static_cast<uint8_t>(8 - needed);
    }
    *code = value;
    return 1;
}

// Output past the buffer is refused as a bad stream: no stream packed from an
// input this codec accepts unpacks to that much.
int appendCurrentString(LzwCodec *codec)
{
    if (codec->currentLength > UnpackBufferSize - codec->outputLength)
        return CodecBadStream;
    memcpy(codec->output + codec->outputLength, codec->currentString, codec->currentLength);
    codec->outputLength += codec->currentLength;
    return CodecOk;
}

// Enters w followed by the first byte of code k's string, outputs w, and makes
// the string of k the new w.
int takeDictionaryCode(LzwCodec *codec, uint32_t code)
{
    // The packer never makes the unpacker enter a code past 4095, and w plus
    // one byte must fit the string buffers; a stream that asks for either is
    // corrupt.
    if (codec->nextCode >= MaxCodes || codec->currentLength >= StringBufferSize)
        return CodecBadStream;
    unsigned char firstByte =
        code == codec->nextCode ? codec->currentString[0] : codec->dictionary[code].bytes[0];
    memcpy(codec->scratchString, codec->currentString, codec->currentLength);
    codec->scratchString[codec->currentLength] = firstByte;
    codec->scratchLength = static_cast<uint16_t>(codec->currentLength + 1);
    if (!addEntry(codec))
        return CodecNoMemory;
    int result = appendCurrentString(codec);
    if (result != CodecOk)
        return result;
    const LzwEntry *entry = &codec->dictionary[code];
    memcpy(codec->currentString, entry->bytes, entry->length);
    codec->currentLength = entry->length;
    return CodecOk;
}

int unpackStream(LzwCodec *codec)
{
    uint32_t code;
    if (!readCode(codec, FirstWidth, &code))
        return CodecInputEnded;
    // The first code is always a single byte; only its low bits count.
    codec->currentString[0] = static_cast<unsigned char>(code & 0xFF);
    codec->currentLength = 1;
    for (;;) {
        if (codec->codeWidth > WidestCode)
            return CodecBadStream;
        if (!readCode(codec, codec->codeWidth, &code))
            return CodecBadStream;
        if (code == EndCode)
            return appendCurrentString(codec);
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
int storeByte(LzwCodec *codec, unsigned char byte)
{
    if (codec->outputLength + codec->stagingLength >= PackBufferSize)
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

int writeCode(LzwCodec *codec, uint32_t value, int width)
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
int writeWidenedCode(LzwCodec *codec, uint32_t code)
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

// Gives the code of the scratch string, or -1. Only strings of its length are
// compared; single bytes never come here.
int findScratchString(const LzwCodec *codec)
{
    uint16_t length = codec->scratchLength;
    const uint16_t *codes = codec->indexCodes[length];
    int count = codec->indexCounts[length];
    const unsigned char *wanted = codec->scratchString;
    for (int i = 0; i < count; ++i) {
        const unsigned char *bytes = codec->dictionary[codes[i]].bytes;
        if (bytes[length - 1] == wanted[length - 1] && memcmp(bytes, wanted, length) == 0)
            return codes[i];
    }
    return -1;
}

void swapStrings(LzwCodec *codec)
{
    unsigned char *bytes = codec->currentString;
    codec->currentString = codec->scratchString;
    codec->scratchString = bytes;
    uint16_t length = codec->currentLength;
    codec->currentLength = codec->scratchLength;
    codec->scratchLength = length;
}

void startString(LzwCodec *codec, unsigned char byte)
{
    codec->currentString[0] = byte;
    codec->currentLength = 1;
    codec->currentCode = byte;
}

// Back to the fixed codes, with the string that did not fit re-entered as 259
// so that the unpacker, one entry behind, rebuilds the same dictionary.
int resetDictionary(LzwCodec *codec)
{
    if (!writeCode(codec, ResetCode, codec->codeWidth))
        return CodecWriteFailed;
    codec->nextCode = FirstFreeCode;
    memset(codec->indexCounts, 0, IndexLengths * sizeof(uint16_t));
    if (!addEntry(codec))
        return CodecNoMemory;
    codec->codeWidth = FirstWidth;
    return CodecOk;
}

// Enters w followed by c, writes the code of w and starts a new w at c.
int emitCurrentString(LzwCodec *codec, unsigned char byte)
{
    if (!addEntry(codec))
        return CodecNoMemory;
    if (!writeWidenedCode(codec, codec->currentCode))
        return CodecWriteFailed;
    startString(codec, byte);
    if (codec->nextCode == MaxCodes)
        return resetDictionary(codec);
    return CodecOk;
}

int packInput(LzwCodec *codec)
{
    unsigned char byte;
    if (!readInputByte(codec, &byte))
        return CodecInputEnded;
    startString(codec, byte);
    while (readInputByte(codec, &byte)) {
        // A string is indexed by its length; one that would not fit the index
        // cannot come from an input of at most 65535 bytes.
        if (codec->currentLength >= IndexLengths - 1)
            return CodecWriteFailed;
        memcpy(codec->scratchString, codec->currentString, codec->currentLength);
        codec->scratchString[codec->currentLength] = byte;
        codec->scratchLength = static_cast<uint16_t>(codec->currentLength + 1);
        int found = findScratchString(codec);
        if (found >= 0) {
            swapStrings(codec);
            codec->currentCode = static_cast<uint16_t>(found);
            continue;
        }
        int result = emitCurrentString(codec, byte);
        if (result != CodecOk)
            return result;
    }
    if (!writeWidenedCode(codec, codec->currentCode) || !writeCode(codec, EndCode, codec->codeWidth))
        return CodecWriteFailed;
    if (codec->pendingBits > 0 && !storeByte(codec, codec->bitBuffer))
        return CodecWriteFailed;
    return CodecOk;
}

// Appends what staging still holds at the end; storeByte has kept it within
// the buffer.
void flushStaging(LzwCodec *codec)
{
    memcpy(codec->output + codec->outputLength, codec->staging, codec->stagingLength);
    codec->outputLength += codec->stagingLength;
    codec->stagingLength = 0;
}

void showNoMemory()
{
    showMessage("Impossible d'allouer la memoire", "information");
}

// Null pointers, negative lengths and inputs past the 16-bit cursor are
// refused before anything is set up or read.
int acceptableCall(const unsigned char *input, int inputLength, unsigned char **output, LzwResult *result,
                   int refusal)
{
    if (!output || !result)
        return 0;
    *output = nullptr;
    *result = LzwResult {refusal, 0, 0};
    if (inputLength < 0 || inputLength > MaxCodecInput)
        return 0;
    return input || inputLength == 0;
}

} // namespace

int finish(LzwResult *result, int status, const LzwCodec *codec)
{
    result->status = status;
    result->consumed = codec->inputConsumed;
    result->written = codec->outputLength;
    return status;
}

int referenceUnpack(const unsigned char *packed, int packedLength, unsigned char **output, LzwResult *result)
{
    if (!acceptableCall(packed, packedLength, output, result, CodecBadStream))
        return CodecBadStream;
    LzwCodec codec;
    clearCodec(&codec, Unpacking);
    if (!setUpCodec(&codec, packed, packedLength)) {
        releaseCodec(&codec);
        result->status = CodecNoMemory;
        return CodecNoMemory;
    }
    codec.output = static_cast<unsigned char *>(malloc(UnpackBufferSize));
    if (!codec.output) {
        // Any non-zero result will do for the loader; running out of memory
        // is what happened.
        releaseCodec(&codec);
        showNoMemory();
        result->status = CodecNoMemory;
        return CodecNoMemory;
    }
    int status = unpackStream(&codec);
    *output = codec.output;
    finish(result, status, &codec);
    releaseCodec(&codec);
    return status;
}

int referencePack(const unsigned char *input, int inputLength, unsigned char **output, LzwResult *result)
{
    if (!acceptableCall(input, inputLength, output, result, CodecWriteFailed))
        return CodecWriteFailed;
    unsigned char *packed = static_cast<unsigned char *>(malloc(PackBufferSize));
    if (!packed) {
        // As for unpacking: out of memory, and nothing handed out.
        showNoMemory();
        result->status = CodecNoMemory;
        return CodecNoMemory;
    }
    LzwCodec codec;
    clearCodec(&codec, Packing);
    if (!setUpCodec(&codec, input, inputLength)) {
        releaseCodec(&codec);
        free(packed);
        result->status = CodecNoMemory;
        return CodecNoMemory;
    }
    codec.output = packed;
    // A failed call hands out only the blocks already moved out of staging.
    int status = packInput(&codec);
    if (status == CodecOk)
        flushStaging(&codec);
    *output = codec.output;
    finish(result, status, &codec);
    releaseCodec(&codec);
    return status;
}

} // namespace lzw_reference
