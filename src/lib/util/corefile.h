// Core files: buffered host files and memory images with byte and text access.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "osdcore.h"
#include "dstring.h"

// Open flag of our own on top of the host's: write new text files without a
// UTF-8 byte-order mark.
constexpr uint32_t OPEN_FLAG_NO_BOM = 0x0100;

struct core_file;

file_error core_file_open(const char *path, uint32_t openflags, core_file **file);
file_error core_file_open_ram(const void *data, uint32_t length, uint32_t openflags, core_file **file);
void core_file_close(core_file *file);

int core_file_seek(core_file *file, int64_t offset, int whence);
uint64_t core_file_tell(core_file *file);
uint64_t core_file_size(core_file *file);
int core_file_eof(core_file *file);

uint32_t core_file_read(core_file *file, void *buffer, uint32_t length);
uint32_t core_file_write(core_file *file, const void *buffer, uint32_t length);
const void *core_file_load_whole(core_file *file);

int core_file_getc(core_file *file);
int core_file_unget(int c, core_file *file);
char *core_file_gets(char *s, int n, core_file *file);
int core_file_puts(core_file *file, const char *text);
int core_file_printf(core_file *file, const char *format, ...) __attribute__((format(printf, 2, 3)));
int core_file_vprintf(core_file *file, const char *format, va_list args);

dstring *filename_extract_base(dstring *dest, const char *path, int strip_extension);
int filename_ends_with(const char *filename, const char *ending);
