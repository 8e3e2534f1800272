// National PC16552D dual UART.
//
// Offset bit 3 selects the channel, bits 0-2 the register: 0 receive/transmit
// holding (divisor low with DLAB), 1 IER (divisor high with DLAB), 2 IIR/FCR, 3 LCR,
// 4 MCR, 5 LSR, 6 MSR, 7 SCR. Only the receive-data and transmit-empty causes are
// ever raised.
#include "pc16552d.h"

#include <cstdio>
#include <cstring>

#include "chiputil.h"
#include "kivo.h"
#include "state.h"
#include "timer.h"

namespace {

enum { REG_RBR = 0, REG_IER = 1, REG_FCR = 2, REG_LCR = 3, REG_LSR = 5 };

constexpr int IRQ_RX_LINE_STATUS = 0x01;
constexpr int IRQ_RX_DATA = 0x02;
constexpr int IRQ_CHAR_TIMEOUT = 0x04;
constexpr int IRQ_TX_EMPTY = 0x08;
constexpr int IRQ_MODEM_STATUS = 0x10;

constexpr int FIFO_SIZE = 16;

struct duart_channel
{
	uint16_t divisor;
	uint8_t reg[8];
	uint8_t rx_fifo[FIFO_SIZE];
	int pending_interrupt;
	int rx_fifo_read_ptr, rx_fifo_write_ptr, rx_fifo_num;
	int tx_fifo_num;
	timer *tx_fifo_timer;
};

struct pc16552d_chip
{
	duart_channel ch[2];
	int frequency;
	void (*irq_handler)(int channel, int value);
	bool configured;
};

pc16552d_chip duarts[MAX_PC16552D];

const int rx_trigger_level[4] = { 1, 4, 8, 14 };

pc16552d_chip *find_duart(int chip)
{
	if (chip < 0 || chip >= MAX_PC16552D || !duarts[chip].configured)
	{
		logerror("PC16552D %d: used before pc16552d_init, ignored\n", chip);
		return nullptr;
	}
	return &duarts[chip];
}

bool dlab(const duart_channel &ch) { return ch.reg[REG_LCR] & 0x80; }
int trigger_level(const duart_channel &ch) { return rx_trigger_level[(ch.reg[REG_FCR] >> 6) & 3]; }

void check_interrupts(pc16552d_chip *d, int channel)
{
	const duart_channel &ch = d->ch[channel];
	const int ier = ch.reg[REG_IER];
	const int cause = ch.pending_interrupt;
	if (cause == 0)
		return;
	if (((ier & 1) && (cause & IRQ_RX_DATA)) || ((ier & 2) && (cause & IRQ_TX_EMPTY)) ||
	    ((ier & 4) && (cause & IRQ_RX_LINE_STATUS)) || ((ier & 8) && (cause & IRQ_MODEM_STATUS)))
	{
		if (d->irq_handler != nullptr)
			d->irq_handler(channel, 0);
	}
}

void clear_rx_data(pc16552d_chip *d, int channel)
{
	d->ch[channel].pending_interrupt &= ~IRQ_RX_DATA;
	check_interrupts(d, channel);
}

void tx_fifo_timer_callback(running_machine *, void *, int32_t param)
{
	pc16552d_chip *d = find_duart(param >> 1);
	if (d == nullptr)
		return;
	duart_channel &ch = d->ch[param & 1];
	ch.tx_fifo_num = 0;
	ch.pending_interrupt |= IRQ_TX_EMPTY;
	check_interrupts(d, param & 1);
	timer_adjust(ch.tx_fifo_timer, ATTOTIME_NEVER, param, ATTOTIME_ZERO);
}

uint8_t interrupt_identification(const duart_channel &ch)
{
	static const struct { int cause; uint8_t id; } ids[] =
	{
		{ IRQ_RX_LINE_STATUS, 0x06 }, { IRQ_RX_DATA, 0x04 }, { IRQ_CHAR_TIMEOUT, 0x0c },
		{ IRQ_TX_EMPTY, 0x02 }, { IRQ_MODEM_STATUS, 0x00 },
	};
	uint8_t r = 0x01;
	for (const auto &entry : ids)
		if (ch.pending_interrupt & entry.cause)
		{
			r = entry.id;
			break;
		}
	if (ch.reg[REG_FCR] & 0x01)
		r |= 0xc0;
	return r;
}

// A loaded state must keep the FIFO positions and count inside the FIFO and
// consistent with each other.
void duart_postload(void *param)
{
	pc16552d_chip *d = static_cast<pc16552d_chip *>(param);
	for (duart_channel &ch : d->ch)
	{
		ch.rx_fifo_read_ptr &= FIFO_SIZE - 1;
		if (ch.rx_fifo_num < 0 || ch.rx_fifo_num > FIFO_SIZE)
			ch.rx_fifo_num = 0;
		ch.rx_fifo_write_ptr = (ch.rx_fifo_read_ptr + ch.rx_fifo_num) % FIFO_SIZE;
	}
}

// The chip keeps its registers and FIFOs in save states.
void register_state(pc16552d_chip *d, int chip)
{
	static const char MODULE[] = "pc16552d";
	for (int c = 0; c < 2; c++)
	{
		duart_channel &ch = d->ch[c];
		char name[40];
		auto item = [&](const char *field, void *data, uint8_t size, uint32_t count) {
			snprintf(name, sizeof(name), "ch[%d].%s", c, field);
			state_save_register_memory(MODULE, chip, name, data, size, count);
		};
		item("divisor", &ch.divisor, 2, 1);
		item("reg", ch.reg, 1, 8);
		item("rx_fifo", ch.rx_fifo, 1, FIFO_SIZE);
		item("pending_interrupt", &ch.pending_interrupt, 4, 1);
		item("rx_fifo_read_ptr", &ch.rx_fifo_read_ptr, 4, 1);
		item("rx_fifo_write_ptr", &ch.rx_fifo_write_ptr, 4, 1);
		item("rx_fifo_num", &ch.rx_fifo_num, 4, 1);
		item("tx_fifo_num", &ch.tx_fifo_num, 4, 1);
	}
	state_save_register_postload_ptr(duart_postload, d);
}

void duart_exit(running_machine *)
{
	memset(duarts, 0, sizeof(duarts));
}

} // namespace

void pc16552d_init(int chip, int frequency, void (*irq_handler)(int channel, int value))
{
	if (chip < 0 || chip >= MAX_PC16552D)
	{
		logerror("pc16552d_init: invalid chip %d, ignored\n", chip);
		return;
	}
	pc16552d_chip *d = &duarts[chip];
	memset(d, 0, sizeof(*d));
	d->frequency = frequency;
	d->irq_handler = irq_handler;
	for (int c = 0; c < 2; c++)
	{
		d->ch[c].tx_fifo_timer = timer_alloc(tx_fifo_timer_callback, nullptr, __FILE__, __LINE__, "tx_fifo_timer_callback");
		timer_adjust(d->ch[c].tx_fifo_timer, ATTOTIME_NEVER, chip * 2 + c, ATTOTIME_ZERO);
	}
	d->configured = true;
	chip_clear_at_exit(duart_exit);
	register_state(d, chip);
}

void duart_push_rx_fifo(int chip, int channel, uint8_t data)
{
	pc16552d_chip *d = find_duart(chip);
	if (d == nullptr)
		return;
	duart_channel &ch = d->ch[channel & 1];
	if (!(ch.reg[REG_FCR] & 0x01))
		return;
	if (ch.rx_fifo_num >= FIFO_SIZE)
	{
		print_info("duart_push_rx_fifo: %d, %d, %02X, FIFO overflow\n", chip, channel, data);
		return;
	}
	ch.rx_fifo[ch.rx_fifo_write_ptr] = data;
	ch.rx_fifo_write_ptr = (ch.rx_fifo_write_ptr + 1) % FIFO_SIZE;
	ch.rx_fifo_num++;
	if (ch.rx_fifo_num == trigger_level(ch))
	{
		ch.pending_interrupt |= IRQ_RX_DATA;
		check_interrupts(d, channel & 1);
	}
}

uint8_t duart_r(int chip, offs_t offset)
{
	pc16552d_chip *d = find_duart(chip);
	if (d == nullptr)
		return 0;
	const int channel = (offset >> 3) & 1;
	const int reg = offset & 7;
	duart_channel &ch = d->ch[channel];
	switch (reg)
	{
	case REG_RBR:
	{
		if (dlab(ch))
			return uint8_t(ch.divisor);
		clear_rx_data(d, channel);
		if (ch.rx_fifo_num <= 0)
		{
			print_info("duart_pop_rx_fifo: %d, %d, FIFO underflow\n", chip, channel);
			return 0;
		}
		const uint8_t data = ch.rx_fifo[ch.rx_fifo_read_ptr];
		ch.rx_fifo_read_ptr = (ch.rx_fifo_read_ptr + 1) % FIFO_SIZE;
		ch.rx_fifo_num--;
		if (ch.rx_fifo_num < trigger_level(ch))
			clear_rx_data(d, channel);
		return data;
	}
	case REG_IER:
		return dlab(ch) ? uint8_t(ch.divisor >> 8) : ch.reg[REG_IER];
	case REG_FCR:
		return dlab(ch) ? ch.reg[REG_FCR] : interrupt_identification(ch);
	case REG_LSR:
		return uint8_t((ch.rx_fifo_num > 0 ? 0x01 : 0x00) | (ch.tx_fifo_num == 0 ? 0x60 : 0x00));
	default:
		return ch.reg[reg];
	}
}

void duart_w(int chip, offs_t offset, uint8_t data)
{
	pc16552d_chip *d = find_duart(chip);
	if (d == nullptr)
		return;
	const int channel = (offset >> 3) & 1;
	const int reg = offset & 7;
	duart_channel &ch = d->ch[channel];
	switch (reg)
	{
	case REG_RBR:
		if (dlab(ch))
			ch.divisor = uint16_t((ch.divisor & 0xff00) | data);
		else
		{
			ch.tx_fifo_num++;
			timer_adjust(ch.tx_fifo_timer, chip_cycles(d->frequency, uint32_t(ch.divisor) * 2048u), chip * 2 + channel, ATTOTIME_ZERO);
			ch.pending_interrupt &= ~IRQ_TX_EMPTY;
			check_interrupts(d, channel);
		}
		break;
	case REG_IER:
		if (dlab(ch))
			ch.divisor = uint16_t((ch.divisor & 0x00ff) | (data << 8));
		else
		{
			ch.reg[REG_IER] = data;
			check_interrupts(d, channel);
		}
		break;
	case REG_FCR:
		if (dlab(ch))
			break;
		if (data & 0x02)
			ch.rx_fifo_num = ch.rx_fifo_read_ptr = ch.rx_fifo_write_ptr = 0;
		if (data & 0x04)
			ch.tx_fifo_num = 0;
		ch.reg[REG_FCR] = data;
		break;
	default:
		ch.reg[reg] = data;
		break;
	}
}

READ8_HANDLER(pc16552d_0_r) { return duart_r(0, offset); }
READ8_HANDLER(pc16552d_1_r) { return duart_r(1, offset); }
WRITE8_HANDLER(pc16552d_0_w) { duart_w(0, offset, data); }
WRITE8_HANDLER(pc16552d_1_w) { duart_w(1, offset, data); }
