// A quiz executable's resources as the web player reads them (PATCH 104
// and 105, every IMG), for the tools that write altered copies of a sample
// quiz for the browser tests.
#pragma once

#include <string>
#include <vector>

#include "pe_image_builder.h"

// Reads the file at path and appends its quiz resources; 1 on success, 0
// (after a line on stderr) when it can't be read or has no resources.
int readQuizResources(const char *path, std::vector<TestResource> *resources);

// Writes a small PE file of the test image writer's holding resources; 1 on
// success.
int writeQuizCopy(const char *path, const std::vector<TestResource> &resources);
