// A plain reference codec the test compares lzwPack and lzwUnpack with: the
// same arguments, results and result fields, its own state.
#pragma once

#include "quiz/lzw_codec.h"

namespace lzw_reference {

int referenceUnpack(const unsigned char *packed, int packedLength, unsigned char **output, LzwResult *result);
int referencePack(const unsigned char *input, int inputLength, unsigned char **output, LzwResult *result);

} // namespace lzw_reference
