// DAC: the level tables of the 8-bit and 16-bit writes, the stream rate, writes that do
// not change the value rendering nothing, and the saved output.
#include <gtest/gtest.h>

#include "sndintrf.h"
#include "sound/dac.h"
#include "soundharness.h"
#include "streams.h"
#include "tempdir.h"
#include "timer.h"

namespace {

int16_t held()
{
	return *static_cast<int16_t *>(saved_item_data("dac", 0, "info->output"));
}

TEST(DAC, WritesHoldTheirLevel)
{
	struct level_case { const char *what; void (*write)(int); int16_t value; };
	static const level_case cases[] =
	{
		{ "unsigned 0x80", [](int) { DAC_data_w(0, 0x80); }, 16448 },
		{ "unsigned 0xFF", [](int) { DAC_data_w(0, 0xff); }, 32767 },
		{ "unsigned 0x00", [](int) { DAC_data_w(0, 0x00); }, 0 },
		{ "signed 0x80", [](int) { DAC_signed_data_w(0, 0x80); }, 128 },
		{ "signed 0x00", [](int) { DAC_signed_data_w(0, 0x00); }, -32768 },
		{ "signed 0xFF", [](int) { DAC_signed_data_w(0, 0xff); }, 32767 },
		{ "16-bit 0x0000", [](int) { DAC_data_16_w(0, 0x0000); }, -32768 },
		{ "16-bit 0x8000", [](int) { DAC_data_16_w(0, 0x8000); }, 0 },
		{ "signed 16-bit 0xFFFF", [](int) { DAC_signed_data_16_w(0, 0xffff); }, 32767 },
		{ "signed 16-bit -2", [](int) { DAC_signed_data_16_w(0, -2); }, -1 },
		{ "handler chip 0", [](int) { DAC_0_data_w(0, 0x40); }, 8224 },
		{ "signed handler chip 0", [](int) { DAC_0_signed_data_w(0, 0x7f); }, -129 },
	};
	for (const level_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		sound_harness h;
		h.add_chip(SOUND_DAC, 8000);
		h.start();
		tc.write(0);
		EXPECT_EQ(held(), tc.value);
		h.run_samples(10);
		EXPECT_EQ(distinct_values(h.output(0)), (std::vector<int32_t>{ tc.value }));
	}
}

TEST(DAC, RatesAndInfo)
{
	sound_harness h;
	h.add_chip(SOUND_DAC, 0);
	h.add_chip(SOUND_DAC, 8000);
	h.start();
	EXPECT_EQ(h.sample_rate(0), 192000);
	EXPECT_EQ(h.sample_rate(1), 8000);
	EXPECT_STREQ(sndtype_get_info_string(SOUND_DAC, SNDINFO_STR_NAME), "DAC");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_DAC, SNDINFO_STR_CORE_FAMILY), "TI Speech");
	EXPECT_EQ(saved_items("dac").size(), 2u);

	// chips are separate
	DAC_1_data_w(0, 0xff);
	h.run_samples(4, 1);
	EXPECT_EQ(measure_range(h.output(0)).max, 0);
	EXPECT_EQ(measure_range(h.output(1)).min, 32767);
}

TEST(DAC, OnlyAChangedValueRendersTheElapsedTime)
{
	sound_harness h;
	h.add_chip(SOUND_DAC, 8000);
	h.start();
	stream *str = h.chip_stream(0);
	DAC_data_w(0, 0x80);
	const int32_t before = str->output_sampindex;

	timer_advance_to(h.time_of_sample(0, 100));
	DAC_data_w(0, 0x80);
	EXPECT_EQ(str->output_sampindex, before);

	DAC_data_w(0, 0xff);
	EXPECT_EQ(str->output_sampindex, 100);
	h.run_samples(50);
	const std::vector<int32_t> &out = h.output(0);
	ASSERT_EQ(out.size(), 150u);
	EXPECT_EQ(distinct_values(out, 0, 100), (std::vector<int32_t>{ 16448 }));
	EXPECT_EQ(distinct_values(out, 100), (std::vector<int32_t>{ 32767 }));
}

TEST(DAC, StateRoundTrip)
{
	temp_dir dir("dac");
	sound_harness h;
	h.add_chip(SOUND_DAC, 8000);
	h.start();
	DAC_signed_data_w(0, 0x10);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("dac.sta")));
	DAC_signed_data_w(0, 0x90);
	ASSERT_TRUE(h.load_state(dir.file("dac.sta")));
	EXPECT_EQ(held(), 0x10 * 257 - 32768);
}

} // namespace
