// A small table-driven T-11 encoder for the tests: mnemonics with their operand
// specifiers, labels for branches, SOB and PC-relative operands, and the cycle count
// each instruction costs (12 + source read cost + destination read or modify cost, or
// the instruction's own count), so a run can be checked against its expected cycles.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace t11_asm {

// An operand specifier: mode and register, an extra instruction-stream word for
// modes 6 and 7 and for #n / @#n, or a label made relative to the word after it.
struct operand
{
	int mode;
	int reg;
	bool has_word = false;
	uint16_t word = 0;
	std::string label;   // PC-relative target (mode 6 or 7 on R7)
};

inline operand R(int n) { return { 0, n, false, 0, {} }; }
inline operand DEF(int n) { return { 1, n, false, 0, {} }; }                  // (Rn)
inline operand INC(int n) { return { 2, n, false, 0, {} }; }                  // (Rn)+
inline operand INCDEF(int n) { return { 3, n, false, 0, {} }; }               // @(Rn)+
inline operand DEC(int n) { return { 4, n, false, 0, {} }; }                  // -(Rn)
inline operand DECDEF(int n) { return { 5, n, false, 0, {} }; }               // @-(Rn)
inline operand IDX(uint16_t x, int n) { return { 6, n, true, x, {} }; }      // X(Rn)
inline operand IDXDEF(uint16_t x, int n) { return { 7, n, true, x, {} }; }   // @X(Rn)
inline operand IMM(uint16_t v) { return { 2, 7, true, v, {} }; }    // #n
inline operand ABS(uint16_t a) { return { 3, 7, true, a, {} }; }    // @#a
inline operand REL(const std::string &label) { return { 6, 7, true, 0, label }; }

enum kind { DOUBLE, DOUBLE_READ, SINGLE, SINGLE_READ, BRANCH, JSR, RTS, SOB, REGDST, NONE };

struct def
{
	const char *name;
	uint16_t code;
	kind k;
	int cycles;   // fixed count for the kinds without operand costs
};

inline const std::vector<def> &table()
{
	static const std::vector<def> t = {
		{ "HALT", 0000000, NONE, 0 }, { "WAIT", 0000001, NONE, 0 }, { "RTI", 0000002, NONE, 24 },
		{ "BPT", 0000003, NONE, 48 }, { "IOT", 0000004, NONE, 48 }, { "RESET", 0000005, NONE, 110 },
		{ "RTT", 0000006, NONE, 33 }, { "NOP", 0000240, NONE, 18 }, { "CLC", 0000241, NONE, 18 },
		{ "SEC", 0000261, NONE, 18 }, { "SCC", 0000277, NONE, 18 }, { "CCC", 0000257, NONE, 18 },
		{ "JMP", 0000100, SINGLE, -1 }, { "RTS", 0000200, RTS, 21 }, { "SWAB", 0000300, SINGLE, 0 },
		{ "BR", 0000400, BRANCH, 12 }, { "BNE", 0001000, BRANCH, 12 }, { "BEQ", 0001400, BRANCH, 12 },
		{ "BGE", 0002000, BRANCH, 12 }, { "BLT", 0002400, BRANCH, 12 }, { "BGT", 0003000, BRANCH, 12 },
		{ "BLE", 0003400, BRANCH, 12 }, { "BPL", 0100000, BRANCH, 12 }, { "BMI", 0100400, BRANCH, 12 },
		{ "BHI", 0101000, BRANCH, 12 }, { "BLOS", 0101400, BRANCH, 12 }, { "BVC", 0102000, BRANCH, 12 },
		{ "BVS", 0102400, BRANCH, 12 }, { "BCC", 0103000, BRANCH, 12 }, { "BCS", 0103400, BRANCH, 12 },
		{ "JSR", 0004000, JSR, -1 },
		{ "CLR", 0005000, SINGLE, 0 }, { "COM", 0005100, SINGLE, 0 }, { "INC", 0005200, SINGLE, 0 },
		{ "DEC", 0005300, SINGLE, 0 }, { "NEG", 0005400, SINGLE, 0 }, { "ADC", 0005500, SINGLE, 0 },
		{ "SBC", 0005600, SINGLE, 0 }, { "TST", 0005700, SINGLE_READ, 0 }, { "ROR", 0006000, SINGLE, 0 },
		{ "ROL", 0006100, SINGLE, 0 }, { "ASR", 0006200, SINGLE, 0 }, { "ASL", 0006300, SINGLE, 0 },
		{ "SXT", 0006700, SINGLE, 0 },
		{ "MOV", 0010000, DOUBLE, 0 }, { "CMP", 0020000, DOUBLE_READ, 0 }, { "BIT", 0030000, DOUBLE_READ, 0 },
		{ "BIC", 0040000, DOUBLE, 0 }, { "BIS", 0050000, DOUBLE, 0 }, { "ADD", 0060000, DOUBLE, 0 },
		{ "XOR", 0074000, REGDST, 0 }, { "SOB", 0077000, SOB, 18 },
		{ "EMT", 0104000, NONE, 48 }, { "TRAP", 0104400, NONE, 48 },
		{ "CLRB", 0105000, SINGLE, 0 }, { "COMB", 0105100, SINGLE, 0 }, { "INCB", 0105200, SINGLE, 0 },
		{ "DECB", 0105300, SINGLE, 0 }, { "NEGB", 0105400, SINGLE, 0 }, { "ADCB", 0105500, SINGLE, 0 },
		{ "SBCB", 0105600, SINGLE, 0 }, { "TSTB", 0105700, SINGLE_READ, 0 }, { "RORB", 0106000, SINGLE, 0 },
		{ "ROLB", 0106100, SINGLE, 0 }, { "ASRB", 0106200, SINGLE, 0 }, { "ASLB", 0106300, SINGLE, 0 },
		{ "MFPS", 0106700, SINGLE, 0 },
		{ "MOVB", 0110000, DOUBLE, 0 }, { "CMPB", 0120000, DOUBLE_READ, 0 }, { "BITB", 0130000, DOUBLE_READ, 0 },
		{ "BICB", 0140000, DOUBLE, 0 }, { "BISB", 0150000, DOUBLE, 0 }, { "SUB", 0160000, DOUBLE, 0 },
	};
	return t;
}

constexpr int read_cost[8] = { 0, 6, 6, 12, 9, 15, 15, 21 };
constexpr int modify_cost[8] = { 0, 9, 9, 15, 12, 18, 18, 24 };
constexpr int jmp_cycles[8] = { 0, 15, 18, 18, 18, 21, 21, 27 };
constexpr int jsr_cycles[8] = { 0, 27, 30, 30, 30, 33, 33, 39 };

inline const def &find(const std::string &name)
{
	for (const def &d : table())
		if (name == d.name)
			return d;
	throw std::invalid_argument("unknown mnemonic " + name);
}

// A program of words from a byte origin.
class program
{
public:
	explicit program(uint16_t origin) : m_origin(origin) {}

	uint16_t here() const { return uint16_t(m_origin + 2 * m_words.size()); }
	void label(const std::string &name) { m_labels[name] = here(); }
	uint16_t at(const std::string &name) const { return m_labels.at(name); }
	void word(uint16_t w) { m_words.push_back(w); }

	// The instruction's word(s); returns its expected cycle count.
	int op(const std::string &name) { return op(name, std::vector<operand>{}); }
	int op(const std::string &name, const operand &a) { return op(name, std::vector<operand>{ a }); }
	int op(const std::string &name, const operand &a, const operand &b) { return op(name, std::vector<operand>{ a, b }); }
	// Branches and SOB to a label; SOB takes its register first.
	int branch(const std::string &name, const std::string &target) { return jump(name, 0, target); }
	int sob(int reg, const std::string &target) { return jump("SOB", reg, target); }
	// Low byte operands: EMT/TRAP codes and the condition-code bits.
	int op_low(const std::string &name, uint8_t low)
	{
		const def &d = find(name);
		m_cycles[here()] = d.cycles;
		word(uint16_t(d.code | low));
		return d.cycles;
	}

	// Resolved words.
	std::vector<uint16_t> words() const
	{
		std::vector<uint16_t> out = m_words;
		for (const fixup &f : m_fixups)
		{
			const auto it = m_labels.find(f.label);
			if (it == m_labels.end())
				throw std::invalid_argument("unknown label " + f.label);
			const int from = m_origin + 2 * int(f.index) + 2;
			if (f.branch)
			{
				const int offset = (it->second - from) / 2;
				if (f.sob)
				{
					if (-offset < 0 || -offset > 63)
						throw std::invalid_argument("SOB out of range to " + f.label);
					out[f.index] = uint16_t(out[f.index] | -offset);
				}
				else
				{
					if (offset < -128 || offset > 127)
						throw std::invalid_argument("branch out of range to " + f.label);
					out[f.index] = uint16_t(out[f.index] | (offset & 0xFF));
				}
			}
			else
				out[f.index] = uint16_t(it->second - from);
		}
		return out;
	}
	uint16_t origin() const { return m_origin; }
	// Expected cycles of the instruction at each address.
	const std::map<uint16_t, int> &cycles() const { return m_cycles; }

private:
	struct fixup
	{
		size_t index;
		std::string label;
		bool branch;
		bool sob;
	};

	static uint16_t mode_field(const operand &o) { return uint16_t((o.mode << 3) | o.reg); }
	void extra(const operand &o)
	{
		if (!o.has_word)
			return;
		if (!o.label.empty())
			m_fixups.push_back({ m_words.size(), o.label, false, false });
		word(o.word);
	}

	int jump(const std::string &name, int reg, const std::string &target)
	{
		const def &d = find(name);
		m_cycles[here()] = d.cycles;
		m_fixups.push_back({ m_words.size(), target, true, d.k == SOB });
		word(uint16_t(d.code | (reg << 6)));
		return d.cycles;
	}

	int op(const std::string &name, const std::vector<operand> &ops)
	{
		const def &d = find(name);
		const uint16_t at = here();
		int cycles = d.cycles;
		auto need = [&](size_t n) {
			if (ops.size() != n)
				throw std::invalid_argument(name + " takes " + std::to_string(n) + " operands");
		};
		switch (d.k)
		{
			case DOUBLE:
			case DOUBLE_READ:
				need(2);
				word(uint16_t(d.code | (mode_field(ops[0]) << 6) | mode_field(ops[1])));
				extra(ops[0]);
				extra(ops[1]);
				cycles = 12 + read_cost[ops[0].mode] + (d.k == DOUBLE ? modify_cost[ops[1].mode] : read_cost[ops[1].mode]);
				break;
			case SINGLE:
			case SINGLE_READ:
				need(1);
				word(uint16_t(d.code | mode_field(ops[0])));
				extra(ops[0]);
				cycles = d.cycles < 0 ? jmp_cycles[ops[0].mode]
					: 12 + (d.k == SINGLE ? modify_cost[ops[0].mode] : read_cost[ops[0].mode]);
				break;
			case JSR:
			case REGDST:
				need(2);
				if (ops[0].mode != 0)
					throw std::invalid_argument(name + " takes a register first");
				word(uint16_t(d.code | (ops[0].reg << 6) | mode_field(ops[1])));
				extra(ops[1]);
				cycles = d.k == JSR ? jsr_cycles[ops[1].mode] : 12 + modify_cost[ops[1].mode];
				break;
			case RTS:
				need(1);
				word(uint16_t(d.code | ops[0].reg));
				break;
			case NONE:
				need(0);
				word(d.code);
				break;
			default:
				throw std::invalid_argument(name + " takes a label");
		}
		m_cycles[at] = cycles;
		return cycles;
	}

	uint16_t m_origin;
	std::vector<uint16_t> m_words;
	std::map<std::string, uint16_t> m_labels;
	std::vector<fixup> m_fixups;
	std::map<uint16_t, int> m_cycles;
};

}   // namespace t11_asm
