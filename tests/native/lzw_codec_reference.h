// A plain reference codec the test compares lzwPack and lzwUnpack with: the
// same arguments, results and counters, its own state.
#pragma once

namespace lzw_reference {

int referenceUnpack(const unsigned char *packed, int packedLength, unsigned char **output,
                    int *reportedLength);
int referencePack(const unsigned char *input, int inputLength, unsigned char **output, int *reportedLength);
int referenceInputLength();
int referenceInputConsumed();
int referencePackInputLength();
int referencePackedLength();

} // namespace lzw_reference
