// Vector generators on a made-up state PROM: the DVG's moves, vectors, edge clipping,
// subroutines, halt and halt timing; the AVG's normalising, X mirroring, rotation,
// windows and jump-to-start refresh; GO's frame rule, a list saved and loaded half-way,
// and fetches bounded by the vector memory's size.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "statefile.h"
#include "tempdir.h"
#include "vgtest.h"

using namespace vgtest;

namespace {

struct pt
{
	int32_t x, y, intensity;
	bool operator==(const pt &o) const { return x == o.x && y == o.y && intensity == o.intensity; }
};

std::ostream &operator<<(std::ostream &os, const pt &p)
{
	return os << "(" << p.x / 65536.0 << ", " << p.y / 65536.0 << ", " << p.intensity << ")";
}

std::vector<pt> as_pts(const std::vector<vector_point> &list)
{
	std::vector<pt> out;
	for (const vector_point &p : list)
		if (p.status == VECTOR_POINT)
			out.push_back({ p.x, p.y, p.intensity });
	return out;
}

// A DVG beam position as the display sees it (screen 0 starts at 0, 0).
pt dvg_pt(int xpos, int ypos, int intensity)
{
	return { (xpos - 512) * 65536, (512 - ypos) * 65536, intensity };
}

TEST(DVG, DisplayListBecomesPoints)
{
	vg_machine m(dvg_prom());
	video_start_dvg(&m.tm.machine);
	m.load(0, list({ dvg::labs(100, 200, 0),
	                 dvg::vctr(9, 100, -50, 5),          // 1,024 steps: the full deflection
	                 dvg::jsrl(20),
	                 dvg::labs(1000, 300, 0),
	                 dvg::vctr(9, 100, 0, 7),            // leaves the screen at x = 1023
	                 dvg::vctr(9, -100, 0, 7),           // comes back
	                 dvg::halt() }));
	m.load(40, list({ dvg::vctr(8, 512, 0, 3),            // 512 steps of half rate: 256
	                  dvg::rtsl() }));
	m.go();
	m.run_cycles(40000);
	EXPECT_EQ(avgdvg_halted(), 1);
	m.go();                                              // hands the points to the display
	const std::vector<pt> expect = {
		dvg_pt(100, 200, 0), dvg_pt(200, 150, 80), dvg_pt(456, 150, 48), dvg_pt(1000, 300, 0),
		dvg_pt(1023, 300, 112), dvg_pt(1023, 300, 0), dvg_pt(1000, 300, 112) };
	EXPECT_EQ(as_pts(m.points()), expect);
	for (const vector_point &p : m.points())
		EXPECT_EQ(p.col & 0xffffff, 0xffffffu);
}

TEST(DVG, ShortVectorsTakeTheirScaleFromTheirBits)
{
	vg_machine m(dvg_prom());
	video_start_dvg(&m.tm.machine);
	// SVEC: bits 11-8 Y (scale bit, sign, magnitude 9-8), 7-4 intensity, 3-0 X likewise
	m.load(0, list({ dvg::labs(100, 100, 7),
	                 { 0xf043 },                         // X +0x300 at 7 + 2: 1,024 steps
	                 { 0xf059 },                         // X scale bit: step scale 11 draws nothing
	                 dvg::halt() }));
	m.go();
	m.run_cycles(20000);
	EXPECT_EQ(avgdvg_halted(), 1);
	m.go();
	const std::vector<pt> expect = { dvg_pt(100, 100, 0), dvg_pt(868, 100, 64), dvg_pt(868, 100, 80) };
	EXPECT_EQ(as_pts(m.points()), expect);
}

TEST(DVG, HaltIsSeenAfterTheCyclesRunUpToIt)
{
	vg_machine m(dvg_prom());
	video_start_dvg(&m.tm.machine);
	m.load(0, list({ dvg::labs(10, 10, 0), dvg::halt() }));
	avgdvg_reset_w(0, 0);
	EXPECT_EQ(avgdvg_halted(), 1);
	m.go();
	EXPECT_EQ(avgdvg_halted(), 0);
	const int64_t start = m.now();
	// nine steps of 8 cycles: load pc, LABS (five), two latches of HALT, then its strobe
	m.advance_to(start + 71 * CYCLE);
	EXPECT_EQ(avgdvg_halted(), 0);
	m.advance_to(start + 72 * CYCLE);
	EXPECT_EQ(avgdvg_halted(), 1);

	// with a 1,024-step vector before the halt, 8,192 cycles later
	m.load(0, list({ dvg::labs(10, 10, 0), dvg::vctr(9, 10, 10, 1), dvg::halt() }));
	m.go();
	const int64_t second = m.now();
	// one idle step out of the previous halt, the 72 cycles up to the HALT's latches and
	// the vector's six steps with its draw
	const int64_t halt_at = 8 + 72 + 6 * 8 + 8192;
	m.advance_to(second + (halt_at - 1) * CYCLE);
	EXPECT_EQ(avgdvg_halted(), 0);
	m.advance_to(second + halt_at * CYCLE);
	EXPECT_EQ(avgdvg_halted(), 1);
}

TEST(DVG, GoStartsANewFrameOnlyAfterAHaltWithMoreThanTenPoints)
{
	vg_machine m(dvg_prom());
	video_start_dvg(&m.tm.machine);
	m.load(0, list({ dvg::labs(1, 1, 0), dvg::labs(2, 2, 0), dvg::halt() }));
	for (int frame = 1; frame <= 3; frame++)
	{
		m.go();
		m.run_cycles(20000);
		EXPECT_EQ(m.points().size(), size_t(2 * (frame - 1))) << "short frames add up";
	}
	std::vector<uint16_t> words;
	for (int i = 0; i < 12; i++)
	{
		const auto labs = dvg::labs(i, i, 0);
		words.insert(words.end(), labs.begin(), labs.end());
	}
	words.push_back(dvg::halt()[0]);
	m.load(0, words);
	m.go();
	EXPECT_EQ(m.points().size(), 6u);
	m.run_cycles(20000);
	m.go();                                              // 12 points after a halt: a new frame
	EXPECT_EQ(m.points().size(), 12u);
	m.run_cycles(20000);
	m.go();
	EXPECT_EQ(m.points().size(), 12u);
}

TEST(DVG, FetchesStayInsideTheVectorMemory)
{
	vg_machine m(dvg_prom(), 8);                         // four words of vector memory
	video_start_dvg(&m.tm.machine);
	m.load(0, dvg::jmpl(0x100));
	for (uint32_t a = 8; a < 0x4000; a += 6)             // past the end: a move the fetch must not see
		m.load(a, list({ dvg::labs(777, 333, 0), dvg::halt() }));
	m.go();
	m.run_cycles(200000);
	EXPECT_EQ(avgdvg_halted(), 0);
	m.go();
	for (const pt &p : as_pts(m.points()))
		ASSERT_FALSE(p == dvg_pt(777, 333, 0));
}

// AVG: the same instruction costs the same steps in both lists, so the difference of
// the halt times is the difference of the draws.
int64_t avg_halt_cycles(const std::vector<uint16_t> &words)
{
	vg_machine m(avg_prom());
	video_start_avg(&m.tm.machine);
	m.load(0, words);
	m.go();
	const int64_t start = m.now();
	int64_t cycles = 0;
	while (!avgdvg_halted() && cycles < 200000)
	{
		m.run_cycles(1);
		cycles++;
	}
	(void)start;
	return cycles;
}

TEST(AVG, DeflectionNormalisesInThreeShifts)
{
	// 0x0100 shifts to 0x0800 in three steps: the draw takes 0x8000 - 0x7000 cycles;
	// a zero deflection shifts sixteen times and takes one
	const int64_t normalised = avg_halt_cycles(list({ avg::vctr(0x100, 0), avg::halt() }));
	const int64_t zero = avg_halt_cycles(list({ avg::vctr(0, 0), avg::halt() }));
	EXPECT_EQ(normalised - zero, 0x1000 - 1);

	vg_machine m(avg_prom());
	video_start_avg(&m.tm.machine);
	m.load(0, list({ avg::stat(0x0f7), avg::vctr(0x100, 0), avg::halt() }));
	m.go();
	m.run_cycles(20000);
	m.go();
	const std::vector<vector_point> points = m.points();
	ASSERT_EQ(points.size(), 1u);
	EXPECT_EQ(points[0].x, (0x1000 * 0x100 * 255) >> 4);
	EXPECT_EQ(points[0].y, 0);
	EXPECT_EQ(points[0].intensity, 15 * 16);
	EXPECT_EQ(points[0].col & 0xffffff, 0xffffffu) << "colour 7: all three guns";
}

// The X movement of one normalised vector (0x0800: no shifts, 0x8000 cycles) after a
// status instruction.
int32_t mhavoc_dx(int status)
{
	vg_machine m(avg_prom());
	uint8_t colorram[32] = {};
	avgdvg_colorram = colorram;
	avgdvg_colorram_size = sizeof(colorram);
	video_start_avg_mhavoc(&m.tm.machine);
	m.load(0, list({ avg::stat(status), avg::vctr(0x800, 0), avg::halt() }));
	m.go();
	m.run_cycles(60000);
	m.go();
	// the first instruction finds the window flag clear and adds a window first
	const std::vector<vector_point> list = m.points();
	EXPECT_EQ(list.size(), 2u);
	EXPECT_EQ(list.empty() ? 0 : list[0].status, VECTOR_CLIP);
	const vector_point *point = list.empty() ? nullptr : &list.back();
	EXPECT_EQ(point ? point->col & 0xffffff : 0u, 0xffcbcbu);
	return point ? point->x : 0;
}

TEST(AVG, VariantCMirrorsX)
{
	const int32_t d = int32_t(uint32_t(0x8000) * 0x100u * 255u) >> 4;
	const int32_t mirrored = int32_t(uint32_t(0x8000) * uint32_t(-0x101) * 255u) >> 4;
	EXPECT_EQ(mhavoc_dx(0x0f0), d);
	EXPECT_EQ(mhavoc_dx(0x4f0), mirrored) << "a deflection d becomes -d - 1";
}

TEST(AVG, VariantARotatesAndFlips)
{
	for (int flip : { 0, 1 })
	{
		vg_machine m(avg_prom());
		std::vector<uint16_t> words = list({ avg::cntr(), { 0x0000, 0xf400 }, avg::halt() });   // dvx 0x400: no shifts
		avgdvg_vectorram16 = words.data();
		avgdvg_vectorram16_size = words.size() * 2;
		video_start_avg_quantum(&m.tm.machine);
		avg_set_flip_x(flip);
		m.go();
		m.run_cycles(60000);
		EXPECT_EQ(avgdvg_halted(), 1);
		m.go();
		const int32_t c = (1023 / 2) * 65536;
		const int32_t d = (0x4000 * 0x100 * 255) >> 4;
		const std::vector<vector_point> points = m.points();
		ASSERT_EQ(points.size(), 2u);
		EXPECT_EQ(std::make_tuple(points[0].x, points[0].y, points[0].intensity), std::make_tuple(c, c, 0)) << "the centring move";
		EXPECT_EQ(std::make_tuple(points[1].x, points[1].y, points[1].intensity), std::make_tuple(c, flip ? c - d : c + d, 15 * 16));
		EXPECT_EQ(points[1].col & 0xffffff, 0xcefeceu);
	}
}

TEST(AVG, VariantBRecordsItsWindow)
{
	vg_machine m(avg_prom());
	video_start_avg_bzone(&m.tm.machine);
	m.load(0, list({ avg::vctr(0x800, 0), avg::stat(0x2f0), avg::vctr(0, 0x800), avg::stat(0x0f0), avg::halt() }));
	m.go();
	m.run_cycles(100000);
	m.go();
	const int32_t d = int32_t(uint32_t(0x8000) * 0x100u * 255u) >> 4;
	std::vector<vector_point> list = m.points();
	ASSERT_EQ(list.size(), 5u);
	// both window flags start clear: the first instruction adds the window at the origin
	EXPECT_EQ(list[0].status, VECTOR_CLIP);
	EXPECT_EQ(std::make_tuple(list[0].x, list[0].y, list[0].arg1, list[0].arg2), std::make_tuple(0, 0, 0, 0));
	list.erase(list.begin());
	EXPECT_EQ(list[0].status, VECTOR_POINT);
	EXPECT_EQ(std::make_tuple(list[0].x, list[0].y), std::make_tuple(d, 0));
	// the next instruction's start took the beam as (clipx_max, clipy_min)
	EXPECT_EQ(list[1].status, VECTOR_CLIP);
	EXPECT_EQ(std::make_tuple(list[1].x, list[1].y, list[1].arg1, list[1].arg2), std::make_tuple(0, 0, d, 0));
	EXPECT_EQ(std::make_tuple(list[2].x, list[2].y), std::make_tuple(d, -d));
	// and then as (clipx_min, clipy_max)
	EXPECT_EQ(list[3].status, VECTOR_CLIP);
	EXPECT_EQ(std::make_tuple(list[3].x, list[3].y, list[3].arg1, list[3].arg2), std::make_tuple(d, 0, d, -d));
}

TEST(AVG, JumpToStartRefreshesVariantD)
{
	vg_machine m(avg_prom());
	uint8_t colorram[16] = {};
	avgdvg_colorram = colorram;
	avgdvg_colorram_size = sizeof(colorram);
	video_start_avg_tempest(&m.tm.machine);
	m.load(0, list({ avg::vctr(0x800, 0x800), avg::jsr(0x10), avg::jmp(0) }));
	m.load(0x10, list({ avg::vctr(0x800, 0), avg::rts() }));
	m.go();
	m.run_cycles(200000);
	for (int pass = 0; pass < 20; pass++)
	{
		m.run_cycles(50000);
		EXPECT_EQ(m.points().size(), 2u) << "one pass of the list, never halted";
	}
	EXPECT_EQ(avgdvg_halted(), 0);
	EXPECT_EQ(m.points()[0].col & 0xffffff, 0xfff3f3u);
}

TEST(AVG, VariantCSparkleDrawsDots)
{
	vg_machine m(avg_prom());
	uint8_t colorram[32] = {};
	for (int i = 15; i < 32; i++)
		colorram[i] = 0x0f;                              // sparkle colours: every gun off
	avgdvg_colorram = colorram;
	avgdvg_colorram_size = sizeof(colorram);
	video_start_avg_mhavoc(&m.tm.machine);
	m.load(0, list({ avg::stat(0x8f0), avg::vctr(0x800, 0), avg::halt() }));
	m.go();
	m.run_cycles(60000);
	m.go();
	const std::vector<pt> dots = as_pts(m.points());
	ASSERT_EQ(dots.size(), size_t(0x8000 / 8)) << "one dot per 8 cycles of the draw";
	const int32_t step = (0x100 * 255) / 2;
	EXPECT_EQ(dots[0], (pt{ step, 0, 15 * 16 }));
	EXPECT_EQ(dots.back(), (pt{ step * int32_t(dots.size()), 0, 15 * 16 }));
	for (const vector_point &p : m.points())
	{
		if (p.status == VECTOR_POINT)
		{
			EXPECT_EQ(p.col & 0xffffff, 0u);
		}
	}
}

TEST(AVG, VariantEIntensityAndColourBits)
{
	vg_machine m(avg_prom());
	video_start_avg_starwars(&m.tm.machine);
	// bytes in list order: no address swap in this variant
	std::vector<uint16_t> words = list({ avg::stat(0x5c8), avg::vctr(0x800, 0), avg::halt() });
	for (uint16_t &w : words)
		w = uint16_t((w >> 8) | (w << 8));
	m.load(0, words);
	m.go();
	m.run_cycles(60000);
	m.go();
	const std::vector<vector_point> points = m.points();
	ASSERT_EQ(points.size(), 1u);
	EXPECT_EQ(points[0].intensity, (1 * 0xc8) >> 3) << "intensity latch 2: (2 >> 1) x 200 >> 3";
	EXPECT_EQ(points[0].col & 0xffffff, 0xff00ffu) << "colour 5: red and blue";
}

TEST(AVG, ListSavedHalfWayEndsTheSame)
{
	temp_dir dir;
	const std::string path = dir.path() + "/vg.sta";
	vg_machine m(avg_prom());
	video_start_avg(&m.tm.machine);
	m.load(0, list({ avg::stat(0x0f3), avg::vctr(0x800, 0x100), avg::vctr(-0x800, 0x400), avg::scal(1, 0x40),
	                 avg::vctr(0x200, -0x800), avg::halt() }));
	m.go();
	m.run_cycles(40000);                                 // inside the second vector
	ASSERT_EQ(avgdvg_halted(), 0);
	ASSERT_TRUE(save_state_file(path));
	m.run_cycles(200000);
	ASSERT_EQ(avgdvg_halted(), 1);
	m.go();
	const std::vector<pt> first = as_pts(m.points());
	ASSERT_EQ(first.size(), 3u);

	ASSERT_TRUE(load_state_file(path));
	EXPECT_EQ(avgdvg_halted(), 0);
	m.run_cycles(200000);
	ASSERT_EQ(avgdvg_halted(), 1);
	m.go();
	const std::vector<pt> both = as_pts(m.points());
	ASSERT_EQ(both.size(), 6u);
	EXPECT_EQ(std::vector<pt>(both.begin() + 3, both.end()), first);
}

} // namespace
