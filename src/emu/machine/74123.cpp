// TTL 74123 retriggerable monostable.
//
// The pulse is a timer armed for the pulse length; it runs while the time left is
// positive. A trigger while it runs restarts it only once 220 x C seconds have passed
// since its last start. A falling /CLR edge ends a running pulse, as on the chip.
#include "74123.h"

#include <cmath>
#include <cstdint>

#include "chiputil.h"
#include "kivo.h"
#include "state.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/machine/74123";

namespace {

struct ttl74123
{
	const TTL74123_interface *intf;
	int which;
	uint8_t A, B, clear;
	timer *pulse;
};

ttl74123 chips[MAX_TTL74123];

ttl74123 *find_chip(int which)
{
	return (which >= 0 && which < MAX_TTL74123 && chips[which].intf != nullptr) ? &chips[which] : nullptr;
}

[[noreturn]] void config_error(const char *message, int line)
{
	fatalerror("Fatal error: %s (%s:%d)", message, SOURCE_FILE, line);
}

// Out-of-range lengths (a zero resistor gives an infinite one) are clamped rather than
// converted past what the integers hold.
attotime seconds_to_time(double seconds)
{
	if (!(seconds > 0.0))
		return ATTOTIME_ZERO;
	if (seconds >= double(ATTOTIME_MAX_SECONDS))
		return ATTOTIME_NEVER;
	const double whole = std::floor(seconds);
	return attotime{ int32_t(whole), attoseconds_t((seconds - whole) * 1e18) };
}

attotime pulse_duration(const ttl74123 *chip)
{
	const double r = chip->intf->res, c = chip->intf->cap;
	switch (chip->intf->connection_type)
	{
		case TTL74123_NOT_GROUNDED_NO_DIODE: return seconds_to_time(0.28 * r * c * (1.0 + 0.7 / r));
		case TTL74123_NOT_GROUNDED_DIODE:    return seconds_to_time(0.25 * r * c * (1.0 + 0.7 / r));
		default:                             return seconds_to_time(c < 1e-7 ? 0.32 * r * c : 0.33 * r * c);
	}
}

bool pulse_running(ttl74123 *chip)
{
	const attotime left = timer_timeleft(chip->pulse);
	return attotime_compare(left, ATTOTIME_ZERO) > 0 && attotime_compare(left, ATTOTIME_NEVER) != 0;
}

void clear_callback(running_machine *, void *ptr, int32_t)
{
	ttl74123 *chip = static_cast<ttl74123 *>(ptr);
	chip->intf->output_changed_cb(0);
}

void start_pulse(ttl74123 *chip)
{
	const attotime duration = pulse_duration(chip);
	if (pulse_running(chip))
	{
		const attotime min_gap = seconds_to_time(220.0 * chip->intf->cap);
		if (attotime_compare(timer_timeelapsed(chip->pulse), min_gap) >= 0)
			timer_adjust(chip->pulse, duration, 0, ATTOTIME_ZERO);
		return;
	}
	timer_adjust(chip->pulse, duration, 0, ATTOTIME_ZERO);
	chip->intf->output_changed_cb(1);
}

// The run's timers go with it: a later run configures its chips afresh.
void ttl74123_exit(running_machine *)
{
	for (ttl74123 &chip : chips)
		chip = ttl74123{};
}

} // namespace

void TTL74123_config(int which, const TTL74123_interface *intf)
{
	if (which < 0 || which >= MAX_TTL74123)
		config_error("Exceeded maximum number of 74123 chips", __LINE__);
	if (intf == nullptr)
		config_error("No interface specified", __LINE__);
	if (intf->connection_type == TTL74123_GROUNDED && intf->cap < 1e-8)
		config_error("Only capacitors >= 0.01uF supported for GROUNDED type", __LINE__);
	if (intf->cap < 1e-9)
		config_error("Only capacitors >= 1000pF supported ", __LINE__);

	chip_clear_at_exit(ttl74123_exit);
	ttl74123 *chip = &chips[which];
	chip->intf = intf;
	chip->which = which;
	chip->pulse = timer_alloc(clear_callback, chip, SOURCE_FILE, __LINE__, "clear_callback");
	chip->A = uint8_t(intf->A);
	chip->B = uint8_t(intf->B);
	chip->clear = uint8_t(intf->clear);
	state_save_register_memory("TTL74123", which, "chip->A", &chip->A, 1, 1);
	state_save_register_memory("TTL74123", which, "chip->B", &chip->B, 1, 1);
	state_save_register_memory("TTL74123", which, "chip->clear", &chip->clear, 1, 1);
}

void TTL74123_A_w(int which, int data)
{
	ttl74123 *chip = find_chip(which);
	if (chip == nullptr)
		return;
	if (!data && chip->A && chip->B && chip->clear)
		start_pulse(chip);
	chip->A = uint8_t(data);
}

void TTL74123_B_w(int which, int data)
{
	ttl74123 *chip = find_chip(which);
	if (chip == nullptr)
		return;
	if (data && !chip->B && !chip->A && chip->clear)
		start_pulse(chip);
	chip->B = uint8_t(data);
}

void TTL74123_clear_w(int which, int data)
{
	ttl74123 *chip = find_chip(which);
	if (chip == nullptr)
		return;
	if (!data && chip->clear && pulse_running(chip))
	{
		timer_adjust(chip->pulse, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
		chip->intf->output_changed_cb(0);
	}
	chip->clear = uint8_t(data);
}

void TTL74123_update(int which)
{
	if (ttl74123 *chip = find_chip(which))
		chip->intf->output_changed_cb(pulse_running(chip) ? 1 : 0);
}
