// A small table-driven encoder for CP1610 programs: mnemonics with their operand kind,
// the usual aliases (TSTR, CLRR, JR, PSHR, PULR), and labels for branches, jumps and
// immediates resolved when the program is finished.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "labelprogram.h"

namespace cp1610_asm {

enum kind
{
	IMPLIED,   // one word
	JUMP,      // 0x004 and two words; base holds rr << 2 | ff
	REG1,      // base | r (r 0-7; GSWD 0-3)
	SHIFT,     // base | (two << 2) | r, r 0-3, count 1 or 2
	REG2,      // base | s << 3 | d
	SAME2,     // REG2 with s = d (TSTR, CLRR)
	TOPC,      // REG2 with d = 7 (JR)
	BRANCH,    // base, displacement word (direction bit 0x20 chosen by the target)
	DIRECT,    // family | r, address word
	INDIRECT,  // family | m << 3 | r, m 1-6
	IMMED,     // family | 7 << 3 | r, immediate word
	PSH,       // MVO@ r, R6
	PUL        // MVI@ R6, r
};

struct opdef
{
	const char *name;
	uint16_t base;
	kind k;
};

inline const std::vector<opdef> &table()
{
	static const std::vector<opdef> t = {
		{"HLT", 0x000, IMPLIED}, {"SDBD", 0x001, IMPLIED}, {"EIS", 0x002, IMPLIED}, {"DIS", 0x003, IMPLIED},
		{"TCI", 0x005, IMPLIED}, {"CLRC", 0x006, IMPLIED}, {"SETC", 0x007, IMPLIED},
		{"NOP", 0x034, IMPLIED}, {"SIN", 0x036, IMPLIED},
		{"JSR", 0x0, JUMP}, {"JSRE", 0x1, JUMP}, {"JSRD", 0x2, JUMP},
		{"J", 0xC, JUMP}, {"JE", 0xD, JUMP}, {"JD", 0xE, JUMP},
		{"INCR", 0x008, REG1}, {"DECR", 0x010, REG1}, {"COMR", 0x018, REG1}, {"NEGR", 0x020, REG1},
		{"ADCR", 0x028, REG1}, {"GSWD", 0x030, REG1}, {"RSWD", 0x038, REG1},
		{"SWAP", 0x040, SHIFT}, {"SLL", 0x048, SHIFT}, {"RLC", 0x050, SHIFT}, {"SLLC", 0x058, SHIFT},
		{"SLR", 0x060, SHIFT}, {"SAR", 0x068, SHIFT}, {"RRC", 0x070, SHIFT}, {"SARC", 0x078, SHIFT},
		{"MOVR", 0x080, REG2}, {"ADDR", 0x0C0, REG2}, {"SUBR", 0x100, REG2}, {"CMPR", 0x140, REG2},
		{"ANDR", 0x180, REG2}, {"XORR", 0x1C0, REG2},
		{"TSTR", 0x080, SAME2}, {"CLRR", 0x1C0, SAME2}, {"JR", 0x080, TOPC},
		{"B", 0x200, BRANCH}, {"BC", 0x201, BRANCH}, {"BOV", 0x202, BRANCH}, {"BPL", 0x203, BRANCH},
		{"BEQ", 0x204, BRANCH}, {"BLT", 0x205, BRANCH}, {"BLE", 0x206, BRANCH}, {"BUSC", 0x207, BRANCH},
		{"NOPP", 0x208, BRANCH}, {"BNC", 0x209, BRANCH}, {"BNOV", 0x20A, BRANCH}, {"BMI", 0x20B, BRANCH},
		{"BNEQ", 0x20C, BRANCH}, {"BGE", 0x20D, BRANCH}, {"BGT", 0x20E, BRANCH}, {"BESC", 0x20F, BRANCH},
		{"MVO", 0x240, DIRECT}, {"MVI", 0x280, DIRECT}, {"ADD", 0x2C0, DIRECT}, {"SUB", 0x300, DIRECT},
		{"CMP", 0x340, DIRECT}, {"AND", 0x380, DIRECT}, {"XOR", 0x3C0, DIRECT},
		{"MVO@", 0x240, INDIRECT}, {"MVI@", 0x280, INDIRECT}, {"ADD@", 0x2C0, INDIRECT}, {"SUB@", 0x300, INDIRECT},
		{"CMP@", 0x340, INDIRECT}, {"AND@", 0x380, INDIRECT}, {"XOR@", 0x3C0, INDIRECT},
		{"MVOI", 0x240, IMMED}, {"MVII", 0x280, IMMED}, {"ADDI", 0x2C0, IMMED}, {"SUBI", 0x300, IMMED},
		{"CMPI", 0x340, IMMED}, {"ANDI", 0x380, IMMED}, {"XORI", 0x3C0, IMMED},
		{"PSHR", 0x240, PSH}, {"PULR", 0x280, PUL},
	};
	return t;
}

inline const opdef &find(const std::string &name) { return find_mnemonic(table(), name); }

inline void check_reg(const std::string &name, int r, int top = 7)
{
	if (r < 0 || r > top)
		throw std::invalid_argument(name + ": bad register");
}

class program : public label_program<uint16_t, kind>
{
public:
	explicit program(uint16_t origin) : label_program(origin) {}

	program &word(uint16_t w) { emit(w); return *this; }

	// Operands by kind: JUMP (register 4-6 for the calls, target), REG1 (r), SHIFT (r,
	// count), REG2 (s, d), SAME2 and TOPC and PSH and PUL (r), BRANCH (displacement
	// word, direction bit in the target form below), DIRECT (address, r), INDIRECT
	// (m, r), IMMED (value, r).
	program &op(const std::string &name, int a = 0, int b = 0)
	{
		const opdef &d = find(name);
		switch (d.k)
		{
			case IMPLIED: word(d.base); break;
			case JUMP:
			{
				int rr = d.base >> 2, target = b;
				if (rr != 3)
				{
					check_reg(name, a);
					if (a < 4 || a > 6)
						throw std::invalid_argument(name + ": return register is R4-R6");
					rr = a - 4;
				}
				else
					target = a;
				word(0x004);
				word(uint16_t((rr << 8) | (((target >> 10) & 0x3F) << 2) | (d.base & 3)));
				word(uint16_t(target & 0x3FF));
				break;
			}
			case REG1:
				check_reg(name, a, d.base == 0x030 ? 3 : 7);
				word(uint16_t(d.base | a));
				break;
			case SHIFT:
				check_reg(name, a, 3);
				if (b != 1 && b != 2)
					throw std::invalid_argument(name + ": shift by 1 or 2");
				word(uint16_t(d.base | (b == 2 ? 4 : 0) | a));
				break;
			case REG2:
				check_reg(name, a);
				check_reg(name, b);
				word(uint16_t(d.base | (a << 3) | b));
				break;
			case SAME2: check_reg(name, a); word(uint16_t(d.base | (a << 3) | a)); break;
			case TOPC: check_reg(name, a); word(uint16_t(d.base | (a << 3) | 7)); break;
			case BRANCH: word(uint16_t(d.base | (b ? 0x20 : 0))); word(uint16_t(a)); break;
			case DIRECT: check_reg(name, b); word(uint16_t(d.base | b)); word(uint16_t(a)); break;
			case INDIRECT:
				if (a < 1 || a > 6)
					throw std::invalid_argument(name + ": pointer register is R1-R6");
				check_reg(name, b);
				word(uint16_t(d.base | (a << 3) | b));
				break;
			case IMMED: check_reg(name, b); word(uint16_t(d.base | 0x38 | b)); word(uint16_t(a)); break;
			case PSH: check_reg(name, a); word(uint16_t(d.base | 0x30 | a)); break;
			case PUL: check_reg(name, a); word(uint16_t(d.base | 0x30 | a)); break;
		}
		return *this;
	}

	// A branch, jump or immediate to a label, resolved by words(); for JSR forms `reg`
	// is the return register, for immediates the destination.
	program &op(const std::string &name, const std::string &target, int reg = 0)
	{
		const opdef &d = find(name);
		const size_t at = m_units.size();
		if (d.k == BRANCH)
			op(name, 0, 0);
		else if (d.k == JUMP)
			(d.base >> 2) == 3 ? op(name, 0) : op(name, reg, 0);
		else if (d.k == IMMED)
			op(name, 0, reg);
		else
			throw std::invalid_argument(name + " takes no label");
		refer(at, target, d.k);
		return *this;
	}

	std::vector<uint16_t> words() const
	{
		const uint16_t origin = m_origin;
		return resolve([origin](std::vector<uint16_t> &out, size_t at, uint16_t target, kind k) {
			if (k == BRANCH)
			{
				// the displacement counts from the word after it
				const uint16_t after = uint16_t(origin + at + 2);
				if (target >= after)
					out[at + 1] = uint16_t(target - after);
				else
				{
					out[at] = uint16_t(out[at] | 0x20);
					out[at + 1] = uint16_t(after - 1 - target);
				}
			}
			else if (k == JUMP)
			{
				out[at + 1] = uint16_t((out[at + 1] & 0x303) | (((target >> 10) & 0x3F) << 2));
				out[at + 2] = uint16_t(target & 0x3FF);
			}
			else
				out[at + 1] = target;
		});
	}
};

}   // namespace cp1610_asm
