// XML listing of the game drivers.
#pragma once

struct options;

// Front-end command "listxml": the listing of the games matching the pattern.
int cli_info_listxml(options *opts, const char *gamename);
