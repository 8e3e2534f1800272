// Instruction cases per mode set: control flow, stack, transfers, loads, logic,
// shifts, compares and block moves, each from a prepared state with the registers,
// memory, program counter and cycles it must leave.
#include "g65816test.h"

using namespace g65816test;

namespace {

constexpr int64_t ANY = -1;

struct insn_case
{
	const char *name;
	int mode;
	std::vector<uint8_t> code;
	uint32_t org = 0x008000;
	int64_t a = 0, x = 0, y = 0, s = 0x1ff, d = 0, db = 0, p = 0;   // P: M and X follow the mode
	std::vector<std::pair<uint32_t, uint8_t>> mem = {};
	int cycles = -1;
	int64_t want_pc = ANY, want_a = ANY, want_x = ANY, want_y = ANY, want_s = ANY, want_d = ANY, want_db = ANY;
	int64_t want_p = ANY;          // compared under want_p_mask
	int64_t want_p_mask = 0xcf;    // N V D I Z C
	std::vector<std::pair<uint32_t, uint8_t>> want_mem = {};
	int want_mode = -1;
};

void run_insn_case(const insn_case &c)
{
	SCOPED_TRACE(c.name);
	cpu_fixture f;
	f.set_mode(c.mode);
	const uint32_t mx = uint32_t(f.reg(G65816_P)) & 0x30;
	f.set_reg(G65816_A, c.a);
	f.set_reg(G65816_X, c.x);
	f.set_reg(G65816_Y, c.y);
	f.set_reg(G65816_S, c.s);
	f.set_reg(G65816_D, c.d);
	f.set_reg(G65816_DB, c.db);
	f.set_reg(G65816_P, (c.p & 0xcf) | mx);
	for (const auto &m : c.mem)
		f.mem[m.first] = m.second;
	f.poke(c.org, c.code);
	f.set_pc(c.org);
	const int cycles = f.step();
	if (c.cycles >= 0)
	{
		EXPECT_EQ(cycles, c.cycles);
	}
	auto hex = [](int64_t v) { return testing::Message() << std::hex << "0x" << v; };
	const int64_t want[] = { c.want_pc, c.want_a, c.want_x, c.want_y, c.want_s, c.want_d, c.want_db };
	const int64_t got[] = { f.pc(), f.reg(G65816_A), f.reg(G65816_X), f.reg(G65816_Y), f.reg(G65816_S), f.reg(G65816_D), f.reg(G65816_DB) };
	const char *const names[] = { "pc", "a", "x", "y", "s", "d", "db" };
	for (int i = 0; i < 7; i++)
		if (want[i] != ANY)
		{
			EXPECT_EQ(got[i], want[i]) << names[i] << " is " << hex(got[i]) << ", wanted " << hex(want[i]);
		}
	if (c.want_p != ANY)
	{
		EXPECT_EQ(f.reg(G65816_P) & c.want_p_mask, c.want_p) << "p is " << hex(f.reg(G65816_P));
	}
	for (const auto &m : c.want_mem)
		EXPECT_EQ(f.peek(m.first), m.second) << "memory " << hex(m.first);
	if (c.want_mode >= 0)
	{
		EXPECT_EQ(f.mode(), c.want_mode);
	}
}

}   // namespace

TEST(G65816Instructions, ControlFlow)
{
	const insn_case cases[] = {
		{ .name = "BNE taken", .mode = 0, .code = { 0xd0, 0x10 }, .cycles = 3, .want_pc = 0x8012 },
		{ .name = "BEQ not taken", .mode = 0, .code = { 0xf0, 0x10 }, .cycles = 2, .want_pc = 0x8002 },
		{ .name = "branch wraps in the bank", .mode = 1, .code = { 0x80, 0x20 }, .org = 0x12ffee, .cycles = 3, .want_pc = 0x120010 },
		{ .name = "BRL 8000 from 9000", .mode = 0, .code = { 0x82, 0x00, 0x80 }, .org = 0x008ffd, .cycles = 4, .want_pc = 0x1000 },
		{ .name = "BRL in mode 4", .mode = 4, .code = { 0x82, 0x20, 0x00 }, .org = 0x00ffed, .cycles = 4, .want_pc = 0x0010 },
		{ .name = "BNE across a page, emulation", .mode = 4, .code = { 0xd0, 0x05 }, .org = 0x10fc, .cycles = 4, .want_pc = 0x1103 },
		{ .name = "BNE across a page, mode 2", .mode = 2, .code = { 0xd0, 0x05 }, .org = 0x10fc, .cycles = 3, .want_pc = 0x1103 },
		{ .name = "BRA from the bank's last byte, emulation", .mode = 4, .code = { 0x80 }, .org = 0x12ffff, .mem = { { 0x120000, 0xfd } }, .cycles = 4, .want_pc = 0x12fffe },
		{ .name = "JMP abs", .mode = 3, .code = { 0x4c, 0x34, 0x12 }, .org = 0x058000, .cycles = 3, .want_pc = 0x051234 },
		{ .name = "JML long", .mode = 4, .code = { 0x5c, 0x56, 0x34, 0x12 }, .cycles = 4, .want_pc = 0x123456 },
		{ .name = "JMP (FFFF)", .mode = 0, .code = { 0x6c, 0xff, 0xff }, .org = 0x058000, .mem = { { 0x00ffff, 0x34 }, { 0x010000, 0x12 } }, .cycles = 5, .want_pc = 0x051234 },
		{ .name = "JMP (10FE,X)", .mode = 3, .code = { 0x7c, 0xfe, 0x10 }, .org = 0x058000, .x = 1, .mem = { { 0x0510ff, 0x78 }, { 0x051100, 0x56 } }, .cycles = 5, .want_pc = 0x055678 },
		{ .name = "JML [abs]", .mode = 1, .code = { 0xdc, 0x00, 0x30 }, .mem = { { 0x3000, 0x78 }, { 0x3001, 0x56 }, { 0x3002, 0x34 } }, .cycles = 6, .want_pc = 0x345678 },
		{ .name = "JSR pushes the last operand byte", .mode = 0, .code = { 0x20, 0x34, 0x12 }, .org = 0x1000, .cycles = 5, .want_pc = 0x1234, .want_s = 0x1fd, .want_mem = { { 0x1ff, 0x10 }, { 0x1fe, 0x02 } } },
		{ .name = "JSR (abs,X)", .mode = 2, .code = { 0xfc, 0x00, 0x20 }, .org = 0x1000, .x = 0x10, .mem = { { 0x2010, 0x00 }, { 0x2011, 0x40 } }, .cycles = 7, .want_pc = 0x4000, .want_mem = { { 0x1ff, 0x10 }, { 0x1fe, 0x02 } } },
		{ .name = "JSL native", .mode = 0, .code = { 0x22, 0x56, 0x34, 0x12 }, .org = 0x7e8000, .cycles = 8, .want_pc = 0x123456, .want_s = 0x1fc, .want_mem = { { 0x1ff, 0x7e }, { 0x1fe, 0x80 }, { 0x1fd, 0x03 } } },
		{ .name = "JSL emulation, page 1", .mode = 4, .code = { 0x22, 0x56, 0x34, 0x12 }, .org = 0x7e8000, .s = 0x101, .cycles = 8, .want_pc = 0x123456, .want_s = 0x1fe, .want_mem = { { 0x101, 0x7e }, { 0x100, 0x80 }, { 0x1ff, 0x03 } } },
		{ .name = "RTS from FFFF", .mode = 1, .code = { 0x60 }, .org = 0x058000, .s = 0x1fd, .mem = { { 0x1fe, 0xff }, { 0x1ff, 0xff } }, .cycles = 6, .want_pc = 0x050000 },
		{ .name = "RTL carries into the bank", .mode = 3, .code = { 0x6b }, .s = 0x1fc, .mem = { { 0x1fd, 0xff }, { 0x1fe, 0xff }, { 0x1ff, 0x12 } }, .cycles = 6, .want_pc = 0x130000 },
		{ .name = "RTI native pulls the bank", .mode = 2, .code = { 0x40 }, .s = 0x1fb, .mem = { { 0x1fc, 0x03 }, { 0x1fd, 0x34 }, { 0x1fe, 0x12 }, { 0x1ff, 0x05 } }, .cycles = 8, .want_pc = 0x051234, .want_p = 0x03, .want_mode = 0 },
		{ .name = "RTI emulation", .mode = 4, .code = { 0x40 }, .s = 0x1fc, .mem = { { 0x1fd, 0xc3 }, { 0x1fe, 0x34 }, { 0x1ff, 0x12 } }, .cycles = 7, .want_pc = 0x1234, .want_p = 0xc3, .want_mode = 4 },
		{ .name = "BRK native", .mode = 2, .code = { 0x00, 0x99 }, .org = 0x123456, .p = 0x08, .mem = { { 0xffe6, 0x00 }, { 0xffe7, 0x90 } }, .cycles = 8, .want_pc = 0x9000, .want_p = 0x04, .want_p_mask = 0x0c, .want_mem = { { 0x1ff, 0x12 }, { 0x1fe, 0x34 }, { 0x1fd, 0x58 }, { 0x1fc, 0x28 } } },
		{ .name = "BRK emulation pushes B", .mode = 4, .code = { 0x00, 0x99 }, .org = 0x3456, .mem = { { 0xfffe, 0x00 }, { 0xffff, 0x90 } }, .cycles = 7, .want_pc = 0x9000, .want_mem = { { 0x1ff, 0x34 }, { 0x1fe, 0x58 }, { 0x1fd, 0x30 } } },
		{ .name = "COP emulation", .mode = 4, .code = { 0x02, 0x99 }, .mem = { { 0xfff4, 0x00 }, { 0xfff5, 0xa0 } }, .cycles = 7, .want_pc = 0xa000 },
		{ .name = "COP native", .mode = 0, .code = { 0x02, 0x99 }, .mem = { { 0xffe4, 0x00 }, { 0xffe5, 0xa0 } }, .cycles = 8, .want_pc = 0xa000 },
		{ .name = "WDM skips a byte", .mode = 0, .code = { 0x42, 0xff }, .org = 0x1000, .cycles = 2, .want_pc = 0x1002 },
		{ .name = "REP #30 in mode 4 keeps 8 bits", .mode = 4, .code = { 0xc2, 0x30 }, .p = 0xff, .cycles = 3, .want_p = 0xff, .want_p_mask = 0xff, .want_mode = 4 },
		{ .name = "SEP #FF in mode 4", .mode = 4, .code = { 0xe2, 0xff }, .cycles = 3, .want_p = 0xff, .want_p_mask = 0xff, .want_mode = 4 },
		{ .name = "REP #20 in mode 3 joins A", .mode = 3, .code = { 0xc2, 0x20 }, .a = 0x1234, .cycles = 3, .want_a = 0x1234, .want_mode = 1 },
		{ .name = "SEP #30 in mode 0", .mode = 0, .code = { 0xe2, 0x30 }, .a = 0x1234, .x = 0x1234, .cycles = 3, .want_a = 0x1234, .want_x = 0x34, .want_mode = 3 },
		{ .name = "XCE with C clear in mode 0", .mode = 0, .code = { 0xfb }, .cycles = 2, .want_p = 0x00, .want_p_mask = 0x01, .want_mode = 0 },
		{ .name = "XCE with C set in mode 4", .mode = 4, .code = { 0xfb }, .p = 0x01, .cycles = 2, .want_p = 0x01, .want_p_mask = 0x01, .want_mode = 4 },
	};
	for (const insn_case &c : cases)
		run_insn_case(c);
}

TEST(G65816Instructions, StackAndTransfers)
{
	const insn_case cases[] = {
		{ .name = "PHA at S=0", .mode = 0, .code = { 0x48 }, .a = 0x1234, .s = 0x0000, .cycles = 4, .want_s = 0xfffe, .want_mem = { { 0x0000, 0x12 }, { 0xffff, 0x34 } } },
		{ .name = "PLA at S=FFFF", .mode = 1, .code = { 0x68 }, .s = 0xffff, .mem = { { 0x0000, 0x00 }, { 0x0001, 0x80 } }, .cycles = 5, .want_a = 0x8000, .want_s = 0x0001, .want_p = 0x80 },
		{ .name = "PHD emulation at 100", .mode = 4, .code = { 0x0b }, .s = 0x100, .d = 0x1234, .cycles = 4, .want_s = 0x1fe, .want_mem = { { 0x100, 0x12 }, { 0x1ff, 0x34 } } },
		{ .name = "PLA emulation at 1FF", .mode = 4, .code = { 0x68 }, .s = 0x1ff, .mem = { { 0x100, 0x00 } }, .cycles = 4, .want_s = 0x100, .want_p = 0x02 },
		{ .name = "PLX mode 2 wraps", .mode = 2, .code = { 0xfa }, .s = 0xfffe, .mem = { { 0xffff, 0x34 }, { 0x0000, 0x92 } }, .cycles = 5, .want_x = 0x9234, .want_s = 0x0000, .want_p = 0x80 },
		{ .name = "PHX mode 1 one byte", .mode = 1, .code = { 0xda }, .x = 0x7f, .cycles = 3, .want_s = 0x1fe, .want_mem = { { 0x1ff, 0x7f } } },
		{ .name = "PLY mode 3", .mode = 3, .code = { 0x7a }, .s = 0x1fe, .mem = { { 0x1ff, 0x00 } }, .cycles = 4, .want_y = 0, .want_p = 0x02 },
		{ .name = "PLB", .mode = 0, .code = { 0xab }, .s = 0x1fe, .mem = { { 0x1ff, 0x80 } }, .cycles = 4, .want_db = 0x80, .want_p = 0x80 },
		{ .name = "PLD", .mode = 3, .code = { 0x2b }, .s = 0x1fd, .mem = { { 0x1fe, 0x00 }, { 0x1ff, 0x00 } }, .cycles = 5, .want_d = 0, .want_p = 0x02 },
		{ .name = "PHP emulation", .mode = 4, .code = { 0x08 }, .cycles = 3, .want_mem = { { 0x1ff, 0x30 } } },
		{ .name = "PLP emulation", .mode = 4, .code = { 0x28 }, .s = 0x1fe, .p = 0xff, .mem = { { 0x1ff, 0x00 } }, .cycles = 4, .want_p = 0x30, .want_p_mask = 0xff, .want_mode = 4 },
		{ .name = "PLP mode 1 of 20", .mode = 1, .code = { 0x28 }, .s = 0x1fe, .mem = { { 0x1ff, 0x20 } }, .cycles = 4, .want_mode = 2 },
		{ .name = "PHB PHK", .mode = 2, .code = { 0x8b }, .db = 0x7e, .cycles = 3, .want_mem = { { 0x1ff, 0x7e } } },
		{ .name = "PEA", .mode = 4, .code = { 0xf4, 0x34, 0x12 }, .cycles = 5, .want_s = 0x1fd, .want_mem = { { 0x1ff, 0x12 }, { 0x1fe, 0x34 } } },
		{ .name = "PEI D=0001", .mode = 0, .code = { 0xd4, 0x10 }, .d = 0x0001, .mem = { { 0x11, 0x78 }, { 0x12, 0x56 } }, .cycles = 7, .want_mem = { { 0x1ff, 0x56 }, { 0x1fe, 0x78 } } },
		{ .name = "PEI D=0100", .mode = 3, .code = { 0xd4, 0x10 }, .d = 0x0100, .cycles = 6 },
		{ .name = "PER", .mode = 0, .code = { 0x62, 0xfd, 0xff }, .org = 0x8000, .cycles = 6, .want_mem = { { 0x1ff, 0x80 }, { 0x1fe, 0x00 } } },
		{ .name = "TAX mode 1", .mode = 1, .code = { 0xaa }, .a = 0x1280, .cycles = 2, .want_x = 0x80, .want_p = 0x80 },
		{ .name = "TAX mode 0", .mode = 0, .code = { 0xaa }, .a = 0x1280, .cycles = 2, .want_x = 0x1280, .want_p = 0x00 },
		{ .name = "TAX mode 2", .mode = 2, .code = { 0xaa }, .a = 0x8000, .cycles = 2, .want_x = 0x8000, .want_p = 0x80 },
		{ .name = "TXA mode 1", .mode = 1, .code = { 0x8a }, .x = 0xff, .cycles = 2, .want_a = 0x00ff, .want_p = 0x00 },
		{ .name = "TXA mode 2 keeps B", .mode = 2, .code = { 0x8a }, .a = 0x5500, .x = 0x1280, .cycles = 2, .want_a = 0x5580, .want_p = 0x80 },
		{ .name = "TSX mode 1", .mode = 1, .code = { 0xba }, .s = 0x1f0, .cycles = 2, .want_x = 0xf0, .want_p = 0x80 },
		{ .name = "TXS mode 1", .mode = 1, .code = { 0x9a }, .x = 0x20, .cycles = 2, .want_s = 0x20 },
		{ .name = "TXS mode 3", .mode = 3, .code = { 0x9a }, .x = 0x45, .cycles = 2, .want_s = 0x45 },
		{ .name = "TXS emulation", .mode = 4, .code = { 0x9a }, .x = 0x45, .cycles = 2, .want_s = 0x145 },
		{ .name = "TCS mode 0", .mode = 0, .code = { 0x1b }, .a = 0x1234, .cycles = 2, .want_s = 0x1234 },
		{ .name = "TCS emulation", .mode = 4, .code = { 0x1b }, .a = 0x1234, .cycles = 2, .want_s = 0x134 },
		{ .name = "TSC emulation", .mode = 4, .code = { 0x3b }, .s = 0x1f0, .cycles = 2, .want_a = 0x01f0, .want_p = 0x00 },
		{ .name = "TCD of 0", .mode = 0, .code = { 0x5b }, .a = 0, .d = 0x1234, .cycles = 2, .want_d = 0, .want_p = 0x02 },
		{ .name = "TDC mode 3", .mode = 3, .code = { 0x7b }, .d = 0x8001, .cycles = 2, .want_a = 0x8001, .want_p = 0x80 },
		{ .name = "XBA mode 0", .mode = 0, .code = { 0xeb }, .a = 0x12f0, .cycles = 3, .want_a = 0xf012, .want_p = 0x00 },
		{ .name = "XBA mode 0 low byte zero", .mode = 0, .code = { 0xeb }, .a = 0x00ff, .cycles = 3, .want_a = 0xff00, .want_p = 0x02 },
		{ .name = "XBA mode 3", .mode = 3, .code = { 0xeb }, .a = 0x1234, .cycles = 2, .want_a = 0x3412, .want_p = 0x00 },
		{ .name = "XBA emulation to zero", .mode = 4, .code = { 0xeb }, .a = 0x0080, .cycles = 2, .want_a = 0x8000, .want_p = 0x02 },
		{ .name = "TYX mode 2", .mode = 2, .code = { 0xbb }, .y = 0x8000, .cycles = 2, .want_x = 0x8000, .want_p = 0x80 },
	};
	for (const insn_case &c : cases)
		run_insn_case(c);
}

TEST(G65816Instructions, LoadsLogicShiftsCompares)
{
	const insn_case cases[] = {
		{ .name = "LDA #8000", .mode = 0, .code = { 0xa9, 0x00, 0x80 }, .cycles = 3, .want_a = 0x8000, .want_p = 0x80 },
		{ .name = "LDA #0080 16-bit", .mode = 1, .code = { 0xa9, 0x80, 0x00 }, .cycles = 3, .want_a = 0x0080, .want_p = 0x00 },
		{ .name = "LDA #0 keeps B", .mode = 2, .code = { 0xa9, 0x00 }, .a = 0x1280, .cycles = 2, .want_a = 0x1200, .want_p = 0x02 },
		{ .name = "LDX # mode 1", .mode = 1, .code = { 0xa2, 0x80 }, .cycles = 2, .want_pc = 0x8002, .want_x = 0x80, .want_p = 0x80 },
		{ .name = "LDX # mode 2", .mode = 2, .code = { 0xa2, 0x00, 0x80 }, .cycles = 3, .want_pc = 0x8003, .want_x = 0x8000, .want_p = 0x80 },
		{ .name = "LDX abs,Y mode 2 crossing", .mode = 2, .code = { 0xbe, 0xf0, 0x10 }, .y = 0x20, .cycles = 6 },
		{ .name = "LDY dp FFFF mode 2", .mode = 2, .code = { 0xa4, 0xff }, .d = 0xff00, .mem = { { 0xffff, 0x34 }, { 0x10000, 0x12 } }, .cycles = 4, .want_y = 0x1234 },
		{ .name = "STX dp mode 1 one byte", .mode = 1, .code = { 0x86, 0x10 }, .x = 0x55, .mem = { { 0x11, 0xaa } }, .cycles = 3, .want_mem = { { 0x10, 0x55 }, { 0x11, 0xaa } } },
		{ .name = "STZ dp two bytes", .mode = 1, .code = { 0x64, 0x10 }, .mem = { { 0x10, 0xaa }, { 0x11, 0xaa } }, .cycles = 4, .want_mem = { { 0x10, 0 }, { 0x11, 0 } } },
		{ .name = "STZ dp one byte", .mode = 3, .code = { 0x64, 0x10 }, .mem = { { 0x10, 0xaa }, { 0x11, 0xaa } }, .cycles = 3, .want_mem = { { 0x10, 0 }, { 0x11, 0xaa } } },
		{ .name = "STX abs mode 2 across banks", .mode = 2, .code = { 0x8e, 0xff, 0xff }, .x = 0xbeef, .db = 0x12, .cycles = 5, .want_mem = { { 0x12ffff, 0xef }, { 0x130000, 0xbe } } },
		{ .name = "STA abs,Y crossing mode 3", .mode = 3, .code = { 0x99, 0xf0, 0x10 }, .y = 0x20, .cycles = 6 },
		{ .name = "STA abs,Y no crossing mode 3", .mode = 3, .code = { 0x99, 0xf0, 0x10 }, .x = 0x20, .cycles = 5 },
		{ .name = "EOR to zero keeps C and V", .mode = 3, .code = { 0x49, 0x5a }, .a = 0x5a, .p = 0x41, .cycles = 2, .want_a = 0, .want_p = 0x43 },
		{ .name = "ASL A 8-bit", .mode = 4, .code = { 0x0a }, .a = 0x80, .cycles = 2, .want_a = 0, .want_p = 0x03 },
		{ .name = "ROL A with C", .mode = 3, .code = { 0x2a }, .a = 0x80, .p = 0x01, .cycles = 2, .want_a = 0x01, .want_p = 0x01 },
		{ .name = "ROR A 16-bit", .mode = 0, .code = { 0x6a }, .a = 0x0001, .p = 0x01, .cycles = 2, .want_a = 0x8000, .want_p = 0x81 },
		{ .name = "LSR A 8-bit", .mode = 2, .code = { 0x4a }, .a = 0xff, .cycles = 2, .want_a = 0x7f, .want_p = 0x01 },
		{ .name = "ASL dp D=1 emulation", .mode = 4, .code = { 0x06, 0x10 }, .d = 0x0001, .mem = { { 0x11, 0x40 } }, .cycles = 6, .want_p = 0x80, .want_mem = { { 0x11, 0x80 } } },
		{ .name = "INC memory at dp FFFF", .mode = 0, .code = { 0xe6, 0xff }, .d = 0xff00, .mem = { { 0xffff, 0xff }, { 0x10000, 0x7f } }, .cycles = 7, .want_p = 0x80, .want_mem = { { 0xffff, 0x00 }, { 0x10000, 0x80 } } },
		{ .name = "INC A keeps B", .mode = 3, .code = { 0x1a }, .a = 0x12ff, .cycles = 2, .want_a = 0x1200, .want_p = 0x02 },
		{ .name = "DEC memory to FF", .mode = 4, .code = { 0xce, 0x00, 0x20 }, .cycles = 6, .want_p = 0x80, .want_mem = { { 0x2000, 0xff } } },
		{ .name = "INC dp,X emulation D=1280", .mode = 4, .code = { 0xf6, 0x90 }, .x = 0x80, .d = 0x1280, .mem = { { 0x1290, 0x41 } }, .cycles = 6, .want_mem = { { 0x1290, 0x42 } } },
		{ .name = "CMP equal", .mode = 0, .code = { 0xc9, 0x34, 0x12 }, .a = 0x1234, .p = 0x40, .cycles = 3, .want_a = 0x1234, .want_p = 0x43 },
		{ .name = "CMP 0 against 1", .mode = 1, .code = { 0xc9, 0x01, 0x00 }, .cycles = 3, .want_p = 0x80 },
		{ .name = "CMP 8-bit", .mode = 4, .code = { 0xc9, 0x41 }, .a = 0x40, .cycles = 2, .want_p = 0x80 },
		{ .name = "CPX # mode 1", .mode = 1, .code = { 0xe0, 0x01 }, .x = 0, .cycles = 2, .want_pc = 0x8002, .want_p = 0x80 },
		{ .name = "CPX # mode 2", .mode = 2, .code = { 0xe0, 0x35, 0x12 }, .x = 0x1234, .cycles = 3, .want_p = 0x80 },
		{ .name = "CPX # mode 2 big", .mode = 2, .code = { 0xe0, 0x01, 0x00 }, .x = 0x8000, .cycles = 3, .want_p = 0x01 },
		{ .name = "CPX dp D=1 mode 2", .mode = 2, .code = { 0xe4, 0x10 }, .d = 1, .cycles = 5 },
		{ .name = "CPX dp D=1 mode 3", .mode = 3, .code = { 0xe4, 0x10 }, .d = 1, .cycles = 4 },
		{ .name = "BIT dp 8-bit", .mode = 3, .code = { 0x24, 0x10 }, .a = 0x3f, .mem = { { 0x10, 0xc0 } }, .cycles = 3, .want_p = 0xc2 },
		{ .name = "BIT # keeps N and V", .mode = 3, .code = { 0x89, 0xc0 }, .a = 0x3f, .cycles = 2, .want_p = 0x02 },
		{ .name = "BIT abs 16-bit", .mode = 0, .code = { 0x2c, 0x00, 0x20 }, .a = 0x00ff, .mem = { { 0x2000, 0x00 }, { 0x2001, 0xc0 } }, .cycles = 5, .want_p = 0xc2 },
		{ .name = "BIT # 16-bit", .mode = 1, .code = { 0x89, 0x00, 0xc0 }, .a = 0x00ff, .cycles = 3, .want_p = 0x02 },
		{ .name = "TSB", .mode = 3, .code = { 0x04, 0x10 }, .a = 0x0f, .mem = { { 0x10, 0xf0 } }, .cycles = 5, .want_p = 0x02, .want_mem = { { 0x10, 0xff } } },
		{ .name = "TRB", .mode = 4, .code = { 0x1c, 0x10, 0x00 }, .a = 0x0f, .mem = { { 0x10, 0x3c } }, .cycles = 6, .want_p = 0x00, .want_mem = { { 0x10, 0x30 } } },
		{ .name = "TSB 16-bit", .mode = 0, .code = { 0x0c, 0x10, 0x00 }, .a = 0x0f0f, .mem = { { 0x10, 0xf0 }, { 0x11, 0xf0 } }, .cycles = 8, .want_p = 0x02, .want_mem = { { 0x10, 0xff }, { 0x11, 0xff } } },
		{ .name = "INX mode 1 wraps", .mode = 1, .code = { 0xe8 }, .x = 0xff, .cycles = 2, .want_x = 0, .want_p = 0x02 },
		{ .name = "INX mode 2", .mode = 2, .code = { 0xe8 }, .x = 0x7fff, .cycles = 2, .want_x = 0x8000, .want_p = 0x80 },
		{ .name = "DEY mode 4", .mode = 4, .code = { 0x88 }, .y = 0, .cycles = 2, .want_y = 0xff, .want_p = 0x80 },
		{ .name = "DEY mode 0", .mode = 0, .code = { 0x88 }, .y = 0, .cycles = 2, .want_y = 0xffff, .want_p = 0x80 },
	};
	for (const insn_case &c : cases)
		run_insn_case(c);
}

// Block moves run one byte per execution; the budget can end a call between bytes.
TEST(G65816Instructions, BlockMovesAcrossSlices)
{
	struct row { int mode; uint8_t opcode; uint32_t count, x, y, want_x, want_y; };
	const row rows[] = {
		{ 0, 0x54, 2, 0x1000, 0x2000, 0x1003, 0x2003 },
		{ 2, 0x54, 2, 0x1000, 0x2000, 0x1003, 0x2003 },
		{ 4, 0x54, 2, 0x10, 0x20, 0x13, 0x23 },
		{ 1, 0x44, 2, 0x12, 0x22, 0x0f, 0x1f },
		{ 3, 0x44, 0, 0x00, 0x00, 0xff, 0xff },
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(testing::Message() << "mode " << r.mode << " opcode " << std::hex << int(r.opcode));
		cpu_fixture f;
		f.set_mode(r.mode);
		f.set_reg(G65816_A, r.count);
		f.set_reg(G65816_X, r.x);
		f.set_reg(G65816_Y, r.y);
		for (uint32_t i = 0; i < 0x100; i++)
			f.mem[0x7f0000 | ((r.x + (r.opcode == 0x54 ? i : -i)) & 0xffff)] = uint8_t(0xa0 + i);
		f.code(0x8000, { r.opcode, 0x7e, 0x7f, 0xea });
		// one byte per call of 7 cycles or less
		for (uint32_t i = 0; i <= r.count; i++)
		{
			EXPECT_EQ(f.run(5), 7);
			EXPECT_EQ(f.reg(G65816_DB), 0x7e);
			EXPECT_EQ(f.pc(), i == r.count ? 0x8003u : 0x8000u);
		}
		for (uint32_t i = 0; i <= r.count; i++)
		{
			const uint32_t at = 0x7e0000 | ((r.y + (r.opcode == 0x54 ? i : -i)) & 0xffff);
			EXPECT_EQ(f.peek(at), 0xa0 + i) << std::hex << at;
		}
		EXPECT_EQ(f.reg(G65816_A), 0xffff);
		EXPECT_EQ(f.reg(G65816_X), r.want_x);
		EXPECT_EQ(f.reg(G65816_Y), r.want_y);
	}

	// an interrupt between two bytes returns to the move, which goes on
	cpu_fixture f;
	f.set_mode(0);
	f.set_reg(G65816_A, 1);
	f.set_reg(G65816_P, 0);
	f.poke(0xffee, { 0x00, 0x90 });
	f.poke(0x9000, { 0x40 });                        // RTI
	f.code(0x8000, { 0x54, 0x01, 0x02, 0xea });
	EXPECT_EQ(f.run(1), 7);
	f.m.set_input_line(G65816_LINE_IRQ, LINE_ASSERT);
	EXPECT_EQ(f.run(1), 8 + 8);                      // entry and RTI
	EXPECT_EQ(f.pc(), 0x8000u);
	EXPECT_EQ(f.run(1), 7);
	EXPECT_EQ(f.pc(), 0x8003u);
}
