// Video clip types by their magic bytes.
#include "media/video_format.h"

#include <cstring>

VideoFormat videoFormatOf(const unsigned char *bytes, size_t size)
{
    if (!bytes)
        return OtherVideo;
    if (size >= 12 && memcmp(bytes, "RIFF", 4) == 0 && memcmp(bytes + 8, "AVI ", 4) == 0)
        return AviFormat;
    if (size >= 8 && memcmp(bytes + 4, "ftyp", 4) == 0) {
        unsigned long boxSize = (unsigned long)bytes[0] << 24 | (unsigned long)bytes[1] << 16
                                | (unsigned long)bytes[2] << 8 | (unsigned long)bytes[3];
        // A size of 1 says a 64-bit size follows; 0 runs to the end of the
        // file. Either way the box is there.
        if (boxSize == 0 || boxSize == 1 || boxSize >= 8)
            return Mp4Format;
    }
    return OtherVideo;
}

const char *videoFormatExtension(VideoFormat format)
{
    return format == Mp4Format ? "mp4" : "avi";
}
