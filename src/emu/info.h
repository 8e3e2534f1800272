// XML listing of the game drivers, with its document type definition.
#pragma once

#include <cstdio>

struct options;
struct game_driver;

// Writes the whole document for the games of the list whose short names match the
// pattern (games that cannot run on their own are left out).
void listxml_print(FILE *out, const game_driver *const *list, const char *pattern);
// Writes the rom and disk elements of one game.
void listxml_print_roms(FILE *out, const game_driver *game);

// Front-end command "listxml": the listing of the games matching the pattern.
int cli_info_listxml(options *opts, const char *gamename);
