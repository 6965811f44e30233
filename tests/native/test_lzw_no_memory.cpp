// The codec when memory runs out. This program is linked with
// --wrap=malloc and --wrap=calloc, so every allocation the codec makes goes
// through the counters below, and the one chosen can be made to fail. Each
// call allocates, in order: packing, the output buffer, the state and (only
// once a run of long strings wants it) the long-strings table; unpacking,
// the state and the output buffer.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "quiz/lzw_codec.h"

extern "C" void *__real_malloc(std::size_t size);
extern "C" void *__real_calloc(std::size_t count, std::size_t size);

namespace {

int allocationsSeen = 0; // since the last watchAllocations
int failingAllocation = 0; // 1 for the first one seen, 0 for none

// One allocation more; 0 when it is the one to fail.
int allocationAllowed()
{
    return ++allocationsSeen != failingAllocation;
}

void watchAllocations(int failing)
{
    allocationsSeen = 0;
    failingAllocation = failing;
}

} // namespace

extern "C" void *__wrap_malloc(std::size_t size)
{
    return allocationAllowed() ? __real_malloc(size) : nullptr;
}

extern "C" void *__wrap_calloc(std::size_t count, std::size_t size)
{
    return allocationAllowed() ? __real_calloc(count, size) : nullptr;
}

namespace {

typedef std::vector<unsigned char> Bytes;

// Letters and spaces drawn at random: strings stay short, the plain loop
// packs them all.
Bytes text()
{
    Bytes bytes;
    unsigned state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        unsigned draw = (state >> 16) % 32;
        bytes.push_back(static_cast<unsigned char>(draw < 26 ? 'a' + draw : ' '));
    }
    return bytes;
}

// A short run over and over: strings grow long and the long-strings loop
// takes over.
Bytes longRepeats()
{
    Bytes bytes;
    for (unsigned i = 0; i < 30000; ++i)
        bytes.push_back(static_cast<unsigned char>(3 + 5 * (i % 11)));
    return bytes;
}

struct Call {
    int status;
    LzwResult result;
    bool handedOut;
    Bytes written;
    int allocations;
};

typedef int (*CodecCall)(const unsigned char *, int, unsigned char **, LzwResult *);

// One call of the codec with the failing-th allocation refused (0: none).
Call run(CodecCall codec, const Bytes &input, int failing)
{
    unsigned char *output = reinterpret_cast<unsigned char *>(&failingAllocation); // not null
    Call call;
    watchAllocations(failing);
    call.status = codec(input.data(), static_cast<int>(input.size()), &output, &call.result);
    call.allocations = allocationsSeen;
    watchAllocations(0);
    call.handedOut = output != nullptr;
    if (output)
        call.written.assign(output, output + call.result.written);
    free(output);
    return call;
}

Call pack(const Bytes &input, int failing)
{
    return run(lzwPack, input, failing);
}

Call unpack(const Bytes &packed, int failing)
{
    return run(lzwUnpack, packed, failing);
}

void expectNoMemory(const Call &call, const char *what)
{
    EXPECT_EQ(call.status, CodecNoMemory) << what;
    EXPECT_EQ(call.result.status, CodecNoMemory) << what;
    EXPECT_FALSE(call.handedOut) << what << ": nothing is handed out";
    EXPECT_EQ(call.result.consumed, 0) << what;
    EXPECT_EQ(call.result.written, 0) << what;
}

TEST(LzwNoMemory, PackingAllocatesTheLongStringsTableOnlyForLongStrings)
{
    Call plain = pack(text(), 0);
    ASSERT_EQ(plain.status, CodecOk);
    EXPECT_EQ(plain.allocations, 2) << "text needs the output buffer and the state only";
    Call repeats = pack(longRepeats(), 0);
    ASSERT_EQ(repeats.status, CodecOk);
    EXPECT_EQ(repeats.allocations, 3) << "long strings need the long-strings table too";
}

TEST(LzwNoMemory, PackingWithoutItsBuffersIsRefused)
{
    const char *what[] = {"no output buffer", "no state"};
    for (int failing = 1; failing <= 2; ++failing)
        expectNoMemory(pack(text(), failing), what[failing - 1]);
}

TEST(LzwNoMemory, PackingWithoutTheLongStringsTableGivesTheSameBytes)
{
    Bytes input = longRepeats();
    Call whole = pack(input, 0);
    Call without = pack(input, 3);
    ASSERT_EQ(whole.status, CodecOk);
    EXPECT_EQ(without.status, CodecOk);
    EXPECT_EQ(without.result.consumed, whole.result.consumed);
    EXPECT_EQ(without.written, whole.written);
    // The run that could not have it went through the plain loop; the next
    // one asked again.
    EXPECT_GT(without.allocations, 3);
    Call back = unpack(without.written, 0);
    ASSERT_EQ(back.status, CodecOk);
    EXPECT_EQ(back.written, input);
}

TEST(LzwNoMemory, UnpackingWithoutItsBuffersIsRefused)
{
    Call packed = pack(text(), 0);
    ASSERT_EQ(packed.status, CodecOk);
    Call whole = unpack(packed.written, 0);
    ASSERT_EQ(whole.status, CodecOk);
    EXPECT_EQ(whole.allocations, 2);
    const char *what[] = {"no state", "no output buffer"};
    for (int failing = 1; failing <= 2; ++failing)
        expectNoMemory(unpack(packed.written, failing), what[failing - 1]);
}

} // namespace
