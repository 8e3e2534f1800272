// Watches: what each watch draws and where, and the cheats made from watches.
#include "cheattest.h"

#include <cstring>
#include <vector>

#include "ui.h"

namespace {

struct drawn
{
	std::string text;
	float x, y;
};

void collect(void *param, const char *text, float x, float y)
{
	static_cast<std::vector<drawn> *>(param)->push_back({ text, x, y });
}

class CheatWatch : public CheatTest
{
protected:
	void SetUp() override
	{
		CheatTest::SetUp();
		make(TESTCPU);
		start_cheats();
	}

	watch_record &watch(int i) { return cheatstate.watch_list[i]; }
	watch_record &one(uint32_t address, int size, int display, int count = 1)
	{
		watch_record &w = watch(0);
		w.address = address;
		w.element_size = uint8_t(size);
		w.display_type = uint8_t(display);
		w.element_count = uint8_t(count);
		return w;
	}
	std::vector<drawn> layout()
	{
		std::vector<drawn> out;
		layout_watches(collect, &out);
		return out;
	}
};

} // namespace

TEST_F(CheatWatch, ValuesFillRowsAfterTheLabel)
{
	for (int i = 0; i < 20; i++)
		m->ram()[0x4000 + i] = uint8_t(i);
	watch_record &w = one(0x4000, 1, 0, 10);
	w.per_line = 4;
	w.label_type = 1;
	w.x = 0.1f;
	w.y = 0.3f;
	std::vector<drawn> out = layout();
	ASSERT_EQ(out.size(), 11u);
	EXPECT_EQ(out[0].text, "00004000: ");
	EXPECT_EQ(out[1].text, "0100");
	EXPECT_EQ(out[2].text, "0302");
	float cw = ui_char_width('0'), lh = ui_line_height();
	const int rows[10] = { 0, 0, 0, 0, 1, 1, 1, 1, 2, 2 };
	const int columns[10] = { 10, 15, 20, 25, 0, 5, 10, 15, 0, 5 };
	for (int i = 0; i < 10; i++)
	{
		EXPECT_FLOAT_EQ(out[i + 1].x, 0.1f + float(columns[i]) * cw) << i;
		EXPECT_FLOAT_EQ(out[i + 1].y, 0.3f + float(rows[i]) * lh) << i;
	}
}

TEST_F(CheatWatch, DisplayTypesShiftsAndAddedValues)
{
	struct { int size, display; uint32_t memory; int8_t add, shift; uint32_t xor_value; const char *text; } cases[] = {
		{ 0, 1, 7, 0, 0, 0, "007" },
		{ 0, 2, 5, 0, 0, 0, "00000101" },
		{ 1, 3, 0x4142, 0, 0, 0, "AB" },
		{ 0, 0, 0x12, 0, -4, 0xFF, "1DF" },
		{ 0, 0, 0xFF, 2, 0, 0, "01" },
		{ 1, 0, 0x1234, 0, 4, 0, "0123" },
		{ 3, 1, 12345, 0, 0, 0, "0000012345" },
	};
	for (const auto &c : cases)
	{
		for (int k = 0; k < 4; k++)
			m->ram()[0x100 + k] = uint8_t(c.memory >> (8 * k));
		watch_record &w = one(0x100, c.size, c.display);
		w.add_value = c.add;
		w.data_shift = c.shift;
		w.xor_value = c.xor_value;
		std::vector<drawn> out = layout();
		ASSERT_EQ(out.size(), 1u);
		EXPECT_EQ(out[0].text, c.text);
	}
	// an ASCII value advances by its characters only
	memcpy(&m->ram()[0x100], "ABCD", 4);
	watch_record &w = one(0x100, 1, 3, 2);
	w.add_value = 0;
	w.data_shift = 0;
	w.xor_value = 0;
	std::vector<drawn> out = layout();
	ASSERT_EQ(out.size(), 2u);
	EXPECT_EQ(out[0].text, "BA");
	EXPECT_EQ(out[1].text, "DC");
	EXPECT_FLOAT_EQ(out[1].x, 2 * ui_char_width('0'));
}

TEST_F(CheatWatch, ARelativeWatchHidesItselfAndLaterWatches)
{
	one(0x100, 0, 0);
	watch(1).element_count = 1;
	watch(1).location_type = LOCATION_RELATIVE;
	watch(1).label_type = 2;
	strcpy(watch(1).label, "ptr");
	watch(2).element_count = 1;
	std::vector<drawn> out = layout();
	ASSERT_EQ(out.size(), 2u);
	EXPECT_EQ(out[1].text, "ptr: ");

	cheatstate.watches_hidden = 1;
	EXPECT_TRUE(layout().empty());
}

TEST_F(CheatWatch, RegionAndProgramWatchesReadTheirMemory)
{
	m->ram()[0x300] = 0x5A;
	watch_record &w = one(0x300, 0, 0);
	w.location_type = LOCATION_PROGRAM;
	EXPECT_EQ(layout()[0].text, "5A");
	w.location_type = LOCATION_REGION;
	w.location_parameter = REGION_USER4 - REGION_CPU1;
	EXPECT_EQ(layout()[0].text, "00") << "a missing region reads 0";
}

TEST_F(CheatWatch, CheatsFromWatches)
{
	m->ram()[0x4000] = 0x34;
	m->ram()[0x4001] = 0x12;
	watch_record &w = one(0x4000, 1, 2, 4);
	w.skip = 1;
	w.per_line = 2;
	w.add_value = -1;
	w.label_type = 2;
	strcpy(w.label, "Energy");

	add_cheat_from_watch(&w);
	ASSERT_EQ(cheatstate.cheat_count, 1);
	EXPECT_STREQ(cheatstate.cheat_list[0].name, "00004000 (0) = 1234");
	EXPECT_EQ(cheatstate.cheat_list[0].actions[0].type, 0x00100000u);
	EXPECT_EQ(cheatstate.cheat_list[0].actions[0].data, 0x1234u);
	EXPECT_TRUE(cheatstate.cheat_list[0].flags & CHEAT_MODIFIED);

	make_watch_cheat(&cheatstate.cheat_list[0], &w);
	const cheat_record &c = cheatstate.cheat_list[0];
	EXPECT_STREQ(c.name, "Watch 00004000 (0)");
	EXPECT_STREQ(c.comment, "Energy");
	EXPECT_EQ(c.actions[0].type, 0x00100000u | 0x6u | (2u << 5) | 0x80u);
	EXPECT_EQ(c.actions[0].data, 0xFF020103u);
	EXPECT_EQ(c.actions[0].parameter, 0xFFFFFFFFu);
	EXPECT_FALSE(c.flags & CHEAT_MODIFIED);

	// and back: switching the cheat on makes the same watch in the first free slot
	memset(&w, 0, sizeof(w));
	enable_cheat(&cheatstate.cheat_list[0]);
	EXPECT_EQ(watch(0).element_count, 4);
	EXPECT_EQ(watch(0).skip, 1);
	EXPECT_EQ(watch(0).per_line, 2);
	EXPECT_EQ(watch(0).add_value, -1);
	EXPECT_EQ(watch(0).display_type, 2);
	EXPECT_STREQ(watch(0).label, "Energy");
}

TEST_F(CheatWatch, AFullListGrowsByOneSlot)
{
	for (int i = 0; i < 20; i++)
		watch(i).element_count = 1;
	cheat_action_record action = {};
	action.type = action_type(LOCATION_NORMAL, 0, 0);
	action.address = 0x10;
	add_watch_from_action(&action, nullptr);
	ASSERT_EQ(cheatstate.watch_count, 21);
	EXPECT_EQ(watch(20).address, 0x10u);
	EXPECT_FLOAT_EQ(watch(20).y, watch(19).y + ui_line_height());
	cheat_action_record custom = {};
	custom.type = action_type(LOCATION_CUSTOM, CUSTOM_EEPROM, 0);
	add_watch_from_action(&custom, nullptr);
	EXPECT_EQ(cheatstate.watch_count, 21) << "only memory locations make watches";
}
