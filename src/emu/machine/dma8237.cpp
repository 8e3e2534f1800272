// Intel 8237 DMA controller.
//
// The highest-numbered unmasked request is served; while it runs the owner CPU's halt
// line is held and a periodic timer moves one byte per bus period. Callbacks the owner
// left out are reported and skipped.
#include "dma8237.h"

#include <cmath>
#include <vector>

#include "chiputil.h"
#include "cpuint.h"
#include "timer.h"

namespace {

struct dma8237_channel
{
	uint16_t address;
	uint16_t count;
	uint8_t mode;
};

struct dma8237_state
{
	const dma8237_interface *intf;
	struct timer *timer;
	struct timer *msbflip_timer;
	dma8237_channel chan[4];
	uint8_t msb;
	uint8_t eop;
	uint8_t temp;
	uint8_t command;
	uint8_t drq;
	uint8_t mask;
	uint8_t status;
};

std::vector<dma8237_state> dmas;

void clear_dmas(running_machine *) { dmas.clear(); }

attotime seconds_to_time(double secs)
{
	if (!(secs > 0))
		return ATTOTIME_ZERO;
	const double whole = std::floor(secs);
	if (whole >= ATTOTIME_MAX_SECONDS)
		return ATTOTIME_NEVER;
	return attotime{ int32_t(whole), attoseconds_t((secs - whole) * 1e18) };
}

void update_status(int which)
{
	dma8237_state &d = dmas[size_t(which)];
	if (d.status & 0xf0)
		return;
	const uint8_t pending = d.drq & uint8_t(~d.mask) & 0x0f;
	if (pending)
	{
		int channel = 3;
		while (!(pending & (1 << channel)))
			channel--;
		d.status |= uint8_t(0x10 << channel);
		d.status &= uint8_t(~(1 << channel));
		// a controller without an interface (or a bus speed) steps once a microsecond
		// rather than spinning on a zero period
		const double speed = (d.intf && d.intf->bus_speed > 0) ? d.intf->bus_speed : 1e-6;
		const attotime period = seconds_to_time(speed);
		timer_adjust(d.timer, ATTOTIME_ZERO, which * 4 + channel, period);
	}
	else
		timer_adjust(d.timer, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);

	if (d.intf && d.intf->cpunum >= 0)
		cpu_set_input_line(d.intf->cpunum, LINE_HALT, pending ? LINE_ASSERT : LINE_CLEAR);

	const uint8_t eop_now = (d.status & 0x0f) == 0x0f ? 1 : 0;
	if (eop_now != d.eop)
	{
		d.eop = eop_now;
		if (d.intf && d.intf->out_eop)
			d.intf->out_eop(eop_now);
	}
}

// One byte; returns whether the channel's count has run out.
bool do_transfer(int which, int channel)
{
	dma8237_state &d = dmas[size_t(which)];
	dma8237_channel &c = d.chan[channel];
	const dma8237_interface *intf = d.intf;
	switch ((c.mode >> 2) & 3)
	{
	case 1:
		if (intf && intf->channel_read[channel] && intf->dma_write)
			intf->dma_write(channel, c.address, uint8_t(intf->channel_read[channel]() & 0xff));
		else
			logerror("8237 #%d: no callback for a write transfer on channel %d\n", which, channel);
		break;
	case 2:
		if (intf && intf->dma_read && intf->channel_write[channel])
			intf->channel_write[channel](intf->dma_read(channel, c.address));
		else
			logerror("8237 #%d: no callback for a read transfer on channel %d\n", which, channel);
		break;
	default:
		return true;
	}
	c.address = uint16_t((c.mode & 0x20) ? c.address - 1 : c.address + 1);
	c.count = uint16_t(c.count - 1);
	return c.count == 0xffff;
}

void dma8237_timerproc(running_machine *, void *, int32_t param)
{
	const int which = param / 4, channel = param & 3;
	if (do_transfer(which, channel))
	{
		dma8237_state &d = dmas[size_t(which)];
		d.drq &= uint8_t(~(1 << channel));
		d.status &= uint8_t(~(0x10 << channel));
		d.status |= uint8_t(1 << channel);
		update_status(which);
	}
}

void dma8237_msbflip_timerproc(running_machine *, void *, int32_t which)
{
	dmas[size_t(which)].msb ^= 1;
}

void arm_flip(int which)
{
	timer_adjust(dmas[size_t(which)].msbflip_timer, ATTOTIME_ZERO, which, ATTOTIME_ZERO);
}

} // namespace

int dma8237_init(int count)
{
	dmas.assign(size_t(count > 0 ? count : 0), dma8237_state{});
	for (dma8237_state &d : dmas)
	{
		d.status = 0x0f;
		d.eop = 1;
		d.timer = timer_alloc(dma8237_timerproc, nullptr, __FILE__, __LINE__, "dma8237_timerproc");
		d.msbflip_timer = timer_alloc(dma8237_msbflip_timerproc, nullptr, __FILE__, __LINE__, "dma8237_msbflip_timerproc");
	}
	chip_clear_at_exit(clear_dmas);
	return 0;
}

void dma8237_config(int which, const dma8237_interface *intf)
{
	dmas[size_t(which)].intf = intf;
}

void dma8237_reset()
{
	for (size_t which = 0; which < dmas.size(); which++)
	{
		dma8237_state &d = dmas[which];
		for (dma8237_channel &c : d.chan)
			c.mode = 0;
		d.mask = 0;
		d.status = 0x0f;
		update_status(int(which));
	}
}

void dma8237_drq_write(int which, int channel, int state)
{
	dma8237_state &d = dmas[size_t(which)];
	const uint8_t bit = uint8_t(1 << (channel & 3));
	if (state)
		d.drq |= bit;
	else
		d.drq &= uint8_t(~bit);
	update_status(which);
}

void dma8237_run_transfer(int which, int channel)
{
	dma8237_state &d = dmas[size_t(which)];
	channel &= 3;
	d.status |= uint8_t(0x10 << channel);
	while (!do_transfer(which, channel))
		;
	d.status &= uint8_t(~(0x10 << channel));
	d.status |= uint8_t(1 << channel);
}

uint8_t dma8237_r(int which, offs_t offset)
{
	dma8237_state &d = dmas[size_t(which)];
	offset &= 15;
	if (offset < 8)
	{
		dma8237_channel &c = d.chan[offset / 2];
		const uint16_t v = (offset & 1) ? c.count : c.address;
		const uint8_t data = d.msb ? uint8_t(v >> 8) : uint8_t(v);
		arm_flip(which);
		if (offset == 0 && ((d.chan[0].mode >> 2) & 3) == 2)
		{
			d.chan[0].address++;
			d.chan[0].count--;
		}
		return data;
	}
	switch (offset)
	{
	case 8: return d.status;
	case 10: return d.mask;
	case 13: return d.temp;
	default: return 0xff;
	}
}

void dma8237_w(int which, offs_t offset, uint8_t data)
{
	dma8237_state &d = dmas[size_t(which)];
	offset &= 15;
	if (offset < 8)
	{
		dma8237_channel &c = d.chan[offset / 2];
		uint16_t &v = (offset & 1) ? c.count : c.address;
		v = d.msb ? uint16_t(v | (data << 8)) : data;
		arm_flip(which);
		return;
	}
	switch (offset)
	{
	case 8: d.command = data; break;
	case 10:
	{
		const uint8_t bits = uint8_t(0x11 << (data & 3));
		if (data & 4)
			d.mask |= bits;
		else
			d.mask &= uint8_t(~bits);
		break;
	}
	case 11: d.chan[data & 3].mode = data; break;
	case 12: d.temp = data; d.msb = 0; break;
	case 13: d.msb = 0; break;
	case 14:
		d.mask &= uint8_t(~data);
		update_status(which);
		break;
	case 15: d.mask |= data; break;
	default: break;
	}
}

READ8_HANDLER(dma8237_0_r) { return dma8237_r(0, offset); }
READ8_HANDLER(dma8237_1_r) { return dma8237_r(1, offset); }
WRITE8_HANDLER(dma8237_0_w) { dma8237_w(0, offset, data); }
WRITE8_HANDLER(dma8237_1_w) { dma8237_w(1, offset, data); }
BUSLANES_HANDLERS(dma8237, 0)
BUSLANES_HANDLERS(dma8237, 1)
