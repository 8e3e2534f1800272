// 68040 floating-point subset: moves, arithmetic, condition tests, FMOVEM and the
// FSAVE / FRESTORE forms, computed in host doubles. Every form outside the subset ends
// the run with a message naming it.
#include "m68kcpu.h"

#include <cmath>
#include <cstring>

#include "kivo.h"

namespace {

m68ki_cpu_core &cpu = m68ki_cpu;

constexpr uint32_t FPCC_N = 0x08000000;
constexpr uint32_t FPCC_Z = 0x04000000;
constexpr uint32_t FPCC_I = 0x02000000;
constexpr uint32_t FPCC_NAN = 0x01000000;

inline uint64_t double_bits(double d) { uint64_t b; memcpy(&b, &d, 8); return b; }
inline double bits_double(uint64_t b) { double d; memcpy(&d, &b, 8); return d; }

inline int ea_mode() { return int((cpu.ir >> 3) & 7); }
inline int ea_reg() { return int(cpu.ir & 7); }
inline uint32_t &areg(int n) { return cpu.dar[8 + n]; }

void set_condition_codes(double value)
{
	const uint64_t bits = double_bits(value);
	const bool exp_ones = ((bits >> 52) & 0x7ff) == 0x7ff;
	const bool fraction = (bits & 0x000fffffffffffffULL) != 0;
	uint32_t fpsr = cpu.fpsr & 0xf0ffffff;
	if (bits >> 63)
		fpsr |= FPCC_N;
	if (value == 0.0)
		fpsr |= FPCC_Z;
	else if (exp_ones && !fraction)
		fpsr |= FPCC_I;
	if (exp_ones && fraction)
		fpsr |= FPCC_NAN;
	cpu.fpsr = fpsr;
}

// The address of mode 6 (indexed) on An.
uint32_t indexed_address(uint32_t base_reg)
{
	const uint32_t e = m68ki_read_imm_16();
	const uint32_t xn = cpu.dar[e >> 12];
	const uint32_t index = (e & 0x800) ? xn : uint32_t(int32_t(int16_t(xn)));
	const uint32_t scale = (e >> 9) & 3;
	if (!(e & 0x100))
		return base_reg + uint32_t(int32_t(int8_t(e & 0xff))) + (index << scale);

	m68k_icount -= m68ki_ea_idx_cycle_table[e & 0x3f];
	const uint32_t base = (e & 0x80) ? 0 : base_reg;
	const uint32_t idx = (e & 0x40) ? 0 : index << scale;
	uint32_t bd = 0;
	if (e & 0x20)
		bd = (e & 0x10) ? m68ki_read_imm_32() : uint32_t(int32_t(int16_t(m68ki_read_imm_16())));
	if ((e & 7) == 0)
		return base + bd + idx;
	uint32_t od = 0;
	if (e & 2)
		od = (e & 1) ? m68ki_read_imm_32() : uint32_t(int32_t(int16_t(m68ki_read_imm_16())));
	if (e & 4)
		return m68ki_read_32(base + bd) + idx + od;
	return m68ki_read_32(base + bd + idx) + od;
}

inline uint32_t d16_an(int reg) { return areg(reg) + uint32_t(int32_t(int16_t(m68ki_read_imm_16()))); }
inline uint32_t d16_pc() { const uint32_t base = cpu.pc; return base + uint32_t(int32_t(int16_t(m68ki_read_imm_16()))); }

[[noreturn]] void unhandled(const char *name, int mode, int reg)
{
	fatalerror("MC68040: %s: unhandled mode %d, reg %d at %08X\n", name, mode, reg, cpu.pc);
}

uint32_t read_ea_32()
{
	const int mode = ea_mode(), reg = ea_reg();
	switch (mode)
	{
		case 0: return cpu.dar[reg];
		case 2: return m68ki_read_32(areg(reg));
		case 3: { const uint32_t a = areg(reg); areg(reg) += 4; return m68ki_read_32(a); }
		case 5: return m68ki_read_32(d16_an(reg));
		case 6: return m68ki_read_32(indexed_address(areg(reg)));
		case 7:
			switch (reg)
			{
				case 1: return m68ki_read_32(m68ki_read_imm_32());
				case 2: return m68ki_read_32(d16_pc());
				case 4: return m68ki_read_imm_32();
				default: break;
			}
			break;
		default: break;
	}
	unhandled("READ_EA_32", mode, reg);
}

uint16_t read_ea_16()
{
	const int mode = ea_mode(), reg = ea_reg();
	switch (mode)
	{
		case 0: return uint16_t(cpu.dar[reg]);
		case 2: return m68ki_read_16(areg(reg));
		case 5: return m68ki_read_16(d16_an(reg));
		case 6: return m68ki_read_16(indexed_address(areg(reg)));
		case 7:
			switch (reg)
			{
				case 1: return m68ki_read_16(m68ki_read_imm_32());
				case 4: return m68ki_read_imm_16();
				default: break;
			}
			break;
		default: break;
	}
	unhandled("READ_EA_16", mode, reg);
}

uint8_t read_ea_8()
{
	const int mode = ea_mode(), reg = ea_reg();
	switch (mode)
	{
		case 0: return uint8_t(cpu.dar[reg]);
		case 5: return m68ki_read_8(d16_an(reg));
		case 6: return m68ki_read_8(indexed_address(areg(reg)));
		case 7:
			switch (reg)
			{
				case 1: return m68ki_read_8(m68ki_read_imm_32());
				case 4: return uint8_t(m68ki_read_imm_16());
				default: break;
			}
			break;
		default: break;
	}
	unhandled("READ_EA_8", mode, reg);
}

uint64_t read_64_at(uint32_t address)
{
	const uint64_t high = m68ki_read_32(address);
	return high << 32 | m68ki_read_32(address + 4);
}

uint64_t read_ea_64()
{
	const int mode = ea_mode(), reg = ea_reg();
	switch (mode)
	{
		case 2: return read_64_at(areg(reg));
		case 3: { const uint32_t a = areg(reg); areg(reg) += 8; return read_64_at(a); }
		case 5: return read_64_at(d16_an(reg));
		case 7:
			switch (reg)
			{
				case 2: return read_64_at(d16_pc());
				case 4: { const uint64_t high = m68ki_read_imm_32(); return high << 32 | m68ki_read_imm_32(); }
				default: break;
			}
			break;
		default: break;
	}
	unhandled("READ_EA_64", mode, reg);
}

void write_ea_32(uint32_t data)
{
	const int mode = ea_mode(), reg = ea_reg();
	switch (mode)
	{
		case 0: cpu.dar[reg] = data; return;
		case 1: fatalerror("MC68040: WRITE_EA_32: unhandled mode %d, reg %d, data %08X at %08X\n", mode, reg, data, cpu.pc);
		case 2: m68ki_write_32(areg(reg), data); return;
		case 3: { const uint32_t a = areg(reg); areg(reg) += 4; m68ki_write_32(a, data); return; }
		case 4: areg(reg) -= 4; m68ki_write_32(areg(reg), data); return;
		case 5: m68ki_write_32(d16_an(reg), data); return;
		case 6: m68ki_write_32(indexed_address(areg(reg)), data); return;
		default:
			switch (reg)
			{
				case 1: m68ki_write_32(m68ki_read_imm_32(), data); return;
				case 2: m68ki_write_32(d16_pc(), data); return;
				default: break;
			}
			break;
	}
	unhandled("WRITE_EA_32", mode, reg);
}

void write_64_at(uint32_t address, uint64_t data)
{
	m68ki_write_32(address, uint32_t(data >> 32));
	m68ki_write_32(address + 4, uint32_t(data));
}

void write_ea_64(uint64_t data)
{
	const int mode = ea_mode(), reg = ea_reg();
	switch (mode)
	{
		case 2: write_64_at(areg(reg), data); return;
		case 4: areg(reg) -= 8; write_64_at(areg(reg), data); return;
		case 5: write_64_at(d16_an(reg), data); return;
		default: break;
	}
	fatalerror("MC68040: WRITE_EA_64: unhandled mode %d, reg %d, data %08X%08X at %08X\n", mode, reg,
	           uint32_t(data >> 32), uint32_t(data), cpu.pc);
}

// Truncated toward zero to signed 32 bits; NaN and values beyond the range saturate.
int32_t to_int32(double value)
{
	if (std::isnan(value) || value >= 2147483648.0)
		return INT32_MAX;
	if (value <= -2147483649.0)
		return INT32_MIN;
	return int32_t(value);
}

void fpgen_rm_reg(uint16_t w)
{
	const int dst = (w >> 7) & 7;
	const int op = w & 0x7f;
	double source;
	if (w & 0x4000)
	{
		switch ((w >> 10) & 7)
		{
			case 0: source = double(int32_t(read_ea_32())); break;
			case 1: { const uint32_t b = read_ea_32(); float f; memcpy(&f, &b, 4); source = double(f); break; }
			case 2: fatalerror("fpgen_rm_reg: extended-precision real load unimplemented at %08X\n", cpu.pc - 4);
			case 3: fatalerror("fpgen_rm_reg: packed-decimal real load unimplemented at %08X\n", cpu.pc - 4);
			case 4: source = double(int16_t(read_ea_16())); break;
			case 5: source = bits_double(read_ea_64()); break;
			case 6: source = double(int8_t(read_ea_8())); break;
			default: fatalerror("fmove_rm_reg: invalid source specifier at %08X\n", cpu.pc - 4);
		}
	}
	else
		source = cpu.fpr[(w >> 10) & 7];

	double &d = cpu.fpr[dst];
	switch (op)
	{
		case 0x00: d = source; set_condition_codes(d); m68k_icount -= 4; break;
		case 0x04: d = std::sqrt(source); set_condition_codes(d); m68k_icount -= 109; break;
		case 0x18: d = std::fabs(source); set_condition_codes(d); m68k_icount -= 3; break;
		case 0x1a: d = -source; set_condition_codes(d); m68k_icount -= 3; break;
		case 0x20: d = d / source; set_condition_codes(d); m68k_icount -= 43; break;
		case 0x22: d = source + d; set_condition_codes(d); m68k_icount -= 9; break;
		case 0x23: d = source * d; set_condition_codes(d); m68k_icount -= 11; break;
		case 0x28: d = d - source; set_condition_codes(d); m68k_icount -= 9; break;
		case 0x38: set_condition_codes(d - source); m68k_icount -= 7; break;
		case 0x3a: set_condition_codes(source); m68k_icount -= 7; break;
		default: fatalerror("fpgen_rm_reg: unimplemented opmode %02X at %08X\n", op, cpu.pc - 4);
	}
}

void fmove_reg_mem(uint16_t w)
{
	const double value = cpu.fpr[(w >> 7) & 7];
	switch ((w >> 10) & 7)
	{
		case 0: write_ea_32(uint32_t(to_int32(value))); break;
		case 1: { const float f = float(value); uint32_t b; memcpy(&b, &f, 4); write_ea_32(b); break; }
		case 5: write_ea_64(double_bits(value)); break;
		case 2: fatalerror("fmove_reg_mem: extended-precision real store unimplemented at %08X\n", cpu.pc - 4);
		case 4: fatalerror("fmove_reg_mem: word integer store unimplemented at %08X\n", cpu.pc - 4);
		case 6: fatalerror("fmove_reg_mem: byte integer store unimplemented at %08X\n", cpu.pc - 4);
		default: fatalerror("fmove_reg_mem: packed-decimal real store unimplemented at %08X\n", cpu.pc - 4);
	}
	m68k_icount -= 12;
}

void fmove_fpcr(uint16_t w)
{
	const int dir = (w >> 13) & 1;
	const int reg = (w >> 10) & 7;
	uint32_t *target;
	switch (reg)
	{
		case 1: target = &cpu.fpiar; break;
		case 2: target = &cpu.fpsr; break;
		case 4: target = &cpu.fpcr; break;
		default: fatalerror("fmove_fpcr: unknown reg %d, dir %d\n", reg, dir);
	}
	if (dir)
		write_ea_32(*target);
	else
		*target = read_ea_32();
	m68k_icount -= 10;
}

void fmovem(uint16_t w)
{
	const int dir = (w >> 13) & 1;
	const int mode = (w >> 11) & 3;
	const int list = w & 0xff;
	const int reg = ea_reg();
	if (dir == 1 && mode == 0)
	{
		for (int i = 0; i < 8; i++)
			if (list & (1 << i))
			{
				if (ea_mode() != 4)
					fatalerror("MC68040: WRITE_EA_FPE: unhandled mode %d, reg %d, data %f at %08X\n", ea_mode(), reg, cpu.fpr[i], cpu.pc);
				areg(reg) -= 12;
				const uint32_t a = areg(reg);
				const uint64_t bits = double_bits(cpu.fpr[i]);
				m68ki_write_32(a, uint32_t(bits >> 32));
				m68ki_write_32(a + 4, uint32_t(bits));
				m68ki_write_32(a + 8, 0);
				m68k_icount -= 2;
			}
	}
	else if (dir == 0 && mode == 2)
	{
		for (int i = 0; i < 8; i++)
			if (list & (1 << i))
			{
				if (ea_mode() != 3)
					fatalerror("MC68040: READ_EA_FPE: unhandled mode %d, reg %d, at %08X\n", ea_mode(), reg, cpu.pc);
				const uint32_t a = areg(reg);
				const uint64_t bits = read_64_at(a);
				m68ki_read_32(a + 8);
				areg(reg) += 12;
				cpu.fpr[7 - i] = bits_double(bits);
				m68k_icount -= 2;
			}
	}
	else
		fatalerror("040fpu0: FMOVEM: mode %d unimplemented at %08X\n", mode, cpu.pc - 4);
}

bool test_condition(int condition)
{
	const bool n = cpu.fpsr & FPCC_N, z = cpu.fpsr & FPCC_Z, nan = cpu.fpsr & FPCC_NAN;
	switch (condition)
	{
		case 0x00: return false;
		case 0x01: return z;
		case 0x0e: return !z;
		case 0x0f: return true;
		case 0x12: return !(nan || z || n);
		case 0x13: return z || !(nan || n);
		case 0x14: return n && !(nan || z);
		case 0x15: return z || (n && !nan);
		case 0x1a: return nan || !(n || z);
		case 0x1b: return nan || z || !n;
		case 0x1c: return nan || (n && !z);
		case 0x1d: return nan || z || n;
		default: fatalerror("M68040: test_condition: unhandled condition %02X\n", condition);
	}
}

void fbcc16()
{
	const uint32_t base = cpu.pc;
	const int32_t disp = int16_t(m68ki_read_imm_16());
	if (test_condition(int(cpu.ir & 0x3f)))
		cpu.pc = base + uint32_t(disp);
	m68k_icount -= 7;
}

void fbcc32()
{
	const uint32_t base = cpu.pc;
	const uint32_t disp = m68ki_read_imm_32();
	if (test_condition(int(cpu.ir & 0x3f)))
	{
		cpu.pc = base + disp;
		m68ki_change_pc();
	}
	m68k_icount -= 7;
}

}   // anonymous namespace

void m68040_fpu_op0()
{
	// every instruction costs at least one cycle, so that a time slice always ends
	const int32_t before = m68k_icount;
	switch ((cpu.ir >> 6) & 3)
	{
		case 0:
		{
			const uint16_t w = m68ki_read_imm_16();
			switch ((w >> 13) & 7)
			{
				case 0: case 2: fpgen_rm_reg(w); break;
				case 1: fatalerror("m68040_fpu_op0: unimplemented subop %d at %08X\n", (w >> 13) & 7, cpu.pc - 4);
				case 3: fmove_reg_mem(w); break;
				case 4: case 5: fmove_fpcr(w); break;
				default: fmovem(w); break;
			}
			break;
		}
		case 1: fatalerror("m68040_fpu_op0: unimplemented main op %d\n", 1);
		case 2: fbcc16(); break;
		default: fbcc32(); break;
	}
	if (m68k_icount == before)
		m68k_icount--;
}

void m68040_fpu_op1()
{
	switch ((cpu.ir >> 6) & 3)
	{
		case 0: write_ea_32(0); break;
		case 1: read_ea_32(); break;
		default: fatalerror("m68040_fpu_op1: unimplemented op %d at %08X\n", int((cpu.ir >> 6) & 3), cpu.pc - 2);
	}
	// the forms charge nothing of their own; one cycle keeps a run of them finite
	m68k_icount--;
}
