// Written by the build: whether quizmake's module is in this folder.
export const quizmakeBuilt = @QUIZMAKE_BUILT@;
