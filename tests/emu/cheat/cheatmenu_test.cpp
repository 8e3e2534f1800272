// The cheat menus' shared pieces: the line pool, hex-digit keys, typed characters and
// text editing.
#include "cheattest.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "inptport.h"

namespace {

class CheatMenuKeys : public CheatTest
{
protected:
	void SetUp() override
	{
		CheatTest::SetUp();
		make(TESTCPU);
		start_cheats();
	}

	// Presses the keys, runs the call, and releases them again (with a call that lets
	// the input system see the release).
	template <typename F>
	auto with_keys(std::initializer_list<input_item_id> ids, F call)
	{
		for (input_item_id id : ids)
			press(id, true);
		auto result = call();
		for (input_item_id id : ids)
			press(id, false);
		poll_typed_character(1);
		return result;
	}
};

} // namespace

TEST_F(CheatMenuKeys, HexDigitKeysShiftInDropAndClear)
{
	struct { input_item_id key; uint32_t want; } cases[] = {
		{ ITEM_ID_F, 0x12F }, { ITEM_ID_7_PAD, 0x127 }, { ITEM_ID_0, 0x120 }, { ITEM_ID_BACKSPACE, 0x1 },
		{ ITEM_ID_G, 0x12 }, { ITEM_ID_INVALID, 0x12 },
	};
	for (const auto &c : cases)
	{
		uint32_t got = (c.key == ITEM_ID_INVALID) ? read_hex_digit_key(0x12) : with_keys({ c.key }, [] { return read_hex_digit_key(0x12); });
		EXPECT_EQ(got, c.want) << c.key;
	}
	press_type(IPT_UI_CLEAR, true);
	EXPECT_EQ(read_hex_digit_key(0x12), 0u);
	press_type(IPT_UI_CLEAR, false);
}

TEST_F(CheatMenuKeys, KeysTypeTheirCharactersWithAndWithoutShift)
{
	struct { input_item_id key; bool shift; int want; } cases[] = {
		{ ITEM_ID_A, false, 'a' }, { ITEM_ID_Z, true, 'Z' }, { ITEM_ID_2, true, '@' }, { ITEM_ID_9, true, '(' },
		{ ITEM_ID_0, true, ')' }, { ITEM_ID_5, false, '5' }, { ITEM_ID_TILDE, true, '~' }, { ITEM_ID_MINUS, true, '_' },
		{ ITEM_ID_COLON, false, ';' }, { ITEM_ID_QUOTE, true, '"' }, { ITEM_ID_BACKSLASH, true, '|' },
		{ ITEM_ID_STOP, true, '>' }, { ITEM_ID_SLASH, true, '?' }, { ITEM_ID_SPACE, true, ' ' },
		{ ITEM_ID_3_PAD, true, '3' }, { ITEM_ID_PLUS_PAD, false, '+' }, { ITEM_ID_ASTERISK, true, '*' },
		{ ITEM_ID_BACKSPACE, true, 8 }, { ITEM_ID_F1, false, 0 },
	};
	for (const auto &c : cases)
	{
		if (c.shift)
			press(ITEM_ID_LSHIFT, true);
		poll_typed_character(1);   // the Shift press itself is not a character
		int got = with_keys({ c.key }, [] { return poll_typed_character(0); });
		press(ITEM_ID_LSHIFT, false);
		poll_typed_character(1);
		EXPECT_EQ(got, c.want) << c.key;
	}
}

TEST_F(CheatMenuKeys, FlushDropsPendingPresses)
{
	press(ITEM_ID_A, true);
	press(ITEM_ID_B, true);
	EXPECT_EQ(poll_typed_character(1), 0);
	EXPECT_EQ(poll_typed_character(0), 0) << "nothing is left after a flush";
	press(ITEM_ID_A, false);
	press(ITEM_ID_B, false);
}

TEST_F(CheatMenuKeys, TextEditingAppendsRemovesAndFrees)
{
	char *text = nullptr;
	text = with_keys({ ITEM_ID_BACKSPACE }, [&] { return edit_string_with_keys(text); });
	EXPECT_EQ(text, nullptr) << "Backspace on no text keeps it null";
	text = with_keys({ ITEM_ID_H }, [&] { return edit_string_with_keys(text); });
	ASSERT_NE(text, nullptr);
	EXPECT_STREQ(text, "h");
	text = with_keys({ ITEM_ID_I }, [&] { return edit_string_with_keys(text); });
	EXPECT_STREQ(text, "hi");
	text = with_keys({ ITEM_ID_F1 }, [&] { return edit_string_with_keys(text); });
	EXPECT_STREQ(text, "hi") << "a key that types nothing changes nothing";
	text = with_keys({ ITEM_ID_BACKSPACE }, [&] { return edit_string_with_keys(text); });
	EXPECT_STREQ(text, "h");
	text = with_keys({ ITEM_ID_BACKSPACE }, [&] { return edit_string_with_keys(text); });
	EXPECT_EQ(text, nullptr) << "removing the only character frees the text";
}

TEST_F(CheatMenuKeys, ThePoolOnlyGrowsAndLaysStringsOutInItsStorage)
{
	cheat_menu_pool &pool = cheatstate.menu_strings;
	pool.length = 10;
	pool.numStrings = 4;
	pool.mainStringLength = 24;
	pool.subStringLength = 8;
	request_menu_strings();
	for (int i = 0; i < 4; i++)
	{
		EXPECT_EQ(pool.main_strings[i], pool.storage + i * 32);
		EXPECT_EQ(pool.sub_strings[i], pool.storage + i * 32 + 24);
	}
	strcpy(pool.main_strings[3], "kept");

	// a menu needing fewer strings leaves the larger sizes alone
	int32_t need = 2;
	if (pool.numStrings < need)
		pool.numStrings = need;
	request_menu_strings();
	EXPECT_EQ(pool.numStrings, 4);
	EXPECT_STREQ(pool.main_strings[3], "kept");
	free_menu_strings();
	EXPECT_EQ(pool.items, nullptr);
	EXPECT_EQ(pool.length, 0);
}
