// CPU scheduler: runs every CPU up to the next timer in timeslices, with suspension,
// triggers, spins and yields, clocks and interleave boosts; and the per-frame work that
// runs from its timers: vertical-blank and timed interrupts, frames and watchdogs.
#pragma once

#include <cstdint>

#include "attotime.h"

struct running_machine;
struct timer;

// Suspend reasons.
constexpr int SUSPEND_HALT_LINE = 0x01;     // the halt input line
constexpr int SUSPEND_RESET_LINE = 0x02;    // the reset input line, and until the first reset
constexpr int SUSPEND_STALL = 0x04;         // stalled until another CPU releases it
constexpr int SUSPEND_TRIGGER = 0x08;       // spinning or yielding until a trigger
constexpr int SUSPEND_DISABLED = 0x10;      // disabled by its configuration or a driver
constexpr int SUSPEND_ANY = -1;

// Reasons that also hold back a CPU's vertical-blank and timed interrupts.
constexpr int SUSPEND_BLOCKS_INTERRUPTS = SUSPEND_HALT_LINE | SUSPEND_RESET_LINE | SUSPEND_DISABLED;

// Trigger numbers of the core; drivers use positive numbers of their own.
constexpr int TRIGGER_END_OF_SLICE = -1000;
constexpr int TRIGGER_INTERRUPT_BASE = -2000;   // + CPU number
constexpr int TRIGGER_TIMED_BASE = -4000;       // + 0..255, handed out by cpu_spinuntil_time

// Watchdog modes of the counter (positive values count vertical blanks).
constexpr int WATCHDOG_NONE = -1;
constexpr int WATCHDOG_DISABLED = -2;
constexpr int WATCHDOG_TIMED = -3;
constexpr int WATCHDOG_UNSET = -4;
constexpr int WATCHDOG_ARMING = -5;

// Per-CPU scheduling state.
struct cpu_exec_state
{
	uint8_t suspend;             // reasons in force during the current slice
	uint8_t nextsuspend;         // reasons from the next slice boundary on
	uint8_t eatcycles;           // while suspended, time still passes as if it ran
	uint8_t nexteatcycles;
	int32_t trigger;             // trigger waited for, 0 none
	int32_t iloops;              // vertical-blank interrupts still to come this frame
	uint64_t totalcycles;        // since the last reset
	attotime localtime;
	int32_t clock;
	double clockscale;
	int32_t vblankint_countdown;
	int32_t vblankint_reload;    // ticks between two vertical-blank interrupts, -1 none
	timer *vblankint_mark_timer; // restarted at each vertical-blank interrupt
	timer *periodic_int_timer;
	attotime periodic_int_period;
};

/***************************************************************************
    LIFECYCLE AND MAIN LOOP
***************************************************************************/

void cpu_scheduler_init(running_machine *machine);
void cpu_scheduler_reset(running_machine *machine);
void cpu_scheduler_exit(running_machine *machine);
void cpu_run_timeslice();

/***************************************************************************
    SUSPENSION AND TRIGGERS
***************************************************************************/

void cpunum_suspend(int cpunum, int reason, int eatcycles);
void cpunum_resume(int cpunum, int reason);
int cpunum_is_suspended(int cpunum, int reason);

void cpu_yielduntil_trigger(int trigger);
void cpu_yield();
void cpu_spinuntil_trigger(int trigger);
void cpu_spin();
void cpu_spinuntil_int();
void cpu_spinuntil_time(attotime duration);
void cpunum_spinuntil_trigger(int cpunum, int trigger);

void cpu_trigger(int trigger);
void cpu_triggerint(int cpunum);
void cpu_triggertime(attotime duration, int trigger);
void cpu_triggertime_callback(running_machine *machine, void *ptr, int32_t param);
void cpu_timeslicecallback(running_machine *machine, void *ptr, int32_t param);
void activecpu_abort_timeslice();

/***************************************************************************
    CYCLES, CLOCKS AND TIME
***************************************************************************/

int cycles_currently_ran();
void activecpu_eat_cycles(int cycles);
uint32_t activecpu_gettotalcycles();
uint64_t activecpu_gettotalcycles64();
uint32_t cpunum_gettotalcycles(int cpunum);
uint64_t cpunum_gettotalcycles64(int cpunum);
attotime cpunum_get_localtime(int cpunum);
int cpunum_get_clock(int cpunum);
void cpunum_set_clock(int cpunum, int clock);
double cpunum_get_clockscale(int cpunum);
void cpunum_set_clockscale(int cpunum, double clockscale);

// The time a number of cycles takes at a CPU's current clock (zero while its clock is
// stopped): of a given CPU, of the active CPU, of the executing CPU.
attotime cycles_to_attotime(int cpunum, uint64_t cycles);
attotime activecpu_cycles_to_attotime(uint64_t cycles);
attotime cpu_cycles_to_attotime(uint64_t cycles);
// The whole cycles of the executing CPU in a time, truncated.
uint64_t cpu_attotime_to_cycles(attotime duration);

void begin_interleave_boost(attotime timeslice, attotime boost_duration);
void end_interleave_boost(running_machine *machine, void *ptr, int32_t param);

/***************************************************************************
    INTERRUPT TIMING AND WATCHDOGS
***************************************************************************/

void compute_vblank_tick_timing();
void cpu_vblankcallback(running_machine *machine, void *ptr, int32_t param);
void cpu_firstvblankcallback(running_machine *machine, void *ptr, int32_t param);
void cpu_updatecallback(running_machine *machine, void *ptr, int32_t param);
void cpu_timedintcallback(running_machine *machine, void *ptr, int32_t param);

// Restarted at the start of every video frame: timer_starttime gives the frame's start.
extern timer *cpu_frame_timer;

int cpu_getiloops();
int cpu_in_vblank();
int cpu_getframecount();
int cpu_scale_by_frame_elapsed(int scale);

void watchdog_reset();
void watchdog_enable(int enable);
void watchdog_callback(running_machine *machine, void *ptr, int32_t param);
