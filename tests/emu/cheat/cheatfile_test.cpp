// The cheat database: loading new and old lines, commands, long texts, saving byte for
// byte, and where saved files go.
#include "cheattest.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "dstring.h"
#include "scopedenv.h"

namespace {

ROM_START(user1)
	ROM_REGION(0x100, REGION_USER1, 0)
ROM_END

// Runs a block with the working folder set to the given one.
struct scoped_cwd
{
	explicit scoped_cwd(const std::string &folder)
	{
		old = std::filesystem::current_path();
		std::filesystem::create_directories(folder);
		std::filesystem::current_path(folder);
	}
	~scoped_cwd() { std::filesystem::current_path(old); }
	std::filesystem::path old;
};

class CheatFile : public CheatTest
{
protected:
	cheat_record &cheat(int i) { return cheatstate.cheat_list[i]; }
};

const char round_trip_lines[] =
	":testgame:00000000:C000:00000005:FFFFFFFF:Infinite Lives:Keeps five\n"
	":testgame:00010000:C001:00000003:FFFFFFFF:Infinite Lives\n"
	":testgame:00000000:C002:00000063:FFFFFFFF\n"
	":testgame:00000000:C003:00000001:FFFFFFFF:(none):A note only\n"
	":testgame:62000000:00000000:00000000:FFFFFFFF:Pick Level:Choose\n"
	":testgame:00010000:C010:00000001:FFFFFFFF:Level 1\n"
	":testgame:00018000:C011:00000001:FFFFFFFF:Level 1b\n"
	":testgame:00010000:C010:00000003:FFFFFFFF:Level 3\n"
	":testgame:39000000:010:00000012:FFFFFFFF:Region byte\n"
	":testgame:60000000:00000000:00000000:FFFFFFFF:Just a comment\n"
	":testgame:80100000:C020:00000007:00000004:Pointer\n"
	":testgame:00800001:C030:000000FF:FFFFFFFF:Restore once\n";

} // namespace

TEST_F(CheatFile, LinesOfTheGameLoadAndSaveBackByteForByte)
{
	std::string name300(300, 'N');
	std::string lines = std::string(round_trip_lines) + ":testgame:00000000:C040:00000009:FFFFFFFF:" + name300 + "\n";
	write_file("in.dat", "\n:othergame:00000000:C000:00000001:FFFFFFFF:Not ours\nfree text\n" + lines);
	set_option("cheat_file", path("out.dat") + ";" + path("in.dat"));
	roms = rom_user1;
	make();
	start_cheats();

	ASSERT_EQ(cheatstate.cheat_count, 9);
	EXPECT_TRUE(cheatstate.database_found);
	EXPECT_STREQ(cheatstate.cheat_save_file, path("out.dat").c_str());
	EXPECT_EQ(cheat(1).name, nullptr) << "a line of four fields gives a cheat without a name";
	EXPECT_EQ(std::string(cheat(8).name), name300) << "a long name is kept whole";
	EXPECT_TRUE(cheat(3).flags & CHEAT_SELECT_LIST);
	EXPECT_STREQ(cheat(3).actions[2].option_name, "Level 1b");
	EXPECT_TRUE(cheat(5).flags & CHEAT_COMMENT_ONLY);
	EXPECT_EQ(cheat(6).actions[0].run_flags, RUN_NO_MASK) << "a relative address has no mask";
	for (int i = 0; i < cheatstate.cheat_count; i++)
		EXPECT_FALSE(cheat(i).flags & CHEAT_MODIFIED) << i;

	for (int i = 0; i < cheatstate.cheat_count; i++)
		save_cheat_lines(&cheat(i), i, SAVE_CHEAT);
	EXPECT_EQ(read_file("out.dat"), lines);
}

TEST_F(CheatFile, OldFormatCodesConvertWhenTheOptionBitIsSet)
{
	write_file("cheat.dat",
		":_command:00000020\n"
		"testgame:0:C000:00000005:0:First\n"
		"testgame:1:C001:00000010:520:First\n"
		"testgame:0:C002:0000000A:62:Second\n"
		"testgame:3:C003:00000001:999:Note\n"
		"testgame:0:C004:00000001:1234:Unknown\n");
	start_cheats();

	ASSERT_EQ(cheatstate.cheat_count, 4);
	struct { int cheat, action; uint32_t type, data, parameter; } cases[] = {
		{ 0, 0, 0x00000000, 0x05, 0xFFFFFFFF },
		{ 0, 1, 0x01010000, 0x10, 0x10 },       // 520: code 20 with the link bit on CPU 1
		{ 1, 0, 0x00000503, 0x09, 0xFFFFFFFF }, // 62: data - 1
		{ 2, 0, 0x60000000, 0x01, 0xFFFFFFFF }, // 999: a comment whatever the CPU
		{ 3, 0, 0x00000000, 0x01, 0xFFFFFFFF }, // not in the table: a full-mask write
	};
	for (const auto &c : cases)
	{
		const cheat_action_record &a = cheat(c.cheat).actions[c.action];
		EXPECT_EQ(a.type, c.type) << c.cheat << "/" << c.action;
		EXPECT_EQ(a.data, c.data) << c.cheat << "/" << c.action;
		EXPECT_EQ(a.parameter, c.parameter) << c.cheat << "/" << c.action;
	}
	EXPECT_NE(m->log.find("ConvertOldCode: 1234 not found\n"), std::string::npos);
	EXPECT_TRUE(cheat(2).flags & CHEAT_COMMENT_ONLY);
}

TEST_F(CheatFile, OldFormatLinesAreIgnoredWithoutTheOptionBit)
{
	write_file("cheat.dat", "testgame:0:C000:00000005:0:First\n");
	start_cheats();
	EXPECT_EQ(cheatstate.cheat_count, 0);
}

TEST_F(CheatFile, ALinkLineFirstStopsOnlyItsFile)
{
	write_file("a.dat",
		":testgame:00010000:C000:00000001:FFFFFFFF:Orphan\n"
		":testgame:00000000:C001:00000001:FFFFFFFF:Never read\n");
	write_file("b.dat", ":testgame:00000000:C002:00000001:FFFFFFFF:From b\n");
	set_option("cheat_file", path("a.dat") + ";;" + path("missing.dat") + ";" + path("b.dat"));
	start_cheats();

	ASSERT_EQ(cheatstate.cheat_count, 1);
	EXPECT_STREQ(cheat(0).name, "From b");
	EXPECT_NE(m->log.find("LoadCheatFile: first cheat found was link cheat; bailing\n"), std::string::npos);
	EXPECT_STREQ(cheatstate.cheat_save_file, path("a.dat").c_str());
}

TEST_F(CheatFile, AnEmptyOptionReadsCheatDatInTheWorkingFolder)
{
	write_file("cheat.dat", ":testgame:00000000:C002:00000001:FFFFFFFF:Here\n");
	set_option("cheat_file", "");
	scoped_cwd cwd(dir);
	start_cheats();
	ASSERT_EQ(cheatstate.cheat_count, 1);
	EXPECT_STREQ(cheatstate.cheat_save_file, "cheat.dat");
}

TEST_F(CheatFile, LongLinesAreReadWholeNeverSplitIntoRecords)
{
	// a 2,047-character line, and a 3,000-character one whose tail past 2,047 characters
	// looks like a line of its own
	std::string head = ":testgame:00000000:C000:00000001:FFFFFFFF:Long:";
	std::string exact = head + std::string(2047 - head.size(), 'x');
	std::string tail = ":testgame:00000000:D000:00000001:FFFFFFFF:Split";
	std::string head2 = ":testgame:00000000:C001:00000001:FFFFFFFF:Longer:";
	std::string longer = head2 + std::string(2047 - head2.size(), 'y') + tail;
	longer += std::string(3000 - longer.size(), 'z');
	write_file("cheat.dat", exact + "\n" + longer + "\n");
	start_cheats();

	ASSERT_EQ(cheatstate.cheat_count, 2);
	EXPECT_EQ(strlen(cheat(0).comment), 2047 - head.size());
	EXPECT_EQ(cheat(1).actions[0].address, 0xC001u);
	EXPECT_EQ(cheat(1).action_count, 1);
}

TEST_F(CheatFile, CommandLinesSetKeysSwitchCheatsOnAndIgnoreBadValues)
{
	char lines[1024];
	snprintf(lines, sizeof(lines),
		":testgame:63004000:0003:%.8X:00000000:key before its cheat\n"
		":testgame:00000000:C000:00000042:FFFFFFFF:A\n"
		":testgame:63004001:0000:%.8X:00000000:key 2 of A\n"
		":testgame:64004000:0000:00000000:00000000:switch A on\n"
		":testgame:64004000:0009:00000000:00000000:no cheat 9\n"
		":testgame:66004000:0000:00000000:00000000:refresh 0\n"
		":testgame:65004000:0005:00010000:00000000:no CPU 5\n"
		":testgame:65004000:0000:00000000:00000000:clock scale 0\n",
		KEYCODE_F1, KEYCODE_F2);
	write_file("cheat.dat", lines);
	start_cheats();

	ASSERT_EQ(cheatstate.cheat_count, 1);
	EXPECT_EQ(cheat(0).flags & (CHEAT_KEY1 | CHEAT_KEY2 | CHEAT_ACTIVE), CHEAT_KEY2 | CHEAT_ACTIVE);
	EXPECT_EQ(cheat(0).key2, KEYCODE_F2);
	EXPECT_TRUE(cheat(0).actions[0].run_flags & RUN_SAVED) << "switching on saves the value";
	EXPECT_EQ(m->machine.screens[0].refresh, ATTOS_PER_SECOND / 60);
	EXPECT_DOUBLE_EQ(cpunum_get_clockscale(0), 1.0);
}

TEST_F(CheatFile, RefreshCommandSetsScreenZerosPeriod)
{
	write_file("cheat.dat", ":testgame:66004000:0000:001E0000:00000000:30 Hz\n");
	with_screen = true;
	start_cheats();
	EXPECT_NEAR(double(m->machine.screens[0].refresh), double(ATTOS_PER_SECOND / 30), 4.0);
	EXPECT_EQ(m->machine.screens[0].width, 256);
}

TEST_F(CheatFile, KeyAndOptionWordLines)
{
	write_file("cheat.dat", ":testgame:00000000:C000:00000001:FFFFFFFF:Lives\n:testgame:00000000:C001:00000001:FFFFFFFF\n");
	start_cheats();
	ASSERT_EQ(cheatstate.cheat_count, 2);
	cheat(0).key1 = KEYCODE_F1;
	cheat(0).flags |= CHEAT_KEY1 | CHEAT_MODIFIED;
	cheat(1).key2 = KEYCODE_F2;
	cheat(1).flags |= CHEAT_KEY2;
	save_cheat_lines(&cheat(0), 0, SAVE_KEYS);
	save_cheat_lines(&cheat(1), 1, SAVE_KEYS);
	cheatstate.cheat_command = 0x32;
	save_cheat_lines(nullptr, 0, SAVE_COMMAND);
	EXPECT_FALSE(cheat(0).flags & CHEAT_MODIFIED);

	dstring *f1 = input_code_name(dstring_alloc(), KEYCODE_F1);
	dstring *f2 = input_code_name(dstring_alloc(), KEYCODE_F2);
	char expected[512];
	snprintf(expected, sizeof(expected),
		":testgame:00000000:C000:00000001:FFFFFFFF:Lives\n:testgame:00000000:C001:00000001:FFFFFFFF\n"
		":testgame:63004000:0000:%.8X:00000000:1st Activation Key for Lives (%s)\n"
		":testgame:63004001:0001:%.8X:00000000:2nd Activation Key (%s)\n"
		":_command:00000032\n",
		KEYCODE_F1, dstring_cstr(f1), KEYCODE_F2, dstring_cstr(f2));
	dstring_free(f1);
	dstring_free(f2);
	EXPECT_EQ(read_file("cheat.dat"), expected);
}

TEST_F(CheatFile, SavesGoWhereTheOptionSaysWithFoldersCreated)
{
	scoped_env env("KIVO_CHEAT_TEST_DIR", dir.c_str());
	set_option("cheat_file", "$KIVO_CHEAT_TEST_DIR/sub/deeper/cheat.dat");
	start_cheats();
	cheatstate.cheat_command = 0x32;
	save_cheat_lines(nullptr, 0, SAVE_COMMAND);
	EXPECT_EQ(read_file("sub/deeper/cheat.dat"), ":_command:00000032\n");
}

TEST_F(CheatFile, AnUnsetVariableStaysInsideTheWorkingFolder)
{
	scoped_env env("KIVO_CHEAT_TEST_UNSET", nullptr);
	set_option("cheat_file", "$KIVO_CHEAT_TEST_UNSET/sub/cheat.dat");
	scoped_cwd cwd(path("work"));
	start_cheats();
	save_cheat_lines(nullptr, 0, SAVE_COMMAND);
	EXPECT_EQ(read_file("work/$KIVO_CHEAT_TEST_UNSET/sub/cheat.dat"), ":_command:00000002\n");
}

TEST_F(CheatFile, ALongSaveNameIsKeptWholeNotCutToAnotherFile)
{
	// cut at 255 characters this name would name "<dir>/aaa...a" instead
	std::string relative = std::string(150, 'a') + "/" + std::string(150, 'b') + ".dat";
	set_option("cheat_file", path(relative));
	start_cheats();
	save_cheat_lines(nullptr, 0, SAVE_COMMAND);
	EXPECT_EQ(read_file(relative), ":_command:00000002\n");
	EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

TEST_F(CheatFile, ReloadRestoresValuesAndForgetsWatchOwners)
{
	write_file("cheat.dat", ":testgame:00800000:C000:00000042:FFFFFFFF:Restore\n:testgame:00000006:C001:00000000:FFFFFFFF:Watch\n");
	start_cheats();
	m->ram()[0xC000] = 0x07;
	enable_cheat(&cheat(0));
	enable_cheat(&cheat(1));
	frames(1);
	EXPECT_EQ(m->ram()[0xC000], 0x42);
	ASSERT_EQ(cheatstate.watch_list[0].linked_cheat, &cheat(1));

	write_file("cheat.dat", ":testgame:00000000:C002:00000001:FFFFFFFF:New\n");
	reload_cheat_database();
	EXPECT_EQ(m->ram()[0xC000], 0x07);
	ASSERT_EQ(cheatstate.cheat_count, 1);
	EXPECT_STREQ(cheat(0).name, "New");
	EXPECT_EQ(cheatstate.watch_list[0].linked_cheat, nullptr);
	EXPECT_EQ(cheatstate.watch_list[0].element_count, 1);
	EXPECT_STREQ(cheat_last_popup(), "Cheat Database reloaded");
}

TEST_F(CheatFile, AutoSaveAppendsModifiedCheatsAtExit)
{
	write_file("cheat.dat", ":_command:00000001\n");
	start_cheats();
	insert_cheat(0);
	cheatstate.cheat_list[0].actions[0].address = 0xC000;
	cheatstate.cheat_list[0].actions[0].parameter = 0xFFFFFFFF;
	stop();
	EXPECT_EQ(read_file("cheat.dat"), ":_command:00000001\n:testgame:00000000:C000:00000000:FFFFFFFF\n");
}
