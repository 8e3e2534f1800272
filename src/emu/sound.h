// Sound core and mixer.
#pragma once

struct running_machine;

void sound_init(running_machine *machine);
