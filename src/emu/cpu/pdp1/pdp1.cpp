// DEC PDP-1 core. Each pass of the execute loop runs one memory cycle of five machine
// cycles: fetch, defer or execute of an instruction, one of the three break cycles,
// or one read-in step. Memory holds one 18-bit word per 32-bit big-endian dword.
#include "pdp1.h"

#include <cstring>

#include "kivo.h"
#include "memory.h"

int32_t pdp1_icount;

namespace {

pdp1_core p;

const char *const credits_pdp1 = "PDP-1 core by the kivo developers";

constexpr uint32_t WORD = 0x3ffff;
constexpr int CYCLE = 5;

/***************************************************************************
    MEMORY AND ARITHMETIC
***************************************************************************/

inline uint32_t rd(uint32_t a) { return program_read_dword_32be((a & 0xffff) << 2) & WORD; }
inline void wr(uint32_t a, uint32_t v) { program_write_dword_32be((a & 0xffff) << 2, v & WORD); }

// Incrementing and decrementing keep the extension bits.
inline uint32_t inc(uint32_t a) { return (a & p.ext_mask) | ((a + 1) & 0x0fff); }
inline uint32_t dec(uint32_t a) { return (a & p.ext_mask) | ((a - 1) & 0x0fff); }

// One's complement addition with end-around carry.
inline uint32_t add_eac(uint32_t a, uint32_t b)
{
	uint32_t sum = a + b;
	return (sum + (sum >> 18)) & WORD;
}

inline uint32_t no_minus_zero(uint32_t v) { return v == WORD ? 0 : v; }

inline uint32_t return_word() { return (p.ov << 17) | (p.exd << 16) | p.pc; }

inline void skip() { p.pc = inc(p.pc); }

inline bool can_defer(uint32_t ir) { return (ir >= 1 && ir <= 4) || (ir >= 8 && ir <= 14) || (ir >= 16 && ir <= 25); }
inline bool needs_execute(uint32_t ir) { return (ir >= 1 && ir <= 4) || ir == 7 || (ir >= 8 && ir <= 14) || (ir >= 16 && ir <= 23); }

/***************************************************************************
    SEQUENCE BREAKS
***************************************************************************/

void recompute_pending()
{
	uint32_t allowed = 0xffff;
	if (p.break_active)
		allowed = (p.break_active & (0u - p.break_active)) - 1;   // the bits below the lowest active one
	const uint32_t candidates = ((p.irq_state & p.break_enable) | p.break_request) & allowed & 0xffff;
	if (p.sbm && candidates)
	{
		p.break_pending = 1;
		uint32_t ch = 0;
		while (!(candidates & (1u << ch)))
			ch++;
		p.break_channel = ch;
	}
	else
		p.break_pending = 0;
}

void start_clear()
{
	p.pc = 0;
	p.ir = 0;
	p.ov = 0;
	p.break_hold = 0;
	p.break_enable = p.type_20_sbs ? 0 : 1;
	p.break_request = p.break_active = 0;
	p.rim = p.sbm = p.exd = p.ext_address = p.ioh = p.ios = 0;
	p.ioc = 1;
	p.run = p.cyc = p.defer = p.brk_ctr = 0;
	p.rim_step = 0;
	p.break_return = 0;
	p.break_pending = 0;
	if (p.start_clear)
		p.start_clear();
}

void null_iot(int, int, int, int *, int) {}

void iot_lsm(int, int, int, int *, int) { p.sbm = 0; p.break_pending = 0; }
void iot_esm(int, int, int, int *, int) { p.sbm = 1; recompute_pending(); }
void iot_cbs(int, int, int, int *, int) { p.break_active = 0; recompute_pending(); }

void iot_channel(int op2, int, int mb, int *, int)
{
	const uint32_t bit = 1u << ((uint32_t(mb) >> 6) & 0xf);
	switch (op2)
	{
		case 050: p.break_enable &= ~bit; break;
		case 051: p.break_enable |= bit; break;
		case 052: p.break_request |= bit; break;
		default: p.break_enable = 0; break;
	}
	recompute_pending();
}

void iot_eem(int, int, int mb, int *, int) { p.exd = (uint32_t(mb) >> 11) & 1; }

/***************************************************************************
    INSTRUCTIONS
***************************************************************************/

void multiply()
{
	uint32_t m = rd(p.ma);
	p.mb = m;
	p.io = p.ac;
	const uint32_t sm = m >> 17, sio = p.io >> 17;
	if (sm)
		m ^= WORD;
	if (sio)
		p.io ^= WORD;
	p.ac = 0;
	int adds = 0;
	for (int i = 0; i < 17; i++)
	{
		if (p.io & 1)
		{
			p.ac += m;
			adds++;
		}
		p.io = (p.io >> 1) | ((p.ac & 1) << 17);
		p.ac >>= 1;
	}
	if (sm != sio)
	{
		p.ac ^= WORD;
		p.io ^= WORD;
	}
	pdp1_icount = int32_t(pdp1_icount - (4.0 + 0.65 * adds) - 0.5);
}

void divide()
{
	uint32_t m = rd(p.ma);
	p.mb = m;
	const uint32_t operand_sign = m >> 17, dividend_sign = p.ac >> 17;
	if (!operand_sign)
		m ^= WORD;
	if (dividend_sign)
	{
		p.ac ^= WORD;
		p.io ^= WORD;
	}
	double cost = 0;
	bool overflow = false;
	for (int pass = 1;; pass++)
	{
		p.ac = no_minus_zero(add_eac(p.ac, m));
		if (m >> 17)
			m ^= WORD;
		if (pass == 1 && !(p.ac >> 17))
		{
			overflow = true;
			break;
		}
		if (pass == 19)
			break;
		if (!(p.ac >> 17))
			m ^= WORD;
		const uint32_t s = p.ac >> 17;
		p.ac = ((p.ac << 1) | (p.io >> 17)) & WORD;
		p.io = ((p.io << 1) & WORD) | (s ^ 1);
		if (s)
		{
			p.ac = add_eac(p.ac, 1);
			cost += 0.6;
		}
	}
	p.ac = no_minus_zero(add_eac(p.ac, m));
	if (!overflow)
	{
		skip();
		p.ac >>= 1;
		if (dividend_sign && p.ac)
			p.ac ^= WORD;
		if (operand_sign != dividend_sign && p.io)
			p.io ^= WORD;
		const uint32_t remainder = p.ac;
		p.ac = p.io;
		p.io = remainder;
		p.mb = remainder;
		cost += 20.0;
	}
	else
	{
		if (dividend_sign && p.ac)
			p.ac ^= WORD;
		if (dividend_sign)
			p.io ^= WORD;
		cost += 2.0;
	}
	pdp1_icount = int32_t(pdp1_icount - cost - 0.5);
}

void skip_group()
{
	const uint32_t mb = p.mb;
	bool cond = false;
	if ((mb & 0x40) && p.ac == 0) cond = true;
	if ((mb & 0x80) && !(p.ac >> 17)) cond = true;
	if ((mb & 0x100) && (p.ac >> 17)) cond = true;
	if ((mb & 0x200) && p.ov == 0) cond = true;
	if ((mb & 0x400) && !(p.io >> 17)) cond = true;
	const uint32_t f = mb & 7, s = (mb >> 3) & 7;
	if (f == 7 ? p.pf == 0 : f != 0 && !((p.pf >> (6 - f)) & 1)) cond = true;
	if (s == 7 ? p.ss == 0 : s != 0 && !((p.ss >> (6 - s)) & 1)) cond = true;
	if (((mb >> 12) & 1) ? !cond : cond)
		skip();
	if (mb & 0x200)
		p.ov = 0;
}

inline uint32_t rotl18(uint32_t v) { return ((v << 1) | (v >> 17)) & WORD; }
inline uint32_t rotr18(uint32_t v) { return ((v >> 1) | ((v & 1) << 17)) & WORD; }

void shift_group()
{
	const int count = __builtin_popcount(p.mb & 0x1ff);
	const uint32_t kind = (p.mb >> 9) & 0xf;
	for (int i = 0; i < count; i++)
	{
		const uint32_t ac = p.ac, io = p.io;
		switch (kind)
		{
			case 1: p.ac = rotl18(ac); break;
			case 2: p.io = rotl18(io); break;
			case 3: p.ac = ((ac << 1) | (io >> 17)) & WORD; p.io = ((io << 1) | (ac >> 17)) & WORD; break;
			case 5: p.ac = (ac & 0x20000) | ((ac << 1) & 0x1ffff) | (ac >> 17); break;
			case 6: p.io = (io & 0x20000) | ((io << 1) & 0x1ffff) | (io >> 17); break;
			case 7:
				p.io = ((io << 1) | (ac >> 17)) & WORD;
				p.ac = (ac & 0x20000) | ((ac << 1) & 0x1ffff) | (io >> 17);
				break;
			case 9: p.ac = rotr18(ac); break;
			case 10: p.io = rotr18(io); break;
			case 11: p.ac = (ac >> 1) | ((io & 1) << 17); p.io = (io >> 1) | ((ac & 1) << 17); break;
			case 13: p.ac = (ac >> 1) | (ac & 0x20000); break;
			case 14: p.io = (io >> 1) | (io & 0x20000); break;
			case 15: p.io = (io >> 1) | ((ac & 1) << 17); p.ac = (ac >> 1) | (ac & 0x20000); break;
			default: break;
		}
	}
}

void iot()
{
	const uint32_t code = p.mb & 0x3f;
	const int completion = (p.mb >> 11) & 1;
	int io = int(p.io);
	if (!((p.mb >> 12) & 1))
		p.iot_handlers[code](int(code), completion, int(p.mb), &io, int(p.ac));
	else
	{
		if (p.ioc)
		{
			p.iot_handlers[code](int(code), completion ^ 1, int(p.mb), &io, int(p.ac));
			p.ioc = 0;
			p.ioh = 1;
			if (p.ios)
				p.ioh = p.ios = 0;
		}
		if (!p.ioh)
			p.ioc = 1;
		else
			p.pc = dec(p.pc);
	}
	p.io = uint32_t(io) & WORD;
}

void operate_group()
{
	const uint32_t mb = p.mb;
	if (mb & 0x80) p.ac = 0;
	if (mb & 0x800) p.io = 0;
	if (mb & 0x400) p.ac |= p.tw;
	if (mb & 0x40) p.ac |= return_word();
	const uint32_t f = mb & 7;
	if (f == 7)
		p.pf = (mb & 8) ? 0x3f : 0;
	else if (f != 0)
		p.pf = (mb & 8) ? p.pf | (1u << (6 - f)) : p.pf & ~(1u << (6 - f));
	if (mb & 0x200) p.ac ^= WORD;
	if (mb & 0x100) p.run = 0;
}

void execute_instruction()
{
	bool keep_cyc = false;
	switch (p.ir)
	{
		case 1: p.mb = rd(p.ma); p.ac &= p.mb; break;
		case 2: p.mb = rd(p.ma); p.ac |= p.mb; break;
		case 3: p.mb = rd(p.ma); p.ac ^= p.mb; break;
		case 4:   // xct
			p.mb = rd(p.ma);
			p.ir = p.mb >> 13;
			if (can_defer(p.ir) && (p.mb & 0x1000))
			{
				p.defer = 1;
				keep_cyc = true;
			}
			else if (needs_execute(p.ir))
				keep_cyc = true;
			else
			{
				execute_instruction();
				return;
			}
			break;
		case 7:   // cal / jda
			p.ma = (p.pc & p.ext_mask) | ((p.mb & 0x1000) ? (p.mb & 0x0fff) : 0x40);
			wr(p.ma, p.ac);
			p.ma = inc(p.ma);
			p.ac = return_word();
			p.pc = p.ma;
			break;
		case 8: p.mb = rd(p.ma); p.ac = p.mb; break;
		case 9: p.mb = rd(p.ma); p.io = p.mb; break;
		case 10: p.mb = p.ac; wr(p.ma, p.ac); break;
		case 11: p.mb = (rd(p.ma) & 0x3f000) | (p.ac & 0x0fff); wr(p.ma, p.mb); break;
		case 12: p.mb = (rd(p.ma) & 0x0fff) | (p.ac & 0x3f000); wr(p.ma, p.mb); break;
		case 13: p.mb = p.io; wr(p.ma, p.io); break;
		case 14: p.mb = 0; wr(p.ma, 0); break;
		case 16:
		case 17:
		{
			p.mb = rd(p.ma);
			const uint32_t a = p.ir == 17 ? p.ac ^ WORD : p.ac;
			const uint32_t r = add_eac(a, p.mb);
			if ((a >> 17) == (p.mb >> 17) && (r >> 17) != (a >> 17))
				p.ov = 1;
			p.ac = p.ir == 17 ? r ^ WORD : no_minus_zero(r);
			break;
		}
		case 18:
		case 19:
			p.mb = rd(p.ma);
			p.mb = p.mb >= 0x3fffe ? p.mb - 0x3fffe : p.mb + 1;
			p.ac = p.mb;
			wr(p.ma, p.mb);
			if (p.ir == 19 && !(p.ac >> 17))
				skip();
			break;
		case 20: p.mb = rd(p.ma); if (p.ac != p.mb) skip(); break;
		case 21: p.mb = rd(p.ma); if (p.ac == p.mb) skip(); break;
		case 22:
			if (p.hw_mul_div)
				multiply();
			else
			{
				p.mb = rd(p.ma);
				if (p.io & 1)
					p.ac = add_eac(p.ac, p.mb);
				p.io = (p.io >> 1) | ((p.ac & 1) << 17);
				p.ac >>= 1;
			}
			break;
		case 23:
			if (p.hw_mul_div)
				divide();
			else
			{
				p.mb = rd(p.ma);
				const uint32_t s = p.ac >> 17;
				p.ac = ((p.ac << 1) | (p.io >> 17)) & WORD;
				p.io = ((p.io << 1) & WORD) | (s ^ 1);
				p.ac = no_minus_zero(s ? add_eac(add_eac(p.ac, p.mb), 1) : add_eac(p.ac, p.mb ^ WORD));
			}
			break;
		case 25:
			p.ac = return_word();
			[[fallthrough]];
		case 24:
			p.pc = p.ext_address ? p.mb & p.addr_mask : (p.ma & p.ext_mask) | (p.mb & 0x0fff);
			break;
		case 26: skip_group(); break;
		case 27: shift_group(); break;
		case 28: p.ac = (p.mb & 0x1000) ? (p.mb & 0x0fff) ^ WORD : p.mb & 0x0fff; break;
		case 29: iot(); break;
		case 31: operate_group(); break;
		default: p.run = 0; break;   // 0, 5, 6, 15, 30: illegal, the machine stops
	}
	if (!keep_cyc)
		p.cyc = 0;
}

void instruction_cycle()
{
	if (!p.cyc)
	{
		p.ma = p.pc;
		p.mb = rd(p.ma);
		p.ir = p.mb >> 13;
		p.pc = inc(p.pc);
		if (can_defer(p.ir) && (p.mb & 0x1000))
		{
			p.cyc = p.defer = 1;
			if (p.ir == 24 || p.ir == 25)
			{
				p.break_hold = 1;
				const uint32_t ch = (p.mb >> 2) & 0xf;
				if ((p.mb & 0x3ffc3) == 0x31001 && p.sbm && !(p.ma & p.ext_mask) && (p.type_20_sbs || ch == 0))
				{
					p.break_active &= ~(1u << ch);
					recompute_pending();
					if (p.extend_support)
						p.exd = 1;
					p.break_return = 1;
				}
			}
		}
		else if (needs_execute(p.ir))
			p.cyc = 1;
		else
			execute_instruction();
	}
	else if (p.defer)
	{
		p.ma = (p.pc & p.ext_mask) | (p.mb & 0x0fff);
		p.mb = rd(p.ma);
		if (p.exd)
		{
			p.ext_address = 1;
			p.defer = 0;
		}
		else
			p.defer = (p.mb >> 12) & 1;
		if (!p.defer && !needs_execute(p.ir))
		{
			execute_instruction();
			p.ext_address = 0;
			if (p.break_return)
			{
				if (p.extend_support)
					p.exd = (p.mb >> 16) & 1;
				p.ov = (p.mb >> 17) & 1;
				p.break_return = 0;
			}
		}
	}
	else
	{
		if (p.ext_address)
		{
			p.ma = p.mb & p.addr_mask;
			p.ext_address = 0;
		}
		else
			p.ma = (p.pc & p.ext_mask) | (p.mb & 0x0fff);
		execute_instruction();
	}
}

void break_cycle()
{
	switch (p.brk_ctr)
	{
		case 1:
		{
			if (p.cyc)
				p.pc = dec(p.pc);
			const uint32_t bit = 1u << p.break_channel;
			p.break_active |= bit;
			p.break_request &= ~bit;
			p.ma = p.break_channel << 2;
			const uint32_t saved = return_word();
			recompute_pending();
			p.exd = p.ext_address = p.cyc = p.defer = p.ov = 0;
			p.mb = p.ac;
			wr(p.ma, p.ac);
			p.ac = saved;
			p.ma = inc(p.ma);
			p.brk_ctr = 2;
			break;
		}
		case 2:
			p.mb = p.ac;
			wr(p.ma, p.ac);
			p.ma = inc(p.ma);
			p.brk_ctr = 3;
			break;
		default:
			p.mb = p.io;
			wr(p.ma, p.io);
			p.pc = inc(p.ma);
			p.brk_ctr = 0;
			p.ma = p.pc;
			break;
	}
}

// One read-in step; every step costs a memory cycle, so a long tape cannot hold a slice.
void read_in_step()
{
	switch (p.rim_step)
	{
		case 0:
		case 2:
			if (p.read_tape)
				p.read_tape();
			p.rim_step++;
			break;
		case 1:
			if (!p.ios)
			{
				pdp1_icount = 0;
				return;
			}
			p.ir = p.io >> 13;
			p.mb = p.io;
			if (p.ir == 24)
			{
				p.pc = (p.ma & p.ext_mask) | (p.io & 0x0fff);
				p.run = 1;
				p.rim = 0;
			}
			p.ios = 0;
			if (p.ir == 13 || p.ir == 10)
				p.rim_step = 2;
			else
			{
				p.rim = 0;
				p.rim_step = 0;
			}
			break;
		default:
			if (!p.ios)
			{
				pdp1_icount = 0;
				return;
			}
			p.ios = 0;
			p.ma = (p.pc & p.ext_mask) | (p.mb & 0x0fff);
			p.mb = p.io;
			wr(p.ma, p.io);
			p.rim_step = 0;
			break;
	}
	pdp1_icount -= CYCLE;
}

/***************************************************************************
    CPU INTERFACE
***************************************************************************/

int pdp1_execute(int cycles)
{
	pdp1_icount = cycles;
	do
	{
		if (p.ioh && p.ios)
			p.ioh = p.ios = 0;
		if (!p.run)
		{
			if (!p.rim)
				pdp1_icount = 0;
			else
				read_in_step();
			continue;
		}
		if (p.rim)
			read_in_step();
		else if (p.brk_ctr == 0 && (!p.break_pending || p.break_hold))
		{
			p.break_hold = 0;
			instruction_cycle();
			pdp1_icount -= CYCLE;
			if (p.sngl_inst && !p.cyc)
				p.run = 0;
		}
		else
		{
			// a started break runs its three cycles even after cycle 1 has cleared the
			// pending break, so the loop always spends cycles
			if (p.brk_ctr == 0)
				p.brk_ctr = 1;
			break_cycle();
			pdp1_icount -= CYCLE;
		}
		if (p.sngl_step)
			p.run = 0;
	} while (pdp1_icount > 0);
	return cycles - pdp1_icount;
}

void pdp1_init(int, int, const void *config, cpu_irq_callback)
{
	memset(&p, 0, sizeof(p));
	const pdp1_config *conf = static_cast<const pdp1_config *>(config);
	for (int i = 0; i < 64; i++)
		p.iot_handlers[i] = (conf && conf->iot_handlers[i]) ? conf->iot_handlers[i] : null_iot;
	if (conf)
	{
		p.read_tape = conf->read_tape;
		p.start_clear = conf->start_clear;
		p.extend_support = (conf->extend_support == 1 || conf->extend_support == 2) ? uint32_t(conf->extend_support) : 0;
		p.hw_mul_div = conf->hw_mul_div != 0;
		p.type_20_sbs = conf->type_20_sbs != 0;
	}
	p.addr_mask = p.extend_support == 2 ? 0xffff : p.extend_support == 1 ? 0x7fff : 0x0fff;
	p.ext_mask = p.extend_support == 2 ? 0xf000 : p.extend_support == 1 ? 0x7000 : 0;
	if (p.extend_support)
		p.iot_handlers[074] = iot_eem;
	p.iot_handlers[054] = iot_lsm;
	p.iot_handlers[055] = iot_esm;
	p.iot_handlers[056] = iot_cbs;
	if (p.type_20_sbs)
		for (int code = 050; code <= 053; code++)
			p.iot_handlers[code] = iot_channel;
	start_clear();
}

void pdp1_reset() {}

void pdp1_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &p, sizeof(p));
}

void pdp1_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&p, src, sizeof(p));
}

void set_input_line(int line, int state)
{
	if (line < 0 || line > 15 || (!p.type_20_sbs && line != 0))
		return;
	const uint32_t bit = 1u << line;
	const bool on = state != 0;
	if (on == ((p.irq_state & bit) != 0))
		return;
	if (on)
	{
		p.irq_state |= bit;
		if (p.break_enable & bit)
			p.break_request |= bit;
	}
	else
		p.irq_state &= ~bit;
	recompute_pending();
}

uint32_t *flag_field(int n)
{
	switch (n)
	{
		case PDP1_SNGL_STEP: return &p.sngl_step;
		case PDP1_SNGL_INST: return &p.sngl_inst;
		case PDP1_EXTEND_SW: return &p.exs;
		case PDP1_RUN: return &p.run;
		case PDP1_CYC: return &p.cyc;
		case PDP1_DEFER: return &p.defer;
		case PDP1_BRK_CTR: return &p.brk_ctr;
		case PDP1_OV: return &p.ov;
		case PDP1_RIM: return &p.rim;
		case PDP1_SBM: return &p.sbm;
		case PDP1_EXD: return &p.exd;
		case PDP1_IOC: return &p.ioc;
		case PDP1_IOH: return &p.ioh;
		case PDP1_IOS: return &p.ios;
		default: return nullptr;
	}
}

uint32_t get_reg(int n)
{
	switch (n)
	{
		case PDP1_PC: return p.pc;
		case PDP1_IR: return p.ir;
		case PDP1_MB: return p.mb;
		case PDP1_MA: return p.ma;
		case PDP1_AC: return p.ac;
		case PDP1_IO: return p.io;
		case PDP1_PF: return p.pf;
		case PDP1_TA: return p.ta;
		case PDP1_TW: return p.tw;
		case PDP1_SS: return p.ss;
		default: break;
	}
	if (n >= PDP1_PF1 && n < PDP1_PF1 + 6)
		return (p.pf >> (5 - (n - PDP1_PF1))) & 1;
	if (n >= PDP1_SS1 && n < PDP1_SS1 + 6)
		return (p.ss >> (5 - (n - PDP1_SS1))) & 1;
	const uint32_t *f = flag_field(n);
	return f ? *f : 0;
}

void set_reg(int n, uint32_t v)
{
	const uint32_t one = v != 0;
	switch (n)
	{
		case PDP1_PC: p.pc = v & p.addr_mask; return;
		case PDP1_IR: p.ir = v & 0x1f; return;
		case PDP1_MB: p.mb = v & WORD; return;
		case PDP1_MA: p.ma = v & p.addr_mask; return;
		case PDP1_AC: p.ac = v & WORD; return;
		case PDP1_IO: p.io = v & WORD; return;
		case PDP1_PF: p.pf = v & 0x3f; return;
		case PDP1_TA: p.ta = v & 0xffff; return;
		case PDP1_TW: p.tw = v & WORD; return;
		case PDP1_SS: p.ss = v & 0x3f; return;
		case PDP1_SNGL_STEP: p.sngl_step = one; return;
		case PDP1_SNGL_INST: p.sngl_inst = one; return;
		case PDP1_EXTEND_SW: p.exs = one; return;
		case PDP1_RUN: p.run = one; return;
		case PDP1_OV: p.ov = one; return;
		case PDP1_RIM: p.rim = one; return;
		case PDP1_SBM: p.sbm = one; return;
		case PDP1_EXD: p.exd = p.extend_support ? one : 0; return;
		case PDP1_START_CLEAR: start_clear(); return;
		case PDP1_IO_COMPLETE: p.ios = 1; return;
		default: break;
	}
	if (n >= PDP1_PF1 && n < PDP1_PF1 + 6)
	{
		const uint32_t bit = 1u << (5 - (n - PDP1_PF1));
		p.pf = one ? p.pf | bit : p.pf & ~bit;
	}
	else if (n >= PDP1_SS1 && n < PDP1_SS1 + 6)
	{
		const uint32_t bit = 1u << (5 - (n - PDP1_SS1));
		p.ss = one ? p.ss | bit : p.ss & ~bit;
	}
}

void pdp1_set_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_INT_INPUT_STATE && state < CPUINFO_INT_INPUT_STATE + 16)
		set_input_line(int(state - CPUINFO_INT_INPUT_STATE), int(info->i));
	else if (state > CPUINFO_INT_REGISTER && state <= CPUINFO_INT_REGISTER + PDP1_IO_COMPLETE)
		set_reg(int(state - CPUINFO_INT_REGISTER), uint32_t(info->i));
	else if (state == CPUINFO_INT_PC)
		set_reg(PDP1_PC, uint32_t(info->i));
}

}   // namespace

void pdp1_get_info(uint32_t state, cpu_info_value *info)
{
	constexpr int PROGRAM = ADDRESS_SPACE_PROGRAM, DATA = ADDRESS_SPACE_DATA, IO = ADDRESS_SPACE_IO;
	if (state >= CPUINFO_INT_INPUT_STATE && state < CPUINFO_INT_INPUT_STATE + 16)
	{
		info->i = (p.irq_state >> (state - CPUINFO_INT_INPUT_STATE)) & 1;
		return;
	}
	if (state > CPUINFO_INT_REGISTER && state <= CPUINFO_INT_REGISTER + PDP1_IOS)
	{
		info->i = get_reg(int(state - CPUINFO_INT_REGISTER));
		return;
	}
	static const char *const bit_names[] = {
		"FLAG1:%X", "FLAG2:%X", "FLAG3:%X", "FLAG4:%X", "FLAG5:%X", "FLAG6:%X",
		"TA:0%06o", "TW:0%06o", "SS:0%02o",
		"SENSE1:%X", "SENSE2:%X", "SENSE3:%X", "SENSE4:%X", "SENSE5:%X", "SENSE6:%X",
		"SNGLSTEP:%X", "SNGLINST:%X", "EXS:%X", "RUN:%X", "CYC:%X", "DF:%X", "BRKCTR:%X",
		"OV:%X", "RIM:%X", "SBM:%X", "EXD:%X", "IOC:%X", "IOH:%X", "IOS:%X",
	};
	static const char *const main_names[] = { "PC:0%06o", "IR:0%02o", "MB:0%06o", "MA:0%06o", "AC:0%06o", "IO:0%06o", "FLAGS:0%02o" };
	if (state > CPUINFO_STR_REGISTER && state <= CPUINFO_STR_REGISTER + PDP1_IOS)
	{
		const int n = int(state - CPUINFO_STR_REGISTER);
		cpuinfo_set_text(info, n <= PDP1_PF ? main_names[n - 1] : bit_names[n - PDP1_PF1], get_reg(n));
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(pdp1_core); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 16; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES:
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 5; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 31; break;
		case CPUINFO_INT_DATABUS_WIDTH + PROGRAM: info->i = 32; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + PROGRAM: info->i = 18; break;
		case CPUINFO_INT_DATABUS_WIDTH + DATA:
		case CPUINFO_INT_DATABUS_WIDTH + IO:
		case CPUINFO_INT_ADDRBUS_WIDTH + DATA:
		case CPUINFO_INT_ADDRBUS_WIDTH + IO:
		case CPUINFO_INT_ADDRBUS_SHIFT + PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = 0; break;
		case CPUINFO_INT_PC: info->i = p.pc; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = 0; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(pdp1_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(pdp1_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(pdp1_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(pdp1_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(pdp1_reset); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(pdp1_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &pdp1_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("PDP1"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("DEC PDP-1"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("2.0"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/pdp1/pdp1.c"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits_pdp1); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				char *s = info->s;
				for (int i = 0; i < 6; i++)
					*s++ = ((p.pf >> (5 - i)) & 1) ? char('1' + i) : '.';
				*s++ = '-';
				for (int i = 0; i < 6; i++)
					*s++ = ((p.ss >> (5 - i)) & 1) ? char('1' + i) : '.';
				*s = 0;
			}
			break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_PDP1, pdp1_get_info);
