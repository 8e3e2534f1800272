// PIC16C5x core. The record of the running chip is live in the core; the CPU interface
// swaps records between chips. Register file addresses 0-7 are kept in the record, the
// rest of the file is the data space; the ports and the T0 pin are the I/O space.
#include "pic16c5x.h"

#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "memory.h"
#include "state.h"

int pic16c5x_cycles_left;

namespace {

pic16c5x_context R;
uint16_t pending_config;   // the configuration word drivers set, for the next reset
int op_cycles;             // cycles of the instruction being executed

enum : uint8_t { F_INDIRECT, F_TMR0, F_PCL, F_STATUS, F_FSR, F_PORTA, F_PORTB, F_PORTC };
enum : uint8_t { PA_BITS = 0xe0, TO_FLAG = 0x10, PD_FLAG = 0x08, Z_FLAG = 0x04, DC_FLAG = 0x02, C_FLAG = 0x01 };
enum : uint8_t { T0CS = 0x20, T0SE = 0x10, PSA = 0x08, PS = 0x07 };

constexpr uint16_t WDT_PERIOD = 18000;

const char credits[] = "PIC16C5x microcontroller core: 12-bit instruction words, banked register file, "
                       "TMR0, prescaler and watchdog.";

MEMORY_INLINE uint8_t &status() { return R.file[F_STATUS]; }
MEMORY_INLINE unsigned f_field() { return R.opcode & 0x1f; }
MEMORY_INLINE bool d_field() { return (R.opcode & 0x20) != 0; }
MEMORY_INLINE uint8_t bit_field() { return uint8_t(1u << ((R.opcode >> 5) & 7)); }
MEMORY_INLINE uint8_t k_field() { return uint8_t(R.opcode); }

bool has_port_c() { return R.picmodel == 0x16C55 || R.picmodel == 0x16C57; }
bool banked() { return R.picmodel == 0x16C57 || R.picmodel == 0x16C58; }

// A chip sleeps from SLEEP (PD clear, TO set) until a watchdog time-out clears TO.
MEMORY_INLINE bool asleep() { return (status() & (PD_FLAG | TO_FLAG)) == TO_FLAG; }

MEMORY_INLINE void set_z() { status() = (R.ALU == 0) ? uint8_t(status() | Z_FLAG) : uint8_t(status() & ~Z_FLAG); }
MEMORY_INLINE void set_flag(uint8_t flag, bool on) { status() = on ? uint8_t(status() | flag) : uint8_t(status() & ~flag); }

// Addresses 0x00-0x0f of every bank are the same registers.
MEMORY_INLINE unsigned fold(unsigned address) { return (address & 0x10) ? address : (address & 0x0f); }

unsigned file_address(unsigned f)
{
	if (banked())
		f |= R.file[F_FSR] & 0x60;
	return fold(f);
}

uint8_t port_read(uint32_t port, uint8_t latch, uint8_t tris) { return uint8_t((io_read_byte_8(port) & tris) | (latch & ~tris)); }

uint8_t read_file(unsigned f)
{
	const unsigned address = file_address(f);
	switch (address)
	{
		case F_INDIRECT:
		{
			unsigned target = R.file[F_FSR] & R.picRAMmask;
			if (target == 0)
				return 0;
			target = fold(target);
			return (target < 8) ? R.file[target] : data_read_byte_8(target);
		}
		case F_TMR0: case F_PCL: case F_STATUS: return R.file[address];
		case F_FSR: return uint8_t(R.file[F_FSR] | uint8_t(~R.picRAMmask));
		case F_PORTA: return port_read(PIC16C5x_PORTA, R.file[F_PORTA], R.TRISA) & 0x0f;
		case F_PORTB: return port_read(PIC16C5x_PORTB, R.file[F_PORTB], R.TRISB);
		case F_PORTC: return has_port_c() ? port_read(PIC16C5x_PORTC, R.file[F_PORTC], R.TRISC) : R.file[F_PORTC];
		default: return data_read_byte_8(address);
	}
}

void write_file(unsigned f, uint8_t data)
{
	const unsigned address = file_address(f);
	switch (address)
	{
		case F_INDIRECT:
		{
			unsigned target = R.file[F_FSR] & R.picRAMmask;
			if (target == 0)
				return;
			target = fold(target);
			if (target < 8)
				R.file[target] = data;
			else
				data_write_byte_8(target, data);
			break;
		}
		case F_TMR0:
			R.delay_timer = 2;
			R.file[F_TMR0] = data;
			if (!(R.OPTION & PSA))
				R.prescaler = 0;
			break;
		case F_PCL:
			R.file[F_PCL] = data;
			R.PC = uint16_t(((status() & PA_BITS) << 4) | data);
			break;
		case F_STATUS: status() = uint8_t((status() & 0x1f) | (data & PA_BITS)); break;
		case F_FSR: R.file[F_FSR] = uint8_t(data | uint8_t(~R.picRAMmask)); break;
		case F_PORTA:
			io_write_byte_8(PIC16C5x_PORTA, uint8_t(data & 0x0f & ~R.TRISA));
			R.file[F_PORTA] = data & 0x0f;
			break;
		case F_PORTB:
			io_write_byte_8(PIC16C5x_PORTB, uint8_t(data & ~R.TRISB));
			R.file[F_PORTB] = data;
			break;
		case F_PORTC:
			if (has_port_c())
				io_write_byte_8(PIC16C5x_PORTC, uint8_t(data & ~R.TRISC));
			R.file[F_PORTC] = data;
			break;
		default: data_write_byte_8(address, data); break;
	}
}

// d = 0: W; d = 1: the file register.
MEMORY_INLINE void store_result(uint8_t value)
{
	if (d_field())
		write_file(f_field(), value);
	else
		R.W = value;
}

MEMORY_INLINE void skip()
{
	R.PC++;
	R.file[F_PCL] = uint8_t(R.PC);
	op_cycles += 1;
}

/***************************************************************************
    Resets
***************************************************************************/

void common_reset()
{
	R.PC = uint16_t(R.reset_vector);
	R.CONFIG = pending_config;
	R.TRISA = R.TRISB = R.TRISC = 0xff;
	R.OPTION = 0x3f;
	R.file[F_PCL] = 0xff;
	R.file[F_FSR] |= uint8_t(~R.picRAMmask);
	R.file[F_PORTA] &= 0x0f;
	R.prescaler = 0;
	R.delay_timer = 0;
	R.old_T0 = 0;
	op_cycles = 0;
	memory_set_opbase(offs_t(R.PC) << 1);
}

// TO and the page bits clear; PD, Z, DC and C as they were. Charges the instruction
// during which the time-out came no cycles.
void watchdog_reset()
{
	status() &= 0x0f;
	common_reset();
}

struct model_info
{
	int32_t model;
	uint8_t ram_mask;
	int32_t reset_vector;
};

constexpr model_info models[5] = {
	{ 0x16C54, 0x1f, 0x1ff }, { 0x16C55, 0x1f, 0x1ff }, { 0x16C56, 0x1f, 0x3ff }, { 0x16C57, 0x7f, 0x7ff }, { 0x16C58, 0x7f, 0x7ff },
};

template <int N>
void power_on_reset()
{
	R.picmodel = models[N].model;
	R.picRAMmask = models[N].ram_mask;
	R.reset_vector = models[N].reset_vector;
	status() = TO_FLAG | PD_FLAG;
	common_reset();
}

/***************************************************************************
    Timer and watchdog
***************************************************************************/

void count_tmr0(int counts)
{
	if (R.OPTION & PSA)
		R.file[F_TMR0] = uint8_t(R.file[F_TMR0] + counts);
	else
	{
		const unsigned ratio = 2u << (R.OPTION & PS);
		unsigned prescaler = R.prescaler + unsigned(counts);
		if (prescaler >= ratio)
		{
			R.file[F_TMR0] = uint8_t(R.file[F_TMR0] + prescaler / ratio);
			prescaler %= ratio;
		}
		R.prescaler = uint16_t(prescaler);
	}
}

void update_tmr0()
{
	if (R.OPTION & T0CS)
	{
		// the T0 pin: T0SE set counts falling edges, clear rising ones
		const uint8_t sample = io_read_byte_8(PIC16C5x_T0);
		const bool edge = (R.OPTION & T0SE) ? (sample < R.old_T0) : (sample > R.old_T0);
		R.old_T0 = sample;
		if (edge)
			count_tmr0(1);
	}
	else if (R.delay_timer > 0)
		R.delay_timer--;
	else
		count_tmr0(op_cycles);
}

// The watchdog runs from 17999 down to 0; a period is 18000 counts. SLEEP and CLRWDT
// hold it for their own step; while the chip sleeps it keeps counting, so a time-out
// wakes the chip through the watchdog reset.
void watchdog_tick(int counts, bool sleeping)
{
	const uint32_t word = R.opcode & 0xffff;
	if (!sleeping && (word == 0x003 || word == 0x004))
		return;
	const uint16_t old = R.WDT;
	uint16_t now = uint16_t(R.WDT - counts);
	if (now >= WDT_PERIOD)
		now = uint16_t(now + WDT_PERIOD);
	R.WDT = now;
	if ((old != 0 && now > old) || now == 0)
	{
		if (R.OPTION & PSA)
		{
			R.prescaler++;
			if (R.prescaler < (1u << (R.OPTION & PS)))
				return;
		}
		watchdog_reset();
	}
}

/***************************************************************************
    Instructions
***************************************************************************/

void op_illegal()
{
	logerror("PIC16C5x:  PC=%03x,  Illegal opcode = %04x\n", unsigned(uint16_t(R.PC - 1)), unsigned(R.opcode & 0xffff));
}

void op_nop() {}
void op_option() { R.OPTION = R.W & 0x3f; }

void op_sleep()
{
	if (R.CONFIG & 0x04)
	{
		R.WDT = 0;
		if (R.OPTION & PSA)
			R.prescaler = 0;
	}
	status() = uint8_t((status() & ~PD_FLAG) | TO_FLAG);
}

void op_clrwdt()
{
	R.WDT = 0;
	if (R.OPTION & PSA)
		R.prescaler = 0;
	status() |= TO_FLAG | PD_FLAG;
}

// TRIS 5/6/7: a changed direction latch re-drives the port with its outputs.
template <int PORT>
void op_tris()
{
	uint8_t &tris = (PORT == 0) ? R.TRISA : (PORT == 1) ? R.TRISB : R.TRISC;
	if (tris == R.W)
		return;
	tris = R.W;
	uint8_t out = uint8_t(R.file[F_PORTA + PORT] & ~tris);
	if (PORT == 0)
		out &= 0x0f;
	io_write_byte_8(PIC16C5x_PORTA + PORT, out);
}

void op_movwf() { write_file(f_field(), R.W); }
void op_clrw() { R.W = 0; status() |= Z_FLAG; }
void op_clrf() { write_file(f_field(), 0); status() |= Z_FLAG; }

void op_subwf()
{
	const uint8_t operand = read_file(f_field());
	R.old_data = int8_t(operand);
	R.ALU = uint8_t(operand - R.W);
	store_result(R.ALU);
	set_z();
	set_flag(C_FLAG, !(R.ALU > operand));
	set_flag(DC_FLAG, !((operand & 0x0f) < (R.ALU & 0x0f)));
}

void op_addwf()
{
	const uint8_t operand = read_file(f_field());
	R.old_data = int8_t(operand);
	R.ALU = uint8_t(operand + R.W);
	store_result(R.ALU);
	set_z();
	set_flag(C_FLAG, R.ALU < operand);
	set_flag(DC_FLAG, (operand & 0x0f) > (R.ALU & 0x0f));
}

// The one-operand and logic instructions: ALU from the operand, stored, Z set.
enum class unary { dec, inc, ior, andw, xorw, mov, com };

template <unary OP>
void op_unary()
{
	const uint8_t operand = read_file(f_field());
	switch (OP)
	{
		case unary::dec: R.ALU = uint8_t(operand - 1); break;
		case unary::inc: R.ALU = uint8_t(operand + 1); break;
		case unary::ior: R.ALU = operand | R.W; break;
		case unary::andw: R.ALU = operand & R.W; break;
		case unary::xorw: R.ALU = operand ^ R.W; break;
		case unary::mov: R.ALU = operand; break;
		case unary::com: R.ALU = uint8_t(~operand); break;
	}
	store_result(R.ALU);
	set_z();
}

template <int STEP>
void op_stepfsz()
{
	R.ALU = uint8_t(read_file(f_field()) + STEP);
	store_result(R.ALU);
	if (R.ALU == 0)
		skip();
}

// RRF, RLF and SWAPF read their source twice (a port is read from its pins twice).
void op_rrf()
{
	const uint8_t operand = read_file(f_field());
	R.ALU = uint8_t((operand >> 1) | ((status() & C_FLAG) ? 0x80 : 0));
	set_flag(C_FLAG, (read_file(f_field()) & 0x01) != 0);
	store_result(R.ALU);
}

void op_rlf()
{
	const uint8_t operand = read_file(f_field());
	R.ALU = uint8_t((operand << 1) | ((status() & C_FLAG) ? 0x01 : 0));
	set_flag(C_FLAG, (read_file(f_field()) & 0x80) != 0);
	store_result(R.ALU);
}

void op_swapf()
{
	const uint8_t low = read_file(f_field()) & 0x0f;
	R.ALU = uint8_t((low << 4) | (read_file(f_field()) >> 4));
	store_result(R.ALU);
}

void op_bcf()
{
	R.ALU = uint8_t(read_file(f_field()) & ~bit_field());
	write_file(f_field(), R.ALU);
}

void op_bsf()
{
	R.ALU = uint8_t(read_file(f_field()) | bit_field());
	write_file(f_field(), R.ALU);
}

template <bool SKIP_WHEN_SET>
void op_btfs()
{
	if (((read_file(f_field()) & bit_field()) != 0) == SKIP_WHEN_SET)
		skip();
}

void op_movlw() { R.W = k_field(); }

template <unary OP>
void op_literal()
{
	switch (OP)
	{
		case unary::ior: R.ALU = k_field() | R.W; break;
		case unary::andw: R.ALU = k_field() & R.W; break;
		default: R.ALU = k_field() ^ R.W; break;
	}
	R.W = R.ALU;
	set_z();
}

void op_retlw()
{
	R.PC = R.STACK[1] & 0x7ff;
	R.file[F_PCL] = uint8_t(R.PC);
	R.W = k_field();
	R.STACK[1] = R.STACK[0];
}

void op_call()
{
	R.STACK[0] = R.STACK[1];
	R.STACK[1] = R.PC & 0x7ff;
	R.file[F_PCL] = k_field();
	R.PC = uint16_t(((status() & 0x60) << 4) | k_field());
}

void op_goto()
{
	const unsigned k = R.opcode & 0x1ff;
	R.PC = uint16_t(((status() & 0x60) << 4) | k);
	R.file[F_PCL] = uint8_t(k);
}

/***************************************************************************
    Dispatch: words 0x000-0x00f by bits 3-0, the rest by bits 11-4. An illegal
    word costs one cycle, so memory full of them still ends a slice.
***************************************************************************/

struct opcode_entry
{
	void (*handler)();
	uint8_t cycles;
};

constexpr opcode_entry short_table[16] = {
	{ op_nop, 1 }, { op_illegal, 1 }, { op_option, 1 }, { op_sleep, 1 },
	{ op_clrwdt, 1 }, { op_tris<0>, 1 }, { op_tris<1>, 1 }, { op_tris<2>, 1 },
	{ op_illegal, 1 }, { op_illegal, 1 }, { op_illegal, 1 }, { op_illegal, 1 },
	{ op_illegal, 1 }, { op_illegal, 1 }, { op_illegal, 1 }, { op_illegal, 1 },
};

constexpr opcode_entry main_entry(unsigned i)
{
	// i = bits 11-4 of the word
	if (i >= 0xf0) return { op_literal<unary::xorw>, 1 };
	if (i >= 0xe0) return { op_literal<unary::andw>, 1 };
	if (i >= 0xd0) return { op_literal<unary::ior>, 1 };
	if (i >= 0xc0) return { op_movlw, 1 };
	if (i >= 0xa0) return { op_goto, 2 };
	if (i >= 0x90) return { op_call, 2 };
	if (i >= 0x80) return { op_retlw, 2 };
	if (i >= 0x70) return { op_btfs<true>, 1 };
	if (i >= 0x60) return { op_btfs<false>, 1 };
	if (i >= 0x50) return { op_bsf, 1 };
	if (i >= 0x40) return { op_bcf, 1 };
	switch (i >> 2)
	{
		case 0x0: return (i >= 0x02) ? opcode_entry{ op_movwf, 1 } : opcode_entry{ op_illegal, 1 };
		case 0x1: return (i == 0x04) ? opcode_entry{ op_clrw, 1 } : (i == 0x05) ? opcode_entry{ op_illegal, 1 } : opcode_entry{ op_clrf, 1 };
		case 0x2: return { op_subwf, 1 };
		case 0x3: return { op_unary<unary::dec>, 1 };
		case 0x4: return { op_unary<unary::ior>, 1 };
		case 0x5: return { op_unary<unary::andw>, 1 };
		case 0x6: return { op_unary<unary::xorw>, 1 };
		case 0x7: return { op_addwf, 1 };
		case 0x8: return { op_unary<unary::mov>, 1 };
		case 0x9: return { op_unary<unary::com>, 1 };
		case 0xa: return { op_unary<unary::inc>, 1 };
		case 0xb: return { op_stepfsz<-1>, 1 };
		case 0xc: return { op_rrf, 1 };
		case 0xd: return { op_rlf, 1 };
		case 0xe: return { op_swapf, 1 };
		default: return { op_stepfsz<1>, 1 };
	}
}

struct main_table_type
{
	opcode_entry entries[256];
	constexpr main_table_type() : entries()
	{
		for (unsigned i = 0; i < 256; i++)
			entries[i] = main_entry(i);
	}
};

constexpr main_table_type main_table;

/***************************************************************************
    CPU interface
***************************************************************************/

void pic16c5x_init(int index, int, const void *, cpu_irq_callback)
{
	memset(&R, 0, sizeof(R));
	const char *m = "pic16C5x";
	struct item { const char *name; void *data; uint32_t size; };
	const item items[] = {
		{ "old_data", &R.old_data, 1 }, { "R.W", &R.W, 1 }, { "R.ALU", &R.ALU, 1 }, { "R.OPTION", &R.OPTION, 1 },
		{ "R.TMR0", &R.file[F_TMR0], 1 }, { "R.PCL", &R.file[F_PCL], 1 }, { "R.STATUS", &R.file[F_STATUS], 1 },
		{ "R.FSR", &R.file[F_FSR], 1 }, { "R.PORTA", &R.file[F_PORTA], 1 }, { "R.PORTB", &R.file[F_PORTB], 1 },
		{ "R.PORTC", &R.file[F_PORTC], 1 }, { "R.TRISA", &R.TRISA, 1 }, { "R.TRISB", &R.TRISB, 1 },
		{ "R.TRISC", &R.TRISC, 1 }, { "old_T0", &R.old_T0, 1 }, { "picRAMmask", &R.picRAMmask, 1 },
		{ "R.WDT", &R.WDT, 2 }, { "R.prescaler", &R.prescaler, 2 }, { "R.STACK[0]", &R.STACK[0], 2 },
		{ "R.STACK[1]", &R.STACK[1], 2 }, { "R.PC", &R.PC, 2 }, { "R.PREVPC", &R.PREVPC, 2 }, { "R.CONFIG", &R.CONFIG, 2 },
		{ "R.opcode.d", &R.opcode, 4 }, { "delay_timer", &R.delay_timer, 4 }, { "picmodel", &R.picmodel, 4 },
		{ "pic16C5x_reset_vector", &R.reset_vector, 4 },
	};
	for (const item &i : items)
		state_save_register_memory(m, index, i.name, i.data, i.size, 1);
}

void pic16c5x_exit() {}

void pic16c5x_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &R, sizeof(R));
}

void pic16c5x_set_context(void *src)
{
	if (src == nullptr)
		return;
	memcpy(&R, src, sizeof(R));
	memory_set_opbase(offs_t(R.PC) << 1);
}

int pic16c5x_execute(int cycles)
{
	pic16c5x_cycles_left = cycles;
	do
	{
		if (asleep())
		{
			op_cycles = 1;
			if (R.CONFIG & 0x04)
				watchdog_tick(1, true);
		}
		else
		{
			R.PREVPC = R.PC;
			R.opcode = opcode_read16(offs_t(R.PC) << 1);
			R.PC++;
			R.file[F_PCL]++;
			const opcode_entry &entry = (R.opcode & 0xff0) == 0 ? short_table[R.opcode & 0x0f] : main_table.entries[(R.opcode >> 4) & 0xff];
			op_cycles = entry.cycles;
			entry.handler();
			update_tmr0();
			if (R.CONFIG & 0x04)
				watchdog_tick(op_cycles, false);
		}
		pic16c5x_cycles_left -= op_cycles;
	} while (pic16c5x_cycles_left > 0);
	return cycles - pic16c5x_cycles_left;
}

void pic16c5x_set_info(uint32_t state, cpu_info_value *info)
{
	const uint8_t b = uint8_t(info->i);
	const uint16_t w = uint16_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_SP: case CPUINFO_INT_REGISTER + PIC16C5x_STK1: R.STACK[1] = w; break;
		case CPUINFO_INT_PC: case CPUINFO_INT_REGISTER + PIC16C5x_PC:
			R.PC = w;
			R.file[F_PCL] = uint8_t(w);
			memory_set_opbase(offs_t(R.PC) << 1);
			break;
		case CPUINFO_INT_REGISTER + PIC16C5x_STK0: R.STACK[0] = w; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_FSR: R.file[F_FSR] = b & R.picRAMmask; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_W: R.W = b; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_ALU: R.ALU = b; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_STR: status() = b; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_OPT: R.OPTION = b; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_TMR0: R.file[F_TMR0] = b; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_PRTA: R.file[F_PORTA] = b; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_PRTB: R.file[F_PORTB] = b; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_PRTC: R.file[F_PORTC] = b; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_WDT: R.WDT = w; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_PSCL: R.prescaler = w; break;
		default: break;
	}
}

void pic16c5x_flags(char *text)
{
	const uint8_t s = status();
	snprintf(text, CPUINTRF_TEMP_STRING_SIZE, "%01x%c%c%c%c%c %c%c%c%03x", s >> 5, (s & TO_FLAG) ? '.' : 'O',
	         (s & PD_FLAG) ? 'P' : 'D', (s & Z_FLAG) ? 'Z' : '.', (s & DC_FLAG) ? 'c' : 'b', (s & C_FLAG) ? 'C' : 'B',
	         (R.OPTION & T0CS) ? 'C' : 'T', (R.OPTION & T0SE) ? 'N' : 'P', (R.OPTION & PSA) ? 'W' : 'T',
	         (R.OPTION & PSA) ? (1u << (R.OPTION & PS)) : (2u << (R.OPTION & PS)));
}

void pic16c5x_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(pic16c5x_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 0; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 4; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 2; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 2; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 10; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 9; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 5; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 5; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM: info->i = -1; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = R.STACK[1]; break;
		case CPUINFO_INT_PC: info->i = R.PC; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = R.PREVPC; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_PC: info->i = R.PC; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_STK0: info->i = R.STACK[0]; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_STK1: info->i = R.STACK[1]; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_FSR: info->i = R.file[F_FSR] & R.picRAMmask; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_W: info->i = R.W; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_ALU: info->i = R.ALU; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_STR: info->i = status(); break;
		case CPUINFO_INT_REGISTER + PIC16C5x_OPT: info->i = R.OPTION; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_TMR0: info->i = R.file[F_TMR0]; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_PRTA: info->i = R.file[F_PORTA]; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_PRTB: info->i = R.file[F_PORTB]; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_PRTC: info->i = R.file[F_PORTC]; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_WDT: info->i = R.WDT; break;
		case CPUINFO_INT_REGISTER + PIC16C5x_PSCL: info->i = R.prescaler; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(pic16c5x_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(pic16c5x_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(pic16c5x_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(pic16c5x_init); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(pic16c5x_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(pic16c5x_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &pic16c5x_cycles_left; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("PIC16C5x"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Microchip"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.12"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/pic16c5x/pic16c5x.cpp"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
				pic16c5x_flags(info->s);
			break;
		case CPUINFO_STR_REGISTER + PIC16C5x_PC: cpuinfo_set_text(info, "PC:%03X", R.PC); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_STK0: cpuinfo_set_text(info, "STK0:%03X", R.STACK[0]); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_STK1: cpuinfo_set_text(info, "STK1:%03X", R.STACK[1]); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_FSR: cpuinfo_set_text(info, "FSR:%02X", R.file[F_FSR] & R.picRAMmask); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_W: cpuinfo_set_text(info, "W:%02X", R.W); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_ALU: cpuinfo_set_text(info, "ALU:%02X", R.ALU); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_STR: cpuinfo_set_text(info, "STR:%02X", status()); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_OPT: cpuinfo_set_text(info, "OPT:%02X", R.OPTION); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_TMR0: cpuinfo_set_text(info, "TMR:%02X", R.file[F_TMR0]); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_PRTA: cpuinfo_set_text(info, "PRTA:%01X", R.file[F_PORTA] & 0x0f); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_PRTB: cpuinfo_set_text(info, "PRTB:%02X", R.file[F_PORTB]); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_PRTC: cpuinfo_set_text(info, "PRTC:%02X", R.file[F_PORTC]); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_WDT: cpuinfo_set_text(info, "WDT:%04X", R.WDT); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_TRSA: cpuinfo_set_text(info, "TRSA:%01X", R.TRISA & 0x0f); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_TRSB: cpuinfo_set_text(info, "TRSB:%02X", R.TRISB); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_TRSC: cpuinfo_set_text(info, "TRSC:%02X", R.TRISC); break;
		case CPUINFO_STR_REGISTER + PIC16C5x_PSCL:
			if (info->s != nullptr)
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "PSCL:%c%02X", (R.OPTION & PSA) ? 'W' : 'T', R.prescaler);
			break;
		default: break;
	}
}

// The internal maps of the five models: program ROM in words, data RAM in bytes.
ADDRESS_MAP_START(pic16c5x_rom_9, ADDRESS_SPACE_PROGRAM, 16)
	AM_RANGE(0x000, 0x1ff) AM_READ(MRA16_ROM)
ADDRESS_MAP_END

ADDRESS_MAP_START(pic16c5x_rom_10, ADDRESS_SPACE_PROGRAM, 16)
	AM_RANGE(0x000, 0x3ff) AM_READ(MRA16_ROM)
ADDRESS_MAP_END

ADDRESS_MAP_START(pic16c5x_rom_11, ADDRESS_SPACE_PROGRAM, 16)
	AM_RANGE(0x000, 0x7ff) AM_READ(MRA16_ROM)
ADDRESS_MAP_END

ADDRESS_MAP_START(pic16c5x_ram_5, ADDRESS_SPACE_DATA, 8)
	AM_RANGE(0x00, 0x1f) AM_READWRITE(MRA8_RAM, MWA8_RAM)
ADDRESS_MAP_END

ADDRESS_MAP_START(pic16c5x_ram_7, ADDRESS_SPACE_DATA, 8)
	AM_RANGE(0x00, 0x1f) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x30, 0x3f) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x50, 0x5f) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x70, 0x7f) AM_READWRITE(MRA8_RAM, MWA8_RAM)
ADDRESS_MAP_END

// One model's answers; everything else is the common info function's.
template <int N>
void model_get_info(uint32_t state, cpu_info_value *info)
{
	static const char *const names[5] = { "PIC16C54", "PIC16C55", "PIC16C56", "PIC16C57", "PIC16C58" };
	switch (state)
	{
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = (N <= 1) ? 9 : (N == 2) ? 10 : 11; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = (N >= 3) ? 7 : 5; break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(power_on_reset<N>); break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_PROGRAM:
			info->f = (N <= 1) ? cpuinfo_fct(construct_map_pic16c5x_rom_9) : (N == 2) ? cpuinfo_fct(construct_map_pic16c5x_rom_10)
			                                                                         : cpuinfo_fct(construct_map_pic16c5x_rom_11);
			break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_DATA:
			info->f = (N >= 3) ? cpuinfo_fct(construct_map_pic16c5x_ram_7) : cpuinfo_fct(construct_map_pic16c5x_ram_5);
			break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>(names[N]); break;
		default: pic16c5x_get_info(state, info); break;
	}
}

}   // anonymous namespace

void pic16c5x_set_config(int data)
{
	logerror("Writing %04x to the PIC16C5x config register\n", unsigned(data));
	pending_config = uint16_t(data & 0xfff);
}

void pic16C54_get_info(uint32_t state, cpu_info_value *info) { model_get_info<0>(state, info); }
void pic16C55_get_info(uint32_t state, cpu_info_value *info) { model_get_info<1>(state, info); }
void pic16C56_get_info(uint32_t state, cpu_info_value *info) { model_get_info<2>(state, info); }
void pic16C57_get_info(uint32_t state, cpu_info_value *info) { model_get_info<3>(state, info); }
void pic16C58_get_info(uint32_t state, cpu_info_value *info) { model_get_info<4>(state, info); }

CPU_TYPE_REGISTRATION(CPU_PIC16C54, pic16C54_get_info);
CPU_TYPE_REGISTRATION(CPU_PIC16C55, pic16C55_get_info);
CPU_TYPE_REGISTRATION(CPU_PIC16C56, pic16C56_get_info);
CPU_TYPE_REGISTRATION(CPU_PIC16C57, pic16C57_get_info);
CPU_TYPE_REGISTRATION(CPU_PIC16C58, pic16C58_get_info);
