// Host directories on POSIX.
#include "osdcore.h"

#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>

struct osd_directory
{
	DIR *handle;
	char *path;                  // the directory's path, for the stat of each entry
	char *entrypath;             // scratch space for "path/name"
	size_t entrypath_size;
	osd_directory_entry entry;   // the entry handed out last
};

namespace {

// Fills the type and size of an entry from a stat of its path; a failed stat (a
// vanished file or a dangling link) leaves it as "other" with size 0.
void stat_entry(osd_directory *dir, const char *name)
{
	dir->entry.type = ENTTYPE_OTHER;
	dir->entry.size = 0;

	size_t needed = strlen(dir->path) + 1 + strlen(name) + 1;
	if (needed > dir->entrypath_size)
	{
		char *grown = static_cast<char *>(realloc(dir->entrypath, needed));
		if (grown == nullptr)
			return;
		dir->entrypath = grown;
		dir->entrypath_size = needed;
	}
	strcpy(dir->entrypath, dir->path);
	strcat(dir->entrypath, "/");
	strcat(dir->entrypath, name);

	struct stat st;
	if (stat(dir->entrypath, &st) != 0)
		return;
	if (S_ISDIR(st.st_mode))
		dir->entry.type = ENTTYPE_DIR;
	else if (S_ISREG(st.st_mode))
		dir->entry.type = ENTTYPE_FILE;
	dir->entry.size = static_cast<uint64_t>(st.st_size);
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

const osd_directory_entry *osd_readdir(osd_directory *dir)
{
	struct dirent *found = readdir(dir->handle);
	if (found == nullptr)
		return nullptr;
	dir->entry.name = found->d_name;
	stat_entry(dir, found->d_name);
	return &dir->entry;
}

void osd_closedir(osd_directory *dir)
{
	closedir(dir->handle);
	free(dir->entrypath);
	free(dir->path);
	free(dir);
}

bool osd_path_is_absolute(const char *path)
{
	return path[0] == '/' || path[0] == '\\' || path[0] == '.';
}
