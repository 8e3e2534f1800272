#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timer.h"
#include "videotest.h"

namespace {

constexpr uint64_t TPS = 1000000; // fake host: microsecond ticks
constexpr attoseconds_t FRAME = ATTOS_PER_SECOND / 60;

// A host clock that moves only when told: each read costs a few ticks, each sleep takes
// what was asked plus a set oversleep.
struct fake_host
{
	uint64_t ticks = 1000000;
	uint64_t per_read = 5;
	uint64_t oversleep = 0;
	std::vector<uint64_t> sleeps;
	std::vector<int> updates;
};
fake_host *host;

uint64_t fake_ticks() { return host->ticks += host->per_read; }
uint64_t fake_tps() { return TPS; }
void fake_sleep(uint64_t t)
{
	host->sleeps.push_back(t);
	host->ticks += t + host->oversleep;
}
void fake_update(int skip) { host->updates.push_back(skip); }

// A screen update that always draws something new.
uint32_t changing_update(running_machine *, int, bitmap *, const rectangle *) { return 0; }

class FrameTest : public ::testing::Test
{
protected:
	// puts the host's services back after the machine (declared below) has stopped
	struct host_restorer
	{
		video_host_interface saved = video_host;
		~host_restorer() { video_host = saved; }
	} restorer;
	video_machine vm;
	fake_host fh;
	attotime emutime = { 0, 0 };

	void SetUp() override
	{
		host = &fh;
		video_host = { fake_ticks, fake_tps, fake_sleep, fake_update };
		vm.add_screen(0, 64, 48, { 0, 63, 0, 47 }, FRAME, BITMAP_FORMAT_INDEXED16);
		vm.tm.config.total_colors = 16;
		vm.tm.config.video_update = changing_update;
		vm.start();
		vm.tm.priv.phase = MACHINE_PHASE_RUNNING;
	}

	// One emulated frame: emulated time moves by the frame, real time by the work.
	void frame(uint64_t work_ticks, attoseconds_t emu = FRAME)
	{
		emutime = attotime_add_attoseconds(emutime, emu);
		timer_advance_to(emutime);
		fh.ticks += work_ticks;
		video_frame_update(0);
	}
	double real_seconds(uint64_t since) const { return double(fh.ticks - since) / TPS; }
	static int speed_level()
	{
		// "auto%2d/%d": the level is the number after "auto"
		return atoi(video_get_speed_text() + 4);
	}
};

TEST_F(FrameTest, FixedSkipPatternsAndFastForward)
{
	video_set_throttle(0);
	struct Case { int level; int fastforward; const char *pattern; };
	// skipping flag after each of 12 frames (counter 1..11, then 0)
	static const Case cases[] = {
		{ 0, 0, "000000000000" },
		{ 3, 0, "001000100010" },
		{ 10, 0, "111110111110" },
		{ 0, 1, "111111111110" },
	};
	for (const Case &c : cases)
	{
		video_set_frameskip(c.level);
		video_set_fastforward(c.fastforward);
		// the flags repeat every 12 frames: 24 frames hold the cycle from counter 1 on
		std::string seen;
		for (int i = 0; i < 24; i++)
		{
			frame(100);
			seen += video_skip_this_frame() ? '1' : '0';
		}
		EXPECT_NE(seen.find(c.pattern), std::string::npos) << "level " << c.level << " ff " << c.fastforward << ": " << seen;
	}
	video_set_fastforward(1);
	EXPECT_EQ(std::string(video_get_speed_text()).substr(0, 5), "fast ");
	video_set_fastforward(0);
}

TEST_F(FrameTest, SetFrameskipRange)
{
	video_set_frameskip(4);
	EXPECT_EQ(video_get_frameskip(), 4);
	video_set_frameskip(11);
	EXPECT_EQ(video_get_frameskip(), 4);
	video_set_frameskip(-1);
	EXPECT_EQ(video_get_frameskip(), -1);
	EXPECT_EQ(speed_level(), 0);
	video_set_frameskip(0);
	EXPECT_STREQ(video_get_speed_text(), "skip 0/10 100%");
}

TEST_F(FrameTest, ThrottleHoldsEmulationToRealTime)
{
	struct Case { int speed; };
	static const Case cases[] = { { 100 }, { 50 }, { 200 } };
	for (const Case &c : cases)
	{
		video_set_speed_factor(c.speed);
		fh.sleeps.clear();
		fh.oversleep = 300;
		frame(0);
		uint64_t start = fh.ticks;
		for (int i = 0; i < 120; i++)
			frame(2000); // 2 ms of work per 16.7 ms frame
		double expect = 2.0 * 100.0 / c.speed;
		EXPECT_NEAR(real_seconds(start), expect, 0.02 * expect) << "speed " << c.speed;
		EXPECT_FALSE(fh.sleeps.empty());
		// every sleep asked for at least a millisecond
		for (uint64_t s : fh.sleeps)
			EXPECT_GE(s, TPS / 1000);
	}
	video_set_speed_factor(100);
}

TEST_F(FrameTest, SlowFramesResynchroniseWithoutWaiting)
{
	frame(0);
	frame(0);
	fh.sleeps.clear();
	uint64_t before = fh.ticks;
	frame(2 * TPS); // two seconds of real time in one frame
	EXPECT_TRUE(fh.sleeps.empty());
	EXPECT_LT(fh.ticks - before, 2 * TPS + 1000);
	// and the next frame waits about one frame again, not two seconds' worth
	before = fh.ticks;
	frame(0);
	EXPECT_LT(real_seconds(before), 0.02);
}

TEST_F(FrameTest, PausedUpdatesArePacedAtThirtyPerSecond)
{
	frame(0);
	vm.tm.priv.paused = 1;
	uint64_t start = fh.ticks;
	for (int i = 0; i < 30; i++)
		video_frame_update(0);
	EXPECT_NEAR(real_seconds(start), 1.0, 0.05);
	EXPECT_STREQ(video_get_speed_text(), "paused");
	vm.tm.priv.paused = 0;
}

TEST_F(FrameTest, UnchangedFramesAreShownOneInFour)
{
	video_set_throttle(0);
	vm.tm.config.video_update = nullptr;
	fh.updates.clear();
	for (int i = 0; i < 8; i++)
		frame(100);
	EXPECT_EQ(fh.updates, (std::vector<int>{ 1, 1, 1, 0, 1, 1, 1, 0 }));
}

TEST_F(FrameTest, AutoFrameskipFollowsMeasuredSpeed)
{
	video_set_frameskip(-1);
	// the emulation runs at 0.7 of real time: 1/60 s of emulation takes 1/42 s
	const uint64_t slow = TPS * 10 / 420;
	int frames = 0;
	while (speed_level() == 0 && frames < 200)
	{
		frame(slow);
		frames++;
	}
	// the first vote after the measurement raises the level
	EXPECT_GE(speed_level(), 1);
	std::string text = video_get_speed_text();
	EXPECT_NE(text.find(" 70%"), std::string::npos) << text;

	// while a level above 0 is held, the throttle does not sleep
	fh.sleeps.clear();
	for (int i = 0; i < 60; i++)
		frame(100);
	EXPECT_TRUE(fh.sleeps.empty());

	// at full speed the level comes down again, one step per three votes
	for (int i = 0; i < 12 * 40 && speed_level() > 0; i++)
		frame(100);
	EXPECT_EQ(speed_level(), 0);
	video_set_frameskip(0);
}

} // namespace
