// Playmark 68000 boards: a 68000 at 12 MHz, an OKIM6295 whose upper 128 KB of samples is
// banked, and on Big Twin, Excelsior and Hot Mind a PIC16C57 that runs the sound
// program and alone talks to the OKI (machine/playmark). Video in video/playmark.
#include "cpuexec.h"
#include "cpuintrf.h"
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/eeprom.h"
#include "machine/generic.h"
#include "machine/playmark.h"
#include "playmarkports.h"
#include "cpu/pic16c5x/pic16c5x.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/okim6295.h"
#include "video/generic.h"
#include "video/playmark.h"

#include <cstring>

/***************************************************************************
    MAIN CPU HANDLERS
***************************************************************************/

template <int N>
static READ16_HANDLER(port_r)
{
	(void)offset;
	(void)mem_mask;
	return uint16_t(input_port_read_by_index(N));
}

static WRITE16_HANDLER(coinctrl_w)
{
	(void)offset;
	if ((mem_mask & 0xff00) == 0)
	{
		coin_counter_w(0, data & 0x0100);
		coin_counter_w(1, data & 0x0200);
	}
	if (data & 0xfcff)
		logerror("Writing %04x to unknown coin control bits\n", data);
}

static WRITE16_HANDLER(hrdtimes_coin_w)
{
	(void)offset;
	(void)mem_mask;
	coin_counter_w(0, data & 0x0001);
	coin_counter_w(1, data & 0x0002);
}

static WRITE16_HANDLER(wbeachvl_coin_eeprom_w)
{
	(void)offset;
	if ((mem_mask & 0x00ff) != 0)
		return;
	for (int i = 0; i < 4; i++)
		coin_counter_w(i, data & (1 << i));
	eeprom_set_reset_line((data & 0x20) ? 0 : 1);
	eeprom_write_bit(data & 0x80);
	eeprom_set_clock_line((data & 0x40) ? 0 : 1);
}

static WRITE16_HANDLER(hotmind_coin_eeprom_w)
{
	(void)offset;
	if ((mem_mask & 0x00ff) != 0)
		return;
	coin_counter_w(0, data & 0x20);
	eeprom_set_reset_line((data & 0x01) ? 0 : 1);
	eeprom_write_bit(data & 0x04);
	eeprom_set_clock_line((data & 0x02) ? 1 : 0);
}

static READ16_HANDLER(wbeachvl_port0_r)
{
	(void)offset;
	(void)mem_mask;
	return uint16_t(((eeprom_read_bit() & 1) << 7) | (input_port_read_by_index(0) & 0x7f));
}

static READ16_HANDLER(hotmind_port2_r)
{
	(void)offset;
	(void)mem_mask;
	return uint16_t(((eeprom_read_bit() & 1) << 7) | (input_port_read_by_index(2) & 0x7f));
}

/***************************************************************************
    ADDRESS MAPS
***************************************************************************/

static ADDRESS_MAP_START( bigtwin_main_map, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x000000, 0x0fffff) AM_READ(MRA16_ROM)
	AM_RANGE(0x304000, 0x304001) AM_READWRITE(MRA16_NOP, MWA16_NOP)
	AM_RANGE(0x440000, 0x4403ff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(spriteram16) AM_SIZE(spriteram_size)
	AM_RANGE(0x500000, 0x500fff) AM_WRITE(wbeachvl_fgvideoram_w) AM_BASE(playmark_fgvideoram) AM_SIZE(playmark_fgvideoram_size)
	AM_RANGE(0x501000, 0x501fff) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x502000, 0x503fff) AM_WRITE(wbeachvl_txvideoram_w) AM_BASE(playmark_txvideoram) AM_SIZE(playmark_txvideoram_size)
	AM_RANGE(0x504000, 0x50ffff) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x510000, 0x51000b) AM_WRITE(bigtwin_scroll_w)
	AM_RANGE(0x51000c, 0x51000d) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x600000, 0x67ffff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(bigtwin_bgvideoram) AM_SIZE(bigtwin_bgvideoram_size)
	AM_RANGE(0x700010, 0x700011) AM_READ(port_r<0>)
	AM_RANGE(0x700012, 0x700013) AM_READ(port_r<1>)
	AM_RANGE(0x700014, 0x700015) AM_READ(port_r<2>)
	AM_RANGE(0x700016, 0x700017) AM_WRITE(coinctrl_w)
	AM_RANGE(0x70001a, 0x70001b) AM_READ(port_r<3>)
	AM_RANGE(0x70001c, 0x70001d) AM_READ(port_r<4>)
	AM_RANGE(0x70001e, 0x70001f) AM_WRITE(playmark_snd_command_w)
	AM_RANGE(0x780000, 0x7807ff) AM_WRITE(bigtwin_paletteram_w) AM_BASE(paletteram16)
	AM_RANGE(0xff0000, 0xffffff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( excelsr_main_map, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x000000, 0x2fffff) AM_READ(MRA16_ROM)
	AM_RANGE(0x304000, 0x304001) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x440000, 0x440cff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(spriteram16) AM_SIZE(spriteram_size)
	AM_RANGE(0x500000, 0x500fff) AM_READWRITE(MRA16_RAM, wbeachvl_fgvideoram_w) AM_BASE(playmark_fgvideoram) AM_SIZE(playmark_fgvideoram_size)
	AM_RANGE(0x501000, 0x501fff) AM_READWRITE(MRA16_RAM, wbeachvl_txvideoram_w) AM_BASE(playmark_txvideoram) AM_SIZE(playmark_txvideoram_size)
	AM_RANGE(0x510000, 0x51000b) AM_WRITE(excelsr_scroll_w)
	AM_RANGE(0x51000c, 0x51000d) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x600000, 0x67ffff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(bigtwin_bgvideoram) AM_SIZE(bigtwin_bgvideoram_size)
	AM_RANGE(0x700010, 0x700011) AM_READ(port_r<0>)
	AM_RANGE(0x700012, 0x700013) AM_READ(port_r<1>)
	AM_RANGE(0x700014, 0x700015) AM_READ(port_r<2>)
	AM_RANGE(0x700016, 0x700017) AM_WRITE(coinctrl_w)
	AM_RANGE(0x70001a, 0x70001b) AM_READ(port_r<3>)
	AM_RANGE(0x70001c, 0x70001d) AM_READ(port_r<4>)
	AM_RANGE(0x70001e, 0x70001f) AM_WRITE(playmark_snd_command_w)
	AM_RANGE(0x780000, 0x7807ff) AM_READWRITE(MRA16_RAM, bigtwin_paletteram_w) AM_BASE(paletteram16)
	AM_RANGE(0xff0000, 0xffffff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( wbeachvl_main_map, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x000000, 0x07ffff) AM_READ(MRA16_ROM)
	AM_RANGE(0x440000, 0x440fff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(spriteram16) AM_SIZE(spriteram_size)
	AM_RANGE(0x500000, 0x501fff) AM_READWRITE(MRA16_RAM, wbeachvl_bgvideoram_w) AM_BASE(playmark_bgvideoram) AM_SIZE(playmark_bgvideoram_size)
	AM_RANGE(0x504000, 0x505fff) AM_READWRITE(MRA16_RAM, wbeachvl_fgvideoram_w) AM_BASE(playmark_fgvideoram) AM_SIZE(playmark_fgvideoram_size)
	AM_RANGE(0x508000, 0x509fff) AM_READWRITE(MRA16_RAM, wbeachvl_txvideoram_w) AM_BASE(playmark_txvideoram) AM_SIZE(playmark_txvideoram_size)
	AM_RANGE(0x50f000, 0x50ffff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(wbeachvl_rowscroll) AM_SIZE(wbeachvl_rowscroll_size)
	AM_RANGE(0x510000, 0x51000b) AM_WRITE(wbeachvl_scroll_w)
	AM_RANGE(0x51000c, 0x51000d) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x710010, 0x710011) AM_READ(wbeachvl_port0_r)
	AM_RANGE(0x710012, 0x710013) AM_READ(port_r<1>)
	AM_RANGE(0x710014, 0x710015) AM_READ(port_r<2>)
	AM_RANGE(0x710016, 0x710017) AM_WRITE(wbeachvl_coin_eeprom_w)
	AM_RANGE(0x710018, 0x710019) AM_READ(port_r<3>)
	AM_RANGE(0x71001a, 0x71001b) AM_READ(port_r<4>)
	AM_RANGE(0x780000, 0x780fff) AM_WRITE(paletteram16_RRRRRGGGGGBBBBBx_word_w) AM_BASE(paletteram16)
	AM_RANGE(0xff0000, 0xffffff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
ADDRESS_MAP_END

// Tile RAM, scroll, sprites and palette of Hot Mind and Hard Times.
#define HRDTIMES_VIDEO_RANGES \
	AM_RANGE(0x100000, 0x103fff) AM_READWRITE(MRA16_RAM, hrdtimes_bgvideoram_w) AM_BASE(playmark_bgvideoram) AM_SIZE(playmark_bgvideoram_size) \
	AM_RANGE(0x104000, 0x107fff) AM_READWRITE(MRA16_RAM, hrdtimes_fgvideoram_w) AM_BASE(playmark_fgvideoram) AM_SIZE(playmark_fgvideoram_size) \
	AM_RANGE(0x108000, 0x10ffff) AM_READWRITE(MRA16_RAM, hrdtimes_txvideoram_w) AM_BASE(playmark_txvideoram) AM_SIZE(playmark_txvideoram_size) \
	AM_RANGE(0x110000, 0x11000d) AM_WRITE(hrdtimes_scroll_w) \
	AM_RANGE(0x200000, 0x200fff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(spriteram16) AM_SIZE(spriteram_size) \
	AM_RANGE(0x280000, 0x2807ff) AM_READWRITE(MRA16_RAM, bigtwin_paletteram_w) AM_BASE(paletteram16)

static ADDRESS_MAP_START( hotmind_main_map, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x000000, 0x03ffff) AM_READ(MRA16_ROM)
	HRDTIMES_VIDEO_RANGES
	AM_RANGE(0x300010, 0x300011) AM_READ(port_r<0>)
	AM_RANGE(0x300012, 0x300013) AM_READ(port_r<1>)
	AM_RANGE(0x300014, 0x300015) AM_READWRITE(hotmind_port2_r, hotmind_coin_eeprom_w)
	AM_RANGE(0x30001a, 0x30001b) AM_READ(port_r<3>)
	AM_RANGE(0x30001c, 0x30001d) AM_READ(port_r<4>)
	AM_RANGE(0x30001e, 0x30001f) AM_WRITE(playmark_snd_command_w)
	AM_RANGE(0x304000, 0x304001) AM_WRITE(MWA16_NOP)
	AM_RANGE(0xff0000, 0xffffff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( hrdtimes_main_map, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x000000, 0x07ffff) AM_READ(MRA16_ROM)
	AM_RANGE(0x080000, 0x0bffff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
	AM_RANGE(0x0c0000, 0x0fffff) AM_READ(MRA16_ROM)
	HRDTIMES_VIDEO_RANGES
	AM_RANGE(0x280800, 0x280fff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
	AM_RANGE(0x300010, 0x300011) AM_READ(port_r<0>)
	AM_RANGE(0x300012, 0x300013) AM_READ(port_r<1>)
	AM_RANGE(0x300014, 0x300015) AM_READ(port_r<2>)
	AM_RANGE(0x300016, 0x300017) AM_WRITE(hrdtimes_coin_w)
	AM_RANGE(0x30001a, 0x30001b) AM_READ(port_r<3>)
	AM_RANGE(0x30001c, 0x30001d) AM_READ(port_r<4>)
	AM_RANGE(0x30001e, 0x30001f) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x304000, 0x304001) AM_WRITE(MWA16_NOP)
ADDRESS_MAP_END

static ADDRESS_MAP_START( playmark_sound_io_map, ADDRESS_SPACE_IO, 8 )
	AM_RANGE(0x00, 0x00) AM_WRITE(playmark_oki_banking_w)
	AM_RANGE(0x01, 0x01) AM_READWRITE(playmark_snd_command_r, playmark_oki_w)
	AM_RANGE(0x02, 0x02) AM_READWRITE(playmark_snd_flag_r, playmark_snd_control_w)
	AM_RANGE(0x10, 0x10) AM_READ(PIC16C5X_T0_clk_r)
ADDRESS_MAP_END

/***************************************************************************
    MACHINE CONFIGURATIONS
***************************************************************************/

static const okim6295_interface playmark_okim6295_interface = { REGION_SOUND1, 1 };

static void playmark_board(machine_config *config, address_map_constructor map, interrupt_func irq, bool pic,
                           const gfx_decode_entry *gfx, uint32_t colors, int max_y, attoseconds_t vblank,
                           machine_callback_func start, video_update_func update)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_M68000, 12000000);
	cpu->address_map[0] = map;
	cpu->vblank_interrupt = irq;
	cpu->vblank_interrupts_per_frame = 1;
	if (pic)
	{
		cpu_config *snd = machine_config_add_cpu(config, "audio", CPU_PIC16C57, 3000000);
		snd->address_map[ADDRESS_SPACE_IO * 2] = construct_map_playmark_sound_io_map;
	}

	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = 512;
	screen->defstate.height = 512;
	screen->defstate.visarea = { 0, 319, 16, max_y };
	screen->defstate.refresh = 17241379310344827LL;
	screen->defstate.vblank = vblank;
	screen->defstate.oldstyle_vblank_supplied = 1;

	config->video_attributes = VIDEO_TYPE_RASTER;
	config->gfx_decode = gfx;
	config->total_colors = colors;
	config->video_start = start;
	config->video_update = update;

	machine_config_add_speaker(config, "mono", 0.0f, 0.0f, 1.0f);
	sound_config *oki = machine_config_add_sound(config, "oki", SOUND_OKIM6295, 1000000);
	oki->chip_config = &playmark_okim6295_interface;
	oki->routes[oki->route_count++] = { -1, "mono", 1.00f };
}

// 2500 microseconds of vertical blank.
constexpr attoseconds_t VBLANK_2500US = 2500LL * 1000000000000LL;

static void construct_bigtwin(machine_config *config)
{
	playmark_board(config, construct_map_bigtwin_main_map, irq2_line_hold, true, bigtwin_gfxdecodeinfo, 1024, 255, 0,
	               video_start_bigtwin, video_update_bigtwin);
}

static void construct_wbeachvl(machine_config *config)
{
	playmark_board(config, construct_map_wbeachvl_main_map, irq2_line_hold, false, wbeachvl_gfxdecodeinfo, 2048, 255,
	               VBLANK_2500US, video_start_wbeachvl, video_update_wbeachvl);
	config->nvram_handler = playmark_nvram_handler;
}

static void construct_excelsr(machine_config *config)
{
	playmark_board(config, construct_map_excelsr_main_map, irq2_line_hold, true, excelsr_gfxdecodeinfo, 1024, 255, 0,
	               video_start_excelsr, video_update_excelsr);
}

static void construct_hotmind(machine_config *config)
{
	playmark_board(config, construct_map_hotmind_main_map, irq2_line_hold, true, hrdtimes_gfxdecodeinfo, 1024, 239,
	               VBLANK_2500US, video_start_hotmind, video_update_hrdtimes);
	config->nvram_handler = playmark_nvram_handler;
}

static void construct_hrdtimes(machine_config *config)
{
	playmark_board(config, construct_map_hrdtimes_main_map, irq6_line_hold, false, hrdtimes_gfxdecodeinfo, 1024, 239, 0,
	               video_start_hrdtimes, video_update_hrdtimes);
}

/***************************************************************************
    DRIVER INITS
***************************************************************************/

// Turns the PIC program's HEX text in "user1" into program words of "cpu2" and sets
// the configuration word, before the PIC is reset.
static void driver_init_bigtwin(running_machine *machine)
{
	(void)machine;
	playmark_snd_flag = 0;
	const uint8_t *text = memory_region_base(REGION_USER1);
	uint16_t *words = reinterpret_cast<uint16_t *>(memory_region_base(REGION_CPU2));
	if (text == nullptr || words == nullptr)
		return;
	const int config = playmark_pic_hex_convert(text, memory_region_length(REGION_USER1), words,
	                                            memory_region_length(REGION_CPU2) / 2);
	if (config >= 0)
		pic16c5x_set_config(config);
}

/***************************************************************************
    INPUT PORTS
***************************************************************************/

#define PLAYMARK_UNKNOWN_BIT(mask) PORT_BIT( mask, IP_ACTIVE_LOW, IPT_UNKNOWN )

#define PLAYMARK_JOYSTICK(player) \
	PORT_BIT( 0x01, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_8WAY PORT_PLAYER(player) \
	PORT_BIT( 0x02, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_8WAY PORT_PLAYER(player) \
	PORT_BIT( 0x04, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_8WAY PORT_PLAYER(player) \
	PORT_BIT( 0x08, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_8WAY PORT_PLAYER(player)

#define PLAYMARK_PLAYER_3B(player, start) \
	PORT_START \
	PLAYMARK_JOYSTICK(player) \
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(player) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_PLAYER(player) \
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_BUTTON3 ) PORT_PLAYER(player) \
	PORT_BIT( 0x80, IP_ACTIVE_LOW, start )

#define PLAYMARK_COINS \
	PORT_START \
	PLAYMARK_UNKNOWN_BIT( 0x01 ) \
	PLAYMARK_UNKNOWN_BIT( 0x02 ) \
	PLAYMARK_UNKNOWN_BIT( 0x04 ) \
	PLAYMARK_UNKNOWN_BIT( 0x08 ) \
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_COIN1 ) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN2 ) \
	PLAYMARK_UNKNOWN_BIT( 0x40 ) \
	PLAYMARK_UNKNOWN_BIT( 0x80 )

#define PLAYMARK_SWITCH_OFF(mask, name) \
	PORT_DIPNAME( mask, mask, name ) \
	PORT_DIPSETTING( mask, "Off" ) \
	PORT_DIPSETTING( 0x00, "On" )

#define PLAYMARK_ALLOW_CONTINUE \
	PORT_DIPNAME( 0x40, 0x40, "Allow Continue" ) \
	PORT_DIPSETTING( 0x00, "No" ) \
	PORT_DIPSETTING( 0x40, "Yes" )

#define PLAYMARK_DEMO_SOUNDS(mask) \
	PORT_DIPNAME( mask, 0x00, "Demo Sounds" ) \
	PORT_DIPSETTING( mask, "Off" ) \
	PORT_DIPSETTING( 0x00, "On" )

#define PLAYMARK_MIN_CREDITS \
	PORT_DIPNAME( 0x20, 0x20, "Minimum Credits to Start" ) \
	PORT_DIPSETTING( 0x20, "1" ) \
	PORT_DIPSETTING( 0x00, "2" )

INPUT_PORTS_START( bigtwin )
	PLAYMARK_COINS

	PORT_START
	PLAYMARK_JOYSTICK(1)
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(1)
	PLAYMARK_UNKNOWN_BIT( 0x20 )
	PLAYMARK_UNKNOWN_BIT( 0x40 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_START1 )

	PORT_START
	PLAYMARK_JOYSTICK(2)
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(2)
	PLAYMARK_UNKNOWN_BIT( 0x20 )
	PLAYMARK_UNKNOWN_BIT( 0x40 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_START2 )

	PORT_START
	PORT_DIPNAME( 0x01, 0x00, "Language" )
	PORT_DIPSETTING( 0x00, "English" )
	PORT_DIPSETTING( 0x01, "Italian" )
	PLAYMARK_SWITCH_OFF( 0x02, "Unknown" )
	PORT_DIPNAME( 0x04, 0x00, "Censor Pictures" )
	PORT_DIPSETTING( 0x00, "No" )
	PORT_DIPSETTING( 0x04, "Yes" )
	PLAYMARK_SWITCH_OFF( 0x08, "Unknown" )
	PLAYMARK_SWITCH_OFF( 0x10, "Unknown" )
	PLAYMARK_SWITCH_OFF( 0x20, "Unknown" )
	PLAYMARK_ALLOW_CONTINUE
	PLAYMARK_DEMO_SOUNDS( 0x80 )

	PLAYMARK_COINAGE("DSW2")
	PLAYMARK_MIN_CREDITS
	PLAYMARK_SWITCH_OFF( 0x40, "Unknown" )
	PLAYMARK_SWITCH_OFF( 0x80, "Unknown" )
INPUT_PORTS_END

INPUT_PORTS_START( excelsr )
	PLAYMARK_COINS
	PLAYMARK_PLAYER_3B(1, IPT_START1)
	PLAYMARK_PLAYER_3B(2, IPT_START2)

	PORT_START
	PORT_DIPNAME( 0x03, 0x03, "Lives" )
	PORT_DIPSETTING( 0x00, "1" )
	PORT_DIPSETTING( 0x02, "2" )
	PORT_DIPSETTING( 0x03, "3" )
	PORT_DIPSETTING( 0x01, "4" )
	PORT_DIPNAME( 0x0c, 0x00, "Censor Pictures" )
	PORT_DIPSETTING( 0x00, "No" )
	PORT_DIPSETTING( 0x08, "50%" )
	PORT_DIPSETTING( 0x0c, "100%" )
	PORT_DIPNAME( 0x30, 0x20, "Difficulty" )
	PORT_DIPSETTING( 0x30, "Easy" )
	PORT_DIPSETTING( 0x20, "Normal" )
	PORT_DIPSETTING( 0x10, "Medium" )
	PORT_DIPSETTING( 0x00, "Hard" )
	PLAYMARK_ALLOW_CONTINUE
	PLAYMARK_DEMO_SOUNDS( 0x80 )

	PLAYMARK_COINAGE("DSW2")
	PLAYMARK_MIN_CREDITS
	PORT_DIPNAME( 0x40, 0x40, "Percentage to Reveal" )
	PORT_DIPSETTING( 0x40, "80%" )
	PORT_DIPSETTING( 0x00, "90%" )
	PORT_SERVICE( 0x80, IP_ACTIVE_LOW )
INPUT_PORTS_END

INPUT_PORTS_START( hrdtimes )
	PLAYMARK_COINS
	PLAYMARK_PLAYER_3B(1, IPT_START1)
	PLAYMARK_PLAYER_3B(2, IPT_START2)

	PORT_START
	PORT_DIPNAME( 0x03, 0x03, "Lives" )
	PORT_DIPSETTING( 0x00, "1" )
	PORT_DIPSETTING( 0x02, "2" )
	PORT_DIPSETTING( 0x03, "3" )
	PORT_DIPSETTING( 0x01, "5" )
	PORT_DIPNAME( 0x0c, 0x0c, "Bonus Life" )
	PORT_DIPSETTING( 0x0c, "Every 300k - 500k" )
	PORT_DIPSETTING( 0x08, "Every 500k - 500k" )
	PORT_DIPSETTING( 0x04, "Only 500k" )
	PORT_DIPSETTING( 0x00, "No" )
	PORT_DIPNAME( 0x30, 0x30, "Difficulty" )
	PORT_DIPSETTING( 0x20, "Easy" )
	PORT_DIPSETTING( 0x30, "Normal" )
	PORT_DIPSETTING( 0x10, "Hard" )
	PORT_DIPSETTING( 0x00, "Very Hard" )
	PLAYMARK_ALLOW_CONTINUE
	PLAYMARK_DEMO_SOUNDS( 0x80 )

	PLAYMARK_COINAGE("DSW2")
	PLAYMARK_MIN_CREDITS
	PORT_DIPNAME( 0x40, 0x40, "1 Life If Continue" )
	PORT_DIPSETTING( 0x40, "No" )
	PORT_DIPSETTING( 0x00, "Yes" )
	PORT_SERVICE( 0x80, IP_ACTIVE_LOW )
INPUT_PORTS_END

INPUT_PORTS_START( hotmind )
	PORT_START
	PLAYMARK_UNKNOWN_BIT( 0x01 )
	PLAYMARK_UNKNOWN_BIT( 0x02 )
	PLAYMARK_UNKNOWN_BIT( 0x04 )
	PLAYMARK_UNKNOWN_BIT( 0x08 )
	PLAYMARK_UNKNOWN_BIT( 0x10 )
	PLAYMARK_UNKNOWN_BIT( 0x20 )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN2 )
	PLAYMARK_UNKNOWN_BIT( 0x40 )
	PLAYMARK_UNKNOWN_BIT( 0x80 )

	PORT_START
	PLAYMARK_JOYSTICK(1)
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(1)
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_PLAYER(1)
	PLAYMARK_UNKNOWN_BIT( 0x40 )
	PLAYMARK_UNKNOWN_BIT( 0x80 )

	PORT_START
	PLAYMARK_UNKNOWN_BIT( 0x01 )
	PLAYMARK_UNKNOWN_BIT( 0x02 )
	PLAYMARK_UNKNOWN_BIT( 0x04 )
	PLAYMARK_UNKNOWN_BIT( 0x08 )
	PLAYMARK_UNKNOWN_BIT( 0x10 )
	PLAYMARK_UNKNOWN_BIT( 0x20 )
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_VBLANK )
	PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_SPECIAL )

	PORT_START
	PORT_DIPNAME( 0x07, 0x07, "Difficulty" )
	PORT_DIPSETTING( 0x00, "Very Hard 5" )
	PORT_DIPSETTING( 0x01, "Very Hard 4" )
	PORT_DIPSETTING( 0x02, "Very Hard 3" )
	PORT_DIPSETTING( 0x03, "Very Hard 2" )
	PORT_DIPSETTING( 0x04, "Very Hard 1" )
	PORT_DIPSETTING( 0x05, "Hard" )
	PORT_DIPSETTING( 0x06, "Normal" )
	PORT_DIPSETTING( 0x07, "Easy" )
	PORT_SERVICE( 0x08, IP_ACTIVE_LOW )
	PLAYMARK_DEMO_SOUNDS( 0x10 )
	PLAYMARK_SWITCH_OFF( 0x20, "Erogatore Gettoni" )
	PLAYMARK_SWITCH_OFF( 0x40, "Erogatore Ticket" )
	PLAYMARK_SWITCH_OFF( 0x80, "Clear Memory" )

	PLAYMARK_COINAGE("DSW2")
	PLAYMARK_SWITCH_OFF( 0x20, "Unknown" )
	PLAYMARK_SWITCH_OFF( 0x40, "Unknown" )
	PLAYMARK_SWITCH_OFF( 0x80, "Unknown" )
INPUT_PORTS_END

INPUT_PORTS_START( wbeachvl )
	PORT_START
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_COIN1 )
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_COIN2 )
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_COIN3 )
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_COIN4 )
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_SERVICE1 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_SERVICE ) PORT_NAME("Service Mode") PORT_CODE(KEYCODE_F2)
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_SPECIAL )
	PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_SPECIAL )

	PLAYMARK_PLAYER_3B(1, IPT_START1)
	PLAYMARK_PLAYER_3B(2, IPT_START2)
	PLAYMARK_PLAYER_3B(3, IPT_START3)
	PLAYMARK_PLAYER_3B(4, IPT_START4)
INPUT_PORTS_END

/***************************************************************************
    ROM LAYOUTS
***************************************************************************/

// "sound1" bank n from "user2": its first 0x20000 bytes below, the 0x20000 from
// (n + 1) x 0x20000 above, so the OKI sees a fixed and a switchable half.
#define PLAYMARK_SOUND_BANK(n) \
	ROM_COPY( REGION_USER2, 0x000000, (n) * 0x40000, 0x20000 ) \
	ROM_COPY( REGION_USER2, ((n) + 1) * 0x20000, (n) * 0x40000 + 0x20000, 0x20000 )

ROM_START( bigtwin )
	ROM_REGION( 0x100000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "2.302", 0x000000, 0x80000, "" )
	ROM_LOAD16_BYTE( "3.301", 0x000001, 0x80000, "" )
	ROM_REGION( 0x1000, REGION_CPU2, ROMREGION_ERASE00 )
	ROM_REGION( 0x3000, REGION_USER1, ROMREGION_DISPOSE )
	ROM_LOAD( "16c57hs.015", 0x0000, 0x2d4c, "" )
	ROM_REGION( 0x100000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "4.311", 0x00000, 0x40000, "" )
	ROM_LOAD( "5.312", 0x40000, 0x40000, "" )
	ROM_LOAD( "6.313", 0x80000, 0x40000, "" )
	ROM_LOAD( "7.314", 0xc0000, 0x40000, "" )
	ROM_REGION( 0x80000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD( "8.321", 0x00000, 0x20000, "" )
	ROM_LOAD( "9.322", 0x20000, 0x20000, "" )
	ROM_LOAD( "10.323", 0x40000, 0x20000, "" )
	ROM_LOAD( "11.324", 0x60000, 0x20000, "" )
	ROM_REGION( 0x40000, REGION_SOUND1, 0 )
	ROM_LOAD( "1.013", 0x00000, 0x40000, "" )
ROM_END

ROM_START( wbeachvl )
	ROM_REGION( 0x80000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "wbv_02.bin", 0x000000, 0x40000, "" )
	ROM_LOAD16_BYTE( "wbv_03.bin", 0x000001, 0x40000, "" )
	ROM_REGION( 0x1000, REGION_CPU2, ROMREGION_ERASE00 )
	ROM_LOAD( "pic16c57", 0x0000, 0x1000, "$ND$" )
	ROM_REGION( 0x600000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "wbv_10.bin", 0x000000, 0x80000, "" )
	ROM_LOAD( "wbv_04.bin", 0x080000, 0x80000, "" )
	ROM_LOAD( "wbv_11.bin", 0x100000, 0x80000, "" )
	ROM_LOAD( "wbv_05.bin", 0x180000, 0x80000, "" )
	ROM_LOAD( "wbv_12.bin", 0x200000, 0x80000, "" )
	ROM_LOAD( "wbv_06.bin", 0x280000, 0x80000, "" )
	ROM_LOAD( "wbv_13.bin", 0x300000, 0x80000, "" )
	ROM_LOAD( "wbv_07.bin", 0x380000, 0x80000, "" )
	ROM_LOAD( "wbv_14.bin", 0x400000, 0x80000, "" )
	ROM_LOAD( "wbv_08.bin", 0x480000, 0x80000, "" )
	ROM_LOAD( "wbv_15.bin", 0x500000, 0x80000, "" )
	ROM_LOAD( "wbv_09.bin", 0x580000, 0x20000, "" )
	ROM_REGION( 0x100000, REGION_USER2, 0 )
	ROM_LOAD( "wbv_01.bin", 0x00000, 0x100000, "" )
	ROM_REGION( 0x1c0000, REGION_SOUND1, 0 )
	PLAYMARK_SOUND_BANK(0) PLAYMARK_SOUND_BANK(1) PLAYMARK_SOUND_BANK(2) PLAYMARK_SOUND_BANK(3)
	PLAYMARK_SOUND_BANK(4) PLAYMARK_SOUND_BANK(5) PLAYMARK_SOUND_BANK(6)
ROM_END

// The clone's file names come from dumps this list does not have: marked unknown.
ROM_START( wbeachv2 )
	ROM_REGION( 0x80000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "2.bin", 0x000000, 0x40000, "" )
	ROM_LOAD16_BYTE( "3.bin", 0x000001, 0x40000, "" )
	ROM_REGION( 0x1000, REGION_CPU2, ROMREGION_ERASE00 )
	ROM_LOAD( "pic16c57", 0x0000, 0x1000, "$ND$" )
	ROM_REGION( 0x600000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "wbv_10.bin", 0x000000, 0x80000, "" )
	ROM_LOAD( "wbv_04.bin", 0x080000, 0x80000, "" )
	ROM_LOAD( "wbv_11.bin", 0x100000, 0x80000, "" )
	ROM_LOAD( "wbv_05.bin", 0x180000, 0x80000, "" )
	ROM_LOAD( "wbv_12.bin", 0x200000, 0x80000, "" )
	ROM_LOAD( "wbv_06.bin", 0x280000, 0x80000, "" )
	ROM_LOAD( "wbv_13.bin", 0x300000, 0x80000, "" )
	ROM_LOAD( "wbv_07.bin", 0x380000, 0x80000, "" )
	ROM_LOAD( "wbv_14.bin", 0x400000, 0x80000, "" )
	ROM_LOAD( "wbv_08.bin", 0x480000, 0x80000, "" )
	ROM_LOAD( "wbv_15.bin", 0x500000, 0x80000, "" )
	ROM_LOAD( "wbv_09.bin", 0x580000, 0x20000, "" )
	ROM_REGION( 0x100000, REGION_USER2, 0 )
	ROM_LOAD( "wbv_01.bin", 0x00000, 0x100000, "" )
	ROM_REGION( 0x1c0000, REGION_SOUND1, 0 )
	PLAYMARK_SOUND_BANK(0) PLAYMARK_SOUND_BANK(1) PLAYMARK_SOUND_BANK(2) PLAYMARK_SOUND_BANK(3)
	PLAYMARK_SOUND_BANK(4) PLAYMARK_SOUND_BANK(5) PLAYMARK_SOUND_BANK(6)
ROM_END

ROM_START( excelsr )
	ROM_REGION( 0x300000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "19.u302", 0x000000, 0x80000, "" )
	ROM_LOAD16_BYTE( "22.u301", 0x000001, 0x80000, "" )
	ROM_LOAD16_BYTE( "18.u304", 0x100000, 0x80000, "" )
	ROM_LOAD16_BYTE( "21.u303", 0x100001, 0x80000, "" )
	ROM_LOAD16_BYTE( "17.u306", 0x200000, 0x80000, "" )
	ROM_LOAD16_BYTE( "20.u305", 0x200001, 0x80000, "" )
	ROM_REGION( 0x1000, REGION_CPU2, ROMREGION_ERASE00 )
	ROM_REGION( 0x3000, REGION_USER1, ROMREGION_DISPOSE )
	ROM_LOAD( "pic16c57-hs.i015", 0x0000, 0x2d4c, "" )
	ROM_REGION( 0x200000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "26.u311", 0x000000, 0x80000, "" )
	ROM_LOAD( "30.u312", 0x080000, 0x80000, "" )
	ROM_LOAD( "25.u313", 0x100000, 0x80000, "" )
	ROM_LOAD( "29.u314", 0x180000, 0x80000, "" )
	ROM_REGION( 0x200000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD( "24.u321", 0x000000, 0x80000, "" )
	ROM_LOAD( "28.u322", 0x080000, 0x80000, "" )
	ROM_LOAD( "23.u323", 0x100000, 0x80000, "" )
	ROM_LOAD( "27.u324", 0x180000, 0x80000, "" )
	ROM_REGION( 0x80000, REGION_USER2, 0 )
	ROM_LOAD( "16.i013", 0x00000, 0x80000, "" )
	ROM_REGION( 0xc0000, REGION_SOUND1, 0 )
	PLAYMARK_SOUND_BANK(0) PLAYMARK_SOUND_BANK(1) PLAYMARK_SOUND_BANK(2)
ROM_END

ROM_START( hotmind )
	ROM_REGION( 0x40000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "21.u87", 0x000000, 0x20000, "" )
	ROM_LOAD16_BYTE( "22.u68", 0x000001, 0x20000, "" )
	ROM_REGION( 0x1000, REGION_CPU2, ROMREGION_ERASE00 )
	ROM_REGION( 0x3000, REGION_USER1, ROMREGION_DISPOSE )
	ROM_LOAD( "pic16c57-hs.i015", 0x0000, 0x2d4c, "$BD$" )
	ROM_REGION( 0x200000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD16_BYTE( "23.u36", 0x000000, 0x10000, "" )
	ROM_CONTINUE( 0x080000, 0x10000 )
	ROM_LOAD16_BYTE( "27.u42", 0x000001, 0x10000, "" )
	ROM_CONTINUE( 0x080001, 0x10000 )
	ROM_LOAD16_BYTE( "24.u39", 0x100000, 0x10000, "" )
	ROM_CONTINUE( 0x180000, 0x10000 )
	ROM_LOAD16_BYTE( "28.u49", 0x100001, 0x10000, "" )
	ROM_CONTINUE( 0x180001, 0x10000 )
	ROM_REGION( 0x80000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD16_BYTE( "26.u34", 0x000000, 0x20000, "" )
	ROM_LOAD16_BYTE( "30.u85", 0x000001, 0x20000, "" )
	ROM_LOAD16_BYTE( "25.u35", 0x040000, 0x20000, "" )
	ROM_LOAD16_BYTE( "29.u83", 0x040001, 0x20000, "" )
	ROM_REGION( 0xc0000, REGION_SOUND1, 0 )
	ROM_LOAD( "20.io13", 0x00000, 0x40000, "" )
ROM_END

ROM_START( hrdtimes )
	ROM_REGION( 0x100000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "31.u67", 0x000000, 0x80000, "" )
	ROM_LOAD16_BYTE( "32.u66", 0x000001, 0x80000, "" )
	ROM_REGION( 0x1000, REGION_CPU2, ROMREGION_ERASE00 )
	ROM_LOAD( "pic16c57", 0x0000, 0x1000, "$ND$" )
	ROM_REGION( 0x200000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD16_BYTE( "33.u36", 0x000000, 0x80000, "" )
	ROM_LOAD16_BYTE( "37.u42", 0x000001, 0x80000, "" )
	ROM_LOAD16_BYTE( "34.u39", 0x100000, 0x80000, "" )
	ROM_LOAD16_BYTE( "38.u45", 0x100001, 0x80000, "" )
	ROM_REGION( 0x200000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD16_BYTE( "36.u86", 0x000000, 0x80000, "" )
	ROM_LOAD16_BYTE( "40.u85", 0x000001, 0x80000, "" )
	ROM_LOAD16_BYTE( "35.u84", 0x100000, 0x80000, "" )
	ROM_LOAD16_BYTE( "39.u83", 0x100001, 0x80000, "" )
	ROM_REGION( 0x80000, REGION_USER2, 0 )
	ROM_LOAD( "30.id13", 0x00000, 0x80000, "" )
	ROM_REGION( 0xc0000, REGION_SOUND1, 0 )
	PLAYMARK_SOUND_BANK(0) PLAYMARK_SOUND_BANK(1) PLAYMARK_SOUND_BANK(2)
ROM_END

// Graphics in two 0x100000 ROMs per region; the file names are unknown.
ROM_START( hrdtimea )
	ROM_REGION( 0x100000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "u67.bin", 0x000000, 0x80000, "" )
	ROM_LOAD16_BYTE( "u66.bin", 0x000001, 0x80000, "" )
	ROM_REGION( 0x1000, REGION_CPU2, ROMREGION_ERASE00 )
	ROM_LOAD( "pic16c57", 0x0000, 0x1000, "$ND$" )
	ROM_REGION( 0x200000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "unknown-gfx1-a", 0x000000, 0x100000, "" )
	ROM_LOAD( "unknown-gfx1-b", 0x100000, 0x100000, "" )
	ROM_REGION( 0x200000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD( "unknown-gfx2-a", 0x000000, 0x100000, "" )
	ROM_LOAD( "unknown-gfx2-b", 0x100000, 0x100000, "" )
	ROM_REGION( 0x80000, REGION_USER2, 0 )
	ROM_LOAD( "io13.bin", 0x00000, 0x80000, "" )
	ROM_REGION( 0xc0000, REGION_SOUND1, 0 )
	PLAYMARK_SOUND_BANK(0) PLAYMARK_SOUND_BANK(1) PLAYMARK_SOUND_BANK(2)
ROM_END

/***************************************************************************
    GAMES
***************************************************************************/

GAME( 1995, bigtwin, 0, bigtwin, bigtwin, bigtwin, DRIVER_ROT0, "Playmark", "Big Twin", DRIVER_NO_COCKTAIL )
GAME( 1995, wbeachvl, 0, wbeachvl, wbeachvl, 0, DRIVER_ROT0, "Playmark", "World Beach Volley (set 1)", DRIVER_NO_COCKTAIL | DRIVER_NO_SOUND )
GAME( 1995, wbeachv2, wbeachvl, wbeachvl, wbeachvl, 0, DRIVER_ROT0, "Playmark", "World Beach Volley (set 2)", DRIVER_NO_COCKTAIL | DRIVER_NO_SOUND )
GAME( 1996, excelsr, 0, excelsr, excelsr, bigtwin, DRIVER_ROT0, "Playmark", "Excelsior", 0 )
GAME( 1995, hotmind, 0, hotmind, hotmind, bigtwin, DRIVER_ROT0, "Playmark", "Hot Mind", 0 )
GAME( 1994, hrdtimes, 0, hrdtimes, hrdtimes, 0, DRIVER_ROT0, "Playmark", "Hard Times (set 1)", DRIVER_NO_SOUND )
GAME( 1994, hrdtimea, hrdtimes, hrdtimes, hrdtimes, 0, DRIVER_ROT0, "Playmark", "Hard Times (set 2)", DRIVER_NO_SOUND )
