// The coin logic of Thunder Dragon and Hacha Mecha Fighter as a table: port 0 frame by
// frame, the coin settings and the flag word in, the credit word out.
#include <gtest/gtest.h>

#include <vector>

#include "machine/nmk16.h"

namespace {

constexpr uint8_t IDLE = 0xff, COIN1 = 0xfe, COIN2 = 0xfd, SERVICE = 0xfb, START1 = 0xf7, START2 = 0xef;

struct coin_case
{
	const char *what;
	int coin_a, coin_b;
	uint16_t flags, credits;
	std::vector<uint8_t> frames;   // port 0 low byte, one per frame
	uint16_t expected_credits, expected_flags;
};

const coin_case cases[] = {
	{ "1 coin 1 credit", 7, 7, 0, 0, { COIN1, IDLE }, 1, 0 },
	{ "held coin counts once", 7, 7, 0, 0, { COIN1, COIN1, COIN1, COIN1 }, 1, 0 },
	{ "1 coin 4 credits (setting 1)", 1, 7, 0, 0, { COIN1, IDLE }, 4, 0 },
	{ "1 coin 3 credits (setting 2)", 2, 7, 0, 0, { COIN1, IDLE }, 3, 0 },
	{ "1 coin 2 credits (setting 3)", 3, 7, 0, 0, { COIN1, IDLE }, 2, 0 },
	{ "4 coins 1 credit: three coins give nothing", 4, 7, 0, 0, { COIN1, IDLE, COIN1, IDLE, COIN1, IDLE }, 0, 0 },
	{ "4 coins 1 credit: the fourth gives it", 4, 7, 0, 0, { COIN1, IDLE, COIN1, IDLE, COIN1, IDLE, COIN1, IDLE }, 1, 0 },
	{ "4 coins 1 credit: the counter restarts", 4, 7, 0, 0, { COIN1, IDLE, COIN1, IDLE, COIN1, IDLE, COIN1, IDLE, COIN1, IDLE }, 1, 0 },
	{ "3 coins 1 credit", 5, 7, 0, 0, { COIN1, IDLE, COIN1, IDLE, COIN1, IDLE }, 1, 0 },
	{ "2 coins 1 credit on slot 2", 7, 6, 0, 0, { COIN2, IDLE, COIN2, IDLE }, 1, 0 },
	{ "service adds one", 7, 7, 0, 0, { SERVICE, IDLE }, 1, 0 },
	{ "free play sets flag bit 14", 0, 7, 0, 0, { IDLE }, 0, 0x4000 },
	{ "never above 99", 1, 7, 0, 98, { COIN1, IDLE }, 99, 0 },
	{ "start 1 takes a credit while the game asks", 7, 7, 0x8000, 2, { START1, IDLE }, 1, 0x8000 },
	{ "start 1 ignored while flag bit 9 is set", 7, 7, 0x8200, 2, { START1, IDLE }, 2, 0x8200 },
	{ "starts ignored without flag bit 15", 7, 7, 0, 2, { START1, IDLE }, 2, 0 },
	{ "start 2 takes two credits", 7, 7, 0x8000, 3, { START2, IDLE }, 1, 0x8000 },
	{ "start 2 takes one with a single credit", 7, 7, 0x8000, 1, { START2, IDLE }, 0, 0x8000 },
	{ "start 2 takes one while player 1 plays", 7, 7, 0x8200, 3, { START2, IDLE }, 2, 0x8200 },
	// both starts with one credit: start 1 takes it; start 2 finds none left, and the word
	// must not wrap below zero into 99 free credits
	{ "both starts with one credit", 7, 7, 0x8000, 1, { uint8_t(START1 & START2), IDLE }, 0, 0x8000 },
	{ "both starts with two credits", 7, 7, 0x8000, 2, { uint8_t(START1 & START2), IDLE }, 0, 0x8000 },
};

TEST(Nmk16CoinLogic, Table)
{
	for (const coin_case &c : cases)
	{
		nmk16_coin_state state = { IDLE, IDLE, { 0, 0 } };
		uint16_t flags = c.flags, credits = c.credits;
		for (uint8_t port : c.frames)
			nmk16_coin_update(state, port, c.coin_a, c.coin_b, flags, credits);
		EXPECT_EQ(credits, c.expected_credits) << c.what;
		EXPECT_EQ(flags, c.expected_flags) << c.what;
	}
}

// The clamp to 99 only runs on frames where port 0 changed.
TEST(Nmk16CoinLogic, ClampOnlyWhenThePortChanged)
{
	nmk16_coin_state state = { IDLE, IDLE, { 0, 0 } };
	uint16_t flags = 0, credits = 150;
	nmk16_coin_update(state, IDLE, 7, 7, flags, credits);
	EXPECT_EQ(credits, 150);
	nmk16_coin_update(state, COIN1, 7, 7, flags, credits);
	EXPECT_EQ(credits, 99);
}

} // namespace
