// The user interface's text table: the default texts by number and the language file
// with its sections, comments, repeated texts and malformed lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fileio.h"
#include "restrack.h"
#include "uitext.h"

namespace {

class UiTextTest : public testing::Test
{
protected:
	void SetUp() override
	{
		restrack_init();
		restrack_begin();
	}
	void TearDown() override { restrack_end_all(); }

	// Builds the table with the text as the language file.
	void load(const std::string &text)
	{
		contents = text;
		fileio_file *file = nullptr;
		ASSERT_EQ(fileio_open_ram(contents.data(), uint32_t(contents.size()), OPEN_FLAG_READ, &file), FILERR_NONE);
		EXPECT_EQ(uitext_init(file), 0);
		fileio_close(file);
	}

	std::string contents;
};

TEST_F(UiTextTest, DefaultTexts)
{
	EXPECT_EQ(uitext_init(nullptr), 0);
	const struct { int number; const char *text; } cases[] = {
		{ 0, "KIVO" },
		{ 2, "IF YOU ARE NOT LEGALLY ENTITLED TO PLAY \"%s\" ON THIS EMULATOR, PRESS ESC." },
		{ 5, "Return to Prior Menu" },
		{ 32, "\xc2\xab" },
		{ 33, "\xc2\xbb" },
		{ 34, "(more)" },
		{ 35, "(more)" },
		{ 36, "" },
		{ 49, "Type OK or move the joystick left then right to continue" },
		{ 104, "Disabled" },
		{ 150, "Screen #" },
		{ 155, "Driver Configuration" },
	};
	for (const auto &c : cases)
		EXPECT_STREQ(uitext_get(c.number), c.text) << c.number;
	EXPECT_EQ(uitext_language_info()->version, 0);
	EXPECT_STREQ(uitext_language_info()->language, "");
}

TEST_F(UiTextTest, LanguageFileReplacesTexts)
{
	load("; a comment\n"
	     "Version=9\n"                      // before any section: ignored
	     "\n"
	     "[LangInfo]\n"
	     "Version = 3\n"                    // spaces around '=': nothing set
	     "Language=Testish\r\n"
	     "Author=Somebody\n"
	     "Font=ui-test.bdf\n"
	     "NoEqualsHere\n"
	     "[Strings]\n"
	     "Return to Prior Menu\n"
	     "Back\n"
	     "(more)\n"
	     "(more 1)\n"
	     "(more 2)\n"
	     "Author=Nobody\n"                  // just an unmatched line here
	     "Not a default text\n"
	     "[Other]\n"
	     "On\n"
	     "Yes\n"
	     "[Strings]\n"
	     "Off\r"
	     "Nope\r");
	EXPECT_STREQ(uitext_get(5), "Back");
	EXPECT_STREQ(uitext_get(34), "(more 1)");
	EXPECT_STREQ(uitext_get(35), "(more 2)");
	EXPECT_STREQ(uitext_get(7), "On");
	EXPECT_STREQ(uitext_get(8), "Nope");
	EXPECT_STREQ(uitext_get(0), "KIVO");
	const ui_lang_info *info = uitext_language_info();
	EXPECT_EQ(info->version, 0);
	EXPECT_STREQ(info->language, "Testish");
	EXPECT_STREQ(info->author, "Somebody");
	EXPECT_STREQ(info->font, "ui-test.bdf");

	load("[LangInfo]\nVersion=12\n");
	EXPECT_EQ(uitext_language_info()->version, 12);
	EXPECT_STREQ(uitext_language_info()->author, "");
	EXPECT_STREQ(uitext_get(5), "Return to Prior Menu");   // a new table from the defaults
}

TEST_F(UiTextTest, MalformedFilesAreReadAsFarAsTheyAreValid)
{
	std::string longline(600, 'x');
	load("\xef\xbb\xbf[LangInfo]\n"                // UTF-8 marked
	     "Language=" + longline + "\n"        // too long for any text: skipped whole
	     "Author=" + std::string(240, 'a') + "\n"
	     "[Strings]\n"
	     "Exit\n" +
	     longline + "\n"                      // an over-long translation keeps the default
	     "Cheat\n"
	     "Schummeln\n"
	     "[Strings\n"                         // no closing bracket: still the section name
	     "Coin\n"
	     "Münze\n"
	     "Flip Y\n");                        // matched on the last line: no translation
	EXPECT_STREQ(uitext_get(61), "Exit");
	EXPECT_STREQ(uitext_get(62), "Schummeln");
	EXPECT_STREQ(uitext_get(81), "Münze");
	EXPECT_STREQ(uitext_get(154), "Flip Y");
	const ui_lang_info *info = uitext_language_info();
	EXPECT_STREQ(info->language, "");
	EXPECT_EQ(strlen(info->author), 240u);

	load("");
	EXPECT_STREQ(uitext_get(5), "Return to Prior Menu");
}

} // namespace
