// CPU interrupt lines: per-CPU, per-line event queues drained from zero-time timers,
// the reset and halt lines as scheduler suspensions, and the acknowledge callbacks.
#include "cpuint.h"

#include <cstring>

#include "cpuexec.h"
#include "kivo.h"
#include "state.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/cpuint";

static int32_t interrupt_vector[MAX_CPU][MAX_INPUT_LINES];
static uint8_t input_line_state[MAX_CPU][MAX_INPUT_LINES];
static int32_t input_line_vector[MAX_CPU][MAX_INPUT_LINES];
static int32_t pending_event_count[MAX_CPU][MAX_INPUT_LINES];
static int32_t pending_events[MAX_CPU][MAX_INPUT_LINES][MAX_INPUT_EVENTS];
static cpu_irq_callback driver_ack_callback[MAX_CPU];

#define VERIFY_CPUNUM(name) \
	do { if (cpunum < 0 || cpunum >= cpu_gettotalcpu()) fatalerror("Fatal error: %s (%s:%d)", name "() called for invalid cpu num!", SOURCE_FILE, __LINE__); } while (0)

/***************************************************************************
    INITIALISATION AND RESET
***************************************************************************/

void input_lines_init(running_machine *machine)
{
	memset(interrupt_vector, 0, sizeof(interrupt_vector));
	memset(input_line_state, 0, sizeof(input_line_state));
	memset(input_line_vector, 0, sizeof(input_line_vector));
	memset(pending_event_count, 0, sizeof(pending_event_count));

	int total = cpu_gettotalcpu();
	for (int cpunum = 0; cpunum < total; cpunum++)
	{
		driver_ack_callback[cpunum] = nullptr;
		int32_t vector = int32_t(cputype_get_info_int(int(machine->config->cpu[cpunum].type), CPUINFO_INT_DEFAULT_IRQ_VECTOR));
		for (int line = 0; line < MAX_INPUT_LINES; line++)
		{
			input_line_state[cpunum][line] = 0;
			pending_event_count[cpunum][line] = 0;
			interrupt_vector[cpunum][line] = input_line_vector[cpunum][line] = vector;
		}
	}

	// every table entry is saved, whatever the CPU count
	state_save_tag_push(0);
	state_save_register_memory("cpu", 0, "interrupt_vector[0]", &interrupt_vector[0][0], sizeof(interrupt_vector[0][0]), MAX_CPU * MAX_INPUT_LINES);
	state_save_register_memory("cpu", 0, "input_line_state[0]", &input_line_state[0][0], sizeof(input_line_state[0][0]), MAX_CPU * MAX_INPUT_LINES);
	state_save_register_memory("cpu", 0, "input_line_vector[0]", &input_line_vector[0][0], sizeof(input_line_vector[0][0]), MAX_CPU * MAX_INPUT_LINES);
	state_save_tag_pop();
}

void input_lines_reset()
{
	int total = cpu_gettotalcpu();
	for (int cpunum = 0; cpunum < total; cpunum++)
	{
		int32_t vector = int32_t(cpunum_get_info_int(cpunum, CPUINFO_INT_DEFAULT_IRQ_VECTOR));
		for (int line = 0; line < MAX_INPUT_LINES; line++)
		{
			pending_event_count[cpunum][line] = 0;
			interrupt_vector[cpunum][line] = vector;
		}
	}
}

/***************************************************************************
    QUEUEING
***************************************************************************/

void cpu_set_input_line(int cpunum, int line, int state)
{
	if (uint32_t(line) >= uint32_t(MAX_INPUT_LINES))
		return;
	VERIFY_CPUNUM("cpu_set_input_line");
	cpu_set_input_line_and_vector(cpunum, line, state, interrupt_vector[cpunum][line]);
}

void cpu_set_input_line_and_vector(int cpunum, int line, int state, int vector)
{
	if (uint32_t(line) >= uint32_t(MAX_INPUT_LINES))
		return;
	VERIFY_CPUNUM("cpu_set_input_line_and_vector");

	int32_t event = int32_t((uint32_t(state) & 0xff) | (uint32_t(vector) << 8));
	int index = pending_event_count[cpunum][line];

	// a full queue is applied now, at the current time; the new event starts a new one
	if (index >= MAX_INPUT_EVENTS)
	{
		cpunum_empty_event_queue(current_machine, nullptr, cpunum + line * 256);
		index = 0;
		logerror("Exceeded pending input line event queue on CPU %d!\n", cpunum);
	}

	pending_events[cpunum][line][index] = event;
	pending_event_count[cpunum][line] = index + 1;

	// the first event of a queue starts its timer; the others ride on it
	if (index == 0)
		timer_set_oneshot(ATTOTIME_ZERO, nullptr, cpunum + line * 256, cpunum_empty_event_queue, SOURCE_FILE, __LINE__, "cpunum_empty_event_queue");
}

void cpu_set_input_line_vector(int cpunum, int line, int vector)
{
	if (cpunum >= 0 && cpunum < cpu_gettotalcpu() && line >= 0 && line < MAX_INPUT_LINES)
		interrupt_vector[cpunum][line] = vector;
}

void cpu_set_irq_callback(int cpunum, cpu_irq_callback callback)
{
	VERIFY_CPUNUM("cpu_set_irq_callback");
	driver_ack_callback[cpunum] = callback;
}

/***************************************************************************
    DRAINING
***************************************************************************/

void cpunum_empty_event_queue(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)ptr;
	int cpunum = param & 0xff;
	int line = param >> 8;

	cpuintrf_push_context(cpunum);
	int count = pending_event_count[cpunum][line];
	for (int i = 0; i < count; i++)
	{
		int32_t event = pending_events[cpunum][line][i];
		int state = event & 0xff;
		int vector = event >> 8;

		input_line_vector[cpunum][line] = vector;
		input_line_state[cpunum][line] = uint8_t(state);

		switch (line)
		{
			case LINE_RESET:
				if (state == LINE_ASSERT)
					cpunum_suspend(cpunum, SUSPEND_RESET_LINE, 1);
				else
				{
					// a CPU held in reset restarts from its reset state when released
					if ((state == LINE_CLEAR && cpunum_is_suspended(cpunum, SUSPEND_RESET_LINE)) || state == LINE_PULSE)
						cpunum_reset(cpunum);
					cpunum_resume(cpunum, SUSPEND_RESET_LINE);
				}
				break;

			case LINE_HALT:
				if (state == LINE_ASSERT)
					cpunum_suspend(cpunum, SUSPEND_HALT_LINE, 1);
				else if (state == LINE_CLEAR)
					cpunum_resume(cpunum, SUSPEND_HALT_LINE);
				break;

			default:
				switch (state)
				{
					case LINE_CLEAR:
						activecpu_set_input_line(line, CORE_LINE_CLEAR);
						break;
					case LINE_ASSERT:
					case LINE_HOLD:
						activecpu_set_input_line(line, CORE_LINE_ASSERT);
						break;
					case LINE_PULSE:
						activecpu_set_input_line(line, CORE_LINE_ASSERT);
						activecpu_set_input_line(line, CORE_LINE_CLEAR);
						break;
					default:
						logerror("cpunum_empty_event_queue cpu #%d, line %d, unknown state %d\n", cpunum, line, state);
						break;
				}
				if (state == LINE_ASSERT || state == LINE_HOLD || state == LINE_PULSE)
					cpu_triggerint(cpunum);
				break;
		}
	}
	cpuintrf_pop_context();
	pending_event_count[cpunum][line] = 0;
}

/***************************************************************************
    ACKNOWLEDGE
***************************************************************************/

static int standard_irq_callback(int cpunum, int line)
{
	// a held line is released once the core takes the interrupt
	if (input_line_state[cpunum][line] == LINE_HOLD)
	{
		activecpu_set_input_line(line, CORE_LINE_CLEAR);
		input_line_state[cpunum][line] = LINE_CLEAR;
	}
	if (driver_ack_callback[cpunum] != nullptr)
		return driver_ack_callback[cpunum](line);
	return input_line_vector[cpunum][line];
}

template <int CpuNum>
static int standard_irq_callback_of(int line)
{
	return standard_irq_callback(CpuNum, line);
}

const cpu_irq_callback standard_ack_callback[MAX_CPU] =
{
	standard_irq_callback_of<0>, standard_irq_callback_of<1>, standard_irq_callback_of<2>, standard_irq_callback_of<3>,
	standard_irq_callback_of<4>, standard_irq_callback_of<5>, standard_irq_callback_of<6>, standard_irq_callback_of<7>
};
