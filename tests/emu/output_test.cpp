// Outputs: values by name and index, listeners, ids, and the "pause" output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver.h"
#include "kivo.h"
#include "mconfig.h"
#include "output.h"

namespace {

// A machine in its init phase, enough for output_start's callbacks; ending it runs the
// exit callbacks as the run function does.
class OutputTest : public testing::Test
{
protected:
	void SetUp() override
	{
		machine.private_data = &priv;
		machine.config = &config;
		machine.driver = &driver;
		priv.phase = MACHINE_PHASE_INIT;
		current_machine = &machine;
		output_start(&machine);
		priv.phase = MACHINE_PHASE_RUNNING;
		seen.clear();
	}

	void TearDown() override { end_pass(); }

	void end_pass()
	{
		if (current_machine == nullptr)
			return;
		for (callback_node *cb = priv.exit_callbacks; cb != nullptr; cb = cb->next)
			reinterpret_cast<machine_callback>(cb->func)(&machine);
		for (callback_node **list : { &priv.exit_callbacks, &priv.pause_callbacks })
			while (*list != nullptr)
			{
				callback_node *node = *list;
				*list = node->next;
				free(node);
			}
		current_machine = nullptr;
	}

	static void record(const char *name, int32_t value, void *param)
	{
		seen.push_back(std::string(static_cast<const char *>(param)) + ":" + name + "=" + std::to_string(value));
	}

	running_machine machine{};
	machine_private priv{};
	machine_config config{};
	game_driver driver{};
	static std::vector<std::string> seen;
};

std::vector<std::string> OutputTest::seen;

using strings = std::vector<std::string>;

TEST_F(OutputTest, ListenersHearChangesOnlyItemsFirst)
{
	output_set_notifier(nullptr, record, const_cast<char *>("all"));
	output_set_notifier("lamp1", record, const_cast<char *>("a"));
	output_set_notifier("lamp1", record, const_cast<char *>("b"));
	EXPECT_EQ(output_get_value("lamp1"), 0) << "a registration creates the output at 0";
	EXPECT_EQ(seen, strings{}) << "without notifying";

	output_set_value("lamp1", 0);
	EXPECT_EQ(seen, strings{}) << "same value";
	output_set_value("lamp1", 1);
	output_set_value("lamp1", 1);
	output_set_value("other", 0);   // a new output notifies even at 0
	output_set_value("other", 0);
	output_set_value("other", -5);
	EXPECT_EQ(seen, (strings{ "a:lamp1=1", "b:lamp1=1", "all:lamp1=1", "all:other=0", "all:other=-5" }));
	EXPECT_EQ(output_get_value("lamp1"), 1);
	EXPECT_EQ(output_get_value("other"), -5);
}

TEST_F(OutputTest, IndexedNamesAppendTheDecimalIndex)
{
	output_set_indexed_value("led", 7, 1);
	output_set_indexed_value("led", 10, 2);
	output_set_indexed_value("led", 0, 3);
	output_set_indexed_value("digit", 9999, 4);
	EXPECT_EQ(output_get_value("led7"), 1);
	EXPECT_EQ(output_get_value("led10"), 2);
	EXPECT_EQ(output_get_value("led0"), 3);
	EXPECT_EQ(output_get_value("digit9999"), 4);
	EXPECT_EQ(output_get_indexed_value("led", 10), 2);
	EXPECT_EQ(output_get_indexed_value("led", 1), 0);
	EXPECT_EQ(output_name_to_id("led01"), 0u) << "no leading zeros";

	// a base name longer than any fixed buffer still makes the whole name
	std::string longname(1000, 'x');
	output_set_indexed_value(longname.c_str(), 42, 9);
	EXPECT_EQ(output_get_value((longname + "42").c_str()), 9);
	EXPECT_EQ(output_get_indexed_value(longname.c_str(), 42), 9);
}

TEST_F(OutputTest, ReadingAnUnknownNameCreatesNothing)
{
	EXPECT_EQ(output_get_value("never"), 0);
	EXPECT_EQ(output_name_to_id("never"), 0u);
	int count = 0;
	output_notify_all([](const char *, int32_t, void *param) { ++*static_cast<int *>(param); }, &count);
	EXPECT_EQ(count, 0);
}

TEST_F(OutputTest, IdsAreUniqueAndKeepGrowingAcrossPasses)
{
	output_set_value("one", 1);
	output_set_value("two", 2);
	uint32_t one = output_name_to_id("one");
	uint32_t two = output_name_to_id("two");
	EXPECT_GE(one, 12345u);
	EXPECT_EQ(two, one + 1);
	EXPECT_STREQ(output_id_to_name(one), "one");
	EXPECT_STREQ(output_id_to_name(two), "two");
	EXPECT_EQ(output_id_to_name(two + 1), nullptr);

	// a new pass empties the table; ids go on from the last one
	end_pass();
	SetUp();
	EXPECT_EQ(output_get_value("one"), 0);
	EXPECT_EQ(output_id_to_name(one), nullptr);
	output_set_value("one", 1);
	EXPECT_EQ(output_name_to_id("one"), two + 1);
}

TEST_F(OutputTest, NotifyAllVisitsEveryOutputWithItsValue)
{
	output_set_value("a", 1);
	output_set_value("b", 2);
	output_set_indexed_value("c", 3, 3);
	seen.clear();
	output_notify_all(record, const_cast<char *>("n"));
	std::sort(seen.begin(), seen.end());
	EXPECT_EQ(seen, (strings{ "n:a=1", "n:b=2", "n:c3=3" }));
}

TEST_F(OutputTest, PauseFollowsTheMachine)
{
	output_set_notifier("pause", record, const_cast<char *>("p"));
	machine_set_pause(&machine, 1);
	EXPECT_EQ(output_get_value("pause"), 1);
	machine_set_pause(&machine, 0);
	EXPECT_EQ(output_get_value("pause"), 0);
	EXPECT_EQ(seen, (strings{ "p:pause=1", "p:pause=0" }));
}

TEST(OutputDeathTest, FirstOutputOfTheProcessHasId12345)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			output_set_value("first", 1);
			exit(output_name_to_id("first") == 12345 ? 0 : 1);
		},
		testing::ExitedWithCode(0), "");
}

} // namespace
