// The 65C816 frame: reset, the CPU interface's answers, register access in every mode
// set, mode switching, the interrupt and stop matrix, and save states.
#include <cstring>

#include "g65816test.h"
#include "tempdir.h"

using namespace g65816test;

TEST(G65816Frame, ResetEntersEmulationMode)
{
	cpu_fixture f;
	f.poke(0xfffc, { 0x34, 0x12 });
	f.set_mode(0);
	f.with_context([](g65816_state &c) {
		c.reg_a = 0x1234;
		c.reg_x = 0x5678;
		c.reg_y = 0x9abc;
		c.reg_d = 0x4000;
		c.reg_db = 0x7e0000;
		c.reg_pb = 0x120000;
		c.stop_bits = 2;
		c.irq_input = 1;
		c.p_d = 8;
	});
	f.m.reset_cpu();
	EXPECT_EQ(f.pc(), 0x001234u);
	EXPECT_EQ(f.reg(G65816_E), 1);
	EXPECT_EQ(f.reg(G65816_S), 0x01ff);
	EXPECT_EQ(f.reg(G65816_A), 0x1234);
	EXPECT_EQ(f.reg(G65816_X), 0x78);
	EXPECT_EQ(f.reg(G65816_Y), 0xbc);
	EXPECT_EQ(f.reg(G65816_D), 0);
	EXPECT_EQ(f.reg(G65816_DB), 0);
	EXPECT_EQ(f.reg(G65816_PB), 0);
	EXPECT_EQ(f.reg(G65816_IRQ_STATE), 0);
	EXPECT_EQ(f.mode(), G65816_MODE_EMULATION);
	EXPECT_EQ(f.reg(G65816_P) & (P_M | P_X | P_I | P_D | P_Z), P_M | P_X | P_I);
	f.with_context([](g65816_state &c) {
		EXPECT_EQ(c.reg_a, 0x34u);
		EXPECT_EQ(c.reg_b, 0x1200u);
		EXPECT_EQ(c.stop_bits, 0u);
	});
}

TEST(G65816Frame, InfoAnswers)
{
	cpu_fixture f;
	EXPECT_EQ(cputype_get_info_int(CPU_G65816, CPUINFO_INT_CONTEXT_SIZE), int64_t(sizeof(g65816_state)));
	EXPECT_EQ(cputype_get_info_int(CPU_G65816, CPUINFO_INT_INPUT_LINES), 7);
	EXPECT_EQ(cputype_get_info_int(CPU_G65816, CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM), 24);
	EXPECT_EQ(cputype_get_info_int(CPU_G65816, CPUINFO_INT_MAX_CYCLES), 20);
	EXPECT_STREQ(cputype_get_info_string(CPU_G65816, CPUINFO_STR_NAME), "G65C816");
	EXPECT_STREQ(cputype_get_info_string(CPU_G65816, CPUINFO_STR_CORE_FAMILY), "6500");
	EXPECT_STREQ(cputype_get_info_string(CPU_G65816, CPUINFO_STR_CORE_VERSION), "0.94");

	// the program counter as a 24-bit address
	f.m.set_info(CPUINFO_INT_PC, 0x7e1234);
	EXPECT_EQ(f.pc(), 0x7e1234u);
	EXPECT_EQ(f.reg(G65816_PC), 0x7e1234);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + G65816_PB), "PB:7E");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + G65816_PC), "PC:7E1234");

	// the stack pointer keeps page 1 in emulation mode only
	f.m.set_info(CPUINFO_INT_SP, 0x12345);
	EXPECT_EQ(f.reg(G65816_S), 0x0145);
	f.set_mode(0);
	f.m.set_info(CPUINFO_INT_SP, 0x12345);
	EXPECT_EQ(f.reg(G65816_S), 0x2345);

	f.set_reg(G65816_PB, 0x1ff);
	EXPECT_EQ(f.reg(G65816_PB), 0xff);
	EXPECT_EQ(f.reg(G65816_E), 0);
}

TEST(G65816Frame, FlagsText)
{
	cpu_fixture f;
	f.set_mode(3);
	f.with_context([](g65816_state &c) {
		c.p_n = c.p_v = c.p_d = c.p_i = c.p_c = 0;
		c.p_z = 1;
	});
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "..MX....");
	f.with_context([](g65816_state &c) { c.p_z = 0; });
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "..MX..Z.");
	f.set_reg(G65816_P, 0xff);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "NVMXDIZC");
}

// Register 4 is the whole accumulator, and writes keep the widths of the mode set.
TEST(G65816Frame, RegistersPerModeSet)
{
	struct row { int mode; int64_t want_x; int64_t want_s; };
	const row rows[] = {
		{ 0, 0x1234, 0x2345 }, { 1, 0x34, 0x2345 }, { 2, 0x1234, 0x2345 }, { 3, 0x34, 0x2345 }, { 4, 0x34, 0x0145 },
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(r.mode);
		cpu_fixture f;
		f.set_mode(r.mode);
		f.set_reg(G65816_A, 0xabcd);
		f.set_reg(G65816_X, 0x1234);
		f.set_reg(G65816_S, 0x2345);
		f.set_reg(G65816_D, 0x4321);
		EXPECT_EQ(f.reg(G65816_A), 0xabcd);
		EXPECT_EQ(f.reg(G65816_X), r.want_x);
		EXPECT_EQ(f.reg(G65816_S), r.want_s);
		EXPECT_EQ(f.reg(G65816_D), 0x4321);
		EXPECT_EQ(f.reg(G65816_E), r.mode == 4 ? 1 : 0);
		// M and X follow the mode set in the packed P
		const int64_t p = f.reg(G65816_P);
		EXPECT_EQ(p & P_M, r.mode >= 2 ? P_M : 0);
		EXPECT_EQ(p & P_X, (r.mode == 1 || r.mode >= 3) ? P_X : 0);
		f.set_reg(G65816_DB, 0x17e);
		EXPECT_EQ(f.reg(G65816_DB), 0x7e);
	}
}

// Writing P through the register interface switches the set; in emulation it cannot.
TEST(G65816Frame, StatusWritesSwitchModeSets)
{
	cpu_fixture f;
	f.set_reg(G65816_P, 0x00);
	EXPECT_EQ(f.mode(), 4);
	f.set_mode(1);
	f.set_reg(G65816_P, 0x20);
	EXPECT_EQ(f.mode(), 2);
	f.set_mode(0);
	f.set_reg(G65816_A, 0x1234);
	f.set_reg(G65816_P, 0x30);
	EXPECT_EQ(f.mode(), 3);
	EXPECT_EQ(f.reg(G65816_A), 0x1234);
	f.with_context([](g65816_state &c) { EXPECT_EQ(c.reg_a, 0x34u); EXPECT_EQ(c.reg_b, 0x1200u); });
	f.set_reg(G65816_P, 0x00);
	EXPECT_EQ(f.mode(), 0);
	f.with_context([](g65816_state &c) { EXPECT_EQ(c.reg_a, 0x1234u); EXPECT_EQ(c.reg_b, 0u); });
}

// Before any reset the context is zero; set_info still finds the emulation set.
TEST(G65816Frame, SetInfoBeforeResetFindsFunctions)
{
	cpu_fixture f;
	g65816_state saved;
	memcpy(&saved, &g65816_regs, sizeof(saved));
	memset(&g65816_regs, 0, sizeof(g65816_regs));
	cpu_info_value info;
	auto set_info = reinterpret_cast<cpu_set_info_func>(cputype_get_info_fct(CPU_G65816, CPUINFO_PTR_SET_INFO));
	ASSERT_NE(set_info, nullptr);
	info.i = 0x55;
	set_info(CPUINFO_INT_REGISTER + G65816_X, &info);
	EXPECT_EQ(g65816_regs.reg_x, 0x55u);
	info.i = 1;
	set_info(CPUINFO_INT_INPUT_STATE + G65816_LINE_IRQ, &info);
	EXPECT_EQ(g65816_regs.irq_input, 1u);
	memcpy(&g65816_regs, &saved, sizeof(saved));
}

/***************************************************************************
    INTERRUPTS, WAI AND STP
***************************************************************************/

namespace {

// IRQ and NMI entry in each mode set: what is pushed, where, and what it costs.
struct entry_case
{
	int mode;
	int line;
	uint32_t s, want_s;
	std::vector<uint32_t> writes;     // the pushes, in order
	uint32_t vector;
	int cost;
};

}   // namespace

TEST(G65816Interrupts, EntryMatrix)
{
	const entry_case cases[] = {
		{ 0, G65816_LINE_IRQ, 0x01ff, 0x01fb, { 0x01ff, 0x01fe, 0x01fd, 0x01fc }, 0xffee, 8 },
		{ 1, G65816_LINE_IRQ, 0x0100, 0x00fc, { 0x0100, 0x00ff, 0x00fe, 0x00fd }, 0xffee, 8 },
		{ 2, G65816_LINE_IRQ, 0x0001, 0xfffd, { 0x0001, 0x0000, 0xffff, 0xfffe }, 0xffee, 8 },
		{ 3, G65816_LINE_IRQ, 0x01ff, 0x01fb, { 0x01ff, 0x01fe, 0x01fd, 0x01fc }, 0xffee, 8 },
		{ 4, G65816_LINE_IRQ, 0x0100, 0x01fd, { 0x0100, 0x01ff, 0x01fe }, 0xfffe, 7 },
		{ 0, G65816_LINE_NMI, 0x01ff, 0x01fb, { 0x01ff, 0x01fe, 0x01fd, 0x01fc }, 0xffea, 8 },
		{ 3, G65816_LINE_NMI, 0x01ff, 0x01fb, { 0x01ff, 0x01fe, 0x01fd, 0x01fc }, 0xffea, 8 },
		{ 4, G65816_LINE_NMI, 0x0101, 0x01fe, { 0x0101, 0x0100, 0x01ff }, 0xfffa, 7 },
	};
	for (const entry_case &c : cases)
	{
		SCOPED_TRACE(testing::Message() << "mode " << c.mode << " line " << c.line);
		cpu_fixture f;
		f.set_mode(c.mode);
		f.poke(c.vector, { 0x00, 0x90 });
		f.poke(0x009000, { 0xea });                 // NOP at the handler
		f.code(0x123456, { 0xea });
		f.set_reg(G65816_S, c.s);
		f.set_reg(G65816_P, 0x08 | (f.reg(G65816_P) & 0x30));   // D set, I clear
		f.trace_on();
		int cycles;
		if (c.line == G65816_LINE_IRQ)
		{
			f.m.set_input_line(G65816_LINE_IRQ, LINE_ASSERT);
			// the entry is charged to the call that takes it, then the NOP runs
			cycles = f.run(1);
		}
		else
		{
			int32_t before = 0;
			f.with_context([&before](g65816_state &) { before = g65816_icount; });
			f.m.set_input_line(G65816_LINE_NMI, LINE_ASSERT);
			int32_t after = 0;
			f.with_context([&after](g65816_state &) { after = g65816_icount; });
			EXPECT_EQ(before - after, c.cost);
			cycles = f.run(1) + c.cost;
		}
		f.tracing = false;
		EXPECT_EQ(cycles, c.cost + 2);
		std::vector<uint32_t> writes;
		for (const bus_access &a : f.trace)
			if (a.kind == 'W')
				writes.push_back(a.address);
		EXPECT_EQ(writes, c.writes) << f.trace_text();
		EXPECT_EQ(f.reg(G65816_S), c.want_s);
		EXPECT_EQ(f.pc(), 0x009001u);
		const int64_t p = f.reg(G65816_P);
		EXPECT_EQ(p & (P_I | P_D), P_I);       // I set, D cleared, NMI included
		if (c.mode == 4)
		{
			// P pushed last, bit 4 clear for a hardware interrupt, bit 5 set
			EXPECT_EQ(f.peek(c.writes.back()) & 0x30, 0x20);
			EXPECT_EQ(f.peek(c.writes[0]), 0x34);
		}
		else
		{
			EXPECT_EQ(f.peek(c.writes[0]), 0x12);     // the program bank first
			EXPECT_EQ(f.peek(c.writes[1]), 0x34);
			EXPECT_EQ(f.peek(c.writes[2]), 0x56);
		}
		EXPECT_EQ(f.reg(G65816_IRQ_STATE), 0);
	}
}

// A line asserted once gives one IRQ; a masked IRQ waits; a held line is released by
// the acknowledge.
TEST(G65816Interrupts, IrqLatchAndHold)
{
	cpu_fixture f;
	f.set_mode(0);
	f.poke(0xffee, { 0x00, 0x90 });
	f.poke(0x009000, { 0x58, 0xea, 0xea, 0xea });   // CLI, NOPs
	f.code(0x001000, { 0x78, 0xea, 0x58, 0xea, 0xea });   // SEI, NOP, CLI, NOP
	f.set_reg(G65816_P, 0x00);
	f.step();                                        // SEI
	f.m.set_input_line(G65816_LINE_IRQ, LINE_ASSERT);
	EXPECT_EQ(f.step(), 2);                          // NOP, IRQ masked
	EXPECT_EQ(f.step(), 2);                          // CLI
	EXPECT_EQ(f.step(), 10);                         // IRQ entry, then the handler's CLI
	EXPECT_EQ(f.pc(), 0x009001u);
	EXPECT_EQ(f.step(), 2);                          // no second entry without a new assert
	EXPECT_EQ(f.pc(), 0x009002u);

	// a held line: the acknowledge releases it through the interface
	f.m.set_input_line(G65816_LINE_IRQ, LINE_CLEAR);
	f.m.set_input_line(G65816_LINE_IRQ, LINE_HOLD);
	EXPECT_EQ(f.step(), 10);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + G65816_LINE_IRQ), 0);
}

TEST(G65816Interrupts, NmiEdgesPulsesAndHold)
{
	cpu_fixture f;
	f.set_mode(2);
	f.poke(0xffea, { 0x00, 0x90 });
	f.set_reg(G65816_S, 0x1ff);
	f.m.set_input_line(G65816_LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.reg(G65816_S), 0x1fb);
	f.m.set_input_line(G65816_LINE_NMI, LINE_ASSERT);      // still asserted: nothing
	EXPECT_EQ(f.reg(G65816_S), 0x1fb);
	f.m.set_input_line(G65816_LINE_NMI, LINE_CLEAR);
	f.m.set_input_line(G65816_LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.reg(G65816_S), 0x1f7);
	f.m.set_input_line(G65816_LINE_NMI, LINE_CLEAR);
	// a pulse enters and leaves the line clear
	f.m.set_input_line(G65816_LINE_NMI, LINE_PULSE);
	EXPECT_EQ(f.reg(G65816_S), 0x1f3);
	EXPECT_EQ(f.reg(G65816_NMI_STATE), 0);
	// a held NMI is released by the acknowledge
	f.m.set_input_line(G65816_LINE_NMI, LINE_HOLD);
	EXPECT_EQ(f.reg(G65816_S), 0x1ef);
	EXPECT_EQ(f.reg(G65816_NMI_STATE), 0);
	// registers 11 and 12 drive the lines through the current set
	f.set_reg(G65816_NMI_STATE, 1);
	EXPECT_EQ(f.reg(G65816_S), 0x1eb);
	f.set_reg(G65816_IRQ_STATE, 1);
	EXPECT_EQ(f.reg(G65816_IRQ_STATE), 1);
}

// WAI and STP against IRQ and NMI.
TEST(G65816Interrupts, WaitAndStop)
{
	for (int mode = 0; mode < 5; mode++)
	{
		SCOPED_TRACE(mode);
		const uint32_t irq_vector = mode == 4 ? 0xfffe : 0xffee;
		const uint32_t nmi_vector = mode == 4 ? 0xfffa : 0xffea;
		const int entry = mode == 4 ? 7 : 8;

		// WAI with I clear: the call returns its budget; an IRQ ends the wait and its
		// entry is charged to the next call
		{
			cpu_fixture f;
			f.set_mode(mode);
			f.poke(irq_vector, { 0x00, 0x90 });
			f.poke(0x009000, { 0xea });
			f.code(0x001000, { 0xcb, 0xea });
			f.set_reg(G65816_P, f.reg(G65816_P) & 0x30);
			EXPECT_EQ(f.run(50), 50);
			EXPECT_EQ(f.run(100), 100);
			EXPECT_EQ(f.pc(), 0x001001u);
			f.m.set_input_line(G65816_LINE_IRQ, LINE_ASSERT);
			EXPECT_EQ(f.run(entry + 2), entry + 2);
			EXPECT_EQ(f.pc(), 0x009001u);
			EXPECT_EQ(f.peek16(f.reg(G65816_S) + 2), 0x1001);   // returns after the WAI
		}
		// WAI with I set: an IRQ ends the wait without an entry
		{
			cpu_fixture f;
			f.set_mode(mode);
			f.code(0x001000, { 0xcb, 0xea });
			f.set_reg(G65816_P, (f.reg(G65816_P) & 0x30) | P_I);
			f.run(10);
			f.m.set_input_line(G65816_LINE_IRQ, LINE_ASSERT);
			EXPECT_EQ(f.run(2), 2);
			EXPECT_EQ(f.pc(), 0x001002u);
		}
		// WAI then NMI: taken at once
		{
			cpu_fixture f;
			f.set_mode(mode);
			f.poke(nmi_vector, { 0x00, 0x90 });
			f.code(0x001000, { 0xcb });
			f.run(10);
			f.m.set_input_line(G65816_LINE_NMI, LINE_ASSERT);
			EXPECT_EQ(f.pc(), 0x009000u);
		}
		// STP: neither IRQ nor NMI, only reset
		{
			cpu_fixture f;
			f.set_mode(mode);
			f.poke(0xfffc, { 0x00, 0x20 });
			f.code(0x001000, { 0xdb, 0xea });
			f.set_reg(G65816_P, f.reg(G65816_P) & 0x30);
			EXPECT_EQ(f.run(30), 30);
			f.m.set_input_line(G65816_LINE_IRQ, LINE_ASSERT);
			f.m.set_input_line(G65816_LINE_NMI, LINE_ASSERT);
			EXPECT_EQ(f.run(30), 30);
			EXPECT_EQ(f.pc(), 0x001001u);
			EXPECT_EQ(f.reg(G65816_NMI_STATE), 1);
			f.m.reset_cpu();
			EXPECT_EQ(f.pc(), 0x002000u);
			f.with_context([](g65816_state &c) { EXPECT_EQ(c.stop_bits, 0u); });
		}
	}
}

// SO sets V and requests nothing; ABORT, RDY and RESET are ignored.
TEST(G65816Interrupts, SetOverflowOnlySetsV)
{
	cpu_fixture f;
	f.set_mode(0);
	f.set_reg(G65816_P, 0x00);
	f.m.set_input_line(G65816_LINE_SO, LINE_ASSERT);
	EXPECT_EQ(f.reg(G65816_P) & P_V, P_V);
	EXPECT_EQ(f.reg(G65816_IRQ_STATE), 0);
	for (int line : { G65816_LINE_ABORT, G65816_LINE_RDY, G65816_LINE_RESET })
		f.m.set_input_line(line, LINE_ASSERT);
	EXPECT_EQ(f.reg(G65816_IRQ_STATE), 0);
	EXPECT_EQ(f.reg(G65816_NMI_STATE), 0);
}

/***************************************************************************
    MODE SWITCHES
***************************************************************************/

// Each instruction that changes the mode ends the execute call after itself.
TEST(G65816Modes, SwitchesEndTheCall)
{
	struct row
	{
		const char *name;
		int from;
		std::vector<uint8_t> code;
		uint32_t p;            // status before (M and X follow the mode)
		int to;
		int cycles;
	};
	const row rows[] = {
		{ "REP #$10 in mode 1", 1, { 0xc2, 0x10 }, 0, 0, 3 },
		{ "SEP #$20 in mode 0", 0, { 0xe2, 0x20 }, 0, 2, 3 },
		{ "SEP #$10 in mode 2", 2, { 0xe2, 0x10 }, 0, 3, 3 },
		{ "REP #$30 in mode 3", 3, { 0xc2, 0x30 }, 0, 0, 3 },
		{ "XCE with C set in mode 2", 2, { 0xfb }, P_C, 4, 2 },
		{ "XCE with C set in mode 0", 0, { 0xfb }, P_C, 4, 2 },
		{ "XCE with C clear in mode 4", 4, { 0xfb }, 0, 3, 2 },
		{ "PLP of 0x20 in mode 1", 1, { 0x28 }, 0, 2, 4 },
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(r.name);
		cpu_fixture f;
		f.set_mode(r.from);
		f.set_reg(G65816_P, r.p | (f.reg(G65816_P) & 0x30));
		f.set_reg(G65816_S, 0x1f0);
		f.poke(0x1f1, { 0x20 });
		std::vector<uint8_t> program = r.code;
		program.insert(program.end(), { 0xea, 0xea, 0xea });
		f.poke(0x1000, program);
		f.set_pc(0x1000);
		EXPECT_EQ(f.run(100), r.cycles);
		EXPECT_EQ(f.mode(), r.to);
		EXPECT_EQ(f.pc(), 0x1000u + r.code.size());
	}
}

TEST(G65816Modes, XceCarriesRegisters)
{
	cpu_fixture f;
	f.set_mode(2);
	f.set_reg(G65816_X, 0x1234);
	f.set_reg(G65816_Y, 0x5678);
	f.set_reg(G65816_S, 0x1234);
	f.set_reg(G65816_P, 0x20 | P_C);
	f.code(0x1000, { 0xfb, 0xfb });
	f.run(100);
	EXPECT_EQ(f.mode(), 4);
	EXPECT_EQ(f.reg(G65816_S), 0x0134);
	EXPECT_EQ(f.reg(G65816_X), 0x34);
	EXPECT_EQ(f.reg(G65816_Y), 0x78);
	EXPECT_EQ(f.reg(G65816_P) & P_C, 0);
	// back to native with C clear: mode 3, C set
	EXPECT_EQ(f.run(100), 2);
	EXPECT_EQ(f.mode(), 3);
	EXPECT_EQ(f.reg(G65816_P) & P_C, P_C);
}

/***************************************************************************
    SAVE STATES
***************************************************************************/

TEST(G65816State, SaveLoadSaveInEveryModeSet)
{
	for (int mode = 0; mode < 5; mode++)
	{
		SCOPED_TRACE(mode);
		temp_dir dir("g65816");
		cpu_fixture f;
		f.set_mode(mode);
		f.set_reg(G65816_A, 0xbeef);
		f.set_reg(G65816_X, 0x1234);
		f.set_reg(G65816_D, 0x0200);
		f.set_reg(G65816_DB, 0x7e);
		f.set_pc(0x121000);
		ASSERT_TRUE(f.m.save_state_file(dir.file("first.sta")));
		// another state in between, in another mode set
		f.set_mode(mode == 0 ? 3 : 0);
		f.set_reg(G65816_A, 0);
		f.set_pc(0x000000);
		ASSERT_TRUE(f.m.load_state_file(dir.file("first.sta")));
		ASSERT_TRUE(f.m.save_state_file(dir.file("second.sta")));
		std::vector<uint8_t> first, second;
		ASSERT_TRUE(read_file(dir.file("first.sta"), first));
		ASSERT_TRUE(read_file(dir.file("second.sta"), second));
		EXPECT_EQ(first, second);
		EXPECT_EQ(f.mode(), mode);
		EXPECT_EQ(f.reg(G65816_A), 0xbeef);
		EXPECT_EQ(f.pc(), 0x121000u);
		// the restored set runs: LDA # takes the accumulator width of the mode
		f.poke(0x121000, { 0xa9, 0x11, 0x22 });
		f.step();
		EXPECT_EQ(f.pc(), mode < 2 ? 0x121003u : 0x121002u);
	}
}

// The data words are registered under the CPU's tag; a crafted E word is refused.
TEST(G65816State, RegisteredItemsAndLimits)
{
	temp_dir dir("g65816");
	cpu_fixture f;
	const std::vector<std::string> items = f.m.cpu_state_items();
	EXPECT_EQ(items.size(), 23u);
	ASSERT_TRUE(f.m.save_state_file(dir.file("good.sta")));
	f.with_context([](g65816_state &c) { c.e_mode = 7; });
	ASSERT_TRUE(f.m.save_state_file(dir.file("bad.sta")));
	f.with_context([](g65816_state &c) { c.e_mode = 1; });
	EXPECT_FALSE(f.m.load_state_file(dir.file("bad.sta")));
	EXPECT_EQ(f.reg(G65816_E), 1);
	EXPECT_TRUE(f.m.load_state_file(dir.file("good.sta")));
}

// Two 65C816s in different mode sets keep their own contexts.
TEST(G65816State, TwoCpusKeepSeparateContexts)
{
	cpu_fixture f(2);
	f.set_mode(0, 0);
	f.set_mode(4, 1);
	f.poke(0x1000, { 0xa9, 0x34, 0x12 });     // LDA #$1234 (16-bit on CPU 0)
	f.poke(0x2000, { 0xa9, 0x56, 0xea });     // LDA #$56 (8-bit on CPU 1), NOP
	f.set_pc(0x1000, 0);
	f.set_pc(0x2000, 1);
	EXPECT_EQ(f.run(1, 0), 3);
	EXPECT_EQ(f.run(1, 1), 2);
	EXPECT_EQ(f.reg(G65816_A, 0), 0x1234);
	EXPECT_EQ(f.reg(G65816_A, 1) & 0xff, 0x56);
	EXPECT_EQ(f.pc(0), 0x1003u);
	EXPECT_EQ(f.pc(1), 0x2002u);
	EXPECT_EQ(f.mode(0), 0);
	EXPECT_EQ(f.mode(1), 4);
}

// After an instruction at PB:FFFF the next opcode comes from PB:0000.
TEST(G65816Frame, OpcodeFetchWrapsInTheBank)
{
	cpu_fixture f;
	f.set_mode(0);
	f.code(0x12ffff, { 0xea });
	f.poke(0x120000, { 0xe8 });      // INX
	f.poke(0x130000, { 0xc8 });      // INY, in the next bank
	f.step();
	f.with_context([](g65816_state &c) { EXPECT_EQ(c.reg_pc, 0x10000u); });
	EXPECT_EQ(f.pc(), 0x120000u);
	f.step();
	EXPECT_EQ(f.reg(G65816_X), 1);
	EXPECT_EQ(f.reg(G65816_Y), 0);
	EXPECT_EQ(f.pc(), 0x120001u);
}

namespace {

std::vector<uint32_t> hook_calls;
uint8_t vector_hook(offs_t address)
{
	hook_calls.push_back(address);
	return address & 1 ? 0xa0 : 0x10;
}

}   // namespace

// The vector hook supplies the IRQ vector only; NMI and BRK read the bus.
TEST(G65816Frame, VectorHookServesIrqOnly)
{
	for (int mode : { 0, 4 })
	{
		SCOPED_TRACE(mode);
		hook_calls.clear();
		cpu_fixture f;
		f.set_mode(mode);
		cpunum_set_info_fct(0, CPUINFO_PTR_G65816_READVECTOR_CALLBACK, reinterpret_cast<genf *>(vector_hook));
		f.set_reg(G65816_P, f.reg(G65816_P) & 0x30);
		f.poke(0xffe6, { 0x00, 0x30 });
		f.poke(0xfffe, { 0x00, 0x30 });
		f.poke(0xffea, { 0x00, 0x40 });
		f.poke(0xfffa, { 0x00, 0x40 });
		f.poke(0x3000, { 0xea });
		f.poke(0xa010, { 0xea });
		f.code(0x1000, { 0x00, 0x00 });
		f.step();
		EXPECT_EQ(f.pc(), 0x3000u);               // BRK through the bus
		f.m.set_input_line(G65816_LINE_NMI, LINE_ASSERT);
		EXPECT_EQ(f.pc(), 0x4000u);               // NMI through the bus
		EXPECT_TRUE(hook_calls.empty());
		f.set_reg(G65816_P, f.reg(G65816_P) & 0x30);
		f.m.set_input_line(G65816_LINE_IRQ, LINE_ASSERT);
		f.step();
		const uint32_t vector = mode == 4 ? 0xfffe : 0xffee;
		EXPECT_EQ(hook_calls, (std::vector<uint32_t>{ vector, vector + 1 }));
		EXPECT_EQ(f.pc(), 0xa011u);
	}
}

// The register texts and the opcode read hook.
TEST(G65816Frame, RegisterTextsAndReadHook)
{
	cpu_fixture f;
	f.set_mode(1);
	f.set_pc(0x7e1234);
	f.set_reg(G65816_S, 0x01f0);
	f.set_reg(G65816_A, 0xbeef);
	f.set_reg(G65816_X, 0x12);
	f.set_reg(G65816_Y, 0x34);
	f.set_reg(G65816_DB, 0x7f);
	f.set_reg(G65816_D, 0x0100);
	f.set_reg(G65816_P, 0x10);
	const char *const want[] = { "PC:7E1234", "S:01F0", "P:10", "A:BEEF", "X:0012", "Y:0034", "PB:7E", "DB:7F", "D:0100", "E:0", "NMI:0", "IRQ:0" };
	for (int r = G65816_PC; r <= G65816_IRQ_STATE; r++)
		EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + r), want[r - 1]);

	f.poke(0x123456, { 0x5a });
	auto hook = reinterpret_cast<int (*)(uint32_t, int, uint64_t *)>(cputype_get_info_fct(CPU_G65816, CPUINFO_PTR_READOP));
	ASSERT_NE(hook, nullptr);
	uint64_t value = 0;
	cpuintrf_push_context(0);
	EXPECT_EQ(hook(0x123456, 1, &value), 1);
	cpuintrf_pop_context();
	EXPECT_EQ(value, 0x5au);
}
