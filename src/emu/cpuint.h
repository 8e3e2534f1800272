// CPU interrupt lines: changes to a CPU's input lines are queued per CPU and line and
// applied from a zero-time timer, in emulated-time order with the other events; the
// acknowledge callbacks release held lines and let a driver give the vector.
#pragma once

#include <cstdint>

#include "cpuintrf.h"
#include "mconfig.h"

struct running_machine;

constexpr int MAX_INPUT_LINES = 35;
constexpr int MAX_INPUT_EVENTS = 32;

// Lines beyond a core's interrupt request lines.
constexpr int LINE_NMI = 32;     // the non-maskable line by the cores' convention
constexpr int LINE_RESET = 33;   // never reaches a core
constexpr int LINE_HALT = 34;    // never reaches a core

// Line states.
constexpr int LINE_CLEAR = 0;
constexpr int LINE_ASSERT = 1;
constexpr int LINE_HOLD = 2;     // asserted until the core acknowledges the interrupt
constexpr int LINE_PULSE = 3;    // asserted and cleared at once

// The only states a core is told, as 0 and 1.
constexpr int CORE_LINE_CLEAR = 100;
constexpr int CORE_LINE_ASSERT = 101;

void input_lines_init(running_machine *machine);
void input_lines_reset();

void cpu_set_input_line(int cpunum, int line, int state);
void cpu_set_input_line_and_vector(int cpunum, int line, int state, int vector);
void cpu_set_input_line_vector(int cpunum, int line, int vector);
void cpu_set_irq_callback(int cpunum, cpu_irq_callback callback);
void cpunum_empty_event_queue(running_machine *machine, void *ptr, int32_t param);

// The acknowledge callbacks, one per CPU number; CPU n's core is given entry n at start.
extern const cpu_irq_callback standard_ack_callback[MAX_CPU];
