// Z80 PIO.
//
// Control words, decoded in order: the direction word after a mode-3 select, the mask
// word after an interrupt control word with bit 4, then by the low nibble: 0xF mode,
// 0x7 interrupt control, 0x3 interrupt enable, bit 0 clear vector.
#include "z80pio.h"

#include <cstring>

#include "chiputil.h"
#include "cpu/z80/z80daisy.h"
#include "kivo.h"
#include "state.h"

namespace {

constexpr uint8_t PIO_MODE0 = 0x00;      // output
constexpr uint8_t PIO_MODE1 = 0x01;      // input
constexpr uint8_t PIO_MODE2 = 0x02;      // bidirectional
constexpr uint8_t PIO_MODE3 = 0x03;      // bit control
constexpr uint8_t PIO_MODE3_DIR = 0x13;  // bit control, direction word expected

constexpr uint8_t PIO_INT_ENABLE = 0x80;
constexpr uint8_t PIO_INT_AND = 0x40;
constexpr uint8_t PIO_INT_HIGH = 0x20;
constexpr uint8_t PIO_INT_MASK = 0x10;

struct z80pio
{
	uint8_t vector[2];
	void (*intr)(int state);
	void (*rdyr[2])(int level);
	uint8_t mode[2];
	uint8_t enable[2];
	uint8_t mask[2];
	uint8_t dir[2];
	uint8_t rdy[2];
	uint8_t in[2];
	uint8_t out[2];
	uint8_t strobe[2];
	uint8_t int_state[2];
	bool configured;
};

z80pio pios[MAX_PIO];

z80pio *find_pio(int which)
{
	if (which < 0 || which >= MAX_PIO || !pios[which].configured)
	{
		logerror("PIO %d: used before z80pio_init, ignored\n", which);
		return nullptr;
	}
	return &pios[which];
}

char letter(int port) { return char('A' + port); }

void interrupt_check(z80pio *pio, int which)
{
	if (pio->intr != nullptr)
		pio->intr((z80pio_irq_state(which) & Z80_DAISY_INT) ? 1 : 0);
}

void set_rdy(z80pio *pio, int port, int level)
{
	pio->rdy[port] = uint8_t(level);
	if (pio->rdyr[port] != nullptr)
		pio->rdyr[port](level);
}

void update_irq(z80pio *pio, int which, int port)
{
	if (pio->mode[port] == PIO_MODE3_DIR)
		return;
	int request = 0;
	if (pio->enable[port] & PIO_INT_ENABLE)
	{
		if (pio->mode[port] == PIO_MODE3)
		{
			const uint8_t monitored = pio->dir[port] & ~pio->mask[port];
			const uint8_t level = (pio->enable[port] & PIO_INT_HIGH) ? pio->in[port] : uint8_t(~pio->in[port]);
			const uint8_t active = level & monitored;
			// AND logic with nothing monitored never requests
			if (pio->enable[port] & PIO_INT_AND)
				request = monitored != 0 && active == monitored;
			else
				request = active != 0;
			if (port == 1 && pio->mode[0] == PIO_MODE2 && pio->rdy[1] == 0)
				request = 1;
		}
		else
			request = pio->rdy[port] == 0;
	}
	const uint8_t old = pio->int_state[port];
	pio->int_state[port] = uint8_t((old & ~Z80_DAISY_INT) | (request ? Z80_DAISY_INT : 0));
	if (pio->int_state[port] != old)
		interrupt_check(pio, which);
}

void strobe(int which, int port, int level)
{
	z80pio *pio = find_pio(which);
	if (pio == nullptr || pio->mode[port] != PIO_MODE0)
		return;
	level &= 1;
	if (level && !pio->strobe[port])
	{
		logerror("PIO-%c positive strobe\n", letter(port));
		set_rdy(pio, port, 0);
		if (pio->enable[port] & PIO_INT_ENABLE)
			pio->int_state[port] |= Z80_DAISY_INT;
	}
	pio->strobe[port] = uint8_t(level);
	interrupt_check(pio, which);
}

void pio_exit(running_machine *)
{
	memset(pios, 0, sizeof(pios));
}

} // namespace

void z80pio_init(int which, const z80pio_interface *intf)
{
	if (which < 0 || which >= MAX_PIO || intf == nullptr)
	{
		logerror("z80pio_init: invalid PIO %d or no interface, ignored\n", which);
		return;
	}
	z80pio *pio = &pios[which];
	memset(pio, 0, sizeof(*pio));
	pio->intr = intf->intr;
	pio->rdyr[0] = intf->rdyA;
	pio->rdyr[1] = intf->rdyB;
	pio->configured = true;
	chip_clear_at_exit(pio_exit);
	z80pio_reset(which);

	static const char MODULE[] = "z80pio";
	state_save_register_memory(MODULE, which, "pio->vector", pio->vector, 1, 2);
	state_save_register_memory(MODULE, which, "pio->mode", pio->mode, 1, 2);
	state_save_register_memory(MODULE, which, "pio->enable", pio->enable, 1, 2);
	state_save_register_memory(MODULE, which, "pio->mask", pio->mask, 1, 2);
	state_save_register_memory(MODULE, which, "pio->dir", pio->dir, 1, 2);
	state_save_register_memory(MODULE, which, "pio->rdy", pio->rdy, 1, 2);
	state_save_register_memory(MODULE, which, "pio->in", pio->in, 1, 2);
	state_save_register_memory(MODULE, which, "pio->out", pio->out, 1, 2);
	state_save_register_memory(MODULE, which, "pio->strobe", pio->strobe, 1, 2);
	state_save_register_memory(MODULE, which, "pio->int_state", pio->int_state, 1, 2);
}

void z80pio_reset(int which)
{
	z80pio *pio = find_pio(which);
	if (pio == nullptr)
		return;
	for (int port = 0; port < 2; port++)
	{
		pio->mask[port] = 0xff;
		pio->enable[port] = 0;
		pio->mode[port] = PIO_MODE1;
		pio->dir[port] = 0x01;
		set_rdy(pio, port, 0);
		pio->out[port] = 0;
		pio->int_state[port] = 0;
		pio->strobe[port] = 0;
	}
	interrupt_check(pio, which);
}

void z80pio_c_w(int which, int port, uint8_t data)
{
	z80pio *pio = find_pio(which);
	if (pio == nullptr)
		return;
	port &= 1;
	const char c = letter(port);

	if (pio->mode[port] == PIO_MODE3_DIR)
	{
		logerror("PIO-%c Bits %02x\n", c, data);
		pio->dir[port] = data;
		pio->mode[port] = PIO_MODE3;
		return;
	}
	if (pio->enable[port] & PIO_INT_MASK)
	{
		logerror("PIO-%c interrupt mask %02x\n", c, data);
		pio->mask[port] = data;
		pio->enable[port] &= ~PIO_INT_MASK;
		return;
	}
	switch (data & 0x0f)
	{
	case 0x0f:
		pio->mode[port] = data >> 6;
		logerror("PIO-%c Mode %x\n", c, pio->mode[port]);
		if (pio->mode[port] == PIO_MODE3)
			pio->mode[port] = PIO_MODE3_DIR;
		return;
	case 0x07:
		pio->enable[port] = data & 0xf0;
		pio->mask[port] = 0x00;
		logerror("PIO-%c Controll %02x\n", c, data);
		break;
	case 0x03:
		pio->enable[port] = uint8_t((pio->enable[port] & 0x7f) | (data & 0x80));
		logerror("PIO-%c enable %02x\n", c, data & 0x80);
		break;
	default:
		if (!(data & 1))
		{
			pio->vector[port] = data;
			logerror("PIO-%c vector %02x\n", c, data);
		}
		else
			logerror("PIO-%c illegal command %02x\n", c, data);
		break;
	}
	update_irq(pio, which, port);
}

uint8_t z80pio_c_r(int which, int port)
{
	if (find_pio(which) == nullptr)
		return 0;
	logerror("PIO-%c controll read\n", letter(port & 1));
	return 0;
}

void z80pio_d_w(int which, int port, uint8_t data)
{
	z80pio *pio = find_pio(which);
	if (pio == nullptr)
		return;
	port &= 1;
	pio->out[port] = data;
	switch (pio->mode[port])
	{
	case PIO_MODE0:
	case PIO_MODE2:
		set_rdy(pio, port, 1);
		update_irq(pio, which, port);
		break;
	case PIO_MODE3_DIR:
		logerror("PIO-%c data write,bad mode\n", letter(port));
		break;
	default:
		break;
	}
}

uint8_t z80pio_d_r(int which, int port)
{
	z80pio *pio = find_pio(which);
	if (pio == nullptr)
		return 0;
	port &= 1;
	switch (pio->mode[port])
	{
	case PIO_MODE0:
		return pio->out[port];
	case PIO_MODE1:
		set_rdy(pio, port, 1);
		update_irq(pio, which, port);
		return pio->in[port];
	case PIO_MODE2:
		if (port == 1)
			logerror("PIO-B mode 2 \n");
		set_rdy(pio, 1, 1);
		update_irq(pio, which, port);
		return pio->in[port];
	case PIO_MODE3:
		return uint8_t((pio->in[port] & pio->dir[port]) | (pio->out[port] & ~pio->dir[port]));
	default:
		logerror("PIO-%c data read,bad mode\n", letter(port));
		return 0;
	}
}

void z80pio_p_w(int which, int port, uint8_t data)
{
	z80pio *pio = find_pio(which);
	if (pio == nullptr)
		return;
	port &= 1;
	pio->in[port] = data;
	switch (pio->mode[port])
	{
	case PIO_MODE0:
		logerror("PIO-%c OUTPUT mode and data write\n", letter(port));
		break;
	case PIO_MODE1:
		set_rdy(pio, port, 0);
		update_irq(pio, which, port);
		break;
	case PIO_MODE2:
		set_rdy(pio, 1, 0);
		update_irq(pio, which, 1);
		break;
	case PIO_MODE3:
		update_irq(pio, which, port);
		break;
	default:
		break;
	}
}

uint8_t z80pio_p_r(int which, int port)
{
	z80pio *pio = find_pio(which);
	if (pio == nullptr)
		return 0;
	port &= 1;
	switch (pio->mode[port])
	{
	case PIO_MODE0:
	case PIO_MODE2:
		set_rdy(pio, port, 0);
		update_irq(pio, which, port);
		return pio->out[port];
	case PIO_MODE1:
		logerror("PIO-%c INPUT mode and data read\n", letter(port));
		return pio->out[port];
	case PIO_MODE3:
		return uint8_t((pio->in[port] & pio->dir[port]) | (pio->out[port] & ~pio->dir[port]));
	default:
		return pio->out[port];
	}
}

void z80pio_astb_w(int which, int level) { strobe(which, 0, level); }
void z80pio_bstb_w(int which, int level) { strobe(which, 1, level); }

int z80pio_irq_state(int which)
{
	z80pio *pio = find_pio(which);
	if (pio == nullptr)
		return 0;
	int state = 0;
	for (int port = 0; port < 2; port++)
	{
		if (pio->int_state[port] & Z80_DAISY_IEO)
			return state | Z80_DAISY_IEO;
		state |= pio->int_state[port];
	}
	return state;
}

int z80pio_irq_ack(int which)
{
	z80pio *pio = find_pio(which);
	if (pio == nullptr)
		return 0;
	for (int port = 0; port < 2; port++)
		if (pio->int_state[port] & Z80_DAISY_INT)
		{
			pio->int_state[port] = Z80_DAISY_IEO;
			interrupt_check(pio, which);
			return pio->vector[port];
		}
	logerror("z80pio_irq_ack: failed to find an interrupt to ack!");
	return pio->vector[0];
}

void z80pio_irq_reti(int which)
{
	z80pio *pio = find_pio(which);
	if (pio == nullptr)
		return;
	for (int port = 0; port < 2; port++)
		if (pio->int_state[port] & Z80_DAISY_IEO)
		{
			pio->int_state[port] &= ~Z80_DAISY_IEO;
			interrupt_check(pio, which);
			return;
		}
	logerror("z80pio_irq_reti: failed to find an interrupt to clear IEO on!");
}

#define Z80PIO_HANDLERS(n) \
	WRITE8_HANDLER(z80pioA_##n##_p_w) { (void)offset; z80pio_p_w(n, 0, data); } \
	WRITE8_HANDLER(z80pioB_##n##_p_w) { (void)offset; z80pio_p_w(n, 1, data); } \
	READ8_HANDLER(z80pioA_##n##_p_r) { (void)offset; return z80pio_p_r(n, 0); } \
	READ8_HANDLER(z80pioB_##n##_p_r) { (void)offset; return z80pio_p_r(n, 1); }
Z80PIO_HANDLERS(0) Z80PIO_HANDLERS(1)
