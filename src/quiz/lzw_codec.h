// The packed form of PATCH resources: a variable-width LZW code stream,
// most significant bit first, with three reserved codes. The codec shows no
// message; out of memory is a result (CodecNoMemory) its callers report.
// Callers that want the bytes use packed_bytes.h.
#pragma once

enum {
    EndCode = 256,   // end of data
    WidenCode = 257, // every following code is one bit wider
    ResetCode = 258, // dictionary back to 0..258, width back to 9
    FirstFreeCode = 259,
    MaxCodes = 4096
};

enum { CodecOk = 0, CodecNoMemory = -4, CodecInputEnded = -5, CodecWriteFailed = -6, CodecBadStream = -7 };

enum {
    MaxCodecInput = 65535, // the input cursor is 16-bit
    UnpackBufferSize = 120000,
    PackBufferSize = 80000
};

// Unpacks a stream. On every result after the output buffer was allocated the
// buffer is handed out (the caller frees it with free) and *reportedLength is
// the number of bytes written plus 2.
// Without output (*output null, *reportedLength 0):
// - CodecBadStream for a negative length, a length above MaxCodecInput or
//   missing bytes; such a call is not counted;
// - CodecNoMemory when the state or the output buffer can't be allocated.
// With output, CodecBadStream also covers a stream that would unpack past
// UnpackBufferSize bytes (the last string is then left out), that would need a
// dictionary entry past 4095, or a string past 4096 bytes.
int lzwUnpack(const unsigned char *packed, int packedLength, unsigned char **output, int *reportedLength);

// Packs bytes. The buffer is handed out on every result after the state was set
// up; *reportedLength is the number of bytes written plus 1.
// Without output (*output null, *reportedLength 0):
// - CodecWriteFailed for a negative length, a length above MaxCodecInput or
//   missing bytes; such a call is not counted;
// - CodecNoMemory when the output buffer or the state can't be allocated.
// With output, CodecWriteFailed also covers packed data that would pass
// PackBufferSize bytes; the buffer then holds the 32768-byte blocks already
// moved out of staging.
int lzwPack(const unsigned char *input, int inputLength, unsigned char **output, int *reportedLength);

int lzwInputLength();     // input length given to the last call of either direction
int lzwInputConsumed();   // input bytes consumed so far
int lzwPackInputLength(); // input length given to the last lzwPack
int lzwPackedLength();    // bytes written by the last successful lzwPack
