// Motorola 6821 peripheral interface adapter.
//
// Registers (offset & 3): 0 port A data or DDR A, 1 control A, 2 port B data or DDR B,
// 3 control B; bit 2 of the control register selects data (1) or DDR (0). Control bits:
// 0 C1 interrupt enable, 1 C1 active edge (1 rising), 2 data/DDR select, 3-4 C2 enable,
// edge or output level/restore, 5 C2 output; reads add the IRQ2 (bit 6) and IRQ1 (bit 7)
// flags.
#include "6821pia.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "cpuintrf.h"
#include "kivo.h"
#include "state.h"

static const char SOURCE_FILE[] = "src/emu/machine/6821pia";

namespace {

enum { SIDE_A = 0, SIDE_B = 1 };

// One port with its two control lines, its control register and its interrupt output.
struct pia_port
{
	uint8_t in;
	uint8_t in_c1;
	uint8_t in_c2;
	uint8_t out;
	uint8_t out_c2;
	uint8_t ddr;
	uint8_t ctl;
	uint8_t irq1;
	uint8_t irq2;
	uint8_t irq_state;

	uint8_t in_pushed;
	uint8_t out_needs_pulled;
	uint8_t in_c1_pushed;
	uint8_t in_c2_pushed;
	uint8_t out_c2_needs_pulled;

	uint8_t logged_port_not_connected;
	uint8_t logged_c1_not_connected;
	uint8_t logged_c2_not_connected;
};

struct pia6821
{
	const pia6821_interface *intf;
	pia_port port[2];           // A, B
	uint8_t port_a_z_mask;      // port A pins that nothing drives
	uint8_t last_out_cb2_z;     // CB2's last reported three-state status
};

pia6821 pias[MAX_PIA];

// What tells the two sides apart: their callbacks, their names and their log lines
// (port A has pull-ups and warns; port B's undriven pins are three-state, an error).
struct side_desc
{
	read8_handler pia6821_interface::*in_func;
	read8_handler pia6821_interface::*in_c1_func;
	read8_handler pia6821_interface::*in_c2_func;
	write8_handler pia6821_interface::*out_func;
	write8_handler pia6821_interface::*out_c2_func;
	pia_irq_func pia6821_interface::*irq_func;
	const char *port_lost;
	const char *c2_lost;
	const char *c1_not_connected;
	const char *c2_not_connected;
};

const side_desc sides[2] = {
	{ &pia6821_interface::in_a_func, &pia6821_interface::in_ca1_func, &pia6821_interface::in_ca2_func,
	  &pia6821_interface::out_a_func, &pia6821_interface::out_ca2_func, &pia6821_interface::irq_a_func,
	  "Warning! No port A write handler. Previous value has been lost!",
	  "Warning! No port CA2 write handler. Previous value has been lost!",
	  "Warning! No CA1 read handler. Assuming pin not connected",
	  "Warning! No CA2 read handler. Assuming pin not connected" },
	{ &pia6821_interface::in_b_func, &pia6821_interface::in_cb1_func, &pia6821_interface::in_cb2_func,
	  &pia6821_interface::out_b_func, &pia6821_interface::out_cb2_func, &pia6821_interface::irq_b_func,
	  "Warning! No port B write handler. Previous value has been lost!",
	  "Warning! No port CB2 write handler. Previous value has been lost!",
	  "Error! no CB1 read handler. Three-state pin is undefined",
	  "Error! No CB2 read handler. Three-state pin is undefined" },
};

// Control register bits.
inline int irq1_enabled(uint8_t c)   { return c & 0x01; }
inline int c1_low_to_high(uint8_t c) { return c & 0x02; }
inline int output_selected(uint8_t c) { return c & 0x04; }
inline int irq2_enabled(uint8_t c)   { return c & 0x08; }
inline int strobe_e_reset(uint8_t c) { return c & 0x08; }
inline int strobe_c1_reset(uint8_t c) { return !(c & 0x08); }
inline int c2_set(uint8_t c)         { return c & 0x08; }
inline int c2_low_to_high(uint8_t c) { return c & 0x10; }
inline int c2_set_mode(uint8_t c)    { return c & 0x10; }
inline int c2_strobe_mode(uint8_t c) { return !(c & 0x10); }
inline int c2_output(uint8_t c)      { return c & 0x20; }
inline int c2_input(uint8_t c)       { return !(c & 0x20); }

// The running CPU and its program counter for the log lines; -1 when none runs.
int log_cpu()
{
	return cpu_getactivecpu();
}

uint32_t log_pc()
{
	if (cpu_getactivecpu() < 0)
		return 0xffffffff;
	return uint32_t(activecpu_get_info_int(CPUINFO_INT_PC));
}

void log_line(int which, const char *text)
{
	logerror("cpu #%d (PC=%08X): PIA #%d: %s\n", log_cpu(), log_pc(), which, text);
}

// The PIA behind a number; a number out of range or a PIA that has not been configured
// is reported and refused rather than used through its missing interface.
pia6821 *find_pia(int which)
{
	if (which < 0 || which >= MAX_PIA || pias[which].intf == nullptr)
	{
		log_line(which, "Error! PIA used before it was configured");
		return nullptr;
	}
	return &pias[which];
}

/***************************************************************************
    INTERRUPTS
***************************************************************************/

// Several IRQ outputs that share one callback act as one wired-OR line.
int get_irq_line_level(pia_irq_func func)
{
	for (pia6821 &p : pias)
	{
		if (p.intf == nullptr)
			continue;
		if ((p.intf->irq_a_func == func && p.port[SIDE_A].irq_state) || (p.intf->irq_b_func == func && p.port[SIDE_B].irq_state))
			return 1;
	}
	return 0;
}

void update_interrupts(pia6821 *p)
{
	for (int side = SIDE_A; side <= SIDE_B; side++)
	{
		pia_port &s = p->port[side];
		int new_state = (s.irq1 && irq1_enabled(s.ctl)) || (s.irq2 && irq2_enabled(s.ctl));
		if (new_state != s.irq_state)
		{
			s.irq_state = uint8_t(new_state);
			pia_irq_func func = p->intf->*sides[side].irq_func;
			if (func != nullptr)
				func(get_irq_line_level(func));
		}
	}
}

/***************************************************************************
    PORT VALUES
***************************************************************************/

uint8_t get_in_value(pia6821 *p, int which, int side)
{
	pia_port &s = p->port[side];
	// port B's output pins read their output register
	if (side == SIDE_B && s.ddr == 0xff)
		return s.out;

	uint8_t data = 0;
	if (read8_handler func = p->intf->*sides[side].in_func)
		data = func(0);
	else if (s.in_pushed)
		data = s.in;
	else
	{
		// nothing drives port A's pins: they float high
		if (side == SIDE_A)
			p->port_a_z_mask = 0xff;
		if (!s.logged_port_not_connected && (side == SIDE_B || s.ddr != 0xff))
		{
			if (side == SIDE_A)
				logerror("cpu #%d (PC=%08X): PIA #%d: Warning! No port A read handler. Assuming pins 0x%02X not connected\n",
				         log_cpu(), log_pc(), which, uint8_t(~s.ddr));
			else
				logerror("cpu #%d (PC=%08X): PIA #%d: Error! No port B read handler. Three-state pins 0x%02X are undefined\n",
				         log_cpu(), log_pc(), which, uint8_t(~s.ddr));
			s.logged_port_not_connected = 1;
		}
	}

	if (side == SIDE_B)
		return uint8_t((s.out & s.ddr) | (data & ~s.ddr));

	// connected pins read the pin, unconnected outputs the output register, unconnected inputs 1
	uint8_t z = p->port_a_z_mask;
	return uint8_t((data & ~z) | (z & s.ddr & s.out) | (z & ~s.ddr));
}

// What the port drives: port A's input pins add what they read, port B's read 0.
uint8_t get_out_value(pia6821 *p, int which, int side)
{
	const pia_port &s = p->port[side];
	if (side == SIDE_B)
		return uint8_t(s.out & s.ddr);
	if (s.ddr == 0xff)
		return s.out;
	return uint8_t((s.out & s.ddr) | (get_in_value(p, which, side) & ~s.ddr));
}

/***************************************************************************
    REPORTING OUTPUTS
***************************************************************************/

// Hands a value to an output callback; without one it waits to be polled, and a value
// that was never polled is reported lost.
void report_output(write8_handler func, uint8_t data, uint8_t *needs_pulled, int which, const char *lost)
{
	if (func != nullptr)
		func(0, data);
	else
	{
		if (*needs_pulled)
			log_line(which, lost);
		*needs_pulled = 1;
	}
}

void set_out_c2(pia6821 *p, int which, int side, int data)
{
	pia_port &s = p->port[side];
	if (side == SIDE_B)
	{
		// CB2 is also reported when only its three-state status changes
		int z = c2_input(s.ctl) ? 1 : 0;
		if (data == s.out_c2 && z == p->last_out_cb2_z)
			return;
		p->last_out_cb2_z = uint8_t(z);
	}
	else if (data == s.out_c2)
		return;
	s.out_c2 = uint8_t(data);
	report_output(p->intf->*sides[side].out_c2_func, uint8_t(data), &s.out_c2_needs_pulled, which, sides[side].c2_lost);
}

void send_to_out_func(pia6821 *p, int which, int side)
{
	uint8_t data = get_out_value(p, which, side);
	report_output(p->intf->*sides[side].out_func, data, &p->port[side].out_needs_pulled, which, sides[side].port_lost);
}

/***************************************************************************
    INPUT LINES
***************************************************************************/

void set_input_c1(pia6821 *p, int which, int side, int data)
{
	pia_port &s = p->port[side];
	data = data ? 1 : 0;

	if (s.in_c1 != data && (data ? c1_low_to_high(s.ctl) : !c1_low_to_high(s.ctl)))
	{
		s.irq1 = 1;
		update_interrupts(p);

		// a CA2 read strobe waiting for the C1 edge ends now
		if (side == SIDE_A && c2_output(s.ctl) && c2_strobe_mode(s.ctl) && strobe_c1_reset(s.ctl))
			set_out_c2(p, which, side, 1);
	}

	s.in_c1 = uint8_t(data);
	s.in_c1_pushed = 1;
}

void set_input_c2(pia6821 *p, int side, int data)
{
	pia_port &s = p->port[side];
	data = data ? 1 : 0;

	if (c2_input(s.ctl) && s.in_c2 != data && (data ? c2_low_to_high(s.ctl) : !c2_low_to_high(s.ctl)))
	{
		s.irq2 = 1;
		update_interrupts(p);
	}

	s.in_c2 = uint8_t(data);
	s.in_c2_pushed = 1;
}

/***************************************************************************
    REGISTER READS
***************************************************************************/

uint8_t port_r(pia6821 *p, int which, int side)
{
	pia_port &s = p->port[side];
	uint8_t ret = get_in_value(p, which, side);

	// the read after a CB1 edge ends a write strobe waiting for it
	if (side == SIDE_B && s.irq1 && c2_strobe_mode(s.ctl) && strobe_c1_reset(s.ctl))
		set_out_c2(p, which, side, 1);

	// reading the data register clears the interrupt flags
	s.irq1 = 0;
	s.irq2 = 0;
	update_interrupts(p);

	// a read strobe on CA2
	if (side == SIDE_A && c2_output(s.ctl) && c2_strobe_mode(s.ctl))
	{
		set_out_c2(p, which, side, 0);
		if (strobe_e_reset(s.ctl))
			set_out_c2(p, which, side, 1);
	}
	return ret;
}

uint8_t control_r(pia6821 *p, int which, int side)
{
	pia_port &s = p->port[side];
	const side_desc &d = sides[side];

	if (read8_handler func = p->intf->*d.in_c1_func)
		set_input_c1(p, which, side, func(0));
	else if (!s.logged_c1_not_connected && !s.in_c1_pushed)
	{
		log_line(which, d.c1_not_connected);
		s.logged_c1_not_connected = 1;
	}

	if (read8_handler func = p->intf->*d.in_c2_func)
		set_input_c2(p, side, func(0));
	else if (!s.logged_c2_not_connected && c2_input(s.ctl) && !s.in_c2_pushed)
	{
		log_line(which, d.c2_not_connected);
		s.logged_c2_not_connected = 1;
	}

	uint8_t ret = s.ctl;
	if (s.irq1)
		ret |= 0x80;
	if (s.irq2 && c2_input(s.ctl))
		ret |= 0x40;
	return ret;
}

/***************************************************************************
    REGISTER WRITES
***************************************************************************/

void port_w(pia6821 *p, int which, int side, uint8_t data)
{
	pia_port &s = p->port[side];
	s.out = data;
	send_to_out_func(p, which, side);

	// a write strobe on CB2, ended at once on the E clock
	if (side == SIDE_B && c2_strobe_mode(s.ctl))
	{
		set_out_c2(p, which, side, 0);
		if (strobe_e_reset(s.ctl))
			set_out_c2(p, which, side, 1);
	}
}

void ddr_w(pia6821 *p, int which, int side, uint8_t data)
{
	pia_port &s = p->port[side];
	if (s.ddr == data)
		return;
	// the pins that are inputs change, so the warning may apply again
	s.logged_port_not_connected = 0;
	s.ddr = data;
	send_to_out_func(p, which, side);
}

void control_w(pia6821 *p, int which, int side, uint8_t data)
{
	pia_port &s = p->port[side];
	s.ctl = uint8_t(data & 0x3f);

	// CB2 is reported even while it is an input, so that its three-state status is seen
	if (side == SIDE_B || c2_output(s.ctl))
	{
		int level = c2_set_mode(s.ctl) ? (c2_set(s.ctl) ? 1 : 0) : 1;
		set_out_c2(p, which, side, level);
	}

	update_interrupts(p);
}

// Data or DDR at select 0 (port A) or 2 (port B), control at 1 or 3.
uint8_t register_r(pia6821 *p, int which, offs_t offset)
{
	int side = (offset >> 1) & 1;
	pia_port &s = p->port[side];
	if (offset & 1)
		return control_r(p, which, side);
	return output_selected(s.ctl) ? port_r(p, which, side) : s.ddr;
}

void register_w(pia6821 *p, int which, offs_t offset, uint8_t data)
{
	int side = (offset >> 1) & 1;
	if (offset & 1)
		control_w(p, which, side, data);
	else if (output_selected(p->port[side].ctl))
		port_w(p, which, side, data);
	else
		ddr_w(p, which, side, data);
}

void register_state(int which, pia6821 *p)
{
	static const char MODULE[] = "6821pia";
	// names with %c take the side's letter
	struct item { size_t offset; const char *name; };
	static const item items[] = {
		{ offsetof(pia_port, in), "p->in_%c" },
		{ offsetof(pia_port, in_c1), "p->in_c%c1" },
		{ offsetof(pia_port, in_c2), "p->in_c%c2" },
		{ offsetof(pia_port, out), "p->out_%c" },
		{ offsetof(pia_port, out_c2), "p->out_c%c2" },
		{ offsetof(pia_port, ddr), "p->ddr_%c" },
		{ offsetof(pia_port, ctl), "p->ctl_%c" },
		{ offsetof(pia_port, irq1), "p->irq_%c1" },
		{ offsetof(pia_port, irq2), "p->irq_%c2" },
		{ offsetof(pia_port, irq_state), "p->irq_%c_state" },
		{ offsetof(pia_port, in_pushed), "p->in_%c_pushed" },
		{ offsetof(pia_port, out_needs_pulled), "p->out_%c_needs_pulled" },
		{ offsetof(pia_port, in_c1_pushed), "p->in_c%c1_pushed" },
		{ offsetof(pia_port, in_c2_pushed), "p->in_c%c2_pushed" },
		{ offsetof(pia_port, out_c2_needs_pulled), "p->out_c%c2_needs_pulled" },
	};
	for (int side = SIDE_A; side <= SIDE_B; side++)
		for (const item &it : items)
		{
			char name[32];
			snprintf(name, sizeof(name), it.name, side == SIDE_A ? 'a' : 'b');
			state_save_register_memory(MODULE, which, name, reinterpret_cast<uint8_t *>(&p->port[side]) + it.offset, 1, 1);
		}
	state_save_register_memory(MODULE, which, "p->port_a_z_mask", &p->port_a_z_mask, 1, 1);
	state_save_register_memory(MODULE, which, "p->last_out_cb2_z", &p->last_out_cb2_z, 1, 1);
}

} // namespace

/***************************************************************************
    CONFIGURATION AND RESET
***************************************************************************/

void pia_config(int which, const pia6821_interface *intf)
{
	if (machine_get_phase(current_machine) != MACHINE_PHASE_INIT)
		fatalerror("Fatal error: %s (%s:%d)", "Can only call pia_config at init time!", SOURCE_FILE, __LINE__);
	if (which < 0 || which >= MAX_PIA)
		fatalerror("Fatal error: %s (%s:%d)", "pia_config called on an invalid PIA!", SOURCE_FILE, __LINE__);
	if (intf == nullptr)
		fatalerror("Fatal error: %s (%s:%d)", "pia_config called with an invalid interface!", SOURCE_FILE, __LINE__);

	pia6821 *p = &pias[which];
	memset(p, 0, sizeof(*p));
	p->intf = intf;
	register_state(which, p);
}

void pia_reset()
{
	for (pia6821 &p : pias)
	{
		const pia6821_interface *intf = p.intf;
		memset(&p, 0, sizeof(p));
		p.intf = intf;

		// port A and CA1/CA2 have pull-ups
		p.port[SIDE_A].in = 0xff;
		p.port[SIDE_A].in_c1 = 1;
		p.port[SIDE_A].in_c2 = 1;
	}
}

/***************************************************************************
    REGISTER ACCESS
***************************************************************************/

uint8_t pia_read(int which, offs_t offset)
{
	pia6821 *p = find_pia(which);
	return (p != nullptr) ? register_r(p, which, offset & 3) : 0xff;
}

void pia_write(int which, offs_t offset, uint8_t data)
{
	if (pia6821 *p = find_pia(which))
		register_w(p, which, offset & 3, data);
}

// RS0 and RS1 swapped: offset 1 reaches port/DDR B, offset 2 control A.
static offs_t swap_select(offs_t offset)
{
	return ((offset << 1) & 2) | ((offset >> 1) & 1);
}

uint8_t pia_alt_read(int which, offs_t offset)
{
	return pia_read(which, swap_select(offset));
}

void pia_alt_write(int which, offs_t offset, uint8_t data)
{
	pia_write(which, swap_select(offset), data);
}

/***************************************************************************
    INPUTS FROM OUTSIDE
***************************************************************************/

// A port's pins pushed from outside; a PIA that reads them through a callback must not
// also have them pushed.
static pia6821 *push_port_input(int which, int side, uint8_t data, const char *message)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return nullptr;
	if (p->intf->*sides[side].in_func != nullptr)
		fatalerror("Fatal error: %s (%s:%d)", message, SOURCE_FILE, __LINE__);
	p->port[side].in = data;
	p->port[side].in_pushed = 1;
	return p;
}

void pia_set_input_a(int which, uint8_t data, uint8_t z_mask)
{
	if (pia6821 *p = push_port_input(which, SIDE_A, data, "pia_set_input_a() called when in_a_func implemented"))
		p->port_a_z_mask = z_mask;
}

void pia_set_input_b(int which, uint8_t data)
{
	push_port_input(which, SIDE_B, data, "pia_set_input_b() called when in_b_func implemented");
}

void pia_set_input_ca1(int which, int data)
{
	if (pia6821 *p = find_pia(which))
		set_input_c1(p, which, SIDE_A, data);
}

void pia_set_input_ca2(int which, int data)
{
	if (pia6821 *p = find_pia(which))
		set_input_c2(p, SIDE_A, data);
}

void pia_set_input_cb1(int which, int data)
{
	if (pia6821 *p = find_pia(which))
		set_input_c1(p, which, SIDE_B, data);
}

void pia_set_input_cb2(int which, int data)
{
	if (pia6821 *p = find_pia(which))
		set_input_c2(p, SIDE_B, data);
}

void pia_set_port_a_z_mask(int which, uint8_t data)
{
	if (pia6821 *p = find_pia(which))
		p->port_a_z_mask = data;
}

/***************************************************************************
    OUTPUTS POLLED FROM OUTSIDE
***************************************************************************/

// A polled port value; polling it means it is no longer lost.
static uint8_t poll_port(int which, int side)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return 0xff;
	p->port[side].out_needs_pulled = 0;
	return get_out_value(p, which, side);
}

static int poll_c2(int which, int side)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return 0;
	p->port[side].out_c2_needs_pulled = 0;
	return p->port[side].out_c2;
}

static int irq_state(int which, int side)
{
	pia6821 *p = find_pia(which);
	return (p != nullptr) ? p->port[side].irq_state : 0;
}

uint8_t pia_read_port_a(int which) { return poll_port(which, SIDE_A); }
uint8_t pia_get_output_b(int which) { return poll_port(which, SIDE_B); }
int pia_get_output_ca2(int which) { return poll_c2(which, SIDE_A); }
int pia_get_output_cb2(int which) { return poll_c2(which, SIDE_B); }
int pia_get_irq_a(int which) { return irq_state(which, SIDE_A); }
int pia_get_irq_b(int which) { return irq_state(which, SIDE_B); }

int pia_get_output_cb2_z(int which)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return 1;
	return c2_input(p->port[SIDE_B].ctl) ? 1 : 0;
}

uint8_t pia_get_port_b_z_mask(int which)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return 0xff;
	return uint8_t(~p->port[SIDE_B].ddr);
}

// The stored input values, for drivers that read back what they pushed: 0 port A,
// 1 port B, 2 CA1, 3 CA2, 4 CB1, 5 CB2.
static uint8_t pia_input_value(int which, int line)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return 0;
	const pia_port &s = p->port[(line < 2) ? line : ((line - 2) >> 1)];
	if (line < 2)
		return s.in;
	return (line & 1) ? s.in_c2 : s.in_c1;
}

/***************************************************************************
    PER-CHIP HANDLERS
***************************************************************************/

#define PIA_HANDLERS(n) \
	READ8_HANDLER(pia_##n##_r) { return pia_read(n, offset); } \
	WRITE8_HANDLER(pia_##n##_w) { pia_write(n, offset, data); } \
	READ8_HANDLER(pia_##n##_alt_r) { return pia_alt_read(n, offset); } \
	WRITE8_HANDLER(pia_##n##_alt_w) { pia_alt_write(n, offset, data); } \
	READ16_HANDLER(pia_##n##_lsb_r) { (void)mem_mask; return pia_read(n, offset); } \
	WRITE16_HANDLER(pia_##n##_lsb_w) { if ((mem_mask & 0x00ff) == 0) pia_write(n, offset, uint8_t(data & 0xff)); } \
	READ16_HANDLER(pia_##n##_msb_r) { (void)mem_mask; return uint16_t(pia_read(n, offset) << 8); } \
	WRITE16_HANDLER(pia_##n##_msb_w) { if ((mem_mask & 0xff00) == 0) pia_write(n, offset, uint8_t(data >> 8)); } \
	READ16_HANDLER(pia_##n##_lsb_alt_r) { (void)mem_mask; return pia_alt_read(n, offset); } \
	WRITE16_HANDLER(pia_##n##_lsb_alt_w) { if ((mem_mask & 0x00ff) == 0) pia_alt_write(n, offset, uint8_t(data & 0xff)); } \
	READ16_HANDLER(pia_##n##_msb_alt_r) { (void)mem_mask; return uint16_t(pia_alt_read(n, offset) << 8); } \
	WRITE16_HANDLER(pia_##n##_msb_alt_w) { if ((mem_mask & 0xff00) == 0) pia_alt_write(n, offset, uint8_t(data >> 8)); } \
	WRITE8_HANDLER(pia_##n##_porta_w) { (void)offset; pia_set_input_a(n, data, 0); } \
	WRITE8_HANDLER(pia_##n##_portb_w) { (void)offset; pia_set_input_b(n, data); } \
	WRITE8_HANDLER(pia_##n##_ca1_w) { (void)offset; pia_set_input_ca1(n, data); } \
	WRITE8_HANDLER(pia_##n##_ca2_w) { (void)offset; pia_set_input_ca2(n, data); } \
	WRITE8_HANDLER(pia_##n##_cb1_w) { (void)offset; pia_set_input_cb1(n, data); } \
	WRITE8_HANDLER(pia_##n##_cb2_w) { (void)offset; pia_set_input_cb2(n, data); } \
	READ8_HANDLER(pia_##n##_porta_r) { (void)offset; return pia_input_value(n, 0); } \
	READ8_HANDLER(pia_##n##_portb_r) { (void)offset; return pia_input_value(n, 1); } \
	READ8_HANDLER(pia_##n##_ca1_r) { (void)offset; return pia_input_value(n, 2); } \
	READ8_HANDLER(pia_##n##_ca2_r) { (void)offset; return pia_input_value(n, 3); } \
	READ8_HANDLER(pia_##n##_cb1_r) { (void)offset; return pia_input_value(n, 4); } \
	READ8_HANDLER(pia_##n##_cb2_r) { (void)offset; return pia_input_value(n, 5); }
PIA_HANDLERS(0) PIA_HANDLERS(1) PIA_HANDLERS(2) PIA_HANDLERS(3)
PIA_HANDLERS(4) PIA_HANDLERS(5) PIA_HANDLERS(6) PIA_HANDLERS(7)
