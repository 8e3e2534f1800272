// 22VP932 and LDP-1450 players on the serial link: text and single-byte commands, the
// reply queues and their limits, read line 3, and the replies when a search ends.
#include <string>

#include "ldtest.h"
#include "machine/ldcore.h"

namespace {

class Serial : public LaserdiscTest
{
protected:
	void send(const std::string &text)
	{
		for (char c : text)
			laserdisc_data_w(ld, uint8_t(c));
	}
	// Reads bytes while line 3 says one is waiting.
	std::string replies()
	{
		std::string out;
		for (int i = 0; i < 16 && laserdisc_line_r(ld, 3); i++)
			out += char(laserdisc_data_r(ld));
		return out;
	}
};

TEST_F(Serial, Vp932SearchesAndQueuesThreeReplyBytes)
{
	start(LASERDISC_TYPE_22VP932);
	send("12345R\r");
	EXPECT_EQ(ld->state, LASERDISC_SEARCHING_FRAME);
	EXPECT_EQ(ld->target, 12345);
	EXPECT_EQ(laserdisc_line_r(ld, 3), 1);
	EXPECT_EQ(laserdisc_data_r(ld), 'A');
	EXPECT_EQ(laserdisc_line_r(ld, 3), 1);
	EXPECT_EQ(laserdisc_data_r(ld), '0');
	EXPECT_EQ(laserdisc_line_r(ld, 3), 1);
	EXPECT_EQ(laserdisc_data_r(ld), 0x0d);
	EXPECT_EQ(laserdisc_line_r(ld, 3), 0);
	EXPECT_EQ(laserdisc_data_r(ld), 0) << "nothing queued";
	ASSERT_TRUE(fields_until("Search Finished"));
	EXPECT_EQ(describe(), "12345 (Search Finished)");
	EXPECT_EQ(replies(), "A0\r");
}

TEST_F(Serial, Vp932BuffersAreBounded)
{
	start(LASERDISC_TYPE_22VP932);
	// a ninth character before the carriage return is dropped
	send("0000100RX\r");
	EXPECT_EQ(ld->target, 100);
	// a second search before the reply was read: the queue keeps three bytes
	send("00200R\r");
	EXPECT_EQ(ld->target, 200);
	EXPECT_EQ(replies(), "A0\r");
	// only a trailing R searches; other characters are skipped in the number
	send("1-2R\r");
	EXPECT_EQ(ld->target, 12);
	replies();
	send("123\r");
	EXPECT_EQ(ld->target, 12);
	EXPECT_EQ(replies(), "");
}

TEST_F(Serial, Ldp1450AcknowledgesEachByteAndReportsTheEndOfASearch)
{
	start(LASERDISC_TYPE_LDP1450);
	EXPECT_EQ(describe(), "00001 (Stopped)") << "starts stopped";
	for (uint8_t b : { uint8_t('C'), uint8_t('1'), uint8_t('0'), uint8_t('0') })
	{
		laserdisc_data_w(ld, b);
		EXPECT_EQ(laserdisc_line_r(ld, 3), 1);
		EXPECT_EQ(laserdisc_data_r(ld), 0x0a);
		EXPECT_EQ(laserdisc_line_r(ld, 3), 0);
		EXPECT_EQ(laserdisc_data_r(ld), 0xff);
	}
	EXPECT_EQ(ld->state, LASERDISC_STOPPED);
	laserdisc_data_w(ld, 0x40);
	EXPECT_EQ(ld->state, LASERDISC_SEARCHING_FRAME);
	EXPECT_EQ(ld->target, 100);
	EXPECT_EQ(laserdisc_data_r(ld), 0x0a);
	ASSERT_TRUE(fields_until("Search Finished"));
	EXPECT_EQ(describe(), "00100 (Search Finished)");
	EXPECT_EQ(replies(), "\x01");
}

TEST_F(Serial, Ldp1450VariablePlayTakesItsDivisorOnEnter)
{
	start(LASERDISC_TYPE_LDP1450);
	send("=4@");
	EXPECT_EQ(ld->state, LASERDISC_STEPPING_FORWARD);
	EXPECT_EQ(ld->speed, 1024);
	send("M2@");
	EXPECT_EQ(ld->state, LASERDISC_STEPPING_REVERSE);
	EXPECT_EQ(ld->speed, -2048);
	send("M0@");
	EXPECT_EQ(ld->speed, -585) << "0 leaves the speed";
}

TEST_F(Serial, Ldp1450InquiriesReplyWithFrameAndStatus)
{
	start(LASERDISC_TYPE_LDP1450);
	send("C42@");
	ASSERT_TRUE(fields_until("Search Finished"));
	laserdisc_data_w(ld, 0x60);
	EXPECT_EQ(replies(), "00042");
	EXPECT_EQ(laserdisc_data_r(ld), 0xff);

	struct Case { const char *command; uint8_t b0, b2, b3, b4; };
	const Case cases[] = {
		{ "", 0x80, 0x11, 3, 0x20 },      // search finished, entry mode C
		{ ":", 0x80, 0x11, 3, 0x01 },
		{ "J", 0x80, 0x11, 3, 0x81 },
		{ "L", 0x80, 0x11, 3, 0x84 },
		{ ">", 0x80, 0x11, 3, 0x10 },
		{ "*", 0x8a, 0x01, 3, 0x00 },
	};
	for (const Case &c : cases)
	{
		send(c.command);
		laserdisc_data_w(ld, 'g');
		const std::string s = replies();
		ASSERT_EQ(s.size(), 5u) << c.command;
		EXPECT_EQ(uint8_t(s[0]), c.b0) << c.command;
		EXPECT_EQ(uint8_t(s[1]), 0) << c.command;
		EXPECT_EQ(uint8_t(s[2]), c.b2) << c.command;
		EXPECT_EQ(uint8_t(s[3]), c.b3) << c.command;
		EXPECT_EQ(uint8_t(s[4]), c.b4) << c.command;
	}
}

TEST_F(Serial, Ldp1450AudioFlagsClearAllAndUnknownBytes)
{
	start(LASERDISC_TYPE_LDP1450);
	send("$");
	EXPECT_EQ(ld->audio, 0x07);
	send("%GI");
	EXPECT_EQ(ld->audio, 0x00);
	send("FH");
	EXPECT_EQ(ld->audio, 0x03);
	send(":");
	fields(20);
	send("V");
	EXPECT_EQ(describe(), "00001 (Stopped)");
	laserdisc_data_w(ld, 0x7e);
	EXPECT_EQ(replies(), "\x0b");
	EXPECT_NE(h.tm.log.find("ldp1450: -1 Unknown command 7E"), std::string::npos);
}

} // namespace
