// The written images as the resource and object tools read them: wrestool
// lists every resource with its size, objdump prints the whole directory
// without a warning. Each tool runs as a process on a file; a test is
// skipped, saying so, when its tool is not installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/board_ids.h"
#include "pe_image_builder.h"
#include "quiz/pe_resource_writer.h"
#include "quiz/quiz_resources.h"

namespace {

// One line of the listing, in two parts that are looked for separately, since the text between
// them is not compared.
struct Expected {
    std::string line; // what wrestool -l starts the resource's line with
    size_t size;
};

// A player shaped as the linker lays it out, the quiz's resources added.
std::string writtenQuiz(const TestImageLayout &layout, std::vector<Expected> *expected)
{
    // The sizes of these three, 304, 6 and 5 bytes, come back as the last three rows of expected.
    std::string player = buildPeImage({{"", 3, 1, 1033, std::string(304, 'i')},
                                       {"", 5, BoardTemplateId, 1033, "dialog"},
                                       {"", 14, 1, 1033, "group"}},
                                      layout);
    // These strings must live until addPeResources() returns, because the entries below hold bare
    // pointers into them. The picture is 3145733 bytes, 5 past a whole 3 MB.
    std::string picture(3 * 1024 * 1024 + 5, 'p'), reveal = "GIF89a", quiz(333, 'q');
    // PATCH stands before IMG here while expected has IMG first, so the order the tools see has to
    // come from the writer.
    PeResourceToAdd resources[] = {
        {PatchResourceType, QuizDataResource, reinterpret_cast<const unsigned char *>(quiz.data()),
         quiz.size()},
        {PatchResourceType, ScoreCodesResource, nullptr, 0},
        {MediaResourceType, MediaResourceBase + 1, reinterpret_cast<const unsigned char *>(picture.data()),
         picture.size()},
        {MediaResourceType, RevealPictureResourceBase + 1,
         reinterpret_cast<const unsigned char *>(reveal.data()), reveal.size()},
    };
    std::vector<unsigned char> out;
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function returning
    // a string cannot do.
    EXPECT_EQ(PeWriteOk, addPeResources(reinterpret_cast<const unsigned char *>(player.data()), player.size(),
                                        resources, 4, &out));
    *expected = {
        {"--type='IMG' --name=401 --language=0 ", picture.size()},
        {"--type='IMG' --name=10401 --language=0 ", reveal.size()},
        {"--type='PATCH' --name=104 --language=0 ", quiz.size()},
        {"--type='PATCH' --name=105 --language=0 ", 0},
        {"--type=3 --name=1 --language=1033 ", 304},
        {"--type=5 --name=1001 --language=1033 ", 6},
        {"--type=14 --name=1 --language=1033 ", 5},
    };
    return std::string(out.begin(), out.end());
}

// A file of this process's own, so that tests running side by side (and
// other builds' runs) never share one.
std::string saved(const std::string &bytes, const char *name)
{
    std::string path = testing::TempDir() + "pe-writer-" + std::to_string(getpid()) + "-" + name + ".exe";
    FILE *file = fopen(path.c_str(), "wb");
    EXPECT_TRUE(file != nullptr);
    if (file) {
        // fclose() below flushes what is written here, so the tool finds the whole file when it
        // starts.
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
    return path;
}

// Deletes the file when the scope ends, also when an ASSERT leaves the test early. Each turn of a
// loop has its own, so one layout's file is gone before the next is written.
struct Removed {
    std::string path;
    ~Removed()
    {
        remove(path.c_str());
    }
};

// The command's output (stderr too) and its exit status.
int run(const std::string &command, std::string *output)
{
    // popen() hands the command to the shell and captures standard output only, hence the
    // redirection. Callers put paths in single quotes for the same shell.
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    size_t got = 0;
    output->clear();
    // Reads to the end before pclose(), so a command with much output does not stall on a full
    // pipe.
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output->append(buffer, got);
    // This is the wait status: on Linux an exit code of 1 arrives as 256. Callers therefore only
    // compare it with 0.
    return pclose(pipe);
}

// "command -v" only looks the tool up and fails when the shell cannot find it; the tool itself
// does not run.
bool installed(const char *tool)
{
    std::string ignored;
    return run(std::string("command -v ") + tool, &ignored) == 0;
}

// The name labels failures and also becomes part of the file's name, so it has to be unique and
// fit for a path.
struct LayoutCase {
    const char *name;
    bool pe32Plus;
    bool relocations;
    bool resources;
};

const LayoutCase Layouts[] = {
    {"pe32plus-reloc", true, true, true},
    {"pe32-reloc", false, true, true},
    {"pe32plus-no-rsrc", true, false, false},
};

TestImageLayout layoutOf(const LayoutCase &c)
{
    TestImageLayout layout;
    layout.pe32Plus = c.pe32Plus;
    layout.relocationsAfterResources = c.relocations;
    layout.withResourceSection = c.resources;
    return layout;
}

TEST(PeResourceTools, WrestoolListsEveryResourceWithItsSize)
{
    if (!installed("wrestool"))
        GTEST_SKIP() << "wrestool is not installed (icoutils)";
    for (const LayoutCase &c : Layouts) {
        SCOPED_TRACE(c.name);
        std::vector<Expected> expected;
        std::string path = saved(writtenQuiz(layoutOf(c), &expected), c.name), listing;
        // Set up before the first ASSERT, which may return from the test.
        Removed removed = {path};
        ASSERT_EQ(0, run("wrestool -l '" + path + "'", &listing)) << listing;
        std::vector<std::string> lines;
        for (size_t start = 0; start < listing.size();) {
            // Without a final newline, end is npos: substr() then takes the rest and start moves
            // to the listing's size, ending the loop. A final newline adds no empty line.
            size_t end = listing.find('\n', start);
            lines.push_back(listing.substr(start, end - start));
            start = end == std::string::npos ? listing.size() : end + 1;
        }
        // The player's own resources only where it had a resource section.
        size_t wanted = c.resources ? expected.size() : 4;
        // Seven lines with a resource section, four without. The four are the quiz's own, which
        // expected lists first. ASSERT, because the loop below indexes lines.
        ASSERT_EQ(wanted, lines.size()) << listing;
        for (size_t i = 0; i < wanted; ++i) {
            // A find() result of 0 means the line starts with the text.
            EXPECT_EQ(0u, lines[i].find(expected[i].line)) << lines[i];
            // The closing bracket ends the number: a size of 6 must not match "size=62]".
            EXPECT_NE(std::string::npos, lines[i].find("size=" + std::to_string(expected[i].size) + "]"))
                << lines[i];
        }
    }
}

TEST(PeResourceTools, ObjdumpPrintsTheWholeDirectoryWithoutAWarning)
{
    // The cross tool is preferred, with the system's own objdump as the second choice; the check
    // below then tests whichever was picked.
    const char *tool = installed("x86_64-w64-mingw32-objdump") ? "x86_64-w64-mingw32-objdump" : "objdump";
    if (!installed(tool))
        GTEST_SKIP() << "objdump is not installed (binutils)";
    for (const LayoutCase &c : Layouts) {
        SCOPED_TRACE(c.name);
        std::vector<Expected> expected;
        std::string path = saved(writtenQuiz(layoutOf(c), &expected), c.name), dump;
        Removed removed = {path};
        ASSERT_EQ(0, run(std::string(tool) + " -x '" + path + "'", &dump)) << dump;
        EXPECT_NE(std::string::npos, dump.find("Resource Directory [.rsrc]"));
        EXPECT_NE(std::string::npos, dump.find("The .rsrc Resource Directory section:"));
        size_t leaves = 0;
        // Each leaf is one language entry with its data, so the count must equal the number of
        // resources, again seven or four.
        for (size_t at = dump.find("Leaf: Addr:"); at != std::string::npos;
             at = dump.find("Leaf: Addr:", at + 1))
            ++leaves;
        EXPECT_EQ(c.resources ? expected.size() : 4, leaves) << dump;
        // "arning" and "rror" lack their first letter so that they match with a capital or
        // without.
        for (const char *fault : {"corrupt", "arning", "rror", "<unknown"})
            EXPECT_EQ(std::string::npos, dump.find(fault)) << fault << "\n" << dump;
    }
}

} // namespace
