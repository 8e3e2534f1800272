// Pacific Novelty's Mr. F. Lea board: a main Z80 that owns the video and an I/O Z80
// that reads the controls through select registers and drives three AY-3-8910; the two
// exchange single bytes through two latches with a shared status byte.
#include "driver.h"
#include "cpuint.h"
#include "cpuexec.h"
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
#include "video/mrflea.h"

static uint8_t mrflea_io;
static uint8_t mrflea_main;
static uint8_t mrflea_status;    // bit 0: a byte for the main CPU waits; bit 3: one for the I/O CPU
static uint8_t mrflea_select[4];

static WRITE8_HANDLER(mrflea_io_w)
{
	(void)offset;
	mrflea_io = data;
	mrflea_status |= 0x08;
	cpu_set_input_line(1, 0, LINE_HOLD);
}

static READ8_HANDLER(mrflea_io_r)
{
	(void)offset;
	mrflea_status &= ~0x08;
	return mrflea_io;
}

static WRITE8_HANDLER(mrflea_main_w)
{
	(void)offset;
	mrflea_main = data;
	mrflea_status |= 0x01;
}

static READ8_HANDLER(mrflea_main_r)
{
	(void)offset;
	mrflea_status &= ~0x01;
	return mrflea_main;
}

static READ8_HANDLER(mrflea_main_status_r)
{
	(void)offset;
	return mrflea_status ^ 0x08;
}

static READ8_HANDLER(mrflea_io_status_r)
{
	(void)offset;
	return mrflea_status ^ 0x01;
}

static READ8_HANDLER(mrflea_interrupt_type_r)
{
	(void)offset;
	return (mrflea_status & 0x08) ? 0 : 1;
}

// Twice a frame: at the frame's end always, at the other call only while a byte from
// the main CPU waits.
static void mrflea_io_interrupt()
{
	if (cpu_getiloops() == 0 || (mrflea_status & 0x08))
		cpu_set_input_line(1, 0, LINE_HOLD);
}

#define MRFLEA_SELECT(n) \
	static WRITE8_HANDLER(mrflea_select##n##_w) \
	{ \
		(void)offset; \
		mrflea_select[n] = data; \
	}
MRFLEA_SELECT(0)
MRFLEA_SELECT(1)
MRFLEA_SELECT(2)
MRFLEA_SELECT(3)

// Select 0x0f reads the first port of a pair, 0x0e the second, anything else 0.
static uint8_t select_input(int select, int first_port)
{
	if (mrflea_select[select] == 0x0f)
		return uint8_t(input_port_read_by_index(first_port));
	if (mrflea_select[select] == 0x0e)
		return uint8_t(input_port_read_by_index(first_port + 1));
	return 0;
}

static READ8_HANDLER(mrflea_input0_r)
{
	(void)offset;
	return select_input(0, 0);
}

static READ8_HANDLER(mrflea_input2_r)
{
	(void)offset;
	return select_input(2, 2);
}

static READ8_HANDLER(mrflea_input1_r)
{
	(void)offset;
	return 0;
}

static READ8_HANDLER(mrflea_input3_r)
{
	(void)offset;
	return 0;
}

// A data port writes the register its select names on its chip.
static WRITE8_HANDLER(mrflea_data0_w)
{
	AY8910_control_port_0_w(offset, mrflea_select[0]);
	AY8910_write_port_0_w(offset, data);
}

static WRITE8_HANDLER(mrflea_data1_w)
{
	(void)offset;
	(void)data;
}

static WRITE8_HANDLER(mrflea_data2_w)
{
	AY8910_control_port_1_w(offset, mrflea_select[2]);
	AY8910_write_port_1_w(offset, data);
}

static WRITE8_HANDLER(mrflea_data3_w)
{
	AY8910_control_port_2_w(offset, mrflea_select[3]);
	AY8910_write_port_2_w(offset, data);
}

static ADDRESS_MAP_START( mrflea_main_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0xbfff) AM_READ(MRA8_ROM)
	AM_RANGE(0xc000, 0xcfff) AM_READ(MRA8_RAM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( mrflea_main_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0xbfff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0xc000, 0xcfff) AM_WRITE(MWA8_RAM)
	AM_RANGE(0xe000, 0xe7ff) AM_WRITE(mrflea_videoram_w) AM_BASE(videoram)
	AM_RANGE(0xe800, 0xe83f) AM_WRITE(paletteram_xxxxRRRRGGGGBBBB_le_w) AM_BASE(paletteram)
	AM_RANGE(0xec00, 0xecff) AM_WRITE(mrflea_spriteram_w) AM_BASE(spriteram)
ADDRESS_MAP_END

static ADDRESS_MAP_START( mrflea_main_readport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x41, 0x41) AM_READ(mrflea_main_r)
	AM_RANGE(0x42, 0x42) AM_READ(mrflea_main_status_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( mrflea_main_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x40, 0x40) AM_WRITE(mrflea_io_w)
	AM_RANGE(0x43, 0x43) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x60, 0x60) AM_WRITE(mrflea_gfx_bank_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( mrflea_io_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x0fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x2000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0x80ff) AM_READ(MRA8_RAM)
	AM_RANGE(0x9000, 0x905a) AM_READ(MRA8_RAM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( mrflea_io_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x0fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x2000, 0x3fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x8000, 0x80ff) AM_WRITE(MWA8_RAM)
	AM_RANGE(0x9000, 0x905a) AM_WRITE(MWA8_RAM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( mrflea_io_readport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x10, 0x10) AM_READ(mrflea_interrupt_type_r)
	AM_RANGE(0x20, 0x20) AM_READ(mrflea_io_r)
	AM_RANGE(0x22, 0x22) AM_READ(mrflea_io_status_r)
	AM_RANGE(0x40, 0x40) AM_READ(mrflea_input0_r)
	AM_RANGE(0x42, 0x42) AM_READ(mrflea_input1_r)
	AM_RANGE(0x44, 0x44) AM_READ(mrflea_input2_r)
	AM_RANGE(0x46, 0x46) AM_READ(mrflea_input3_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( mrflea_io_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x10, 0x10) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x11, 0x11) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x21, 0x21) AM_WRITE(mrflea_main_w)
	AM_RANGE(0x23, 0x23) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x40, 0x40) AM_WRITE(mrflea_data0_w)
	AM_RANGE(0x41, 0x41) AM_WRITE(mrflea_select0_w)
	AM_RANGE(0x42, 0x42) AM_WRITE(mrflea_data1_w)
	AM_RANGE(0x43, 0x43) AM_WRITE(mrflea_select1_w)
	AM_RANGE(0x44, 0x44) AM_WRITE(mrflea_data2_w)
	AM_RANGE(0x45, 0x45) AM_WRITE(mrflea_select2_w)
	AM_RANGE(0x46, 0x46) AM_WRITE(mrflea_data3_w)
	AM_RANGE(0x47, 0x47) AM_WRITE(mrflea_select3_w)
ADDRESS_MAP_END

static const gfx_layout mrflea_spritelayout =
{
	16, 16, 512, 4, { 0, 131072, 262144, 393216 },
	{ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 },
	{ 0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240 },
	256, nullptr, nullptr
};

static const gfx_layout mrflea_charlayout =
{
	8, 8, 2048, 4, { 0, 1, 2, 3 },
	{ 0, 4, 8, 12, 16, 20, 24, 28 },
	{ 0, 32, 64, 96, 128, 160, 192, 224 },
	256, nullptr, nullptr
};

static const gfx_decode_entry mrflea_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &mrflea_spritelayout, 16, 1, 0, 0 },
	{ REGION_GFX2, 0, &mrflea_charlayout, 0, 1, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static void construct_mrflea(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, nullptr, CPU_Z80, 4000000);
	cpu->address_map[ORCA_MAP_READ] = construct_map_mrflea_main_readmem;
	cpu->address_map[ORCA_MAP_WRITE] = construct_map_mrflea_main_writemem;
	cpu->address_map[ORCA_MAP_IO_READ] = construct_map_mrflea_main_readport;
	cpu->address_map[ORCA_MAP_IO_WRITE] = construct_map_mrflea_main_writeport;
	cpu->vblank_interrupt = irq0_line_hold;
	cpu->vblank_interrupts_per_frame = 1;

	cpu = machine_config_add_cpu(config, nullptr, CPU_Z80, 6000000);
	cpu->address_map[ORCA_MAP_READ] = construct_map_mrflea_io_readmem;
	cpu->address_map[ORCA_MAP_WRITE] = construct_map_mrflea_io_writemem;
	cpu->address_map[ORCA_MAP_IO_READ] = construct_map_mrflea_io_readport;
	cpu->address_map[ORCA_MAP_IO_WRITE] = construct_map_mrflea_io_writeport;
	cpu->vblank_interrupt = mrflea_io_interrupt;
	cpu->vblank_interrupts_per_frame = 2;
	config->interleave = 100;

	orca_add_screen(config, 256, 256, { 0, 255, 0, 247 }, 0);
	config->gfx_decode = mrflea_gfxdecodeinfo;
	config->total_colors = 32;
	config->video_start = video_start_mrflea;
	config->video_update = video_update_mrflea;

	for (int n = 0; n < 3; n++)
		orca_add_ay8910(config, nullptr, 2000000, 0.25f, nullptr);
}

#define MRFLEA_DIP_OFF_ON(mask, name) \
	PORT_DIPNAME( mask, mask, name ) \
	PORT_DIPSETTING( mask, "Off" ) \
	PORT_DIPSETTING( 0x00, "On" )

INPUT_PORTS_START( mrflea )
	PORT_START
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_4WAY
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_4WAY
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_4WAY
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_4WAY
	PORT_BIT( 0x08, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x04, IP_ACTIVE_LOW, IPT_START2 )
	PORT_BIT( 0x02, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x01, IP_ACTIVE_LOW, IPT_UNKNOWN )

	PORT_START
	PORT_BIT( 0x03, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x04, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0xf8, IP_ACTIVE_LOW, IPT_UNKNOWN )

	PORT_START
	PORT_DIPNAME( 0x03, 0x03, "Bonus?" )
	PORT_DIPSETTING( 0x03, "A" )
	PORT_DIPSETTING( 0x02, "B" )
	PORT_DIPSETTING( 0x01, "C" )
	PORT_DIPSETTING( 0x00, "D" )
	MRFLEA_DIP_OFF_ON( 0x04, "Unknown" )
	MRFLEA_DIP_OFF_ON( 0x08, "Unknown" )
	MRFLEA_DIP_OFF_ON( 0x10, "Unused" )
	MRFLEA_DIP_OFF_ON( 0x20, "Unused" )
	MRFLEA_DIP_OFF_ON( 0x40, "Unused" )
	MRFLEA_DIP_OFF_ON( 0x80, "Unused" )

	PORT_START
	PORT_DIPNAME( 0x03, 0x03, "Coinage" )
	PORT_DIPSETTING( 0x02, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x03, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x00, "2 Coins/3 Credits" )
	PORT_DIPSETTING( 0x01, "1 Coin/2 Credits" )
	PORT_DIPNAME( 0x0c, 0x0c, "Lives" )
	PORT_DIPSETTING( 0x0c, "3" )
	PORT_DIPSETTING( 0x08, "4" )
	PORT_DIPSETTING( 0x04, "5" )
	PORT_DIPSETTING( 0x00, "7" )
	PORT_DIPNAME( 0x30, 0x30, "Difficulty" )
	PORT_DIPSETTING( 0x30, "Easy" )
	PORT_DIPSETTING( 0x20, "Medium" )
	PORT_DIPSETTING( 0x10, "Hard" )
	PORT_DIPSETTING( 0x00, "Hardest" )
	MRFLEA_DIP_OFF_ON( 0x40, "Unused" )
	MRFLEA_DIP_OFF_ON( 0x80, "Unused" )
INPUT_PORTS_END

ROM_START( mrflea )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "cpu_d1", 0x0000, 0x2000, "" )
	ROM_LOAD( "cpu_d3", 0x2000, 0x2000, "" )
	ROM_LOAD( "cpu_d5", 0x4000, 0x2000, "" )
	ROM_LOAD( "cpu_b1", 0x6000, 0x2000, "" )
	ROM_LOAD( "cpu_b3", 0x8000, 0x2000, "" )
	ROM_LOAD( "cpu_b5", 0xa000, 0x2000, "" )
	ROM_REGION( 0x10000, REGION_CPU2, 0 )
	ROM_LOAD( "io_a11", 0x0000, 0x1000, "" )
	ROM_LOAD( "io_c11", 0x2000, 0x1000, "" )
	ROM_LOAD( "io_d11", 0x3000, 0x1000, "" )
	ROM_REGION( 0x10000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "vd_l10", 0x0000, 0x2000, "" )
	ROM_LOAD( "vd_l11", 0x2000, 0x2000, "" )
	ROM_LOAD( "vd_l6", 0x4000, 0x2000, "" )
	ROM_LOAD( "vd_l7", 0x6000, 0x2000, "" )
	ROM_LOAD( "vd_j10", 0x8000, 0x2000, "" )
	ROM_LOAD( "vd_j11", 0xa000, 0x2000, "" )
	ROM_LOAD( "vd_j6", 0xc000, 0x2000, "" )
	ROM_LOAD( "vd_j7", 0xe000, 0x2000, "" )
	ROM_REGION( 0x10000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD( "vd_k1", 0x0000, 0x2000, "" )
	ROM_LOAD( "vd_k2", 0x2000, 0x2000, "" )
	ROM_LOAD( "vd_k3", 0x4000, 0x2000, "" )
	ROM_LOAD( "vd_k4", 0x6000, 0x2000, "" )
	ROM_LOAD( "vd_l1", 0x8000, 0x2000, "" )
	ROM_LOAD( "vd_l2", 0xa000, 0x2000, "" )
	ROM_LOAD( "vd_l3", 0xc000, 0x2000, "" )
	ROM_LOAD( "vd_l4", 0xe000, 0x2000, "" )
ROM_END

GAME( 1982, mrflea, 0, mrflea, mrflea, 0, DRIVER_ROT270, "Pacific Novelty", "The Amazing Adventures of Mr. F. Lea", 0 )
