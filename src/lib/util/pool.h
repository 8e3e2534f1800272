// Object pools: track objects of registered types, each with the source file and line
// that allocated it, so that everything under a pool can be destroyed in one step.
#pragma once

#include <cstddef>
#include <cstdint>

// Four-character type codes, packed most significant character first.
constexpr uint32_t POOL_TYPE_CODE(char a, char b, char c, char d)
{
	return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) | uint32_t(uint8_t(d));
}

// The built-in memory type ("memo").
constexpr uint32_t OBJTYPE_MEMORY = POOL_TYPE_CODE('m', 'e', 'm', 'o');

constexpr int POOL_HASH_SIZE = 3797;
constexpr int POOL_ENTRIES_PER_BLOCK = 256;

using pool_error_callback = void (*)(const char *message);
using pool_destructor = void (*)(void *object, size_t size);

struct pool_object_type
{
	pool_object_type *next;
	uint32_t type;
	const char *friendly;
	pool_destructor destructor;
};

struct pool_entry
{
	pool_entry *next;
	pool_object_type *type;
	void *object;
	uint32_t size;
	const char *file;
	int32_t line;
};

struct pool_entry_block
{
	pool_entry_block *next;
	pool_entry entries[POOL_ENTRIES_PER_BLOCK];
};

struct object_pool
{
	pool_entry *hashtable[POOL_HASH_SIZE];
	pool_entry *freelist;
	pool_entry_block *blocklist;
	pool_object_type *typelist;
	pool_error_callback fail;
};

// A walk over the objects of one type (or of every type when the code is 0).
struct pool_iterator
{
	object_pool *pool;
	uint32_t type;
	int hashnum;
	pool_entry *last;
};

object_pool *pool_create(pool_error_callback callback);
void pool_register_type(object_pool *pool, uint32_t type, const char *friendly, pool_destructor destructor);
void *pool_object_add(object_pool *pool, uint32_t type, void *object, uint32_t size, const char *file, int line);
void *pool_object_drop(object_pool *pool, void *object, int destruct);
int pool_object_known(object_pool *pool, uint32_t type, void *object);

void *pool_malloc_at(object_pool *pool, size_t size, const char *file, int line);
void *pool_realloc_at(object_pool *pool, void *ptr, size_t size, const char *file, int line);
char *pool_strdup_at(object_pool *pool, const char *str, const char *file, int line);

pool_iterator *pool_walk_begin(object_pool *pool, uint32_t type);
int pool_walk_next(pool_iterator *iter, void **object, size_t *size, uint32_t *type);
void pool_walk_end(pool_iterator *iter);

void pool_empty(object_pool *pool);
void pool_destroy(object_pool *pool);

int pool_self_test();
