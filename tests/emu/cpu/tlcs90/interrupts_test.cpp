// Interface, interrupts and on-chip registers: info answers of the four variants, input
// lines, priority, the delay after EI, the NMI, the 8-bit and 16-bit timers and TRUN,
// ports, two CPUs with running timers, and save states.
#include "t90test.h"

#include <string>

#include "cpuint.h"
#include "tempdir.h"
#include "timer.h"

namespace {

constexpr uint16_t INTEL = 0xFFE6, INTEH = 0xFFE7, TREG0 = 0xFFD4, TREG1 = 0xFFD5, TCLK = 0xFFD8, TMOD = 0xFFDA, TRUN = 0xFFDB;
constexpr uint16_t TREG5L = 0xFFE2, T4MOD = 0xFFE4;

// One timer tick is 8 clocks of the 4 MHz CPU: 2 microseconds.
void advance_ticks(int ticks)
{
	const attotime step = { 0, 2000000000000LL * ticks };
	timer_advance_to(attotime_add(timer_get_time(), step));
}

int word_at(flat_machine &m, uint32_t address, int cpu = 0) { return m.peek8(address, cpu) | (m.peek8(address + 1, cpu) << 8); }

}   // namespace

TEST_F(T90Test, InfoAnswersOfTheVariants)
{
	machine();
	const struct { int type; const char *name; } variants[] = {
		{ CPU_TMP90840, "TMP90840" }, { CPU_TMP90841, "TMP90841" }, { CPU_TMP91640, "TMP91640" }, { CPU_TMP91641, "TMP91641" },
	};
	for (const auto &v : variants)
	{
		EXPECT_STREQ(cputype_get_info_string(v.type, CPUINFO_STR_NAME), v.name);
		EXPECT_STREQ(cputype_get_info_string(v.type, CPUINFO_STR_CORE_FAMILY), "Toshiba TLCS-90");
		EXPECT_NE(cputype_get_info_fct(v.type, CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_PROGRAM), nullptr);
		EXPECT_EQ(cputype_get_info_fct(v.type, CPUINFO_PTR_EXECUTE), cputype_get_info_fct(CPU_TMP90840, CPUINFO_PTR_EXECUTE));
	}
	EXPECT_EQ(m->get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM), 20);
	EXPECT_EQ(m->get_info(CPUINFO_INT_MAX_INSTRUCTION_BYTES), 6);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_LINES), 1);
	EXPECT_EQ(cputype_get_info_fct(CPU_TMP90840, CPUINFO_PTR_DISASSEMBLE), nullptr);
	prepare(0x1234, { { T90_AF, 0x12F5 }, { T90_BC, 0xB0C0 }, { T90_IX, 0x1111 } });
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "SZIH.P.C");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + T90_B), "~B:B0");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + T90_BC), "BC:B0C0");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + T90_IX), "IX:1111");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + T90_PC), "PC:1234");
	EXPECT_EQ(reg(T90_A), 0x12);
	// burn rounds up to multiples of 4
	auto burn = reinterpret_cast<int (*)(int)>(cputype_get_info_fct(CPU_TMP90840, CPUINFO_PTR_BURN));
	t90_icount = 100;
	EXPECT_EQ(burn(5), 8);
	EXPECT_EQ(burn(4), 4);
	EXPECT_EQ(t90_icount, 88);
}

TEST_F(T90Test, InputLineZeroNeedsInteAndI)
{
	machine();
	// EI; NOP; NOP: the request is taken before the second NOP, not the first
	run_code({ 0x03, 0x00, 0x00, 0x00 }, {}, 0);
	write_register(INTEH, 0x04);
	m->set_input_line(T90_LINE_INT0, 1);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + T90_LINE_INT0), 8);
	EXPECT_EQ(reg(T90_PC), CODE);
	EXPECT_EQ(m->run_cycles(1), 4);      // EI
	EXPECT_EQ(m->run_cycles(1), 4);      // NOP: I becomes 1 after it
	EXPECT_EQ(reg(T90_PC), CODE + 2);
	EXPECT_EQ(m->run_cycles(1), 44);     // acceptance (40) and the handler's NOP
	EXPECT_EQ(reg(T90_PC), 0x0029);
	EXPECT_EQ(word_at(*m, STACK - 2), CODE + 2);
	EXPECT_EQ(word_at(*m, STACK - 4) & 0x20, 0x20);   // the stacked F holds I
	EXPECT_EQ(reg(T90_AF) & 0x20, 0);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + T90_LINE_INT0), 0);

	// without its enable bit the request stays pending
	run_code({ 0x03, 0x00, 0x00, 0x00 }, {}, 0);
	write_register(INTEH, 0x00);
	m->set_input_line(T90_LINE_INT0, 0);
	m->set_input_line(T90_LINE_INT0, 1);
	m->run_cycles(12);
	EXPECT_EQ(reg(T90_PC), CODE + 3);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + T90_LINE_INT0), 8);
}

TEST_F(T90Test, LowerRequestBitFirstAndNmiBeforeAll)
{
	machine();
	run_code({ 0x03, 0x00, 0x00, 0x00 }, {}, 0);
	write_register(INTEH, 0x04);
	write_register(INTEL, 0x10);             // request bit 9: input line 1
	m->set_input_line(T90_LINE_INT1, 1);
	m->set_input_line(T90_LINE_INT0, 1);
	m->run_cycles(1);
	m->run_cycles(1);
	m->run_cycles(1);
	EXPECT_EQ(reg(T90_PC), 0x0029);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + T90_LINE_INT1), 0x200);

	// the NMI is taken at once, with I clear, before the pending line 1
	m->set_input_line(LINE_NMI, 1);
	EXPECT_EQ(reg(T90_PC), T90_NMI_VECTOR);
	EXPECT_EQ(word_at(*m, STACK - 6), 0x0029);
	// an entry between execute calls is charged at the start of the next one
	EXPECT_EQ(m->run_cycles(1), 40);
	EXPECT_EQ(reg(T90_PC), T90_NMI_VECTOR);
	m->set_input_line(LINE_NMI, 0);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + T90_LINE_INT1), 0x200);
}

TEST_F(T90Test, Timer0EightBitModeAndTimer1OnItsMatches)
{
	machine();
	run_code({ 0x03, 0x00 }, {}, 0);
	write_register(TREG0, 3);
	write_register(TREG1, 2);
	write_register(TCLK, 0x01);                // timer 0: select 1; timer 1: select 0
	write_register(TMOD, 0x00);
	write_register(INTEH, 0x02);               // request bit 4: timer 0
	write_register(TRUN, 0x21);
	m->run_cycles(1);
	m->run_cycles(1);                          // EI done: I set
	const uint16_t pc = uint16_t(reg(T90_PC));
	advance_ticks(2);
	EXPECT_EQ(reg(T90_PC), pc);
	advance_ticks(1);                          // 24 CPU clocks: the handler at 0x0030
	EXPECT_EQ(reg(T90_PC), 0x0030);
	EXPECT_EQ(word_at(*m, STACK - 2), pc);

	// the entry made between calls is charged at the start of the next call
	EXPECT_EQ(m->run_cycles(1), 40);

	// timer 1 counts timer 0's matches: with TREG1 = 2 it requests bit 5 every 6 ticks
	// (a new machine: timers are armed at the CPU's time, which the test machine keeps at 0)
	m->stop();
	delete m;
	machine();
	run_code({ 0x03, 0x00, 0xC8, 0xFE }, {}, 2);
	write_register(TREG0, 3);
	write_register(TREG1, 2);
	write_register(TCLK, 0x01);
	write_register(INTEH, 0x01);               // request bit 5 only
	write_register(TRUN, 0x23);
	advance_ticks(5);
	EXPECT_EQ(reg(T90_PC), CODE + 2);
	advance_ticks(1);
	EXPECT_EQ(reg(T90_PC), 0x0038);
}

TEST_F(T90Test, Timer4MatchesTreg5EveryTenTicks)
{
	machine();
	run_code({ 0x03, 0x00, 0xC8, 0xFE }, {}, 0);   // EI; NOP; JR $
	m->poke8(0x0060, 0x1F);                    // the handler: RETI
	write_register(TREG5L, 10);
	write_register(T4MOD, 0x05);               // select 1, cleared on the TREG5 match
	write_register(INTEL, 0x08);               // request bit 10
	write_register(TRUN, 0x30);
	m->run_cycles(1);
	m->run_cycles(1);
	for (int round = 0; round < 3; round++)
	{
		advance_ticks(9);
		EXPECT_EQ(reg(T90_PC), CODE + 2) << round;
		advance_ticks(1);
		EXPECT_EQ(reg(T90_PC), 0x0060) << round;
		EXPECT_EQ(m->run_cycles(41), 40 + 28); // the entry's cycles, then RETI back to the loop
		EXPECT_EQ(reg(T90_PC), CODE + 2);
	}
}

TEST_F(T90Test, TrunStartsAndStopsTimersWithTheirMessages)
{
	machine();
	run_code({ 0x00 }, {}, 0);
	write_register(TCLK, 0x01);
	write_register(TRUN, 0x21);
	EXPECT_NE(m->log.find("1000: CPU Timer 0 started at 500000.000000 Hz\n"), std::string::npos) << m->log;
	write_register(TRUN, 0x23);
	EXPECT_NE(m->log.find("1000: CPU Timer 1 clocked by Timer 0 match signal\n"), std::string::npos) << m->log;
	EXPECT_EQ(m->log.find("CPU Timer 0 stopped"), std::string::npos);
	write_register(TMOD, 0x04);                // timer 1 in mode 1
	write_register(TRUN, 0x00);
	write_register(TRUN, 0x22);
	EXPECT_NE(m->log.find("1000: CPU Timer 1 clocked by Timer 0 overflow signal\n"), std::string::npos) << m->log;
	m->log.clear();
	write_register(TRUN, 0x00);
	int stops = 0;
	for (size_t pos = m->log.find("stopped"); pos != std::string::npos; pos = m->log.find("stopped", pos + 1))
		stops++;
	EXPECT_EQ(stops, 5) << m->log;
	write_register(T4MOD, 0x03);
	write_register(TRUN, 0x30);
	EXPECT_NE(m->log.find("1000: CPU Timer 4, unsupported T4MOD = 3\n"), std::string::npos) << m->log;
}

TEST_F(T90Test, PortsAndBankRegisters)
{
	machine();
	run_code({ 0x00 }, {}, 0);
	for (int i = 0; i < 0x10000; i++)
		m->io[0][i] = 0xFF;
	cpuintrf_push_context(0);
	// P5 reads the port input & 0x3F, never what was written
	program_write_byte_8(0xFFCA, 0x00);
	EXPECT_EQ(program_read_byte_8(0xFFCA), 0x3F);
	// P4 with P4CR = 0x0F: stored, no output
	m->io[0][0xFFC8] = 0x00;
	program_write_byte_8(0xFFC9, 0x0F);
	program_write_byte_8(0xFFC8, 0xFF);
	EXPECT_EQ(m->io[0][0xFFC8], 0x00);
	EXPECT_EQ(program_read_byte_8(0xFFC8), 0x0F);
	// P8 with P8CR bit 3 clear: only data & 0x08 goes out
	program_write_byte_8(0xFFD0, 0x0F);
	EXPECT_EQ(m->io[0][0xFFD0], 0x08);
	// P3 mixes stored output bits with input bits
	m->io[0][0xFFC6] = 0x00;
	program_write_byte_8(0xFFC6, 0xFF);
	EXPECT_EQ(m->io[0][0xFFC6], 0x6C);
	m->io[0][0xFFC6] = 0xFF;
	EXPECT_EQ(program_read_byte_8(0xFFC6), 0xFF);
	// BX reads with its high nibble set
	program_write_byte_8(0xFFEC, 0x05);
	EXPECT_EQ(program_read_byte_8(0xFFEC), 0xF5);
	cpuintrf_pop_context();
}

TEST_F(T90Test, TwoCpusWithRunningTimersKeepSeparateState)
{
	machine(2);
	for (int cpu = 0; cpu < 2; cpu++)
	{
		run_code({ 0x03, 0x00, 0xC8, 0xFE }, { { T90_SP, cpu == 0 ? 0xF000 : 0xE000 } }, 0, cpu);
		write_register(TREG0, uint8_t(cpu == 0 ? 3 : 5), cpu);
		write_register(TCLK, 0x01, cpu);
		write_register(INTEH, 0x02, cpu);
		write_register(TRUN, 0x21, cpu);
		m->run_cycles(1, cpu);
		m->run_cycles(1, cpu);
	}
	advance_ticks(3);
	EXPECT_EQ(reg(T90_PC, 0), 0x0030);
	EXPECT_EQ(reg(T90_PC, 1), CODE + 2);
	EXPECT_EQ(word_at(*m, 0xEFFE, 0), CODE + 2);
	EXPECT_EQ(word_at(*m, 0xDFFE, 1), 0);
	advance_ticks(2);
	EXPECT_EQ(reg(T90_PC, 1), 0x0030);
	EXPECT_EQ(reg(T90_SP, 1), 0xDFFC);
	EXPECT_EQ(word_at(*m, 0xDFFE, 1), CODE + 2);
	EXPECT_EQ(reg(T90_SP, 0), 0xEFFC);
	EXPECT_EQ(word_at(*m, 0xDFFE, 0), 0);
}

TEST_F(T90Test, StateRestoresRegistersOnChipRegistersAndTimers)
{
	machine();
	run_code({ 0x03, 0x00, 0xC8, 0xFE }, { { T90_BC, 0x1234 }, { T90_IX, 0x0010 } }, 0);
	write_register(0xFFEC, 0x03);              // BX
	write_register(TREG0, 4);
	write_register(TCLK, 0x01);
	write_register(INTEH, 0x02);
	write_register(TRUN, 0x21);
	m->run_cycles(1);
	m->run_cycles(1);
	advance_ticks(2);                          // timer 0 at 2 of 4
	temp_dir dir("tlcs90");
	ASSERT_TRUE(m->save_state_file(dir.file("mid.sta")));
	advance_ticks(2);
	EXPECT_EQ(reg(T90_PC), 0x0030);

	m->set_pc(0x2000);
	m->set_reg(T90_BC, 0);
	write_register(0xFFEC, 0x00);
	write_register(TRUN, 0x00);
	ASSERT_TRUE(m->load_state_file(dir.file("mid.sta")));
	EXPECT_EQ(reg(T90_BC), 0x1234);
	EXPECT_EQ(reg(T90_PC), CODE + 2);
	cpuintrf_push_context(0);
	EXPECT_EQ(program_read_byte_8(0xFFEC), 0xF3);
	EXPECT_EQ(program_read_byte_8(TRUN), 0x21);
	cpuintrf_pop_context();
	advance_ticks(1);
	EXPECT_EQ(reg(T90_PC), CODE + 2);
	advance_ticks(1);
	EXPECT_EQ(reg(T90_PC), 0x0030);
}

TEST_F(T90Test, EachTimerRequestsItsBitAtItsVector)
{
	// timer, its match register, the enable register and value, the vector
	const struct { int timer; uint16_t match; uint16_t enable; uint8_t value; uint16_t vector; } rows[] = {
		{ 0, 0xFFD4, INTEH, 0x02, 0x0030 },
		{ 1, 0xFFD5, INTEH, 0x01, 0x0038 },
		{ 2, 0xFFD6, INTEL, 0x80, 0x0040 },
		{ 3, 0xFFD7, INTEL, 0x40, 0x0048 },
		{ 4, 0xFFE0, INTEL, 0x20, 0x0050 },   // timer 4 against TREG4
	};
	for (const auto &r : rows)
	{
		SCOPED_TRACE(r.timer);
		machine();
		run_code({ 0x03, 0x00, 0xC8, 0xFE }, {}, 2);
		write_register(r.match, 4);
		write_register(TCLK, 0x55);            // every 8-bit timer on the base tick
		write_register(T4MOD, 0x01);
		write_register(r.enable, r.value);
		write_register(TRUN, uint8_t(0x20 | (r.timer == 4 ? 0x10 : 1 << r.timer)));
		advance_ticks(3);
		EXPECT_EQ(reg(T90_PC), CODE + 2);
		advance_ticks(1);
		EXPECT_EQ(reg(T90_PC), r.vector);
		m->stop();
		delete m;
		m = nullptr;
	}
}

TEST_F(T90Test, SixteenBitPairMatchesOnBothCounters)
{
	machine();
	run_code({ 0x03, 0x00, 0xC8, 0xFE }, {}, 2);
	write_register(TREG0, 0);
	write_register(TREG1, 1);
	write_register(TCLK, 0x01);
	write_register(TMOD, 0x04);                // timers 0/1 as one 16-bit counter
	write_register(INTEH, 0x01);               // request bit 5: the pair's match
	write_register(TRUN, 0x23);
	EXPECT_NE(m->log.find("CPU Timer 1 clocked by Timer 0 overflow signal"), std::string::npos) << m->log;
	advance_ticks(255);
	EXPECT_EQ(reg(T90_PC), CODE + 2);
	advance_ticks(1);                          // 0x0100: the low counter overflows into the high
	EXPECT_EQ(reg(T90_PC), 0x0038);
}
