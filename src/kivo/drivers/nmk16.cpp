// NMK 16-bit boards: a 68000 with tile, text and sprite video (video/nmk16) and, on most
// boards, the NMK004 sound controller driving a YM2203 and two OKIM6295s. The other
// boards sound through a Z80 or a TLCS-90 with the NMK112 banker, the OKIs on the 68000
// bus, or (bootlegs) the Seibu sound system or an unemulated PIC.
#include <cstring>

#include "audio/generic.h"
#include "audio/seibu.h"
#include "cpuexec.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/generic.h"
#include "machine/nmk004.h"
#include "machine/nmk112.h"
#include "machine/nmk16.h"
#include "nmk16ports.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/2203intf.h"
#include "sound/3812intf.h"
#include "sound/okim6295.h"
#include "video/generic.h"
#include "video/nmk16.h"

/***************************************************************************
    HANDLERS
***************************************************************************/

template <int N>
static READ16_HANDLER(port_r)
{
	(void)offset;
	(void)mem_mask;
	return uint16_t(input_port_read_by_index(N));
}

// Task Force Harrier reads its first two ports inverted.
template <int N>
static READ16_HANDLER(inverted_port_r)
{
	(void)offset;
	(void)mem_mask;
	return uint16_t(~input_port_read_by_index(N));
}

static uint16_t *tharrier_shared;

static READ16_HANDLER(tharrier_shared_r)
{
	(void)mem_mask;
	return tharrier_shared[offset];
}

// Word 0x780 (0x0F9F00) is also the background X scroll.
static WRITE16_HANDLER(tharrier_shared_w)
{
	tharrier_shared[offset] = uint16_t((tharrier_shared[offset] & mem_mask) | (data & ~mem_mask));
	if (offset == 0x780)
		tharrier_set_bg_scrollx(data, mem_mask);
}

// Copies bank n (0-2) of a sample region into its window at 0x20000; 3 leaves it.
static void copy_sample_bank(int region, uint32_t bank_area, uint32_t bank)
{
	uint8_t *rom = memory_region_base(region);
	const uint32_t source = bank_area + bank * 0x20000u;
	if (rom != nullptr && memory_region_length(region) >= source + 0x20000u)
		memcpy(rom + 0x20000, rom + source, 0x20000);
}

static WRITE8_HANDLER(tharrier_oki6295_bankswitch_0_w)
{
	(void)offset;
	if ((data & 3) != 3)
		copy_sample_bank(REGION_SOUND1, 0x40000, data & 3);
}

static WRITE8_HANDLER(tharrier_oki6295_bankswitch_1_w)
{
	(void)offset;
	if ((data & 3) != 3)
		copy_sample_bank(REGION_SOUND2, 0x40000, data & 3);
}

static WRITE16_HANDLER(ssmissin_sound_w)
{
	(void)offset;
	if ((mem_mask & 0x00ff) == 0)
	{
		soundlatch_w(0, data & 0xff);
		cpu_set_input_line(1, 0, LINE_HOLD);
	}
}

static WRITE8_HANDLER(ssmissin_soundbank_w)
{
	(void)offset;
	copy_sample_bank(REGION_SOUND1, 0x80000, data & 3);
}

// Bank 1 of the sound CPU: one of eight 16 KB pages from 0x10000 of "cpu2".
static WRITE8_HANDLER(macross2_sound_bank_w)
{
	(void)offset;
	uint8_t *rom = memory_region_base(REGION_CPU2);
	const uint32_t page = 0x10000u + (data & 7u) * 0x4000u;
	if (rom != nullptr && memory_region_length(REGION_CPU2) >= page + 0x4000u)
		memory_set_bankptr(1, rom + page);
}

static WRITE16_HANDLER(macross2_sound_command_w)
{
	(void)offset;
	if ((mem_mask & 0x00ff) == 0)
		soundlatch_w(0, data & 0xff);
}

static READ16_HANDLER(macross2_sound_result_r)
{
	(void)offset;
	(void)mem_mask;
	return soundlatch2_r(0);
}

static void nmk_ym2203_irq(int irq)
{
	cpu_set_input_line(1, 0, irq ? LINE_ASSERT : LINE_CLEAR);
}

static READ16_HANDLER(vandykeb_r)
{
	(void)offset;
	(void)mem_mask;
	return 0;
}

/***************************************************************************
    ADDRESS MAPS
***************************************************************************/

#define ROM_RANGE(end) \
	AM_RANGE(0x000000, end) AM_READWRITE(MRA16_ROM, MWA16_ROM)
#define RAM_RANGE(start, end) \
	AM_RANGE(start, end) AM_READWRITE(MRA16_RAM, MWA16_RAM)
#define SPRITE_RAM(start, end) \
	AM_RANGE(start, end) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(spriteram16) AM_SIZE(spriteram_size)
#define PALETTE_RAM(start, end, writer) \
	AM_RANGE(start, end) AM_READWRITE(MRA16_RAM, writer) AM_BASE(paletteram16)
#define BG_RAM(start, end) \
	AM_RANGE(start, end) AM_READWRITE(nmk_bgvideoram_r, nmk_bgvideoram_w) AM_BASE(nmk_bgvideoram) AM_SIZE(nmk_bgvideoram_size)
#define TX_RAM(start, end) \
	AM_RANGE(start, end) AM_READWRITE(nmk_txvideoram_r, nmk_txvideoram_w) AM_BASE(nmk_txvideoram) AM_SIZE(nmk_txvideoram_size)
#define TX_MIRROR(start, end) \
	AM_RANGE(start, end) AM_READWRITE(nmk_txvideoram_r, nmk_txvideoram_w)
// Input ports 0-3 at base, base+2, base+8 and base+0xA.
#define FOUR_PORTS(base) \
	AM_RANGE(base + 0x0, base + 0x1) AM_READ(port_r<0>) \
	AM_RANGE(base + 0x2, base + 0x3) AM_READ(port_r<1>) \
	AM_RANGE(base + 0x8, base + 0x9) AM_READ(port_r<2>) \
	AM_RANGE(base + 0xa, base + 0xb) AM_READ(port_r<3>)
// The NMK004 latches and the flip, tile-bank and ignored registers beside the ports.
#define NMK004_PORTS(base) \
	AM_RANGE(base + 0x0e, base + 0x0f) AM_READ(NMK004_r) \
	AM_RANGE(base + 0x1e, base + 0x1f) AM_WRITE(NMK004_w)
#define RGBX paletteram16_RRRRGGGGBBBBRGBx_word_w
#define RGBXXXX paletteram16_RRRRGGGGBBBBxxxx_word_w
// What the Mustang, Bio-ship, Vandyke, Black Heart and Macross boards share from 0x0F0000.
#define UPPER_RAM \
	RAM_RANGE(0x0f0000, 0x0f7fff) \
	SPRITE_RAM(0x0f8000, 0x0f8fff) \
	AM_RANGE(0x0f9000, 0x0fffff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(nmk16_mainram) AM_SIZE(nmk16_mainram_size)

static ADDRESS_MAP_START( mustang_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x03ffff)
	AM_RANGE(0x080000, 0x080001) AM_READ(port_r<0>)
	AM_RANGE(0x080002, 0x080003) AM_READ(port_r<1>)
	AM_RANGE(0x080004, 0x080005) AM_READ(port_r<2>)
	AM_RANGE(0x08000e, 0x08000f) AM_READWRITE(NMK004_r, MWA16_NOP)
	AM_RANGE(0x080014, 0x080015) AM_WRITE(nmk_flipscreen_w)
	AM_RANGE(0x080016, 0x080017) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x08001e, 0x08001f) AM_WRITE(NMK004_w)
	PALETTE_RAM(0x088000, 0x0887ff, RGBX)
	AM_RANGE(0x08c000, 0x08c001) AM_WRITE(mustang_scroll_w)
	AM_RANGE(0x08c002, 0x08c087) AM_WRITE(MWA16_NOP)
	BG_RAM(0x090000, 0x093fff)
	TX_RAM(0x09c000, 0x09c7ff)
	UPPER_RAM
ADDRESS_MAP_END

static ADDRESS_MAP_START( vandyke_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x03ffff)
	FOUR_PORTS(0x080000)
	NMK004_PORTS(0x080000)
	AM_RANGE(0x080016, 0x080017) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x080018, 0x080019) AM_WRITE(nmk_tilebank_w)
	PALETTE_RAM(0x088000, 0x0887ff, RGBX)
	AM_RANGE(0x08c000, 0x08c007) AM_WRITE(vandyke_scroll_w)
	BG_RAM(0x090000, 0x093fff)
	AM_RANGE(0x094000, 0x097fff) AM_WRITE(MWA16_RAM)
	TX_RAM(0x09d000, 0x09d7ff)
	UPPER_RAM
ADDRESS_MAP_END

static ADDRESS_MAP_START( bioship_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x03ffff)
	FOUR_PORTS(0x080000)
	NMK004_PORTS(0x080000)
	AM_RANGE(0x084000, 0x084001) AM_WRITE(bioship_bank_w)
	PALETTE_RAM(0x088000, 0x0887ff, RGBX)
	AM_RANGE(0x08c000, 0x08c007) AM_WRITE(bioshipbg_scroll_w)
	AM_RANGE(0x08c010, 0x08c017) AM_WRITE(bioship_scroll_w)
	BG_RAM(0x090000, 0x093fff)
	TX_RAM(0x09c000, 0x09c7ff)
	UPPER_RAM
ADDRESS_MAP_END

// The sprite RAM lies inside the main RAM; listed first, it wins.
static ADDRESS_MAP_START( acrobatm_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x03ffff)
	SPRITE_RAM(0x088000, 0x088fff)
	RAM_RANGE(0x080000, 0x08ffff)
	FOUR_PORTS(0x0c0000)
	NMK004_PORTS(0x0c0000)
	AM_RANGE(0x0c0014, 0x0c0015) AM_WRITE(nmk_flipscreen_w)
	AM_RANGE(0x0c0016, 0x0c0017) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x0c0018, 0x0c0019) AM_WRITE(nmk_tilebank_w)
	PALETTE_RAM(0x0c4000, 0x0c45ff, RGBXXXX)
	AM_RANGE(0x0c8000, 0x0c8007) AM_WRITE(nmk_scroll_w)
	BG_RAM(0x0cc000, 0x0cffff)
	TX_RAM(0x0d4000, 0x0d47ff)
ADDRESS_MAP_END

static ADDRESS_MAP_START( strahl_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x03ffff)
	FOUR_PORTS(0x080000)
	NMK004_PORTS(0x080000)
	AM_RANGE(0x080014, 0x080015) AM_WRITE(nmk_flipscreen_w)
	AM_RANGE(0x080016, 0x080017) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x084000, 0x084007) AM_WRITE(nmk_scroll_w)
	AM_RANGE(0x088000, 0x088007) AM_WRITE(nmk_scroll_2_w)
	PALETTE_RAM(0x08c000, 0x08c7ff, RGBXXXX)
	BG_RAM(0x090000, 0x093fff)
	AM_RANGE(0x094000, 0x097fff) AM_READWRITE(nmk_fgvideoram_r, nmk_fgvideoram_w) AM_BASE(nmk_fgvideoram) AM_SIZE(nmk_fgvideoram_size)
	TX_RAM(0x09c000, 0x09c7ff)
	RAM_RANGE(0x0f0000, 0x0f7fff)
	AM_RANGE(0x0f8000, 0x0fefff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(nmk16_mainram) AM_SIZE(nmk16_mainram_size)
	SPRITE_RAM(0x0ff000, 0x0fffff)
ADDRESS_MAP_END

#define MACROSS_IO \
	FOUR_PORTS(0x080000) \
	NMK004_PORTS(0x080000) \
	AM_RANGE(0x080014, 0x080015) AM_WRITE(nmk_flipscreen_w) \
	AM_RANGE(0x080016, 0x080017) AM_WRITE(MWA16_NOP) \
	AM_RANGE(0x080018, 0x080019) AM_WRITE(nmk_tilebank_w) \
	PALETTE_RAM(0x088000, 0x0887ff, RGBX)

static ADDRESS_MAP_START( macross_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x07ffff)
	MACROSS_IO
	AM_RANGE(0x08c000, 0x08c007) AM_WRITE(nmk_scroll_w)
	BG_RAM(0x090000, 0x093fff)
	TX_RAM(0x09c000, 0x09c7ff)
	UPPER_RAM
ADDRESS_MAP_END

static ADDRESS_MAP_START( gunnail_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x07ffff)
	MACROSS_IO
	AM_RANGE(0x08c000, 0x08c1ff) AM_READWRITE(MRA16_RAM, gunnail_scrollx_w) AM_BASE(nmk_scrollram) AM_SIZE(nmk_scrollram_size)
	AM_RANGE(0x08c200, 0x08c201) AM_WRITE(gunnail_scrolly_w)
	RAM_RANGE(0x08c202, 0x08c7ff)
	BG_RAM(0x090000, 0x093fff)
	TX_RAM(0x09c000, 0x09cfff)
	TX_MIRROR(0x09d000, 0x09dfff)
	UPPER_RAM
ADDRESS_MAP_END

static ADDRESS_MAP_START( hachamf_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x03ffff)
	FOUR_PORTS(0x080000)
	NMK004_PORTS(0x080000)
	AM_RANGE(0x080014, 0x080015) AM_WRITE(nmk_flipscreen_w)
	AM_RANGE(0x080018, 0x080019) AM_WRITE(nmk_tilebank_w)
	PALETTE_RAM(0x088000, 0x0887ff, RGBX)
	AM_RANGE(0x08c000, 0x08c007) AM_WRITE(nmk_scroll_w)
	BG_RAM(0x090000, 0x093fff)
	TX_RAM(0x09c000, 0x09c7ff)
	RAM_RANGE(0x0f0000, 0x0f7fff)
	SPRITE_RAM(0x0f8000, 0x0f8fff)
	AM_RANGE(0x0f9000, 0x0fdfff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(nmk16_mainram) AM_SIZE(nmk16_mainram_size)
	AM_RANGE(0x0fe000, 0x0fefff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(nmk16_sharedram) AM_SIZE(nmk16_sharedram_size)
	RAM_RANGE(0x0ff000, 0x0fffff)
ADDRESS_MAP_END

#define TDRAGON_RAM \
	RAM_RANGE(0x0b0000, 0x0b7fff) \
	SPRITE_RAM(0x0b8000, 0x0b8fff) \
	AM_RANGE(0x0b9000, 0x0bdfff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(nmk16_mainram) AM_SIZE(nmk16_mainram_size) \
	AM_RANGE(0x0be000, 0x0befff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(nmk16_sharedram) AM_SIZE(nmk16_sharedram_size) \
	RAM_RANGE(0x0bf000, 0x0bffff)

#define TDRAGON_VIDEO \
	AM_RANGE(0x0c0014, 0x0c0015) AM_WRITE(nmk_flipscreen_w) \
	AM_RANGE(0x0c0018, 0x0c0019) AM_WRITE(nmk_tilebank_w) \
	AM_RANGE(0x0c4000, 0x0c4007) AM_WRITE(nmk_scroll_w) \
	PALETTE_RAM(0x0c8000, 0x0c87ff, RGBX) \
	BG_RAM(0x0cc000, 0x0cffff) \
	TX_RAM(0x0d0000, 0x0d07ff)

static ADDRESS_MAP_START( tdragon_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x03ffff)
	AM_RANGE(0x044022, 0x044023) AM_READ(MRA16_NOP)
	TDRAGON_RAM
	FOUR_PORTS(0x0c0000)
	NMK004_PORTS(0x0c0000)
	TDRAGON_VIDEO
ADDRESS_MAP_END

// Task Force Harrier: the sound CPU's latches in place of the NMK004.
static ADDRESS_MAP_START( tharrier_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x03ffff)
	AM_RANGE(0x080000, 0x080001) AM_READ(inverted_port_r<0>)
	AM_RANGE(0x080002, 0x080003) AM_READ(inverted_port_r<1>)
	AM_RANGE(0x080004, 0x080005) AM_READ(port_r<2>)
	AM_RANGE(0x08000e, 0x08000f) AM_READ(soundlatch2_word_r)
	AM_RANGE(0x080010, 0x080013) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x08001e, 0x08001f) AM_WRITE(soundlatch_word_w)
	PALETTE_RAM(0x088000, 0x0883ff, RGBX)
	AM_RANGE(0x08c000, 0x08c007) AM_WRITE(nmk_scroll_w)
	BG_RAM(0x090000, 0x093fff)
	AM_RANGE(0x09c000, 0x09c7ff) AM_WRITE(MWA16_NOP)
	TX_RAM(0x09d000, 0x09d7ff)
	RAM_RANGE(0x0f0000, 0x0f7fff)
	SPRITE_RAM(0x0f8000, 0x0f8fff)
	AM_RANGE(0x0f9000, 0x0fffff) AM_READWRITE(tharrier_shared_r, tharrier_shared_w) AM_BASE(tharrier_shared)
ADDRESS_MAP_END

static ADDRESS_MAP_START( manybloc_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x03ffff)
	AM_RANGE(0x080000, 0x080001) AM_READ(port_r<0>)
	AM_RANGE(0x080002, 0x080003) AM_READ(port_r<1>)
	AM_RANGE(0x080004, 0x080005) AM_READ(port_r<2>)
	AM_RANGE(0x08001e, 0x08001f) AM_READWRITE(soundlatch2_word_r, soundlatch_word_w)
	AM_RANGE(0x080010, 0x080013) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x08001c, 0x08001d) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x080014, 0x080015) AM_WRITE(nmk_flipscreen_w)
	PALETTE_RAM(0x088000, 0x0883ff, RGBX)
	BG_RAM(0x090000, 0x093fff)
	AM_RANGE(0x09c000, 0x09cfff) AM_READWRITE(MRA16_RAM, manybloc_scroll_w) AM_BASE(nmk_scrollram) AM_SIZE(nmk_scrollram_size)
	TX_RAM(0x09d000, 0x09d7ff)
	UPPER_RAM
ADDRESS_MAP_END

#define MACROSS2_MAP_START \
	ROM_RANGE(0x07ffff) \
	FOUR_PORTS(0x100000) \
	AM_RANGE(0x10000e, 0x10000f) AM_READ(macross2_sound_result_r) \
	AM_RANGE(0x100014, 0x100015) AM_WRITE(nmk_flipscreen_w) \
	AM_RANGE(0x100016, 0x100017) AM_WRITE(MWA16_NOP) \
	AM_RANGE(0x100018, 0x100019) AM_WRITE(nmk_tilebank_w) \
	AM_RANGE(0x10001e, 0x10001f) AM_WRITE(macross2_sound_command_w) \
	PALETTE_RAM(0x120000, 0x1207ff, RGBX)

#define MACROSS2_MAP_END \
	BG_RAM(0x140000, 0x14ffff) \
	TX_RAM(0x170000, 0x170fff) \
	TX_MIRROR(0x171000, 0x171fff) \
	RAM_RANGE(0x1f0000, 0x1f7fff) \
	SPRITE_RAM(0x1f8000, 0x1f8fff) \
	AM_RANGE(0x1f9000, 0x1fffff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(nmk16_mainram) AM_SIZE(nmk16_mainram_size)

static ADDRESS_MAP_START( macross2_map, ADDRESS_SPACE_PROGRAM, 16 )
	MACROSS2_MAP_START
	AM_RANGE(0x130000, 0x130007) AM_WRITE(nmk_scroll_w)
	AM_RANGE(0x130008, 0x1307ff) AM_WRITE(MWA16_NOP)
	MACROSS2_MAP_END
ADDRESS_MAP_END

static ADDRESS_MAP_START( raphero_map, ADDRESS_SPACE_PROGRAM, 16 )
	MACROSS2_MAP_START
	AM_RANGE(0x130000, 0x1307ff) AM_WRITE(nmk_scroll_3_w) AM_BASE(nmk_scrollram) AM_SIZE(nmk_scrollram_size)
	MACROSS2_MAP_END
ADDRESS_MAP_END

static ADDRESS_MAP_START( ssmissin_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x03ffff)
	RAM_RANGE(0x0b0000, 0x0b7fff)
	SPRITE_RAM(0x0b8000, 0x0b8fff)
	AM_RANGE(0x0b9000, 0x0bffff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(nmk16_mainram) AM_SIZE(nmk16_mainram_size)
	AM_RANGE(0x0c0000, 0x0c0001) AM_READ(port_r<0>)
	AM_RANGE(0x0c0004, 0x0c0005) AM_READ(port_r<1>)
	AM_RANGE(0x0c0006, 0x0c0007) AM_READ(port_r<2>)
	AM_RANGE(0x0c0014, 0x0c0015) AM_WRITE(nmk_flipscreen_w)
	AM_RANGE(0x0c0018, 0x0c0019) AM_WRITE(nmk_tilebank_w)
	AM_RANGE(0x0c001e, 0x0c001f) AM_WRITE(ssmissin_sound_w)
	AM_RANGE(0x0c4000, 0x0c4007) AM_WRITE(nmk_scroll_w)
	PALETTE_RAM(0x0c8000, 0x0c87ff, RGBX)
	BG_RAM(0x0cc000, 0x0cffff)
	TX_RAM(0x0d0000, 0x0d07ff)
	TX_MIRROR(0x0d0800, 0x0d0fff)
	TX_MIRROR(0x0d1000, 0x0d17ff)
ADDRESS_MAP_END

static ADDRESS_MAP_START( bjtwin_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x07ffff)
	FOUR_PORTS(0x080000)
	AM_RANGE(0x080014, 0x080015) AM_WRITE(nmk_flipscreen_w)
	AM_RANGE(0x084000, 0x084001) AM_READWRITE(OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w)
	AM_RANGE(0x084010, 0x084011) AM_READWRITE(OKIM6295_status_1_lsb_r, OKIM6295_data_1_lsb_w)
	AM_RANGE(0x084020, 0x08402f) AM_WRITE(NMK112_okibank_lsb_w)
	PALETTE_RAM(0x088000, 0x0887ff, RGBX)
	AM_RANGE(0x094000, 0x094001) AM_WRITE(nmk_tilebank_w)
	AM_RANGE(0x094002, 0x094003) AM_WRITE(MWA16_NOP)
	BG_RAM(0x09c000, 0x09cfff)
	AM_RANGE(0x09d000, 0x09dfff) AM_READWRITE(nmk_bgvideoram_r, nmk_bgvideoram_w)
	UPPER_RAM
ADDRESS_MAP_END

// The Mustang map with the Seibu sound system's command port at 0x08001E.
static ADDRESS_MAP_START( mustangb_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x03ffff)
	AM_RANGE(0x080000, 0x080001) AM_READ(port_r<0>)
	AM_RANGE(0x080002, 0x080003) AM_READ(port_r<1>)
	AM_RANGE(0x080004, 0x080005) AM_READ(port_r<2>)
	AM_RANGE(0x08000e, 0x08000f) AM_READ(NMK004_r)
	AM_RANGE(0x080014, 0x080015) AM_WRITE(nmk_flipscreen_w)
	AM_RANGE(0x080016, 0x080017) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x08001e, 0x08001f) AM_WRITE(seibu_main_mustb_w)
	PALETTE_RAM(0x088000, 0x0887ff, RGBX)
	AM_RANGE(0x08c000, 0x08c001) AM_WRITE(mustang_scroll_w)
	BG_RAM(0x090000, 0x093fff)
	TX_RAM(0x09c000, 0x09c7ff)
	UPPER_RAM
ADDRESS_MAP_END

static ADDRESS_MAP_START( tdragonb_map, ADDRESS_SPACE_PROGRAM, 16 )
	ROM_RANGE(0x03ffff)
	AM_RANGE(0x044022, 0x044023) AM_READ(MRA16_NOP)
	TDRAGON_RAM
	FOUR_PORTS(0x0c0000)
	AM_RANGE(0x0c000e, 0x0c000f) AM_READ(NMK004_r)
	AM_RANGE(0x0c001e, 0x0c001f) AM_WRITE(seibu_main_mustb_w)
	TDRAGON_VIDEO
ADDRESS_MAP_END

// Sound CPUs.

static ADDRESS_MAP_START( tharrier_sound_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0xbfff) AM_READWRITE(MRA8_ROM, MWA8_ROM)
	AM_RANGE(0xc000, 0xc7ff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0xf000, 0xf000) AM_READWRITE(soundlatch_r, soundlatch2_w)
	AM_RANGE(0xf400, 0xf400) AM_READWRITE(OKIM6295_status_0_r, OKIM6295_data_0_w)
	AM_RANGE(0xf500, 0xf500) AM_READWRITE(OKIM6295_status_1_r, OKIM6295_data_1_w)
	AM_RANGE(0xf600, 0xf600) AM_WRITE(tharrier_oki6295_bankswitch_0_w)
	AM_RANGE(0xf700, 0xf700) AM_WRITE(tharrier_oki6295_bankswitch_1_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( ym2203_io_map, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_READWRITE(YM2203_status_port_0_r, YM2203_control_port_0_w)
	AM_RANGE(0x01, 0x01) AM_READWRITE(YM2203_read_port_0_r, YM2203_write_port_0_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( macross2_sound_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0xbfff) AM_READ(MRA8_BANK1)
	AM_RANGE(0x0000, 0xbfff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0xc000, 0xdfff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0xe001, 0xe001) AM_WRITE(macross2_sound_bank_w)
	AM_RANGE(0xf000, 0xf000) AM_READWRITE(soundlatch_r, soundlatch2_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( macross2_sound_io_map, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_READWRITE(YM2203_status_port_0_r, YM2203_control_port_0_w)
	AM_RANGE(0x01, 0x01) AM_READWRITE(YM2203_read_port_0_r, YM2203_write_port_0_w)
	AM_RANGE(0x80, 0x80) AM_READWRITE(OKIM6295_status_0_r, OKIM6295_data_0_w)
	AM_RANGE(0x88, 0x88) AM_READWRITE(OKIM6295_status_1_r, OKIM6295_data_1_w)
	AM_RANGE(0x90, 0x97) AM_WRITE(NMK112_okibank_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( raphero_sound_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0xbfff) AM_READ(MRA8_BANK1)
	AM_RANGE(0xc000, 0xc000) AM_READWRITE(YM2203_status_port_0_r, YM2203_control_port_0_w)
	AM_RANGE(0xc001, 0xc001) AM_READWRITE(YM2203_read_port_0_r, YM2203_write_port_0_w)
	AM_RANGE(0xc800, 0xc800) AM_READWRITE(OKIM6295_status_0_r, OKIM6295_data_0_w)
	AM_RANGE(0xc808, 0xc808) AM_READWRITE(OKIM6295_status_1_r, OKIM6295_data_1_w)
	AM_RANGE(0xc810, 0xc817) AM_WRITE(NMK112_okibank_w)
	AM_RANGE(0xd000, 0xd000) AM_WRITE(macross2_sound_bank_w)
	AM_RANGE(0xd800, 0xd800) AM_READWRITE(soundlatch_r, soundlatch2_w)
	AM_RANGE(0xe000, 0xffff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( ssmissin_sound_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_READWRITE(MRA8_ROM, MWA8_ROM)
	AM_RANGE(0x8000, 0x87ff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x9000, 0x9000) AM_WRITE(ssmissin_soundbank_w)
	AM_RANGE(0x9800, 0x9800) AM_READWRITE(OKIM6295_status_0_r, OKIM6295_data_0_w)
	AM_RANGE(0xa000, 0xa000) AM_READ(soundlatch_r)
ADDRESS_MAP_END

/***************************************************************************
    GRAPHICS DECODE
***************************************************************************/

static const gfx_decode_entry nmk16_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &nmk_charlayout, 0x200, 16, 0, 0 },
	{ REGION_GFX2, 0, &nmk_tilelayout, 0x000, 16, 0, 0 },
	{ REGION_GFX3, 0, &nmk_tilelayout, 0x100, 16, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static const gfx_decode_entry bioship_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &nmk_charlayout, 0x300, 16, 0, 0 },
	{ REGION_GFX2, 0, &nmk_tilelayout, 0x100, 16, 0, 0 },
	{ REGION_GFX3, 0, &nmk_tilelayout, 0x200, 16, 0, 0 },
	{ REGION_GFX4, 0, &nmk_tilelayout, 0x000, 16, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static const gfx_decode_entry strahl_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &nmk_charlayout, 0x000, 16, 0, 0 },
	{ REGION_GFX2, 0, &nmk_tilelayout, 0x300, 16, 0, 0 },
	{ REGION_GFX3, 0, &nmk_tilelayout, 0x100, 16, 0, 0 },
	{ REGION_GFX4, 0, &nmk_tilelayout, 0x200, 16, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static const gfx_decode_entry tharrier_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &nmk_charlayout, 0x000, 16, 0, 0 },
	{ REGION_GFX2, 0, &nmk_tilelayout, 0x000, 16, 0, 0 },
	{ REGION_GFX3, 0, &nmk_tilelayout, 0x100, 16, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static const gfx_decode_entry macross2_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &nmk_charlayout, 0x300, 16, 0, 0 },
	{ REGION_GFX2, 0, &nmk_tilelayout, 0x000, 16, 0, 0 },
	{ REGION_GFX3, 0, &nmk_tilelayout, 0x100, 32, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static const gfx_decode_entry bjtwin_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &nmk_charlayout, 0x000, 16, 0, 0 },
	{ REGION_GFX2, 0, &nmk_charlayout, 0x000, 16, 0, 0 },
	{ REGION_GFX3, 0, &nmk_tilelayout, 0x100, 16, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

/***************************************************************************
    MACHINE CONFIGURATIONS
***************************************************************************/

// The address-map slots of a CPU: program, then I/O.
constexpr int MAP_PROGRAM = 0, MAP_IO = 4;

constexpr attoseconds_t IRQ1_PERIOD_112HZ = 8928571428571428LL;
constexpr attoseconds_t REFRESH_60HZ = 16666666666666666LL;
constexpr attoseconds_t VBLANK_2500US = 2500LL * 1000000000000LL;

static const ym2203_config nmk004_ym2203_interface = { nullptr, nullptr, nullptr, nullptr, nmk004_tick };
static const ym2203_config nmk_ym2203_interface = { nullptr, nullptr, nullptr, nullptr, nmk_ym2203_irq };
static const okim6295_interface oki0_pin7_low = { REGION_SOUND1, 0 };
static const okim6295_interface oki1_pin7_low = { REGION_SOUND2, 0 };
static const okim6295_interface oki0_pin7_high = { REGION_SOUND1, 1 };
static const okim6295_interface oki1_pin7_high = { REGION_SOUND2, 1 };

static void add_route(sound_config *sound, int output, float gain)
{
	sound->routes[sound->route_count++] = { output, "mono", gain };
}

static void add_ym2203(machine_config *config, const ym2203_config *intf, float ssg_gain, float fm_gain)
{
	sound_config *ym = machine_config_add_sound(config, "ym", SOUND_YM2203, 1500000);
	ym->chip_config = intf;
	for (int output = 0; output < 3; output++)
		add_route(ym, output, ssg_gain);
	add_route(ym, 3, fm_gain);
}

static void add_oki(machine_config *config, const char *tag, uint32_t clock, const okim6295_interface *intf, float gain)
{
	sound_config *oki = machine_config_add_sound(config, tag, SOUND_OKIM6295, clock);
	oki->chip_config = intf;
	add_route(oki, -1, gain);
}

static void add_two_okis(machine_config *config, float gain)
{
	add_oki(config, "oki1", 4000000, &oki0_pin7_low, gain);
	add_oki(config, "oki2", 4000000, &oki1_pin7_low, gain);
}

// The 68000, the screen and the video of every NMK16 board; the board's own parts follow.
static cpu_config *nmk16_board(machine_config *config, uint32_t clock, address_map_constructor map, interrupt_func vblank,
                               int vblanks_per_frame, const gfx_decode_entry *decode, uint32_t colors,
                               machine_callback_func video_start, video_update_func video_update)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_M68000, clock);
	cpu->address_map[MAP_PROGRAM] = map;
	cpu->vblank_interrupt = vblank;
	cpu->vblank_interrupts_per_frame = uint32_t(vblanks_per_frame);
	cpu->timed_interrupt = irq1_line_hold;
	cpu->timed_interrupt_period = IRQ1_PERIOD_112HZ;

	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = 256;
	screen->defstate.height = 256;
	screen->defstate.visarea = { 0, 255, 16, 239 };
	screen->defstate.refresh = REFRESH_60HZ;
	screen->defstate.vblank = VBLANK_2500US;
	screen->defstate.oldstyle_vblank_supplied = 1;

	config->video_attributes = VIDEO_TYPE_RASTER;
	config->gfx_decode = decode;
	config->total_colors = colors;
	config->video_start = video_start;
	config->video_update = video_update;
	config->video_eof = nmk16_video_eof;
	machine_config_add_speaker(config, "mono", 0.0f, 0.0f, 1.0f);
	return cpu;
}

static void wide_screen(machine_config *config, attoseconds_t refresh)
{
	screen_config *screen = machine_config_find_screen(config, "main");
	screen->defstate.width = 512;
	screen->defstate.visarea = { 0, 383, 16, 239 };
	screen->defstate.refresh = refresh;
}

// The NMK004 boards: its YM2203 at 0.50 (SSG) and 2.00 (FM), the two OKIs at 0.20.
static cpu_config *nmk004_board(machine_config *config, uint32_t clock, address_map_constructor map, interrupt_func vblank,
                                int vblanks_per_frame, const gfx_decode_entry *decode, machine_callback_func video_start,
                                video_update_func video_update)
{
	cpu_config *cpu = nmk16_board(config, clock, map, vblank, vblanks_per_frame, decode, 1024, video_start, video_update);
	config->machine_reset = nmk004_start;
	add_ym2203(config, &nmk004_ym2203_interface, 0.50f, 2.00f);
	add_two_okis(config, 0.20f);
	return cpu;
}

static void construct_mustang(machine_config *config)
{
	nmk004_board(config, 10000000, construct_map_mustang_map, nmk_interrupt, 2, nmk16_gfxdecodeinfo, nmk16_video_start, nmk16_video_update);
}

static void construct_bioship(machine_config *config)
{
	nmk004_board(config, 10000000, construct_map_bioship_map, nmk_interrupt, 2, bioship_gfxdecodeinfo, bioship_video_start, bioship_video_update);
	machine_config_find_sound(config, "oki1")->chip_config = &oki0_pin7_high;
	machine_config_find_sound(config, "oki2")->chip_config = &oki1_pin7_high;
}

static void construct_vandyke(machine_config *config)
{
	nmk004_board(config, 10000000, construct_map_vandyke_map, nmk_interrupt, 2, nmk16_gfxdecodeinfo, nmk16_video_start, nmk16_video_update);
}

static void construct_acrobatm(machine_config *config)
{
	nmk004_board(config, 10000000, construct_map_acrobatm_map, nmk_interrupt, 2, nmk16_gfxdecodeinfo, nmk16_video_start, nmk16_video_update);
}

static void construct_strahl(machine_config *config)
{
	nmk004_board(config, 12000000, construct_map_strahl_map, nmk_interrupt, 2, strahl_gfxdecodeinfo, strahl_video_start, strahl_video_update);
}

static void coin_logic_start(running_machine *machine)
{
	(void)machine;
	nmk16_coin_logic_reset();
}

static void construct_tdragon(machine_config *config)
{
	nmk004_board(config, 10000000, construct_map_tdragon_map, irq4_line_hold, 1, nmk16_gfxdecodeinfo, nmk16_video_start, tdragon_video_update);
	config->machine_start = coin_logic_start;
}

static void construct_hachamf(machine_config *config)
{
	nmk004_board(config, 10000000, construct_map_hachamf_map, irq4_line_hold, 1, nmk16_gfxdecodeinfo, nmk16_video_start, hachamf_video_update);
	config->machine_start = coin_logic_start;
}

static void construct_macross(machine_config *config)
{
	nmk004_board(config, 10000000, construct_map_macross_map, irq4_line_hold, 1, nmk16_gfxdecodeinfo, nmk16_video_start, nmk16_video_update);
}

static void construct_gunnail(machine_config *config)
{
	nmk004_board(config, 10000000, construct_map_gunnail_map, irq4_line_hold, 1, nmk16_gfxdecodeinfo, gunnail_video_start, gunnail_video_update);
	wide_screen(config, REFRESH_60HZ);
}

// Boards with a sound CPU: the 68000 talks to it through the sound latches.
static cpu_config *add_sound_cpu(machine_config *config, uint32_t type, uint32_t clock, address_map_constructor program,
                                 address_map_constructor io)
{
	cpu_config *cpu = machine_config_add_cpu(config, type == CPU_TMP90840 ? "sound" : "audio", type, clock);
	cpu->address_map[MAP_PROGRAM] = program;
	cpu->address_map[MAP_IO] = io;
	return cpu;
}

static void construct_tharrier(machine_config *config)
{
	nmk16_board(config, 10000000, construct_map_tharrier_map, nmk_interrupt, 2, tharrier_gfxdecodeinfo, 512, nmk16_video_start,
	            tharrier_video_update);
	add_sound_cpu(config, CPU_Z80, 3000000, construct_map_tharrier_sound_map, construct_map_ym2203_io_map);
	config->machine_reset = machine_reset_seibu_sound;
	add_ym2203(config, &nmk_ym2203_interface, 0.50f, 2.00f);
	add_two_okis(config, 0.20f);
}

// Sprites from live sprite RAM, so no end-of-frame copy; IRQ 1 at 60 Hz.
static void construct_manybloc(machine_config *config)
{
	cpu_config *cpu = nmk16_board(config, 10000000, construct_map_manybloc_map, nmk_interrupt, 2, tharrier_gfxdecodeinfo, 512,
	                              nmk16_video_start, manybloc_video_update);
	cpu->timed_interrupt_period = REFRESH_60HZ;
	config->video_eof = nullptr;
	config->screen[0].defstate.visarea = { 0, 255, 8, 247 };
	add_sound_cpu(config, CPU_Z80, 3000000, construct_map_tharrier_sound_map, construct_map_ym2203_io_map);
	add_ym2203(config, &nmk_ym2203_interface, 0.50f, 2.00f);
	add_two_okis(config, 0.20f);
}

static void no_reset(running_machine *machine)
{
	(void)machine;
}

// Bank 1 of the sound CPU starts at page 0.
static void sound_bank_start(running_machine *machine)
{
	(void)machine;
	macross2_sound_bank_w(0, 0);
}

static void macross2_family(machine_config *config, uint32_t clock, address_map_constructor map, machine_callback_func video_start,
                            attoseconds_t refresh)
{
	nmk16_board(config, clock, map, irq4_line_hold, 1, macross2_gfxdecodeinfo, 1024, video_start, nmk16_video_update);
	wide_screen(config, refresh);
	config->machine_reset = no_reset;
	config->machine_start = sound_bank_start;
}

static void construct_macross2(machine_config *config)
{
	macross2_family(config, 10000000, construct_map_macross2_map, macross2_video_start, 17543859649122807LL);
	add_sound_cpu(config, CPU_Z80, 4000000, construct_map_macross2_sound_map, construct_map_macross2_sound_io_map);
	add_ym2203(config, &nmk_ym2203_interface, 0.90f, 0.90f);
	add_two_okis(config, 0.20f);
}

static void construct_tdragon2(machine_config *config)
{
	macross2_family(config, 10000000, construct_map_macross2_map, tdragon2_video_start, 17543859649122807LL);
	add_sound_cpu(config, CPU_Z80, 4000000, construct_map_macross2_sound_map, construct_map_macross2_sound_io_map);
	add_ym2203(config, &nmk_ym2203_interface, 1.00f, 1.00f);
	add_two_okis(config, 0.08f);
}

static void construct_raphero(machine_config *config)
{
	macross2_family(config, 14000000, construct_map_raphero_map, macross2_video_start, 17857142857142857LL);
	add_sound_cpu(config, CPU_TMP90840, 8000000, construct_map_raphero_sound_map, nullptr);
	add_ym2203(config, &nmk_ym2203_interface, 0.90f, 0.90f);
	add_two_okis(config, 0.20f);
}

static void construct_ssmissin(machine_config *config)
{
	nmk16_board(config, 8000000, construct_map_ssmissin_map, irq4_line_hold, 1, nmk16_gfxdecodeinfo, 1024, nmk16_video_start,
	            nmk16_video_update);
	config->machine_reset = no_reset;
	add_sound_cpu(config, CPU_Z80, 4000000, construct_map_ssmissin_sound_map, nullptr);
	add_oki(config, "oki1", 1000000, &oki0_pin7_high, 1.00f);
}

static void construct_bjtwin(machine_config *config)
{
	nmk16_board(config, 10000000, construct_map_bjtwin_map, irq4_line_hold, 1, bjtwin_gfxdecodeinfo, 1024, bjtwin_video_start,
	            bjtwin_video_update);
	wide_screen(config, REFRESH_60HZ);
	config->machine_reset = no_reset;
	add_two_okis(config, 0.20f);
}

static void seibu_sound(machine_config *config)
{
	add_sound_cpu(config, CPU_Z80, 3579545, construct_map_seibu_sound_ym3812_readmem, nullptr);
	machine_config_find_cpu(config, "audio")->address_map[MAP_PROGRAM + 1] = construct_map_seibu_sound_ym3812_writemem;
	config->machine_reset = machine_reset_seibu_sound;
	sound_config *ym = machine_config_add_sound(config, "ym", SOUND_YM3812, 3579545);
	ym->chip_config = &seibu_ym3812_interface;
	add_route(ym, -1, 1.00f);
	static const okim6295_interface oki = { REGION_SOUND1, 0 };
	add_oki(config, "oki1", 1320000, &oki, 0.40f);
}

static void construct_mustangb(machine_config *config)
{
	nmk16_board(config, 10000000, construct_map_mustangb_map, nmk_interrupt, 2, nmk16_gfxdecodeinfo, 1024, nmk16_video_start,
	            nmk16_video_update);
	seibu_sound(config);
}

static void construct_tdragonb(machine_config *config)
{
	nmk16_board(config, 10000000, construct_map_tdragonb_map, irq4_line_hold, 1, nmk16_gfxdecodeinfo, 1024, nmk16_video_start,
	            nmk16_video_update);
	seibu_sound(config);
}

// The PIC that plays the samples stays suspended: nothing drives the OKI.
static void construct_vandykeb(machine_config *config)
{
	nmk16_board(config, 10000000, construct_map_vandyke_map, nmk_interrupt, 2, nmk16_gfxdecodeinfo, 1024, nmk16_video_start,
	            nmk16_video_update);
	cpu_config *pic = machine_config_add_cpu(config, "audio", CPU_PIC16C57, 3000000);
	pic->flags = CPU_DISABLE;
	add_oki(config, "oki1", 4000000, &oki0_pin7_low, 0.20f);
}

/***************************************************************************
    DRIVER INITS
***************************************************************************/

static void driver_init_nmk(running_machine *machine)
{
	(void)machine;
	nmk_sprite_any_enable = 1;
}

static void driver_init_vandykeb(running_machine *machine)
{
	(void)machine;
	memory_install_read16_handler(0, ADDRESS_SPACE_PROGRAM, 0x08000e, 0x08000f, 0, 0, vandykeb_r, "vandykeb_r");
	memory_install_write16_handler(0, ADDRESS_SPACE_PROGRAM, 0x08001e, 0x08001f, 0, 0, MWA16_NOP, "MWA16_NOP");
}

/***************************************************************************
    INPUT PORTS
***************************************************************************/

INPUT_PORTS_START( manybloc )
	PORT_START
	PORT_BIT( 0x7fff, IP_ACTIVE_HIGH, IPT_UNUSED )
	PORT_BIT( 0x8000, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_START
	PORT_BIT( 0x0001, IP_ACTIVE_HIGH, IPT_START1 )
	PORT_BIT( 0x0002, IP_ACTIVE_HIGH, IPT_BUTTON1 )
	PORT_BIT( 0x0004, IP_ACTIVE_HIGH, IPT_BUTTON2 )
	PORT_BIT( 0x0008, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) PORT_8WAY
	PORT_BIT( 0x0010, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) PORT_8WAY
	PORT_BIT( 0x0020, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN ) PORT_8WAY
	PORT_BIT( 0x0040, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP ) PORT_8WAY
	PORT_BIT( 0x0080, IP_ACTIVE_HIGH, IPT_COIN1 )
	PORT_BIT( 0x0100, IP_ACTIVE_HIGH, IPT_START2 )
	PORT_BIT( 0x0200, IP_ACTIVE_HIGH, IPT_BUTTON1 ) PORT_PLAYER(2)
	PORT_BIT( 0x0400, IP_ACTIVE_HIGH, IPT_BUTTON2 ) PORT_PLAYER(2)
	PORT_BIT( 0x0800, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) PORT_8WAY PORT_COCKTAIL
	PORT_BIT( 0x1000, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) PORT_8WAY PORT_COCKTAIL
	PORT_BIT( 0x2000, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN ) PORT_8WAY PORT_COCKTAIL
	PORT_BIT( 0x4000, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP ) PORT_8WAY PORT_COCKTAIL
	PORT_BIT( 0x8000, IP_ACTIVE_HIGH, IPT_COIN2 )
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0000, "Slot System" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0001, "On" )
	PORT_DIPNAME( 0x0002, 0x0000, "Explanation" )
	PORT_DIPSETTING( 0x0000, "English" )
	PORT_DIPSETTING( 0x0002, "Japanese" )
	PORT_DIPNAME( 0x0004, 0x0000, "Demo Sounds" )
	PORT_DIPSETTING( 0x0004, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0008, 0x0008, "Cabinet" )
	PORT_DIPSETTING( 0x0008, "Upright" )
	PORT_DIPSETTING( 0x0000, "Cocktail" )
	PORT_SERVICE( 0x0010, IP_ACTIVE_HIGH )
	PORT_DIPNAME( 0x0060, 0x0000, "Difficulty" )
	PORT_DIPSETTING( 0x0060, "Easy" )
	PORT_DIPSETTING( 0x0000, "Normal" )
	PORT_DIPSETTING( 0x0020, "Hard" )
	PORT_DIPSETTING( 0x0040, "Hardest" )
	PORT_DIPNAME( 0x0080, 0x0000, "Flip Screen" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0080, "On" )
	PORT_DIPNAME( 0x0700, 0x0000, "Coin A" )
	PORT_DIPSETTING( 0x0700, "5 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0600, "4 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0500, "3 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0400, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0000, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x0100, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x0200, "1 Coin/3 Credits" )
	PORT_DIPSETTING( 0x0300, "1 Coin/4 Credits" )
	PORT_DIPNAME( 0x3800, 0x0000, "Coin B" )
	PORT_DIPSETTING( 0x3800, "5 Coins/1 Credit" )
	PORT_DIPSETTING( 0x3000, "4 Coins/1 Credit" )
	PORT_DIPSETTING( 0x2800, "3 Coins/1 Credit" )
	PORT_DIPSETTING( 0x2000, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0000, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x0800, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x1000, "1 Coin/3 Credits" )
	PORT_DIPSETTING( 0x1800, "1 Coin/4 Credits" )
	PORT_DIPNAME( 0xc000, 0x0000, "Plate Probability" )
	PORT_DIPSETTING( 0xc000, "Bad" )
	PORT_DIPSETTING( 0x0000, "Normal" )
	PORT_DIPSETTING( 0x4000, "Better" )
	PORT_DIPSETTING( 0x8000, "Best" )
INPUT_PORTS_END

INPUT_PORTS_START( airattck )
	PORT_START
	PORT_BIT( 0x0001, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x0002, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x0004, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0008, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x0010, IP_ACTIVE_LOW, IPT_START2 )
	PORT_BIT( 0x0020, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0040, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0080, IP_ACTIVE_LOW, IPT_UNKNOWN )
	NMK_CONTROL_PORT
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Flip Screen" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Unknown" )
	PORT_DIPSETTING( 0x0002, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x000c, 0x000c, "Difficulty" )
	PORT_DIPSETTING( 0x0004, "Easy" )
	PORT_DIPSETTING( 0x000c, "Normal" )
	PORT_DIPSETTING( 0x0008, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x0010, 0x0010, "Unknown" )
	PORT_DIPSETTING( 0x0010, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0020, 0x0020, "Unknown" )
	PORT_DIPSETTING( 0x0020, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x00c0, 0x00c0, "Lives" )
	PORT_DIPSETTING( 0x0000, "1" )
	PORT_DIPSETTING( 0x0040, "2" )
	PORT_DIPSETTING( 0x00c0, "3" )
	PORT_DIPSETTING( 0x0080, "4" )
	PORT_DIPNAME( 0x0100, 0x0100, "Unused" )
	PORT_DIPSETTING( 0x0100, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0200, 0x0200, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0200, "On" )
	PORT_DIPNAME( 0x0400, 0x0400, "Unknown" )
	PORT_DIPSETTING( 0x0400, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0800, 0x0800, "Unknown" )
	PORT_DIPSETTING( 0x0800, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x1000, 0x1000, "Unknown" )
	PORT_DIPSETTING( 0x1000, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	NMK_COINAGE_E000
INPUT_PORTS_END

INPUT_PORTS_START( ssmissin )
	PORT_START
	PORT_BIT( 0x0001, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x0002, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x0004, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0008, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x0010, IP_ACTIVE_LOW, IPT_START2 )
	PORT_BIT( 0x0020, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0040, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0080, IP_ACTIVE_LOW, IPT_UNKNOWN )
	NMK_CONTROL_PORT
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Flip Screen" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Unused" )
	PORT_DIPSETTING( 0x0002, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x000c, 0x000c, "Difficulty" )
	PORT_DIPSETTING( 0x0004, "Easy" )
	PORT_DIPSETTING( 0x000c, "Normal" )
	PORT_DIPSETTING( 0x0008, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x0010, 0x0010, "Unused" )
	PORT_DIPSETTING( 0x0010, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0020, 0x0020, "Unused" )
	PORT_DIPSETTING( 0x0020, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x00c0, 0x00c0, "Lives" )
	PORT_DIPSETTING( 0x0000, "1" )
	PORT_DIPSETTING( 0x0040, "2" )
	PORT_DIPSETTING( 0x00c0, "3" )
	PORT_DIPSETTING( 0x0080, "4" )
	PORT_DIPNAME( 0x0100, 0x0100, "Unused" )
	PORT_DIPSETTING( 0x0100, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0200, 0x0200, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0200, "On" )
	PORT_DIPNAME( 0x0400, 0x0400, "Unused" )
	PORT_DIPSETTING( 0x0400, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0800, 0x0800, "Unused" )
	PORT_DIPSETTING( 0x0800, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x1000, 0x1000, "Unused" )
	PORT_DIPSETTING( 0x1000, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	NMK_COINAGE_E000
INPUT_PORTS_END

INPUT_PORTS_START( tdragonb )
	NMK_SYSTEM_PORT
	NMK_CONTROL_PORT
	PORT_START
	PORT_DIPNAME( 0x0003, 0x0003, "Lives" )
	PORT_DIPSETTING( 0x0000, "1" )
	PORT_DIPSETTING( 0x0002, "2" )
	PORT_DIPSETTING( 0x0003, "3" )
	PORT_DIPSETTING( 0x0001, "4" )
	PORT_DIPNAME( 0x0004, 0x0004, "Unused" )
	PORT_DIPSETTING( 0x0004, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0008, 0x0008, "Unused" )
	PORT_DIPSETTING( 0x0008, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0030, 0x0030, "Difficulty" )
	PORT_DIPSETTING( 0x0020, "Easy" )
	PORT_DIPSETTING( 0x0030, "Normal" )
	PORT_DIPSETTING( 0x0010, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x0040, 0x0040, "Unused" )
	PORT_DIPSETTING( 0x0040, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0080, 0x0080, "Flip Screen" )
	PORT_DIPSETTING( 0x0080, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_START
	NMK_COIN_A_0007
	NMK_COIN_B_0038
	PORT_DIPNAME( 0x0040, 0x0040, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0040, "On" )
	PORT_DIPNAME( 0x0080, 0x0080, "Unused" )
	PORT_DIPSETTING( 0x0080, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
INPUT_PORTS_END

INPUT_PORTS_START( mustang )
	NMK_SYSTEM_PORT
	NMK_CONTROL_PORT
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Unknown" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0002, "On" )
	NMK_COIN_B_001C
	NMK_COIN_A_00E0
	PORT_DIPNAME( 0x0100, 0x0100, "Flip Screen" )
	PORT_DIPSETTING( 0x0100, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0200, 0x0200, "Unknown" )
	PORT_DIPSETTING( 0x0200, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0c00, 0x0c00, "Difficulty" )
	PORT_DIPSETTING( 0x0400, "Easy" )
	PORT_DIPSETTING( 0x0c00, "Normal" )
	PORT_DIPSETTING( 0x0800, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x1000, 0x1000, "Unknown" )
	PORT_DIPSETTING( 0x1000, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x2000, 0x2000, "Unknown" )
	PORT_DIPSETTING( 0x2000, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0xc000, 0xc000, "Lives" )
	PORT_DIPSETTING( 0x4000, "2" )
	PORT_DIPSETTING( 0xc000, "3" )
	PORT_DIPSETTING( 0x8000, "4" )
	PORT_DIPSETTING( 0x0000, "5" )
INPUT_PORTS_END

INPUT_PORTS_START( nouryoku )
	NMK_SYSTEM_PORT
	NMK_CONTROL_PORT
	PORT_START
	PORT_DIPNAME( 0x0003, 0x0003, "Life Decrease Speed" )
	PORT_DIPSETTING( 0x0002, "Slow" )
	PORT_DIPSETTING( 0x0003, "Normal" )
	PORT_DIPSETTING( 0x0001, "Fast" )
	PORT_DIPSETTING( 0x0000, "Very Fast" )
	PORT_DIPNAME( 0x000c, 0x000c, "Difficulty" )
	PORT_DIPSETTING( 0x0008, "Easy" )
	PORT_DIPSETTING( 0x000c, "Normal" )
	PORT_DIPSETTING( 0x0004, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x0010, 0x0010, "Free Play" )
	PORT_DIPSETTING( 0x0010, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x00e0, 0x00e0, "Coinage" )
	PORT_DIPSETTING( 0x0020, "4 Coins/1 Credit" )
	PORT_DIPSETTING( 0x00a0, "3 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0060, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x00e0, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x0000, "2 Coins/3 Credits" )
	PORT_DIPSETTING( 0x00c0, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x0040, "1 Coin/3 Credits" )
	PORT_DIPSETTING( 0x0080, "1 Coin/4 Credits" )
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Unused" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Unused" )
	PORT_DIPSETTING( 0x0002, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0004, 0x0004, "Unused" )
	PORT_DIPSETTING( 0x0004, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0008, 0x0008, "Unused" )
	PORT_DIPSETTING( 0x0008, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0010, 0x0010, "Unused" )
	PORT_DIPSETTING( 0x0010, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0020, 0x0020, "Flip Screen" )
	PORT_DIPSETTING( 0x0020, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0040, 0x0040, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0040, "On" )
	PORT_SERVICE( 0x0080, IP_ACTIVE_LOW )
INPUT_PORTS_END

INPUT_PORTS_START( bjtwin )
	NMK_SYSTEM_PORT
	NMK_CONTROL_PORT
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Flip Screen" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x000e, 0x000e, "Starting level" )
	PORT_DIPSETTING( 0x0008, "Germany" )
	PORT_DIPSETTING( 0x0004, "Thailand" )
	PORT_DIPSETTING( 0x000c, "Nevada" )
	PORT_DIPSETTING( 0x000e, "Japan" )
	PORT_DIPSETTING( 0x0006, "Korea" )
	PORT_DIPSETTING( 0x000a, "England" )
	PORT_DIPSETTING( 0x0002, "Hong Kong" )
	PORT_DIPSETTING( 0x0000, "China" )
	PORT_DIPNAME( 0x0030, 0x0030, "Difficulty" )
	PORT_DIPSETTING( 0x0020, "Easy" )
	PORT_DIPSETTING( 0x0030, "Normal" )
	PORT_DIPSETTING( 0x0010, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x00c0, 0x00c0, "Lives" )
	PORT_DIPSETTING( 0x0000, "1" )
	PORT_DIPSETTING( 0x0040, "2" )
	PORT_DIPSETTING( 0x00c0, "3" )
	PORT_DIPSETTING( 0x0080, "4" )
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Unknown" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0002, "On" )
	NMK_COIN_B_001C
	NMK_COIN_A_00E0
INPUT_PORTS_END

INPUT_PORTS_START( sabotenb )
	NMK_SYSTEM_PORT
	NMK_CONTROL_PORT
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Flip Screen" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Language" )
	PORT_DIPSETTING( 0x0002, "Japanese" )
	PORT_DIPSETTING( 0x0000, "English" )
	PORT_DIPNAME( 0x000c, 0x000c, "Difficulty" )
	PORT_DIPSETTING( 0x0008, "Easy" )
	PORT_DIPSETTING( 0x000c, "Normal" )
	PORT_DIPSETTING( 0x0004, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x00c0, 0x00c0, "Lives" )
	PORT_DIPSETTING( 0x0000, "1" )
	PORT_DIPSETTING( 0x0040, "2" )
	PORT_DIPSETTING( 0x00c0, "3" )
	PORT_DIPSETTING( 0x0080, "4" )
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Unused" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0002, "On" )
	NMK_COIN_B_001C
	NMK_COIN_A_00E0
INPUT_PORTS_END

INPUT_PORTS_START( raphero )
	NMK_SYSTEM_PORT
	PORT_START
	PORT_BIT( 0x0001, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_8WAY
	PORT_BIT( 0x0002, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_8WAY
	PORT_BIT( 0x0004, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_8WAY
	PORT_BIT( 0x0008, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_8WAY
	PORT_BIT( 0x0010, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x0020, IP_ACTIVE_LOW, IPT_BUTTON2 )
	PORT_BIT( 0x0040, IP_ACTIVE_LOW, IPT_BUTTON3 )
	PORT_BIT( 0x0080, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0100, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_8WAY PORT_PLAYER(2)
	PORT_BIT( 0x0200, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_8WAY PORT_PLAYER(2)
	PORT_BIT( 0x0400, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_8WAY PORT_PLAYER(2)
	PORT_BIT( 0x0800, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_8WAY PORT_PLAYER(2)
	PORT_BIT( 0x1000, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(2)
	PORT_BIT( 0x2000, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_PLAYER(2)
	PORT_BIT( 0x4000, IP_ACTIVE_LOW, IPT_BUTTON3 ) PORT_PLAYER(2)
	PORT_BIT( 0x8000, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_START
	PORT_SERVICE( 0x0001, IP_ACTIVE_LOW )
	PORT_DIPNAME( 0x0002, 0x0000, "Language" )
	PORT_DIPSETTING( 0x0002, "Japanese" )
	PORT_DIPSETTING( 0x0000, "English" )
	PORT_DIPNAME( 0x0004, 0x0004, "Unused" )
	PORT_DIPSETTING( 0x0004, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0008, 0x0000, "Unused" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0008, "On" )
	PORT_DIPNAME( 0x0030, 0x0030, "Difficulty" )
	PORT_DIPSETTING( 0x0010, "Easy" )
	PORT_DIPSETTING( 0x0030, "Normal" )
	PORT_DIPSETTING( 0x0020, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x00c0, 0x00c0, "Lives" )
	PORT_DIPSETTING( 0x0000, "1" )
	PORT_DIPSETTING( 0x0040, "2" )
	PORT_DIPSETTING( 0x00c0, "3" )
	PORT_DIPSETTING( 0x0080, "4" )
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Flip Screen" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0002, "On" )
	NMK_COIN_B_001C
	NMK_COIN_A_00E0
INPUT_PORTS_END

INPUT_PORTS_START( tdragon2 )
	NMK_SYSTEM_PORT
	PORT_START
	PORT_BIT( 0x0001, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_8WAY
	PORT_BIT( 0x0002, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_8WAY
	PORT_BIT( 0x0004, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_8WAY
	PORT_BIT( 0x0008, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_8WAY
	PORT_BIT( 0x0010, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x0020, IP_ACTIVE_LOW, IPT_BUTTON2 )
	PORT_BIT( 0x0040, IP_ACTIVE_LOW, IPT_BUTTON3 )
	PORT_BIT( 0x0080, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0100, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_8WAY PORT_PLAYER(2)
	PORT_BIT( 0x0200, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_8WAY PORT_PLAYER(2)
	PORT_BIT( 0x0400, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_8WAY PORT_PLAYER(2)
	PORT_BIT( 0x0800, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_8WAY PORT_PLAYER(2)
	PORT_BIT( 0x1000, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(2)
	PORT_BIT( 0x2000, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_PLAYER(2)
	PORT_BIT( 0x4000, IP_ACTIVE_LOW, IPT_BUTTON3 ) PORT_PLAYER(2)
	PORT_BIT( 0x8000, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_START
	PORT_SERVICE( 0x0001, IP_ACTIVE_LOW )
	PORT_DIPNAME( 0x0002, 0x0002, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0002, "On" )
	PORT_DIPNAME( 0x0004, 0x0004, "Flip Screen" )
	PORT_DIPSETTING( 0x0004, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0008, 0x0000, "Unused" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0008, "On" )
	PORT_DIPNAME( 0x0030, 0x0030, "Difficulty" )
	PORT_DIPSETTING( 0x0010, "Easy" )
	PORT_DIPSETTING( 0x0030, "Normal" )
	PORT_DIPSETTING( 0x0020, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x00c0, 0x00c0, "Lives" )
	PORT_DIPSETTING( 0x0000, "1" )
	PORT_DIPSETTING( 0x0040, "2" )
	PORT_DIPSETTING( 0x00c0, "3" )
	PORT_DIPSETTING( 0x0080, "4" )
	PORT_START
	NMK_COIN_B_000F
	NMK_COIN_A_00F0
INPUT_PORTS_END

INPUT_PORTS_START( macross2 )
	NMK_SYSTEM_PORT
	NMK_CONTROL_PORT
	PORT_START
	PORT_SERVICE( 0x0001, IP_ACTIVE_LOW )
	PORT_DIPNAME( 0x0002, 0x0002, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0002, "On" )
	PORT_DIPNAME( 0x0004, 0x0004, "Flip Screen" )
	PORT_DIPSETTING( 0x0004, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0008, 0x0000, "Language" )
	PORT_DIPSETTING( 0x0000, "English" )
	PORT_DIPSETTING( 0x0008, "Japanese" )
	PORT_DIPNAME( 0x0030, 0x0030, "Difficulty" )
	PORT_DIPSETTING( 0x0010, "Easy" )
	PORT_DIPSETTING( 0x0030, "Normal" )
	PORT_DIPSETTING( 0x0020, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x0040, 0x0040, "Unknown" )
	PORT_DIPSETTING( 0x0040, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0080, 0x0080, "Unknown" )
	PORT_DIPSETTING( 0x0080, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_START
	NMK_COIN_B_000F
	NMK_COIN_A_00F0
INPUT_PORTS_END

INPUT_PORTS_START( gunnail )
	NMK_SYSTEM_PORT
	NMK_CONTROL_PORT
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Flip Screen" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0000, "Language" )
	PORT_DIPSETTING( 0x0002, "Japanese" )
	PORT_DIPSETTING( 0x0000, "English" )
	PORT_DIPNAME( 0x000c, 0x000c, "Difficulty" )
	PORT_DIPSETTING( 0x0008, "Easy" )
	PORT_DIPSETTING( 0x000c, "Normal" )
	PORT_DIPSETTING( 0x0004, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x0010, 0x0010, "Unused" )
	PORT_DIPSETTING( 0x0010, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0020, 0x0020, "Unused" )
	PORT_DIPSETTING( 0x0020, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0040, 0x0040, "Unused" )
	PORT_DIPSETTING( 0x0040, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0080, 0x0080, "Unused" )
	PORT_DIPSETTING( 0x0080, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Unused" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0002, "On" )
	NMK_COIN_B_001C
	NMK_COIN_A_00E0
INPUT_PORTS_END

INPUT_PORTS_START( macross )
	NMK_SYSTEM_PORT
	NMK_CONTROL_PORT
	PORT_START
	PORT_SERVICE( 0x0001, IP_ACTIVE_LOW )
	PORT_DIPNAME( 0x0002, 0x0002, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0002, "On" )
	PORT_DIPNAME( 0x0004, 0x0004, "Flip Screen" )
	PORT_DIPSETTING( 0x0004, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0008, 0x0000, "Language" )
	PORT_DIPSETTING( 0x0000, "English" )
	PORT_DIPSETTING( 0x0008, "Japanese" )
	PORT_DIPNAME( 0x0030, 0x0030, "Difficulty" )
	PORT_DIPSETTING( 0x0010, "Easy" )
	PORT_DIPSETTING( 0x0030, "Normal" )
	PORT_DIPSETTING( 0x0020, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x00c0, 0x00c0, "Lives" )
	PORT_DIPSETTING( 0x0000, "1" )
	PORT_DIPSETTING( 0x0040, "2" )
	PORT_DIPSETTING( 0x00c0, "3" )
	PORT_DIPSETTING( 0x0080, "4" )
	PORT_START
	NMK_COIN_B_000F
	NMK_COIN_A_00F0
INPUT_PORTS_END

INPUT_PORTS_START( hachamf )
	NMK_SYSTEM_PORT
	NMK_CONTROL_PORT
	PORT_START
	PORT_DIPNAME( 0x0700, 0x0700, "Coin A" )
	PORT_DIPSETTING( 0x0100, "4 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0200, "3 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0300, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0700, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x0600, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x0500, "1 Coin/3 Credits" )
	PORT_DIPSETTING( 0x0400, "1 Coin/4 Credits" )
	PORT_DIPSETTING( 0x0000, "Free Play" )
	PORT_DIPNAME( 0x3800, 0x3800, "Coin B" )
	PORT_DIPSETTING( 0x0800, "4 Coins/1 Credit" )
	PORT_DIPSETTING( 0x1000, "3 Coins/1 Credit" )
	PORT_DIPSETTING( 0x1800, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x3800, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x3000, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x2800, "1 Coin/3 Credits" )
	PORT_DIPSETTING( 0x2000, "1 Coin/4 Credits" )
	PORT_DIPSETTING( 0x0000, "Free Play" )
	PORT_DIPNAME( 0x4000, 0x4000, "Unknown" )
	PORT_DIPSETTING( 0x4000, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x8000, 0x8000, "Unknown" )
	PORT_DIPSETTING( 0x8000, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0001, 0x0001, "Unknown" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0000, "Language" )
	PORT_DIPSETTING( 0x0000, "English" )
	PORT_DIPSETTING( 0x0002, "Japanese" )
	PORT_DIPNAME( 0x000c, 0x000c, "Difficulty" )
	PORT_DIPSETTING( 0x0004, "Easy" )
	PORT_DIPSETTING( 0x000c, "Normal" )
	PORT_DIPSETTING( 0x0008, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x0010, 0x0010, "Unknown" )
	PORT_DIPSETTING( 0x0010, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0020, 0x0020, "Unknown" )
	PORT_DIPSETTING( 0x0020, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x00c0, 0x00c0, "Lives" )
	PORT_DIPSETTING( 0x0000, "1" )
	PORT_DIPSETTING( 0x0040, "2" )
	PORT_DIPSETTING( 0x00c0, "3" )
	PORT_DIPSETTING( 0x0080, "4" )
INPUT_PORTS_END

INPUT_PORTS_START( tdragon )
	NMK_SYSTEM_PORT
	NMK_CONTROL_PORT
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Flip Screen" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Unused" )
	PORT_DIPSETTING( 0x0002, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x000c, 0x000c, "Difficulty" )
	PORT_DIPSETTING( 0x0004, "Easy" )
	PORT_DIPSETTING( 0x000c, "Normal" )
	PORT_DIPSETTING( 0x0008, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x0010, 0x0010, "Unused" )
	PORT_DIPSETTING( 0x0010, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0020, 0x0020, "Unused" )
	PORT_DIPSETTING( 0x0020, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x00c0, 0x00c0, "Lives" )
	PORT_DIPSETTING( 0x0000, "1" )
	PORT_DIPSETTING( 0x0040, "2" )
	PORT_DIPSETTING( 0x00c0, "3" )
	PORT_DIPSETTING( 0x0080, "4" )
	PORT_START
	NMK_COIN_A_0007
	NMK_COIN_B_0038
	PORT_DIPNAME( 0x0040, 0x0040, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0040, "On" )
	PORT_DIPNAME( 0x0080, 0x0080, "Unused" )
	PORT_DIPSETTING( 0x0080, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
INPUT_PORTS_END

INPUT_PORTS_START( strahl )
	NMK_SYSTEM_PORT
	NMK_CONTROL_PORT
	PORT_START
	PORT_DIPNAME( 0x0007, 0x0007, "Coin A" )
	PORT_DIPSETTING( 0x0000, "5 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0001, "4 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0002, "3 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0003, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0007, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x0006, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x0005, "1 Coin/3 Credits" )
	PORT_DIPSETTING( 0x0004, "1 Coin/4 Credits" )
	PORT_DIPNAME( 0x0038, 0x0038, "Coin B" )
	PORT_DIPSETTING( 0x0000, "5 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0008, "4 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0010, "3 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0018, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x0038, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x0030, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x0028, "1 Coin/3 Credits" )
	PORT_DIPSETTING( 0x0020, "1 Coin/4 Credits" )
	PORT_DIPNAME( 0x0040, 0x0040, "Flip Screen" )
	PORT_DIPSETTING( 0x0040, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0080, 0x0000, "Demo Sounds" )
	PORT_DIPSETTING( 0x0080, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_START
	PORT_DIPNAME( 0x0003, 0x0003, "Lives" )
	PORT_DIPSETTING( 0x0002, "2" )
	PORT_DIPSETTING( 0x0003, "3" )
	PORT_DIPSETTING( 0x0001, "4" )
	PORT_DIPSETTING( 0x0000, "5" )
	PORT_DIPNAME( 0x000c, 0x000c, "Difficulty" )
	PORT_DIPSETTING( 0x0008, "Easy" )
	PORT_DIPSETTING( 0x000c, "Normal" )
	PORT_DIPSETTING( 0x0004, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x0010, 0x0010, "Unused" )
	PORT_DIPSETTING( 0x0010, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0060, 0x0060, "Bonus Life" )
	PORT_DIPSETTING( 0x0040, "100k and every 200k" )
	PORT_DIPSETTING( 0x0060, "200k and every 200k" )
	PORT_DIPSETTING( 0x0020, "300k and every 300k" )
	PORT_DIPSETTING( 0x0000, "None" )
	PORT_SERVICE( 0x0080, IP_ACTIVE_LOW )
INPUT_PORTS_END

INPUT_PORTS_START( acrobatm )
	NMK_SYSTEM_PORT
	PORT_START
	PORT_BIT( 0x0001, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_8WAY
	PORT_BIT( 0x0002, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_8WAY
	PORT_BIT( 0x0004, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_8WAY
	PORT_BIT( 0x0008, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_8WAY
	PORT_BIT( 0x0010, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x0020, IP_ACTIVE_LOW, IPT_BUTTON2 )
	PORT_BIT( 0x0040, IP_ACTIVE_LOW, IPT_BUTTON3 )
	PORT_BIT( 0x0080, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0100, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_8WAY PORT_PLAYER(2)
	PORT_BIT( 0x0200, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_8WAY PORT_PLAYER(2)
	PORT_BIT( 0x0400, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_8WAY PORT_PLAYER(2)
	PORT_BIT( 0x0800, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_8WAY PORT_PLAYER(2)
	PORT_BIT( 0x1000, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(2)
	PORT_BIT( 0x2000, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_PLAYER(2)
	PORT_BIT( 0x4000, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x8000, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0000, "Demo Sounds" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Flip Screen" )
	PORT_DIPSETTING( 0x0002, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	NMK_COIN_B_001C_5C
	NMK_COIN_A_00E0_5C
	PORT_START
	PORT_SERVICE( 0x0001, IP_ACTIVE_LOW )
	PORT_DIPNAME( 0x0006, 0x0006, "Bonus Life" )
	PORT_DIPSETTING( 0x0002, "50k and 100k" )
	PORT_DIPSETTING( 0x0006, "100k and 100k" )
	PORT_DIPSETTING( 0x0004, "100k and 200k" )
	PORT_DIPSETTING( 0x0000, "None" )
	PORT_DIPNAME( 0x0008, 0x0000, "Language" )
	PORT_DIPSETTING( 0x0000, "English" )
	PORT_DIPSETTING( 0x0008, "Japanese" )
	PORT_DIPNAME( 0x0030, 0x0030, "Difficulty" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPSETTING( 0x0010, "Easy" )
	PORT_DIPSETTING( 0x0020, "Hard" )
	PORT_DIPSETTING( 0x0030, "Normal" )
	PORT_DIPNAME( 0x00c0, 0x00c0, "Lives" )
	PORT_DIPSETTING( 0x0040, "2" )
	PORT_DIPSETTING( 0x00c0, "3" )
	PORT_DIPSETTING( 0x0080, "4" )
	PORT_DIPSETTING( 0x0000, "5" )
INPUT_PORTS_END

INPUT_PORTS_START( blkheart )
	NMK_SYSTEM_PORT
	NMK_CONTROL_PORT
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Flip Screen" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_SERVICE( 0x0002, IP_ACTIVE_LOW )
	PORT_DIPNAME( 0x000c, 0x000c, "Difficulty" )
	PORT_DIPSETTING( 0x000c, "Easy" )
	PORT_DIPSETTING( 0x0008, "Normal" )
	PORT_DIPSETTING( 0x0004, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x0010, 0x0010, "Unknown" )
	PORT_DIPSETTING( 0x0010, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0020, 0x0020, "Unknown" )
	PORT_DIPSETTING( 0x0020, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x00c0, 0x00c0, "Lives" )
	PORT_DIPSETTING( 0x0040, "2" )
	PORT_DIPSETTING( 0x00c0, "3" )
	PORT_DIPSETTING( 0x0080, "4" )
	PORT_DIPSETTING( 0x0000, "5" )
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Unknown" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0002, "On" )
	NMK_COIN_B_001C
	NMK_COIN_A_00E0
INPUT_PORTS_END

INPUT_PORTS_START( vandyke )
	NMK_SYSTEM_PORT
	NMK_CONTROL_PORT
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Lives" )
	PORT_DIPSETTING( 0x0000, "2" )
	PORT_DIPSETTING( 0x0001, "3" )
	PORT_DIPNAME( 0x0002, 0x0002, "Unused" )
	PORT_DIPSETTING( 0x0002, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0004, 0x0004, "Unused" )
	PORT_DIPSETTING( 0x0004, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_SERVICE( 0x0008, IP_ACTIVE_LOW )
	PORT_DIPNAME( 0x0010, 0x0010, "Unused" )
	PORT_DIPSETTING( 0x0010, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0020, 0x0020, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0020, "On" )
	PORT_DIPNAME( 0x00c0, 0x00c0, "Difficulty" )
	PORT_DIPSETTING( 0x0000, "Easy" )
	PORT_DIPSETTING( 0x00c0, "Normal" )
	PORT_DIPSETTING( 0x0040, "Hard" )
	PORT_DIPSETTING( 0x0080, "Hardest" )
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Flip Screen" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Unknown" )
	PORT_DIPSETTING( 0x0002, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	NMK_COIN_B_001C_5C
	NMK_COIN_A_00E0_5C
INPUT_PORTS_END

INPUT_PORTS_START( bioship )
	NMK_SYSTEM_PORT
	NMK_CONTROL_PORT
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Flip Screen" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0006, 0x0006, "Difficulty" )
	PORT_DIPSETTING( 0x0000, "Easy" )
	PORT_DIPSETTING( 0x0006, "Normal" )
	PORT_DIPSETTING( 0x0002, "Hard" )
	PORT_DIPSETTING( 0x0004, "Hardest" )
	PORT_SERVICE( 0x0008, IP_ACTIVE_LOW )
	PORT_DIPNAME( 0x0010, 0x0010, "Unknown" )
	PORT_DIPSETTING( 0x0010, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0020, 0x0020, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0020, "On" )
	PORT_DIPNAME( 0x00c0, 0x00c0, "Lives" )
	PORT_DIPSETTING( 0x0000, "2" )
	PORT_DIPSETTING( 0x00c0, "3" )
	PORT_DIPSETTING( 0x0080, "4" )
	PORT_DIPSETTING( 0x0040, "5" )
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Unknown" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Unknown" )
	PORT_DIPSETTING( 0x0002, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	NMK_COIN_B_001C_5C
	NMK_COIN_A_00E0_5C
INPUT_PORTS_END

INPUT_PORTS_START( tharrier )
	PORT_START
	PORT_BIT( 0x0001, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x0002, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x0004, IP_ACTIVE_LOW, IPT_SERVICE1 )
	PORT_BIT( 0x0008, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x0010, IP_ACTIVE_LOW, IPT_START2 )
	PORT_BIT( 0x0020, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x0040, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x0080, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x0100, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_8WAY
	PORT_BIT( 0x0200, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_8WAY
	PORT_BIT( 0x0400, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_8WAY
	PORT_BIT( 0x0800, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_8WAY
	PORT_BIT( 0x1000, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(2)
	PORT_BIT( 0x2000, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_PLAYER(2)
	PORT_BIT( 0x4000, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x8000, IP_ACTIVE_HIGH, IPT_SPECIAL )
	PORT_START
	PORT_BIT( 0x0001, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x0002, IP_ACTIVE_LOW, IPT_START2 )
	PORT_BIT( 0x0004, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_8WAY
	PORT_BIT( 0x0008, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_8WAY
	PORT_BIT( 0x0010, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0020, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x0040, IP_ACTIVE_LOW, IPT_BUTTON3 )
	PORT_BIT( 0x0080, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x0100, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_8WAY
	PORT_BIT( 0x0200, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_8WAY
	PORT_BIT( 0x0400, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_8WAY
	PORT_BIT( 0x0800, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_8WAY
	PORT_BIT( 0x1000, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(2)
	PORT_BIT( 0x2000, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_PLAYER(2)
	PORT_BIT( 0x4000, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x8000, IP_ACTIVE_LOW, IPT_BUTTON3 ) PORT_PLAYER(2)
	PORT_START
	PORT_DIPNAME( 0x0001, 0x0001, "Unknown" )
	PORT_DIPSETTING( 0x0001, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0002, 0x0002, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0002, "On" )
	NMK_COIN_B_001C
	NMK_COIN_A_00E0
	PORT_DIPNAME( 0x0100, 0x0100, "Cabinet" )
	PORT_DIPSETTING( 0x0100, "Upright" )
	PORT_DIPSETTING( 0x0000, "Cocktail" )
	PORT_DIPNAME( 0x0200, 0x0200, "Unknown" )
	PORT_DIPSETTING( 0x0200, "Off" )
	PORT_DIPSETTING( 0x0000, "On" )
	PORT_DIPNAME( 0x0c00, 0x0c00, "Difficulty" )
	PORT_DIPSETTING( 0x0400, "Easy" )
	PORT_DIPSETTING( 0x0c00, "Normal" )
	PORT_DIPSETTING( 0x0800, "Hard" )
	PORT_DIPSETTING( 0x0000, "Hardest" )
	PORT_DIPNAME( 0x3000, 0x3000, "Bonus Life" )
	PORT_DIPSETTING( 0x3000, "200k" )
	PORT_DIPSETTING( 0x2000, "200k and 1 Mil" )
	PORT_DIPSETTING( 0x0000, "200k, 500k & 1,2,3,5 Mil" )
	PORT_DIPSETTING( 0x1000, "None" )
	PORT_DIPNAME( 0xc000, 0xc000, "Lives" )
	PORT_DIPSETTING( 0x4000, "2" )
	PORT_DIPSETTING( 0xc000, "3" )
	PORT_DIPSETTING( 0x8000, "4" )
	PORT_DIPSETTING( 0x0000, "5" )
INPUT_PORTS_END

/***************************************************************************
    ROM LISTS
***************************************************************************/

// The clones whose own file names are not known load the parent's layout from files
// named "unknown." followed by the parent's name for that file.
#define UNKNOWN "unknown."

// The OKI regions: each file's first 128 KB at 0, the rest from 0x40000 on.
#define OKI_BANKS(name) \
	ROM_LOAD( name, 0x00000, 0x20000, "" ) \
	ROM_CONTINUE( 0x40000, 0x60000 )

#define NMK004_SOUND(P, program, samples1, samples2) \
	ROM_REGION( 0x10000, REGION_CPU2, 0 ) \
	ROM_LOAD( P program, 0x00000, 0x10000, "" ) \
	ROM_REGION( 0xa0000, REGION_SOUND1, 0 ) \
	OKI_BANKS( P samples1 ) \
	ROM_REGION( 0xa0000, REGION_SOUND2, 0 ) \
	OKI_BANKS( P samples2 )

#define PROMS_2(P, size, first, second) \
	ROM_REGION( size, REGION_PROMS, 0 ) \
	ROM_LOAD( P first, 0x0000, 0x0100, "" ) \
	ROM_LOAD( P second, 0x0100, 0x0100, "" )

#define PROMS_3(P, first, second, third) \
	PROMS_2( P, 0x220, first, second ) \
	ROM_LOAD( P third, 0x0200, 0x0020, "" )

#define ROM_LAYOUT_MUSTANG(P) \
	ROM_REGION( 0x40000, REGION_CPU1, 0 ) \
	ROM_LOAD16_BYTE( P "2.bin", 0x00000, 0x20000, "" ) \
	ROM_LOAD16_BYTE( P "3.bin", 0x00001, 0x20000, "" ) \
	NMK004_SOUND( P, "90058-7", "90058-5", "90058-6" ) \
	ROM_REGION( 0x20000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "90058-1", 0x00000, 0x20000, "" ) \
	ROM_REGION( 0x80000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "90058-4", 0x00000, 0x80000, "" ) \
	ROM_REGION( 0x100000, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD16_BYTE( P "90058-8", 0x00000, 0x80000, "" ) \
	ROM_LOAD16_BYTE( P "90058-9", 0x00001, 0x80000, "" ) \
	PROMS_2( P, 0x200, "10.bpr", "90058-11" )

#define ROM_LAYOUT_BIOSHIP(P) \
	ROM_REGION( 0x40000, REGION_CPU1, 0 ) \
	ROM_LOAD16_BYTE( P "2", 0x00000, 0x20000, "" ) \
	ROM_LOAD16_BYTE( P "1", 0x00001, 0x20000, "" ) \
	ROM_REGION( 0x20000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "7", 0x00000, 0x10000, "" ) \
	ROM_REGION( 0x80000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "sbs-g_01.ic9", 0x00000, 0x80000, "" ) \
	ROM_REGION( 0x80000, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "sbs-g_03.ic194", 0x00000, 0x80000, "" ) \
	ROM_REGION( 0x80000, REGION_GFX4, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "sbs-g_02.ic4", 0x00000, 0x80000, "" ) \
	ROM_REGION16_BE( 0x20000, REGION_GFX5, 0 ) \
	ROM_LOAD16_BYTE( P "8.ic27", 0x00000, 0x10000, "" ) \
	ROM_LOAD16_BYTE( P "9.ic26", 0x00001, 0x10000, "" ) \
	NMK004_SOUND( P, "6.ic120", "sbs-g_04.ic139", "sbs-g_05.ic160" ) \
	ROM_REGION( 0x220, REGION_PROMS, 0 ) \
	ROM_LOAD( P "82s135.ic94", 0x0000, 0x0100, "" ) \
	ROM_LOAD( P "82s129.ic69", 0x0100, 0x0100, "" ) \
	ROM_LOAD( P "82s123.ic154", 0x0200, 0x0020, "" )

#define ROM_LAYOUT_VANDYKE(P) \
	ROM_REGION( 0x40000, REGION_CPU1, 0 ) \
	ROM_LOAD16_BYTE( P "vdk-1.16", 0x00000, 0x20000, "" ) \
	ROM_LOAD16_BYTE( P "vdk-2.15", 0x00001, 0x20000, "" ) \
	NMK004_SOUND( P, "vdk-4.127", "vdk-02.126", "vdk-03.165" ) \
	ROM_REGION( 0x10000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "vdk-3.222", 0x00000, 0x10000, "" ) \
	ROM_REGION( 0x80000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "vdk-01.13", 0x00000, 0x80000, "" ) \
	ROM_REGION( 0x200000, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD16_BYTE( P "vdk-07.202", 0x000000, 0x80000, "" ) \
	ROM_LOAD16_BYTE( P "vdk-06.203", 0x000001, 0x80000, "" ) \
	ROM_LOAD16_BYTE( P "vdk-04.2-1", 0x100000, 0x80000, "" ) \
	ROM_LOAD16_BYTE( P "vdk-05.3-1", 0x100001, 0x80000, "" ) \
	PROMS_2( P, 0x200, "ic100.bpr", "ic101.bpr" )

#define ROM_LAYOUT_BLKHEART(P) \
	ROM_REGION( 0x80000, REGION_CPU1, 0 ) \
	ROM_LOAD16_BYTE( P "blkhrt.7", 0x00000, 0x20000, "" ) \
	ROM_LOAD16_BYTE( P "blkhrt.6", 0x00001, 0x20000, "" ) \
	NMK004_SOUND( P, "4.bin", "90068-2.bin", "90068-1.bin" ) \
	ROM_REGION( 0x20000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "3.bin", 0x00000, 0x20000, "" ) \
	ROM_REGION( 0x100000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "90068-5.bin", 0x00000, 0x100000, "" ) \
	ROM_REGION( 0x100000, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD16_WORD_SWAP( P "90068-8.bin", 0x00000, 0x100000, "" ) \
	PROMS_2( P, 0x200, "9.bpr", "10.bpr" )

#define ROM_LAYOUT_ACROBATM(P) \
	ROM_REGION( 0x40000, REGION_CPU1, 0 ) \
	ROM_LOAD16_BYTE( P "02_ic100.bin", 0x00000, 0x20000, "" ) \
	ROM_LOAD16_BYTE( P "01_ic101.bin", 0x00001, 0x20000, "" ) \
	ROM_REGION( 0x20000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "03_ic79.bin", 0x00000, 0x10000, "" ) \
	ROM_REGION( 0x100000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "09_ic8.bin", 0x00000, 0x100000, "" ) \
	ROM_REGION( 0x180000, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "07_ic42.bin", 0x000000, 0x100000, "" ) \
	ROM_LOAD( P "08_ic29.bin", 0x100000, 0x080000, "" ) \
	NMK004_SOUND( P, "04_ic74.bin", "05_ic54.bin", "06_ic53.bin" ) \
	PROMS_2( P, 0x200, "10_ic81.bin", "11_ic80.bin" )

#define ROM_LAYOUT_STRAHL(P) \
	ROM_REGION( 0x40000, REGION_CPU1, 0 ) \
	ROM_LOAD16_BYTE( P "strahl-2.82", 0x00000, 0x20000, "" ) \
	ROM_LOAD16_BYTE( P "strahl-1.83", 0x00001, 0x20000, "" ) \
	ROM_REGION( 0x20000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "strahl-3.73", 0x00000, 0x10000, "" ) \
	ROM_REGION( 0x40000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "str7b2r0.275", 0x00000, 0x40000, "" ) \
	ROM_REGION( 0x180000, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "strl3-01.32", 0x000000, 0x80000, "" ) \
	ROM_LOAD( P "strl4-02.57", 0x080000, 0x80000, "" ) \
	ROM_LOAD( P "strl5-03.58", 0x100000, 0x80000, "" ) \
	ROM_REGION( 0x80000, REGION_GFX4, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "str6b1w1.776", 0x00000, 0x80000, "" ) \
	NMK004_SOUND( P, "strahl-4.66", "str8pmw1.540", "str9pew1.639" )

#define ROM_LAYOUT_TDRAGON(P) \
	ROM_REGION( 0x80000, REGION_CPU1, 0 ) \
	ROM_LOAD16_BYTE( P "thund.8", 0x00000, 0x20000, "" ) \
	ROM_LOAD16_BYTE( P "thund.7", 0x00001, 0x20000, "" ) \
	ROM_REGION( 0x20000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "thund.6", 0x00000, 0x20000, "" ) \
	ROM_REGION( 0x100000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "thund.5", 0x00000, 0x100000, "" ) \
	ROM_REGION( 0x100000, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD16_WORD_SWAP( P "thund.4", 0x00000, 0x100000, "" ) \
	NMK004_SOUND( P, "thund.1", "thund.3", "thund.2" ) \
	PROMS_2( P, 0x200, "9.bin", "10.bin" )

#define ROM_LAYOUT_HACHAMF(P) \
	ROM_REGION( 0x40000, REGION_CPU1, 0 ) \
	ROM_LOAD16_BYTE( P "hmf_07.rom", 0x00000, 0x20000, "" ) \
	ROM_LOAD16_BYTE( P "hmf_06.rom", 0x00001, 0x20000, "" ) \
	NMK004_SOUND( P, "hmf_01.rom", "hmf_02.rom", "hmf_03.rom" ) \
	ROM_REGION( 0x20000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "hmf_05.rom", 0x00000, 0x20000, "" ) \
	ROM_REGION( 0x80000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "hmf_04.rom", 0x00000, 0x80000, "" ) \
	ROM_REGION( 0x100000, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD16_WORD_SWAP( P "hmf_08.rom", 0x00000, 0x100000, "" )

#define ROM_LAYOUT_MACROSS(P) \
	ROM_REGION( 0x80000, REGION_CPU1, 0 ) \
	ROM_LOAD16_WORD_SWAP( P "921a03", 0x00000, 0x80000, "" ) \
	NMK004_SOUND( P, "921a02", "921a05", "921a06" ) \
	ROM_REGION( 0x20000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "921a01", 0x00000, 0x20000, "" ) \
	ROM_REGION( 0x200000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "921a04", 0x000000, 0x200000, "" ) \
	ROM_REGION( 0x200000, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD16_WORD_SWAP( P "921a07", 0x000000, 0x200000, "" ) \
	PROMS_3( P, "921a08", "921a09", "921a10" )

#define ROM_LAYOUT_GUNNAIL(P) \
	ROM_REGION( 0x80000, REGION_CPU1, 0 ) \
	ROM_LOAD16_BYTE( P "3e.bin", 0x00000, 0x40000, "" ) \
	ROM_LOAD16_BYTE( P "3o.bin", 0x00001, 0x40000, "" ) \
	NMK004_SOUND( P, "92077_2.bin", "92077-5.bin", "92077-6.bin" ) \
	ROM_REGION( 0x20000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "1.bin", 0x00000, 0x20000, "" ) \
	ROM_REGION( 0x100000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "92077-4.bin", 0x000000, 0x100000, "" ) \
	ROM_REGION( 0x200000, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD16_WORD_SWAP( P "92077-7.bin", 0x000000, 0x200000, "" ) \
	PROMS_3( P, "8.bpr", "9.bpr", "10.bpr" )

#define ROM_LAYOUT_THARRIER(P) \
	ROM_REGION( 0x40000, REGION_CPU1, 0 ) \
	ROM_LOAD16_BYTE( P "2", 0x00000, 0x20000, "" ) \
	ROM_LOAD16_BYTE( P "3", 0x00001, 0x20000, "" ) \
	ROM_REGION( 0x10000, REGION_CPU2, 0 ) \
	ROM_LOAD( P "12", 0x00000, 0x10000, "" ) \
	ROM_REGION( 0x20000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "1", 0x00000, 0x10000, "" ) \
	ROM_REGION( 0x80000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( P "89050-4", 0x00000, 0x80000, "" ) \
	ROM_REGION( 0x100000, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD16_BYTE( P "89050-13", 0x00000, 0x80000, "" ) \
	ROM_LOAD16_BYTE( P "89050-17", 0x00001, 0x80000, "" ) \
	ROM_REGION( 0xa0000, REGION_SOUND1, 0 ) \
	OKI_BANKS( P "89050-8" ) \
	ROM_REGION( 0xa0000, REGION_SOUND2, 0 ) \
	OKI_BANKS( P "89050-10" ) \
	ROM_REGION( 0x140, REGION_PROMS, 0 ) \
	ROM_LOAD( P "21.bpr", 0x0000, 0x0100, "" ) \
	ROM_LOAD( P "22.bpr", 0x0000, 0x0100, "" ) \
	ROM_LOAD( P "24.bpr", 0x0000, 0x0100, "" ) \
	ROM_LOAD( P "25.bpr", 0x0000, 0x0100, "" ) \
	ROM_LOAD( P "23.bpr", 0x0000, 0x0020, "" ) \
	ROM_LOAD( P "26.bpr", 0x0120, 0x0020, "" )

#define ROM_LAYOUT_MACROSS2_FAMILY(P, program, sound_program, gfx1, gfx2) \
	ROM_REGION( 0x80000, REGION_CPU1, 0 ) \
	ROM_LOAD16_WORD_SWAP( P program, 0x00000, 0x80000, "" ) \
	ROM_REGION( 0x30000, REGION_CPU2, 0 ) \
	ROM_LOAD( P sound_program, 0x00000, 0x20000, "" ) \
	ROM_RELOAD( 0x10000, 0x20000 ) \
	ROM_REGION( 0x20000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( P gfx1, 0x00000, 0x20000, "" ) \
	ROM_REGION( 0x200000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( P gfx2, 0x000000, 0x200000, "" )

#define ROM_LAYOUT_TDRAGON2(P) \
	ROM_LAYOUT_MACROSS2_FAMILY( P, "6.rom", "5.bin", "1.bin", "ww930914.2" ) \
	ROM_REGION( 0x400000, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD16_WORD_SWAP( P "ww930917.7", 0x000000, 0x200000, "" ) \
	ROM_LOAD16_WORD_SWAP( P "ww930918.8", 0x200000, 0x200000, "" ) \
	ROM_REGION( 0x240000, REGION_SOUND1, 0 ) \
	ROM_LOAD( P "ww930916.4", 0x040000, 0x200000, "" ) \
	ROM_REGION( 0x240000, REGION_SOUND2, 0 ) \
	ROM_LOAD( P "ww930915.3", 0x040000, 0x200000, "" ) \
	PROMS_2( P, 0x200, "9.bpr", "10.bpr" )

#define ROM_LAYOUT_AIRATTCK(P, prog_even, prog_odd, sound, gfx1, gfx2a, gfx2b, spr_even, spr_odd, snd_a, snd_b, prom1, prom2) \
	ROM_REGION( 0x40000, REGION_CPU1, 0 ) \
	ROM_LOAD16_BYTE( P prog_odd, 0x00001, 0x20000, "" ) \
	ROM_LOAD16_BYTE( P prog_even, 0x00000, 0x20000, "" ) \
	ROM_REGION( 0x20000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( P gfx1, 0x00000, 0x20000, "" ) \
	ROM_REGION( 0x100000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( P gfx2a, 0x00000, 0x80000, "" ) \
	ROM_LOAD( P gfx2b, 0x80000, 0x80000, "" ) \
	ROM_REGION( 0x100000, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD16_BYTE( P spr_odd, 0x00001, 0x80000, "" ) \
	ROM_LOAD16_BYTE( P spr_even, 0x00000, 0x80000, "" ) \
	ROM_REGION( 0x10000, REGION_CPU2, 0 ) \
	ROM_LOAD( P sound, 0x00000, 0x08000, "" ) \
	ROM_REGION( 0x100000, REGION_SOUND1, 0 ) \
	ROM_LOAD( P snd_a, 0x00000, 0x20000, "" ) \
	ROM_LOAD( P snd_b, 0x80000, 0x80000, "" ) \
	ROM_REGION( 0x300, REGION_PROMS, 0 ) \
	ROM_LOAD( P prom1, 0x0000, 0x0100, "" ) \
	ROM_LOAD( P prom2, 0x0100, 0x0200, "" )

#define ROM_LAYOUT_AIRATTCK_FILES(P) \
	ROM_LAYOUT_AIRATTCK( P, "ue10.bin", "uc10.bin", "3.su6", "4.ul10", "9.uw9", "10.ux9", "7.uo81", "8.uo82", "2.su12", \
	                     "1.su13", "82s129.ug6", "82s147.uh6" )

#define ROM_LAYOUT_BJTWIN_FAMILY(P, prog_even, prog_odd, prog_size, gfx1, gfx2, gfx2_size, spr, spr_size, snd1, snd2) \
	ROM_REGION( 0x80000, REGION_CPU1, 0 ) \
	ROM_LOAD16_BYTE( P prog_even, 0x00000, prog_size, "" ) \
	ROM_LOAD16_BYTE( P prog_odd, 0x00001, prog_size, "" ) \
	ROM_REGION( 0x10000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( P gfx1, 0x00000, 0x10000, "" ) \
	ROM_REGION( gfx2_size, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( P gfx2, 0x00000, gfx2_size, "" ) \
	ROM_REGION( spr_size, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD16_WORD_SWAP( P spr, 0x00000, spr_size, "" ) \
	ROM_REGION( 0x140000, REGION_SOUND1, 0 ) \
	ROM_LOAD( P snd1, 0x40000, 0x100000, "" ) \
	ROM_REGION( 0x140000, REGION_SOUND2, 0 ) \
	ROM_LOAD( P snd2, 0x40000, 0x100000, "" )

#define ROM_LAYOUT_SABOTENB(P, n) \
	ROM_LAYOUT_BJTWIN_FAMILY( P, "ic76." n "1", "ic75." n "2", 0x40000, "ic35." n "3", "ic32." n "4", 0x200000, \
	                          "ic100." n "5", 0x200000, "ic30." n "6", "ic27." n "7" )

#define SAMPLES_ONE(size, name) \
	ROM_REGION( size, REGION_SOUND1, 0 ) \
	ROM_LOAD( name, 0x00000, size, "" )

// The bootleg programs' sound ROM: 32 KB at 0, 32 KB at 0x10000, the first half again at 0x18000.
#define SEIBU_SOUND_PROGRAM(name) \
	ROM_REGION( 0x20000, REGION_CPU2, 0 ) \
	ROM_LOAD( name, 0x00000, 0x08000, "" ) \
	ROM_CONTINUE( 0x10000, 0x08000 ) \
	ROM_COPY( REGION_CPU2, 0x00000, 0x18000, 0x08000 )

ROM_START( mustang )
	ROM_LAYOUT_MUSTANG( "" )
ROM_END

ROM_START( mustangs )
	ROM_LAYOUT_MUSTANG( UNKNOWN )
ROM_END

ROM_START( bioship )
	ROM_LAYOUT_BIOSHIP( "" )
ROM_END

ROM_START( sbsgomo )
	ROM_LAYOUT_BIOSHIP( UNKNOWN )
ROM_END

ROM_START( vandyke )
	ROM_LAYOUT_VANDYKE( "" )
ROM_END

ROM_START( vandyjal )
	ROM_LAYOUT_VANDYKE( UNKNOWN )
ROM_END

ROM_START( vandyja2 )
	ROM_LAYOUT_VANDYKE( UNKNOWN )
ROM_END

ROM_START( blkheart )
	ROM_LAYOUT_BLKHEART( "" )
ROM_END

ROM_START( blkhearj )
	ROM_LAYOUT_BLKHEART( UNKNOWN )
ROM_END

ROM_START( acrobatm )
	ROM_LAYOUT_ACROBATM( "" )
ROM_END

ROM_START( strahl )
	ROM_LAYOUT_STRAHL( "" )
ROM_END

ROM_START( strahla )
	ROM_LAYOUT_STRAHL( UNKNOWN )
ROM_END

ROM_START( tdragon )
	ROM_LAYOUT_TDRAGON( "" )
ROM_END

ROM_START( hachamf )
	ROM_LAYOUT_HACHAMF( "" )
ROM_END

ROM_START( macross )
	ROM_LAYOUT_MACROSS( "" )
ROM_END

ROM_START( gunnail )
	ROM_LAYOUT_GUNNAIL( "" )
ROM_END

ROM_START( tharrier )
	ROM_LAYOUT_THARRIER( "" )
ROM_END

ROM_START( tharierj )
	ROM_LAYOUT_THARRIER( UNKNOWN )
ROM_END

ROM_START( manybloc )
	ROM_REGION( 0x200000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "1-u33.bin", 0x00001, 0x20000, "" )
	ROM_LOAD16_BYTE( "2-u35.bin", 0x00000, 0x20000, "" )
	ROM_REGION( 0x10000, REGION_CPU2, 0 )
	ROM_LOAD( "3-u146.bin", 0x00000, 0x10000, "" )
	ROM_REGION( 0x80000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "12-u39.bin", 0x00000, 0x10000, "" )
	ROM_REGION( 0x80000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD( "5-u97.bin", 0x00000, 0x40000, "" )
	ROM_LOAD( "4-u96.bin", 0x40000, 0x40000, "" )
	ROM_REGION( 0x80000, REGION_GFX3, ROMREGION_DISPOSE )
	ROM_LOAD16_BYTE( "8-u54b.bin", 0x00000, 0x20000, "" )
	ROM_LOAD16_BYTE( "10-u86b.bin", 0x00001, 0x20000, "" )
	ROM_LOAD16_BYTE( "9-u53b.bin", 0x40000, 0x20000, "" )
	ROM_LOAD16_BYTE( "11-u85b.bin", 0x40001, 0x20000, "" )
	ROM_REGION( 0xa0000, REGION_SOUND1, 0 )
	ROM_LOAD( "6-u131.bin", 0x00000, 0x20000, "" )
	ROM_CONTINUE( 0x40000, 0x20000 )
	ROM_LOAD( "7-u132.bin", 0x60000, 0x40000, "" )
	ROM_REGION( 0xa0000, REGION_SOUND2, ROMREGION_ERASE00 )
	ROM_REGION( 0x420, REGION_PROMS, 0 )
	ROM_LOAD( "u200.bpr", 0x000, 0x020, "" )
	ROM_LOAD( "u7.bpr", 0x020, 0x100, "" )
	ROM_LOAD( "u10.bpr", 0x120, 0x200, "" )
	ROM_LOAD( "u120.bpr", 0x320, 0x100, "" )
ROM_END

ROM_START( mustangb )
	ROM_REGION( 0x40000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "mustang.14", 0x00000, 0x20000, "" )
	ROM_LOAD16_BYTE( "mustang.13", 0x00001, 0x20000, "" )
	SEIBU_SOUND_PROGRAM( "mustang.16" )
	ROM_REGION( 0x20000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "90058-1", 0x00000, 0x20000, "" )
	ROM_REGION( 0x80000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD( "90058-4", 0x00000, 0x80000, "" )
	ROM_REGION( 0x100000, REGION_GFX3, ROMREGION_DISPOSE )
	ROM_LOAD16_BYTE( "90058-8", 0x00000, 0x80000, "" )
	ROM_LOAD16_BYTE( "90058-9", 0x00001, 0x80000, "" )
	SAMPLES_ONE( 0x10000, "mustang.17" )
ROM_END

ROM_START( tdragonb )
	ROM_REGION( 0x80000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "td_04.bin", 0x00000, 0x20000, "" )
	ROM_LOAD16_BYTE( "td_03.bin", 0x00001, 0x20000, "" )
	SEIBU_SOUND_PROGRAM( "td_02.bin" )
	ROM_REGION( 0x20000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "td_08.bin", 0x00000, 0x20000, "" )
	ROM_REGION( 0x100000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD( "td_06.bin", 0x00000, 0x80000, "" )
	ROM_LOAD( "td_07.bin", 0x80000, 0x80000, "" )
	ROM_REGION( 0x100000, REGION_GFX3, ROMREGION_DISPOSE )
	ROM_LOAD16_BYTE( "td_10.bin", 0x00000, 0x80000, "" )
	ROM_LOAD16_BYTE( "td_09.bin", 0x00001, 0x80000, "" )
	SAMPLES_ONE( 0x10000, "td_01.bin" )
ROM_END

ROM_START( vandykeb )
	ROM_REGION( 0x40000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "2.bin", 0x00000, 0x20000, "" )
	ROM_LOAD16_BYTE( "1.bin", 0x00001, 0x20000, "" )
	ROM_REGION( 0x10000, REGION_CPU2, 0 )
	ROM_LOAD( "pic16c57", 0x00000, 0x2d4c, "$BD$" )
	ROM_REGION( 0x10000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "3.bin", 0x00000, 0x10000, "" )
	ROM_REGION( 0x80000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD( "4.bin", 0x00000, 0x40000, "" )
	ROM_LOAD( "5.bin", 0x00000, 0x40000, "" )
	ROM_REGION( 0x200000, REGION_GFX3, ROMREGION_DISPOSE )
	ROM_LOAD16_BYTE( "13.bin", 0x000000, 0x40000, "" )
	ROM_LOAD16_BYTE( "12.bin", 0x080000, 0x40000, "" )
	ROM_LOAD16_BYTE( "17.bin", 0x000001, 0x40000, "" )
	ROM_LOAD16_BYTE( "16.bin", 0x080001, 0x40000, "" )
	ROM_LOAD16_BYTE( "11.bin", 0x100000, 0x20000, "" )
	ROM_LOAD16_BYTE( "10.bin", 0x140000, 0x20000, "" )
	ROM_LOAD16_BYTE( "15.bin", 0x100001, 0x20000, "" )
	ROM_LOAD16_BYTE( "14.bin", 0x140001, 0x20000, "" )
	ROM_REGION( 0xa0000, REGION_SOUND1, 0 )
	ROM_LOAD( "9.bin", 0x00000, 0x20000, "" )
	ROM_LOAD( "8.bin", 0x00000, 0x20000, "" )
	ROM_LOAD( "7.bin", 0x00000, 0x20000, "" )
	ROM_LOAD( "6.bin", 0x00000, 0x20000, "" )
ROM_END

ROM_START( macross2 )
	ROM_LAYOUT_MACROSS2_FAMILY( "", "mcrs2j.3", "mcrs2j.2", "mcrs2j.1", "bp932an.a04" )
	ROM_REGION( 0x400000, REGION_GFX3, ROMREGION_DISPOSE )
	ROM_LOAD16_WORD_SWAP( "bp932an.a07", 0x000000, 0x200000, "" )
	ROM_LOAD16_WORD_SWAP( "bp932an.a08", 0x200000, 0x200000, "" )
	ROM_REGION( 0x240000, REGION_SOUND1, 0 )
	ROM_LOAD( "bp932an.a06", 0x040000, 0x200000, "" )
	ROM_REGION( 0x140000, REGION_SOUND2, 0 )
	ROM_LOAD( "bp932an.a05", 0x040000, 0x100000, "" )
	PROMS_2( "", 0x200, "mcrs2bpr.9", "mcrs2bpr.10" )
ROM_END

ROM_START( tdragon2 )
	ROM_LAYOUT_TDRAGON2( "" )
ROM_END

ROM_START( tdragn2a )
	ROM_LAYOUT_TDRAGON2( UNKNOWN )
ROM_END

ROM_START( bigbang )
	ROM_LAYOUT_TDRAGON2( UNKNOWN )
ROM_END

ROM_START( raphero )
	ROM_LAYOUT_MACROSS2_FAMILY( "", "rhp94099.3", "rhp94099.2", "rhp94099.1", "rhp94099.4" )
	ROM_REGION( 0x600000, REGION_GFX3, ROMREGION_DISPOSE )
	ROM_LOAD16_WORD_SWAP( "rhp94099.8", 0x000000, 0x200000, "" )
	ROM_LOAD16_WORD_SWAP( "rhp94099.9", 0x200000, 0x200000, "" )
	ROM_LOAD16_WORD_SWAP( "rhp94099.10", 0x400000, 0x200000, "" )
	ROM_REGION( 0x240000, REGION_SOUND1, 0 )
	ROM_LOAD( "rhp94099.7", 0x040000, 0x200000, "" )
	ROM_REGION( 0x840000, REGION_SOUND2, 0 )
	ROM_LOAD( "rhp94099.5", 0x040000, 0x200000, "" )
	ROM_LOAD( "rhp94099.6", 0x240000, 0x200000, "" )
	ROM_LOAD( "rhp94099.7", 0x440000, 0x200000, "" )
	ROM_LOAD( "rhp94099.7", 0x640000, 0x200000, "" )
	ROM_REGION( 0x300, REGION_PROMS, 0 )
	ROM_LOAD( "prom1.u19", 0x000, 0x100, "" )
	ROM_LOAD( "prom2.u53", 0x100, 0x100, "" )
	ROM_LOAD( "prom3.u60", 0x200, 0x100, "" )
ROM_END

ROM_START( ssmissin )
	ROM_LAYOUT_AIRATTCK( "", "ssm15.166", "ssm14.165", "ssm11.188", "ssm16.172", "ssm17.147", "ssm18.148", "ssm19.33", "ssm20.34",
	                     "ssm13.190", "ssm12.189", "ssm-pr2.113", "ssm-pr1.114" )
ROM_END

ROM_START( airattck )
	ROM_LAYOUT_AIRATTCK_FILES( "" )
ROM_END

ROM_START( airattca )
	ROM_LAYOUT_AIRATTCK_FILES( UNKNOWN )
ROM_END

ROM_START( bjtwin )
	ROM_LAYOUT_BJTWIN_FAMILY( "", "93087-1.bin", "93087-2.bin", 0x20000, "93087-3.bin", "93087-4.bin", 0x100000, "93087-5.bin", 0x100000,
	                          "93087-6.bin", "93087-7.bin" )
	PROMS_2( "", 0x200, "8.bpr", "9.bpr" )
ROM_END

ROM_START( nouryoku )
	ROM_LAYOUT_SABOTENB( "", "" )
ROM_END

ROM_START( sabotenb )
	ROM_LAYOUT_SABOTENB( "", "sb" )
ROM_END

ROM_START( sabotnba )
	ROM_LAYOUT_SABOTENB( UNKNOWN, "sb" )
ROM_END

/***************************************************************************
    GAME DRIVERS
***************************************************************************/

constexpr uint32_t SOUND_IMPERFECT = DRIVER_SOUND_IMPERFECT;

GAME( 1990, mustang, 0, mustang, mustang, nmk, DRIVER_ROT0, "UPL", "US AAF Mustang (Japan)", SOUND_IMPERFECT )
GAME( 1990, mustangs, mustang, mustang, mustang, nmk, DRIVER_ROT0, "UPL (Seoul Trading license)", "US AAF Mustang (Seoul Trading)", SOUND_IMPERFECT )
GAME( 1990, bioship, 0, bioship, bioship, 0, DRIVER_ROT0, "UPL (American Sammy license)", "Bio-ship Paladin", SOUND_IMPERFECT )
GAME( 1990, sbsgomo, bioship, bioship, bioship, 0, DRIVER_ROT0, "UPL", "Space Battle Ship Gomorrah", SOUND_IMPERFECT )
GAME( 1990, vandyke, 0, vandyke, vandyke, 0, DRIVER_ROT270, "UPL", "Vandyke (Japan)", SOUND_IMPERFECT )
GAME( 1990, vandyjal, vandyke, vandyke, vandyke, 0, DRIVER_ROT270, "UPL (Jaleco license)", "Vandyke (Jaleco, Set 1)", SOUND_IMPERFECT )
GAME( 1990, vandyja2, vandyke, vandyke, vandyke, 0, DRIVER_ROT270, "UPL (Jaleco license)", "Vandyke (Jaleco, Set 2)", SOUND_IMPERFECT )
GAME( 1991, blkheart, 0, macross, blkheart, nmk, DRIVER_ROT0, "UPL", "Black Heart", SOUND_IMPERFECT )
GAME( 1991, blkhearj, blkheart, macross, blkheart, nmk, DRIVER_ROT0, "UPL", "Black Heart (Japan)", SOUND_IMPERFECT )
GAME( 1991, acrobatm, 0, acrobatm, acrobatm, 0, DRIVER_ROT270, "UPL (Taito license)", "Acrobat Mission", SOUND_IMPERFECT )
GAME( 1992, strahl, 0, strahl, strahl, 0, DRIVER_ROT0, "UPL", "Koutetsu Yousai Strahl (Japan set 1)", SOUND_IMPERFECT )
GAME( 1992, strahla, strahl, strahl, strahl, 0, DRIVER_ROT0, "UPL", "Koutetsu Yousai Strahl (Japan set 2)", SOUND_IMPERFECT )
GAME( 1991, tdragon, 0, tdragon, tdragon, 0, DRIVER_ROT270, "NMK (Tecmo license)", "Thunder Dragon", SOUND_IMPERFECT )
GAME( 1991, hachamf, 0, hachamf, hachamf, 0, DRIVER_ROT0, "NMK", "Hacha Mecha Fighter", SOUND_IMPERFECT | DRIVER_GRAPHICS_IMPERFECT )
GAME( 1992, macross, 0, macross, macross, 0, DRIVER_ROT270, "Banpresto", "Super Spacefortress Macross / Chou-Jikuu Yousai Macross", SOUND_IMPERFECT )
GAME( 1993, gunnail, 0, gunnail, gunnail, 0, DRIVER_ROT270, "NMK / Tecmo", "GunNail", SOUND_IMPERFECT )
GAME( 1989, tharrier, 0, tharrier, tharrier, 0, DRIVER_ROT270, "UPL (American Sammy license)", "Task Force Harrier", DRIVER_NOT_WORKING )
GAME( 1989, tharierj, tharrier, tharrier, tharrier, 0, DRIVER_ROT270, "UPL", "Task Force Harrier (Japan)", DRIVER_NOT_WORKING )
GAME( 1991, manybloc, 0, manybloc, manybloc, 0, DRIVER_ROT270, "Bee-Oh", "Many Block", SOUND_IMPERFECT | DRIVER_NO_COCKTAIL )
GAME( 1990, mustangb, mustang, mustangb, mustang, nmk, DRIVER_ROT0, "bootleg", "US AAF Mustang (bootleg)", 0 )
GAME( 1991, tdragonb, tdragon, tdragonb, tdragonb, 0, DRIVER_ROT270, "NMK / Tecmo", "Thunder Dragon (Bootleg)", 0 )
GAME( 1990, vandykeb, vandyke, vandykeb, vandyke, vandykeb, DRIVER_ROT270, "[UPL] (bootleg)", "Vandyke (bootleg with PIC16c57)", DRIVER_NOT_WORKING )
GAME( 1993, macross2, 0, macross2, macross2, 0, DRIVER_ROT0, "Banpresto", "Super Spacefortress Macross II / Chou-Jikuu Yousai Macross II", DRIVER_NO_COCKTAIL )
GAME( 1993, tdragon2, 0, tdragon2, tdragon2, 0, DRIVER_ROT270, "NMK", "Thunder Dragon 2 (9th Nov. 1993)", DRIVER_NO_COCKTAIL )
GAME( 1993, tdragn2a, tdragon2, tdragon2, tdragon2, 0, DRIVER_ROT270, "NMK", "Thunder Dragon 2 (1st Oct. 1993)", DRIVER_NO_COCKTAIL )
GAME( 1993, bigbang, tdragon2, tdragon2, tdragon2, 0, DRIVER_ROT270, "NMK", "Big Bang (9th Nov. 1993)", DRIVER_NO_COCKTAIL )
GAME( 1994, raphero, 0, raphero, raphero, 0, DRIVER_ROT270, "Media Trading Corp", "Rapid Hero (Japan?)", SOUND_IMPERFECT )
GAME( 1992, ssmissin, 0, ssmissin, ssmissin, 0, DRIVER_ROT270, "Comad", "S.S. Mission", DRIVER_NO_COCKTAIL )
GAME( 1996, airattck, 0, ssmissin, airattck, 0, DRIVER_ROT270, "Comad", "Air Attack (set 1)", DRIVER_NO_COCKTAIL )
GAME( 1996, airattca, airattck, ssmissin, airattck, 0, DRIVER_ROT270, "Comad", "Air Attack (set 2)", DRIVER_NO_COCKTAIL )
GAME( 1993, bjtwin, 0, bjtwin, bjtwin, 0, DRIVER_ROT270, "NMK", "Bombjack Twin", DRIVER_NO_COCKTAIL )
GAME( 1995, nouryoku, 0, bjtwin, nouryoku, 0, DRIVER_ROT0, "Tecmo", "Nouryoku Koujou Iinkai", DRIVER_NO_COCKTAIL )
GAME( 1992, sabotenb, 0, bjtwin, sabotenb, 0, DRIVER_ROT0, "NMK / Tecmo", "Saboten Bombers (set 1)", DRIVER_NO_COCKTAIL )
GAME( 1992, sabotnba, sabotenb, bjtwin, sabotenb, 0, DRIVER_ROT0, "NMK / Tecmo", "Saboten Bombers (set 2)", DRIVER_NO_COCKTAIL )
