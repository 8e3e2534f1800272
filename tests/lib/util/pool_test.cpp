#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "pool.h"

namespace {

std::vector<std::string> g_errors;

void record_error(const char *message)
{
	g_errors.push_back(message);
}

// Destructor that counts calls per object and checks the recorded size.
std::map<void *, int> g_destroyed;
std::map<void *, size_t> g_destroyed_size;

void count_destroy(void *object, size_t size)
{
	g_destroyed[object]++;
	g_destroyed_size[object] = size;
}

int g_other_destroyed;

void other_destroy(void *, size_t)
{
	g_other_destroyed++;
}

constexpr uint32_t TYPE_TEST = POOL_TYPE_CODE('t', 'e', 's', 't');
constexpr uint32_t TYPE_OTHER = POOL_TYPE_CODE('o', 't', 'h', 'r');

class PoolTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		g_errors.clear();
		g_destroyed.clear();
		g_destroyed_size.clear();
		g_other_destroyed = 0;
		pool = pool_create(record_error);
		ASSERT_NE(pool, nullptr);
	}
	void TearDown() override
	{
		if (pool != nullptr)
			pool_destroy(pool);
	}

	object_pool *pool = nullptr;
};

TEST(PoolCode, MemoryTypeIsMemoBigEndian)
{
	EXPECT_EQ(OBJTYPE_MEMORY, 0x6d656d6fu);
	EXPECT_EQ(POOL_TYPE_CODE('a', 's', 't', 'r'), 0x61737472u);
}

TEST(PoolSelfTest, PassesSilently)
{
	testing::internal::CaptureStdout();
	int result = pool_self_test();
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(result, 0);
	EXPECT_EQ(out, "");
}

TEST_F(PoolTest, UnknownTypeIsReportedAndLeftUntracked)
{
	int object = 0;
	EXPECT_EQ(pool_object_add(pool, TYPE_TEST, &object, 4, "src/x", 12), &object);
	ASSERT_EQ(g_errors.size(), 1u);
	EXPECT_EQ(g_errors[0], "pool_object_add (via src/x:12): Attempted to add object of unknown type");
	EXPECT_EQ(pool_object_known(pool, 0, &object), 0);

	// dropping it later does nothing (and calls no destructor of any type)
	pool_register_type(pool, TYPE_TEST, "Test", count_destroy);
	EXPECT_EQ(pool_object_drop(pool, &object, 1), nullptr);
	EXPECT_TRUE(g_destroyed.empty());
}

TEST_F(PoolTest, NullObjectIsReportedWithItsSize)
{
	EXPECT_EQ(pool_object_add(pool, OBJTYPE_MEMORY, nullptr, 77, "src/y", 3), nullptr);
	ASSERT_EQ(g_errors.size(), 1u);
	EXPECT_EQ(g_errors[0], "pool_object_add (via src/y:3): Attempted to add a NULL object of size 77");
}

TEST_F(PoolTest, LongErrorMessagesAreCut)
{
	std::string file(3000, 'f');
	int object;
	pool_object_add(pool, TYPE_TEST, &object, 0, file.c_str(), 1);
	ASSERT_EQ(g_errors.size(), 1u);
	EXPECT_EQ(g_errors[0].size(), 1023u);
	EXPECT_EQ(g_errors[0].compare(0, 24, "pool_object_add (via fff"), 0);
}

TEST(PoolNoCallback, ErrorsWithoutCallbackAreIgnored)
{
	object_pool *pool = pool_create(nullptr);
	ASSERT_NE(pool, nullptr);
	int object;
	EXPECT_EQ(pool_object_add(pool, TYPE_TEST, &object, 0, "f", 1), &object);
	pool_destroy(pool);
}

TEST_F(PoolTest, RegisteringTwiceKeepsOneTypeWithTheNewerDestructor)
{
	pool_register_type(pool, TYPE_TEST, "Old", other_destroy);
	pool_register_type(pool, TYPE_TEST, "New", count_destroy);
	int objects[2];
	pool_object_add(pool, TYPE_TEST, &objects[0], 4, "f", 1);
	pool_object_add(pool, TYPE_TEST, &objects[1], 4, "f", 2);
	pool_empty(pool);
	EXPECT_EQ(g_other_destroyed, 0);
	EXPECT_EQ(g_destroyed.size(), 2u);

	int types = 0;
	for (pool_object_type *t = pool->typelist; t != nullptr; t = t->next)
		if (t->type == TYPE_TEST)
		{
			types++;
			EXPECT_STREQ(t->friendly, "New");
		}
	EXPECT_EQ(types, 1);
	EXPECT_TRUE(g_errors.empty());
}

TEST_F(PoolTest, EmptyDestroysEachObjectOnceAndPoolStaysUsable)
{
	pool_register_type(pool, TYPE_TEST, "Test", count_destroy);
	// more objects than one entry block holds, so several blocks and the free list are used
	std::vector<int> objects(700);
	for (size_t i = 0; i < objects.size(); i++)
		EXPECT_EQ(pool_object_add(pool, TYPE_TEST, &objects[i], uint32_t(i), "f", int(i)), &objects[i]);
	pool_empty(pool);
	ASSERT_EQ(g_destroyed.size(), objects.size());
	for (size_t i = 0; i < objects.size(); i++)
	{
		EXPECT_EQ(g_destroyed[&objects[i]], 1);
		EXPECT_EQ(g_destroyed_size[&objects[i]], i);
		EXPECT_EQ(pool_object_known(pool, 0, &objects[i]), 0);
	}

	g_destroyed.clear();
	pool_empty(pool);
	EXPECT_TRUE(g_destroyed.empty());

	// types survive emptying
	pool_object_add(pool, TYPE_TEST, &objects[0], 1, "f", 1);
	EXPECT_EQ(pool_object_known(pool, TYPE_TEST, &objects[0]), 1);
	EXPECT_TRUE(g_errors.empty());
}

TEST_F(PoolTest, ObjectsSharingABucketAreKeptApart)
{
	pool_register_type(pool, TYPE_TEST, "Test", count_destroy);
	// addresses 16 * 3797 bytes apart fall into the same bucket
	const size_t stride = 16 * POOL_HASH_SIZE;
	std::vector<uint8_t> arena(stride * 4 + 16);
	void *objs[4];
	for (int i = 0; i < 4; i++)
	{
		objs[i] = arena.data() + i * stride;
		pool_object_add(pool, TYPE_TEST, objs[i], uint32_t(i + 10), "f", i);
	}

	// drop one from the middle of the chain, one from the head, one from the tail
	struct step { int drop; bool destroy; } steps[] = { {1, true}, {3, false}, {0, true} };
	bool dropped[4] = {};
	for (const step &s : steps)
	{
		EXPECT_EQ(pool_object_drop(pool, objs[s.drop], s.destroy), nullptr);
		dropped[s.drop] = true;
		EXPECT_EQ(g_destroyed.count(objs[s.drop]), s.destroy ? 1u : 0u);
		for (int i = 0; i < 4; i++)
			EXPECT_EQ(pool_object_known(pool, TYPE_TEST, objs[i]), dropped[i] ? 0 : 1) << "object " << i;
	}
	EXPECT_EQ(g_destroyed_size[objs[1]], 11u);

	g_destroyed.clear();
	pool_empty(pool);
	EXPECT_EQ(g_destroyed.size(), 1u);
	EXPECT_EQ(g_destroyed.count(objs[2]), 1u);
}

TEST_F(PoolTest, KnownChecksTheTypeUnlessCodeIsZero)
{
	pool_register_type(pool, TYPE_TEST, "Test", count_destroy);
	int object;
	pool_object_add(pool, TYPE_TEST, &object, 4, "f", 1);
	EXPECT_EQ(pool_object_known(pool, TYPE_TEST, &object), 1);
	EXPECT_EQ(pool_object_known(pool, 0, &object), 1);
	EXPECT_EQ(pool_object_known(pool, OBJTYPE_MEMORY, &object), 0);
	pool_object_drop(pool, &object, 0);
}

TEST_F(PoolTest, WalkReturnsOnlyObjectsOfItsType)
{
	pool_register_type(pool, TYPE_TEST, "Test", count_destroy);
	pool_register_type(pool, TYPE_OTHER, "Other", other_destroy);
	std::vector<int> objects(40);
	std::map<void *, uint32_t> expected_type;
	for (size_t i = 0; i < objects.size(); i++)
	{
		uint32_t type = (i % 3 == 0) ? TYPE_OTHER : TYPE_TEST;
		pool_object_add(pool, type, &objects[i], uint32_t(i), "f", 1);
		expected_type[&objects[i]] = type;
	}
	void *block = pool_malloc_at(pool, 33, "f", 2);
	expected_type[block] = OBJTYPE_MEMORY;

	for (uint32_t walk_type : { TYPE_TEST, TYPE_OTHER, OBJTYPE_MEMORY, 0u })
	{
		pool_iterator *iter = pool_walk_begin(pool, walk_type);
		ASSERT_NE(iter, nullptr);
		std::map<void *, int> seen;
		void *object;
		size_t size;
		uint32_t type;
		while (pool_walk_next(iter, &object, &size, &type))
		{
			seen[object]++;
			EXPECT_EQ(type, expected_type[object]);
			if (walk_type != 0)
			{
				EXPECT_EQ(type, walk_type);
			}
			if (object == block)
			{
				EXPECT_EQ(size, 33u);
			}
		}
		EXPECT_EQ(pool_walk_next(iter, nullptr, nullptr, nullptr), 0);
		pool_walk_end(iter);

		size_t want = 0;
		for (const auto &kv : expected_type)
			if (walk_type == 0 || kv.second == walk_type)
			{
				want++;
				EXPECT_EQ(seen[kv.first], 1);
			}
		EXPECT_EQ(seen.size(), want);
	}

	// out arguments may all be null
	pool_iterator *iter = pool_walk_begin(pool, 0);
	int count = 0;
	while (pool_walk_next(iter, nullptr, nullptr, nullptr))
		count++;
	pool_walk_end(iter);
	EXPECT_EQ(count, 41);
}

TEST_F(PoolTest, ReallocMovesTrackingAndKeepsContents)
{
	char *block = static_cast<char *>(pool_realloc_at(pool, nullptr, 16, "f", 1));
	ASSERT_NE(block, nullptr);
	EXPECT_EQ(pool_object_known(pool, OBJTYPE_MEMORY, block), 1);
	memcpy(block, "0123456789abcde", 16);

	char *grown = static_cast<char *>(pool_realloc_at(pool, block, 100000, "g", 2));
	ASSERT_NE(grown, nullptr);
	EXPECT_STREQ(grown, "0123456789abcde");
	EXPECT_EQ(pool_object_known(pool, OBJTYPE_MEMORY, grown), 1);
	if (grown != block)
	{
		EXPECT_EQ(pool_object_known(pool, 0, block), 0);
	}

	pool_iterator *iter = pool_walk_begin(pool, OBJTYPE_MEMORY);
	size_t size = 0;
	EXPECT_EQ(pool_walk_next(iter, nullptr, &size, nullptr), 1);
	EXPECT_EQ(size, 100000u);
	EXPECT_EQ(pool_walk_next(iter, nullptr, nullptr, nullptr), 0);
	pool_walk_end(iter);

	// size 0 frees the block and the pool forgets it (the sanitizer build checks the free)
	EXPECT_EQ(pool_realloc_at(pool, grown, 0, "h", 3), nullptr);
	EXPECT_EQ(pool_object_known(pool, 0, grown), 0);
	EXPECT_EQ(pool_realloc_at(pool, nullptr, 0, "h", 4), nullptr);
	EXPECT_TRUE(g_errors.empty());
}

TEST_F(PoolTest, StrdupMakesATrackedCopy)
{
	char *copy = pool_strdup_at(pool, "hello", "f", 1);
	ASSERT_NE(copy, nullptr);
	EXPECT_STREQ(copy, "hello");
	EXPECT_EQ(pool_object_known(pool, OBJTYPE_MEMORY, copy), 1);
	pool_iterator *iter = pool_walk_begin(pool, OBJTYPE_MEMORY);
	size_t size = 0;
	ASSERT_EQ(pool_walk_next(iter, nullptr, &size, nullptr), 1);
	EXPECT_EQ(size, 6u);
	pool_walk_end(iter);
}

TEST_F(PoolTest, DropWithDestroyFreesMemory)
{
	void *block = pool_malloc_at(pool, 64, "f", 1);
	ASSERT_NE(block, nullptr);
	pool_object_drop(pool, block, 1);   // freed here; a leak or double free shows under the sanitizers
	EXPECT_EQ(pool_object_known(pool, 0, block), 0);
}

#if !defined(__SANITIZE_ADDRESS__)
TEST_F(PoolTest, FailedReallocKeepsTheOldBlockTracked)
{
	char *block = static_cast<char *>(pool_malloc_at(pool, 8, "f", 1));
	ASSERT_NE(block, nullptr);
	strcpy(block, "keep");
	void *result = pool_realloc_at(pool, block, SIZE_MAX / 2, "g", 2);
	EXPECT_EQ(result, nullptr);
	ASSERT_EQ(g_errors.size(), 1u);
	EXPECT_NE(g_errors[0].find("Attempted to add a NULL object"), std::string::npos);
	EXPECT_EQ(pool_object_known(pool, OBJTYPE_MEMORY, block), 1);
	EXPECT_STREQ(block, "keep");
}
#endif

} // namespace
