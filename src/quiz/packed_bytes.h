// The codec for callers that want only the bytes: the bytes and their length,
// and nothing handed out unless the call worked.
#pragma once

struct PackedBytes {
    unsigned char *bytes; // allocated by the codec, or none
    int length;           // bytes in it
};

// Unpacks a stream; packs bytes. Each gives the codec's own result: on CodecOk
// *out holds the bytes (freed with freePackedBytes); on any other result *out
// is empty and nothing is left to free. The codec shows no message: a caller
// facing a user says CodecNoMemory itself (showNoMemoryMessage).
int unpackBytes(const unsigned char *packed, int packedLength, PackedBytes *out);
int packBytes(const unsigned char *input, int inputLength, PackedBytes *out);

// Frees the bytes and leaves *bytes empty; an empty one is left as it is.
void freePackedBytes(PackedBytes *bytes);
