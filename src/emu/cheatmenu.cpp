// What every cheat menu shares: the pool of line buffers, the hex-digit, character and
// text editors driven by the keyboard, and the drawing of a menu's lines.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cheat.h"
#include "inptport.h"
#include "ui.h"

namespace {

// The lines of the last menu drawn, for inspection.
std::string last_menu_text;

// A key and the characters it types without and with Shift.
struct key_character
{
	input_item_id key;
	char plain;
	char shifted;
};

const key_character punctuation_keys[] = {
	{ ITEM_ID_TILDE, '`', '~' }, { ITEM_ID_MINUS, '-', '_' }, { ITEM_ID_EQUALS, '=', '+' },
	{ ITEM_ID_BACKSPACE, 8, 8 }, { ITEM_ID_OPENBRACE, '[', '{' }, { ITEM_ID_CLOSEBRACE, ']', '}' },
	{ ITEM_ID_COLON, ';', ':' }, { ITEM_ID_QUOTE, '\'', '"' }, { ITEM_ID_BACKSLASH, '\\', '|' },
	{ ITEM_ID_COMMA, ',', '<' }, { ITEM_ID_STOP, '.', '>' }, { ITEM_ID_SLASH, '/', '?' },
	{ ITEM_ID_SPACE, ' ', ' ' }, { ITEM_ID_SLASH_PAD, '/', '/' }, { ITEM_ID_ASTERISK, '*', '*' },
	{ ITEM_ID_MINUS_PAD, '-', '-' }, { ITEM_ID_PLUS_PAD, '+', '+' },
};

// The character a keyboard-0 switch types, or 0.
int typed_character(input_code code, bool shift)
{
	if (INPUT_CODE_DEVCLASS(code) != DEVICE_CLASS_KEYBOARD || INPUT_CODE_DEVINDEX(code) != 0 ||
		INPUT_CODE_MODIFIER(code) != ITEM_MODIFIER_NONE)
		return 0;
	uint32_t id = INPUT_CODE_ITEMID(code);
	if (id >= ITEM_ID_A && id <= ITEM_ID_Z)
		return int((shift ? 'A' : 'a') + (id - ITEM_ID_A));
	if (id >= ITEM_ID_0 && id <= ITEM_ID_9)
		return shift ? ")!@#$%^&*("[id - ITEM_ID_0] : int('0' + (id - ITEM_ID_0));
	if (id >= ITEM_ID_0_PAD && id <= ITEM_ID_9_PAD)
		return int('0' + (id - ITEM_ID_0_PAD));
	for (const key_character &k : punctuation_keys)
		if (id == uint32_t(k.key))
			return shift ? k.shifted : k.plain;
	return 0;
}

// First newly pressed key of a run of consecutive items, as its offset, or -1.
int first_pressed_in(input_item_id first, int count)
{
	for (int i = 0; i < count; i++)
		if (input_code_pressed_once(keycode(input_item_id(first + i))))
			return i;
	return -1;
}

template <typename T>
bool grow(T *&buffer, size_t count)
{
	if (count == 0)
		return true;
	void *grown = realloc(buffer, count * sizeof(T));
	if (grown == nullptr)
		return false;
	buffer = static_cast<T *>(grown);
	return true;
}

} // namespace

void request_menu_strings()
{
	cheat_menu_pool &pool = cheatstate.menu_strings;
	size_t string_size = size_t(pool.mainStringLength) + size_t(pool.subStringLength);
	bool ok = grow(pool.items, size_t(pool.length));
	ok = grow(pool.main_strings, size_t(pool.numStrings)) && ok;
	ok = grow(pool.sub_strings, size_t(pool.numStrings)) && ok;
	ok = grow(pool.storage, size_t(pool.numStrings) * string_size) && ok;
	if (!ok)
		fatalerror("cheat: memory allocation error\n\tlength =\t\t\t%.8X\n\tnumStrings =\t\t%.8X\n\tmainStringLength =\t%.8X\n\tsubStringLength =\t%.8X\n%p %p %p %p\n",
			unsigned(pool.length), unsigned(pool.numStrings), unsigned(pool.mainStringLength), unsigned(pool.subStringLength),
			static_cast<void *>(pool.items), static_cast<void *>(pool.main_strings), static_cast<void *>(pool.sub_strings), static_cast<void *>(pool.storage));
	for (int32_t i = 0; i < pool.numStrings; i++)
	{
		pool.main_strings[i] = pool.storage + size_t(i) * string_size;
		pool.sub_strings[i] = pool.main_strings[i] + pool.mainStringLength;
	}
}

void free_menu_strings()
{
	cheat_menu_pool &pool = cheatstate.menu_strings;
	free(pool.items);
	free(pool.main_strings);
	free(pool.sub_strings);
	free(pool.storage);
	memset(&pool, 0, sizeof(pool));
}

uint32_t read_hex_digit_key(uint32_t value)
{
	if (input_code_pressed_once(keycode(ITEM_ID_BACKSPACE)))
		return value >> 4;
	if (ui_input_pressed(IPT_UI_CLEAR))
		return 0;
	int digit = first_pressed_in(ITEM_ID_0, 10);
	if (digit < 0)
		digit = first_pressed_in(ITEM_ID_0_PAD, 10);
	if (digit < 0)
	{
		digit = first_pressed_in(ITEM_ID_A, 6);
		if (digit >= 0)
			digit += 10;
	}
	return (digit < 0) ? value : (value << 4) | uint32_t(digit);
}

int poll_typed_character(int flush)
{
	if (flush)
	{
		while (input_code_poll_switches(0) != INPUT_CODE_INVALID)
			;
		return 0;
	}
	bool shift = input_code_pressed(KEYCODE_LSHIFT) || input_code_pressed(KEYCODE_RSHIFT);
	for (input_code code; (code = input_code_poll_switches(0)) != INPUT_CODE_INVALID;)
		if (int c = typed_character(code, shift))
			return c;
	return 0;
}

char *edit_string_with_keys(char *text)
{
	int c = poll_typed_character(0);
	if (c == 8)
	{
		size_t length = (text != nullptr) ? strlen(text) : 0;
		if (length == 0)
			return text;
		if (length == 1)
		{
			free(text);
			return nullptr;
		}
		text[length - 1] = 0;
		if (char *shrunk = static_cast<char *>(realloc(text, length)))
			text = shrunk;
		return text;
	}
	if (c <= 0 || c > 127 || !isprint(c))
		return text;
	size_t length = (text != nullptr) ? strlen(text) : 0;
	char *longer = static_cast<char *>(realloc(text, length + 2));
	if (longer == nullptr)
		return text;   // the text stays as it was
	longer[length] = char(c);
	longer[length + 1] = 0;
	return longer;
}

void cheat_menu_draw(const menu_item *items, int count, int selected)
{
	last_menu_text.clear();
	for (int i = 0; i < count; i++)
	{
		last_menu_text += (items[i].text != nullptr) ? items[i].text : "";
		if (items[i].subtext != nullptr)
			(last_menu_text += '\t') += items[i].subtext;
		last_menu_text += '\n';
	}
	menu_draw(items, count, selected, nullptr);
}

const char *cheat_last_menu_text() { return last_menu_text.c_str(); }

uint32_t cheat_step_amount()
{
	uint32_t amount = 1;
	if (input_code_pressed(KEYCODE_LALT) || input_code_pressed(KEYCODE_RALT))
		amount = 16;
	if (input_code_pressed(KEYCODE_LCONTROL) || input_code_pressed(KEYCODE_RCONTROL))
		amount <<= 8;
	if (input_code_pressed(KEYCODE_LSHIFT) || input_code_pressed(KEYCODE_RSHIFT))
		amount <<= 16;
	return amount;
}

int32_t read_decimal_entry(int32_t value, int32_t minimum, int32_t maximum)
{
	int c = poll_typed_character(0);
	int64_t v = value;
	if (c >= '0' && c <= '9')
		v = v * 10 + (c - '0');
	else if (c == '-')
		v = -v;
	else if (c == 8)
		v /= 10;
	if (v < minimum)
		v = minimum;
	if (v > maximum)
		v = maximum;
	return int32_t(v);
}

void cheat_move_cursor(int *line, int total)
{
	if (repeat_key_pressed(IPT_UI_DOWN, 8))
		*line = (*line + 1 < total) ? *line + 1 : 0;
	else if (repeat_key_pressed(IPT_UI_UP, 8))
		*line = (*line > 0) ? *line - 1 : total - 1;
	else if (repeat_key_pressed(IPT_UI_PAGE_DOWN, 8))
		*line = (*line + cheatstate.visible_menu_lines < total) ? *line + cheatstate.visible_menu_lines : total - 1;
	else if (repeat_key_pressed(IPT_UI_PAGE_UP, 8))
		*line = (*line - cheatstate.visible_menu_lines > 0) ? *line - cheatstate.visible_menu_lines : 0;
}

menu_item *cheat_menu_lines(int32_t count)
{
	cheat_menu_pool &pool = cheatstate.menu_strings;
	if (pool.length < count)
	{
		pool.length = count;
		request_menu_strings();
	}
	memset(pool.items, 0, size_t(count) * sizeof(menu_item));
	return pool.items;
}

char *cheat_menu_string(int32_t index, int32_t size)
{
	cheat_menu_pool &pool = cheatstate.menu_strings;
	if (pool.numStrings <= index || pool.mainStringLength < size)
	{
		if (pool.numStrings <= index)
			pool.numStrings = index + 1;
		if (pool.mainStringLength < size)
			pool.mainStringLength = size;
		request_menu_strings();
	}
	return pool.main_strings[index];
}
