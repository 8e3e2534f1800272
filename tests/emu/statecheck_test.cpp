// Values read from state files: every loaded value that serves as a divisor, index or
// size is checked before the load changes anything. Files with such values are refused
// with a message naming the item, and the machine runs on unchanged; altered copies of
// a real machine's state load or are refused, and never crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cpuexec.h"
#include "state.h"
#include "statemachine.h"

namespace {

class StateCheckTest : public testing::Test
{
protected:
	void SetUp() override
	{
		m.start();
		m.exercise();
		good = m.save();
		ASSERT_FALSE(good.empty());
	}

	state_machine m;
	std::vector<uint8_t> good;
};

TEST_F(StateCheckTest, SavedStateLoadsBackAndSavesTheSameBytes)
{
	m.exercise();
	m.exercise();
	ASSERT_TRUE(m.load(good));
	EXPECT_EQ(m.save(), good);
	m.exercise();
}

template <typename T>
void put(std::vector<uint8_t> &bytes, const std::string &key, T value)
{
	state_item_place place = state_item_find(key);
	ASSERT_TRUE(place.found) << key;
	ASSERT_EQ(place.size, sizeof(T)) << key;
	memcpy(&bytes[place.offset], &value, sizeof(T));
}

TEST_F(StateCheckTest, ValuesThatWouldNotFitAreRefusedAndTheMachineRunsOn)
{
	struct
	{
		const char *name;
		std::function<void(std::vector<uint8_t> &)> damage;
		const char *message;
	} cases[] = {
		{ "sample rate 0", [](auto &d) { put<int32_t>(d, "0/stream.0/0/stream->sample_rate", 0); },
		  "invalid value for 0/stream.0/0/stream->sample_rate[0]" },
		{ "negative sample rate", [](auto &d) { put<int32_t>(d, "0/stream.0/0/stream->sample_rate", -8000); },
		  "invalid value for 0/stream.0/0/stream->sample_rate[0]" },
		{ "huge sample rate", [](auto &d) { put<int32_t>(d, "0/stream.0/0/stream->sample_rate", 0x7fffffff); },
		  "invalid value for 0/stream.0/0/stream->sample_rate[0]" },
		{ "stream time", [](auto &d) { put<int64_t>(d, "0/globals/0/strdata->last_update.attoseconds", ATTOS_PER_SECOND); },
		  "invalid value for 0/globals/0/strdata->last_update.attoseconds[0]" },
		{ "scroll rows", [](auto &d) { put<uint32_t>(d, "0/tilemap/0/tmap->scrollrows", 41); },
		  "invalid value for 0/tilemap/0/tmap->scrollrows[0]" },
		{ "scroll cols", [](auto &d) { put<uint32_t>(d, "0/tilemap/0/tmap->scrollcols", 0xffffffff); },
		  "invalid value for 0/tilemap/0/tmap->scrollcols[0]" },
		{ "colour table entry", [](auto &d) {
			  state_item_place place = state_item_find("0/globals/0/ctable->raw");
			  uint16_t value = 16;
			  memcpy(&d[place.offset + 2 * 5], &value, 2);
		  },
		  "invalid value for 0/globals/0/ctable->raw[5]" },
		{ "negative clock", [](auto &d) { put<int32_t>(d, "0/cpu/0/cpu[cpunum].clock", -1); },
		  "invalid value for 0/cpu/0/cpu[cpunum].clock[0]" },
		{ "clock scale NaN", [](auto &d) { put<double>(d, "0/cpu/0/cpu[cpunum].clockscale", std::nan("")); },
		  "invalid value for 0/cpu/0/cpu[cpunum].clockscale[0]" },
		{ "clock scale infinite", [](auto &d) { put<double>(d, "0/cpu/0/cpu[cpunum].clockscale", INFINITY); },
		  "invalid value for 0/cpu/0/cpu[cpunum].clockscale[0]" },
		{ "timer period", [](auto &d) { put<int64_t>(d, "0/timer.tick/1/timer->period.attoseconds", -1); },
		  "invalid value for 0/timer.tick/1/timer->period.attoseconds[0]" },
		{ "screen timer's screen", [](auto &d) { put<int32_t>(d, "0/timer.scanline0_callback/1/timer->param", 8); },
		  "invalid value for 0/timer.scanline0_callback/1/timer->param[0]" },
		{ "timer expiry", [](auto &d) { put<int32_t>(d, "0/timer.tick/1/timer->expire.seconds", -5); },
		  "invalid value for 0/timer.tick/1/timer->expire.seconds[0]" },
		{ "frame countdown 0", [](auto &d) { put<int32_t>(d, "0/cpu/0/vblank_countdown", 0); },
		  "the vertical-blank countdown lies outside a frame" },
		{ "frame countdown past a frame", [](auto &d) { put<int32_t>(d, "0/cpu/0/vblank_countdown", 3); },
		  "the vertical-blank countdown lies outside a frame" },
		{ "CPU countdown 0", [](auto &d) { put<int32_t>(d, "0/cpu/0/cpu[cpunum].vblankint_countdown", 0); },
		  "a CPU's vertical-blank interrupt countdown lies outside a frame" },
		{ "interrupts left in the frame", [](auto &d) { put<int32_t>(d, "0/cpu/0/cpu[cpunum].iloops", INT32_MIN); },
		  "invalid value for 0/cpu/0/cpu[cpunum].iloops[0]" },
		{ "bank entry not configured", [](auto &d) { put<uint16_t>(d, "0/memory/1/bdata->curentry", state_machine::BANK_ENTRIES); },
		  "a memory bank selects an entry that is not configured" },
		{ "bank entry out of range", [](auto &d) { put<uint16_t>(d, "0/memory/1/bdata->curentry", 0xfffe); },
		  "a memory bank selects an entry that is not configured" },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.name);
		std::vector<uint8_t> data = good;
		c.damage(data);
		ASSERT_NE(data, good);
		m.log.clear();
		EXPECT_FALSE(m.load(data));
		EXPECT_NE(m.log.find(c.message), std::string::npos) << m.log;
		// nothing of the file reached the machine: it runs on and saves what it held
		m.exercise();
		ASSERT_TRUE(m.load(good));
	}
	EXPECT_EQ(m.channel->sample_rate, 8000);
	EXPECT_EQ(m.save(), good);
}

TEST_F(StateCheckTest, ValuesWithinTheirLimitsLoad)
{
	std::vector<uint8_t> data = good;
	put<uint32_t>(data, "0/tilemap/0/tmap->scrollrows", 40);
	put<uint32_t>(data, "0/tilemap/0/tmap->scrollcols", 0);
	put<uint16_t>(data, "0/memory/1/bdata->curentry", state_machine::BANK_ENTRIES - 1);
	put<int32_t>(data, "0/stream.0/0/stream->sample_rate", STREAM_MAX_SAMPLE_RATE);
	put<int32_t>(data, "0/cpu/0/cpu[cpunum].clock", 0);
	ASSERT_TRUE(m.load(data));
	EXPECT_EQ(m.tmap->scrollrows, 40u);
	EXPECT_EQ(m.channel->sample_rate, STREAM_MAX_SAMPLE_RATE);
	m.exercise();
}

TEST_F(StateCheckTest, LoadedClockAndScaleSetTheCyclesRun)
{
	std::vector<uint8_t> data = good;
	put<int32_t>(data, "0/cpu/0/cpu[cpunum].clock", 2000000);
	put<double>(data, "0/cpu/0/cpu[cpunum].clockscale", 1.5);
	ASSERT_TRUE(m.load(data));
	uint64_t before = cpunum_gettotalcycles64(0);
	m.exercise();
	// 0.6 ms at 3 MHz, give or take the last instruction
	EXPECT_NEAR(double(cpunum_gettotalcycles64(0) - before), 1800.0, 8.0);

	// and a stopped clock runs nothing, without dividing by zero
	put<int32_t>(data, "0/cpu/0/cpu[cpunum].clock", 0);
	ASSERT_TRUE(m.load(data));
	before = cpunum_gettotalcycles64(0);
	m.exercise();
	EXPECT_EQ(cpunum_gettotalcycles64(0), before);
}

TEST_F(StateCheckTest, AlteredCopiesLoadOrAreRefusedWithoutACrash)
{
	state_mutation_counts counts = state_mutate(m, good, 1, 256, 200, 1);
	EXPECT_GT(counts.loaded, 0);
	EXPECT_GT(counts.refused, 0);
}

} // namespace
