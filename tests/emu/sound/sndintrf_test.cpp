// Sound-chip interface: the type table, starting chips, the three ways of reaching a
// chip (by number, by type and index, by type) and their argument checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sndintrf.h"
#include "streams.h"
#include "testchip.h"
#include "testmachine.h"

namespace {

class SoundChipTest : public testing::Test
{
protected:
	void SetUp() override
	{
		testchip_attach();
		tm.machine.samplerate = 48000;
		tm.start_core();
		sndintrf_init();
		streams_init(&tm.machine, ATTOS_PER_SECOND / 50);
	}

	void TearDown() override
	{
		tm.stop();
		testchip_detach();
	}

	// Starts the next chip in chip-number order.
	int start(int type, int clock = 0, const void *config = nullptr)
	{
		return sndintrf_init_sound(next++, type, clock, config);
	}

	test_machine tm;
	int next = 0;
};

TEST_F(SoundChipTest, TypeTableAnswersThroughInfoFunctions)
{
	struct row { int type; const char *name; const char *family; const char *file; };
	const row rows[] = {
		{ SOUND_DUMMY, "Dummy", "Dummy", "src/emu/sndintrf" },
		{ 85, "Dummy", "Dummy", "src/emu/sndintrf" },          // no row: the dummy core
		{ 99, "Dummy", "Dummy", "src/emu/sndintrf" },
		{ SOUND_FILTER_VOLUME, "Volume Filter", "Filters", "src/emu/sound/flt_vol" },
		{ SOUND_FILTER_RC, "RC Filter", "Filters", "src/emu/sound/flt_rc" },
		{ TESTCHIP, "Test Tone", "Test", "tests/emu/sound/testchip" },
		{ TESTCHIP_ALIAS, "Test Tone B", "Test", "tests/emu/sound/testchip" },
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(r.type);
		EXPECT_STREQ(sndtype_get_info_string(r.type, SNDINFO_STR_NAME), r.name);
		EXPECT_STREQ(sndtype_get_info_string(r.type, SNDINFO_STR_CORE_FAMILY), r.family);
		EXPECT_STREQ(sndtype_get_info_string(r.type, SNDINFO_STR_CORE_FILE), r.file);
		EXPECT_NE(sndtype_get_info_fct(r.type, SNDINFO_PTR_START), nullptr);
	}
	// only the alias family answers the alias question; the filters have no stop or reset
	EXPECT_EQ(sndtype_get_info_int(TESTCHIP_ALIAS, SNDINFO_INT_ALIAS), TESTCHIP);
	EXPECT_EQ(sndtype_get_info_int(SOUND_FILTER_RC, SNDINFO_INT_ALIAS), 0);
	EXPECT_EQ(sndtype_get_info_fct(SOUND_FILTER_RC, SNDINFO_PTR_STOP), nullptr);
	EXPECT_EQ(sndtype_get_info_fct(SOUND_FILTER_VOLUME, SNDINFO_PTR_RESET), nullptr);
	// an unanswered string is null
	EXPECT_EQ(sndtype_get_info_string(SOUND_FILTER_RC, SNDINFO_STR_CORE_FILE + 10), nullptr);

	// a detached type answers from its own row again at the next initialisation
	testchip_detach();
	sndintrf_init();
	EXPECT_STRNE(sndtype_get_info_string(TESTCHIP_ALIAS, SNDINFO_STR_NAME), "Test Tone B");
	testchip_attach();
}

TEST_F(SoundChipTest, AliasedTypesShareOneIndexSequence)
{
	ASSERT_EQ(start(TESTCHIP, 1000000), 0);
	ASSERT_EQ(start(TESTCHIP_ALIAS, 2000000), 0);
	ASSERT_EQ(start(TESTCHIP, 3000000), 0);
	ASSERT_EQ(testchip_records.size(), 3u);

	// each chip's start saw its index under the alias type
	EXPECT_EQ(testchip_records[0].index, 0);
	EXPECT_EQ(testchip_records[1].index, 1);
	EXPECT_EQ(testchip_records[2].index, 2);

	for (int chip = 0; chip < 3; chip++)
	{
		SCOPED_TRACE(chip);
		EXPECT_EQ(sndti_token(TESTCHIP, chip), sndnum_token(chip));
		EXPECT_EQ(sndti_to_sndnum(TESTCHIP, chip), chip);
		EXPECT_EQ(sndti_clock(TESTCHIP, chip), (chip + 1) * 1000000);
		EXPECT_EQ(sndnum_clock(chip), (chip + 1) * 1000000);
		int index = -1;
		EXPECT_EQ(sndnum_to_sndti(chip, &index), TESTCHIP);
		EXPECT_EQ(index, chip);
	}
	EXPECT_STREQ(sndti_get_info_string(TESTCHIP, 1, SNDINFO_STR_NAME), "Test Tone B");
	EXPECT_FALSE(sndti_exists(TESTCHIP_ALIAS, 0));
	EXPECT_EQ(sndti_to_sndnum(TESTCHIP_ALIAS, 0), -1);
	EXPECT_FATAL(tm, sndti_token(TESTCHIP_ALIAS, 0), "sndti_token() called with invalid (type,index) pair!");
}

TEST_F(SoundChipTest, ArgumentChecksAreFatal)
{
	ASSERT_EQ(start(TESTCHIP), 0);
	ASSERT_EQ(start(TESTCHIP), 0);

	struct check { std::function<void()> call; const char *message; };
	const check checks[] = {
		{ [] { sndtype_get_info_int(100, SNDINFO_STR_NAME); }, "Fatal error: sndtype_get_info_int() called with invalid sound type! (src/emu/sndintrf:" },
		{ [] { sndtype_get_info_string(-1, SNDINFO_STR_NAME); }, "sndtype_get_info_string() called with invalid sound type!" },
		{ [] { sndtype_get_info_fct(1000, SNDINFO_PTR_START); }, "sndtype_get_info_fct() called with invalid sound type!" },
		{ [] { sndnum_token(2); }, "sndnum_token() called with invalid sound num!" },
		{ [] { sndnum_clock(-1); }, "sndnum_clock() called with invalid sound num!" },
		{ [] { sndnum_get_info_int(5, SNDINFO_INT_ALIAS); }, "sndnum_get_info_int() called with invalid sound num!" },
		{ [] { sndnum_set_info_int(2, 0, 1); }, "sndnum_set_info_int() called with invalid sound num!" },
		{ [] { sndnum_reset(2); }, "sndnum_reset() called with invalid sound num!" },
		// an index equal to the chip count is refused although it is below 32
		{ [] { sndti_token(TESTCHIP, 2); }, "sndti_token() called with invalid (type,index) pair!" },
		{ [] { sndti_clock(TESTCHIP, -1); }, "sndti_clock() called with invalid (type,index) pair!" },
		{ [] { sndti_reset(SOUND_FILTER_RC, 0); }, "sndti_reset() called with invalid (type,index) pair!" },
		{ [] { sndti_get_info_ptr(100, 0, 0); }, "sndti_get_info_ptr() called with invalid sound type!" },
		{ [] { sndti_set_info_ptr(-5, 0, 0, nullptr); }, "sndti_set_info_ptr() called with invalid sound type!" },
		{ [] { sndintrf_init_sound(2, 100, 0, nullptr); }, "sndtype_get_info_int() called with invalid sound type!" },
	};
	for (const check &c : checks)
	{
		SCOPED_TRACE(c.message);
		EXPECT_FATAL(tm, c.call(), c.message);
	}
}

TEST_F(SoundChipTest, AccessorsReachTheRunningChip)
{
	ASSERT_EQ(start(TESTCHIP, 4000000), 0);
	ASSERT_EQ(start(TESTCHIP_ALIAS), 0);
	testchip_record &first = testchip_records[0];
	testchip_record &second = testchip_records[1];

	// a question asked with the chip's token, and one nobody answers
	first.produced = 1234;
	EXPECT_EQ(sndnum_get_info_int(0, 0x8000), 1234);
	EXPECT_EQ(sndti_get_info_int(TESTCHIP, 0, 0x8000), 1234);
	EXPECT_EQ(sndtype_get_info_int(TESTCHIP, 0x8000), -1);
	EXPECT_EQ(sndnum_get_info_int(0, 0x1234), 0);
	EXPECT_EQ(sndnum_get_info_ptr(0, 0x10234), nullptr);
	EXPECT_EQ(sndnum_get_info_string(1, 0x20010), nullptr);

	sndnum_set_info_int(0, 0x8000, 77);
	EXPECT_EQ(first.last_set_info, 77);
	sndti_set_info_int(TESTCHIP, 1, 0x8000, 78);
	EXPECT_EQ(second.last_set_info, 78);

	sndnum_reset(0);
	sndti_reset(TESTCHIP, 1);
	sndti_reset(TESTCHIP, 1);
	EXPECT_EQ(first.resets, 1);
	EXPECT_EQ(second.resets, 2);

	sndintrf_exit_sound(1);
	EXPECT_EQ(second.stops, 1);
	EXPECT_EQ(first.stops, 0);

	// the next initialisation forgets the chips
	sndintrf_init();
	EXPECT_FATAL(tm, sndnum_token(0), "sndnum_token() called with invalid sound num!");
}

TEST_F(SoundChipTest, MissingChipStartsTheDummyCore)
{
	ASSERT_EQ(start(85, 1000), 0);
	EXPECT_NE(sndnum_token(0), nullptr);
	EXPECT_STREQ(sndnum_get_info_string(0, SNDINFO_STR_NAME), "Dummy");
	EXPECT_STREQ(sndti_get_info_string(85, 0, SNDINFO_STR_NAME), "Dummy");
	EXPECT_NE(tm.log.find("Warning: starting a dummy sound core -- you are missing a hookup in sndintrf!\n"), std::string::npos);
	// the dummy has no reset and no stop: both are quiet
	sndnum_reset(0);
	sndintrf_exit_sound(0);
}

TEST_F(SoundChipTest, FailedStartIsReported)
{
	testchip_config failing = {};
	failing.fail_start = true;
	EXPECT_EQ(start(TESTCHIP, 0, &failing), 1);
}

TEST_F(SoundChipTest, TokenRegisteredInsideStartIsFoundAtOnce)
{
	testchip_config early = {};
	early.outputs = 1;
	early.register_early = true;
	ASSERT_EQ(start(TESTCHIP), 0);
	ASSERT_EQ(start(TESTCHIP, 0, &early), 0);
	EXPECT_NE(testchip_records[1].early_lookup, nullptr);
	EXPECT_EQ(testchip_records[1].early_lookup, sndti_token(TESTCHIP, 1));

	// outside a start the registration does nothing
	sndintrf_register_token(reinterpret_cast<void *>(uintptr_t(0x55)));
	EXPECT_NE(sndnum_token(1), reinterpret_cast<void *>(uintptr_t(0x55)));
}

} // namespace
