#include "lzw_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

enum {
    MaxStringLength = 4096, // the longest string either side handles, as the format allows
    StagingSize = 32768,    // the blocks in which packed bytes are handed out on a failure
    SingleByteCodes = 256,
    FirstWidth = 9,
    WidestCode = 32,
    HomeSlots = 8192,     // twice the codes: 32 KB, small enough to stay in the first-level cache
    SpillSlots = 4096,    // room for every entry, though few are spilled
    SlotCodeBits = 12,    // a spilled slot holds its entry's code in its low bits, the key above
    PlainRunBytes = 1024, // input bytes packed by one run of the plain loop, at most
    // Which loop packs the next run. The plain loop hands over to the one
    // that follows each code's last child where its strings were this long
    // on average, and takes over again where they fall below ShortStringBytes
    // or where more than one byte in SharedNodeBytes met a code whose last
    // child was for another byte. A run shorter than JudgedRunBytes (as
    // those just before a reset are) says too little to change loops.
    LongStringBytes = 6,
    ShortStringBytes = 3,
    SharedNodeBytes = 10,
    JudgedRunBytes = 128
};

// No spilled slot in use holds all ones: that would be entry 4095 filed under
// (4095, 255), and 4095 is never w, since the dictionary is reset as soon as
// entry 4095 is made.
const uint32_t EmptySlot = 0xFFFFFFFFu;
const uint32_t NoEntry = 0xFFFFFFFFu;

// A dictionary string is never copied: it is a view of bytes the call holds
// anyway. The packer's strings lie in the caller's input, the unpacker's in
// its own output, where each entry is the string written before the next one
// plus that next string's first byte.
struct StringView {
    uint32_t start;  // offset of its first byte
    uint16_t length; // bytes of the string, 1..MaxStringLength
};

// Entry wc has a home slot worked out from the code of w and c. Filed there,
// it is known by c alone: no other w with the same c has that home. When the
// home is taken it is spilled, with its whole key, to a second table.
struct HomeSlot {
    uint16_t key;  // c, EmptyKey for an empty slot
    uint16_t code; // the entry's code
};

const uint16_t EmptyKey = 0xFFFF; // all ones, so that a table is emptied by memset
// Holds the home of the next entry on the way to the unfiled 259's w, while
// that home is free, so that looking the entry up leaves the plain loop.
const uint16_t OrphanMark = 0xFFFE;

// The working state of one lzwPack call.
struct LzwPacker {
    // The dictionary search: entry wc is filed under (code of w, c), so one
    // probe replaces a comparison with every string of wc's length. The
    // strings are unique, so this finds exactly what a string search would.
    // The extra home slot takes the stores of bytes that make no entry.
    HomeSlot home[HomeSlots + 1];
    uint32_t spilled[SpillSlots];     // key << 12 | code, EmptySlot for none
    uint16_t runCodes[PlainRunBytes]; // codes found by a plain run, not written yet
    // Entry 259 made at a reset is w followed by c for a w from the old
    // dictionary, which may have no code in the new one: it is filed under
    // the code of w only once an entry of that same string is made. The
    // entries are made one byte longer at a time, so the start of w that has
    // a code is followed: its next entry is the one key that makes it longer.
    int orphanWaiting;            // 259 is not filed yet
    uint32_t orphanPrefixStart;   // where its w lies in the input
    uint16_t orphanPrefixLength;  // bytes of its w, 2 or more
    uint16_t orphanMatched;       // bytes of the start of w with a code, 1 or more
    uint32_t orphanCode;          // that code
    unsigned char orphanNextByte; // the byte of w after them
    unsigned char orphanLastByte; // its c
    uint32_t nextCode;            // number the next entry gets, 259..4096
    int longStrings;              // the next run goes through packLongStrings
    // Since the last reset, a run of packLongStrings met codes with several
    // children too often: their strings are text or noise, which the plain
    // loop packs faster, and will stay so until the dictionary is emptied.
    int longStringsRefused;
    // Per code, the entry its string made with the byte last seen after it
    // by packLongStrings: where one string mostly follows another, as in
    // long repeats, that guess is right for every byte but the last of w and
    // takes one load, with no hashing and no spill. Kept only while
    // lastChildFresh; emptied when packLongStrings first runs after a reset.
    // Allocated by the first run that wants it: text and noise never do,
    // and without its 16 KB a call's memory stays small enough that the
    // allocator keeps it from one call to the next instead of handing it
    // back to the system and faulting it in again.
    HomeSlot *lastChild;
    int lastChildFresh;
    const unsigned char *input;   // the caller's bytes, only read
    uint32_t inputLength;         // bytes the caller gave, at most 65535
};

// Where the packed bits go. Kept apart from the dictionary, in the packing
// loop's own frame, so that storing a byte through the output pointer does
// not make the compiler reload the state from memory.
struct BitWriter {
    unsigned char *output; // PackBufferSize bytes, handed to the caller at the end
    uint32_t written;      // packed bytes in output
    uint64_t pending;      // bits not yet part of a byte, in the low pendingBits
    uint32_t pendingBits;  // 0..7
    uint32_t codeWidth;    // bits per code now, 9 upward
};

// Where the packer is in the input: w is the input from wordStart up to
// next, and code its code.
struct PackCursor {
    const unsigned char *next;      // the byte to read
    const unsigned char *wordStart; // w's first byte
    uint32_t code;                  // the code of w
};

// The working state of one lzwUnpack call. The loop itself keeps its bits,
// cursor and lengths in locals; this holds what it hands back.
struct LzwUnpacker {
    StringView entries[MaxCodes]; // codes 259..nextCode-1, in the output
    const unsigned char *input;   // the caller's bytes, only read
    uint32_t inputLength;         // bytes the caller gave, at most 65535
    uint32_t inputConsumed;       // bytes read into codes, as a byte-wise reader would have
    unsigned char *output;        // UnpackBufferSize bytes, handed to the caller at the end
    int32_t outputLength;         // bytes output
};

// ---- Unpacking ----

// The packed bits not yet read into codes: the low count bits of bits, the
// earliest highest. Bytes are taken ahead, eight at a time where the input
// has them, so the bytes a code used up are those read less the whole bytes
// still held.
struct BitReader {
    const unsigned char *next; // the next input byte
    const unsigned char *end;  // just past the input
    uint64_t bits;
    uint32_t count; // 0..63
};

// Gives 0 when the input ends inside the code (every byte is then read).
inline int readCode(BitReader *reader, uint32_t width, uint32_t *code)
{
    if (reader->count < width) {
        if (reader->end - reader->next >= 8) {
            // As many whole bytes as fit, 4 to 7 of them.
            uint32_t taken = (63 - reader->count) >> 3;
            uint64_t word = 0;
            for (int i = 0; i < 8; ++i)
                word = (word << 8) | reader->next[i];
            reader->bits = (reader->bits << (8 * taken)) | (word >> (64 - 8 * taken));
            reader->count += 8 * taken;
            reader->next += taken;
        } else {
            while (reader->count <= 56 && reader->next < reader->end) {
                reader->bits = (reader->bits << 8) | *reader->next++;
                reader->count += 8;
            }
            if (reader->count < width)
                return 0;
        }
    }
    reader->count -= width;
    *code = static_cast<uint32_t>((reader->bits >> reader->count) & ((uint64_t(1) << width) - 1));
    return 1;
}

// Copies a string of length bytes from an earlier place of the output, all
// of whose bytes are written, to target. Short strings are moved in one
// 32-byte block where the buffer has room past target; the bytes past the
// string are overwritten by the next one.
inline void copyEarlierString(unsigned char *target, const unsigned char *source, uint32_t length,
                              const unsigned char *bufferEnd)
{
    if (length <= 32 && bufferEnd - target >= 32) {
        unsigned char block[32];
        memcpy(block, source, 32);
        memcpy(target, block, 32);
    } else {
        memcpy(target, source, length);
    }
}

// Unpacks the whole stream. w, the string still to be output, is kept where
// it will be output, right behind the output so far, so that the next
// string lands right behind it; a w that would not fit is not placed and
// fails as soon as it would be output, as output past the buffer is refused
// as a bad stream: no stream packed from an input this codec accepts
// unpacks to that much.
int unpackStream(LzwUnpacker *codec)
{
    BitReader reader = {codec->input, codec->input + codec->inputLength, 0, 0};
    StringView *entries = codec->entries;
    unsigned char *output = codec->output;
    const unsigned char *bufferEnd = output + UnpackBufferSize;
    uint32_t nextCode = FirstFreeCode;
    uint32_t width = FirstWidth;
    uint32_t outputLength = 0; // w is not among them
    uint32_t currentLength = 1;
    int currentPlaced = 1;
    int result = CodecOk;
    int inputEnded = 0; // the input ended inside a code
    uint32_t code;
    if (!readCode(&reader, FirstWidth, &code)) {
        result = CodecInputEnded;
        inputEnded = 1;
    } else {
        // The first code is always a single byte; only its low bits count.
        output[0] = static_cast<unsigned char>(code);
        for (;;) {
            if (width > WidestCode) {
                result = CodecBadStream;
                break;
            }
            if (!readCode(&reader, width, &code)) {
                result = CodecBadStream;
                inputEnded = 1;
                break;
            }
            if (code == EndCode) {
                if (currentPlaced)
                    outputLength += currentLength;
                else
                    result = CodecBadStream;
                break;
            }
            if (code == ResetCode) {
                nextCode = FirstFreeCode;
                width = FirstWidth;
                continue;
            }
            if (code == WidenCode) {
                ++width;
                continue;
            }
            // The packer never makes the unpacker enter a code past 4095, and
            // w plus one byte must stay a string the format allows; a stream
            // that asks for either, or for a code not made yet, is corrupt.
            if (code > nextCode || nextCode >= MaxCodes || currentLength >= MaxStringLength
                || !currentPlaced) {
                result = CodecBadStream;
                break;
            }
            // Outputs w and enters w followed by the first byte of code's
            // string: a view of w and the byte behind it, where that string
            // goes.
            outputLength += currentLength;
            entries[nextCode].start = outputLength - currentLength;
            entries[nextCode].length = static_cast<uint16_t>(currentLength + 1);
            ++nextCode;
            unsigned char *target = output + outputLength;
            if (code < SingleByteCodes) {
                currentLength = 1;
                currentPlaced = outputLength < UnpackBufferSize;
                if (currentPlaced)
                    target[0] = static_cast<unsigned char>(code);
                continue;
            }
            uint32_t length = entries[code].length;
            currentLength = length;
            currentPlaced = length <= UnpackBufferSize - outputLength;
            if (!currentPlaced)
                continue;
            const unsigned char *source = output + entries[code].start;
            if (source + length <= target) {
                copyEarlierString(target, source, length, bufferEnd);
            } else {
                // The code just made from w itself: its last byte, the first
                // of w, is the one byte not written yet.
                copyEarlierString(target, source, length - 1, bufferEnd);
                target[length - 1] = source[0];
            }
        }
    }
    // A code that the input ended inside used every byte; otherwise the bytes
    // read into codes count.
    if (inputEnded)
        codec->inputConsumed = codec->inputLength;
    else
        codec->inputConsumed = static_cast<uint32_t>(reader.next - codec->input) - reader.count / 8;
    codec->outputLength = static_cast<int32_t>(outputLength);
    return result;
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
// completed, one at a time, so that packed output past the buffer is refused
// as a failed write with exactly the bytes that fitted written.
int writeCode(BitWriter *writer, uint32_t value, uint32_t width)
{
    if (width > WidestCode)
        return 0;
    uint64_t bits = (writer->pending << width) | value;
    uint32_t count = writer->pendingBits + width;
    int fitted = 1;
    for (; count >= 8; count -= 8) {
        if (writer->written >= PackBufferSize) {
            fitted = 0;
            break;
        }
        writer->output[writer->written++] = static_cast<unsigned char>(bits >> (count - 8));
    }
    writer->pending = bits & ((uint64_t(1) << count) - 1);
    writer->pendingBits = count;
    return fitted;
}

// Writes one 257 for every bit that the code lacks in the current width, then
// the code itself.
int writeWidenedCode(BitWriter *writer, uint32_t code)
{
    while ((code >> writer->codeWidth) != 0) {
        if (!writeCode(writer, WidenCode, writer->codeWidth))
            return 0;
        ++writer->codeWidth;
    }
    return writeCode(writer, code, writer->codeWidth);
}

// The bits as they go out: the most significant first.
inline void storeBigEndian(unsigned char *target, uint64_t bits)
{
    for (int i = 0; i < 8; ++i)
        target[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
}

// Writes codes as writeWidenedCode does, where the output buffer has room for
// all of them and a word more: the bits so far are stored as a whole word
// after every four codes and only the whole bytes among them counted.
void writeRoomyCodes(BitWriter *writer, const uint16_t *codes, uint32_t count)
{
    unsigned char *target = writer->output + writer->written;
    uint64_t bits = writer->pending; // the last pendingBits of them are not stored yet
    uint32_t pendingBits = writer->pendingBits;
    uint32_t width = writer->codeWidth;
    uint32_t i = 0;
    while (i < count) {
        // Four codes of up to 12 bits and 7 pending bits fit the word.
        if (i + 4 <= count && ((codes[i] | codes[i + 1] | codes[i + 2] | codes[i + 3]) >> width) == 0) {
            uint64_t four = (uint64_t(codes[i]) << (3 * width)) | (uint64_t(codes[i + 1]) << (2 * width))
                            | (uint64_t(codes[i + 2]) << width) | codes[i + 3];
            bits = (bits << (4 * width)) | four;
            pendingBits += 4 * width;
            i += 4;
        } else {
            // One code, after the widenings it needs.
            uint32_t code = codes[i++];
            while ((code >> width) != 0) {
                bits = (bits << width) | WidenCode;
                pendingBits += width++;
                storeBigEndian(target, bits << (64 - pendingBits));
                target += pendingBits >> 3;
                pendingBits &= 7;
            }
            bits = (bits << width) | code;
            pendingBits += width;
        }
        storeBigEndian(target, bits << (64 - pendingBits));
        target += pendingBits >> 3;
        pendingBits &= 7;
    }
    writer->written = static_cast<uint32_t>(target - writer->output);
    writer->pending = bits & ((uint64_t(1) << pendingBits) - 1);
    writer->pendingBits = pendingBits;
    writer->codeWidth = width;
}

// The home slot of (prefixCode, byte). The byte is spread over the slot bits
// and the code of w mixed in with one exclusive or, the only step between a
// found code and the next lookup; the spread byte is worked out while that
// lookup is still waiting for its slot. Two keys with the same byte and home
// have the same w.
const uint32_t ByteSpread = 0x9E5;

inline uint32_t homeOf(uint32_t prefixCode, uint32_t byte)
{
    return prefixCode ^ ((byte * ByteSpread) & (HomeSlots - 1));
}

inline uint32_t spillSlotOf(uint32_t key)
{
    return (key * 0x9E3779B1u) >> (32 - 12);
}

// The code of the spilled entry (prefixCode, byte), or NoEntry. Each slot is
// probed once at most, so that the search ends even on a full table.
uint32_t findSpilled(const LzwPacker *codec, uint32_t prefixCode, uint32_t byte)
{
    uint32_t key = (prefixCode << 8) | byte;
    uint32_t slot = spillSlotOf(key);
    for (uint32_t probes = 0; probes < SpillSlots; ++probes, slot = (slot + 1) & (SpillSlots - 1)) {
        uint32_t held = codec->spilled[slot];
        if (held == EmptySlot)
            return NoEntry;
        if ((held >> SlotCodeBits) == key)
            return held & (MaxCodes - 1);
    }
    return NoEntry;
}

// At most 4095 entries are filed between two resets, so a free slot is
// always found; the probes are bounded all the same, so that a dictionary
// that missed its reset ends the call (its entry then unfiled) rather than
// looping for good.
void spillEntry(LzwPacker *codec, uint32_t prefixCode, uint32_t byte, uint32_t code)
{
    uint32_t key = (prefixCode << 8) | byte;
    uint32_t slot = spillSlotOf(key);
    for (uint32_t probes = 0; probes < SpillSlots; ++probes, slot = (slot + 1) & (SpillSlots - 1)) {
        if (codec->spilled[slot] == EmptySlot) {
            codec->spilled[slot] = (key << SlotCodeBits) | code;
            return;
        }
    }
}

// The code of entry (prefixCode, byte), or NoEntry.
uint32_t findEntry(const LzwPacker *codec, uint32_t prefixCode, uint32_t byte)
{
    const HomeSlot *home = &codec->home[homeOf(prefixCode, byte)];
    if (home->key == byte)
        return home->code;
    if (home->key == EmptyKey)
        return NoEntry;
    return findSpilled(codec, prefixCode, byte);
}

// Files an entry not in the dictionary yet.
void fileEntry(LzwPacker *codec, uint32_t prefixCode, uint32_t byte, uint32_t code)
{
    HomeSlot *home = &codec->home[homeOf(prefixCode, byte)];
    if (home->key != EmptyKey) {
        spillEntry(codec, prefixCode, byte, code);
        return;
    }
    home->code = static_cast<uint16_t>(code);
    home->key = static_cast<uint16_t>(byte);
}

void emptyDictionary(LzwPacker *codec)
{
    memset(codec->home, 0xFF, sizeof codec->home);
    memset(codec->spilled, 0xFF, sizeof codec->spilled);
    codec->lastChildFresh = 0;
    codec->longStringsRefused = 0;
}

// Marks the home of the next entry on the way to the 259's w, if free.
void markOrphanStep(LzwPacker *codec)
{
    HomeSlot *home = &codec->home[homeOf(codec->orphanCode, codec->orphanNextByte)];
    if (home->key == EmptyKey)
        home->key = OrphanMark;
}

// Makes entry nextCode: the string of prefixCode followed by lastByte. When
// it is the w of an unfiled 259, 259 is filed under the new code.
void addEntry(LzwPacker *codec, uint32_t prefixCode, unsigned char lastByte)
{
    uint32_t code = codec->nextCode;
    int orphanStep =
        codec->orphanWaiting && prefixCode == codec->orphanCode && lastByte == codec->orphanNextByte;
    if (orphanStep) {
        HomeSlot *home = &codec->home[homeOf(prefixCode, lastByte)];
        if (home->key == OrphanMark)
            home->key = EmptyKey;
    }
    fileEntry(codec, prefixCode, lastByte, code);
    if (orphanStep) {
        ++codec->orphanMatched;
        codec->orphanCode = code;
        if (codec->orphanMatched == codec->orphanPrefixLength) {
            fileEntry(codec, code, codec->orphanLastByte, FirstFreeCode);
            codec->orphanWaiting = 0;
        } else {
            codec->orphanNextByte = codec->input[codec->orphanPrefixStart + codec->orphanMatched];
            markOrphanStep(codec);
        }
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
    emptyDictionary(codec);
    codec->orphanWaiting = 0;
    unsigned char lastByte = codec->input[start + length - 1];
    if (length == 2) {
        fileEntry(codec, codec->input[start], lastByte, FirstFreeCode);
    } else {
        codec->orphanWaiting = 1;
        codec->orphanPrefixStart = start;
        codec->orphanPrefixLength = static_cast<uint16_t>(length - 1);
        codec->orphanMatched = 1;
        codec->orphanCode = codec->input[start];
        codec->orphanNextByte = codec->input[start + 1];
        codec->orphanLastByte = lastByte;
        markOrphanStep(codec);
    }
    ++codec->nextCode;
    writer->codeWidth = FirstWidth;
    return CodecOk;
}

// Enters w followed by byte, writes the code of w and, when the dictionary
// is full, resets it. The entry is the input from start, length bytes. No
// input of at most 65535 bytes makes a string as long as the format's limit,
// but one that did is refused here, where strings are made.
int emitCurrentString(LzwPacker *codec, BitWriter *writer, uint32_t start, uint32_t length,
                      uint32_t currentCode, unsigned char byte)
{
    if (length >= MaxStringLength)
        return CodecWriteFailed;
    addEntry(codec, currentCode, byte);
    if (!writeWidenedCode(writer, currentCode))
        return CodecWriteFailed;
    if (codec->nextCode == MaxCodes)
        return resetDictionary(codec, writer, start, length);
    return CodecOk;
}

// Reads one byte and takes every step it calls for: when w followed by it is
// new, w's entry, w's code with any widening before it, and a reset when the
// dictionary is full.
int packByte(LzwPacker *codec, BitWriter *writer, PackCursor *cursor)
{
    unsigned char byte = *cursor->next++;
    uint32_t found = findEntry(codec, cursor->code, byte);
    if (found != NoEntry) {
        cursor->code = found;
        return CodecOk;
    }
    uint32_t start = static_cast<uint32_t>(cursor->wordStart - codec->input);
    uint32_t length = static_cast<uint32_t>(cursor->next - cursor->wordStart);
    int result = emitCurrentString(codec, writer, start, length, cursor->code, byte);
    if (result != CodecOk)
        return result;
    cursor->wordStart = cursor->next - 1;
    cursor->code = byte;
    return CodecOk;
}

// The fast paths of both packing loops are written out in x86-64 assembly
// where the compiler takes it; elsewhere they are the C loops (and the plain
// loop's helpers below).
#if defined(__GNUC__) && defined(__x86_64__)
#define PACK_LOOPS_IN_ASSEMBLY 1
#else
#define PACK_LOOPS_IN_ASSEMBLY 0
#endif

#if !PACK_LOOPS_IN_ASSEMBLY
// The compiler would split a test of several conditions into one branch per
// condition, each as hard to predict as the byte; going through a register
// it cannot see into keeps it one test of one value.
inline uint32_t asOneValue(uint32_t value)
{
#if defined(__GNUC__) && defined(__i386__)
    __asm__("" : "+r"(value));
#endif
    return value;
}

// What a byte of the plain loop leads to, as though it ends w: the slot its
// entry goes to, the code of the new w, where the new w starts, and 1 for a
// code to write.
struct ByteChoices {
    uint32_t slot;
    uint32_t code;
    const unsigned char *wordStart;
    uint32_t ends;
};

// Turns *choice into what the byte leads to when the key found is the byte
// itself (w grows: the entry's store goes to the spare slot, the home's code
// is w's, w's start stays, no code is written). One comparison settles all
// four, with no branch.
inline void chooseByKey(uint32_t key, uint32_t byte, uint32_t spareSlot, uint32_t homeCode,
                        const unsigned char *wordStart, ByteChoices *choice)
{
#if defined(__GNUC__) && defined(__i386__)
    __asm__("cmp %[key], %[byte]\n\t"
            "setne %b[ends]\n\t"
            "cmove %[spare], %[slot]\n\t"
            "cmove %[homeCode], %[code]\n\t"
            "cmove %[wordStart], %[start]"
            : [slot] "+r"(choice->slot), [code] "+r"(choice->code), [start] "+r"(choice->wordStart),
              [ends] "+q"(choice->ends)
            : [key] "r"(key), [byte] "r"(byte), [spare] "rm"(spareSlot), [homeCode] "rm"(homeCode),
              [wordStart] "rm"(wordStart)
            : "cc");
#else
    int same = key == byte;
    choice->ends = !same;
    if (same) {
        choice->slot = spareSlot;
        choice->code = homeCode;
        choice->wordStart = wordStart;
    }
#endif
}
#endif

// Ends a run of either plain loop: the cursor where it stopped and its codes
// written.
inline void finishPlainRun(LzwPacker *codec, BitWriter *writer, PackCursor *cursor, const unsigned char *next,
                           const unsigned char *wordStart, uint32_t code, const uint16_t *codesEnd)
{
    uint32_t codes = static_cast<uint32_t>(codesEnd - codec->runCodes);
    cursor->next = next;
    cursor->wordStart = wordStart;
    cursor->code = code;
    writeRoomyCodes(writer, codec->runCodes, codes);
}

// Packs the bytes before stop as packByte would, for as long as each is
// plain: when it ends w, w's entry is not on the way to the w of the unfiled
// 259. Stops before the first byte that is not. The codes are gathered in
// runCodes and written at the end, where the caller has left room for them.
// Whether a byte ends w is as good as random, so the loop does not branch on
// it: a byte that extends w is taken through the same steps with no effect
// (its store goes to the spare home slot, no code is counted), which costs
// less than the mispredicted branch would. Only a home slot taken by another
// key, or marked, branches. Kept out of line and at the start of a cache
// line, so that its loop sits in the instruction cache the same way whatever
// code is linked around it.
__attribute__((noinline, aligned(64))) void packPlainBytes(LzwPacker *codec, BitWriter *writer,
                                                           PackCursor *cursor, const unsigned char *stop)
{
    HomeSlot *home = codec->home;
    uint16_t *codesEnd = codec->runCodes;
    const unsigned char *next = cursor->next;
    const unsigned char *wordStart = cursor->wordStart;
    uint32_t code = cursor->code;
    // The next entry's code, in the high half of its slot.
    uint32_t nextEntry = codec->nextCode << 16;
    while (next < stop) {
#if PACK_LOOPS_IN_ASSEMBLY
        // The loop below for as long as a byte's home is free or its own, in
        // 30 instructions a byte instead of the compiler's 39; it leaves next
        // at a byte whose home holds another key or a mark.
        uint32_t byte, slot, key, homeCode, scratch, ends;
        const uint32_t spareSlot = HomeSlots;
        __asm__(
            "1:\n\t"
            "movzbl (%[next]), %k[byte]\n\t"
            "imul %[spread], %k[byte], %k[slot]\n\t"
            "and %[slotMask], %k[slot]\n\t"
            "xor %k[code], %k[slot]\n\t"
            "movzwl (%[home],%q[slot],4), %k[key]\n\t"
            "movzwl 2(%[home],%q[slot],4), %k[homeCode]\n\t"
            "mov %k[key], %k[scratch]\n\t"
            "xor %k[byte], %k[scratch]\n\t"
            "mov %k[key], %k[ends]\n\t"
            "xor %[empty], %k[ends]\n\t"
            "imul %k[ends], %k[scratch]\n\t"
            "test %k[scratch], %k[scratch]\n\t"
            "jnz 2f\n\t"
            "mov %k[nextEntry], %k[scratch]\n\t"
            "or %k[byte], %k[scratch]\n\t"
            "xor %k[ends], %k[ends]\n\t"
            // From here to the last cmove nothing may change the flags.
            "cmp %k[key], %k[byte]\n\t"
            "setne %b[ends]\n\t"
            "cmove %[spare], %k[slot]\n\t"
            "cmovne %[next], %[wordStart]\n\t"
            "mov %k[scratch], (%[home],%q[slot],4)\n\t"
            "mov %w[code], (%[codesEnd])\n\t"
            "mov %k[byte], %k[code]\n\t"
            "cmove %k[homeCode], %k[code]\n\t"
            "lea (%[codesEnd],%q[ends],2), %[codesEnd]\n\t"
            "shl $16, %k[ends]\n\t"
            "add %k[ends], %k[nextEntry]\n\t"
            "inc %[next]\n\t"
            "cmp %[stop], %[next]\n\t"
            "jb 1b\n"
            "2:"
            : [next] "+r"(next), [code] "+r"(code), [wordStart] "+r"(wordStart), [codesEnd] "+r"(codesEnd),
              [nextEntry] "+r"(nextEntry), [byte] "=&r"(byte), [slot] "=&r"(slot), [key] "=&r"(key),
              [homeCode] "=&r"(homeCode), [scratch] "=&r"(scratch), [ends] "=&r"(ends)
            : [home] "r"(home), [stop] "m"(stop), [spare] "m"(spareSlot), [spread] "i"(ByteSpread),
              [slotMask] "i"(HomeSlots - 1), [empty] "i"(static_cast<uint32_t>(EmptyKey))
            : "cc", "memory");
        if (next >= stop)
            break;
#else
        uint32_t byte = *next;
        uint32_t slot = homeOf(code, byte);
        // The slot is read before the entry may be stored into it.
        uint32_t key = home[slot].key;
        uint32_t homeCode = home[slot].code;
        // Both factors are below 65536, so the product is 0 only for an empty
        // home or the one looked for: any other key is another string's, or
        // the mark.
        if (!asOneValue((key ^ EmptyKey) * (key ^ byte))) {
            ByteChoices choice = {slot, byte, next, 0};
            chooseByKey(key, byte, HomeSlots, homeCode, wordStart, &choice);
            uint32_t entryWord = nextEntry | byte;
            HomeSlot entry = {static_cast<uint16_t>(entryWord), static_cast<uint16_t>(entryWord >> 16)};
            home[choice.slot] = entry;
            *codesEnd = static_cast<uint16_t>(code);
            codesEnd += choice.ends;
            nextEntry += choice.ends << 16;
            wordStart = choice.wordStart;
            code = choice.code;
            ++next;
            continue;
        }
#endif
        // The home holds another key or the mark: the entry is spilled, or
        // new. Most such bytes find a spilled entry, and no entry on the way
        // to the 259's w is in the dictionary yet; those are made by packByte.
        uint32_t found = findSpilled(codec, code, byte);
        if (found == NoEntry) {
            if (codec->orphanWaiting && code == codec->orphanCode && byte == codec->orphanNextByte)
                break;
            spillEntry(codec, code, byte, nextEntry >> 16);
            *codesEnd++ = static_cast<uint16_t>(code);
            nextEntry += 1u << 16;
            wordStart = next;
            found = byte;
        }
        code = found;
        ++next;
    }
    codec->nextCode = nextEntry >> 16;
    uint32_t bytes = static_cast<uint32_t>(next - cursor->next);
    uint32_t codes = static_cast<uint32_t>(codesEnd - codec->runCodes);
    if (bytes >= JudgedRunBytes)
        codec->longStrings = !codec->longStringsRefused && codes * LongStringBytes <= bytes;
    finishPlainRun(codec, writer, cursor, next, wordStart, code, codesEnd);
}

// Packs the bytes before stop as packPlainBytes does, for strings long
// enough that a byte that extends w is the rule: it branches on that, which
// the processor then foresees, so that the next lookup need not wait for the
// comparison. Each code's last child is tried first (lastChild), so that
// where strings follow one another the way is one load a byte; only a wrong
// guess goes to the home and spill tables, and the entry found or made
// becomes the guess. Kept out of line and at the start of a cache line, as
// packPlainBytes is.
__attribute__((noinline, aligned(64))) void packLongStrings(LzwPacker *codec, BitWriter *writer,
                                                            PackCursor *cursor, const unsigned char *stop)
{
    HomeSlot *home = codec->home;
    HomeSlot *lastChild = codec->lastChild;
    if (!codec->lastChildFresh) {
        memset(lastChild, 0xFF, MaxCodes * sizeof(HomeSlot));
        codec->lastChildFresh = 1;
    }
    uint16_t *codesEnd = codec->runCodes;
    const unsigned char *next = cursor->next;
    const unsigned char *wordStart = cursor->wordStart;
    uint32_t code = cursor->code;
    uint32_t nextEntry = codec->nextCode;
    uint32_t sharedNodes = 0; // bytes whose code's last child was for another byte
    for (;;) {
        // The guesses, for as long as they hold.
#if PACK_LOOPS_IN_ASSEMBLY
        // The compiler keeps neither the table nor stop in a register here;
        // this is one load a byte on the way from a code to the next.
        if (next < stop) {
            uint64_t wideCode = code;
            uint32_t scratch;
            __asm__("1:\n\t"
                    "movzbl (%[next]), %k[scratch]\n\t"
                    "cmpw %w[scratch], (%[lastChild],%[code],4)\n\t"
                    "jne 2f\n\t"
                    "movzwl 2(%[lastChild],%[code],4), %k[code]\n\t"
                    "inc %[next]\n\t"
                    "cmp %[stop], %[next]\n\t"
                    "jb 1b\n"
                    "2:"
                    : [next] "+r"(next), [code] "+r"(wideCode), [scratch] "=&r"(scratch)
                    : [lastChild] "r"(lastChild), [stop] "r"(stop)
                    : "cc", "memory");
            code = static_cast<uint32_t>(wideCode);
        }
#else
        while (next < stop && lastChild[code].key == *next) {
            code = lastChild[code].code;
            ++next;
        }
#endif
        if (next >= stop)
            break;
        uint32_t byte = *next;
        sharedNodes += lastChild[code].key != EmptyKey;
        uint32_t slot = homeOf(code, byte);
        uint32_t key = home[slot].key;
        uint32_t found = NoEntry;
        if (key == byte) {
            found = home[slot].code;
        } else if (key == EmptyKey) {
            home[slot].key = static_cast<uint16_t>(byte);
            home[slot].code = static_cast<uint16_t>(nextEntry);
        } else {
            // Another key or the mark, as in packPlainBytes.
            found = findSpilled(codec, code, byte);
            if (found == NoEntry) {
                if (codec->orphanWaiting && code == codec->orphanCode && byte == codec->orphanNextByte)
                    break;
                spillEntry(codec, code, byte, nextEntry);
            }
        }
        lastChild[code].key = static_cast<uint16_t>(byte);
        if (found != NoEntry) {
            lastChild[code].code = static_cast<uint16_t>(found);
            code = found;
            ++next;
            continue;
        }
        lastChild[code].code = static_cast<uint16_t>(nextEntry++);
        *codesEnd++ = static_cast<uint16_t>(code);
        wordStart = next;
        code = byte;
        ++next;
    }
    codec->nextCode = nextEntry;
    uint32_t bytes = static_cast<uint32_t>(next - cursor->next);
    uint32_t codes = static_cast<uint32_t>(codesEnd - codec->runCodes);
    if (bytes >= JudgedRunBytes) {
        if (sharedNodes * SharedNodeBytes > bytes) {
            codec->longStrings = 0;
            codec->longStringsRefused = 1;
        } else if (codes * ShortStringBytes > bytes) {
            codec->longStrings = 0;
        }
    }
    finishPlainRun(codec, writer, cursor, next, wordStart, code, codesEnd);
}

enum {
    // Bytes of output a plain run of n input bytes may need at most: n codes
    // of up to 12 bits, three widenings and the word stored after the last.
    PlainRunSlack = 16,
    PlainOutputPerByte = 2 // 12 bits per input byte at most, rounded up
};

// Where a plain run must stop: within PlainRunBytes, with room in the output
// buffer for its codes, before w could grow to MaxStringLength bytes, and
// before it could make entry 4095, which resets the dictionary: a byte makes
// one entry at most.
const unsigned char *plainStop(const LzwPacker *codec, const BitWriter *writer, const PackCursor *cursor,
                               const unsigned char *end)
{
    uint32_t room = PackBufferSize - writer->written;
    if (room < 2 * PlainRunSlack)
        return cursor->next;
    uint32_t plainBytes = (room - PlainRunSlack) / PlainOutputPerByte;
    if (plainBytes > PlainRunBytes)
        plainBytes = PlainRunBytes;
    if (plainBytes > MaxCodes - 1 - codec->nextCode)
        plainBytes = MaxCodes - 1 - codec->nextCode;
    const unsigned char *stop = end;
    if (stop - cursor->next > static_cast<ptrdiff_t>(plainBytes))
        stop = cursor->next + plainBytes;
    if (stop - cursor->wordStart > MaxStringLength - 1)
        stop = cursor->wordStart + (MaxStringLength - 1);
    return stop;
}

// The table of packLongStrings, allocated when first wanted; null when it
// can't be had, the plain loop then packing the same bytes.
HomeSlot *lastChildTable(LzwPacker *codec)
{
    if (!codec->lastChild)
        codec->lastChild = static_cast<HomeSlot *>(malloc(MaxCodes * sizeof(HomeSlot)));
    return codec->lastChild;
}

int packInput(LzwPacker *codec, BitWriter *out, uint32_t *consumed)
{
    BitWriter writer = *out;
    const unsigned char *input = codec->input;
    if (codec->inputLength == 0) {
        *consumed = 0;
        return CodecInputEnded;
    }
    const unsigned char *end = input + codec->inputLength;
    PackCursor cursor = {input + 1, input, input[0]};
    int result = CodecOk;
    while (cursor.next < end) {
        // Near the end of the output buffer every byte goes through packByte,
        // whose writes stop exactly at its end.
        const unsigned char *stop = plainStop(codec, &writer, &cursor, end);
        if (stop > cursor.next) {
            if (codec->longStrings && lastChildTable(codec))
                packLongStrings(codec, &writer, &cursor, stop);
            else
                packPlainBytes(codec, &writer, &cursor, stop);
            if (cursor.next == stop)
                continue;
        }
        result = packByte(codec, &writer, &cursor);
        if (result != CodecOk)
            break;
    }
    if (result == CodecOk
        && (!writeWidenedCode(&writer, cursor.code) || !writeCode(&writer, EndCode, writer.codeWidth)))
        result = CodecWriteFailed;
    if (result == CodecOk && writer.pendingBits > 0) {
        if (writer.written >= PackBufferSize)
            result = CodecWriteFailed;
        else
            writer.output[writer.written++] =
                static_cast<unsigned char>(writer.pending << (8 - writer.pendingBits));
    }
    *consumed = static_cast<uint32_t>(cursor.next - input);
    *out = writer;
    return result;
}

// Null pointers, negative lengths and inputs past the 16-bit cursor are
// refused before anything is set up; the result then says nothing was read
// or written.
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

// Fills the result and gives its status, for the call to return.
int finishCall(LzwResult *result, int status, uint32_t consumed, int32_t written)
{
    result->status = status;
    result->consumed = static_cast<int>(consumed);
    result->written = written;
    return status;
}

} // namespace

int lzwUnpack(const unsigned char *packed, int packedLength, unsigned char **output, LzwResult *result)
{
    if (!acceptableCall(packed, packedLength, output, result, CodecBadStream))
        return CodecBadStream;
    LzwUnpacker *codec = static_cast<LzwUnpacker *>(calloc(1, sizeof(LzwUnpacker)));
    if (!codec)
        return finishCall(result, CodecNoMemory, 0, 0);
    codec->input = packed;
    codec->inputLength = static_cast<uint32_t>(packedLength);
    codec->output = static_cast<unsigned char *>(malloc(UnpackBufferSize));
    if (!codec->output) {
        free(codec);
        return finishCall(result, CodecNoMemory, 0, 0);
    }
    int status = unpackStream(codec);
    *output = codec->output;
    finishCall(result, status, codec->inputConsumed, codec->outputLength);
    free(codec);
    return status;
}

int lzwPack(const unsigned char *input, int inputLength, unsigned char **output, LzwResult *result)
{
    if (!acceptableCall(input, inputLength, output, result, CodecWriteFailed))
        return CodecWriteFailed;
    unsigned char *packed = static_cast<unsigned char *>(malloc(PackBufferSize));
    if (!packed)
        return finishCall(result, CodecNoMemory, 0, 0);
    LzwPacker *codec = static_cast<LzwPacker *>(malloc(sizeof(LzwPacker)));
    if (!codec) {
        free(packed);
        return finishCall(result, CodecNoMemory, 0, 0);
    }
    emptyDictionary(codec);
    codec->orphanWaiting = 0;
    codec->nextCode = FirstFreeCode;
    codec->longStrings = 0;
    codec->lastChild = nullptr;
    codec->input = input;
    codec->inputLength = static_cast<uint32_t>(inputLength);
    BitWriter writer = {packed, 0, 0, 0, FirstWidth};
    uint32_t consumed = 0;
    int status = packInput(codec, &writer, &consumed);
    int32_t handedOut =
        status == CodecOk ? static_cast<int32_t>(writer.written) : bytesMovedOut(writer.written);
    *output = packed;
    free(codec->lastChild);
    free(codec);
    return finishCall(result, status, consumed, handedOut);
}
