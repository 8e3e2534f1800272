// Sound latches in whole runs: two test CPUs pass values through the latches, the
// warning for overwritten values, the read-before-delivery rule, word access and the
// cleared value. This program has its own driver list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/generic.h"
#include "clifront.h"
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "mconfig.h"
#include "options.h"
#include "romload.h"
#include "tempdir.h"
#include "testcpu.h"
#include "timer.h"

namespace {

struct event
{
	attotime time;
	int value;
};

std::vector<event> writes;
std::vector<event> reads;
std::vector<std::string> log_lines;
std::vector<std::string> checks;
void (*writer_script)(int count);

// CPU 0 calls the writer script every 101 cycles; CPU 1 reads latch 0 every 2 cycles.
const uint8_t writer_program[] = { TOP_HOOK, 1, TOP_BURN, 99, TOP_JMP, 0, 0 };
const uint8_t reader_program[] = { TOP_HOOK, 2, TOP_JMP, 0, 0 };

void cpu_hook(int cpunum, uint8_t arg)
{
	if (cpunum == 0 && arg == 1 && writer_script != nullptr)
		writer_script(int(writes.size()));
	if (cpunum == 1 && arg == 2)
		reads.push_back(event{ timer_get_time(), soundlatch_r(0) });
}

const testcpu_config writer_config = { writer_program, sizeof(writer_program), cpu_hook };
const testcpu_config reader_config = { reader_program, sizeof(reader_program), cpu_hook };

void end_run(running_machine *machine, void *ptr, int32_t param)
{
	(void)ptr;
	(void)param;
	schedule_exit(machine);
}

void collect_log(running_machine *machine, const char *text)
{
	(void)machine;
	log_lines.push_back(text);
}

void (*init_script)(running_machine *machine);

void latches_init(running_machine *machine)
{
	add_logerror_callback(machine, collect_log);
	if (init_script != nullptr)
		init_script(machine);
	timer_set_oneshot(attotime{ 0, ATTOS_PER_SECOND / 500 }, nullptr, 0, end_run, __FILE__, __LINE__, "end_run");
}

void construct_latches(machine_config *config)
{
	machine_config_add_cpu(config, "main", TESTCPU, 1000000)->core_config = &writer_config;
	machine_config_add_cpu(config, "audio", TESTCPU, 1000000)->core_config = &reader_config;
}

INPUT_PORTS_START(none)
INPUT_PORTS_END

ROM_START(latches)
ROM_END

game_driver latches_driver = { "src/kivo/drivers/latchtest.c", "0", "latches", "Latch test", "2007", "Test",
	construct_latches, ipt_none, latches_init, rom_latches, DRIVER_NO_SOUND };

} // namespace

extern const game_driver *const drivers[] = { &latches_driver, nullptr };

namespace {

class SoundLatchTest : public testing::Test
{
protected:
	void SetUp() override
	{
		writes.clear();
		reads.clear();
		log_lines.clear();
		checks.clear();
		writer_script = nullptr;
		init_script = nullptr;
		testcpu_attach();
		opts = core_options_create(nullptr);
		options_put_string(opts, "inipath", dir.path().c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "cfg_directory", dir.file("cfg").c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "<UNADORNED0>", "latches", OPTION_PRIORITY_CMDLINE);
	}

	void TearDown() override
	{
		options_release(opts);
		testcpu_detach();
	}

	int count_log(const std::string &text)
	{
		int count = 0;
		for (const std::string &line : log_lines)
			if (line == text)
				count++;
		return count;
	}

	temp_dir dir{ "kivo-latch" };
	options *opts = nullptr;
};

TEST_F(SoundLatchTest, ValuesArriveInTimeOrderBetweenTwoCpus)
{
	writer_script = [](int count) {
		writes.push_back(event{ timer_get_time(), count + 1 });
		soundlatch_w(0, uint8_t(count + 1));
	};
	ASSERT_EQ(machine_run(opts), 0);
	ASSERT_GE(writes.size(), 15u);
	ASSERT_GE(reads.size(), 900u);

	// every read sees the last value written at or before its time, never a later one
	size_t next = 0;
	int current = 0;
	for (const event &read : reads)
	{
		while (next < writes.size() && attotime_compare(writes[next].time, read.time) < 0)
			current = writes[next++].value;
		bool at_write_time = next < writes.size() && attotime_compare(writes[next].time, read.time) == 0;
		if (at_write_time)
			EXPECT_TRUE(read.value == current || read.value == writes[next].value) << "read at " << attotime_to_attoseconds(read.time);
		else
			ASSERT_EQ(read.value, current) << "read at " << attotime_to_attoseconds(read.time);
	}
	// the reader kept up: it saw every value
	EXPECT_EQ(reads.back().value, writes.back().value);
	EXPECT_EQ(count_log("Warning: sound latch 0 written before being read. Previous: 00, new: 01\n"), 0);
}

TEST_F(SoundLatchTest, ReadBeforeDeliveryAndOverwrittenValues)
{
	writer_script = [](int count) {
		writes.push_back(event{ timer_get_time(), 0 });
		if (count == 0)
		{
			// the first write of a run with a nonzero value finds the latch unread at 0
			soundlatch2_w(0, 0x12);
			checks.push_back("before delivery: " + std::to_string(soundlatch2_r(0)));
		}
		if (count == 1)
		{
			checks.push_back("delivered: " + std::to_string(soundlatch2_r(0)));
			// two writes at one time with no read between: the second one stays
			soundlatch2_w(0, 0x34);
			soundlatch2_w(0, 0x56);
		}
		if (count == 2)
		{
			checks.push_back("second stays: " + std::to_string(soundlatch2_r(0)));
			// a byte read as a word, and a first write of 0 that warns of nothing
			soundlatch3_w(0, 0x80);
			soundlatch4_w(0, 0x00);
		}
		if (count == 3)
		{
			checks.push_back("word: " + std::to_string(soundlatch3_word_r(0, 0)));
			soundlatch_word_w(0, 0xbeef, 0xffff);
		}
		if (count == 4)
			checks.push_back("16 bits: " + std::to_string(soundlatch_word_r(0, 0)) + "/" + std::to_string(soundlatch_r(0)));
	};
	ASSERT_EQ(machine_run(opts), 0);
	EXPECT_EQ(checks, (std::vector<std::string>{ "before delivery: 0", "delivered: 18", "second stays: 86", "word: 128",
	                                             "16 bits: 48879/239" }));
	EXPECT_EQ(count_log("Warning: sound latch 1 written before being read. Previous: 00, new: 12\n"), 0) << "read before delivery";
	EXPECT_EQ(count_log("Warning: sound latch 1 written before being read. Previous: 34, new: 56\n"), 1);
	EXPECT_EQ(count_log("Warning: sound latch 1 written before being read. Previous: 12, new: 34\n"), 0) << "0x12 was read";
	EXPECT_EQ(count_log("Warning: sound latch 2 written before being read. Previous: 00, new: 80\n"), 1);
	EXPECT_EQ(count_log("Warning: sound latch 3 written before being read. Previous: 00, new: 00\n"), 0);
}

TEST_F(SoundLatchTest, ClearStoresTheClearedValueAtOnce)
{
	init_script = [](running_machine *) { soundlatch_setclearedvalue(0xff); };
	writer_script = [](int count) {
		writes.push_back(event{ timer_get_time(), 0 });
		if (count == 0)
		{
			soundlatch3_w(0, 0x42);
			checks.push_back("cleared at once: " + std::to_string(soundlatch2_r(0)));
			soundlatch2_clear_w(0, 0);
			checks.push_back("cleared at once: " + std::to_string(soundlatch2_r(0)));
		}
		if (count == 1)
		{
			soundlatch3_clear_w(0, 0);
			checks.push_back("clear: " + std::to_string(soundlatch3_r(0)));
		}
	};
	ASSERT_EQ(machine_run(opts), 0);
	EXPECT_EQ(checks, (std::vector<std::string>{ "cleared at once: 0", "cleared at once: 255", "clear: 255" }));
}

TEST_F(SoundLatchTest, ClearedValueOnlyAtInitTime)
{
	writer_script = [](int) { soundlatch_setclearedvalue(1); };
	std::string errors;
	output_callback prevcb;
	void *prevparam;
	set_output_channel(OUTPUT_CHANNEL_ERROR,
		[](void *param, const char *format, va_list args) {
			char buffer[1024];
			vsnprintf(buffer, sizeof(buffer), format, args);
			static_cast<std::string *>(param)->append(buffer);
		},
		&errors, &prevcb, &prevparam);
	EXPECT_EQ(machine_run(opts), KIVO_ERR_FATALERROR);
	set_output_channel(OUTPUT_CHANNEL_ERROR, prevcb, prevparam, nullptr, nullptr);
	EXPECT_TRUE(testing::internal::RE::PartialMatch(errors,
		"^Fatal error: Can only call soundlatch_setclearedvalue at init time! \\(src/emu/audio/generic:[0-9]+\\)\n$")) << errors;
}

} // namespace
