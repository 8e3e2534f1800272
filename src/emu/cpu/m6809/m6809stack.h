// The stack of the 6809 family's cores (the 6809 core and the Konami CPU): byte and word
// pushes and pulls, the entire-state frame, the register-mask transfers of PSHS, PSHU,
// PULS and PULU, and RTI, on a record that holds the family's register cells under
// their usual names (pc, s, u, x, y, dp, d, cc). A push decrements and then writes; a
// word goes low byte first, so it lies high byte first in memory.
#pragma once

#include <cstdint>

#include "memory.h"

namespace m6809_stack {

inline void push8(uint16_t &sp, uint8_t v)
{
	sp--;
	program_write_byte_8(sp, v);
}

inline uint8_t pull8(uint16_t &sp)
{
	const uint8_t v = program_read_byte_8(sp);
	sp++;
	return v;
}

inline void push16(uint16_t &sp, uint16_t v)
{
	push8(sp, uint8_t(v));
	push8(sp, uint8_t(v >> 8));
}

inline uint16_t pull16(uint16_t &sp)
{
	const uint16_t hi = pull8(sp);
	return uint16_t(hi << 8 | pull8(sp));
}

// PC, U, Y, X, DP, B, A, CC on S: CC ends at the lowest address.
template<class R> void push_entire_state(R &r)
{
	uint16_t &s = r.s.w.l;
	push16(s, r.pc.w.l);
	push16(s, r.u.w.l);
	push16(s, r.y.w.l);
	push16(s, r.x.w.l);
	push8(s, r.dp.b.h);
	push8(s, r.d.b.l);
	push8(s, r.d.b.h);
	push8(s, r.cc);
}

// PSHS/PSHU (USER false/true) with their mask byte: PC first, CC last; each byte costs
// a cycle.
template<bool USER, class R> void push_registers(R &r, uint8_t mask, int32_t &icount)
{
	uint16_t &sp = USER ? r.u.w.l : r.s.w.l;
	const uint16_t other = USER ? r.s.w.l : r.u.w.l;
	if (mask & 0x80) { push16(sp, r.pc.w.l); icount -= 2; }
	if (mask & 0x40) { push16(sp, other); icount -= 2; }
	if (mask & 0x20) { push16(sp, r.y.w.l); icount -= 2; }
	if (mask & 0x10) { push16(sp, r.x.w.l); icount -= 2; }
	if (mask & 0x08) { push8(sp, r.dp.b.h); icount -= 1; }
	if (mask & 0x04) { push8(sp, r.d.b.l); icount -= 1; }
	if (mask & 0x02) { push8(sp, r.d.b.h); icount -= 1; }
	if (mask & 0x01) { push8(sp, r.cc); icount -= 1; }
}

// PULS/PULU: the reverse order; new_pc follows a pulled PC, new_cc runs after all
// registers when CC was pulled.
template<bool USER, class R> void pull_registers(R &r, uint8_t mask, int32_t &icount, void (*new_pc)(), void (*new_cc)())
{
	uint16_t &sp = USER ? r.u.w.l : r.s.w.l;
	uint16_t &other = USER ? r.s.w.l : r.u.w.l;
	if (mask & 0x01) { r.cc = pull8(sp); icount -= 1; }
	if (mask & 0x02) { r.d.b.h = pull8(sp); icount -= 1; }
	if (mask & 0x04) { r.d.b.l = pull8(sp); icount -= 1; }
	if (mask & 0x08) { r.dp.b.h = pull8(sp); icount -= 1; }
	if (mask & 0x10) { r.x.w.l = pull16(sp); icount -= 2; }
	if (mask & 0x20) { r.y.w.l = pull16(sp); icount -= 2; }
	if (mask & 0x40) { other = pull16(sp); icount -= 2; }
	if (mask & 0x80) { r.pc.w.l = pull16(sp); icount -= 2; new_pc(); }
	if (mask & 0x01)
		new_cc();
}

// RTI: CC, then the rest of the entire state when E is set in it (9 more cycles), then
// PC; new_pc follows the PC, new_cc runs last.
template<class R> void rti(R &r, int32_t &icount, void (*new_pc)(), void (*new_cc)())
{
	uint16_t &s = r.s.w.l;
	r.cc = pull8(s);
	if (r.cc & 0x80)
	{
		icount -= 9;
		r.d.b.h = pull8(s);
		r.d.b.l = pull8(s);
		r.dp.b.h = pull8(s);
		r.x.w.l = pull16(s);
		r.y.w.l = pull16(s);
		r.u.w.l = pull16(s);
	}
	r.pc.w.l = pull16(s);
	new_pc();
	new_cc();
}

}   // namespace m6809_stack
