// CPU scheduler: timeslices up to the next timer, suspension and triggers, clocks and
// interleave boosts; and the work that runs from its timers once per frame or period:
// vertical-blank and timed interrupts, the frame counter and the watchdog.
#include "cpuexec.h"

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "cpuint.h"
#include "cpuintrf.h"
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "mconfig.h"
#include "state.h"
#include "timer.h"
#include "video.h"

static const char SOURCE_FILE[] = "src/emu/cpuexec";

/***************************************************************************
    MODULE STATE
***************************************************************************/

static cpu_exec_state cpu[MAX_CPU];

// Rates of each CPU from clock x clockscale; both 0 while its clock is stopped.
static uint32_t cpu_cycles_per_second[MAX_CPU];
static attoseconds_t cpu_attos_per_cycle[MAX_CPU];

// The executing CPU's current slice.
static int32_t cycles_requested;
static int32_t cycles_withdrawn;

static attotime min_quantum;
static timer *slice_timer;
static attotime slice_period;
static timer *boost_timer;
static timer *boost_end_timer;
static int spin_trigger_index;

// Frames, vertical blanks and the watchdog.
static uint8_t vblank;
static int32_t current_frame;
static int32_t watchdog_counter;
static int32_t vblank_countdown;
static int32_t vblank_ticks_per_frame;
static attotime frame_period;
static attotime vblank_tick_period;
static timer *vblank_tick_timer;
static timer *vblank_end_timer;
// restarted at the start of every frame: its start time is the frame's
timer *cpu_frame_timer;
static timer *watchdog_time_timer;

/***************************************************************************
    CHECKS
***************************************************************************/

#define VERIFY_CPUNUM(name) \
	do { if (cpunum < 0 || cpunum >= cpu_gettotalcpu()) fatalerror("Fatal error: %s (%s:%d)", name "() called for invalid cpu num!", SOURCE_FILE, __LINE__); } while (0)

#define VERIFY_EXECUTINGCPU(name) \
	do { if (cpu_getexecutingcpu() < 0) fatalerror("Fatal error: %s (%s:%d)", name "() called with no executing cpu!", SOURCE_FILE, __LINE__); } while (0)

#define VERIFY_ACTIVECPU(name) \
	do { if (cpu_getactivecpu() < 0) fatalerror("Fatal error: %s (%s:%d)", name "() called with no active cpu!", SOURCE_FILE, __LINE__); } while (0)

static const machine_config *current_config()
{
	return current_machine->config;
}

/***************************************************************************
    RATES AND CONVERSIONS
***************************************************************************/

static void update_clock_information(int cpunum)
{
	// a clock below 1 Hz (0 included) stops the CPU instead of dividing by zero
	double frequency = double(cpu[cpunum].clock) * cpu[cpunum].clockscale;
	if (!(frequency >= 1.0))
	{
		cpu_cycles_per_second[cpunum] = 0;
		cpu_attos_per_cycle[cpunum] = 0;
		return;
	}
	cpu_cycles_per_second[cpunum] = (frequency >= 4294967295.0) ? 0xffffffffu : uint32_t(frequency);
	cpu_attos_per_cycle[cpunum] = attoseconds_t(double(ATTOS_PER_SECOND) / frequency);
}

static bool clock_stopped(int cpunum)
{
	return cpu_cycles_per_second[cpunum] == 0 || cpu_attos_per_cycle[cpunum] == 0;
}

static attotime cycles_to_time(int cpunum, uint64_t cycles)
{
	if (clock_stopped(cpunum))
		return ATTOTIME_ZERO;
	uint32_t rate = cpu_cycles_per_second[cpunum];
	// a count longer than any time there is takes for ever
	if (cycles / rate >= uint64_t(ATTOTIME_MAX_SECONDS))
		return ATTOTIME_NEVER;
	attotime result;
	result.seconds = int32_t(cycles / rate);
	result.attoseconds = attoseconds_t(cycles % rate) * cpu_attos_per_cycle[cpunum];
	return result;
}

static int32_t time_to_cycles(int cpunum, attotime duration)
{
	if (clock_stopped(cpunum))
		return 0;
	int64_t cycles = int64_t(duration.seconds) * cpu_cycles_per_second[cpunum] + duration.attoseconds / cpu_attos_per_cycle[cpunum];
	// a CPU far behind (or a slice that never ends) asks for as much as fits, not for
	// a count that wrapped round
	if (cycles > INT32_MAX)
		return INT32_MAX;
	if (cycles < INT32_MIN)
		return INT32_MIN;
	return int32_t(cycles);
}

attotime cycles_to_attotime(int cpunum, uint64_t cycles)
{
	VERIFY_CPUNUM("cycles_to_attotime");
	return cycles_to_time(cpunum, cycles);
}

attotime activecpu_cycles_to_attotime(uint64_t cycles)
{
	VERIFY_ACTIVECPU("activecpu_cycles_to_attotime");
	return cycles_to_time(cpu_getactivecpu(), cycles);
}

attotime cpu_cycles_to_attotime(uint64_t cycles)
{
	VERIFY_EXECUTINGCPU("cpu_cycles_to_attotime");
	return cycles_to_time(cpu_getexecutingcpu(), cycles);
}

uint64_t cpu_attotime_to_cycles(attotime duration)
{
	VERIFY_EXECUTINGCPU("cpu_attotime_to_cycles");
	const int cpunum = cpu_getexecutingcpu();
	// a stopped clock runs no cycles; no time before now has any
	if (clock_stopped(cpunum) || duration.seconds < 0 || (duration.seconds == 0 && duration.attoseconds <= 0))
		return 0;
	return uint64_t(duration.seconds) * cpu_cycles_per_second[cpunum] + uint64_t(duration.attoseconds / cpu_attos_per_cycle[cpunum]);
}

static void compute_min_quantum()
{
	int total = cpu_gettotalcpu();
	attoseconds_t quantum = ATTOS_PER_SECOND - 1;
	attoseconds_t smallest = (total > 0) ? cpu_attos_per_cycle[0] : 0;

	for (int cpunum = 1; cpunum < total; cpunum++)
	{
		attoseconds_t period = cpu_attos_per_cycle[cpunum];
		if (period == 0)
			continue;   // a stopped clock has no cycle time
		if (smallest == 0 || period < smallest)
		{
			if (smallest != 0)
				quantum = smallest;
			smallest = period;
		}
		else if (period < quantum)
			quantum = period;
	}
	if (quantum == ATTOS_PER_SECOND - 1 && smallest != 0)
		quantum = smallest;

	min_quantum.seconds = 0;
	min_quantum.attoseconds = quantum;
}

static attotime attoseconds_to_time(attoseconds_t attoseconds)
{
	attotime result;
	result.seconds = int32_t(attoseconds / ATTOS_PER_SECOND);
	result.attoseconds = attoseconds % ATTOS_PER_SECOND;
	return result;
}

/***************************************************************************
    INITIALISATION, RESET AND EXIT
***************************************************************************/

static void register_cpu_state(int cpunum, uint32_t interrupts_per_frame)
{
	state_save_register_item("cpu", cpunum, cpu[cpunum].suspend);
	state_save_register_item("cpu", cpunum, cpu[cpunum].nextsuspend);
	state_save_register_item("cpu", cpunum, cpu[cpunum].eatcycles);
	state_save_register_item("cpu", cpunum, cpu[cpunum].nexteatcycles);
	state_save_register_item("cpu", cpunum, cpu[cpunum].trigger);
	state_save_register_item("cpu", cpunum, cpu[cpunum].iloops);
	state_save_register_item("cpu", cpunum, cpu[cpunum].totalcycles);
	state_save_register_item("cpu", cpunum, cpu[cpunum].localtime.seconds);
	state_save_register_item("cpu", cpunum, cpu[cpunum].localtime.attoseconds);
	state_save_register_item("cpu", cpunum, cpu[cpunum].clock);
	state_save_register_item("cpu", cpunum, cpu[cpunum].clockscale);
	state_save_register_item("cpu", cpunum, cpu[cpunum].vblankint_countdown);
	state_save_register_time_limits(&cpu[cpunum].localtime);
	state_save_register_limits(&cpu[cpunum].clock, 0, INT32_MAX);
	state_save_register_limits(&cpu[cpunum].clockscale, 0.0, DBL_MAX);
	// counted down once per interrupt from the frame's count less one (-1 when disabled)
	state_save_register_int_limits(&cpu[cpunum].iloops, 1, -int64_t(interrupts_per_frame) - 1, int64_t(interrupts_per_frame));
}

// Loaded countdowns lie within a frame: any other would never reach 0, and the frames
// (or a CPU's vertical-blank interrupts) would stop.
static const char *countdowns_check_before_load(void *)
{
	int32_t countdown = state_save_loaded(&vblank_countdown);
	if (countdown < 1 || countdown > vblank_ticks_per_frame)
		return "the vertical-blank countdown lies outside a frame";
	int total = cpu_gettotalcpu();
	for (int cpunum = 0; cpunum < total; cpunum++)
	{
		const cpu_exec_state *exec = &cpu[cpunum];
		int32_t cpucountdown = state_save_loaded(&exec->vblankint_countdown);
		if (exec->vblankint_reload != -1 && (cpucountdown < 1 || cpucountdown > exec->vblankint_reload))
			return "a CPU's vertical-blank interrupt countdown lies outside a frame";
	}
	return nullptr;
}

// The rates follow the restored clocks and scales.
static void clocks_after_load()
{
	int total = cpu_gettotalcpu();
	for (int cpunum = 0; cpunum < total; cpunum++)
		update_clock_information(cpunum);
	compute_min_quantum();
}

void cpu_scheduler_init(running_machine *machine)
{
	const machine_config *config = machine->config;
	screen_state *screen = &machine->screens[0];

	// derive the vertical-blank duration from the visible area when none was given
	if (screen->vblank == 0 && !screen->oldstyle_vblank_supplied && screen->height > 0)
		screen->vblank = (screen->refresh / screen->height) * (screen->height - (screen->visarea.max_y - screen->visarea.min_y + 1));

	// nothing of a previous run's frame survives into this one
	vblank = 0;
	current_frame = 0;
	vblank_ticks_per_frame = 0;
	vblank_tick_timer = timer_alloc(cpu_vblankcallback, nullptr, SOURCE_FILE, __LINE__, "cpu_vblankcallback");
	cpu_frame_timer = timer_alloc(nullptr, nullptr, SOURCE_FILE, __LINE__, "NULL");
	compute_vblank_tick_timing();

	vblank_end_timer = nullptr;
	watchdog_time_timer = nullptr;
	spin_trigger_index = 0;
	memset(cpu, 0, sizeof(cpu));
	memset(cpu_cycles_per_second, 0, sizeof(cpu_cycles_per_second));
	memset(cpu_attos_per_cycle, 0, sizeof(cpu_attos_per_cycle));

	for (int cpunum = 0; cpunum < MAX_CPU; cpunum++)
	{
		const cpu_config *cpuconf = &config->cpu[cpunum];
		if (cpuconf->type == CPU_DUMMY)
			break;

		cpu_exec_state *exec = &cpu[cpunum];
		memset(exec, 0, sizeof(*exec));
		exec->suspend = SUSPEND_RESET_LINE;
		exec->localtime = ATTOTIME_ZERO;
		exec->clock = int32_t(cpuconf->clock);
		exec->clockscale = 1.0;
		update_clock_information(cpunum);
		register_cpu_state(cpunum, cpuconf->vblank_interrupts_per_frame);

		// the core registers its own state under the CPU's tag
		state_save_tag_push(cpunum + 1);
		int items_before = state_save_tag_item_count();
		if (cpuintrf_start_cpu(cpunum, int(cpuconf->type), exec->clock, cpuconf->core_config, standard_ack_callback[cpunum]) != 0)
			fatalerror("Unable to initialize CPU #%d (%s)", cpunum, cputype_get_info_string(int(cpuconf->type), CPUINFO_STR_NAME));
		if (state_save_tag_item_count() == items_before)
		{
			const char *name = cputype_get_info_string(int(cpuconf->type), CPUINFO_STR_NAME);
			logerror("CPU #%d (%s) did not register any state to save!\n", cpunum, name);
			if (machine->driver != nullptr && (machine->driver->flags & DRIVER_SAVE_SUPPORTED))
				fatalerror("CPU #%d (%s) did not register any state to save!", cpunum, name);
		}
		state_save_tag_pop();
	}

	add_reset_callback(machine, cpu_scheduler_reset);
	add_exit_callback(machine, cpu_scheduler_exit);
	compute_min_quantum();

	state_save_tag_push(0);
	state_save_register_item("cpu", 0, vblank);
	state_save_register_item("cpu", 0, current_frame);
	state_save_register_item("cpu", 0, watchdog_counter);
	state_save_register_item("cpu", 0, vblank_countdown);
	state_save_register_postload(clocks_after_load);
	state_save_register_check(countdowns_check_before_load, nullptr);
	state_save_tag_pop();
}

static void begin_frame_vblank();

// Vertical-blank ticks, timed interrupts, the first vertical blank and the watchdog.
static void setup_interrupt_timing(running_machine *machine)
{
	const machine_config *config = machine->config;
	int total = cpu_gettotalcpu();

	// ticks per frame: the least common multiple of the CPUs' interrupts per frame
	int most = 1;
	for (int cpunum = 0; cpunum < total; cpunum++)
		if (int(config->cpu[cpunum].vblank_interrupts_per_frame) > most)
			most = int(config->cpu[cpunum].vblank_interrupts_per_frame);
	int ticks = most;
	for (;;)
	{
		bool fits = true;
		for (int cpunum = 0; cpunum < total; cpunum++)
		{
			int ipf = int(config->cpu[cpunum].vblank_interrupts_per_frame);
			if (ipf > 0 && ticks % ipf != 0)
				fits = false;
		}
		if (fits)
			break;
		ticks += most;
	}
	vblank_ticks_per_frame = ticks;

	for (int cpunum = 0; cpunum < total; cpunum++)
	{
		int ipf = int(config->cpu[cpunum].vblank_interrupts_per_frame);
		cpu[cpunum].vblankint_countdown = cpu[cpunum].vblankint_reload = (ipf > 0) ? ticks / ipf : -1;
	}

	vblank_tick_period.seconds = 0;
	vblank_tick_period.attoseconds = machine->screens[0].refresh / ticks;
	vblank_countdown = ticks;
	vblank_end_timer = timer_alloc(cpu_updatecallback, nullptr, SOURCE_FILE, __LINE__, "cpu_updatecallback");

	for (int cpunum = 0; cpunum < total; cpunum++)
	{
		cpu[cpunum].vblankint_mark_timer = timer_alloc(nullptr, nullptr, SOURCE_FILE, __LINE__, "NULL");
		cpu[cpunum].periodic_int_timer = nullptr;
		if (config->cpu[cpunum].timed_interrupt_period != 0)
		{
			cpu[cpunum].periodic_int_period = attoseconds_to_time(config->cpu[cpunum].timed_interrupt_period);
			cpu[cpunum].periodic_int_timer = timer_alloc(cpu_timedintcallback, nullptr, SOURCE_FILE, __LINE__, "cpu_timedintcallback");
			timer_adjust(cpu[cpunum].periodic_int_timer, cpu[cpunum].periodic_int_period, cpunum, cpu[cpunum].periodic_int_period);
		}
	}

	// the tick timer of the previous reset would fire beside the new first tick (two
	// vertical blanks at one instant): the first tick restarts it
	timer_enable(vblank_tick_timer, 0);

	// the first tick falls one vertical-blank duration before the end of the first tick
	// period; ticks already past run now, without interrupts
	attoseconds_t first = vblank_tick_period.attoseconds - machine->screens[0].vblank;
	while (first < 0 && vblank_tick_period.attoseconds > 0)
	{
		cpu_vblankcallback(machine, nullptr, -1);
		first += vblank_tick_period.attoseconds;
	}
	if (first < 0)
		first = 0;
	timer_set_oneshot(attoseconds_to_time(first), nullptr, 0, cpu_firstvblankcallback, SOURCE_FILE, __LINE__, "cpu_firstvblankcallback");

	timer_adjust(cpu_frame_timer, ATTOTIME_NEVER, 0, ATTOTIME_NEVER);

	watchdog_counter = WATCHDOG_UNSET;
	watchdog_time_timer = nullptr;
	if (config->watchdog_vblank_count != 0)
		watchdog_counter = int32_t(config->watchdog_vblank_count);
	else if (attotime_compare(config->watchdog_time, ATTOTIME_ZERO) != 0)
	{
		watchdog_time_timer = timer_alloc(watchdog_callback, nullptr, SOURCE_FILE, __LINE__, "watchdog_callback");
		timer_adjust(watchdog_time_timer, config->watchdog_time, 0, ATTOTIME_ZERO);
		watchdog_counter = WATCHDOG_TIMED;
	}
	else
		watchdog_counter = WATCHDOG_NONE;
}

void cpu_scheduler_reset(running_machine *machine)
{
	const machine_config *config = machine->config;
	int total = cpu_gettotalcpu();

	int interleave = (config->interleave > 0) ? int(config->interleave) : 1;
	slice_period.seconds = 0;
	slice_period.attoseconds = machine->screens[0].refresh / interleave;
	slice_timer = timer_alloc(cpu_timeslicecallback, nullptr, SOURCE_FILE, __LINE__, "cpu_timeslicecallback");
	timer_adjust(slice_timer, slice_period, 0, slice_period);

	boost_timer = timer_alloc(nullptr, nullptr, SOURCE_FILE, __LINE__, "NULL");
	boost_end_timer = timer_alloc(end_interleave_boost, nullptr, SOURCE_FILE, __LINE__, "end_interleave_boost");

	setup_interrupt_timing(machine);

	for (int cpunum = 0; cpunum < total; cpunum++)
	{
		if (config->cpu[cpunum].flags & CPU_DISABLE)
			cpunum_suspend(cpunum, SUSPEND_DISABLED, 1);
		else
			cpunum_resume(cpunum, SUSPEND_ANY);
		cpu[cpunum].totalcycles = 0;
		cpunum_reset(cpunum);
	}

	begin_frame_vblank();
	vblank = 0;
	current_frame = 0;
}

void cpu_scheduler_exit(running_machine *machine)
{
	(void)machine;
	int total = cpu_gettotalcpu();
	for (int cpunum = 0; cpunum < total; cpunum++)
		cpuintrf_stop_cpu(cpunum);
}

/***************************************************************************
    TIMESLICES
***************************************************************************/

void cpu_run_timeslice()
{
	attotime target = timer_head_expire();
	attotime base = timer_get_time();
	int total = cpu_gettotalcpu();

	for (int cpunum = 0; cpunum < total; cpunum++)
	{
		cpu[cpunum].suspend = cpu[cpunum].nextsuspend;
		cpu[cpunum].eatcycles = cpu[cpunum].nexteatcycles;
	}

	for (int cpunum = 0; cpunum < total; cpunum++)
	{
		cpu_exec_state *exec = &cpu[cpunum];
		if (exec->suspend != 0)
			continue;

		cycles_requested = time_to_cycles(cpunum, attotime_sub(target, exec->localtime));
		if (cycles_requested > 0)
		{
			cycles_withdrawn = 0;
			int32_t ran = cpunum_execute(cpunum, cycles_requested);
			ran -= cycles_withdrawn;

			exec->totalcycles += int64_t(ran);
			exec->localtime = attotime_add(exec->localtime, cycles_to_time(cpunum, uint64_t(int64_t(ran))));

			// a CPU that stopped early pulls the end of the slice back
			if (attotime_compare(exec->localtime, target) < 0)
				target = attotime_max(exec->localtime, base);
		}
	}

	for (int cpunum = 0; cpunum < total; cpunum++)
	{
		cpu_exec_state *exec = &cpu[cpunum];
		if (exec->suspend != 0 && exec->eatcycles != 0 && attotime_compare(exec->localtime, target) < 0)
		{
			int32_t cycles = time_to_cycles(cpunum, attotime_sub(target, exec->localtime));
			exec->totalcycles += int64_t(cycles);
			exec->localtime = attotime_add(exec->localtime, cycles_to_time(cpunum, uint64_t(int64_t(cycles))));
		}

		// a stopped clock runs no cycles, but its time keeps pace with the slices
		if (clock_stopped(cpunum) && attotime_compare(exec->localtime, target) < 0)
			exec->localtime = target;

		exec->suspend = exec->nextsuspend;
		exec->eatcycles = exec->nexteatcycles;
	}

	timer_advance_to(target);
}

void activecpu_abort_timeslice()
{
	VERIFY_EXECUTINGCPU("activecpu_abort_timeslice");
	int32_t remaining = activecpu_get_icount();
	cycles_withdrawn += remaining + 1;
	cycles_requested -= remaining + 1;
	activecpu_adjust_icount(-(remaining + 1));
}

/***************************************************************************
    SUSPENSION AND TRIGGERS
***************************************************************************/

void cpunum_suspend(int cpunum, int reason, int eatcycles)
{
	VERIFY_CPUNUM("cpunum_suspend");
	cpu[cpunum].nextsuspend |= uint8_t(reason);
	cpu[cpunum].nexteatcycles = uint8_t(eatcycles);
	if (cpu_getexecutingcpu() >= 0)
		activecpu_abort_timeslice();
}

void cpunum_resume(int cpunum, int reason)
{
	VERIFY_CPUNUM("cpunum_resume");
	cpu[cpunum].nextsuspend &= uint8_t(~reason);
	if (cpu_getexecutingcpu() >= 0)
		activecpu_abort_timeslice();
}

int cpunum_is_suspended(int cpunum, int reason)
{
	VERIFY_CPUNUM("cpunum_is_suspended");
	return (cpu[cpunum].nextsuspend & reason) != 0;
}

void cpu_yielduntil_trigger(int trigger)
{
	VERIFY_EXECUTINGCPU("cpu_yielduntil_trigger");
	int cpunum = cpu_getexecutingcpu();
	cpunum_suspend(cpunum, SUSPEND_TRIGGER, 0);
	cpu[cpunum].trigger = trigger;
}

void cpu_yield()
{
	cpu_yielduntil_trigger(TRIGGER_END_OF_SLICE);
}

void cpu_spinuntil_trigger(int trigger)
{
	VERIFY_EXECUTINGCPU("cpu_spinuntil_trigger");
	int cpunum = cpu_getexecutingcpu();
	cpunum_suspend(cpunum, SUSPEND_TRIGGER, 1);
	cpu[cpunum].trigger = trigger;
}

void cpu_spin()
{
	cpu_spinuntil_trigger(TRIGGER_END_OF_SLICE);
}

void cpu_spinuntil_int()
{
	VERIFY_EXECUTINGCPU("cpu_spinuntil_int");
	cpu_spinuntil_trigger(TRIGGER_INTERRUPT_BASE + cpu_getexecutingcpu());
}

void cpu_spinuntil_time(attotime duration)
{
	int trigger = TRIGGER_TIMED_BASE + spin_trigger_index;
	cpu_spinuntil_trigger(trigger);
	cpu_triggertime(duration, trigger);
	spin_trigger_index = (spin_trigger_index + 1) % 256;
}

void cpunum_spinuntil_trigger(int cpunum, int trigger)
{
	VERIFY_CPUNUM("cpunum_spinuntil_trigger");
	cpu[cpunum].nextsuspend |= SUSPEND_TRIGGER;
	cpu[cpunum].nexteatcycles = 1;
	cpu[cpunum].trigger = trigger;
	if (cpu_getexecutingcpu() >= 0)
		activecpu_abort_timeslice();
}

void cpu_trigger(int trigger)
{
	if (cpu_getexecutingcpu() >= 0)
		activecpu_abort_timeslice();

	// only CPUs suspended in this slice wake; they run from the next slice on
	int total = cpu_gettotalcpu();
	for (int cpunum = 0; cpunum < total; cpunum++)
		if (cpu[cpunum].suspend != 0 && cpu[cpunum].trigger == trigger)
		{
			cpunum_resume(cpunum, SUSPEND_TRIGGER);
			cpu[cpunum].trigger = 0;
		}
}

void cpu_triggerint(int cpunum)
{
	cpu_trigger(TRIGGER_INTERRUPT_BASE + cpunum);
}

void cpu_triggertime(attotime duration, int trigger)
{
	timer_set_oneshot(duration, nullptr, trigger, cpu_triggertime_callback, SOURCE_FILE, __LINE__, "cpu_triggertime_callback");
}

void cpu_triggertime_callback(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)ptr;
	cpu_trigger(param);
}

void cpu_timeslicecallback(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)ptr;
	(void)param;
	cpu_trigger(TRIGGER_END_OF_SLICE);
}

/***************************************************************************
    CYCLES, CLOCKS AND TIME
***************************************************************************/

// Cycles the executing CPU has run in this slice so far.
static int32_t cycles_run_in_slice()
{
	return cycles_requested - activecpu_get_icount();
}

int cycles_currently_ran()
{
	VERIFY_EXECUTINGCPU("cycles_currently_ran");
	return cycles_run_in_slice();
}

void activecpu_eat_cycles(int cycles)
{
	int32_t remaining = activecpu_get_icount();
	if (cycles > remaining)
		cycles = remaining;
	activecpu_adjust_icount(-cycles);
}

static uint64_t total_cycles_of(int cpunum)
{
	uint64_t result = cpu[cpunum].totalcycles;
	if (cpunum == cpu_getexecutingcpu())
		result += int64_t(cycles_run_in_slice());
	return result;
}

uint32_t activecpu_gettotalcycles()
{
	VERIFY_ACTIVECPU("activecpu_gettotalcycles");
	return uint32_t(total_cycles_of(cpu_getactivecpu()));
}

uint64_t activecpu_gettotalcycles64()
{
	VERIFY_ACTIVECPU("activecpu_gettotalcycles64");
	return total_cycles_of(cpu_getactivecpu());
}

uint32_t cpunum_gettotalcycles(int cpunum)
{
	VERIFY_CPUNUM("cpunum_gettotalcycles");
	return uint32_t(total_cycles_of(cpunum));
}

uint64_t cpunum_gettotalcycles64(int cpunum)
{
	VERIFY_CPUNUM("cpunum_gettotalcycles64");
	return total_cycles_of(cpunum);
}

attotime cpunum_get_localtime(int cpunum)
{
	VERIFY_CPUNUM("cpunum_get_localtime");
	attotime result = cpu[cpunum].localtime;
	if (cpunum == cpu_getexecutingcpu())
	{
		int32_t ran = cycles_run_in_slice();
		if (ran > 0)
			result = attotime_add(result, cycles_to_time(cpunum, uint64_t(ran)));
	}
	return result;
}

int cpunum_get_clock(int cpunum)
{
	VERIFY_CPUNUM("cpunum_get_clock");
	return cpu[cpunum].clock;
}

void cpunum_set_clock(int cpunum, int clock)
{
	VERIFY_CPUNUM("cpunum_set_clock");
	cpu[cpunum].clock = clock;
	update_clock_information(cpunum);
	compute_min_quantum();
}

double cpunum_get_clockscale(int cpunum)
{
	VERIFY_CPUNUM("cpunum_get_clockscale");
	return cpu[cpunum].clockscale;
}

void cpunum_set_clockscale(int cpunum, double clockscale)
{
	VERIFY_CPUNUM("cpunum_set_clockscale");
	cpu[cpunum].clockscale = clockscale;
	update_clock_information(cpunum);
	compute_min_quantum();
}

void begin_interleave_boost(attotime timeslice, attotime boost_duration)
{
	if (attotime_compare(timeslice, min_quantum) < 0)
		timeslice = min_quantum;

	// a timer without a callback: it only ends slices at least this often
	timer_adjust(boost_timer, timeslice, 0, timeslice);

	// a boost in progress is extended, never shortened
	if (!timer_enabled(boost_end_timer) || attotime_compare(timer_timeleft(boost_end_timer), boost_duration) < 0)
		timer_adjust(boost_end_timer, boost_duration, 0, ATTOTIME_NEVER);
}

void end_interleave_boost(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)ptr;
	(void)param;
	timer_adjust(boost_timer, ATTOTIME_NEVER, 0, ATTOTIME_NEVER);
}

/***************************************************************************
    VERTICAL BLANKS AND FRAMES
***************************************************************************/

void compute_vblank_tick_timing()
{
	running_machine *machine = current_machine;
	frame_period.seconds = 0;
	frame_period.attoseconds = machine->screens[0].refresh;
	vblank_tick_period.seconds = 0;
	vblank_tick_period.attoseconds = frame_period.attoseconds / ((vblank_ticks_per_frame > 0) ? vblank_ticks_per_frame : 1);

	if (vblank_tick_timer != nullptr && timer_enable(vblank_tick_timer, 0))
	{
		attotime left = timer_timeleft(vblank_tick_timer);
		if (attotime_compare(left, ATTOTIME_ZERO) == 0)
			left = vblank_tick_period;
		timer_adjust(vblank_tick_timer, left, 0, vblank_tick_period);
	}
}

static void restart_timer(timer *which)
{
	timer_adjust(which, ATTOTIME_NEVER, 0, ATTOTIME_NEVER);
}

// Calls a CPU's interrupt callback with the CPU active, unless it is halted, held in
// reset or disabled.
static void call_cpu_interrupt(int cpunum, interrupt_func callback)
{
	if (callback != nullptr && !cpunum_is_suspended(cpunum, SUSPEND_BLOCKS_INTERRUPTS))
	{
		cpuintrf_push_context(cpunum);
		callback();
		cpuintrf_pop_context();
	}
}

static void begin_frame_vblank()
{
	running_machine *machine = current_machine;
	video_vblank_start(machine);
	input_port_vblank_start();

	if (watchdog_counter > 0 && --watchdog_counter == 0)
	{
		logerror("reset caused by the (vblank) watchdog\n");
		schedule_soft_reset(machine);
	}

	int total = cpu_gettotalcpu();
	for (int cpunum = 0; cpunum < total; cpunum++)
		cpu[cpunum].iloops = (cpu[cpunum].suspend & SUSPEND_DISABLED) ? -1 : int32_t(current_config()->cpu[cpunum].vblank_interrupts_per_frame) - 1;
}

void cpu_vblankcallback(running_machine *machine, void *ptr, int32_t param)
{
	(void)ptr;
	const machine_config *config = machine->config;
	int total = cpu_gettotalcpu();

	if (vblank_countdown == 1)
		vblank = 1;

	for (int cpunum = 0; cpunum < total; cpunum++)
	{
		cpu_exec_state *exec = &cpu[cpunum];
		if (exec->vblankint_reload != -1)
		{
			if (--exec->vblankint_countdown == 0)
			{
				// catch-up ticks (param -1) only advance the countdowns
				if (param != -1)
				{
					call_cpu_interrupt(cpunum, config->cpu[cpunum].vblank_interrupt);
					exec->iloops--;
				}
				exec->vblankint_countdown = exec->vblankint_reload;
				restart_timer(exec->vblankint_mark_timer);
			}
		}
		else if (vblank_countdown == 1)
			restart_timer(exec->vblankint_mark_timer);
	}

	if (--vblank_countdown == 0)
	{
		// reloaded first, so that whatever the frame update runs (a frame callback that
		// saves the state, say) sees a countdown within the frame
		vblank_countdown = vblank_ticks_per_frame;
		if (!(config->video_attributes & VIDEO_UPDATE_AFTER_VBLANK))
			video_frame_update(0);
		attotime duration = { 0, machine->screens[0].vblank };
		timer_adjust(vblank_end_timer, duration, 0, ATTOTIME_ZERO);
		begin_frame_vblank();
	}
}

void cpu_firstvblankcallback(running_machine *machine, void *ptr, int32_t param)
{
	timer_adjust(vblank_tick_timer, vblank_tick_period, param, vblank_tick_period);
	cpu_vblankcallback(machine, ptr, param);
}

void cpu_updatecallback(running_machine *machine, void *ptr, int32_t param)
{
	(void)ptr;
	(void)param;
	if (machine->config->video_attributes & VIDEO_UPDATE_AFTER_VBLANK)
		video_frame_update(0);
	vblank = 0;
	input_port_vblank_end();
	current_frame++;
	restart_timer(cpu_frame_timer);
}

void cpu_timedintcallback(running_machine *machine, void *ptr, int32_t param)
{
	(void)ptr;
	int cpunum = param;
	call_cpu_interrupt(cpunum, machine->config->cpu[cpunum].timed_interrupt);
}

int cpu_getiloops()
{
	VERIFY_ACTIVECPU("cpu_getiloops");
	return cpu[cpu_getactivecpu()].iloops;
}

int cpu_in_vblank()
{
	return vblank;
}

int cpu_getframecount()
{
	return current_frame;
}

int cpu_scale_by_frame_elapsed(int scale)
{
	attoseconds_t elapsed = timer_timeelapsed(cpu_frame_timer).attoseconds;
	attoseconds_t period = frame_period.attoseconds;

	if (scale <= 65535)
	{
		attoseconds_t divisor = period >> 16;
		if (divisor <= 0)
			return 0;
		int64_t result = int64_t(scale) * (elapsed >> 16) / divisor;
		return (scale >= 0) ? int(result < scale ? result : scale) : int(result > scale ? result : scale);
	}

	if (period <= 0)
		return 0;
	// scale x elapsed needs more than 64 bits for large scales
	__int128 result = __int128(scale) * elapsed / period;
	return (result < scale) ? int(result) : scale;
}

/***************************************************************************
    WATCHDOG
***************************************************************************/

static void watchdog_arm()
{
	running_machine *machine = current_machine;
	const machine_config *config = machine->config;

	if (config->watchdog_vblank_count != 0)
		watchdog_counter = int32_t(config->watchdog_vblank_count);
	else if (attotime_compare(config->watchdog_time, ATTOTIME_ZERO) != 0)
	{
		timer_adjust(watchdog_time_timer, config->watchdog_time, 0, ATTOTIME_ZERO);
		watchdog_counter = WATCHDOG_TIMED;
	}
	else
	{
		// three seconds' worth of frames
		attoseconds_t refresh = machine->screens[0].refresh;
		watchdog_counter = (refresh > 0) ? int32_t(3.0 * (double(ATTOS_PER_SECOND) / double(refresh))) : 180;
	}
}

void watchdog_reset()
{
	if (watchdog_counter == WATCHDOG_TIMED)
	{
		timer_reset(watchdog_time_timer, current_config()->watchdog_time);
		return;
	}

	if (watchdog_counter == WATCHDOG_NONE)
	{
		watchdog_counter = WATCHDOG_ARMING;
		logerror("(vblank) watchdog armed by reset\n");
	}

	if (watchdog_counter == WATCHDOG_DISABLED)
		return;
	watchdog_arm();
}

void watchdog_enable(int enable)
{
	if (!enable)
	{
		watchdog_counter = WATCHDOG_DISABLED;
		// a switched-off time watchdog must not fire either
		if (watchdog_time_timer != nullptr)
			timer_enable(watchdog_time_timer, 0);
	}
	else if (watchdog_counter == WATCHDOG_DISABLED)
	{
		watchdog_counter = WATCHDOG_ARMING;
		watchdog_arm();
	}
}

void watchdog_callback(running_machine *machine, void *ptr, int32_t param)
{
	(void)ptr;
	(void)param;
	logerror("reset caused by the (time) watchdog\n");
	schedule_soft_reset(machine);
}
