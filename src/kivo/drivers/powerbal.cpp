// Playmark's Power Balls and Magic Sticks board: a 68000 at 12 MHz that drives the
// OKIM6295 itself through a two-bit sample bank; video in video/powerbal.
#include "cpuintrf.h"
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/eeprom.h"
#include "machine/generic.h"
#include "machine/playmark.h"
#include "playmarkports.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/okim6295.h"
#include "video/generic.h"
#include "video/playmark.h"
#include "video/powerbal.h"

#include <cstring>

template <int N>
static READ16_HANDLER(port_r)
{
	(void)offset;
	(void)mem_mask;
	return uint16_t(input_port_read_by_index(N));
}

// Every write with a bank of 1-3 inside "sound1" sets the offset again.
static WRITE16_HANDLER(oki_banking)
{
	(void)offset;
	(void)mem_mask;
	const uint32_t bank = data & 3;
	if (bank == 0)
		return;
	const uint32_t base = (bank << 18) - 0x40000u;
	if (base < memory_region_length(REGION_SOUND1))
		OKIM6295_set_bank_base(0, int(base));
}

static WRITE16_HANDLER(magicstk_coin_eeprom_w)
{
	(void)offset;
	if ((mem_mask & 0x00ff) != 0)
		return;
	coin_counter_w(0, data & 0x20);
	eeprom_set_reset_line((data & 0x08) ? 0 : 1);
	eeprom_write_bit(data & 0x02);
	eeprom_set_clock_line((data & 0x04) ? 0 : 1);
}

static READ16_HANDLER(magicstk_port2_r)
{
	(void)offset;
	(void)mem_mask;
	return uint16_t((input_port_read_by_index(2) & 0xfe) | (eeprom_read_bit() & 1));
}

static ADDRESS_MAP_START( powerbal_main_map, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x000000, 0x07ffff) AM_READ(MRA16_ROM)
	AM_RANGE(0x088000, 0x0883ff) AM_READWRITE(MRA16_RAM, bigtwin_paletteram_w) AM_BASE(paletteram16)
	AM_RANGE(0x094000, 0x094003) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x094004, 0x094005) AM_WRITE(tile_banking_w)
	AM_RANGE(0x098000, 0x098fff) AM_READWRITE(MRA16_RAM, magicstk_bgvideoram_w) AM_BASE(powerbal_bgvideoram) AM_SIZE(powerbal_bgvideoram_size)
	AM_RANGE(0x099000, 0x09bfff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
	AM_RANGE(0x0c2010, 0x0c2011) AM_READ(port_r<0>)
	AM_RANGE(0x0c2012, 0x0c2013) AM_READ(port_r<1>)
	AM_RANGE(0x0c2014, 0x0c2015) AM_READ(port_r<2>)
	AM_RANGE(0x0c2016, 0x0c2017) AM_READ(port_r<3>)
	AM_RANGE(0x0c2018, 0x0c2019) AM_READ(port_r<4>)
	AM_RANGE(0x0c201c, 0x0c201d) AM_WRITE(oki_banking)
	AM_RANGE(0x0c201e, 0x0c201f) AM_READWRITE(OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w)
	AM_RANGE(0x0c4000, 0x0c4001) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x0f0000, 0x0fffff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
	AM_RANGE(0x101000, 0x101fff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(spriteram16) AM_SIZE(spriteram_size)
	AM_RANGE(0x102000, 0x10200d) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x103000, 0x103fff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( magicstk_main_map, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x000000, 0x03ffff) AM_READ(MRA16_ROM)
	AM_RANGE(0x088000, 0x0883ff) AM_READWRITE(MRA16_RAM, bigtwin_paletteram_w) AM_BASE(paletteram16)
	AM_RANGE(0x094000, 0x094003) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x094004, 0x094005) AM_WRITE(tile_banking_w)
	AM_RANGE(0x098180, 0x09917f) AM_READWRITE(MRA16_RAM, magicstk_bgvideoram_w) AM_BASE(powerbal_bgvideoram) AM_SIZE(powerbal_bgvideoram_size)
	AM_RANGE(0x0c2010, 0x0c2011) AM_READ(port_r<0>)
	AM_RANGE(0x0c2012, 0x0c2013) AM_READ(port_r<1>)
	AM_RANGE(0x0c2014, 0x0c2015) AM_READWRITE(magicstk_port2_r, magicstk_coin_eeprom_w)
	AM_RANGE(0x0c2016, 0x0c2017) AM_READ(port_r<3>)
	AM_RANGE(0x0c2018, 0x0c2019) AM_READ(port_r<4>)
	AM_RANGE(0x0c201c, 0x0c201d) AM_WRITE(oki_banking)
	AM_RANGE(0x0c201e, 0x0c201f) AM_READWRITE(OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w)
	AM_RANGE(0x0c4000, 0x0c4001) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x0f0000, 0x0fffff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
	AM_RANGE(0x100000, 0x100fff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(spriteram16) AM_SIZE(spriteram_size)
ADDRESS_MAP_END

static const okim6295_interface powerbal_okim6295_interface = { REGION_SOUND1, 1 };

static void powerbal_board(machine_config *config, address_map_constructor map, attoseconds_t vblank)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_M68000, 12000000);
	cpu->address_map[0] = map;
	cpu->vblank_interrupt = irq2_line_hold;
	cpu->vblank_interrupts_per_frame = 1;

	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = 1024;
	screen->defstate.height = 512;
	screen->defstate.visarea = { 0, 319, 0, 239 };
	screen->defstate.refresh = 16393442622950819LL;
	screen->defstate.vblank = vblank;
	screen->defstate.oldstyle_vblank_supplied = 1;

	config->video_attributes = VIDEO_TYPE_RASTER;
	config->gfx_decode = powerbal_gfxdecodeinfo;
	config->total_colors = 512;
	config->video_start = video_start_powerbal;
	config->video_update = video_update_powerbal;

	machine_config_add_speaker(config, "mono", 0.0f, 0.0f, 1.0f);
	sound_config *oki = machine_config_add_sound(config, "oki", SOUND_OKIM6295, 1000000);
	oki->chip_config = &powerbal_okim6295_interface;
	oki->routes[oki->route_count++] = { -1, "mono", 1.00f };
}

static void construct_powerbal(machine_config *config)
{
	powerbal_board(config, construct_map_powerbal_main_map, 0);
}

static void construct_magicstk(machine_config *config)
{
	powerbal_board(config, construct_map_magicstk_main_map, 2500LL * 1000000000000LL);
	config->nvram_handler = playmark_nvram_handler;   // the Playmark EEPROM record
}

#define POWERBAL_UNKNOWN(mask) PORT_BIT( mask, IP_ACTIVE_LOW, IPT_UNKNOWN )

#define POWERBAL_PLAYER(player, start) \
	PORT_START \
	PORT_BIT( 0x01, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_8WAY PORT_PLAYER(player) \
	PORT_BIT( 0x02, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_8WAY PORT_PLAYER(player) \
	PORT_BIT( 0x04, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_8WAY PORT_PLAYER(player) \
	PORT_BIT( 0x08, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_8WAY PORT_PLAYER(player) \
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(player) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_PLAYER(player) \
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_UNUSED ) \
	PORT_BIT( 0x80, IP_ACTIVE_LOW, start )

#define POWERBAL_COINS \
	PORT_START \
	PORT_BIT( 0x01, IP_ACTIVE_LOW, IPT_COIN1 ) \
	PORT_BIT( 0x02, IP_ACTIVE_LOW, IPT_COIN2 ) \
	POWERBAL_UNKNOWN( 0x04 ) POWERBAL_UNKNOWN( 0x08 ) POWERBAL_UNKNOWN( 0x10 ) \
	POWERBAL_UNKNOWN( 0x20 ) POWERBAL_UNKNOWN( 0x40 ) POWERBAL_UNKNOWN( 0x80 )

#define POWERBAL_OFF_SWITCH(mask, name) \
	PORT_DIPNAME( mask, mask, name ) \
	PORT_DIPSETTING( mask, "Off" ) \
	PORT_DIPSETTING( 0x00, "On" )

INPUT_PORTS_START( powerbal )
	POWERBAL_COINS
	POWERBAL_PLAYER(1, IPT_START1)
	POWERBAL_PLAYER(2, IPT_START2)

	PORT_START
	PORT_DIPNAME( 0x01, 0x01, "Free Play" )
	PORT_DIPSETTING( 0x01, "Off" )
	PORT_DIPSETTING( 0x00, "On" )
	PORT_DIPNAME( 0x02, 0x02, "Allow Continue" )
	PORT_DIPSETTING( 0x00, "No" )
	PORT_DIPSETTING( 0x02, "Yes" )
	PORT_DIPNAME( 0x1c, 0x1c, "Coin B" )
	PORT_DIPSETTING( 0x08, "6 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0c, "5 Coins/1 Credit" )
	PORT_DIPSETTING( 0x10, "4 Coins/1 Credit" )
	PORT_DIPSETTING( 0x14, "3 Coins/1 Credit" )
	PORT_DIPSETTING( 0x18, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x04, "3 Coins/2 Credits" )
	PORT_DIPSETTING( 0x00, "4 Coins/3 Credits" )
	PORT_DIPSETTING( 0x1c, "1 Coin/1 Credit" )
	PORT_DIPNAME( 0xe0, 0xe0, "Coin A" )
	PORT_DIPSETTING( 0xe0, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x00, "3 Coins/4 Credits" )
	PORT_DIPSETTING( 0x20, "2 Coins/3 Credits" )
	PORT_DIPSETTING( 0xc0, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0xa0, "1 Coin/3 Credits" )
	PORT_DIPSETTING( 0x80, "1 Coin/4 Credits" )
	PORT_DIPSETTING( 0x60, "1 Coin/5 Credits" )
	PORT_DIPSETTING( 0x40, "1 Coin/6 Credits" )

	PORT_START
	PORT_DIPNAME( 0x01, 0x01, "Demo Sounds" )
	PORT_DIPSETTING( 0x00, "Off" )
	PORT_DIPSETTING( 0x01, "On" )
	PORT_DIPNAME( 0x02, 0x02, "Unused" )
	PORT_DIPSETTING( 0x02, "Off" )
	PORT_DIPSETTING( 0x00, "On" )
	PORT_DIPNAME( 0x04, 0x04, "Unused" )
	PORT_DIPSETTING( 0x04, "Off" )
	PORT_DIPSETTING( 0x00, "On" )
	PORT_DIPNAME( 0x08, 0x08, "Language" )
	PORT_DIPSETTING( 0x08, "English" )
	PORT_DIPSETTING( 0x00, "Italian" )
	PORT_DIPNAME( 0x30, 0x20, "Lives" )
	PORT_DIPSETTING( 0x30, "1" )
	PORT_DIPSETTING( 0x20, "2" )
	PORT_DIPSETTING( 0x10, "3" )
	PORT_DIPSETTING( 0x00, "4" )
	PORT_DIPNAME( 0xc0, 0xc0, "Difficulty" )
	PORT_DIPSETTING( 0xc0, "Easy" )
	PORT_DIPSETTING( 0x80, "Normal" )
	PORT_DIPSETTING( 0x40, "Hard" )
	PORT_DIPSETTING( 0x00, "Very Hard" )
INPUT_PORTS_END

INPUT_PORTS_START( magicstk )
	POWERBAL_COINS

	PORT_START
	POWERBAL_UNKNOWN( 0x01 ) POWERBAL_UNKNOWN( 0x02 ) POWERBAL_UNKNOWN( 0x04 ) POWERBAL_UNKNOWN( 0x08 )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(1)
	POWERBAL_UNKNOWN( 0x20 ) POWERBAL_UNKNOWN( 0x40 ) POWERBAL_UNKNOWN( 0x80 )

	PORT_START
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_SPECIAL )
	POWERBAL_UNKNOWN( 0x02 ) POWERBAL_UNKNOWN( 0x04 ) POWERBAL_UNKNOWN( 0x08 ) POWERBAL_UNKNOWN( 0x10 ) POWERBAL_UNKNOWN( 0x20 )
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_VBLANK )
	POWERBAL_UNKNOWN( 0x80 )

	PLAYMARK_COINAGE("DSW1")
	POWERBAL_OFF_SWITCH( 0x20, "Unknown" )
	POWERBAL_OFF_SWITCH( 0x40, "Unknown" )
	POWERBAL_OFF_SWITCH( 0x80, "Unknown" )

	PORT_START
	POWERBAL_OFF_SWITCH( 0x01, "Clear Counters" )
	POWERBAL_OFF_SWITCH( 0x02, "Ticket" )
	POWERBAL_OFF_SWITCH( 0x04, "Hopper" )
	PORT_DIPNAME( 0x08, 0x00, "Demo Sounds" )
	PORT_DIPSETTING( 0x08, "Off" )
	PORT_DIPSETTING( 0x00, "On" )
	PORT_SERVICE( 0x10, IP_ACTIVE_LOW )
	PORT_DIPNAME( 0xe0, 0x60, "Difficulty" )
	PORT_DIPSETTING( 0xa0, "Hard 7" )
	PORT_DIPSETTING( 0x20, "Very Hard 6" )
	PORT_DIPSETTING( 0xc0, "Very Hard 5" )
	PORT_DIPSETTING( 0x00, "Very Hard 4" )
	PORT_DIPSETTING( 0x60, "Normal 8" )
	PORT_DIPSETTING( 0xe0, "Easy 9" )
INPUT_PORTS_END

ROM_START( powerbal )
	ROM_REGION( 0x80000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "3.u67", 0x000000, 0x40000, "" )
	ROM_LOAD16_BYTE( "2.u66", 0x000001, 0x40000, "" )
	ROM_REGION( 0x200000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "4.u38", 0x000000, 0x80000, "" )
	ROM_LOAD( "5.u42", 0x080000, 0x80000, "" )
	ROM_LOAD( "6.u39", 0x100000, 0x80000, "" )
	ROM_LOAD( "7.u45", 0x180000, 0x80000, "" )
	ROM_REGION( 0x200000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD( "8.u86", 0x000000, 0x80000, "" )
	ROM_LOAD( "9.u85", 0x080000, 0x80000, "" )
	ROM_LOAD( "10.u84", 0x100000, 0x80000, "" )
	ROM_LOAD( "11.u83", 0x180000, 0x80000, "" )
	ROM_REGION( 0xc0000, REGION_SOUND1, 0 )
	ROM_LOAD( "1.u16", 0x00000, 0x40000, "" )
	ROM_CONTINUE( 0x60000, 0x20000 )
	ROM_CONTINUE( 0xa0000, 0x20000 )
	ROM_REGION( 0x1200, REGION_PLDS, ROMREGION_DISPOSE )
	ROM_LOAD( "palce16v8h.u102", 0x0000, 0x117, "$ND$" )
	ROM_LOAD( "palce22v10h.u183", 0x0200, 0x2dd, "$ND$" )
	ROM_LOAD( "palce22v10h.u211", 0x0600, 0x2dd, "$ND$" )
	ROM_LOAD( "palce22v10h.bin", 0x0a00, 0x2dd, "$ND$" )
	ROM_LOAD( "pal22v10a.bin", 0x0e00, 0x2dd, "$ND$" )
ROM_END

ROM_START( magicstk )
	ROM_REGION( 0x80000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "12.u67", 0x000000, 0x20000, "" )
	ROM_LOAD16_BYTE( "11.u66", 0x000001, 0x20000, "" )
	ROM_REGION( 0x80000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "13.u36", 0x00000, 0x20000, "" )
	ROM_LOAD( "14.u42", 0x20000, 0x20000, "" )
	ROM_LOAD( "15.u39", 0x40000, 0x20000, "" )
	ROM_LOAD( "16.u45", 0x60000, 0x20000, "" )
	ROM_REGION( 0x80000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD( "17.u86", 0x00000, 0x20000, "" )
	ROM_LOAD( "18.u85", 0x20000, 0x20000, "" )
	ROM_LOAD( "19.u84", 0x40000, 0x20000, "" )
	ROM_LOAD( "20.u83", 0x60000, 0x20000, "" )
	ROM_REGION( 0x20000, REGION_SOUND1, 0 )
	ROM_LOAD( "10.u16", 0x00000, 0x20000, "" )
	ROM_REGION( 0x800, REGION_PLDS, ROMREGION_DISPOSE )
	ROM_LOAD( "palce16v8.u33", 0x000, 0x117, "$ND$" )
	ROM_LOAD( "palce16v8.u58", 0x200, 0x117, "$ND$" )
	ROM_LOAD( "gal22v10b.bin", 0x400, 0x2e5, "$ND$" )
ROM_END

// The common first 128 KB of "sound1" under every bank's upper half.
static void driver_init_powerbal(running_machine *machine)
{
	(void)machine;
	powerbal_bg_yoffset = 16;
	powerbal_yoffset = -8;
	uint8_t *sound = memory_region_base(REGION_SOUND1);
	if (sound != nullptr && memory_region_length(REGION_SOUND1) >= 0xc0000)
	{
		memcpy(sound + 0x40000, sound, 0x20000);
		memcpy(sound + 0x80000, sound, 0x20000);
	}
}

static void driver_init_magicstk(running_machine *machine)
{
	(void)machine;
	powerbal_bg_yoffset = 0;
	powerbal_yoffset = -5;
}

GAME( 1994, powerbal, 0, powerbal, powerbal, powerbal, DRIVER_ROT0, "Playmark", "Power Balls", 0 )
GAME( 1995, magicstk, 0, magicstk, magicstk, magicstk, DRIVER_ROT0, "Playmark", "Magic Sticks", 0 )
