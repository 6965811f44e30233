// Bytes under test in a block of their exact size, so that a read past the
// end is caught by the sanitizers rather than landing in string slack.
#pragma once

#include <cstring>
#include <memory>
#include <string>

struct ExactBytes {
    explicit ExactBytes(const std::string &bytes)
        : size(bytes.size())
        , data(new unsigned char[bytes.size() ? bytes.size() : 1])
    {
        memcpy(data.get(), bytes.data(), bytes.size());
    }
    size_t size;
    std::unique_ptr<unsigned char[]> data;
};
