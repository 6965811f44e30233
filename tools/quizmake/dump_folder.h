// The folder that --dump writes a source and its media into. It keeps the
// teacher's edits safe: a folder that holds anything is refused unless
// --force is given, and then every file replaced is named; a dump that
// fails takes away the folder it created.
#pragma once

#include <string>
#include <vector>

#include "maker_report.h"

struct DumpFolder {
    std::string path;
    std::string exePath;              // the quiz being dumped, never written over
    int created;                      // 1 when this dump made the folder
    std::vector<std::string> written; // full paths of the files written
};

// Makes the folder ready (creating it when missing); 1 when the dump may
// write into it.
int openDumpFolder(const std::string &path, const std::string &exePath, int force, DumpFolder *folder,
                   MakerReport *report);

// Writes one file of the dump; a file it replaces is named in a warning.
// 1 on success.
int writeDumpFile(DumpFolder *folder, const std::string &name, const std::string &bytes, MakerReport *report);

// After a failed dump: deletes what it wrote and the folder, when the dump
// created that folder; a folder that was there is left with what --force
// wrote into it.
void abandonDumpFolder(DumpFolder *folder);
