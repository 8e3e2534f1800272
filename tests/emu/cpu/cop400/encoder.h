// A small table-driven encoder for COP400 programs: mnemonics with their operand kind,
// COP420-only rows, and labels for JMP, JSR, JP and JSRP resolved when the program is
// finished (JP and JSRP encode by where they sit).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "labelprogram.h"

namespace cop400_asm {

enum kind
{
	NONE,     // one fixed byte
	GROUP,    // 33 and a fixed second byte
	REG,      // Br XOR value 0-3 in bits 4-5
	BIT,      // a bit number, through the row's table of opcodes
	GBIT,     // 33 and a bit number through the table
	NIBBLE,   // base | y, y 0-15 (ranges checked per row)
	GNIBBLE,  // 33 and base | y
	FAR,      // JMP, JSR: 10-bit address in two bytes
	PAGE,     // JP: within the page or block
	CALLP,    // JSRP: into 0x80-0xBE
	XADR,     // XAD: 23 and 0x80 | RAM address
	LBI       // LBI r, d: one byte, or 33 and the second byte (COP420)
};

struct opdef
{
	const char *name;
	uint8_t base;
	kind k;
	bool cop420;           // only the COP420 has it
	uint8_t bits[4];       // BIT and GBIT opcodes by bit number (0 = none)
	int lo, hi;            // NIBBLE range
};

inline const std::vector<opdef> &table()
{
	static const std::vector<opdef> t = {
		{"CLRA", 0x00, NONE, false, {}, 0, 0}, {"XOR", 0x02, NONE, false, {}, 0, 0},
		{"CASC", 0x10, NONE, true, {}, 0, 0}, {"XABR", 0x12, NONE, true, {}, 0, 0},
		{"SKC", 0x20, NONE, false, {}, 0, 0}, {"SKE", 0x21, NONE, false, {}, 0, 0},
		{"SC", 0x22, NONE, false, {}, 0, 0}, {"ASC", 0x30, NONE, false, {}, 0, 0},
		{"ADD", 0x31, NONE, false, {}, 0, 0}, {"RC", 0x32, NONE, false, {}, 0, 0},
		{"COMP", 0x40, NONE, false, {}, 0, 0}, {"SKT", 0x41, NONE, true, {}, 0, 0},
		{"NOP", 0x44, NONE, false, {}, 0, 0}, {"RET", 0x48, NONE, false, {}, 0, 0},
		{"RETSK", 0x49, NONE, false, {}, 0, 0}, {"ADT", 0x4A, NONE, true, {}, 0, 0},
		{"CBA", 0x4E, NONE, false, {}, 0, 0}, {"XAS", 0x4F, NONE, false, {}, 0, 0},
		{"CAB", 0x50, NONE, false, {}, 0, 0}, {"LQID", 0xBF, NONE, false, {}, 0, 0},
		{"JID", 0xFF, NONE, false, {}, 0, 0},
		{"LD", 0x05, REG, false, {}, 0, 0}, {"X", 0x06, REG, false, {}, 0, 0},
		{"XDS", 0x07, REG, false, {}, 0, 0}, {"XIS", 0x04, REG, false, {}, 0, 0},
		{"SKMBZ", 0, BIT, false, {0x01, 0x11, 0x03, 0x13}, 0, 0},
		{"RMB", 0, BIT, false, {0x4C, 0x45, 0x42, 0}, 0, 0},
		{"SMB", 0, BIT, false, {0x4D, 0x47, 0x46, 0x4B}, 0, 0},
		{"SKGBZ", 0, GBIT, false, {0x01, 0x11, 0x03, 0x13}, 0, 0},
		{"AISC", 0x50, NIBBLE, false, {}, 1, 15}, {"STII", 0x70, NIBBLE, false, {}, 0, 15},
		{"LEI", 0x60, GNIBBLE, false, {}, 0, 15}, {"OGI", 0x50, GNIBBLE, true, {}, 0, 15},
		{"SKGZ", 0x21, GROUP, false, {}, 0, 0}, {"ING", 0x2A, GROUP, false, {}, 0, 0},
		{"INL", 0x2E, GROUP, false, {}, 0, 0}, {"OMG", 0x3A, GROUP, false, {}, 0, 0},
		{"CAMQ", 0x3C, GROUP, false, {}, 0, 0}, {"OBD", 0x3E, GROUP, false, {}, 0, 0},
		{"ININ", 0x28, GROUP, true, {}, 0, 0}, {"CQMA", 0x2C, GROUP, true, {}, 0, 0},
		{"JMP", 0x60, FAR, false, {}, 0, 0}, {"JSR", 0x68, FAR, false, {}, 0, 0},
		{"JP", 0, PAGE, false, {}, 0, 0}, {"JSRP", 0, CALLP, false, {}, 0, 0},
		{"XAD", 0x23, XADR, false, {}, 0, 0}, {"LBI", 0, LBI, false, {}, 0, 0},
	};
	return t;
}

inline const opdef &find(const std::string &name) { return find_mnemonic(table(), name); }

// A reference to a label: the kind and base of the instruction, and its address.
struct reference
{
	kind k;
	uint8_t base;
	uint16_t address;
};

class program : public label_program<uint8_t, reference>
{
public:
	program(uint16_t origin, bool cop420) : label_program(origin), m_cop420(cop420) {}

	void org(uint16_t address)
	{
		if (address < here())
			throw std::invalid_argument("org backwards");
		m_units.resize(size_t(address - m_origin), 0x44);   // NOP filler
	}
	program &byte(uint8_t b) { emit(b); return *this; }

	// Operands: a register row, bit, nibble or address; LBI takes r and d.
	program &op(const std::string &name, int a = 0, int b = 0)
	{
		const opdef &d = find(name);
		if (d.cop420 && !m_cop420)
			throw std::invalid_argument(name + ": COP420 only");
		switch (d.k)
		{
			case NONE: emit(d.base); break;
			case GROUP: emit(0x33); emit(d.base); break;
			case REG:
				// XIS 1 has no opcode (14 keeps Br)
				if (a < 0 || a > 3 || (d.base == 0x04 && a == 1))
					throw std::invalid_argument(name + ": bad register row");
				emit(uint8_t(d.base | (a << 4)));
				break;
			case BIT:
			case GBIT:
				if (a < 0 || a > 3 || d.bits[a] == 0)
					throw std::invalid_argument(name + ": bad bit");
				if (d.k == GBIT)
					emit(0x33);
				emit(d.bits[a]);
				break;
			case NIBBLE:
			case GNIBBLE:
				if (a < d.lo || a > d.hi)
					throw std::invalid_argument(name + ": bad operand");
				if (d.k == GNIBBLE)
					emit(0x33);
				emit(uint8_t(d.base | a));
				break;
			case FAR:
				if (a < 0 || a > (m_cop420 ? 0x3FF : 0x1FF))
					throw std::invalid_argument(name + ": address out of range");
				emit(uint8_t(d.base | (a >> 8)));
				emit(uint8_t(a));
				break;
			case PAGE: emit(page_jump(here(), a)); break;
			case CALLP: emit(page_call(here(), a)); break;
			case XADR:
				if (a < 0 || a > 0x3F)
					throw std::invalid_argument(name + ": bad RAM address");
				emit(0x23);
				emit(uint8_t(0x80 | a));
				break;
			case LBI:
				if (a < 0 || a > 3 || b < 0 || b > 15)
					throw std::invalid_argument(name + ": bad operand");
				if (b == 0 || b >= 9)
					emit(uint8_t((a << 4) | ((b - 1) & 0x0F)));
				else if (m_cop420)
				{
					emit(0x33);
					emit(uint8_t(0x80 | (a << 4) | b));
				}
				else
					throw std::invalid_argument(name + ": digit needs the COP420 form");
				break;
		}
		return *this;
	}

	// A jump or call to a label, resolved by bytes().
	program &op(const std::string &name, const std::string &target)
	{
		const opdef &d = find(name);
		if (d.k != FAR && d.k != PAGE && d.k != CALLP)
			throw std::invalid_argument(name + " takes no label");
		refer(m_units.size(), target, reference{d.k, d.base, here()});
		if (d.k == FAR)
		{
			emit(d.base);
			emit(0);
		}
		else
			emit(0);
		return *this;
	}

	std::vector<uint8_t> bytes() const
	{
		return resolve([](std::vector<uint8_t> &out, size_t at, uint16_t target, const reference &r) {
			if (r.k == FAR)
			{
				out[at] = uint8_t(r.base | (target >> 8));
				out[at + 1] = uint8_t(target);
			}
			else if (r.k == PAGE)
				out[at] = page_jump(r.address, target);
			else
				out[at] = page_call(r.address, target);
		});
	}

	// JP: within the 128-byte block 0x80-0xFF when the address after it lies there,
	// else within the 64-byte page of that address; BF and FF are LQID and JID.
	static uint8_t page_jump(uint16_t address, int target)
	{
		const int next = address + 1;
		uint8_t op;
		if (next >= 0x80 && next <= 0xFF)
		{
			if ((target & ~0x7F) != (next & 0x380))
				throw std::invalid_argument("JP out of its block");
			op = uint8_t(0x80 | (target & 0x7F));
		}
		else
		{
			if ((target & ~0x3F) != (next & 0x3C0))
				throw std::invalid_argument("JP out of its page");
			op = uint8_t(0xC0 | (target & 0x3F));
		}
		if (op == 0xBF || op == 0xFF)
			throw std::invalid_argument("JP to the last byte of a page");
		return op;
	}
	// JSRP: a call into 0x80-0xBE from outside 0x80-0xFF.
	static uint8_t page_call(uint16_t address, int target)
	{
		const int next = address + 1;
		if ((next >= 0x80 && next <= 0xFF) || target < 0x80 || target > 0xBE)
			throw std::invalid_argument("JSRP out of range");
		return uint8_t(0x80 | (target & 0x3F));
	}

private:
	bool m_cop420;
};

}   // namespace cop400_asm
