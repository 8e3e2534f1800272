// MOS 6532 RIOT.
//
// The timer's count is not stored: T, the cycles left on the timer minus one, gives
// the value (T >> prescaler shift). Past expiry T keeps falling one per cycle until a
// timer or flag read restarts the timer from there.
#include "6532riot.h"

#include <cstring>

#include "chiputil.h"
#include "kivo.h"
#include "mconfig.h"
#include "state.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/machine/6532riot";

namespace {

struct r6532
{
	const r6532_interface *intf;
	uint8_t in_a, out_a, in_b, out_b, ddr_a, ddr_b;
	int shift;
	int pa7_irq_enable;
	int pa7_edge;
	int pa7_flag;
	uint8_t pa7_last;
	int timer_irq_enable;
	int timer_irq_asserted;
	timer *irq_timer;
	int clock;
};

r6532 riots[MAX_R6532];

r6532 *find_riot(int which)
{
	if (which < 0 || which >= MAX_R6532 || riots[which].intf == nullptr || riots[which].irq_timer == nullptr)
	{
		logerror("6532RIOT chip #%d: used before r6532_init and r6532_reset, ignored\n", which);
		return nullptr;
	}
	return &riots[which];
}

void irq_assert(r6532 *r, int which)
{
	if (r->intf->irq_func != nullptr)
		r->intf->irq_func(1);
	else
		logerror("6532RIOT chip #%d: Interrupt is asserted but there is no callback function.  PC: %08X\n", which, chip_log_pc());
}

void irq_clear(r6532 *r, int which)
{
	if (r->intf->irq_func != nullptr)
		r->intf->irq_func(0);
	else
		logerror("6532RIOT chip #%d: Interrupt is cleared but there is no callback function.  PC: %08X\n", which, chip_log_pc());
}

// Cycles left on the timer minus one, truncated toward zero.
int timer_t(const r6532 *r)
{
	const attotime left = timer_timeleft(r->irq_timer);
	if (attotime_is_never(left))
		return 0x7fffffff;
	const int64_t q = chip_cycles_floor(left, r->clock);
	if (chip_cycles_exact(left, r->clock))
		return int(q - 1);
	return int(q >= 1 ? q - 1 : q);
}

void start_timer(r6532 *r, int which, int value)
{
	timer_adjust(r->irq_timer, chip_cycles(r->clock, (uint32_t(value) << r->shift) + 1), which, ATTOTIME_ZERO);
}

// Restarts an expired timer from where its count has run to.
int restart_expired(r6532 *r, int which, int t)
{
	const int c = (t <= -256) ? 0 : (t & 0xff);
	start_timer(r, which, c);
	return c;
}

void pa7_check(r6532 *r, int which)
{
	const uint8_t pin = ((r->out_a & r->ddr_a) | (r->in_a & ~r->ddr_a)) & 0x80;
	if (pin != r->pa7_last && pin != r->pa7_edge)
	{
		r->pa7_flag = 1;
		if (r->pa7_irq_enable)
			irq_assert(r, which);
	}
	r->pa7_last = pin;
}

void r6532_irq_timer_callback(running_machine *, void *, int32_t param)
{
	r6532 *r = find_riot(param);
	if (r != nullptr && r->timer_irq_enable)
	{
		r->timer_irq_asserted = 1;
		irq_assert(r, param);
	}
}

// A loaded state must hold a prescaler shift and a clock the chip can use.
void riot_postload(void *param)
{
	r6532 *r = static_cast<r6532 *>(param);
	if (r->shift != 0 && r->shift != 3 && r->shift != 6 && r->shift != 10)
		r->shift = 10;
	if (r->clock <= 0)
		r->clock = 1;
}

// The chip keeps its ports, edge detector and timer settings in save states.
void register_state(r6532 *r, int which)
{
	static const char MODULE[] = "6532riot";
	const struct { const char *name; uint8_t *field; } bytes[] =
	{
		{ "riot->in_a", &r->in_a }, { "riot->out_a", &r->out_a }, { "riot->in_b", &r->in_b },
		{ "riot->out_b", &r->out_b }, { "riot->ddr_a", &r->ddr_a }, { "riot->ddr_b", &r->ddr_b },
		{ "riot->pa7_last", &r->pa7_last },
	};
	for (const auto &b : bytes)
		state_save_register_memory(MODULE, which, b.name, b.field, 1, 1);
	const struct { const char *name; int *field; } ints[] =
	{
		{ "riot->shift", &r->shift }, { "riot->pa7_irq_enable", &r->pa7_irq_enable }, { "riot->pa7_edge", &r->pa7_edge },
		{ "riot->pa7_flag", &r->pa7_flag }, { "riot->timer_irq_enable", &r->timer_irq_enable },
		{ "riot->timer_irq_asserted", &r->timer_irq_asserted }, { "riot->clock", &r->clock },
	};
	for (const auto &i : ints)
		state_save_register_memory(MODULE, which, i.name, i.field, 4, 1);
	state_save_register_postload_ptr(riot_postload, r);
}

void riot_exit(running_machine *)
{
	memset(riots, 0, sizeof(riots));
}

} // namespace

void r6532_init(int which, const r6532_interface *intf)
{
	if (machine_get_phase(current_machine) != MACHINE_PHASE_INIT)
		fatalerror("Fatal error: %s (%s:%d)", "Can only call r6532_init at init time!", SOURCE_FILE, __LINE__);
	if (which < 0 || which >= MAX_R6532)
		fatalerror("Fatal error: %s (%s:%d)", "which exceeds maximum number of configured r6532s!", SOURCE_FILE, __LINE__);
	r6532 *r = &riots[which];
	r->intf = intf;
	r->clock = (current_machine->config != nullptr) ? int(current_machine->config->cpu[0].clock) : 0;
	chip_clear_at_exit(riot_exit);
	register_state(r, which);
}

void r6532_set_clock(int which, int clock)
{
	if (which >= 0 && which < MAX_R6532 && clock > 0)
		riots[which].clock = clock;
}

void r6532_reset(int which)
{
	if (which < 0 || which >= MAX_R6532 || riots[which].intf == nullptr)
	{
		logerror("6532RIOT chip #%d: used before r6532_init and r6532_reset, ignored\n", which);
		return;
	}
	r6532 *r = &riots[which];
	r->out_a = r->out_b = r->ddr_a = r->ddr_b = 0;
	r->shift = 10;
	r->irq_timer = timer_alloc(r6532_irq_timer_callback, nullptr, __FILE__, __LINE__, "r6532_irq_timer_callback");
	start_timer(r, which, 255);
	r->timer_irq_asserted = 0;
	r->pa7_edge = 0x80;
	r->pa7_last = 0;
	r->pa7_irq_enable = 0;
	r->pa7_flag = 0;
	r->timer_irq_enable = 0;
	irq_clear(r, which);
}

uint8_t r6532_read(int which, offs_t offset)
{
	r6532 *r = find_riot(which);
	if (r == nullptr)
		return 0;
	switch (offset & 7)
	{
	case 0:
	{
		if (r->intf->in_a_func != nullptr)
			r->in_a = r->intf->in_a_func(0);
		else
			logerror("6532RIOT chip #%d: Port A is being read but has no handler.  PC: %08X\n", which, chip_log_pc());
		const uint8_t value = uint8_t((r->out_a & r->ddr_a) | (r->in_a & ~r->ddr_a));
		pa7_check(r, which);
		return value;
	}
	case 1:
		return r->ddr_a;
	case 2:
		if (r->intf->in_b_func != nullptr)
			r->in_b = r->intf->in_b_func(0);
		else
			logerror("6532RIOT chip #%d: Port B is being read but has no handler.  PC: %08X\n", which, chip_log_pc());
		return uint8_t((r->out_b & r->ddr_b) | (r->in_b & ~r->ddr_b));
	case 3:
		return r->ddr_b;
	case 4:
	case 6:
	{
		r->timer_irq_enable = offset & 8;
		const int t = timer_t(r);
		if (t >= 0)
			return uint8_t(t >> r->shift);
		if (t == -1)
			return 0xff;
		if (r->timer_irq_asserted)
			irq_clear(r, which);
		return uint8_t(restart_expired(r, which, t));
	}
	default:
	{
		uint8_t result = 0;
		const int t = timer_t(r);
		if (t < 0)
		{
			result |= 0x80;
			if (t < -1)
			{
				irq_clear(r, which);
				restart_expired(r, which, t);
			}
		}
		if (r->pa7_flag)
		{
			result |= 0x40;
			r->pa7_flag = 0;
			if (t != -1)
				irq_clear(r, which);
		}
		return result;
	}
	}
}

void r6532_write(int which, offs_t offset, uint8_t data)
{
	r6532 *r = find_riot(which);
	if (r == nullptr)
		return;
	if (!(offset & 4))
	{
		switch (offset & 3)
		{
		case 0:
			r->out_a = data;
			if (r->ddr_a)
			{
				const uint8_t value = uint8_t((data & r->ddr_a) | ~r->ddr_a);
				if (r->intf->out_a_func != nullptr)
					r->intf->out_a_func(0, value);
				else
					logerror("6532RIOT chip #%d: Port A is being written to but has no handler.  PC: %08X - %02X\n", which, chip_log_pc(), value);
				pa7_check(r, which);
			}
			break;
		case 1:
			r->ddr_a = data;
			pa7_check(r, which);
			break;
		case 2:
			r->out_b = data;
			if (r->ddr_b)
			{
				const uint8_t value = uint8_t((data & r->ddr_b) | ~r->ddr_b);
				if (r->intf->out_b_func != nullptr)
					r->intf->out_b_func(0, value);
				else
					logerror("6532RIOT chip #%d: Port B is being written to but has no handler.  PC: %08X - %02X\n", which, chip_log_pc(), value);
			}
			break;
		default:
			r->ddr_b = data;
			break;
		}
	}
	else if (offset & 0x10)
	{
		static const int shifts[4] = { 0, 3, 6, 10 };
		r->shift = shifts[offset & 3];
		r->timer_irq_enable = offset & 8;
		start_timer(r, which, data);
	}
	else
	{
		r->pa7_edge = (offset & 1) ? 0x80 : 0x00;
		r->pa7_irq_enable = (offset >> 1) & 1;
	}
}

void r6532_set_input_a(int which, uint8_t data)
{
	if (r6532 *r = find_riot(which))
	{
		r->in_a = data;
		pa7_check(r, which);
	}
}

void r6532_set_input_b(int which, uint8_t data)
{
	if (r6532 *r = find_riot(which))
		r->in_b = data;
}

static uint8_t stored(int which, uint8_t r6532::*field)
{
	return (which >= 0 && which < MAX_R6532) ? riots[which].*field : 0;
}

#define R6532_HANDLERS(n) \
	READ8_HANDLER(r6532_##n##_r) { return r6532_read(n, offset); } \
	WRITE8_HANDLER(r6532_##n##_w) { r6532_write(n, offset, data); } \
	READ8_HANDLER(r6532_##n##_porta_r) { (void)offset; return stored(n, &r6532::in_a); } \
	READ8_HANDLER(r6532_##n##_portb_r) { (void)offset; return stored(n, &r6532::in_b); } \
	WRITE8_HANDLER(r6532_##n##_porta_w) { (void)offset; r6532_set_input_a(n, data); } \
	WRITE8_HANDLER(r6532_##n##_portb_w) { (void)offset; r6532_set_input_b(n, data); }
R6532_HANDLERS(0) R6532_HANDLERS(1) R6532_HANDLERS(2) R6532_HANDLERS(3)
R6532_HANDLERS(4) R6532_HANDLERS(5) R6532_HANDLERS(6) R6532_HANDLERS(7)
