// Placeholder until the working files are written.
#include "media/working_files.h"
int extractMedia(int, int) { return 0; }
void deleteVideoWorkingFiles() {}
void deleteAudioWorkingFile() {}
