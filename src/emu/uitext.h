// The numbered texts of the user interface, replaceable as a whole by a language file.
#pragma once

#include <cstdint>

struct fileio_file;

constexpr int UI_TEXT_COUNT = 156;

// What a language file says about itself.
struct ui_lang_info
{
	int32_t version;
	char language[255];
	char author[255];
	char font[255];
};

// Builds the table from the default texts, then applies the language file when one is
// given. Returns 0.
int uitext_init(fileio_file *langfile);
// The text of the number (0 to UI_TEXT_COUNT - 1).
const char *uitext_get(int number);
const ui_lang_info *uitext_language_info();
