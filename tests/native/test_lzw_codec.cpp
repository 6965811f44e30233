#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "message_recorder.h"
#include "quiz/lzw_codec.h"

namespace {

typedef std::vector<unsigned char> Bytes;

Bytes bytesOf(const std::string &text)
{
    return Bytes(text.begin(), text.end());
}

// What one codec call gave back, with the handed-out buffer already copied
// and freed.
struct CodecCall {
    int result;
    bool handedOut;
    int consumed;  // the result's input bytes read
    Bytes written; // the bytes the result says were written
};

CodecCall finishCall(int returned, unsigned char *output, const unsigned char *untouched,
                     const LzwResult &lzw)
{
    CodecCall call;
    call.result = returned;
    call.consumed = lzw.consumed;
    EXPECT_EQ(lzw.status, returned) << "the result's status must be what the call returns";
    EXPECT_NE(output, untouched) << "the output pointer must always be set";
    call.handedOut = output != nullptr && output != untouched;
    EXPECT_GE(lzw.written, 0);
    EXPECT_TRUE(call.handedOut || lzw.written == 0) << "bytes written but no buffer handed out";
    if (call.handedOut) {
        if (lzw.written > 0)
            call.written.assign(output, output + lzw.written);
        free(output);
    }
    return call;
}

CodecCall unpack(const Bytes &packed, int length)
{
    unsigned char untouched = 0;
    unsigned char *output = &untouched;
    LzwResult lzw = {99, -99, -99};
    int result = lzwUnpack(packed.data(), length, &output, &lzw);
    return finishCall(result, output, &untouched, lzw);
}

CodecCall unpack(const Bytes &packed)
{
    return unpack(packed, static_cast<int>(packed.size()));
}

CodecCall pack(const Bytes &input, int length)
{
    unsigned char untouched = 0;
    unsigned char *output = &untouched;
    LzwResult lzw = {99, -99, -99};
    int result = lzwPack(input.data(), length, &output, &lzw);
    return finishCall(result, output, &untouched, lzw);
}

CodecCall pack(const Bytes &input)
{
    return pack(input, static_cast<int>(input.size()));
}

// Writes codes most significant bit first, the way the stream is laid out, so
// that tests can make streams the packer never would.
struct BitWriter {
    Bytes bytes;
    long long bitCount = 0;

    void put(uint64_t value, int width)
    {
        for (int bit = width - 1; bit >= 0; --bit) {
            if (bitCount % 8 == 0)
                bytes.push_back(0);
            if ((value >> bit) & 1)
                bytes.back() |= static_cast<unsigned char>(0x80 >> (bitCount % 8));
            ++bitCount;
        }
    }
};

// Writes codes in the width in force, widening like the packer when a code
// needs more bits.
struct StreamBuilder {
    BitWriter bits;
    int width = 9;

    void code(uint32_t value)
    {
        while (width < 32 && (value >> width) != 0)
            widen();
        bits.put(value, width);
    }
    void widen()
    {
        bits.put(WidenCode, width);
        ++width;
    }
    void reset()
    {
        bits.put(ResetCode, width);
        width = 9;
    }
    Bytes end()
    {
        bits.put(EndCode, width);
        return bits.bytes;
    }
};

struct ReadCode {
    uint32_t code;
    int width;
};

// Reads a stream's codes up to and including the end code, following 257 and
// 258 as the format says; written apart from the codec so that tests can
// check the packer's choices of codes and widths.
std::vector<ReadCode> readCodes(const Bytes &packed)
{
    std::vector<ReadCode> codes;
    long long bit = 0;
    long long totalBits = static_cast<long long>(packed.size()) * 8;
    int width = 9;
    while (bit + width <= totalBits) {
        uint32_t code = 0;
        for (int i = 0; i < width; ++i, ++bit)
            code = (code << 1) | ((packed[bit / 8] >> (7 - bit % 8)) & 1);
        codes.push_back({code, width});
        if (code == EndCode)
            break;
        if (code == WidenCode)
            ++width;
        if (code == ResetCode)
            width = 9;
    }
    return codes;
}

struct StreamShape {
    int widest = 0;
    int resets = 0;
    bool ended = false;
};

StreamShape shapeOf(const std::vector<ReadCode> &codes)
{
    StreamShape shape;
    for (const ReadCode &read : codes) {
        if (read.width > shape.widest)
            shape.widest = read.width;
        if (read.code == ResetCode)
            ++shape.resets;
        if (read.code == EndCode)
            shape.ended = true;
    }
    return shape;
}

// A small fixed generator, so that every run packs the same bytes.
struct Generator {
    uint32_t state;
    explicit Generator(uint32_t seed)
        : state(seed)
    {
    }
    uint32_t next()
    {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    }
};

Bytes randomBytes(size_t count, uint32_t seed)
{
    Generator generator(seed);
    Bytes bytes(count);
    for (unsigned char &byte : bytes)
        byte = static_cast<unsigned char>(generator.next());
    return bytes;
}

Bytes randomLetters(size_t count, const char *alphabet, uint32_t seed)
{
    Generator generator(seed);
    size_t letters = strlen(alphabet);
    Bytes bytes(count);
    for (unsigned char &byte : bytes)
        byte = static_cast<unsigned char>(alphabet[generator.next() % letters]);
    return bytes;
}

Bytes randomWords(size_t count, uint32_t seed)
{
    static const char *words[] = {"le ",     "quiz ",  "des ",  "chats ",      "et ",
                                  "chiens ", "BRAVO ", "FAUX ", "presque\r\n", "Anagramme "};
    Generator generator(seed);
    Bytes bytes;
    while (bytes.size() < count) {
        for (const char *letter = words[generator.next() % 10]; *letter; ++letter)
            bytes.push_back(static_cast<unsigned char>(*letter));
    }
    bytes.resize(count);
    return bytes;
}

Bytes allByteValues(int rounds)
{
    Bytes bytes;
    for (int round = 0; round < rounds; ++round)
        for (int value = 0; value < 256; ++value)
            bytes.push_back(static_cast<unsigned char>(value));
    return bytes;
}

Bytes repeated(const std::string &phrase, size_t count)
{
    Bytes bytes;
    while (bytes.size() < count)
        bytes.insert(bytes.end(), phrase.begin(), phrase.end());
    bytes.resize(count);
    return bytes;
}

// A stream that unpacks to `total` (at least 119806) bytes 'a': 488 codes
// that each name the entry made just before, then single bytes.
Bytes longRunOfA(int total)
{
    StreamBuilder stream;
    stream.code('a');
    for (int i = 0; i < 488; ++i)
        stream.code(FirstFreeCode + i);
    for (int i = 0; i < 1 + total - 119806; ++i)
        stream.code('a');
    return stream.end();
}

// 'a' followed by `count` more codes for 'a' in 9 bits, never reset.
Bytes singleBytesWithoutReset(int count)
{
    StreamBuilder stream;
    stream.code('a');
    for (int i = 0; i < count; ++i)
        stream.code('a');
    return stream.end();
}

struct CodecTest : ::testing::Test {
    void SetUp() override
    {
        recordedMessages().clear();
    }
    // Only a failed buffer allocation may show a message.
    void TearDown() override
    {
        EXPECT_TRUE(recordedMessages().empty());
    }
};

// ---- Known streams ----

struct KnownStream {
    const char *input;
    Bytes packed;
};

TEST_F(CodecTest, KnownInputsPackToTheirExactBytesAndBack)
{
    const KnownStream cases[] = {
        {"abc", {0x30, 0x98, 0x8C, 0x70, 0x00}},
        // 97, 259, 97, 256: the unpacker meets 259 while it is the next free code.
        {"aaaa", {0x30, 0xC0, 0xCC, 0x30, 0x00}},
        // 97 and 256, then six zero bits.
        {"a", {0x30, 0xC0, 0x00}},
    };
    for (const KnownStream &known : cases) {
        SCOPED_TRACE(known.input);
        Bytes input = bytesOf(known.input);
        CodecCall packed = pack(input);
        EXPECT_EQ(packed.result, CodecOk);
        EXPECT_EQ(packed.written, known.packed);
        EXPECT_EQ(packed.consumed, static_cast<int>(input.size()));

        CodecCall unpacked = unpack(known.packed);
        EXPECT_EQ(unpacked.result, CodecOk);
        EXPECT_EQ(unpacked.written, input);
        EXPECT_EQ(unpacked.consumed, static_cast<int>(known.packed.size()));
    }
}

TEST_F(CodecTest, PackingNothingFailsButHandsOutTheBuffer)
{
    CodecCall packed = pack(Bytes());
    EXPECT_EQ(packed.result, CodecInputEnded);
    EXPECT_TRUE(packed.handedOut);
    EXPECT_TRUE(packed.written.empty());
    EXPECT_EQ(packed.consumed, 0);
}

TEST_F(CodecTest, LastStringWiderThanAnyCodeBeforeIsWidenedFirst)
{
    // 0..255 makes the pairs (i, i+1) as 259 + i; the input then ends on the
    // pair (253, 254), code 512, the first code that needs 10 bits.
    Bytes input = allByteValues(1);
    input.push_back(253);
    input.push_back(254);
    CodecCall packed = pack(input);
    ASSERT_EQ(packed.result, CodecOk);

    std::vector<ReadCode> codes = readCodes(packed.written);
    ASSERT_EQ(codes.size(), 259u);
    for (int value = 0; value < 256; ++value) {
        EXPECT_EQ(codes[value].code, static_cast<uint32_t>(value));
        EXPECT_EQ(codes[value].width, 9);
    }
    EXPECT_EQ(codes[256].code, static_cast<uint32_t>(WidenCode));
    EXPECT_EQ(codes[256].width, 9);
    EXPECT_EQ(codes[257].code, 512u);
    EXPECT_EQ(codes[257].width, 10);
    EXPECT_EQ(codes[258].code, static_cast<uint32_t>(EndCode));
    EXPECT_EQ(codes[258].width, 10);

    CodecCall unpacked = unpack(packed.written);
    EXPECT_EQ(unpacked.result, CodecOk);
    EXPECT_EQ(unpacked.written, input);
}

// ---- Round trips ----

struct RoundTrip {
    const char *name;
    Bytes input;
    int widest;    // widest code the packer must reach
    int minResets; // dictionary resets the stream must hold at least
};

std::vector<RoundTrip> roundTrips()
{
    return {
        {"OneByte", bytesOf("Q"), 9, 0},
        {"TwoEqualBytes", bytesOf("zz"), 9, 0},
        {"AllByteValues", allByteValues(1), 9, 0},
        {"AllByteValuesManyTimes", allByteValues(40), 12, 0},
        {"LongRunOfOneByte", Bytes(65535, 0), 10, 0},
        {"RepeatedPhrase", repeated("BRAVO pas loin yade lidée TROP LONG ", 60000), 12, 0},
        {"RandomBytes", randomBytes(30000, 7), 12, 7},
        {"RandomLettersFullInput", randomLetters(MaxCodecInput, "abcdefghijklmnop", 3), 12, 5},
        {"RandomWordsFullInput", randomWords(MaxCodecInput, 11), 12, 1},
    };
}

void PrintTo(const RoundTrip &trip, std::ostream *out)
{
    *out << trip.name;
}

struct PackRoundTrip : CodecTest, ::testing::WithParamInterface<RoundTrip> { };

TEST_P(PackRoundTrip, UnpackGivesBackWhatWasPacked)
{
    const RoundTrip &trip = GetParam();
    CodecCall packed = pack(trip.input);
    ASSERT_EQ(packed.result, CodecOk);
    EXPECT_EQ(packed.consumed, static_cast<int>(trip.input.size()));

    StreamShape shape = shapeOf(readCodes(packed.written));
    EXPECT_TRUE(shape.ended);
    EXPECT_EQ(shape.widest, trip.widest);
    EXPECT_GE(shape.resets, trip.minResets);

    CodecCall unpacked = unpack(packed.written);
    ASSERT_EQ(unpacked.result, CodecOk);
    EXPECT_TRUE(unpacked.written == trip.input);
    // The end code lies in the last byte, so every byte is read.
    EXPECT_EQ(unpacked.consumed, static_cast<int>(packed.written.size()));
}

INSTANTIATE_TEST_SUITE_P(Inputs, PackRoundTrip, ::testing::ValuesIn(roundTrips()),
                         [](const ::testing::TestParamInfo<RoundTrip> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(CodecTest, FullDictionaryIsResetRightAfterEntry4095)
{
    CodecCall packed = pack(randomBytes(30000, 7));
    ASSERT_EQ(packed.result, CodecOk);
    std::vector<ReadCode> codes = readCodes(packed.written);

    // One string code is written per entry made; the first dictionary makes
    // 259..4095, every later one 260..4095 because 259 is made at the reset.
    std::vector<int> codesPerDictionary;
    int count = 0;
    for (const ReadCode &read : codes) {
        if (read.code == ResetCode) {
            codesPerDictionary.push_back(count);
            count = 0;
        } else if (read.code != WidenCode && read.code != EndCode) {
            EXPECT_LT(read.code, static_cast<uint32_t>(MaxCodes));
            ++count;
        }
    }
    ASSERT_GE(codesPerDictionary.size(), 2u);
    EXPECT_EQ(codesPerDictionary[0], MaxCodes - FirstFreeCode);
    for (size_t i = 1; i < codesPerDictionary.size(); ++i)
        EXPECT_EQ(codesPerDictionary[i], MaxCodes - FirstFreeCode - 1) << i;
}

TEST_F(CodecTest, PackingTheLongestInputIsFast)
{
    Bytes input = randomLetters(MaxCodecInput, "abcdefghijklmnop", 5);
    auto start = std::chrono::steady_clock::now();
    CodecCall packed = pack(input);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(packed.result, CodecOk);
    EXPECT_LT(seconds, 1.0);
}

// ---- Streams the packer would not write, but that are valid ----

struct ValidStream {
    const char *name;
    Bytes packed;
    Bytes expected;
};

std::vector<ValidStream> validStreams()
{
    std::vector<ValidStream> streams;
    {
        // Only the low 8 bits of the first code count.
        BitWriter bits;
        bits.put(0x100 | 'a', 9);
        bits.put(EndCode, 9);
        streams.push_back({"FirstCodeByItsLowBits", bits.bytes, bytesOf("a")});
    }
    {
        // After the reset, 259 is rebuilt from the pending "b" and the 'c' that
        // follows; the old "ab" is gone.
        StreamBuilder stream;
        stream.code('a');
        stream.code('b');
        stream.reset();
        stream.code('c');
        stream.code(259);
        streams.push_back({"ResetKeepsThePendingString", stream.end(), bytesOf("abcbc")});
    }
    {
        StreamBuilder stream;
        stream.code('a');
        for (int i = 0; i < 23; ++i)
            stream.widen();
        stream.code('b');
        streams.push_back({"CodesOf32Bits", stream.end(), bytesOf("ab")});
    }
    {
        Bytes packed = {0x30, 0x98, 0x8C, 0x70, 0x00, 0xFF, 0x12, 0x00};
        streams.push_back({"BytesAfterTheEndCode", packed, bytesOf("abc")});
    }
    // 3837 single bytes after the first make entries up to 4095, the last one
    // a stream may make.
    streams.push_back({"DictionaryFilledToTheLastEntry", singleBytesWithoutReset(3837), Bytes(3838, 'a')});
    streams.push_back(
        {"OutputFillsTheWholeBuffer", longRunOfA(UnpackBufferSize), Bytes(UnpackBufferSize, 'a')});
    return streams;
}

void PrintTo(const ValidStream &stream, std::ostream *out)
{
    *out << stream.name;
}

struct UnpackValid : CodecTest, ::testing::WithParamInterface<ValidStream> { };

TEST_P(UnpackValid, UnpacksToItsBytes)
{
    CodecCall unpacked = unpack(GetParam().packed);
    EXPECT_EQ(unpacked.result, CodecOk);
    EXPECT_TRUE(unpacked.written == GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Streams, UnpackValid, ::testing::ValuesIn(validStreams()),
                         [](const ::testing::TestParamInfo<ValidStream> &info) {
                             return std::string(info.param.name);
                         });

// ---- Corrupt and oversized streams ----

struct BadStream {
    const char *name;
    Bytes packed;
    int result;
    Bytes written; // what the handed-out buffer holds
};

std::vector<BadStream> badStreams()
{
    std::vector<BadStream> streams;
    streams.push_back({"Empty", Bytes(), CodecInputEnded, Bytes()});
    streams.push_back({"EndsInsideTheFirstCode", Bytes {0x30}, CodecInputEnded, Bytes()});
    streams.push_back(
        {"EndsBeforeTheEndCode", Bytes {0x30, 0x98, 0x8C, 0x70}, CodecBadStream, bytesOf("ab")});
    {
        StreamBuilder stream;
        stream.code('a');
        stream.code('b');
        stream.code(261); // the next free code is 260
        streams.push_back({"CodeAboveTheNextFreeCode", stream.end(), CodecBadStream, bytesOf("a")});
    }
    {
        StreamBuilder stream;
        stream.code('a');
        for (int i = 0; i < 24; ++i)
            stream.widen();
        stream.bits.put(0, 40);
        streams.push_back({"WidthPast32Bits", stream.bits.bytes, CodecBadStream, Bytes()});
    }
    // Entry 4096 would be needed: the dictionary must hold, not overflow.
    streams.push_back(
        {"DictionaryNeverReset", singleBytesWithoutReset(3838), CodecBadStream, Bytes(3837, 'a')});
    // The last 'a' would be byte 120001: refused, the buffer stays full.
    streams.push_back({"OutputPastTheBuffer", longRunOfA(UnpackBufferSize + 1), CodecBadStream,
                       Bytes(UnpackBufferSize, 'a')});
    return streams;
}

void PrintTo(const BadStream &stream, std::ostream *out)
{
    *out << stream.name;
}

struct UnpackCorrupt : CodecTest, ::testing::WithParamInterface<BadStream> { };

TEST_P(UnpackCorrupt, FailsAndHandsOutWhatWasWritten)
{
    CodecCall unpacked = unpack(GetParam().packed);
    EXPECT_EQ(unpacked.result, GetParam().result);
    EXPECT_TRUE(unpacked.handedOut);
    EXPECT_TRUE(unpacked.written == GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Streams, UnpackCorrupt, ::testing::ValuesIn(badStreams()),
                         [](const ::testing::TestParamInfo<BadStream> &info) {
                             return std::string(info.param.name);
                         });

// ---- The 16-bit input cursor ----

// Single-byte codes (reset often enough) that fill exactly 65535 bytes, with or
// without the end code as the last code.
Bytes streamFillingTheLongestInput(bool withEndCode, Bytes *unpacked)
{
    const long long lastBit = static_cast<long long>(MaxCodecInput) * 8;
    StreamBuilder stream;
    int sinceReset = 0;
    unpacked->clear();
    while (stream.bits.bitCount + 9 + (withEndCode ? 9 : 0) <= lastBit) {
        if (sinceReset == 3000) {
            stream.reset();
            sinceReset = 0;
            continue;
        }
        unsigned char byte = static_cast<unsigned char>(unpacked->size() % 251);
        stream.code(byte);
        unpacked->push_back(byte);
        ++sinceReset;
    }
    return withEndCode ? stream.end() : stream.bits.bytes;
}

TEST_F(CodecTest, UnpacksAStreamOfTheLongestInputToItsLastByte)
{
    Bytes expected;
    Bytes packed = streamFillingTheLongestInput(true, &expected);
    ASSERT_EQ(packed.size(), static_cast<size_t>(MaxCodecInput));
    CodecCall unpacked = unpack(packed);
    EXPECT_EQ(unpacked.result, CodecOk);
    EXPECT_TRUE(unpacked.written == expected);
    EXPECT_EQ(unpacked.consumed, MaxCodecInput);
}

TEST_F(CodecTest, LongestInputWithoutEndCodeStopsAtItsEnd)
{
    Bytes expected;
    Bytes packed = streamFillingTheLongestInput(false, &expected);
    ASSERT_EQ(packed.size(), static_cast<size_t>(MaxCodecInput));
    CodecCall unpacked = unpack(packed);
    EXPECT_EQ(unpacked.result, CodecBadStream);
    // The string of the last code stays pending, as it always does until the
    // next code.
    expected.pop_back();
    EXPECT_TRUE(unpacked.written == expected);
    EXPECT_EQ(unpacked.consumed, MaxCodecInput);
}

// ---- Refused calls ----

TEST_F(CodecTest, InputsTheCursorCannotHoldAreRefusedUntouched)
{
    Bytes abc = bytesOf("abc");
    ASSERT_EQ(pack(abc).result, CodecOk);
    // A valid stream and valid data, each one byte too long.
    Bytes longStream = {0x30, 0x98, 0x8C, 0x70, 0x00};
    longStream.resize(MaxCodecInput + 1, 0);
    Bytes longData(MaxCodecInput + 1, 'x');

    struct Refused {
        const char *name;
        CodecCall call;
        int result;
    };
    const Refused refused[] = {
        {"unpack 65536 bytes", unpack(longStream), CodecBadStream},
        {"pack 65536 bytes", pack(longData), CodecWriteFailed},
        {"unpack negative length", unpack(longStream, -1), CodecBadStream},
        {"pack negative length", pack(longData, -1), CodecWriteFailed},
        {"unpack missing bytes", unpack(Bytes(), 5), CodecBadStream},
        {"pack missing bytes", pack(Bytes(), 5), CodecWriteFailed},
    };
    for (const Refused &one : refused) {
        SCOPED_TRACE(one.name);
        EXPECT_EQ(one.call.result, one.result);
        EXPECT_FALSE(one.call.handedOut);
        EXPECT_TRUE(one.call.written.empty());
        EXPECT_EQ(one.call.consumed, 0) << "nothing is read of a refused input";
    }
}

// Without a place for the buffer or the result there is nothing to answer
// through: refused, and what was given is left alone.
TEST_F(CodecTest, CallsWithoutOutputOrResultAreRefusedUntouched)
{
    Bytes abc = bytesOf("abc");
    Bytes stream = {0x30, 0x98, 0x8C, 0x70, 0x00};
    LzwResult lzw = {99, -99, -99};
    EXPECT_EQ(lzwPack(abc.data(), 3, nullptr, &lzw), CodecWriteFailed);
    EXPECT_EQ(lzwUnpack(stream.data(), 5, nullptr, &lzw), CodecBadStream);
    EXPECT_EQ(lzw.status, 99);
    EXPECT_EQ(lzw.written, -99);
    unsigned char untouched = 0;
    unsigned char *output = &untouched;
    EXPECT_EQ(lzwPack(abc.data(), 3, &output, nullptr), CodecWriteFailed);
    EXPECT_EQ(lzwUnpack(stream.data(), 5, &output, nullptr), CodecBadStream);
    EXPECT_EQ(output, &untouched);
}

TEST_F(CodecTest, PackedOutputPastItsBufferFailsWithTheBlocksMovedOut)
{
    // Random bytes grow when packed: the whole input would need about 88000
    // bytes.
    Bytes input = randomBytes(MaxCodecInput, 21);
    CodecCall packed = pack(input);
    EXPECT_EQ(packed.result, CodecWriteFailed);
    ASSERT_TRUE(packed.handedOut);
    EXPECT_EQ(packed.written.size(), 2u * 32768);
    EXPECT_LT(packed.consumed, MaxCodecInput);

    // With this generator, the first 59874 bytes pack to exactly the buffer
    // size (found by packing ever shorter starts); one byte more is too much.
    const int fittingLength = 59874;
    CodecCall fitting = pack(input, fittingLength);
    ASSERT_EQ(fitting.result, CodecOk);
    ASSERT_EQ(fitting.written.size(), static_cast<size_t>(PackBufferSize));
    EXPECT_EQ(pack(input, fittingLength + 1).result, CodecWriteFailed);

    // The blocks handed out on failure are the start of the stream.
    EXPECT_TRUE(Bytes(fitting.written.begin(), fitting.written.begin() + packed.written.size())
                == packed.written);
}

// ---- What a call read and wrote ----

TEST_F(CodecTest, EachResultSaysWhatItsOwnCallReadAndWrote)
{
    struct Expected {
        const char *name;
        CodecCall call;
        int result, consumed, written;
    };
    const Expected calls[] = {
        {"pack abc", pack(bytesOf("abc")), CodecOk, 3, 5},
        // Unpacking stops reading at the end code.
        {"unpack abc with bytes after it", unpack(Bytes {0x30, 0x98, 0x8C, 0x70, 0x00, 0xFF, 0xFF, 0xFF}),
         CodecOk, 5, 3},
        {"pack nothing", pack(Bytes()), CodecInputEnded, 0, 0},
        // 'a' is still pending when the input ends inside the second code.
        {"unpack a cut stream", unpack(Bytes {0x30, 0x98}), CodecBadStream, 2, 0},
        {"unpack a cut first code", unpack(Bytes {0x30}), CodecInputEnded, 1, 0},
    };
    for (const Expected &one : calls) {
        SCOPED_TRACE(one.name);
        EXPECT_EQ(one.call.result, one.result);
        EXPECT_EQ(one.call.consumed, one.consumed);
        EXPECT_EQ(static_cast<int>(one.call.written.size()), one.written);
    }
}

} // namespace
