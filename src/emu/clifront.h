// Command-line front end: builds the option store, answers the front-end commands and
// runs the named game; also reads the INI files of a game.
#pragma once

struct options;
struct option_definition;
struct game_driver;

// Exit codes of the process.
enum
{
	KIVO_ERR_NONE = 0,
	KIVO_ERR_FAILED_VALIDITY = 1,
	KIVO_ERR_MISSING_FILES = 2,
	KIVO_ERR_FATALERROR = 3,
	KIVO_ERR_NO_SUCH_GAME = 5,
	KIVO_ERR_INVALID_CONFIG = 6,
	KIVO_ERR_IDENT_NONROMS = 7,
	KIVO_ERR_IDENT_PARTIAL = 8,
	KIVO_ERR_IDENT_NONE = 9
};

// The core option table and the front end's command table.
extern const option_definition kivo_core_options[];
extern const option_definition cli_options[];

// Runs the command line; the result is the process exit code.
int frontend_execute(int argc, char **argv, const option_definition *osd_options);

// A new option store holding the core options and, when given, the host's.
options *core_options_create(const option_definition *osd_options);

// Reads <name>.ini along "inipath" at INI priority; true when a file was read.
int ini_read_file(options *opts, const char *name);

// Reads the INI chain of a game (or only "kivo.ini" without a driver).
void ini_read_chain(options *opts, const game_driver *driver);

// List commands: each takes the pattern of short names ("*" for all) and returns the
// process exit code.
int cli_info_listfull(options *opts, const char *gamename);
int cli_info_listsource(options *opts, const char *gamename);
int cli_info_listclones(options *opts, const char *gamename);
int cli_info_listcrc(options *opts, const char *gamename);
int cli_info_listroms(options *opts, const char *gamename);
int cli_info_listsamples(options *opts, const char *gamename);

// The program's version text, as the help screen and the files it writes show it.
extern const char build_version[];
