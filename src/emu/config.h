// Configuration files: the XML frame of "default.cfg", the game's own ".cfg" and
// controller files, and the sections that modules register to fill them.
#pragma once

struct running_machine;
struct fileio_file;
struct xml_node;

constexpr int CONFIG_VERSION = 10;

// The first argument of every section callback.
enum
{
	CFG_INIT = 0,         // before any file is read or written; element null
	CFG_CONTROLLER = 1,   // a controller file
	CFG_DEFAULT = 2,      // "default.cfg"
	CFG_GAME = 3,         // the game's own file
	CFG_FINAL = 4         // after all files; element null
};

// Load: the section's element of an accepted system, or null. Save: an empty element to
// fill; left without attributes or children it is dropped from the file.
typedef void (*config_callback)(int config_type, xml_node *parentnode);

void config_start(running_machine *machine);
void config_register(const char *nodename, config_callback load, config_callback save);

// True when the game's own configuration file was read.
int config_load_all(running_machine *machine);
void config_save_all(running_machine *machine);

// True when at least one system of the file was accepted.
int config_read_file(fileio_file *file, int which_type);
int config_write_file(fileio_file *file, int which_type);
