// MB88xx core: fetch with the page wrap, the four-word return stack, the external
// interrupt, the instruction set, save states and the info functions of the base and
// the four CPU types.
//
// SI and cf can come from a loaded state or from set-info with any value: they are
// masked where they index (SI & 3 for the stack, cf & 1 for the output table).
#include "mb88xx.h"

#include <cstring>

#include "kivo.h"
#include "memory.h"
#include "state.h"

int32_t mb88_icount;

namespace {

mb88_context mb88;

const char *const credits = "Fujitsu MB88xx 4-bit microcontroller core";

/***************************************************************************
    MEMORY, PORTS, STACK
***************************************************************************/

inline uint16_t program_address() { return uint16_t(((mb88.PA * 64) & 0x3fc0) + mb88.PC); }

inline void change_pc() { memory_set_opbase(program_address()); }

// The next program byte; the counter runs into the next page after offset 0x3F.
inline uint8_t fetch()
{
	const uint8_t v = opcode_read8(program_address());
	mb88.PC = uint8_t(mb88.PC + 1);
	if (mb88.PC > 0x3f)
	{
		mb88.PC = 0;
		mb88.PA = uint8_t(mb88.PA + 1);
	}
	return v;
}

inline uint8_t carry() { return mb88.cf & 1; }

inline uint16_t data_address() { return uint16_t(mb88.X * 16 + mb88.Y); }
inline uint8_t read_m() { return data_read_byte_8(data_address()); }
inline void write_m(uint8_t v) { data_write_byte_8(data_address(), v); }

inline uint8_t read_port(int port) { return io_read_byte_8(offs_t(port)); }
inline void write_port(int port, uint8_t v) { io_write_byte_8(offs_t(port), v); }

inline void push(uint16_t word)
{
	mb88.SP[mb88.SI & 3] = word;
	mb88.SI = uint8_t((mb88.SI + 1) & 3);
}

inline uint16_t pop()
{
	mb88.SI = uint8_t((mb88.SI - 1) & 3);
	return mb88.SP[mb88.SI];
}

// Bit 4 of a result computed on whole bytes: the carry or borrow out of the nibble.
inline uint8_t c4(int r) { return uint8_t((r & 0xff) >> 4 & 1); }
inline void set_zf(int v) { mb88.zf = (v == 0) ? 1 : 0; }

void take_interrupt()
{
	if (mb88.irq_callback != nullptr)
		(*mb88.irq_callback)(0);
	push(uint16_t((mb88.PA * 64 + mb88.PC) | (mb88.st & 1) << 13 | (mb88.zf & 1) << 14 | carry() << 15));
	mb88.PC = 2;
	mb88.PA = 0;
	mb88.st = 1;
	change_pc();
	mb88.pending_interrupt = 0;
	mb88_icount -= 3;
}

void set_irq_line(int state)
{
	if ((mb88.pio & 4) && mb88.nf && state == 0)
		mb88.pending_interrupt = 1;
	mb88.nf = state != 0 ? 1 : 0;
}

/***************************************************************************
    INSTRUCTIONS
***************************************************************************/

// Runs one instruction; returns its cycles.
int execute_one(uint8_t op)
{
	int cycles = 1;
	int r;
	uint8_t t;
	switch (op)
	{
		case 0x00: mb88.st = 1; break;
		case 0x01:
		{
			const uint8_t v = uint8_t(carry() * 16 + (mb88.A & 0x0f));
			write_port(1, mb88.pla != nullptr ? mb88.pla[v] : v);
			mb88.st = 1;
			break;
		}
		case 0x02: write_port(2, mb88.A); mb88.st = 1; break;
		case 0x03: write_port(3 + (mb88.Y & 3), mb88.A); mb88.st = 1; break;
		case 0x04: mb88.Y = mb88.A; mb88.st = 1; break;
		case 0x05: mb88.TH = mb88.A; mb88.st = 1; break;
		case 0x06: mb88.TL = mb88.A; mb88.st = 1; break;
		case 0x07: mb88.SB = mb88.A; mb88.st = 1; break;
		case 0x08:
			r = mb88.Y + 1;
			mb88.Y = uint8_t(r & 0x0f);
			set_zf(mb88.Y);
			mb88.st = !c4(r);
			break;
		case 0x09:
			r = read_m() + 1;
			write_m(uint8_t(r & 0x0f));
			set_zf(r & 0x0f);
			mb88.st = !c4(r);
			break;
		case 0x0a:
			write_m(mb88.A);
			r = mb88.Y + 1;
			mb88.Y = uint8_t(r & 0x0f);
			set_zf(mb88.Y);
			mb88.st = !c4(r);
			break;
		case 0x0b:
			t = read_m();
			write_m(mb88.A);
			mb88.A = t;
			set_zf(mb88.A);
			mb88.st = 1;
			break;
		case 0x0c:
			r = ((mb88.A * 2) & 0xfe) | carry();
			mb88.A = uint8_t(r & 0x0f);
			mb88.cf = c4(r);
			set_zf(mb88.A);
			mb88.st = !mb88.cf;
			break;
		case 0x0d: mb88.A = read_m(); set_zf(mb88.A); mb88.st = 1; break;
		case 0x0e:
			r = read_m() + mb88.A + carry();
			mb88.A = uint8_t(r & 0x0f);
			mb88.cf = c4(r);
			set_zf(mb88.A);
			mb88.st = !mb88.cf;
			break;
		case 0x0f: mb88.A &= read_m(); set_zf(mb88.A); mb88.st = !mb88.zf; break;
		case 0x10:
		case 0x11:
			if (carry() || mb88.A > 9)
				mb88.A = uint8_t(mb88.A + (op == 0x10 ? 6 : 10));
			mb88.cf = c4(mb88.A);
			mb88.A &= 0x0f;
			mb88.st = !mb88.cf;
			break;
		case 0x12: mb88.A = read_port(0) & 0x0f; set_zf(mb88.A); mb88.st = 1; break;
		case 0x13: mb88.A = read_port(3 + (mb88.Y & 3)) & 0x0f; set_zf(mb88.A); mb88.st = 1; break;
		case 0x14: mb88.A = mb88.Y; set_zf(mb88.A); mb88.st = 1; break;
		case 0x15: mb88.A = mb88.TH; set_zf(mb88.A); mb88.st = 1; break;
		case 0x16: mb88.A = mb88.TL; set_zf(mb88.A); mb88.st = 1; break;
		case 0x17: mb88.A = mb88.SB; set_zf(mb88.A); mb88.st = 1; break;
		case 0x18:
			r = mb88.Y - 1;
			mb88.Y = uint8_t(r & 0x0f);
			mb88.st = !c4(r);
			break;
		case 0x19:
			r = read_m() - 1;
			write_m(uint8_t(r & 0x0f));
			set_zf(r & 0x0f);
			mb88.st = !c4(r);
			break;
		case 0x1a:
			write_m(mb88.A);
			r = mb88.Y - 1;
			mb88.Y = uint8_t(r & 0x0f);
			set_zf(mb88.Y);
			mb88.st = !c4(r);
			break;
		case 0x1b:
			t = mb88.X;
			mb88.X = mb88.A;
			mb88.A = t;
			set_zf(mb88.A);
			mb88.st = 1;
			break;
		case 0x1c:
			r = (carry() << 4) | mb88.A;
			mb88.cf = uint8_t(r & 1);
			mb88.A = uint8_t((r >> 1) & 0x0f);
			set_zf(mb88.A);
			mb88.st = !mb88.cf;
			break;
		case 0x1d: write_m(mb88.A); mb88.st = 1; break;
		case 0x1e:
			r = read_m() - mb88.A - carry();
			mb88.A = uint8_t(r & 0x0f);
			mb88.cf = c4(r);
			set_zf(mb88.A);
			mb88.st = !mb88.cf;
			break;
		case 0x1f: mb88.A |= read_m(); set_zf(mb88.A); mb88.st = !mb88.zf; break;
		case 0x20:
		case 0x22:
		{
			const int port = 3 + (mb88.Y >> 2);
			const uint8_t bit = uint8_t(1 << (mb88.Y & 3));
			const uint8_t v = read_port(port);
			write_port(port, op == 0x20 ? uint8_t(v | bit) : uint8_t(v & ~bit));
			mb88.st = 1;
			break;
		}
		case 0x21: mb88.cf = 1; mb88.st = 1; break;
		case 0x23: mb88.cf = 0; mb88.st = 1; break;
		case 0x24: mb88.st = (read_port(3 + (mb88.Y >> 2)) >> (mb88.Y & 3)) & 1; break;
		case 0x25: mb88.st = !mb88.nf; break;
		case 0x26: mb88.st = !mb88.vf; break;
		case 0x27: mb88.st = !mb88.sf; break;
		case 0x28: mb88.st = !mb88.cf; break;
		case 0x29: mb88.st = !mb88.zf; break;
		case 0x2a: write_m(mb88.SB); set_zf(mb88.SB); mb88.st = 1; break;
		case 0x2b: mb88.SB = read_m(); set_zf(mb88.SB); mb88.st = 1; break;
		case 0x2c:
		{
			const uint16_t w = pop();
			mb88.PA = uint8_t(w >> 6);
			mb88.PC = uint8_t(w & 0x3f);
			change_pc();
			mb88.st = 1;
			break;
		}
		case 0x2d:
			mb88.A = uint8_t((0 - mb88.A) & 0x0f);
			mb88.st = mb88.A != 0;
			break;
		case 0x2e:
			r = read_m() - mb88.A;
			mb88.cf = c4(r);
			set_zf(r & 0x0f);
			mb88.st = !mb88.zf;
			break;
		case 0x2f: mb88.A ^= read_m(); set_zf(mb88.A); mb88.st = !mb88.zf; break;
		case 0x30: case 0x31: case 0x32: case 0x33:
			write_m(uint8_t(read_m() | (1 << (op & 3))));
			mb88.st = 1;
			break;
		case 0x34: case 0x35: case 0x36: case 0x37:
			write_m(uint8_t(read_m() & ~(1 << (op & 3))));
			mb88.st = 1;
			break;
		case 0x38: case 0x39: case 0x3a: case 0x3b:
			mb88.st = (read_m() >> (op & 3)) & 1;
			break;
		case 0x3c:
		{
			const uint16_t w = pop();
			mb88.PA = uint8_t((w >> 6) & 0x7f);
			mb88.PC = uint8_t(w & 0x3f);
			change_pc();
			mb88.st = (w >> 13) & 1;
			mb88.zf = (w >> 14) & 1;
			mb88.cf = (w >> 15) & 1;
			break;
		}
		case 0x3d:
		{
			const uint8_t nn = opcode_read8(program_address());      // read, not stepped over
			mb88.PC = uint8_t(mb88.A * 4);
			mb88.PA = nn & 0x1f;
			mb88.st = 1;
			cycles = 2;
			break;
		}
		case 0x3e: mb88.pio |= fetch(); mb88.st = 1; cycles = 2; break;
		case 0x3f: mb88.pio &= uint8_t(~fetch()); mb88.st = 1; cycles = 2; break;
		case 0x40: case 0x41: case 0x42: case 0x43:
			write_port(3, uint8_t(read_port(3) | (1 << (op & 3))));
			mb88.st = 1;
			break;
		case 0x44: case 0x45: case 0x46: case 0x47:
			write_port(3, uint8_t(read_port(3) & ~(1 << (op & 3))));
			mb88.st = 1;
			break;
		case 0x48: case 0x49: case 0x4a: case 0x4b:
			mb88.st = (read_port(5) >> (op & 3)) & 1;
			break;
		case 0x4c: case 0x4d: case 0x4e: case 0x4f:
			mb88.st = (mb88.A >> (op & 3)) & 1;
			break;
		case 0x50: case 0x51: case 0x52: case 0x53:
			t = data_read_byte_8(op & 3);
			data_write_byte_8(op & 3, mb88.A);
			mb88.A = t;
			set_zf(mb88.A);
			mb88.st = 1;
			break;
		case 0x54: case 0x55: case 0x56: case 0x57:
			t = data_read_byte_8(4 + (op & 3));
			data_write_byte_8(4 + (op & 3), mb88.Y);
			mb88.Y = t;
			set_zf(mb88.Y);
			mb88.st = 1;
			break;
		default:
			if (op <= 0x5f)
			{
				mb88.X = op & 7;
				set_zf(mb88.X);
				mb88.st = 1;
			}
			else if (op <= 0x6f)
			{
				const uint8_t nn = fetch();
				if (mb88.st)
				{
					if (op <= 0x67)
						push(uint16_t(mb88.PA * 64 + mb88.PC));
					mb88.PA = uint8_t(((op & 7) << 2) | (nn >> 6));
					mb88.PC = nn & 0x3f;
					change_pc();
				}
				mb88.st = 1;
				cycles = 2;
			}
			else if (op <= 0x7f)
			{
				r = mb88.A + (op & 0x0f);
				mb88.A = uint8_t(r & 0x0f);
				mb88.cf = c4(r);
				set_zf(mb88.A);
				mb88.st = !mb88.cf;
			}
			else if (op <= 0x8f)
			{
				mb88.Y = op & 0x0f;
				set_zf(mb88.Y);
				mb88.st = 1;
			}
			else if (op <= 0x9f)
			{
				mb88.A = op & 0x0f;
				set_zf(mb88.A);
				mb88.st = 1;
			}
			else if (op <= 0xbf)
			{
				r = (op <= 0xaf ? mb88.Y : mb88.A) - (op & 0x0f);
				mb88.cf = c4(r);
				set_zf(r & 0x0f);
				mb88.st = !mb88.zf;
			}
			else
			{
				if (mb88.st)
				{
					mb88.PC = op & 0x3f;
					change_pc();
				}
				mb88.st = 1;
			}
			break;
	}
	return cycles;
}

}   // anonymous namespace

/***************************************************************************
    EXECUTE, INIT, RESET, CONTEXT
***************************************************************************/

int mb88_execute(int cycles)
{
	mb88_icount = cycles;
	while (mb88_icount >= 0)
	{
		mb88_icount -= execute_one(fetch());
		if ((mb88.pio & 4) && mb88.pending_interrupt)
			take_interrupt();
	}
	return cycles - mb88_icount;
}

void mb88_init(int, int clock, const void *config, cpu_irq_callback irqcallback)
{
	// a new CPU starts from a clear record, not from what the last CPU of the core left
	memset(&mb88, 0, sizeof(mb88));
	const mb88_config *cfg = static_cast<const mb88_config *>(config);
	mb88.pla = cfg != nullptr ? cfg->pla : nullptr;
	mb88.irq_callback = irqcallback;

	const char *const module = "mb88";
	const uint32_t instance = uint32_t(clock);
	state_save_register_memory(module, instance, "mb88.PC", &mb88.PC, 1, 1);
	state_save_register_memory(module, instance, "mb88.PA", &mb88.PA, 1, 1);
	state_save_register_memory(module, instance, "mb88.SP[0]", &mb88.SP[0], 2, 1);
	state_save_register_memory(module, instance, "mb88.SP[1]", &mb88.SP[1], 2, 1);
	state_save_register_memory(module, instance, "mb88.SP[2]", &mb88.SP[2], 2, 1);
	state_save_register_memory(module, instance, "mb88.SP[3]", &mb88.SP[3], 2, 1);
	state_save_register_memory(module, instance, "mb88.SI", &mb88.SI, 1, 1);
	state_save_register_memory(module, instance, "mb88.A", &mb88.A, 1, 1);
	state_save_register_memory(module, instance, "mb88.X", &mb88.X, 1, 1);
	state_save_register_memory(module, instance, "mb88.Y", &mb88.Y, 1, 1);
	state_save_register_memory(module, instance, "mb88.st", &mb88.st, 1, 1);
	state_save_register_memory(module, instance, "mb88.zf", &mb88.zf, 1, 1);
	state_save_register_memory(module, instance, "mb88.cf", &mb88.cf, 1, 1);
	state_save_register_memory(module, instance, "mb88.vf", &mb88.vf, 1, 1);
	state_save_register_memory(module, instance, "mb88.sf", &mb88.sf, 1, 1);
	state_save_register_memory(module, instance, "mb88.nf", &mb88.nf, 1, 1);
	state_save_register_memory(module, instance, "mb88.pio", &mb88.pio, 1, 1);
	state_save_register_memory(module, instance, "mb88.TH", &mb88.TH, 1, 1);
	state_save_register_memory(module, instance, "mb88.TL", &mb88.TL, 1, 1);
	state_save_register_memory(module, instance, "mb88.SB", &mb88.SB, 1, 1);
	state_save_register_memory(module, instance, "mb88.pending_interrupt", &mb88.pending_interrupt, 4, 1);
}

void mb88_reset()
{
	mb88.PC = 0;
	mb88.PA = 0;
	mb88.SI = 0;
	for (uint16_t &w : mb88.SP)
		w = 0;
	mb88.A = mb88.X = mb88.Y = 0;
	mb88.st = 1;
	mb88.zf = mb88.cf = mb88.vf = mb88.sf = mb88.nf = 0;
	mb88.pio = 0;
	mb88.TH = mb88.TL = mb88.SB = 0;
	mb88.pending_interrupt = 0;
}

void mb88_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &mb88, sizeof(mb88));
}

void mb88_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&mb88, src, sizeof(mb88));
	change_pc();
}

/***************************************************************************
    SET_INFO, GET_INFO
***************************************************************************/

namespace {

uint8_t flags_value()
{
	return uint8_t((mb88.st & 1) | (mb88.zf & 1) << 1 | (mb88.cf & 1) << 2 | (mb88.vf & 1) << 3 | (mb88.sf & 1) << 4 | (mb88.nf & 1) << 5);
}

// "TZCVSI", upper case for a set flag.
void flags_text(char *s)
{
	const uint8_t v = flags_value();
	static const char letters[] = "TZCVSI";
	for (int i = 0; i < 6; i++)
		s[i] = (v >> i & 1) ? letters[i] : char(letters[i] - 'A' + 'a');
	s[6] = 0;
}

}   // anonymous namespace

void mb88_set_info(uint32_t state, cpu_info_value *info)
{
	const uint64_t v = uint64_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + MB88_IRQ_LINE: set_irq_line(int(info->i)); break;
		case CPUINFO_INT_SP: mb88.SI = uint8_t(v & 3); break;
		case CPUINFO_INT_PC:
			mb88.PC = uint8_t(v & 0x3f);
			mb88.PA = uint8_t((v >> 6) & 0x1f);
			change_pc();
			break;
		case CPUINFO_INT_REGISTER + MB88_PC: mb88.PC = uint8_t(v); break;
		case CPUINFO_INT_REGISTER + MB88_PA: mb88.PA = uint8_t(v); break;
		case CPUINFO_INT_REGISTER + MB88_FLAGS:
			mb88.st = v & 1;
			mb88.zf = (v >> 1) & 1;
			mb88.cf = (v >> 2) & 1;
			mb88.vf = (v >> 3) & 1;
			mb88.sf = (v >> 4) & 1;
			mb88.nf = (v >> 5) & 1;
			break;
		case CPUINFO_INT_REGISTER + MB88_SI: mb88.SI = uint8_t(v & 3); break;
		case CPUINFO_INT_REGISTER + MB88_A: mb88.A = uint8_t(v & 0x0f); break;
		case CPUINFO_INT_REGISTER + MB88_X: mb88.X = uint8_t(v & 0x0f); break;
		case CPUINFO_INT_REGISTER + MB88_Y: mb88.Y = uint8_t(v & 0x0f); break;
		case CPUINFO_INT_REGISTER + MB88_PIO: mb88.pio = uint8_t(v); break;
		case CPUINFO_INT_REGISTER + MB88_TH: mb88.TH = uint8_t(v & 0x0f); break;
		case CPUINFO_INT_REGISTER + MB88_TL: mb88.TL = uint8_t(v & 0x0f); break;
		case CPUINFO_INT_REGISTER + MB88_SB: mb88.SB = uint8_t(v & 0x0f); break;
		default: break;
	}
}

void mb88_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(mb88_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 1; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 2; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 3; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 11; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 7; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 3; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;

		case CPUINFO_INT_INPUT_STATE + MB88_IRQ_LINE: info->i = mb88.pending_interrupt != 0 ? 1 : 0; break;
		case CPUINFO_INT_SP: info->i = mb88.SI; break;
		case CPUINFO_INT_PC: info->i = mb88.PA * 64 + mb88.PC; break;
		case CPUINFO_INT_REGISTER + MB88_PC: info->i = mb88.PC; break;
		case CPUINFO_INT_REGISTER + MB88_PA: info->i = mb88.PA; break;
		case CPUINFO_INT_REGISTER + MB88_FLAGS: info->i = flags_value(); break;
		case CPUINFO_INT_REGISTER + MB88_SI: info->i = mb88.SI; break;
		case CPUINFO_INT_REGISTER + MB88_A: info->i = mb88.A; break;
		case CPUINFO_INT_REGISTER + MB88_X: info->i = mb88.X; break;
		case CPUINFO_INT_REGISTER + MB88_Y: info->i = mb88.Y; break;
		case CPUINFO_INT_REGISTER + MB88_PIO: info->i = mb88.pio; break;
		case CPUINFO_INT_REGISTER + MB88_TH: info->i = mb88.TH; break;
		case CPUINFO_INT_REGISTER + MB88_TL: info->i = mb88.TL; break;
		case CPUINFO_INT_REGISTER + MB88_SB: info->i = mb88.SB; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(mb88_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(mb88_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(mb88_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(mb88_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(mb88_reset); break;
		case CPUINFO_PTR_EXIT: info->f = nullptr; break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(mb88_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &mb88_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("MB88xx"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Fujitsu MB88xx"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/mb88xx/mb88xx.cpp"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
				flags_text(info->s);
			break;
		case CPUINFO_STR_REGISTER + MB88_PC: cpuinfo_set_text(info, "PC:%02X", mb88.PC); break;
		case CPUINFO_STR_REGISTER + MB88_PA: cpuinfo_set_text(info, "PA:%02X", mb88.PA); break;
		case CPUINFO_STR_REGISTER + MB88_FLAGS:
			if (info->s != nullptr)
			{
				memcpy(info->s, "FL:", 3);
				flags_text(info->s + 3);
			}
			break;
		case CPUINFO_STR_REGISTER + MB88_SI: cpuinfo_set_text(info, "SI:%1X", mb88.SI); break;
		case CPUINFO_STR_REGISTER + MB88_A: cpuinfo_set_text(info, "A:%1X", mb88.A); break;
		case CPUINFO_STR_REGISTER + MB88_X: cpuinfo_set_text(info, "X:%1X", mb88.X); break;
		case CPUINFO_STR_REGISTER + MB88_Y: cpuinfo_set_text(info, "Y:%1X", mb88.Y); break;
		case CPUINFO_STR_REGISTER + MB88_PIO: cpuinfo_set_text(info, "PIO:%02X", mb88.pio); break;
		case CPUINFO_STR_REGISTER + MB88_TH: cpuinfo_set_text(info, "TH:%1X", mb88.TH); break;
		case CPUINFO_STR_REGISTER + MB88_TL: cpuinfo_set_text(info, "TL:%1X", mb88.TL); break;
		case CPUINFO_STR_REGISTER + MB88_SB: cpuinfo_set_text(info, "SB:%1X", mb88.SB); break;
		default: break;
	}
}

namespace {

// The four types: name and, for the MB8843 and MB8844, the narrower program and data spaces.
template<int NAME, bool NARROW> void mb88_variant_info(uint32_t state, cpu_info_value *info)
{
	static const char *const names[] = { "MB8841", "MB8842", "MB8843", "MB8844" };
	switch (state)
	{
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = NARROW ? 10 : 11; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = NARROW ? 6 : 7; break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>(names[NAME]); break;
		default: mb88_get_info(state, info); break;
	}
}

}   // anonymous namespace

void mb8841_get_info(uint32_t state, cpu_info_value *info) { mb88_variant_info<0, false>(state, info); }
void mb8842_get_info(uint32_t state, cpu_info_value *info) { mb88_variant_info<1, false>(state, info); }
void mb8843_get_info(uint32_t state, cpu_info_value *info) { mb88_variant_info<2, true>(state, info); }
void mb8844_get_info(uint32_t state, cpu_info_value *info) { mb88_variant_info<3, true>(state, info); }

CPU_TYPE_REGISTRATION(CPU_MB8841, mb8841_get_info);
CPU_TYPE_REGISTRATION(CPU_MB8842, mb8842_get_info);
CPU_TYPE_REGISTRATION(CPU_MB8843, mb8843_get_info);
CPU_TYPE_REGISTRATION(CPU_MB8844, mb8844_get_info);
