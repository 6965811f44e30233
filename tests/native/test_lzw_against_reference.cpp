// The codec against the plain reference codec it replaced: packed bytes,
// results, lengths written, unpacked bytes and bytes consumed must all be the same,
// on inputs chosen to reach every path of the dictionary (text, repeats,
// random bytes, resets, a w from before a reset met again) and on streams
// cut and damaged in many places.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "lzw_codec_reference.h"
#include "message_recorder.h"
#include "quiz/lzw_codec.h"

namespace {

typedef std::vector<unsigned char> Bytes;
typedef int (*CodecFunction)(const unsigned char *, int, unsigned char **, LzwResult *);

struct Outcome {
    int returned;     // what the call returned
    LzwResult result; // what it filled in
    bool handedOut;   // a buffer came back
    Bytes written;    // the result's written bytes of it
};

Outcome run(CodecFunction codec, const Bytes &input)
{
    unsigned char *output = nullptr;
    Outcome outcome = {};
    outcome.result = LzwResult {99, -99, -99};
    outcome.returned = codec(input.data(), static_cast<int>(input.size()), &output, &outcome.result);
    outcome.handedOut = output != nullptr;
    if (output) {
        if (outcome.result.written > 0)
            outcome.written.assign(output, output + outcome.result.written);
        free(output);
    }
    return outcome;
}

void expectSame(const Outcome &codec, const Outcome &reference, const std::string &what)
{
    EXPECT_EQ(codec.returned, reference.returned) << what;
    EXPECT_EQ(codec.result.status, codec.returned) << what << ": status and returned result differ";
    EXPECT_EQ(codec.result.status, reference.result.status) << what;
    EXPECT_EQ(codec.result.written, reference.result.written) << what;
    EXPECT_EQ(codec.result.consumed, reference.result.consumed) << what;
    EXPECT_EQ(codec.handedOut, reference.handedOut) << what;
    EXPECT_TRUE(codec.written == reference.written) << what << ": bytes differ";
}

// Packs with both and compares; gives the reference's packed bytes.
Bytes comparePack(const Bytes &input, const std::string &what)
{
    Outcome reference = run(lzw_reference::referencePack, input);
    Outcome codec = run(lzwPack, input);
    expectSame(codec, reference, "pack " + what);
    return reference.written;
}

void compareUnpack(const Bytes &packed, const std::string &what)
{
    Outcome reference = run(lzw_reference::referenceUnpack, packed);
    Outcome codec = run(lzwUnpack, packed);
    expectSame(codec, reference, "unpack " + what);
}

Bytes bytesOf(const std::string &text)
{
    return Bytes(text.begin(), text.end());
}

// French-looking text: words from a small list, so strings repeat the way
// quiz texts do and the dictionary fills and resets several times.
Bytes wordText(std::mt19937 &random, size_t length)
{
    static const char *const words[] = {"le ",
                                        "la ",
                                        "les ",
                                        "de ",
                                        "du ",
                                        "une ",
                                        "question ",
                                        "r\xe9ponse ",
                                        "quel ",
                                        "ch\xe2teau ",
                                        "for\xeat ",
                                        "h\xf4pital ",
                                        "|",
                                        "\r\n",
                                        "Capitale ",
                                        "France ",
                                        "o\xf9 ",
                                        "est ",
                                        "Paris ",
                                        "pomme de terre ",
                                        "anticonstitutionnellement "};
    Bytes text;
    std::uniform_int_distribution<size_t> pick(0, sizeof words / sizeof words[0] - 1);
    while (text.size() < length) {
        const char *word = words[pick(random)];
        text.insert(text.end(), word, word + strlen(word));
    }
    text.resize(length);
    return text;
}

Bytes randomBytes(std::mt19937 &random, size_t length, int alphabet)
{
    Bytes bytes(length);
    std::uniform_int_distribution<int> pick(0, alphabet - 1);
    for (unsigned char &byte : bytes)
        byte = static_cast<unsigned char>(pick(random));
    return bytes;
}

// The inputs: fixed shapes first, then many random ones of every size class.
std::vector<std::pair<std::string, Bytes>> inputs()
{
    std::vector<std::pair<std::string, Bytes>> all = {
        {"empty", {}},
        {"one byte", {0x41}},
        {"abc", bytesOf("abc")},
        {"aaaa", bytesOf("aaaa")},
        {"one byte repeated 65535 times", Bytes(65535, 'a')},
        {"two bytes alternating", bytesOf(std::string(30000, 'a') + std::string(30000, 'b'))},
    };
    Bytes counting;
    for (int i = 0; i < 65535; ++i)
        counting.push_back(static_cast<unsigned char>(i * 7 + i / 256));
    all.push_back({"counting pattern, 65535 bytes", counting});
    // Short periods make long strings, so that the string re-entered at a
    // reset is long and its way back into the dictionary takes many entries.
    for (int period : {3, 7, 29}) {
        Bytes periodic;
        for (int i = 0; i < MaxCodecInput; ++i)
            periodic.push_back(static_cast<unsigned char>('a' + (i % period) * 3));
        all.push_back({"period " + std::to_string(period) + ", 65535 bytes", periodic});
    }
    // The same down from 255 through 0: a byte of all ones must never pass
    // for the empty guess of a code not followed yet.
    for (int period : {7, 86}) {
        Bytes periodic;
        for (int i = 0; i < MaxCodecInput; ++i)
            periodic.push_back(static_cast<unsigned char>(255 - (i % period) * 3));
        all.push_back({"period " + std::to_string(period) + " from 255, 65535 bytes", periodic});
    }
    // Long repeats: blocks, each one short arithmetic run (its own length,
    // first value and step) over and over. Strings grow long and the
    // dictionary still fills, so long strings meet resets, spills and the
    // way back of the string re-entered at a reset.
    const int blocks[][3] = {{512, 2, 20}, {2048, 3, 30}, {4096, 8, 60}, {16384, 5, 200}};
    for (const int *shape : blocks) {
        Bytes runs;
        for (unsigned block = 0; runs.size() < MaxCodecInput; ++block) {
            unsigned period = shape[1] + block * 7919 % shape[2];
            unsigned step = 1 + 2 * (block * 31 % 64);
            for (int i = 0; i < shape[0]; ++i)
                runs.push_back(static_cast<unsigned char>(block * 97 + step * (i % period)));
        }
        runs.resize(MaxCodecInput);
        all.push_back({"long repeats in blocks of " + std::to_string(shape[0]), runs});
    }
    // The packer follows each code's last child where strings are long;
    // these take that guess and defeat it. A run of distinct bytes where,
    // every so many bytes, either of two bytes comes next (a code with two
    // children, each guessed wrong in turn): so often that the packer soon
    // gives the guess up, later, or keeps to it all the same.
    std::mt19937 forks(5);
    for (int every : {4, 6, 10, 40}) {
        Bytes forked;
        for (int i = 0; i < MaxCodecInput; ++i) {
            int place = i % 60;
            int fork = place % every == every - 1 && (forks() & 1);
            forked.push_back(static_cast<unsigned char>(fork ? 200 + place : 'A' + place));
        }
        all.push_back({"a run forking every " + std::to_string(every) + " bytes", forked});
    }
    // Sections of long repeats, text and noise in turn, of several lengths,
    // so that a dictionary meets the loops one after the other: repeats
    // taken over from text, given back for noise or text and refused until
    // the next reset, a reset inside a section of each kind.
    for (int section : {700, 3000, 9000}) {
        std::mt19937 mixed(section);
        Bytes sections;
        for (int kind = 0; sections.size() < MaxCodecInput; kind = (kind + 1) % 4) {
            Bytes part;
            if (kind == 0 || kind == 2) {
                unsigned period = 3 + sections.size() % 23;
                for (int i = 0; i < section; ++i)
                    part.push_back(static_cast<unsigned char>(sections.size() + 5 * (i % period)));
            } else if (kind == 1) {
                part = wordText(mixed, section);
            } else {
                part = randomBytes(mixed, section, 256);
            }
            sections.insert(sections.end(), part.begin(), part.end());
        }
        sections.resize(MaxCodecInput);
        all.push_back({"repeats, text and noise by " + std::to_string(section) + " bytes", sections});
    }
    // Random bytes whose packed stream ends near the end of the output
    // buffer, where the last bytes are written one at a time: with this
    // seed the first 59569 fill it exactly, one more is too many.
    std::mt19937 noise(21);
    Bytes growing = randomBytes(noise, MaxCodecInput, 256);
    for (int length : {59000, 59540, 59555, 59560, 59565, 59569, 59570, 59580}) {
        all.push_back({"random bytes, " + std::to_string(length) + " of them",
                       Bytes(growing.begin(), growing.begin() + length)});
    }
    std::mt19937 random(12);
    const size_t sizes[] = {2, 3, 17, 300, 4000, 12000, 40000, 65535};
    for (size_t size : sizes) {
        for (int round = 0; round < 4; ++round) {
            std::string tag = std::to_string(size) + " #" + std::to_string(round);
            all.push_back({"text " + tag, wordText(random, size)});
            all.push_back({"random " + tag, randomBytes(random, size, 256)});
            all.push_back({"four letters " + tag, randomBytes(random, size, 4)});
            all.push_back({"two letters " + tag, randomBytes(random, size, 2)});
        }
    }
    return all;
}

TEST(CodecAgainstReference, PacksAndUnpacksEveryInputExactlyAlike)
{
    for (const auto &input : inputs()) {
        Bytes packed = comparePack(input.second, input.first);
        compareUnpack(packed, input.first);
    }
}

// Damaged streams: cut short, bytes flipped, random tails; every result the
// unpacker can give is reached, with the bytes written up to the failure.
TEST(CodecAgainstReference, UnpacksDamagedStreamsExactlyAlike)
{
    std::mt19937 random(34);
    for (const auto &input : inputs()) {
        if (input.second.size() < 2 || input.second.size() > 12000)
            continue;
        Outcome packed = run(lzw_reference::referencePack, input.second);
        if (packed.returned != CodecOk)
            continue;
        const Bytes &stream = packed.written;
        std::uniform_int_distribution<size_t> place(0, stream.size() - 1);
        for (int trial = 0; trial < 12; ++trial) {
            Bytes cut(stream.begin(), stream.begin() + static_cast<long>(place(random)));
            compareUnpack(cut, input.first + " cut");
            Bytes flipped = stream;
            flipped[place(random)] ^= static_cast<unsigned char>(1 << (trial % 8));
            compareUnpack(flipped, input.first + " flipped");
        }
        compareUnpack(randomBytes(random, stream.size(), 256), input.first + " random stream");
    }
}

// Writes codes most significant bit first, widening as the packer does.
struct CodeWriter {
    Bytes bytes;
    long long bits = 0;
    int width = 9;

    void put(uint32_t value, int size)
    {
        for (int bit = size - 1; bit >= 0; --bit, ++bits) {
            if (bits % 8 == 0)
                bytes.push_back(0);
            if ((value >> bit) & 1)
                bytes.back() |= static_cast<unsigned char>(0x80 >> (bits % 8));
        }
    }
    void code(uint32_t value)
    {
        while ((value >> width) != 0)
            put(WidenCode, width++);
        put(value, width);
    }
};

// Streams whose strings pass the 120000-byte output: 'x', then each new code
// at once (one byte longer each time), which crosses the limit after about 490
// codes; then an end code, widenings, resets, a bad code or nothing.
TEST(CodecAgainstReference, UnpacksStreamsPastTheOutputBufferExactlyAlike)
{
    const int counts[] = {480, 488, 489, 490, 491, 495, 600};
    for (int count : counts) {
        for (int ending = 0; ending < 5; ++ending) {
            CodeWriter stream;
            stream.code('x');
            for (int i = 0; i < count; ++i)
                stream.code(FirstFreeCode + i);
            if (ending == 1)
                stream.code(WidenCode);
            if (ending == 2)
                stream.code(ResetCode);
            if (ending == 3)
                stream.code(FirstFreeCode + count + 5);
            if (ending != 4)
                stream.put(EndCode, stream.width);
            compareUnpack(stream.bytes, std::to_string(count) + " codes, ending " + std::to_string(ending));
        }
    }
}

} // namespace
