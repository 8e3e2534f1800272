// The TMS32010 with hand-encoded words: info and reset, the instruction cases of its
// families, addressing, the stack, the external interrupt and its boundaries, illegal
// words, a multiply-accumulate program, save states and two processors.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cpu/tms32010/tms32010.h"
#include "cpuintrf.h"
#include "memory.h"
#include "statefile.h"
#include "tempdir.h"
#include "testmachine.h"

namespace {

uint16_t *program_words[2];
uint16_t ports[0x20];
std::vector<std::pair<unsigned, uint16_t>> port_writes;

uint16_t io_r(offs_t offset, uint16_t mem_mask) { (void)mem_mask; return ports[offset & 0x1f]; }
void io_w(offs_t offset, uint16_t data, uint16_t mem_mask) { (void)mem_mask; port_writes.push_back({ unsigned(offset & 0x1f), data }); }

ADDRESS_MAP_START(dsp_program0, ADDRESS_SPACE_PROGRAM, 16)
	AM_RANGE(0x000, 0xfff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(program_words[0])
ADDRESS_MAP_END

ADDRESS_MAP_START(dsp_program1, ADDRESS_SPACE_PROGRAM, 16)
	AM_RANGE(0x000, 0xfff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(program_words[1])
ADDRESS_MAP_END

ADDRESS_MAP_START(dsp_io, ADDRESS_SPACE_IO, 16)
	AM_RANGE(0x00, 0x1f) AM_READWRITE(io_r, io_w)
ADDRESS_MAP_END

// Instruction words: direct (7-bit address) and indirect (AR[ARP] with its update bits).
constexpr uint16_t D(unsigned op, unsigned address) { return uint16_t((op << 8) | (address & 0x7f)); }
constexpr uint16_t I(unsigned op, unsigned update) { return uint16_t((op << 8) | 0x80 | update); }
constexpr unsigned INC = 0x20, DEC = 0x10, KEEP_ARP = 0x08;

class TMS32010 : public ::testing::Test
{
protected:
	TMS32010()
	{
		port_writes.clear();
		for (uint16_t &p : ports)
			p = 0;
		address_map_constructor maps[2] = { construct_map_dsp_program0, construct_map_dsp_program1 };
		for (int i = 0; i < 2; i++)
		{
			cpu_config *cpu = m.add_cpu(CPU_TMS32010, 20000000);
			cpu->address_map[0] = cpu->address_map[1] = maps[i];
			cpu->address_map[4] = cpu->address_map[5] = construct_map_dsp_io;
		}
		m.start();
	}
	int64_t reg(int n, int cpu = 0) { return cpunum_get_info_int(cpu, CPUINFO_INT_REGISTER + n); }
	void set_reg(int n, int64_t v, int cpu = 0) { cpunum_set_info_int(cpu, CPUINFO_INT_REGISTER + n, v); }
	std::string text(uint32_t selector, int cpu = 0) { return cpunum_get_info_string(cpu, selector); }
	void load(uint16_t address, const std::vector<uint16_t> &words, int cpu = 0)
	{
		for (size_t i = 0; i < words.size(); i++)
			program_words[cpu][address + i] = words[i];
	}
	uint16_t data(uint16_t address, int cpu = 0)
	{
		cpuintrf_push_context(cpu);
		const uint16_t v = data_read_word_16be(offs_t(address) << 1);
		cpuintrf_pop_context();
		return v;
	}
	void set_data(uint16_t address, uint16_t value, int cpu = 0)
	{
		cpuintrf_push_context(cpu);
		data_write_word_16be(offs_t(address) << 1, value);
		cpuintrf_pop_context();
	}
	int step(int cpu = 0) { return cpunum_execute(cpu, 0); }

	test_machine m;
};

} // namespace

TEST_F(TMS32010, ResetAndInfo)
{
	EXPECT_EQ(reg(TMS32010_STR), 0x7efe);
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), ".MI.arp0.....dp0");
	set_reg(TMS32010_STR, 0x8101);
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "O..????1???????1");
	EXPECT_EQ(text(CPUINFO_STR_NAME), "TMS32010");
	cpunum_set_info_int(0, CPUINFO_INT_SP, 0x0123);
	EXPECT_EQ(reg(TMS32010_STK3), 0x0123);
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + TMS32010_SP), "SP:0");
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA), 8);
	set_reg(TMS32010_ACC, 0x12345678);
	cpunum_reset(0);
	EXPECT_EQ(reg(TMS32010_ACC), 0);
	EXPECT_EQ(reg(TMS32010_PC), 0);
}

struct dsp_case
{
	const char *name;
	std::vector<uint16_t> words;   // at 0x100
	uint32_t acc;
	uint16_t str;
	uint16_t ar0, t;
	uint32_t p;
	uint16_t d10, d11;             // data words 0x10 and 0x11
	uint32_t acc_out;
	uint16_t str_out, ar0_out;
	uint32_t p_out;
	uint16_t d10_out, d11_out;
	int cycles;
	uint16_t pc_out;
};

TEST_F(TMS32010, InstructionCases)
{
	const uint16_t ovm = 0x5efe, plain = 0x1efe;
	const dsp_case cases[] = {
		{ "ADD overflows", { D(0x00, 0x10) }, 0x7fffffff, plain, 0, 0, 0, 1, 0, 0x80000000, 0x9efe, 0, 0, 1, 0, 1, 0x101 },
		{ "ADD saturates", { D(0x00, 0x10) }, 0x7fffffff, ovm, 0, 0, 0, 1, 0, 0x7fffffff, 0xdefe, 0, 0, 1, 0, 1, 0x101 },
		{ "ADD shifted, sign-extended", { D(0x04, 0x10) }, 0, plain, 0, 0, 0, 0xfff0, 0, 0xffffff00, plain, 0, 0, 0xfff0, 0, 1, 0x101 },
		{ "SUB saturates low", { D(0x10, 0x10) }, 0x80000000, ovm, 0, 0, 0, 1, 0, 0x80000000, 0xdefe, 0, 0, 1, 0, 1, 0x101 },
		{ "LAC shift 15", { D(0x2f, 0x10) }, 0, plain, 0, 0, 0, 0x0003, 0, 0x00018000, plain, 0, 0, 3, 0, 1, 0x101 },
		{ "ADDH no overflow", { D(0x60, 0x10) }, 0x00001234, plain, 0, 0, 0, 0xffff, 0, 0xffff1234, plain, 0, 0, 0xffff, 0, 1, 0x101 },
		{ "ADDH overflow saturates high half", { D(0x60, 0x10) }, 0x7fff1234, ovm, 0, 0, 0, 0x0001, 0, 0x7fff1234, 0xdefe, 0, 0, 1, 0, 1, 0x101 },
		{ "ADDS zero-extends", { D(0x61, 0x10) }, 0, plain, 0, 0, 0, 0x8000, 0, 0x00008000, plain, 0, 0, 0x8000, 0, 1, 0x101 },
		{ "SUBC step", { D(0x64, 0x10) }, 0x00010000, plain, 0, 0, 0, 0x0001, 0, 0x00010001, plain, 0, 0, 1, 0, 1, 0x101 },
		{ "ZALH", { D(0x65, 0x10) }, 0x12345678, plain, 0, 0, 0, 0xabcd, 0, 0xabcd0000, plain, 0, 0, 0xabcd, 0, 1, 0x101 },
		{ "AND clears the high half", { D(0x79, 0x10) }, 0xffffffff, plain, 0, 0, 0, 0x0ff0, 0, 0x00000ff0, plain, 0, 0, 0x0ff0, 0, 1, 0x101 },
		{ "OR keeps the high half", { D(0x7a, 0x10) }, 0xffff0000, plain, 0, 0, 0, 0x00f0, 0, 0xffff00f0, plain, 0, 0, 0x00f0, 0, 1, 0x101 },
		{ "SACL", { D(0x50, 0x10) }, 0x1234abcd, plain, 0, 0, 0, 0, 0, 0x1234abcd, plain, 0, 0, 0xabcd, 0, 1, 0x101 },
		{ "SACH shift 7", { D(0x5f, 0x10) }, 0x12345678, plain, 0, 0, 0, 0, 0, 0x12345678, plain, 0, 0, uint16_t(0x12345678u >> 9), 0, 1, 0x101 },
		{ "MPY 0x8000 x 0x8000", { D(0x6d, 0x10) }, 0, plain, 0, 0x8000, 0, 0x8000, 0, 0, plain, 0, 0xc0000000, 0x8000, 0, 1, 0x101 },
		{ "MPYK -4096", { uint16_t(0x8000 | 0x1000) }, 0, plain, 0, 0x8000, 0, 0, 0, 0, plain, 0, 0x08000000, 0, 0, 1, 0x101 },
		{ "LTD", { D(0x6b, 0x10) }, 5, plain, 0, 0, 7, 0x2222, 0, 12, plain, 0, 7, 0x2222, 0x2222, 1, 0x101 },
		{ "DMOV", { D(0x69, 0x10) }, 0, plain, 0, 0, 0, 0x3333, 1, 0, plain, 0, 0, 0x3333, 0x3333, 1, 0x101 },
		{ "ABS of the most negative", { 0x7f88 }, 0x80000000, plain, 0, 0, 0, 0, 0, 0x80000000, plain, 0, 0, 0, 0, 1, 0x101 },
		{ "ABS saturates with OVM", { 0x7f88 }, 0x80000000, ovm, 0, 0, 0, 0, 0, 0x7fffffff, ovm, 0, 0, 0, 0, 1, 0x101 },
		{ "indirect through 0x0123", { I(0x66, 0) }, 0, plain, 0x0123, 0, 0, 0, 0, 0, plain, 0x0123, 0, 0, 0, 1, 0x101 },
		{ "increment wraps 9 bits", { I(0x68, INC | KEEP_ARP) }, 0, plain, 0xffff, 0, 0, 0, 0, 0, plain, 0xfe00, 0, 0, 0, 1, 0x101 },
		{ "decrement wraps 9 bits", { I(0x68, DEC | KEEP_ARP) }, 0, plain, 0x0200, 0, 0, 0, 0, 0, plain, 0x03ff, 0, 0, 0, 1, 0x101 },
		{ "ARP loaded from bit 0", { I(0x68, 1) }, 0, plain, 0, 0, 0, 0, 0, 0, uint16_t(plain | 0x0100), 0, 0, 0, 0, 1, 0x101 },
		{ "SAR stores the updated AR", { I(0x30, INC | KEEP_ARP) }, 0, plain, 0x0010, 0, 0, 0, 0, 0, plain, 0x0011, 0, 0x0011, 0, 1, 0x101 },
		{ "SST direct writes page 1", { D(0x7c, 0x05) }, 0, plain, 0, 0, 0, 0, 0, 0, plain, 0, 0, 0, 0, 1, 0x101 },
		{ "LST keeps INTM", { D(0x7b, 0x10) }, 0, 0x3efe, 0, 0, 0, 0x8101, 0, 0, 0xbfff, 0, 0, 0x8101, 0, 1, 0x101 },
		{ "BANZ at 0x200 falls through", { 0xf400, 0x0150 }, 0, plain, 0x0200, 0, 0, 0, 0, 0, plain, 0x03ff, 0, 0, 0, 2, 0x102 },
		{ "BANZ taken", { 0xf400, 0x0150 }, 0, plain, 0x0003, 0, 0, 0, 0, 0, plain, 0x0002, 0, 0, 0, 2, 0x150 },
		{ "BV taken clears OV", { 0xf500, 0x0150 }, 0, 0x9efe, 0, 0, 0, 0, 0, 0, plain, 0, 0, 0, 0, 2, 0x150 },
		{ "BLEZ on zero", { 0xfb00, 0x0150 }, 0, plain, 0, 0, 0, 0, 0, 0, plain, 0, 0, 0, 0, 2, 0x150 },
		{ "BGZ not taken on negative", { 0xfc00, 0x0150 }, 0xffffffff, plain, 0, 0, 0, 0, 0, 0xffffffff, plain, 0, 0, 0, 0, 2, 0x102 },
		{ "B keeps 16 bits", { 0xf900, 0x1234 }, 0, plain, 0, 0, 0, 0, 0, 0, plain, 0, 0, 0, 0, 2, 0x1234 },
		{ "0x7F00 is NOP", { 0x7f00 }, 0, plain, 0, 0, 0, 0, 0, 0, plain, 0, 0, 0, 0, 1, 0x101 },
	};
	for (const dsp_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		load(0x100, c.words);
		set_reg(TMS32010_PC, 0x100);
		set_reg(TMS32010_ACC, c.acc);
		set_reg(TMS32010_STR, c.str);
		set_reg(TMS32010_AR0, c.ar0);
		set_reg(TMS32010_TREG, c.t);
		set_reg(TMS32010_PREG, c.p);
		set_data(0x10, c.d10);
		set_data(0x11, c.d11);
		set_data(0x85, 0);
		EXPECT_EQ(step(), c.cycles);
		EXPECT_EQ(uint32_t(reg(TMS32010_ACC)), c.acc_out);
		EXPECT_EQ(reg(TMS32010_STR), c.str_out);
		EXPECT_EQ(reg(TMS32010_AR0), c.ar0_out);
		EXPECT_EQ(uint32_t(reg(TMS32010_PREG)), c.p_out);
		EXPECT_EQ(data(0x10), c.d10_out);
		EXPECT_EQ(data(0x11), c.d11_out);
		EXPECT_EQ(reg(TMS32010_PC), c.pc_out);
	}
	// SST with DP 0 writes STR to page 1 (0x85)
	load(0x100, { D(0x7c, 0x05) });
	set_reg(TMS32010_PC, 0x100);
	set_reg(TMS32010_STR, 0x1efe);
	step();
	EXPECT_EQ(data(0x85), 0x1efe);
	EXPECT_EQ(data(0x05), 0);
}

// IN and OUT take the port from bits 10-8; BIOZ reads port 0x10 every time.
TEST_F(TMS32010, PortsAndBio)
{
	ports[7] = 0x5a5a;
	set_data(0x10, 0x1234);
	load(0x100, { D(0x47, 0x11), D(0x4d, 0x10), 0xf600, 0x0150 });
	set_reg(TMS32010_PC, 0x100);
	EXPECT_EQ(step(), 2);
	EXPECT_EQ(data(0x11), 0x5a5a);
	EXPECT_EQ(step(), 2);
	ASSERT_EQ(port_writes.size(), 1u);
	EXPECT_EQ(port_writes[0].first, 5u);
	EXPECT_EQ(port_writes[0].second, 0x1234);
	step();
	EXPECT_EQ(reg(TMS32010_PC), 0x104) << "BIO inactive";
	ports[0x10] = 1;
	set_reg(TMS32010_PC, 0x102);
	step();
	EXPECT_EQ(reg(TMS32010_PC), 0x150);
}

// Five pushes lose the first value; three pops leave the old bottom in every entry.
TEST_F(TMS32010, HardwareStack)
{
	load(0x100, { 0x7e01, 0x7f9c, 0x7e02, 0x7f9c, 0x7e03, 0x7f9c, 0x7e04, 0x7f9c, 0x7e05, 0x7f9c, 0x7f9d, 0x7f9d, 0x7f9d });
	set_reg(TMS32010_PC, 0x100);
	for (int i = 0; i < 10; i++)
		step();
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + TMS32010_STK0), "STK0:0002");
	EXPECT_EQ(reg(TMS32010_STK3), 5);
	for (int i = 0; i < 3; i++)
		step();
	EXPECT_EQ(reg(TMS32010_ACC), 3);
	for (int n : { TMS32010_STK0, TMS32010_STK1, TMS32010_STK2, TMS32010_STK3 })
		EXPECT_EQ(text(CPUINFO_STR_REGISTER + n).substr(5), "0002");
}

// The interrupt: held by INTM until EINT and the instruction after it; one instruction
// late after MPY and MPYK; a latched request survives the line clearing.
TEST_F(TMS32010, ExternalInterrupt)
{
	load(0x000, { 0xf900, 0x0100, 0x7f80, 0x7f80 });
	load(0x100, { 0x7f80, 0x7f82, 0x7f80, 0x7f80, D(0x6d, 0x10), 0x7f80, 0x7f80, 0x9001, 0x7f80, 0x7f80 });
	set_reg(TMS32010_PC, 0x100);
	cpunum_set_info_int(0, CPUINFO_INT_INPUT_STATE + TMS32010_INT, 1);
	cpunum_set_info_int(0, CPUINFO_INT_INPUT_STATE + TMS32010_INT, 0);
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_INPUT_STATE + TMS32010_INT), 1) << "the request stays latched";
	step();   // NOP with INTM set: still pending
	EXPECT_EQ(reg(TMS32010_PC), 0x101);
	step();   // EINT
	EXPECT_EQ(reg(TMS32010_PC), 0x102);
	step();   // no interrupt right after EINT: the NOP at 0x102 runs
	EXPECT_EQ(reg(TMS32010_PC), 0x103);
	EXPECT_EQ(step(), 3 + 1) << "entry costs 3, then the vector's NOP";
	EXPECT_EQ(reg(TMS32010_STK3), 0x103);
	EXPECT_EQ(reg(TMS32010_PC), 0x003);
	EXPECT_NE(m.log.find("TMS32010:  EXT INTERRUPT\n"), std::string::npos);
	EXPECT_EQ(reg(TMS32010_STR) & 0x2000, 0x2000) << "entry masks further interrupts";
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_INPUT_STATE + TMS32010_INT), 0);

	// latched during MPY (and MPYK): one instruction more runs first
	for (uint16_t at : { uint16_t(0x104), uint16_t(0x107) })
	{
		SCOPED_TRACE(at);
		set_reg(TMS32010_STR, 0x1efe);
		set_reg(TMS32010_PC, at);
		step();   // MPY / MPYK
		cpunum_set_info_int(0, CPUINFO_INT_INPUT_STATE + TMS32010_INT, 1);
		step();   // the next NOP
		EXPECT_EQ(reg(TMS32010_PC), at + 2);
		step();
		EXPECT_EQ(reg(TMS32010_PC), 0x003);
		EXPECT_EQ(reg(TMS32010_STK3), at + 2);
	}
}

// Illegal words are logged and cost one cycle, so a slice of them still ends.
TEST_F(TMS32010, IllegalWords)
{
	load(0x100, { 0x7f83, 0xa000, 0x3200 });
	set_reg(TMS32010_PC, 0x100);
	EXPECT_EQ(cpunum_execute(0, 3), 3);
	EXPECT_EQ(reg(TMS32010_PC), 0x103);
	EXPECT_NE(m.log.find("TMS32010:  PC=0100,  Illegal opcode = 7f83\n"), std::string::npos) << m.log;
	EXPECT_NE(m.log.find("TMS32010:  PC=0101,  Illegal opcode = a000\n"), std::string::npos);
	for (int i = 0x200; i < 0x300; i++)
		program_words[0][i] = 0xa000;
	set_reg(TMS32010_PC, 0x200);
	EXPECT_EQ(cpunum_execute(0, 40), 40);
}

namespace {

// Sum of x[i] * y[i] over 8 pairs, the x from a table in program memory (TBLR), the y
// in data memory, with a BANZ loop; the sum's low half to port 1 and 3 times it to 2.
std::vector<uint16_t> mac_program()
{
	return {
		0x7030,                      // 000 LARK AR0,0x30      y pointer
		0x7107,                      // 001 LARK AR1,7         loop count
		0x7f89,                      // 002 ZAC
		D(0x50, 0x21),               // 003 SACL 0x21          sum, low half
		D(0x50, 0x22),               // 004 SACL 0x22          sum, high half
		0x7e40,                      // 005 LACK 0x40
		D(0x50, 0x20),               // 006 SACL 0x20          table index
		D(0x20, 0x20),               // 007 loop: LAC 0x20
		D(0x67, 0x23),               // 008 TBLR 0x23          x
		D(0x6a, 0x23),               // 009 LT 0x23
		I(0x68, 0x00),               // 00A LARP 0
		I(0x6d, INC | 0x01),         // 00B MPY *+,AR1         P = x * y
		D(0x65, 0x22),               // 00C ZALH 0x22
		D(0x61, 0x21),               // 00D ADDS 0x21
		0x7f8f,                      // 00E APAC
		D(0x50, 0x21),               // 00F SACL 0x21
		D(0x58, 0x22),               // 010 SACH 0x22
		D(0x20, 0x20),               // 011 LAC 0x20
		D(0x00, 0x24),               // 012 ADD 0x24           (1)
		D(0x50, 0x20),               // 013 SACL 0x20
		0xf400, 0x0007,              // 014 BANZ loop          (AR1)
		D(0x49, 0x21),               // 016 OUT 0x21,PA1
		D(0x20, 0x21),               // 017 LAC 0x21
		D(0x00, 0x21),               // 018 ADD 0x21
		D(0x00, 0x21),               // 019 ADD 0x21
		D(0x50, 0x26),               // 01A SACL 0x26
		D(0x4a, 0x26),               // 01B OUT 0x26,PA2
		0xf900, 0x001c,              // 01C B 01C
	};
}

} // namespace

TEST_F(TMS32010, MultiplyAccumulateProgram)
{
	load(0x000, mac_program());
	const int16_t x[8] = { 3, -7, 120, 5000, -32768, 1, 0, 77 };
	const int16_t y[8] = { 11, 13, -17, 2, 3, -32768, 99, -5 };
	int64_t sum = 0;
	for (int i = 0; i < 8; i++)
	{
		program_words[0][0x40 + i] = uint16_t(x[i]);
		set_data(0x30 + i, uint16_t(y[i]));
		sum += int32_t(x[i]) * int32_t(y[i]);
	}
	set_data(0x24, 1);
	set_reg(TMS32010_PC, 0);
	int cycles = 0;
	while (port_writes.size() < 2 && cycles < 2000)
		cycles += step();
	ASSERT_EQ(port_writes.size(), 2u) << m.log;
	EXPECT_EQ(port_writes[0].first, 1u);
	EXPECT_EQ(port_writes[0].second, uint16_t(sum));
	EXPECT_EQ(port_writes[1].second, uint16_t(sum * 3));
	EXPECT_EQ(uint16_t(data(0x22)), uint16_t(uint32_t(sum) >> 16));
}

// A saved state resumes the run; two processors keep their own registers.
TEST_F(TMS32010, SaveStateAndTwoProcessors)
{
	load(0x000, mac_program(), 0);
	load(0x000, { 0x7e05, D(0x00, 0x10), 0xf900, 0x0001 }, 1);
	set_data(0x24, 1);
	set_data(0x10, 3, 1);
	set_reg(TMS32010_PC, 0, 0);
	set_reg(TMS32010_PC, 0, 1);
	for (int i = 0; i < 40; i++)
	{
		step(0);
		step(1);
	}
	EXPECT_EQ(reg(TMS32010_ACC, 1), 5 + 3 * 20);
	temp_dir dir("kivo-tms32010");
	ASSERT_TRUE(save_state_file(dir.file("a.sta"), 2));
	const int64_t acc0 = reg(TMS32010_ACC, 0), pc0 = reg(TMS32010_PC, 0), ar1 = reg(TMS32010_AR1, 0);
	for (int i = 0; i < 30; i++)
		step(0);
	set_reg(TMS32010_ACC, 0, 1);
	ASSERT_TRUE(load_state_file(dir.file("a.sta"), 2));
	EXPECT_EQ(reg(TMS32010_ACC, 0), acc0);
	EXPECT_EQ(reg(TMS32010_PC, 0), pc0);
	EXPECT_EQ(reg(TMS32010_AR1, 0), ar1);
	EXPECT_EQ(reg(TMS32010_ACC, 1), 5 + 3 * 20);
}
