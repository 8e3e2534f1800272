// The memory search on a test CPU's memory: finding a counter at every size and speed,
// each comparison and operand, the bit search, undo and result pages.
#include "cheattest.h"

#include <cstring>

namespace {

class CheatSearch : public CheatTest
{
protected:
	void SetUp() override
	{
		CheatTest::SetUp();
		make(TESTCPU);
		start_cheats();
		s = get_current_search();
	}

	void prepare(int size, int speed)
	{
		s->byte_size = uint8_t(size);
		s->search_speed = uint8_t(speed);
		build_search_regions(s);
		// the flat machine hands its one map in as both the read and the write map, so
		// every range appears twice: the copies stay out of the search
		for (int32_t i = 1; i < s->region_count; i++)
			s->regions[i].flags = 0;
		allocate_search_regions(s);
		initialised = 0;
	}
	void compare(int lhs, int rhs, int comparison, int32_t value = 0)
	{
		s->lhs = uint8_t(lhs);
		s->rhs = uint8_t(rhs);
		s->comparison = uint8_t(comparison);
		s->value = value;
		search_step(s, true, &initialised);
	}
	void put(uint32_t address, uint32_t value, int bytes)
	{
		for (int k = 0; k < bytes; k++)
			m->ram()[address + k] = uint8_t(value >> (8 * k));
	}

	search_record *s = nullptr;
	int initialised = 0;
};

} // namespace

TEST_F(CheatSearch, MediumSearchBuildsRegionsFromTheMap)
{
	ASSERT_NE(s, nullptr);
	EXPECT_EQ(s->search_speed, SPEED_MEDIUM);
	ASSERT_EQ(s->region_count, 2);
	EXPECT_EQ(s->regions[0].length, 0x10000u);
	EXPECT_TRUE(s->regions[0].flags & 1);
	EXPECT_STREQ(s->regions[0].name, "0000-FFFF RAM   ");
	prepare(0, SPEED_ALL_MEMORY);
	ASSERT_EQ(s->region_count, 1);
	EXPECT_STREQ(s->regions[0].name, "0000-FFFF CPU00 ");
}

TEST_F(CheatSearch, FindsADecrementingCounterAtEverySizeAndSpeed)
{
	const uint32_t size_minus_one[4] = { 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF };
	for (int size = 0; size < 4; size++)
		for (int speed : { SPEED_FAST, SPEED_MEDIUM, SPEED_SLOW, SPEED_VERY_SLOW, SPEED_ALL_MEMORY })
		{
			memset(m->ram(), 0x33, 0x10000);
			int bytes = size + 1;
			uint32_t counter = 0x50, rising = 0x10, falling = 0x90;
			put(0x4000, counter, bytes);
			put(0x5000, rising, bytes);
			put(0x6000, falling, bytes);
			int cheats = cheatstate.cheat_count;
			prepare(size, speed);
			search_step(s, false, &initialised);
			EXPECT_STREQ(cheat_last_popup(), "saved all memory regions");
			for (int step = 0; step < 2; step++)
			{
				put(0x4000, --counter, bytes);
				put(0x5000, ++rising, bytes);
				falling -= 2;
				put(0x6000, falling, bytes);
				if (step == 0)
				{
					// lower than before: the counter and the falling value are left
					compare(OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_LESS);
					if (speed != SPEED_FAST)
					{
						EXPECT_GE(s->result_count, 2) << "size " << size << " speed " << speed;
					}
				}
				else
					compare(OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_INCREASED_BY_VALUE, int32_t(size_minus_one[size]));
			}
			if (speed == SPEED_FAST)
			{
				EXPECT_EQ(s->result_count, 0) << "plain RAM with a base pointer is not a fast region";
				EXPECT_EQ(cheatstate.cheat_count, cheats);
				continue;
			}
			EXPECT_EQ(s->result_count, 1) << "size " << size << " speed " << speed;
			ASSERT_EQ(cheatstate.cheat_count, cheats + 1) << "size " << size << " speed " << speed;
			const cheat_record &found = cheatstate.cheat_list[cheats];
			EXPECT_EQ(found.actions[0].address, 0x4000u);
			EXPECT_EQ(found.actions[0].type, uint32_t(size) << 20);
			EXPECT_EQ(found.actions[0].data, 0x50u) << "the first saved value";
			char name[64];
			snprintf(name, sizeof(name), "00004000 (0) = %.*X", size * 2 + 2, 0x50);
			EXPECT_STREQ(found.name, name);
			EXPECT_TRUE(found.flags & CHEAT_MODIFIED);
			EXPECT_STREQ(cheat_last_popup(), "1 result found, added to list");
		}
}

TEST_F(CheatSearch, ComparisonsOperandsSignAndSwap)
{
	struct row { int size; int sign; int swap; int lhs, rhs, comparison; int32_t value; uint32_t first, current; bool kept; };
	const row rows[] = {
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_LESS, 0, 5, 4, true },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_LESS, 0, 5, 5, false },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_GREATER, 0, 5, 6, true },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_EQUAL, 0, 5, 5, true },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_LESS_OR_EQUAL, 0, 5, 5, true },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_LESS_OR_EQUAL, 0, 5, 6, false },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_GREATER_OR_EQUAL, 0, 5, 4, false },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_NOT_EQUAL, 0, 5, 4, true },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_FIRST, COMPARE_EQUAL, 0, 5, 5, true },
		{ 0, 1, 0, OPERAND_CURRENT, OPERAND_VALUE, COMPARE_LESS, 1, 0, 0x80, true },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_VALUE, COMPARE_LESS, 1, 0, 0x80, false },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_VALUE, COMPARE_GREATER, 1, 0, 0x80, true },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_INCREASED_BY_VALUE, 0xFF, 5, 4, true },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_INCREASED_BY_VALUE, 2, 5, 7, true },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_INCREASED_BY_VALUE, 1, 0xFF, 0x00, false },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_NEAR_TO, 0, 5, 4, true },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_NEAR_TO, 0, 5, 5, true },
		{ 0, 0, 0, OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_NEAR_TO, 0, 5, 6, false },
		{ 1, 0, 0, OPERAND_CURRENT, OPERAND_VALUE, COMPARE_EQUAL, 0x0201, 0, 0x0201, true },
		{ 1, 0, 1, OPERAND_CURRENT, OPERAND_VALUE, COMPARE_EQUAL, 0x0102, 0, 0x0201, true },
		{ 1, 0, 1, OPERAND_CURRENT, OPERAND_VALUE, COMPARE_EQUAL, 0x0201, 0, 0x0201, false },
		{ 1, 1, 0, OPERAND_CURRENT, OPERAND_VALUE, COMPARE_LESS, 0, 0, 0x8000, true },
	};
	const uint32_t at = 0x1234 & ~3u;
	for (const row &r : rows)
	{
		memset(m->ram(), 0, 0x10000);
		put(at, r.first, r.size + 1);
		prepare(r.size, SPEED_MEDIUM);
		s->sign = uint8_t(r.sign);
		s->swap = uint8_t(r.swap);
		search_step(s, false, &initialised);
		put(at, r.current, r.size + 1);
		compare(r.lhs, r.rhs, r.comparison, r.value);
		bool kept = s->regions[0].status[at] != 0;
		EXPECT_EQ(kept, r.kept) << "size " << r.size << " sign " << r.sign << " swap " << r.swap << " cmp " << r.comparison
		                        << " value " << r.value << " first " << r.first << " current " << r.current;
	}
}

TEST_F(CheatSearch, BitSearchKeepsTheBitsThatAgree)
{
	m->ram()[0x100] = 0xA0;
	prepare(SEARCH_SIZE_BIT, SPEED_MEDIUM);
	search_step(s, false, &initialised);
	m->ram()[0x100] = 0x80;
	compare(OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_EQUAL);
	EXPECT_EQ(s->regions[0].status[0x100], 0xDF);
	compare(OPERAND_CURRENT, OPERAND_VALUE, COMPARE_NOT_EQUAL, 1);
	EXPECT_EQ(s->regions[0].status[0x100], 0x5F) << "bits differing from all ones: the clear bits";
}

TEST_F(CheatSearch, RestorePreviousResultsUndoesOneStep)
{
	prepare(0, SPEED_MEDIUM);
	search_step(s, false, &initialised);
	m->ram()[0x10] = 1;
	m->ram()[0x20] = 1;
	compare(OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_NOT_EQUAL);
	EXPECT_EQ(s->result_count, 2);
	m->ram()[0x10] = 2;
	compare(OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_NOT_EQUAL);
	EXPECT_EQ(s->result_count, 1);
	EXPECT_EQ(s->regions[0].last[0x10], 2);

	restore_search_results(s);
	EXPECT_STREQ(cheat_last_popup(), "values restored");
	EXPECT_EQ(s->result_count, 2);
	EXPECT_EQ(s->regions[0].result_count, 2);
	EXPECT_NE(s->regions[0].status[0x20], 0);
	EXPECT_EQ(s->regions[0].last[0x10], 1);
	restore_search_results(s);
	EXPECT_STREQ(cheat_last_popup(), "there are no old values");
	EXPECT_EQ(s->result_count, 2);
}

TEST_F(CheatSearch, ResultsArePagedAndRemovable)
{
	cheatstate.visible_menu_lines = 13;
	prepare(1, SPEED_MEDIUM);
	search_step(s, false, &initialised);
	for (uint32_t i = 0; i < 30; i++)
		m->ram()[0x200 + 2 * i] = 1;
	compare(OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_NOT_EQUAL);
	ASSERT_EQ(s->result_count, 30);
	EXPECT_EQ(search_results_per_page(), 10);
	EXPECT_EQ(search_region_pages(&s->regions[0], s), 3);
	uint32_t addresses[100];
	ASSERT_EQ(search_page_results(s, &s->regions[0], 2, addresses, 100), 10);
	EXPECT_EQ(addresses[0], 0x200u + 40);
	EXPECT_EQ(addresses[9], 0x200u + 58);

	remove_search_result(s, &s->regions[0], 0x200);
	EXPECT_EQ(s->result_count, 29);
	EXPECT_EQ(s->regions[0].status[0x200] | s->regions[0].status[0x201], 0);
	invalidate_search_region(s, &s->regions[0]);
	EXPECT_EQ(s->result_count, 0);
	EXPECT_STREQ(cheat_last_popup(), "region invalidated - 0 results remain");
}

TEST_F(CheatSearch, CandidatesNeverRunPastARegion)
{
	// a 16-bit search over a 5-byte region tests offsets 0 and 2 only; a 1-byte region
	// is never searched at that size
	dispose_search_regions(s);
	s->regions = static_cast<search_region_record *>(calloc(2, sizeof(search_region_record)));
	s->region_count = 2;
	s->regions[0].address = 0x100;
	s->regions[0].length = 5;
	s->regions[0].flags = 1;
	s->regions[1].address = 0x200;
	s->regions[1].length = 1;
	s->regions[1].flags = 1;
	s->byte_size = 1;
	allocate_search_regions(s);
	initialised = 0;
	search_step(s, false, &initialised);
	compare(OPERAND_CURRENT, OPERAND_PREVIOUS, COMPARE_EQUAL);
	EXPECT_EQ(s->regions[0].result_count, 2);
	EXPECT_EQ(s->regions[1].result_count, 0);
	EXPECT_EQ(s->result_count, 2);
}

TEST_F(CheatSearch, NoRegionsForACpuTheMachineLacks)
{
	s->target_index = 5;
	prepare(0, SPEED_MEDIUM);
	EXPECT_EQ(s->region_count, 0);
	prepare(0, SPEED_ALL_MEMORY);
	EXPECT_EQ(s->region_count, 0);
	search_step(s, true, &initialised);
	EXPECT_STREQ(cheat_last_popup(), "0 results found");
}
