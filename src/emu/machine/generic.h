// Generic driver handlers: coin counters, NVRAM, memory cards, interrupt enables.
#pragma once

struct running_machine;

void generic_machine_init(running_machine *machine);
void nvram_load(running_machine *machine);
void nvram_save(running_machine *machine);
