// Omori Electric's Popper board: a main Z80 with an NMI each frame, a sound Z80 that
// shares 2 KB of the main CPU's RAM and drives two AY-3-8910 (its NMI comes from a read
// of 0xe400), split tile layers with their own sprite priority, and DIP switches read
// one bit pair per address.
#include "driver.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "drawgfx.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/espial.h"
#include "machine/generic.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/ay8910.h"
#include "video/generic.h"
#include "video/popper.h"

static uint8_t *popper_sharedram;

static READ8_HANDLER(popper_sharedram_r)
{
	return popper_sharedram[offset & 0x7ff];
}

static WRITE8_HANDLER(popper_sharedram_w)
{
	popper_sharedram[offset & 0x7ff] = data;
}

static READ8_HANDLER(popper_soundcpu_nmi_r)
{
	(void)offset;
	cpu_set_input_line(1, LINE_NMI, LINE_PULSE);
	return 0;
}

// The two DIP banks are read a bit pair per address: offsets 0-3 add two bits to a
// control port in bits 6 and 4, offsets 4-7 give two bits alone in bits 7 and 5.
static READ8_HANDLER(popper_input_ports_r)
{
	static const uint8_t d0_bit[8] = { 1, 0, 3, 2, 5, 4, 7, 6 };
	static const uint8_t d1_bit[8] = { 0, 1, 2, 3, 4, 5, 6, 7 };
	offset &= 7;
	const uint32_t d0 = input_port_read_by_index(4), d1 = input_port_read_by_index(5);
	const uint32_t a = (d0 >> d0_bit[offset]) & 1, b = (d1 >> d1_bit[offset]) & 1;
	if (offset < 4)
		return uint8_t(input_port_read_by_index(int(offset)) | (a << 6) | (b << 4));
	return uint8_t((a << 7) | (b << 5));
}

static ADDRESS_MAP_START( popper_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x5fff) AM_READ(MRA8_ROM)
	AM_RANGE(0xc000, 0xdfff) AM_READ(MRA8_RAM)
	AM_RANGE(0xe000, 0xe007) AM_READ(popper_input_ports_r)
	AM_RANGE(0xe400, 0xe400) AM_READ(popper_soundcpu_nmi_r)
	AM_RANGE(0xf800, 0xf800) AM_READ(MRA8_NOP)
	AM_RANGE(0xfc00, 0xfc00) AM_READ(MRA8_NOP)
	AM_RANGE(0xffff, 0xffff) AM_READ(MRA8_NOP)
ADDRESS_MAP_END

static ADDRESS_MAP_START( popper_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x5fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0xc000, 0xc1bf) AM_WRITE(MWA8_RAM)
	AM_RANGE(0xc1c0, 0xc1ff) AM_WRITE(popper_ol_videoram_w) AM_BASE(popper_ol_videoram)
	AM_RANGE(0xc200, 0xc61f) AM_WRITE(popper_videoram_w) AM_BASE(popper_videoram)
	AM_RANGE(0xc620, 0xc9bf) AM_WRITE(MWA8_RAM)
	AM_RANGE(0xc9c0, 0xc9ff) AM_WRITE(popper_ol_attribram_w) AM_BASE(popper_ol_attribram)
	AM_RANGE(0xca00, 0xce1f) AM_WRITE(popper_attribram_w) AM_BASE(popper_attribram)
	AM_RANGE(0xce20, 0xcfff) AM_WRITE(MWA8_RAM)
	AM_RANGE(0xd000, 0xd7ff) AM_WRITE(MWA8_RAM) AM_BASE(spriteram) AM_SIZE(spriteram_size)
	AM_RANGE(0xd800, 0xdfff) AM_WRITE(MWA8_RAM) AM_BASE(popper_sharedram)
	AM_RANGE(0xe000, 0xe000) AM_WRITE(interrupt_enable_w)
	AM_RANGE(0xe001, 0xe001) AM_WRITE(popper_flipscreen_w)
	AM_RANGE(0xe002, 0xe002) AM_WRITE(popper_e002_w)
	AM_RANGE(0xe003, 0xe003) AM_WRITE(popper_gfx_bank_w)
	AM_RANGE(0xe004, 0xe007) AM_WRITE(MWA8_NOP)
ADDRESS_MAP_END

static ADDRESS_MAP_START( popper_sound_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x0fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8002, 0x8003) AM_READ(MRA8_NOP)
	AM_RANGE(0xa002, 0xa002) AM_READ(MRA8_NOP)
	AM_RANGE(0xd800, 0xdfff) AM_READ(popper_sharedram_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( popper_sound_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x0fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x8000, 0x8000) AM_WRITE(AY8910_control_port_0_w)
	AM_RANGE(0x8001, 0x8001) AM_WRITE(AY8910_write_port_0_w)
	AM_RANGE(0x8002, 0x8002) AM_WRITE(MWA8_NOP)
	AM_RANGE(0xa000, 0xa000) AM_WRITE(AY8910_control_port_1_w)
	AM_RANGE(0xa001, 0xa001) AM_WRITE(AY8910_write_port_1_w)
	AM_RANGE(0xa002, 0xa002) AM_WRITE(MWA8_NOP)
	AM_RANGE(0xd800, 0xdfff) AM_WRITE(popper_sharedram_w)
ADDRESS_MAP_END

static const gfx_layout popper_charlayout =
{
	8, 8, RGN_FRAC(1, 1), 2, { 0, 4 },
	{ 8, 9, 10, 11, 0, 1, 2, 3 },
	{ 0, 16, 32, 48, 64, 80, 96, 112 },
	128, nullptr, nullptr
};

static const gfx_layout popper_spritelayout =
{
	16, 16, RGN_FRAC(1, 2), 2, { 0, RGN_FRAC(1, 2) },
	{ 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7 },
	{ 0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240 },
	256, nullptr, nullptr
};

static const gfx_decode_entry popper_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &popper_charlayout, 0, 16, 0, 0 },
	{ REGION_GFX2, 0, &popper_spritelayout, 0, 16, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static void construct_popper(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, nullptr, CPU_Z80, 3072000);
	cpu->address_map[ORCA_MAP_READ] = construct_map_popper_readmem;
	cpu->address_map[ORCA_MAP_WRITE] = construct_map_popper_writemem;
	cpu->vblank_interrupt = nmi_line_pulse;
	cpu->vblank_interrupts_per_frame = 1;

	cpu = machine_config_add_cpu(config, nullptr, CPU_Z80, 1536000);
	cpu->address_map[ORCA_MAP_READ] = construct_map_popper_sound_readmem;
	cpu->address_map[ORCA_MAP_WRITE] = construct_map_popper_sound_writemem;
	cpu->vblank_interrupt = irq0_line_hold;
	cpu->vblank_interrupts_per_frame = 4;
	config->interleave = 30;

	orca_add_screen(config, 264, 256, { 0, 263, 16, 239 }, 0);
	config->gfx_decode = popper_gfxdecodeinfo;
	config->total_colors = 64;
	config->palette_init = popper_palette_init;
	config->video_start = popper_video_start;
	config->video_update = popper_video_update;

	orca_add_ay8910(config, nullptr, 1536000, 0.25f, nullptr);
	orca_add_ay8910(config, nullptr, 1536000, 0.25f, nullptr);
}

#define POPPER_OFF_ON(mask, name) \
	PORT_DIPNAME( mask, 0x00, name ) \
	PORT_DIPSETTING( 0x00, "Off" ) \
	PORT_DIPSETTING( mask, "On" )

#define POPPER_STICK(...) \
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP ) PORT_8WAY __VA_ARGS__

INPUT_PORTS_START( popper )
	PORT_START_TAG("IN0")
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_BUTTON1 )
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_START1 )
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_COIN1 )
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_SERVICE1 )

	PORT_START_TAG("IN1")
	POPPER_STICK()

	PORT_START_TAG("IN2")
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_BUTTON1 ) PORT_COCKTAIL
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_START2 )
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_COIN2 )

	PORT_START_TAG("IN3")
	POPPER_STICK( PORT_COCKTAIL )

	PORT_START_TAG("IN4")
	PORT_DIPNAME( 0x03, 0x00, "Coin A" )
	PORT_DIPSETTING( 0x02, "3 Coins/1 Credit" )
	PORT_DIPSETTING( 0x01, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x00, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x03, "1 Coin/2 Credits" )
	PORT_DIPNAME( 0x0c, 0x08, "Coin B" )
	PORT_DIPSETTING( 0x00, "1 Coin/3 Credits" )
	PORT_DIPSETTING( 0x04, "1 Coin/4 Credits" )
	PORT_DIPSETTING( 0x08, "1 Coin/5 Credits" )
	PORT_DIPSETTING( 0x0c, "1 Coin/6 Credits" )
	PORT_DIPNAME( 0x30, 0x10, "Lives" )
	PORT_DIPSETTING( 0x00, "2" )
	PORT_DIPSETTING( 0x10, "3" )
	PORT_DIPSETTING( 0x20, "4" )
	PORT_DIPSETTING( 0x30, "5" )
	PORT_DIPNAME( 0xc0, 0x00, "Bonus Life" )
	PORT_DIPSETTING( 0x00, "20k, then every 70k" )
	PORT_DIPSETTING( 0x40, "30k, then every 70k" )
	PORT_DIPSETTING( 0x80, "40k, then every 70k" )
	PORT_DIPSETTING( 0xc0, "50k, then every 70k" )

	PORT_START_TAG("IN5")
	PORT_DIPNAME( 0x01, 0x01, "Demo Sounds" )
	PORT_DIPSETTING( 0x00, "Off" )
	PORT_DIPSETTING( 0x01, "On" )
	POPPER_OFF_ON( 0x02, "Allow Continue" )
	POPPER_OFF_ON( 0x04, "Free Play" )
	POPPER_OFF_ON( 0x08, "Pass (Unlimited Lives) (Cheat)" )
	POPPER_OFF_ON( 0x10, "Flip Screen" )
	PORT_DIPNAME( 0x20, 0x20, "Cabinet" )
	PORT_DIPSETTING( 0x20, "Upright" )
	PORT_DIPSETTING( 0x00, "Cocktail" )
	POPPER_OFF_ON( 0x40, "Clear (Current Level) (Cheat)" )
	POPPER_OFF_ON( 0x80, "Stop" )
INPUT_PORTS_END

ROM_START( popper )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "p1", 0x0000, 0x2000, "" )
	ROM_LOAD( "p2", 0x2000, 0x2000, "" )
	ROM_LOAD( "p3", 0x4000, 0x2000, "" )
	ROM_REGION( 0x10000, REGION_CPU2, 0 )
	ROM_LOAD( "p0", 0x0000, 0x1000, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "p4", 0x0000, 0x2000, "" )
	ROM_REGION( 0x4000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD( "p5", 0x0000, 0x2000, "" )
	ROM_LOAD( "p6", 0x2000, 0x2000, "" )
	ROM_REGION( 0x0040, REGION_PROMS, 0 )
	ROM_LOAD( "p.m3", 0x0000, 0x0020, "" )
	ROM_LOAD( "p.m4", 0x0020, 0x0020, "" )
ROM_END

GAME( 1983, popper, 0, popper, popper, 0, DRIVER_ROT90, "Omori Electric Co., Ltd.", "Popper", DRIVER_COLORS_IMPERFECT )
