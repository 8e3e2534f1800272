// The HuC6280 frame: reset, cycle charging and speed, the mapper and its penalty window,
// fetches across pages, interrupt entry and priority, the timer and interrupt ports,
// the I/O buffer, info answers, save states and two CPUs.
#include <cstring>
#include <string>
#include <vector>

#include "h6280test.h"
#include "state.h"
#include "tempdir.h"

using namespace h6280test;

namespace {

// One CPU with logical page n mapped to bank n, so that logical and physical addresses
// agree below 0x10000: zero page at 0x2000, stack at 0x2100, vectors at 0xFFF6.
class H6280 : public ::testing::Test
{
protected:
	explicit H6280(int cpus = 1) : f(cpus)
	{
		f.start();
		for (int cpu = 0; cpu < cpus; cpu++)
			for (int page = 0; page < 8; page++)
				f.set_mmr(page, uint8_t(page), cpu);
	}

	void vector(uint16_t address, uint16_t target)
	{
		f.poke(address, { uint8_t(target), uint8_t(target >> 8) });
	}

	// NOPs at each interrupt handler, then RTI.
	void handlers()
	{
		const uint16_t targets[] = { 0x6000, 0x6100, 0x6200, 0x6300, 0x6400 };
		const uint16_t vectors[] = { 0xfff6, 0xfff8, 0xfffa, 0xfffc, 0xfffe };
		for (int i = 0; i < 5; i++)
		{
			vector(vectors[i], targets[i]);
			f.poke(targets[i], { 0xea, 0x40 });
		}
	}

	cpu_fixture f;
};

class H6280Two : public H6280
{
protected:
	H6280Two() : H6280(2) {}
};

TEST_F(H6280, ResetLoadsVectorThroughBankZeroAndSetsDefaults)
{
	f.poke(0x1ffe, { 0x34, 0x12 });
	f.set_mmr(7, 0x55);
	f.edit([](h6280_context &c) { c.a = 0x77; c.timer_value = 99; c.irq_state[0] = 1; });
	f.m.reset_cpu();
	const h6280_context c = f.context();
	EXPECT_EQ(c.pc.d, 0x1234u);
	EXPECT_EQ(c.p, 0x14);
	EXPECT_EQ(c.sp.d, 0x1ffu);
	EXPECT_EQ(c.a, 0);
	EXPECT_EQ(c.mmr[7], 0);
	EXPECT_EQ(c.clocks_per_cycle, 3);
	EXPECT_EQ(c.timer_load, 0x20000);
	EXPECT_EQ(c.timer_value, 0);
	EXPECT_EQ(c.irq_state[0], 0);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_SP), 0xff);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_PC), 0x1234);
}

TEST_F(H6280, CyclesCountInputClocksAndRunTheTimerDown)
{
	f.code(0x0400, { 0xea, 0xd4, 0xea, 0x54, 0xea });
	EXPECT_EQ(f.step(), 6);                       // NOP at low speed, budget of 1 overrun
	EXPECT_EQ(f.context().timer_value, -6);
	EXPECT_EQ(f.step(), 9);                       // CSH charged at the old speed
	EXPECT_EQ(f.step(), 2);                       // NOP at high speed
	EXPECT_EQ(f.step(), 3);                       // CSL charged at high speed
	EXPECT_EQ(f.step(), 6);
	EXPECT_EQ(f.context().timer_value, -26);
}

TEST_F(H6280, TranslationFollowsTheMappingRegisters)
{
	f.set_mmr(7, 0x80);
	f.set_mmr(1, 0xf8);
	cpuintrf_push_context(0);
	EXPECT_EQ(h6280_translate_address(0xe123), 0x100123u);
	EXPECT_EQ(h6280_translate_address(0x2000), 0x1f0000u);
	uint32_t address = 0xe123;
	EXPECT_EQ(h6280_translate(ADDRESS_SPACE_PROGRAM, &address), 1);
	EXPECT_EQ(address, 0x100123u);
	address = 0xe123;
	h6280_translate(ADDRESS_SPACE_IO, &address);
	EXPECT_EQ(address, 0xe123u);
	cpuintrf_pop_context();
}

// Data accesses to physical 0x1FE000-0x1FE7FF cost a cycle more; zero page and stack never.
TEST_F(H6280, PenaltyWindowIsPhysical)
{
	struct penalty_case
	{
		uint8_t bank;
		uint16_t logical;
		std::vector<uint8_t> code;
		int cycles;
	};
	const penalty_case cases[] = {
		{ 0xff, 0x4000, { 0xad, 0x00, 0x40 }, 6 },          // LDA abs at 0x1FE000
		{ 0xff, 0x47ff, { 0xad, 0xff, 0x47 }, 6 },          // 0x1FE7FF
		{ 0xff, 0x4800, { 0xad, 0x00, 0x48 }, 5 },          // 0x1FE800
		{ 0xfe, 0x4000, { 0xad, 0x00, 0x40 }, 5 },          // 0x1FC000
		{ 0xff, 0x4000, { 0xfe, 0x00, 0x40 }, 9 },          // INC abs,X: read and write
		{ 0xff, 0x4000, { 0x93, 0x01, 0x00, 0x40 }, 9 },    // TST #,abs
		{ 0xff, 0x4000, { 0x9c, 0x00, 0x40 }, 6 },          // STZ abs
	};
	for (const penalty_case &c : cases)
	{
		SCOPED_TRACE(c.cycles);
		f.set_mmr(2, c.bank);
		f.high_speed();
		f.set_reg(H6280_X, 0);
		for (size_t i = 0; i < c.code.size(); i++)
			f.poke(0x0400 + uint32_t(i), { c.code[i] });
		f.m.set_pc(0x0400);
		EXPECT_EQ(f.step(), c.cycles);
	}
	// the zero page mapped into the window: no penalty; the same byte by address: one
	f.set_mmr(1, 0xff);
	f.poke(0x1fe000, { 0x5a });
	f.code(0x0400, { 0xa5, 0x00, 0xad, 0x00, 0x20, 0x64, 0x00, 0x48 });
	EXPECT_EQ(f.step(), 4);
	EXPECT_EQ(f.a(), 0x5a);
	EXPECT_EQ(f.step(), 6);
	EXPECT_EQ(f.step(), 4);                       // STZ zp
	EXPECT_EQ(f.step(), 3);                       // PHA to the stack in the window
	EXPECT_EQ(f.peek(0x1fe1ff), 0x5a);
}

// Operand bytes past the end of a page come through the next page's mapping, and
// execution that runs into the next page runs what that page's bank holds.
TEST_F(H6280, FetchesFollowTheMappingAcrossPages)
{
	f.set_mmr(1, 0x40);                           // logical 0x2000 -> physical 0x80000
	f.poke(0x1ffe, { 0xad, 0x34 });               // LDA $xx34 with its high byte in the next page
	f.poke(0x80000, { 0x56, 0xa9, 0x99 });        // ... 0x56, then LDA #$99
	f.poke(0x5634, { 0x42 });
	f.poke(0x2000, { 0x11 });                     // what bank 1 would have held
	f.m.set_pc(0x1ffe);
	f.step();
	EXPECT_EQ(f.a(), 0x42);
	EXPECT_EQ(f.pc(), 0x2001);
	f.step();
	EXPECT_EQ(f.a(), 0x99);

}

// An operand and then code in memory the opcode window cannot reach (a read handler
// with no RAM behind it): fetched through the memory system.
TEST(H6280Handlers, FetchesFromHandlerMemoryGoThroughTheMemorySystem)
{
	cpu_fixture f(1, 0x100000);
	f.start();
	static const uint8_t handler_code[] = { 0x3c, 0xea, 0xa9, 0x7e };
	memory_install_read8_handler(0, ADDRESS_SPACE_PROGRAM, 0x1e0000, 0x1e1fff, 0, 0,
	                             [](offs_t offset) -> uint8_t { return offset < sizeof(handler_code) ? handler_code[offset] : 0xea; },
	                             "handler_code");
	f.set_mmr(2, 2);
	f.set_mmr(3, 0xf0);                           // logical 0x6000 -> physical 0x1E0000
	f.poke(0x5fff, { 0xa9 });                     // LDA # with its operand in the handler page
	f.m.set_pc(0x5fff);
	f.step();
	EXPECT_EQ(f.a(), 0x3c);
	f.step();
	f.step();
	EXPECT_EQ(f.a(), 0x7e);
	EXPECT_EQ(f.pc(), 0x6004);
}

TEST_F(H6280, IrqBetweenCallsIsEnteredAfterTheNextInstruction)
{
	static std::vector<int> acknowledged;
	acknowledged.clear();
	cpu_set_irq_callback(0, [](int line) { acknowledged.push_back(line); return 0; });
	handlers();
	f.set_reg(H6280_P, H6280_D);                  // I clear, D set
	f.code(0x0400, { 0xea, 0xea });
	f.set_input_line(H6280_IRQ1, LINE_ASSERT);
	EXPECT_EQ(f.step(), 6 + 21);
	EXPECT_EQ(f.pc(), 0x6100);
	EXPECT_EQ(f.p(), H6280_I);
	EXPECT_EQ(f.s(), 0xfc);
	EXPECT_EQ(f.peek(0x21ff), 0x04);
	EXPECT_EQ(f.peek(0x21fe), 0x01);
	EXPECT_EQ(f.peek(0x21fd), H6280_D);           // B cleared in the pushed p
	EXPECT_EQ(acknowledged, std::vector<int>{ H6280_IRQ1 });
}

// A line raised by a memory handler during an instruction: the check comes after the
// instruction that follows.
TEST_F(H6280, IrqRaisedDuringAnInstructionWaitsOneMore)
{
	handlers();
	memory_install_write8_handler(0, ADDRESS_SPACE_PROGRAM, 0x1ff000, 0x1ff000, 0, 0,
	                              [](offs_t, uint8_t) {
		                              cpu_info_value v;
		                              v.i = 1;
		                              h6280_set_info(CPUINFO_INT_INPUT_STATE + H6280_IRQ1, &v);
	                              },
	                              "raise_irq1");
	f.set_mmr(7, 0xff);
	f.poke(0x1ffff8, { 0x00, 0x61 });             // IRQ1 vector in the remapped page 7
	f.set_reg(H6280_P, 0);
	f.code(0x0400, { 0x8d, 0x00, 0xf0, 0xea, 0xea });   // STA $F000, NOP, NOP
	f.step();
	EXPECT_EQ(f.pc(), 0x0403);
	f.step();
	EXPECT_EQ(f.pc(), 0x6100);
}

// The timer and interrupt ports where the boards map them: a timer of 1024 clocks
// interrupts a waiting loop once per period, and the handler acknowledges it.
TEST_F(H6280, TimerInterruptsThroughThePorts)
{
	memory_install_write8_handler(0, ADDRESS_SPACE_PROGRAM, 0x1fec00, 0x1fec01, 0, 0, H6280_timer_w, "H6280_timer_w");
	memory_install_write8_handler(0, ADDRESS_SPACE_PROGRAM, 0x1ff400, 0x1ff403, 0, 0, H6280_irq_status_w, "H6280_irq_status_w");
	memory_install_read8_handler(0, ADDRESS_SPACE_PROGRAM, 0x1ff400, 0x1ff403, 0, 0, H6280_irq_status_r, "H6280_irq_status_r");
	f.set_mmr(7, 0xff);
	f.poke(0x1ffffa, { 0x00, 0x62 });             // timer vector
	f.poke(0x6200, { 0x8d, 0x03, 0xf4,            // STA $F403: acknowledge
	                 0xe6, 0x10,                  // INC $10
	                 0x40 });                     // RTI
	f.code(0x0400, { 0xa9, 0x00, 0x8d, 0x00, 0xec,  // reload 0: 1024 clocks
	                 0xa9, 0x01, 0x8d, 0x01, 0xec,  // start
	                 0x58,                          // CLI
	                 0x80, 0xfe });                 // BRA *
	f.m.run_cycles(10 * 1024 + 100);
	const int count = f.peek(0x2010);
	EXPECT_GE(count, 9);
	EXPECT_LE(count, 10);
	EXPECT_EQ(f.context().irq_state[H6280_IRQT], 0);
	cpuintrf_push_context(0);
	EXPECT_EQ(H6280_irq_status_r(3) & 7, 0);
	cpuintrf_pop_context();
}

TEST_F(H6280, IrqWaitsWhileIAndCliArmsACheck)
{
	handlers();
	f.set_reg(H6280_P, H6280_I);
	f.code(0x0400, { 0xea, 0xea, 0x58, 0xea, 0xea });
	f.set_input_line(H6280_IRQ1, LINE_ASSERT);
	f.step();
	f.step();
	EXPECT_EQ(f.pc(), 0x0402);                    // not entered while I is set
	f.step();                                     // CLI: the pending check fires at once
	EXPECT_EQ(f.pc(), 0x6100);

	// no check pending at the CLI (the line was already asserted): it arms one
	f.set_reg(H6280_P, H6280_I);
	f.code(0x0500, { 0x58, 0xea, 0xea });
	f.step();
	EXPECT_EQ(f.pc(), 0x0501);
	f.step();
	EXPECT_EQ(f.pc(), 0x6100);
}

TEST_F(H6280, SourcesAreTakenInPriorityOrder)
{
	handlers();
	f.set_reg(H6280_P, 0);
	f.code(0x0400, { 0xea, 0xea, 0xea, 0xea, 0xea, 0xea, 0xea, 0xea, 0xea, 0xea, 0xea, 0xea });
	f.set_input_line(H6280_IRQ2, LINE_ASSERT);
	f.set_input_line(H6280_IRQ1, LINE_ASSERT);
	f.set_input_line(H6280_IRQT, LINE_ASSERT);
	f.set_input_line(LINE_NMI, LINE_ASSERT);
	std::vector<uint16_t> entered;
	for (int i = 0; i < 40 && entered.size() < 4; i++)
	{
		f.step();
		const uint16_t pc = f.pc();
		if ((pc & 0xf0ff) == 0x6000)
		{
			entered.push_back(pc);
			if (pc == 0x6100)
				f.set_input_line(H6280_IRQ1, LINE_CLEAR);
			if (pc == 0x6000)
				f.set_input_line(H6280_IRQ2, LINE_CLEAR);
			if (pc == 0x6200)
				f.set_input_line(H6280_IRQT, LINE_CLEAR);
		}
	}
	EXPECT_EQ(entered, (std::vector<uint16_t>{ 0x6300, 0x6200, 0x6100, 0x6000 }));
}

TEST_F(H6280, MaskBlocksItsSourceOnly)
{
	handlers();
	f.set_reg(H6280_P, 0);
	f.set_reg(H6280_IRQ_MASK, 0x01);
	f.code(0x0400, { 0xea, 0xea });
	f.set_input_line(H6280_IRQ2, LINE_ASSERT);
	f.step();
	EXPECT_EQ(f.pc(), 0x0401);
	f.set_input_line(H6280_IRQ1, LINE_ASSERT);
	f.step();
	EXPECT_EQ(f.pc(), 0x6100);

	// the NMI: asserting twice enters once; clearing does nothing
	f.set_reg(H6280_P, 0);
	f.set_input_line(H6280_IRQ1, LINE_CLEAR);
	f.code(0x0500, { 0xea, 0xea });
	f.set_input_line(LINE_NMI, LINE_ASSERT);
	f.set_input_line(LINE_NMI, LINE_CLEAR);
	f.set_input_line(LINE_NMI, LINE_ASSERT);
	f.step();
	EXPECT_EQ(f.pc(), 0x6300);
	EXPECT_EQ(f.context().nmi_state, 0);
}

TEST_F(H6280, TimerExpiryKeepsThePeriodRemainder)
{
	f.code(0x0400, { 0xea, 0xea });
	f.edit([](h6280_context &c) {
		c.timer_status = 1;
		c.timer_load = 1024;
		c.timer_value = -5000 + 6;
	});
	f.step();
	h6280_context c = f.context();
	EXPECT_EQ(c.timer_value, 120);
	EXPECT_EQ(c.irq_state[H6280_IRQT], 1);
	EXPECT_EQ(c.irq_pending, 1);
}

// A stopped timer keeps counting down for as long as the machine runs; a period that
// is not positive (from a crafted state) still ends the reload.
TEST_F(H6280, TimerCounterCannotOverflowOrLoop)
{
	f.code(0x0400, { 0xea, 0xea, 0xea });
	f.edit([](h6280_context &c) { c.timer_value = INT32_MIN + 2; });
	f.step();
	EXPECT_EQ(f.context().timer_value, int64_t(INT32_MIN) - 4);
	f.edit([](h6280_context &c) {
		c.timer_status = 1;
		c.timer_load = 0;
		c.timer_value = -3000;
	});
	f.step();
	EXPECT_GT(f.context().timer_value, 0);
	EXPECT_EQ(f.context().irq_state[H6280_IRQT], 1);
}

TEST_F(H6280, TimerPort)
{
	cpuintrf_push_context(0);
	h6280_context c;
	auto now = [&c]() { h6280_get_context(&c); return c; };

	H6280_timer_w(0, 0x00);
	EXPECT_EQ(now().timer_load, 1024);
	EXPECT_EQ(c.timer_value, 1024);
	H6280_timer_w(0, 0x7f);
	EXPECT_EQ(now().timer_load, 131072);
	H6280_timer_w(0, 0xff);
	EXPECT_EQ(now().timer_load, 131072);
	EXPECT_EQ(c.io_buffer, 0xff);

	// start reloads a stopped timer only
	c.timer_value = 7;
	h6280_set_context(&c);
	H6280_timer_w(1, 0x01);
	EXPECT_EQ(now().timer_value, 131072);
	EXPECT_EQ(c.timer_status, 1);
	c.timer_value = 7;
	h6280_set_context(&c);
	H6280_timer_w(1, 0x01);
	EXPECT_EQ(now().timer_value, 7);
	H6280_timer_w(1, 0x00);
	EXPECT_EQ(now().timer_status, 0);
	EXPECT_EQ(c.timer_value, 7);

	// offsets are compared exactly
	H6280_timer_w(2, 0x01);
	EXPECT_EQ(now().timer_status, 0);
	EXPECT_EQ(c.io_buffer, 0x01);

	c.timer_value = 5000;
	c.io_buffer = 0x80;
	h6280_set_context(&c);
	EXPECT_EQ(H6280_timer_r(0), 0x84);
	c.timer_value = -1024;
	c.io_buffer = 0x00;
	h6280_set_context(&c);
	EXPECT_EQ(H6280_timer_r(1), 0x7f);
	cpuintrf_pop_context();
}

TEST_F(H6280, InterruptPort)
{
	cpuintrf_push_context(0);
	h6280_context c;
	auto now = [&c]() { h6280_get_context(&c); return c; };

	H6280_irq_status_w(2, 0xff);
	EXPECT_EQ(now().irq_mask, 7);
	EXPECT_EQ(c.io_buffer, 0xff);
	EXPECT_EQ(c.irq_pending, 2);
	EXPECT_EQ(H6280_irq_status_r(2), 0xff);
	EXPECT_EQ(H6280_irq_status_r(6), 0xff);       // offsets taken modulo 4

	// acknowledge with no timer interrupt: only the buffer changes
	c.irq_pending = 0;
	h6280_set_context(&c);
	H6280_irq_status_w(3, 0x12);
	EXPECT_EQ(now().io_buffer, 0x12);
	EXPECT_EQ(c.irq_pending, 0);

	c.irq_state[H6280_IRQ1] = 1;
	c.irq_state[H6280_IRQ2] = 0;
	c.irq_state[H6280_IRQT] = 1;
	c.io_buffer = 0x00;
	h6280_set_context(&c);
	EXPECT_EQ(H6280_irq_status_r(3), 0x06);
	H6280_irq_status_w(3, 0x00);
	EXPECT_EQ(now().irq_state[H6280_IRQT], 0);
	EXPECT_EQ(c.irq_pending, 2);
	EXPECT_EQ(H6280_irq_status_r(0), 0x00);

	h6280io_set_buffer(0x5c);
	EXPECT_EQ(h6280io_get_buffer(), 0x5c);
	EXPECT_EQ(H6280_irq_status_r(1), 0x5c);
	cpuintrf_pop_context();
}

TEST_F(H6280, InfoAnswers)
{
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM), 21);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO), 2);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_MAX_CYCLES), 393233);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_LOGADDR_WIDTH + ADDRESS_SPACE_PROGRAM), 16);
	EXPECT_STREQ(cputype_get_info_string(CPU_H6280, CPUINFO_STR_NAME), "HuC6280");
	EXPECT_STREQ(cputype_get_info_string(CPU_H6280, CPUINFO_STR_CORE_FAMILY), "Hudsonsoft 6280");
	f.set_reg(H6280_P, 0x14);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "...B.I..");
	f.set_reg(H6280_P, 0x20);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "..R.....");
	f.set_reg(H6280_IRQ_MASK, 0x05);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + H6280_IRQ_MASK), "IM:05");
	f.set_input_line(H6280_IRQ2, LINE_ASSERT);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + H6280_IRQ2_STATE), "IRQ2:1");
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + H6280_IRQ2), 1);
}

TEST_F(H6280, SaveStateRoundTripsMappingAndTimer)
{
	EXPECT_NE(f.m.cpu_state_items().size(), 0u);
	f.code(0x0400, { 0xea, 0xea, 0xea, 0xea });
	f.edit([](h6280_context &c) {
		c.mmr[5] = 0xab;
		c.timer_status = 1;
		c.timer_load = 4096;
		c.timer_value = 3000;
		c.io_buffer = 0x3c;
		c.clocks_per_cycle = 1;
	});
	f.step();
	const h6280_context saved = f.context();
	const std::vector<uint8_t> image = f.m.save_cpu_state();
	f.step();
	f.step();
	f.edit([](h6280_context &c) { c.mmr[5] = 0; c.timer_value = 1; c.clocks_per_cycle = 3; });
	f.m.load_cpu_state(image);
	const h6280_context back = f.context();
	EXPECT_EQ(back.mmr[5], 0xab);
	EXPECT_EQ(back.timer_value, saved.timer_value);
	EXPECT_EQ(back.timer_load, 4096);
	EXPECT_EQ(back.timer_status, 1);
	EXPECT_EQ(back.io_buffer, 0x3c);
	EXPECT_EQ(back.clocks_per_cycle, 1);
	EXPECT_EQ(back.pc.w.l, saved.pc.w.l);
	EXPECT_EQ(f.step(), 2);
}

TEST_F(H6280, CraftedSpeedFactorIsRefused)
{
	temp_dir dir("h6280state");
	const std::string path = dir.file("state.sta");
	f.edit([](h6280_context &c) { c.clocks_per_cycle = 0; });
	ASSERT_TRUE(f.m.save_state_file(path));
	f.edit([](h6280_context &c) { c.clocks_per_cycle = 3; });
	EXPECT_FALSE(f.m.load_state_file(path));
	EXPECT_EQ(f.context().clocks_per_cycle, 3);
}

TEST_F(H6280Two, TwoCpusKeepSeparateContexts)
{
	f.poke(0x0400, { 0xa9, 0x11, 0x53, 0x20, 0xd4, 0xea, 0xea }, 0);   // LDA #$11, TAM #$20, CSH, NOP, NOP
	f.poke(0x0400, { 0xa9, 0x22, 0xea, 0xea, 0xea, 0xea }, 1);
	f.m.set_pc(0x0400, 0);
	f.m.set_pc(0x0400, 1);
	cpuintrf_push_context(1);
	h6280io_set_buffer(0x99);
	cpuintrf_pop_context();
	for (int i = 0; i < 4; i++)
	{
		f.step(0);
		f.step(1);
	}
	const h6280_context c0 = f.context(0), c1 = f.context(1);
	EXPECT_EQ(c0.a, 0x11);
	EXPECT_EQ(c1.a, 0x22);
	EXPECT_EQ(c0.mmr[5], 0x11);
	EXPECT_EQ(c1.mmr[5], 5);
	EXPECT_EQ(c0.clocks_per_cycle, 1);
	EXPECT_EQ(c1.clocks_per_cycle, 3);
	EXPECT_EQ(c0.io_buffer, 0);
	EXPECT_EQ(c1.io_buffer, 0x99);
	EXPECT_EQ(f.step(0), 2);
	EXPECT_EQ(f.step(1), 6);
}

}   // namespace
