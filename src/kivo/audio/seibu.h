// The Seibu sound system (a Z80 with a YM3812 and an OKI ADPCM chip) as other boards use
// it: the sound CPU's maps, the YM3812 interface, the main CPU's command port and the
// sound system's reset.
#pragma once

#include "memory.h"
#include "sound/3812intf.h"

struct running_machine;

address_map_entry *construct_map_seibu_sound_ym3812_readmem(address_map_entry *map);
address_map_entry *construct_map_seibu_sound_ym3812_writemem(address_map_entry *map);
extern const ym3812_config seibu_ym3812_interface;

// Bootleg boards: one 16-bit write stores both command bytes and interrupts the sound CPU.
WRITE16_HANDLER(seibu_main_mustb_w);
void machine_reset_seibu_sound(running_machine *machine);
