// PR-8210 pulse decoder: bit timing, words that need their repeat, the command run by
// the word after, words with bit 7 clear, and a frame search of Seek, digits, Seek.
#include "ldtest.h"
#include "machine/ldcore.h"

namespace {

constexpr attoseconds_t US = TEST_ATTOS_PER_US;

class Pr8210 : public LaserdiscTest
{
protected:
	void SetUp() override
	{
		start(LASERDISC_TYPE_PR8210);
	}
	void wait_us(int64_t us)
	{
		h.run_until(attotime_add(h.now(), attotime{ int32_t(us / 1000000), attoseconds_t(us % 1000000) * US }));
	}
	void pulse()
	{
		laserdisc_line_w(ld, 1, LINE_ASSERT);
		laserdisc_line_w(ld, 1, LINE_CLEAR);
	}
	// A word as the host sends it: a leading pulse after a pause, then one pulse per
	// bit, 1.2 ms after the one before for a 0 and 1.6 ms for a 1, high bit first.
	void send_word(uint16_t word)
	{
		wait_us(5000);
		pulse();
		for (int bit = 9; bit >= 0; bit--)
		{
			wait_us((word >> bit) & 1 ? 1600 : 1200);
			pulse();
		}
	}
	// A command: its word twice, then once more to run it.
	void send_command(int code)
	{
		const uint16_t word = uint16_t(0x80 | (code << 2));
		for (int i = 0; i < 3; i++)
			send_word(word);
	}
};

TEST_F(Pr8210, PulseSpacingGivesTheBits)
{
	wait_us(5000);
	pulse();
	const int gaps[] = { 1200, 1600, 1499, 1500, 3000, 1600 };
	for (int gap : gaps)
	{
		wait_us(gap);
		pulse();
	}
	// 3.0 ms is ignored; it only restarts the timing
	EXPECT_EQ(ld->pr8210.bitcount, 5);
	EXPECT_EQ(ld->pr8210.words[0], 0b01011);
}

TEST_F(Pr8210, AWordRunsOnlyAfterItsRepeatAndOneMoreWord)
{
	const uint16_t play = 0x80 | (0x14 << 2);
	const uint16_t pause = 0x80 | (0x0a << 2);
	send_word(pause);
	send_word(play);              // a different word replaces the first
	EXPECT_EQ(ld->pr8210.wordindex, 1);
	EXPECT_EQ(ld->pr8210.words[0], play);
	send_word(play);
	EXPECT_EQ(ld->pr8210.wordindex, 2);
	EXPECT_EQ(ld->state, LASERDISC_STOPPED);
	send_word(0x3ff);             // any third word runs the first
	EXPECT_EQ(ld->state, LASERDISC_PLAYING_FORWARD);
	EXPECT_EQ(ld->pr8210.wordindex, 0);
	EXPECT_EQ(ld->pr8210.words[0], 0);
}

TEST_F(Pr8210, AWordWithBit7ClearRunsNothingButResetsTheReceiver)
{
	const uint16_t play_without_bit7 = 0x14 << 2;
	for (int i = 0; i < 3; i++)
		send_word(play_without_bit7);
	EXPECT_EQ(ld->state, LASERDISC_STOPPED);
	EXPECT_EQ(ld->pr8210.wordindex, 0);
	EXPECT_EQ(ld->pr8210.words[0], 0);
}

TEST_F(Pr8210, SeekDigitsSeekSearchesTheFrame)
{
	send_command(0x1a);
	send_command(0x11);
	send_command(0x01);
	EXPECT_EQ(ld->number, 10);
	send_command(0x1a);
	EXPECT_EQ(ld->state, LASERDISC_SEARCHING_FRAME);
	EXPECT_EQ(ld->target, 10);
	ASSERT_TRUE(fields_until("Search Finished"));
	EXPECT_EQ(describe(), "00010 (Search Finished)");
}

TEST_F(Pr8210, TransportCommands)
{
	struct Case { int code; int32_t state; int32_t speed; };
	const Case cases[] = {
		{ 0x02, LASERDISC_PLAYING_SLOW_REVERSE, -819 },
		{ 0x04, LASERDISC_STEPPING_FORWARD, 585 },
		{ 0x08, LASERDISC_SCANNING_FORWARD, 0x42aaa },
		{ 0x0c, LASERDISC_PLAYING_FAST_REVERSE, -3 * 4096 },
		{ 0x10, LASERDISC_PLAYING_FAST_FORWARD, 3 * 4096 },
		{ 0x18, LASERDISC_PLAYING_SLOW_FORWARD, 819 },
		{ 0x1c, LASERDISC_SCANNING_REVERSE, -0x42aaa },
		{ 0x0a, LASERDISC_STOPPED, 0 },
	};
	for (const Case &c : cases)
	{
		send_command(c.code);
		EXPECT_EQ(ld->state, c.state) << c.code;
		EXPECT_EQ(ld->speed, c.speed) << c.code;
	}
	send_command(0x0e);
	EXPECT_EQ(ld->audio, 2);
	send_command(0x1e);
	EXPECT_EQ(describe(), "00001 (Ejecting)");
	send_command(0x14);
	EXPECT_EQ(ld->state, LASERDISC_LOADING) << "play from ejecting loads first";
}

} // namespace
