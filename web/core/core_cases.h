// One line in, one line out: the core's answer to a test case, written the
// same way by the native build and by the WebAssembly build so that their
// outputs can be compared line by line. Texts go in and out as hexadecimal
// bytes, so no character set stands between the two.
//   judge EXPECTED TYPED       -> the verdict
//   unpack PACKED / pack BYTES -> result, bytes consumed, bytes written, output bytes
//   parse BYTES                -> result and every field of the record
//   codes COUNT BYTES          -> result and the codes
//   website BYTES              -> address or not, taken or not, the quiz's link
//   name TEXT                  -> the saved answers file's name
//   saved COUNT BYTES          -> the answers read back from a saved file
//   score SOLVED COUNT         -> the score text
//   check COUNT BYTES          -> an answers file's fit (number and name) and shape
//   places KIND QUESTION COUNT -> the row labels' and the question's places
//   height KIND COUNT          -> the board's height
//   role ROLE                  -> a place's role by name, as the page's classes
//   starting-code              -> the header's code before the first count
#pragma once

#include <cstddef>
#include <string>

std::string runCoreCase(const std::string &line);

// A quiz executable's bytes: the load result, the loader's messages, the
// record, and where the PATCH and IMG resources lie.
std::string runImageCase(const unsigned char *bytes, size_t size);
