// Hitachi H8/3002 core: the live record, the CCR flag bytes, the interrupt-request
// model, reset, the CPU-interface answers, the internal map of the on-chip area and
// the execute loop with its decoder.
#include "h83002.h"

#include <cstdio>
#include <cstring>

#include "cpuintrf.h"
#include "kivo.h"
#include "state.h"

int32_t h8_3002_icount;
h8_3002_context h8;

namespace {

constexpr uint32_t ADDRESS_MASK = 0xffffff;

/***************************************************************************
    MEMORY
***************************************************************************/

inline uint8_t rd8(uint32_t a) { return program_read_byte_16be(a & ADDRESS_MASK); }
inline uint16_t rd16(uint32_t a) { return program_read_word_16be(a & ADDRESS_MASK); }
inline uint32_t rd32(uint32_t a) { const uint32_t hi = rd16(a); return hi << 16 | rd16(a + 2); }
inline void wr8(uint32_t a, uint8_t d) { program_write_byte_16be(a & ADDRESS_MASK, d); }
inline void wr16(uint32_t a, uint16_t d) { program_write_word_16be(a & ADDRESS_MASK, d); }
inline void wr32(uint32_t a, uint32_t d) { wr16(a, uint16_t(d >> 16)); wr16(a + 2, uint16_t(d)); }

inline uint16_t fetch16() { const uint16_t v = rd16(h8.pc); h8.pc += 2; return v; }
inline void set_pc(uint32_t pc) { h8.pc = pc & ADDRESS_MASK; memory_set_opbase(h8.pc); }

/***************************************************************************
    REGISTER VIEWS AND FLAGS
***************************************************************************/

// 8-bit: 0-7 RnH, 8-15 RnL. 16-bit: 0-7 Rn, 8-15 En.
inline uint8_t get8(int r) { return uint8_t(r & 8 ? h8.regs[r & 7] : h8.regs[r & 7] >> 8); }
inline void set8(int r, uint8_t v)
{
	uint32_t &reg = h8.regs[r & 7];
	reg = r & 8 ? (reg & ~0xffu) | v : (reg & ~0xff00u) | uint32_t(v) << 8;
}
inline uint16_t get16(int r) { return uint16_t(r & 8 ? h8.regs[r & 7] >> 16 : h8.regs[r & 7]); }
inline void set16(int r, uint16_t v)
{
	uint32_t &reg = h8.regs[r & 7];
	reg = r & 8 ? (reg & 0xffffu) | uint32_t(v) << 16 : (reg & ~0xffffu) | v;
}

uint8_t pack_ccr()
{
	h8.ccr = uint8_t((h8.flag_i ? 0x80 : 0) | (h8.flag_ui ? 0x40 : 0) | (h8.flag_h ? 0x20 : 0) | (h8.flag_u ? 0x10 : 0) |
	                 (h8.flag_n ? 0x08 : 0) | (h8.flag_z ? 0x04 : 0) | (h8.flag_v ? 0x02 : 0) | (h8.flag_c ? 0x01 : 0));
	return h8.ccr;
}

void unpack_ccr(uint8_t v)
{
	h8.ccr = v;
	h8.flag_i = (v >> 7) & 1;
	h8.flag_ui = (v >> 6) & 1;
	h8.flag_h = (v >> 5) & 1;
	h8.flag_u = (v >> 4) & 1;
	h8.flag_n = (v >> 3) & 1;
	h8.flag_z = (v >> 2) & 1;
	h8.flag_v = (v >> 1) & 1;
	h8.flag_c = v & 1;
}

void check_interrupts();

// A CCR write: unpack, then the interrupt check.
void write_ccr(uint8_t v)
{
	unpack_ccr(v);
	check_interrupts();
}

/***************************************************************************
    INTERRUPTS
***************************************************************************/

int priority(int vector)
{
	const uint8_t ipra = h8.per_regs[0xf8];
	switch (vector)
	{
		case 12: return (ipra >> 7) & 1;
		case 13: return (ipra >> 6) & 1;
		case 14: case 15: return (ipra >> 5) & 1;
		case 16: case 17: return (ipra >> 4) & 1;
		default: return 0;
	}
}

void take_interrupt(int vector)
{
	if (vector < 32)
		h8.h8_IRQrequestL &= ~(1u << vector);
	else
		h8.h8_IRQrequestH &= ~(1u << (vector - 32));
	if (vector >= 12 && vector <= 17 && h8.irq_callback != nullptr)
		(*h8.irq_callback)(vector - 12);
	uint32_t &sp = h8.regs[7];
	sp -= 4;
	wr32(sp, h8.pc);
	sp -= 2;
	wr16(sp, pack_ccr());
	h8_3002_icount -= 16;
	// the handler address is loaded before the CCR write, so that a second request the
	// write admits stacks this handler's address and both handlers run
	set_pc(rd32(uint32_t(vector) * 4));
	write_ccr(uint8_t(pack_ccr() | 0x80));
}

void check_interrupts()
{
	int level = 0;
	if (h8.flag_i)
	{
		if ((h8.per_regs[0xf2] & 0x08) || h8.flag_ui)
			return;
		level = 1;
	}
	if (h8.h8_IRQrequestL == 0 && h8.h8_IRQrequestH == 0)
		return;
	for (int vector = 0; vector < 64; vector++)
	{
		const bool pending = vector < 32 ? (h8.h8_IRQrequestL >> vector) & 1 : (h8.h8_IRQrequestH >> (vector - 32)) & 1;
		if (pending && priority(vector) >= level)
		{
			take_interrupt(vector);
			return;
		}
	}
}

/***************************************************************************
    INSTRUCTIONS
***************************************************************************/

void reject()
{
	h8.h8err = 1;
}

void reject_log(const char *format, uint32_t a)
{
	logerror(format, a);
	h8.h8err = 1;
}

void reject_log2(const char *format, uint32_t a, uint32_t b)
{
	logerror(format, a, b);
	h8.h8err = 1;
}

inline bool onchip(uint32_t a) { return (a & ADDRESS_MASK) >= 0xffff10; }

// Sizes by byte count; TOP the sign bit, HBIT the half-carry bit.
template<int BYTES> struct sz;
template<> struct sz<1> { typedef uint8_t t; static constexpr uint32_t TOP = 0x80, MASK = 0xff, HMASK = 0x0f; };
template<> struct sz<2> { typedef uint16_t t; static constexpr uint32_t TOP = 0x8000, MASK = 0xffff, HMASK = 0x0fff; };
template<> struct sz<4> { typedef uint32_t t; static constexpr uint32_t TOP = 0x80000000u, MASK = 0xffffffffu, HMASK = 0x0fffffff; };

template<int B> inline void nz(uint32_t v) { h8.flag_n = (v & sz<B>::TOP) != 0; h8.flag_z = (v & sz<B>::MASK) == 0; }
template<int B> inline void mov_flags(uint32_t v) { nz<B>(v); h8.flag_v = 0; }

template<int B> uint32_t add(uint32_t a, uint32_t b, uint32_t c = 0)
{
	const uint64_t r = uint64_t(a & sz<B>::MASK) + (b & sz<B>::MASK) + c;
	h8.flag_h = ((a & sz<B>::HMASK) + (b & sz<B>::HMASK) + c) > sz<B>::HMASK;
	h8.flag_c = r > sz<B>::MASK;
	h8.flag_v = ((a ^ uint32_t(r)) & (b ^ uint32_t(r)) & sz<B>::TOP) != 0;
	nz<B>(uint32_t(r));
	return uint32_t(r) & sz<B>::MASK;
}

template<int B> uint32_t sub(uint32_t a, uint32_t b, uint32_t c = 0)
{
	a &= sz<B>::MASK;
	b &= sz<B>::MASK;
	const uint32_t r = (a - b - c) & sz<B>::MASK;
	h8.flag_h = (a & sz<B>::HMASK) < (b & sz<B>::HMASK) + c;
	h8.flag_c = uint64_t(a) < uint64_t(b) + c;
	h8.flag_v = ((a ^ b) & (a ^ r) & sz<B>::TOP) != 0;
	nz<B>(r);
	return r;
}

template<int B> uint32_t get(int r)
{
	if constexpr (B == 1) return get8(r);
	else if constexpr (B == 2) return get16(r);
	else return h8.regs[r & 7];
}

template<int B> void put(int r, uint32_t v)
{
	if constexpr (B == 1) set8(r, uint8_t(v));
	else if constexpr (B == 2) set16(r, uint16_t(v));
	else h8.regs[r & 7] = v;
}

template<int B> uint32_t load(uint32_t a)
{
	if constexpr (B == 1) return rd8(a);
	else if constexpr (B == 2) return rd16(a);
	else return rd32(a);
}

template<int B> void store(uint32_t a, uint32_t v)
{
	if constexpr (B == 1) wr8(a, uint8_t(v));
	else if constexpr (B == 2) wr16(a, uint16_t(v));
	else wr32(a, v);
}

// A MOV between register r and memory at a; returns the cost.
template<int B> int mov_mem(bool to_memory, int r, uint32_t a, int cost, int onchip_cost)
{
	if (to_memory)
	{
		const uint32_t v = get<B>(r);
		mov_flags<B>(v);
		store<B>(a, v);
	}
	else
	{
		const uint32_t v = load<B>(a);
		put<B>(r, v);
		mov_flags<B>(v);
	}
	return onchip(a) ? onchip_cost : cost;
}

// MOV @ERs / Rs,@ERd, @ERs+ / @-ERd, @(d:16,ERs) in both directions (68-6F forms).
template<int B> int mov_indirect(int kind, uint8_t lo, int base_cost, int onchip_cost)
{
	const bool to_memory = (lo & 0x80) != 0;
	const int ern = (lo >> 4) & 7, r = lo & 0x0f;
	uint32_t a = h8.regs[ern];
	if (kind == 1)                     // post-increment load / pre-decrement store
	{
		if (to_memory)
		{
			h8.regs[ern] -= B;
			a = h8.regs[ern];
			return mov_mem<B>(true, r, a, base_cost, onchip_cost);
		}
		const int cost = mov_mem<B>(false, r, a, base_cost, onchip_cost);
		h8.regs[ern] += B;
		return cost;
	}
	if (kind == 2)
		a += uint32_t(int32_t(int16_t(fetch16())));
	return mov_mem<B>(to_memory, r, a, base_cost, onchip_cost);
}

template<int B> uint32_t shift(int kind, uint32_t v)
{
	v &= sz<B>::MASK;
	const uint32_t top = sz<B>::TOP;
	uint32_t r = 0;
	switch (kind)
	{
		case 0: r = v << 1; h8.flag_c = (v & top) != 0; h8.flag_v = 0; break;                                  // SHLL
		case 1: r = v << 1; h8.flag_c = (v & top) != 0; h8.flag_v = ((v ^ (v << 1)) & top) != 0; break;       // SHAL
		case 2: r = v >> 1; h8.flag_c = v & 1; h8.flag_v = 0; break;                                           // SHLR
		case 3: r = (v >> 1) | (v & top); h8.flag_c = v & 1; h8.flag_v = 0; break;                              // SHAR
		case 4: r = v << 1 | (h8.flag_c ? 1 : 0); h8.flag_c = (v & top) != 0; h8.flag_v = 0; break;           // ROTXL
		case 5: r = v << 1 | ((v & top) ? 1 : 0); h8.flag_c = (v & top) != 0; h8.flag_v = 0; break;           // ROTL
		default: r = v >> 1 | (h8.flag_c ? top : 0); h8.flag_c = v & 1; h8.flag_v = 0; break;                // ROTXR
	}
	r &= sz<B>::MASK;
	nz<B>(r);
	return r;
}

// Shift group 10-13: kind by (group, high nibble of lo); false when rejected.
bool shift_group(int group, uint8_t lo)
{
	const int r = lo & 0x0f, form = lo >> 4;
	static const int kinds[4][2] = { { 0, 1 }, { 2, 3 }, { 4, 5 }, { 6, -1 } };
	const int kind = kinds[group][form >> 3];
	if (kind < 0)
		return false;
	switch (form & 7)
	{
		case 0: put<1>(r, shift<1>(kind, get<1>(r))); return true;
		case 1: put<2>(r, shift<2>(kind, get<2>(r))); return true;
		case 3:
			// SHAL.L, ROTL.L and the ROTXR.L forms are not built; SHAR.L is
			if ((form & 8) && !(group == 1))
				return false;
			if (group == 3)
				return false;
			put<4>(r, shift<4>(kind, get<4>(r)));
			return true;
		default: return false;
	}
}

bool condition(int c)
{
	const bool n = h8.flag_n, z = h8.flag_z, v = h8.flag_v, cy = h8.flag_c;
	switch (c)
	{
		case 0x0: return true;
		case 0x1: return false;
		case 0x2: return !(cy || z);
		case 0x3: return cy || z;
		case 0x4: return !cy;
		case 0x5: return cy;
		case 0x6: return !z;
		case 0x7: return z;
		case 0xa: return !n;
		case 0xb: return n;
		case 0xc: return n == v;
		case 0xd: return n != v;
		case 0xe: return !(z || (n != v));
		default: return z || (n != v);
	}
}

void push32(uint32_t v)
{
	h8.regs[7] -= 4;
	wr32(h8.regs[7], v);
}

uint32_t pop32()
{
	const uint32_t v = rd32(h8.regs[7]);
	h8.regs[7] += 4;
	return v;
}

inline uint32_t abs24() { const uint32_t hi = fetch16(); return (hi << 16 | fetch16()) & ADDRESS_MASK; }
inline uint32_t abs16() { return uint32_t(int32_t(int16_t(fetch16()))) & ADDRESS_MASK; }

int group0_prefix01(uint16_t op)
{
	const uint8_t lo = op & 0xff;
	if (lo == 0x00)
	{
		const uint16_t w2 = fetch16();
		const int h2 = w2 >> 8;
		const uint8_t l2 = w2 & 0xff;
		switch (h2)
		{
			case 0x69: if (!(l2 & 0x08)) return mov_mem<4>((l2 & 0x80) != 0, l2 & 7, h8.regs[(l2 >> 4) & 7], 16, 14); break;
			case 0x6d: if (!(l2 & 0x08)) return mov_indirect<4>(1, uint8_t(l2 & 0xf7), 18, 16); break;
			case 0x6f: if (!(l2 & 0x08)) return mov_indirect<4>(2, uint8_t(l2 & 0xf7), 20, 18); break;
			case 0x6b:
				if ((l2 & 0x78) == 0x20) return mov_mem<4>((l2 & 0x80) != 0, l2 & 7, abs24(), 24, 22);
				break;
			case 0x78:
			{
				const uint16_t w3 = fetch16();
				if ((l2 & 0x8f) == 0 && (w3 & 0xfff8) == 0x6b20)
				{
					const uint32_t a = h8.regs[(l2 >> 4) & 7] + abs24();
					return mov_mem<4>(false, w3 & 7, a, 28, 26);
				}
				break;
			}
			default: break;
		}
		reject();
		return 4;
	}
	if (lo == 0xc0 || lo == 0xd0)
	{
		const uint16_t w2 = fetch16();
		const int h2 = w2 >> 8;
		const uint8_t l2 = w2 & 0xff;
		const int want = lo == 0xc0 ? 2 : 3;
		if ((h2 & 0x0f) != want)
		{
			if (lo == 0xc0 && (h2 & 0x0f) != 0)
				reject_log("H8/3002: Unk. group 0 mulxs %x\n", op);
			else
				reject();
			return 4;
		}
		const int rs = l2 >> 4, erd = l2 & 7;
		const int32_t src = int16_t(get16(rs));
		if (lo == 0xc0)
		{
			const int32_t p = int32_t(int16_t(h8.regs[erd])) * src;          // MULXS.W
			h8.regs[erd] = uint32_t(p);
			h8.flag_n = p < 0;
			h8.flag_z = p == 0;
			return 28;
		}
		h8.flag_n = 0;                                                     // DIVXS.W
		if (src == 0)
		{
			h8.regs[erd] = 0;
			h8.flag_z = 1;
			return 28;
		}
		// 64-bit arithmetic: 0x80000000 / -1 has no 32-bit result
		const int64_t dividend = int32_t(h8.regs[erd]);
		const int64_t q = dividend / src, rem = dividend % src;
		h8.regs[erd] = uint32_t(uint16_t(rem)) << 16 | uint16_t(q);
		h8.flag_n = (q & 0x8000) != 0;
		h8.flag_z = 0;
		return 28;
	}
	if (lo == 0xf0)
	{
		const uint16_t w2 = fetch16();
		if (((w2 >> 8) == 0x65 || (w2 >> 8) == 0x66) && (w2 & 0x88) == 0)
		{
			const int rs = (w2 >> 4) & 7, rd = w2 & 7;
			const uint32_t r = (w2 >> 8) == 0x66 ? h8.regs[rd] & h8.regs[rs] : h8.regs[rd] ^ h8.regs[rs];
			h8.regs[rd] = r;
			mov_flags<4>(r);
			return 8;
		}
		reject();
		return 4;
	}
	reject();
	return 4;
}

int group0(uint16_t op)
{
	const int hi = op >> 8;
	const uint8_t lo = op & 0xff;
	switch (hi)
	{
		case 0x00: return 4;
		case 0x01: return group0_prefix01(op);
		case 0x02: if (lo < 0x10) { set8(lo, pack_ccr()); return 4; } reject_log("H8/3002: Unk. group 0 2 %x\n", op); return 4;
		case 0x03: if (lo < 0x10) { write_ccr(get8(lo)); return 4; } reject_log("H8/3002: Unk. group 0 3 %x\n", op); return 4;
		case 0x04: write_ccr(uint8_t(pack_ccr() | lo)); return 4;
		case 0x06: write_ccr(uint8_t(pack_ccr() & lo)); return 4;
		case 0x05: case 0x07: case 0x0e: reject_log("H8/3002: Unk. group 0 tdef %x\n", op); return 4;
		case 0x08: put<1>(lo, add<1>(get<1>(lo), get<1>(lo >> 4))); return 4;
		case 0x09: put<2>(lo, add<2>(get<2>(lo), get<2>(lo >> 4))); return 4;
		case 0x0a:
			if (lo < 0x10)
			{
				const uint8_t v = get8(lo), r = uint8_t(v + 1);
				set8(lo, r);
				nz<1>(r);
				h8.flag_v = v == 0x7f;
				return 4;
			}
			if (lo < 0x80) { reject_log("H8/3002: Unk. group 0 a2 %x\n", op); return 4; }
			if (lo & 0x08) { reject_log("H8/3002: Unk. group 0 a %x\n", op); return 4; }
			put<4>(lo, add<4>(get<4>(lo), get<4>(lo >> 4)));
			return 4;
		case 0x0b: case 0x1b:
		{
			const bool dec = hi == 0x1b;
			const int form = lo >> 4, r = lo & 0x0f;
			auto count = [](int f) { return f == 0 ? 1u : f == 8 ? 2u : 4u; };
			if (form == 0 || form == 8 || form == 9)
			{
				if (r & 8) { reject(); return 4; }
				h8.regs[r] = dec ? h8.regs[r] - count(form) : h8.regs[r] + count(form);   // ADDS, SUBS
				return 4;
			}
			if (form == 5 || form == 0xd)
			{
				const uint32_t v = get<2>(r), n = form == 5 ? 1 : 2;
				const uint32_t res = (dec ? v - n : v + n) & 0xffff;
				put<2>(r, res);
				nz<2>(res);
				h8.flag_v = (dec ? (v ^ n) & (v ^ res) : ~(v ^ n) & (v ^ res)) & 0x8000 ? 1 : 0;
				return 4;
			}
			if (form == 7 || form == 0xf)
			{
				const uint32_t v = h8.regs[r & 7], n = form == 7 ? 1 : 2;
				const uint32_t res = dec ? v - n : v + n;
				h8.regs[r & 7] = res;
				nz<4>(res);
				h8.flag_v = (dec ? (v ^ n) & (v ^ res) : ~(v ^ n) & (v ^ res)) & 0x80000000u ? 1 : 0;
				return 4;
			}
			reject_log(dec ? "H8/3002: Unk. group 1 B %x\n" : "H8/3002: Unk. group 0 b %x\n", op);
			return 4;
		}
		case 0x0c: { const uint32_t v = get<1>(lo >> 4); put<1>(lo, v); mov_flags<1>(v); return 4; }
		case 0x0d: { const uint32_t v = get<2>(lo >> 4); put<2>(lo, v); mov_flags<2>(v); return 4; }
		case 0x0f:
			if (lo < 0x80) { reject_log("H8/3002: Unk. group 0 f2 %x\n", op); return 4; }
			if (lo & 0x08) { reject_log("H8/3002: Unk. group 0 f %x\n", op); return 4; }
			{ const uint32_t v = get<4>(lo >> 4); put<4>(lo, v); mov_flags<4>(v); }
			return 4;
		default: break;
	}
	reject();
	return 4;
}

int group1(uint16_t op)
{
	const int hi = op >> 8;
	const uint8_t lo = op & 0xff;
	static const char *const shift_logs[4] = { "H8/3002: Unk. group 1 0 %x\n", "H8/3002: Unk. group 1 1 %x\n",
	                                           "H8/3002: Unk. group 1 2 %x\n", "H8/3002: Unk. group 1 3 %x\n" };
	switch (hi)
	{
		case 0x10: case 0x11: case 0x12: case 0x13:
			if (!shift_group(hi - 0x10, lo))
				reject_log(shift_logs[hi - 0x10], op);
			return 4;
		case 0x14: { const uint32_t r = get<1>(lo) | get<1>(lo >> 4); put<1>(lo, r); mov_flags<1>(r); return 4; }
		case 0x15: { const uint32_t r = get<1>(lo) ^ get<1>(lo >> 4); put<1>(lo, r); mov_flags<1>(r); return 4; }
		case 0x16: { const uint32_t r = get<1>(lo) & get<1>(lo >> 4); put<1>(lo, r); mov_flags<1>(r); return 4; }
		case 0x17:
		{
			const int r = lo & 0x0f;
			switch (lo >> 4)
			{
				case 0x0: { const uint32_t v = ~get<1>(r) & 0xff; put<1>(r, v); mov_flags<1>(v); return 4; }
				case 0x1: { const uint32_t v = ~get<2>(r) & 0xffff; put<2>(r, v); mov_flags<2>(v); return 4; }
				case 0x5: { const uint32_t v = get<2>(r) & 0xff; put<2>(r, v); mov_flags<2>(v); return 4; }
				case 0x7: { const uint32_t v = get<4>(r) & 0xffff; put<4>(r, v); mov_flags<4>(v); return 4; }
				case 0x8: put<1>(r, sub<1>(0, get<1>(r))); return 4;
				case 0x9: put<2>(r, sub<2>(0, get<2>(r))); return 4;
				case 0xf: { const uint32_t v = uint32_t(int32_t(int16_t(get<4>(r)))); put<4>(r, v); mov_flags<4>(v); return 4; }
				default: reject_log("H8/3002: Unk. group 1 7-9 %x\n", op); return 4;
			}
		}
		case 0x18: put<1>(lo, sub<1>(get<1>(lo), get<1>(lo >> 4))); return 4;
		case 0x19: put<2>(lo, sub<2>(get<2>(lo), get<2>(lo >> 4))); return 4;
		case 0x1a:
			if (lo < 0x10)
			{
				const uint8_t v = get8(lo), r = uint8_t(v - 1);
				set8(lo, r);
				nz<1>(r);
				h8.flag_v = v == 0x80;
				return 4;
			}
			if (lo < 0x80) { reject_log("H8/3002: Unk. group A2 0 %x\n", op); return 4; }
			put<4>(lo, sub<4>(get<4>(lo), get<4>(lo >> 4)));
			return 8;
		case 0x1b: return group0(op);
		case 0x1c: sub<1>(get<1>(lo), get<1>(lo >> 4)); return 4;
		case 0x1d: sub<2>(get<2>(lo), get<2>(lo >> 4)); return 4;
		case 0x1e: put<1>(lo, sub<1>(get<1>(lo), get<1>(lo >> 4), h8.flag_c ? 1 : 0)); return 4;
		case 0x1f:
			if (lo < 0x80) { reject_log("H8/3002: Unk. group 1 f2 %x\n", op); return 4; }
			if (lo & 0x08) { reject_log("H8/3002: Unk. group 1 f %x\n", op); return 4; }
			sub<4>(get<4>(lo), get<4>(lo >> 4));
			return 4;
		default: break;
	}
	reject();
	return 4;
}

int group5(uint16_t op)
{
	const int hi = op >> 8;
	const uint8_t lo = op & 0xff;
	switch (hi)
	{
		case 0x50: { const uint32_t p = (get<2>(lo) & 0xff) * get<1>(lo >> 4); put<2>(lo, p); return 16; }
		case 0x52: { const uint32_t p = (h8.regs[lo & 7] & 0xffff) * get<2>(lo >> 4); h8.regs[lo & 7] = p; return 24; }
		case 0x51: case 0x53:
		{
			const bool word = hi == 0x53;
			const uint32_t divisor = word ? get<2>(lo >> 4) : get<1>(lo >> 4);
			h8.flag_n = (divisor & (word ? 0x8000 : 0x80)) != 0;
			h8.flag_z = divisor == 0;
			if (word)
			{
				const uint32_t dividend = h8.regs[lo & 7];
				h8.regs[lo & 7] = divisor == 0 ? 0 : ((dividend % divisor) & 0xffff) << 16 | ((dividend / divisor) & 0xffff);
				return 24;
			}
			const uint32_t dividend = get<2>(lo);
			put<2>(lo, divisor == 0 ? 0 : ((dividend % divisor) & 0xff) << 8 | ((dividend / divisor) & 0xff));
			return 16;
		}
		case 0x54: if (lo == 0x70) { set_pc(pop32()); return 18; } reject_log("H8/3002: Unk. group 5 1 %x\n", op); return 4;
		case 0x55: { const uint32_t next = h8.pc; push32(next); set_pc(next + uint32_t(int8_t(lo))); return 16; }
		case 0x56:
			if (lo == 0x70)
			{
				const uint8_t ccr = uint8_t(rd16(h8.regs[7]));
				h8.regs[7] += 2;
				set_pc(pop32());
				write_ccr(ccr);
				return 18;
			}
			reject_log("H8/3002: Unk. group 5 6 %x\n", op);
			return 4;
		case 0x57: reject_log("H8/3002: Unk. group 5 7 %x\n", op); return 4;
		case 0x58:
		{
			if (lo & 0x0f) { reject_log("H8/3002: Unk. group 5 8 %x\n", op); return 4; }
			const int c = lo >> 4;
			if (c == 8 || c == 9) { reject(); return 4; }
			const uint32_t d = uint32_t(int32_t(int16_t(fetch16())));
			set_pc(condition(c) ? h8.pc + d : h8.pc);
			return 10;
		}
		case 0x59: set_pc(h8.regs[(lo >> 4) & 7]); return 8;
		case 0x5a: { const uint32_t a = uint32_t(lo) << 16 | fetch16(); set_pc(a); return 10; }
		case 0x5c:
		{
			if (lo != 0x00) { reject_log("H8/3002: Unk. group 5 c %x\n", op); return 4; }
			const uint32_t d = uint32_t(int32_t(int16_t(fetch16())));
			push32(h8.pc);
			set_pc(h8.pc + d);
			return 18;
		}
		case 0x5d: push32(h8.pc); set_pc(h8.regs[(lo >> 4) & 7]); return 10;
		case 0x5e: { const uint32_t a = uint32_t(lo) << 16 | fetch16(); push32(h8.pc); set_pc(a); return 18; }
		default: reject_log("H8/3002: Unk. group 5 def %x\n", op); return 4;
	}
}

inline int bit_of(int n) { return 1 << (n & 7); }

int group6(uint16_t op)
{
	const int hi = op >> 8;
	const uint8_t lo = op & 0xff;
	switch (hi)
	{
		case 0x60: put<1>(lo, get<1>(lo) | bit_of(get<1>(lo >> 4))); return 4;
		case 0x61: reject_log("H8/3002: Unk. group 6 def 0-3-0 %x\n", op); return 4;
		case 0x62: put<1>(lo, get<1>(lo) & ~bit_of(get<1>(lo >> 4))); return 4;
		case 0x63: h8.flag_z = !(get<1>(lo) & bit_of(get<1>(lo >> 4))); return 4;
		case 0x64: { const uint32_t r = get<2>(lo) | get<2>(lo >> 4); put<2>(lo, r); mov_flags<2>(r); return 4; }
		case 0x65: { const uint32_t r = get<2>(lo) ^ get<2>(lo >> 4); put<2>(lo, r); mov_flags<2>(r); return 4; }
		case 0x66: { const uint32_t r = get<2>(lo) & get<2>(lo >> 4); put<2>(lo, r); mov_flags<2>(r); return 4; }
		case 0x67:
		{
			const int b = bit_of(lo >> 4);
			const bool v = (lo & 0x80) ? !h8.flag_c : h8.flag_c;
			put<1>(lo, v ? get<1>(lo) | b : get<1>(lo) & ~b);
			return 4;
		}
		case 0x68: return mov_indirect<1>(0, lo, 8, 7);
		case 0x69: return mov_indirect<2>(0, lo, 8, 7);
		case 0x6c: return mov_indirect<1>(1, lo, 10, 9);
		case 0x6d: return mov_indirect<2>(1, lo, 10, 9);
		case 0x6e: return mov_indirect<1>(2, lo, 12, 11);
		case 0x6f: return mov_indirect<2>(2, lo, 12, 11);
		case 0x6a: case 0x6b:
		{
			const bool word = hi == 0x6b;
			const int form = lo >> 4, r = lo & 0x0f;
			switch (form)
			{
				case 0x0: return word ? mov_mem<2>(false, r, abs16(), 12, 11) : mov_mem<1>(false, r, abs16(), 8, 7);
				case 0x8: return word ? mov_mem<2>(true, r, abs16(), 12, 11) : mov_mem<1>(true, r, abs16(), 16, 15);
				case 0x2: return word ? mov_mem<2>(false, r, abs24(), 20, 19) : mov_mem<1>(false, r, abs24(), 12, 11);
				case 0xa: return word ? mov_mem<2>(true, r, abs24(), 20, 19) : mov_mem<1>(true, r, abs24(), 16, 15);
				default:
					reject_log(word ? "H8/3002: Unk. group 6b %x\n" : "H8/3002: Unk. group 6 a %x\n", op);
					return 4;
			}
		}
		default: break;
	}
	reject();
	return 4;
}

// The register bit operations 70-77 (bit 7 of lo clear).
bool register_bit_op(int hi, uint8_t lo)
{
	const int r = lo & 0x0f, b = bit_of(lo >> 4);
	switch (hi)
	{
		case 0x70: put<1>(r, get<1>(r) | b); return true;
		case 0x72: put<1>(r, get<1>(r) & ~b); return true;
		case 0x73: h8.flag_z = !(get<1>(r) & b); return true;
		case 0x77: h8.flag_c = (get<1>(r) & b) != 0; return true;
		default: return false;
	}
}

int group7(uint16_t op)
{
	const int hi = op >> 8;
	const uint8_t lo = op & 0xff;
	if (hi <= 0x77)
	{
		if (lo & 0x80) { reject_log("H8/3002: Unk. group 7 0-7-1 def %x\n", op); return 4; }
		if (!register_bit_op(hi, lo)) { reject_log("H8/3002: Unk. group 7 0-7 def %x\n", op); return 4; }
		return 4;
	}
	switch (hi)
	{
		case 0x78:
		{
			const uint16_t w2 = fetch16();
			const uint32_t disp = abs24();
			const uint32_t a = h8.regs[(lo >> 4) & 7] + disp;
			const int op2 = w2 >> 8, l2 = w2 & 0xff;
			if ((op2 == 0x6a || op2 == 0x6b) && ((l2 >> 4) == 0x2 || (l2 >> 4) == 0xa))
			{
				const bool to_memory = (l2 >> 4) == 0xa;
				return op2 == 0x6b ? mov_mem<2>(to_memory, l2 & 0x0f, a, 20, 19) : mov_mem<1>(to_memory, l2 & 0x0f, a, 20, 19);
			}
			reject_log("H8/3002: Unk. group 7 8 %x\n", op);
			return 4;
		}
		case 0x79:
		{
			const int form = lo >> 4, r = lo & 0x0f;
			if (form > 6) { reject_log("H8/3002: Unk. group 7 9 %x\n", op); return 4; }
			const uint32_t imm = fetch16();
			switch (form)
			{
				case 0: put<2>(r, imm); mov_flags<2>(imm); break;
				case 1: put<2>(r, add<2>(get<2>(r), imm)); break;
				case 2: sub<2>(get<2>(r), imm); break;
				case 3: put<2>(r, sub<2>(get<2>(r), imm)); break;
				case 4: { const uint32_t v = get<2>(r) | imm; put<2>(r, v); mov_flags<2>(v); break; }
				case 5: { const uint32_t v = get<2>(r) ^ imm; put<2>(r, v); mov_flags<2>(v); break; }
				default: { const uint32_t v = get<2>(r) & imm; put<2>(r, v); mov_flags<2>(v); break; }
			}
			return 8;
		}
		case 0x7a:
		{
			const int form = lo >> 4, r = lo & 0x0f;
			if (form > 6 || (r & 8)) { reject_log("H8/3002: Unk. group 7 a %x\n", op); return 4; }
			const uint32_t imm = (uint32_t(fetch16()) << 16) | fetch16();
			switch (form)
			{
				case 0: h8.regs[r] = imm; mov_flags<4>(imm); break;
				case 1: h8.regs[r] = add<4>(h8.regs[r], imm); break;
				case 2: sub<4>(h8.regs[r], imm); break;
				case 6: h8.regs[r] &= imm; mov_flags<4>(h8.regs[r]); break;
				default: reject_log("H8/3002: Unk. group 7 a2 %x\n", op); return 4;
			}
			return 12;
		}
		case 0x7b:
		{
			if (lo != 0xd4) { logerror("H8/3002: Unk. eepmov form\n"); reject(); return 4; }
			fetch16();
			const uint32_t count = h8.regs[4] & 0xffff;
			const int cost = onchip(h8.regs[5]) ? int(6 * count + 10) : int(8 * count + 12);
			for (uint32_t i = 0; i < count; i++)
			{
				wr8(h8.regs[6], rd8(h8.regs[5]));
				h8.regs[5]++;
				h8.regs[6]++;
			}
			h8.regs[4] &= 0xffff0000u;
			return cost;
		}
		case 0x7c:
		{
			const uint32_t a = h8.regs[(lo >> 4) & 7] & ADDRESS_MASK;
			const uint8_t m = rd8(a);
			const uint16_t w2 = fetch16();
			if ((lo & 0x8f) == 0 && ((w2 & 0xff8f) == 0x7300 || (w2 & 0xff0f) == 0x6300))
			{
				const int b = (w2 >> 8) == 0x73 ? bit_of(w2 >> 4) : bit_of(get<1>((w2 >> 4) & 0x0f));
				h8.flag_z = !(m & b);
				return onchip(a) ? 11 : 12;
			}
			reject();
			return 4;
		}
		case 0x7d:
		{
			const uint16_t w2 = fetch16();
			const uint32_t a = h8.regs[(lo >> 4) & 7] & ADDRESS_MASK;
			if ((lo & 0x8f) == 0 && ((w2 & 0xff8f) == 0x7000 || (w2 & 0xff8f) == 0x7200))
			{
				const uint8_t m = rd8(a), b = uint8_t(bit_of(w2 >> 4));
				wr8(a, (w2 >> 8) == 0x70 ? uint8_t(m | b) : uint8_t(m & ~b));
				return onchip(a) ? 14 : 16;
			}
			if (w2 & 0x80)
				reject_log2("H8/3002: Unk. group 7 cd-2 %x %x\n", op, w2);
			else
				reject_log2("H8/3002: Unk. group 7 cd-1 %x (%x)\n", op, (w2 >> 4) & 7);
			return 4;
		}
		default:    // 7E, 7F: @aa:8
		{
			const uint16_t w2 = fetch16();
			const uint32_t a = 0xffff00 | lo;
			const int op2 = w2 >> 8;
			const bool imm_form = op2 == 0x67 || op2 == 0x70 || op2 == 0x72 || op2 == 0x73 || op2 == 0x74 || op2 == 0x77;
			const bool reg_form = op2 == 0x60 || op2 == 0x30 || op2 == 0x62 || op2 == 0x32 || op2 == 0x63;
			if ((w2 & 0x0f) != 0 || (!imm_form && !reg_form))
			{
				reject_log("H8/3002: Unk. group 7 e %x\n", op);
				return 4;
			}
			const uint8_t m = rd8(a);
			if (imm_form && (w2 & 0x80))
			{
				reject_log("H8/3002: Unk. group 7 e %x\n", op);
				return 4;
			}
			const int b = imm_form ? bit_of(w2 >> 4) : bit_of(get<1>((w2 >> 4) & 0x0f));
			const int cost = onchip(a) ? 14 : 16, test_cost = onchip(a) ? 11 : 12;
			switch (op2)
			{
				case 0x60: case 0x30: case 0x70: wr8(a, uint8_t(m | b)); return cost;
				case 0x62: case 0x32: case 0x72: wr8(a, uint8_t(m & ~b)); return cost;
				case 0x67: wr8(a, h8.flag_c ? uint8_t(m | b) : uint8_t(m & ~b)); return cost;
				case 0x77: h8.flag_c = (m & b) != 0; return cost;
				case 0x74: h8.flag_c = h8.flag_c || (m & b); return test_cost;
				default: h8.flag_z = !(m & b); return test_cost;
			}
		}
	}
}

// Decodes and runs one instruction whose first word is op; returns its cost.
int execute_one(uint16_t op)
{
	const int hi = op >> 8;
	const uint8_t lo = op & 0xff;
	const int r = hi & 0x0f;
	switch (hi >> 4)
	{
		case 0x0: return group0(op);
		case 0x1: return group1(op);
		case 0x2: return mov_mem<1>(false, r, 0xffff00 | lo, 4, 4);
		case 0x3: return mov_mem<1>(true, r, 0xffff00 | lo, 8, 7);
		case 0x4:
			if (r == 8 || r == 9) { reject(); return 4; }
			set_pc(condition(r) ? h8.pc + uint32_t(int8_t(lo)) : h8.pc);
			return 8;
		case 0x5: return group5(op);
		case 0x6: return group6(op);
		case 0x7: return group7(op);
		case 0x8: put<1>(r, add<1>(get<1>(r), lo)); return 4;
		case 0x9:
		{
			const bool z = h8.flag_z;
			const uint32_t res = add<1>(get<1>(r), lo, h8.flag_c ? 1 : 0);
			put<1>(r, res);
			h8.flag_z = res != 0 ? 0 : z;
			return 4;
		}
		case 0xa: sub<1>(get<1>(r), lo); return 4;
		case 0xb: put<1>(r, sub<1>(get<1>(r), lo, h8.flag_c ? 1 : 0)); return 4;
		case 0xc: { const uint32_t v = get<1>(r) | lo; put<1>(r, v); mov_flags<1>(v); return 4; }
		case 0xd: { const uint32_t v = get<1>(r) ^ lo; put<1>(r, v); mov_flags<1>(v); return 4; }
		case 0xe: { const uint32_t v = get<1>(r) & lo; put<1>(r, v); mov_flags<1>(v); return 4; }
		default: put<1>(r, lo); mov_flags<1>(lo); return 4;
	}
}

/***************************************************************************
    CPU INTERFACE
***************************************************************************/

void h8_3002_postload()
{
	unpack_ccr(h8.ccr);
	check_interrupts();
}

void h8_3002_presave()
{
	pack_ccr();
}

void h8_3002_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	memset(&h8, 0, sizeof(h8));
	h8.irq_callback = irqcallback;
	h8.flag_i = 1;
	const char *const module = "H8/3002";
	state_save_register_memory(module, index, "h8.h8err", &h8.h8err, 4, 1);
	state_save_register_memory(module, index, "h8.regs", h8.regs, 4, 8);
	state_save_register_memory(module, index, "h8.pc", &h8.pc, 4, 1);
	state_save_register_memory(module, index, "h8.ppc", &h8.ppc, 4, 1);
	state_save_register_memory(module, index, "h8.h8_IRQrequestH", &h8.h8_IRQrequestH, 4, 1);
	state_save_register_memory(module, index, "h8.h8_IRQrequestL", &h8.h8_IRQrequestL, 4, 1);
	state_save_register_memory(module, index, "h8.ccr", &h8.ccr, 1, 1);
	state_save_register_memory(module, index, "h8.per_regs", h8.per_regs, 1, 256);
	state_save_register_memory(module, index, "h8.h8TSTR", &h8.h8TSTR, 1, 1);
	static const char *const tcnt[5] = { "h8.h8TCNT0", "h8.h8TCNT1", "h8.h8TCNT2", "h8.h8TCNT3", "h8.h8TCNT4" };
	for (int n = 0; n < 5; n++)
		state_save_register_memory(module, index, tcnt[n], &h8.h8TCNT[n], 2, 1);
	// the CCR is packed before a save, so that the saved byte holds the live flags
	state_save_register_presave(h8_3002_presave);
	state_save_register_postload(h8_3002_postload);
	h8_itu_init();
}

void h8_3002_reset()
{
	h8.h8err = 0;
	set_pc(rd32(0));
	h8.h8TSTR = 0;
	h8_itu_reset();
}

int h8_3002_execute(int cycles)
{
	h8_3002_icount = cycles;
	check_interrupts();
	uint16_t op = 0;
	while (h8_3002_icount > 0 && h8.h8err == 0)
	{
		h8.ppc = h8.pc;
		op = opcode_read16(h8.pc & ADDRESS_MASK);
		h8.pc += 2;
		h8_3002_icount -= execute_one(op);
	}
	if (h8.h8err)
		fatalerror("H8/3002: Unknown opcode (PC=%x)  %x", h8.ppc, op);
	return cycles - h8_3002_icount;
}

void h8_3002_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &h8, sizeof(h8));
}

void h8_3002_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&h8, src, sizeof(h8));
}

void h8_3002_set_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_INT_INPUT_STATE && state <= CPUINFO_INT_INPUT_STATE + 5)
	{
		if (info->i != 0)
			h8.h8_IRQrequestL |= 1u << (12 + state - CPUINFO_INT_INPUT_STATE);
		return;
	}
	if (state >= CPUINFO_INT_REGISTER + H8_ER0 && state <= CPUINFO_INT_REGISTER + H8_SP)
	{
		h8.regs[state - CPUINFO_INT_REGISTER - H8_ER0] = uint32_t(info->i);
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + H8_PC: h8.pc = uint32_t(info->i); memory_set_opbase(h8.pc); break;
		case CPUINFO_INT_REGISTER + H8_CCR: write_ccr(uint8_t(info->i)); break;
		default: fatalerror("h8_set_info unknown request %x", state);
	}
}

ADDRESS_MAP_START(h8_3002_internal_map, ADDRESS_SPACE_PROGRAM, 16)
	AM_RANGE(0xfffd10, 0xffff0f) AM_READWRITE(MRA16_RAM, MWA16_RAM)
	AM_RANGE(0xffff10, 0xffffff) AM_READWRITE(h8_itu_r, h8_itu_w)
ADDRESS_MAP_END

}   // anonymous namespace

void h8_3002_interrupt_request(int cpunum, int vector)
{
	if (vector < 0 || vector >= 64)
		return;
	cpuintrf_push_context(cpunum);
	if (vector < 32)
		h8.h8_IRQrequestL |= 1u << vector;
	else
		h8.h8_IRQrequestH |= 1u << (vector - 32);
	cpuintrf_pop_context();
}

void h8_3002_get_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_INT_REGISTER + H8_ER0 && state <= CPUINFO_INT_REGISTER + H8_SP)
	{
		info->i = h8.regs[state - CPUINFO_INT_REGISTER - H8_ER0];
		return;
	}
	if (state >= CPUINFO_STR_REGISTER + H8_ER0 && state <= CPUINFO_STR_REGISTER + H8_SP)
	{
		const int n = int(state - CPUINFO_STR_REGISTER - H8_ER0);
		if (info->s != nullptr)
		{
			if (n == 7)
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, " SP  :%08x", h8.regs[7]);
			else
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "ER%d  :%08x", n, h8.regs[n]);
		}
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(h8_3002_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 16; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = -1; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 2; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 10; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 24; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + H8_PC: info->i = h8.pc; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = h8.ppc; break;
		case CPUINFO_INT_REGISTER + H8_CCR: info->i = pack_ccr(); break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(h8_3002_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(h8_3002_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(h8_3002_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(h8_3002_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(h8_3002_reset); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(h8_3002_execute); break;
		case CPUINFO_PTR_EXIT: info->f = nullptr; break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &h8_3002_icount; break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_PROGRAM: info->f = cpuinfo_fct(construct_map_h8_3002_internal_map); break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_DATA: info->f = nullptr; break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_IO: info->f = nullptr; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("H8/3002"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/h83002/h83002.cpp"); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				const uint8_t ccr = pack_ccr();
				static const char upper[] = "IUHUNZVC", lower[] = "iuhunzvc";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = (ccr & (0x80 >> bit)) ? upper[bit] : lower[bit];
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + H8_PC:
			if (info->s != nullptr)
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "PC   :%08x", h8.pc);
			break;
		case CPUINFO_STR_REGISTER + H8_CCR:
			if (info->s != nullptr)
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "CCR  :%08x", pack_ccr());
			break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_H83002, h8_3002_get_info);
