// Writes the seed corpus of the resource reader and writer through write.
#pragma once

#include <string>

void writePeResourceSeeds(void (*write)(const char *target, const std::string &name,
                                        const std::string &bytes));
