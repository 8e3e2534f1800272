// MCS-51 CPU core. The record of the running CPU is live in the core; the CPU
// interface swaps records between CPUs. Timers and the transmitter advance once per
// instruction by the clocks of the previous one; the interrupt scan runs after every
// instruction and when an external line changes.
#include "i8051.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "memory.h"
#include "state.h"

int32_t i8051_icount;

namespace {

i8051_context C;

// Callbacks set by a driver, taken by the next reset of an MCS-51 CPU.
i8051_serial_tx_func pending_tx;
i8051_serial_rx_func pending_rx;
i8051_eram_address_func pending_eram;

const char credits[] = "MCS-51 core by the kivo developers";

enum : uint8_t { CY = 0x80, AC = 0x40, OV = 0x04, P = 0x01 };
enum : uint8_t { TF1 = 0x80, TR1 = 0x40, TF0 = 0x20, TR0 = 0x10, IE1 = 0x08, IT1 = 0x04, IE0 = 0x02, IT0 = 0x01 };
enum : uint8_t { TF2 = 0x80, EXF2 = 0x40, RCLK = 0x20, TCLK = 0x10, TR2 = 0x04, CT2 = 0x02, CPRL2 = 0x01 };
enum : uint8_t { TI = 0x02, RI = 0x01, REN = 0x10 };
enum : uint8_t { EA = 0x80, ET2 = 0x20, ES = 0x10, ET1 = 0x08, EX1 = 0x04, ET0 = 0x02, EX0 = 0x01 };

// Machine cycles by row: x0-x5 single opcodes, x6-x7 the @Ri forms, x8-xF the Rn forms.
constexpr uint8_t row_cycles[16][7] = {
	{ 1, 2, 2, 1, 1, 1, 1 }, { 2, 2, 2, 1, 1, 1, 1 }, { 2, 2, 2, 1, 1, 1, 1 }, { 2, 2, 2, 1, 1, 1, 1 },
	{ 2, 2, 1, 2, 1, 1, 1 }, { 2, 2, 1, 2, 1, 1, 1 }, { 2, 2, 1, 2, 1, 1, 1 }, { 2, 2, 2, 2, 1, 2, 1 },
	{ 2, 2, 2, 2, 4, 2, 2 }, { 2, 2, 2, 2, 1, 1, 1 }, { 2, 2, 1, 2, 4, 1, 2 }, { 2, 2, 1, 1, 2, 2, 2 },
	{ 2, 2, 1, 1, 1, 1, 1 }, { 2, 2, 1, 1, 1, 2, 1 }, { 2, 2, 2, 2, 1, 1, 1 }, { 2, 2, 2, 2, 1, 1, 1 },
};
constexpr uint8_t row_cycles_rn[16] = { 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, 1, 2, 1, 1 };

constexpr std::array<uint8_t, 256> cycle_table = [] {
	std::array<uint8_t, 256> t{};
	for (int op = 0; op < 256; op++)
	{
		const int row = op >> 4, col = op & 15;
		const int mc = col < 6 ? row_cycles[row][col] : col < 8 ? row_cycles[row][6] : row_cycles_rn[row];
		t[op] = uint8_t(12 * mc);
	}
	return t;
}();

MEMORY_INLINE uint8_t parity(uint8_t v)
{
	v ^= v >> 4;
	v ^= v >> 2;
	v ^= v >> 1;
	return v & 1;
}

MEMORY_INLINE uint8_t &rn(int n) { return C.int_ram[(C.psw & 0x18) + n]; }
MEMORY_INLINE void set_acc(uint8_t v)
{
	C.acc = v;
	C.psw = uint8_t((C.psw & ~P) | parity(v));
}
MEMORY_INLINE void set_cy(bool v) { C.psw = uint8_t(v ? (C.psw | CY) : (C.psw & ~CY)); }
MEMORY_INLINE uint16_t dptr() { return uint16_t(C.dph << 8 | C.dpl); }

void start_transmit(uint8_t value)
{
	C.tx.tx_busy = 1;
	C.tx.tx_byte = value;
	switch (C.scon >> 6)
	{
		case 0: C.tx.tx_mode = 0; C.tx.tx_bits_left = 10; C.tx.tx_bit_clocks = 0; break;
		case 1: C.tx.tx_mode = 1; C.tx.tx_bits_left = 10; break;
		default: break;
	}
}

MEMORY_INLINE uint8_t port_read(int port, uint8_t latch) { return C.rwm ? latch : io_read_byte_8(port); }
MEMORY_INLINE void port_write(int port, uint8_t &latch, uint8_t value)
{
	latch = value;
	io_write_byte_8(port, value);
}

uint8_t sfr_read(uint8_t a)
{
	switch (a)
	{
		case 0x80: return port_read(0, C.po);
		case 0x81: return C.sp;
		case 0x82: return C.dpl;
		case 0x83: return C.dph;
		case 0x87: return C.pcon;
		case 0x88: return C.tcon;
		case 0x89: return C.tmod;
		case 0x8A: return C.tl0;
		case 0x8B: return C.tl1;
		case 0x8C: return C.th0;
		case 0x8D: return C.th1;
		case 0x90: return port_read(1, C.p1);
		case 0x98: return C.scon;
		case 0x99: return C.sbuf;
		case 0xA0: return port_read(2, C.p2);
		case 0xA8: return C.ie;
		case 0xB0: return port_read(3, C.p3);
		case 0xB8: return C.ip;
		case 0xC8: return C.t2con;
		case 0xCA: return C.rcap2l;
		case 0xCB: return C.rcap2h;
		case 0xCC: return C.tl2;
		case 0xCD: return C.th2;
		case 0xD0: return C.psw;
		case 0xE0: return C.acc;
		case 0xF0: return C.b;
		default: return 0xFF;
	}
}

void sfr_write(uint8_t a, uint8_t v)
{
	switch (a)
	{
		case 0x80: port_write(0, C.po, v); break;
		case 0x81: C.sp = v; break;
		case 0x82: C.dpl = v; break;
		case 0x83: C.dph = v; break;
		case 0x87: C.pcon = v; break;
		case 0x88: C.tcon = v; break;
		case 0x89: C.tmod = v; break;
		case 0x8A: C.tl0 = v; break;
		case 0x8B: C.tl1 = v; break;
		case 0x8C: C.th0 = v; break;
		case 0x8D: C.th1 = v; break;
		case 0x90: port_write(1, C.p1, v); break;
		case 0x98: C.scon = v; break;
		case 0x99: start_transmit(v); break;
		case 0xA0: port_write(2, C.p2, v); break;
		case 0xA8: C.ie = v; break;
		case 0xB0: port_write(3, C.p3, v); break;
		case 0xB8: C.ip = v; break;
		case 0xC8: C.t2con = v; break;
		case 0xCA: C.rcap2l = v; break;
		case 0xCB: C.rcap2h = v; break;
		case 0xCC: C.tl2 = v; break;
		case 0xCD: C.th2 = v; break;
		case 0xD0: C.psw = uint8_t((v & 0xFE) | parity(C.acc)); break;
		case 0xE0: set_acc(v); break;
		case 0xF0: C.b = v; break;
		default: break;
	}
}

MEMORY_INLINE uint8_t direct_read(uint8_t a) { return a < 0x80 ? C.int_ram[a] : sfr_read(a); }
MEMORY_INLINE void direct_write(uint8_t a, uint8_t v)
{
	if (a < 0x80)
		C.int_ram[a] = v;
	else
		sfr_write(a, v);
}

// Indirect accesses (@Ri and the stack): RAM above 0x7F on the 8052 types, SFRs on the 8051 types.
MEMORY_INLINE uint8_t iram_read(uint8_t a) { return (a < 0x80 || C.ram_above_7f) ? C.int_ram[a] : sfr_read(a); }
MEMORY_INLINE void iram_write(uint8_t a, uint8_t v)
{
	if (a < 0x80 || C.ram_above_7f)
		C.int_ram[a] = v;
	else
		sfr_write(a, v);
}

MEMORY_INLINE uint8_t bit_address(uint8_t b) { return b < 0x80 ? uint8_t(0x20 + (b >> 3)) : uint8_t(b & 0xF8); }
MEMORY_INLINE bool bit_read(uint8_t b) { return (direct_read(bit_address(b)) >> (b & 7)) & 1; }
void bit_write(uint8_t b, bool v)
{
	const uint8_t a = bit_address(b);
	const uint8_t m = uint8_t(1 << (b & 7));
	const uint8_t old = direct_read(a);
	direct_write(a, uint8_t(v ? (old | m) : (old & ~m)));
}

MEMORY_INLINE uint8_t arg() { return operand_read8(C.pc++); }
MEMORY_INLINE uint16_t arg16()
{
	const uint8_t hi = arg();
	return uint16_t(hi << 8 | arg());
}

void push_pc()
{
	C.sp++;
	iram_write(C.sp, uint8_t(C.pc));
	C.sp++;
	iram_write(C.sp, uint8_t(C.pc >> 8));
}

void pop_pc()
{
	uint16_t pc = uint16_t(iram_read(C.sp) << 8);
	C.sp--;
	pc |= iram_read(C.sp);
	C.sp--;
	C.pc = pc;
}

// --- timers, transmitter, interrupts ---

void tx_complete()
{
	C.tx.tx_bit_clocks = 0;
	C.tx.tx_busy = 0;
	if (C.serial_tx_callback)
		C.serial_tx_callback(C.tx.tx_byte);
	C.scon |= TI;
}

void advance_transmitter(int c)
{
	if (C.tx.tx_bits_left == 0)
	{
		tx_complete();
		return;
	}
	if (C.tx.tx_mode != 0)
		return;
	C.tx.tx_bit_clocks = uint8_t(C.tx.tx_bit_clocks + c);
	if (C.tx.tx_bit_clocks > 11)
	{
		int k = C.tx.tx_bit_clocks / 12, r = C.tx.tx_bit_clocks % 12;
		if (k > C.tx.tx_bits_left)
		{
			k = C.tx.tx_bits_left;
			r = 0;
		}
		C.tx.tx_bit_clocks = uint8_t(r);
		C.tx.tx_bits_left = uint8_t(C.tx.tx_bits_left - k);
		if (C.tx.tx_bits_left == 0)
			tx_complete();
	}
}

// A 16-bit count of timer 0 or 1 (modes 0 and 1); reduces c by an overflow.
void count16(uint8_t &th, uint8_t &tl, uint8_t tf, bool allowed, int &c)
{
	uint32_t v = uint32_t(th << 8 | tl);
	const int n = c / 12;
	if (v + uint32_t(n) > 0xFFFF)
	{
		C.tcon |= tf;
		c -= int(0xFFFF - v) * 12;
		v = 0;
	}
	if (c != 0 && allowed)
		v = (v + uint32_t(c / 12)) & 0xFFFF;
	th = uint8_t(v >> 8);
	tl = uint8_t(v);
}

void count8_reload(uint8_t &tl, uint8_t reload, uint8_t tf, int n)
{
	const int t = tl + n;
	if (t > 0xFF)
	{
		C.tcon |= tf;
		tl = uint8_t(reload + 0xFF - tl);
	}
	else
		tl = uint8_t(t);
}

void advance_timers(int c)
{
	if (C.tcon & TR0)
	{
		const int n = c / 12;
		switch (C.tmod & 3)
		{
			case 0: case 1:
			{
				const bool gate = C.tmod & 0x08, ct = C.tmod & 0x04;
				count16(C.th0, C.tl0, TF0, (!gate && !ct) || (gate && (C.tcon & IE0)), c);
				break;
			}
			case 2: count8_reload(C.tl0, C.th0, TF0, n); break;
			default:
				count8_reload(C.tl0, 0, TF0, n);
				if (C.tcon & TR1)
					count8_reload(C.th0, 0, TF1, n);
				break;
		}
	}
	if (C.tcon & TR1)
	{
		switch ((C.tmod >> 4) & 3)
		{
			case 0: case 1:
			{
				const bool gate = C.tmod & 0x80, ct = C.tmod & 0x40;
				count16(C.th1, C.tl1, TF1, (!gate && !ct) || (gate && (C.tcon & IE1)), c);
				break;
			}
			case 2: count8_reload(C.tl1, C.th1, TF1, c / 12); break;
			default: break;   // stopped
		}
	}
	if ((C.t2con & TR2) && !(C.t2con & CT2))
	{
		const bool baud = (C.t2con & (RCLK | TCLK)) != 0;
		const uint32_t m = uint32_t(baud ? c / 2 : c / 12);
		const uint32_t old = uint32_t(C.th2 << 8 | C.tl2);
		uint32_t t = old + m;
		if (t > 0xFFFF)
		{
			if (!baud)
				C.t2con |= TF2;
			else if (C.tx.tx_busy && C.tx.tx_bits_left && C.tx.tx_mode)
				C.tx.tx_bits_left--;
			t = (C.t2con & CPRL2) ? (~old & 0xFFFF) : uint32_t(C.rcap2h << 8 | C.rcap2l);
		}
		C.th2 = uint8_t(t >> 8);
		C.tl2 = uint8_t(t);
	}
}

int check_irqs()
{
	if (!(C.ie & EA) || C.irq_priority == 1)
		return 0;
	struct source { bool pending; uint8_t vector; uint8_t pri_bit; uint8_t clear; };
	const source sources[6] = {
		{ (C.tcon & IE0) && (C.ie & EX0), 0x03, 0x01, IE0 },
		{ (C.tcon & TF0) && (C.ie & ET0), 0x0B, 0x02, TF0 },
		{ (C.tcon & IE1) && (C.ie & EX1), 0x13, 0x04, IE1 },
		{ (C.tcon & TF1) && (C.ie & ET1), 0x1B, 0x08, TF1 },
		{ (C.scon & (TI | RI)) && (C.ie & ES), 0x23, 0x10, 0 },
		{ (C.t2con & (TF2 | EXF2)) && (C.ie & ET2), 0x2B, 0x20, 0 },
	};
	int chosen = -1;
	for (int i = 0; i < 6 && chosen < 0; i++)
		if (sources[i].pending && (C.ip & sources[i].pri_bit))
			chosen = i;
	for (int i = 0; i < 6 && chosen < 0; i++)
		if (sources[i].pending)
			chosen = i;
	if (chosen < 0)
		return 0;
	const source &s = sources[chosen];
	const uint8_t priority = (C.ip & s.pri_bit) ? 1 : 0;
	C.irq_candidate = s.vector;
	C.irq_candidate_priority = priority;
	if (C.cur_irq != 0xFF && priority == 0)
		return 0;
	push_pc();
	C.pc = s.vector;
	C.cur_irq = s.vector;
	C.irq_priority = priority;
	C.tcon &= uint8_t(~s.clear);
	return 24;
}

void set_irq_line(int line, int state)
{
	switch (line)
	{
		case I8051_INT0_LINE: case I8051_INT1_LINE:
		{
			const uint8_t flag = line ? IE1 : IE0, it = line ? IT1 : IT0, ex = line ? EX1 : EX0;
			int32_t &prev = line ? C.int1_state : C.int0_state;
			if (state == 0)
				C.tcon &= uint8_t(~flag);
			else if ((C.ie & ex) && (!(C.tcon & it) || prev == 0))
				C.tcon |= flag;
			prev = state;
			if (C.tcon & flag)
				i8051_icount -= check_irqs();
			break;
		}
		case I8051_RX_LINE:
			if ((C.ie & ES) && (C.scon & REN))
			{
				C.sbuf = uint8_t(C.serial_rx_callback ? C.serial_rx_callback(0) : 0);
				C.scon |= RI;
			}
			break;
		default: break;
	}
}

// --- instructions ---

void add(uint8_t b, int c)
{
	const uint8_t a = C.acc;
	const int sum = a + b + c;
	const int ssum = int8_t(a) + int8_t(b) + c;
	uint8_t psw = uint8_t(C.psw & ~(CY | AC | OV));
	if (sum & 0x100) psw |= CY;
	if (((a & 0x0F) + (b & 0x0F) + c) & 0x10) psw |= AC;
	if (ssum < -128 || ssum > 127) psw |= OV;
	C.psw = psw;
	set_acc(uint8_t(sum));
}

void subb(uint8_t b)
{
	const uint8_t a = C.acc;
	const int c = (C.psw & CY) ? 1 : 0;
	const int diff = a - (b + c);
	const int sdiff = int8_t(a) - int8_t(uint8_t(b + c));
	uint8_t psw = uint8_t(C.psw & ~(CY | AC | OV));
	if (diff & 0x100) psw |= CY;
	if (((a & 0x0F) - (b & 0x0F) - c) & 0x10) psw |= AC;
	if (sdiff < -128 || sdiff > 127) psw |= OV;
	C.psw = psw;
	set_acc(uint8_t(diff));
}

MEMORY_INLINE void rel_jump(bool taken)
{
	const int8_t d = int8_t(arg());
	if (taken)
		C.pc = uint16_t(C.pc + d);
}

void cjne(uint8_t x, uint8_t y)
{
	const int8_t d = int8_t(arg());
	set_cy(x < y);
	if (x != y)
		C.pc = uint16_t(C.pc + d);
}

uint16_t movx_address(bool dptr_form, int ri)
{
	if (dptr_form)
	{
		const uint16_t a = dptr();
		return C.eram_address_callback ? uint16_t(C.eram_address_callback(a, 0xFFFF)) : a;
	}
	const uint8_t a = rn(ri);
	return C.eram_address_callback ? uint16_t(C.eram_address_callback(a, 0xFF)) : a;
}

// The operand of the @Ri/Rn columns: 6-7 @Ri, 8-F Rn.
MEMORY_INLINE uint8_t col_read(uint8_t op) { return (op & 0x0F) < 8 ? iram_read(rn(op & 1)) : rn(op & 7); }
MEMORY_INLINE void col_write(uint8_t op, uint8_t v)
{
	if ((op & 0x0F) < 8)
		iram_write(rn(op & 1), v);
	else
		rn(op & 7) = v;
}

// Read-modify-write on a direct byte: ports read from their latch.
template <typename F>
MEMORY_INLINE void rmw_direct(uint8_t a, F f)
{
	C.rwm = 1;
	direct_write(a, f(direct_read(a)));
	C.rwm = 0;
}

void execute_one(uint8_t op)
{
	const int col = op & 0x0F;
	if (col >= 6)
	{
		// the @Ri and Rn columns
		switch (op >> 4)
		{
			case 0x0: col_write(op, uint8_t(col_read(op) + 1)); return;                 // INC
			case 0x1: col_write(op, uint8_t(col_read(op) - 1)); return;                 // DEC
			case 0x2: add(col_read(op), 0); return;                                     // ADD
			case 0x3: add(col_read(op), (C.psw & CY) ? 1 : 0); return;                  // ADDC
			case 0x4: set_acc(C.acc | col_read(op)); return;                            // ORL
			case 0x5: set_acc(C.acc & col_read(op)); return;                            // ANL
			case 0x6: set_acc(C.acc ^ col_read(op)); return;                            // XRL
			case 0x7: col_write(op, arg()); return;                                     // MOV x,#data
			case 0x8: { const uint8_t d = arg(); direct_write(d, col_read(op)); return; }   // MOV dir,x
			case 0x9: subb(col_read(op)); return;                                       // SUBB
			case 0xA: col_write(op, direct_read(arg())); return;                        // MOV x,dir
			case 0xB: { const uint8_t d = arg(); cjne(col_read(op), d); return; }       // CJNE x,#data,rel
			case 0xC: { const uint8_t v = col_read(op); col_write(op, C.acc); set_acc(v); return; }   // XCH
			case 0xD:
				if (col < 8)                                                            // XCHD A,@Ri
				{
					const uint8_t m = col_read(op);
					col_write(op, uint8_t((m & 0xF0) | (C.acc & 0x0F)));
					set_acc(uint8_t((C.acc & 0xF0) | (m & 0x0F)));
				}
				else                                                                    // DJNZ Rn,rel
				{
					rn(op & 7)--;
					rel_jump(rn(op & 7) != 0);
				}
				return;
			case 0xE: set_acc(col_read(op)); return;                                    // MOV A,x
			default: col_write(op, C.acc); return;                                      // MOV x,A
		}
	}
	if (col == 1)
	{
		// AJMP / ACALL addr11
		const uint8_t low = arg();
		const uint16_t target = uint16_t((C.pc & 0xF800) | ((op & 0xE0) << 3) | low);
		if (op & 0x10)
			push_pc();
		C.pc = target;
		return;
	}
	switch (op)
	{
		case 0x00: break;
		case 0x02: C.pc = arg16(); break;                                               // LJMP
		case 0x03: set_acc(uint8_t(C.acc >> 1 | C.acc << 7)); break;                    // RR A
		case 0x04: set_acc(uint8_t(C.acc + 1)); break;
		case 0x05: rmw_direct(arg(), [](uint8_t v) { return uint8_t(v + 1); }); break;  // INC dir
		case 0x10:                                                                       // JBC
		{
			const uint8_t b = arg();
			C.rwm = 1;
			const bool set = bit_read(b);
			if (set)
				bit_write(b, false);
			C.rwm = 0;
			rel_jump(set);
			break;
		}
		case 0x12: { const uint16_t t = arg16(); push_pc(); C.pc = t; break; }          // LCALL
		case 0x13:                                                                       // RRC A
		{
			const uint8_t a = C.acc;
			const uint8_t c = (C.psw & CY) ? 0x80 : 0;
			set_cy(a & 1);
			set_acc(uint8_t(a >> 1 | c));
			break;
		}
		case 0x14: set_acc(uint8_t(C.acc - 1)); break;
		case 0x15: rmw_direct(arg(), [](uint8_t v) { return uint8_t(v - 1); }); break;  // DEC dir
		case 0x20: { const uint8_t b = arg(); rel_jump(bit_read(b)); break; }           // JB
		case 0x22: pop_pc(); break;                                                      // RET
		case 0x23: set_acc(uint8_t(C.acc << 1 | C.acc >> 7)); break;                    // RL A
		case 0x24: add(arg(), 0); break;
		case 0x25: add(direct_read(arg()), 0); break;
		case 0x30: { const uint8_t b = arg(); rel_jump(!bit_read(b)); break; }          // JNB
		case 0x32: pop_pc(); C.irq_priority = 0; C.cur_irq = 0xFF; break;               // RETI
		case 0x33:                                                                       // RLC A
		{
			const uint8_t a = C.acc;
			const uint8_t c = (C.psw & CY) ? 1 : 0;
			set_cy(a & 0x80);
			set_acc(uint8_t(a << 1 | c));
			break;
		}
		case 0x34: add(arg(), (C.psw & CY) ? 1 : 0); break;
		case 0x35: add(direct_read(arg()), (C.psw & CY) ? 1 : 0); break;
		case 0x40: rel_jump(C.psw & CY); break;                                          // JC
		case 0x42: { const uint8_t a = C.acc; rmw_direct(arg(), [a](uint8_t v) { return uint8_t(v | a); }); break; }
		case 0x43: { const uint8_t d = arg(); const uint8_t x = arg(); rmw_direct(d, [x](uint8_t v) { return uint8_t(v | x); }); break; }
		case 0x44: set_acc(C.acc | arg()); break;
		case 0x45: set_acc(C.acc | direct_read(arg())); break;
		case 0x50: rel_jump(!(C.psw & CY)); break;                                       // JNC
		case 0x52: { const uint8_t a = C.acc; rmw_direct(arg(), [a](uint8_t v) { return uint8_t(v & a); }); break; }
		case 0x53: { const uint8_t d = arg(); const uint8_t x = arg(); rmw_direct(d, [x](uint8_t v) { return uint8_t(v & x); }); break; }
		case 0x54: set_acc(C.acc & arg()); break;
		case 0x55: set_acc(C.acc & direct_read(arg())); break;
		case 0x60: rel_jump(C.acc == 0); break;                                          // JZ
		case 0x62: { const uint8_t a = C.acc; rmw_direct(arg(), [a](uint8_t v) { return uint8_t(v ^ a); }); break; }
		case 0x63: { const uint8_t d = arg(); const uint8_t x = arg(); rmw_direct(d, [x](uint8_t v) { return uint8_t(v ^ x); }); break; }
		case 0x64: set_acc(C.acc ^ arg()); break;
		case 0x65: set_acc(C.acc ^ direct_read(arg())); break;
		case 0x70: rel_jump(C.acc != 0); break;                                          // JNZ
		case 0x72: { const uint8_t b = arg(); set_cy((C.psw & CY) || bit_read(b)); break; }   // ORL C,bit
		case 0x73: C.pc = uint16_t(dptr() + C.acc); break;                               // JMP @A+DPTR
		case 0x74: set_acc(arg()); break;
		case 0x75: { const uint8_t d = arg(); direct_write(d, arg()); break; }           // MOV dir,#data
		case 0x80: rel_jump(true); break;                                                // SJMP
		case 0x82: { const uint8_t b = arg(); set_cy((C.psw & CY) && bit_read(b)); break; }   // ANL C,bit
		case 0x83: set_acc(program_read_byte_8(uint16_t(C.pc + C.acc))); break;          // MOVC A,@A+PC
		case 0x84:                                                                       // DIV AB
			C.psw &= uint8_t(~(CY | OV));
			if (C.b == 0)
				C.psw |= OV;
			else
			{
				const uint8_t q = uint8_t(C.acc / C.b), r = uint8_t(C.acc % C.b);
				C.b = r;
				set_acc(q);
			}
			break;
		case 0x85: { const uint8_t s = arg(); const uint8_t d = arg(); direct_write(d, direct_read(s)); break; }
		case 0x90: C.dph = arg(); C.dpl = arg(); break;                                  // MOV DPTR,#data16
		case 0x92:                                                                       // MOV bit,C
		{
			const uint8_t b = arg();
			C.rwm = 1;
			bit_write(b, C.psw & CY);
			C.rwm = 0;
			break;
		}
		case 0x93: set_acc(program_read_byte_8(uint16_t(dptr() + C.acc))); break;        // MOVC A,@A+DPTR
		case 0x94: subb(arg()); break;
		case 0x95: subb(direct_read(arg())); break;
		case 0xA0: { const uint8_t b = arg(); set_cy((C.psw & CY) || !bit_read(b)); break; }  // ORL C,/bit
		case 0xA2: set_cy(bit_read(arg())); break;                                        // MOV C,bit
		case 0xA3: C.dpl++; if (C.dpl == 0) C.dph++; break;                               // INC DPTR
		case 0xA4:                                                                       // MUL AB
		{
			const unsigned p = unsigned(C.acc) * C.b;
			C.psw = uint8_t((C.psw & ~(CY | OV)) | (p > 0xFF ? OV : 0));
			C.b = uint8_t(p >> 8);
			set_acc(uint8_t(p));
			break;
		}
		case 0xA5: break;                                                                // reserved
		case 0xB0: { const uint8_t b = arg(); set_cy((C.psw & CY) && !bit_read(b)); break; }  // ANL C,/bit
		case 0xB2: case 0xC2: case 0xD2:                                                 // CPL, CLR, SETB bit
		{
			const uint8_t b = arg();
			C.rwm = 1;
			bit_write(b, op == 0xB2 ? !bit_read(b) : op == 0xD2);
			C.rwm = 0;
			break;
		}
		case 0xB3: C.psw ^= CY; break;
		case 0xB4: { const uint8_t d = arg(); cjne(C.acc, d); break; }
		case 0xB5: { const uint8_t d = direct_read(arg()); cjne(C.acc, d); break; }
		case 0xC0: { const uint8_t d = arg(); C.sp++; iram_write(C.sp, direct_read(d)); break; }   // PUSH
		case 0xC3: set_cy(false); break;
		case 0xC4: set_acc(uint8_t(C.acc << 4 | C.acc >> 4)); break;                     // SWAP
		case 0xC5: { const uint8_t d = arg(); const uint8_t v = direct_read(d); direct_write(d, C.acc); set_acc(v); break; }
		case 0xD0: { const uint8_t d = arg(); direct_write(d, iram_read(C.sp)); C.sp--; break; }  // POP
		case 0xD3: set_cy(true); break;
		case 0xD4:                                                                       // DA A
		{
			int t = C.acc;
			if ((C.psw & AC) || (t & 0x0F) > 9)
				t += 6;
			if ((C.psw & CY) || (t & 0xF0) > 0x90 || t > 0xFF)
				t += 0x60;
			if (t > 0xFF)
				C.psw |= CY;
			set_acc(uint8_t(t));
			break;
		}
		case 0xD5:                                                                       // DJNZ dir,rel
		{
			const uint8_t d = arg();
			rmw_direct(d, [](uint8_t v) { return uint8_t(v - 1); });
			rel_jump(direct_read(d) != 0);
			break;
		}
		case 0xE0: set_acc(data_read_byte_8(movx_address(true, 0))); break;
		case 0xE2: case 0xE3: set_acc(data_read_byte_8(movx_address(false, op & 1))); break;
		case 0xE4: set_acc(0); break;
		case 0xE5: set_acc(direct_read(arg())); break;
		case 0xF0: data_write_byte_8(movx_address(true, 0), C.acc); break;
		case 0xF2: case 0xF3: data_write_byte_8(movx_address(false, op & 1), C.acc); break;
		case 0xF4: set_acc(uint8_t(~C.acc)); break;
		case 0xF5: direct_write(arg(), C.acc); break;
		default: break;
	}
}

int i8051_execute(int cycles)
{
	i8051_icount = cycles;
	do
	{
		C.ppc = C.pc;
		const uint8_t op = opcode_read8(C.pc);
		if ((C.tcon & (TR0 | TR1)) || (C.t2con & TR2))
			advance_timers(C.prev_used_cycles);
		if (C.tx.tx_busy)
			advance_transmitter(C.prev_used_cycles);
		i8051_icount -= cycle_table[op];
		C.pc++;
		execute_one(op);
		C.prev_used_cycles = cycle_table[op];
		i8051_icount -= check_irqs();
	} while (i8051_icount > 0);
	return cycles - i8051_icount;
}

void i8051_init(int index, int, const void *, cpu_irq_callback cb)
{
	memset(&C, 0, sizeof(C));
	C.irq_callback = cb;
	const char *m = "i8051";
	state_save_register_memory(m, index, "i8051.ppc", &C.ppc, 2, 1);
	state_save_register_memory(m, index, "i8051.pc", &C.pc, 2, 1);
	state_save_register_memory(m, index, "i8051.subtype", &C.subtype, 2, 1);
	state_save_register_memory(m, index, "i8051.rwm", &C.rwm, 1, 1);
	state_save_register_memory(m, index, "i8051.cur_irq", &C.cur_irq, 1, 1);
	struct { const char *name; uint8_t *field; } sfrs[] = {
		{ "i8051.po", &C.po }, { "i8051.sp", &C.sp }, { "i8051.dpl", &C.dpl }, { "i8051.dph", &C.dph },
		{ "i8051.pcon", &C.pcon }, { "i8051.tcon", &C.tcon }, { "i8051.tmod", &C.tmod }, { "i8051.tl0", &C.tl0 },
		{ "i8051.tl1", &C.tl1 }, { "i8051.th0", &C.th0 }, { "i8051.th1", &C.th1 }, { "i8051.p1", &C.p1 },
		{ "i8051.scon", &C.scon }, { "i8051.sbuf", &C.sbuf }, { "i8051.p2", &C.p2 }, { "i8051.ie", &C.ie },
		{ "i8051.p3", &C.p3 }, { "i8051.ip", &C.ip }, { "i8051.rcap2l", &C.rcap2l }, { "i8051.rcap2h", &C.rcap2h },
		{ "i8051.tl2", &C.tl2 }, { "i8051.th2", &C.th2 }, { "i8051.psw", &C.psw }, { "i8051.acc", &C.acc },
		{ "i8051.b", &C.b },
	};
	for (const auto &s : sfrs)
		state_save_register_memory(m, index, s.name, s.field, 1, 1);
	// without these a loaded state would restore no RAM, timer 2, interrupt level or transfer
	state_save_register_memory(m, index, "i8051.int_ram", C.int_ram, 1, 256);
	state_save_register_memory(m, index, "i8051.t2con", &C.t2con, 1, 1);
	state_save_register_memory(m, index, "i8051.irq_priority", &C.irq_priority, 1, 1);
	state_save_register_memory(m, index, "i8051.prev_used_cycles", &C.prev_used_cycles, 4, 1);
	state_save_register_memory(m, index, "i8051.int0_state", &C.int0_state, 4, 1);
	state_save_register_memory(m, index, "i8051.int1_state", &C.int1_state, 4, 1);
	state_save_register_memory(m, index, "i8051.tx_mode", &C.tx.tx_mode, 1, 1);
	state_save_register_memory(m, index, "i8051.tx_busy", &C.tx.tx_busy, 1, 1);
	state_save_register_memory(m, index, "i8051.tx_byte", &C.tx.tx_byte, 1, 1);
	state_save_register_memory(m, index, "i8051.tx_bits_left", &C.tx.tx_bits_left, 1, 1);
	state_save_register_memory(m, index, "i8051.tx_bit_clocks", &C.tx.tx_bit_clocks, 1, 1);
	state_save_register_limits(&C.prev_used_cycles, int32_t(0), int32_t(48));
}

void reset_common(uint16_t subtype, bool ram_above_7f)
{
	const cpu_irq_callback cb = C.irq_callback;
	memset(&C, 0, sizeof(C));
	C.irq_callback = cb;
	C.subtype = subtype;
	C.ram_above_7f = ram_above_7f ? 1 : 0;
	C.serial_tx_callback = pending_tx;
	C.serial_rx_callback = pending_rx;
	C.eram_address_callback = pending_eram;
	pending_tx = nullptr;
	pending_rx = nullptr;
	pending_eram = nullptr;
	memset(C.int_ram, 0xFF, sizeof(C.int_ram));
	C.pc = 0;
	sfr_write(0x81, 7);
	for (uint8_t a : { 0xD0, 0x83, 0x82, 0xE0, 0xF0, 0xB8, 0xA8, 0x98, 0x88, 0x89, 0x8D, 0x8C, 0x8B, 0x8A })
		sfr_write(a, 0);
	if (subtype == 8752)
		for (uint8_t a : { 0xC8, 0xCA, 0xCB, 0xCC, 0xCD })
			sfr_write(a, 0);
	for (uint8_t a : { 0xB0, 0xA0, 0x90, 0x80 })
		sfr_write(a, 0xFF);
	C.irq_priority = 0;
	C.cur_irq = 0xFF;
}

void i8051_reset() { reset_common(8051, false); }
void i8052_reset() { reset_common(8752, true); }
void i8051_exit() {}

void i8051_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &C, sizeof(C));
}

void i8051_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&C, src, sizeof(C));
}

void i8051_set_info(uint32_t state, cpu_info_value *info)
{
	const uint8_t v = uint8_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + 0: case CPUINFO_INT_INPUT_STATE + 1: case CPUINFO_INT_INPUT_STATE + 2:
		case CPUINFO_INT_INPUT_STATE + 3: case CPUINFO_INT_INPUT_STATE + 4:
			set_irq_line(int(state - CPUINFO_INT_INPUT_STATE), int32_t(info->i));
			break;
		case CPUINFO_INT_PC: case CPUINFO_INT_REGISTER + I8051_PC: C.pc = uint16_t(info->i); break;
		case CPUINFO_INT_SP: case CPUINFO_INT_REGISTER + I8051_SP: C.sp = v; break;
		case CPUINFO_INT_REGISTER + I8051_PSW: C.psw = v; break;
		case CPUINFO_INT_REGISTER + I8051_ACC: C.acc = v; break;
		case CPUINFO_INT_REGISTER + I8051_B: C.b = v; break;
		case CPUINFO_INT_REGISTER + I8051_DPH: C.dph = v; break;
		case CPUINFO_INT_REGISTER + I8051_DPL: C.dpl = v; break;
		case CPUINFO_INT_REGISTER + I8051_IE: C.ie = v; break;
		case CPUINFO_INT_REGISTER + I8051_R0: case CPUINFO_INT_REGISTER + I8051_R1:
		case CPUINFO_INT_REGISTER + I8051_R2: case CPUINFO_INT_REGISTER + I8051_R3:
		case CPUINFO_INT_REGISTER + I8051_R4: case CPUINFO_INT_REGISTER + I8051_R5:
		case CPUINFO_INT_REGISTER + I8051_R6: case CPUINFO_INT_REGISTER + I8051_R7:
			rn(int(state - (CPUINFO_INT_REGISTER + I8051_R0))) = v;
			break;
		case CPUINFO_INT_REGISTER + I8051_RB: C.psw = uint8_t((C.psw & ~0x18) | ((v & 3) << 3)); break;
		default: break;
	}
}

}   // anonymous namespace

void i8051_set_serial_tx_callback(i8051_serial_tx_func callback) { pending_tx = callback; }
void i8051_set_serial_rx_callback(i8051_serial_rx_func callback) { pending_rx = callback; }
void i8051_set_eram_address_callback(i8051_eram_address_func callback) { pending_eram = callback; }

void i8051_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(i8051_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 3; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 5; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 20; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = C.sp; break;
		case CPUINFO_INT_PC: info->i = C.pc; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = C.ppc; break;
		case CPUINFO_INT_REGISTER + I8051_PC: info->i = C.pc; break;
		case CPUINFO_INT_REGISTER + I8051_SP: info->i = C.sp; break;
		case CPUINFO_INT_REGISTER + I8051_PSW: info->i = C.psw; break;
		case CPUINFO_INT_REGISTER + I8051_ACC: info->i = C.acc; break;
		case CPUINFO_INT_REGISTER + I8051_B: info->i = C.b; break;
		case CPUINFO_INT_REGISTER + I8051_DPH: info->i = C.dph; break;
		case CPUINFO_INT_REGISTER + I8051_DPL: info->i = C.dpl; break;
		case CPUINFO_INT_REGISTER + I8051_IE: info->i = C.ie; break;
		case CPUINFO_INT_REGISTER + I8051_R0: case CPUINFO_INT_REGISTER + I8051_R1:
		case CPUINFO_INT_REGISTER + I8051_R2: case CPUINFO_INT_REGISTER + I8051_R3:
		case CPUINFO_INT_REGISTER + I8051_R4: case CPUINFO_INT_REGISTER + I8051_R5:
		case CPUINFO_INT_REGISTER + I8051_R6: case CPUINFO_INT_REGISTER + I8051_R7:
			info->i = rn(int(state - (CPUINFO_INT_REGISTER + I8051_R0)));
			break;
		case CPUINFO_INT_REGISTER + I8051_RB: info->i = (C.psw >> 3) & 3; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(i8051_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(i8051_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(i8051_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(i8051_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(i8051_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(i8051_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(i8051_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &i8051_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("I8051"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("MCS-51"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/i8051/i8051"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s)
			{
				static const char names[] = "CAF01V?P";
				for (int i = 0; i < 8; i++)
					info->s[i] = (C.psw & (0x80 >> i)) ? names[i] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + I8051_PC: cpuinfo_set_text(info, "PC:%04X", C.pc); break;
		case CPUINFO_STR_REGISTER + I8051_SP: cpuinfo_set_text(info, "SP:%02X", C.sp); break;
		case CPUINFO_STR_REGISTER + I8051_PSW: cpuinfo_set_text(info, "PSW:%02X", C.psw); break;
		case CPUINFO_STR_REGISTER + I8051_ACC: cpuinfo_set_text(info, "A:%02X", C.acc); break;
		case CPUINFO_STR_REGISTER + I8051_B: cpuinfo_set_text(info, "B:%02X", C.b); break;
		case CPUINFO_STR_REGISTER + I8051_DPH: cpuinfo_set_text(info, "DPH:%02X", C.dph); break;
		case CPUINFO_STR_REGISTER + I8051_DPL: cpuinfo_set_text(info, "DPL:%02X", C.dpl); break;
		case CPUINFO_STR_REGISTER + I8051_IE: cpuinfo_set_text(info, "IE:%02X", C.ie); break;
		case CPUINFO_STR_REGISTER + I8051_R0: case CPUINFO_STR_REGISTER + I8051_R1:
		case CPUINFO_STR_REGISTER + I8051_R2: case CPUINFO_STR_REGISTER + I8051_R3:
		case CPUINFO_STR_REGISTER + I8051_R4: case CPUINFO_STR_REGISTER + I8051_R5:
		case CPUINFO_STR_REGISTER + I8051_R6: case CPUINFO_STR_REGISTER + I8051_R7:
			if (info->s)
			{
				const int n = int(state - (CPUINFO_STR_REGISTER + I8051_R0));
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "R%d:%02X", n, rn(n));
			}
			break;
		case CPUINFO_STR_REGISTER + I8051_RB: cpuinfo_set_text(info, "RB:%02X", (C.psw >> 3) & 3); break;
		default: break;
	}
}

// The variants differ in their name and, for the 8052 types, the reset.
#define MCS51_VARIANT(fn, text, reset) \
	void fn(uint32_t state, cpu_info_value *info) \
	{ \
		if (state == CPUINFO_STR_NAME) \
			info->s = const_cast<char *>(text); \
		else if (state == CPUINFO_PTR_RESET) \
			info->f = cpuinfo_fct(reset); \
		else \
			i8051_get_info(state, info); \
	}
MCS51_VARIANT(i8052_get_info, "I8052", i8052_reset)
MCS51_VARIANT(i8751_get_info, "I8751", i8051_reset)
MCS51_VARIANT(i8752_get_info, "I8752", i8052_reset)

CPU_TYPE_REGISTRATION(CPU_I8051, i8051_get_info);
CPU_TYPE_REGISTRATION(CPU_I8052, i8052_get_info);
CPU_TYPE_REGISTRATION(CPU_I8751, i8751_get_info);
CPU_TYPE_REGISTRATION(CPU_I8752, i8752_get_info);
