// Whole save states of a test machine's global tag written to a file and read back,
// as the run function writes and reads them.
#pragma once

#include <string>

// True when the state was written.
bool save_state_file(const std::string &path);
// True when the file was loaded, false when it was refused (nothing changed).
bool load_state_file(const std::string &path);
