// Motorola 6850 ACIA.
//
// Control register: bits 0-1 divider (3 = master reset), 2-4 word format, 5-6
// transmitter control, 7 receive interrupt enable. Status: 0 RDRF, 1 TDRE, 2 DCD,
// 3 CTS, 4 FE, 5 OVRN, 6 PE, 7 IRQ. Each timer tick is one bit time.
#include "6850acia.h"

#include <cstring>

#include "chiputil.h"
#include "kivo.h"
#include "state.h"
#include "timer.h"

namespace {

constexpr uint8_t ACIA_RDRF = 0x01;
constexpr uint8_t ACIA_TDRE = 0x02;
constexpr uint8_t ACIA_DCD = 0x04;
constexpr uint8_t ACIA_CTS = 0x08;
constexpr uint8_t ACIA_FE = 0x10;
constexpr uint8_t ACIA_OVRN = 0x20;
constexpr uint8_t ACIA_PE = 0x40;
constexpr uint8_t ACIA_IRQ = 0x80;

enum { PARITY_NONE = 0, PARITY_ODD = 1, PARITY_EVEN = 2 };
enum { STATE_START = 0, STATE_DATA, STATE_PARITY, STATE_STOP, STATE_STOP2 };

struct word_format { int bits; int parity; int stopbits; };
const word_format formats[8] =
{
	{ 7, PARITY_EVEN, 2 }, { 7, PARITY_ODD, 2 }, { 7, PARITY_EVEN, 1 }, { 7, PARITY_ODD, 1 },
	{ 8, PARITY_NONE, 2 }, { 8, PARITY_NONE, 1 }, { 8, PARITY_EVEN, 1 }, { 8, PARITY_ODD, 1 },
};

const int dividers[3] = { 1, 16, 64 };

struct acia6850
{
	uint8_t ctrl;
	uint8_t status;
	uint8_t *rx_pin, *tx_pin, *cts_pin, *rts_pin, *dcd_pin;
	uint8_t tdr, rdr, rx_shift, tx_shift;
	int rx_clock, tx_clock;
	int divide;
	int tx_bits, rx_bits;
	int tx_parity, rx_parity;
	int bits, parity, stopbits;
	int tx_int;
	int overrun;
	int reset;
	int first_reset;
	int rts;
	int brk;
	int status_read;
	int rx_state, tx_state;
	timer *rx_timer, *tx_timer;
	void (*int_callback)(int level);
	bool configured;
};

acia6850 acias[MAX_ACIA];

acia6850 *find_acia(int which)
{
	if (which < 0 || which >= MAX_ACIA || !acias[which].configured)
	{
		logerror("ACIA %d: used before acia6850_config, ignored\n", which);
		return nullptr;
	}
	return &acias[which];
}

void set_irq(acia6850 *a, bool irq)
{
	a->status = uint8_t(irq ? (a->status | ACIA_IRQ) : (a->status & ~ACIA_IRQ));
	if (a->int_callback != nullptr)
		a->int_callback(irq ? 0 : 1);
}

void check_interrupts(acia6850 *a)
{
	const bool rie = a->ctrl & 0x80;
	set_irq(a, (a->tx_int && (a->status & ACIA_TDRE)) || (rie && ((a->status & (ACIA_RDRF | ACIA_DCD)) || a->overrun)));
}

// The receiver's own rule: an enabled receive interrupt always counts.
void receive_irq(acia6850 *a)
{
	set_irq(a, (a->tx_int && (a->status & ACIA_TDRE)) || (a->ctrl & 0x80));
}

void receive_event(running_machine *, void *, int32_t param)
{
	acia6850 *a = find_acia(param);
	if (a == nullptr)
		return;

	if (a->dcd_pin != nullptr && *a->dcd_pin)
	{
		a->status |= ACIA_DCD;
		receive_irq(a);
	}
	else if ((a->status & (ACIA_DCD | ACIA_IRQ)) == ACIA_DCD)
		a->status &= ~ACIA_DCD;

	if (a->status & ACIA_DCD)
	{
		a->rx_state = STATE_START;
		return;
	}

	const int bit = *a->rx_pin ? 1 : 0;
	bool complete = false;
	switch (a->rx_state)
	{
	case STATE_START:
		if (!bit)
		{
			a->rx_state = STATE_DATA;
			a->rx_parity = 0;
			a->rx_bits = a->bits;
			a->rx_shift = 0;
		}
		break;
	case STATE_DATA:
		if (bit)
			a->rx_shift |= 0x80;
		a->rx_parity ^= bit;
		if (--a->rx_bits <= 0)
		{
			if (a->status & ACIA_RDRF)
			{
				a->overrun = 1;
				receive_irq(a);
			}
			a->rx_state = (a->parity == PARITY_NONE) ? STATE_STOP : STATE_PARITY;
		}
		else
			a->rx_shift >>= 1;
		break;
	case STATE_PARITY:
		if ((a->parity == PARITY_EVEN && bit != a->rx_parity) || (a->parity == PARITY_ODD && bit == a->rx_parity))
			a->status |= ACIA_PE;
		a->rx_parity ^= bit;
		a->rx_state = STATE_STOP;
		break;
	case STATE_STOP:
		if (bit)
		{
			if (a->stopbits == 1)
				complete = true;
			else
				a->rx_state = STATE_STOP2;
		}
		else
		{
			a->status |= ACIA_FE;
			a->rx_state = STATE_START;
		}
		break;
	default:   // STATE_STOP2
		if (bit)
			complete = true;
		else
		{
			a->status |= ACIA_FE;
			a->rx_state = STATE_START;
		}
		break;
	}

	if (complete)
	{
		a->status &= ~ACIA_FE;
		if (!(a->status & ACIA_RDRF))
		{
			a->status |= ACIA_RDRF;
			a->rdr = a->rx_shift;
			receive_irq(a);
		}
		a->rx_state = STATE_START;
	}
}

void transmit_event(running_machine *, void *, int32_t param)
{
	acia6850 *a = find_acia(param);
	if (a == nullptr)
		return;
	switch (a->tx_state)
	{
	case STATE_START:
		if (a->brk)
			*a->tx_pin = 0;
		else if (a->status & ACIA_TDRE)
			*a->tx_pin = 1;
		else
		{
			*a->tx_pin = 0;
			a->tx_bits = a->bits;
			a->tx_shift = a->tdr;
			if (!(a->status & ACIA_CTS))
				a->status |= ACIA_TDRE;
			check_interrupts(a);
			a->tx_state = STATE_DATA;
		}
		break;
	case STATE_DATA:
	{
		const int bit = a->tx_shift & 1;
		*a->tx_pin = uint8_t(bit);
		a->tx_parity ^= bit;
		a->tx_shift >>= 1;
		if (--a->tx_bits <= 0)
			a->tx_state = (a->parity == PARITY_NONE) ? STATE_STOP : STATE_PARITY;
		break;
	}
	case STATE_PARITY:
		*a->tx_pin = uint8_t((a->parity == PARITY_EVEN) ? (a->tx_parity & 1) : (~a->tx_parity & 1));
		a->tx_parity = 0;
		a->tx_state = STATE_STOP;
		break;
	case STATE_STOP:
		*a->tx_pin = 1;
		a->tx_state = (a->stopbits == 1) ? STATE_START : STATE_STOP2;
		break;
	default:   // STATE_STOP2
		*a->tx_pin = 1;
		a->tx_state = STATE_START;
		break;
	}
}

// A loaded state must select a word format, a divider and states that exist.
void acia_postload(void *param)
{
	acia6850 *a = static_cast<acia6850 *>(param);
	const word_format &f = formats[(a->ctrl >> 2) & 7];
	a->bits = f.bits;
	a->parity = f.parity;
	a->stopbits = f.stopbits;
	if (a->divide != 1 && a->divide != 16 && a->divide != 64)
		a->divide = 1;
	if (a->rx_state < STATE_START || a->rx_state > STATE_STOP2)
		a->rx_state = STATE_START;
	if (a->tx_state < STATE_START || a->tx_state > STATE_STOP2)
		a->tx_state = STATE_START;
	if (a->rx_bits > a->bits || a->rx_bits < 0)
		a->rx_bits = a->bits;
	if (a->tx_bits > a->bits || a->tx_bits < 0)
		a->tx_bits = a->bits;
}

void acia_exit(running_machine *)
{
	memset(acias, 0, sizeof(acias));
}

} // namespace

void acia6850_config(int which, const acia6850_interface *intf)
{
	if (which < 0 || which >= MAX_ACIA || intf == nullptr || intf->rx_pin == nullptr || intf->tx_pin == nullptr)
	{
		logerror("acia6850_config: invalid ACIA %d, or no interface or RX/TX pin, ignored\n", which);
		return;
	}
	acia6850 *a = &acias[which];
	memset(a, 0, sizeof(*a));
	a->rx_clock = intf->rx_clock;
	a->tx_clock = intf->tx_clock;
	a->rx_pin = intf->rx_pin;
	a->tx_pin = intf->tx_pin;
	a->cts_pin = intf->cts_pin;
	a->rts_pin = intf->rts_pin;
	a->dcd_pin = intf->dcd_pin;
	a->int_callback = intf->int_callback;
	a->rx_timer = timer_alloc(receive_event, nullptr, __FILE__, __LINE__, "receive_event");
	a->tx_timer = timer_alloc(transmit_event, nullptr, __FILE__, __LINE__, "transmit_event");
	timer_adjust(a->rx_timer, ATTOTIME_NEVER, which, ATTOTIME_ZERO);
	timer_adjust(a->tx_timer, ATTOTIME_NEVER, which, ATTOTIME_ZERO);
	a->first_reset = 1;
	a->divide = 1;
	a->bits = 7;
	a->parity = PARITY_EVEN;
	a->stopbits = 2;
	a->configured = true;
	chip_clear_at_exit(acia_exit);

	static const char MODULE[] = "acia6850";
	state_save_register_memory(MODULE, which, "acia_p->ctrl", &a->ctrl, 1, 1);
	state_save_register_memory(MODULE, which, "acia_p->status", &a->status, 1, 1);
	state_save_register_memory(MODULE, which, "acia_p->rx_clock", &a->rx_clock, 4, 1);
	state_save_register_memory(MODULE, which, "acia_p->tx_clock", &a->tx_clock, 4, 1);
	state_save_register_memory(MODULE, which, "acia_p->rx_shift", &a->rx_shift, 1, 1);
	state_save_register_memory(MODULE, which, "acia_p->tx_shift", &a->tx_shift, 1, 1);
	state_save_register_memory(MODULE, which, "acia_p->rdr", &a->rdr, 1, 1);
	state_save_register_memory(MODULE, which, "acia_p->tdr", &a->tdr, 1, 1);
	state_save_register_memory(MODULE, which, "acia_p->rx_bits", &a->rx_bits, 4, 1);
	state_save_register_memory(MODULE, which, "acia_p->tx_bits", &a->tx_bits, 4, 1);
	state_save_register_memory(MODULE, which, "acia_p->rx_parity", &a->rx_parity, 4, 1);
	state_save_register_memory(MODULE, which, "acia_p->tx_parity", &a->tx_parity, 4, 1);
	state_save_register_memory(MODULE, which, "acia_p->tx_int", &a->tx_int, 4, 1);
	state_save_register_memory(MODULE, which, "acia_p->divide", &a->divide, 4, 1);
	state_save_register_memory(MODULE, which, "acia_p->overrun", &a->overrun, 4, 1);
	state_save_register_memory(MODULE, which, "acia_p->reset", &a->reset, 4, 1);
	state_save_register_memory(MODULE, which, "acia_p->first_reset", &a->first_reset, 4, 1);
	state_save_register_memory(MODULE, which, "acia_p->rts", &a->rts, 4, 1);
	state_save_register_memory(MODULE, which, "acia_p->brk", &a->brk, 4, 1);
	state_save_register_memory(MODULE, which, "acia_p->status_read", &a->status_read, 4, 1);
	// the bit-level state machines, so that a state saved mid-character goes on
	state_save_register_memory(MODULE, which, "acia_p->rx_state", &a->rx_state, 4, 1);
	state_save_register_memory(MODULE, which, "acia_p->tx_state", &a->tx_state, 4, 1);
	state_save_register_postload_ptr(acia_postload, a);
}

void acia6850_ctrl_w(int which, uint8_t data)
{
	acia6850 *a = find_acia(which);
	if (a == nullptr)
		return;
	a->ctrl = data;

	if ((data & 3) == 3)
	{
		a->reset = 1;
		a->status = ACIA_TDRE;
		if (a->cts_pin != nullptr && *a->cts_pin)
			a->status |= ACIA_CTS;
		if (a->dcd_pin != nullptr && *a->dcd_pin)
			a->status |= ACIA_DCD;
		a->rx_shift = a->tdr = a->rdr = a->tx_shift = 0;
		*a->tx_pin = 1;
		a->overrun = a->status_read = a->brk = 0;
		a->rx_state = a->tx_state = STATE_START;
		if (a->int_callback != nullptr)
			a->int_callback(1);
		if (a->first_reset)
		{
			a->first_reset = 0;
			if (a->rts_pin != nullptr)
				*a->rts_pin = 1;
		}
		else if (a->rts_pin != nullptr)
			*a->rts_pin = uint8_t(a->rts);
	}
	else
	{
		a->reset = 0;
		a->divide = dividers[data & 3];
	}

	const word_format &f = formats[(data >> 2) & 7];
	a->bits = f.bits;
	a->parity = f.parity;
	a->stopbits = f.stopbits;

	const int tc = (data >> 5) & 3;
	a->tx_int = (tc == 1);
	a->rts = (tc == 2);
	a->brk = (tc == 3);
	if (a->rts_pin != nullptr)
		*a->rts_pin = uint8_t(a->rts);

	if (!a->reset)
	{
		const attotime rx_period = chip_cycles(a->rx_clock, uint32_t(a->divide));
		const attotime tx_period = chip_cycles(a->tx_clock, uint32_t(a->divide));
		timer_adjust(a->rx_timer, rx_period, which, rx_period);
		timer_adjust(a->tx_timer, tx_period, which, tx_period);
	}
}

uint8_t acia6850_stat_r(int which)
{
	acia6850 *a = find_acia(which);
	if (a == nullptr)
		return 0;
	a->status_read = 1;
	return a->status;
}

uint8_t acia6850_data_r(int which)
{
	acia6850 *a = find_acia(which);
	if (a == nullptr)
		return 0;
	a->status &= ~(ACIA_RDRF | ACIA_PE | ACIA_IRQ);
	if (a->status_read)
	{
		a->status_read = 0;
		a->status &= ~(ACIA_DCD | ACIA_OVRN);
		if (a->dcd_pin != nullptr && *a->dcd_pin)
			a->status |= ACIA_DCD;
	}
	if (a->overrun)
	{
		a->status |= ACIA_OVRN;
		a->overrun = 0;
	}
	check_interrupts(a);
	return a->rdr;
}

void acia6850_data_w(int which, uint8_t data)
{
	acia6850 *a = find_acia(which);
	if (a == nullptr)
		return;
	if (a->reset)
	{
		const uint32_t pc = cpu_getactivecpu() < 0 ? 0xffffffff : uint32_t(activecpu_get_info_int(CPUINFO_INT_PREVIOUSPC));
		logerror("ACIA %d: Data write while in reset! (%x)\n", which, pc);
		return;
	}
	a->tdr = data;
	a->status &= ~ACIA_TDRE;
	// the transmit term is false now that the register is full
	set_irq(a, (a->ctrl & 0x80) && ((a->status & (ACIA_RDRF | ACIA_DCD)) || a->overrun));
}

#define ACIA6850_HANDLERS(n) \
	WRITE8_HANDLER(acia6850_##n##_ctrl_w) { (void)offset; acia6850_ctrl_w(n, data); } \
	WRITE8_HANDLER(acia6850_##n##_data_w) { (void)offset; acia6850_data_w(n, data); } \
	READ8_HANDLER(acia6850_##n##_stat_r) { (void)offset; return acia6850_stat_r(n); } \
	READ8_HANDLER(acia6850_##n##_data_r) { (void)offset; return acia6850_data_r(n); } \
	WRITE16_HANDLER(acia6850_##n##_ctrl_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) acia6850_ctrl_w(n, uint8_t(data)); } \
	WRITE16_HANDLER(acia6850_##n##_data_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) acia6850_data_w(n, uint8_t(data)); } \
	WRITE16_HANDLER(acia6850_##n##_ctrl_msb_w) { (void)offset; if ((mem_mask & 0xff00) == 0) acia6850_ctrl_w(n, uint8_t(data >> 8)); } \
	WRITE16_HANDLER(acia6850_##n##_data_msb_w) { (void)offset; if ((mem_mask & 0xff00) == 0) acia6850_data_w(n, uint8_t(data >> 8)); } \
	READ16_HANDLER(acia6850_##n##_stat_lsb_r) { (void)offset; (void)mem_mask; return acia6850_stat_r(n); } \
	READ16_HANDLER(acia6850_##n##_data_lsb_r) { (void)offset; (void)mem_mask; return acia6850_data_r(n); } \
	READ16_HANDLER(acia6850_##n##_stat_msb_r) { (void)offset; (void)mem_mask; return uint16_t(acia6850_stat_r(n) << 8); } \
	READ16_HANDLER(acia6850_##n##_data_msb_r) { (void)offset; (void)mem_mask; return uint16_t(acia6850_data_r(n) << 8); }
ACIA6850_HANDLERS(0) ACIA6850_HANDLERS(1) ACIA6850_HANDLERS(2) ACIA6850_HANDLERS(3)
