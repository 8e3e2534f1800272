// Whole save states of a test machine written to a file and read back, as the run
// function writes and reads them: the global tag, then each CPU's tag with that CPU's
// context active (cpucount CPUs; 0 for the global tag alone).
#pragma once

#include <string>

// True when the state was written.
bool save_state_file(const std::string &path, int cpucount = 0);
// True when the file was loaded, false when it was refused (nothing changed).
bool load_state_file(const std::string &path, int cpucount = 0);
