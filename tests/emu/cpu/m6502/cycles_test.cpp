// Cycle counts of every opcode of every variant, measured by running each opcode once
// without and with a page crossing (and, for branches, taken and not), and compared
// with the published opcode maps kept here as text.
#include <cstring>
#include <string>

#include "m6502test.h"

using namespace m6502test;

namespace {

// Mnemonic, mode and cycles: an asterisk adds one on a page crossing, a trailing d one
// in decimal mode; branches list not taken / taken / taken into another page (BRA:
// taken / into another page). A cell without cycles is a jam opcode (1 cycle per run).
const char *const nmos_map[256] =
{
	"BRK 7", "ORA (zp,X) 6", "KIL", "SLO (zp,X) 8", "NOP zp 3", "ORA zp 3", "ASL zp 5", "SLO zp 5", "PHP 3", "ORA #imm 2", "ASL A 2", "ANC #imm 2", "NOP abs 4", "ORA abs 4", "ASL abs 6", "SLO abs 6",
	"BPL rel 2/3/4", "ORA (zp),Y 5*", "KIL", "SLO (zp),Y 8", "NOP zp,X 4", "ORA zp,X 4", "ASL zp,X 6", "SLO zp,X 6", "CLC 2", "ORA abs,Y 4*", "NOP 2", "SLO abs,Y 7", "NOP abs,X 4*", "ORA abs,X 4*", "ASL abs,X 7", "SLO abs,X 7",
	"JSR abs 6", "AND (zp,X) 6", "KIL", "RLA (zp,X) 8", "BIT zp 3", "AND zp 3", "ROL zp 5", "RLA zp 5", "PLP 4", "AND #imm 2", "ROL A 2", "ANC #imm 2", "BIT abs 4", "AND abs 4", "ROL abs 6", "RLA abs 6",
	"BMI rel 2/3/4", "AND (zp),Y 5*", "KIL", "RLA (zp),Y 8", "NOP zp,X 4", "AND zp,X 4", "ROL zp,X 6", "RLA zp,X 6", "SEC 2", "AND abs,Y 4*", "NOP 2", "RLA abs,Y 7", "NOP abs,X 4*", "AND abs,X 4*", "ROL abs,X 7", "RLA abs,X 7",
	"RTI 6", "EOR (zp,X) 6", "KIL", "SRE (zp,X) 8", "NOP zp 3", "EOR zp 3", "LSR zp 5", "SRE zp 5", "PHA 3", "EOR #imm 2", "LSR A 2", "ASR #imm 2", "JMP abs 3", "EOR abs 4", "LSR abs 6", "SRE abs 6",
	"BVC rel 2/3/4", "EOR (zp),Y 5*", "KIL", "SRE (zp),Y 8", "NOP zp,X 4", "EOR zp,X 4", "LSR zp,X 6", "SRE zp,X 6", "CLI 2", "EOR abs,Y 4*", "NOP 2", "SRE abs,Y 7", "NOP abs,X 4*", "EOR abs,X 4*", "LSR abs,X 7", "SRE abs,X 7",
	"RTS 6", "ADC (zp,X) 6", "KIL", "RRA (zp,X) 8", "NOP zp 3", "ADC zp 3", "ROR zp 5", "RRA zp 5", "PLA 4", "ADC #imm 2", "ROR A 2", "ARR #imm 2", "JMP (abs) 5", "ADC abs 4", "ROR abs 6", "RRA abs 6",
	"BVS rel 2/3/4", "ADC (zp),Y 5*", "KIL", "RRA (zp),Y 8", "NOP zp,X 4", "ADC zp,X 4", "ROR zp,X 6", "RRA zp,X 6", "SEI 2", "ADC abs,Y 4*", "NOP 2", "RRA abs,Y 7", "NOP abs,X 4*", "ADC abs,X 4*", "ROR abs,X 7", "RRA abs,X 7",
	"NOP #imm 2", "STA (zp,X) 6", "NOP #imm 2", "SAX (zp,X) 6", "STY zp 3", "STA zp 3", "STX zp 3", "SAX zp 3", "DEY 2", "NOP #imm 2", "TXA 2", "ANE #imm 2", "STY abs 4", "STA abs 4", "STX abs 4", "SAX abs 4",
	"BCC rel 2/3/4", "STA (zp),Y 6", "KIL", "SHA (zp),Y 6", "STY zp,X 4", "STA zp,X 4", "STX zp,Y 4", "SAX zp,Y 4", "TYA 2", "STA abs,Y 5", "TXS 2", "TAS abs,Y 5", "SHY abs,X 5", "STA abs,X 5", "SHX abs,Y 5", "SHA abs,Y 5",
	"LDY #imm 2", "LDA (zp,X) 6", "LDX #imm 2", "LAX (zp,X) 6", "LDY zp 3", "LDA zp 3", "LDX zp 3", "LAX zp 3", "TAY 2", "LDA #imm 2", "TAX 2", "LXA #imm 2", "LDY abs 4", "LDA abs 4", "LDX abs 4", "LAX abs 4",
	"BCS rel 2/3/4", "LDA (zp),Y 5*", "KIL", "LAX (zp),Y 5*", "LDY zp,X 4", "LDA zp,X 4", "LDX zp,Y 4", "LAX zp,Y 4", "CLV 2", "LDA abs,Y 4*", "TSX 2", "LAS abs,Y 4*", "LDY abs,X 4*", "LDA abs,X 4*", "LDX abs,Y 4*", "LAX abs,Y 4*",
	"CPY #imm 2", "CMP (zp,X) 6", "NOP #imm 2", "DCP (zp,X) 8", "CPY zp 3", "CMP zp 3", "DEC zp 5", "DCP zp 5", "INY 2", "CMP #imm 2", "DEX 2", "SBX #imm 2", "CPY abs 4", "CMP abs 4", "DEC abs 6", "DCP abs 6",
	"BNE rel 2/3/4", "CMP (zp),Y 5*", "KIL", "DCP (zp),Y 8", "NOP zp,X 4", "CMP zp,X 4", "DEC zp,X 6", "DCP zp,X 6", "CLD 2", "CMP abs,Y 4*", "NOP 2", "DCP abs,Y 7", "NOP abs,X 4*", "CMP abs,X 4*", "DEC abs,X 7", "DCP abs,X 7",
	"CPX #imm 2", "SBC (zp,X) 6", "NOP #imm 2", "ISB (zp,X) 8", "CPX zp 3", "SBC zp 3", "INC zp 5", "ISB zp 5", "INX 2", "SBC #imm 2", "NOP 2", "SBC #imm 2", "CPX abs 4", "SBC abs 4", "INC abs 6", "ISB abs 6",
	"BEQ rel 2/3/4", "SBC (zp),Y 5*", "KIL", "ISB (zp),Y 8", "NOP zp,X 4", "SBC zp,X 4", "INC zp,X 6", "ISB zp,X 6", "SED 2", "SBC abs,Y 4*", "NOP 2", "ISB abs,Y 7", "NOP abs,X 4*", "SBC abs,X 4*", "INC abs,X 7", "ISB abs,X 7",
};

const char *const cmos_map[256] =
{
	"BRK 7", "ORA (zp,X) 6", "NOP #imm 2", "NOP 1", "TSB zp 5", "ORA zp 3", "ASL zp 5", "RMB0 zp 5", "PHP 3", "ORA #imm 2", "ASL A 2", "NOP 1", "TSB abs 6", "ORA abs 4", "ASL abs 6", "BBR0 zp,rel 4/5/6",
	"BPL rel 2/3/4", "ORA (zp),Y 5*", "ORA (zp) 5", "NOP 1", "TRB zp 5", "ORA zp,X 4", "ASL zp,X 6", "RMB1 zp 5", "CLC 2", "ORA abs,Y 4*", "INC A 2", "NOP 1", "TRB abs 6", "ORA abs,X 4*", "ASL abs,X 7", "BBR1 zp,rel 4/5/6",
	"JSR abs 6", "AND (zp,X) 6", "NOP #imm 2", "NOP 1", "BIT zp 3", "AND zp 3", "ROL zp 5", "RMB2 zp 5", "PLP 4", "AND #imm 2", "ROL A 2", "NOP 1", "BIT abs 4", "AND abs 4", "ROL abs 6", "BBR2 zp,rel 4/5/6",
	"BMI rel 2/3/4", "AND (zp),Y 5*", "AND (zp) 5", "NOP 1", "BIT zp,X 4", "AND zp,X 4", "ROL zp,X 6", "RMB3 zp 5", "SEC 2", "AND abs,Y 4*", "DEC A 2", "NOP 1", "BIT abs,X 4*", "AND abs,X 4*", "ROL abs,X 7", "BBR3 zp,rel 4/5/6",
	"RTI 6", "EOR (zp,X) 6", "NOP #imm 2", "NOP 1", "NOP zp 3", "EOR zp 3", "LSR zp 5", "RMB4 zp 5", "PHA 3", "EOR #imm 2", "LSR A 2", "NOP 1", "JMP abs 3", "EOR abs 4", "LSR abs 6", "BBR4 zp,rel 4/5/6",
	"BVC rel 2/3/4", "EOR (zp),Y 5*", "EOR (zp) 5", "NOP 1", "NOP zp,X 4", "EOR zp,X 4", "LSR zp,X 6", "RMB5 zp 5", "CLI 2", "EOR abs,Y 4*", "PHY 3", "NOP 1", "NOP abs,X 9", "EOR abs,X 4*", "LSR abs,X 7", "BBR5 zp,rel 4/5/6",
	"RTS 6", "ADC (zp,X) 6d", "NOP #imm 2", "NOP 1", "STZ zp 3", "ADC zp 3d", "ROR zp 5", "RMB6 zp 5", "PLA 4", "ADC #imm 2d", "ROR A 2", "NOP 1", "JMP (abs) 6", "ADC abs 4d", "ROR abs 6", "BBR6 zp,rel 4/5/6",
	"BVS rel 2/3/4", "ADC (zp),Y 5*d", "ADC (zp) 5d", "NOP 1", "STZ zp,X 4", "ADC zp,X 4d", "ROR zp,X 6", "RMB7 zp 5", "SEI 2", "ADC abs,Y 4*d", "PLY 4", "NOP 1", "JMP (abs,X) 6*", "ADC abs,X 4*d", "ROR abs,X 7", "BBR7 zp,rel 4/5/6",
	"BRA rel 3/4", "STA (zp,X) 6", "NOP #imm 2", "NOP 1", "STY zp 3", "STA zp 3", "STX zp 3", "SMB0 zp 5", "DEY 2", "BIT #imm 2", "TXA 2", "NOP 1", "STY abs 4", "STA abs 4", "STX abs 4", "BBS0 zp,rel 4/5/6",
	"BCC rel 2/3/4", "STA (zp),Y 6", "STA (zp) 5", "NOP 1", "STY zp,X 4", "STA zp,X 4", "STX zp,Y 4", "SMB1 zp 5", "TYA 2", "STA abs,Y 5", "TXS 2", "NOP 1", "STZ abs 4", "STA abs,X 5", "STZ abs,X 5", "BBS1 zp,rel 4/5/6",
	"LDY #imm 2", "LDA (zp,X) 6", "LDX #imm 2", "NOP 1", "LDY zp 3", "LDA zp 3", "LDX zp 3", "SMB2 zp 5", "TAY 2", "LDA #imm 2", "TAX 2", "NOP 1", "LDY abs 4", "LDA abs 4", "LDX abs 4", "BBS2 zp,rel 4/5/6",
	"BCS rel 2/3/4", "LDA (zp),Y 5*", "LDA (zp) 5", "NOP 1", "LDY zp,X 4", "LDA zp,X 4", "LDX zp,Y 4", "SMB3 zp 5", "CLV 2", "LDA abs,Y 4*", "TSX 2", "NOP 1", "LDY abs,X 4*", "LDA abs,X 4*", "LDX abs,Y 4*", "BBS3 zp,rel 4/5/6",
	"CPY #imm 2", "CMP (zp,X) 6", "NOP #imm 2", "NOP 1", "CPY zp 3", "CMP zp 3", "DEC zp 5", "SMB4 zp 5", "INY 2", "CMP #imm 2", "DEX 2", "NOP 1", "CPY abs 4", "CMP abs 4", "DEC abs 6", "BBS4 zp,rel 4/5/6",
	"BNE rel 2/3/4", "CMP (zp),Y 5*", "CMP (zp) 5", "NOP 1", "NOP zp,X 4", "CMP zp,X 4", "DEC zp,X 6", "SMB5 zp 5", "CLD 2", "CMP abs,Y 4*", "PHX 3", "NOP 1", "NOP abs,X 5", "CMP abs,X 4*", "DEC abs,X 7", "BBS5 zp,rel 4/5/6",
	"CPX #imm 2", "SBC (zp,X) 6d", "NOP #imm 2", "NOP 1", "CPX zp 3", "SBC zp 3d", "INC zp 5", "SMB6 zp 5", "INX 2", "SBC #imm 2d", "NOP 2", "NOP 1", "CPX abs 4", "SBC abs 4d", "INC abs 6", "BBS6 zp,rel 4/5/6",
	"BEQ rel 2/3/4", "SBC (zp),Y 5*d", "SBC (zp) 5d", "NOP 1", "NOP zp,X 4", "SBC zp,X 4d", "INC zp,X 6", "SMB7 zp 5", "SED 2", "SBC abs,Y 4*d", "PLX 4", "NOP 1", "NOP abs,X 5", "SBC abs,X 4*d", "INC abs,X 7", "BBS7 zp,rel 4/5/6",
};

// Source of each DECO CPU16 slot: n NMOS, c 65C02, o its own, . unassigned.
const char deco16_map[] =
	"on...nn.nnnocnn."
	"nn.o.nn.nnc.cnn."
	"nn.onnn.nnn.nnn."
	"nn...nn.nnc.cnno"
	"nn...nn.nnnonnn."
	"nn...nn.nnc..nn."
	"nn.o.nnonnn.cnn."
	"nn...nn.nnc.cnn."
	".n..nnnoncn.nnno"
	"nn...nn.nnn.cnc."
	"nnnonnn.nnn.nnn."
	"nn..nnn.nnnocnn."
	"nn..nnn.nnn.nnn."
	"nn...nn.nnc..nn."
	"nn..nnn.nnn.nnn."
	"nn...nn.nnc..nn.";

struct cell
{
	std::string mnemonic;
	std::string mode;
	int cycles[3];     // plain (or not taken), taken, taken into another page
	bool star;
	bool decimal;
	bool branch;
};

cell parse_cell(const char *text)
{
	cell c{};
	std::vector<std::string> tokens;
	std::string t;
	for (const char *p = text;; p++)
	{
		if (*p == ' ' || *p == 0)
		{
			if (!t.empty())
				tokens.push_back(t);
			t.clear();
			if (*p == 0)
				break;
		}
		else
			t += *p;
	}
	c.mnemonic = tokens[0];
	if (tokens.size() == 1)
	{
		c.cycles[0] = 1;    // jam
		return c;
	}
	const std::string &cyc = tokens.back();
	for (size_t i = 1; i + 1 < tokens.size(); i++)
		c.mode += (c.mode.empty() ? "" : " ") + tokens[i];
	c.star = cyc.find('*') != std::string::npos;
	c.decimal = cyc.back() == 'd';
	c.branch = c.mode == "rel" || c.mode == "zp,rel";
	int n = sscanf(cyc.c_str(), "%d/%d/%d", &c.cycles[0], &c.cycles[1], &c.cycles[2]);
	if (c.mnemonic == "BRA")
	{
		// always taken: shift into the taken slots
		c.cycles[2] = c.cycles[1];
		c.cycles[1] = c.cycles[0];
		c.cycles[0] = -1;
	}
	else if (n == 1)
		c.cycles[1] = c.cycles[2] = -1;
	return c;
}

// Runs one opcode from a fresh state: zero page filled with 0x30 (every pointer is
// 0x3030), operands 0x30 0x30, X = Y = index.
int run_opcode(cpu_fixture &f, uint8_t op, uint16_t origin, uint8_t index, uint8_t p, uint8_t zpbyte)
{
	uint8_t *ram = f.m.ram();
	memset(ram, 0, 0x10000);
	memset(ram, 0x30, 0x100);
	ram[0x30] = zpbyte;
	ram[origin] = op;
	ram[uint16_t(origin + 1)] = 0x30;
	ram[uint16_t(origin + 2)] = 0x30;
	f.set_reg(M6502_A, 0);
	f.set_reg(M6502_X, index);
	f.set_reg(M6502_Y, index);
	f.set_reg(M6502_S, 0xff);
	f.set_reg(M6502_P, p);
	f.set_pc(origin);
	return f.step();
}

// Flags that make a conditional branch go or not.
uint8_t branch_flags(uint8_t op, bool taken)
{
	static const uint8_t flag[4] = { F_N, F_V, F_C, F_Z };
	bool set = ((op >> 5) & 1) == (taken ? 1 : 0);
	return uint8_t(F_T | F_B | F_I | (set ? flag[op >> 6] : 0));
}

void check_opcode(cpu_fixture &f, uint8_t op, const cell &c)
{
	SCOPED_TRACE(testing::Message() << "opcode " << std::hex << int(op) << " (" << c.mnemonic << " " << c.mode << ")");
	const uint8_t plain = F_T | F_B | F_I;
	if (c.branch)
	{
		if (c.mode == "zp,rel")
		{
			bool set = op >= 0x80;    // BBS
			EXPECT_EQ(run_opcode(f, op, 0x0400, 0, plain, set ? 0x00 : 0xff), c.cycles[0]) << "not taken";
			EXPECT_EQ(run_opcode(f, op, 0x0400, 0, plain, set ? 0xff : 0x00), c.cycles[1]) << "taken";
			EXPECT_EQ(run_opcode(f, op, 0x04f0, 0, plain, set ? 0xff : 0x00), c.cycles[2]) << "taken into another page";
			return;
		}
		bool always = c.mnemonic == "BRA";
		if (!always)
		{
			EXPECT_EQ(run_opcode(f, op, 0x0400, 0, branch_flags(op, false), 0x30), c.cycles[0]) << "not taken";
		}
		EXPECT_EQ(run_opcode(f, op, 0x0400, 0, always ? plain : branch_flags(op, true), 0x30), c.cycles[1]) << "taken";
		EXPECT_EQ(run_opcode(f, op, 0x04f0, 0, always ? plain : branch_flags(op, true), 0x30), c.cycles[2]) << "taken into another page";
		return;
	}
	EXPECT_EQ(run_opcode(f, op, 0x0400, 0x00, plain, 0x30), c.cycles[0]);
	EXPECT_EQ(run_opcode(f, op, 0x0400, 0xe0, plain, 0x30), c.cycles[0] + (c.star ? 1 : 0)) << "page crossing";
	EXPECT_EQ(run_opcode(f, op, 0x0400, 0x00, plain | F_D, 0x30), c.cycles[0] + (c.decimal ? 1 : 0)) << "decimal mode";
}

void check_map(int cputype, const char *const map[256])
{
	cpu_fixture f(cputype);
	for (int op = 0; op < 256; op++)
		check_opcode(f, uint8_t(op), parse_cell(map[op]));
}

}   // namespace

TEST(M6502Cycles, NmosMap)
{
	check_map(CPU_M6502, nmos_map);
}

// The N2A03's binary arithmetic keeps the NMOS accesses and timing; the 6510 family
// runs the NMOS table.
TEST(M6502Cycles, N2A03AndM6510FollowNmosMap)
{
	check_map(CPU_N2A03, nmos_map);
	check_map(CPU_M6510, nmos_map);
}

TEST(M6502Cycles, CmosMap)
{
	check_map(CPU_M65C02, cmos_map);
	check_map(CPU_M65SC02, cmos_map);
}

// DECO CPU16: the NMOS and 65C02 slots keep their timing; its own operations and the
// unassigned slots as listed.
TEST(M6502Cycles, Deco16Map)
{
	const char *map[256];
	for (int op = 0; op < 256; op++)
	{
		switch (deco16_map[op])
		{
			case 'n': map[op] = nmos_map[op]; break;
			case 'c': map[op] = cmos_map[op]; break;
			case '.': map[op] = "ILL 2"; break;
			default: map[op] = "OWN 3"; break;
		}
	}
	map[0x00] = "BRK 7";
	map[0x67] = "IN A 2";
	check_map(CPU_DECO16, map);
}

// The tables share handlers wherever the behaviour is shared.
TEST(M6502Cycles, TablesShareHandlers)
{
	int n2a03_own = 0;
	for (int op = 0; op < 256; op++)
	{
		if (n2a03_opcode_table[op] != m6502_opcode_table[op])
			n2a03_own++;
		EXPECT_EQ(m65sc02_opcode_table[op], m65c02_opcode_table[op]) << op;
		if (deco16_map[op] == 'n')
		{
			EXPECT_EQ(deco16_opcode_table[op], m6502_opcode_table[op]) << op;
		}
		if (deco16_map[op] == 'c')
		{
			EXPECT_EQ(deco16_opcode_table[op], m65c02_opcode_table[op]) << op;
		}
	}
	EXPECT_EQ(n2a03_own, 18);

	// documented instructions the 65C02 runs unchanged
	static const uint8_t unchanged[] =
	{
		0x01, 0x05, 0x08, 0x09, 0x0a, 0x0d, 0x15, 0x18, 0x20, 0x21, 0x24, 0x25, 0x28, 0x29, 0x2a, 0x2c,
		0x2d, 0x35, 0x38, 0x40, 0x41, 0x45, 0x48, 0x49, 0x4a, 0x4c, 0x4d, 0x55, 0x58, 0x60, 0x68, 0x6a,
		0x78, 0x81, 0x84, 0x85, 0x86, 0x88, 0x8a, 0x8c, 0x8d, 0x8e, 0x94, 0x95, 0x96, 0x98, 0x9a, 0xa0,
		0xa1, 0xa2, 0xa4, 0xa5, 0xa6, 0xa8, 0xa9, 0xaa, 0xac, 0xad, 0xae, 0xb4, 0xb5, 0xb6, 0xb8, 0xba, 0xc0,
		0xc1, 0xc4, 0xc5, 0xc8, 0xc9, 0xca, 0xcc, 0xcd, 0xd5, 0xd8, 0xe0, 0xe4, 0xe8, 0xea, 0xec, 0xf8
	};
	static_assert(sizeof(unchanged) == 81);
	for (uint8_t op : unchanged)
		EXPECT_EQ(m65c02_opcode_table[op], m6502_opcode_table[op]) << int(op);
}
