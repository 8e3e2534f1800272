// MB86233 core. Each instance carries its own RAM block and FIFO callbacks in its
// context; only the cycle counter is shared. RAM indexes wrap inside the 1024-word
// block (bank A from word 0, bank B from word 512), the return stack is indexed by
// PCSP & 3, and float-to-integer conversions saturate, so no guest value reaches
// outside the record or into undefined host conversions.
#include "mb86233.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "memory.h"
#include "restrack.h"
#include "state.h"

int mb86233_cycles_left;

namespace {

mb86233_context M;

enum : uint16_t { Z_FLAG = 0x01, N_FLAG = 0x02 };

const char credits[] = "MB86233 geometry DSP core: arithmetic and general registers, on-chip RAM, host FIFO, "
                       "external memory and the function unit.";

MEMORY_INLINE float f(uint32_t bits) { return std::bit_cast<float>(bits); }
MEMORY_INLINE uint32_t u(float value) { return std::bit_cast<uint32_t>(value); }

// Bank A word x is block word x, bank B word x is block word 512 + x, both wrapping in
// the block.
MEMORY_INLINE uint32_t &ram_a(uint32_t index) { return M.RAM[index & 0x3ff]; }
MEMORY_INLINE uint32_t &ram_b(uint32_t index) { return M.RAM[(512 + index) & 0x3ff]; }

// A float to a signed 32-bit integer, truncated toward zero; out of range saturates
// and NaN gives 0x80000000.
uint32_t float_to_int(double value)
{
	if (std::isnan(value))
		return 0x80000000u;
	if (value >= 2147483648.0)
		return 0x7fffffffu;
	if (value <= -2147483649.0)
		return 0x80000000u;
	return uint32_t(int32_t(value));
}

void float_flags(float value)
{
	M.FL = 0;
	if (value == 0.0f)
		M.FL |= Z_FLAG;
	if (value < 0.0f)
		M.FL |= N_FLAG;
}

void int_flags(uint32_t value)
{
	M.FL = 0;
	if (value == 0)
		M.FL |= Z_FLAG;
	if (int32_t(value) < 0)
		M.FL |= N_FLAG;
}

/***************************************************************************
    Operand addressing and registers
***************************************************************************/

// Register set X: R0 base, R2 index; set Y: R1 base, R3 index.
uint32_t indirect(uint32_t field, bool set_x)
{
	const int mode = (field >> 6) & 7;
	uint32_t &base = set_x ? M.R[0] : M.R[1];
	uint32_t &index = set_x ? M.R[2] : M.R[3];
	switch (mode)
	{
		case 0: case 1: case 3: return field;
		case 2: return (field & 0x1f) + ((field & 0x20) ? 0 : base) + index;
		case 6: case 7:
		{
			const uint32_t address = ((field & 0x20) ? 0 : base) + index;
			int offset = int(field & 0x1f);
			if (offset & 0x10)
				offset -= 32;
			index += uint32_t(offset);
			return address;
		}
		default: fatalerror("TGP: Unknown INDIRECT mode %d at PC:%04x\n", mode, unsigned(M.PC));
	}
}

// The arithmetic register behind numbers 0x10-0x12, 0x13-0x15, 0x19-0x1b, 0x1c-0x1e.
uint32_t *arithmetic(unsigned reg)
{
	switch (reg)
	{
		case 0x10: case 0x11: case 0x12: return &M.A;
		case 0x13: case 0x14: case 0x15: return &M.B;
		case 0x19: case 0x1a: case 0x1b: return &M.D;
		case 0x1c: case 0x1d: case 0x1e: return &M.P;
		default: return nullptr;
	}
}

// Which part of an arithmetic register a number names: 0 whole, 1 exponent, 2 mantissa.
int arithmetic_part(unsigned reg) { return int((reg - 0x10) % 3); }

uint32_t read_register(unsigned reg)
{
	if (reg < 0x10)
		return M.R[reg];
	if (uint32_t *r = arithmetic(reg))
	{
		switch (arithmetic_part(reg))
		{
			case 0: return *r;
			case 1: return (*r >> 23) & 0xff;
			default: return (*r & 0x7fffff) | ((*r >> 8) & 0x800000);
		}
	}
	switch (reg)
	{
		case 0x1f: return M.SHIFT;
		case 0x20:
			logerror("TGP: Parallel port read at PC:%04x\n", unsigned(M.PC));
			return 0;
		case 0x21:
		{
			uint32_t data = 0;
			if (M.read_fifo == nullptr || M.read_fifo(&data) == 0)
			{
				M.fifo_stall = 1;
				return 0;
			}
			return data;
		}
		case 0x22: return 0;
		case 0x23: return M.EB;
		case 0x34: return M.REPCnt;
		default:
			logerror("TGP: Unknown GETREG (%d) at PC=%04x\n", reg, unsigned(M.PC));
			return 0;
	}
}

uint32_t getreg(uint32_t field, bool set_x)
{
	const int mode = (field >> 6) & 7;
	switch (mode)
	{
		case 0: case 1: case 3: return read_register(field & 0x3f);
		case 2: case 6: return indirect(field, set_x);
		default: fatalerror("TGP: Unknown GETREG mode %d at PC:%04x\n", mode, unsigned(M.PC));
	}
}

[[noreturn]] void bad_register_write(unsigned reg, int mode)
{
	fatalerror("TGP: Unknown register write (r:%d, mode:%d) at PC:%04x\n", reg, mode, unsigned(M.PC));
}

void setreg(uint32_t field, uint32_t value)
{
	const int mode = (field >> 6) & 7;
	const unsigned reg = field & 0x3f;
	if (mode != 0 && mode != 1 && mode != 3)
		bad_register_write(reg, mode);
	if (reg < 0x10)
	{
		M.R[reg] = (reg == 12 || reg == 13) ? (value & 0xff) : value;
		return;
	}
	if (uint32_t *r = arithmetic(reg))
	{
		switch (arithmetic_part(reg))
		{
			case 0: *r = value; break;
			case 1: *r = (*r & ~0x7f800000u) | ((value & 0xff) << 23); break;
			default: *r = (*r & 0x7f800000u) | (value & 0x7fffff) | ((value & 0x800000) << 8); break;
		}
		return;
	}
	switch (reg)
	{
		case 0x1f: M.SHIFT = value; break;
		case 0x20: logerror("TGP: Parallel port write: %08x at PC:%04x\n", value, unsigned(M.PC)); break;
		case 0x22:
			if (M.write_fifo != nullptr)
				M.write_fifo(value);
			break;
		case 0x23: M.EB = value; break;
		case 0x34: M.REPCnt = value; break;
		default: bad_register_write(reg, mode);
	}
}

/***************************************************************************
    External memory and the function unit
***************************************************************************/

uint32_t function_unit_read(uint32_t port)
{
	switch (port)
	{
		case 0x20: case 0x21:
		{
			const int32_t angle = int32_t(M.unit_port[0x20]);
			const bool sine = port == 0x20;
			if (sine ? (angle == 0 || angle == -0x8000) : (angle == 0x4000 || angle == -0x4000))
				return u(0.0f);
			if (angle == (sine ? 0x4000 : 0))
				return u(1.0f);
			if (angle == (sine ? -0x4000 : -0x8000))
				return u(-1.0f);
			const double radians = double(float(angle)) * M_PI / 32768.0;
			return u(float(sine ? std::sin(radians) : std::cos(radians)));
		}
		case 0x27:
		{
			const float y = f(M.unit_port[0x25]), x = f(M.unit_port[0x24]);
			uint32_t result;
			if (y == 0.0f)
				result = (x >= 0.0f) ? 0 : uint32_t(-0x8000);
			else if (x == 0.0f)
				result = (y > 0.0f) ? 0x4000 : uint32_t(-0x4000);
			else
				result = float_to_int(std::atan2(double(y), double(x)) * 32768.0 / M_PI);
			M.unit_port[0x27] = result;
			return result;
		}
		case 0x29:
		{
			float divisor = f(M.unit_port[0x28]);
			if (divisor == 0.0f)
				divisor = -0.0f;
			return u(1.0f / divisor);
		}
		case 0x2b:
		{
			const float value = f(M.unit_port[0x2a]);
			if (value == 0.0f)
				return 0x80000000u;
			return u(float(1.0 / std::sqrt(double(value))));
		}
		case 0x28: case 0x2a: return 0;
		default: return M.unit_port[port];
	}
}

MEMORY_INLINE offs_t external_address(uint32_t address) { return offs_t(((M.EB & 0xffff0000u) | (address & 0xffff)) << 2); }

uint32_t external_read(uint32_t address)
{
	if (M.EB == 0 && address >= 0x20 && address <= 0x2f)
		return function_unit_read(address);
	return program_read_dword_32le(external_address(address));
}

void external_write(uint32_t address, uint32_t data)
{
	if (M.EB == 0 && address >= 0x20 && address <= 0x2f)
		M.unit_port[address] = data;
	else
		program_write_dword_32le(external_address(address), data);
}

/***************************************************************************
    ALU
***************************************************************************/

void set_d_float(float value)
{
	M.D = u(value);
	float_flags(value);
}

void multiply() { M.P = u(f(M.A) * f(M.B)); }

uint32_t shift_count() { return M.SHIFT & 0x3f; }

void alu(unsigned op)
{
	bool extra = true;
	switch (op)
	{
		case 0: extra = false; break;
		case 1: M.D &= M.A; int_flags(M.D); extra = false; break;
		case 2: M.D |= M.A; int_flags(M.D); extra = false; break;
		case 3: M.D ^= M.A; int_flags(M.D); extra = false; break;
		case 5: float_flags(f(M.D) - f(M.A)); break;
		case 6: set_d_float(f(M.D) + f(M.A)); break;
		case 7: set_d_float(f(M.D) - f(M.A)); break;
		case 8: multiply(); break;
		case 9: set_d_float(f(M.D) + f(M.P)); multiply(); break;
		case 10: set_d_float(f(M.D) - f(M.P)); multiply(); break;
		case 11: set_d_float(std::fabs(f(M.D))); break;
		case 12: set_d_float(f(M.D) + f(M.P)); break;
		case 13: set_d_float(f(M.P)); multiply(); break;
		case 14: set_d_float(float(int32_t(M.D))); break;
		case 15: M.D = float_to_int(double(f(M.D))); int_flags(M.D); extra = false; break;
		case 16:
			if (M.A != 0)
				M.D = u(f(M.D) / f(M.A));
			float_flags(f(M.D));
			break;
		case 17: set_d_float(-f(M.D)); break;
		case 19: set_d_float(f(M.A) + f(M.B)); break;
		case 20: set_d_float(f(M.B) - f(M.A)); break;
		case 22: M.D = shift_count() >= 32 ? 0 : M.D >> shift_count(); int_flags(M.D); extra = false; break;
		case 23: M.D = shift_count() >= 32 ? 0 : M.D << shift_count(); int_flags(M.D); extra = false; break;
		case 24:
			M.D = uint32_t(int32_t(M.D) >> (shift_count() >= 32 ? 31 : shift_count()));
			int_flags(M.D);
			extra = false;
			break;
		case 26: M.D += M.A; int_flags(M.D); extra = false; break;
		case 27: M.D -= M.A; int_flags(M.D); extra = false; break;
		default:
			logerror("TGP: Unknown ALU op %x at PC:%04x\n", op, unsigned(M.PC));
			extra = false;
			break;
	}
	if (extra)
		mb86233_cycles_left--;
}

/***************************************************************************
    Instruction classes
***************************************************************************/

MEMORY_INLINE void set_opbase() { memory_set_opbase(offs_t(M.PC) << 2); }

void dual_move(uint32_t op)
{
	const unsigned sub = (op >> 16) & 0x1f, r2 = (op >> 9) & 0x7f, r1 = op & 0x1ff;
	alu((op >> 21) & 0x1f);
	switch (sub)
	{
		case 12: M.A = ram_a(r1); M.B = ram_b(r2); break;
		case 13: M.A = ram_a(indirect(r1, false)); M.B = ram_b(indirect(r2 | 0x80, false)); break;
		case 15: M.A = ram_a(r1); M.B = ram_b(indirect(r2 | 0x180, false)); break;
		case 16: M.A = ram_b(indirect(r1, true)); M.B = ram_a(r2); break;
		case 17: M.A = ram_a(indirect(r1, true)); M.B = ram_b(indirect(r2 | 0x80, false)); break;
		default: logerror("TGP: Unknown TGP double move (op=%d) at PC:%x\n", sub, unsigned(M.PC)); break;
	}
}

void move(uint32_t op)
{
	const unsigned alu_op = (op >> 21) & 0x1f, sub = (op >> 16) & 0x1f, r2 = (op >> 9) & 0x7f, r1 = op & 0x1ff;
	uint32_t v;
	switch (sub)
	{
		case 3: v = ram_a(r1); alu(alu_op); external_write(indirect(r2 | 0x180, false), v); break;
		case 4: v = ram_a(r1); external_write(r2, v); alu(alu_op); break;
		case 7: v = ram_a(indirect(r1, true)); alu(alu_op); external_write(indirect(r2 | 0x180, false), v); break;
		case 8: v = external_read(indirect(r1, true)); alu(alu_op); ram_a(r2) = v; break;
		case 11: v = external_read(indirect(r1, true)); alu(alu_op); ram_a(indirect(r2 | 0x180, false)) = v; break;
		case 12: ram_b(r2) = ram_a(r1); alu(alu_op); break;
		case 15: v = ram_a(indirect(r1, true)); alu(alu_op); ram_b(indirect(r2 | 0x180, false)) = v; break;
		case 16: v = ram_b(indirect(r1, true)); alu(alu_op); ram_a(r2) = v; break;
		case 19: v = ram_b(indirect(r1, true)); alu(alu_op); ram_a(indirect(r2 | 0x180, false)) = v; break;
		case 28:
			v = getreg(r2, true);
			if (M.fifo_stall)
				return;
			alu(alu_op);
			if (r2 & 0x40)
				external_write(indirect(r1, false), v);
			else
				ram_a(indirect(r1, false)) = v;
			break;
		case 29:
			v = (r1 & 0x180) == 0 ? ram_a(r1) : ram_a(getreg(r1, false));
			alu(alu_op);
			setreg(r2, v);
			break;
		case 30:
			v = external_read(indirect(r1, (r2 & 0x40) != 0));
			alu(alu_op);
			setreg(r2, v);
			break;
		case 31:
			if (r1 == 0x10 && r2 == 0x0f)
			{
				alu(alu_op);
				break;
			}
			v = getreg(r1, true);
			if (M.fifo_stall)
				return;
			alu(alu_op);
			setreg(r2, v);
			break;
		default: logerror("TGP: Unknown TGP move (op=%d) at PC:%x\n", sub, unsigned(M.PC)); break;
	}
}

void alu_control(uint32_t op)
{
	alu((op >> 20) & 0x1f);
	switch ((op >> 16) & 0xf)
	{
		case 0:
			switch (op & 0x1f)
			{
				case 0x04: M.A = 0; break;
				case 0x08: M.B = 0; break;
				case 0x10: M.D = 0; break;
				default: break;
			}
			break;
		case 2: M.FL &= uint16_t(~(op & 0xfff)); break;
		case 4:
			if (((op >> 12) & 0xf) == 0)
			{
				M.REPS = uint16_t((op & 0xfff) == 0 ? 0x100 : (op & 0xfff));
				M.PC++;
			}
			else if (((op >> 12) & 0xf) == 8)
			{
				const uint32_t count = getreg(op & 0xfff, false);
				if (M.fifo_stall)
					return;
				M.REPS = uint16_t(count);
				M.PC++;
			}
			break;
		case 6: M.FL |= uint16_t(op & 0xfff); break;
		default: break;
	}
}

MEMORY_INLINE uint32_t mantissa_part(uint32_t op) { return (op & 0x7fffff) | ((op & 0x800000) << 8); }

void load_immediate(unsigned cls, uint32_t op)
{
	const unsigned sub = (op >> 24) & 3;
	const uint32_t k8 = op & 0xff;
	const char *unknown = nullptr;
	switch (cls)
	{
		case 0x0e:
		{
			const uint32_t v = (op & 0x800000) ? (op | 0xff000000u) : (op & 0xffffff);
			uint32_t *targets[4] = { &M.P, &M.A, &M.B, &M.D };
			*targets[sub] = v;
			break;
		}
		case 0x10: M.R[sub] = op & 0xffff; break;
		case 0x13:
			if (sub < 2)
				M.R[12 + sub] = k8;
			else
				unknown = "TGP: Unknown LDIMM r12 (sub=%d) at PC:%04x\n";
			break;
		case 0x14: case 0x15:
		{
			uint32_t &r = (cls == 0x14) ? M.A : M.B;
			switch (sub)
			{
				case 0: r = (cls == 0x14) ? (op & 0xffffff) : (k8 | (k8 << 8) | ((op & 0x7f) << 23)); break;
				case 1: r = k8 << 23; break;
				case 2: r |= mantissa_part(op); break;
				default: unknown = "TGP: Unknown LDIMM m,e (sub=%d) at PC:%04x\n"; break;
			}
			break;
		}
		case 0x16:
			switch (sub)
			{
				case 1: M.D = mantissa_part(op); break;
				case 2: M.D = k8 << 23; break;
				case 3: M.D |= mantissa_part(op); break;
				default: unknown = "TGP: Unknown LDIMM m,e (sub=%d) at PC:%04x\n"; break;
			}
			break;
		case 0x17:
			if (sub == 3)
				M.SHIFT = op & 0xffffff;
			else
				unknown = "TGP: Unknown LDIMM special reg (sub=%d) at PC:%04x\n";
			break;
		case 0x18:
			if (sub == 3)
				M.EB = op & 0xffffff;
			else
				unknown = "TGP: Unknown LDIMM external reg (sub=%d) at PC:%04x\n";
			break;
		default:   // 0x1d
			if (sub == 0)
				M.REPCnt = op & 0xffffff;
			else
				unknown = "TGP: Unknown LDIMM REPCnt (sub=%d) at PC:%04x\n";
			break;
	}
	if (unknown != nullptr)
		logerror(unknown, sub, unsigned(M.PC));
}

bool branch_condition(unsigned cc)
{
	switch (cc)
	{
		case 0: return (M.FL & Z_FLAG) != 0;
		case 1: return (M.FL & Z_FLAG) || !(M.FL & N_FLAG);
		case 2: return (M.FL & Z_FLAG) || (M.FL & N_FLAG);
		case 6: return false;
		case 16: return --M.R[12] != 0;
		case 17: return --M.R[13] != 0;
		case 22: return true;
		default:
			logerror("TGP: Unknown condition code (cc=%d) at PC:%x\n", cc, unsigned(M.PC));
			return false;
	}
}

// The target of an indirect jump or call: a register, or the low 16 bits of a RAM word.
uint32_t indirect_target(uint32_t op)
{
	if (op & 0x4000)
		return getreg(op & 0x3f, true);
	return ram_a(op & 0x3ff) & 0xffff;
}

void branch(unsigned cls, uint32_t op)
{
	const unsigned cc = (op >> 20) & 0x1f, sub = (op >> 16) & 0xf;
	const uint16_t k = uint16_t(op);
	const bool holds = branch_condition(cc);
	if (holds != (cls == 0x2f))
		return;
	switch (sub)
	{
		case 0:
			M.PC = uint16_t(k - 1);
			if (cls == 0x2f)
				set_opbase();
			break;
		case 2: case 6:
		{
			if (sub == 6)
				M.pc_stack[M.PCSP++ & 3] = M.PC;
			const uint32_t target = indirect_target(op);
			if (M.fifo_stall)
			{
				// the retry pushes again: take this push back
				if (sub == 6)
					M.PCSP--;
				return;
			}
			M.PC = uint16_t(target - 1);
			set_opbase();
			break;
		}
		case 4:
			M.pc_stack[M.PCSP++ & 3] = M.PC;
			M.PC = uint16_t(k - 1);
			set_opbase();
			break;
		case 10:
			M.PC = M.pc_stack[--M.PCSP & 3];
			set_opbase();
			break;
		case 12: setreg((k >> 9) & 0x3f, ram_a(op & 0x1ff)); break;
		case 14: logerror("TGP: RIIF unimplemented at PC:%04x\n", unsigned(M.PC)); break;
		default: logerror("TGP: Unknown Branch opcode (subtype=%d) at PC:%04x\n", sub, unsigned(M.PC)); break;
	}
}

void execute_one(uint32_t op)
{
	const unsigned cls = op >> 26;
	switch (cls)
	{
		case 0x00: dual_move(op); break;
		case 0x07: move(op); break;
		case 0x0e: case 0x10: case 0x13: case 0x14: case 0x15: case 0x16: case 0x17: case 0x18: case 0x1d:
			load_immediate(cls, op);
			break;
		case 0x0f: alu_control(op); break;
		case 0x2f: case 0x3f: branch(cls, op); break;
		default: logerror("TGP: unknown opcode %08x at PC:%04x\n", op, unsigned(M.PC)); break;
	}
}

/***************************************************************************
    CPU interface
***************************************************************************/

void mb86233_init(int index, int, const void *config, cpu_irq_callback)
{
	memset(&M, 0, sizeof(M));
	if (config != nullptr)
	{
		const mb86233_callbacks *callbacks = static_cast<const mb86233_callbacks *>(config);
		M.read_fifo = callbacks->read_fifo;
		M.write_fifo = callbacks->write_fifo;
	}
	M.RAM = static_cast<uint32_t *>(restrack_malloc(1024 * sizeof(uint32_t), __FILE__, __LINE__));
	memset(M.RAM, 0, 1024 * sizeof(uint32_t));
	M.ARAM = M.RAM;
	M.BRAM = M.RAM + 512;
	state_save_register_memory("globals", 0, "mb86233.RAM", M.RAM, 4, 1024);

	// the registers, so that a loaded state resumes where it was saved
	const char *m = "mb86233";
	state_save_register_memory(m, index, "PC", &M.PC, 2, 1);
	state_save_register_memory(m, index, "A", &M.A, 4, 1);
	state_save_register_memory(m, index, "B", &M.B, 4, 1);
	state_save_register_memory(m, index, "D", &M.D, 4, 1);
	state_save_register_memory(m, index, "P", &M.P, 4, 1);
	state_save_register_memory(m, index, "REPS", &M.REPS, 2, 1);
	state_save_register_memory(m, index, "pc_stack", M.pc_stack, 2, 4);
	state_save_register_memory(m, index, "PCSP", &M.PCSP, 1, 1);
	state_save_register_memory(m, index, "EB", &M.EB, 4, 1);
	state_save_register_memory(m, index, "SHIFT", &M.SHIFT, 4, 1);
	state_save_register_memory(m, index, "REPCnt", &M.REPCnt, 4, 1);
	state_save_register_memory(m, index, "FL", &M.FL, 2, 1);
	state_save_register_memory(m, index, "R", M.R, 4, 16);
	state_save_register_memory(m, index, "unit_port", M.unit_port, 4, 48);
}

void mb86233_reset()
{
	M.PC = 0;
	M.fifo_stall = 0;
	M.PCSP = 0;
	M.FL = 0;
	M.EB = 0;
	M.SHIFT = 0;
	set_opbase();
}

void mb86233_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &M, sizeof(M));
}

void mb86233_set_context(void *src)
{
	if (src == nullptr)
		return;
	memcpy(&M, src, sizeof(M));
	set_opbase();
}

int mb86233_execute(int cycles)
{
	mb86233_cycles_left = cycles;
	while (mb86233_cycles_left > 0)
	{
		const uint32_t op = opcode_read32(offs_t(M.PC) << 2);
		M.fifo_stall = 0;
		execute_one(op);
		if (M.fifo_stall)
		{
			// the host has no word yet: the instruction runs again next slice
			mb86233_cycles_left = 0;
			break;
		}
		if (M.REPS == 0)
			M.PC++;
		else
			M.REPS--;
		mb86233_cycles_left--;
	}
	return cycles - mb86233_cycles_left;
}

void mb86233_set_info(uint32_t state, cpu_info_value *info)
{
	const uint32_t v = uint32_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_SP: case CPUINFO_INT_REGISTER + MB86233_SP: M.PCSP = uint8_t(v); break;
		case CPUINFO_INT_PC: case CPUINFO_INT_REGISTER + MB86233_PC: M.PC = uint16_t(v); set_opbase(); break;
		case CPUINFO_INT_REGISTER + MB86233_A: M.A = v; break;
		case CPUINFO_INT_REGISTER + MB86233_B: M.B = v; break;
		case CPUINFO_INT_REGISTER + MB86233_D: M.D = v; break;
		case CPUINFO_INT_REGISTER + MB86233_P: M.P = v; break;
		case CPUINFO_INT_REGISTER + MB86233_REP: M.REPS = uint16_t(v); break;
		case CPUINFO_INT_REGISTER + MB86233_EB: M.EB = v; break;
		case CPUINFO_INT_REGISTER + MB86233_SHIFT: M.SHIFT = v; break;
		case CPUINFO_INT_REGISTER + MB86233_FLAGS: M.FL = uint16_t(v); break;
		default:
			if (state >= CPUINFO_INT_REGISTER + MB86233_R0 && state < CPUINFO_INT_REGISTER + MB86233_R0 + 16)
				M.R[state - (CPUINFO_INT_REGISTER + MB86233_R0)] = v;
			break;
	}
}

char *text_buffer(cpu_info_value *info)
{
	info->s = cpuintrf_temp_str();
	return info->s;
}

void float_register_text(cpu_info_value *info, const char *name, uint32_t bits)
{
	snprintf(text_buffer(info), CPUINTRF_TEMP_STRING_SIZE, "%s:%08X (%f)", name, bits, double(f(bits)));
}

}   // anonymous namespace

void mb86233_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(mb86233_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 0; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 2; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 32; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 32; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 32; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 32; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM: info->i = -2; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: case CPUINFO_INT_REGISTER + MB86233_SP: info->i = M.PCSP; break;
		case CPUINFO_INT_PC: case CPUINFO_INT_REGISTER + MB86233_PC: info->i = M.PC; break;
		case CPUINFO_INT_REGISTER + MB86233_A: info->i = M.A; break;
		case CPUINFO_INT_REGISTER + MB86233_B: info->i = M.B; break;
		case CPUINFO_INT_REGISTER + MB86233_D: info->i = M.D; break;
		case CPUINFO_INT_REGISTER + MB86233_P: info->i = M.P; break;
		case CPUINFO_INT_REGISTER + MB86233_REP: info->i = M.REPS; break;
		case CPUINFO_INT_REGISTER + MB86233_EB: info->i = M.EB; break;
		case CPUINFO_INT_REGISTER + MB86233_SHIFT: info->i = M.SHIFT; break;
		case CPUINFO_INT_REGISTER + MB86233_FLAGS: info->i = M.FL; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(mb86233_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(mb86233_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(mb86233_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(mb86233_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(mb86233_reset); break;
		case CPUINFO_PTR_EXIT: info->f = nullptr; break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(mb86233_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &mb86233_cycles_left; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("MB86233"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Fujitsu MB86233"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/mb86233/mb86233.cpp"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			snprintf(text_buffer(info), CPUINTRF_TEMP_STRING_SIZE, "%c%c", (M.FL & N_FLAG) ? 'N' : 'n', (M.FL & Z_FLAG) ? 'Z' : 'z');
			break;
		case CPUINFO_STR_REGISTER + MB86233_PC: snprintf(text_buffer(info), CPUINTRF_TEMP_STRING_SIZE, "PC:%04X", unsigned(M.PC)); break;
		case CPUINFO_STR_REGISTER + MB86233_A: float_register_text(info, "PA", M.A); break;
		case CPUINFO_STR_REGISTER + MB86233_B: float_register_text(info, "PB", M.B); break;
		case CPUINFO_STR_REGISTER + MB86233_D: float_register_text(info, "PD", M.D); break;
		case CPUINFO_STR_REGISTER + MB86233_P: float_register_text(info, "PP", M.P); break;
		case CPUINFO_STR_REGISTER + MB86233_REP: snprintf(text_buffer(info), CPUINTRF_TEMP_STRING_SIZE, "REPS:%08X", unsigned(M.REPS)); break;
		case CPUINFO_STR_REGISTER + MB86233_SP: snprintf(text_buffer(info), CPUINTRF_TEMP_STRING_SIZE, "PCSP:%1X", unsigned(M.PCSP)); break;
		case CPUINFO_STR_REGISTER + MB86233_EB: snprintf(text_buffer(info), CPUINTRF_TEMP_STRING_SIZE, "EB:%08X", M.EB); break;
		case CPUINFO_STR_REGISTER + MB86233_SHIFT: snprintf(text_buffer(info), CPUINTRF_TEMP_STRING_SIZE, "SHIFT:%08X", M.SHIFT); break;
		case CPUINFO_STR_REGISTER + MB86233_FLAGS:
			snprintf(text_buffer(info), CPUINTRF_TEMP_STRING_SIZE, "FL:%c%c", (M.FL & N_FLAG) ? 'N' : 'n', (M.FL & Z_FLAG) ? 'Z' : 'z');
			break;
		default:
			if (state >= CPUINFO_INT_REGISTER + MB86233_R0 && state < CPUINFO_INT_REGISTER + MB86233_R0 + 16)
				info->i = M.R[state - (CPUINFO_INT_REGISTER + MB86233_R0)];
			else if (state >= CPUINFO_STR_REGISTER + MB86233_R0 && state < CPUINFO_STR_REGISTER + MB86233_R0 + 16)
				snprintf(text_buffer(info), CPUINTRF_TEMP_STRING_SIZE, "R%d:%08X", int(state - (CPUINFO_STR_REGISTER + MB86233_R0)),
				         M.R[state - (CPUINFO_STR_REGISTER + MB86233_R0)]);
			break;
	}
}

CPU_TYPE_REGISTRATION(CPU_MB86233, mb86233_get_info);
