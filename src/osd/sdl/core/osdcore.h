// Host base services that the emulation core and the utility library call:
// files, directories, paths, ticks and reports.
#pragma once

#include <cstddef>
#include <cstdint>

// File error codes shared by the host layer and the utility library's file users.
enum file_error : int
{
	FILERR_NONE = 0,
	FILERR_FAILURE = 1,
	FILERR_OUT_OF_MEMORY = 2,
	FILERR_NOT_FOUND = 3,
	FILERR_ACCESS_DENIED = 4,
	FILERR_TOO_MANY_FILES = 6,
	FILERR_INVALID_ACCESS = 8
};

// Open flags.
constexpr uint32_t OPEN_FLAG_READ = 0x0001;
constexpr uint32_t OPEN_FLAG_WRITE = 0x0002;
constexpr uint32_t OPEN_FLAG_CREATE = 0x0004;
constexpr uint32_t OPEN_FLAG_CREATE_PATHS = 0x0008;

struct osd_file;

file_error osd_file_open(const char *path, uint32_t openflags, osd_file **file, uint64_t *filesize);
file_error osd_file_close(osd_file *file);
file_error osd_file_read(osd_file *file, void *buffer, uint64_t offset, uint32_t count, uint32_t *actual);
file_error osd_file_write(osd_file *file, const void *buffer, uint64_t offset, uint32_t count, uint32_t *actual);
file_error osd_file_delete(const char *path);

// Decodes one character of the host's character set: 1 with its code, 0 at a zero
// byte, -1 when the bytes form no character.
int osd_decode_host_char(uint32_t *character, const char *bytes, int count);

// Directories.
enum osd_dir_entry_type
{
	ENTTYPE_NONE,
	ENTTYPE_FILE,
	ENTTYPE_DIR,
	ENTTYPE_OTHER
};

struct osd_directory_entry
{
	const char *name;
	osd_dir_entry_type type;
	uint64_t size;
};

struct osd_directory;

osd_directory *osd_opendir(const char *path);
const osd_directory_entry *osd_readdir(osd_directory *dir);
void osd_closedir(osd_directory *dir);
bool osd_path_is_absolute(const char *path);

// Ticks.
using osd_ticks_t = uint64_t;
osd_ticks_t osd_get_ticks();
osd_ticks_t osd_get_ticks_per_second();
