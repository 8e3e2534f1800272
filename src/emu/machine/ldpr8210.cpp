// Pioneer PR-8210 laserdisc player: commands arrive as pulse trains on write line 1,
// the spacing of the pulses giving the bits of 10-bit words; a word counts once it
// has been received twice, and runs when one more word follows.
#include "kivo.h"
#include "ldcore.h"
#include "state.h"
#include "timer.h"

namespace {

constexpr attoseconds_t ATTOS_PER_MS = ATTOS_PER_SECOND / 1000;

int pr8210_digit(int code)
{
	switch (code)
	{
		case 0x01: return 0;
		case 0x11: return 1;
		case 0x09: return 2;
		case 0x19: return 3;
		case 0x05: return 4;
		case 0x15: return 5;
		case 0x0d: return 6;
		case 0x1d: return 7;
		case 0x03: return 8;
		case 0x13: return 9;
		default: return -1;
	}
}

void ready_state(laserdisc_info *info, int32_t state, int32_t speed)
{
	if (laserdisc_ready(info))
		laserdisc_set_state(info, state, speed);
}

void pr8210_execute(laserdisc_info *info, uint16_t word)
{
	if (!(word & 0x80))
		return;
	const int code = (word >> 2) & 0x1f;
	const int digit = pr8210_digit(code);
	if (digit >= 0)
	{
		laserdisc_add_digit(info, digit);
		return;
	}
	switch (code)
	{
		case 0x00: print_debug("pr8210: EOC\n"); break;
		case 0x02: print_debug("pr8210: Slow reverse\n"); ready_state(info, LASERDISC_PLAYING_SLOW_REVERSE, -819); break;
		case 0x04: print_debug("pr8210: Step forward\n"); ready_state(info, LASERDISC_STEPPING_FORWARD, 585); break;
		case 0x06: print_debug("pr8210: Chapter\n"); break;
		case 0x08: print_debug("pr8210: Scan forward\n"); ready_state(info, LASERDISC_SCANNING_FORWARD, LD_SCAN_SPEED); break;
		case 0x0a: print_debug("pr8210: Pause\n"); ready_state(info, LASERDISC_STOPPED, 0); break;
		case 0x0b: print_debug("pr8210: Frame\n"); break;
		case 0x0c: print_debug("pr8210: Fast reverse\n"); ready_state(info, LASERDISC_PLAYING_FAST_REVERSE, -3 * LD_ONE_FRAME); break;
		case 0x0e: print_debug("pr8210: Ch1 toggle\n"); info->audio ^= 1; break;
		case 0x10: print_debug("pr8210: Fast forward\n"); ready_state(info, LASERDISC_PLAYING_FAST_FORWARD, 3 * LD_ONE_FRAME); break;
		case 0x12:
			print_debug("pr8210: Step reverse\n");
			if (laserdisc_ready(info))
			{
				laserdisc_set_state(info, LASERDISC_STEPPING_REVERSE, 0);
				laserdisc_add_frames(info, -1);
			}
			break;
		case 0x14:
			print_debug("pr8210: Play\n");
			if (info->state != LASERDISC_LOADING && info->state != LASERDISC_SPINUP)
				laserdisc_play(info);
			break;
		case 0x16: print_debug("pr8210: Ch2 toggle\n"); info->audio ^= 2; break;
		case 0x18: print_debug("pr8210: Slow forward\n"); ready_state(info, LASERDISC_PLAYING_SLOW_FORWARD, 819); break;
		case 0x1a:
			print_debug("pr8210: Seek\n");
			if (!info->pr8210.seek)
				info->number = 0;
			else
			{
				print_debug("pr8210: Seeking to frame:%d\n", info->number);
				laserdisc_set_state(info, LASERDISC_SEARCHING_FRAME, LD_SEARCH_SPEED);
				info->target = info->number;
			}
			info->pr8210.seek ^= 1;
			break;
		case 0x1c: print_debug("pr8210: Scan reverse\n"); ready_state(info, LASERDISC_SCANNING_REVERSE, -LD_SCAN_SPEED); break;
		case 0x1e:
			print_debug("pr8210: Reject\n");
			if (laserdisc_ready(info))
				laserdisc_set_state_then(info, LASERDISC_EJECTING, 0, ld_msec(10000), LASERDISC_EJECTED, 0);
			break;
		default: print_debug("pr8210: Unknown command %02X\n", code); break;
	}
}

// One pulse on write line 1.
void pr8210_pulse_w(laserdisc_info *info, uint8_t state)
{
	if (state != 1)
		return;
	pr8210_model &m = info->pr8210;
	const attotime now = timer_get_time();
	const attotime interval = attotime_sub(now, m.lastpulse);
	m.lastpulse = now;
	if (interval.seconds != 0 || interval.attoseconds >= 3 * ATTOS_PER_MS)
		return;

	const int bit = interval.attoseconds >= 3 * ATTOS_PER_MS / 2;
	const int index = m.wordindex;
	m.words[index] = uint16_t((m.words[index] << 1) | bit);
	if (++m.bitcount < 10)
		return;
	m.bitcount = 0;
	m.words[index] &= 0x3ff;
	if (index == 0)
	{
		m.wordindex = 1;
		return;
	}
	if (index == 1)
	{
		if (m.words[1] != m.words[0])
			m.words[0] = m.words[1];
		else
			m.wordindex = 2;
		m.words[1] = 0;
		return;
	}
	pr8210_execute(info, m.words[0]);
	m.wordindex = 0;
	m.words[0] = m.words[1] = m.words[2] = 0;
}

void pr8210_reset(laserdisc_info *info)
{
	pr8210_model &m = info->pr8210;
	m.lastpulse = timer_get_time();
	m.bitcount = 0;
	m.wordindex = 0;
	m.words[0] = m.words[1] = m.words[2] = 0;
	m.seek = 0;
	info->line_w[1] = pr8210_pulse_w;
}

void pr8210_register_state(laserdisc_info *info, const char *module)
{
	const int n = info->instance;
	pr8210_model &pr8210 = info->pr8210;
	state_save_register_item(module, n, pr8210.lastpulse.seconds);
	state_save_register_item(module, n, pr8210.lastpulse.attoseconds);
	state_save_register_time_limits(&pr8210.lastpulse);
	state_save_register_item(module, n, pr8210.bitcount);
	state_save_register_limits(&pr8210.bitcount, int32_t(0), int32_t(9));
	state_save_register_item(module, n, pr8210.wordindex);
	state_save_register_limits(&pr8210.wordindex, int32_t(0), int32_t(2));
	state_save_register_item_array(module, n, pr8210.words);
	state_save_register_item(module, n, pr8210.seek);
}

} // namespace

const laserdisc_model pr8210_model_entry = { pr8210_reset, pr8210_register_state };
