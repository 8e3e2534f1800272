// Resource tracking: a stack of object pools that own everything allocated while a
// machine is built or reset, so that closing a level frees it all at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bitmap.h"
#include "pool.h"

struct dstring;

// Type codes of the tracked objects besides plain memory (OBJTYPE_MEMORY).
constexpr uint32_t OBJTYPE_STRING = POOL_TYPE_CODE('a', 's', 't', 'r');  // dynamic strings
constexpr uint32_t OBJTYPE_BITMAP = POOL_TYPE_CODE('b', 'i', 't', 'm');  // bitmaps
constexpr uint32_t OBJTYPE_TIMER = POOL_TYPE_CODE('t', 'i', 'm', 'r');   // permanent timers
constexpr uint32_t OBJTYPE_STATEREG = POOL_TYPE_CODE('s', 't', 'a', 't'); // save-state registrations

constexpr int RESTRACK_MAX_LEVELS = 64;

// Forgets every open level without freeing it.
void restrack_init();
void restrack_begin();
void restrack_end();
void restrack_end_all();

// Number of open levels (0 when none is open).
int restrack_depth();

void *restrack_malloc(size_t size, const char *file, int line);
void *restrack_realloc(void *block, size_t size, const char *file, int line);
char *restrack_strdup(const char *text, const char *file, int line);
// As restrack_strdup, but a null text gives null.
char *restrack_strdup_allow_null(const char *text, const char *file, int line);
dstring *restrack_string_alloc(const char *file, int line);
bitmap *restrack_bitmap_alloc(int32_t width, int32_t height, bitmap_format format, const char *file, int line);
void *restrack_add_object(uint32_t type, void *object, size_t size, const char *file, int line);

// Untracked allocation that never returns null: failures are fatal errors.
void *checked_malloc(size_t size, const char *file, int line);
