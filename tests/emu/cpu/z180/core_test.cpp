// The Z180 core: reset state, CPU interface, MMU, on-chip registers, the Z180
// instructions and their cycles, interrupts, timers, DMA and save states.
#include "z180test.h"

TEST_F(Z180Test, ResetState)
{
	machine();
	EXPECT_EQ(m->reg(Z180_AF), 0x0040);
	EXPECT_EQ(m->reg(Z180_IX), 0xffff);
	EXPECT_EQ(m->reg(Z180_IY), 0xffff);
	EXPECT_EQ(m->reg(Z180_PC), 0);
	const std::pair<int, int> regs[] = {
		{ Z180_CBAR, 0xf0 }, { Z180_RCR, 0xc0 }, { Z180_DSTAT, 0x30 }, { Z180_ITC, 0x01 }, { Z180_RLDR0L, 0xff },
		{ Z180_RLDR1L, 0x00 }, { Z180_CNTLA0, 0x10 }, { Z180_CMR, 0x7f }, { Z180_IOCR, 0x00 } };
	for (const auto &r : regs)
		EXPECT_EQ(io_reg(r.first), r.second) << r.first;
	EXPECT_EQ(m->get_info(CPUINFO_INT_ADDRBUS_WIDTH + 0), 20);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_LINES), 3);
}

TEST_F(Z180Test, FlagTablesFollowTheirRules)
{
	machine();
	const struct { const uint8_t *table; int index, value; } cases[] = {
		{ z180_sz_table, 0x00, 0x40 }, { z180_sz_table, 0x28, 0x28 }, { z180_sz_table, 0xff, 0xa8 },
		{ z180_sz_bit_table, 0x00, 0x44 }, { z180_szp_table, 0x00, 0x44 }, { z180_szp_table, 0x03, 0x04 },
		{ z180_szp_table, 0x07, 0x00 }, { z180_szp_table, 0x80, 0x80 },
		{ z180_inc_flag_table, 0x80, 0x94 }, { z180_inc_flag_table, 0x00, 0x50 },
		{ z180_dec_flag_table, 0x7f, 0x3e }, { z180_dec_flag_table, 0xff, 0xba }, { z180_dec_flag_table, 0x00, 0x42 },
		{ z180_add_flag_table, 0x7f80, 0x94 }, { z180_add_flag_table, 0xff00, 0x51 }, { z180_add_flag_table, 0x1ffff, 0xb9 },
		{ z180_subtract_flag_table, 0x807f, 0x3e }, { z180_subtract_flag_table, 0x00ff, 0xbb }, { z180_subtract_flag_table, 0x10000, 0x53 } };
	for (const auto &c : cases)
		EXPECT_EQ(c.table[c.index], c.value) << std::hex << c.index;
	// the large tables against bitwise arithmetic
	for (int c = 0; c < 2; c++)
		for (int o = 0; o < 256; o++)
			for (int v = 0; v < 256; v += 7)
			{
				const int r = (o + v + c) & 0xff;
				const uint8_t f = z180_add_flag_table[c * 65536 + o * 256 + r];
				EXPECT_EQ(f & 0x01, (o + v + c) > 0xff ? 1 : 0);
				EXPECT_EQ((f >> 4) & 1, ((o & 15) + (v & 15) + c) > 15 ? 1 : 0);
				const int s = (o - v - c) & 0xff;
				const uint8_t g = z180_subtract_flag_table[c * 65536 + o * 256 + s];
				EXPECT_EQ(g & 0x01, (o - v - c) < 0 ? 1 : 0);
				EXPECT_EQ((g >> 4) & 1, ((o & 15) - (v & 15) - c) < 0 ? 1 : 0);
			}
}

TEST_F(Z180Test, RegisterInterface)
{
	machine();
	m->set_reg(Z180_R, 0x7f);
	EXPECT_EQ(m->reg(Z180_R), 0x7f);
	m->set_reg(Z180_R, 0xc5);
	EXPECT_EQ(m->reg(Z180_R), 0xc5);
	m->set_reg(Z180_IOLINES, 0xffffffff);
	EXPECT_EQ(m->reg(Z180_IOLINES), 0xff07);
	m->set_reg(Z180_IOREG + Z180_TCR, 0xff);
	EXPECT_EQ(io_reg(Z180_TCR), 0xff);
	// CBAR through the interface rebuilds the page table at once
	m->set_reg(Z180_IOREG + Z180_CBR, 0x10);
	m->set_reg(Z180_IOREG + Z180_CBAR, 0x80);
	uint32_t address = 0x9345;
	cpu_translate_func translate = reinterpret_cast<cpu_translate_func>(cputype_get_info_fct(CPU_Z180, CPUINFO_PTR_TRANSLATE));
	ASSERT_NE(translate, nullptr);
	cpuintrf_push_context(0);
	EXPECT_EQ(translate(0, &address), 1);
	EXPECT_EQ(address, 0x19345u);
	address = 0x9345;
	EXPECT_EQ(translate(2, &address), 1);
	EXPECT_EQ(address, 0x9345u);
	cpuintrf_pop_context();
}

// One Z180 instruction per row: registers before, expected after, cycles.
struct z180_case
{
	const char *name;
	std::vector<uint8_t> code;
	z180_reg_list regs;
	z180_reg_list expect;
	int cycles;
	int steps = 1;
};

TEST_F(Z180Test, Z180InstructionsAndCycles)
{
	machine();
	const z180_case cases[] = {
		{ "MLT BC", { 0xed, 0x4c }, { { Z180_BC, 0x0c0d } }, { { Z180_BC, 0x9c } }, 17 },
		{ "MLT SP", { 0xed, 0x7c }, { { Z180_SP, 0xffff } }, { { Z180_SP, 0xfe01 } }, 17 },
		{ "TST n zero", { 0xed, 0x64, 0xf0 }, { { Z180_AF, 0x0f01 } }, { { Z180_AF, 0x0f54 } }, 6 },
		{ "TST B", { 0xed, 0x04 }, { { Z180_AF, 0x8100 }, { Z180_BC, 0x8000 } }, { { Z180_AF, 0x8190 } }, 9 },
		{ "IN0 B,(CBAR)", { 0xed, 0x00, 0x3a }, {}, { { Z180_BC, 0xf000 }, { Z180_AF, 0x0040 } }, 12 },
		{ "LDIR repeat", { 0xed, 0xb0 }, { { Z180_BC, 2 }, { Z180_HL, 0x2000 }, { Z180_DE, 0x3000 } }, { { Z180_BC, 1 }, { Z180_PC, 0x1000 } }, 16 },
		{ "LDIR last", { 0xed, 0xb0 }, { { Z180_BC, 1 }, { Z180_HL, 0x2000 }, { Z180_DE, 0x3000 } }, { { Z180_BC, 0 }, { Z180_PC, 0x1002 } }, 12 },
		{ "RLC (IX+5)", { 0xdd, 0xcb, 0x05, 0x06 }, { { Z180_IX, 0x2000 } }, { { Z180_PC, 0x1004 } }, 19 },
		{ "BIT 0,(IX-5)", { 0xdd, 0xcb, 0xfb, 0x46 }, { { Z180_IX, 0x2000 } }, { { Z180_PC, 0x1004 } }, 15 },
		{ "DD NOP", { 0xdd, 0x00 }, {}, { { Z180_PC, 0x1002 } }, 4 },
		{ "JR NZ not taken", { 0x20, 0x10 }, { { Z180_AF, 0x0040 } }, { { Z180_PC, 0x1002 } }, 6 },
		{ "JR NZ taken", { 0x20, 0x10 }, { { Z180_AF, 0x0000 } }, { { Z180_PC, 0x1012 } }, 8 },
		{ "CALL NZ taken", { 0xc4, 0x00, 0x20 }, { { Z180_AF, 0x0000 } }, { { Z180_PC, 0x2000 } }, 16 },
		{ "RET NZ not taken", { 0xc0 }, { { Z180_AF, 0x0040 } }, { { Z180_PC, 0x1001 } }, 5 },
		{ "DJNZ taken", { 0x10, 0xfe }, { { Z180_BC, 0x0200 } }, { { Z180_PC, 0x1000 } }, 9 },
		{ "ADC HL clears 5 and 3", { 0xed, 0x4a }, { { Z180_HL, 0x2800 }, { Z180_BC, 0x0000 }, { Z180_AF, 0 } }, { { Z180_AF, 0x0000 } }, 10 },
		{ "CP: 5 and 3 of the difference", { 0xfe, 0x28 }, { { Z180_AF, 0x0000 } }, { { Z180_AF, 0x009b } }, 6 },
		{ "ADD HL clears 5 and 3", { 0x09 }, { { Z180_HL, 0x2800 }, { Z180_AF, 0 } }, { { Z180_HL, 0x2800 }, { Z180_AF, 0x0000 } }, 7 },
		{ "RRCA: 5 and 3 of the old A", { 0x0f }, { { Z180_AF, 0x2800 } }, { { Z180_AF, 0x1428 } }, 3 },
		{ "undefined ED", { 0xed, 0x80 }, { { Z180_AF, 0x1234 } }, { { Z180_AF, 0x1234 }, { Z180_PC, 0x1002 } }, 6 },
		{ "OTIM", { 0xed, 0x83 }, { { Z180_BC, 0x0150 }, { Z180_HL, 0x2000 } }, { { Z180_BC, 0x0051 }, { Z180_HL, 0x2001 }, { Z180_AF, 0x0042 } }, 6 },
		{ "OTIMR repeats", { 0xed, 0x93 }, { { Z180_BC, 0x0250 }, { Z180_HL, 0x2000 } }, { { Z180_BC, 0x0151 }, { Z180_PC, 0x1000 }, { Z180_AF, 0x0002 } }, 10 },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.name);
		m->set_reg(Z180_AF, 0x0040);
		for (int n : { Z180_BC, Z180_DE, Z180_HL, Z180_IX, Z180_IY })
			m->set_reg(n, 0);
		const int r0 = int(m->reg(Z180_R));
		const int cycles = run_code(c.code, c.regs, c.steps);
		for (const auto &r : c.expect)
			EXPECT_EQ(m->reg(r.first), r.second) << c.name << " register " << r.first;
		EXPECT_EQ(cycles, c.cycles) << c.name;
		if (c.code[0] == 0xdd && c.code[1] == 0xcb)
		{
			EXPECT_EQ((int(m->reg(Z180_R)) - r0) & 0x7f, 3);
		}
	}
}

TEST_F(Z180Test, OnChipPortsFollowIocr)
{
	machine();
	// OUT0 (0x3A),A with IOCR 0: CBAR written, and the external port 0x3A sees it too
	run_code({ 0xed, 0x39, 0x3a }, { { Z180_AF, 0x4800 } });
	EXPECT_EQ(io_reg(Z180_CBAR), 0x48);
	EXPECT_EQ(m->io[0][0x3a], 0x48);
	// IOCR 0x40: the block moves to 0x40-0x7F; port 0x3A is external only
	m->set_reg(Z180_IOREG + Z180_IOCR, 0x40);
	run_code({ 0xed, 0x39, 0x3a }, { { Z180_AF, 0x8400 } });
	EXPECT_EQ(io_reg(Z180_CBAR), 0x48);
	EXPECT_EQ(m->io[0][0x3a], 0x84);
	run_code({ 0xed, 0x39, 0x7a }, { { Z180_AF, 0x8400 } });
	EXPECT_EQ(io_reg(Z180_CBAR), 0x84);
}

TEST_F(Z180Test, MmuMapsDataAtOnceAndFetchesAtTheNextJump)
{
	machine();
	uint8_t *ram = m->ram();
	// CBAR 0x84, CBR 0x00, BBR 0x01: pages 4-7 come from 0x5000-0x8FFF
	// LD A,0x84; OUT0 (CBAR),A; LD A,0x01; OUT0 (BBR),A; LD A,(0x4000); HALT
	run_code({ 0x3e, 0x84, 0xed, 0x39, 0x3a, 0x3e, 0x01, 0xed, 0x39, 0x39, 0x3a, 0x00, 0x40, 0x76 }, {}, 0);
	ram[0x4000] = 0x11;
	ram[0x5000] = 0x22;
	m->run_cycles(200);
	EXPECT_EQ(m->reg(Z180_AF) >> 8, 0x22);
	EXPECT_EQ(io_reg(Z180_CBAR), 0x84);
	// CBR 0xFF wraps at 20 bits: page 15 lands at 0x0E000
	m->set_reg(Z180_IOREG + Z180_CBAR, 0xf0);
	m->set_reg(Z180_IOREG + Z180_CBR, 0xff);
	uint32_t address = 0xf123;
	cpu_translate_func translate = reinterpret_cast<cpu_translate_func>(cputype_get_info_fct(CPU_Z180, CPUINFO_PTR_TRANSLATE));
	cpuintrf_push_context(0);
	translate(0, &address);
	cpuintrf_pop_context();
	EXPECT_EQ(address & 0xfffff, 0x0e123u);
}

TEST_F(Z180Test, IdleLoopsAndHaltUseUpTheSlice)
{
	machine();
	run_code({ 0x18, 0xfe }, {}, 0);
	m->set_reg(Z180_R, 0);
	EXPECT_EQ(m->run_cycles(108), 112);   // 8, then 12 passes skipped, then 8 again
	run_code({ 0x76 }, {}, 0);
	EXPECT_EQ(m->run_cycles(100), 102);   // 3 and 33 steps of 3
	EXPECT_EQ(m->reg(Z180_PC), 0x1000);
	EXPECT_EQ(m->reg(Z180_HALT), 1);
}

TEST_F(Z180Test, InterruptCosts)
{
	machine();
	struct { const char *name; int im; int line; int cost; } cases[] = {
		{ "INT0 mode 2", 2, 0, 16 }, { "INT0 mode 1", 1, 0, 9 }, { "INT0 mode 0 restart", 0, 0, 9 },
		{ "INT1", 1, 1, 16 }, { "INT2", 2, 2, 16 } };
	for (const auto &c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.name);
		run_code({ 0x00 }, { { Z180_IM, c.im }, { Z180_IFF1, 1 }, { Z180_IFF2, 1 }, { Z180_I, 0x20 } }, 0);
		m->set_reg(Z180_IOREG + Z180_IL, 0x40);
		m->set_input_line(c.line, LINE_ASSERT);
		const int cycles = m->run_cycles(1);
		m->set_input_line(c.line, LINE_CLEAR);
		EXPECT_EQ(cycles, c.cost + 3);    // the acceptance, then the NOP at the target
		EXPECT_EQ(m->reg(Z180_IFF1), 0);
		if (c.line > 0)
		{
			EXPECT_EQ(m->reg(Z180_SP), 0xeffe);
		}
	}
	// INT1 reads its vector at (I << 8) + (IL & 0xE0) + 0
	run_code({ 0x00 }, { { Z180_IM, 1 }, { Z180_IFF1, 1 }, { Z180_I, 0x20 } }, 0);
	m->ram()[0x2040] = 0x00;
	m->ram()[0x2041] = 0x30;
	m->set_reg(Z180_IOREG + Z180_IL, 0x40);
	m->set_input_line(1, LINE_ASSERT);
	m->run_cycles(1);
	m->set_input_line(1, LINE_CLEAR);
	EXPECT_EQ(m->reg(Z180_PC), 0x3001);
}

TEST_F(Z180Test, NmiAtEntryClearsDmeAndLeavesHalt)
{
	machine();
	run_code({ 0x76 }, { { Z180_IFF1, 1 } }, 1);
	m->set_reg(Z180_IOREG + Z180_DSTAT, 0x31);
	m->set_input_line(LINE_NMI, LINE_ASSERT);
	m->run_cycles(1);
	EXPECT_EQ(m->reg(Z180_PC), 0x0066);   // the NMI's 11 cycles end the slice
	EXPECT_EQ(m->ram()[0xeffe], 0x01);     // return address after the HALT
	EXPECT_EQ(m->reg(Z180_IFF1), 0);
	EXPECT_EQ(m->reg(Z180_IFF2), 1);
	EXPECT_EQ(io_reg(Z180_DSTAT) & 1, 0);
}

TEST_F(Z180Test, TimerFlagIsClearedByTheSecondRead)
{
	machine();
	// RLDR0 = 4, TMDR0 = 4, TDE0; a delay of about 300 cycles; then TCR read three times
	run_code({ 0x3e, 0x04, 0xed, 0x39, 0x0e, 0xaf, 0xed, 0x39, 0x0f, 0x3e, 0x04, 0xed, 0x39, 0x0c, 0xaf, 0xed, 0x39, 0x0d,
	           0x3e, 0x01, 0xed, 0x39, 0x10, 0x06, 0x20, 0x10, 0xfe,
	           0xed, 0x08, 0x10, 0xed, 0x10, 0x10, 0xed, 0x18, 0x10, 0x76 }, {}, 0);
	m->run_cycles(1000);
	EXPECT_EQ(m->reg(Z180_BC) & 0xff, 0x41);   // TIF0 shown
	EXPECT_EQ(m->reg(Z180_DE) >> 8, 0x41);     // the second read still shows it, then clears it
	EXPECT_EQ(m->reg(Z180_DE) & 0xff, 0x01);
}

// PRT0 interrupts every 20 x n cycles, also while the CPU sits in HALT.
TEST_F(Z180Test, TimerInterruptsEveryTwentyTimesNCyclesAcrossHalt)
{
	machine();
	// the handler at 0x38: INC D; IN0 A,(TCR); IN0 A,(TMDR0L) (clears TIF0); EI; RET
	const uint8_t isr[] = { 0x14, 0xed, 0x38, 0x10, 0xed, 0x38, 0x0c, 0xfb, 0xc9 };
	// RLDR0 = 50 (an interrupt every 1000 cycles), TMDR0 = 50, TCR = TIE0 | TDE0, IM 1, EI, HALT loop
	run_code({ 0x3e, 50, 0xed, 0x39, 0x0e, 0xaf, 0xed, 0x39, 0x0f, 0x3e, 50, 0xed, 0x39, 0x0c, 0xaf, 0xed, 0x39, 0x0d,
	           0x16, 0x00, 0xed, 0x56, 0xfb, 0x3e, 0x11, 0xed, 0x39, 0x10, 0x76, 0x18, 0xfd }, {}, 0);
	m->load(0x38, isr, sizeof(isr));
	m->ram()[0x0004] = 0x38;   // PRT0's vector: (I << 8) + (IL & 0xE0) + 4
	// slices of 100 cycles: a halted CPU takes its interrupt at the end of the slice in
	// which the flag rose, so the handler runs well before the next count
	int64_t total = 0;
	for (int i = 0; i < 1000; i++)
		total += m->run_cycles(100);
	const int interrupts = int(m->reg(Z180_DE) >> 8);
	// counting one step per instruction would leave a halted CPU's timer nearly stopped
	const int expected = int((total - 100) / 1000);
	EXPECT_GE(interrupts, expected - 1);
	EXPECT_LE(interrupts, expected + 1);
}

TEST_F(Z180Test, EiDelaysAcceptanceByOneInstruction)
{
	machine();
	run_code({ 0xed, 0x56, 0xfb, 0x3e, 0x01, 0x3e, 0x02 }, {}, 0);
	m->ram()[0x38] = 0x76;
	m->set_input_line(0, LINE_ASSERT);
	m->run_cycles(40);
	EXPECT_EQ(m->reg(Z180_AF) >> 8, 0x01);
	EXPECT_EQ(m->reg(Z180_PC), 0x0038);
}

TEST_F(Z180Test, DmaBurstMovesByTheAllowanceRule)
{
	machine();
	uint8_t *ram = m->ram();
	// one instruction runs between two burst calls: IN0 B,(BCR0L); IN0 C,(BCR0L);
	// IN0 D,(BCR0L); IN0 E,(BCR0L) sample the count left after each call
	run_code({ 0xed, 0x00, 0x26, 0xed, 0x08, 0x26, 0xed, 0x10, 0x26, 0xed, 0x18, 0x26, 0x76 }, {}, 0);
	// DMODE 0x04: burst, the source counting down
	for (int i = 0; i < 10; i++)
		ram[0x2000 - i] = uint8_t(0xa0 + i);
	const std::pair<int, int> regs[] = { { Z180_SAR0L, 0x00 }, { Z180_SAR0H, 0x20 }, { Z180_DAR0L, 0x00 }, { Z180_DAR0H, 0x30 },
	                                      { Z180_BCR0L, 10 }, { Z180_DMODE, 0x04 }, { Z180_DSTAT, 0x71 } };
	for (const auto &r : regs)
		m->set_reg(Z180_IOREG + r.first, r.second);
	m->run_cycles(200);
	EXPECT_EQ(m->reg(Z180_BC), 0x0502);   // 5 moved, then 3
	EXPECT_EQ(m->reg(Z180_DE), 0x0100);   // then 1 and 1
	for (int i = 0; i < 10; i++)
		EXPECT_EQ(ram[0x3000 + i], 0xa0 + i);
	EXPECT_EQ(io_reg(Z180_DSTAT) & 0x40, 0);
}

TEST_F(Z180Test, DmaChannel1MovesOneBytePerRequest)
{
	machine();
	run_code(std::vector<uint8_t>(0x100, 0x00), {}, 0);
	// DCNTL 0x02: port to memory, counting up, each request cleared by its byte
	m->io[0][0x80] = 0x5a;
	const std::pair<int, int> regs[] = { { Z180_MAR1L, 0x00 }, { Z180_MAR1H, 0x20 }, { Z180_IAR1L, 0x80 }, { Z180_BCR1L, 2 },
	                                      { Z180_DCNTL, 0x02 }, { Z180_DSTAT, 0xb1 } };
	for (const auto &r : regs)
		m->set_reg(Z180_IOREG + r.first, r.second);
	m->run_cycles(50);
	EXPECT_EQ(io_reg(Z180_BCR1L), 2);                 // no request yet
	m->set_reg(Z180_IOLINES, Z180_DREQ1);
	m->run_cycles(50);
	EXPECT_EQ(io_reg(Z180_BCR1L), 1);
	EXPECT_EQ(m->ram()[0x2000], 0x5a);
	m->io[0][0x80] = 0x5b;
	m->set_reg(Z180_IOLINES, Z180_DREQ1);
	m->run_cycles(50);
	EXPECT_EQ(io_reg(Z180_BCR1L), 0);
	EXPECT_EQ(m->ram()[0x2001], 0x5b);
}

TEST_F(Z180Test, SaveStatesKeepTheOnChipRegistersAndMapping)
{
	machine(2);
	m->set_reg(Z180_IOREG + Z180_CBR, 0x10);
	m->set_reg(Z180_IOREG + Z180_CBAR, 0x80);
	m->set_reg(Z180_BC, 0x1234);
	const std::vector<uint8_t> image = m->save_cpu_state();
	m->set_reg(Z180_IOREG + Z180_CBAR, 0xf0);
	m->set_reg(Z180_BC, 0);
	m->load_cpu_state(image);
	EXPECT_EQ(m->reg(Z180_BC, 1), 0);          // the other CPU takes the core in between
	EXPECT_EQ(m->reg(Z180_BC), 0x1234);
	EXPECT_EQ(io_reg(Z180_CBAR), 0x80);
	uint32_t address = 0x9000;
	cpu_translate_func translate = reinterpret_cast<cpu_translate_func>(cputype_get_info_fct(CPU_Z180, CPUINFO_PTR_TRANSLATE));
	cpuintrf_push_context(0);
	translate(0, &address);
	cpuintrf_pop_context();
	EXPECT_EQ(address, 0x19000u);
}

TEST_F(Z180Test, TwoCpusKeepSeparateContexts)
{
	machine(2);
	m->set_reg(Z180_IOREG + Z180_CBAR, 0x48, 0);
	m->set_reg(Z180_BC, 0x1111, 0);
	m->set_reg(Z180_BC, 0x2222, 1);
	EXPECT_EQ(io_reg(Z180_CBAR, 0), 0x48);
	EXPECT_EQ(io_reg(Z180_CBAR, 1), 0xf0);
	EXPECT_EQ(m->reg(Z180_BC, 0), 0x1111);
	EXPECT_EQ(m->reg(Z180_BC, 1), 0x2222);
}

// A state saved in the middle of a DMA burst resumes the transfer where it stood.
TEST_F(Z180Test, StateRoundTripsMidDma)
{
	machine();
	uint8_t *ram = m->ram();
	run_code(std::vector<uint8_t>(0x100, 0x00), {}, 0);
	for (int i = 0; i < 40; i++)
		ram[0x2000 + i] = uint8_t(0x40 + i);
	// channel 0, memory to memory counting up, one byte per pass (cycle steal)
	const std::pair<int, int> regs[] = { { Z180_SAR0L, 0x00 }, { Z180_SAR0H, 0x20 }, { Z180_DAR0L, 0x00 }, { Z180_DAR0H, 0x30 },
	                                      { Z180_BCR0L, 40 }, { Z180_DMODE, 0x00 }, { Z180_DSTAT, 0x71 } };
	for (const auto &r : regs)
		m->set_reg(Z180_IOREG + r.first, r.second);
	m->run_cycles(60);
	const int left = io_reg(Z180_BCR0L);
	ASSERT_GT(left, 0);
	ASSERT_LT(left, 40);
	const std::vector<uint8_t> image = m->save_cpu_state();
	const std::vector<uint8_t> memory(ram, ram + 0x10000);
	m->run_cycles(1000);
	const std::vector<uint8_t> first(ram + 0x3000, ram + 0x3028);
	EXPECT_EQ(io_reg(Z180_BCR0L), 0);

	m->set_reg(Z180_IOREG + Z180_BCR0L, 0);
	memcpy(ram, memory.data(), memory.size());
	m->load_cpu_state(image);
	EXPECT_EQ(io_reg(Z180_BCR0L), left);
	m->run_cycles(1000);
	EXPECT_EQ(std::vector<uint8_t>(ram + 0x3000, ram + 0x3028), first);
	for (int i = 0; i < 40; i++)
		EXPECT_EQ(ram[0x3000 + i], 0x40 + i);
}
