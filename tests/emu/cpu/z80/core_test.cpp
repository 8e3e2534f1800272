// The core interface: info and set-info selectors, init and reset, R, save states,
// two Z80s in one machine, memory access order, opcode fetches without direct memory,
// undefined opcodes and long prefix chains.
#include "z80test.h"

#include <cstring>

namespace {

class Z80Core : public Z80Test
{
protected:
	void SetUp() override
	{
		Z80Test::SetUp();
		machine();
	}

	std::string info_string(uint32_t state, int cpu = 0)
	{
		return cpunum_get_info_string(cpu, state);
	}
};

TEST_F(Z80Core, StateAfterInitAndReset)
{
	EXPECT_EQ(m->reg(Z80_AF), 0x0040);
	EXPECT_EQ(m->reg(Z80_IX), 0xffff);
	EXPECT_EQ(m->reg(Z80_IY), 0xffff);
	for (int n : { Z80_PC, Z80_SP, Z80_BC, Z80_DE, Z80_HL, Z80_AF2, Z80_BC2, Z80_DE2, Z80_HL2, Z80_R, Z80_I, Z80_IM, Z80_IFF1, Z80_IFF2, Z80_HALT })
		EXPECT_EQ(m->reg(n), 0) << "register " << n;
	EXPECT_EQ(info_string(CPUINFO_STR_FLAGS), ".Z......");

	// reset after a program enabled IM 1 keeps the mode, the enables and the registers
	const uint8_t code[] = { 0x31, 0x34, 0x12, 0xed, 0x56, 0xfb, 0x3e, 0x99 };   // LD SP; IM 1; EI; LD A
	m->load(0x0000, code, sizeof(code));
	m->run_cycles(10 + 8 + 4 + 7);
	m->set_reg(Z80_I, 0x55);
	m->reset_cpu();
	EXPECT_EQ(m->reg(Z80_PC), 0);
	EXPECT_EQ(m->reg(Z80_SP), 0x1234);
	EXPECT_EQ(m->reg(Z80_A), 0x99);
	EXPECT_EQ(m->reg(Z80_IM), 1);
	EXPECT_EQ(m->reg(Z80_IFF1), 1);
	EXPECT_EQ(m->reg(Z80_IFF2), 1);
	EXPECT_EQ(m->reg(Z80_I), 0);
	EXPECT_EQ(m->reg(Z80_R), 0);
}

TEST_F(Z80Core, InfoAnswers)
{
	struct { uint32_t state; int64_t value; } ints[] =
	{
		{ CPUINFO_INT_CONTEXT_SIZE, int64_t(sizeof(z80_regs)) }, { CPUINFO_INT_INPUT_LINES, 1 }, { CPUINFO_INT_OUTPUT_LINES, 0 },
		{ CPUINFO_INT_DEFAULT_IRQ_VECTOR, 0xff }, { CPUINFO_INT_ENDIANNESS, 0 }, { CPUINFO_INT_CLOCK_DIVIDER, 1 },
		{ CPUINFO_INT_MIN_INSTRUCTION_BYTES, 1 }, { CPUINFO_INT_MAX_INSTRUCTION_BYTES, 4 }, { CPUINFO_INT_MIN_CYCLES, 1 },
		{ CPUINFO_INT_MAX_CYCLES, 16 }, { CPUINFO_INT_DATABUS_WIDTH + 0, 8 }, { CPUINFO_INT_DATABUS_WIDTH + 1, 0 },
		{ CPUINFO_INT_DATABUS_WIDTH + 2, 8 }, { CPUINFO_INT_ADDRBUS_WIDTH + 0, 16 }, { CPUINFO_INT_ADDRBUS_WIDTH + 1, 0 },
		{ CPUINFO_INT_ADDRBUS_WIDTH + 2, 16 }, { CPUINFO_INT_ADDRBUS_SHIFT + 0, 0 },
	};
	for (const auto &i : ints)
		EXPECT_EQ(cputype_get_info_int(CPU_Z80, i.state), i.value) << "selector " << i.state;

	EXPECT_EQ(cputype_get_info_fct(CPU_Z80, CPUINFO_PTR_BURN), nullptr);
	EXPECT_EQ(cputype_get_info_fct(CPU_Z80, CPUINFO_PTR_DISASSEMBLE), nullptr);
	EXPECT_EQ(cputype_get_info_ptr(CPU_Z80, CPUINFO_PTR_INSTRUCTION_COUNTER), &z80_icount);
	EXPECT_STREQ(cputype_get_info_string(CPU_Z80, CPUINFO_STR_NAME), "Z80");
	EXPECT_STREQ(cputype_get_info_string(CPU_Z80, CPUINFO_STR_CORE_FAMILY), "Zilog Z80");
	EXPECT_STREQ(cputype_get_info_string(CPU_Z80, CPUINFO_STR_CORE_VERSION), "3.7");
	EXPECT_STREQ(cputype_get_info_string(CPU_Z80, CPUINFO_STR_CORE_FILE), "src/emu/cpu/z80/z80.cpp");
	EXPECT_STREQ(cputype_get_info_string(CPU_Z80, CPUINFO_STR_REGISTER + 0), "");
	EXPECT_STREQ(cputype_get_info_string(CPU_Z80, CPUINFO_STR_REGISTER + 26), "");
}

TEST_F(Z80Core, RegistersThroughSetAndGetInfo)
{
	struct { int reg; int64_t value; const char *text; } regs[] =
	{
		{ Z80_PC, 0x1234, "PC:1234" }, { Z80_SP, 0xfedc, "SP:FEDC" }, { Z80_A, 0x12, "~A:12" }, { Z80_B, 0x34, "~B:34" },
		{ Z80_C, 0x56, "~C:56" }, { Z80_D, 0x78, "~D:78" }, { Z80_E, 0x9a, "~E:9A" }, { Z80_H, 0xbc, "~H:BC" }, { Z80_L, 0xde, "~L:DE" },
		{ Z80_AF, 0x12d7, "AF:12D7" }, { Z80_BC, 0x3456, "BC:3456" }, { Z80_DE, 0x789a, "DE:789A" }, { Z80_HL, 0xbcde, "HL:BCDE" },
		{ Z80_IX, 0x1357, "IX:1357" }, { Z80_IY, 0x2468, "IY:2468" }, { Z80_AF2, 0x1111, "AF2:1111" }, { Z80_BC2, 0x2222, "BC2:2222" },
		{ Z80_DE2, 0x3333, "DE2:3333" }, { Z80_HL2, 0x4444, "HL2:4444" }, { Z80_R, 0x85, "R:85" }, { Z80_I, 0x3f, "I:3F" },
		{ Z80_IM, 2, "IM:2" }, { Z80_IFF1, 1, "IFF1:1" }, { Z80_IFF2, 1, "IFF2:1" }, { Z80_HALT, 1, "HALT:1" },
	};
	for (const auto &r : regs)
	{
		SCOPED_TRACE(r.text);
		m->set_reg(r.reg, r.value | 0x10000);   // only the register's width is taken
		EXPECT_EQ(m->reg(r.reg), r.value);
		EXPECT_EQ(info_string(CPUINFO_STR_REGISTER + r.reg), r.text);
	}
	m->set_reg(Z80_AF, 0x00d7);
	EXPECT_EQ(info_string(CPUINFO_STR_FLAGS), "SZ.H.PNC");
	m->set_reg(Z80_AF, 0x0028);
	EXPECT_EQ(info_string(CPUINFO_STR_FLAGS), "..5.3...");

	// out-of-range values are stored unchanged
	m->set_reg(Z80_IM, 3);
	EXPECT_EQ(m->reg(Z80_IM), 3);
	m->set_info(CPUINFO_INT_SP, 0x4321);
	EXPECT_EQ(m->get_info(CPUINFO_INT_SP), 0x4321);
	m->set_info(CPUINFO_INT_PREVIOUSPC, 0x1111);
	EXPECT_NE(m->get_info(CPUINFO_INT_PREVIOUSPC), 0x1111) << "previous PC is not written";
}

TEST_F(Z80Core, RegisterRKeepsBit7)
{
	m->set_reg(Z80_R, 0x85);
	EXPECT_EQ(m->reg(Z80_R), 0x85);
	m->set_pc(0x1000);
	m->run_cycles(0x7b * 4);          // 0x7b NOPs
	EXPECT_EQ(m->reg(Z80_R), 0x80);
}

TEST_F(Z80Core, PcSelectorReselectsTheOpcodeWindowRegisterSelectorDoesNot)
{
	m->stop();
	delete m;
	m = nullptr;
	machine(1, nullptr, 0x8000);
	m->log.clear();
	m->set_reg(Z80_PC, 0x9000);
	EXPECT_EQ(m->log.find("op-code execute on mapped I/O"), std::string::npos);
	EXPECT_EQ(m->reg(Z80_PC), 0x9000);
	m->set_info(CPUINFO_INT_PC, 0x9000);
	EXPECT_NE(m->log.find("op-code execute on mapped I/O"), std::string::npos) << m->log;
}

// An opcode fetch from a range that only a handler serves reads through the handler.
TEST_F(Z80Core, FetchWithoutDirectMemoryGoesThroughTheHandler)
{
	m->stop();
	delete m;
	m = nullptr;
	machine(1, nullptr, 0x8000);
	static const uint8_t rom[] = { 0x3e, 0x42, 0xdd, 0x21, 0x34, 0x12, 0xc3, 0x00, 0x20 };   // LD A,42; LD IX,1234; JP 2000
	std::vector<uint32_t> reads;
	m->mem_read = [&](uint32_t offset) -> uint8_t {
		reads.push_back(offset);
		return offset < sizeof(rom) ? rom[offset] : 0xff;
	};
	const uint8_t code[] = { 0xc3, 0x00, 0x80 };      // JP 8000
	m->load(0x1000, code, sizeof(code));
	m->ram()[0x2000] = 0x76;
	m->set_pc(0x1000);
	m->run_cycles(10 + 7 + 14 + 10 + 4);

	EXPECT_EQ(m->reg(Z80_A), 0x42);
	EXPECT_EQ(m->reg(Z80_IX), 0x1234);
	EXPECT_EQ(m->reg(Z80_PC), 0x2000);
	EXPECT_EQ(m->reg(Z80_HALT), 1);
	const std::vector<uint32_t> expected = { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
	EXPECT_EQ(reads, expected);
}

// Access order of the instructions whose bus order is fixed, seen by handlers.
TEST_F(Z80Core, MemoryAccessOrder)
{
	m->stop();
	delete m;
	m = nullptr;
	machine(1, nullptr, 0xff00);
	static uint8_t mem[0x100];
	static std::string trace;
	m->mem_read = [](uint32_t offset) -> uint8_t {
		trace += "r" + std::to_string(offset) + " ";
		return mem[offset];
	};
	m->mem_write = [this](uint32_t offset, uint8_t data) {
		// the flags as the write happens
		trace += "w" + std::to_string(offset) + "=" + std::to_string(data) + "/f" + std::to_string(reg(Z80_F)) + " ";
		mem[offset] = data;
	};

	struct order_case
	{
		const char *name;
		std::vector<uint8_t> code;
		reg_list regs;
		const char *trace;
	};
	const order_case cases[] =
	{
		{ "ex_sp_hl", { 0xe3 }, { { Z80_SP, 0xff10 }, { Z80_HL, 0x0102 } }, "r16 r17 w16=2/f0 w17=1/f0 " },
		{ "ex_sp_iy", { 0xfd, 0xe3 }, { { Z80_SP, 0xff10 }, { Z80_IY, 0x0102 } }, "r16 r17 w16=2/f0 w17=1/f0 " },
		{ "push_bc", { 0xc5 }, { { Z80_SP, 0xff12 }, { Z80_BC, 0x0102 } }, "w16=2/f0 w17=1/f0 " },
		{ "pop_de", { 0xd1 }, { { Z80_SP, 0xff10 } }, "r16 r17 " },
		{ "ld_nn_hl", { 0x22, 0x10, 0xff }, { { Z80_HL, 0x0102 } }, "w16=2/f0 w17=1/f0 " },
		{ "inc_ix_d_flags_before_write", { 0xdd, 0x34, 0x10 }, { { Z80_IX, 0xff00 } }, "r16 w16=1/f0 " },
		{ "dec_hl_flags_before_write", { 0x35 }, { { Z80_HL, 0xff10 } }, "r16 w16=255/f186 " },
		{ "rlc_hl_flags_before_write", { 0xcb, 0x06 }, { { Z80_HL, 0xff10 }, { Z80_F, 0x01 } }, "r16 w16=0/f68 " },
		{ "rlc_ixd_copy", { 0xdd, 0xcb, 0x10, 0x06 }, { { Z80_IX, 0xff00 }, { Z80_F, 0x01 } }, "r16 w16=0/f68 " },
		{ "bit_ixd_reads_only", { 0xdd, 0xcb, 0x10, 0x46 }, { { Z80_IX, 0xff00 } }, "r16 " },
		{ "rrd_write_before_a", { 0xed, 0x67 }, { { Z80_HL, 0xff10 }, { Z80_A, 0x84 }, { Z80_F, 0x01 } }, "r16 w16=64/f1 " },
		{ "ldi_read_then_write", { 0xed, 0xa0 }, { { Z80_HL, 0xff10 }, { Z80_DE, 0xff20 }, { Z80_BC, 1 } }, "r16 w32=0/f0 " },
		{ "ld_ixd_n", { 0xdd, 0x36, 0x10, 0x77 }, { { Z80_IX, 0xff00 } }, "w16=119/f0 " },
	};
	for (const order_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		memset(mem, 0, sizeof(mem));
		trace.clear();
		m->load(CODE, c.code.data(), c.code.size());
		clear_registers();
		for (const auto &r : c.regs)
			set_reg(r.first, r.second);
		m->set_pc(CODE);
		m->run_cycles(1);
		EXPECT_EQ(trace, c.trace);
	}
}

TEST_F(Z80Core, UndefinedOpcodesAreLoggedAndSkipped)
{
	struct log_case
	{
		std::vector<uint8_t> code;
		const char *line;
	};
	const log_case cases[] =
	{
		{ { 0xed, 0x77 }, "Z80 #0 ill. opcode $ed $77\n" },
		{ { 0xed, 0x00 }, "Z80 #0 ill. opcode $ed $00\n" },
		{ { 0xdd, 0x00, 0x3e }, "Z80 #0 ill. opcode $00 $3e\n" },
		{ { 0xfd, 0x01, 0x34, 0x12 }, "Z80 #0 ill. opcode $01 $34\n" },
		{ { 0xdd, 0xdd, 0x21, 0x34, 0x12 }, "Z80 #0 ill. opcode $dd $21\n" },
		{ { 0xfd, 0xed, 0x4a }, "Z80 #0 ill. opcode $ed $4a\n" },
	};
	for (const log_case &c : cases)
	{
		m->log.clear();
		m->load(CODE, c.code.data(), c.code.size());
		m->set_pc(CODE);
		m->run_cycles(1);
		EXPECT_EQ(m->log, c.line);
	}
}

// Memory full of prefixes: every execute call ends near its budget, the chain resumes
// where it stopped, and no host stack is used per prefix.
TEST_F(Z80Core, PrefixRunsEndTheirSlices)
{
	memset(m->ram(), 0xdd, 0x10000);
	for (int i = 0; i < 0x10000; i += 7)
		m->ram()[i] = 0xfd;
	m->set_pc(0x0000);
	int64_t total = 0;
	for (int slice = 0; slice < 20; slice++)
	{
		const int ran = m->run_cycles(100000);
		EXPECT_GE(ran, 100000);
		EXPECT_LT(ran, 100000 + 8);
		total += ran;
	}
	EXPECT_EQ(total / 4 % 0x10000, m->reg(Z80_PC)) << "one prefix per 4 cycles, wrapping around memory";
}

TEST_F(Z80Core, LongPrefixChainSplitAcrossSlicesEqualsOneRun)
{
	const int prefixes = 1001;
	std::vector<uint8_t> code;
	for (int i = 0; i < prefixes; i++)
		code.push_back((i & 1) ? 0xdd : 0xfd);        // ends with FD: IY
	code.insert(code.end(), { 0x21, 0x34, 0x12 });
	m->load(CODE, code.data(), code.size());
	const uint32_t end = CODE + uint32_t(code.size());

	// in one execute call of exactly its cost
	m->set_pc(CODE);
	m->set_reg(Z80_R, 0);
	m->log.clear();
	const int cost = 4 * (prefixes - 1) + 14;
	EXPECT_EQ(m->run_cycles(cost), cost);
	EXPECT_EQ(m->reg(Z80_PC), end);
	EXPECT_EQ(m->reg(Z80_IY), 0x1234);
	EXPECT_EQ(m->reg(Z80_IX), 0xffff);
	const int64_t r_whole = m->reg(Z80_R);
	EXPECT_EQ(r_whole, (prefixes + 2) & 0x7f);
	const int lines_whole = count_lines(m->log, "ill. opcode");
	EXPECT_EQ(lines_whole, prefixes - 1);

	// in slices of 9 cycles
	m->set_reg(Z80_IY, 0);
	m->set_pc(CODE);
	m->set_reg(Z80_R, 0);
	m->log.clear();
	int64_t cycles = 0;
	while (m->reg(Z80_PC) != end)
		cycles += m->run_cycles(9);
	EXPECT_EQ(m->reg(Z80_IY), 0x1234);
	EXPECT_EQ(m->reg(Z80_R), r_whole);
	EXPECT_EQ(count_lines(m->log, "ill. opcode"), lines_whole);
	EXPECT_GE(cycles, cost);
	EXPECT_LT(cycles, cost + 9 + 14);
}

TEST_F(Z80Core, InterruptIsNotTakenInsideAPrefixChain)
{
	std::vector<uint8_t> code(40, 0xdd);
	code.insert(code.end(), { 0x21, 0x34, 0x12 });
	m->load(CODE, code.data(), code.size());
	clear_registers();
	m->set_reg(Z80_SP, 0x3000);
	m->set_reg(Z80_IM, 1);
	m->set_reg(Z80_IFF1, 1);
	m->set_pc(CODE);
	m->run_cycles(20);                                // stops inside the chain
	ASSERT_LT(m->reg(Z80_PC), CODE + 40);
	cpunum_set_info_int(0, CPUINFO_INT_INPUT_STATE + 0, 1);
	m->run_cycles(1);
	EXPECT_NE(m->reg(Z80_PC), 0x0038) << "no acceptance right after the chain was cut";
	while (m->reg(Z80_PC) < CODE + 43 && m->reg(Z80_PC) >= CODE)
		m->run_cycles(1);
	EXPECT_EQ(m->reg(Z80_IX), 0x1234);
	m->run_cycles(1);
	EXPECT_EQ(m->reg(Z80_PC), 0x0039);
	const uint8_t *ram = m->ram();
	EXPECT_EQ(ram[0x2ffe] | (ram[0x2fff] << 8), CODE + 43) << "accepted after the whole instruction";
}

// Two Z80s keep their own registers; the live context swaps with the active CPU.
TEST_F(Z80Core, TwoCpusKeepSeparateContexts)
{
	m->stop();
	delete m;
	m = nullptr;
	machine(2);
	const uint8_t prog0[] = { 0x3e, 0x11, 0x06, 0x22, 0x31, 0x00, 0x80, 0xed, 0x56, 0x76 };   // A 11, B 22, SP 8000, IM 1
	const uint8_t prog1[] = { 0x3e, 0x33, 0x0e, 0x44, 0x31, 0x00, 0x90, 0x76 };               // A 33, C 44, SP 9000
	m->load(0x0000, prog0, sizeof(prog0), 0);
	m->load(0x0000, prog1, sizeof(prog1), 1);

	for (int round = 0; round < 4; round++)
	{
		m->run_cycles(10, 0);
		m->run_cycles(10, 1);
	}
	EXPECT_EQ(m->reg(Z80_A, 0), 0x11);
	EXPECT_EQ(m->reg(Z80_B, 0), 0x22);
	EXPECT_EQ(m->reg(Z80_SP, 0), 0x8000);
	EXPECT_EQ(m->reg(Z80_IM, 0), 1);
	EXPECT_EQ(m->reg(Z80_A, 1), 0x33);
	EXPECT_EQ(m->reg(Z80_C, 1), 0x44);
	EXPECT_EQ(m->reg(Z80_B, 1), 0);
	EXPECT_EQ(m->reg(Z80_SP, 1), 0x9000);
	EXPECT_EQ(m->reg(Z80_IM, 1), 0);
	EXPECT_EQ(m->reg(Z80_HALT, 0), 1);
	EXPECT_EQ(m->reg(Z80_HALT, 1), 1);

	// an interrupt line of one CPU does not reach the other
	cpunum_set_info_int(1, CPUINFO_INT_INPUT_STATE + LINE_NMI, 1);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + LINE_NMI, 0), 0);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + LINE_NMI, 1), 1);
	m->run_cycles(1, 0);
	EXPECT_EQ(m->reg(Z80_HALT, 0), 1);
	m->run_cycles(1, 1);
	EXPECT_EQ(m->reg(Z80_HALT, 1), 0);
	EXPECT_EQ(m->reg(Z80_PC, 1), 0x0067);
}

TEST_F(Z80Core, SaveStateRegistersTheContextAndRoundTrips)
{
	const std::vector<std::string> items = m->cpu_state_items(0);
	const char *names[] =
	{
		"Z80.prvpc.w.l", "Z80.pc.w.l", "Z80.sp.w.l", "Z80.af.w.l", "Z80.bc.w.l", "Z80.de.w.l", "Z80.hl.w.l", "Z80.ix.w.l",
		"Z80.iy.w.l", "Z80.af2.w.l", "Z80.bc2.w.l", "Z80.de2.w.l", "Z80.hl2.w.l", "Z80.r", "Z80.r2", "Z80.iff1", "Z80.iff2",
		"Z80.halt", "Z80.im", "Z80.i", "Z80.nmi_state", "Z80.nmi_pending", "Z80.irq_state", "Z80.after_ei"
	};
	for (const char *name : names)
	{
		const std::string key = std::string("1/z80/0/") + name;
		EXPECT_NE(std::find(items.begin(), items.end(), key), items.end()) << key;
	}

	// a state in the middle of a program
	const uint8_t code[] = { 0x31, 0x00, 0x30, 0x3e, 0x12, 0x01, 0x34, 0x12, 0x08, 0xd9, 0xdd, 0x21, 0x78, 0x56, 0xed, 0x5e, 0xfb, 0x76 };
	m->load(0x0000, code, sizeof(code));
	m->run_cycles(200);
	m->set_reg(Z80_R, 0xa5);
	cpunum_set_info_int(0, CPUINFO_INT_INPUT_STATE + LINE_NMI, 1);
	const std::vector<uint8_t> image = m->save_cpu_state(0);
	EXPECT_EQ(image.size(), 13u * 2 + 11u);
	std::vector<int64_t> before;
	for (int n = Z80_PC; n <= Z80_HALT; n++)
		before.push_back(m->reg(n));

	// scramble, restore, compare
	for (int n = Z80_PC; n <= Z80_HALT; n++)
		m->set_reg(n, 0x5a);
	cpunum_set_info_int(0, CPUINFO_INT_INPUT_STATE + LINE_NMI, 0);
	m->load_cpu_state(image, 0);
	for (int n = Z80_PC; n <= Z80_HALT; n++)
		EXPECT_EQ(m->reg(n), before[n - Z80_PC]) << "register " << n;
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + LINE_NMI), 1);
	m->run_cycles(1);
	EXPECT_EQ(m->reg(Z80_PC), 0x0067) << "the pending NMI was part of the state";
}

TEST_F(Z80Core, SaveStatesOfTwoCpusStaySeparate)
{
	m->stop();
	delete m;
	m = nullptr;
	machine(2);
	m->set_reg(Z80_HL, 0x1111, 0);
	m->set_reg(Z80_HL, 0x2222, 1);
	const std::vector<uint8_t> image0 = m->save_cpu_state(0);
	const std::vector<uint8_t> image1 = m->save_cpu_state(1);
	m->set_reg(Z80_HL, 0, 0);
	m->set_reg(Z80_HL, 0, 1);
	m->load_cpu_state(image1, 1);
	m->load_cpu_state(image0, 0);
	EXPECT_EQ(m->reg(Z80_HL, 0), 0x1111);
	EXPECT_EQ(m->reg(Z80_HL, 1), 0x2222);
}

TEST_F(Z80Core, ExitFreesTheSharedTablesAndInitRebuildsThem)
{
	EXPECT_NE(z80_flags_add, nullptr);
	m->stop();
	EXPECT_EQ(z80_flags_add, nullptr);
	EXPECT_EQ(z80_flags_sub, nullptr);
	delete m;
	m = nullptr;
	machine(2);
	ASSERT_NE(z80_flags_add, nullptr);
	EXPECT_EQ(z80_flags_add[0x7f80], 0x94);
}

} // namespace
