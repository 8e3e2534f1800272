// A small encoder for the TMS9900 family's instruction formats, driven by one table of
// mnemonics (base opcode and format); tests and benchmarks build their programs with it.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace asm9900 {

// An operand field: mode 0 Rn, 1 *Rn, 2 @addr(Rn) (n = 0: symbolic), 3 *Rn+.
struct opnd
{
	int mode;
	int reg;
	uint16_t word;
};
inline opnd R(int n) { return { 0, n, 0 }; }
inline opnd IND(int n) { return { 1, n, 0 }; }
inline opnd SYM(uint16_t a) { return { 2, 0, a }; }
inline opnd IDX(uint16_t a, int n) { return { 2, n, a }; }
inline opnd INC(int n) { return { 3, n, 0 }; }

enum format { TWO, REGOP, SINGLE, SHIFT, JUMP, BIT, IMM, REGONLY, IMMONLY, CONTROL, CRU };

struct opdef
{
	const char *name;
	uint16_t base;
	format f;
};

inline const opdef ops[] = {
	{ "SZC", 0x4000, TWO }, { "SZCB", 0x5000, TWO }, { "S", 0x6000, TWO }, { "SB", 0x7000, TWO },
	{ "C", 0x8000, TWO }, { "CB", 0x9000, TWO }, { "A", 0xa000, TWO }, { "AB", 0xb000, TWO },
	{ "MOV", 0xc000, TWO }, { "MOVB", 0xd000, TWO }, { "SOC", 0xe000, TWO }, { "SOCB", 0xf000, TWO },
	{ "COC", 0x2000, REGOP }, { "CZC", 0x2400, REGOP }, { "XOR", 0x2800, REGOP }, { "XOP", 0x2c00, REGOP },
	{ "MPY", 0x3800, REGOP }, { "DIV", 0x3c00, REGOP }, { "LDCR", 0x3000, CRU }, { "STCR", 0x3400, CRU },
	{ "BLWP", 0x0400, SINGLE }, { "B", 0x0440, SINGLE }, { "X", 0x0480, SINGLE }, { "CLR", 0x04c0, SINGLE },
	{ "NEG", 0x0500, SINGLE }, { "INV", 0x0540, SINGLE }, { "INC", 0x0580, SINGLE }, { "INCT", 0x05c0, SINGLE },
	{ "DEC", 0x0600, SINGLE }, { "DECT", 0x0640, SINGLE }, { "BL", 0x0680, SINGLE }, { "SWPB", 0x06c0, SINGLE },
	{ "SETO", 0x0700, SINGLE }, { "ABS", 0x0740, SINGLE }, { "DIVS", 0x0180, SINGLE }, { "MPYS", 0x01c0, SINGLE },
	{ "SRA", 0x0800, SHIFT }, { "SRL", 0x0900, SHIFT }, { "SLA", 0x0a00, SHIFT }, { "SRC", 0x0b00, SHIFT },
	{ "JMP", 0x1000, JUMP }, { "JLT", 0x1100, JUMP }, { "JLE", 0x1200, JUMP }, { "JEQ", 0x1300, JUMP },
	{ "JHE", 0x1400, JUMP }, { "JGT", 0x1500, JUMP }, { "JNE", 0x1600, JUMP }, { "JNC", 0x1700, JUMP },
	{ "JOC", 0x1800, JUMP }, { "JNO", 0x1900, JUMP }, { "JL", 0x1a00, JUMP }, { "JH", 0x1b00, JUMP },
	{ "JOP", 0x1c00, JUMP }, { "SBO", 0x1d00, BIT }, { "SBZ", 0x1e00, BIT }, { "TB", 0x1f00, BIT },
	{ "LI", 0x0200, IMM }, { "AI", 0x0220, IMM }, { "ANDI", 0x0240, IMM }, { "ORI", 0x0260, IMM },
	{ "CI", 0x0280, IMM }, { "STWP", 0x02a0, REGONLY }, { "STST", 0x02c0, REGONLY },
	{ "LST", 0x0080, REGONLY }, { "LWP", 0x0090, REGONLY },
	{ "LWPI", 0x02e0, IMMONLY }, { "LIMI", 0x0300, IMMONLY },
	{ "IDLE", 0x0340, CONTROL }, { "RSET", 0x0360, CONTROL }, { "RTWP", 0x0380, CONTROL },
	{ "CKON", 0x03a0, CONTROL }, { "CKOF", 0x03c0, CONTROL }, { "LREX", 0x03e0, CONTROL },
};

inline const opdef &find(const char *name, format f)
{
	for (const opdef &d : ops)
		if (strcmp(d.name, name) == 0)
		{
			if (d.f != f)
				throw std::invalid_argument(std::string("wrong operands for ") + name);
			return d;
		}
	throw std::invalid_argument(std::string("unknown mnemonic ") + name);
}

// Words assembled from an origin; here() is the address of the next word.
class program
{
public:
	explicit program(uint16_t origin) : org(origin) {}

	uint16_t here() const { return uint16_t(org + 2 * w.size()); }
	program &word(uint16_t v) { w.push_back(v); return *this; }

	program &two(const char *n, opnd s, opnd d)
	{
		emit(find(n, TWO).base | field(d) << 6 | field(s), s, &d);
		return *this;
	}
	// COC, CZC, XOR, XOP, MPY, DIV: source operand and register (XOP: number).
	program &regop(const char *n, opnd s, int d)
	{
		emit(uint16_t(find(n, REGOP).base | (d & 15) << 6 | field(s)), s);
		return *this;
	}
	program &cru(const char *n, opnd s, int count)
	{
		emit(uint16_t(find(n, CRU).base | (count & 15) << 6 | field(s)), s);
		return *this;
	}
	program &single(const char *n, opnd s)
	{
		emit(uint16_t(find(n, SINGLE).base | field(s)), s);
		return *this;
	}
	program &shift(const char *n, int reg, int count)
	{
		w.push_back(uint16_t(find(n, SHIFT).base | (count & 15) << 4 | (reg & 15)));
		return *this;
	}
	// A jump to an absolute target.
	program &jump(const char *n, uint16_t target)
	{
		const int d = (int(target) - int(here()) - 2) / 2;
		if (d < -128 || d > 127)
			throw std::out_of_range("jump too far");
		w.push_back(uint16_t(find(n, JUMP).base | (d & 0xff)));
		return *this;
	}
	program &bit(const char *n, int d)
	{
		w.push_back(uint16_t(find(n, BIT).base | (d & 0xff)));
		return *this;
	}
	program &imm(const char *n, int reg, uint16_t v)
	{
		w.push_back(uint16_t(find(n, IMM).base | (reg & 15)));
		w.push_back(v);
		return *this;
	}
	program &reg(const char *n, int reg)
	{
		w.push_back(uint16_t(find(n, REGONLY).base | (reg & 15)));
		return *this;
	}
	program &immonly(const char *n, uint16_t v)
	{
		w.push_back(find(n, IMMONLY).base);
		w.push_back(v);
		return *this;
	}
	program &control(const char *n)
	{
		w.push_back(find(n, CONTROL).base);
		return *this;
	}

	std::vector<uint16_t> w;
	uint16_t org;

private:
	static uint16_t field(const opnd &o) { return uint16_t((o.mode & 3) << 4 | (o.reg & 15)); }
	void emit(uint16_t op, const opnd &s, const opnd *d = nullptr)
	{
		w.push_back(op);
		if (s.mode == 2)
			w.push_back(s.word);
		if (d != nullptr && d->mode == 2)
			w.push_back(d->word);
	}
};

}   // namespace asm9900
