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

// What one call did, filled in by the call itself: the caller passes one in
// and reads it afterwards, so nothing of a call outlives it in the codec.
struct LzwResult {
    int status;   // the call's result, the one it returns: CodecOk or a negative Codec value
    int consumed; // input bytes read; unpacking stops at the byte that holds the end code
    int written;  // bytes of the handed-out buffer that hold output, 0 when none is handed out
};
// Either direction refuses a null output or result pointer as it does a bad
// length, writing through neither.

// Unpacks a stream. On every result after the output buffer was allocated the
// buffer is handed out (the caller frees it with free); result->written is the
// number of bytes unpacked into it (the format's reported length is that
// number plus 2).
// Without output (*output null, written and consumed 0):
// - CodecBadStream for a negative length, a length above MaxCodecInput or
//   missing bytes;
// - CodecNoMemory when the state or the output buffer can't be allocated.
// With output, CodecBadStream also covers a stream that would unpack past
// UnpackBufferSize bytes (the last string is then left out), that would need a
// dictionary entry past 4095, or a string past 4096 bytes.
int lzwUnpack(const unsigned char *packed, int packedLength, unsigned char **output, LzwResult *result);

// Packs bytes. The buffer is handed out on every result after the state was set
// up; result->written is the number of packed bytes in it (the format's
// reported length is that number plus 1).
// Without output (*output null, written and consumed 0):
// - CodecWriteFailed for a negative length, a length above MaxCodecInput or
//   missing bytes;
// - CodecNoMemory when the output buffer or the state can't be allocated.
// With output, CodecWriteFailed also covers packed data that would pass
// PackBufferSize bytes; the buffer then holds (and written counts) only the
// 32768-byte blocks already moved out of staging.
int lzwPack(const unsigned char *input, int inputLength, unsigned char **output, LzwResult *result);
