// PC keyboard and the 8042 keyboard controller: make and break codes from the input
// ports with typematic repeat, sets 1 and 2 and an extended key, host commands, the XT
// latch on interrupt line 1, the queue when full, and the controller's data, status,
// self-test, A20 and reset commands.
#include <cstdio>
#include <vector>

#include "chiptest.h"
#include "clifront.h"
#include "options.h"
#include "config.h"
#include "cpuexec.h"
#include "flatmachine.h"
#include "inptport.h"
#include "input.h"
#include "machine/kbdc8042.h"
#include "machine/pckeyb.h"
#include "machine/pic8259.h"
#include "uitext.h"

namespace {

INPUT_PORTS_START(pc_keyboard)
	PORT_START_TAG("pc_keyboard_0") PORT_BIT(0xffff, 0, IPT_UNUSED)
	PORT_START_TAG("pc_keyboard_1") PORT_BIT(0xffff, 0, IPT_UNUSED)
	PORT_START_TAG("pc_keyboard_2") PORT_BIT(0xffff, 0, IPT_UNUSED)
	PORT_START_TAG("pc_keyboard_3") PORT_BIT(0xffff, 0, IPT_UNUSED)
	PORT_START_TAG("pc_keyboard_4") PORT_BIT(0xffff, 0, IPT_UNUSED)
	PORT_START_TAG("pc_keyboard_5") PORT_BIT(0xffff, 0, IPT_UNUSED)
	PORT_START_TAG("pc_keyboard_6") PORT_BIT(0xffff, 0, IPT_UNUSED)
	PORT_START_TAG("pc_keyboard_7") PORT_BIT(0xffff, 0, IPT_UNUSED)
INPUT_PORTS_END

std::vector<int> pic_out;
void pic_irq(int which, int state) { (void)which; pic_out.push_back(state); }

std::vector<int> a20;
std::vector<int> kbd_irq;
void gate_a20(int state) { a20.push_back(state); }
void kbd_interrupt(int state) { kbd_irq.push_back(state); }

class PCKeyboard : public ::testing::Test
{
protected:
	void SetUp() override
	{
		pic_out.clear();
		a20.clear();
		kbd_irq.clear();
		opts = options_alloc();
		options_add_definitions(opts, kivo_core_options);
		machine_set_core_options(opts);
		m.start();
		m.priv.phase = MACHINE_PHASE_INIT;
		input_init(&m.machine);
		config_start(&m.machine);
		uitext_init(nullptr);
		input_port_init(&m.machine, ipt_pc_keyboard);
		pic8259_init(1, pic_irq);
		pc_keyboard_init(0);
		pc_keyb_timer_init();
		m.priv.phase = MACHINE_PHASE_RUNNING;
	}
	void TearDown() override
	{
		m.stop();
		machine_set_core_options(nullptr);
		options_release(opts);
	}
	void hold(int key, bool down)
	{
		char tag[32];
		std::snprintf(tag, sizeof(tag), "pc_keyboard_%d", (key >> 4) & 7);
		const int port = input_port_tag_to_index(tag);
		const uint32_t bit = 1u << (key & 15);
		input_port_set_digital(port, down ? bit : 0, bit);
	}
	std::vector<int> drain()
	{
		std::vector<int> bytes;
		for (int b; (b = pc_keyb_pop_queue()) >= 0;)
			bytes.push_back(b);
		return bytes;
	}
	void run_for_us(int64_t us)
	{
		const attotime now = timer_get_time();
		m.test_machine::run_until(attotime_add(now, attotime{ 0, us * TEST_ATTOS_PER_US }));
	}
	options *opts = nullptr;
	flat_machine m{ CPU_Z80 };
};

TEST_F(PCKeyboard, TypematicRepeatAtScans1_60_68_76)
{
	pc_keyboard_set_scan_set(1);
	hold(0x1e, true);
	std::vector<int> scans;
	for (int scan = 1; scan <= 80; scan++)
	{
		pc_keyboard_polling();
		for (int b : drain())
		{
			EXPECT_EQ(b, 0x1e);
			scans.push_back(scan);
		}
	}
	EXPECT_EQ(scans, (std::vector<int>{ 1, 60, 68, 76 }));
	hold(0x1e, false);
	pc_keyboard_polling();
	EXPECT_EQ(drain(), (std::vector<int>{ 0x9e }));
}

TEST_F(PCKeyboard, CodesBySet)
{
	struct { int set; int key; std::vector<int> make, brk; } cases[] = {
		{ 2, 0x1c, { 0x5a }, { 0xf0, 0x5a } },
		{ 1, 0x1c, { 0x1c }, { 0x9c } },
		{ 3, 0x01, { 0x76 }, { 0xf0, 0x76 } },
		{ 2, 0x60, { 0xe0, 0x5a }, { 0xe0, 0xf0, 0x5a } },
		{ 1, 0x66, { 0xe0, 0x48 }, { 0xe0, 0xc8 } },
		{ 7, 0x10, { 0x10 }, { 0x10 } },
	};
	for (const auto &c : cases)
	{
		pc_keyboard_set_scan_set(c.set);
		hold(c.key, true);
		pc_keyboard_polling();
		const std::vector<int> make = drain();
		hold(c.key, false);
		pc_keyboard_polling();
		EXPECT_EQ(make, c.make) << c.set << " " << c.key;
		EXPECT_EQ(drain(), c.brk) << c.set << " " << c.key;
	}
}

TEST_F(PCKeyboard, HostCommands)
{
	struct { std::vector<uint8_t> in; std::vector<int> out; } cases[] = {
		{ { 0xee }, { 0xee } },
		{ { 0xf2 }, { 0xfa, 0xab, 0x83 } },
		{ { 0xf0, 0x02, 0xf0, 0x00 }, { 0xfa, 0x02 } }, // set then query: no second acknowledge
		{ { 0xed, 0x07 }, { 0xfa, 0xfa } },
		{ { 0xff }, { 0xfa, 0xaa } },
		{ { 0xfe }, { 0x00 } },
		{ { 0x12 }, {} },
	};
	for (const auto &c : cases)
	{
		drain();
		for (uint8_t b : c.in)
			pc_keyboard_command_w(b);
		EXPECT_EQ(drain(), c.out) << int(c.in[0]);
	}
	// disabled scanning queues nothing
	pc_keyboard_command_w(0xf5);
	drain();
	hold(0x02, true);
	pc_keyboard_polling();
	EXPECT_TRUE(drain().empty());
}

TEST_F(PCKeyboard, FullQueueDropsNewBytes)
{
	for (int i = 0; i < 300; i++)
		pc_keyboard_command_w(0xee);
	EXPECT_EQ(drain().size(), 256u);
	EXPECT_EQ(pc_keyb_pop_queue(), -1);
}

TEST_F(PCKeyboard, XtLatchRaisesLineOne)
{
	pic8259_w(0, 0, 0x13);
	pic8259_w(0, 1, 0x08);
	pic8259_w(0, 1, 0x01);
	pc_keyboard_set_scan_set(1);
	hold(0x02, true);
	pc_keyboard(); // clock off: scanned, nothing latched
	EXPECT_EQ(pc_keyb_read(), 0);
	pc_keyb_set_clock(1);
	run_for_us(6000); // the keyboard resets 5 ms after the clock turns on
	EXPECT_EQ(pc_keyb_read(), 0xaa);
	EXPECT_EQ(pic8259_acknowledge(0), 0x09);
	pc_keyb_clear();
	EXPECT_EQ(pc_keyb_read(), 0);
}

const kbdc8042_interface at_kbdc = { 1, gate_a20, kbd_interrupt };

TEST_F(PCKeyboard, ControllerCommands)
{
	kbdc8042_init(&at_kbdc);
	EXPECT_EQ(a20, (std::vector<int>{ 1 }));
	// self test answers 0x55 through the data port
	kbdc8042_8_w(4, 0xaa);
	EXPECT_EQ(kbdc8042_8_r(4) & 0x03, 0x03);
	EXPECT_EQ(kbdc8042_8_r(0), 0x55);
	EXPECT_EQ(kbd_irq, (std::vector<int>{ 1, 0 }));
	// A20 through the output port: a change calls back, the same bit again does not
	kbdc8042_8_w(4, 0xd1);
	kbdc8042_8_w(0, 0xfc);
	kbdc8042_8_w(4, 0xd1);
	kbdc8042_8_w(0, 0xfd);
	EXPECT_EQ(a20, (std::vector<int>{ 1, 0 }));
	kbdc8042_8_w(4, 0xd0);
	EXPECT_EQ(kbdc8042_8_r(0), 0xfd);
	// keyboard bytes wait while one is unread
	pc_keyboard_command_w(0xee);
	pc_keyboard_command_w(0xfe);
	kbdc8042_8_w(4, 0xc0);
	EXPECT_EQ(kbdc8042_8_r(0), 0xa0);
	EXPECT_EQ(kbdc8042_8_r(0), 0xee);
	EXPECT_EQ(kbdc8042_8_r(4) & 0x01, 1); // 0x00 waits in the buffer
	kbdc8042_8_r(1);                       // port 0x61 drops the received flag
	EXPECT_EQ(kbdc8042_8_r(4) & 0x01, 0);
	EXPECT_EQ(kbdc8042_8_r(0), 0x00);
	// 0xFE pulses CPU 0's reset and opens the gate
	run_for_us(10);
	cpunum_set_info_int(0, CPUINFO_INT_PC, 0x1234);
	kbdc8042_8_w(4, 0xfe);
	run_for_us(10);
	EXPECT_EQ(a20, (std::vector<int>{ 1, 0, 1 }));
	EXPECT_LT(cpunum_get_info_int(0, CPUINFO_INT_PC), 0x1234);
}

} // namespace
