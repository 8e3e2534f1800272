// A small table-driven encoder for CDP1802 programs: mnemonics with their operand kind,
// labels for short and long branches, resolved when the program is finished.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "labelprogram.h"

namespace cdp1802_asm {

enum kind { NONE, REG, PORT, IMM, SHORT, LONG };

struct opdef
{
	const char *name;
	uint8_t base;
	kind k;
};

inline const std::vector<opdef> &table()
{
	static const std::vector<opdef> t = {
		{"IDL", 0x00, NONE}, {"LDN", 0x00, REG}, {"INC", 0x10, REG}, {"DEC", 0x20, REG},
		{"BR", 0x30, SHORT}, {"BQ", 0x31, SHORT}, {"BZ", 0x32, SHORT}, {"BDF", 0x33, SHORT},
		{"B1", 0x34, SHORT}, {"B2", 0x35, SHORT}, {"B3", 0x36, SHORT}, {"B4", 0x37, SHORT},
		{"SKP", 0x38, NONE}, {"BNQ", 0x39, SHORT}, {"BNZ", 0x3A, SHORT}, {"BNF", 0x3B, SHORT},
		{"BN1", 0x3C, SHORT}, {"BN2", 0x3D, SHORT}, {"BN3", 0x3E, SHORT}, {"BN4", 0x3F, SHORT},
		{"LDA", 0x40, REG}, {"STR", 0x50, REG}, {"IRX", 0x60, NONE}, {"OUT", 0x60, PORT}, {"INP", 0x68, PORT},
		{"RET", 0x70, NONE}, {"DIS", 0x71, NONE}, {"LDXA", 0x72, NONE}, {"STXD", 0x73, NONE},
		{"ADC", 0x74, NONE}, {"SDB", 0x75, NONE}, {"SHRC", 0x76, NONE}, {"SMB", 0x77, NONE},
		{"SAV", 0x78, NONE}, {"MARK", 0x79, NONE}, {"REQ", 0x7A, NONE}, {"SEQ", 0x7B, NONE},
		{"ADCI", 0x7C, IMM}, {"SDBI", 0x7D, IMM}, {"SHLC", 0x7E, NONE}, {"SMBI", 0x7F, IMM},
		{"GLO", 0x80, REG}, {"GHI", 0x90, REG}, {"PLO", 0xA0, REG}, {"PHI", 0xB0, REG},
		{"LBR", 0xC0, LONG}, {"LBQ", 0xC1, LONG}, {"LBZ", 0xC2, LONG}, {"LBDF", 0xC3, LONG},
		{"NOP", 0xC4, NONE}, {"LSNQ", 0xC5, NONE}, {"LSNZ", 0xC6, NONE}, {"LSNF", 0xC7, NONE},
		{"LSKP", 0xC8, NONE}, {"LBNQ", 0xC9, LONG}, {"LBNZ", 0xCA, LONG}, {"LBNF", 0xCB, LONG},
		{"LSIE", 0xCC, NONE}, {"LSQ", 0xCD, NONE}, {"LSZ", 0xCE, NONE}, {"LSDF", 0xCF, NONE},
		{"SEP", 0xD0, REG}, {"SEX", 0xE0, REG},
		{"LDX", 0xF0, NONE}, {"OR", 0xF1, NONE}, {"AND", 0xF2, NONE}, {"XOR", 0xF3, NONE},
		{"ADD", 0xF4, NONE}, {"SD", 0xF5, NONE}, {"SHR", 0xF6, NONE}, {"SM", 0xF7, NONE},
		{"LDI", 0xF8, IMM}, {"ORI", 0xF9, IMM}, {"ANI", 0xFA, IMM}, {"XRI", 0xFB, IMM},
		{"ADI", 0xFC, IMM}, {"SDI", 0xFD, IMM}, {"SHL", 0xFE, NONE}, {"SMI", 0xFF, IMM},
	};
	return t;
}

inline const opdef &find(const std::string &name) { return find_mnemonic(table(), name); }

// A branch to a label: long or short, and the address of its opcode.
struct reference
{
	bool wide;
	uint16_t opaddr;
};

class program : public label_program<uint8_t, reference>
{
public:
	explicit program(uint16_t origin) : label_program(origin) {}


	// Operands: a register or port number, an immediate byte, or a numeric target.
	program &op(const std::string &name, int operand = 0)
	{
		const opdef &d = find(name);
		switch (d.k)
		{
			case NONE: emit(d.base); break;
			case REG:
				if (operand < 0 || operand > 15 || (d.base == 0x00 && operand == 0))
					throw std::invalid_argument(name + ": bad register");
				emit(uint8_t(d.base | operand));
				break;
			case PORT:
				if (operand < 1 || operand > 7)
					throw std::invalid_argument(name + ": bad port");
				emit(uint8_t(d.base | operand));
				break;
			case IMM: emit(d.base); emit(uint8_t(operand)); break;
			case SHORT: emit(d.base); emit(uint8_t(operand)); break;
			case LONG: emit(d.base); emit(uint8_t(operand >> 8)); emit(uint8_t(operand)); break;
		}
		return *this;
	}
	// A branch to a label, resolved by bytes().
	program &op(const std::string &name, const std::string &target)
	{
		const opdef &d = find(name);
		if (d.k != SHORT && d.k != LONG)
			throw std::invalid_argument(name + " takes no label");
		refer(m_units.size() + 1, target, reference{d.k == LONG, here()});
		return op(name, 0);
	}
	program &byte(uint8_t b) { emit(b); return *this; }
	void patch(uint16_t address, uint8_t b) { m_units.at(size_t(address - m_origin)) = b; }

	std::vector<uint8_t> bytes() const
	{
		return resolve([](std::vector<uint8_t> &out, size_t at, uint16_t target, const reference &r) {
			if (r.wide)
			{
				out[at] = uint8_t(target >> 8);
				out[at + 1] = uint8_t(target);
			}
			else
			{
				// a short branch stays in the page of its operand byte
				if (((r.opaddr + 1) & 0xFF00) != (target & 0xFF00))
					throw std::invalid_argument("short branch out of page");
				out[at] = uint8_t(target);
			}
		});
	}
};

}   // namespace cdp1802_asm
