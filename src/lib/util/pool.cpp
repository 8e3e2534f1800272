// Object pools: hashed by object address, entries recycled through a free list and
// allocated in blocks so that tracking an object normally costs no allocation.
#include "pool.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Source path given as allocation site by the self-test.
const char *const POOL_SELF_TEST_FILE = "src/lib/util/pool";

int has_memory_error;

int hash_object(const void *object)
{
	return int((uintptr_t(object) >> 4) % uintptr_t(POOL_HASH_SIZE));
}

void pool_report(object_pool *pool, const char *format, ...) __attribute__((format(printf, 2, 3)));

void pool_report(object_pool *pool, const char *format, ...)
{
	if (pool->fail == nullptr)
		return;
	char message[1024];
	va_list args;
	va_start(args, format);
	vsnprintf(message, sizeof(message), format, args);
	va_end(args);
	pool->fail(message);
}

void pool_free_memory(void *object, size_t size)
{
	(void)size;
	free(object);
}

pool_object_type *pool_find_type(object_pool *pool, uint32_t type)
{
	for (pool_object_type *t = pool->typelist; t != nullptr; t = t->next)
		if (t->type == type)
			return t;
	return nullptr;
}

void pool_test_failure(const char *message)
{
	printf("memory test failure: %s\n", message);
	has_memory_error = 1;
}

} // namespace

object_pool *pool_create(pool_error_callback callback)
{
	object_pool *pool = static_cast<object_pool *>(malloc(sizeof(object_pool)));
	if (pool == nullptr)
		return nullptr;
	memset(pool, 0, sizeof(*pool));
	pool->fail = callback;
	pool_register_type(pool, OBJTYPE_MEMORY, "Memory", pool_free_memory);
	return pool;
}

void pool_register_type(object_pool *pool, uint32_t type, const char *friendly, pool_destructor destructor)
{
	pool_object_type *t = pool_find_type(pool, type);
	if (t == nullptr)
	{
		t = static_cast<pool_object_type *>(malloc(sizeof(pool_object_type)));
		if (t == nullptr)
		{
			pool_report(pool, "Error adding new type %s\n", friendly);
			return;
		}
		t->type = type;
		t->next = pool->typelist;
		pool->typelist = t;
	}
	t->friendly = friendly;
	t->destructor = destructor;
}

void *pool_object_add(object_pool *pool, uint32_t type, void *object, uint32_t size, const char *file, int line)
{
	pool_object_type *t = pool_find_type(pool, type);
	if (t == nullptr)
	{
		pool_report(pool, "pool_object_add (via %s:%d): Attempted to add object of unknown type", file, line);
		return object;
	}
	if (object == nullptr)
	{
		pool_report(pool, "pool_object_add (via %s:%d): Attempted to add a NULL object of size %d", file, line, int(size));
		return nullptr;
	}

	if (pool->freelist == nullptr)
	{
		pool_entry_block *block = static_cast<pool_entry_block *>(malloc(sizeof(pool_entry_block)));
		if (block == nullptr)
			return nullptr;
		memset(block, 0, sizeof(*block));
		block->next = pool->blocklist;
		pool->blocklist = block;
		for (int i = 0; i < POOL_ENTRIES_PER_BLOCK; i++)
		{
			block->entries[i].next = pool->freelist;
			pool->freelist = &block->entries[i];
		}
	}

	pool_entry *entry = pool->freelist;
	pool->freelist = entry->next;
	entry->type = t;
	entry->object = object;
	entry->size = size;
	entry->file = file;
	entry->line = line;

	int hashnum = hash_object(object);
	entry->next = pool->hashtable[hashnum];
	pool->hashtable[hashnum] = entry;
	return object;
}

void *pool_object_drop(object_pool *pool, void *object, int destruct)
{
	for (pool_entry **link = &pool->hashtable[hash_object(object)]; *link != nullptr; link = &(*link)->next)
	{
		pool_entry *entry = *link;
		if (entry->object != object)
			continue;
		if (destruct)
			entry->type->destructor(entry->object, entry->size);
		*link = entry->next;
		entry->next = pool->freelist;
		pool->freelist = entry;
		break;
	}
	return nullptr;
}

int pool_object_known(object_pool *pool, uint32_t type, void *object)
{
	for (pool_entry *entry = pool->hashtable[hash_object(object)]; entry != nullptr; entry = entry->next)
		if (entry->object == object && (type == 0 || entry->type->type == type))
			return 1;
	return 0;
}

void *pool_malloc_at(object_pool *pool, size_t size, const char *file, int line)
{
	void *block = malloc(size);
	return pool_object_add(pool, OBJTYPE_MEMORY, block, uint32_t(size), file, line);
}

void *pool_realloc_at(object_pool *pool, void *ptr, size_t size, const char *file, int line)
{
	uint32_t oldsize = 0;
	if (ptr != nullptr)
	{
		for (pool_entry *entry = pool->hashtable[hash_object(ptr)]; entry != nullptr; entry = entry->next)
			if (entry->object == ptr)
			{
				oldsize = entry->size;
				break;
			}
		pool_object_drop(pool, ptr, 0);
	}

	// A size of 0 always frees: the C library may hand back a live block for it.
	if (size == 0)
	{
		free(ptr);
		return nullptr;
	}

	void *result = realloc(ptr, size);
	if (result == nullptr && ptr != nullptr)
	{
		// The old block is still valid: keep it owned by the pool so that it is not lost.
		pool_object_add(pool, OBJTYPE_MEMORY, ptr, oldsize, file, line);
	}
	return pool_object_add(pool, OBJTYPE_MEMORY, result, uint32_t(size), file, line);
}

char *pool_strdup_at(object_pool *pool, const char *str, const char *file, int line)
{
	size_t length = strlen(str) + 1;
	char *copy = static_cast<char *>(pool_malloc_at(pool, length, file, line));
	if (copy != nullptr)
		memcpy(copy, str, length);
	return copy;
}

pool_iterator *pool_walk_begin(object_pool *pool, uint32_t type)
{
	pool_iterator *iter = static_cast<pool_iterator *>(malloc(sizeof(pool_iterator)));
	if (iter == nullptr)
		return nullptr;
	iter->pool = pool;
	iter->type = type;
	iter->hashnum = 0;
	iter->last = nullptr;
	return iter;
}

int pool_walk_next(pool_iterator *iter, void **object, size_t *size, uint32_t *type)
{
	while (iter->hashnum < POOL_HASH_SIZE)
	{
		iter->last = (iter->last == nullptr) ? iter->pool->hashtable[iter->hashnum] : iter->last->next;
		if (iter->last == nullptr)
		{
			iter->hashnum++;
			continue;
		}
		if (iter->type != 0 && iter->last->type->type != iter->type)
			continue;
		if (object != nullptr)
			*object = iter->last->object;
		if (size != nullptr)
			*size = iter->last->size;
		if (type != nullptr)
			*type = iter->last->type->type;
		return 1;
	}
	return 0;
}

void pool_walk_end(pool_iterator *iter)
{
	free(iter);
}

void pool_empty(object_pool *pool)
{
	for (int hashnum = 0; hashnum < POOL_HASH_SIZE; hashnum++)
	{
		pool_entry *entry = pool->hashtable[hashnum];
		while (entry != nullptr)
		{
			pool_entry *next = entry->next;
			entry->type->destructor(entry->object, entry->size);
			entry->next = pool->freelist;
			pool->freelist = entry;
			entry = next;
		}
		pool->hashtable[hashnum] = nullptr;
	}
}

void pool_destroy(object_pool *pool)
{
	pool_empty(pool);

	while (pool->blocklist != nullptr)
	{
		pool_entry_block *next = pool->blocklist->next;
		free(pool->blocklist);
		pool->blocklist = next;
	}
	while (pool->typelist != nullptr)
	{
		pool_object_type *next = pool->typelist->next;
		free(pool->typelist);
		pool->typelist = next;
	}
	free(pool);
}

int pool_self_test()
{
	has_memory_error = 0;
	object_pool *pool = pool_create(pool_test_failure);
	if (pool == nullptr)
		return 1;

	void *ptrs[16] = {};
	const char *file = POOL_SELF_TEST_FILE;

	ptrs[0] = pool_malloc_at(pool, 50, file, __LINE__);
	ptrs[1] = pool_malloc_at(pool, 100, file, __LINE__);
	ptrs[0] = pool_realloc_at(pool, ptrs[0], 150, file, __LINE__);
	ptrs[1] = pool_realloc_at(pool, ptrs[1], 200, file, __LINE__);
	ptrs[2] = pool_malloc_at(pool, 250, file, __LINE__);
	ptrs[3] = pool_malloc_at(pool, 300, file, __LINE__);
	ptrs[0] = pool_realloc_at(pool, ptrs[0], 350, file, __LINE__);
	ptrs[1] = pool_realloc_at(pool, ptrs[1], 400, file, __LINE__);
	ptrs[2] = pool_realloc_at(pool, ptrs[2], 450, file, __LINE__);
	ptrs[3] = pool_realloc_at(pool, ptrs[3], 500, file, __LINE__);
	ptrs[0] = pool_realloc_at(pool, ptrs[0], 0, file, __LINE__);
	ptrs[1] = pool_realloc_at(pool, ptrs[1], 0, file, __LINE__);
	ptrs[2] = pool_realloc_at(pool, ptrs[2], 550, file, __LINE__);
	ptrs[3] = pool_realloc_at(pool, ptrs[3], 600, file, __LINE__);

	for (int i = 0; i < 512; i++)
	{
		int j = i % 16;
		ptrs[j] = pool_realloc_at(pool, ptrs[j], size_t(rand() % 1000), file, __LINE__);
	}

	pool_destroy(pool);
	return has_memory_error;
}
