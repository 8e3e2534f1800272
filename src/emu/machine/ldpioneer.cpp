// Pioneer PR-7820 and LD-V1000 laserdisc players: one command byte at a time from the
// parallel data bus, digits into the number register, a status byte, and 512 16-bit
// registers in a 1,024-byte memory.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "ldcore.h"
#include "state.h"
#include "timer.h"

namespace {

// The digit a command byte stands for, or -1.
int pioneer_digit(uint8_t data)
{
	switch (data)
	{
		case 0x3f: return 0;
		case 0x0f: return 1;
		case 0x8f: return 2;
		case 0x4f: return 3;
		case 0x2f: return 4;
		case 0xaf: return 5;
		case 0x6f: return 6;
		case 0x1f: return 7;
		case 0x9f: return 8;
		case 0x5f: return 9;
		default: return -1;
	}
}

// A digit goes into the number register; any other byte runs as a command and then
// clears the number.
void pioneer_execute(laserdisc_info *info, uint8_t data, void (*command)(laserdisc_info *info, uint8_t data))
{
	const int digit = pioneer_digit(data);
	if (digit >= 0)
	{
		laserdisc_add_digit(info, digit);
		return;
	}
	command(info, data);
	info->number = -1;
}

// number & 1, or the bit toggled when no number was entered.
uint8_t set_or_toggle(uint8_t flags, uint8_t bit, int32_t number)
{
	const bool on = (number == -1) ? !(flags & bit) : (number & 1) != 0;
	return on ? uint8_t(flags | bit) : uint8_t(flags & ~bit);
}

// Stop/Wait: stopped, and with a number back to the previous state and speed after
// number tenths of a second.
void stop_wait(laserdisc_info *info)
{
	if (!laserdisc_ready(info))
		return;
	const int32_t prevstate = info->state, prevspeed = info->speed;
	if (info->number == -1)
	{
		laserdisc_set_state(info, LASERDISC_STOPPED, 0);
		return;
	}
	const int32_t tenths = std::clamp<int32_t>(info->number, 0, 10000000);
	const attotime delay = { tenths / 10, attoseconds_t(tenths % 10) * (ATTOS_PER_SECOND / 10) };
	laserdisc_set_state_then(info, LASERDISC_STOPPED, 0, delay, prevstate, prevspeed);
}

// Autostop to a frame: search back to it when it is behind, else play up to it.
void autostop_to(laserdisc_info *info, int32_t value)
{
	if (info->last_frame >= value)
		laserdisc_set_state(info, LASERDISC_SEARCHING_FRAME, LD_SEARCH_SPEED);
	else
		laserdisc_set_state(info, LASERDISC_PLAYING_FORWARD, LD_ONE_FRAME);
	info->target = value;
}

void step(laserdisc_info *info, int32_t state, int32_t frames)
{
	if (!laserdisc_ready(info))
		return;
	laserdisc_set_state(info, state, 0);
	laserdisc_add_frames(info, frames);
}

void pioneer_reset_common(laserdisc_info *info, uint8_t *memory)
{
	info->audio = 3;
	info->display = 0;
	memory[0] = 0x00;
	memory[1] = 0x01;
}

/***************************************************************************
    PR-7820
***************************************************************************/

uint8_t pr7820_status_r(laserdisc_info *info)
{
	uint8_t code;
	if (info->pr7820.mode == 2)
		code = 12;
	else
		switch (info->state)
		{
			case LASERDISC_EJECTED: case LASERDISC_EJECTING: code = 13; break;
			case LASERDISC_LOADED: case LASERDISC_LOADING: case LASERDISC_PARKED: case LASERDISC_SPINUP: code = 1; break;
			case LASERDISC_SEARCHING_FRAME: code = 6; break;
			case LASERDISC_SEARCH_FINISHED: code = 7; break;
			case LASERDISC_STOPPED: case LASERDISC_STEPPING_FORWARD: case LASERDISC_STEPPING_REVERSE: code = 3; break;
			case LASERDISC_AUTOSTOPPED: code = 9; break;
			case LASERDISC_PLAYING_SLOW_FORWARD: code = 4; break;
			case LASERDISC_PLAYING_SLOW_REVERSE: code = 5; break;
			case LASERDISC_PLAYING_FORWARD: case LASERDISC_PLAYING_REVERSE: case LASERDISC_PLAYING_FAST_FORWARD:
			case LASERDISC_PLAYING_FAST_REVERSE: case LASERDISC_SCANNING_FORWARD: case LASERDISC_SCANNING_REVERSE: code = 2; break;
			default: fatalerror("Unexpected disc state in pr7820_status_r\n");
		}
	return uint8_t((info->audio & 3) * 64 + (info->display ? 32 : 0) + code);
}

uint8_t pr7820_ready_r(laserdisc_info *info)
{
	return info->state != LASERDISC_SEARCHING_FRAME;
}

// The value of Autostop and Search: the number, or the register at the register
// index; the index advances either way.
int32_t pr7820_value(laserdisc_info *info)
{
	pr7820_model &m = info->pr7820;
	const int32_t value = (info->number != -1) ? info->number : laserdisc_get_register(m.memory, m.regindex);
	m.regindex = (m.regindex + 1) & (LD_MEMORY_SIZE / 2 - 1);
	return value;
}

void pr7820_command(laserdisc_info *info, uint8_t data)
{
	pr7820_model &m = info->pr7820;
	const int32_t number = info->number;
	switch (data)
	{
		case 0x7f: logerror("pr7820: %d Recall\n", number); m.regindex = number & (LD_MEMORY_SIZE / 2 - 1); break;
		case 0xa0: case 0xa1: case 0xa2: case 0xa3:
			logerror("pr7820: Direct audio control %d\n", data & 3);
			info->audio = uint8_t((info->audio & ~3) | (data & 3));
			break;
		case 0xbf: logerror("pr7820: %d Halt\n", number); m.mode = 0; break;
		case 0xcc: logerror("pr7820: Load\n"); break;
		case 0xcf: logerror("pr7820: %d Branch\n", number); break;
		case 0xdf:
			logerror("pr7820: %d Write program\n", number);
			m.mode = 2;
			m.writeaddr = (number == -1) ? 0 : (number & (LD_MEMORY_SIZE - 1));
			break;
		case 0xe1:
			logerror("pr7820: Soft Reset\n");
			info->audio = 3;
			info->display = 0;
			laserdisc_set_register(m.memory, 0, 1);
			m.mode = 0;
			m.regindex = 0;
			break;
		case 0xe3: logerror("pr7820: Display off\n"); info->display = 0; break;
		case 0xe4: logerror("pr7820: Display on\n"); info->display = 1; break;
		case 0xe5: logerror("pr7820: Audio 2 off\n"); info->audio &= ~2; break;
		case 0xe6: logerror("pr7820: Audio 2 on\n"); info->audio |= 2; break;
		case 0xe7: logerror("pr7820: Audio 1 off\n"); info->audio &= ~1; break;
		case 0xe8: logerror("pr7820: Audio 1 on\n"); info->audio |= 1; break;
		case 0xe9: logerror("pr7820: %d Dump RAM\n", number); break;
		case 0xea: logerror("pr7820: %d Dump frame\n", number); break;
		case 0xeb: logerror("pr7820: %d Dump player status\n", number); break;
		case 0xef: logerror("pr7820: %d End program\n", number); m.mode = 0; break;
		case 0xf0: logerror("pr7820: %d Decrement reg\n", number); break;
		case 0xf1: logerror("pr7820: %d Display\n", number); info->display = set_or_toggle(info->display, 1, number); break;
		case 0xf2:
			logerror("pr7820: %d Slow forward\n", number);
			if (laserdisc_ready(info))
			{
				laserdisc_set_state(info, LASERDISC_PLAYING_SLOW_FORWARD, m.slow_speed);
				info->target = (number == -1) ? 0 : number;
			}
			break;
		case 0xf3:
			logerror("pr7820: %d Autostop\n", number);
			if (laserdisc_ready(info))
				autostop_to(info, pr7820_value(info));
			break;
		case 0xf4: logerror("pr7820: %d Audio track 1\n", number); info->audio = set_or_toggle(info->audio, 1, number); break;
		case 0xf5:
			logerror("pr7820: %d Store\n", number);
			laserdisc_set_register(m.memory, m.regindex, (number == -1) ? uint32_t(info->last_frame) : uint32_t(number));
			m.regindex = (m.regindex + 1) & (LD_MEMORY_SIZE / 2 - 1);
			break;
		case 0xf6: logerror("pr7820: Step forward\n"); step(info, LASERDISC_STEPPING_FORWARD, 1); break;
		case 0xf7:
			logerror("pr7820: %d Search\n", number);
			if (laserdisc_ready(info))
			{
				const int32_t value = pr7820_value(info);
				laserdisc_set_state(info, LASERDISC_SEARCHING_FRAME, LD_SEARCH_SPEED);
				info->target = (value == 0) ? 1 : value;
			}
			break;
		case 0xf8: logerror("pr7820: %d Input\n", number); break;
		case 0xf9:
			logerror("pr7820: Reject\n");
			if (laserdisc_ready(info))
				laserdisc_set_state_then(info, LASERDISC_EJECTING, 0, ld_msec(10000), LASERDISC_EJECTED, 0);
			break;
		case 0xfa:
			logerror("pr7820: %d Slow reverse\n", number);
			if (laserdisc_ready(info))
			{
				laserdisc_set_state(info, LASERDISC_PLAYING_SLOW_REVERSE, -m.slow_speed);
				info->target = (number == -1) ? 0 : number;
			}
			break;
		case 0xfb: logerror("pr7820: %d Stop/Wait\n", number); stop_wait(info); break;
		case 0xfc: logerror("pr7820: %d Audio track 2\n", number); info->audio = set_or_toggle(info->audio, 2, number); break;
		case 0xfd: logerror("pr7820: Play\n"); laserdisc_play(info); break;
		case 0xfe: logerror("pr7820: Step reverse\n"); step(info, LASERDISC_STEPPING_REVERSE, -1); break;
		default: logerror("pr7820: %d Unknown command %02X\n", number, data); break;
	}
}

// Command entry: the byte on the bus when the host raises the enter line.
void pr7820_enter_w(laserdisc_info *info, uint8_t state)
{
	if (state != 1)
		return;
	pr7820_model &m = info->pr7820;
	const uint8_t data = info->datalatch;
	if (m.mode == 2 && data != 0xef)
	{
		m.memory[m.writeaddr & (LD_MEMORY_SIZE - 1)] = data;
		m.writeaddr = (m.writeaddr + 1) & (LD_MEMORY_SIZE - 1);
		return;
	}
	pioneer_execute(info, data, pr7820_command);
}

void pr7820_reset(laserdisc_info *info)
{
	pr7820_model &m = info->pr7820;
	pioneer_reset_common(info, m.memory);
	m.mode = 0;
	m.regindex = 0;
	m.writeaddr = 0;
	m.slow_speed = LD_ONE_FRAME / 2;
	info->data_r = pr7820_status_r;
	info->line_w[0] = pr7820_enter_w;
	info->line_r[0] = pr7820_ready_r;
}

void pr7820_register_state(laserdisc_info *info, const char *module)
{
	const int n = info->instance;
	pr7820_model &pr7820 = info->pr7820;
	state_save_register_item(module, n, pr7820.mode);
	state_save_register_limits(&pr7820.mode, int32_t(0), int32_t(2));
	state_save_register_item(module, n, pr7820.regindex);
	state_save_register_item(module, n, pr7820.writeaddr);
	state_save_register_item(module, n, pr7820.slow_speed);
	state_save_register_item_array(module, n, pr7820.memory);
}

/***************************************************************************
    LD-V1000
***************************************************************************/

uint8_t ldv1000_status(laserdisc_info *info)
{
	switch (info->state)
	{
		case LASERDISC_EJECTED: return 0xe0;
		case LASERDISC_EJECTING: return 0x60;
		case LASERDISC_LOADED: return 0xc8;
		case LASERDISC_LOADING: case LASERDISC_SPINUP: return 0x48;
		case LASERDISC_PARKED: return 0xfc;
		case LASERDISC_SEARCHING_FRAME: return 0x50;
		case LASERDISC_SEARCH_FINISHED: return 0xd0;
		case LASERDISC_STOPPED: case LASERDISC_STEPPING_FORWARD: case LASERDISC_STEPPING_REVERSE: return 0xe5;
		case LASERDISC_AUTOSTOPPED: return 0x54;
		case LASERDISC_PLAYING_FORWARD: case LASERDISC_PLAYING_REVERSE: return 0xe4;
		case LASERDISC_PLAYING_SLOW_FORWARD: case LASERDISC_PLAYING_SLOW_REVERSE:
		case LASERDISC_PLAYING_FAST_FORWARD: case LASERDISC_PLAYING_FAST_REVERSE: return 0xae;
		case LASERDISC_SCANNING_FORWARD: case LASERDISC_SCANNING_REVERSE: return 0x4c;
		default: fatalerror("Unexpected disc state in ldv1000_status_r\n");
	}
}

uint8_t ldv1000_data_r(laserdisc_info *info)
{
	ldv1000_model &m = info->ldv1000;
	uint8_t value;
	if (m.outmode >= 1 && m.outmode <= 3)
	{
		value = (m.outpos >= 0 && m.outpos < int32_t(sizeof(m.outbuf))) ? m.outbuf[m.outpos] : 0;
		if (++m.outpos >= m.outlen)
			m.outmode = 0;
	}
	else if (m.outmode == 4)
	{
		value = m.memory[(LD_MEMORY_SIZE - 1 - m.outpos) & (LD_MEMORY_SIZE - 1)];
		if (++m.outpos >= LD_MEMORY_SIZE)
			m.outmode = 0;
	}
	else
		value = ldv1000_status(info);
	return value & m.cmdmask;
}

// The strobes the host waits for: status between 600 and 626 us after the field
// starts, commands between 684 and 709 us.
attoseconds_t since_field(laserdisc_info *info)
{
	return attotime_to_attoseconds(attotime_sub(timer_get_time(), info->last_field_time));
}

uint8_t ldv1000_status_strobe_r(laserdisc_info *info)
{
	const attoseconds_t t = since_field(info);
	return t >= 600 * (ATTOS_PER_SECOND / 1000000) && t < 626 * (ATTOS_PER_SECOND / 1000000);
}

uint8_t ldv1000_command_strobe_r(laserdisc_info *info)
{
	const attoseconds_t t = since_field(info);
	return t >= 684 * (ATTOS_PER_SECOND / 1000000) && t < 709 * (ATTOS_PER_SECOND / 1000000);
}

void ldv1000_output(ldv1000_model &m, int mode, const uint8_t *bytes, int length)
{
	m.outmode = mode;
	m.outpos = 0;
	m.outlen = length;
	memcpy(m.outbuf, bytes, size_t(length));
}

void ldv1000_skip(laserdisc_info *info, int32_t frames)
{
	if (info->state >= LASERDISC_STATE_COUNT)
		fatalerror("Unexpected state in laserdisc_ready\n");
	if (info->state >= LASERDISC_SEARCHING_FRAME)
		laserdisc_add_frames(info, frames);
}

void ldv1000_command(laserdisc_info *info, uint8_t data)
{
	ldv1000_model &m = info->ldv1000;
	const int32_t number = info->number;
	static const uint8_t display[8] = { 0x09, 0x20, 0x1c, 0x1c, 0x1c, 0x00, 0x00, 0x00 };
	switch (data)
	{
		case 0x20:
			logerror("ldv1000: x0 reverse (stop) - Badlands special\n");
			if (laserdisc_ready(info))
				laserdisc_set_state(info, LASERDISC_PLAYING_SLOW_REVERSE, 0);
			break;
		case 0x21:
			logerror("ldv1000: x1/4 reverse - Badlands special\n");
			if (laserdisc_ready(info))
				laserdisc_set_state(info, LASERDISC_PLAYING_SLOW_REVERSE, -LD_ONE_FRAME / 4);
			break;
		case 0x22:
			logerror("ldv1000: x1/2 reverse - Badlands special\n");
			if (laserdisc_ready(info))
				laserdisc_set_state(info, LASERDISC_PLAYING_SLOW_REVERSE, -LD_ONE_FRAME / 2);
			break;
		case 0x23: case 0x24: case 0x25: case 0x26: case 0x27:
			logerror("ldv1000: x%d reverse - Badlands special\n", (data & 7) - 2);
			if (laserdisc_ready(info))
				laserdisc_set_state(info, LASERDISC_PLAYING_FAST_REVERSE, -((data & 7) - 2) * LD_ONE_FRAME);
			break;
		case 0x31: case 0x32: case 0x33: case 0x34: case 0x35:
		case 0x36: case 0x37: case 0x38: case 0x39: case 0x3a:
			logerror("ldv1000: Skip backwards %d0 - Badlands special\n", data & 0x0f);
			ldv1000_skip(info, -10 * (data & 0x0f));
			break;
		case 0x7f: logerror("ldv1000: %d Recall\n", number); m.memindex = number; break;
		case 0xa0:
			logerror("ldv1000: x0 forward (stop)\n");
			if (laserdisc_ready(info))
				laserdisc_set_state(info, LASERDISC_PLAYING_SLOW_FORWARD, 0);
			break;
		case 0xa1:
			logerror("ldv1000: x1/4 forward\n");
			if (laserdisc_ready(info))
				laserdisc_set_state(info, LASERDISC_PLAYING_SLOW_FORWARD, LD_ONE_FRAME / 4);
			break;
		case 0xa2:
			logerror("ldv1000: x1/2 forward\n");
			if (laserdisc_ready(info))
				laserdisc_set_state(info, LASERDISC_PLAYING_SLOW_FORWARD, LD_ONE_FRAME / 2);
			break;
		case 0xa3: case 0xa4: case 0xa5: case 0xa6: case 0xa7:
			logerror("ldv1000: x%d forward\n", (data & 7) - 2);
			if (laserdisc_ready(info))
				laserdisc_set_state(info, LASERDISC_PLAYING_FAST_FORWARD, ((data & 7) - 2) * LD_ONE_FRAME);
			break;
		case 0xb1: case 0xb2: case 0xb3: case 0xb4: case 0xb5:
		case 0xb6: case 0xb7: case 0xb8: case 0xb9: case 0xba:
			logerror("ldv1000: Skip forward %d0\n", data & 0x0f);
			ldv1000_skip(info, 10 * (data & 0x0f));
			break;
		case 0xbf: logerror("ldv1000: %d Clear\n", number); break;
		case 0xc2:
		{
			logerror("ldv1000: Get frame no.\n");
			char text[16];
			snprintf(text, sizeof(text), "%05d", std::clamp<int32_t>(info->last_frame, 0, 99999));
			ldv1000_output(m, 1, reinterpret_cast<const uint8_t *>(text), 5);
			break;
		}
		case 0xc3: logerror("ldv1000: Get 2nd display\n"); ldv1000_output(m, 3, display, 8); break;
		case 0xc4: logerror("ldv1000: Get 1st display\n"); ldv1000_output(m, 2, display, 8); break;
		case 0xc8:
			logerror("ldv1000: Transfer memory\n");
			m.outmode = 4;
			m.outpos = 0;
			m.outlen = LD_MEMORY_SIZE;
			break;
		case 0xcc: logerror("ldv1000: Load\n"); break;
		case 0xcd: logerror("ldv1000: Display disable\n"); break;
		case 0xce: logerror("ldv1000: Display enable\n"); break;
		case 0xf0:
			logerror("ldv1000: Scan forward\n");
			if (laserdisc_ready(info))
				laserdisc_set_state(info, LASERDISC_SCANNING_FORWARD, LD_SCAN_SPEED);
			break;
		case 0xf1: logerror("ldv1000: %d Display\n", number); info->display = set_or_toggle(info->display, 1, number); break;
		case 0xf3:
			logerror("ldv1000: %d Autostop\n", number);
			if (laserdisc_ready(info))
			{
				int32_t value = number;
				if (number == -1)
					value = laserdisc_get_register(m.memory, m.memindex++);
				autostop_to(info, value);
			}
			break;
		case 0xf4: logerror("ldv1000: %d Audio track 1\n", number); info->audio = set_or_toggle(info->audio, 1, number); break;
		case 0xf5:
			logerror("ldv1000: %d Store\n", number);
			laserdisc_set_register(m.memory, m.memindex, (number == -1) ? uint32_t(info->last_frame) : uint32_t(number));
			m.memindex++;
			break;
		case 0xf6: logerror("ldv1000: Step forward\n"); step(info, LASERDISC_STEPPING_FORWARD, 1); break;
		case 0xf7:
			logerror("ldv1000: %d Search\n", number);
			if (laserdisc_ready(info))
			{
				int32_t value;
				if (number != -1)
				{
					value = number;
					m.memindex += 1;
				}
				else
				{
					value = laserdisc_get_register(m.memory, m.memindex);
					m.memindex += 2;
				}
				laserdisc_set_state(info, LASERDISC_SEARCHING_FRAME, LD_SEARCH_SPEED);
				info->target = value;
			}
			break;
		case 0xf8:
			logerror("ldv1000: Scan reverse\n");
			if (laserdisc_ready(info))
				laserdisc_set_state(info, LASERDISC_SCANNING_REVERSE, -LD_SCAN_SPEED);
			break;
		case 0xf9: logerror("ldv1000: Reject\n"); laserdisc_set_state(info, LASERDISC_PARKED, 0); break;
		case 0xfb: logerror("ldv1000: %d Stop/Wait\n", number); stop_wait(info); break;
		case 0xfc: logerror("ldv1000: %d Audio track 2\n", number); info->audio = set_or_toggle(info->audio, 2, number); break;
		case 0xfd: logerror("ldv1000: Play\n"); laserdisc_play(info); break;
		case 0xfe: logerror("ldv1000: Step reverse\n"); step(info, LASERDISC_STEPPING_REVERSE, -1); break;
		default: logerror("ldv1000: %d Unknown command %02X\n", number, data); break;
	}
	// the memory index wraps like the memory it points into
	m.memindex &= LD_MEMORY_SIZE / 2 - 1;
}

// Each byte runs once: a further byte is taken only after the host writes 0xFF.
void ldv1000_data_w(laserdisc_info *info, uint8_t prev, uint8_t data)
{
	(void)prev;
	ldv1000_model &m = info->ldv1000;
	if (data == 0xff)
	{
		m.cmdmask = 0xff;
		return;
	}
	if (m.cmdmask == 0x7f)
		return;
	m.cmdmask = 0x7f;
	pioneer_execute(info, data, ldv1000_command);
}

void ldv1000_reset(laserdisc_info *info)
{
	ldv1000_model &m = info->ldv1000;
	pioneer_reset_common(info, m.memory);
	m.cmdmask = 0xff;
	m.outmode = 0;
	m.memindex = 0;
	info->data_w = ldv1000_data_w;
	info->data_r = ldv1000_data_r;
	info->line_r[1] = ldv1000_status_strobe_r;
	info->line_r[2] = ldv1000_command_strobe_r;
}

void ldv1000_register_state(laserdisc_info *info, const char *module)
{
	const int n = info->instance;
	ldv1000_model &ldv1000 = info->ldv1000;
	state_save_register_item(module, n, ldv1000.cmdmask);
	state_save_register_item(module, n, ldv1000.outmode);
	state_save_register_limits(&ldv1000.outmode, int32_t(0), int32_t(4));
	state_save_register_item(module, n, ldv1000.memindex);
	state_save_register_limits(&ldv1000.memindex, int32_t(0), int32_t(LD_MEMORY_SIZE / 2 - 1));
	state_save_register_item(module, n, ldv1000.outpos);
	state_save_register_limits(&ldv1000.outpos, int32_t(0), int32_t(LD_MEMORY_SIZE));
	state_save_register_item(module, n, ldv1000.outlen);
	state_save_register_limits(&ldv1000.outlen, int32_t(0), int32_t(LD_MEMORY_SIZE));
	state_save_register_item_array(module, n, ldv1000.outbuf);
	state_save_register_item_array(module, n, ldv1000.memory);
}

} // namespace

const laserdisc_model pr7820_model_entry = { pr7820_reset, pr7820_register_state };
const laserdisc_model ldv1000_model_entry = { ldv1000_reset, ldv1000_register_state };

void pr7820_set_slow_speed(laserdisc_info *info, double frame_rate)
{
	const double speed = std::isfinite(frame_rate) ? frame_rate * LD_ONE_FRAME : 0.0;
	info->pr7820.slow_speed = int32_t(std::clamp(speed, -double(LD_SEARCH_SPEED), double(LD_SEARCH_SPEED)));
}
