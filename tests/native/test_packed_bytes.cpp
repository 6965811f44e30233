// The codec wrapper: the bytes and their real length on success, nothing to
// free on any other result, and the raw codec's result passed through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "message_recorder.h"
#include "quiz/lzw_codec.h"
#include "quiz/packed_bytes.h"
#include "quiz/packed_string.h"

namespace {

// Unsigned elements keep a byte such as 0xFF at 255 when it is compared or copied.
typedef std::vector<unsigned char> Bytes;

Bytes bytesOf(const std::string &text)
{
    return Bytes(text.begin(), text.end());
}

// The C++ standard fixes the sequence std::mt19937 gives for a seed, so a failing input can be
// made again from its length and seed.
Bytes randomBytes(size_t length, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(length);
    for (unsigned char &byte : bytes)
        byte = static_cast<unsigned char>(random());
    return bytes;
}

const Bytes AbcStream = {0x30, 0x98, 0x8C, 0x70, 0x00}; // "abc" packed

enum Direction { Pack, Unpack };

// One call to the wrapper and what it must give. The mark for "the input's size" is -2 because -1
// is itself a length under test.
struct WrapperCase {
    const char *name;
    Direction direction;
    Bytes input;
    int length; // given to the call; -2: the input's size
    int result;
    Bytes expected; // the bytes on CodecOk
};

std::vector<WrapperCase> wrapperCases()
{
    // Five bytes of stream and three more: the call is given 8 as the length and must still unpack
    // just "abc", so the unpacker has to stop at the end code and not at the end of the input.
    Bytes trailing = AbcStream;
    trailing.insert(trailing.end(), {0xFF, 0xFF, 0xFF});
    // Three of the stream's five bytes. The table also cuts it to one byte; the shorter cut gives
    // CodecInputEnded, this one CodecBadStream.
    Bytes cut(AbcStream.begin(), AbcStream.begin() + 3);
    return {
        {"pack abc", Pack, bytesOf("abc"), -2, CodecOk, AbcStream},
        {"unpack abc", Unpack, AbcStream, -2, CodecOk, bytesOf("abc")},
        {"unpack with bytes after the end code", Unpack, trailing, -2, CodecOk, bytesOf("abc")},
        // The raw codec hands out a buffer on these; the wrapper frees it.
        {"pack nothing", Pack, Bytes(), -2, CodecInputEnded, {}},
        {"unpack a cut first code",
         Unpack,
         Bytes(AbcStream.begin(), AbcStream.begin() + 1),
         -2,
         CodecInputEnded,
         {}},
        {"unpack a stream cut after its first code", Unpack, cut, -2, CodecBadStream, {}},
        {"unpack a code past the dictionary", Unpack, Bytes(6, 0xFF), -2, CodecBadStream, {}},
        {"pack past the packed buffer", Pack, randomBytes(MaxCodecInput, 7), -2, CodecWriteFailed, {}},
        // Refused before anything is set up.
        {"pack a negative length", Pack, bytesOf("abc"), -1, CodecWriteFailed, {}},
        {"unpack a negative length", Unpack, AbcStream, -1, CodecBadStream, {}},
        {"pack 65536 bytes", Pack, Bytes(MaxCodecInput + 1, 'x'), -2, CodecWriteFailed, {}},
        {"unpack 65536 bytes", Unpack, Bytes(MaxCodecInput + 1, 0), -2, CodecBadStream, {}},
    };
}

// What the raw codec gives for the same call: its result and, on success,
// the bytes its result says it wrote.
int rawCall(const WrapperCase &c, int length, Bytes *written)
{
    // Starts as null so that the free() below does nothing when a refused call leaves the pointer
    // alone.
    unsigned char *output = nullptr;
    LzwResult lzw;
    int result = c.direction == Pack ? lzwPack(c.input.data(), length, &output, &lzw)
                                     : lzwUnpack(c.input.data(), length, &output, &lzw);
    // lzw has no initial value, so it is read only after CodecOk.
    if (result == CodecOk)
        written->assign(output, output + lzw.written);
    // Reached on each result, because the raw codec can hand out a buffer along with a failure.
    free(output);
    return result;
}

// Each case goes through the wrapper and then, with the same length, through rawCall(). The two
// results must agree, and on CodecOk the wrapper's bytes must match both the table and the raw
// codec's output.
TEST(PackedBytes, GivesTheRealBytesOrNothingAndTheCodecsResult)
{
    for (const WrapperCase &c : wrapperCases()) {
        SCOPED_TRACE(c.name);
        int length = c.length == -2 ? static_cast<int>(c.input.size()) : c.length;
        // A non-null pointer and a length of -99 go in, so the null and 0 expected after a failure
        // can only be there if the wrapper wrote them.
        unsigned char poison = 0;
        PackedBytes out = {&poison, -99};
        int result = c.direction == Pack ? packBytes(c.input.data(), length, &out)
                                         : unpackBytes(c.input.data(), length, &out);
        EXPECT_EQ(result, c.result);
        Bytes raw;
        EXPECT_EQ(rawCall(c, length, &raw), result) << "the raw codec's result differs";
        if (result == CodecOk) {
            // ASSERT leaves the test here on null, since the next lines read through the pointer.
            ASSERT_NE(out.bytes, nullptr);
            EXPECT_EQ(Bytes(out.bytes, out.bytes + out.length), c.expected);
            EXPECT_EQ(Bytes(out.bytes, out.bytes + out.length), raw);
        } else {
            EXPECT_EQ(out.bytes, nullptr);
            EXPECT_EQ(out.length, 0);
        }
        // Both branches come here: a filled result must end as null and 0, and one emptied by a
        // failure must stay so.
        freePackedBytes(&out);
        EXPECT_EQ(out.bytes, nullptr);
        EXPECT_EQ(out.length, 0);
        freePackedBytes(&out); // an empty one is left as it is
    }
}

// The length from packBytes() is all that unpackBytes() learns about the stream, so a wrong length
// shows as a failed call or as different bytes.
TEST(PackedBytes, UnpackingWhatWasPackedGivesItBack)
{
    Bytes repeated(5000, 'a'); // widens the codes several times
    Bytes text;
    // The lines differ only in their number, which mixes long repeats with small changes.
    for (int i = 0; i < 400; ++i) {
        std::string line = "Capitale " + std::to_string(i) + "|Paris\r\n";
        text.insert(text.end(), line.begin(), line.end());
    }
    // The explicit 3 keeps the string from ending at its leading NUL, which would leave an empty
    // input.
    const Bytes inputs[] = {bytesOf("a"), bytesOf(std::string("\0\x01\xff", 3)), repeated, text,
                            randomBytes(20000, 3)}; // fills and resets the dictionary
    for (const Bytes &input : inputs) {
        SCOPED_TRACE(input.size());
        PackedBytes packed, unpacked;
        // ASSERT, because the unpacking below needs the bytes and length this call fills in.
        ASSERT_EQ(packBytes(input.data(), static_cast<int>(input.size()), &packed), CodecOk);
        ASSERT_EQ(unpackBytes(packed.bytes, packed.length, &unpacked), CodecOk);
        EXPECT_EQ(Bytes(unpacked.bytes, unpacked.bytes + unpacked.length), input);
        freePackedBytes(&packed);
        freePackedBytes(&unpacked);
    }
}

TEST(PackedBytes, ShowsNoMessage)
{
    // Emptied first, so that messages recorded earlier in the same process do not count here.
    recordedMessages().clear();
    PackedBytes out;
    // An empty input, then two of the stream's five bytes. Only the recorder is looked at, not the
    // results.
    packBytes(nullptr, 0, &out);
    unpackBytes(AbcStream.data(), 2, &out);
    EXPECT_TRUE(recordedMessages().empty());
}

// ---- The std::string adapter ----

TEST(PackedString, RoundTripsAndEmptiesTheOutputOnFailure)
{
    // 14 counts the ten characters of "Paris|Rome", CR, LF, the NUL and 0xE9. Without it the
    // string would end before the NUL.
    std::string data("Paris|Rome\r\n\0\xe9", 14);
    // Old content must be replaced, not appended to; the comparison below would see either.
    std::string packed = "stale";
    ASSERT_EQ(packString(data, &packed), CodecOk);
    EXPECT_EQ(packed, packedString(data));
    std::string unpacked = "stale";
    ASSERT_EQ(unpackString(packed, &unpacked), CodecOk);
    EXPECT_EQ(unpacked, data);
    EXPECT_EQ(unpackedString(packed), data);

    struct Refused {
        const char *name;
        // 1 packs the input, 0 unpacks it.
        int pack;
        std::string input;
        int result;
    };
    // Built only after packed has been checked, as two cases cut that stream: one keeps its first
    // byte, the other drops its last.
    const Refused refused[] = {
        {"pack nothing", 1, "", CodecInputEnded},
        {"unpack a cut first code", 0, packed.substr(0, 1), CodecInputEnded},
        {"unpack a cut stream", 0, packed.substr(0, packed.size() - 1), CodecBadStream},
        {"pack 65536 bytes", 1, std::string(MaxCodecInput + 1, 'x'), CodecWriteFailed},
        {"unpack 65536 bytes", 0, std::string(MaxCodecInput + 1, '\0'), CodecBadStream},
    };
    for (const Refused &one : refused) {
        SCOPED_TRACE(one.name);
        std::string out = "stale";
        EXPECT_EQ(one.pack ? packString(one.input, &out) : unpackString(one.input, &out), one.result);
        EXPECT_EQ(out, "");
        // The forms that return a string have no result code to give, so a refusal shows as an
        // empty string.
        EXPECT_EQ(one.pack ? packedString(one.input) : unpackedString(one.input), "");
    }
}

} // namespace
