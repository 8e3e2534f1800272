// Fixture of the Konami CPU tests: the CPU on the 6809 tests' machine, and an encoder for
// test programs (no packaged assembler knows this opcode map). The encoder is built
// from the processor's main opcode map and base cycle table and from its postbyte
// rules, written here independently of the core's tables, and remembers the cycles of
// every instruction it places so a test can add up what a run should cost.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "../m6809/m6809test.h"
#include "cpu/konami/konami.h"
#include "cpuint.h"
#include "flatmachine.h"

namespace konamitest {

/***************************************************************************
    OPCODE MAP AND TIMING
***************************************************************************/

// The main opcode map: "#" immediate operand, "m" memory operand through the
// postbyte, "" for the illegal opcodes.
inline const char *const opcode_map[256] =
{
	"", "", "", "", "", "", "", "", "LEAX m", "LEAY m", "LEAU m", "LEAS m", "PSHS", "PSHU", "PULS", "PULU",
	"LDA #", "LDB #", "LDA m", "LDB m", "ADDA #", "ADDB #", "ADDA m", "ADDB m", "ADCA #", "ADCB #", "ADCA m", "ADCB m", "SUBA #", "SUBB #", "SUBA m", "SUBB m",
	"SBCA #", "SBCB #", "SBCA m", "SBCB m", "ANDA #", "ANDB #", "ANDA m", "ANDB m", "BITA #", "BITB #", "BITA m", "BITB m", "EORA #", "EORB #", "EORA m", "EORB m",
	"ORA #", "ORB #", "ORA m", "ORB m", "CMPA #", "CMPB #", "CMPA m", "CMPB m", "SETLN #", "SETLN m", "STA m", "STB m", "ANDCC #", "ORCC #", "EXG", "TFR",
	"LDD #", "LDD m", "LDX #", "LDX m", "LDY #", "LDY m", "LDU #", "LDU m", "LDS #", "LDS m", "CMPD #", "CMPD m", "CMPX #", "CMPX m", "CMPY #", "CMPY m",
	"CMPU #", "CMPU m", "CMPS #", "CMPS m", "ADDD #", "ADDD m", "SUBD #", "SUBD m", "STD m", "STX m", "STY m", "STU m", "STS m", "", "", "",
	"BRA", "BHI", "BCC", "BNE", "BVC", "BPL", "BGE", "BGT", "LBRA", "LBHI", "LBCC", "LBNE", "LBVC", "LBPL", "LBGE", "LBGT",
	"BRN", "BLS", "BCS", "BEQ", "BVS", "BMI", "BLT", "BLE", "LBRN", "LBLS", "LBCS", "LBEQ", "LBVS", "LBMI", "LBLT", "LBLE",
	"CLRA", "CLRB", "CLR m", "COMA", "COMB", "COM m", "NEGA", "NEGB", "NEG m", "INCA", "INCB", "INC m", "DECA", "DECB", "DEC m", "RTS",
	"TSTA", "TSTB", "TST m", "LSRA", "LSRB", "LSR m", "RORA", "RORB", "ROR m", "ASRA", "ASRB", "ASR m", "ASLA", "ASLB", "ASL m", "RTI",
	"ROLA", "ROLB", "ROL m", "LSRW m", "RORW m", "ASRW m", "ASLW m", "ROLW m", "JMP m", "JSR m", "BSR", "LBSR", "DBNZB", "DBNZX", "NOP", "",
	"ABX", "DAA", "SEX", "MUL", "MULXY", "DIVXB", "BLKMOV", "MOVEB", "LSRD #", "LSRD m", "RORD #", "RORD m", "ASRD #", "ASRD m", "ASLD #", "ASLD m",
	"ROLD #", "ROLD m", "CLRD", "CLRW m", "NEGD", "NEGW m", "INCD", "INCW m", "DECD", "DECW m", "TSTD", "TSTW m", "ABSA", "ABSB", "ABSD", "FILLA",
	"FILLD", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
	"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
	"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""
};

// Base cycles of every opcode.
inline const uint8_t base_cycles[256] =
{
	1, 1, 1, 1, 1, 1, 1, 1, 4, 4, 4, 4, 5, 5, 5, 5,
	2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
	2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
	2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 7, 6,
	3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 3, 3, 4, 4,
	4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 1, 1, 1,
	3, 3, 3, 3, 3, 3, 3, 3, 5, 5, 5, 5, 5, 5, 5, 5,
	3, 3, 3, 3, 3, 3, 3, 3, 5, 5, 5, 5, 5, 5, 5, 5,
	2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 5,
	2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 6,
	2, 2, 2, 4, 4, 4, 4, 4, 2, 2, 2, 2, 3, 3, 2, 1,
	3, 2, 2, 11, 22, 11, 2, 4, 3, 3, 3, 3, 3, 3, 3, 3,
	3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 3, 2,
	2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
	1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
	1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1
};

// The opcode of a map cell ("LDA #", "LDA m", "NOP"); -1 when there is none.
inline int opcode_of(const std::string &cell)
{
	for (int op = 0; op < 256; op++)
		if (cell == opcode_map[op])
			return op;
	return -1;
}

inline bool is_memory_opcode(int op)
{
	const size_t n = std::strlen(opcode_map[op]);
	return n > 2 && opcode_map[op][n - 1] == 'm' && opcode_map[op][n - 2] == ' ';
}

// What a postbyte does, from the processor's postbyte table.
enum pb_base { PB_NONE, PB_X, PB_Y, PB_U, PB_S, PB_PC };
enum pb_kind
{
	PB_INVALID, PB_POSTINC1, PB_POSTINC2, PB_PREDEC1, PB_PREDEC2, PB_OFFSET8, PB_OFFSET16, PB_ZERO,
	PB_ACC_A, PB_ACC_B, PB_ACC_D, PB_EXTENDED, PB_EXT_INDIRECT, PB_DIRECT, PB_DIRECT_INDIRECT
};

struct postbyte_rule
{
	pb_kind kind;
	pb_base base;
	bool indirect;
	int extra;            // cycles on top of the base count
	int offset_bytes;     // bytes after the postbyte
};

inline postbyte_rule rule_of(uint8_t pb)
{
	switch (pb)
	{
		case 0x07: return { PB_EXTENDED, PB_NONE, false, 2, 2 };
		case 0x0f: return { PB_EXT_INDIRECT, PB_NONE, true, 4, 2 };
		case 0xc4: return { PB_DIRECT, PB_NONE, false, 1, 1 };
		case 0xcc: return { PB_DIRECT_INDIRECT, PB_NONE, true, 4, 1 };
		default: break;
	}
	static const pb_base bases[8] = { PB_NONE, PB_NONE, PB_X, PB_Y, PB_NONE, PB_U, PB_S, PB_PC };
	const pb_base base = bases[(pb >> 4) & 7];
	const postbyte_rule invalid = { PB_INVALID, PB_NONE, false, 0, 0 };
	if (base == PB_NONE)
		return invalid;
	const int low = pb & 0x0f;
	if (!(pb & 0x80))
	{
		// low nibble 0-6 and 8-E: kind, cycles (direct, indirect), offset bytes
		struct row { pb_kind kind; int direct; int indirect; int bytes; };
		static const row rows[7] =
		{
			{ PB_POSTINC1, 2, 5, 0 }, { PB_POSTINC2, 3, 6, 0 }, { PB_PREDEC1, 2, 5, 0 }, { PB_PREDEC2, 3, 6, 0 },
			{ PB_OFFSET8, 2, 4, 1 }, { PB_OFFSET16, 4, 7, 2 }, { PB_ZERO, 0, 3, 0 }
		};
		if ((low & 7) == 7)
			return invalid;
		const row &r = rows[low & 7];
		const bool ind = (low & 8) != 0;
		return { r.kind, base, ind, ind ? r.indirect : r.direct, r.bytes };
	}
	switch (low)
	{
		case 0x0: return { PB_ACC_A, base, false, 1, 0 };
		case 0x1: return { PB_ACC_B, base, false, 1, 0 };
		case 0x7: return { PB_ACC_D, base, false, 4, 0 };
		case 0x8: return { PB_ACC_A, base, true, 4, 0 };
		case 0x9: return { PB_ACC_B, base, true, 4, 0 };
		case 0xf: return { PB_ACC_D, base, true, 7, 0 };
		default: return invalid;
	}
}

/***************************************************************************
    ENCODER
***************************************************************************/

class encoder
{
public:
	explicit encoder(uint16_t origin) : m_origin(origin), m_pc(origin) {}

	uint16_t pc() const { return m_pc; }
	uint16_t origin() const { return m_origin; }
	const std::vector<uint8_t> &bytes() const { return m_bytes; }

	// Cycles of the instruction placed at an address (base plus addressing extras); -1
	// where no instruction starts.
	int cycles_at(uint16_t address) const
	{
		const auto it = m_cycles.find(address);
		return it == m_cycles.end() ? -1 : it->second;
	}

	void raw(std::initializer_list<uint8_t> bytes)
	{
		for (uint8_t b : bytes)
		{
			m_bytes.push_back(b);
			m_pc++;
		}
	}

	// An instruction without a memory operand: the cell ("NOP", "LDA #", "BNE",
	// "PSHS") and the bytes that follow the opcode.
	void op(const std::string &cell, std::initializer_list<uint8_t> operand = {})
	{
		const int code = opcode_of(cell);
		ASSERT_GE(code, 0) << "no opcode " << cell;
		ASSERT_FALSE(is_memory_opcode(code)) << cell;
		place(code, 0, std::vector<uint8_t>(operand));
	}

	// A memory-operand instruction by its mnemonic ("LDA"): postbyte and offset bytes.
	void idx(const std::string &mnemonic, uint8_t postbyte, std::initializer_list<uint8_t> offset = {})
	{
		const int code = opcode_of(mnemonic + " m");
		ASSERT_GE(code, 0) << "no memory form of " << mnemonic;
		const postbyte_rule r = rule_of(postbyte);
		ASSERT_EQ(size_t(r.offset_bytes), offset.size()) << "postbyte " << std::hex << int(postbyte);
		std::vector<uint8_t> operand{ postbyte };
		operand.insert(operand.end(), offset);
		place(code, r.extra, operand);
	}

	void dir(const std::string &mnemonic, uint8_t n) { idx(mnemonic, 0xc4, { n }); }
	void ext(const std::string &mnemonic, uint16_t address) { idx(mnemonic, 0x07, { hi(address), lo(address) }); }

	// Short and long branches to an address.
	void branch(const std::string &cell, uint16_t target)
	{
		const int code = opcode_of(cell);
		ASSERT_GE(code, 0) << cell;
		const bool lng = cell == "LBSR" || cell[0] == 'L';
		if (lng)
		{
			const uint16_t rel = uint16_t(target - (m_pc + 3));
			place(code, 0, { hi(rel), lo(rel) });
		}
		else
		{
			const int rel = target - (m_pc + 2);
			EXPECT_TRUE(rel >= -128 && rel <= 127) << cell << " out of range";
			place(code, 0, { uint8_t(rel) });
		}
	}

	static uint8_t hi(uint16_t v) { return uint8_t(v >> 8); }
	static uint8_t lo(uint16_t v) { return uint8_t(v); }

private:
	void place(int code, int extra, const std::vector<uint8_t> &operand)
	{
		m_cycles[m_pc] = base_cycles[code] + extra;
		m_bytes.push_back(uint8_t(code));
		m_pc++;
		for (uint8_t b : operand)
		{
			m_bytes.push_back(b);
			m_pc++;
		}
	}

	uint16_t m_origin;
	uint16_t m_pc;
	std::vector<uint8_t> m_bytes;
	std::map<uint16_t, int> m_cycles;
};

/***************************************************************************
    MACHINE
***************************************************************************/

// The 6809 tests' machine with a Konami CPU (the register numbers are the same).
class cpu_fixture : public m6809test::cpu_fixture
{
public:
	explicit cpu_fixture(int cpucount = 1) : m6809test::cpu_fixture(CPU_KONAMI, cpucount) {}

	void poke16(uint16_t address, uint16_t v, int cpu = 0) { poke(address, { uint8_t(v >> 8), uint8_t(v) }, cpu); }
	void load(const encoder &e, int cpu = 0) { m.load(e.origin(), e.bytes().data(), e.bytes().size(), cpu); }

	// Occurrences of a text in the log.
	int log_count(const std::string &text) const
	{
		int n = 0;
		for (size_t pos = m.log.find(text); pos != std::string::npos; pos = m.log.find(text, pos + 1))
			n++;
		return n;
	}
};

}   // namespace konamitest
