// Outputs: named values that drivers publish (lamps, LEDs, digits, lock-outs, ...),
// read by name and reported to their listeners on every change.
#pragma once

#include <cstdint>

struct running_machine;

typedef void (*output_notifier_func)(const char *outname, int32_t value, void *param);

// Empties the table and registers the pause and exit callbacks of the run.
void output_start(running_machine *machine);

void output_set_value(const char *outname, int32_t value);
void output_set_indexed_value(const char *basename, int index, int32_t value);
// 0 when no output has that name.
int32_t output_get_value(const char *outname);
int32_t output_get_indexed_value(const char *basename, int index);

// A null name registers a listener of every output.
void output_set_notifier(const char *outname, output_notifier_func callback, void *param);
void output_notify_all(output_notifier_func callback, void *param);

// 0 when no output has that name; null when no output has that id.
uint32_t output_name_to_id(const char *outname);
const char *output_id_to_name(uint32_t id);
