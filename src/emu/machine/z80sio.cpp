// Z80 SIO.
//
// Interrupt sources (index into int_state, vector offset / 2): 0-3 channel B transmit,
// status, receive, error; 4-7 the same for channel A. Channel c owns 4 - 4c to 7 - 4c.
#include "z80sio.h"

#include <cstdio>
#include <cstring>

#include "chiputil.h"
#include "cpu/z80/z80daisy.h"
#include "kivo.h"
#include "state.h"
#include "timer.h"

namespace {

enum { INT_TRANSMIT = 0, INT_STATUS, INT_RECEIVE, INT_ERROR };

// Highest priority first: A receive, A transmit, A status, A error, then channel B.
const int int_priority[8] = { 6, 4, 5, 7, 2, 0, 1, 3 };

constexpr uint8_t RR0_RX_AVAILABLE = 0x01;
constexpr uint8_t RR0_INT_PENDING = 0x02;
constexpr uint8_t RR0_TX_EMPTY = 0x04;
constexpr uint8_t RR0_DCD = 0x08;
constexpr uint8_t RR0_CTS = 0x20;

constexpr uint8_t WR5_DTR = 0x80;
constexpr uint8_t WR5_BREAK = 0x10;
constexpr uint8_t WR5_TX_ENABLE = 0x08;
constexpr uint8_t WR5_RTS = 0x02;

constexpr int QUEUE_SIZE = 16;

struct sio_channel
{
	uint8_t regs[8];
	uint8_t status[4];
	int inbuf;
	int outbuf;
	uint8_t int_on_next_rx;
	timer *receive_timer;
	uint8_t receive_buffer[QUEUE_SIZE];
	uint8_t receive_inptr;
	uint8_t receive_outptr;
};

struct z80sio
{
	sio_channel chan[2];
	uint8_t int_state[8];
	void (*irq_cb)(int state);
	void (*dtr_changed_cb)(int channel, int level);
	void (*rts_changed_cb)(int channel, int level);
	void (*break_changed_cb)(int channel, int level);
	void (*transmit_cb)(int channel, uint8_t data);
	int (*receive_poll_cb)(int channel);
	bool configured;
};

z80sio sios[MAX_SIO];

// 10 bits at 9,600 baud.
attotime character_time()
{
	return attotime_mul(chip_clock_period(9600), 10);
}

z80sio *find_sio(int which)
{
	if (which < 0 || which >= MAX_SIO || !sios[which].configured)
	{
		logerror("SIO %d: used before z80sio_init, ignored\n", which);
		return nullptr;
	}
	return &sios[which];
}

char letter(int channel) { return char('A' + channel); }
int source(int channel, int kind) { return 4 - 4 * channel + kind; }

void interrupt_check(z80sio *sio, int which)
{
	if (sio->irq_cb != nullptr)
		sio->irq_cb(z80sio_irq_state(which) & Z80_DAISY_INT);
}

void set_source(z80sio *sio, int which, int index, bool request)
{
	if (request)
		sio->int_state[index] |= Z80_DAISY_INT;
	else
		sio->int_state[index] &= ~Z80_DAISY_INT;
	interrupt_check(sio, which);
}

void reset_channel(z80sio *sio, int which, int ch)
{
	sio_channel &chan = sio->chan[ch];
	chan.status[0] = RR0_TX_EMPTY;
	chan.status[1] = 0;
	chan.status[2] = 0;
	chan.int_on_next_rx = 0;
	chan.outbuf = -1;
	for (int kind = 0; kind < 4; kind++)
		sio->int_state[source(ch, kind)] = 0;
	interrupt_check(sio, which);
	const attotime period = character_time();
	timer_adjust(chan.receive_timer, period, which * 2 + ch, period);
}

void serial_callback(running_machine *, void *, int32_t param)
{
	const int which = param >> 1;
	const int ch = param & 1;
	if (which >= MAX_SIO)
		return;
	z80sio *sio = &sios[which];
	sio_channel &chan = sio->chan[ch];

	if (chan.outbuf != -1)
	{
		logerror("serial_callback(%c): Transmitting %02x\n", letter(ch), chan.outbuf);
		if (sio->transmit_cb != nullptr)
			sio->transmit_cb(ch, uint8_t(chan.outbuf));
		chan.status[0] |= RR0_TX_EMPTY;
		if (chan.regs[1] & 0x02)
			set_source(sio, which, source(ch, INT_TRANSMIT), true);
		chan.outbuf = -1;
	}

	int data = -1;
	if (sio->receive_poll_cb != nullptr)
		data = sio->receive_poll_cb(ch);
	if (chan.receive_inptr != chan.receive_outptr)
	{
		data = chan.receive_buffer[chan.receive_outptr];
		chan.receive_outptr = uint8_t((chan.receive_outptr + 1) % QUEUE_SIZE);
	}
	if (data == -1)
		return;

	logerror("serial_callback(%c): Receiving %02x\n", letter(ch), data & 0xff);
	if (!(chan.regs[3] & 0x01))
	{
		logerror("  (ignored because receive is disabled)\n");
		return;
	}
	chan.inbuf = data;
	chan.status[0] |= RR0_RX_AVAILABLE;
	const int rx_mode = (chan.regs[1] >> 3) & 3;
	if (rx_mode >= 2 || (rx_mode == 1 && chan.int_on_next_rx))
		set_source(sio, which, source(ch, INT_RECEIVE), true);
	chan.int_on_next_rx = 0;
}

// A CTS or DCD change, deferred to the next timer service.
void change_input_line(running_machine *, void *, int32_t param)
{
	const int which = (param & 0x7f) >> 1;
	const int ch = param & 1;
	if (which >= MAX_SIO)
		return;
	z80sio *sio = &sios[which];
	sio_channel &chan = sio->chan[ch];
	const uint8_t line = uint8_t(param >> 8);
	const int state = (param & 0x80) ? 1 : 0;
	logerror("sio_change_input_line(%c, %s) = %d\n", letter(ch), (line == RR0_CTS) ? "CTS" : "DCD", state);
	const uint8_t old = chan.status[0];
	chan.status[0] = uint8_t(state ? (old | line) : (old & ~line));
	if (chan.status[0] != old && (chan.regs[1] & 0x01))
		set_source(sio, which, source(ch, INT_STATUS), true);
}

void set_input_line(int which, int channel, uint8_t line, int state)
{
	if (find_sio(which) == nullptr)
		return;
	const int param = (line << 8) | (state ? 0x80 : 0) | (which * 2 + (channel & 1));
	timer_set_oneshot(ATTOTIME_ZERO, nullptr, param, change_input_line, __FILE__, __LINE__, "change_input_line");
}

// A loaded state must keep the queue positions inside the queue.
void sio_postload(void *param)
{
	z80sio *sio = static_cast<z80sio *>(param);
	for (sio_channel &chan : sio->chan)
	{
		chan.receive_inptr %= QUEUE_SIZE;
		chan.receive_outptr %= QUEUE_SIZE;
	}
}

// The chip keeps its registers, queue and interrupt states in save states.
void register_state(z80sio *sio, int which)
{
	static const char MODULE[] = "z80sio";
	for (int ch = 0; ch < 2; ch++)
	{
		sio_channel &chan = sio->chan[ch];
		char name[40];
		auto item = [&](const char *field, void *data, uint8_t size, uint32_t count) {
			snprintf(name, sizeof(name), "sio->chan[%d].%s", ch, field);
			state_save_register_memory(MODULE, which, name, data, size, count);
		};
		item("regs", chan.regs, 1, 8);
		item("status", chan.status, 1, 4);
		item("inbuf", &chan.inbuf, 4, 1);
		item("outbuf", &chan.outbuf, 4, 1);
		item("int_on_next_rx", &chan.int_on_next_rx, 1, 1);
		item("receive_buffer", chan.receive_buffer, 1, QUEUE_SIZE);
		item("receive_inptr", &chan.receive_inptr, 1, 1);
		item("receive_outptr", &chan.receive_outptr, 1, 1);
	}
	state_save_register_memory(MODULE, which, "sio->int_state", sio->int_state, 1, 8);
	state_save_register_postload_ptr(sio_postload, sio);
}

void sio_exit(running_machine *)
{
	memset(sios, 0, sizeof(sios));
}

} // namespace

void z80sio_init(int which, const z80sio_interface *intf)
{
	if (which < 0 || which >= MAX_SIO || intf == nullptr)
	{
		logerror("z80sio_init: invalid SIO %d or no interface, ignored\n", which);
		return;
	}
	z80sio *sio = &sios[which];
	memset(sio, 0, sizeof(*sio));
	for (sio_channel &chan : sio->chan)
		chan.receive_timer = timer_alloc(serial_callback, nullptr, __FILE__, __LINE__, "serial_callback");
	sio->irq_cb = intf->irq_cb;
	sio->dtr_changed_cb = intf->dtr_changed_cb;
	sio->rts_changed_cb = intf->rts_changed_cb;
	sio->break_changed_cb = intf->break_changed_cb;
	sio->transmit_cb = intf->transmit_cb;
	sio->receive_poll_cb = intf->receive_poll_cb;
	sio->configured = true;
	chip_clear_at_exit(sio_exit);
	register_state(sio, which);
	z80sio_reset(which);
}

void z80sio_reset(int which)
{
	z80sio *sio = find_sio(which);
	if (sio == nullptr)
		return;
	reset_channel(sio, which, 0);
	reset_channel(sio, which, 1);
}

void sio_reg_w(int which, int channel, uint8_t data)
{
	z80sio *sio = find_sio(which);
	if (sio == nullptr)
		return;
	const int ch = channel & 1;
	sio_channel &chan = sio->chan[ch];
	const int reg = chan.regs[0] & 7;
	const uint8_t old = chan.regs[reg];

	if (reg != 0)
		logerror("%04X:sio_reg_w(%c,%d) = %02X\n", chip_log_pc() & 0xffff, letter(ch), reg, data);
	chan.regs[reg] = data;
	if (reg != 0)
		chan.regs[0] &= ~7;

	switch (reg)
	{
	case 0:
		switch ((data >> 3) & 7)
		{
		case 2:
			set_source(sio, which, source(ch, INT_STATUS), false);
			break;
		case 3:
			logerror("%04X:SIO reset channel %c\n", chip_log_pc() & 0xffff, letter(ch));
			reset_channel(sio, which, ch);
			break;
		case 4:
			chan.int_on_next_rx = 1;
			interrupt_check(sio, which);
			break;
		case 5:
			set_source(sio, which, source(ch, INT_TRANSMIT), false);
			break;
		case 6:
			set_source(sio, which, source(ch, INT_ERROR), false);
			break;
		default:
			break;
		}
		break;
	case 1:
		interrupt_check(sio, which);
		break;
	case 5:
		if (((old ^ data) & WR5_DTR) && sio->dtr_changed_cb != nullptr)
			sio->dtr_changed_cb(ch, (data & WR5_DTR) ? 1 : 0);
		if (((old ^ data) & WR5_BREAK) && sio->break_changed_cb != nullptr)
			sio->break_changed_cb(ch, (data & WR5_BREAK) ? 1 : 0);
		if (((old ^ data) & WR5_RTS) && sio->rts_changed_cb != nullptr)
			sio->rts_changed_cb(ch, (data & WR5_RTS) ? 1 : 0);
		break;
	default:
		break;
	}
}

uint8_t sio_reg_r(int which, int channel)
{
	z80sio *sio = find_sio(which);
	if (sio == nullptr)
		return 0;
	const int ch = channel & 1;
	sio_channel &chan = sio->chan[ch];
	const int reg = chan.regs[0] & 7;
	// the channel has status registers 0-3 only; 4-7 read as 0
	uint8_t result = reg < 4 ? chan.status[reg] : 0;
	if (reg == 0)
		result = uint8_t((result & ~RR0_INT_PENDING) | ((z80sio_irq_state(which) & Z80_DAISY_INT) ? RR0_INT_PENDING : 0));
	logerror("%04X:sio_reg_r(%c,%d) = %02x\n", chip_log_pc() & 0xffff, letter(ch), reg, result);
	return result;
}

void sio_data_w(int which, int channel, uint8_t data)
{
	z80sio *sio = find_sio(which);
	if (sio == nullptr)
		return;
	const int ch = channel & 1;
	sio_channel &chan = sio->chan[ch];
	logerror("%04X:sio_data_w(%c) = %02X\n", chip_log_pc() & 0xffff, letter(ch), data);
	if (!(chan.regs[5] & WR5_TX_ENABLE))
		return;
	chan.status[0] &= ~RR0_TX_EMPTY;
	set_source(sio, which, source(ch, INT_TRANSMIT), false);
	chan.outbuf = data;
}

uint8_t sio_data_r(int which, int channel)
{
	z80sio *sio = find_sio(which);
	if (sio == nullptr)
		return 0;
	const int ch = channel & 1;
	sio_channel &chan = sio->chan[ch];
	chan.status[0] &= ~RR0_RX_AVAILABLE;
	set_source(sio, which, source(ch, INT_RECEIVE), false);
	logerror("%04X:sio_data_r(%c) = %02X\n", chip_log_pc() & 0xffff, letter(ch), chan.inbuf & 0xff);
	return uint8_t(chan.inbuf);
}

int z80sio_get_dtr(int which, int channel)
{
	z80sio *sio = find_sio(which);
	return (sio != nullptr && (sio->chan[channel & 1].regs[5] & WR5_DTR)) ? 1 : 0;
}

int z80sio_get_rts(int which, int channel)
{
	z80sio *sio = find_sio(which);
	return (sio != nullptr && (sio->chan[channel & 1].regs[5] & WR5_RTS)) ? 1 : 0;
}

void z80sio_set_cts(int which, int channel, int state) { set_input_line(which, channel, RR0_CTS, state); }
void z80sio_set_dcd(int which, int channel, int state) { set_input_line(which, channel, RR0_DCD, state); }

void z80sio_receive_data(int which, int channel, uint8_t data)
{
	z80sio *sio = find_sio(which);
	if (sio == nullptr)
		return;
	sio_channel &chan = sio->chan[channel & 1];
	const uint8_t next = uint8_t((chan.receive_inptr + 1) % QUEUE_SIZE);
	if (next == chan.receive_outptr)
	{
		logerror("z80sio_receive_data: buffer overrun\n");
		return;
	}
	chan.receive_buffer[chan.receive_inptr] = data;
	chan.receive_inptr = next;
}

int z80sio_irq_state(int which)
{
	z80sio *sio = find_sio(which);
	if (sio == nullptr)
		return 0;
	const uint8_t *s = sio->int_state;
	logerror("sio IRQ state = B:%d%d%d%d A:%d%d%d%d\n", s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
	int state = 0;
	for (int index : int_priority)
	{
		if (s[index] & Z80_DAISY_IEO)
			return state | Z80_DAISY_IEO;
		state |= s[index];
	}
	return state;
}

int z80sio_irq_ack(int which)
{
	z80sio *sio = find_sio(which);
	if (sio == nullptr)
		return 0;
	for (int index : int_priority)
		if (sio->int_state[index] & Z80_DAISY_INT)
		{
			logerror("sio IRQAck %d\n", index);
			sio->int_state[index] = Z80_DAISY_IEO;
			interrupt_check(sio, which);
			return sio->chan[1].regs[2] + index * 2;
		}
	logerror("z80sio_irq_ack: failed to find an interrupt to ack!\n");
	return sio->chan[1].regs[2];
}

void z80sio_irq_reti(int which)
{
	z80sio *sio = find_sio(which);
	if (sio == nullptr)
		return;
	for (int index : int_priority)
		if (sio->int_state[index] & Z80_DAISY_IEO)
		{
			logerror("sio IRQReti %d\n", index);
			sio->int_state[index] &= ~Z80_DAISY_IEO;
			interrupt_check(sio, which);
			return;
		}
	logerror("z80sio_irq_reti: failed to find an interrupt to clear IEO on!\n");
}
