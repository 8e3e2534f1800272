// The register questions the 6809 family's cores answer alike (the 6809 core and the
// Konami CPU): PC, S, CC, A, B, U, X, Y and DP as registers 1 to 9 with their texts,
// the flags text and the program counters, on a record that holds the family's
// register cells under their usual names (pc, ppc, s, cc, d, u, x, y, dp).
#pragma once

#include <cstdint>

#include "cpuintrf.h"

namespace m6809_regs {

constexpr int PC = 1, S = 2, CC = 3, A = 4, B = 5, U = 6, X = 7, Y = 8, DP = 9;

// Answers a register, program-counter or flags selector; false for any other.
template<class R> bool get_info(const R &r, uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_PREVIOUSPC: info->i = r.ppc.w.l; return true;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + PC: info->i = r.pc.w.l; return true;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + S: info->i = r.s.w.l; return true;
		case CPUINFO_INT_REGISTER + CC: info->i = r.cc; return true;
		case CPUINFO_INT_REGISTER + A: info->i = r.d.b.h; return true;
		case CPUINFO_INT_REGISTER + B: info->i = r.d.b.l; return true;
		case CPUINFO_INT_REGISTER + U: info->i = r.u.w.l; return true;
		case CPUINFO_INT_REGISTER + X: info->i = r.x.w.l; return true;
		case CPUINFO_INT_REGISTER + Y: info->i = r.y.w.l; return true;
		case CPUINFO_INT_REGISTER + DP: info->i = r.dp.b.h; return true;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char names[] = "EFHINZVC";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = (r.cc & (0x80 >> bit)) ? names[bit] : '.';
				info->s[8] = 0;
			}
			return true;
		case CPUINFO_STR_REGISTER + PC: cpuinfo_set_text(info, "PC:%04X", r.pc.w.l); return true;
		case CPUINFO_STR_REGISTER + S: cpuinfo_set_text(info, "S:%04X", r.s.w.l); return true;
		case CPUINFO_STR_REGISTER + CC: cpuinfo_set_text(info, "CC:%02X", r.cc); return true;
		case CPUINFO_STR_REGISTER + A: cpuinfo_set_text(info, "A:%02X", r.d.b.h); return true;
		case CPUINFO_STR_REGISTER + B: cpuinfo_set_text(info, "B:%02X", r.d.b.l); return true;
		case CPUINFO_STR_REGISTER + U: cpuinfo_set_text(info, "U:%04X", r.u.w.l); return true;
		case CPUINFO_STR_REGISTER + X: cpuinfo_set_text(info, "X:%04X", r.x.w.l); return true;
		case CPUINFO_STR_REGISTER + Y: cpuinfo_set_text(info, "Y:%04X", r.y.w.l); return true;
		case CPUINFO_STR_REGISTER + DP: cpuinfo_set_text(info, "DP:%02X", r.dp.b.h); return true;
		default: return false;
	}
}

// Sets a register from a set-info value; the core's own steps follow a new PC
// (re-selecting the opcode window) and a new CC (taking what it unmasks). False for any
// other selector.
template<class R> bool set_info(R &r, uint32_t state, int64_t value, void (*new_pc)(), void (*new_cc)())
{
	switch (state)
	{
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + PC: r.pc.w.l = uint16_t(value); new_pc(); return true;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + S: r.s.w.l = uint16_t(value); return true;
		case CPUINFO_INT_REGISTER + CC: r.cc = uint8_t(value); new_cc(); return true;
		case CPUINFO_INT_REGISTER + A: r.d.b.h = uint8_t(value); return true;
		case CPUINFO_INT_REGISTER + B: r.d.b.l = uint8_t(value); return true;
		case CPUINFO_INT_REGISTER + U: r.u.w.l = uint16_t(value); return true;
		case CPUINFO_INT_REGISTER + X: r.x.w.l = uint16_t(value); return true;
		case CPUINFO_INT_REGISTER + Y: r.y.w.l = uint16_t(value); return true;
		case CPUINFO_INT_REGISTER + DP: r.dp.b.h = uint8_t(value); return true;
		default: return false;
	}
}

}   // namespace m6809_regs
