// Shared pieces of the 68000-family opcode handlers: addressing modes as template
// parameters, operand access by size, the condition-code forms, the condition tests,
// the exceptions that instructions raise, and the row generator every handler file
// uses to register one row per (instruction, size, mode) from one definition.
//
// Flag forms: flag_n, flag_v keep their sign in bit 7; flag_c and flag_x keep theirs in
// bit 8; flag_not_z is zero exactly when Z is set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "m68kcpu.h"

namespace m68kops {

inline m68ki_cpu_core &cpu() { return m68ki_cpu; }

/***************************************************************************
    CPU CLASSES
***************************************************************************/

inline bool class_010_or_earlier() { return (m68ki_cpu.cpu_type & 7) != 0; }
inline bool class_020() { return (m68ki_cpu.cpu_type & 0x38) != 0; }

/***************************************************************************
    ADDRESSING MODES
***************************************************************************/

enum ea : int
{
	EA_D, EA_A, EA_AI, EA_PI, EA_PI7, EA_PD, EA_PD7, EA_DI, EA_IX,
	EA_AW, EA_AL, EA_PCDI, EA_PCIX, EA_I
};

// The mode field and, for the modes that fix it, the register field (-1: free).
constexpr int ea_mode_field(ea m)
{
	constexpr int f[] = { 0, 1, 2, 3, 3, 4, 4, 5, 6, 7, 7, 7, 7, 7 };
	return f[m];
}
constexpr int ea_fixed_reg(ea m)
{
	constexpr int r[] = { -1, -1, -1, -1, 7, -1, 7, -1, -1, 0, 1, 2, 3, 4 };
	return r[m];
}
constexpr bool ea_is_memory(ea m) { return m != EA_D && m != EA_A && m != EA_I; }
constexpr bool ea_is_pcrel(ea m) { return m == EA_PCDI || m == EA_PCIX; }

// Effective-address time: col 0 the 68000 and 68010 columns, col 2 the 020 column.
constexpr int ea_time(ea m, int size, int col)
{
	if (col < 2)
	{
		constexpr int t[] = { 0, 0, 4, 4, 4, 6, 6, 8, 10, 8, 12, 8, 10, 4 };
		return t[m] + (size == 4 && m != EA_D && m != EA_A ? 4 : 0);
	}
	constexpr int t[] = { 0, 0, 4, 4, 4, 5, 5, 5, 7, 4, 4, 5, 7, 2 };
	return m == EA_I && size == 4 ? 4 : t[m];
}

inline uint32_t reg_x() { return (m68ki_cpu.ir >> 9) & 7; }
inline uint32_t reg_y() { return m68ki_cpu.ir & 7; }
inline uint32_t &dx() { return m68ki_cpu.dar[reg_x()]; }
inline uint32_t &dy() { return m68ki_cpu.dar[reg_y()]; }
inline uint32_t &ax() { return m68ki_cpu.dar[8 + reg_x()]; }
inline uint32_t &ay() { return m68ki_cpu.dar[8 + reg_y()]; }

template<int Size> constexpr uint32_t size_mask() { return Size == 1 ? 0xffu : Size == 2 ? 0xffffu : 0xffffffffu; }
template<int Size> constexpr uint32_t msb() { return Size == 1 ? 0x80u : Size == 2 ? 0x8000u : 0x80000000u; }

inline uint32_t fetch16() { return m68ki_read_imm_16(); }
inline uint32_t fetch32() { return m68ki_read_imm_32(); }
inline uint32_t sext16(uint32_t v) { return uint32_t(int32_t(int16_t(uint16_t(v)))); }
inline uint32_t sext8(uint32_t v) { return uint32_t(int32_t(int8_t(uint8_t(v)))); }

// The indexed address of (d8,An,Xn) and (d8,PC,Xn): brief format on the 68000 class,
// brief or full format on the 020 class.
uint32_t ea_index(uint32_t base);

// The address of a memory mode; (An)+ and -(An) step their register first.
template<ea M, int Size> inline uint32_t ea_address(uint32_t reg)
{
	m68ki_cpu_core &c = m68ki_cpu;
	uint32_t &an = c.dar[8 + reg];
	if constexpr (M == EA_AI) return an;
	else if constexpr (M == EA_PI) { const uint32_t a = an; an += Size; return a; }
	else if constexpr (M == EA_PI7) { const uint32_t a = c.dar[15]; c.dar[15] += 2; return a; }
	else if constexpr (M == EA_PD) { an -= Size; return an; }
	else if constexpr (M == EA_PD7) { c.dar[15] -= 2; return c.dar[15]; }
	else if constexpr (M == EA_DI) { const uint32_t base = an; return base + sext16(fetch16()); }
	else if constexpr (M == EA_IX) return ea_index(an);
	else if constexpr (M == EA_AW) return sext16(fetch16());
	else if constexpr (M == EA_AL) return fetch32();
	else if constexpr (M == EA_PCDI) { const uint32_t base = c.pc; return base + sext16(fetch16()); }
	else if constexpr (M == EA_PCIX) return ea_index(c.pc);
	else { static_assert(M == EA_AI, "mode has no address"); return 0; }
}

template<int Size> inline uint32_t read_data(uint32_t address)
{
	if constexpr (Size == 1) return m68ki_read_8(address);
	else if constexpr (Size == 2) return m68ki_read_16(address);
	else return m68ki_read_32(address);
}

template<int Size> inline void write_data(uint32_t address, uint32_t value)
{
	if constexpr (Size == 1) m68ki_write_8(address, value);
	else if constexpr (Size == 2) m68ki_write_16(address, value);
	else m68ki_write_32(address, value);
}

// Program-relative reads: no address mask, no alignment check.
template<int Size> inline uint32_t read_program(uint32_t address)
{
	if constexpr (Size == 1) return m68k_memory_interface.read8(address);
	else if constexpr (Size == 2) return m68k_memory_interface.read16(address);
	else return m68k_memory_interface.read32(address);
}

template<int Size> inline uint32_t fetch_immediate()
{
	if constexpr (Size == 1) return fetch16() & 0xff;
	else if constexpr (Size == 2) return fetch16();
	else return fetch32();
}

// A source operand of any mode, cut to the size.
template<ea M, int Size> inline uint32_t read_ea(uint32_t reg)
{
	if constexpr (M == EA_D) return m68ki_cpu.dar[reg] & size_mask<Size>();
	else if constexpr (M == EA_A) return m68ki_cpu.dar[8 + reg] & size_mask<Size>();
	else if constexpr (M == EA_I) return fetch_immediate<Size>();
	else if constexpr (ea_is_pcrel(M)) return read_program<Size>(ea_address<M, Size>(reg));
	else return read_data<Size>(ea_address<M, Size>(reg));
}

// Replaces the low 8, 16 or all 32 bits of a data register.
template<int Size> inline void write_dreg(uint32_t &r, uint32_t value)
{
	r = (r & ~size_mask<Size>()) | (value & size_mask<Size>());
}

/***************************************************************************
    CONDITION CODES
***************************************************************************/

// N and Z from a result, V and C cleared (moves and logic).
template<int Size> inline void flags_logic(uint32_t res)
{
	m68ki_cpu_core &c = m68ki_cpu;
	res &= size_mask<Size>();
	c.flag_n = Size == 1 ? res : Size == 2 ? res >> 8 : res >> 24;
	c.flag_not_z = res;
	c.flag_v = 0;
	c.flag_c = 0;
}

// Flags of d + s (+ x): returns the result cut to the size. Extend: the chained form,
// which only clears Z.
template<int Size, bool Extend = false> inline uint32_t flags_add(uint32_t s, uint32_t d, uint32_t x = 0)
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t sum = s + d + x;
	const uint32_t r = sum & size_mask<Size>();
	if constexpr (Size == 4)
	{
		c.flag_n = r >> 24;
		c.flag_v = ((s ^ r) & (d ^ r)) >> 24;
		c.flag_c = c.flag_x = ((s & d) | (~r & (s | d))) >> 23;
	}
	else
	{
		constexpr int shift = Size == 1 ? 0 : 8;
		c.flag_n = c.flag_c = c.flag_x = sum >> shift;
		c.flag_v = ((s ^ sum) & (d ^ sum)) >> shift;
	}
	if constexpr (Extend) c.flag_not_z |= r;
	else c.flag_not_z = r;
	return r;
}

// Flags of d - s (- x); X is set too unless Compare. Extend: the chained form.
template<int Size, bool Compare = false, bool Extend = false>
inline uint32_t flags_sub(uint32_t s, uint32_t d, uint32_t x = 0)
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t diff = d - s - x;
	const uint32_t r = diff & size_mask<Size>();
	uint32_t carry;
	if constexpr (Size == 4)
	{
		c.flag_n = r >> 24;
		c.flag_v = ((s ^ d) & (r ^ d)) >> 24;
		carry = ((s & r) | (~d & (s | r))) >> 23;
	}
	else
	{
		constexpr int shift = Size == 1 ? 0 : 8;
		c.flag_n = carry = diff >> shift;
		c.flag_v = ((s ^ d) & (diff ^ d)) >> shift;
	}
	c.flag_c = carry;
	if constexpr (!Compare) c.flag_x = carry;
	if constexpr (Extend) c.flag_not_z |= r;
	else c.flag_not_z = r;
	return r;
}

// The sixteen conditions (0 T, 1 F, 2 HI ... 15 LE).
inline bool condition(uint32_t cc)
{
	const m68ki_cpu_core &c = m68ki_cpu;
	const bool C = (c.flag_c & 0x100) != 0, Z = c.flag_not_z == 0;
	const bool N = (c.flag_n & 0x80) != 0, V = (c.flag_v & 0x80) != 0;
	switch (cc & 15)
	{
		case 0: return true;
		case 1: return false;
		case 2: return !C && !Z;
		case 3: return C || Z;
		case 4: return !C;
		case 5: return C;
		case 6: return !Z;
		case 7: return Z;
		case 8: return !V;
		case 9: return V;
		case 10: return !N;
		case 11: return N;
		case 12: return N == V;
		case 13: return N != V;
		case 14: return !Z && N == V;
		default: return Z || N != V;
	}
}

// The condition-code byte and its inverse (the upper status byte untouched).
inline uint32_t read_ccr()
{
	const m68ki_cpu_core &c = m68ki_cpu;
	return ((c.flag_x >> 4) & 0x10) | ((c.flag_n >> 4) & 8) | (c.flag_not_z == 0 ? 4 : 0) |
	       ((c.flag_v >> 6) & 2) | ((c.flag_c >> 8) & 1);
}
inline void write_ccr(uint32_t v)
{
	m68ki_cpu_core &c = m68ki_cpu;
	c.flag_x = (v << 4) & 0x100;
	c.flag_n = (v << 4) & 0x80;
	c.flag_not_z = (v & 4) ? 0 : 1;
	c.flag_v = (v << 6) & 0x80;
	c.flag_c = (v << 8) & 0x100;
}

/***************************************************************************
    EXCEPTIONS RAISED BY INSTRUCTIONS
***************************************************************************/

// In place of the instruction (the frame holds its own address; it costs exactly the
// exception's time).
void illegal_exception();
void privilege_exception();
void line1111_exception();
// After the instruction (the frame holds the next instruction's address; the time
// comes on top): zero divide, CHK, TRAPV and TRAPcc (5, 6, 7), with the format 2 frame
// on the 020 class.
void trap_exception(uint32_t vector);
// An RTE frame of a format the CPU does not accept.
void format_exception();

// Model masks of the later instructions (cpu_type AND mask non-zero: the model has it).
constexpr uint32_t MODEL_010_UP = 0x3c;
constexpr uint32_t MODEL_020_UP = M68K_CLASS_020;
constexpr uint32_t MODEL_020_ONLY = 0x18;
constexpr uint32_t MODEL_040_ONLY = M68K_CLASS_040;

// True when the running model has the instruction; otherwise the illegal-instruction
// exception is taken in its place, before anything is fetched.
inline bool model_has(uint32_t mask)
{
	if (m68ki_cpu.cpu_type & mask)
		return true;
	illegal_exception();
	return false;
}

/***************************************************************************
    ROW GENERATION
***************************************************************************/

using cycles4 = m68ki_registration;

// Rows of one handler source, collected once and ended by the null row.
class row_list
{
public:
	void add(m68ki_handler h, uint32_t mask, uint32_t match, int c0, int c1, int c2, int c3)
	{
		m_rows.push_back({ h, mask, match, { uint8_t(c0), uint8_t(c1), uint8_t(c2), uint8_t(c3) } });
	}
	void add(m68ki_handler h, uint32_t mask, uint32_t match, int c0, int c1, int c2)
	{
		add(h, mask, match, c0, c1, c2, c2);
	}
	// A row of an addressing mode: free register fields stay in the mask's free bits,
	// a fixed register field joins the mask. low_mask is the mask with the effective
	// address register free (0xF1F8 or 0xFFF8).
	void add_ea(m68ki_handler h, uint32_t low_mask, uint32_t base, ea m, int c0, int c1, int c2)
	{
		const int fixed = ea_fixed_reg(m);
		const uint32_t mask = fixed >= 0 ? (low_mask | 7) : low_mask;
		const uint32_t match = base | uint32_t(ea_mode_field(m)) << 3 | uint32_t(fixed >= 0 ? fixed : 0);
		add(h, mask, match, c0, c1, c2);
	}
	const m68ki_registration *finish()
	{
		m_rows.push_back({ nullptr, 0, 0, { 0, 0, 0, 0 } });
		return m_rows.data();
	}
	size_t size() const { return m_rows.size(); }

private:
	std::vector<m68ki_registration> m_rows;
};

// Calls f.template operator()<M>() for each mode of the list.
template<ea... Ms, typename F> inline void for_modes(F &&f)
{
	(f.template operator()<Ms>(), ...);
}

}   // namespace m68kops
