// PR-7820 and LD-V1000 players without a disc (made-up frame codes): digits and
// commands, status bytes, the LD-V1000's one-command-per-0xFF rule, its replies and
// strobes, registers in the 1,024-byte memory, Stop/Wait and program writes.
#include "ldtest.h"
#include "machine/ldcore.h"

namespace {

class Pioneer : public LaserdiscTest
{
protected:
	// One command byte as the player takes it: latched and entered on the PR-7820,
	// followed by 0xFF on the LD-V1000.
	void cmd(std::initializer_list<uint8_t> bytes)
	{
		for (uint8_t b : bytes)
		{
			laserdisc_data_w(ld, b);
			if (ld->type == LASERDISC_TYPE_PR7820)
				laserdisc_line_w(ld, 0, LINE_PULSE);
			else
				laserdisc_data_w(ld, 0xff);
		}
	}
	uint8_t status() { return laserdisc_data_r(ld); }
};

class BothPioneers : public Pioneer, public ::testing::WithParamInterface<int>
{
};

TEST_P(BothPioneers, DigitsThenSearchFindTheFrame)
{
	start(GetParam());
	cmd({ 0x0f, 0x8f, 0x3f, 0xf7 });
	EXPECT_EQ(ld->state, LASERDISC_SEARCHING_FRAME);
	EXPECT_EQ(ld->target, 120);
	EXPECT_EQ(ld->number, -1);
	ASSERT_TRUE(fields_until("Search Finished"));
	EXPECT_EQ(describe(), "00120 (Search Finished)");
}

TEST_P(BothPioneers, StoreWithoutANumberKeepsTheFrameForALaterSearch)
{
	start(GetParam());
	cmd({ 0xaf, 0x1f, 0xf7 });   // 57
	ASSERT_TRUE(fields_until("Search Finished"));
	cmd({ 0x3f, 0x7f, 0xf5 });   // recall register 0, store the last frame
	EXPECT_EQ(laserdisc_get_register(ld->type == LASERDISC_TYPE_PR7820 ? ld->pr7820.memory : ld->ldv1000.memory, 0), 57);
	cmd({ 0x4f, 0xf7 });         // 3
	ASSERT_TRUE(fields_until("00003 (Search Finished)"));
	cmd({ 0x3f, 0x7f, 0xf7 });   // recall, search with no number
	EXPECT_EQ(ld->target, 57);
	ASSERT_TRUE(fields_until("Search Finished"));
	EXPECT_EQ(describe(), "00057 (Search Finished)");
}

TEST_P(BothPioneers, StopWaitResumesThePreviousStateLater)
{
	start(GetParam());
	cmd({ 0xfd });
	fields(4);
	ASSERT_EQ(ld->state, LASERDISC_PLAYING_FORWARD);
	cmd({ 0x8f, 0xaf, 0xfb });   // 25 tenths
	EXPECT_EQ(ld->state, LASERDISC_STOPPED);
	EXPECT_EQ(ld->speed, 0);
	const uint32_t fieldnum = ld->fieldnum;
	fields(149);                  // 2.483 s
	EXPECT_EQ(ld->state, LASERDISC_STOPPED);
	EXPECT_EQ(ld->fieldnum, fieldnum) << "fields do not count while the timer runs";
	fields(2);
	EXPECT_EQ(ld->state, LASERDISC_PLAYING_FORWARD);
	EXPECT_EQ(ld->speed, 4096);
}

TEST_P(BothPioneers, RegisterIndexesWrapInsideTheMemory)
{
	start(GetParam());
	// recall register 600 (= 88), store 1234 there; then 1,023 wraps to register 511
	cmd({ 0x6f, 0x3f, 0x3f, 0x7f, 0x0f, 0x8f, 0x4f, 0x2f, 0xf5 });
	const uint8_t *memory = ld->type == LASERDISC_TYPE_PR7820 ? ld->pr7820.memory : ld->ldv1000.memory;
	EXPECT_EQ(memory[176], 0x04);
	EXPECT_EQ(memory[177], 0xd2);
	cmd({ 0x0f, 0x3f, 0x8f, 0x4f, 0x7f, 0x2f, 0xf5 });
	EXPECT_EQ(memory[1022], 0x00);
	EXPECT_EQ(memory[1023], 0x04);
}

INSTANTIATE_TEST_SUITE_P(Players, BothPioneers, ::testing::Values(LASERDISC_TYPE_PR7820, LASERDISC_TYPE_LDV1000));

TEST_F(Pioneer, Pr7820StatusCodesAndReadyLine)
{
	start(LASERDISC_TYPE_PR7820);
	EXPECT_EQ(status(), 0xc0 + 3) << "stopped, both channels, display off";
	cmd({ 0xfd });
	EXPECT_EQ(status(), 0xc2);
	cmd({ 0xe4, 0xe5 });          // display on, audio 2 off
	EXPECT_EQ(status(), 0x40 + 0x20 + 2);
	cmd({ 0xf7 });                // search register 0 (= 1)
	EXPECT_EQ(ld->target, 1);
	EXPECT_EQ(status() & 0x1f, 6);
	EXPECT_EQ(laserdisc_line_r(ld, 0), 0);
	ASSERT_TRUE(fields_until("Search Finished", 10));
	EXPECT_EQ(laserdisc_line_r(ld, 0), 1);
	EXPECT_EQ(status() & 0x1f, 7);
	cmd({ 0xf2 });
	EXPECT_EQ(status() & 0x1f, 4);
	cmd({ 0xdf });
	EXPECT_EQ(status() & 0x1f, 12) << "program write";
}

TEST_F(Pioneer, Pr7820SlowSpeedIsSettable)
{
	start(LASERDISC_TYPE_PR7820);
	cmd({ 0xf2 });
	EXPECT_EQ(ld->speed, 2048);
	pr7820_set_slow_speed(ld, 0.25);
	cmd({ 0xfa });
	EXPECT_EQ(ld->speed, -1024);
	EXPECT_EQ(ld->target, 0);
	pr7820_set_slow_speed(ld, 1e300);
	cmd({ 0x8f, 0xf2 });
	EXPECT_EQ(ld->speed, 5000 * 4096) << "kept to the search speed";
	EXPECT_EQ(ld->target, 2);
}

TEST_F(Pioneer, Pr7820ProgramWriteStaysInsideTheMemory)
{
	start(LASERDISC_TYPE_PR7820);
	cmd({ 0x0f, 0x3f, 0x8f, 0x8f, 0xdf });   // write program at 1,022
	cmd({ 0x11, 0x22, 0x33, 0x44, 0xef });
	EXPECT_EQ(ld->pr7820.memory[1022], 0x11);
	EXPECT_EQ(ld->pr7820.memory[1023], 0x22);
	EXPECT_EQ(ld->pr7820.memory[0], 0x33);
	EXPECT_EQ(ld->pr7820.memory[1], 0x44);
	EXPECT_EQ(ld->pr7820.mode, 0);
	cmd({ 0x10 });
	EXPECT_NE(h.tm.log.find("pr7820: -1 Unknown command 10"), std::string::npos);
}

TEST_F(Pioneer, Ldv1000TakesOneCommandUntilTheHostWritesFF)
{
	start(LASERDISC_TYPE_LDV1000);
	const int32_t position = ld->position;
	laserdisc_data_w(ld, 0xf6);
	EXPECT_EQ(laserdisc_data_r(ld), 0xe5 & 0x7f) << "bit 7 reads 0 after a command";
	laserdisc_data_w(ld, 0xf6);
	EXPECT_EQ(ld->position, position + 4096) << "stepped once";
	laserdisc_data_w(ld, 0xff);
	EXPECT_EQ(laserdisc_data_r(ld), 0xe5);
	laserdisc_data_w(ld, 0xfd);
	laserdisc_data_w(ld, 0xfd);
	EXPECT_EQ(laserdisc_data_r(ld), 0x64);
	laserdisc_data_w(ld, 0xff);
	EXPECT_EQ(laserdisc_data_r(ld), 0xe4);
}

TEST_F(Pioneer, Ldv1000RepliesWithTheFrameDisplaysAndMemory)
{
	start(LASERDISC_TYPE_LDV1000);
	cmd({ 0x2f, 0x8f, 0xf7 });
	ASSERT_TRUE(fields_until("Search Finished"));
	cmd({ 0xc2 });
	std::string text;
	for (int i = 0; i < 5; i++)
		text += char(laserdisc_data_r(ld));
	EXPECT_EQ(text, "00042");
	EXPECT_EQ(laserdisc_data_r(ld), 0xd0) << "status after the reply";
	cmd({ 0xc4 });
	const uint8_t display[8] = { 0x09, 0x20, 0x1c, 0x1c, 0x1c, 0x00, 0x00, 0x00 };
	for (uint8_t b : display)
		EXPECT_EQ(laserdisc_data_r(ld), b);
	// memory from its last byte down, 1,024 bytes, then status
	ld->ldv1000.memory[1023] = 0x5a;
	ld->ldv1000.memory[1022] = 0x6b;
	cmd({ 0xc8 });
	EXPECT_EQ(laserdisc_data_r(ld), 0x5a);
	EXPECT_EQ(laserdisc_data_r(ld), 0x6b);
	for (int i = 2; i < 1023; i++)
		laserdisc_data_r(ld);
	EXPECT_EQ(laserdisc_data_r(ld), 0x00) << "byte 0";
	EXPECT_EQ(laserdisc_data_r(ld), 0xd0);
}

TEST_F(Pioneer, Ldv1000StrobesFollowTheField)
{
	start(LASERDISC_TYPE_LDV1000);
	const attotime field = h.now();
	struct Case { int us; uint8_t line1, line2; };
	const Case cases[] = { { 599, 0, 0 }, { 600, 1, 0 }, { 625, 1, 0 }, { 626, 0, 0 }, { 684, 0, 1 }, { 708, 0, 1 }, { 709, 0, 0 } };
	for (const Case &c : cases)
	{
		h.run_until(attotime_add(field, attotime{ 0, attoseconds_t(c.us) * TEST_ATTOS_PER_US }));
		EXPECT_EQ(laserdisc_line_r(ld, 1), c.line1) << c.us;
		EXPECT_EQ(laserdisc_line_r(ld, 2), c.line2) << c.us;
	}
}

TEST_F(Pioneer, Ldv1000SpeedsSkipsRejectAndSpinUp)
{
	start(LASERDISC_TYPE_LDV1000);
	cmd({ 0xa1 });
	EXPECT_EQ(describe(), "00001 (Playing Slow Forward x0.2)");
	cmd({ 0xa5 });
	EXPECT_EQ(describe(), "00001 (Playing Fast Forward x3.0)");
	cmd({ 0x24 });
	EXPECT_EQ(describe(), "00001 (Playing Fast Reverse x-2.0)");
	cmd({ 0xb3 });
	EXPECT_EQ(laserdisc_frame(ld), 31);
	cmd({ 0x3a });
	EXPECT_EQ(laserdisc_frame(ld), 1) << "kept at frame 1";
	cmd({ 0xf9 });
	EXPECT_EQ(describe(), "00001 (Parked)");
	cmd({ 0xf6 });
	EXPECT_EQ(ld->state, LASERDISC_PARKED) << "not ready";
	cmd({ 0xfd });
	EXPECT_EQ(describe(), "00001 (Spinning Up)");
	fields(179);
	EXPECT_EQ(ld->state, LASERDISC_SPINUP);
	fields(2);
	EXPECT_EQ(ld->state, LASERDISC_PLAYING_FORWARD);
}

} // namespace
