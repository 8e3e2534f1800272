// Playmark's Dr. Tomy board: a 68000 at 12 MHz, an OKIM6295 with a two-bit sample bank,
// two 16x16 tile layers and sprites of one or four 8x8 elements.
#include "cpuintrf.h"
#include "drawgfx.h"
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/generic.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/okim6295.h"
#include "tilemap.h"
#include "video/generic.h"

static uint16_t *drtomy_vram_bg;
static size_t drtomy_vram_bg_size;
static uint16_t *drtomy_vram_fg;
static size_t drtomy_vram_fg_size;
static uint16_t *drtomy_spriteram;
static size_t drtomy_spriteram_size;
static tilemap *drtomy_bg_tilemap;
static tilemap *drtomy_fg_tilemap;
static int drtomy_oki_bank;

/***************************************************************************
    VIDEO
***************************************************************************/

#define STEP8(start, step) (start), (start) + (step), (start) + 2 * (step), (start) + 3 * (step), \
	(start) + 4 * (step), (start) + 5 * (step), (start) + 6 * (step), (start) + 7 * (step)
#define DRTOMY_PLANES { RGN_FRAC(0, 4), RGN_FRAC(1, 4), RGN_FRAC(2, 4), RGN_FRAC(3, 4) }

static const gfx_layout drtomy_charlayout =
{
	8, 8, RGN_FRAC(1, 4), 4, DRTOMY_PLANES,
	{ STEP8(0, 1) },
	{ STEP8(0, 8) },
	64, nullptr, nullptr
};

static const gfx_layout drtomy_tilelayout =
{
	16, 16, RGN_FRAC(1, 4), 4, DRTOMY_PLANES,
	{ STEP8(0, 1), STEP8(128, 1) },
	{ STEP8(0, 8), STEP8(64, 8) },
	256, nullptr, nullptr
};

static const gfx_decode_entry drtomy_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &drtomy_charlayout, 256, 16, 0, 0 },
	{ REGION_GFX1, 0, &drtomy_tilelayout, 0, 16, 0, 0 },
	{ REGION_GFX1, 0, &drtomy_tilelayout, 512, 16, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static void drtomy_tile(running_machine *machine, tile_info *tileinfo, const uint16_t *ram, size_t bytes, uint32_t index, int set)
{
	const size_t words = bytes / 2;
	const uint16_t word = (ram != nullptr && words != 0) ? ram[index % words] : 0;
	const gfx_element *gfx = machine->gfx[set];
	tile_info_set_gfx(tileinfo, gfx, gfx->total != 0 ? (word & 0xfffu) % gfx->total : 0, word >> 12, 0);
}

static void drtomy_get_bg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *)
{
	drtomy_tile(machine, tileinfo, drtomy_vram_bg, drtomy_vram_bg_size, index, 1);
}

static void drtomy_get_fg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *)
{
	drtomy_tile(machine, tileinfo, drtomy_vram_fg, drtomy_vram_fg_size, index, 2);
}

static void video_start_drtomy(running_machine *machine)
{
	(void)machine;
	drtomy_bg_tilemap = tilemap_create(drtomy_get_bg_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 16, 16, 32, 32);
	drtomy_fg_tilemap = tilemap_create(drtomy_get_fg_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 16, 16, 32, 32);
	tilemap_set_transparent_pen(drtomy_fg_tilemap, 0);
}

// Every whole record of the RAM is drawn, later ones on top.
static void drtomy_draw_sprites(running_machine *machine, bitmap *dest, const rectangle *cliprect)
{
	static const int x_offset[2] = { 0x0, 0x2 };
	static const int y_offset[2] = { 0x0, 0x1 };
	const uint16_t *ram = drtomy_spriteram;
	const int words = int(drtomy_spriteram_size / 2);
	if (ram == nullptr)
		return;
	const gfx_element *gfx = machine->gfx[0];
	for (int i = 3; i + 3 < words; i += 4)
	{
		const int attr = ram[i] >> 9;
		const int sy = (240 - ram[i]) & 0xff;
		const int sx = int(ram[i + 2] & 0x1ff) - 9;
		const int color = (ram[i + 2] >> 9) & 0x0f;
		const bool fx = (attr & 0x10) != 0;
		const bool fy = (attr & 0x20) != 0;
		uint32_t number = ram[i + 3];
		int size = 1;
		if ((attr & 0x04) == 0)
		{
			size = 2;
			number &= ~3u;
		}
		for (int y = 0; y < size; y++)
			for (int x = 0; x < size; x++)
			{
				const int ex = fx ? size - 1 - x : x;
				const int ey = fy ? size - 1 - y : y;
				const uint32_t code = number + uint32_t(x_offset[ex] + y_offset[ey]);
				drawgfx(dest, gfx, gfx->total != 0 ? code % gfx->total : 0, uint32_t(color), fx, fy, sx + x * 8, sy + y * 8,
				        cliprect, TRANS_PEN, 0);
			}
	}
}

static uint32_t video_update_drtomy(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	tilemap_draw(dest, cliprect, drtomy_bg_tilemap, TMDRAW_OPAQUE, 0);
	tilemap_draw(dest, cliprect, drtomy_fg_tilemap, 0, 0);
	drtomy_draw_sprites(machine, dest, cliprect);
	return 0;
}

/***************************************************************************
    HANDLERS AND MAP
***************************************************************************/

static void merge_tile(uint16_t *ram, size_t bytes, tilemap *tmap, offs_t offset, uint16_t data, uint16_t mem_mask)
{
	if (ram == nullptr || offset >= bytes / 2)
		return;
	ram[offset] = uint16_t((ram[offset] & mem_mask) | (data & ~mem_mask));
	if (tmap != nullptr)
		tilemap_mark_tile_dirty(tmap, offset);
}

static WRITE16_HANDLER(drtomy_vram_fg_w)
{
	merge_tile(drtomy_vram_fg, drtomy_vram_fg_size, drtomy_fg_tilemap, offset, data, mem_mask);
}

static WRITE16_HANDLER(drtomy_vram_bg_w)
{
	merge_tile(drtomy_vram_bg, drtomy_vram_bg_size, drtomy_bg_tilemap, offset, data, mem_mask);
}

// Bank b shows "sound1" from b x 0x40000; the four banks fill the region.
static WRITE16_HANDLER(drtomy_okibank_w)
{
	(void)offset;
	(void)mem_mask;
	const int bank = data & 3;
	if (bank != drtomy_oki_bank)
	{
		drtomy_oki_bank = bank;
		OKIM6295_set_bank_base(0, bank * 0x40000);
	}
}

template <int N>
static READ16_HANDLER(port_r)
{
	(void)offset;
	(void)mem_mask;
	return uint16_t(input_port_read_by_index(N));
}

static ADDRESS_MAP_START( drtomy_map, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x000000, 0x03ffff) AM_READ(MRA16_ROM)
	AM_RANGE(0x100000, 0x100fff) AM_READWRITE(MRA16_RAM, drtomy_vram_fg_w) AM_BASE(drtomy_vram_fg) AM_SIZE(drtomy_vram_fg_size)
	AM_RANGE(0x101000, 0x101fff) AM_READWRITE(MRA16_RAM, drtomy_vram_bg_w) AM_BASE(drtomy_vram_bg) AM_SIZE(drtomy_vram_bg_size)
	AM_RANGE(0x200000, 0x2007ff) AM_READWRITE(MRA16_RAM, paletteram16_xRRRRRGGGGGBBBBB_word_w) AM_BASE(paletteram16)
	AM_RANGE(0x440000, 0x440fff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(drtomy_spriteram) AM_SIZE(drtomy_spriteram_size)
	AM_RANGE(0x700000, 0x700001) AM_READ(port_r<0>)
	AM_RANGE(0x700002, 0x700003) AM_READ(port_r<1>)
	AM_RANGE(0x700004, 0x700005) AM_READ(port_r<2>)
	AM_RANGE(0x700006, 0x700007) AM_READ(port_r<3>)
	AM_RANGE(0x70000c, 0x70000d) AM_WRITE(drtomy_okibank_w)
	AM_RANGE(0x70000e, 0x70000f) AM_READWRITE(OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w)
	AM_RANGE(0xffc000, 0xffffff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
ADDRESS_MAP_END

static const okim6295_interface drtomy_okim6295_interface = { REGION_SOUND1, 0 };

static void machine_start_drtomy(running_machine *machine)
{
	(void)machine;
	drtomy_oki_bank = 0;
}

static void construct_drtomy(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_M68000, 12000000);
	cpu->address_map[0] = construct_map_drtomy_map;
	cpu->vblank_interrupt = irq6_line_hold;
	cpu->vblank_interrupts_per_frame = 1;
	config->machine_start = machine_start_drtomy;

	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = 512;
	screen->defstate.height = 512;
	screen->defstate.visarea = { 0, 319, 16, 255 };
	screen->defstate.refresh = 16666666666666666LL;
	screen->defstate.vblank = 2500LL * 1000000000000LL;
	screen->defstate.oldstyle_vblank_supplied = 1;

	config->video_attributes = VIDEO_TYPE_RASTER;
	config->gfx_decode = drtomy_gfxdecodeinfo;
	config->total_colors = 1024;
	config->video_start = video_start_drtomy;
	config->video_update = video_update_drtomy;

	machine_config_add_speaker(config, "mono", 0.0f, 0.0f, 1.0f);
	sound_config *oki = machine_config_add_sound(config, "oki", SOUND_OKIM6295, 1625000);
	oki->chip_config = &drtomy_okim6295_interface;
	oki->routes[oki->route_count++] = { -1, "mono", 0.80f };
}

/***************************************************************************
    INPUT PORTS AND ROMS
***************************************************************************/

#define DRTOMY_COINAGE(mask, shift, name) \
	PORT_DIPNAME( mask, mask, name ) \
	PORT_DIPSETTING( 0xa << (shift), "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x7 << (shift), "3 Coins/2 Credits" ) \
	PORT_DIPSETTING( 0x0 << (shift), "5 Coins/4 Credits" ) \
	PORT_DIPSETTING( 0xf << (shift), "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x6 << (shift), "3 Coins/4 Credits" ) \
	PORT_DIPSETTING( 0x9 << (shift), "2 Coins/3 Credits" ) \
	PORT_DIPSETTING( 0xe << (shift), "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x8 << (shift), "2 Coins/5 Credits" ) \
	PORT_DIPSETTING( 0xd << (shift), "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0xc << (shift), "1 Coin/4 Credits" ) \
	PORT_DIPSETTING( 0xb << (shift), "1 Coin/5 Credits" )

#define DRTOMY_PLAYER(player) \
	PORT_BIT( 0x01, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_4WAY PORT_PLAYER(player) \
	PORT_BIT( 0x02, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_4WAY PORT_PLAYER(player) \
	PORT_BIT( 0x04, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_4WAY PORT_PLAYER(player) \
	PORT_BIT( 0x08, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_4WAY PORT_PLAYER(player) \
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_PLAYER(player) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(player)

INPUT_PORTS_START( drtomy )
	PORT_START
	DRTOMY_COINAGE( 0x0f, 0, "Coin A" )
	DRTOMY_COINAGE( 0xf0, 4, "Coin B" )

	PORT_START
	PORT_DIPNAME( 0x01, 0x01, "Time" )
	PORT_DIPSETTING( 0x00, "Less" )
	PORT_DIPSETTING( 0x01, "More" )
	PORT_DIPNAME( 0x02, 0x02, "Number of Virus" )
	PORT_DIPSETTING( 0x02, "Less" )
	PORT_DIPSETTING( 0x00, "More" )
	PORT_DIPNAME( 0x04, 0x04, "Unknown" )
	PORT_DIPSETTING( 0x04, "Off" )
	PORT_DIPSETTING( 0x00, "On" )
	PORT_SERVICE( 0x08, IP_ACTIVE_LOW )
	PORT_DIPNAME( 0x10, 0x00, "Demo Sounds" )
	PORT_DIPSETTING( 0x10, "Off" )
	PORT_DIPSETTING( 0x00, "On" )
	PORT_DIPNAME( 0x20, 0x20, "Language" )
	PORT_DIPSETTING( 0x20, "English" )
	PORT_DIPSETTING( 0x00, "Italian" )
	PORT_DIPNAME( 0x40, 0x00, "Allow Continue" )
	PORT_DIPSETTING( 0x40, "No" )
	PORT_DIPSETTING( 0x00, "Yes" )
	PORT_DIPNAME( 0x80, 0x80, "Unknown" )
	PORT_DIPSETTING( 0x80, "Off" )
	PORT_DIPSETTING( 0x00, "On" )

	PORT_START
	DRTOMY_PLAYER(1)
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_COIN2 )

	PORT_START
	DRTOMY_PLAYER(2)
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_START2 )
INPUT_PORTS_END

// Bank n of "sound1": the sample ROM's first 0x20000 bytes, then its n-th 0x20000.
#define DRTOMY_SOUND_BANK(n) \
	ROM_COPY( REGION_USER1, 0x000000, (n) * 0x40000, 0x20000 ) \
	ROM_COPY( REGION_USER1, (n) * 0x20000, (n) * 0x40000 + 0x20000, 0x20000 )

ROM_START( drtomy )
	ROM_REGION( 0x40000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "16.u22", 0x000000, 0x20000, "" )
	ROM_LOAD16_BYTE( "15.u21", 0x000001, 0x20000, "" )
	ROM_REGION( 0x400000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "20.u80", 0x000000, 0x40000, "" )
	ROM_LOAD( "19.u81", 0x100000, 0x40000, "" )
	ROM_LOAD( "18.u82", 0x200000, 0x40000, "" )
	ROM_LOAD( "17.u83", 0x300000, 0x40000, "" )
	ROM_REGION( 0x80000, REGION_USER1, 0 )
	ROM_LOAD( "14.u23", 0x00000, 0x80000, "" )
	ROM_REGION( 0x100000, REGION_SOUND1, 0 )
	DRTOMY_SOUND_BANK(0) DRTOMY_SOUND_BANK(1) DRTOMY_SOUND_BANK(2) DRTOMY_SOUND_BANK(3)
ROM_END

GAME( 1993, drtomy, 0, drtomy, drtomy, 0, DRIVER_ROT0, "Playmark", "Dr. Tomy", 0 )
