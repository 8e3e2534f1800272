// File access through search paths: files are looked up along the directories of a
// path option and, when opened for reading only, inside ZIP archives found on the way.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "osdcore.h"
#include "corefile.h"

struct running_machine;
struct options;
struct fileio_file;
struct fileio_path_iterator;

// The caller gives the expected CRC-32 of the file (used only inside archives).
constexpr uint32_t OPEN_FLAG_HAS_CRC = 0x10000;

void fileio_init(running_machine *machine);
void fileio_exit(running_machine *machine);

// searchpath is the name of an option holding a ';'-separated list of directories,
// or null to use the file name unchanged. The calls without an option store use the
// store of the run in progress.
file_error fileio_open(const char *searchpath, const char *filename, uint32_t openflags, fileio_file **file);
file_error fileio_open_crc(const char *searchpath, const char *filename, uint32_t crc, uint32_t openflags, fileio_file **file);
file_error fileio_open_options(options *opts, const char *searchpath, const char *filename, uint32_t openflags, fileio_file **file);
file_error fileio_open_options_crc(options *opts, const char *searchpath, const char *filename, uint32_t crc, uint32_t openflags, fileio_file **file);
file_error fileio_open_ram(const void *data, uint32_t length, uint32_t openflags, fileio_file **file);
void fileio_close(fileio_file *file);

uint32_t fileio_read(fileio_file *file, void *buffer, uint32_t length);
uint32_t fileio_write(fileio_file *file, const void *buffer, uint32_t length);
int fileio_seek(fileio_file *file, int64_t offset, int whence);
uint64_t fileio_tell(fileio_file *file);
uint64_t fileio_size(fileio_file *file);
int fileio_eof(fileio_file *file);
int fileio_getc(fileio_file *file);
int fileio_ungetc(int c, fileio_file *file);
char *fileio_gets(char *s, int n, fileio_file *file);
int fileio_puts(fileio_file *file, const char *text);
int fileio_printf(fileio_file *file, const char *format, ...) __attribute__((format(printf, 2, 3)));

core_file *fileio_core_file(fileio_file *file);

// The file's hash string holding at least the wanted kinds (a set of HASH_KIND_ bits).
const char *fileio_hash(fileio_file *file, uint32_t kinds);

// Iterates over the entries of every directory of a search path.
fileio_path_iterator *fileio_path_open(options *opts, const char *searchpath);
const osd_directory_entry *fileio_path_next(fileio_path_iterator *iter);
void fileio_path_close(fileio_path_iterator *iter);
