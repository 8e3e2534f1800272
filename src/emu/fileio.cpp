// File access through search paths. A file is looked up in each directory of a path
// option in turn; files opened for reading only are also looked up inside ZIP archives
// along the way and decompressed into memory when their contents are first needed.
#include "fileio.h"

#include <cstdlib>
#include <cstring>

#include "dstring.h"
#include "hash.h"
#include "kivo.h"
#include "options.h"
#include "unzip.h"

struct fileio_file
{
	core_file *core;           // null while a zipped file is not yet loaded
	uint32_t open_flags;
	char hash[HASH_BUF_SIZE];  // empty, or the CRC-32 from the archive directory
	zip_file *zip;             // the archive holding the file, until it is loaded
	uint8_t *zip_data;         // decompressed contents of a zipped file
	uint64_t zip_length;       // uncompressed length of the archive entry
};

struct fileio_path_iterator
{
	dstring *path;             // the search path's text
	int pos;                   // start of the next entry in it
	int taken;                 // entries taken so far
	osd_directory *dir;        // the directory open now
	dstring *dirname;          // its name
};

namespace {

// Opening for reading without writing also searches archives.
bool read_only(uint32_t openflags)
{
	return (openflags & (OPEN_FLAG_READ | OPEN_FLAG_WRITE)) == OPEN_FLAG_READ;
}

// A name looked up along a search path must stay below the path's directories: no
// absolute names and no ".." components.
bool name_escapes_path(const char *filename)
{
	if (filename[0] == '/' || filename[0] == '\\')
		return true;
	for (const char *part = filename; *part != 0; )
	{
		size_t length = strcspn(part, "/\\");
		if (length == 2 && part[0] == '.' && part[1] == '.')
			return true;
		part += length;
		if (*part != 0)
			part++;
	}
	return false;
}

// An archive entry matches the inner path when its name equals it or ends with "/"
// followed by it, compared without regard to case.
bool zip_name_matches(const char *entryname, const char *inner)
{
	int entrylen = int(strlen(entryname));
	int innerlen = int(strlen(inner));
	if (entrylen < innerlen)
		return false;
	if (util_stricmp(entryname + entrylen - innerlen, inner) != 0)
		return false;
	return entrylen == innerlen || entryname[entrylen - innerlen - 1] == '/';
}

// Three walks over the directory: by name and CRC, by CRC alone, by name alone.
const zip_entry *zip_find_entry(zip_file *zip, const char *inner, bool has_crc, uint32_t crc)
{
	for (const zip_entry *entry = zip_file_first_entry(zip); entry != nullptr; entry = zip_file_next_entry(zip))
		if (zip_name_matches(entry->filename, inner) && (!has_crc || entry->crc == crc))
			return entry;

	if (has_crc)
		for (const zip_entry *entry = zip_file_first_entry(zip); entry != nullptr; entry = zip_file_next_entry(zip))
			if (entry->crc == crc)
				return entry;

	for (const zip_entry *entry = zip_file_first_entry(zip); entry != nullptr; entry = zip_file_next_entry(zip))
		if (zip_name_matches(entry->filename, inner))
			return entry;
	return nullptr;
}

// Looks for the file inside the archives named by the leading parts of its full name:
// "roms/pacman/pacman.6e" tries roms/pacman.zip, then roms.zip.
bool open_zipped(fileio_file *file, const char *fullname, uint32_t crc)
{
	bool has_crc = (file->open_flags & OPEN_FLAG_HAS_CRC) != 0;
	dstring *name = dstring_alloc();
	dstring *inner = dstring_alloc();
	dstring *zipname = dstring_alloc();
	bool found = false;

	dstring_copy_c(name, fullname);
	while (!found)
	{
		// move the part after the last '/' in front of the inner path
		const char *slash = strrchr(dstring_cstr(name), '/');
		if (slash == nullptr)
			break;
		if (dstring_len(inner) != 0)
			dstring_insert_c(inner, 0, "/");
		dstring_insert_c(inner, 0, slash + 1);
		dstring_substr(name, 0, int(slash - dstring_cstr(name)));
		if (dstring_len(name) == 0)
			break;

		dstring_printf(zipname, "%s.zip", dstring_cstr(name));
		zip_file *zip = nullptr;
		if (zip_file_open(dstring_cstr(zipname), &zip) != ZIPERR_NONE)
			continue;

		const zip_entry *entry = zip_find_entry(zip, dstring_cstr(inner), has_crc, crc);
		if (entry != nullptr)
		{
			uint8_t crcbytes[4] = { uint8_t(entry->crc >> 24), uint8_t(entry->crc >> 16), uint8_t(entry->crc >> 8), uint8_t(entry->crc) };
			file->zip = zip;
			file->zip_length = entry->uncompressed_length;
			hash_put_bytes(file->hash, HASH_KIND_CRC, crcbytes);
			found = true;
		}
		else
			zip_file_close(zip);
	}

	dstring_free(zipname);
	dstring_free(inner);
	dstring_free(name);
	return found;
}

file_error fileio_open_internal(options *opts, const char *searchpath, const char *filename, uint32_t crc, uint32_t openflags, fileio_file **file)
{
	*file = nullptr;
	if ((openflags & OPEN_FLAG_HAS_CRC) && (openflags & OPEN_FLAG_WRITE))
		return FILERR_INVALID_ACCESS;

	// only names from the command line or the code itself may leave a search path
	if (searchpath != nullptr && name_escapes_path(filename))
		return FILERR_ACCESS_DENIED;

	fileio_file *result = static_cast<fileio_file *>(calloc(1, sizeof(*result)));
	if (result == nullptr)
		return FILERR_OUT_OF_MEMORY;
	result->open_flags = openflags;

	const char *path = "";
	if (searchpath != nullptr && opts != nullptr && !osd_path_is_absolute(searchpath))
		path = options_get_string(opts, searchpath);

	// the first entry is always tried; an empty entry is the current directory
	dstring *name = dstring_alloc();
	file_error err = FILERR_NOT_FOUND;
	bool first = true;
	while (first || *path != 0)
	{
		first = false;
		size_t length = strcspn(path, ";");
		dstring_copy_chars(name, path, int(length));
		if (length != 0)
			dstring_insert_c(name, dstring_len(name), "/");
		dstring_insert_c(name, dstring_len(name), filename);
		path += length;
		if (*path == ';')
			path++;

		err = core_file_open(dstring_cstr(name), openflags & ~OPEN_FLAG_HAS_CRC, &result->core);
		if (err == FILERR_NONE)
			break;

		if (read_only(openflags) && open_zipped(result, dstring_cstr(name), crc))
		{
			err = FILERR_NONE;
			break;
		}
	}
	dstring_free(name);

	if (err != FILERR_NONE)
	{
		free(result);
		return err;
	}
	*file = result;
	return FILERR_NONE;
}

// Decompresses a file that still sits in its archive into memory.
file_error fileio_load_zipped(fileio_file *file)
{
	if (file->zip == nullptr)
		return FILERR_NONE;

	uint8_t *data = static_cast<uint8_t *>(malloc(file->zip_length > 0 ? file->zip_length : 1));
	if (data == nullptr)
		return FILERR_OUT_OF_MEMORY;

	if (zip_file_extract(file->zip, data, uint32_t(file->zip_length)) != ZIPERR_NONE ||
	    core_file_open_ram(data, uint32_t(file->zip_length), file->open_flags & ~OPEN_FLAG_HAS_CRC, &file->core) != FILERR_NONE)
	{
		free(data);
		return FILERR_FAILURE;
	}

	file->zip_data = data;
	zip_file_close(file->zip);
	file->zip = nullptr;
	return FILERR_NONE;
}

// The core file for reading, loading a zipped file first; null when there is none.
core_file *reading_core(fileio_file *file)
{
	if (file->zip != nullptr)
		fileio_load_zipped(file);
	return file->core;
}

} // namespace

void fileio_init(running_machine *machine)
{
	add_exit_callback(machine, fileio_exit);
}

void fileio_exit(running_machine *)
{
	zip_file_cache_clear();
}

file_error fileio_open(const char *searchpath, const char *filename, uint32_t openflags, fileio_file **file)
{
	return fileio_open_internal(get_core_options(), searchpath, filename, 0, openflags, file);
}

file_error fileio_open_crc(const char *searchpath, const char *filename, uint32_t crc, uint32_t openflags, fileio_file **file)
{
	return fileio_open_internal(get_core_options(), searchpath, filename, crc, openflags | OPEN_FLAG_HAS_CRC, file);
}

file_error fileio_open_options(options *opts, const char *searchpath, const char *filename, uint32_t openflags, fileio_file **file)
{
	return fileio_open_internal(opts, searchpath, filename, 0, openflags, file);
}

file_error fileio_open_options_crc(options *opts, const char *searchpath, const char *filename, uint32_t crc, uint32_t openflags, fileio_file **file)
{
	return fileio_open_internal(opts, searchpath, filename, crc, openflags | OPEN_FLAG_HAS_CRC, file);
}

file_error fileio_open_ram(const void *data, uint32_t length, uint32_t openflags, fileio_file **file)
{
	*file = nullptr;
	fileio_file *result = static_cast<fileio_file *>(calloc(1, sizeof(*result)));
	if (result == nullptr)
		return FILERR_OUT_OF_MEMORY;
	result->open_flags = openflags;

	file_error err = core_file_open_ram(data, length, openflags, &result->core);
	if (err != FILERR_NONE)
	{
		free(result);
		return err;
	}
	*file = result;
	return FILERR_NONE;
}

void fileio_close(fileio_file *file)
{
	if (file->zip != nullptr)
		zip_file_close(file->zip);
	if (file->core != nullptr)
		core_file_close(file->core);
	free(file->zip_data);
	free(file);
}

uint32_t fileio_read(fileio_file *file, void *buffer, uint32_t length)
{
	core_file *core = reading_core(file);
	return (core != nullptr) ? core_file_read(core, buffer, length) : 0;
}

uint32_t fileio_write(fileio_file *file, const void *buffer, uint32_t length)
{
	return (file->core != nullptr) ? core_file_write(file->core, buffer, length) : 0;
}

int fileio_seek(fileio_file *file, int64_t offset, int whence)
{
	core_file *core = reading_core(file);
	return (core != nullptr) ? core_file_seek(core, offset, whence) : 1;
}

uint64_t fileio_tell(fileio_file *file)
{
	core_file *core = reading_core(file);
	return (core != nullptr) ? core_file_tell(core) : 0;
}

uint64_t fileio_size(fileio_file *file)
{
	// a file still in its archive answers from the directory without decompressing
	if (file->zip != nullptr)
		return file->zip_length;
	return (file->core != nullptr) ? core_file_size(file->core) : 0;
}

int fileio_eof(fileio_file *file)
{
	// a file without contents (one that failed to decompress) is at its end
	core_file *core = reading_core(file);
	return (core != nullptr) ? core_file_eof(core) : 1;
}

int fileio_getc(fileio_file *file)
{
	core_file *core = reading_core(file);
	return (core != nullptr) ? core_file_getc(core) : -1;
}

int fileio_ungetc(int c, fileio_file *file)
{
	core_file *core = reading_core(file);
	return (core != nullptr) ? core_file_unget(c, core) : 1;
}

char *fileio_gets(char *s, int n, fileio_file *file)
{
	core_file *core = reading_core(file);
	return (core != nullptr) ? core_file_gets(s, n, core) : nullptr;
}

int fileio_puts(fileio_file *file, const char *text)
{
	return (file->core != nullptr) ? core_file_puts(file->core, text) : 0;
}

int fileio_printf(fileio_file *file, const char *format, ...)
{
	if (file->core == nullptr)
		return 0;
	va_list args;
	va_start(args, format);
	int result = core_file_vprintf(file->core, format, args);
	va_end(args);
	return result;
}

core_file *fileio_core_file(fileio_file *file)
{
	return reading_core(file);
}

const char *fileio_hash(fileio_file *file, uint32_t kinds)
{
	uint32_t present = hash_kinds_present(file->hash);
	if ((present & kinds) == kinds)
		return file->hash;

	core_file *core = reading_core(file);
	if (core == nullptr)
		return file->hash;
	const void *data = core_file_load_whole(core);
	if (data == nullptr)
		return file->hash;
	hash_compute(file->hash, data, uint32_t(core_file_size(core)), kinds | present);
	return file->hash;
}

fileio_path_iterator *fileio_path_open(options *opts, const char *searchpath)
{
	fileio_path_iterator *iter = static_cast<fileio_path_iterator *>(calloc(1, sizeof(*iter)));
	if (iter == nullptr)
		return nullptr;
	iter->path = dstring_alloc();
	iter->dirname = dstring_alloc();
	if (searchpath != nullptr && opts != nullptr)
		dstring_copy_c(iter->path, options_get_string(opts, searchpath));
	return iter;
}

const osd_directory_entry *fileio_path_next(fileio_path_iterator *iter)
{
	for (;;)
	{
		while (iter->dir == nullptr)
		{
			const char *rest = dstring_cstr(iter->path) + iter->pos;
			if (iter->taken > 0 && *rest == 0)
				return nullptr;

			size_t length = strcspn(rest, ";");
			dstring_copy_chars(iter->dirname, rest, int(length));
			iter->pos += int(length) + (rest[length] == ';' ? 1 : 0);
			iter->taken++;

			// an empty entry stands for the current directory, as it does when opening
			iter->dir = osd_opendir((length != 0) ? dstring_cstr(iter->dirname) : ".");
		}

		const osd_directory_entry *entry = osd_readdir(iter->dir);
		if (entry != nullptr)
			return entry;
		osd_closedir(iter->dir);
		iter->dir = nullptr;
	}
}

void fileio_path_close(fileio_path_iterator *iter)
{
	if (iter->dir != nullptr)
		osd_closedir(iter->dir);
	dstring_free(iter->dirname);
	dstring_free(iter->path);
	free(iter);
}
