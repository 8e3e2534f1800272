// Operator steps the OPL and OPL3 engines share: rate pairs, key on/off, frequency
// refresh, the envelope step and the phase step. The operator records differ (the
// OPL3 keeps a mask beside every rate shift), so these are templates over the record.
#pragma once

#include <cstdint>

#include "opltables.h"

namespace oplslot {

template <typename S>
inline void set_attack(S &op, uint32_t instant_from)
{
	opltables::eg_rate r = opltables::opl_rate(op.ar + op.rate_key, instant_from);
	op.eg_shift_ar = r.shift;
	op.eg_select_ar = r.select;
	if constexpr (requires { op.eg_mask_ar; })
		op.eg_mask_ar = (1u << r.shift) - 1;
}

template <typename S>
inline void set_decay(S &op)
{
	opltables::eg_rate r = opltables::opl_rate(op.dr + op.rate_key);
	op.eg_shift_dr = r.shift;
	op.eg_select_dr = r.select;
	if constexpr (requires { op.eg_mask_dr; })
		op.eg_mask_dr = (1u << r.shift) - 1;
}

template <typename S>
inline void set_release(S &op)
{
	opltables::eg_rate r = opltables::opl_rate(op.rr + op.rate_key);
	op.eg_shift_rr = r.shift;
	op.eg_select_rr = r.select;
	if constexpr (requires { op.eg_mask_rr; })
		op.eg_mask_rr = (1u << r.shift) - 1;
}

template <typename S>
inline void set_all_rates(S &op, uint32_t instant_from)
{
	set_attack(op, instant_from);
	set_decay(op);
	set_release(op);
}

// Frequency-dependent values of an operator from a channel's base step and key code.
template <typename S>
inline void refresh_frequency(S &op, uint32_t base_step, uint8_t kcode, uint32_t instant_from)
{
	op.phase_step = base_step * op.mul;
	uint8_t k = uint8_t(kcode >> op.KSR);
	if (op.rate_key != k)
	{
		op.rate_key = k;
		set_all_rates(op, instant_from);
	}
}

template <typename S>
inline void key_on(S &op, uint32_t bit)
{
	if (op.key == 0)
	{
		op.Cnt = 0;
		op.state = 4;
	}
	op.key |= bit;
}

template <typename S>
inline void key_off(S &op, uint32_t mask)
{
	if (op.key != 0)
	{
		op.key &= mask;
		if (op.key == 0 && op.state > 1)
			op.state = 1;
	}
}

inline bool eg_due(uint32_t eg_cnt, uint8_t shift) { return (eg_cnt & ((1u << shift) - 1)) == 0; }

// One envelope tick.
template <typename S>
inline void eg_step(S &op, uint32_t eg_cnt, const uint8_t *inc)
{
	switch (op.state)
	{
		case 4:
			if (eg_due(eg_cnt, op.eg_shift_ar))
			{
				op.volume += (~op.volume * int32_t(inc[op.eg_select_ar + ((eg_cnt >> op.eg_shift_ar) & 7)])) >> 3;
				if (op.volume <= 0)
				{
					op.volume = 0;
					op.state = 3;
				}
			}
			break;
		case 3:
			if (eg_due(eg_cnt, op.eg_shift_dr))
			{
				op.volume += inc[op.eg_select_dr + ((eg_cnt >> op.eg_shift_dr) & 7)];
				if (uint32_t(op.volume) >= op.sl)
					op.state = 2;
			}
			break;
		case 2:
			if (!op.eg_type && eg_due(eg_cnt, op.eg_shift_rr))
			{
				op.volume += inc[op.eg_select_rr + ((eg_cnt >> op.eg_shift_rr) & 7)];
				if (op.volume >= 511)
					op.volume = 511;
			}
			break;
		case 1:
			if (eg_due(eg_cnt, op.eg_shift_rr))
			{
				op.volume += inc[op.eg_select_rr + ((eg_cnt >> op.eg_shift_rr) & 7)];
				if (op.volume >= 511)
				{
					op.volume = 511;
					op.state = 0;
				}
			}
			break;
		default:
			break;
	}
}

// One phase step, with vibrato from the channel's block and F-number.
template <typename S>
inline void phase_step(S &op, uint32_t block_fnum, const uint32_t *fnum_table, int32_t lfo_pm_index)
{
	if (op.vib)
	{
		uint32_t f = (block_fnum >> 7) & 7;
		int32_t d = opltables::lfo_pm_table[(lfo_pm_index + 16 * int32_t(f)) & 127];
		if (d != 0)
		{
			uint32_t bf = block_fnum + uint32_t(d);
			op.Cnt += (fnum_table[bf & 0x3ff] >> (7 - ((bf >> 10) & 7))) * op.mul;
			return;
		}
	}
	op.Cnt += op.phase_step;
}

} // namespace oplslot
