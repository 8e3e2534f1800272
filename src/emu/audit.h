// ROM and sample auditing.
#pragma once

struct options;

// Front-end commands that audit the sets matching the pattern, and "romident", which
// identifies files against the known ROMs; each returns the process exit code.
int cli_info_verifyroms(options *opts, const char *gamename);
int cli_info_verifysamples(options *opts, const char *gamename);
int cli_info_romident(options *opts, const char *gamename);
