#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "utilpal.h"

namespace {

// The final indices whose bits are set in a dirty list of the given size.
std::set<uint32_t> set_bits(const uint32_t *list, uint32_t total)
{
	std::set<uint32_t> bits;
	uint32_t words = (total + 31) / 32;
	for (uint32_t i = 0; i < words * 32; i++)
		if (list[i / 32] & (1u << (i % 32)))
			bits.insert(i);
	return bits;
}

TEST(PaletteTest, NewPaletteLayout)
{
	palette_t *palette = palette_alloc(4, 3);
	ASSERT_NE(palette, nullptr);
	EXPECT_EQ(palette->refcount, 1);
	EXPECT_EQ(palette_get_num_colors(palette), 4u);
	EXPECT_EQ(palette_get_num_groups(palette), 3u);
	EXPECT_EQ(palette_get_black_entry(palette), 12u);
	EXPECT_EQ(palette_get_white_entry(palette), 13u);

	const rgb_t *adjusted = palette_get_adjusted_colors(palette);
	const uint32_t *rgb15 = palette_get_adjusted_rgb15(palette);
	for (int i = 0; i < 12; i++)
	{
		EXPECT_EQ(adjusted[i], 0u);
		EXPECT_EQ(rgb15[i], 0u);
	}
	EXPECT_EQ(adjusted[12], 0u);
	EXPECT_EQ(adjusted[13], 0xffffffu);
	EXPECT_EQ(rgb15[12], 0u);
	EXPECT_EQ(rgb15[13], 0x7fffu);
	for (uint32_t i = 0; i < 4; i++)
	{
		EXPECT_EQ(palette_entry_get_color(palette, i), 0u);
		EXPECT_EQ(palette_entry_get_contrast(palette, i), 1.0f);
	}
	// the fixed pens are not reachable through the adjusted getter
	EXPECT_EQ(palette_entry_get_adjusted_color(palette, 13), 0u);
	palette_deref(palette);
}

TEST(PaletteTest, SizesWhoseIndicesOverflowAreRefused)
{
	EXPECT_EQ(palette_alloc(0x10000, 0x10000), nullptr);
	EXPECT_EQ(palette_alloc(0xffffffff, 1), nullptr);
}

struct adjust_case
{
	float group_contrast;
	float group_bright;
	float entry_contrast;
	rgb_t color;
	rgb_t adjusted;
};

TEST(PaletteTest, AdjustedColours)
{
	const adjust_case cases[] = {
		{ 1.0f, 0.0f, 1.0f, 0x123456, 0x123456 },
		{ 0.6f, 0.0f, 1.0f, 0xff8001, 0x994c00 },           // 76.8 and 0.6 truncate
		{ 1.6666666f, 0.0f, 1.0f, 0x808080, 0xd5d5d5 },     // 213.3
		{ 1.6666666f, 0.0f, 1.0f, 0xff0000, 0xff0000 },     // clamped
		{ 1.0f, -300.0f, 1.0f, 0xffffff, 0x000000 },
		{ 1.0f, 300.0f, 1.0f, 0x000000, 0xffffff },
		{ 1.0f, 10.5f, 1.0f, 0x0000f0, 0x0a0afa },
		{ 2.0f, 0.0f, 0.25f, 0x8040ff, 0x40207f },          // contrasts multiply
		{ 1.0f, 0.0f, 1.0f, 0xab123456, 0x123456 },         // top byte dropped when adjusted
	};
	for (const adjust_case &c : cases)
	{
		palette_t *palette = palette_alloc(3, 2);
		palette_group_set_contrast(palette, 1, c.group_contrast);
		palette_group_set_brightness(palette, 1, c.group_bright);
		palette_entry_set_contrast(palette, 2, c.entry_contrast);
		palette_entry_set_color(palette, 2, c.color);

		EXPECT_EQ(palette_entry_get_color(palette, 2), c.color);
		rgb_t adjusted = palette_entry_get_adjusted_color(palette, 1 * 3 + 2);
		EXPECT_EQ(adjusted, c.adjusted) << std::hex << c.color;
		uint32_t rgb15 = ((c.adjusted >> 19) & 0x1f) << 10 | ((c.adjusted >> 11) & 0x1f) << 5 | ((c.adjusted >> 3) & 0x1f);
		EXPECT_EQ(palette_get_adjusted_rgb15(palette)[1 * 3 + 2], rgb15);
		// group 0 has neutral settings: only the entry's own contrast applies
		palette_group_set_contrast(palette, 1, 1.0f);
		palette_group_set_brightness(palette, 1, 0.0f);
		EXPECT_EQ(palette_entry_get_adjusted_color(palette, 5), palette_entry_get_adjusted_color(palette, 2));
		palette_deref(palette);
	}
}

TEST(PaletteTest, GroupChangesRecomputeEveryEntry)
{
	palette_t *palette = palette_alloc(4, 2);
	for (uint32_t i = 0; i < 4; i++)
		palette_entry_set_color(palette, i, MAKE_RGB(uint8_t(i * 50), 100, 200));
	palette_group_set_contrast(palette, 1, 0.5f);
	for (uint32_t i = 0; i < 4; i++)
	{
		EXPECT_EQ(palette_entry_get_adjusted_color(palette, i), MAKE_RGB(uint8_t(i * 50), 100, 200));
		EXPECT_EQ(palette_entry_get_adjusted_color(palette, 4 + i), MAKE_RGB(uint8_t(i * 25), 50, 100));
	}
	palette_deref(palette);
}

TEST(PaletteTest, OutOfRangeIndicesAreIgnored)
{
	palette_t *palette = palette_alloc(4, 3);
	palette_client *client = palette_client_alloc(palette);
	palette_client_get_dirty_list(client, nullptr, nullptr);

	palette_entry_set_color(palette, 4, 0xffffff);
	palette_entry_set_color(palette, 5, 0xffffff);
	palette_entry_set_contrast(palette, 4, 0.5f);
	palette_group_set_contrast(palette, 3, 0.5f);
	palette_group_set_brightness(palette, 3, 10.0f);
	EXPECT_EQ(palette_client_get_dirty_list(client, nullptr, nullptr), nullptr);
	EXPECT_EQ(palette_entry_get_color(palette, 4), 0u);
	EXPECT_EQ(palette_entry_get_contrast(palette, 4), 1.0f);
	EXPECT_EQ(palette_get_adjusted_colors(palette)[13], 0xffffffu);

	palette_client_free(client);
	palette_deref(palette);
}

TEST(PaletteTest, FirstListHasEveryEntryThenOnlyChanges)
{
	palette_t *palette = palette_alloc(64, 1);
	palette_client *client = palette_client_alloc(palette);
	ASSERT_NE(client, nullptr);
	EXPECT_EQ(palette->refcount, 2);

	uint32_t mindirty = 99, maxdirty = 99;
	const uint32_t *list = palette_client_get_dirty_list(client, &mindirty, &maxdirty);
	ASSERT_NE(list, nullptr);
	EXPECT_EQ(mindirty, 0u);
	EXPECT_EQ(maxdirty, 63u);
	EXPECT_EQ(set_bits(list, 64).size(), 64u);

	EXPECT_EQ(palette_client_get_dirty_list(client, &mindirty, &maxdirty), nullptr);
	EXPECT_GT(mindirty, maxdirty);

	// a few rounds, so that both lists have been handed out and reused
	const std::vector<std::set<uint32_t>> rounds = { { 10, 40 }, { 3 }, { 63, 0, 31, 32 }, { 20 } };
	uint8_t shade = 1;
	for (const auto &round : rounds)
	{
		for (uint32_t index : round)
			palette_entry_set_color(palette, index, MAKE_RGB(shade, shade, shade));
		shade++;
		list = palette_client_get_dirty_list(client, &mindirty, &maxdirty);
		ASSERT_NE(list, nullptr);
		EXPECT_EQ(mindirty, *round.begin());
		EXPECT_EQ(maxdirty, *round.rbegin());
		EXPECT_EQ(set_bits(list, 64), round);
		// the list stays as it was until the next call
		palette_entry_set_color(palette, 50, MAKE_RGB(shade, 0, 0));
		EXPECT_EQ(set_bits(list, 64), round);
		palette_client_get_dirty_list(client, nullptr, nullptr);
	}

	palette_client_free(client);
	EXPECT_EQ(palette->refcount, 1);
	palette_deref(palette);
}

TEST(PaletteTest, PartialLastWord)
{
	palette_t *palette = palette_alloc(65, 1);
	palette_client *client = palette_client_alloc(palette);
	uint32_t mindirty, maxdirty;
	const uint32_t *list = palette_client_get_dirty_list(client, &mindirty, &maxdirty);
	ASSERT_NE(list, nullptr);
	EXPECT_EQ(maxdirty, 64u);
	EXPECT_EQ(list[2], 1u);
	EXPECT_EQ(set_bits(list, 65).size(), 65u);
	palette_client_free(client);
	palette_deref(palette);
}

TEST(PaletteTest, UnchangedResultsMarkNothing)
{
	palette_t *palette = palette_alloc(8, 2);
	palette_entry_set_color(palette, 3, 0x102030);
	palette_group_set_brightness(palette, 1, -300.0f);   // group 1 is all black
	palette_client *client = palette_client_alloc(palette);
	palette_client_get_dirty_list(client, nullptr, nullptr);

	// the same colour again
	palette_entry_set_color(palette, 3, 0x102030);
	EXPECT_EQ(palette_client_get_dirty_list(client, nullptr, nullptr), nullptr);

	// a top-byte change leaves every adjusted colour as it was
	palette_entry_set_color(palette, 3, 0xff102030);
	EXPECT_EQ(palette_entry_get_color(palette, 3), 0xff102030u);
	EXPECT_EQ(palette_client_get_dirty_list(client, nullptr, nullptr), nullptr);

	// a change seen in group 0 only marks group 0's final index
	palette_entry_set_color(palette, 3, 0x112030);
	uint32_t mindirty, maxdirty;
	const uint32_t *list = palette_client_get_dirty_list(client, &mindirty, &maxdirty);
	ASSERT_NE(list, nullptr);
	EXPECT_EQ(set_bits(list, 16), std::set<uint32_t>{ 3 });

	palette_client_free(client);
	palette_deref(palette);
}

TEST(PaletteTest, EveryClientIsMarkedAndFreedWherever)
{
	palette_t *palette = palette_alloc(16, 1);
	palette_client *clients[3];
	for (auto &client : clients)
	{
		client = palette_client_alloc(palette);
		palette_client_get_dirty_list(client, nullptr, nullptr);
	}
	EXPECT_EQ(palette->client_list, clients[2]);
	EXPECT_EQ(palette->refcount, 4);

	// unlink the one in the middle of the list; the others still see changes
	palette_client_free(clients[1]);
	palette_entry_set_color(palette, 7, 0x808080);
	for (int i : { 0, 2 })
	{
		uint32_t mindirty, maxdirty;
		const uint32_t *list = palette_client_get_dirty_list(clients[i], &mindirty, &maxdirty);
		ASSERT_NE(list, nullptr);
		EXPECT_EQ(set_bits(list, 16), std::set<uint32_t>{ 7 });
	}
	EXPECT_EQ(palette->client_list->next, clients[0]);
	EXPECT_EQ(palette->client_list->next->next, nullptr);

	// the creator lets go first; the last client frees the palette (ASan checks)
	palette_deref(palette);
	palette_client_free(clients[2]);
	palette_client_free(clients[0]);
}

struct normalize_case
{
	std::vector<rgb_t> before;
	int tmin, tmax;
	std::vector<rgb_t> after;
};

TEST(PaletteTest, NormalizeRange)
{
	const normalize_case cases[] = {
		{ { 0x000000, 0x808080, 0xffffff }, 0, 255, { 0x000000, 0x808080, 0xffffff } },
		{ { 0x202020, 0x404040 }, 0, 255, { 0x000000, 0xffffff } },
		{ { 0x202020, 0x404040 }, -1, -1, { 0x202020, 0x414141 } },
		{ { 0x102030, 0x102030 }, 0, 255, { 0x102030, 0x102030 } },   // no range: unchanged
		{ { 0x404040 }, 0, 255, { 0x404040 } },
	};
	for (const normalize_case &c : cases)
	{
		palette_t *palette = palette_alloc(uint32_t(c.before.size()), 1);
		for (size_t i = 0; i < c.before.size(); i++)
			palette_entry_set_color(palette, uint32_t(i), c.before[i]);
		// the last entry is lowered to the palette's end
		palette_normalize_range(palette, 0, 1000, c.tmin, c.tmax);
		for (size_t i = 0; i < c.after.size(); i++)
			EXPECT_EQ(palette_entry_get_color(palette, uint32_t(i)), c.after[i]) << "entry " << i;
		palette_deref(palette);
	}
}

TEST(PaletteTest, NormalizeLeavesEntriesOutsideTheRange)
{
	palette_t *palette = palette_alloc(4, 1);
	const rgb_t colors[] = { 0x101010, 0x202020, 0x404040, 0x808080 };
	for (uint32_t i = 0; i < 4; i++)
		palette_entry_set_color(palette, i, colors[i]);
	palette_normalize_range(palette, 1, 2, 0, 255);
	EXPECT_EQ(palette_entry_get_color(palette, 0), 0x101010u);
	EXPECT_EQ(palette_entry_get_color(palette, 1), 0x000000u);
	EXPECT_EQ(palette_entry_get_color(palette, 2), 0xffffffu);
	EXPECT_EQ(palette_entry_get_color(palette, 3), 0x808080u);
	palette_deref(palette);
}

} // namespace
