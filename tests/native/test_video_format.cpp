// A video clip's type from its first bytes: the player names the working
// file by it and the quiz maker takes or refuses a clip by it.
#include <gtest/gtest.h>

#include <string>

#include "media/video_format.h"

namespace {

struct FormatCase {
    const char *what;
    std::string bytes;
    VideoFormat format;
    // Other videos get "avi" too, so the extension can't tell an AVI from a file that was not
    // recognised; the format can.
    const char *extension;
};

// The size is passed because the headers hold NULs, where a string made from the literal alone
// would stop. It must match the bytes written: "RIFF", four size bytes and "AVI LIST" make 16, and
// 11 cuts the same header one byte before its type is complete.
std::string bytesOf(const char *text, size_t size)
{
    return std::string(text, size);
}

// An MP4 starts with a box: a four-byte size, high byte first, then "ftyp". Sizes 0 (to the end of
// the file) and 1 (a 64-bit size follows) are special and accepted, while 4 is refused because the
// size and type alone take 8 bytes.
TEST(VideoFormat, TellsAviMp4AndOthersApart)
{
    const FormatCase cases[] = {
        {"AVI", bytesOf("RIFF\x10\0\0\0AVI LIST", 16), AviFormat, "avi"},
        {"AVI header cut before its type", bytesOf("RIFF\x10\0\0\0AVI", 11), OtherVideo, "avi"},
        {"RIFF of a sound", bytesOf("RIFF\x10\0\0\0WAVEfmt ", 16), OtherVideo, "avi"},
        {"MP4 from a phone",
         bytesOf("\0\0\0\x20"
                 "ftypisom\0\0\x02\0",
                 16),
         Mp4Format, "mp4"},
        {"MP4 with a 64-bit box size",
         bytesOf("\0\0\0\x01"
                 "ftypmp42",
                 12),
         Mp4Format, "mp4"},
        {"MP4 box to the end of the file",
         bytesOf("\0\0\0\0"
                 "ftyp",
                 8),
         Mp4Format, "mp4"},
        {"ftyp box too small to be one",
         bytesOf("\0\0\0\x04"
                 "ftypisom",
                 12),
         OtherVideo, "avi"},
        {"ftyp at the wrong place", bytesOf("ftyp\0\0\0\x20isom", 12), OtherVideo, "avi"},
        {"ftyp cut short",
         bytesOf("\0\0\0\x20"
                 "fty",
                 7),
         OtherVideo, "avi"},
        {"MP3", bytesOf("ID3\x03\0\0\0\0\0\0\0\0", 12), OtherVideo, "avi"},
        {"empty", std::string(), OtherVideo, "avi"},
    };
    for (const FormatCase &c : cases) {
        VideoFormat format =
            videoFormatOf(reinterpret_cast<const unsigned char *>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(c.format, format) << c.what;
        EXPECT_STREQ(c.extension, videoFormatExtension(format)) << c.what;
    }
}

TEST(VideoFormat, NoBytesIsNoVideo)
{
    EXPECT_EQ(OtherVideo, videoFormatOf(nullptr, 0));
    // A null pointer must be refused even when the size claims 16 bytes, so testing the size alone
    // would not do.
    EXPECT_EQ(OtherVideo, videoFormatOf(nullptr, 16));
}

} // namespace
