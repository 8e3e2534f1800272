// Resource tracking: each level frees exactly what it owns, reallocation keeps a block
// in the level that tracks it, and misuse ends in the fatal errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (its header is not always installed).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "dstring.h"
#include "restrack.h"

namespace {

constexpr size_t BIG = 4 << 20;      // large enough to stand out from other heap use
constexpr size_t SLACK = 256 << 10;

// Bytes of heap in use, from the allocator that this build links.
size_t heap_in_use()
{
#if defined(__SANITIZE_ADDRESS__)
	return __sanitizer_get_current_allocated_bytes();
#else
	struct mallinfo2 info = mallinfo2();
	return info.uordblks + info.hblkhd;
#endif
}

class RestrackTest : public testing::Test
{
protected:
	void SetUp() override { restrack_init(); }
	void TearDown() override { restrack_end_all(); }
};

using RestrackDeathTest = RestrackTest;

TEST_F(RestrackTest, EndingALevelFreesOnlyItsOwnMemory)
{
	restrack_begin();
	size_t start = heap_in_use();
	void *outer = restrack_malloc(BIG, __FILE__, __LINE__);
	memset(outer, 0x11, BIG);

	restrack_begin();
	void *inner = restrack_malloc(BIG, __FILE__, __LINE__);
	memset(inner, 0x22, BIG);
	size_t both = heap_in_use();
	EXPECT_GE(both, start + 2 * BIG);

	restrack_end();
	size_t one = heap_in_use();
	EXPECT_LT(one, both - BIG + SLACK) << "the inner level's block is freed";
	EXPECT_GE(one, start + BIG) << "the outer level's block is kept";
	EXPECT_EQ(static_cast<uint8_t *>(outer)[BIG - 1], 0x11);

	restrack_end();
	EXPECT_LT(heap_in_use(), start + SLACK);
}

TEST_F(RestrackTest, EndAllClosesEveryLevel)
{
	size_t start = heap_in_use();
	for (int level = 0; level < 3; level++)
	{
		restrack_begin();
		restrack_malloc(BIG, __FILE__, __LINE__);
		restrack_strdup("kept until the end", __FILE__, __LINE__);
		restrack_string_alloc(__FILE__, __LINE__);
	}
	EXPECT_GE(heap_in_use(), start + 3 * BIG);
	EXPECT_EQ(restrack_depth(), 3);
	restrack_end_all();
	EXPECT_EQ(restrack_depth(), 0);
	EXPECT_LT(heap_in_use(), start + SLACK);

	// with every level closed, restrack_end does nothing
	restrack_end();
	EXPECT_EQ(restrack_depth(), 0);
}

TEST_F(RestrackTest, ReallocKeepsTheBlockInItsOwnLevel)
{
	restrack_begin();
	char *block = static_cast<char *>(restrack_malloc(16, __FILE__, __LINE__));
	strcpy(block, "level one");

	restrack_begin();
	size_t before = heap_in_use();
	block = static_cast<char *>(restrack_realloc(block, BIG, __FILE__, __LINE__));
	EXPECT_STREQ(block, "level one");
	restrack_end();
	EXPECT_GE(heap_in_use(), before + BIG - SLACK) << "the grown block still belongs to level one";
	EXPECT_STREQ(block, "level one");

	// growing it again from level one works, so level one still tracks it
	block = static_cast<char *>(restrack_realloc(block, BIG * 2, __FILE__, __LINE__));
	EXPECT_STREQ(block, "level one");
	restrack_end();
	EXPECT_LT(heap_in_use(), before + SLACK);
}

TEST_F(RestrackTest, ReallocToZeroFreesAndTracksNothing)
{
	restrack_begin();
	size_t start = heap_in_use();
	void *block = restrack_malloc(BIG, __FILE__, __LINE__);
	EXPECT_EQ(restrack_realloc(block, 0, __FILE__, __LINE__), nullptr);
	EXPECT_LT(heap_in_use(), start + SLACK);

	// a null block with size 0 allocates nothing; a null block with a size allocates
	// in the current level
	EXPECT_EQ(restrack_realloc(nullptr, 0, __FILE__, __LINE__), nullptr);
	void *fresh = restrack_realloc(nullptr, BIG, __FILE__, __LINE__);
	ASSERT_NE(fresh, nullptr);
	EXPECT_GE(heap_in_use(), start + BIG);
	restrack_end(); // frees the fresh block once, and the freed one not at all
	EXPECT_LT(heap_in_use(), start + SLACK);
}

TEST_F(RestrackTest, StrdupCopies)
{
	restrack_begin();
	char source[] = "pacman";
	char *copy = restrack_strdup(source, __FILE__, __LINE__);
	ASSERT_NE(copy, source);
	source[0] = 'P';
	EXPECT_STREQ(copy, "pacman");
	EXPECT_STREQ(restrack_strdup("", __FILE__, __LINE__), "");
	EXPECT_EQ(restrack_strdup_allow_null(nullptr, __FILE__, __LINE__), nullptr);
	EXPECT_STREQ(restrack_strdup_allow_null("mspacman", __FILE__, __LINE__), "mspacman");

	dstring *str = restrack_string_alloc(__FILE__, __LINE__);
	ASSERT_NE(str, nullptr);
	EXPECT_STREQ(dstring_cstr(str), "");
	dstring_printf(str, "%0300d", 7); // grows onto the heap; the level frees that too
	EXPECT_EQ(dstring_len(str), 300);
}

TEST_F(RestrackTest, AddedObjectsBelongToTheTopLevel)
{
	restrack_begin();
	restrack_begin();
	size_t start = heap_in_use();
	void *block = malloc(BIG);
	EXPECT_EQ(restrack_add_object(OBJTYPE_MEMORY, block, BIG, __FILE__, __LINE__), block);
	dstring *str = dstring_alloc();
	EXPECT_EQ(restrack_add_object(OBJTYPE_STRING, str, 0, __FILE__, __LINE__), str);
	restrack_end();
	EXPECT_LT(heap_in_use(), start + SLACK);
}

TEST_F(RestrackTest, CheckedMallocIsNotTracked)
{
	restrack_begin();
	void *block = checked_malloc(64, __FILE__, __LINE__);
	ASSERT_NE(block, nullptr);
	restrack_end();
	memset(block, 0, 64); // still ours after the level ended
	free(block);
}

TEST_F(RestrackDeathTest, FatalErrors)
{
	const struct
	{
		const char *what;
		void (*action)();
		const char *message;
	} cases[] = {
		{ "65th level",
		  [] { for (int i = 0; i < 65; i++) restrack_begin(); },
		  "Fatal error: Too many memory pools \\(src/emu/restrack:[0-9]+\\)" },
		{ "no level open",
		  [] { restrack_malloc(8, "src/test", 1); },
		  "Fatal error: Invalid resource_tracking_tag \\(src/emu/restrack:[0-9]+\\)" },
		{ "untracked block",
		  [] { restrack_begin(); static char block[8]; restrack_realloc(block, 16, "src/test", 1); },
		  "Fatal error: Failed to find alloc in pool \\(src/emu/restrack:[0-9]+\\)" },
		{ "zero-byte checked allocation",
		  [] { checked_malloc(0, "src/test", 42); },
		  "Attempted to malloc zero bytes \\(src/test:42\\)" },
		{ "unregistered type",
		  [] { restrack_begin(); static int object; restrack_add_object(0x12345678, &object, 4, "src/test", 7); },
		  "pool_object_add \\(via src/test:7\\): Attempted to add object of unknown type" },
	};
	for (const auto &c : cases)
		EXPECT_EXIT(c.action(), testing::ExitedWithCode(3), c.message) << c.what;
}

} // namespace
