// Ticket dispenser: the motor and the sensor share bit 7.
#include "ticket.h"

#include <cstdint>

#include "kivo.h"
#include "machine/chiputil.h"
#include "machine/generic.h"
#include "state.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/kivo/machine/ticket";

namespace {

constexpr uint8_t active_bit = 0x80;
int time_msec;
uint8_t motoron;
uint8_t ticketdispensed;
uint8_t ticketnotdispensed;

struct dispenser
{
	uint8_t status;
	uint8_t power;
	timer *motor;
};

dispenser dispensers[2];

attotime motor_period()
{
	return attotime{ time_msec / 1000, attoseconds_t(time_msec % 1000) * (ATTOS_PER_SECOND / 1000) };
}

void ticket_dispenser_toggle(running_machine *, void *ptr, int32_t)
{
	dispenser *d = static_cast<dispenser *>(ptr);
	if (d->power)
	{
		d->status ^= active_bit;
		timer_adjust(d->motor, motor_period(), 0, ATTOTIME_ZERO);
	}
	if (d->status == ticketdispensed)
	{
		set_led_status(2, 1);
		dispensed_tickets++;
	}
	else
		set_led_status(2, 0);
}

void motor_w(dispenser *d, uint8_t data)
{
	if (d->motor == nullptr)
		return;
	if ((data & active_bit) == motoron)
	{
		if (!d->power)
		{
			timer_adjust(d->motor, motor_period(), 0, ATTOTIME_ZERO);
			d->power = 1;
			d->status = ticketnotdispensed;
		}
	}
	else if (d->power)
	{
		timer_adjust(d->motor, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
		set_led_status(2, 0);
		d->power = 0;
	}
}

void ticket_exit(running_machine *)
{
	for (dispenser &d : dispensers)
		d.motor = nullptr;
}

} // namespace

void ticket_dispenser_init(int motordelay, int motoractivehigh, int statusactivehigh)
{
	time_msec = motordelay > 0 ? motordelay : 0;
	motoron = motoractivehigh ? active_bit : 0;
	ticketdispensed = statusactivehigh ? active_bit : 0;
	ticketnotdispensed = ticketdispensed ^ active_bit;
	dispensed_tickets = 0;
	chip_clear_at_exit(ticket_exit);
	for (int i = 0; i < 2; i++)
	{
		dispenser &d = dispensers[i];
		d.status = ticketnotdispensed;
		d.power = 0;
		d.motor = timer_alloc(ticket_dispenser_toggle, &d, SOURCE_FILE, __LINE__, "ticket_dispenser_toggle");
		state_save_register_memory("ticket", i, "dispenser[i].status", &d.status, 1, 1);
		state_save_register_memory("ticket", i, "dispenser[i].power", &d.power, 1, 1);
	}
}

READ8_HANDLER(ticket_dispenser_0_r) { (void)offset; return dispensers[0].status; }
READ8_HANDLER(ticket_dispenser_1_r) { (void)offset; return dispensers[1].status; }
READ8_HANDLER(ticket_dispenser_r) { return ticket_dispenser_0_r(offset); }
WRITE8_HANDLER(ticket_dispenser_0_w) { (void)offset; motor_w(&dispensers[0], data); }
WRITE8_HANDLER(ticket_dispenser_1_w) { (void)offset; motor_w(&dispensers[1], data); }
WRITE8_HANDLER(ticket_dispenser_w) { ticket_dispenser_0_w(offset, data); }
