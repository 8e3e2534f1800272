// Host directories on POSIX: enumeration with each entry's type and size, and the
// status of one path.
#include "osdcore.h"

#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>

struct osd_directory
{
	DIR *handle;
	char *path;                  // the directory's path, for the status of each entry
	char *entrypath;             // scratch space for "path/name"
	size_t entrypath_size;
	osd_directory_entry entry;   // the entry handed out last
};

namespace {

// Status of "directory/name"; false when it cannot be read.
bool stat_entry(osd_directory *dir, const char *name, struct stat *st)
{
	size_t needed = strlen(dir->path) + 1 + strlen(name) + 1;
	if (needed > dir->entrypath_size)
	{
		char *grown = static_cast<char *>(realloc(dir->entrypath, needed));
		if (grown == nullptr)
			return false;
		dir->entrypath = grown;
		dir->entrypath_size = needed;
	}
	strcpy(dir->entrypath, dir->path);
	strcat(dir->entrypath, "/");
	strcat(dir->entrypath, name);
	return stat(dir->entrypath, st) == 0;
}

} // namespace

osd_directory *osd_opendir(const char *path)
{
	osd_directory *dir = static_cast<osd_directory *>(calloc(1, sizeof(osd_directory)));
	if (dir == nullptr)
		return nullptr;
	dir->path = strdup(path);
	if (dir->path != nullptr)
		dir->handle = opendir(path);
	if (dir->handle == nullptr)
	{
		free(dir->path);
		free(dir);
		return nullptr;
	}
	return dir;
}

// Type 2 when the enumeration marks the entry as a directory, else 1; the size comes
// from the entry's status (0 when it cannot be read).
const osd_directory_entry *osd_readdir(osd_directory *dir)
{
	struct dirent *found = readdir(dir->handle);
	if (found == nullptr)
		return nullptr;

	struct stat st;
	bool have_status = stat_entry(dir, found->d_name, &st);
	dir->entry.name = found->d_name;
	if (found->d_type == DT_UNKNOWN)
		dir->entry.type = (have_status && S_ISDIR(st.st_mode)) ? ENTTYPE_DIR : ENTTYPE_FILE;
	else
		dir->entry.type = (found->d_type == DT_DIR) ? ENTTYPE_DIR : ENTTYPE_FILE;
	dir->entry.size = have_status ? static_cast<uint64_t>(st.st_size) : 0;
	return &dir->entry;
}

void osd_closedir(osd_directory *dir)
{
	closedir(dir->handle);
	free(dir->entrypath);
	free(dir->path);
	free(dir);
}

osd_directory_entry *osd_stat(const char *path)
{
	struct stat st;
	if (stat(path, &st) != 0)
		return nullptr;

	size_t length = strlen(path);
	osd_directory_entry *result = static_cast<osd_directory_entry *>(malloc(sizeof(osd_directory_entry) + length + 1));
	if (result == nullptr)
		return nullptr;
	char *name = reinterpret_cast<char *>(result + 1);
	memcpy(name, path, length + 1);
	result->name = name;
	result->type = S_ISDIR(st.st_mode) ? ENTTYPE_DIR : ENTTYPE_FILE;
	result->size = static_cast<uint64_t>(st.st_size);
	return result;
}

int osd_path_is_explicit(const char *path)
{
	return path[0] == '.' || path[0] == '/' || path[0] == '\\';
}

bool osd_path_is_absolute(const char *path)
{
	return osd_path_is_explicit(path) != 0;
}
