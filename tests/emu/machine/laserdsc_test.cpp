// Laserdisc player core on A/V discs written here: loading, frame search, play speed
// and the end of the disc, video frames, audio only while playing, the state text,
// refused images and fields, and save states.
#include <algorithm>
#include <cstring>

#include "bitmap.h"
#include "kivo.h"
#include "ldtest.h"
#include "machine/ldcore.h"

namespace {

// LD-V1000 bytes, each followed by the 0xFF that lets the next one in.
void ldv1000(laserdisc_info *ld, std::initializer_list<uint8_t> bytes)
{
	for (uint8_t b : bytes)
	{
		laserdisc_data_w(ld, b);
		laserdisc_data_w(ld, 0xff);
	}
}

// PR-7820 bytes, each latched and entered.
void pr7820(laserdisc_info *ld, std::initializer_list<uint8_t> bytes)
{
	for (uint8_t b : bytes)
	{
		laserdisc_data_w(ld, b);
		laserdisc_line_w(ld, 0, LINE_PULSE);
	}
}

TEST_F(LaserdiscTest, LoadingEndsStoppedOnFrameOne)
{
	make_disc(4);
	h.add_chip(SOUND_CUSTOM, 0, &laserdisc_custom_interface);
	h.start();
	ld = laserdisc_init(LASERDISC_TYPE_PR7820, disc, 0);
	EXPECT_EQ(describe(), "00001 (Loading)");
	field();
	EXPECT_EQ(describe(), "00001 (Stopped)");
	EXPECT_EQ(ld->speed, 0);
	EXPECT_EQ(ld->target, 0);
}

TEST_F(LaserdiscTest, SearchOnTheDiscFinishesOnTheTarget)
{
	make_disc(130);
	start(LASERDISC_TYPE_LDV1000);
	ldv1000(ld, { 0x0f, 0x8f, 0x3f, 0xf7 });
	EXPECT_EQ(describe(), "00001 (Searching Frame)");
	ASSERT_TRUE(fields_until("Search Finished", 50)) << describe();
	EXPECT_EQ(describe(), "00120 (Search Finished)");
	EXPECT_EQ(ld->last_frame, 120);
	EXPECT_EQ(ld->target, 0);
	EXPECT_EQ(ld->speed, 0);
	EXPECT_EQ(ld->statetimer.seconds, 0);
	EXPECT_EQ(ld->statetimer.attoseconds, 0);
	// the codes of the field just shown, from the disc: the frame's first field, then
	// its second
	EXPECT_EQ(laserdisc_get_field_code(ld, LASERDISC_CODE_LINE17), 0xf80120u);
	EXPECT_EQ(laserdisc_get_field_code(ld, LASERDISC_CODE_FLAGS_A), 2u);
	field();
	EXPECT_EQ(laserdisc_get_field_code(ld, LASERDISC_CODE_LINE17), 0u);
	EXPECT_EQ(laserdisc_get_field_code(ld, LASERDISC_CODE_FLAGS_A), 1u);
	EXPECT_EQ(describe(), "00120 (Search Finished)");
}

TEST_F(LaserdiscTest, PlayMovesOneFramePerTwoFieldsAndStopsBeforeTheEnd)
{
	make_disc(12);
	start(LASERDISC_TYPE_LDV1000);
	ldv1000(ld, { 0xfd });
	std::vector<int32_t> frames;
	for (int i = 0; i < 30; i++)
	{
		field();
		frames.push_back(laserdisc_frame(ld));
	}
	// one frame per two fields from frame 1 ...
	for (int i = 2; i < 18; i++)
		EXPECT_EQ(frames[size_t(i)] - frames[size_t(i - 2)], 1) << i;
	// ... until frame 11 (the last frame - 1), where it stays, still playing
	EXPECT_EQ(frames.back(), 11);
	EXPECT_EQ(frames[frames.size() - 6], 11);
	EXPECT_EQ(describe(), "00011 (Playing Forward)");
}

TEST_F(LaserdiscTest, VideoShowsTheDecodedFrameOnlyOnceTwoFieldsAreIn)
{
	make_disc(20);
	start(LASERDISC_TYPE_LDV1000);
	bitmap *bm = nullptr;
	ldv1000(ld, { 0x0f, 0x3f, 0xf7 });
	field();
	EXPECT_EQ(laserdisc_get_video(ld, &bm), 0u) << "no picture while searching";
	EXPECT_EQ(*BITMAP_ADDR16(bm, 0, 0), 0x0080);
	ASSERT_TRUE(fields_until("Search Finished", 50));
	fields(4);
	const uint32_t frame = laserdisc_get_video(ld, &bm);
	EXPECT_EQ(frame, 10u);
	ASSERT_EQ(bm->width, LDTEST_WIDTH);
	ASSERT_EQ(bm->height, LDTEST_HEIGHT * 2);
	for (int y = 0; y < LDTEST_HEIGHT * 2; y++)
		EXPECT_EQ(*BITMAP_ADDR16(bm, y, 5), uint16_t(ldtest_luma(10, y & 1) << 8 | 0x80)) << y;
}

TEST_F(LaserdiscTest, AudioSoundsOnlyWhilePlaying)
{
	make_disc(60);
	start(LASERDISC_TYPE_LDV1000);
	fields(20);
	const std::vector<int32_t> &left = h.output(0, 0);
	const std::vector<int32_t> &right = h.output(0, 1);
	ASSERT_GT(left.size(), 200u);
	EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](int32_t s) { return s == 0; })) << "stopped";

	ldv1000(ld, { 0xfd });
	h.clear_output();
	fields(40);
	// the disc's samples, channel 0 positive and channel 1 negative
	const size_t played = std::count_if(left.begin(), left.end(), [](int32_t s) { return s > 1000; });
	EXPECT_GT(played, left.size() / 2);
	EXPECT_TRUE(std::all_of(right.begin(), right.end(), [](int32_t s) { return s <= 0; }));
	EXPECT_GT(std::count_if(right.begin(), right.end(), [](int32_t s) { return s < -1000; }), 0);

	// slow play and a stop are silent again, once the ring has drained
	ldv1000(ld, { 0xa2 });
	fields(10);
	h.clear_output();
	fields(20);
	EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](int32_t s) { return s == 0; })) << "slow forward";
	ldv1000(ld, { 0xfd });
	fields(10);
	ldv1000(ld, { 0xfb });
	fields(10);
	h.clear_output();
	fields(20);
	EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](int32_t s) { return s == 0; })) << "stopped";
}

TEST_F(LaserdiscTest, DescribesTheStateWithTheSpeedOfVariablePlay)
{
	start(LASERDISC_TYPE_PR7820);   // no disc: 54,000 frames of made-up codes
	pr7820(ld, { 0x0f, 0x8f, 0x4f, 0x2f, 0xf7 });
	ASSERT_TRUE(fields_until("Search Finished"));
	EXPECT_EQ(describe(), "01234 (Search Finished)");
	pr7820(ld, { 0xf2 });
	EXPECT_EQ(describe(), "01234 (Playing Slow Forward x0.5)");
	pr7820(ld, { 0xfa });
	EXPECT_EQ(describe(), "01234 (Playing Slow Reverse x-0.5)");
	ld->state = 23;
	EXPECT_EQ(describe(), "01234 (Unknown)");
	ld->state = LASERDISC_STOPPED;
}

TEST_F(LaserdiscTest, RefusesUnusableImagesWithAMessage)
{
	h.add_chip(SOUND_CUSTOM, 0, &laserdisc_custom_interface);
	h.start();
	const char *good = "FPS:30.000000 WIDTH:32 HEIGHT:8 INTERLACED:1 CHANNELS:2 SAMPLERATE:2400 META:12";
	struct Case
	{
		const char *metadata;
		uint32_t hunkbytes;
		uint32_t codec;
		const char *message;
	};
	const Case cases[] = {
		{ good, LDTEST_HUNK, CHD_CODEC_ZLIB, "Laserdisc video must be compressed with the A/V codec!" },
		{ nullptr, LDTEST_HUNK, CHD_CODEC_AV, "Non-A/V CHD file specified" },
		{ "FPS:30.000000 WIDTH:32 HEIGHT:8", LDTEST_HUNK, CHD_CODEC_AV, "Invalid metadata in CHD file" },
		{ "FPS:0.000000 WIDTH:32 HEIGHT:8 INTERLACED:1 CHANNELS:2 SAMPLERATE:2400 META:12", LDTEST_HUNK, CHD_CODEC_AV, "Invalid metadata in CHD file" },
		{ "FPS:30.000000 WIDTH:32 HEIGHT:8 INTERLACED:0 CHANNELS:2 SAMPLERATE:2400 META:12", LDTEST_HUNK, CHD_CODEC_AV, "Laserdisc video must be interlaced!" },
		{ good, 512, CHD_CODEC_AV, "Invalid metadata in CHD file" },   // a field does not fit a hunk
		{ "FPS:30.000000 WIDTH:-32 HEIGHT:8 INTERLACED:1 CHANNELS:2 SAMPLERATE:2400 META:12", LDTEST_HUNK, CHD_CODEC_AV, "Invalid metadata in CHD file" },
		{ "FPS:30.000000 WIDTH:32 HEIGHT:8 INTERLACED:1 CHANNELS:2 SAMPLERATE:0 META:12", LDTEST_HUNK, CHD_CODEC_AV, "Invalid metadata in CHD file" },
	};
	int n = 0;
	for (const Case &c : cases)
	{
		chd_file *bad = ldtest_make_disc(dir.file("bad" + std::to_string(n++) + ".chd"), 3, c.metadata, c.hunkbytes, c.codec);
		ASSERT_NE(bad, nullptr) << n;
		EXPECT_FATAL(h.tm, laserdisc_init(LASERDISC_TYPE_LDV1000, bad, 0), c.message);
		chd_close(bad);
	}
	EXPECT_FATAL(h.tm, laserdisc_init(9, nullptr, 0), "Invalid laserdisc player type!");

	h.tm.priv.phase = MACHINE_PHASE_RUNNING;
	EXPECT_FATAL(h.tm, laserdisc_init(LASERDISC_TYPE_LDV1000, nullptr, 0), "Can only call laserdisc_init at init time!");
	h.tm.priv.phase = MACHINE_PHASE_INIT;
}

TEST_F(LaserdiscTest, AFieldLargerThanItsHunkIsIgnored)
{
	make_disc(8);
	// frame 3's first field claims 65,535 samples per channel; stored as it stands
	std::vector<uint8_t> broken = ldtest_field(3, 0);
	broken[6] = broken[7] = 0xff;
	ASSERT_EQ(chd_write_hunk(disc, 4, broken.data()), CHD_ERROR_NONE);
	start(LASERDISC_TYPE_LDV1000);
	ldv1000(ld, { 0xfd });
	fields(12);
	EXPECT_NE(h.tm.log.find("does not fit its hunk"), std::string::npos);
	EXPECT_EQ(describe().substr(0, 5), "00007");
	EXPECT_NE(describe().find("Playing Forward"), std::string::npos);
}

TEST_F(LaserdiscTest, SaveStatesKeepThePlayerAndRefuseBadValues)
{
	make_disc(40);
	start(LASERDISC_TYPE_LDV1000);
	ldv1000(ld, { 0x0f, 0x8f, 0xf7 });
	ASSERT_TRUE(fields_until("Search Finished", 50));
	ldv1000(ld, { 0x5f, 0x5f, 0xf5 });   // the search moved the index to register 1: 99 there
	const std::string path = dir.file("ld.sta");
	ASSERT_TRUE(h.save_state(path));

	ldv1000(ld, { 0xfd });
	fields(20);
	ldv1000(ld, { 0x0f, 0x7f, 0x3f, 0xf5 });   // register 1 = 0
	ASSERT_NE(describe(), "00012 (Search Finished)");
	ASSERT_TRUE(h.load_state(path));
	EXPECT_EQ(describe(), "00012 (Search Finished)");
	EXPECT_EQ(laserdisc_get_register(ld->ldv1000.memory, 1), 99);
	EXPECT_EQ(ld->ldv1000.memindex, 2);
	// the run goes on from there and shows pictures again
	ldv1000(ld, { 0xfd });
	fields(8);
	bitmap *bm = nullptr;
	EXPECT_GE(laserdisc_get_video(ld, &bm), 13u);

	// a file whose state is out of range is refused and changes nothing
	const int32_t good = ld->state;
	ld->state = 40;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ld->state = good;
	const std::string before = describe();
	EXPECT_FALSE(h.load_state(dir.file("bad.sta")));
	EXPECT_EQ(describe(), before);
}

} // namespace
