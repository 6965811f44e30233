// The packed form of PATCH resources: a variable-width LZW code stream,
// most significant bit first, with three reserved codes.
#pragma once

enum {
    EndCode = 256,        // end of data
    WidenCode = 257,      // every following code is one bit wider
    ResetCode = 258,      // dictionary back to 0..258, width back to 9
    FirstFreeCode = 259,
    MaxCodes = 4096
};

enum {
    CodecOk = 0,
    CodecNoMemory = -4,
    CodecInputEnded = -5,
    CodecWriteFailed = -6,
    CodecBadStream = -7
};

enum {
    MaxCodecInput = 65535,     // the input cursor is 16-bit
    UnpackBufferSize = 120000,
    PackBufferSize = 80000
};

// Unpacks a stream. On every result after the output buffer was allocated the
// buffer is handed out (the caller frees it with free) and *reportedLength is
// the number of bytes written plus 2.
int lzwUnpack(const unsigned char *packed, int packedLength,
              unsigned char **output, int *reportedLength);

// Packs bytes. The buffer is handed out on every result after the state was set
// up; *reportedLength is the number of bytes written plus 1.
int lzwPack(const unsigned char *input, int inputLength,
            unsigned char **output, int *reportedLength);

int lzwInputLength();      // input length given to the last call of either direction
int lzwInputConsumed();    // input bytes consumed so far
int lzwPackInputLength();  // input length given to the last lzwPack
int lzwPackedLength();     // bytes written by the last successful lzwPack
