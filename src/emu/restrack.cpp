// Resource tracking: a stack of object pools; every tracked allocation belongs to the
// pool on top, and closing a level destroys everything its pool holds.
#include "restrack.h"

#include <cstdlib>
#include <cstring>

#include "bitmap.h"
#include "dstring.h"
#include "kivo.h"
#include "pool.h"
#include "state.h"
#include "timer.h"


namespace {

object_pool *pools[RESTRACK_MAX_LEVELS];
int resource_tracking_tag;

void pool_error(const char *message)
{
	fatalerror("%s", message);
}

void free_string(void *object, size_t)
{
	dstring_free(static_cast<dstring *>(object));
}

void free_bitmap(void *object, size_t)
{
	bitmap_free(static_cast<bitmap *>(object));
}

void free_timer(void *object, size_t)
{
	timer_remove(static_cast<timer *>(object));
}

void free_state_registration(void *object, size_t)
{
	state_save_release(object);
}

object_pool *current_pool()
{
	if (resource_tracking_tag < 1 || resource_tracking_tag > RESTRACK_MAX_LEVELS)
		fatalerror("Fatal error: %s (%s:%d)", "Invalid resource_tracking_tag", "src/emu/restrack", __LINE__);
	object_pool *pool = pools[resource_tracking_tag - 1];
	if (pool == nullptr)
		fatalerror("Fatal error: %s (%s:%d)", "current_pool() is NULL", "src/emu/restrack", __LINE__);
	return pool;
}

void *track_memory(object_pool *pool, void *block, size_t size, const char *file, int line)
{
	return pool_object_add(pool, OBJTYPE_MEMORY, block, uint32_t(size), file, line);
}

} // namespace

void restrack_init()
{
	// levels still open are forgotten, not freed
	for (object_pool *&pool : pools)
		pool = nullptr;
	resource_tracking_tag = 0;
}

void restrack_begin()
{
	if (resource_tracking_tag >= RESTRACK_MAX_LEVELS)
		fatalerror("Fatal error: %s (%s:%d)", "Too many memory pools", "src/emu/restrack", __LINE__);

	object_pool *pool = pool_create(pool_error);
	if (pool == nullptr)
		fatalerror("Failed to allocate new memory pool");

	pool_register_type(pool, OBJTYPE_STRING, "String", free_string);
	pool_register_type(pool, OBJTYPE_BITMAP, "Bitmap", free_bitmap);
	pool_register_type(pool, OBJTYPE_TIMER, "Timer", free_timer);
	pool_register_type(pool, OBJTYPE_STATEREG, "Save State Registration", free_state_registration);

	pools[resource_tracking_tag++] = pool;
}

void restrack_end()
{
	if (resource_tracking_tag <= 0)
		return;
	resource_tracking_tag--;
	object_pool *pool = pools[resource_tracking_tag];
	pools[resource_tracking_tag] = nullptr;
	if (pool != nullptr)
		pool_destroy(pool);
}

void restrack_end_all()
{
	while (resource_tracking_tag > 0)
		restrack_end();
}

int restrack_depth()
{
	return resource_tracking_tag;
}

void *restrack_malloc(size_t size, const char *file, int line)
{
	object_pool *pool = current_pool();
	void *block = malloc(size);
	if (block == nullptr)
		fatalerror("Failed to allocate %zu bytes (%s:%d)", size, file, line);
	return track_memory(pool, block, size, file, line);
}

void *restrack_realloc(void *block, size_t size, const char *file, int line)
{
	// a block stays in the level that tracks it, whichever level is current
	object_pool *pool = nullptr;
	if (block != nullptr)
	{
		for (int level = resource_tracking_tag - 1; level >= 0 && pool == nullptr; level--)
			if (pools[level] != nullptr && pool_object_known(pools[level], OBJTYPE_MEMORY, block))
				pool = pools[level];
		if (pool == nullptr)
			fatalerror("Fatal error: %s (%s:%d)", "Failed to find alloc in pool", "src/emu/restrack", __LINE__);
	}
	else
		pool = current_pool();

	// size 0 frees the block and tracks nothing (and allocates nothing for a null block)
	if (size == 0)
	{
		if (block != nullptr)
		{
			pool_object_drop(pool, block, 0);
			free(block);
		}
		return nullptr;
	}

	if (block != nullptr)
		pool_object_drop(pool, block, 0);
	void *result = realloc(block, size);
	if (result == nullptr)
	{
		// the old block is still valid: keep tracking it so that its level frees it
		if (block != nullptr)
			track_memory(pool, block, 0, file, line);
		fatalerror("Failed to allocate %zu bytes (%s:%d)", size, file, line);
	}
	return track_memory(pool, result, size, file, line);
}

char *restrack_strdup(const char *text, const char *file, int line)
{
	size_t length = strlen(text) + 1;
	char *copy = static_cast<char *>(restrack_malloc(length, file, line));
	memcpy(copy, text, length);
	return copy;
}

char *restrack_strdup_allow_null(const char *text, const char *file, int line)
{
	return (text != nullptr) ? restrack_strdup(text, file, line) : nullptr;
}

dstring *restrack_string_alloc(const char *file, int line)
{
	object_pool *pool = current_pool();
	return static_cast<dstring *>(pool_object_add(pool, OBJTYPE_STRING, dstring_alloc(), 0, file, line));
}

bitmap *restrack_bitmap_alloc(int32_t width, int32_t height, bitmap_format format, const char *file, int line)
{
	object_pool *pool = current_pool();
	return static_cast<bitmap *>(pool_object_add(pool, OBJTYPE_BITMAP, bitmap_alloc(width, height, format),
			uint32_t(width) * uint32_t(height), file, line));
}

void *restrack_add_object(uint32_t type, void *object, size_t size, const char *file, int line)
{
	return pool_object_add(current_pool(), type, object, uint32_t(size), file, line);
}

void *checked_malloc(size_t size, const char *file, int line)
{
	if (size == 0)
		fatalerror("Attempted to malloc zero bytes (%s:%d)", file, line);
	void *block = malloc(size);
	if (block == nullptr)
		fatalerror("Failed to allocate %zu bytes (%s:%d)", size, file, line);
	return block;
}
