#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "statemachine.h"
#include "tempdir.h"
#include "v9938test.h"

namespace {

TEST(V9938Ports, ControlPortSetsAddressesAndRegisters)
{
	v9938_machine m;
	// 0x00, 0x40: write address 0, no read ahead
	v9938_command_write(0, 0x00);
	v9938_command_write(0, 0x40);
	v9938_vram_write(0, 0xab);
	v9938_vram_write(0, 0xcd);
	// 0x00, 0x00: reads ahead address 0 and leaves the counter at 1
	v9938_command_write(0, 0x00);
	v9938_command_write(0, 0x00);
	EXPECT_EQ(v9938_vram_read(0), 0xab);
	EXPECT_EQ(v9938_vram_read(0), 0xcd);

	m.vm.tm.log.clear();
	v9938_command_write(0, 0x05);
	v9938_command_write(0, 0x87);
	EXPECT_EQ(m.log_count("V9938: Write 05 to R#7\n"), 1u);
	v9938_command_write(0, 0x06);
	v9938_command_write(0, 0xc7);   // bits 7 and 6: nothing
	EXPECT_EQ(m.log_count("to R#7"), 1u);
	m.reg(7, 0x05);                 // the same value again: no effect, no log
	EXPECT_EQ(m.log_count("to R#7"), 1u);

	// a data-port access breaks the pairing: the next byte is a first byte again
	v9938_command_write(0, 0x0f);
	v9938_vram_read(0);
	m.reg(7, 0x03);
	EXPECT_EQ(m.log_count("V9938: Write 03 to R#7\n"), 1u);
}

TEST(V9938Ports, RegisterMasksAndRefusals)
{
	{
	v9938_machine m;
	m.vm.tm.log.clear();
	m.reg(25, 0x7f);
	EXPECT_EQ(m.log_count("V9938: Attempting to write 7fh to V9958 R#25\n"), 1u);
	EXPECT_EQ(m.log_count("V9938: Write 00 to R#25\n"), 1u);
	m.reg(20, 0x12);
	EXPECT_EQ(m.log_count("V9938: Write 12h to R#20; color burst not emulated\n"), 1u);
	m.reg(1, 0xff);   // mask 0x7B
	EXPECT_EQ(m.log_count("V9938: Write 7b to R#1\n"), 1u);
	m.reg(1, 0x00);
	m.reg(15, 2);     // R#15 is stored without the write log
	EXPECT_EQ(m.log_count("to R#15"), 0u);
	}
	v9938_machine m58(MODEL_V9958);
	m58.vm.tm.log.clear();
	m58.reg(25, 0xff);
	EXPECT_EQ(m58.log_count("V9938: Write 7f to R#25\n"), 1u);
}

TEST(V9938Ports, IndirectRegisterWrites)
{
	v9938_machine m;
	m.reg(17, 36);            // R#36 on, auto-increment
	v9938_register_port_write(0, 0x11);
	v9938_register_port_write(0, 0x22);
	EXPECT_NE(m.vm.tm.log.find("V9938: Write 11 to R#36\n"), std::string::npos);
	EXPECT_NE(m.vm.tm.log.find("V9938: Write 22 to R#37\n"), std::string::npos);

	m.reg(17, 0x2f);
	m.vm.tm.log.clear();
	v9938_register_port_write(0, 0x55);
	EXPECT_EQ(m.log_count("V9938: Attempted to write to non-existant R#47\n"), 1u);
	// R#17 is now 0x30: the next indirect write goes to R#48, refused too
	v9938_register_port_write(0, 0x55);
	EXPECT_EQ(m.log_count("non-existant R#48\n"), 1u);

	m.reg(17, 0x91);          // number 17, no auto-increment: writes change nothing
	m.vm.tm.log.clear();
	v9938_register_port_write(0, 0x44);
	v9938_register_port_write(0, 0x45);
	EXPECT_TRUE(m.vm.tm.log.empty()) << m.vm.tm.log;
}

TEST(V9938Ports, AddressCounterCarriesIntoR14OnlyInTheLargeModes)
{
	// 16,384 writes from the start of a 16 KB block; where the next one lands
	struct carry_case { int r0; uint32_t start; uint32_t lands; };
	for (const carry_case &c : { carry_case{ 0x06, 0x4000, 0x8000 }, carry_case{ 0x02, 0x4000, 0x4000 }, carry_case{ 0x08, 0x1c000, 0x0000 } })
	{
		SCOPED_TRACE(c.start + uint32_t(c.r0));
		v9938_machine m;
		m.reg(0, c.r0);
		m.write_address(c.start);
		for (int i = 0; i < 0x4000; i++)
			v9938_vram_write(0, 0x11);
		v9938_vram_write(0, 0x5a);
		m.reg(0, 0);
		EXPECT_EQ(m.peek(c.lands), 0x5a);
		EXPECT_EQ(m.peek(c.start + 0x3fff), 0x11);
		EXPECT_EQ(m.peek(c.lands + 1), c.lands == c.start ? 0x11 : 0x00);
	}
}

TEST(V9938Ports, MemorySizes)
{
	struct size_case { int size; uint32_t last; bool expansion; };
	for (const size_case &c : { size_case{ 0x4000, 0x3fff, false }, size_case{ 0x10000, 0xffff, false },
	                            size_case{ 0x20000, 0x1ffff, false }, size_case{ 0x30000, 0x1ffff, true } })
	{
		SCOPED_TRACE(c.size);
		v9938_machine m(MODEL_V9938, c.size);
		m.poke(c.last, 0x77);
		EXPECT_EQ(m.peek(c.last), 0x77);
		if (c.last < 0x1ffff)
		{
			m.poke(c.last + 1, 0x77);            // past the installed memory: dropped
			EXPECT_EQ(m.peek(c.last + 1), 0xff);  // and the filler reads 0xFF
		}
		// the expansion memory through the port (R#45 bit 6)
		m.reg(45, 0x40);
		m.poke(0x1234, 0x99);
		EXPECT_EQ(m.peek(0x1234), c.expansion ? 0x99 : 0xff);
		m.poke(0x10000, 0x98);                   // above 0xFFFF: refused
		EXPECT_EQ(m.peek(0x10000), 0xff);
		m.reg(45, 0x00);
		EXPECT_NE(m.peek(0x1234), 0x99);
	}
}

TEST(V9938Ports, Graphic7InterleavesTheMemory)
{
	v9938_machine m;
	m.reg(0, 0x0e);
	m.reg(1, 0x00);           // Graphic 7: M5, M4, M3
	m.poke(1, 0x42);
	m.poke(2, 0x43);
	m.reg(0, 0x06);           // Graphic 4: plain addresses
	EXPECT_EQ(m.peek(0x10000), 0x42);
	EXPECT_EQ(m.peek(0x00001), 0x43);
}

TEST(V9938Ports, PaletteWritesAndLatch)
{
	v9938_machine m;
	m.reg(1, 0x00);           // display off: lines show the border colour R#7
	m.reg(7, 15);
	m.palette(15, 3, 5, 6);
	m.frame();
	EXPECT_EQ(m.pixel(0, 100), 3 * 64 + 5 * 8 + 6);
	// R#16 wrapped to 0: the next pair sets entry 0
	v9938_palette_write(0, 0x70);
	v9938_palette_write(0, 0x07);
	m.reg(8, 0x20);           // colour 0 opaque (no backdrop substitution)
	m.reg(7, 0);
	m.frame();
	EXPECT_EQ(m.pixel(0, 100), 7 * 64 + 7 * 8);

	// a write to R#15 breaks the palette pairing
	m.reg(16, 2);
	v9938_palette_write(0, 0x11);
	m.reg(15, 1);
	v9938_palette_write(0, 0x22);
	v9938_palette_write(0, 0x03);
	m.reg(7, 2);
	m.frame();
	EXPECT_EQ(m.pixel(0, 100), 2 * 64 + 3 * 8 + 2);
}

TEST(V9938Status, ResetValuesAndReads)
{
	{
	v9938_machine m;
	EXPECT_EQ(m.status(1), 0x00);
	EXPECT_EQ(m.status(2) & ~0x20, 0x0c);
	EXPECT_EQ(m.status(2) & 0x20, 0x20);    // no CPU running: outside the window
	for (int n = 10; n < 16; n++)
		EXPECT_EQ(m.status(n), 0xff);
	}
	v9938_machine m58(MODEL_V9958);
	EXPECT_EQ(m58.status(1), 0x04);
}

TEST(V9938Status, MouseMode)
{
	v9938_machine m;
	v9938_update_mouse_state(5, -3, 2);
	EXPECT_EQ(m.status(3), 0x00);         // not in mouse mode: no movement kept
	m.reg(8, 0x80);
	v9938_update_mouse_state(5, -3, 2);
	v9938_update_mouse_state(1, 1, 2);
	EXPECT_EQ(m.status(3), 6);
	EXPECT_EQ(m.status(3), 0);            // read zeroes it
	EXPECT_EQ(m.status(5), 0xfe);
	EXPECT_EQ(m.status(1) & 0xc0, 0x80);
}

TEST(V9938Interrupts, FrameInterrupt)
{
	{
	v9938_machine m;
	m.reg(1, 0x60);           // display on, frame interrupt on
	m.lines(22 + 24 + 192);
	EXPECT_EQ(m.irq_level, 0);
	EXPECT_EQ(m.status(2) & 0x40, 0);
	m.lines(1);               // the line after the picture: vertical retrace
	EXPECT_EQ(m.irq_level, 1);
	EXPECT_EQ(m.status(2) & 0x40, 0x40);
	m.reg(15, 0);
	EXPECT_EQ(v9938_status_read(0) & 0x80, 0x80);
	EXPECT_EQ(m.irq_level, 0);               // reading S#0 drops it
	EXPECT_EQ(v9938_status_read(0) & 0x80, 0);
	}
	// 212 lines move the frame interrupt down by 20 lines less the 10-line offset
	v9938_machine m2;
	m2.reg(1, 0x60);
	m2.reg(9, 0x80);
	m2.lines(22 + 14 + 212);
	EXPECT_EQ(m2.irq_level, 0);
	m2.lines(1);
	EXPECT_EQ(m2.irq_level, 1);
}

TEST(V9938Interrupts, ScanLineInterruptFollowsTheVerticalScroll)
{
	v9938_machine m;
	m.reg(0, 0x10);           // scan-line interrupt on
	m.reg(19, 100);
	m.reg(23, 20);
	int fired_at = -1;
	for (int line = 0; line < 262 && fired_at < 0; line++)
	{
		v9938_interrupt();
		if (m.irq_level == 1)
			fired_at = line - 22 - 24;
	}
	EXPECT_EQ(fired_at, 80);
	EXPECT_EQ(m.log_count("V9938: scanline interrupt (80)\n"), 1u);
	EXPECT_EQ(m.log_count("V9938: IRQ line up\n"), 1u);
	m.reg(15, 1);
	EXPECT_EQ(v9938_status_read(0) & 1, 1);
	EXPECT_EQ(m.irq_level, 0);
	EXPECT_EQ(v9938_status_read(0) & 1, 0);
}

// Graphic 4 with R#2 = 0x3F shows page 1 unless the blink phase hides it; pages differ
// in their first byte, so the first picture pixel tells the phase of each frame.
TEST(V9938Interrupts, BlinkPhases)
{
	v9938_machine m;
	m.reg(0, 0x06);
	m.reg(1, 0x40);
	m.reg(8, 0x20);
	m.poke(0x0000, 0x11);
	m.poke(0x8000, 0x22);
	m.reg(2, 0x3f);
	m.reg(13, 0x23);
	std::vector<int> phases;
	for (int f = 0; f < 101; f++)
	{
		m.frame();
		phases.push_back(m.hi(0, 0) == v9938_default_pen(2) ? 0 : 1);
	}
	// phase = blink: the first frame end turns it on; then 20 frames on, 30 off
	std::vector<int> runs;
	int run = 1;
	for (size_t i = 1; i < phases.size(); i++)
		if (phases[i] == phases[i - 1])
			run++;
		else
		{
			runs.push_back(run);
			run = 1;
		}
	ASSERT_GE(runs.size(), 4u);
	EXPECT_EQ(runs[0], 1);
	EXPECT_EQ(runs[1], 20);
	EXPECT_EQ(runs[2], 30);
	EXPECT_EQ(runs[3], 20);
	EXPECT_EQ(phases[runs[0]], 1);
}

TEST(V9938Interrupts, FiftyHertzTiming)
{
	v9938_machine m;
	m.reg(1, 0x60);
	m.reg(9, 0x02);
	m.lines(53 + 24 + 192);
	EXPECT_EQ(m.irq_level, 0);
	m.lines(1);
	EXPECT_EQ(m.irq_level, 1);
	m.status(0);
	// a full 313-line frame later it fires again
	m.lines(312);
	EXPECT_EQ(m.irq_level, 0);
	m.lines(1);
	EXPECT_EQ(m.irq_level, 1);
}

TEST(V9938State, SaveStateRoundTrip)
{
	temp_dir dir("v9938");
	v9938_machine m;
	m.reg(0, 0x06);
	m.reg(1, 0x40);
	m.poke(0x100, { 1, 2, 3, 4 });
	m.palette(3, 7, 0, 7);
	m.lines(100);
	m.write_address(0x200);
	ASSERT_TRUE(m.save_state(dir.file("v.sta")));

	v9938_reset();
	m.poke(0x100, { 9, 9, 9, 9 });
	m.reg(0, 0x02);
	ASSERT_TRUE(m.load_state(dir.file("v.sta")));
	EXPECT_EQ(m.peek(0x103), 4);
	v9938_vram_write(0, 0);   // the mode came back with R#0: Graphic 4, plain addressing
	m.reg(15, 2);
	m.frame();
	m.poke(0, 0x33);
	m.frame();
	EXPECT_EQ(m.hi(0, 0), 7 * 64 + 7);
}

// A crafted state file with values outside what they index is refused.
TEST(V9938State, CraftedStateRefused)
{
	temp_dir dir("v9938");
	v9938_machine m;
	ASSERT_TRUE(m.save_state(dir.file("v.sta")));
	struct bad_item { const char *key; uint32_t size; };
	for (const bad_item &item : { bad_item{ "s->scanline", 4 }, bad_item{ "s->render_size", 4 }, bad_item{ "s->palette_pens", 2 },
	                              bad_item{ "c->command", 1 }, bad_item{ "s->address_counter", 2 },
	                              bad_item{ "c->step_x", 4 }, bad_item{ "c->count_y", 4 }, bad_item{ "c->dst_x", 4 } })
	{
		SCOPED_TRACE(item.key);
		const state_item_place place = state_item_find(std::string("0/v9938/0/") + item.key);
		ASSERT_TRUE(place.found);
		std::ifstream in(dir.file("v.sta"), std::ios::binary);
		std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		for (uint32_t b = 0; b < item.size; b++)
			bytes.at(place.offset + b) = 0x7f;
		std::ofstream out(dir.file("bad.sta"), std::ios::binary);
		out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
		out.close();
		EXPECT_FALSE(m.load_state(dir.file("bad.sta")));
	}
	m.frame();
}

TEST(V9938State, TwoChipsAreSeparate)
{
	v9938_machine m(MODEL_V9938, 0x20000, 2);
	m.n = 1;
	m.reg(0, 0x06);
	m.poke(0x10, 0x66);
	m.n = 0;
	EXPECT_EQ(m.peek(0x10), 0x00);
	m.poke(0x10, 0x55);
	m.n = 1;
	EXPECT_EQ(m.peek(0x10), 0x66);
	m.reg(1, 0x40);
	m.reg(7, 4);
	m.frame();
	EXPECT_NE(v9938_get_bitmap(0), v9938_get_bitmap(1));
	EXPECT_EQ(m.pixel(0, 10), v9938_default_pen(4));
	m.n = 0;
	EXPECT_EQ(m.pixel(0, 10), 0);   // chip 0 drew nothing
}

TEST(V9938Palette, PensAndYjkTable)
{
	v9938_machine m(MODEL_V9958);
	palette_t *pal = m.vm.tm.machine.palette_object;
	EXPECT_EQ(palette_entry_get_color(pal, 0), MAKE_RGB(0, 0, 0));
	EXPECT_EQ(palette_entry_get_color(pal, 511), MAKE_RGB(255, 255, 255));
	EXPECT_EQ(palette_entry_get_color(pal, 3 * 64 + 5 * 8 + 1), MAKE_RGB(3 * 36 + 1, 5 * 36 + 2, 36));
	// the YJK walk makes 19,268 colours: pens 512-19,779, each distinct
	EXPECT_EQ(m.log_count("Building YJK table for V9958 screens, may take a while ... \n"), 1u);
	EXPECT_EQ(palette_entry_get_color(pal, 512), MAKE_RGB(0, 0, 0));   // Y = J = K = 0
	std::vector<rgb_t> colours;
	for (uint32_t p = 512; p < V9958_TOTAL_COLORS; p++)
		colours.push_back(palette_entry_get_color(pal, p));
	std::sort(colours.begin(), colours.end());
	EXPECT_EQ(std::unique(colours.begin(), colours.end()), colours.end());
	EXPECT_EQ(m.log_count("V9958: the palette holds"), 0u);
}

// A machine whose palette is too small for the YJK colours keeps every pen inside it.
TEST(V9938Palette, YjkTableInASmallPalette)
{
	v9938_machine m;
	v9958_init_palette(&m.vm.tm.machine, nullptr, nullptr);
	EXPECT_EQ(m.log_count("V9958: the palette holds 512 colours, 19780 needed; the colours past it show as pen 0\n"), 1u) << m.vm.tm.log;
	EXPECT_EQ(palette_entry_get_color(m.vm.tm.machine.palette_object, 511), MAKE_RGB(255, 255, 255));
}

} // namespace
