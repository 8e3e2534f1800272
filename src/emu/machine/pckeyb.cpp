// PC/AT keyboard.
//
// Key k (0-127) is bit k & 15 of port k >> 4; keys 0x60-0x6F are the extended keys with
// fixed byte sequences. A held key repeats its make code after `delay` scans and then
// every `repeat` scans. A full queue drops new bytes rather than overrunning its reader.
#include "pckeyb.h"

#include <cstdio>
#include <cstring>

#include "generic.h"
#include "inptport.h"
#include "pic8259.h"
#include "timer.h"

namespace {

struct pc_keyboard_state
{
	int type;
	int on;
	uint8_t delay;
	uint8_t repeat;
	int numlock;
	uint8_t queue[256];
	uint8_t head, tail;
	int queued;             // bytes in the queue, so a full one is told from an empty one
	uint8_t make[128];
	int input_state;
	int scan_code_set;
	int ports[8];
};

pc_keyboard_state keyboard;
uint8_t xt_data;
int xt_clock;
timer *keyb_timer;

// Set 2/3 codes of keys 0x00-0x69.
const uint8_t translation[0x6a] = {
	0x00, 0x76, 0x16, 0x1e, 0x26, 0x25, 0x2e, 0x36, 0x3d, 0x3e, 0x46, 0x45, 0x4e, 0x55, 0x66, 0x0d,
	0x15, 0x1d, 0x24, 0x2d, 0x2c, 0x35, 0x3c, 0x43, 0x44, 0x4d, 0x54, 0x5b, 0x5a, 0x14, 0x1c, 0x1b,
	0x23, 0x2b, 0x34, 0x33, 0x3b, 0x42, 0x4b, 0x4c, 0x52, 0x0e, 0x12, 0x5d, 0x1a, 0x22, 0x21, 0x2a,
	0x32, 0x31, 0x3a, 0x41, 0x49, 0x4a, 0x59, 0x00, 0x11, 0x29, 0x58, 0x05, 0x06, 0x04, 0x0c, 0x03,
	0x0b, 0x83, 0x0a, 0x01, 0x09, 0x77, 0x7e, 0x6c, 0x75, 0x7d, 0x7b, 0x6b, 0x73, 0x74, 0x79, 0x69,
	0x72, 0x7a, 0x70, 0x71, 0x00, 0x00, 0x78, 0x07, 0x5a, 0x14, 0x4a, 0x00, 0x11, 0x6c, 0x75, 0x7d,
	0x6b, 0x74, 0x69, 0x72, 0x7a, 0x70, 0x71, 0x00, 0x00, 0x00,
};

struct sequence
{
	uint8_t length;
	uint8_t bytes[8];
};

struct extended_key
{
	sequence set1_make, set1_break, numlock_make, numlock_break, set2_make, set2_break;
};

#define NAV(m, b, m2) { { 2, { 0xe0, m } }, { 2, { 0xe0, b } }, { 4, { 0xe0, 0x2a, 0xe0, m } }, \
	{ 4, { 0xe0, b, 0xe0, 0xaa } }, { 2, { 0xe0, m2 } }, { 3, { 0xe0, 0xf0, m2 } } }
#define PLAIN(m, b, m2) { { 2, { 0xe0, m } }, { 2, { 0xe0, b } }, { 0, {} }, { 0, {} }, \
	{ 2, { 0xe0, m2 } }, { 3, { 0xe0, 0xf0, m2 } } }

const extended_key extended[16] = {
	PLAIN(0x1c, 0x9c, 0x5a),
	PLAIN(0x1d, 0x9d, 0x14),
	PLAIN(0x35, 0xb5, 0x4a),
	{ { 2, { 0xe0, 0x37 } }, { 2, { 0xe0, 0xb7 } }, { 0, {} }, { 0, {} }, { 4, { 0xe0, 0x12, 0xe0, 0x7c } }, { 0, {} } },
	PLAIN(0x38, 0xb8, 0x11),
	NAV(0x47, 0xc7, 0x6c),
	NAV(0x48, 0xc8, 0x75),
	NAV(0x49, 0xc9, 0x7d),
	NAV(0x4b, 0xcb, 0x6b),
	NAV(0x4d, 0xcd, 0x74),
	NAV(0x4f, 0xcf, 0x69),
	NAV(0x50, 0xd0, 0x72),
	NAV(0x51, 0xd1, 0x7a),
	NAV(0x52, 0xd2, 0x70),
	NAV(0x53, 0xd3, 0x71),
	{ { 6, { 0xe1, 0x1d, 0x45, 0xe1, 0x9d, 0xc5 } }, { 0, {} }, { 8, { 0xe0, 0x2a, 0xe1, 0x1d, 0x45, 0xe1, 0x9d, 0xc5 } },
	  { 0, {} }, { 8, { 0xe1, 0x14, 0x77, 0xe1, 0xf0, 0x14, 0xf0, 0x77 } }, { 0, {} } },
};

#undef NAV
#undef PLAIN

void queue_byte(uint8_t data)
{
	pc_keyboard_state &k = keyboard;
	if (k.queued == 256)
		return; // full: the byte is lost, the unread ones stay
	k.queue[k.head++] = data;
	k.queued++;
}

void queue_sequence(const sequence &s)
{
	for (int i = 0; i < s.length; i++)
		queue_byte(s.bytes[i]);
}

void empty_queue() { keyboard.head = keyboard.tail = 0; keyboard.queued = 0; }

void queue_code(int key, bool pressed)
{
	const pc_keyboard_state &k = keyboard;
	if (key >= 0x60 && key < 0x70)
	{
		const extended_key &e = extended[key - 0x60];
		if (k.scan_code_set == 1)
		{
			const sequence &numlock = pressed ? e.numlock_make : e.numlock_break;
			const bool use_numlock = k.numlock && (e.numlock_make.length != 0);
			queue_sequence(use_numlock ? numlock : (pressed ? e.set1_make : e.set1_break));
		}
		else if (k.scan_code_set == 2 || k.scan_code_set == 3)
			queue_sequence(pressed ? e.set2_make : e.set2_break);
		return;
	}
	switch (k.scan_code_set)
	{
	case 1:
		queue_byte(uint8_t(pressed ? key : (key | 0x80)));
		break;
	case 2:
	case 3:
	{
		const uint8_t code = key < 0x6a ? translation[key] : 0x00;
		if (!pressed)
			queue_byte(0xf0);
		queue_byte(code);
		break;
	}
	default:
		queue_byte(uint8_t(key));
		break;
	}
}

bool key_pressed(int key)
{
	const int port = keyboard.ports[key >> 4];
	if (port < 0)
		return false;
	return (input_port_read_by_index(port) >> (key & 15)) & 1;
}

void scan_key(int key)
{
	pc_keyboard_state &k = keyboard;
	if (key_pressed(key))
	{
		if (k.make[key] == 0)
		{
			k.make[key] = 1;
			if (key == 0x45)
				k.numlock ^= 1;
			queue_code(key, true);
		}
		else
		{
			k.make[key]++;
			if (k.make[key] == k.delay)
				queue_code(key, true);
			else if (k.make[key] == uint8_t(k.delay + k.repeat))
			{
				k.make[key] = k.delay;
				queue_code(key, true);
			}
		}
	}
	else if (k.make[key] != 0)
	{
		k.make[key] = 0;
		queue_code(key, false);
	}
}

void leds_off()
{
	set_led_status(2, 0);
	set_led_status(0, 0);
	set_led_status(1, 0);
}

void pc_keyb_timer(running_machine *, void *, int32_t)
{
	pc_keyboard_reset();
	pc_keyboard();
}

} // namespace

void pc_keyboard_init(int type)
{
	std::memset(&keyboard, 0, sizeof(keyboard));
	keyboard.type = type;
	keyboard.on = 1;
	keyboard.delay = 60;
	keyboard.repeat = 8;
	leds_off();
	keyboard.scan_code_set = 3;
	for (int i = 0; i < 8; i++)
	{
		char tag[16];
		std::snprintf(tag, sizeof(tag), "pc_keyboard_%d", i);
		keyboard.ports[i] = input_port_tag_to_index(tag);
	}
	xt_data = 0;
	xt_clock = 0;
	keyb_timer = nullptr;
}

void pc_keyb_timer_init()
{
	keyb_timer = timer_alloc(pc_keyb_timer, nullptr, __FILE__, __LINE__, "pc_keyb_timer");
}

void pc_keyboard_set_scan_set(int set) { keyboard.scan_code_set = set; }

void pc_keyboard_reset()
{
	empty_queue();
	keyboard.input_state = 0;
	std::memset(keyboard.make, 0, sizeof(keyboard.make));
	leds_off();
	queue_byte(0xaa);
	keyboard.scan_code_set = 1;
}

int pc_keyb_pop_queue()
{
	pc_keyboard_state &k = keyboard;
	if (k.queued == 0)
		return -1;
	k.queued--;
	return k.queue[k.tail++];
}

void pc_keyboard_polling()
{
	if (!keyboard.on)
		return;
	for (int key = 0x01; key < 0x60; key++)
		scan_key(key);
	for (int key = 0x70; key < 0x80; key++)
		scan_key(key);
	for (int key = 0x60; key < 0x70; key++)
		scan_key(key);
}

void pc_keyboard_command_w(uint8_t data)
{
	pc_keyboard_state &k = keyboard;
	if (data < 0x80)
	{
		switch (k.input_state)
		{
		case 1:
			queue_byte(0xfa);
			k.input_state = 0;
			set_led_status(2, data & 1);
			set_led_status(0, (data >> 1) & 1);
			set_led_status(1, (data >> 2) & 1);
			break;
		case 2:
			k.input_state = 0;
			if (data == 0)
				queue_byte(uint8_t(k.scan_code_set));
			else
				k.scan_code_set = data;
			break;
		case 3:
			k.input_state = 0;
			break;
		default:
			break;
		}
		return;
	}
	k.input_state = 0;
	switch (data)
	{
	case 0xed: k.input_state = 1; queue_byte(0xfa); break;
	case 0xee: queue_byte(0xee); break;
	case 0xf0: k.input_state = 2; empty_queue(); queue_byte(0xfa); break;
	case 0xf2:
		queue_byte(0xfa);
		queue_byte(0xab);
		queue_byte(k.type == 2 ? 0x41 : 0x83);
		break;
	case 0xf3: k.input_state = 3; queue_byte(0xfa); break;
	case 0xf4:
	case 0xf6: k.on = 1; empty_queue(); queue_byte(0xfa); break;
	case 0xf5: k.on = 0; empty_queue(); queue_byte(0xfa); break;
	case 0xfe: queue_byte(0x00); break;
	case 0xff: empty_queue(); queue_byte(0xfa); queue_byte(0xaa); break;
	default: break;
	}
}

void pc_keyboard()
{
	pc_keyboard_polling();
	if (xt_clock)
	{
		const int data = pc_keyb_pop_queue();
		if (data >= 0)
		{
			xt_data = uint8_t(data);
			pic8259_set_irq_line(0, 1, 1);
			pic8259_set_irq_line(0, 1, 0);
		}
	}
}

void pc_keyb_set_clock(int on)
{
	on = on ? 1 : 0;
	if (on == xt_clock)
		return;
	xt_clock = on;
	if (keyb_timer)
		timer_adjust(keyb_timer, on ? attotime{ 0, ATTOS_PER_SECOND / 200 } : ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
}

uint8_t pc_keyb_read() { return xt_data; }
void pc_keyb_clear() { xt_data = 0; }
