// The 8080/8085A: info answers, flags and cycles as a table of cases, the DAA table
// against its rule, the opcodes that differ between the two types, interrupt
// acceptance (TRAP, RST 5.5-7.5, INTR vectors), SIM/RIM, HLT, reset and save states.
#include "i8085test.h"

#include <cstdio>

namespace {

struct op_case
{
	const char *name;
	std::vector<uint8_t> bytes;
	uint16_t af, bc, de, hl;
	uint16_t exp_af, exp_bc, exp_de, exp_hl;
	int cycles;
};

TEST_F(I8085Test, InfoAnswers)
{
	machine(CPU_8085A);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), "8085A");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_CORE_FAMILY), "Intel 8080");
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_LINES), 4);
	EXPECT_EQ(m->get_info(CPUINFO_INT_DEFAULT_IRQ_VECTOR), 0xFF);
	EXPECT_EQ(m->get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO), 8);
	set_reg(I8085_AF, 0x00D7);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "SZ.H.PNC");
	set_reg(I8085_VECTOR, 0xCF);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + I8085_VECTOR), "VEC:CF");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + I8085_HALT), "HALT:0");
}

TEST_F(I8085Test, InfoAnswers8080)
{
	machine(CPU_8080);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), "8080");
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_LINES), 1);
	EXPECT_EQ(m->get_info(CPUINFO_INT_MAX_CYCLES), 16);
}

// One instruction from the given pairs; the pairs after and the cycles.
TEST_F(I8085Test, FlagsAndCycles)
{
	machine(CPU_8085A);
	const op_case cases[] = {
		{ "ADD 7F+1", { 0x80 }, 0x7F00, 0x0100, 0, 0, 0x8094, 0x0100, 0, 0, 4 },
		{ "ADD 1+2", { 0x80 }, 0x0100, 0x0200, 0, 0, 0x0304, 0x0200, 0, 0, 4 },
		{ "ADC with carry", { 0x88 }, 0xFF01, 0x0000, 0, 0, 0x0055, 0x0000, 0, 0, 4 },
		{ "SUB A", { 0x97 }, 0x5500, 0, 0, 0, 0x0046, 0, 0, 0, 4 },
		{ "SBB borrow", { 0x98 }, 0x0001, 0x0100, 0, 0, 0xFE93, 0x0100, 0, 0, 4 },
		{ "SUB overflow", { 0x90 }, 0x8000, 0x0100, 0, 0, 0x7F16, 0x0100, 0, 0, 4 },
		{ "CMP keeps A", { 0xB8 }, 0x1000, 0x2000, 0, 0, 0x1087, 0x2000, 0, 0, 4 },
		{ "XRA A", { 0xAF }, 0x55FF, 0, 0, 0, 0x0044, 0, 0, 0, 4 },
		{ "ANA sets H", { 0xA0 }, 0xF000, 0x3000, 0, 0, 0x3014, 0x3000, 0, 0, 4 },
		{ "ORI", { 0xF6, 0x01 }, 0x8000, 0, 0, 0, 0x8184, 0, 0, 0, 7 },
		{ "ADD M", { 0x86 }, 0x0100, 0, 0, 0x2000, 0x0055, 0, 0, 0x2000, 7 },
		{ "INR 7F", { 0x04 }, 0x0001, 0x7F00, 0, 0, 0x0095, 0x8000, 0, 0, 5 },
		{ "INR FF", { 0x04 }, 0x0000, 0xFF00, 0, 0, 0x0050, 0x0000, 0, 0, 5 },
		{ "DCR 00", { 0x05 }, 0x0000, 0x0000, 0, 0, 0x0092, 0xFF00, 0, 0, 5 },
		{ "DCR 80", { 0x05 }, 0x0001, 0x8000, 0, 0, 0x0017, 0x7F00, 0, 0, 5 },
		{ "INX low wraps", { 0x03 }, 0, 0x00FF, 0, 0, 0x0008, 0x0100, 0, 0, 5 },
		{ "INX clears X", { 0x03 }, 0x0008, 0x0100, 0, 0, 0x0000, 0x0101, 0, 0, 5 },
		{ "DCX low wraps", { 0x1B }, 0, 0, 0x0100, 0, 0x0008, 0, 0x00FF, 0, 5 },
		{ "DAD half", { 0x09 }, 0x00FF, 0x0001, 0, 0x0FFF, 0x00FE, 0x0001, 0, 0x1000, 10 },
		{ "DAD carry", { 0x09 }, 0x0000, 0x0001, 0, 0xFFFF, 0x0011, 0x0001, 0, 0x0000, 10 },
		{ "RLC", { 0x07 }, 0x80D2, 0, 0, 0, 0x01C1, 0, 0, 0, 4 },
		{ "RRC", { 0x0F }, 0x0100, 0, 0, 0, 0x8001, 0, 0, 0, 4 },
		{ "RAL", { 0x17 }, 0x8001, 0, 0, 0, 0x0101, 0, 0, 0, 4 },
		{ "RAR", { 0x1F }, 0x0101, 0, 0, 0, 0x8001, 0, 0, 0, 4 },
		{ "DAA 0A", { 0x27 }, 0x0A00, 0, 0, 0, 0x1010, 0, 0, 0, 4 },
		{ "DAA 9A", { 0x27 }, 0x9A00, 0, 0, 0, 0x0055, 0, 0, 0, 4 },
		{ "CMA 8085", { 0x2F }, 0x0F00, 0, 0, 0, 0xF012, 0, 0, 0, 4 },
		{ "STC", { 0x37 }, 0x0012, 0, 0, 0, 0x0001, 0, 0, 0, 4 },
		{ "CMC", { 0x3F }, 0x0003, 0, 0, 0, 0x0010, 0, 0, 0, 4 },
		{ "MOV B,C", { 0x41 }, 0, 0x0012, 0, 0, 0, 0x1212, 0, 0, 5 },
		{ "MOV M,A", { 0x77 }, 0x4200, 0, 0, 0x2001, 0x4200, 0, 0, 0x2001, 7 },
		{ "MVI M", { 0x36, 0x33 }, 0, 0, 0, 0x2002, 0, 0, 0, 0x2002, 10 },
		{ "INR M", { 0x34 }, 0, 0, 0, 0x2003, 0x0050, 0, 0, 0x2003, 10 },
		{ "XCHG", { 0xEB }, 0, 0, 0x1111, 0x2222, 0, 0, 0x2222, 0x1111, 4 },
		{ "LXI D", { 0x11, 0x34, 0x12 }, 0, 0, 0, 0, 0, 0, 0x1234, 0, 10 },
		{ "LHLD", { 0x2A, 0x04, 0x20 }, 0, 0, 0, 0, 0, 0, 0, 0xBBAA, 16 },
		{ "JNZ not taken", { 0xC2, 0x00, 0x30 }, 0x0040, 0, 0, 0, 0x0040, 0, 0, 0, 7 },
		{ "CNZ not taken", { 0xC4, 0x00, 0x30 }, 0x0040, 0, 0, 0, 0x0040, 0, 0, 0, 11 },
		{ "RNZ not taken", { 0xC0 }, 0x0040, 0, 0, 0, 0x0040, 0, 0, 0, 5 },
	};
	for (const op_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		uint8_t *ram = m->ram();
		ram[0x2000] = 0xFF;
		ram[0x2003] = 0xFF;
		ram[0x2004] = 0xAA;
		ram[0x2005] = 0xBB;
		uint16_t at = CODE;
		for (uint8_t b : c.bytes)
			ram[at++] = b;
		m->set_pc(CODE);
		set_reg(I8085_AF, c.af);
		set_reg(I8085_BC, c.bc);
		set_reg(I8085_DE, c.de);
		set_reg(I8085_HL, c.hl);
		EXPECT_EQ(step(), c.cycles);
		EXPECT_EQ(reg(I8085_AF), c.exp_af);
		EXPECT_EQ(reg(I8085_BC), c.exp_bc);
		EXPECT_EQ(reg(I8085_DE), c.exp_de);
		EXPECT_EQ(reg(I8085_HL), c.exp_hl);
		EXPECT_EQ(pc(), CODE + c.bytes.size());
	}
	EXPECT_EQ(m->ram()[0x2001], 0x42);
	EXPECT_EQ(m->ram()[0x2002], 0x33);
}

TEST_F(I8085Test, MemoryOrderAndWrap)
{
	machine(CPU_8085A);
	set_reg(I8085_HL, 0xBBAA);
	code({ 0x22, 0xFF, 0xFF });   // SHLD 0xFFFF
	EXPECT_EQ(step(), 16);
	EXPECT_EQ(m->ram()[0xFFFF], 0xAA);
	EXPECT_EQ(m->ram()[0x0000], 0xBB);

	// a not-taken CALL reads no operand: a handler would see it
	set_reg(I8085_SP, 0x3000);
	set_reg(I8085_AF, 0x0001);
	code({ 0xD4, 0x00, 0x40 });   // CNC (carry set: not taken)
	EXPECT_EQ(step(), 11);
	EXPECT_EQ(pc(), CODE + 3);
	EXPECT_EQ(reg(I8085_SP), 0x3000);
	code({ 0xDC, 0x00, 0x40 });   // CC: taken
	EXPECT_EQ(step(), 17);
	EXPECT_EQ(pc(), 0x4000);
	EXPECT_EQ(m->ram()[0x2FFF], 0x10);
	EXPECT_EQ(m->ram()[0x2FFE], 0x03);

	// XTHL writes H to SP+1, then L to SP
	set_reg(I8085_HL, 0x1234);
	code({ 0xE3 });
	EXPECT_EQ(step(), 18);
	EXPECT_EQ(reg(I8085_HL), 0x1003);
	EXPECT_EQ(m->ram()[0x2FFE], 0x34);
	EXPECT_EQ(m->ram()[0x2FFF], 0x12);

	// PUSH PSW / POP PSW keep all of F
	set_reg(I8085_AF, 0x12FF);
	code({ 0xF5, 0xF1 });
	EXPECT_EQ(step(), 11);
	set_reg(I8085_AF, 0);
	EXPECT_EQ(step(), 10);
	EXPECT_EQ(reg(I8085_AF), 0x12FF);

	// IN and OUT through the I/O space
	m->io[0][0x42] = 0x5A;
	code({ 0xDB, 0x42, 0xD3, 0x99 });
	EXPECT_EQ(step(), 10);
	EXPECT_EQ(a(), 0x5A);
	EXPECT_EQ(step(), 10);
	EXPECT_EQ(m->io[0][0x99], 0x5A);
}

// The DAA table against its rule, written out once more from the rule.
TEST_F(I8085Test, DaaTableFollowsItsRule)
{
	for (int i = 0; i < 2048; i++)
	{
		const int a = i & 0xFF, c = (i >> 8) & 1, h = (i >> 9) & 1, n = (i >> 10) & 1;
		const int lo = a & 15;
		const bool high = c || a > 0x99;
		const int corr = (high ? 0x60 : 0) + ((h || lo > 9) ? 6 : 0);
		const int r = (n ? a - corr : a + corr) & 0xFF;
		const int nh = n ? (h && lo < 6) : (lo > 9);
		int ones = 0;
		for (int b = r; b; b >>= 1)
			ones += b & 1;
		const int f = (r & 0x80) | (r == 0 ? 0x40 : 0) | (r & 0x28) | (nh ? 0x10 : 0) | ((ones % 2) ? 0 : 0x04) |
		              (n << 1) | (high ? 1 : 0);
		ASSERT_EQ(i8085_daa_table[i], (r << 8) | f) << "index " << i;
	}
}

// The opcodes that differ: the same bytes on both types.
struct diff_case
{
	const char *name;
	std::vector<uint8_t> bytes;
	uint16_t af, bc, de, hl;
	// 8085A
	uint16_t af85, de85, hl85, pc85;
	int cycles85;
	// 8080
	uint16_t pc80;
	int cycles80;
};

TEST_F(I8085Test, OpcodesThatDifferBetweenTypes)
{
	const diff_case cases[] = {
		{ "08 DSUB", { 0x08 }, 0x0000, 0x0234, 0, 0x1234, 0x0002, 0, 0x1000, 0x1001, 10, 0x1001, 4 },
		{ "08 DSUB borrow", { 0x08 }, 0x0000, 0x0001, 0, 0x0000, 0x0093, 0, 0xFFFF, 0x1001, 10, 0x1001, 4 },
		{ "10 ARHL", { 0x10 }, 0x00FE, 0, 0, 0x8001, 0x00FF, 0, 0x4000, 0x1001, 7, 0x1001, 4 },
		{ "18 RDEL", { 0x18 }, 0x0000, 0, 0x4001, 0, 0x0004, 0x8002, 0, 0x1001, 10, 0x1001, 4 },
		{ "28 LDHI", { 0x28, 0x10 }, 0, 0, 0, 0x1234, 0x0000, 0x1244, 0x1234, 0x1002, 10, 0x1001, 4 },
		{ "38 LDSI", { 0x38, 0x10 }, 0, 0, 0, 0, 0x0000, 0x3010, 0, 0x1002, 10, 0x1001, 4 },
		{ "CB RSTV clear", { 0xCB, 0x00, 0x20 }, 0x0000, 0, 0, 0, 0x0000, 0, 0, 0x1001, 6, 0x2000, 10 },
		{ "CB RSTV set", { 0xCB, 0x00, 0x20 }, 0x0004, 0, 0, 0, 0x0004, 0, 0, 0x0040, 12, 0x2000, 10 },
		{ "DD JNX5 X clear", { 0xDD, 0x00, 0x20 }, 0x0000, 0, 0, 0, 0x0000, 0, 0, 0x2000, 10, 0x2000, 17 },
		{ "DD JNX5 X set", { 0xDD, 0x00, 0x20 }, 0x0008, 0, 0, 0, 0x0008, 0, 0, 0x1003, 7, 0x2000, 17 },
		{ "FD JX5 X set", { 0xFD, 0x00, 0x20 }, 0x0008, 0, 0, 0, 0x0008, 0, 0, 0x2000, 10, 0x2000, 17 },
		{ "FD JX5 X clear", { 0xFD, 0x00, 0x20 }, 0x0000, 0, 0, 0, 0x0000, 0, 0, 0x1003, 7, 0x2000, 17 },
		{ "ED LHLX", { 0xED, 0x00, 0x20 }, 0, 0, 0x2100, 0, 0, 0x2100, 0xBBAA, 0x1001, 10, 0x2000, 17 },
		{ "D9 SHLX", { 0xD9 }, 0, 0, 0x2200, 0x5566, 0, 0x2200, 0x5566, 0x1001, 10, 0x3412, 10 },
		{ "20 RIM", { 0x20 }, 0xFF00, 0, 0, 0, 0x0000, 0, 0, 0x1001, 7, 0x1001, 4 },
		{ "30 SIM", { 0x30 }, 0x0000, 0, 0, 0, 0x0000, 0, 0, 0x1001, 7, 0x1001, 4 },
	};
	for (int type : { CPU_8085A, CPU_8080 })
	{
		machine(type);
		for (const diff_case &c : cases)
		{
			SCOPED_TRACE(std::string(c.name) + (type == CPU_8080 ? " on the 8080" : " on the 8085A"));
			uint8_t *ram = m->ram();
			ram[0x2100] = 0xAA;
			ram[0x2101] = 0xBB;
			ram[0x3000] = 0x12;   // return address for the 8080's RET
			ram[0x3001] = 0x34;
			uint16_t at = CODE;
			for (uint8_t b : c.bytes)
				ram[at++] = b;
			m->set_pc(CODE);
			set_reg(I8085_SP, 0x3000);
			set_reg(I8085_AF, c.af);
			set_reg(I8085_BC, c.bc);
			set_reg(I8085_DE, c.de);
			set_reg(I8085_HL, c.hl);
			const int cycles = step();
			if (type == CPU_8085A)
			{
				EXPECT_EQ(cycles, c.cycles85);
				EXPECT_EQ(pc(), c.pc85);
				EXPECT_EQ(reg(I8085_AF), c.af85);
				EXPECT_EQ(reg(I8085_DE), c.de85);
				EXPECT_EQ(reg(I8085_HL), c.hl85);
			}
			else
			{
				EXPECT_EQ(cycles, c.cycles80);
				EXPECT_EQ(pc(), c.pc80);
				EXPECT_EQ(reg(I8085_AF), c.af);
			}
		}
		EXPECT_EQ(m->ram()[0x2200], type == CPU_8085A ? 0x66 : 0x00);
		EXPECT_EQ(m->ram()[0x2201], type == CPU_8085A ? 0x55 : 0x00);
		TearDown();
	}
}

TEST_F(I8085Test, CmaSetsFlagsOnlyOn8085)
{
	for (int type : { CPU_8085A, CPU_8080 })
	{
		machine(type);
		set_reg(I8085_AF, 0x0F00);
		code({ 0x2F });
		EXPECT_EQ(step(), 4);
		EXPECT_EQ(reg(I8085_AF), type == CPU_8085A ? 0xF012 : 0xF000);
		TearDown();
	}
}

// The 8080 takes no operand for 0x28: the next byte runs as an opcode.
TEST_F(I8085Test, Opcode28TakesNoOperandOn8080)
{
	machine(CPU_8080);
	code({ 0x28, 0x3C });   // then INR A
	EXPECT_EQ(step(), 4);
	EXPECT_EQ(step(), 5);
	EXPECT_EQ(a(), 1);
}

int acknowledged_line = -1;
int ack_answer = 0;
int ack_callback(int line)
{
	acknowledged_line = line;
	return ack_answer;
}

// Acceptance of every kind of request: the vector, the cycles of the acceptance (one
// step runs the acceptance and the handler's first instruction, a NOP of 4 cycles) and
// the pushed return address.
TEST_F(I8085Test, AcceptanceTable)
{
	struct accept_case
	{
		const char *name;
		int line;
		uint32_t answer;
		uint16_t target;
		int cycles;
		bool pushes;
	};
	const accept_case cases[] = {
		{ "TRAP", LINE_NMI, 0, 0x0024, 0, true },
		{ "RST 5.5", 1, 0, 0x002C, 0, true },
		{ "RST 6.5", 2, 0, 0x0034, 0, true },
		{ "RST 7.5", 3, 0, 0x003C, 0, true },
		{ "INTR RST 1", 0, 0xCF, 0x0008, 11, true },
		{ "INTR JMP", 0, 0xC31234, 0x1234, 10, false },
		{ "INTR CALL", 0, 0xCD1234, 0x1234, 17, true },
	};
	machine(CPU_8085A);
	cpu_set_irq_callback(0, ack_callback);
	for (const accept_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		memset(m->ram(), 0, 0x10000);   // NOPs everywhere
		m->set_pc(CODE);
		set_reg(I8085_SP, 0x3000);
		set_reg(I8085_IM, 0);
		set_reg(I8085_ISRV, 0);
		set_reg(I8085_IREQ, 0);
		code({ 0xFB });   // EI
		EXPECT_EQ(step(), 4);
		acknowledged_line = -1;
		ack_answer = int(c.answer);
		m->set_input_line(c.line, LINE_ASSERT);
		EXPECT_EQ(step(), c.cycles + 4);
		EXPECT_EQ(pc(), c.target + 1);
		EXPECT_EQ(reg(I8085_IM) & 0x08, 0);
		EXPECT_EQ(reg(I8085_SP), c.pushes ? 0x2FFE : 0x3000);
		if (c.pushes)
		{
			EXPECT_EQ(m->ram()[0x2FFE], 0x01);
			EXPECT_EQ(m->ram()[0x2FFF], 0x10);
		}
		EXPECT_EQ(acknowledged_line, c.line == 0 ? 0 : -1);
		m->set_input_line(c.line, LINE_CLEAR);
	}
}

TEST_F(I8085Test, TrapWhileDisabledAndRim)
{
	machine(CPU_8085A);
	memset(m->ram(), 0, 0x10000);
	set_reg(I8085_SP, 0x3000);
	m->ram()[0x0024] = 0x20;   // RIM
	m->ram()[0x0025] = 0x47;   // MOV B,A
	m->ram()[0x0026] = 0x20;   // RIM
	code({ 0xFB, 0x00 });   // EI, NOP
	step();
	m->set_input_line(LINE_NMI, LINE_ASSERT);
	step();   // acceptance + first RIM
	EXPECT_EQ(a() & 0x08, 0x08);   // IEN before the TRAP
	step();
	step();
	EXPECT_EQ(a() & 0x08, 0x00);
	m->set_input_line(LINE_NMI, LINE_CLEAR);

	// with IEN clear a TRAP is still taken
	m->set_pc(CODE + 1);
	set_reg(I8085_ISRV, 0);
	set_reg(I8085_IM, 0);
	m->set_input_line(LINE_NMI, LINE_ASSERT);
	step();
	EXPECT_EQ(pc(), 0x0025);
	EXPECT_EQ(a() & 0x08, 0x00);

	// a second TRAP during the first only sets the request, and EI drops it
	m->set_input_line(LINE_NMI, LINE_CLEAR);
	m->set_input_line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(reg(I8085_IREQ) & 0x10, 0x10);
	EXPECT_EQ(reg(I8085_ISRV), 0x10);
	code({ 0xFB, 0x00 });
	step();
	EXPECT_EQ(reg(I8085_IREQ) & 0x10, 0x00);
	EXPECT_EQ(pc(), CODE + 1);
}

TEST_F(I8085Test, EiSchedulesHighestRestartOn8085Only)
{
	for (int type : { CPU_8085A, CPU_8080 })
	{
		machine(type);
		memset(m->ram(), 0, 0x10000);
		set_reg(I8085_SP, 0x3000);
		code({ 0x00, 0xFB, 0x00 });
		m->set_input_line(1, LINE_ASSERT);
		m->set_input_line(3, LINE_ASSERT);
		EXPECT_EQ(reg(I8085_ISRV), 0);
		step();
		step();   // EI schedules
		step();   // accepted before the next instruction
		if (type == CPU_8085A)
			EXPECT_EQ(pc(), 0x003D);
		else
			EXPECT_EQ(pc(), CODE + 3);
		TearDown();
	}
}

TEST_F(I8085Test, MaskedRestartWaits)
{
	machine(CPU_8085A);
	memset(m->ram(), 0, 0x10000);
	set_reg(I8085_SP, 0x3000);
	// SIM with masks 5.5 set; EI; the line stays pending
	set_reg(I8085_AF, 0x0900);
	code({ 0x30, 0xFB, 0x00, 0x00 });
	m->set_input_line(1, LINE_ASSERT);
	step();
	step();
	step();
	EXPECT_EQ(pc(), CODE + 3);
	EXPECT_EQ(reg(I8085_IREQ) & 0x01, 0x01);
	EXPECT_EQ(reg(I8085_IM) & 0x07, 0x01);
}

TEST_F(I8085Test, NmiOf8080VectorsToTrapAddress)
{
	machine(CPU_8080);
	memset(m->ram(), 0, 0x10000);
	set_reg(I8085_SP, 0x3000);
	code({ 0x00 });
	m->set_input_line(LINE_NMI, LINE_ASSERT);
	step();
	EXPECT_EQ(pc(), 0x0025);
}

TEST_F(I8085Test, HaltEndsSliceAndInterruptPushesNextAddress)
{
	machine(CPU_8085A);
	memset(m->ram(), 0, 0x10000);
	set_reg(I8085_SP, 0x3000);
	code({ 0xFB, 0x76, 0x00 });
	EXPECT_EQ(m->run_cycles(1000), 1000);   // EI, HLT: the rest of the slice is spent halted
	EXPECT_EQ(reg(I8085_HALT), 1);
	EXPECT_EQ(pc(), CODE + 1);
	EXPECT_EQ(m->run_cycles(3), 4);        // HLT again
	EXPECT_EQ(pc(), CODE + 1);
	m->set_input_line(2, LINE_ASSERT);
	step();
	EXPECT_EQ(reg(I8085_HALT), 0);
	EXPECT_EQ(m->ram()[0x2FFE], 0x02);
	EXPECT_EQ(m->ram()[0x2FFF], 0x10);
}

int sod_value = -1;
void sod_record(int state) { sod_value = state; }

TEST_F(I8085Test, SimSodAndSid)
{
	machine(CPU_8085A);
	cpu_info_value v;
	v.f = reinterpret_cast<genf *>(sod_record);
	cpunum_set_info_ptr(0, i8085_sod_callback_selector, v.p);
	m->set_info(i8085_sid_selector, 1);
	sod_value = -1;
	set_reg(I8085_AF, 0xC000);
	code({ 0x30, 0x20 });   // SIM, RIM
	step();
	EXPECT_EQ(sod_value, 1);
	step();
	EXPECT_EQ(a(), 0xC0);
	// reset forgets the callback
	m->reset_cpu();
	sod_value = -1;
	set_reg(I8085_AF, 0x4000);
	code({ 0x30 });
	step();
	EXPECT_EQ(sod_value, -1);
	EXPECT_EQ(reg(I8085_IM), 0x00);
}

TEST_F(I8085Test, ProgramCounterSelectors)
{
	machine(CPU_8085A);
	m->ram()[0x4000] = 0x3C;   // INR A
	set_reg(I8085_AF, 0);
	m->set_info(CPUINFO_INT_PC, 0x4000);
	step();
	EXPECT_EQ(a(), 1);
	m->set_reg(I8085_PC, 0x4000);
	EXPECT_EQ(pc(), 0x4000);
}

TEST_F(I8085Test, SaveStateRoundTripAndTwoContexts)
{
	machine(CPU_8085A, 2);
	set_reg(I8085_BC, 0x1111, 0);
	set_reg(I8085_BC, 0x2222, 1);
	set_reg(I8085_IM, 0x0D, 0);
	code({ 0x03 }, CODE, 0);
	code({ 0x0B }, CODE, 1);
	step(0);
	step(1);
	EXPECT_EQ(reg(I8085_BC, 0), 0x1112);
	EXPECT_EQ(reg(I8085_BC, 1), 0x2221);

	const std::vector<uint8_t> image = m->save_cpu_state(0);
	set_reg(I8085_BC, 0, 0);
	set_reg(I8085_IM, 0, 0);
	m->load_cpu_state(image, 0);
	EXPECT_EQ(reg(I8085_BC, 0), 0x1112);
	EXPECT_EQ(reg(I8085_IM, 0), 0x0D);
	EXPECT_EQ(m->save_cpu_state(0), image);
	EXPECT_EQ(reg(I8085_BC, 1), 0x2221);
	const std::vector<std::string> items = m->cpu_state_items(0);
	EXPECT_EQ(items.size(), 14u);
}

// The latch RIM reads after a TRAP belongs to the CPU that took it.
TEST_F(I8085Test, TrapLatchIsPerCpu)
{
	machine(CPU_8085A, 2);
	for (int cpu = 0; cpu < 2; cpu++)
	{
		memset(m->ram(cpu), 0, 0x10000);
		set_reg(I8085_SP, 0x3000, cpu);
	}
	code({ 0xFB, 0x00 }, CODE, 0);   // CPU 0: EI, then a TRAP
	step(0);
	m->set_input_line(LINE_NMI, LINE_ASSERT, 0);
	step(0);
	EXPECT_EQ(reg(I8085_PC, 0), 0x0025);
	code({ 0x20 }, CODE, 1);         // CPU 1, interrupts disabled: RIM
	step(1);
	EXPECT_EQ(uint8_t(reg(I8085_AF, 1) >> 8), 0x00);
	m->ram(0)[0x0025] = 0x20;        // CPU 0's RIM still sees its latch
	step(0);
	EXPECT_EQ(uint8_t(reg(I8085_AF, 0) >> 8), 0x08);
	m->set_input_line(LINE_NMI, LINE_CLEAR, 0);
}

// Code in memory that only a read handler serves runs through the accessor.
TEST_F(I8085Test, CodeOnHandlerMemoryRuns)
{
	m = new flat_machine(CPU_8085A);
	m->map_handlers_from(0x8000);
	static const uint8_t rom[] = { 0x3E, 0x12, 0xC6, 0x22, 0xC3, 0x04, 0x80 };   // MVI A,12; ADI 22; JMP 8004
	m->mem_read = [](uint32_t offset) -> uint8_t { return offset < sizeof(rom) ? rom[offset] : 0x00; };
	m->start();
	m->ram()[0x0100] = 0xC3;   // JMP 8000
	m->ram()[0x0101] = 0x00;
	m->ram()[0x0102] = 0x80;
	m->set_pc(0x0100);
	m->run_cycles(100);
	EXPECT_EQ(a(), 0x34);
	EXPECT_EQ(pc(), 0x8004);
}

}   // namespace
