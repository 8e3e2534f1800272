// Motorola 6821 peripheral interface adapter.
//
// Registers (offset & 3): 0 port A data or DDR A, 1 control A, 2 port B data or DDR B,
// 3 control B; bit 2 of the control register selects data (1) or DDR (0). Control bits:
// 0 C1 interrupt enable, 1 C1 active edge (1 rising), 2 data/DDR select, 3-4 C2 enable,
// edge or output level/restore, 5 C2 output; reads add the IRQ2 (bit 6) and IRQ1 (bit 7)
// flags.
#include "6821pia.h"

#include <cstring>

#include "cpuintrf.h"
#include "kivo.h"
#include "state.h"

static const char SOURCE_FILE[] = "src/emu/machine/6821pia";

namespace {

struct pia6821
{
	const pia6821_interface *intf;

	uint8_t in_a;
	uint8_t in_ca1;
	uint8_t in_ca2;
	uint8_t out_a;
	uint8_t out_ca2;
	uint8_t port_a_z_mask;
	uint8_t ddr_a;
	uint8_t ctl_a;
	uint8_t irq_a1;
	uint8_t irq_a2;
	uint8_t irq_a_state;

	uint8_t in_b;
	uint8_t in_cb1;
	uint8_t in_cb2;
	uint8_t out_b;
	uint8_t out_cb2;
	uint8_t last_out_cb2_z;
	uint8_t ddr_b;
	uint8_t ctl_b;
	uint8_t irq_b1;
	uint8_t irq_b2;
	uint8_t irq_b_state;

	uint8_t in_a_pushed;
	uint8_t out_a_needs_pulled;
	uint8_t in_ca1_pushed;
	uint8_t in_ca2_pushed;
	uint8_t out_ca2_needs_pulled;
	uint8_t in_b_pushed;
	uint8_t out_b_needs_pulled;
	uint8_t in_cb1_pushed;
	uint8_t in_cb2_pushed;
	uint8_t out_cb2_needs_pulled;

	uint8_t logged_port_a_not_connected;
	uint8_t logged_port_b_not_connected;
	uint8_t logged_ca1_not_connected;
	uint8_t logged_ca2_not_connected;
	uint8_t logged_cb1_not_connected;
	uint8_t logged_cb2_not_connected;
};

pia6821 pias[MAX_PIA];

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

// The PIA behind a number; a number out of range or a PIA that has not been configured
// is reported and refused rather than used through its missing interface.
pia6821 *find_pia(int which)
{
	if (which < 0 || which >= MAX_PIA || pias[which].intf == nullptr)
	{
		logerror("cpu #%d (PC=%08X): PIA #%d: Error! PIA used before it was configured\n", log_cpu(), log_pc(), which);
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
		if ((p.intf->irq_a_func == func && p.irq_a_state) || (p.intf->irq_b_func == func && p.irq_b_state))
			return 1;
	}
	return 0;
}

void update_interrupts(pia6821 *p)
{
	int new_state = (p->irq_a1 && irq1_enabled(p->ctl_a)) || (p->irq_a2 && irq2_enabled(p->ctl_a));
	if (new_state != p->irq_a_state)
	{
		p->irq_a_state = uint8_t(new_state);
		if (p->intf->irq_a_func != nullptr)
			p->intf->irq_a_func(get_irq_line_level(p->intf->irq_a_func));
	}

	new_state = (p->irq_b1 && irq1_enabled(p->ctl_b)) || (p->irq_b2 && irq2_enabled(p->ctl_b));
	if (new_state != p->irq_b_state)
	{
		p->irq_b_state = uint8_t(new_state);
		if (p->intf->irq_b_func != nullptr)
			p->intf->irq_b_func(get_irq_line_level(p->intf->irq_b_func));
	}
}

/***************************************************************************
    PORT VALUES
***************************************************************************/

uint8_t get_in_a_value(pia6821 *p, int which)
{
	uint8_t port_a_data = 0;

	if (p->intf->in_a_func != nullptr)
		port_a_data = p->intf->in_a_func(0);
	else if (p->in_a_pushed)
		port_a_data = p->in_a;
	else
	{
		// nothing drives the pins: they float high
		p->port_a_z_mask = 0xff;
		if (!p->logged_port_a_not_connected && p->ddr_a != 0xff)
		{
			logerror("cpu #%d (PC=%08X): PIA #%d: Warning! No port A read handler. Assuming pins 0x%02X not connected\n",
			         log_cpu(), log_pc(), which, uint8_t(~p->ddr_a));
			p->logged_port_a_not_connected = 1;
		}
	}

	// connected pins read the pin, unconnected outputs the output register, unconnected inputs 1
	uint8_t z = p->port_a_z_mask;
	return uint8_t((port_a_data & ~z) | (z & p->ddr_a & p->out_a) | (z & ~p->ddr_a));
}

uint8_t get_in_b_value(pia6821 *p, int which)
{
	if (p->ddr_b == 0xff)
		return p->out_b;

	uint8_t port_b_data = 0;
	if (p->intf->in_b_func != nullptr)
		port_b_data = p->intf->in_b_func(0);
	else if (p->in_b_pushed)
		port_b_data = p->in_b;
	else if (!p->logged_port_b_not_connected)
	{
		logerror("cpu #%d (PC=%08X): PIA #%d: Error! No port B read handler. Three-state pins 0x%02X are undefined\n",
		         log_cpu(), log_pc(), which, uint8_t(~p->ddr_b));
		p->logged_port_b_not_connected = 1;
	}

	return uint8_t((p->out_b & p->ddr_b) | (port_b_data & ~p->ddr_b));
}

uint8_t get_out_a_value(pia6821 *p, int which)
{
	if (p->ddr_a == 0xff)
		return p->out_a;
	return uint8_t((p->out_a & p->ddr_a) | (get_in_a_value(p, which) & ~p->ddr_a));
}

uint8_t get_out_b_value(pia6821 *p)
{
	return uint8_t(p->out_b & p->ddr_b);
}

/***************************************************************************
    REPORTING OUTPUTS
***************************************************************************/

void set_out_ca2(pia6821 *p, int which, int data)
{
	if (data == p->out_ca2)
		return;
	p->out_ca2 = uint8_t(data);

	if (p->intf->out_ca2_func != nullptr)
		p->intf->out_ca2_func(0, uint8_t(data));
	else
	{
		if (p->out_ca2_needs_pulled)
			logerror("cpu #%d (PC=%08X): PIA #%d: Warning! No port CA2 write handler. Previous value has been lost!\n", log_cpu(), log_pc(), which);
		p->out_ca2_needs_pulled = 1;
	}
}

void set_out_cb2(pia6821 *p, int which, int data)
{
	int z = c2_input(p->ctl_b) ? 1 : 0;
	if (data == p->out_cb2 && z == p->last_out_cb2_z)
		return;
	p->out_cb2 = uint8_t(data);
	p->last_out_cb2_z = uint8_t(z);

	if (p->intf->out_cb2_func != nullptr)
		p->intf->out_cb2_func(0, uint8_t(data));
	else
	{
		if (p->out_cb2_needs_pulled)
			logerror("cpu #%d (PC=%08X): PIA #%d: Warning! No port CB2 write handler. Previous value has been lost!\n", log_cpu(), log_pc(), which);
		p->out_cb2_needs_pulled = 1;
	}
}

void send_to_out_a_func(pia6821 *p, int which)
{
	uint8_t data = get_out_a_value(p, which);

	if (p->intf->out_a_func != nullptr)
		p->intf->out_a_func(0, data);
	else
	{
		if (p->out_a_needs_pulled)
			logerror("cpu #%d (PC=%08X): PIA #%d: Warning! No port A write handler. Previous value has been lost!\n", log_cpu(), log_pc(), which);
		p->out_a_needs_pulled = 1;
	}
}

void send_to_out_b_func(pia6821 *p, int which)
{
	uint8_t data = get_out_b_value(p);

	if (p->intf->out_b_func != nullptr)
		p->intf->out_b_func(0, data);
	else
	{
		if (p->out_b_needs_pulled)
			logerror("cpu #%d (PC=%08X): PIA #%d: Warning! No port B write handler. Previous value has been lost!\n", log_cpu(), log_pc(), which);
		p->out_b_needs_pulled = 1;
	}
}

/***************************************************************************
    INPUT LINES
***************************************************************************/

void set_input_ca1(pia6821 *p, int which, int data)
{
	data = data ? 1 : 0;

	if (p->in_ca1 != data && (data ? c1_low_to_high(p->ctl_a) : !c1_low_to_high(p->ctl_a)))
	{
		p->irq_a1 = 1;
		update_interrupts(p);

		// a strobe waiting for the C1 edge ends now
		if (c2_output(p->ctl_a) && c2_strobe_mode(p->ctl_a) && strobe_c1_reset(p->ctl_a))
			set_out_ca2(p, which, 1);
	}

	p->in_ca1 = uint8_t(data);
	p->in_ca1_pushed = 1;
}

void set_input_ca2(pia6821 *p, int data)
{
	data = data ? 1 : 0;

	if (c2_input(p->ctl_a) && p->in_ca2 != data && (data ? c2_low_to_high(p->ctl_a) : !c2_low_to_high(p->ctl_a)))
	{
		p->irq_a2 = 1;
		update_interrupts(p);
	}

	p->in_ca2 = uint8_t(data);
	p->in_ca2_pushed = 1;
}

void set_input_cb1(pia6821 *p, int data)
{
	data = data ? 1 : 0;

	if (p->in_cb1 != data && (data ? c1_low_to_high(p->ctl_b) : !c1_low_to_high(p->ctl_b)))
	{
		p->irq_b1 = 1;
		update_interrupts(p);
	}

	p->in_cb1 = uint8_t(data);
	p->in_cb1_pushed = 1;
}

void set_input_cb2(pia6821 *p, int data)
{
	data = data ? 1 : 0;

	if (c2_input(p->ctl_b) && p->in_cb2 != data && (data ? c2_low_to_high(p->ctl_b) : !c2_low_to_high(p->ctl_b)))
	{
		p->irq_b2 = 1;
		update_interrupts(p);
	}

	p->in_cb2 = uint8_t(data);
	p->in_cb2_pushed = 1;
}

/***************************************************************************
    REGISTER READS
***************************************************************************/

uint8_t port_a_r(pia6821 *p, int which)
{
	uint8_t ret = get_in_a_value(p, which);

	// reading the data register clears the interrupt flags
	p->irq_a1 = 0;
	p->irq_a2 = 0;
	update_interrupts(p);

	// a read strobe on CA2
	if (c2_output(p->ctl_a) && c2_strobe_mode(p->ctl_a))
	{
		set_out_ca2(p, which, 0);
		if (strobe_e_reset(p->ctl_a))
			set_out_ca2(p, which, 1);
	}
	return ret;
}

uint8_t port_b_r(pia6821 *p, int which)
{
	uint8_t ret = get_in_b_value(p, which);

	// the read after a CB1 edge ends a write strobe waiting for it
	if (p->irq_b1 && c2_strobe_mode(p->ctl_b) && strobe_c1_reset(p->ctl_b))
		set_out_cb2(p, which, 1);

	p->irq_b1 = 0;
	p->irq_b2 = 0;
	update_interrupts(p);
	return ret;
}

uint8_t control_a_r(pia6821 *p, int which)
{
	if (p->intf->in_ca1_func != nullptr)
		set_input_ca1(p, which, p->intf->in_ca1_func(0));
	else if (!p->logged_ca1_not_connected && !p->in_ca1_pushed)
	{
		logerror("cpu #%d (PC=%08X): PIA #%d: Warning! No CA1 read handler. Assuming pin not connected\n", log_cpu(), log_pc(), which);
		p->logged_ca1_not_connected = 1;
	}

	if (p->intf->in_ca2_func != nullptr)
		set_input_ca2(p, p->intf->in_ca2_func(0));
	else if (!p->logged_ca2_not_connected && c2_input(p->ctl_a) && !p->in_ca2_pushed)
	{
		logerror("cpu #%d (PC=%08X): PIA #%d: Warning! No CA2 read handler. Assuming pin not connected\n", log_cpu(), log_pc(), which);
		p->logged_ca2_not_connected = 1;
	}

	uint8_t ret = p->ctl_a;
	if (p->irq_a1)
		ret |= 0x80;
	if (p->irq_a2 && c2_input(p->ctl_a))
		ret |= 0x40;
	return ret;
}

uint8_t control_b_r(pia6821 *p, int which)
{
	if (p->intf->in_cb1_func != nullptr)
		set_input_cb1(p, p->intf->in_cb1_func(0));
	else if (!p->logged_cb1_not_connected && !p->in_cb1_pushed)
	{
		logerror("cpu #%d (PC=%08X): PIA #%d: Error! no CB1 read handler. Three-state pin is undefined\n", log_cpu(), log_pc(), which);
		p->logged_cb1_not_connected = 1;
	}

	if (p->intf->in_cb2_func != nullptr)
		set_input_cb2(p, p->intf->in_cb2_func(0));
	else if (!p->logged_cb2_not_connected && c2_input(p->ctl_b) && !p->in_cb2_pushed)
	{
		logerror("cpu #%d (PC=%08X): PIA #%d: Error! No CB2 read handler. Three-state pin is undefined\n", log_cpu(), log_pc(), which);
		p->logged_cb2_not_connected = 1;
	}

	uint8_t ret = p->ctl_b;
	if (p->irq_b1)
		ret |= 0x80;
	if (p->irq_b2 && c2_input(p->ctl_b))
		ret |= 0x40;
	return ret;
}

/***************************************************************************
    REGISTER WRITES
***************************************************************************/

void port_a_w(pia6821 *p, int which, uint8_t data)
{
	p->out_a = data;
	send_to_out_a_func(p, which);
}

void ddr_a_w(pia6821 *p, int which, uint8_t data)
{
	if (p->ddr_a == data)
		return;
	// the pins that are inputs change, so the warning may apply again
	p->logged_port_a_not_connected = 0;
	p->ddr_a = data;
	send_to_out_a_func(p, which);
}

void port_b_w(pia6821 *p, int which, uint8_t data)
{
	p->out_b = data;
	send_to_out_b_func(p, which);

	// a write strobe on CB2, ended at once on the E clock
	if (c2_strobe_mode(p->ctl_b))
	{
		set_out_cb2(p, which, 0);
		if (strobe_e_reset(p->ctl_b))
			set_out_cb2(p, which, 1);
	}
}

void ddr_b_w(pia6821 *p, int which, uint8_t data)
{
	if (p->ddr_b == data)
		return;
	p->logged_port_b_not_connected = 0;
	p->ddr_b = data;
	send_to_out_b_func(p, which);
}

void control_a_w(pia6821 *p, int which, uint8_t data)
{
	p->ctl_a = uint8_t(data & 0x3f);

	if (c2_output(p->ctl_a))
	{
		int level = c2_set_mode(p->ctl_a) ? (c2_set(p->ctl_a) ? 1 : 0) : 1;
		set_out_ca2(p, which, level);
	}

	update_interrupts(p);
}

void control_b_w(pia6821 *p, int which, uint8_t data)
{
	p->ctl_b = uint8_t(data & 0x3f);

	// reported even while CB2 is an input, so that its three-state status is seen
	int level = c2_set_mode(p->ctl_b) ? (c2_set(p->ctl_b) ? 1 : 0) : 1;
	set_out_cb2(p, which, level);

	update_interrupts(p);
}

void register_state(int which, pia6821 *p)
{
	static const char MODULE[] = "6821pia";
#define PIA_SAVE(field) state_save_register_memory(MODULE, which, "p->" #field, &p->field, 1, 1)
	PIA_SAVE(in_a);
	PIA_SAVE(in_ca1);
	PIA_SAVE(in_ca2);
	PIA_SAVE(out_a);
	PIA_SAVE(out_ca2);
	PIA_SAVE(port_a_z_mask);
	PIA_SAVE(ddr_a);
	PIA_SAVE(ctl_a);
	PIA_SAVE(irq_a1);
	PIA_SAVE(irq_a2);
	PIA_SAVE(irq_a_state);
	PIA_SAVE(in_b);
	PIA_SAVE(in_cb1);
	PIA_SAVE(in_cb2);
	PIA_SAVE(out_b);
	PIA_SAVE(out_cb2);
	PIA_SAVE(last_out_cb2_z);
	PIA_SAVE(ddr_b);
	PIA_SAVE(ctl_b);
	PIA_SAVE(irq_b1);
	PIA_SAVE(irq_b2);
	PIA_SAVE(irq_b_state);
	PIA_SAVE(in_a_pushed);
	PIA_SAVE(out_a_needs_pulled);
	PIA_SAVE(in_ca1_pushed);
	PIA_SAVE(in_ca2_pushed);
	PIA_SAVE(out_ca2_needs_pulled);
	PIA_SAVE(in_b_pushed);
	PIA_SAVE(out_b_needs_pulled);
	PIA_SAVE(in_cb1_pushed);
	PIA_SAVE(in_cb2_pushed);
	PIA_SAVE(out_cb2_needs_pulled);
#undef PIA_SAVE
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
		p.in_a = 0xff;
		p.in_ca1 = 1;
		p.in_ca2 = 1;
	}
}

/***************************************************************************
    REGISTER ACCESS
***************************************************************************/

uint8_t pia_read(int which, offs_t offset)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return 0xff;

	switch (offset & 3)
	{
		default:
		case 0:
			return output_selected(p->ctl_a) ? port_a_r(p, which) : p->ddr_a;
		case 1:
			return control_a_r(p, which);
		case 2:
			return output_selected(p->ctl_b) ? port_b_r(p, which) : p->ddr_b;
		case 3:
			return control_b_r(p, which);
	}
}

void pia_write(int which, offs_t offset, uint8_t data)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return;

	switch (offset & 3)
	{
		case 0:
			if (output_selected(p->ctl_a))
				port_a_w(p, which, data);
			else
				ddr_a_w(p, which, data);
			break;
		case 1:
			control_a_w(p, which, data);
			break;
		case 2:
			if (output_selected(p->ctl_b))
				port_b_w(p, which, data);
			else
				ddr_b_w(p, which, data);
			break;
		case 3:
			control_b_w(p, which, data);
			break;
	}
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

void pia_set_input_a(int which, uint8_t data, uint8_t z_mask)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return;
	if (p->intf->in_a_func != nullptr)
		fatalerror("Fatal error: %s (%s:%d)", "pia_set_input_a() called when in_a_func implemented", SOURCE_FILE, __LINE__);

	p->in_a = data;
	p->port_a_z_mask = z_mask;
	p->in_a_pushed = 1;
}

void pia_set_input_b(int which, uint8_t data)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return;
	if (p->intf->in_b_func != nullptr)
		fatalerror("Fatal error: %s (%s:%d)", "pia_set_input_b() called when in_b_func implemented", SOURCE_FILE, __LINE__);

	p->in_b = data;
	p->in_b_pushed = 1;
}

void pia_set_input_ca1(int which, int data)
{
	if (pia6821 *p = find_pia(which))
		set_input_ca1(p, which, data);
}

void pia_set_input_ca2(int which, int data)
{
	if (pia6821 *p = find_pia(which))
		set_input_ca2(p, data);
}

void pia_set_input_cb1(int which, int data)
{
	if (pia6821 *p = find_pia(which))
		set_input_cb1(p, data);
}

void pia_set_input_cb2(int which, int data)
{
	if (pia6821 *p = find_pia(which))
		set_input_cb2(p, data);
}

void pia_set_port_a_z_mask(int which, uint8_t data)
{
	if (pia6821 *p = find_pia(which))
		p->port_a_z_mask = data;
}

/***************************************************************************
    OUTPUTS POLLED FROM OUTSIDE
***************************************************************************/

uint8_t pia_read_port_a(int which)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return 0xff;
	p->out_a_needs_pulled = 0;
	return get_out_a_value(p, which);
}

uint8_t pia_get_output_b(int which)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return 0xff;
	p->out_b_needs_pulled = 0;
	return get_out_b_value(p);
}

int pia_get_output_ca2(int which)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return 0;
	p->out_ca2_needs_pulled = 0;
	return p->out_ca2;
}

int pia_get_output_cb2(int which)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return 0;
	p->out_cb2_needs_pulled = 0;
	return p->out_cb2;
}

int pia_get_output_cb2_z(int which)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return 1;
	return c2_input(p->ctl_b) ? 1 : 0;
}

uint8_t pia_get_port_b_z_mask(int which)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return 0xff;
	return uint8_t(~p->ddr_b);
}

int pia_get_irq_a(int which)
{
	pia6821 *p = find_pia(which);
	return (p != nullptr) ? p->irq_a_state : 0;
}

int pia_get_irq_b(int which)
{
	pia6821 *p = find_pia(which);
	return (p != nullptr) ? p->irq_b_state : 0;
}

// The stored input values, for drivers that read back what they pushed.
static uint8_t pia_input_value(int which, int line)
{
	pia6821 *p = find_pia(which);
	if (p == nullptr)
		return 0;
	switch (line)
	{
		default:
		case 0: return p->in_a;
		case 1: return p->in_b;
		case 2: return p->in_ca1;
		case 3: return p->in_ca2;
		case 4: return p->in_cb1;
		case 5: return p->in_cb2;
	}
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
