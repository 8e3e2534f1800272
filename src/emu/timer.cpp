// Timers: a fixed pool of records, one list of armed and idle timers sorted by expiry,
// and the advance loop that fires every timer that has come due.
#include "timer.h"

#include <cstdio>
#include <cstring>

#include "cpuexec.h"
#include "cpuintrf.h"
#include "kivo.h"
#include "restrack.h"
#include "state.h"

static timer timers[MAX_TIMERS];
static uint8_t timer_in_use[MAX_TIMERS];   // guards against returning a record twice

static timer *active_head;
static timer *free_head;
static timer *free_tail;

static attotime global_basetime;
static timer *firing_timer;
static int firing_timer_changed;
static attotime firing_time;

static void timer_after_load();

/***************************************************************************
    LIST HANDLING
***************************************************************************/

static bool is_one_shot_period(attotime period)
{
	return attotime_compare(period, ATTOTIME_ZERO) == 0 || attotime_is_never(period);
}

// A disabled permanent one-shot: firing it would neither call it nor move its expiry.
static bool is_inert(const timer *t)
{
	return !t->enabled && !t->temporary && is_one_shot_period(t->period);
}

// Inserts in front of the first timer that expires later than the key; a disabled
// timer is keyed as never.
static void timer_list_insert(timer *t)
{
	attotime key = t->enabled ? t->expire : ATTOTIME_NEVER;
	timer *last = nullptr;
	for (timer *cur = active_head; cur != nullptr; last = cur, cur = cur->next)
		if (attotime_compare(cur->expire, key) > 0)
		{
			t->prev = cur->prev;
			t->next = cur;
			if (cur->prev != nullptr)
				cur->prev->next = t;
			else
				active_head = t;
			cur->prev = t;
			return;
		}

	t->prev = last;
	t->next = nullptr;
	if (last != nullptr)
		last->next = t;
	else
		active_head = t;
}

static void timer_list_remove(timer *t)
{
	if (t->prev != nullptr)
		t->prev->next = t->next;
	else
		active_head = t->next;
	if (t->next != nullptr)
		t->next->prev = t->prev;
	t->next = t->prev = nullptr;
}

static void free_list_append(timer *t)
{
	t->next = nullptr;
	t->prev = nullptr;
	if (free_tail != nullptr)
		free_tail->next = t;
	else
		free_head = t;
	free_tail = t;
	timer_in_use[t - timers] = 0;
}

static double attotime_to_double(attotime t)
{
	return double(t.seconds) + double(t.attoseconds) * 1e-18;
}

static const char *safe_text(const char *text)
{
	return (text != nullptr) ? text : "";
}

/***************************************************************************
    INITIALISATION
***************************************************************************/

void timer_system_init(running_machine *machine)
{
	(void)machine;

	global_basetime = ATTOTIME_ZERO;
	firing_timer = nullptr;
	firing_timer_changed = 0;
	firing_time = ATTOTIME_ZERO;

	state_save_tag_push(0);
	state_save_register_item("timer", 0, global_basetime.seconds);
	state_save_register_item("timer", 0, global_basetime.attoseconds);
	state_save_register_time_limits(&global_basetime);
	state_save_register_postload(timer_after_load);
	state_save_tag_pop();

	memset(timers, 0, sizeof(timers));
	memset(timer_in_use, 0, sizeof(timer_in_use));
	for (int i = 0; i < MAX_TIMERS - 1; i++)
		timers[i].next = &timers[i + 1];
	free_head = &timers[0];
	free_tail = &timers[MAX_TIMERS - 1];
	active_head = nullptr;
}

/***************************************************************************
    CURRENT TIME
***************************************************************************/

attotime timer_get_time()
{
	if (firing_timer != nullptr)
		return firing_time;
	int activecpu = cpu_getactivecpu();
	if (activecpu >= 0)
		return cpunum_get_localtime(activecpu);
	return global_basetime;
}

attotime timer_head_expire()
{
	// idle one-shots left behind at the head fire nothing: look past them
	timer *t = active_head;
	while (t != nullptr && is_inert(t) && attotime_compare(t->expire, global_basetime) <= 0)
		t = t->next;
	return (t != nullptr) ? t->expire : ATTOTIME_NEVER;
}

/***************************************************************************
    ALLOCATION
***************************************************************************/

static void timer_register_save(timer *t)
{
	// the first timer of a name is instance 1, the second 2, ...
	uint32_t count = 0;
	for (timer *cur = active_head; cur != nullptr; cur = cur->next)
		if (strcmp(safe_text(cur->name), safe_text(t->name)) == 0)
			count++;

	char module[256];
	snprintf(module, sizeof(module), "timer.%s", safe_text(t->name));

	state_save_tag_push(0);
	state_save_register_memory(module, count, "timer->param", &t->param, sizeof(t->param), 1);
	state_save_register_memory(module, count, "timer->enabled", &t->enabled, sizeof(t->enabled), 1);
	state_save_register_memory(module, count, "timer->period.seconds", &t->period.seconds, sizeof(t->period.seconds), 1);
	state_save_register_memory(module, count, "timer->period.attoseconds", &t->period.attoseconds, sizeof(t->period.attoseconds), 1);
	state_save_register_memory(module, count, "timer->start.seconds", &t->start.seconds, sizeof(t->start.seconds), 1);
	state_save_register_memory(module, count, "timer->start.attoseconds", &t->start.attoseconds, sizeof(t->start.attoseconds), 1);
	state_save_register_memory(module, count, "timer->expire.seconds", &t->expire.seconds, sizeof(t->expire.seconds), 1);
	state_save_register_memory(module, count, "timer->expire.attoseconds", &t->expire.attoseconds, sizeof(t->expire.attoseconds), 1);
	state_save_register_time_limits(&t->period);
	state_save_register_time_limits(&t->start);
	state_save_register_time_limits(&t->expire);
	state_save_tag_pop();
}

static timer *timer_new(timer_callback callback, void *ptr, int temporary, const char *file, int line, const char *name)
{
	attotime now = timer_get_time();

	if (free_head == nullptr)
	{
		timer_log_all();
		fatalerror("Out of timers!");
	}

	timer *t = free_head;
	free_head = t->next;
	if (free_head == nullptr)
		free_tail = nullptr;
	timer_in_use[t - timers] = 1;

	t->callback = callback;
	t->ptr = ptr;
	t->file = file;
	t->line = line;
	t->name = name;
	t->param = 0;
	t->enabled = 0;
	t->temporary = uint8_t(temporary);
	t->period = ATTOTIME_ZERO;
	t->start = now;
	t->expire = ATTOTIME_NEVER;
	timer_list_insert(t);

	if (!temporary)
	{
		timer_register_save(t);
		restrack_add_object(OBJTYPE_TIMER, t, 0, file, line);
	}
	return t;
}

timer *timer_alloc(timer_callback callback, void *ptr, const char *file, int line, const char *name)
{
	return timer_new(callback, ptr, 0, file, line, name);
}

void timer_pulse(attotime period, void *ptr, int32_t param, timer_callback callback, const char *file, int line, const char *name)
{
	timer *t = timer_new(callback, ptr, 0, file, line, name);
	timer_adjust(t, period, param, period);
}

void timer_set_oneshot(attotime duration, void *ptr, int32_t param, timer_callback callback, const char *file, int line, const char *name)
{
	timer *t = timer_new(callback, ptr, 1, file, line, name);
	timer_adjust(t, duration, param, ATTOTIME_ZERO);
}

/***************************************************************************
    ARMING AND REMOVAL
***************************************************************************/

void timer_adjust(timer *which, attotime duration, int32_t param, attotime period)
{
	attotime now = timer_get_time();

	if (which == firing_timer)
		firing_timer_changed = 1;

	which->param = param;
	which->enabled = 1;
	if (duration.seconds < 0)
		duration = ATTOTIME_ZERO;
	which->start = now;
	which->expire = attotime_add(now, duration);
	which->period = period;

	timer_list_remove(which);
	timer_list_insert(which);

	// a timer that is now the next to fire must not wait for the end of a long slice
	if (which == active_head && cpu_getexecutingcpu() >= 0)
		activecpu_abort_timeslice();
}

void timer_reset(timer *which, attotime duration)
{
	timer_adjust(which, duration, which->param, which->period);
}

int timer_enable(timer *which, int enable)
{
	int old = which->enabled;
	which->enabled = (enable != 0) ? 1 : 0;
	timer_list_remove(which);
	timer_list_insert(which);
	return old;
}

int timer_enabled(timer *which)
{
	return which->enabled;
}

int32_t timer_get_param(timer *which)
{
	return which->param;
}

void *timer_get_ptr(timer *which)
{
	return which->ptr;
}

void timer_remove(timer *which)
{
	// a record already back in the pool (removed by its callback, then by its
	// tracking level) must not be linked into the free list twice
	if (!timer_in_use[which - timers])
		return;
	if (which == firing_timer)
		firing_timer_changed = 1;
	timer_list_remove(which);
	free_list_append(which);
}

/***************************************************************************
    TIME QUERIES
***************************************************************************/

attotime timer_timeelapsed(timer *which)
{
	return attotime_sub(timer_get_time(), which->start);
}

attotime timer_timeleft(timer *which)
{
	return attotime_sub(which->expire, timer_get_time());
}

attotime timer_starttime(timer *which)
{
	return which->start;
}

attotime timer_firetime(timer *which)
{
	return which->expire;
}

/***************************************************************************
    FIRING
***************************************************************************/

// Whether anything but idle one-shots is due.
static bool timer_due_work_left()
{
	for (timer *t = active_head; t != nullptr; t = t->next)
		if (!is_inert(t) && attotime_compare(t->expire, global_basetime) <= 0)
			return true;
	return false;
}

void timer_advance_to(attotime newbase)
{
	global_basetime = newbase;

	while (active_head != nullptr && attotime_compare(active_head->expire, global_basetime) <= 0)
	{
		timer *t = active_head;

		// an idle one-shot only moves to the tail; stop once nothing else is due, or
		// the loop would move it round for ever
		if (is_inert(t) && !timer_due_work_left())
			break;

		int was_enabled = t->enabled;
		if (is_one_shot_period(t->period))
			t->enabled = 0;

		firing_timer_changed = 0;
		firing_timer = t;
		firing_time = t->expire;
		if (was_enabled && t->callback != nullptr)
			t->callback(current_machine, t->ptr, t->param);
		firing_timer = nullptr;

		// a timer that its callback re-armed or removed stays where the callback put it
		if (!firing_timer_changed)
		{
			if (t->temporary)
			{
				timer_list_remove(t);
				free_list_append(t);
			}
			else
			{
				t->start = t->expire;
				t->expire = attotime_add(t->expire, t->period);
				timer_list_remove(t);
				timer_list_insert(t);
			}
		}
	}
}

/***************************************************************************
    AFTER A LOAD
***************************************************************************/

static void timer_after_load()
{
	// temporary timers are not part of a state
	for (timer *t = active_head; t != nullptr; )
	{
		timer *next = t->next;
		if (t->temporary)
		{
			if (t == firing_timer)
				firing_timer_changed = 1;
			timer_list_remove(t);
			free_list_append(t);
		}
		t = next;
	}

	// re-sort by the restored expiry and enable state
	timer *pending[MAX_TIMERS];
	int count = 0;
	while (active_head != nullptr)
	{
		timer *t = active_head;
		timer_list_remove(t);
		pending[count++] = t;
	}
	while (count > 0)
		timer_list_insert(pending[--count]);
}

/***************************************************************************
    DIAGNOSTICS
***************************************************************************/

int timer_count_anonymous()
{
	int count = 0;
	logerror("timer_count_anonymous:\n");
	for (timer *t = active_head; t != nullptr; t = t->next)
		if (t->temporary && t != firing_timer)
		{
			count++;
			logerror("  Temp. timer %p, file %s:%d[%s]\n", static_cast<void *>(t), safe_text(t->file), t->line, safe_text(t->name));
		}
	logerror("%d temporary timers found\n", count);
	return count;
}

static void timer_log_one(const timer *t)
{
	logerror("  Start=%15.6f Exp=%15.6f Per=%15.6f Ena=%d Tmp=%d (%s:%d[%s])\n",
			attotime_to_double(t->start), attotime_to_double(t->expire), attotime_to_double(t->period),
			t->enabled, t->temporary, safe_text(t->file), t->line, safe_text(t->name));
}

void timer_log_all()
{
	logerror("===============\n");
	logerror("TIMER LOG START\n");
	logerror("===============\n");

	logerror("Enqueued timers:\n");
	for (timer *t = active_head; t != nullptr; t = t->next)
		timer_log_one(t);

	logerror("Free timers:\n");
	for (timer *t = free_head; t != nullptr; t = t->next)
		timer_log_one(t);

	logerror("==============\n");
	logerror("TIMER LOG STOP\n");
	logerror("==============\n");
}
