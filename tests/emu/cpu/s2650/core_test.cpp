// The S2650: reset and info answers, instruction flags and cycles as a table of cases,
// page wrapping of sequential, relative, absolute and indirect addressing, bank
// exchange, the return stack ring, interrupts, HALT, the sense line and save states.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "cpu/s2650/s2650.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

int next_vector;
int vector_callback(int) { return next_vector; }

class S2650 : public ::testing::Test
{
protected:
	S2650() : m(CPU_S2650)
	{
		m.start();
		cpu_set_irq_callback(0, vector_callback);
		next_vector = 0;
	}

	void poke(uint16_t a, std::initializer_list<uint8_t> bytes)
	{
		for (uint8_t b : bytes)
			m.ram()[a++] = b;
	}
	void code(uint16_t a, std::initializer_list<uint8_t> bytes)
	{
		poke(a, bytes);
		m.set_pc(a);
	}
	int step() { return m.run_cycles(1); }
	int64_t reg(int n) { return m.reg(n); }
	void set_reg(int n, int64_t v) { m.set_reg(n, v); }
	uint8_t psl() { return uint8_t(reg(S2650_REG_PS)); }
	uint8_t psu() { return uint8_t(reg(S2650_REG_PS) >> 8); }
	uint16_t pc() { return uint16_t(reg(S2650_REG_PC)); }
	void set_ps(uint8_t u, uint8_t l) { set_reg(S2650_REG_PS, (u << 8) | l); }
	std::string text(uint32_t sel) { return cpunum_get_info_string(0, sel); }

	flat_machine m;
};

TEST_F(S2650, ResetStateAndInfo)
{
	m.reset_cpu();
	EXPECT_EQ(pc(), 0);
	EXPECT_EQ(psu(), 0x00);
	EXPECT_EQ(psl(), 0x0A);
	EXPECT_EQ(m.get_info(CPUINFO_INT_SP), 0);
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "............W.2.");
	EXPECT_EQ(text(CPUINFO_STR_NAME), "S2650");
	EXPECT_EQ(m.get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM), 15);
	EXPECT_EQ(m.get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO), 9);
	m.set_info(CPUINFO_INT_PC, 0xFFFF);
	EXPECT_EQ(pc(), 0x7FFF);
}

// One instruction from a given R0/R1/PSL: the result register, PSL and cycles.
struct alu_case
{
	const char *name;
	std::vector<uint8_t> bytes;
	uint8_t r0, r1, psl_in;
	int result_reg;
	uint8_t result, psl_out;
	int cycles;
};

TEST_F(S2650, FlagsAndCycles)
{
	const alu_case cases[] = {
		{ "ADDI 7F+01", { 0x84, 0x01 }, 0x7F, 0, 0x02, S2650_REG_R0, 0x80, 0xA6, 6 },
		{ "ADDI FF+01", { 0x84, 0x01 }, 0xFF, 0, 0x02, S2650_REG_R0, 0x00, 0x23, 6 },
		{ "ADDI 01+0F WC C (nibble IDC)", { 0x84, 0x0F }, 0x01, 0, 0x0B, S2650_REG_R0, 0x11, 0x4A, 6 },
		{ "ADDI without WC ignores C", { 0x84, 0x0F }, 0x01, 0, 0x03, S2650_REG_R0, 0x10, 0x62, 6 },
		{ "ADDZ R1", { 0x81 }, 0x10, 0x20, 0x02, S2650_REG_R0, 0x30, 0x42, 6 },
		{ "SUBI 00-01", { 0xA4, 0x01 }, 0x00, 0, 0x02, S2650_REG_R0, 0xFF, 0x82, 6 },
		{ "SUBI 80-01", { 0xA4, 0x01 }, 0x80, 0, 0x02, S2650_REG_R0, 0x7F, 0x47, 6 },
		{ "SUBI 05-05", { 0xA4, 0x05 }, 0x05, 0, 0x02, S2650_REG_R0, 0x00, 0x23, 6 },
		{ "SUBI with WC borrows", { 0xA4, 0x01 }, 0x05, 0, 0x0A, S2650_REG_R0, 0x03, 0x6B, 6 },
		{ "COMI unsigned", { 0xE4, 0x01 }, 0xFF, 0, 0x02, S2650_REG_R0, 0xFF, 0x42, 6 },
		{ "COMI signed", { 0xE4, 0x01 }, 0xFF, 0, 0x00, S2650_REG_R0, 0xFF, 0x80, 6 },
		{ "TMI mask 0", { 0xF4, 0x00 }, 0x00, 0, 0x82, S2650_REG_R0, 0x00, 0x02, 9 },
		{ "TMI miss", { 0xF4, 0x81 }, 0x80, 0, 0x02, S2650_REG_R0, 0x80, 0x82, 9 },
		{ "DAR FF", { 0x94 }, 0xFF, 0, 0x02, S2650_REG_R0, 0x99, 0x02, 9 },
		{ "RRR 01 WC", { 0x50 }, 0x01, 0, 0x0A, S2650_REG_R0, 0x00, 0x0B, 6 },
		{ "RRL 40 no WC", { 0xD0 }, 0x40, 0, 0x02, S2650_REG_R0, 0x80, 0x86, 6 },
		{ "RRL 81 no WC", { 0xD1 }, 0, 0x81, 0x02, S2650_REG_R1, 0x03, 0x46, 6 },
		{ "LODI,R1", { 0x05, 0x80 }, 0, 0, 0x02, S2650_REG_R1, 0x80, 0x82, 6 },
		{ "EORZ R0 clears", { 0x20 }, 0x55, 0, 0x42, S2650_REG_R0, 0x00, 0x02, 6 },
		{ "ANDI", { 0x44, 0x0F }, 0x3C, 0, 0x02, S2650_REG_R0, 0x0C, 0x42, 6 },
		{ "IORZ R1", { 0x61 }, 0x01, 0x80, 0x02, S2650_REG_R0, 0x81, 0x82, 6 },
		{ "STRZ R1", { 0xC1 }, 0x00, 0x77, 0x42, S2650_REG_R1, 0x00, 0x02, 6 },
		{ "NOP C0", { 0xC0 }, 0x12, 0, 0x42, S2650_REG_R0, 0x12, 0x42, 6 },
		{ "undefined 10", { 0x10 }, 0x12, 0, 0x42, S2650_REG_R0, 0x12, 0x42, 7 },
		{ "undefined C4", { 0xC4 }, 0x12, 0, 0x42, S2650_REG_R0, 0x12, 0x42, 7 },
		{ "SPSL", { 0x13 }, 0x00, 0, 0x82, S2650_REG_R0, 0x82, 0x82, 6 },
	};
	for (const alu_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		m.reset_cpu();
		m.load(0x1000, c.bytes.data(), c.bytes.size());
		m.set_pc(0x1000);
		set_reg(S2650_REG_R0, c.r0);
		set_reg(S2650_REG_R1, c.r1);
		set_ps(0, c.psl_in);
		EXPECT_EQ(step(), c.cycles);
		EXPECT_EQ(reg(c.result_reg), c.result);
		EXPECT_EQ(psl(), c.psl_out);
		EXPECT_EQ(pc(), 0x1000 + c.bytes.size());
	}
}

TEST_F(S2650, SequentialAndRelativeAddressingWrapInsideThePage)
{
	code(0x3FFF, { 0x04 });         // LODI,R0 with its operand at 0x2000
	poke(0x2000, { 0x42 });
	EXPECT_EQ(step(), 6);
	EXPECT_EQ(reg(S2650_REG_R0), 0x42);
	EXPECT_EQ(pc(), 0x2001);

	code(0x2000, { 0x08, 0x7F });   // LODR,R0 -1: reads 0x2001
	step();
	EXPECT_EQ(reg(S2650_REG_R0), 0x7F);

	code(0x3FF0, { 0x08, 0x3F });   // LODR,R0 +63 wraps to 0x2031
	poke(0x2031, { 0x5A });
	EXPECT_EQ(step(), 9);
	EXPECT_EQ(reg(S2650_REG_R0), 0x5A);
}

TEST_F(S2650, AbsoluteIndexedAndIndirectAddressing)
{
	code(0x6000, { 0x0C, 0x1F, 0xFF });   // LODA,R0 stays in page 0x6000
	poke(0x7FFF, { 0x31 });
	EXPECT_EQ(step(), 12);
	EXPECT_EQ(reg(S2650_REG_R0), 0x31);

	code(0x1000, { 0x0D, 0x21, 0x00 });   // LODA,R1 auto-increment: R1 FF -> 00, R0 loaded
	poke(0x0100, { 0x66 });
	set_reg(S2650_REG_R1, 0xFF);
	step();
	EXPECT_EQ(reg(S2650_REG_R1), 0x00);
	EXPECT_EQ(reg(S2650_REG_R0), 0x66);

	code(0x1000, { 0x0D, 0x41, 0x00 });   // auto-decrement: R1 05 -> 04, 0x104
	poke(0x0104, { 0x67 });
	set_reg(S2650_REG_R1, 0x05);
	step();
	EXPECT_EQ(reg(S2650_REG_R1), 0x04);
	EXPECT_EQ(reg(S2650_REG_R0), 0x67);

	code(0x1000, { 0x0C, 0x9F, 0xFF });   // indirect through 0x1FFF, low byte from 0x0000
	poke(0x1FFF, { 0x85 });
	poke(0x0000, { 0x12 });
	poke(0x0512, { 0x77 });
	EXPECT_EQ(step(), 18);
	EXPECT_EQ(reg(S2650_REG_R0), 0x77);

	code(0x2100, { 0xCD, 0x9F, 0xFF });   // STRA,R1 indirect through 0x3FFF/0x2000
	poke(0x3FFF, { 0x01 });
	poke(0x2000, { 0x40 });
	set_reg(S2650_REG_R1, 0x99);
	step();
	EXPECT_EQ(m.ram()[0x0140], 0x99);
}

TEST_F(S2650, Branches)
{
	code(0x1000, { 0x9F, 0x1F, 0xF0 });   // BXA carries into the next page
	set_reg(S2650_REG_R3, 0x20);
	EXPECT_EQ(step(), 9);
	EXPECT_EQ(pc(), 0x2010);

	code(0x4000, { 0x9B, 0x05 });         // ZBRR from page 0x4000
	step();
	EXPECT_EQ(pc(), 0x0005);

	code(0x1000, { 0x18, 0x80 });         // BCTR,EQ not taken: no indirection
	set_ps(0, 0x42);
	EXPECT_EQ(step(), 9);
	EXPECT_EQ(pc(), 0x1002);

	code(0x1000, { 0x1F, 0x92, 0x00 });   // BCTA,UN indirect
	poke(0x1200, { 0x03, 0x45 });
	EXPECT_EQ(step(), 15);
	EXPECT_EQ(pc(), 0x0345);

	code(0x1000, { 0xF9, 0x7E });         // BDRR,R1 loop: R1 2 -> 1 taken, 1 -> 0 falls
	set_reg(S2650_REG_R1, 2);
	step();
	EXPECT_EQ(pc(), 0x1000);
	step();
	EXPECT_EQ(pc(), 0x1002);
	EXPECT_EQ(reg(S2650_REG_R1), 0);
}

TEST_F(S2650, NineNestedCallsOverwriteTheFirstReturnAddress)
{
	for (int k = 0; k < 9; k++)
		poke(uint16_t(0x1000 + 0x100 * k), { 0x3F, uint8_t(0x11 + k), 0x00, 0x17 });
	poke(0x1900, { 0x17 });
	m.set_pc(0x1000);
	for (int i = 0; i < 9; i++)
		step();
	EXPECT_EQ(pc(), 0x1900);
	EXPECT_EQ(m.get_info(CPUINFO_INT_SP), 1);
	for (int i = 0; i < 8; i++)
		step();
	EXPECT_EQ(pc(), 0x1103);
	EXPECT_EQ(step(), 15);
	EXPECT_EQ(pc(), 0x1803);   // not 0x1003
}

TEST_F(S2650, BanksExchangeOnlyWhenAnInstructionChangesRs)
{
	set_reg(S2650_REG_R1, 0x11);
	set_reg(S2650_REG_R1_ALT, 0x22);
	set_ps(0, 0x10);                       // a register write exchanges nothing
	EXPECT_EQ(reg(S2650_REG_R1), 0x11);
	set_ps(0, 0x00);
	code(0x1000, { 0x77, 0x10, 0x77, 0x10, 0x75, 0x10, 0x13, 0x93 });
	step();                                // PPSL RS: exchange
	EXPECT_EQ(reg(S2650_REG_R1), 0x22);
	EXPECT_EQ(reg(S2650_REG_R1_ALT), 0x11);
	step();                                // PPSL RS again: none
	EXPECT_EQ(reg(S2650_REG_R1), 0x22);
	step();                                // CPSL RS: back
	EXPECT_EQ(reg(S2650_REG_R1), 0x11);
	step();                                // SPSL, LPSL with unchanged RS: none
	step();
	EXPECT_EQ(reg(S2650_REG_R1), 0x11);
}

TEST_F(S2650, SenseLineAndPort)
{
	m.io[0][S2650_PORT_SENSE] = 0x80;
	EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_STATE + S2650_LINE_SENSE), 1);
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + S2650_REG_SI), "SI:0");
	m.io[0][S2650_PORT_SENSE] = 0x00;
	m.set_input_line(S2650_LINE_SENSE, 1);
	EXPECT_EQ(psu(), 0x80);
	m.set_input_line(S2650_LINE_SENSE, 0);
	EXPECT_EQ(psu(), 0x00);

	code(0x1000, { 0x12 });                // SPSU masks bits 4-3
	set_ps(0xFF, 0x02);
	step();
	EXPECT_EQ(reg(S2650_REG_R0), 0xE7);

	code(0x1000, { 0x12, 0xB4, 0x80 });    // the port's bit 7 reads as S
	set_ps(0x00, 0x02);
	m.io[0][S2650_PORT_SENSE] = 0x80;
	step();
	EXPECT_EQ(reg(S2650_REG_R0), 0x80);
	step();                                // TPSU S: all bits set, CC 0
	EXPECT_EQ(psl() & 0xC0, 0);

	code(0x1000, { 0x55, 0x33, 0xF2, 0xB2, 0x72 });  // REDE,R1; WRTD,R2; WRTC,R2; REDD,R2
	m.io[0][0x33] = 0x44;
	m.io[0][S2650_PORT_DATA] = 0x81;
	set_reg(S2650_REG_R2, 0x5A);
	step();
	EXPECT_EQ(reg(S2650_REG_R1), 0x44);
	step();
	step();
	EXPECT_EQ(m.io[0][S2650_PORT_DATA], 0x5A);
	EXPECT_EQ(m.io[0][S2650_PORT_CONTROL], 0x5A);
}

TEST_F(S2650, InterruptVectors)
{
	struct { int vector; uint16_t entry; } cases[] = {
		{ 0x03, 0x0003 }, { 0x7F, 0x1FFF }, { 0x83, 0x0345 }, { 0xFF, 0x0592 },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.vector);
		m.reset_cpu();
		poke(0x0003, { 0x03, 0x45 });
		poke(0x1FFF, { 0x85 });            // pointer value with bit 15 set loses it
		poke(0x0000, { 0x92 });
		code(0x1234, { 0xC0 });
		next_vector = c.vector;
		m.set_input_line(S2650_LINE_IRQ, 1);
		EXPECT_EQ(pc(), c.entry);
		EXPECT_EQ(psu(), 0x21);
		m.set_input_line(S2650_LINE_IRQ, 0);
	}
}

TEST_F(S2650, RequestHeldWhileInhibitedIsTakenByRete)
{
	poke(0x0010, { 0xC0 });
	code(0x1000, { 0x76, 0x20, 0x92, 0x37 });   // PPSU II, LPSU, RETE,UN
	next_vector = 0x10;
	step();
	m.set_input_line(S2650_LINE_IRQ, 1);
	EXPECT_EQ(pc(), 0x1002);                     // held
	EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_STATE + S2650_LINE_IRQ), 1);
	set_reg(S2650_REG_R0, 0x20);
	step();                                      // LPSU keeps II and takes nothing
	EXPECT_EQ(pc(), 0x1003);
	int entered = 0;                             // the opcode window follows the vector
	m.set_trap(0x0010, [&](flat_machine &, int, uint32_t) { entered++; });
	set_ps(0x21, 0x02);                          // RETE returns to ras[1] = 0
	EXPECT_EQ(step(), 9);
	EXPECT_EQ(pc(), 0x0010);                     // taken at once
	EXPECT_EQ(entered, 1);
	EXPECT_EQ(psu(), 0x21);
	step();                                      // the vector's code runs
	EXPECT_EQ(pc(), 0x0011);

	// CPSU clearing II takes it too; clearing the line cancels a pending request
	code(0x1000, { 0x74, 0x20 });
	set_ps(0x20, 0x02);
	next_vector = 0x83;                          // indirect vector: 6 more cycles
	poke(0x0003, { 0x00, 0x10 });
	EXPECT_EQ(step(), 15);
	EXPECT_EQ(pc(), 0x0010);
	set_ps(0x20, 0x02);
	m.set_input_line(S2650_LINE_IRQ, 0);
	code(0x1000, { 0x74, 0x20 });
	step();
	EXPECT_EQ(pc(), 0x1002);
}

TEST_F(S2650, HaltGivesAwayTheSliceUntilAnInterrupt)
{
	code(0x1000, { 0x40, 0xC0 });
	EXPECT_GE(m.run_cycles(100), 100);
	EXPECT_EQ(pc(), 0x1000);
	EXPECT_EQ(reg(S2650_REG_HALT), 1);
	EXPECT_EQ(m.run_cycles(0), 6);
	next_vector = 0x03;
	m.set_input_line(S2650_LINE_IRQ, 1);
	EXPECT_EQ(reg(S2650_REG_HALT), 0);
	EXPECT_EQ(pc(), 0x0003);
	poke(0x0003, { 0x37 });                      // RETE returns past HALT
	m.set_input_line(S2650_LINE_IRQ, 0);
	step();
	EXPECT_EQ(pc(), 0x1001);
}

TEST_F(S2650, SaveStateRoundTrip)
{
	std::vector<std::string> items = m.cpu_state_items();
	EXPECT_EQ(items.size(), 12u);
	set_reg(S2650_REG_R1, 0x11);
	set_reg(S2650_REG_R1_ALT, 0x22);
	code(0x2345, { 0x77, 0x10, 0x76, 0x20 });
	step();
	step();
	m.set_input_line(S2650_LINE_IRQ, 1);        // pending behind II
	std::vector<uint8_t> image = m.save_cpu_state();
	m.reset_cpu();
	m.set_input_line(S2650_LINE_IRQ, 0);
	m.load_cpu_state(image);
	EXPECT_EQ(pc(), 0x2349);
	EXPECT_EQ(reg(S2650_REG_R1), 0x22);
	EXPECT_EQ(reg(S2650_REG_R1_ALT), 0x11);
	EXPECT_EQ(psu(), 0x20);
	EXPECT_EQ(psl(), 0x1A);
	EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_STATE + S2650_LINE_IRQ), 1);
}

}   // namespace
