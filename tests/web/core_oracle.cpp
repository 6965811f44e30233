// The native build's answers to the core cases that the WebAssembly build is
// held against: one line of cases in (stdin), one line of answers out.
// "image PATH" reads a quiz executable.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "core_cases.h"

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.compare(0, 6, "image ") == 0) {
            std::ifstream file(line.substr(6), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            std::cout << runImageCase(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size())
                      << "\n";
        } else {
            std::cout << runCoreCase(line) << "\n";
        }
    }
    return 0;
}
