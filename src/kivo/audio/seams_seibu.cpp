// Stand-in for the Seibu sound system until it is built: the sound CPU sees its ROM and
// RAM and nothing else, the YM3812 raises no interrupt, the command port only logs and
// the reset does nothing. Boards that use it load and run their main program.
#include "audio/seibu.h"

#include "kivo.h"

ADDRESS_MAP_START( seibu_sound_ym3812_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x1fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x2000, 0x27ff) AM_READ(MRA8_RAM)
ADDRESS_MAP_END

ADDRESS_MAP_START( seibu_sound_ym3812_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x1fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x2000, 0x27ff) AM_WRITE(MWA8_RAM)
ADDRESS_MAP_END

const ym3812_config seibu_ym3812_interface = { nullptr };

WRITE16_HANDLER( seibu_main_mustb_w )
{
	(void)offset;
	(void)mem_mask;
	logerror("seibu_main_mustb_w %04x (the Seibu sound system is not built)\n", data);
}

void machine_reset_seibu_sound(running_machine *machine)
{
	(void)machine;
}
