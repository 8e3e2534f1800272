// Timers: every delayed or periodic event of the emulated machine, kept in one list
// sorted by expiry time and fired when the scheduler advances the global time.
#pragma once

#include <cstdint>

#include "attotime.h"

struct running_machine;

typedef void (*timer_callback)(running_machine *machine, void *ptr, int32_t param);

constexpr int MAX_TIMERS = 256;

// One record of the fixed pool.
struct timer
{
	timer *next;
	timer *prev;
	timer_callback callback;
	int32_t param;
	void *ptr;
	const char *file;          // allocation site
	int32_t line;
	const char *name;          // the callback's name; keys a permanent timer's save state
	uint8_t enabled;
	uint8_t temporary;         // made by timer_set_oneshot: not saved, freed once fired
	attotime period;           // zero or never: one-shot
	attotime start;
	attotime expire;
};

void timer_system_init(running_machine *machine);

// Permanent timers: saved in save states, removed with the tracking level they were made in.
timer *timer_alloc(timer_callback callback, void *ptr, const char *file, int line, const char *name);
void timer_pulse(attotime period, void *ptr, int32_t param, timer_callback callback, const char *file, int line, const char *name);
// A temporary timer that fires once after the duration and then goes back to the pool.
void timer_set_oneshot(attotime duration, void *ptr, int32_t param, timer_callback callback, const char *file, int line, const char *name);

void timer_adjust(timer *which, attotime duration, int32_t param, attotime period);
void timer_reset(timer *which, attotime duration);
int timer_enable(timer *which, int enable);
int timer_enabled(timer *which);
int32_t timer_get_param(timer *which);
void *timer_get_ptr(timer *which);
void timer_remove(timer *which);

attotime timer_timeelapsed(timer *which);
attotime timer_timeleft(timer *which);
attotime timer_starttime(timer *which);
attotime timer_firetime(timer *which);

// Current emulated time: the firing time inside a callback, the active CPU's local
// time while a CPU is active, else the global base time.
attotime timer_get_time();
// The earliest time at which a timer can fire: where the scheduler ends its slice.
attotime timer_head_expire();
// Makes newbase the global time and fires every timer due by then.
void timer_advance_to(attotime newbase);

int timer_count_anonymous();
void timer_log_all();
