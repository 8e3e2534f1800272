// Configuration files: reads and writes the "kivoconfig" frame and hands each section
// of an accepted "system" element to the module that registered it.
#include "config.h"

#include <cstring>

#include "driver.h"
#include "dstring.h"
#include "fileio.h"
#include "kivo.h"
#include "options.h"
#include "restrack.h"
#include "xmlfile.h"

static const char SOURCE_FILE[] = "src/emu/config";

namespace {

struct config_section
{
	config_section *next;
	const char *name;
	config_callback load;
	config_callback save;
};

// In registration order; the nodes belong to the init tracking level.
config_section *sections;

// Frees a tree at the end of its scope, also when a fatal error from a section's
// callback unwinds through it.
struct tree_holder
{
	xml_node *root;
	~tree_holder() { xml_file_free(root); }
};

// Closes a file at the end of its scope in the same way.
struct file_closer
{
	fileio_file *file;
	~file_closer()
	{
		if (file != nullptr)
			fileio_close(file);
	}
};

// The driver source file's name without its folders.
const char *source_base_name(const char *path)
{
	const char *base = strrchr(path, '/');
	if (base == nullptr)
		base = strrchr(path, '\\');
	if (base == nullptr)
		base = strrchr(path, ':');
	return (base != nullptr) ? base + 1 : path;
}

// Which "system" elements a file of the given type applies.
bool system_accepted(const char *name, int which_type)
{
	const game_driver *driver = current_machine->driver;
	switch (which_type)
	{
		case CFG_DEFAULT:
			return strcmp(name, "default") == 0;

		case CFG_GAME:
			return strcmp(name, driver->name) == 0;

		case CFG_CONTROLLER:
		{
			if (strcmp(name, "default") == 0 || strcmp(name, driver->name) == 0)
				return true;
			if (driver->source_file != nullptr && strcmp(name, source_base_name(driver->source_file)) == 0)
				return true;
			const game_driver *parent = driver_get_parent(driver);
			if (parent != nullptr && strcmp(name, parent->name) == 0)
				return true;
			const game_driver *gparent = (parent != nullptr) ? driver_get_parent(parent) : nullptr;
			return gparent != nullptr && strcmp(name, gparent->name) == 0;
		}

		default:
			return true;
	}
}

void call_all_load(int which_type)
{
	for (config_section *section = sections; section != nullptr; section = section->next)
		section->load(which_type, nullptr);
}

void call_all_save(int which_type)
{
	for (config_section *section = sections; section != nullptr; section = section->next)
		section->save(which_type, nullptr);
}

} // namespace

void config_start(running_machine *machine)
{
	(void)machine;
	sections = nullptr;
}

void config_register(const char *nodename, config_callback load, config_callback save)
{
	config_section *newsection = static_cast<config_section *>(restrack_malloc(sizeof(*newsection), SOURCE_FILE, __LINE__));
	newsection->next = nullptr;
	newsection->name = restrack_strdup(nodename, SOURCE_FILE, __LINE__);
	newsection->load = load;
	newsection->save = save;

	config_section **tailptr = &sections;
	while (*tailptr != nullptr)
		tailptr = &(*tailptr)->next;
	*tailptr = newsection;
}

int config_load_all(running_machine *machine)
{
	const char *controller = options_get_string(get_core_options(), "ctrlr");
	int loaded = 0;

	call_all_load(CFG_INIT);

	if (controller != nullptr && controller[0] != 0)
	{
		dstring *fname = dstring_alloc();
		dstring_printf(fname, "%s.cfg", controller);
		fileio_file *file;
		file_error filerr = fileio_open("ctrlrpath", dstring_cstr(fname), OPEN_FLAG_READ, &file);
		dstring_free(fname);

		int accepted = 0;
		if (filerr == FILERR_NONE)
		{
			file_closer ctrlr = { file };
			accepted = config_read_file(file, CFG_CONTROLLER);
		}
		if (!accepted)
			fatalerror("Could not load controller file %s.cfg", controller);
	}

	fileio_file *file;
	if (fileio_open("cfg_directory", "default.cfg", OPEN_FLAG_READ, &file) == FILERR_NONE)
	{
		file_closer closer = { file };
		config_read_file(file, CFG_DEFAULT);
	}

	dstring *fname = dstring_alloc();
	dstring_printf(fname, "%s.cfg", machine->short_name);
	file_error filerr = fileio_open("cfg_directory", dstring_cstr(fname), OPEN_FLAG_READ, &file);
	dstring_free(fname);
	if (filerr == FILERR_NONE)
	{
		file_closer closer = { file };
		loaded = config_read_file(file, CFG_GAME);
	}

	call_all_load(CFG_FINAL);
	return loaded;
}

void config_save_all(running_machine *machine)
{
	const uint32_t flags = OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS;
	fileio_file *file;

	call_all_save(CFG_INIT);

	if (fileio_open("cfg_directory", "default.cfg", flags, &file) == FILERR_NONE)
	{
		file_closer closer = { file };
		config_write_file(file, CFG_DEFAULT);
	}

	dstring *fname = dstring_alloc();
	dstring_printf(fname, "%s.cfg", machine->short_name);
	file_error filerr = fileio_open("cfg_directory", dstring_cstr(fname), flags, &file);
	dstring_free(fname);
	if (filerr == FILERR_NONE)
	{
		file_closer closer = { file };
		config_write_file(file, CFG_GAME);
	}

	call_all_save(CFG_FINAL);
}

int config_read_file(fileio_file *file, int which_type)
{
	core_file *core = fileio_core_file(file);
	if (core == nullptr)
		return 0;
	tree_holder tree = { xml_file_read(core, nullptr) };
	if (tree.root == nullptr)
		return 0;

	xml_node *confignode = xml_get_sibling(tree.root->child, "kivoconfig");
	if (confignode == nullptr || xml_get_attribute_int(confignode, "version", 0) != CONFIG_VERSION)
		return 0;

	int count = 0;
	for (xml_node *systemnode = xml_get_sibling(confignode->child, "system"); systemnode != nullptr;
	     systemnode = xml_get_sibling(systemnode->next, "system"))
	{
		const char *name = xml_get_attribute_string(systemnode, "name", "");
		if (name == nullptr || !system_accepted(name, which_type))
			continue;

		for (config_section *section = sections; section != nullptr; section = section->next)
			section->load(which_type, xml_get_sibling(systemnode->child, section->name));
		count++;
	}
	return (count > 0) ? 1 : 0;
}

int config_write_file(fileio_file *file, int which_type)
{
	core_file *core = fileio_core_file(file);
	tree_holder tree = { xml_file_new() };
	if (core == nullptr || tree.root == nullptr)
		return 0;

	xml_node *confignode = xml_add_child(tree.root, "kivoconfig", nullptr);
	xml_node *systemnode = (confignode != nullptr) ? xml_add_child(confignode, "system", nullptr) : nullptr;
	if (systemnode == nullptr)
		return 0;
	xml_set_attribute_int(confignode, "version", CONFIG_VERSION);
	xml_set_attribute_string(systemnode, "name", (which_type == CFG_DEFAULT) ? "default" : current_machine->driver->name);

	for (config_section *section = sections; section != nullptr; section = section->next)
	{
		xml_node *curnode = xml_add_child(systemnode, section->name, nullptr);
		if (curnode == nullptr)
			return 0;
		section->save(which_type, curnode);
		if (curnode->attribute == nullptr && curnode->child == nullptr)
			xml_delete_node(curnode);
	}

	xml_file_save(tree.root, core);
	return 1;
}
