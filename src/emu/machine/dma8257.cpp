// Intel 8257 DMA controller.
//
// Requests land through zero-time timers so they keep time order with the CPUs. The
// transfer timer moves one byte per firing from the first qualifying channel (from the
// rotating start when rotating priority is on); a firing that finds none moves
// nothing. Callbacks the driver left out are reported and skipped.
#include "dma8257.h"

#include <vector>

#include "chiputil.h"
#include "cpuint.h"
#include "state.h"
#include "timer.h"

namespace {

struct dma8257_state
{
	const dma8257_interface *intf;
	struct timer *timer;
	struct timer *msbflip_timer;
	uint16_t registers[8];
	uint16_t address[4];
	uint16_t count[4];
	uint8_t rwmode[4];
	uint8_t mode;
	uint8_t rr;
	uint8_t msb;
	uint8_t drq;
	uint8_t status;
};

std::vector<dma8257_state> dmas;

void clear_dmas(running_machine *) { dmas.clear(); }

void update_status(int which)
{
	dma8257_state &d = dmas[size_t(which)];
	const uint8_t pending = d.drq & d.mode & 0x0f;
	if (pending)
	{
		const int clock = (d.intf && d.intf->clockhz >= 4) ? d.intf->clockhz : 4;
		timer_adjust(d.timer, ATTOTIME_ZERO, which, attotime{ 0, ATTOS_PER_SECOND / (clock / 4) });
	}
	else
		timer_adjust(d.timer, ATTOTIME_NEVER, which, ATTOTIME_ZERO);
	if (d.intf && d.intf->cpunum >= 0)
		cpu_set_input_line(d.intf->cpunum, LINE_HALT, pending ? LINE_ASSERT : LINE_CLEAR);
}

void set_tc(const dma8257_interface *intf, int channel, int state)
{
	if (intf && intf->out_tc[channel])
		intf->out_tc[channel](state);
}

void dma8257_timerproc(running_machine *, void *, int32_t which)
{
	dma8257_state &d = dmas[size_t(which)];
	const int start = (d.mode & 0x10) ? d.rr : 0;
	int channel = -1;
	for (int i = 0; i < 4; i++)
	{
		const int c = (start + i) & 3;
		if (!(d.status & (1 << c)) && (d.mode & (1 << c)) && (d.drq & (1 << c)))
		{
			channel = c;
			break;
		}
	}
	if (channel < 0)
		return;

	const dma8257_interface *intf = d.intf;
	if (d.count[channel] == 0)
	{
		d.status |= uint8_t(1 << channel);
		set_tc(intf, channel, 1);
	}
	switch (d.rwmode[channel])
	{
	case 0:
		break;
	case 1:
		if (intf && intf->memory_read && intf->channel_write[channel])
			intf->channel_write[channel](intf->memory_read(channel, d.address[channel]));
		else
			logerror("8257 #%d: no callback for a read transfer on channel %d\n", which, channel);
		break;
	case 2:
		if (intf && intf->channel_read[channel] && intf->memory_write)
			intf->memory_write(channel, d.address[channel], uint8_t(intf->channel_read[channel]()));
		else
			logerror("8257 #%d: no callback for a write transfer on channel %d\n", which, channel);
		break;
	default:
		fatalerror("dma8257_do_operation: invalid mode!\n");
	}
	d.address[channel]++;
	d.count[channel]--;
	const bool done = d.count[channel] == 0xffff;
	if (done)
		set_tc(intf, channel, 0);
	d.rr = uint8_t((channel + 1) & 3);
	if (done)
	{
		d.drq &= uint8_t(~(1 << channel));
		update_status(which);
		if (d.mode & 0x40)
			d.mode &= uint8_t(~(1 << channel));
	}
}

void dma8257_msbflip_timerproc(running_machine *, void *, int32_t which)
{
	dmas[size_t(which)].msb ^= 1;
}

void dma8257_drq_write_callback(running_machine *, void *, int32_t param)
{
	const int which = param >> 3, channel = (param >> 1) & 3;
	dma8257_state &d = dmas[size_t(which)];
	if (param & 1)
	{
		d.address[channel] = d.registers[channel * 2];
		d.count[channel] = d.registers[channel * 2 + 1] & 0x3fff;
		d.rwmode[channel] = uint8_t(d.registers[channel * 2 + 1] >> 14);
		d.status &= uint8_t(~(1 << channel));
		d.drq |= uint8_t(1 << channel);
	}
	else
		d.drq &= uint8_t(~(1 << channel));
	update_status(which);
}

void arm_flip(int which)
{
	timer_adjust(dmas[size_t(which)].msbflip_timer, ATTOTIME_ZERO, which, ATTOTIME_ZERO);
}

} // namespace

int dma8257_init(int count)
{
	dmas.assign(size_t(count > 0 ? count : 0), dma8257_state{});
	for (int which = 0; which < count; which++)
	{
		dma8257_state &d = dmas[size_t(which)];
		d.status = 0x0f;
		d.timer = timer_alloc(dma8257_timerproc, nullptr, __FILE__, __LINE__, "dma8257_timerproc");
		d.msbflip_timer = timer_alloc(dma8257_msbflip_timerproc, nullptr, __FILE__, __LINE__, "dma8257_msbflip_timerproc");
		state_save_register_memory("8257", which, "dma[which].registers", d.registers, 2, 8);
		state_save_register_memory("8257", which, "dma[which].address", d.address, 2, 4);
		state_save_register_memory("8257", which, "dma[which].count", d.count, 2, 4);
		state_save_register_memory("8257", which, "dma[which].rwmode", d.rwmode, 1, 4);
		state_save_register_memory("8257", which, "dma[which].mode", &d.mode, 1, 1);
		state_save_register_memory("8257", which, "dma[which].rr", &d.rr, 1, 1);
		state_save_register_memory("8257", which, "dma[which].msb", &d.msb, 1, 1);
		state_save_register_memory("8257", which, "dma[which].drq", &d.drq, 1, 1);
		state_save_register_memory("8257", which, "dma[which].status", &d.status, 1, 1);
	}
	chip_clear_at_exit(clear_dmas);
	return 0;
}

void dma8257_config(int which, const dma8257_interface *intf)
{
	dmas[size_t(which)].intf = intf;
}

void dma8257_reset()
{
	for (size_t which = 0; which < dmas.size(); which++)
	{
		dmas[which].mode = 0;
		dmas[which].status &= 0xf0;
		update_status(int(which));
	}
}

void dma8257_drq_write(int which, int channel, int state)
{
	timer_set_oneshot(ATTOTIME_ZERO, nullptr, which * 8 + (channel & 3) * 2 + (state ? 1 : 0),
		dma8257_drq_write_callback, __FILE__, __LINE__, "dma8257_drq_write_callback");
}

uint8_t dma8257_r(int which, offs_t offset)
{
	dma8257_state &d = dmas[size_t(which)];
	if (offset < 8)
	{
		arm_flip(which);
		return d.msb ? uint8_t(d.registers[offset] >> 8) : uint8_t(d.registers[offset]);
	}
	if (offset == 8)
	{
		const uint8_t status = d.status;
		d.status &= 0xf0;
		return status;
	}
	logerror("8257: Read from register %d.\n", int(offset));
	return 0xff;
}

void dma8257_w(int which, offs_t offset, uint8_t data)
{
	dma8257_state &d = dmas[size_t(which)];
	if (offset < 8)
	{
		d.registers[offset] = d.msb ? uint16_t(d.registers[offset] | (data << 8)) : data;
		arm_flip(which);
	}
	else if (offset == 8)
	{
		if (data & 0x80)
			fatalerror("8257: Autoload not supported!\n");
		d.mode = data;
	}
	else
		logerror("8257: Write to register %d.\n", int(offset));
}

READ8_HANDLER(dma8257_0_r) { return dma8257_r(0, offset); }
READ8_HANDLER(dma8257_1_r) { return dma8257_r(1, offset); }
WRITE8_HANDLER(dma8257_0_w) { dma8257_w(0, offset, data); }
WRITE8_HANDLER(dma8257_1_w) { dma8257_w(1, offset, data); }
BUSLANES_HANDLERS(dma8257, 0)
BUSLANES_HANDLERS(dma8257, 1)
