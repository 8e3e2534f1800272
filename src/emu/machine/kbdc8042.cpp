// PC/AT keyboard controller.
//
// A periodic timer scans the keyboard 60 times per second and moves one byte of its
// queue into the output buffer when that is free; the status and data reads fetch too.
#include "kbdc8042.h"

#include <cstring>

#include "buslanes.h"
#include "cpuint.h"
#include "pckeyb.h"
#include "pit8253.h"
#include "timer.h"

namespace {

struct kbdc8042_state
{
	int type;
	void (*set_gate_a20)(int);
	void (*keyboard_interrupt)(int);
	uint8_t inport;
	uint8_t outport;
	uint8_t data;
	uint8_t command_byte;
	int received;
	int keyboard_enabled;
	int mouse_received;
	int mouse_enabled;
	int last_write_command;
	int input_buffer_full;
	int write_target;
	int write_state;
	int status_poll;
	int speaker;
	int refresh_toggle;
};

kbdc8042_state kbdc;
int poll_delay = 10;

void interrupt_pulse()
{
	if (kbdc.keyboard_interrupt)
	{
		kbdc.keyboard_interrupt(1);
		kbdc.keyboard_interrupt(0);
	}
}

void answer(uint8_t value)
{
	kbdc.data = value;
	kbdc.received = 1;
	interrupt_pulse();
}

void keyboard_fetch()
{
	if (kbdc.received || kbdc.mouse_received)
		return;
	const int data = pc_keyb_pop_queue();
	if (data >= 0)
		answer(uint8_t(data));
}

void kbdc8042_time(running_machine *, void *, int32_t)
{
	pc_keyboard_polling();
	keyboard_fetch();
}

void set_outport(uint8_t data)
{
	const uint8_t old = kbdc.outport;
	kbdc.outport = data;
	if (((old ^ data) & 0x02) && kbdc.set_gate_a20)
		kbdc.set_gate_a20((data >> 1) & 1);
}

void command_w(uint8_t data)
{
	kbdc.last_write_command = 0;
	switch (data)
	{
	case 0x20: kbdc.data = kbdc.command_byte; break;
	case 0x60: kbdc.write_target = 0; kbdc.write_state = 5; break;
	case 0xa7: kbdc.mouse_enabled = 0; break;
	case 0xa8: kbdc.mouse_enabled = 1; break;
	case 0xa9:
	case 0xab:
	case 0xe0: answer(0x00); break;
	case 0xaa: answer(0x55); break;
	case 0xad: kbdc.keyboard_enabled = 0; break;
	case 0xae: kbdc.keyboard_enabled = 1; break;
	case 0xc0: answer(kbdc.inport); break;
	case 0xc1: kbdc.status_poll = 1; break;
	case 0xc2: kbdc.status_poll = 2; break;
	case 0xd0: answer(kbdc.outport); break;
	case 0xd1: kbdc.write_state = 1; break;
	case 0xd2: kbdc.write_target = 0; kbdc.write_state = 2; break;
	case 0xd3: kbdc.write_target = 1; kbdc.write_state = 3; break;
	case 0xd4: kbdc.write_state = 4; break;
	default:
		if (data >= 0xf0 && !(data & 1))
		{
			cpu_set_input_line(0, LINE_RESET, LINE_PULSE);
			if (!(kbdc.outport & 0x02))
			{
				kbdc.outport |= 0x02;
				if (kbdc.set_gate_a20)
					kbdc.set_gate_a20(1);
			}
		}
		break;
	}
	kbdc.input_buffer_full = 1;
}

void data_w(uint8_t data)
{
	kbdc.status_poll = 0;
	kbdc.last_write_command = 0;
	switch (kbdc.write_state)
	{
	case 0:
	case 2:
		kbdc.input_buffer_full = 1;
		kbdc.data = data;
		pc_keyboard_command_w(data);
		break;
	case 1: set_outport(data); break;
	case 3:
	case 4: kbdc.data = data; break;
	case 5: kbdc.command_byte = data; break;
	default: break;
	}
	kbdc.write_state = 0;
}

uint8_t status_r()
{
	keyboard_fetch();
	uint8_t data = 0x04;
	if (kbdc.received || kbdc.mouse_received)
		data |= 0x01;
	if (kbdc.input_buffer_full)
		data |= 0x02;
	kbdc.input_buffer_full = 0;
	if (kbdc.last_write_command)
		data |= 0x08;
	switch (kbdc.status_poll)
	{
	case 1: data |= kbdc.inport & 0x0f; break;
	case 2: data |= uint8_t((kbdc.inport & 0x0f) << 4); break;
	default:
		if (!kbdc.keyboard_enabled)
			data |= 0x10;
		if (kbdc.mouse_received)
			data |= 0x20;
		break;
	}
	return data;
}

uint8_t kbdc8042_r(offs_t offset)
{
	switch (offset)
	{
	case 0:
	{
		const uint8_t data = kbdc.data;
		if (kbdc.type != 2 || data != 0x55)
			kbdc.received = kbdc.mouse_received = 0;
		keyboard_fetch();
		return data;
	}
	case 1:
		kbdc.received = kbdc.mouse_received = 0;
		if (--poll_delay < 0)
		{
			poll_delay = kbdc.type == 1 ? 8 : 4;
			kbdc.refresh_toggle ^= 0x10;
		}
		return uint8_t((kbdc.speaker & 0x0f) | kbdc.refresh_toggle | ((kbdc.speaker & 1) << 5));
	case 2:
		return pit8253_get_output(0, 2) ? 0x20 : 0x00;
	case 4:
		return status_r();
	default:
		return 0;
	}
}

void kbdc8042_w(offs_t offset, uint8_t data)
{
	switch (offset)
	{
	case 0: data_w(data); break;
	case 1: kbdc.speaker = data; break;
	case 4: command_w(data); break;
	default: break;
	}
}

} // namespace

void kbdc8042_init(const kbdc8042_interface *intf)
{
	std::memset(&kbdc, 0, sizeof(kbdc));
	kbdc.type = intf->type;
	kbdc.set_gate_a20 = intf->set_gate_a20;
	kbdc.keyboard_interrupt = intf->keyboard_interrupt;
	kbdc.inport = 0xa0;
	kbdc.outport = 0xfe;
	if (kbdc.set_gate_a20)
		kbdc.set_gate_a20(1);
	timer_pulse(attotime{ 0, ATTOS_PER_SECOND / 60 }, nullptr, 0, kbdc8042_time, __FILE__, __LINE__, "kbdc8042_time");
}

READ8_HANDLER(kbdc8042_8_r) { return kbdc8042_r(offset); }
WRITE8_HANDLER(kbdc8042_8_w) { kbdc8042_w(offset, data); }
READ32_HANDLER(kbdc8042_32le_r) { return lanes_read<uint32_t, false>(offset, mem_mask, kbdc8042_r); }
WRITE32_HANDLER(kbdc8042_32le_w) { lanes_write<uint32_t, false>(offset, data, mem_mask, kbdc8042_w); }
READ64_HANDLER(kbdc8042_64be_r) { return lanes_read<uint64_t, true>(offset, mem_mask, kbdc8042_r); }
WRITE64_HANDLER(kbdc8042_64be_w) { lanes_write<uint64_t, true>(offset, data, mem_mask, kbdc8042_w); }
