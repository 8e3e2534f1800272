// Laserdisc players on a serial byte link mapped onto the data bus: the Philips
// 22VP932 (text commands ended by a carriage return) and the Sony LDP-1450 (single-byte
// commands answered by acknowledge bytes and short replies). Read line 3 tells whether
// a reply byte is waiting.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "ldcore.h"
#include "state.h"

namespace {

void ready_state(laserdisc_info *info, int32_t state, int32_t speed)
{
	if (laserdisc_ready(info))
		laserdisc_set_state(info, state, speed);
}

/***************************************************************************
    22VP932
***************************************************************************/

// Queues reply bytes; what does not fit the three-byte queue is dropped.
void vp932_queue(vp932_model &m, const uint8_t *bytes, int count)
{
	for (int i = 0; i < count && m.replylen < int32_t(sizeof(m.reply)); i++)
		m.reply[m.replylen++] = bytes[i];
}

const uint8_t vp932_ack[3] = { 'A', '0', 0x0d };

void vp932_data_w(laserdisc_info *info, uint8_t prev, uint8_t data)
{
	(void)prev;
	vp932_model &m = info->vp932;
	if (data == 0)
		return;
	if (data != 0x0d)
	{
		if (m.inlen < int32_t(sizeof(m.inbuf)) - 1)
			m.inbuf[m.inlen++] = char(data);
		return;
	}

	m.inbuf[m.inlen] = 0;
	print_debug("22vp932: %s\n", m.inbuf);
	if (m.inlen > 0 && m.inbuf[m.inlen - 1] == 'R' && laserdisc_ready(info))
	{
		int32_t frame = 0;
		for (int i = 0; i < m.inlen - 1; i++)
			if (m.inbuf[i] >= '0' && m.inbuf[i] <= '9')
				frame = frame * 10 + (m.inbuf[i] - '0');
		laserdisc_set_state(info, LASERDISC_SEARCHING_FRAME, LD_SEARCH_SPEED);
		info->target = frame;
		vp932_queue(m, vp932_ack, 3);
	}
	m.inlen = 0;
}

uint8_t vp932_data_r(laserdisc_info *info)
{
	vp932_model &m = info->vp932;
	if (m.replylen <= 0)
		return 0;
	const uint8_t value = m.reply[0];
	m.replylen--;
	memmove(m.reply, m.reply + 1, size_t(m.replylen));
	return value;
}

uint8_t vp932_reply_waiting_r(laserdisc_info *info)
{
	return info->vp932.replylen > 0;
}

void vp932_state_changed(laserdisc_info *info, int32_t oldstate)
{
	if (oldstate == LASERDISC_SEARCHING_FRAME && info->state == LASERDISC_SEARCH_FINISHED)
		vp932_queue(info->vp932, vp932_ack, 3);
}

void vp932_reset(laserdisc_info *info)
{
	vp932_model &m = info->vp932;
	m.inlen = 0;
	m.replylen = 0;
	info->data_w = vp932_data_w;
	info->data_r = vp932_data_r;
	info->line_r[3] = vp932_reply_waiting_r;
	info->state_changed = vp932_state_changed;
}

void vp932_register_state(laserdisc_info *info, const char *module)
{
	const int n = info->instance;
	vp932_model &vp932 = info->vp932;
	state_save_register_item_array(module, n, vp932.inbuf);
	state_save_register_item(module, n, vp932.inlen);
	state_save_register_limits(&vp932.inlen, int32_t(0), int32_t(sizeof(vp932.inbuf) - 1));
	state_save_register_item_array(module, n, vp932.reply);
	state_save_register_item(module, n, vp932.replylen);
	state_save_register_limits(&vp932.replylen, int32_t(0), int32_t(sizeof(vp932.reply)));
}

/***************************************************************************
    LDP-1450
***************************************************************************/

void ldp1450_reply(ldp1450_model &m, const uint8_t *bytes, int count)
{
	count = std::min(count, int(sizeof(m.reply)));
	memcpy(m.reply, bytes, size_t(count));
	m.replylen = count;
	m.replypos = 0;
}

void ldp1450_reply_byte(ldp1450_model &m, uint8_t value)
{
	ldp1450_reply(m, &value, 1);
}

// The five status bytes: bytes 0 and 2 by state group, byte 4 the play mode.
void ldp1450_status(laserdisc_info *info, uint8_t *status)
{
	uint8_t b0 = 0x80, b2 = 0x11, b4;
	switch (info->state)
	{
		case LASERDISC_EJECTED: b0 = 0x86; b2 = 0x02; b4 = 0x00; break;
		case LASERDISC_EJECTING: b0 = 0x8a; b2 = 0x01; b4 = 0x00; break;
		case LASERDISC_LOADED: case LASERDISC_PARKED: b2 = 0x01; b4 = 0x00; break;
		case LASERDISC_LOADING: case LASERDISC_SPINUP: b0 = 0x92; b4 = 0x00; break;
		case LASERDISC_SEARCHING_FRAME: b0 = 0xc0; b4 = 0x00; break;
		case LASERDISC_SEARCH_FINISHED: case LASERDISC_STOPPED: case LASERDISC_AUTOSTOPPED: b4 = 0x20; break;
		case LASERDISC_PLAYING_FORWARD: b4 = 0x01; break;
		case LASERDISC_PLAYING_REVERSE: b4 = 0x81; break;
		case LASERDISC_PLAYING_SLOW_FORWARD: b4 = 0x04; break;
		case LASERDISC_PLAYING_SLOW_REVERSE: b4 = 0x84; break;
		case LASERDISC_PLAYING_FAST_FORWARD: b4 = 0x02; break;
		case LASERDISC_PLAYING_FAST_REVERSE: b4 = 0x82; break;
		case LASERDISC_STEPPING_FORWARD: b4 = 0x08; break;
		case LASERDISC_STEPPING_REVERSE: b4 = 0x88; break;
		case LASERDISC_SCANNING_FORWARD: b4 = 0x10; break;
		case LASERDISC_SCANNING_REVERSE: b4 = 0x90; break;
		default: fatalerror("Unexpected disc state in ldp1450_compute_status\n");
	}
	status[0] = b0;
	status[1] = 0;
	status[2] = b2;
	status[3] = (info->ldp1450.entry == 'C') ? 3 : 0;
	status[4] = b4;
}

// Commands that are only logged, numbered ones with the number register.
struct ldp1450_message
{
	uint8_t command;
	bool numbered;
	const char *text;
};

const ldp1450_message ldp1450_messages[] =
{
	{ '&', false, "Video Mute Off" },
	{ 0x27, false, "Video Mute On" },
	{ '(', false, "PSC Enable" },
	{ ')', false, "PSC Disable" },
	{ '-', true, "Search multiple tracks forward" },
	{ '.', true, "Search multiple tracks reverse" },
	{ 'A', true, "Clear entry" },
	{ 'B', true, "Menu" },
	{ 'D', true, "Repeat" },
	{ 'P', false, "Index On" },
	{ 'Q', false, "Index Off" },
	{ 'U', true, "Set to frame number mode" },
	{ 'Z', true, "Memory" },
	{ '[', true, "Memory Search" },
	{ 'a', true, "Continue" },
	{ 'b', false, "Motor On" },
	{ 'c', false, "Motor Off" },
	{ 'i', true, "Chapter Mode" },
	{ 'q', true, "Non-CF Play" },
	{ 'r', true, "ROM Version" },
	{ 's', true, "Mark Set" },
	{ 'n', false, "CX On" },
	{ 'o', false, "CX Off" },
	{ 't', false, "Eject Enable On" },
	{ 'u', false, "Eject Disable Off" },
	{ 'v', true, "Chapter Inquire" },
	{ 'y', true, "User Code Inquire" },
	{ 0x80, true, "User Index Control" },
	{ 0x81, false, "Activate user defined index" },
	{ 0x82, false, "Deactivate user defined index" },
};

void ldp1450_command(laserdisc_info *info, uint8_t data)
{
	ldp1450_model &m = info->ldp1450;
	const int32_t number = info->number;
	switch (data)
	{
		case '$': logerror("ldp1450: Audio Mute On\n"); info->audio |= 0x04; break;
		case '%': logerror("ldp1450: Audio Mute Off\n"); info->audio &= ~0x04; break;
		case '*':
			logerror("ldp1450: %d Eject\n", number);
			if (laserdisc_ready(info))
				laserdisc_set_state_then(info, LASERDISC_EJECTING, 0, ld_msec(10000), LASERDISC_EJECTED, 0);
			break;
		case '+':
			logerror("ldp1450: %d Step forward\n", number);
			if (laserdisc_ready(info))
			{
				laserdisc_set_state(info, LASERDISC_STEPPING_FORWARD, 0);
				laserdisc_add_frames(info, 1);
			}
			break;
		case ',':
			logerror("ldp1450: %d Step reverse\n", number);
			if (laserdisc_ready(info))
			{
				laserdisc_set_state(info, LASERDISC_STEPPING_REVERSE, 0);
				laserdisc_add_frames(info, -1);
			}
			break;
		case ':': logerror("ldp1450: %d Play\n", number); laserdisc_play(info); break;
		case ';': logerror("ldp1450: %d Fast forward play\n", number); ready_state(info, LASERDISC_PLAYING_FAST_FORWARD, 3 * LD_ONE_FRAME); break;
		case '<': logerror("ldp1450: %d Slow forward play\n", number); ready_state(info, LASERDISC_PLAYING_SLOW_FORWARD, 819); break;
		case '=':
			logerror("ldp1450: %d Variable forward play\n", number);
			if (laserdisc_ready(info))
			{
				laserdisc_set_state(info, LASERDISC_STEPPING_FORWARD, 585);
				m.entry = '=';
			}
			break;
		case '>': logerror("ldp1450: %d Scan forward\n", number); ready_state(info, LASERDISC_SCANNING_FORWARD, LD_SCAN_SPEED); break;
		case '?': logerror("ldp1450: Stop\n"); ready_state(info, LASERDISC_STOPPED, 0); break;
		case 0x40:
			logerror(" ... Enter\n");
			if (m.entry == 'C')
			{
				laserdisc_set_state(info, LASERDISC_SEARCHING_FRAME, LD_SEARCH_SPEED);
				info->target = number;
			}
			else if (m.entry == 'M')
			{
				if (number != 0)
					info->speed = -LD_ONE_FRAME / number;
			}
			else if (m.entry == '=')
			{
				if (number != 0)
					info->speed = LD_ONE_FRAME / number;
			}
			else
				logerror("Unknown command: %02X\n", m.entry);
			break;
		case 'C':
			logerror("ldp1450: Search ... ");
			if (laserdisc_ready(info))
			{
				m.entry = 'C';
				laserdisc_set_state(info, LASERDISC_STOPPED, 0);
			}
			break;
		case 'F': logerror("ldp1450: Ch1 On\n"); info->audio |= 1; break;
		case 'G': logerror("ldp1450: Ch1 Off\n"); info->audio &= ~1; break;
		case 'H': logerror("ldp1450: Ch2 On\n"); info->audio |= 2; break;
		case 'I': logerror("ldp1450: Ch2 Off\n"); info->audio &= ~2; break;
		case 'J': logerror("ldp1450: %d Reverse Play\n", number); ready_state(info, LASERDISC_PLAYING_REVERSE, -LD_ONE_FRAME); break;
		case 'K': logerror("ldp1450: %d Fast reverse play\n", number); ready_state(info, LASERDISC_PLAYING_FAST_REVERSE, -3 * LD_ONE_FRAME); break;
		case 'L': logerror("ldp1450: %d Slow reverse play\n", number); ready_state(info, LASERDISC_PLAYING_SLOW_REVERSE, -819); break;
		case 'M':
			logerror("ldp1450: %d Variable reverse play\n", number);
			if (laserdisc_ready(info))
			{
				laserdisc_set_state(info, LASERDISC_STEPPING_REVERSE, -585);
				m.entry = 'M';
			}
			break;
		case 'N': logerror("ldp1450: %d Scan reverse\n", number); ready_state(info, LASERDISC_SCANNING_REVERSE, -LD_SCAN_SPEED); break;
		case 'O': logerror("ldp1450: %d Still\n", number); ready_state(info, LASERDISC_STOPPED, 0); break;
		case 'V':
			logerror("ldp1450: %d Clear all\n", number);
			info->audio = 3;
			laserdisc_set_state(info, LASERDISC_STOPPED, 0);
			info->display = 0;
			laserdisc_rewind(info);
			break;
		case 0x60:
		{
			logerror("ldp1450: %d Address Inquire\n", number);
			char text[16];
			snprintf(text, sizeof(text), "%05d", std::clamp<int32_t>(info->last_frame, 0, 99999));
			ldp1450_reply(m, reinterpret_cast<const uint8_t *>(text), 5);
			break;
		}
		case 'g':
		{
			logerror("ldp1450: %d Status Inquire\n", number);
			uint8_t status[5];
			ldp1450_status(info, status);
			ldp1450_reply(m, status, 5);
			break;
		}
		default:
			for (const ldp1450_message &message : ldp1450_messages)
				if (message.command == data)
				{
					if (message.numbered)
						logerror("ldp1450: %d %s\n", number, message.text);
					else
						logerror("ldp1450: %s\n", message.text);
					return;
				}
			logerror("ldp1450: %d Unknown command %02X\n", number, data);
			ldp1450_reply_byte(m, 0x0b);
			break;
	}
}

void ldp1450_data_w(laserdisc_info *info, uint8_t prev, uint8_t data)
{
	(void)prev;
	ldp1450_reply_byte(info->ldp1450, 0x0a);
	if (data >= '0' && data <= '9')
	{
		laserdisc_add_digit(info, data - '0');
		logerror("%c", data);
		return;
	}
	ldp1450_command(info, data);
	info->number = -1;
}

uint8_t ldp1450_data_r(laserdisc_info *info)
{
	ldp1450_model &m = info->ldp1450;
	if (m.replypos < m.replylen)
		return m.reply[m.replypos++];
	return 0xff;
}

uint8_t ldp1450_reply_waiting_r(laserdisc_info *info)
{
	return info->ldp1450.replypos < info->ldp1450.replylen;
}

void ldp1450_state_changed(laserdisc_info *info, int32_t oldstate)
{
	if (oldstate == LASERDISC_SEARCHING_FRAME && info->state == LASERDISC_SEARCH_FINISHED)
		ldp1450_reply_byte(info->ldp1450, 0x01);
}

void ldp1450_reset(laserdisc_info *info)
{
	ldp1450_model &m = info->ldp1450;
	m.replylen = 0;
	m.replypos = 0;
	m.entry = 0;
	info->state = LASERDISC_STOPPED;
	info->speed = 0;
	info->target = 0;
	info->display = 0;
	info->data_w = ldp1450_data_w;
	info->data_r = ldp1450_data_r;
	info->line_r[3] = ldp1450_reply_waiting_r;
	info->state_changed = ldp1450_state_changed;
}

void ldp1450_register_state(laserdisc_info *info, const char *module)
{
	const int n = info->instance;
	ldp1450_model &ldp1450 = info->ldp1450;
	state_save_register_item_array(module, n, ldp1450.reply);
	state_save_register_item(module, n, ldp1450.replylen);
	state_save_register_limits(&ldp1450.replylen, int32_t(0), int32_t(sizeof(ldp1450.reply)));
	state_save_register_item(module, n, ldp1450.replypos);
	state_save_register_limits(&ldp1450.replypos, int32_t(0), int32_t(sizeof(ldp1450.reply)));
	state_save_register_item(module, n, ldp1450.entry);
}

} // namespace

const laserdisc_model vp932_model_entry = { vp932_reset, vp932_register_state };
const laserdisc_model ldp1450_model_entry = { ldp1450_reset, ldp1450_register_state };
