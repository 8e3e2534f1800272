#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statefile.h"
#include "statemachine.h"
#include "tempdir.h"
#include "timer.h"
#include "video/tms34061.h"
#include "videotest.h"

namespace {

constexpr attoseconds_t FRAME = ATTOS_PER_SECOND / 64;

class Tms34061Test : public ::testing::Test
{
protected:
	static Tms34061Test *self;
	video_machine vm;
	tms34061_interface intf = { 0, 8, 0x40000, nullptr };
	std::vector<int> irq;
	int partial_updates = 0;

	void SetUp() override
	{
		self = this;
		vm.add_screen(0, 512, 256, { 0, 511, 0, 255 }, FRAME, BITMAP_FORMAT_INDEXED16);
		vm.tm.config.total_colors = 16;
		vm.tm.config.video_update = [](running_machine *, int, bitmap *, const rectangle *) -> uint32_t {
			self->partial_updates++;
			return 0;
		};
		intf.interrupt = [](int state) { self->irq.push_back(state); };
	}

	void start()
	{
		vm.start();
		tms34061_start(&intf);
	}

	static void reg_w(int reg, uint16_t value)
	{
		tms34061_w(reg << 2, 0, TMS34061_REGISTERS, uint8_t(value));
		tms34061_w((reg << 2) | 2, 0, TMS34061_REGISTERS, uint8_t(value >> 8));
	}
	static uint16_t reg_r(int reg)
	{
		return uint16_t(tms34061_r(reg << 2, 0, TMS34061_REGISTERS) | (tms34061_r((reg << 2) | 2, 0, TMS34061_REGISTERS2) << 8));
	}
	static const tms34061_state *chip() { return tms34061_get_state(); }
	static void advance(attoseconds_t delta) { timer_advance_to(attotime_add_attoseconds(timer_get_time(), delta)); }
};
Tms34061Test *Tms34061Test::self;

TEST_F(Tms34061Test, RegistersStartWithTheirValuesAndTakeBothHalves)
{
	start();
	const uint16_t start_values[18] = { 16, 32, 496, 512, 4, 16, 240, 256, 0, 0, 0, 0x7000, 0x0600, 0, 0x0010, 0, 0, 0 };
	for (int r = 0; r < 17; r++)
		EXPECT_EQ(reg_r(r), start_values[r]) << "register " << r;
	EXPECT_EQ(chip()->xmask, 0) << "set only by a write of register 14";
	reg_w(3, 0x1234);
	EXPECT_EQ(reg_r(3), 0x1234);
	tms34061_w(3 << 2, 0, TMS34061_REGISTERS2, 0x99);
	EXPECT_EQ(reg_r(3), 0x1299);
	// nothing stands behind the numbers above 17
	tms34061_w(72, 0, TMS34061_REGISTERS, 0x55);
	EXPECT_EQ(tms34061_r(72, 0, TMS34061_REGISTERS), 0);
	EXPECT_EQ(tms34061_r(0xfe, 0, TMS34061_REGISTERS), 0);
}

TEST_F(Tms34061Test, DisplayRegisterWritesBringTheScreenUpToTheBeam)
{
	start();
	video_note_vblank_start(&vm.tm.machine);
	advance(FRAME / 2);
	const int before = partial_updates;
	reg_w(9, 4);
	EXPECT_GT(partial_updates, before);
	const int after = partial_updates;
	reg_w(15, 4);   // the X/Y address is no display register
	EXPECT_EQ(partial_updates, after);
}

struct xy_case
{
	int step;
	uint16_t from;
	uint16_t to;
};

TEST_F(Tms34061Test, XYStepsMoveThePointer)
{
	start();
	reg_w(14, 0x0010);
	EXPECT_EQ(chip()->yshift, 6);
	EXPECT_EQ(chip()->xmask, 0x3f);
	const uint16_t p = (5 << 6) | 10;
	const xy_case cases[] = {
		{ 1, 0x003f, 0x0040 }, { 13, 0x003f, 0x0000 },
		{ 1, p, p + 1 }, { 2, p, p - 1 }, { 3, p, 5 << 6 }, { 4, p, (6 << 6) | 10 },
		{ 5, p, (6 << 6) | 11 }, { 6, p, (6 << 6) | 9 }, { 7, p, 6 << 6 }, { 8, p, (4 << 6) | 10 },
		{ 9, p, (4 << 6) | 11 }, { 10, p, (4 << 6) | 9 }, { 11, p, 4 << 6 }, { 12, p, 10 },
		{ 13, p, 11 }, { 14, p, 9 }, { 15, p, 0 },
		{ 2, 5 << 6, (4 << 6) | 0x3f },        // x alone borrows from y
		{ 5, (5 << 6) | 0x3f, 6 << 6 },        // with y, x wraps in its mask
		{ 10, 5 << 6, (4 << 6) | 0x3f },
	};
	for (const xy_case &c : cases)
	{
		reg_w(15, c.from);
		tms34061_w(c.step << 1, 0, TMS34061_XYADDRESS, 0xaa);
		EXPECT_EQ(chip()->regs[15], c.to) << "step " << c.step << " from " << std::hex << c.from;
	}
	// column 0 does not step
	reg_w(15, p);
	tms34061_r(0, 0, TMS34061_XYADDRESS);
	EXPECT_EQ(chip()->regs[15], p);
}

TEST_F(Tms34061Test, XYAccessesUseTheAddressBeforeTheStep)
{
	start();
	reg_w(14, 0x0301);   // y shift 2; high address bits 3
	EXPECT_EQ(chip()->xmask, 3);
	tms34061_latch_w(0, 0x5c);
	reg_w(15, 0x1234);
	tms34061_w(1 << 1, 0, TMS34061_XYADDRESS, 0x77);
	EXPECT_EQ(chip()->vram[0x31234], 0x77);
	EXPECT_EQ(chip()->latchram[0x31234], 0x5c);
	EXPECT_EQ(chip()->regs[15], 0x1235);
	reg_w(15, 0x1234);
	EXPECT_EQ(tms34061_r(1 << 1, 0, TMS34061_XYADDRESS), 0x77);
	EXPECT_EQ(tms34061_latch_r(0), 0x5c);

	// an invalid width is logged and changes nothing
	reg_w(14, 0x0003);
	EXPECT_NE(vm.tm.log.find("Invalid value for XYOFFSET = 0003"), std::string::npos);
	EXPECT_EQ(chip()->yshift, 2);
}

TEST_F(Tms34061Test, DirectAccessWithPages)
{
	start();
	tms34061_latch_w(0, 0x3c);
	reg_w(12, 0x0041);
	tms34061_w(7, 5, TMS34061_DIRECT, 0x99);
	EXPECT_EQ(chip()->vram[0x10000 + (5 << 8) + 7], 0x99);
	EXPECT_EQ(chip()->latchram[0x10000 + (5 << 8) + 7], 0x3c);
	EXPECT_EQ(tms34061_r(7, 5, TMS34061_DIRECT), 0) << "reads ignore the page";
	EXPECT_EQ(chip()->vram[(5 << 8) + 7], 0);
	reg_w(12, 0x0001);   // paging off
	tms34061_w(7, 5, TMS34061_DIRECT, 0x42);
	EXPECT_EQ(tms34061_r(7, 5, TMS34061_DIRECT), 0x42);
}

TEST_F(Tms34061Test, PagesStayInsideASmallMemory)
{
	intf.vramsize = 0x8000;
	start();
	reg_w(12, 0x0043);
	tms34061_w(0xff, 0xff, TMS34061_DIRECT, 0x12);
	EXPECT_EQ(chip()->vram[0x7fff], 0x12);
	reg_w(14, 0x0f80);
	reg_w(15, 0xffff);
	tms34061_w(2, 0, TMS34061_XYADDRESS, 0x34);
	EXPECT_EQ(chip()->vram[0x7fff], 0x34);
}

TEST_F(Tms34061Test, ShiftRegisterCopiesWholeRows)
{
	start();
	for (int i = 0; i < 256; i++)
		tms34061_w(i, 3, TMS34061_DIRECT, uint8_t(i ^ 0x5a));
	tms34061_latch_w(0, 0x0f);
	EXPECT_EQ(tms34061_r(3, 0, TMS34061_SHIFTREG_R), 0);   // row 3 into the shift register
	tms34061_w(9, 0, TMS34061_SHIFTREG_W, 0);              // and out into row 9
	for (int i = 0; i < 256; i++)
	{
		ASSERT_EQ(chip()->vram[(9 << 8) + i], uint8_t(i ^ 0x5a)) << i;
		ASSERT_EQ(chip()->latchram[(9 << 8) + i], 0x0f) << i;
	}
	EXPECT_EQ(chip()->vram[(10 << 8)], 0);
	// with paging, the rows of page 2
	reg_w(12, 0x0042);
	tms34061_w(1, 0, TMS34061_SHIFTREG_W, 0);
	EXPECT_EQ(chip()->vram[0x20000 + (1 << 8) + 1], uint8_t(1 ^ 0x5a));
}

TEST_F(Tms34061Test, UnsupportedFunctionsAreLogged)
{
	start();
	EXPECT_EQ(tms34061_r(0, 0, 6), 0);
	EXPECT_NE(vm.tm.log.find("Unsupported TMS34061 function 6 - PC: "), std::string::npos);
	tms34061_w(0, 0, 7, 0x12);
	EXPECT_NE(vm.tm.log.find("Unsupported TMS34061 function 7"), std::string::npos);
}

TEST_F(Tms34061Test, VerticalInterruptAndStatus)
{
	start();
	video_note_vblank_start(&vm.tm.machine);   // the beam at line 0 (visible area to 255)
	reg_w(11, 0x7400);                          // interrupt enable, nothing pending
	EXPECT_EQ(irq, (std::vector<int>{ 0, 0 })) << "each half written tells the level";
	irq.clear();
	reg_w(10, 100);                             // line 100 - 16 = 84 at x 496
	const attoseconds_t line = FRAME / 256;
	const attoseconds_t pixel = line / 512;
	advance(84 * line + 495 * pixel);
	EXPECT_TRUE(irq.empty());
	EXPECT_EQ(chip()->regs[13], 0);
	advance(2 * pixel);
	EXPECT_EQ(irq, std::vector<int>{ 1 });
	// reading the status (column 52) returns the pending bit and clears it
	EXPECT_EQ(tms34061_r(52, 0, TMS34061_REGISTERS), 1);
	EXPECT_EQ(irq, (std::vector<int>{ 1, 0 }));
	EXPECT_EQ(tms34061_r(52, 0, TMS34061_REGISTERS), 0);
	EXPECT_EQ(irq, (std::vector<int>{ 1, 0, 0 })) << "every status read lowers the output";
	// one frame later again
	advance(FRAME);
	EXPECT_EQ(irq, (std::vector<int>{ 1, 0, 0, 1 }));

	// moving the line (column 42, the high byte) re-arms the timer
	irq.clear();
	tms34061_w(42, 0, TMS34061_REGISTERS, 0x00);
	tms34061_w(40, 0, TMS34061_REGISTERS, 10);   // line 10 - 16 + 256 = 250
	const int line_now = video_screen_get_vpos(0);
	advance(((250 - line_now + 256) % 256) * line + 600 * pixel);
	EXPECT_EQ(irq, std::vector<int>{ 1 });
	// with interrupts disabled the callback gets 0
	reg_w(11, 0x7000);
	EXPECT_EQ(irq.back(), 0);
}

TEST_F(Tms34061Test, VerticalCounterCountsFromTheBlankEnd)
{
	start();
	video_note_vblank_start(&vm.tm.machine);
	advance(100 * (FRAME / 256) + 10);
	EXPECT_EQ(reg_r(17), (100 + 16) % 256);
	reg_w(7, 0);   // no division by zero
	EXPECT_EQ(reg_r(17), 100 + 16);
}

TEST_F(Tms34061Test, DisplayState)
{
	start();
	tms34061_display d = {};
	tms34061_get_display_state(&d);
	EXPECT_EQ(d.blanked, 1);
	EXPECT_EQ(d.vram, chip()->vram);
	EXPECT_EQ(d.regs, chip()->regs);
	reg_w(12, 0x2000);
	reg_w(9, 0x0123);
	tms34061_get_display_state(&d);
	EXPECT_EQ(d.blanked, 0);
	EXPECT_EQ(d.dispstart, (0x123u << 6) & 0x3ffff);
	reg_w(9, 0xffff);
	tms34061_get_display_state(&d);
	EXPECT_EQ(d.dispstart, (0xffffu << 6) & 0x3ffff);
}

TEST_F(Tms34061Test, BadConfigurationsStopTheStart)
{
	vm.start();
	intf.vramsize = 0x3000;
	EXPECT_FATAL(vm.tm, tms34061_start(&intf), "power of two");
	intf.vramsize = 0x1000;
	intf.rowshift = 40;
	EXPECT_FATAL(vm.tm, tms34061_start(&intf), "row shift");
}

TEST_F(Tms34061Test, StatesRoundTripAndRefuseBadIndexes)
{
	temp_dir dir("tms34061");
	intf.vramsize = 0x1000;
	start();
	reg_w(14, 0x0020);
	reg_w(15, 0x0abc);
	tms34061_latch_w(0, 0x21);
	tms34061_w(5, 2, TMS34061_DIRECT, 0x66);
	tms34061_r(4, 0, TMS34061_SHIFTREG_R);
	const std::string path = dir.file("good.sta");
	ASSERT_TRUE(save_state_file(path));

	reg_w(14, 0x0001);
	tms34061_w(5, 2, TMS34061_DIRECT, 0x00);
	tms34061_r(1, 0, TMS34061_SHIFTREG_R);
	ASSERT_TRUE(load_state_file(path));
	EXPECT_EQ(chip()->yshift, 7);
	EXPECT_EQ(chip()->xmask, 0x7f);
	EXPECT_EQ(chip()->regs[15], 0x0abc);
	EXPECT_EQ(chip()->vram[0x205], 0x66);
	EXPECT_EQ(chip()->latchram[0x205], 0x21);
	EXPECT_EQ(chip()->shiftreg, 0x400u);

	std::vector<uint8_t> good;
	ASSERT_TRUE(read_file(path, good));
	for (const char *item : { "chip.yshift", "chip.shiftreg" })
	{
		std::vector<uint8_t> bad = good;
		const state_item_place place = state_item_find(std::string("0/tms34061/0/") + item);
		ASSERT_TRUE(place.found) << item;
		bad[place.offset + place.size - 1] = 0x40;
		const std::string badpath = dir.file("bad.sta");
		ASSERT_TRUE(write_file(badpath, bad));
		EXPECT_FALSE(load_state_file(badpath)) << item;
	}
}

} // namespace

namespace {

// Whatever the program does, every access stays inside a 4 KB memory.
TEST_F(Tms34061Test, RandomAccessesStayInsideTheMemory)
{
	intf.vramsize = 0x1000;
	start();
	test_random rnd(9);
	for (int i = 0; i < 20000; i++)
	{
		const int col = int(rnd.below(256));
		const int row = int(rnd.below(256));
		const int func = int(rnd.below(6));
		if (rnd.below(2))
			tms34061_w(col, row, func, uint8_t(rnd.next()));
		else
			tms34061_r(col, row, func);
		ASSERT_LE(chip()->shiftreg, 0xfffu);
	}
	tms34061_display d = {};
	tms34061_get_display_state(&d);
	EXPECT_LE(d.dispstart, 0xfffu);
}

} // namespace

namespace {

// A run's chip ends with the run: the next run starts from the start values, and the
// previous run's interrupt never reaches it.
TEST_F(Tms34061Test, ASecondRunStartsClean)
{
	start();
	reg_w(11, 0x7400);
	reg_w(10, 100);
	reg_w(14, 0x0010);
	tms34061_w(1, 1, TMS34061_DIRECT, 0x55);
	vm.stop();
	irq.clear();

	video_machine second;
	second.add_screen(0, 512, 256, { 0, 511, 0, 255 }, FRAME, BITMAP_FORMAT_INDEXED16);
	second.tm.config.total_colors = 16;
	second.start();
	tms34061_interface plain = intf;
	plain.interrupt = nullptr;
	tms34061_start(&plain);
	EXPECT_EQ(reg_r(11), 0x7000);
	EXPECT_EQ(chip()->yshift, 0);
	EXPECT_EQ(tms34061_r(1, 1, TMS34061_DIRECT), 0);
	advance(2 * FRAME);
	EXPECT_TRUE(irq.empty());
	EXPECT_EQ(reg_r(13), 0);
}

} // namespace
