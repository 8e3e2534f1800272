// NMK's Double Dealer: the 68000 with its RAM and interrupts and the decode of the
// character ROM. Its video hardware is not known, so nothing is drawn; it has no sound.
#include "cpuint.h"
#include "cpuintrf.h"
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/generic.h"
#include "romload.h"
#include "video/nmk16.h"

// IRQ 4 held without the interrupt-enable test of irq4_line_hold.
static void ddealer_interrupt()
{
	cpu_set_input_line(0, 4, LINE_HOLD);
}

static void ddealer_video_start(running_machine *machine)
{
	(void)machine;
}

static uint32_t ddealer_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)machine;
	(void)screen;
	(void)dest;
	(void)cliprect;
	return 0;
}

#define RAM_RANGE(start, end) AM_RANGE(start, end) AM_READWRITE(MRA16_RAM, MWA16_RAM)

static ADDRESS_MAP_START( ddealer_map, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x000000, 0x03ffff) AM_READWRITE(MRA16_ROM, MWA16_ROM)
	RAM_RANGE(0x080000, 0x080001)
	RAM_RANGE(0x080006, 0x080007)
	RAM_RANGE(0x084000, 0x084003)
	RAM_RANGE(0x088000, 0x0887ff)
	RAM_RANGE(0x08c000, 0x08cfff)
	RAM_RANGE(0x090000, 0x093fff)
	RAM_RANGE(0x09c000, 0x09ffff)
	RAM_RANGE(0x0f0000, 0x0fffff)
ADDRESS_MAP_END

static const gfx_decode_entry ddealer_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &nmk_charlayout, 0, 16, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static void construct_ddealer(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_M68000, 10000000);
	cpu->address_map[0] = construct_map_ddealer_map;
	cpu->vblank_interrupt = ddealer_interrupt;
	cpu->vblank_interrupts_per_frame = 1;
	cpu->timed_interrupt = irq1_line_hold;
	cpu->timed_interrupt_period = 8928571428571428LL;

	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = 256;
	screen->defstate.height = 256;
	screen->defstate.visarea = { 0, 255, 16, 239 };
	screen->defstate.refresh = 16666666666666666LL;
	screen->defstate.vblank = 0;
	screen->defstate.oldstyle_vblank_supplied = 1;

	config->video_attributes = VIDEO_TYPE_RASTER;
	config->gfx_decode = ddealer_gfxdecodeinfo;
	config->total_colors = 1024;
	config->video_start = ddealer_video_start;
	config->video_update = ddealer_video_update;
	machine_config_add_speaker(config, "mono", 0.0f, 0.0f, 1.0f);
}

INPUT_PORTS_START( ddealer )
INPUT_PORTS_END

ROM_START( ddealer )
	ROM_REGION( 0x40000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "1.ic6", 0x00001, 0x20000, "" )
	ROM_LOAD16_BYTE( "2.ic28", 0x00000, 0x20000, "" )
	ROM_REGION( 0x20000, REGION_GFX1, 0 )
	ROM_LOAD( "4.ic65", 0x00000, 0x20000, "" )
	ROM_REGION( 0x200, REGION_USER1, 0 )
	ROM_LOAD( "5.ic67", 0x000, 0x100, "$ND$" )
	ROM_LOAD( "6.ic86", 0x100, 0x100, "$ND$" )
ROM_END

GAME( 1991, ddealer, 0, ddealer, ddealer, 0, DRIVER_ROT0, "NMK", "Double Dealer", DRIVER_NOT_WORKING | DRIVER_NO_SOUND )
