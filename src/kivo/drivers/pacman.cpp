// Pac-Man hardware: one Z80, 1 KB of tile codes, 1 KB of tile colours, eight sprites,
// the Namco wave-sound chip, two input ports and two DIP-switch ports. The Z80's
// vertical-blank interrupt carries the vector that the program last wrote to I/O port 0.
// The variants here change the program map, the vector port, the interrupt or the sound
// chips: Ms. Pac-Man and the boards with ROM at 0x8000, Ali Baba, Piranha, Naughty
// Mouse, the Epos boards, the quiz and two-game boards and the boards with PSG sound.
#include <utility>

#include "driver.h"
#include "cpuexec.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/generic.h"
#include "machine/pacman.h"
#include "pacmanports.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/ay8910.h"
#include "sound/namco.h"
#include "sound/sn76496.h"
#include "video/generic.h"
#include "video/pacman.h"

/***************************************************************************
    HANDLERS
***************************************************************************/

// Called twice a frame: the call at the vertical blank always raises the interrupt; the
// mid-frame one only when the "2x Speed Cheat" setting asks for it.
static void pacman_interrupt()
{
	if (cpu_getiloops() == 0)
	{
		irq0_line_hold();
		return;
	}
	const int port = input_port_tag_to_index("FAKE");
	if (port == -1)
		return;
	const uint32_t v = input_port_read_by_index(port) & 0xff;
	if ((v & 7) == 5 || (v & 6) == 2)
		irq0_line_hold();
}

static WRITE8_HANDLER(pacman_coin_counter_w)
{
	coin_counter_w(int(offset), data & 1);
}

static WRITE8_HANDLER(pacman_leds_w)
{
	set_led_status(int(offset), data & 1);
}

static WRITE8_HANDLER(pacman_coin_lockout_global_w)
{
	(void)offset;
	coin_lockout_global_w(~data & 1);
}

static READ8_HANDLER(pacman_read_nop)
{
	(void)offset;
	return 0xff;
}

// Piranha and Naughty Mouse boards swap some vector bytes; the line stays as it is.
static WRITE8_HANDLER(piranha_interrupt_vector_w)
{
	(void)offset;
	cpu_set_input_line_vector(0, 0, data == 0xfa ? 0x78 : data);
}

static WRITE8_HANDLER(nmouse_interrupt_vector_w)
{
	(void)offset;
	cpu_set_input_line_vector(0, 0, data == 0xbf ? 0x3c : data == 0xc6 ? 0x40 : data);
}

// Ali Baba: the sprite coordinates sit between the two halves of the sound registers.
static WRITE8_HANDLER(alibaba_sound_w)
{
	offset &= 0x3f;
	if (offset < 0x10)
		pacman_sound_w(offset, data);
	else if (offset < 0x20)
		spriteram_2[offset - 0x10] = data;
	else
		pacman_sound_w(offset - 0x10, data);
}

static READ8_HANDLER(alibaba_mystery_1_r)
{
	(void)offset;
	return machine_random(current_machine) & 0x0f;
}

static uint32_t alibaba_mystery_count;

static READ8_HANDLER(alibaba_mystery_2_r)
{
	(void)offset;
	alibaba_mystery_count++;
	return (alibaba_mystery_count >> 10) & 1;
}

// Question ROMs: the bank chooses 64 KB (Big Bucks) or 32 KB (Rock-N-Roll Trivia 2)
// of "user1"; a bank past the region's end wraps inside it.
static uint32_t bigbucks_bank;
static uint8_t rocktrv2_question_bank;

static uint8_t question_byte(uint32_t address)
{
	const uint32_t length = memory_region_length(REGION_USER1);
	const uint8_t *rom = memory_region_base(REGION_USER1);
	return (rom != nullptr && length != 0) ? rom[address % length] : 0xff;
}

static WRITE8_HANDLER(bigbucks_bank_w)
{
	(void)offset;
	bigbucks_bank = data;
}

static READ8_HANDLER(bigbucks_question_r)
{
	return question_byte((bigbucks_bank << 16) | ((offset ^ 0xffff) & 0xffff));
}

static WRITE8_HANDLER(rocktrv2_question_bank_w)
{
	(void)offset;
	rocktrv2_question_bank = data;
}

static READ8_HANDLER(rocktrv2_question_r)
{
	return question_byte((offset & 0x7fff) | (uint32_t(rocktrv2_question_bank) << 15));
}

static uint8_t mschamp_counter;

static READ8_HANDLER(mschamp_kludge_r)
{
	(void)offset;
	return mschamp_counter++;
}

// The counters and question banks start from 0 in every run.
static void variant_state_start(running_machine *machine)
{
	(void)machine;
	alibaba_mystery_count = 0;
	bigbucks_bank = 0;
	rocktrv2_question_bank = 0;
	mschamp_counter = 0;
}

/***************************************************************************
    ADDRESS MAPS
***************************************************************************/

// The Pac-Man board's map; a variant lists its own ranges first, and the entry listed
// first wins where two overlap.
#define PACMAN_MAP_ENTRIES \
	AM_RANGE(0x0000, 0x3fff) AM_MIRROR(0x8000) AM_READ(MRA8_ROM) \
	AM_RANGE(0x4000, 0x43ff) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, pacman_videoram_w) AM_BASE(videoram) AM_SIZE(videoram_size) \
	AM_RANGE(0x4400, 0x47ff) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, pacman_colorram_w) AM_BASE(colorram) \
	AM_RANGE(0x4800, 0x4bff) AM_MIRROR(0xa000) AM_READWRITE(pacman_read_nop, MWA8_NOP) \
	AM_RANGE(0x4c00, 0x4fef) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, MWA8_RAM) \
	AM_RANGE(0x4ff0, 0x4fff) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_BASE(spriteram) AM_SIZE(spriteram_size) \
	AM_RANGE(0x5000, 0x5000) AM_MIRROR(0xaf38) AM_WRITE(interrupt_enable_w) \
	AM_RANGE(0x5001, 0x5001) AM_MIRROR(0xaf38) AM_WRITE(pacman_sound_enable_w) \
	AM_RANGE(0x5002, 0x5002) AM_MIRROR(0xaf38) AM_WRITE(MWA8_NOP) \
	AM_RANGE(0x5003, 0x5003) AM_MIRROR(0xaf38) AM_WRITE(pacman_flipscreen_w) \
	AM_RANGE(0x5004, 0x5005) AM_MIRROR(0xaf38) AM_WRITE(MWA8_NOP) \
	AM_RANGE(0x5006, 0x5006) AM_MIRROR(0xaf38) AM_WRITE(MWA8_NOP) \
	AM_RANGE(0x5007, 0x5007) AM_MIRROR(0xaf38) AM_WRITE(pacman_coin_counter_w) \
	AM_RANGE(0x5040, 0x505f) AM_MIRROR(0xaf00) AM_WRITE(pacman_sound_w) AM_BASE(namco_register_ram) \
	AM_RANGE(0x5060, 0x506f) AM_MIRROR(0xaf00) AM_WRITE(MWA8_RAM) AM_BASE(spriteram_2) \
	AM_RANGE(0x5070, 0x507f) AM_MIRROR(0xaf00) AM_WRITE(MWA8_NOP) \
	AM_RANGE(0x5080, 0x5080) AM_MIRROR(0xaf3f) AM_WRITE(MWA8_NOP) \
	AM_RANGE(0x50c0, 0x50c0) AM_MIRROR(0xaf3f) AM_WRITE(watchdog_reset_w) \
	AM_RANGE(0x5000, 0x5000) AM_MIRROR(0xaf3f) AM_READ(input_port_0_r) \
	AM_RANGE(0x5040, 0x5040) AM_MIRROR(0xaf3f) AM_READ(input_port_1_r) \
	AM_RANGE(0x5080, 0x5080) AM_MIRROR(0xaf3f) AM_READ(input_port_2_r) \
	AM_RANGE(0x50c0, 0x50c0) AM_MIRROR(0xaf3f) AM_READ(input_port_3_r)

static ADDRESS_MAP_START( pacman_map, ADDRESS_SPACE_PROGRAM, 8 )
	PACMAN_MAP_ENTRIES
ADDRESS_MAP_END

static ADDRESS_MAP_START( mspacman_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_READWRITE(MRA8_BANK1, MWA8_ROM)
	AM_RANGE(0x8000, 0xbfff) AM_READWRITE(MRA8_BANK1, MWA8_ROM)
	PACMAN_MAP_ENTRIES
ADDRESS_MAP_END

static ADDRESS_MAP_START( woodpek_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0xbfff) AM_READ(MRA8_ROM)
	PACMAN_MAP_ENTRIES
ADDRESS_MAP_END

static ADDRESS_MAP_START( theglobp_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_MIRROR(0x8000) AM_READWRITE(MRA8_BANK1, MWA8_ROM)
	PACMAN_MAP_ENTRIES
ADDRESS_MAP_END

static ADDRESS_MAP_START( mschamp_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_READWRITE(MRA8_BANK1, MWA8_ROM)
	AM_RANGE(0x8000, 0xbfff) AM_READWRITE(MRA8_BANK2, MWA8_ROM)
	PACMAN_MAP_ENTRIES
ADDRESS_MAP_END

static ADDRESS_MAP_START( dremshpr_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x4800, 0x4fef) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x5001, 0x5001) AM_MIRROR(0xaf38) AM_WRITE(MWA8_UNMAP)
	AM_RANGE(0x5040, 0x505f) AM_MIRROR(0xaf00) AM_WRITE(MWA8_UNMAP)
	AM_RANGE(0x8000, 0xbfff) AM_READ(MRA8_ROM)
	PACMAN_MAP_ENTRIES
ADDRESS_MAP_END

static ADDRESS_MAP_START( vanvan_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x4800, 0x4fef) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x5001, 0x5001) AM_MIRROR(0xaf38) AM_WRITE(vanvan_bgcolor_w)
	AM_RANGE(0x5004, 0x5004) AM_MIRROR(0xaf38) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x5005, 0x5006) AM_MIRROR(0xaf38) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x5040, 0x505f) AM_MIRROR(0xaf00) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x8000, 0x8fff) AM_MIRROR(0x3000) AM_READ(MRA8_ROM)
	AM_RANGE(0xb800, 0xb87f) AM_WRITE(MWA8_NOP)
	PACMAN_MAP_ENTRIES
ADDRESS_MAP_END

static ADDRESS_MAP_START( crushs_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x5001, 0x5001) AM_MIRROR(0xaf38) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x5040, 0x505f) AM_MIRROR(0xaf00) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x5000, 0x5000) AM_MIRROR(0xaf3f) AM_READ(input_port_0_r)
	AM_RANGE(0x5080, 0x5080) AM_MIRROR(0xaf3f) AM_READ(input_port_1_r)
	AM_RANGE(0x5040, 0x5040) AM_MIRROR(0xaf3f) AM_READ(MRA8_UNMAP)
	AM_RANGE(0x50c0, 0x50c0) AM_MIRROR(0xaf3f) AM_READ(MRA8_UNMAP)
	PACMAN_MAP_ENTRIES
ADDRESS_MAP_END

static ADDRESS_MAP_START( alibaba_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x4000, 0x43ff) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, pacman_videoram_w) AM_BASE(videoram) AM_SIZE(videoram_size)
	AM_RANGE(0x4400, 0x47ff) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, pacman_colorram_w) AM_BASE(colorram)
	AM_RANGE(0x4800, 0x4bff) AM_MIRROR(0xa000) AM_READWRITE(pacman_read_nop, MWA8_NOP)
	AM_RANGE(0x4c00, 0x4eef) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x4ef0, 0x4eff) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_BASE(spriteram) AM_SIZE(spriteram_size)
	AM_RANGE(0x4f00, 0x4fff) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x5000, 0x5000) AM_MIRROR(0xaf38) AM_WRITE(watchdog_reset_w)
	AM_RANGE(0x5004, 0x5005) AM_MIRROR(0xaf38) AM_WRITE(pacman_leds_w)
	AM_RANGE(0x5006, 0x5006) AM_MIRROR(0xaf38) AM_WRITE(pacman_coin_lockout_global_w)
	AM_RANGE(0x5007, 0x5007) AM_MIRROR(0xaf38) AM_WRITE(pacman_coin_counter_w)
	AM_RANGE(0x5040, 0x506f) AM_MIRROR(0xaf00) AM_WRITE(alibaba_sound_w) AM_BASE(namco_register_ram)
	AM_RANGE(0x5060, 0x506f) AM_MIRROR(0xaf00) AM_WRITE(MWA8_RAM) AM_BASE(spriteram_2)
	AM_RANGE(0x5070, 0x507f) AM_MIRROR(0xaf00) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x5080, 0x5080) AM_MIRROR(0xaf3f) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x50c0, 0x50c0) AM_MIRROR(0xaf00) AM_WRITE(pacman_sound_enable_w)
	AM_RANGE(0x50c1, 0x50c1) AM_MIRROR(0xaf00) AM_WRITE(pacman_flipscreen_w)
	AM_RANGE(0x50c2, 0x50c2) AM_MIRROR(0xaf00) AM_WRITE(interrupt_enable_w)
	AM_RANGE(0x50c3, 0x50ff) AM_MIRROR(0xaf00) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x5000, 0x5000) AM_MIRROR(0xaf3f) AM_READ(input_port_0_r)
	AM_RANGE(0x5040, 0x5040) AM_MIRROR(0xaf3f) AM_READ(input_port_1_r)
	AM_RANGE(0x5080, 0x5080) AM_MIRROR(0xaf3f) AM_READ(input_port_2_r)
	AM_RANGE(0x50c0, 0x50c0) AM_MIRROR(0xaf00) AM_READ(alibaba_mystery_1_r)
	AM_RANGE(0x50c1, 0x50c1) AM_MIRROR(0xaf00) AM_READ(alibaba_mystery_2_r)
	AM_RANGE(0x50c2, 0x50ff) AM_MIRROR(0xaf00) AM_READ(pacman_read_nop)
	AM_RANGE(0x8000, 0x8fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x9000, 0x93ff) AM_MIRROR(0x0c00) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0xa000, 0xa7ff) AM_MIRROR(0x1800) AM_READ(MRA8_ROM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( bigbucks_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x4000, 0x43ff) AM_READWRITE(MRA8_RAM, pacman_videoram_w) AM_BASE(videoram) AM_SIZE(videoram_size)
	AM_RANGE(0x4400, 0x47ff) AM_READWRITE(MRA8_RAM, pacman_colorram_w) AM_BASE(colorram)
	AM_RANGE(0x4c00, 0x4fff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x5000, 0x503f) AM_READ(input_port_0_r)
	AM_RANGE(0x5000, 0x5000) AM_WRITE(interrupt_enable_w)
	AM_RANGE(0x5001, 0x5001) AM_WRITE(pacman_sound_enable_w)
	AM_RANGE(0x5003, 0x5003) AM_WRITE(pacman_flipscreen_w)
	AM_RANGE(0x5007, 0x5007) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x5040, 0x507f) AM_READ(input_port_1_r)
	AM_RANGE(0x5040, 0x505f) AM_WRITE(pacman_sound_w) AM_BASE(namco_register_ram)
	AM_RANGE(0x5080, 0x50bf) AM_READ(input_port_2_r)
	AM_RANGE(0x50c0, 0x50ff) AM_READ(input_port_3_r)
	AM_RANGE(0x50c0, 0x50c0) AM_WRITE(watchdog_reset_w)
	AM_RANGE(0x5100, 0x5100) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x6000, 0x6000) AM_WRITE(bigbucks_bank_w)
	AM_RANGE(0x8000, 0x9fff) AM_READ(MRA8_ROM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( rocktrv2_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x4000, 0x43ff) AM_READWRITE(MRA8_RAM, pacman_videoram_w) AM_BASE(videoram) AM_SIZE(videoram_size)
	AM_RANGE(0x4400, 0x47ff) AM_READWRITE(MRA8_RAM, pacman_colorram_w) AM_BASE(colorram)
	AM_RANGE(0x4c00, 0x4fff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x5000, 0x5000) AM_READWRITE(input_port_0_r, interrupt_enable_w)
	AM_RANGE(0x5001, 0x5001) AM_WRITE(pacman_sound_enable_w)
	AM_RANGE(0x5003, 0x5003) AM_WRITE(pacman_flipscreen_w)
	AM_RANGE(0x5007, 0x5007) AM_WRITE(pacman_coin_counter_w)
	AM_RANGE(0x5040, 0x507f) AM_READ(input_port_1_r)
	AM_RANGE(0x5040, 0x505f) AM_WRITE(pacman_sound_w) AM_BASE(namco_register_ram)
	AM_RANGE(0x5080, 0x5080) AM_READ(input_port_2_r)
	AM_RANGE(0x50c0, 0x50c0) AM_READWRITE(input_port_3_r, watchdog_reset_w)
	AM_RANGE(0x5ff0, 0x5ff0) AM_WRITE(rocktrv2_question_bank_w)
	AM_RANGE(0x5fff, 0x5fff) AM_READ(input_port_3_r)
	AM_RANGE(0x6000, 0x7fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0xffff) AM_READ(rocktrv2_question_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( pacman_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_WRITE(pacman_interrupt_vector_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( piranha_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_WRITE(piranha_interrupt_vector_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( nmouse_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_WRITE(nmouse_interrupt_vector_w)
ADDRESS_MAP_END

// The whole 16-bit port address is the question's inverted offset.
static ADDRESS_MAP_START( bigbucks_readport, ADDRESS_SPACE_IO, 8 )
	AM_RANGE(0x0000, 0xffff) AM_READ(bigbucks_question_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( mschamp_readport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_READ(mschamp_kludge_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( dremshpr_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x06, 0x06) AM_WRITE(AY8910_write_port_0_w)
	AM_RANGE(0x07, 0x07) AM_WRITE(AY8910_control_port_0_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( vanvan_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x01, 0x01) AM_WRITE(SN76496_0_w)
	AM_RANGE(0x02, 0x02) AM_WRITE(SN76496_1_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( crushs_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_WRITE(AY8910_write_port_0_w)
	AM_RANGE(0x01, 0x01) AM_WRITE(AY8910_control_port_0_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( crushs_readport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x01, 0x01) AM_READ(input_port_3_r)
	AM_RANGE(0x02, 0x02) AM_READ(input_port_2_r)
ADDRESS_MAP_END

/***************************************************************************
    MACHINE CONFIGURATIONS
***************************************************************************/

// The address-map slots of a CPU: program read and write, data, I/O read and write.
constexpr int MAP_PROGRAM = 0, MAP_IO_READ = 4, MAP_IO_WRITE = 5;

static void construct_pacman(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_Z80, 3072000);
	cpu->address_map[MAP_PROGRAM] = construct_map_pacman_map;
	cpu->address_map[MAP_IO_WRITE] = construct_map_pacman_writeport;
	cpu->vblank_interrupt = pacman_interrupt;
	cpu->vblank_interrupts_per_frame = 2;

	config->watchdog_vblank_count = 16;
	pacman_set_video(config, gfxdecodeinfo_pacman, video_start_pacman);
	pacman_add_raw_screen(config);
	pacman_add_namco_sound(config, "namco");
}

static cpu_config *derive(machine_config *config, address_map_constructor program)
{
	construct_pacman(config);
	cpu_config *cpu = machine_config_find_cpu(config, "main");
	cpu->address_map[MAP_PROGRAM] = program;
	return cpu;
}

static void construct_piranha(machine_config *config)
{
	construct_pacman(config);
	machine_config_find_cpu(config, "main")->address_map[MAP_IO_WRITE] = construct_map_piranha_writeport;
}

static void construct_nmouse(machine_config *config)
{
	construct_pacman(config);
	machine_config_find_cpu(config, "main")->address_map[MAP_IO_WRITE] = construct_map_nmouse_writeport;
}

// What the Ms. Pac-Man and Epos boards decode into bank 1 is not modelled: it shows
// the program ROM as loaded.
static void bank1_program_rom_start(running_machine *machine)
{
	(void)machine;
	memory_set_bankptr(1, memory_region_base(REGION_CPU1));
}

static void construct_mspacman(machine_config *config)
{
	derive(config, construct_map_mspacman_map);
	config->machine_start = bank1_program_rom_start;
}

static void construct_woodpek(machine_config *config)
{
	derive(config, construct_map_woodpek_map);
}

static void construct_alibaba(machine_config *config)
{
	cpu_config *cpu = derive(config, construct_map_alibaba_map);
	cpu->vblank_interrupt = irq0_line_hold;
	cpu->vblank_interrupts_per_frame = 1;
	config->machine_start = variant_state_start;
}

static void construct_theglobp(machine_config *config)
{
	derive(config, construct_map_theglobp_map);
	config->machine_start = bank1_program_rom_start;
}

static void construct_acitya(machine_config *config)
{
	construct_theglobp(config);
}

static void construct_bigbucks(machine_config *config)
{
	cpu_config *cpu = derive(config, construct_map_bigbucks_map);
	cpu->address_map[MAP_IO_READ] = construct_map_bigbucks_readport;
	cpu->address_map[MAP_IO_WRITE] = nullptr;
	cpu->vblank_interrupt = irq0_line_hold;
	cpu->vblank_interrupts_per_frame = 20;
	config->machine_start = variant_state_start;
}

static void construct_rocktrv2(machine_config *config)
{
	cpu_config *cpu = derive(config, construct_map_rocktrv2_map);
	cpu->vblank_interrupt = irq0_line_hold;
	cpu->vblank_interrupts_per_frame = 1;
	config->machine_start = variant_state_start;
}

// Two-game boards: the "GAME" switch picks one 32 KB half of the ROM at "cpu1" 0x10000.
static void machine_reset_mschamp(running_machine *machine)
{
	(void)machine;
	uint8_t *base = memory_region_base(REGION_CPU1) + 0x10000;
	const int game = input_port_read_by_tag("GAME") & 1;
	memory_configure_bank(1, 0, 2, base + 0x0000, 0x8000);
	memory_configure_bank(2, 0, 2, base + 0x4000, 0x8000);
	memory_set_bank(1, game);
	memory_set_bank(2, game);
}

static void construct_mschamp(machine_config *config)
{
	cpu_config *cpu = derive(config, construct_map_mschamp_map);
	cpu->address_map[MAP_IO_READ] = construct_map_mschamp_readport;
	cpu->vblank_interrupt = irq0_line_hold;
	cpu->vblank_interrupts_per_frame = 1;
	config->machine_start = variant_state_start;
	config->machine_reset = machine_reset_mschamp;
}

// Crush Roller (Kural TWT): the two bit planes lie half the region apart.
static const gfx_layout crush4_tilelayout =
{
	8, 8,
	RGN_FRAC(1, 4),
	2,
	{ RGN_FRAC(1, 2), 4 },
	{ 64, 65, 66, 67, 0, 1, 2, 3 },
	{ 0, 8, 16, 24, 32, 40, 48, 56 },
	128,
	nullptr, nullptr
};

static const gfx_layout crush4_spritelayout =
{
	16, 16,
	RGN_FRAC(1, 4),
	2,
	{ RGN_FRAC(1, 2), 4 },
	{ 64, 65, 66, 67, 128, 129, 130, 131, 192, 193, 194, 195, 0, 1, 2, 3 },
	{ 0, 8, 16, 24, 32, 40, 48, 56, 256, 264, 272, 280, 288, 296, 304, 312 },
	512,
	nullptr, nullptr
};

static const gfx_decode_entry crush4_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0x0000, &crush4_tilelayout, 0, 128, 0, 0 },
	{ REGION_GFX1, 0x1000, &crush4_spritelayout, 0, 128, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static void construct_crush4(machine_config *config)
{
	construct_mschamp(config);
	config->gfx_decode = crush4_gfxdecodeinfo;
}

// The PSG boards turn the chip tagged "namco" into another type.
static void replace_sound(machine_config *config, uint32_t type, const void *chip_config, float gain)
{
	sound_config *sound = machine_config_find_sound(config, "namco");
	sound->type = type;
	sound->clock = 1789750;
	sound->chip_config = chip_config;
	sound->route_count = 0;
	sound->routes[sound->route_count++] = { -1, "mono", gain };
}

static void construct_dremshpr(machine_config *config)
{
	cpu_config *cpu = derive(config, construct_map_dremshpr_map);
	cpu->address_map[MAP_IO_READ] = nullptr;
	cpu->address_map[MAP_IO_WRITE] = construct_map_dremshpr_writeport;
	cpu->vblank_interrupt = nmi_line_pulse;
	cpu->vblank_interrupts_per_frame = 1;
	replace_sound(config, SOUND_AY8910, nullptr, 0.5f);
}

static void construct_vanvan(machine_config *config)
{
	cpu_config *cpu = derive(config, construct_map_vanvan_map);
	cpu->address_map[MAP_IO_READ] = nullptr;
	cpu->address_map[MAP_IO_WRITE] = construct_map_vanvan_writeport;
	cpu->vblank_interrupt = nmi_line_pulse;
	cpu->vblank_interrupts_per_frame = 1;
	config->screen[0].defstate.visarea = { 16, 271, 0, 223 };
	replace_sound(config, SOUND_SN76496, nullptr, 0.75f);
	sound_config *second = machine_config_add_sound(config, nullptr, SOUND_SN76496, 1789750);
	second->routes[second->route_count++] = { -1, "mono", 0.75f };
}

static const ay8910_interface crushs_ay8910_interface = { nullptr, nullptr, nullptr, nullptr };

static void construct_crushs(machine_config *config)
{
	cpu_config *cpu = derive(config, construct_map_crushs_map);
	cpu->address_map[MAP_IO_READ] = construct_map_crushs_readport;
	cpu->address_map[MAP_IO_WRITE] = construct_map_crushs_writeport;
	replace_sound(config, SOUND_AY8912, &crushs_ay8910_interface, 0.75f);
}

/***************************************************************************
    DRIVER INITS
***************************************************************************/

// Cannon Ball has RAM where the Pac-Man board reads 0xff.
static void driver_init_cannonbp(running_machine *machine)
{
	(void)machine;
	memory_install_read8_handler(0, ADDRESS_SPACE_PROGRAM, 0x4800, 0x4bff, 0, 0, MRA8_RAM, "MRA8_RAM");
	memory_install_write8_handler(0, ADDRESS_SPACE_PROGRAM, 0x4800, 0x4bff, 0, 0, MWA8_RAM, "MWA8_RAM");
}

// Ponpoko's graphics ROMs hold the tile halves and the sprite quarters in another order.
static void driver_init_ponpoko(running_machine *machine)
{
	(void)machine;
	uint8_t *rom = memory_region_base(REGION_GFX1);
	const uint32_t half = memory_region_length(REGION_GFX1) / 2;
	if (rom == nullptr)
		return;
	for (uint32_t i = 0; i + 16 <= half; i += 16)
		for (int j = 0; j < 8; j++)
			std::swap(rom[i + j], rom[i + j + 8]);
	for (uint32_t i = half; i + 32 <= 2 * half; i += 32)
		for (int j = 0; j < 8; j++)
		{
			const uint8_t q3 = rom[i + j + 24];
			rom[i + j + 24] = rom[i + j + 16];
			rom[i + j + 16] = rom[i + j + 8];
			rom[i + j + 8] = rom[i + j];
			rom[i + j] = q3;
		}
}

static void driver_init_rocktrv2(running_machine *machine)
{
	(void)machine;
	uint8_t *rom = memory_region_base(REGION_CPU1);
	rom[0x7fee] = 0x6d;
	rom[0x7ffe] = 0xa7;
}

/***************************************************************************
    INPUT PORTS
***************************************************************************/

// Port IN0 as pacman, mspacman, mspacpls, woodpek, nmouse wire it.
#define PACMAN_PORT_IN0 \
	PORT_START_TAG("IN0") \
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, ) \
	PACMAN_RACK_TEST( 0x10 ) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 ) \
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN2 ) \
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_SERVICE1 )

// Port IN1 as pacman, mspacman, mschamp, mspacpls, nmouse wire it.
#define PACMAN_PORT_IN1 \
	PORT_START_TAG("IN1") \
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, PORT_COCKTAIL ) \
	PORT_SERVICE( 0x10, IP_ACTIVE_LOW ) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START1 ) \
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START2 ) \
	PACMAN_CABINET( 0x80, 0x80 )

// Switch banks DSW 1 and DSW 2 as mspacman, mschamp, mspacpls wire them.
#define MSPACMAN_PORTS_DSW \
	PORT_START_TAG("DSW 1") \
	PACMAN_COINAGE( 0x1, 0x3, 0x1 ) \
	PORT_DIPNAME( 0xc, 0x8, DEF_STR( Lives ) ) \
	PORT_DIPSETTING( 0x0, "1" ) \
	PORT_DIPSETTING( 0x4, "2" ) \
	PORT_DIPSETTING( 0x8, "3" ) \
	PORT_DIPSETTING( 0xc, "5" ) \
	PORT_DIPNAME( 0x30, 0x0, DEF_STR( Bonus_Life ) ) \
	PORT_DIPSETTING( 0x0, "10000" ) \
	PORT_DIPSETTING( 0x10, "15000" ) \
	PORT_DIPSETTING( 0x20, "20000" ) \
	PORT_DIPSETTING( 0x30, DEF_STR( None ) ) \
	PORT_DIPNAME( 0x40, 0x40, DEF_STR( Difficulty ) ) \
	PORT_DIPSETTING( 0x40, DEF_STR( Normal ) ) \
	PORT_DIPSETTING( 0x0, DEF_STR( Hard ) ) \
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_UNUSED ) \
	PACMAN_DSW2_UNUSED

// Switch banks DSW 1 and DSW 2 as acitya, bwcasino wire them.
#define ACITYA_PORTS_DSW \
	PORT_START_TAG("DSW 1") \
	PACMAN_UNKNOWN_DIP( 0x1 ) \
	PORT_DIPNAME( 0x1e, 0x1e, "Hands per Game" ) \
	PORT_DIPSETTING( 0x1e, "3" ) \
	PORT_DIPSETTING( 0x1c, "4" ) \
	PORT_DIPSETTING( 0x1a, "5" ) \
	PORT_DIPSETTING( 0x18, "6" ) \
	PORT_DIPSETTING( 0x16, "7" ) \
	PORT_DIPSETTING( 0x14, "8" ) \
	PORT_DIPSETTING( 0x12, "9" ) \
	PORT_DIPSETTING( 0x10, "10" ) \
	PORT_DIPSETTING( 0xe, "11" ) \
	PORT_DIPSETTING( 0xc, "12" ) \
	PORT_DIPSETTING( 0xa, "13" ) \
	PORT_DIPSETTING( 0x8, "14" ) \
	PORT_DIPSETTING( 0x6, "15" ) \
	PORT_DIPSETTING( 0x4, "16" ) \
	PORT_DIPSETTING( 0x2, "17" ) \
	PORT_DIPSETTING( 0x0, "18" ) \
	PACMAN_DIP_OFF_ON( 0x20, 0x0, DEF_STR( Demo_Sounds ), 0x20 ) \
	PACMAN_UNKNOWN_DIP( 0x40 ) \
	PACMAN_UNKNOWN_DIP( 0x80 ) \
	PACMAN_DSW2_UNUSED

// Port IN0 as vanvank, dremshpr wire it.
#define VANVANK_PORT_IN0 \
	PORT_START_TAG("IN0") \
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, ) \
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON1 ) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 ) \
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_UNKNOWN ) \
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_COIN2 )

// Port IN1 as vanvank, vanvan, dremshpr wire it.
#define VANVANK_PORT_IN1 \
	PORT_START_TAG("IN1") \
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, PORT_COCKTAIL ) \
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_COCKTAIL \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START1 ) \
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START2 ) \
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_UNKNOWN )

// Port DSW2 as vanvank, vanvan wire it.
#define VANVANK_PORT_DSW2 \
	PORT_START_TAG("DSW 2") \
	PACMAN_DIP_OFF_ON( 0x1, 0x0, DEF_STR( Unknown ), 0x0 ) \
	PORT_BIT( 0x2, 0x0, IPT_DIPSWITCH_NAME ) PORT_NAME("Invulnerability (Cheat)") PORT_CODE(KEYCODE_F1) \
	PORT_DIPSETTING( 0x0, DEF_STR( Off ) ) \
	PORT_DIPSETTING( 0x2, DEF_STR( On ) ) \
	PACMAN_DIP_OFF_ON( 0x4, 0x0, DEF_STR( Unknown ), 0x0 ) \
	PACMAN_DIP_OFF_ON( 0x8, 0x0, DEF_STR( Unknown ), 0x0 ) \
	PACMAN_DIP_OFF_ON( 0x10, 0x0, DEF_STR( Unknown ), 0x0 ) \
	PACMAN_DIP_OFF_ON( 0x20, 0x0, DEF_STR( Unknown ), 0x0 ) \
	PACMAN_DIP_OFF_ON( 0x40, 0x0, DEF_STR( Unknown ), 0x0 ) \
	PACMAN_DIP_OFF_ON( 0x80, 0x0, DEF_STR( Unknown ), 0x0 )

// Port IN1 as woodpek, mrtnt, eyes wire it.
#define WOODPEK_PORT_IN1 \
	PORT_START_TAG("IN1") \
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, PORT_COCKTAIL ) \
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON1 ) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START1 ) \
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START2 ) \
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_COCKTAIL

// Port IN0 as jumpshtp, jumpshot wire it.
#define JUMPSHTP_PORT_IN0 \
	PORT_START_TAG("IN0") \
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_8WAY, ) \
	PACMAN_UNKNOWN_DIP( 0x10 ) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 ) \
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN2 ) \
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_SERVICE1 )

// Port IN1 as jumpshtp, jumpshot wire it.
#define JUMPSHTP_PORT_IN1 \
	PORT_START_TAG("IN1") \
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_8WAY, PORT_PLAYER(2) ) \
	PORT_SERVICE( 0x10, IP_ACTIVE_LOW ) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_BUTTON1 ) \
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(2) \
	PACMAN_UNKNOWN_DIP( 0x80 )

// Port IN0 as mrtnt, eyes wire it.
#define MRTNT_PORT_IN0 \
	PORT_START_TAG("IN0") \
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, ) \
	PORT_SERVICE( 0x10, IP_ACTIVE_LOW ) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 ) \
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_TILT ) \
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_COIN2 )

// Port IN0 as paintrlr, mbrush, maketrax wire it.
#define PAINTRLR_PORT_IN0 \
	PORT_START_TAG("IN0") \
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, ) \
	PACMAN_CABINET( 0x10, 0x0 ) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 ) \
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN2 ) \
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_SERVICE1 )

// Port IN1 as paintrlr, mbrush, korosuke, maketrax wire it.
#define PAINTRLR_PORT_IN1 \
	PORT_START_TAG("IN1") \
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, PORT_COCKTAIL ) \
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_UNUSED ) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START1 ) \
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START2 ) \
	PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_UNUSED )

// Switch banks DSW 1 and DSW 2 as korosuke, maketrax wire them.
#define KOROSUKE_PORTS_DSW \
	PORT_START_TAG("DSW 1") \
	PACMAN_COINAGE( 0x1, 0x3, 0x1 ) \
	PORT_DIPNAME( 0xc, 0x0, DEF_STR( Lives ) ) \
	PORT_DIPSETTING( 0x0, "3" ) \
	PORT_DIPSETTING( 0x4, "4" ) \
	PORT_DIPSETTING( 0x8, "5" ) \
	PORT_DIPSETTING( 0xc, "6" ) \
	PORT_DIPNAME( 0x10, 0x10, "First Pattern" ) \
	PORT_DIPSETTING( 0x10, DEF_STR( Easy ) ) \
	PORT_DIPSETTING( 0x0, DEF_STR( Hard ) ) \
	PACMAN_DIP_OFF_ON( 0x20, 0x20, "Teleport Holes", 0x20 ) \
	PORT_BIT( 0xc0, IP_ACTIVE_HIGH, IPT_UNUSED ) \
	PACMAN_DSW2_UNUSED

INPUT_PORTS_START( pacman )
	PACMAN_PORT_IN0

	PACMAN_PORT_IN1

	PORT_START_TAG("DSW 1")
	PACMAN_COINAGE( 0x01, 0x03, 0x01 )
	PORT_DIPNAME( 0x0c, 0x08, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x00, "1" )
	PORT_DIPSETTING( 0x04, "2" )
	PORT_DIPSETTING( 0x08, "3" )
	PORT_DIPSETTING( 0x0c, "5" )
	PORT_DIPNAME( 0x30, 0x00, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x00, "10000" )
	PORT_DIPSETTING( 0x10, "15000" )
	PORT_DIPSETTING( 0x20, "20000" )
	PORT_DIPSETTING( 0x30, DEF_STR( None ) )
	PORT_DIPNAME( 0x40, 0x40, DEF_STR( Difficulty ) )
	PORT_DIPSETTING( 0x40, DEF_STR( Normal ) )
	PORT_DIPSETTING( 0x00, DEF_STR( Hard ) )
	PORT_DIPNAME( 0x80, 0x80, "Ghost Names" )
	PORT_DIPSETTING( 0x80, DEF_STR( Normal ) )
	PORT_DIPSETTING( 0x00, DEF_STR( Alternate ) )

	PACMAN_DSW2_UNUSED

	PORT_START_TAG("FAKE")
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_BUTTON1 ) PORT_NAME("2x Speed (Cheat)")
	PORT_CONFNAME( 0x06, 0x00, "2x Speed Cheat" )
	PORT_CONFSETTING( 0x00, "Disabled" )
	PORT_CONFSETTING( 0x02, "Enabled Always" )
	PORT_CONFSETTING( 0x04, "Enabled with Button" )
INPUT_PORTS_END

INPUT_PORTS_START( mspacman )

	PACMAN_PORT_IN0

	PACMAN_PORT_IN1

	MSPACMAN_PORTS_DSW

	PORT_START_TAG("FAKE")
	PORT_BIT( 0x1, IP_ACTIVE_HIGH, IPT_BUTTON1 ) PORT_NAME("2x Speed (Cheat)")
	PORT_CONFNAME( 0x6, 0x0, "2x Speed Cheat" )
	PORT_CONFSETTING( 0x0, "Disabled" )
	PORT_CONFSETTING( 0x2, "Enabled Always" )
	PORT_CONFSETTING( 0x4, "Enabled with Button" )
INPUT_PORTS_END

INPUT_PORTS_START( cannonbp )

	PORT_START_TAG("IN0")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_BUTTON1 )

	PORT_START_TAG("IN1")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, PORT_COCKTAIL )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_COCKTAIL
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START1 ) PORT_NAME("Start")
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START2 ) PORT_NAME("Select")
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_UNKNOWN )

	PORT_START_TAG("DSW 1")
	PORT_DIPNAME( 0x3, 0x3, "Display" )
	PORT_DIPSETTING( 0x3, "Scores and Progession Bars" )
	PORT_DIPSETTING( 0x1, "Scores only" )
	PORT_DIPSETTING( 0x2, "Progession Bars only" )
	PORT_DIPSETTING( 0x0, DEF_STR( None ) )
	PACMAN_CABINET( 0x4, 0x4 )
	PORT_DIPNAME( 0x18, 0x0, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x0, "3" )
	PORT_DIPSETTING( 0x8, "4" )
	PORT_DIPSETTING( 0x10, "5" )
	PORT_DIPSETTING( 0x18, "6" )
	PORT_BIT( 0x20, 0x20, IPT_DIPSWITCH_NAME ) PORT_NAME(DEF_STR( Unused ))
	PORT_DIPSETTING( 0x20, DEF_STR( Off ) )
	PORT_DIPSETTING( 0x0, DEF_STR( On ) )
	PORT_BIT( 0x40, 0x40, IPT_DIPSWITCH_NAME ) PORT_NAME(DEF_STR( Unused ))
	PORT_DIPSETTING( 0x40, DEF_STR( Off ) )
	PORT_DIPSETTING( 0x0, DEF_STR( On ) )
	PORT_BIT( 0x80, 0x80, IPT_DIPSWITCH_NAME ) PORT_NAME(DEF_STR( Unused ))
	PORT_DIPSETTING( 0x80, DEF_STR( Off ) )
	PORT_DIPSETTING( 0x0, DEF_STR( On ) )

	PACMAN_DSW2_UNUSED
INPUT_PORTS_END

INPUT_PORTS_START( mschamp )

	PORT_START_TAG("IN0")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, )
	PACMAN_RACK_TEST( 0x10 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_COIN3 )

	PACMAN_PORT_IN1

	MSPACMAN_PORTS_DSW

	PORT_START_TAG("GAME")
	PORT_DIPNAME( 0x1, 0x1, "Game" )
	PORT_DIPSETTING( 0x1, "Champion Edition" )
	PORT_DIPSETTING( 0x0, "Super Zola Pac Gal" )
	PACMAN_DIP_OFF_ON( 0x2, 0x0, DEF_STR( Unknown ), 0x0 )
	PACMAN_DIP_OFF_ON( 0x4, 0x0, DEF_STR( Unknown ), 0x0 )
	PACMAN_DIP_OFF_ON( 0x8, 0x0, DEF_STR( Unknown ), 0x0 )
INPUT_PORTS_END

INPUT_PORTS_START( bigbucks )

	PORT_START_TAG("IN0")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, )
	PACMAN_DIP_OFF_ON( 0x10, 0x10, "Enable Category Adult Affairs", 0x0 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_SERVICE1 )

	PORT_START_TAG("IN1")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, PORT_COCKTAIL )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_UNKNOWN )

	PORT_START_TAG("DSW 1")
	PORT_DIPNAME( 0x1, 0x0, "Time to bet / answer" )
	PORT_DIPSETTING( 0x0, "15 sec. / 10 sec." )
	PORT_DIPSETTING( 0x1, "20 sec. / 15 sec." )
	PACMAN_DIP_OFF_ON( 0x2, 0x0, "Continue if player busts", 0x0 )
	PACMAN_DIP_OFF_ON( 0x4, 0x4, "Show correct answer", 0x0 )
	PACMAN_DIP_OFF_ON( 0x8, 0x8, DEF_STR( Demo_Sounds ), 0x0 )
	PORT_DIPNAME( 0x10, 0x10, DEF_STR( Coinage ) )
	PORT_DIPSETTING( 0x0, DEF_STR( 2C_1C ) )
	PORT_DIPSETTING( 0x10, DEF_STR( 1C_1C ) )
	PACMAN_CABINET( 0x20, 0x20 )
	PACMAN_DIP_OFF_ON( 0x40, 0x0, DEF_STR( Unknown ), 0x0 )
	PACMAN_DIP_OFF_ON( 0x80, 0x0, DEF_STR( Unknown ), 0x0 )

	PACMAN_DSW2_UNUSED
INPUT_PORTS_END

INPUT_PORTS_START( rocktrv2 )

	PORT_START_TAG("IN0")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_TILT )

	PORT_START_TAG("IN1")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, PORT_PLAYER(2) )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START2 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_UNKNOWN )

	PORT_START_TAG("DSW 1")
	PACMAN_COINAGE( 0x3, 0x1, 0x3 )
	PORT_DIPNAME( 0x1c, 0x10, "Questions Per Game" )
	PORT_DIPSETTING( 0x1c, "2" )
	PORT_DIPSETTING( 0x18, "3" )
	PORT_DIPSETTING( 0x14, "4" )
	PORT_DIPSETTING( 0x10, "5" )
	PORT_DIPSETTING( 0xc, "6" )
	PORT_DIPSETTING( 0x8, "7" )
	PORT_DIPSETTING( 0x4, "8" )
	PORT_DIPSETTING( 0x0, "9" )
	PORT_DIPNAME( 0x60, 0x60, "Clock Speed" )
	PORT_DIPSETTING( 0x60, "Beginner" )
	PORT_DIPSETTING( 0x40, "Intermed" )
	PORT_DIPSETTING( 0x20, "Pro" )
	PORT_DIPSETTING( 0x0, "Super - Pro" )
	PACMAN_DIP_OFF_ON( 0x80, 0x80, "Freeze Image", 0x80 )

	PORT_START_TAG("DSW 2")
	PORT_DIPNAME( 0x1, 0x1, "Mode" )
	PORT_DIPSETTING( 0x1, "Amusement" )
	PORT_DIPSETTING( 0x0, "Credit" )
	PACMAN_CABINET( 0x2, 0x2 )
	PORT_DIPNAME( 0x4, 0x4, "K.O. Switch" )
	PORT_DIPSETTING( 0x4, "Auto" )
	PORT_DIPSETTING( 0x0, "Manual" )
	PORT_SERVICE( 0x8, IP_ACTIVE_LOW )
	PORT_DIPNAME( 0x70, 0x70, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x70, "10000" )
	PORT_DIPSETTING( 0x60, "17500" )
	PORT_DIPSETTING( 0x50, "25000" )
	PORT_DIPSETTING( 0x40, "32500" )
	PORT_DIPSETTING( 0x30, "40000" )
	PORT_DIPSETTING( 0x20, "47500" )
	PORT_DIPSETTING( 0x10, "55000" )
	PORT_DIPSETTING( 0x0, "62500" )
	PACMAN_DIP_OFF_ON( 0x80, 0x80, "Music", 0x0 )
INPUT_PORTS_END

INPUT_PORTS_START( theglobp )

	PORT_START_TAG("IN0")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_COCKTAIL

	PORT_START_TAG("IN1")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, PORT_COCKTAIL )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_COCKTAIL
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START2 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_BUTTON2 )
	PACMAN_CABINET( 0x80, 0x80 )

	PORT_START_TAG("DSW 1")
	PORT_DIPNAME( 0x3, 0x3, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x3, "3" )
	PORT_DIPSETTING( 0x2, "4" )
	PORT_DIPSETTING( 0x1, "5" )
	PORT_DIPSETTING( 0x0, "6" )
	PORT_DIPNAME( 0x1c, 0x1c, DEF_STR( Difficulty ) )
	PORT_DIPSETTING( 0x1c, DEF_STR( Easiest ) )
	PORT_DIPSETTING( 0x18, DEF_STR( Very_Easy ) )
	PORT_DIPSETTING( 0x14, DEF_STR( Easy ) )
	PORT_DIPSETTING( 0x10, DEF_STR( Normal ) )
	PORT_DIPSETTING( 0xc, "Difficult" )
	PORT_DIPSETTING( 0x8, "Very Difficult" )
	PORT_DIPSETTING( 0x4, DEF_STR( Very_Hard ) )
	PORT_DIPSETTING( 0x0, DEF_STR( Hardest ) )
	PACMAN_DIP_OFF_ON( 0x20, 0x0, DEF_STR( Demo_Sounds ), 0x20 )
	PACMAN_UNKNOWN_DIP( 0x40 )
	PACMAN_UNKNOWN_DIP( 0x80 )

	PACMAN_DSW2_UNUSED
INPUT_PORTS_END

INPUT_PORTS_START( acitya )

	PORT_START_TAG("IN0")
	PORT_BIT( 0x1, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x2, IP_ACTIVE_LOW, IPT_BUTTON2 )
	PORT_BIT( 0x4, IP_ACTIVE_LOW, IPT_BUTTON3 )
	PORT_BIT( 0x8, IP_ACTIVE_LOW, IPT_BUTTON4 )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_SERVICE1 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_UNUSED )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_UNUSED )

	PORT_START_TAG("IN1")
	PORT_BIT( 0x1, IP_ACTIVE_LOW, IPT_UNUSED )
	PORT_BIT( 0x2, IP_ACTIVE_LOW, IPT_UNUSED )
	PORT_BIT( 0x4, IP_ACTIVE_LOW, IPT_UNUSED )
	PORT_BIT( 0x8, IP_ACTIVE_LOW, IPT_UNUSED )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_SERVICE1 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_BUTTON5 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_BUTTON6 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_UNUSED )

	ACITYA_PORTS_DSW
INPUT_PORTS_END

INPUT_PORTS_START( bwcasino )

	PORT_START_TAG("IN0")
	PORT_BIT( 0x1, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x2, IP_ACTIVE_LOW, IPT_BUTTON2 )
	PORT_BIT( 0x4, IP_ACTIVE_LOW, IPT_BUTTON3 )
	PORT_BIT( 0x8, IP_ACTIVE_LOW, IPT_BUTTON4 )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_SERVICE1 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_UNUSED )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_BUTTON6 ) PORT_COCKTAIL

	PORT_START_TAG("IN1")
	PORT_BIT( 0x1, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_COCKTAIL
	PORT_BIT( 0x2, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_COCKTAIL
	PORT_BIT( 0x4, IP_ACTIVE_LOW, IPT_BUTTON3 ) PORT_COCKTAIL
	PORT_BIT( 0x8, IP_ACTIVE_LOW, IPT_BUTTON4 ) PORT_COCKTAIL
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON5 ) PORT_COCKTAIL
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_BUTTON5 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_BUTTON6 )
	PACMAN_CABINET( 0x80, 0x80 )

	ACITYA_PORTS_DSW
INPUT_PORTS_END

INPUT_PORTS_START( vanvank )

	VANVANK_PORT_IN0

	VANVANK_PORT_IN1

	PORT_START_TAG("DSW 1")
	PACMAN_CABINET( 0x1, 0x0 )
	PACMAN_DIP_OFF_ON( 0x2, 0x2, DEF_STR( Flip_Screen ), 0x2 )
	PORT_DIPNAME( 0xc, 0xc, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x8, "20k and 100k" )
	PORT_DIPSETTING( 0x4, "40k and 140k" )
	PORT_DIPSETTING( 0x0, "70k and 200k" )
	PORT_DIPSETTING( 0xc, DEF_STR( None ) )
	PORT_DIPNAME( 0x30, 0x30, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x30, "3" )
	PORT_DIPSETTING( 0x20, "4" )
	PORT_DIPSETTING( 0x10, "5" )
	PORT_DIPSETTING( 0x0, "6" )
	PORT_DIPNAME( 0x40, 0x40, DEF_STR( Coin_A ) )
	PORT_DIPSETTING( 0x0, DEF_STR( 2C_1C ) )
	PORT_DIPSETTING( 0x40, DEF_STR( 1C_1C ) )
	PORT_DIPNAME( 0x80, 0x80, DEF_STR( Coin_B ) )
	PORT_DIPSETTING( 0x80, DEF_STR( 1C_2C ) )
	PORT_DIPSETTING( 0x0, DEF_STR( 1C_3C ) )

	VANVANK_PORT_DSW2
INPUT_PORTS_END

INPUT_PORTS_START( vanvan )

	PORT_START_TAG("IN0")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_SERVICE1 )

	VANVANK_PORT_IN1

	PORT_START_TAG("DSW 1")
	PACMAN_CABINET( 0x1, 0x0 )
	PACMAN_DIP_OFF_ON( 0x2, 0x2, DEF_STR( Flip_Screen ), 0x2 )
	PORT_DIPNAME( 0xc, 0xc, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x8, "20k and 100k" )
	PORT_DIPSETTING( 0x4, "40k and 140k" )
	PORT_DIPSETTING( 0x0, "70k and 200k" )
	PORT_DIPSETTING( 0xc, DEF_STR( None ) )
	PORT_DIPNAME( 0x30, 0x30, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x30, "3" )
	PORT_DIPSETTING( 0x20, "4" )
	PORT_DIPSETTING( 0x10, "5" )
	PORT_DIPSETTING( 0x0, "6" )
	PORT_DIPNAME( 0xc0, 0xc0, DEF_STR( Coinage ) )
	PORT_DIPSETTING( 0x0, DEF_STR( 2C_1C ) )
	PORT_DIPSETTING( 0xc0, DEF_STR( 1C_1C ) )
	PORT_DIPSETTING( 0x80, DEF_STR( 1C_2C ) )
	PORT_DIPSETTING( 0x40, DEF_STR( 1C_3C ) )

	VANVANK_PORT_DSW2
INPUT_PORTS_END

INPUT_PORTS_START( dremshpr )

	VANVANK_PORT_IN0

	VANVANK_PORT_IN1

	PORT_START_TAG("DSW 1")
	PACMAN_CABINET( 0x1, 0x1 )
	PACMAN_DIP_OFF_ON( 0x2, 0x2, DEF_STR( Flip_Screen ), 0x2 )
	PORT_DIPNAME( 0xc, 0xc, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x8, "30000" )
	PORT_DIPSETTING( 0x4, "50000" )
	PORT_DIPSETTING( 0x0, "70000" )
	PORT_DIPSETTING( 0xc, DEF_STR( None ) )
	PORT_DIPNAME( 0x30, 0x30, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x30, "3" )
	PORT_DIPSETTING( 0x20, "4" )
	PORT_DIPSETTING( 0x10, "5" )
	PORT_DIPSETTING( 0x0, "6" )
	PORT_DIPNAME( 0xc0, 0xc0, DEF_STR( Coinage ) )
	PORT_DIPSETTING( 0x0, DEF_STR( 2C_1C ) )
	PORT_DIPSETTING( 0xc0, DEF_STR( 1C_1C ) )
	PORT_DIPSETTING( 0x80, DEF_STR( 1C_2C ) )
	PORT_DIPSETTING( 0x40, DEF_STR( 1C_3C ) )

	PORT_START_TAG("DSW 2")
	PORT_BIT( 0xfe, IP_ACTIVE_LOW, IPT_UNUSED )
INPUT_PORTS_END

INPUT_PORTS_START( alibaba )

	PORT_START_TAG("IN0")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, )
	PACMAN_RACK_TEST( 0x10 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_COIN2 )

	PORT_START_TAG("IN1")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, PORT_COCKTAIL )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_COCKTAIL
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START2 )
	PACMAN_CABINET( 0x80, 0x80 )

	PORT_START_TAG("DSW 1")
	PACMAN_COINAGE( 0x1, 0x3, 0x1 )
	PORT_DIPNAME( 0xc, 0x8, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x0, "1" )
	PORT_DIPSETTING( 0x4, "2" )
	PORT_DIPSETTING( 0x8, "3" )
	PORT_DIPSETTING( 0xc, "5" )
	PORT_DIPNAME( 0x30, 0x0, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x0, "10000" )
	PORT_DIPSETTING( 0x10, "15000" )
	PORT_DIPSETTING( 0x20, "20000" )
	PORT_DIPSETTING( 0x30, DEF_STR( None ) )
	PORT_DIPNAME( 0x40, 0x40, DEF_STR( Difficulty ) )
	PORT_DIPSETTING( 0x40, DEF_STR( Normal ) )
	PORT_DIPSETTING( 0x0, DEF_STR( Hard ) )
	PACMAN_UNKNOWN_DIP( 0x80 )
INPUT_PORTS_END

INPUT_PORTS_START( lizwiz )

	PORT_START_TAG("IN0")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_8WAY, )
	PORT_SERVICE( 0x10, IP_ACTIVE_LOW )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_TILT )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_COIN2 )

	PORT_START_TAG("IN1")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_8WAY, PORT_PLAYER(2) )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START2 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(2)

	PORT_START_TAG("DSW 1")
	PACMAN_COINAGE( 0x3, 0x1, 0x3 )
	PORT_DIPNAME( 0xc, 0x8, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0xc, "2" )
	PORT_DIPSETTING( 0x8, "3" )
	PORT_DIPSETTING( 0x4, "4" )
	PORT_DIPSETTING( 0x0, "5" )
	PORT_DIPNAME( 0x30, 0x30, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x30, "75000" )
	PORT_DIPSETTING( 0x20, "100000" )
	PORT_DIPSETTING( 0x10, "125000" )
	PORT_DIPSETTING( 0x0, "150000" )
	PORT_DIPNAME( 0x40, 0x40, DEF_STR( Difficulty ) )
	PORT_DIPSETTING( 0x40, DEF_STR( Normal ) )
	PORT_DIPSETTING( 0x0, DEF_STR( Hard ) )
	PACMAN_UNKNOWN_DIP( 0x80 )

	PACMAN_DSW2_UNUSED
INPUT_PORTS_END

INPUT_PORTS_START( ponpoko )

	PORT_START_TAG("IN0")
	PACMAN_JOYSTICK( IP_ACTIVE_HIGH, PORT_8WAY, )
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_BUTTON1 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_SERVICE1 )

	PORT_START_TAG("IN1")
	PACMAN_JOYSTICK( IP_ACTIVE_HIGH, PORT_8WAY, PORT_PLAYER(2) )
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_BUTTON1 ) PORT_PLAYER(2)
	PORT_BIT( 0x20, IP_ACTIVE_HIGH, IPT_START1 )
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_START2 )
	PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_UNUSED )

	PORT_START_TAG("DSW 1")
	PORT_DIPNAME( 0x3, 0x1, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x1, "10000" )
	PORT_DIPSETTING( 0x2, "30000" )
	PORT_DIPSETTING( 0x3, "50000" )
	PORT_DIPSETTING( 0x0, DEF_STR( None ) )
	PORT_DIPNAME( 0xc, 0x0, DEF_STR( Unknown ) )
	PORT_DIPSETTING( 0x0, "0" )
	PORT_DIPSETTING( 0x4, "1" )
	PORT_DIPSETTING( 0x8, "2" )
	PORT_DIPSETTING( 0xc, "3" )
	PORT_DIPNAME( 0x30, 0x20, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x0, "2" )
	PORT_DIPSETTING( 0x10, "3" )
	PORT_DIPSETTING( 0x20, "4" )
	PORT_DIPSETTING( 0x30, "5" )
	PACMAN_CABINET( 0x40, 0x40 )
	PACMAN_UNKNOWN_DIP( 0x80 )

	PORT_START_TAG("DSW 2")
	PORT_DIPNAME( 0xf, 0x1, DEF_STR( Coinage ) )
	PORT_DIPSETTING( 0x4, "A 3/1 B 3/1" )
	PORT_DIPSETTING( 0xe, "A 3/1 B 1/2" )
	PORT_DIPSETTING( 0xf, "A 3/1 B 1/4" )
	PORT_DIPSETTING( 0x2, "A 2/1 B 2/1" )
	PORT_DIPSETTING( 0xd, "A 2/1 B 1/1" )
	PORT_DIPSETTING( 0x7, "A 2/1 B 1/3" )
	PORT_DIPSETTING( 0xb, "A 2/1 B 1/5" )
	PORT_DIPSETTING( 0xc, "A 2/1 B 1/6" )
	PORT_DIPSETTING( 0x1, "A 1/1 B 1/1" )
	PORT_DIPSETTING( 0x6, "A 1/1 B 4/5" )
	PORT_DIPSETTING( 0x5, "A 1/1 B 2/3" )
	PORT_DIPSETTING( 0xa, "A 1/1 B 1/3" )
	PORT_DIPSETTING( 0x8, "A 1/1 B 1/5" )
	PORT_DIPSETTING( 0x9, "A 1/1 B 1/6" )
	PORT_DIPSETTING( 0x3, "A 1/2 B 1/2" )
	PORT_DIPSETTING( 0x0, DEF_STR( Free_Play ) )
	PACMAN_UNKNOWN_DIP( 0x10 )
	PACMAN_UNKNOWN_DIP( 0x20 )
	PACMAN_DIP_OFF_ON( 0x40, 0x0, DEF_STR( Demo_Sounds ), 0x40 )
	PACMAN_UNKNOWN_DIP( 0x80 )
INPUT_PORTS_END

INPUT_PORTS_START( mspacpls )

	PACMAN_PORT_IN0

	PACMAN_PORT_IN1

	MSPACMAN_PORTS_DSW
INPUT_PORTS_END

INPUT_PORTS_START( woodpek )

	PACMAN_PORT_IN0

	WOODPEK_PORT_IN1

	PORT_START_TAG("DSW 1")
	PACMAN_COINAGE( 0x1, 0x3, 0x1 )
	PORT_DIPNAME( 0xc, 0x8, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x0, "1" )
	PORT_DIPSETTING( 0x4, "2" )
	PORT_DIPSETTING( 0x8, "3" )
	PORT_DIPSETTING( 0xc, "5" )
	PORT_DIPNAME( 0x30, 0x0, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x0, "5000" )
	PORT_DIPSETTING( 0x10, "10000" )
	PORT_DIPSETTING( 0x20, "15000" )
	PORT_DIPSETTING( 0x30, DEF_STR( None ) )
	PACMAN_CABINET( 0x40, 0x40 )
	PORT_SERVICE( 0x80, IP_ACTIVE_LOW )

	PACMAN_DSW2_UNUSED
INPUT_PORTS_END

INPUT_PORTS_START( nmouse )

	PACMAN_PORT_IN0

	PACMAN_PORT_IN1

	PORT_START_TAG("DSW 1")
	PACMAN_COINAGE( 0x1, 0x3, 0x1 )
	PORT_DIPNAME( 0xc, 0x8, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x0, "1" )
	PORT_DIPSETTING( 0x4, "2" )
	PORT_DIPSETTING( 0x8, "3" )
	PORT_DIPSETTING( 0xc, "5" )
	PORT_DIPNAME( 0x30, 0x0, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x0, "5000" )
	PORT_DIPSETTING( 0x10, "10000" )
	PORT_DIPSETTING( 0x20, "15000" )
	PORT_DIPSETTING( 0x30, DEF_STR( None ) )
	PORT_DIPNAME( 0x40, 0x40, DEF_STR( Difficulty ) )
	PORT_DIPSETTING( 0x40, DEF_STR( Normal ) )
	PORT_DIPSETTING( 0x0, DEF_STR( Hard ) )
	PACMAN_UNKNOWN_DIP( 0x80 )

	PACMAN_DSW2_UNUSED
INPUT_PORTS_END

INPUT_PORTS_START( shootbul )

	PORT_START_TAG("IN0")
	PORT_BIT( 0xf, IP_ACTIVE_HIGH, IPT_TRACKBALL_X ) PORT_SENSITIVITY(50) PORT_KEYDELTA(25)
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_COIN3 )

	PORT_START_TAG("IN1")
	PORT_BIT( 0xf, IP_ACTIVE_HIGH, IPT_TRACKBALL_Y ) PORT_SENSITIVITY(50) PORT_KEYDELTA(25) PORT_REVERSE
	PORT_SERVICE( 0x10, IP_ACTIVE_LOW )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START1 )
	PACMAN_UNKNOWN_DIP( 0x80 )

	PORT_START_TAG("DSW 1")
	PORT_DIPNAME( 0x7, 0x7, "Time" )
	PORT_DIPSETTING( 0x1, "Short" )
	PORT_DIPSETTING( 0x7, "Average" )
	PORT_DIPSETTING( 0x3, "Long" )
	PORT_DIPSETTING( 0x5, "Longer" )
	PORT_DIPSETTING( 0x6, "Longest" )
	PACMAN_DIP_OFF_ON( 0x8, 0x8, "Title Page Sounds", 0x0 )
	PACMAN_UNKNOWN_DIP( 0x10 )
	PACMAN_UNKNOWN_DIP( 0x20 )
	PACMAN_UNKNOWN_DIP( 0x40 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_UNUSED )

	PACMAN_DSW2_UNUSED
INPUT_PORTS_END

INPUT_PORTS_START( jumpshtp )

	JUMPSHTP_PORT_IN0

	JUMPSHTP_PORT_IN1

	PORT_START_TAG("DSW 1")
	PORT_DIPNAME( 0x3, 0x1, "Time Limit" )
	PORT_DIPSETTING( 0x2, "Short" )
	PORT_DIPSETTING( 0x3, "Average" )
	PORT_DIPSETTING( 0x1, "Above Average" )
	PACMAN_UNKNOWN_DIP( 0x4 )
	PORT_DIPNAME( 0x8, 0x8, "Players Skin Tone" )
	PORT_DIPSETTING( 0x8, "Lighter" )
	PORT_DIPSETTING( 0x0, "Darker" )
	PACMAN_DIP_OFF_ON( 0x10, 0x10, DEF_STR( Free_Play ), 0x10 )
	PORT_DIPNAME( 0x20, 0x0, "2 Players Game" )
	PORT_DIPSETTING( 0x20, "1 Credit" )
	PORT_DIPSETTING( 0x0, "2 Credits" )
	PACMAN_UNKNOWN_DIP( 0x40 )
	PACMAN_UNKNOWN_DIP( 0x80 )

	PACMAN_DSW2_UNUSED
INPUT_PORTS_END

INPUT_PORTS_START( jumpshot )

	JUMPSHTP_PORT_IN0

	JUMPSHTP_PORT_IN1

	PORT_START_TAG("DSW 1")
	PORT_DIPNAME( 0x3, 0x1, "Time" )
	PORT_DIPSETTING( 0x2, "2 Minutes" )
	PORT_DIPSETTING( 0x3, "3 Minutes" )
	PORT_DIPSETTING( 0x1, "4 Minutes" )
	PORT_DIPNAME( 0x4, 0x4, "Player Skin Tone" )
	PORT_DIPSETTING( 0x4, "Lighter" )
	PORT_DIPSETTING( 0x0, "Darker" )
	PORT_DIPNAME( 0x8, 0x8, "Player Skin Tone" )
	PORT_DIPSETTING( 0x8, "Lighter" )
	PORT_DIPSETTING( 0x0, "Darker" )
	PACMAN_DIP_OFF_ON( 0x10, 0x10, DEF_STR( Free_Play ), 0x10 )
	PORT_DIPNAME( 0x20, 0x0, "2 Players Game" )
	PORT_DIPSETTING( 0x20, "1 Credit" )
	PORT_DIPSETTING( 0x0, "2 Credits" )
	PACMAN_UNKNOWN_DIP( 0x40 )
	PACMAN_UNKNOWN_DIP( 0x80 )

	PACMAN_DSW2_UNUSED
INPUT_PORTS_END

INPUT_PORTS_START( mrtnt )

	MRTNT_PORT_IN0

	WOODPEK_PORT_IN1

	PORT_START_TAG("DSW 1")
	PACMAN_COINAGE( 0x3, 0x1, 0x3 )
	PORT_DIPNAME( 0xc, 0x8, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0xc, "2" )
	PORT_DIPSETTING( 0x8, "3" )
	PORT_DIPSETTING( 0x4, "4" )
	PORT_DIPSETTING( 0x0, "5" )
	PORT_DIPNAME( 0x30, 0x30, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x30, "75000" )
	PORT_DIPSETTING( 0x20, "100000" )
	PORT_DIPSETTING( 0x10, "125000" )
	PORT_DIPSETTING( 0x0, "150000" )
	PACMAN_CABINET( 0x40, 0x40 )
	PACMAN_UNKNOWN_DIP( 0x80 )

	PACMAN_DSW2_UNUSED
INPUT_PORTS_END

INPUT_PORTS_START( eyes )

	MRTNT_PORT_IN0

	WOODPEK_PORT_IN1

	PORT_START_TAG("DSW 1")
	PACMAN_COINAGE( 0x3, 0x1, 0x3 )
	PORT_DIPNAME( 0xc, 0x8, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0xc, "2" )
	PORT_DIPSETTING( 0x8, "3" )
	PORT_DIPSETTING( 0x4, "4" )
	PORT_DIPSETTING( 0x0, "5" )
	PORT_DIPNAME( 0x30, 0x30, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x30, "50000" )
	PORT_DIPSETTING( 0x20, "75000" )
	PORT_DIPSETTING( 0x10, "100000" )
	PORT_DIPSETTING( 0x0, "125000" )
	PACMAN_CABINET( 0x40, 0x40 )
	PACMAN_UNKNOWN_DIP( 0x80 )

	PACMAN_DSW2_UNUSED
INPUT_PORTS_END

INPUT_PORTS_START( crushs )

	PORT_START_TAG("IN0")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_SERVICE2 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_SERVICE1 )

	PORT_START_TAG("IN1")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, PORT_COCKTAIL )
	PACMAN_DIP_OFF_ON( 0x10, 0x10, "Teleport Holes", 0x10 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START2 )
	PORT_SERVICE( 0x80, IP_ACTIVE_LOW )

	PORT_START
	PACMAN_DIP_OFF_ON( 0x1, 0x0, DEF_STR( Unknown ), 0x1 )
	PACMAN_DIP_OFF_ON( 0x2, 0x0, DEF_STR( Unknown ), 0x2 )
	PACMAN_DIP_OFF_ON( 0x4, 0x0, DEF_STR( Unknown ), 0x4 )
	PACMAN_DIP_OFF_ON( 0x8, 0x0, DEF_STR( Unknown ), 0x8 )
	PACMAN_UNKNOWN_DIP( 0x10 )
	PACMAN_UNKNOWN_DIP( 0x20 )
	PACMAN_UNKNOWN_DIP( 0x40 )
	PACMAN_UNKNOWN_DIP( 0x80 )

	PORT_START
	PORT_DIPNAME( 0xf, 0x0, DEF_STR( Coin_A ) )
	PORT_DIPSETTING( 0x8, DEF_STR( 2C_1C ) )
	PORT_DIPSETTING( 0x9, DEF_STR( 2C_2C ) )
	PORT_DIPSETTING( 0x0, DEF_STR( 1C_1C ) )
	PORT_DIPSETTING( 0xa, DEF_STR( 2C_3C ) )
	PORT_DIPSETTING( 0xb, DEF_STR( 2C_4C ) )
	PORT_DIPSETTING( 0x1, DEF_STR( 1C_2C ) )
	PORT_DIPSETTING( 0xc, DEF_STR( 2C_5C ) )
	PORT_DIPSETTING( 0xd, DEF_STR( 2C_6C ) )
	PORT_DIPSETTING( 0x2, DEF_STR( 1C_3C ) )
	PORT_DIPSETTING( 0xe, DEF_STR( 2C_7C ) )
	PORT_DIPSETTING( 0xf, DEF_STR( 2C_8C ) )
	PORT_DIPSETTING( 0x3, DEF_STR( 1C_4C ) )
	PORT_DIPSETTING( 0x4, DEF_STR( 1C_5C ) )
	PORT_DIPSETTING( 0x5, DEF_STR( 1C_6C ) )
	PORT_DIPSETTING( 0x6, DEF_STR( 1C_7C ) )
	PORT_DIPSETTING( 0x7, DEF_STR( 1C_8C ) )
	PORT_DIPNAME( 0xf0, 0x0, DEF_STR( Coin_B ) )
	PORT_DIPSETTING( 0x80, DEF_STR( 2C_1C ) )
	PORT_DIPSETTING( 0x90, DEF_STR( 2C_2C ) )
	PORT_DIPSETTING( 0x0, DEF_STR( 1C_1C ) )
	PORT_DIPSETTING( 0xa0, DEF_STR( 2C_3C ) )
	PORT_DIPSETTING( 0xb0, DEF_STR( 2C_4C ) )
	PORT_DIPSETTING( 0x10, DEF_STR( 1C_2C ) )
	PORT_DIPSETTING( 0xc0, DEF_STR( 2C_5C ) )
	PORT_DIPSETTING( 0xd0, DEF_STR( 2C_6C ) )
	PORT_DIPSETTING( 0x20, DEF_STR( 1C_3C ) )
	PORT_DIPSETTING( 0xe0, DEF_STR( 2C_7C ) )
	PORT_DIPSETTING( 0xf0, DEF_STR( 2C_8C ) )
	PORT_DIPSETTING( 0x30, DEF_STR( 1C_4C ) )
	PORT_DIPSETTING( 0x40, DEF_STR( 1C_5C ) )
	PORT_DIPSETTING( 0x50, DEF_STR( 1C_6C ) )
	PORT_DIPSETTING( 0x60, DEF_STR( 1C_7C ) )
	PORT_DIPSETTING( 0x70, DEF_STR( 1C_8C ) )
INPUT_PORTS_END

INPUT_PORTS_START( paintrlr )

	PAINTRLR_PORT_IN0

	PAINTRLR_PORT_IN1

	PORT_START_TAG("DSW 1")
	PACMAN_COINAGE( 0x1, 0x3, 0x1 )
	PORT_DIPNAME( 0xc, 0x0, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x0, "3" )
	PORT_DIPSETTING( 0x4, "4" )
	PORT_DIPSETTING( 0x8, "5" )
	PORT_DIPSETTING( 0xc, "6" )
	PACMAN_UNKNOWN_DIP( 0x10 )
	PACMAN_UNKNOWN_DIP( 0x20 )
	PORT_BIT( 0xc0, IP_ACTIVE_HIGH, IPT_UNUSED )

	PACMAN_DSW2_UNUSED
INPUT_PORTS_END

INPUT_PORTS_START( mbrush )

	PAINTRLR_PORT_IN0

	PAINTRLR_PORT_IN1

	PORT_START_TAG("DSW 1")
	PACMAN_COINAGE( 0x1, 0x3, 0x1 )
	PORT_DIPNAME( 0xc, 0x8, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x0, "1" )
	PORT_DIPSETTING( 0x4, "2" )
	PORT_DIPSETTING( 0x8, "3" )
	PORT_DIPSETTING( 0xc, "4" )
	PACMAN_UNKNOWN_DIP( 0x10 )
	PACMAN_UNKNOWN_DIP( 0x20 )
	PORT_BIT( 0xc0, IP_ACTIVE_HIGH, IPT_UNUSED )

	PACMAN_DSW2_UNUSED
INPUT_PORTS_END

INPUT_PORTS_START( korosuke )

	PORT_START_TAG("IN0")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, )
	PACMAN_CABINET( 0x10, 0x0 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_COCKTAIL
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_BUTTON1 )

	PAINTRLR_PORT_IN1

	KOROSUKE_PORTS_DSW
INPUT_PORTS_END

INPUT_PORTS_START( maketrax )

	PAINTRLR_PORT_IN0

	PAINTRLR_PORT_IN1

	KOROSUKE_PORTS_DSW
INPUT_PORTS_END

INPUT_PORTS_START( crush4 )
	PORT_INCLUDE( maketrax )

	PORT_START_TAG("GAME")
	PORT_BIT( 0x1, IP_ACTIVE_LOW, IPT_SPECIAL )
INPUT_PORTS_END

/***************************************************************************
    ROM LISTS AND SETS
***************************************************************************/

#define ROM_LAYOUT_PUCKMAN \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( "namcopac.6e", 0x0, 0x1000, "" ) \
	ROM_LOAD( "namcopac.6f", 0x1000, 0x1000, "" ) \
	ROM_LOAD( "namcopac.6h", 0x2000, 0x1000, "" ) \
	ROM_LOAD( "namcopac.6j", 0x3000, 0x1000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "pacman.5e", 0x0, 0x1000, "" ) \
	ROM_LOAD( "pacman.5f", 0x1000, 0x1000, "" ) \
	ROM_REGION( 0x120, REGION_PROMS, 0 ) \
	ROM_LOAD( "82s123.7f", 0x0, 0x20, "" ) \
	ROM_LOAD( "82s126.4a", 0x20, 0x100, "" ) \
	ROM_REGION( 0x200, REGION_SOUND1, 0 ) \
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" ) \
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )

ROM_START( puckman )
	ROM_LAYOUT_PUCKMAN
ROM_END

ROM_START( puckmana )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "pacman.6e", 0x0, 0x1000, "" )
	ROM_LOAD( "pacman.6f", 0x1000, 0x1000, "" )
	ROM_LOAD( "pacman.6h", 0x2000, 0x1000, "" )
	ROM_LOAD( "prg7", 0x3000, 0x800, "" )
	ROM_LOAD( "prg8", 0x3800, 0x800, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "chg1", 0x0, 0x800, "" )
	ROM_LOAD( "chg2", 0x800, 0x800, "" )
	ROM_LOAD( "pacman.5f", 0x1000, 0x1000, "" )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "82s123.7f", 0x0, 0x20, "" )
	ROM_LOAD( "82s126.4a", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" )
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )
ROM_END

#define ROM_LAYOUT_MBRUSH \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( "mbrush.6e", 0x0, 0x1000, "" ) \
	ROM_LOAD( "mbrush.6f", 0x1000, 0x1000, "" ) \
	ROM_LOAD( "mbrush.6h", 0x2000, 0x1000, "" ) \
	ROM_LOAD( "mbrush.6j", 0x3000, 0x1000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "tpa", 0x0, 0x800, "" ) \
	ROM_LOAD( "mbrush.5h", 0x800, 0x800, "" ) \
	ROM_LOAD( "mbrush.5f", 0x1000, 0x800, "" ) \
	ROM_LOAD( "tpd", 0x1800, 0x800, "" ) \
	ROM_REGION( 0x120, REGION_PROMS, 0 ) \
	ROM_LOAD( "82s123.7f", 0x0, 0x20, "" ) \
	ROM_LOAD( "2s140.4a", 0x20, 0x100, "" ) \
	ROM_REGION( 0x200, REGION_SOUND1, 0 ) \
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" ) \
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )

ROM_START( mbrush )
	ROM_LAYOUT_MBRUSH
ROM_END

#define ROM_LAYOUT_NMOUSE \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( "naumouse.d7", 0x0, 0x800, "" ) \
	ROM_LOAD( "naumouse.d6", 0x800, 0x800, "" ) \
	ROM_LOAD( "naumouse.e7", 0x1000, 0x800, "" ) \
	ROM_LOAD( "naumouse.e6", 0x1800, 0x800, "" ) \
	ROM_LOAD( "naumouse.h7", 0x2000, 0x800, "" ) \
	ROM_LOAD( "naumouse.h6", 0x2800, 0x800, "" ) \
	ROM_LOAD( "naumouse.j7", 0x3000, 0x800, "" ) \
	ROM_LOAD( "naumouse.j6", 0x3800, 0x800, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "naumouse.d5", 0x0, 0x800, "" ) \
	ROM_LOAD( "naumouse.h5", 0x800, 0x800, "" ) \
	ROM_LOAD( "naumouse.e5", 0x1000, 0x800, "" ) \
	ROM_LOAD( "naumouse.j5", 0x1800, 0x800, "" ) \
	ROM_REGION( 0x120, REGION_PROMS, 0 ) \
	ROM_LOAD( "82s123.7f", 0x0, 0x20, "" ) \
	ROM_LOAD( "naumouse.a4", 0x20, 0x100, "" ) \
	ROM_REGION( 0x200, REGION_SOUND1, 0 ) \
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" ) \
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )

ROM_START( nmouse )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( hangly2 )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "hangly.6e", 0x0, 0x1000, "" )
	ROM_LOAD( "hangly2.6f", 0x1000, 0x800, "" )
	ROM_LOAD( "hangly2.6m", 0x1800, 0x800, "" )
	ROM_LOAD( "hangly.6h", 0x2000, 0x1000, "" )
	ROM_LOAD( "hangly2.6j", 0x3000, 0x800, "" )
	ROM_LOAD( "hangly2.6p", 0x3800, 0x800, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "pacmanh.5e", 0x0, 0x1000, "" )
	ROM_LOAD( "pacman.5f", 0x1000, 0x1000, "" )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "82s123.7f", 0x0, 0x20, "" )
	ROM_LOAD( "82s126.4a", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" )
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )
ROM_END

#define ROM_LAYOUT_SHOOTBUL \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( "sb6e.cpu", 0x0, 0x1000, "" ) \
	ROM_LOAD( "sb6f.cpu", 0x1000, 0x1000, "" ) \
	ROM_LOAD( "sb6h.cpu", 0x2000, 0x1000, "" ) \
	ROM_LOAD( "sb6j.cpu", 0x3000, 0x1000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "sb5e.cpu", 0x0, 0x1000, "" ) \
	ROM_LOAD( "sb5f.cpu", 0x1000, 0x1000, "" ) \
	ROM_REGION( 0x120, REGION_PROMS, 0 ) \
	ROM_LOAD( "7f.rom", 0x0, 0x20, "" ) \
	ROM_LOAD( "4a.rom", 0x20, 0x100, "" ) \
	ROM_REGION( 0x200, REGION_SOUND1, 0 ) \
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" ) \
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )

ROM_START( shootbul )
	ROM_LAYOUT_SHOOTBUL
ROM_END

#define ROM_LAYOUT_CRUSH \
	ROM_REGION( 0x20000, REGION_CPU1, 0 ) \
	ROM_LOAD( "crushkrl.6e", 0x0, 0x1000, "" ) \
	ROM_LOAD( "crushkrl.6f", 0x1000, 0x1000, "" ) \
	ROM_LOAD( "crushkrl.6h", 0x2000, 0x1000, "" ) \
	ROM_LOAD( "crushkrl.6j", 0x3000, 0x1000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "maketrax.5e", 0x0, 0x1000, "" ) \
	ROM_LOAD( "maketrax.5f", 0x1000, 0x1000, "" ) \
	ROM_REGION( 0x120, REGION_PROMS, 0 ) \
	ROM_LOAD( "82s123.7f", 0x0, 0x20, "" ) \
	ROM_LOAD( "2s140.4a", 0x20, 0x100, "" ) \
	ROM_REGION( 0x200, REGION_SOUND1, 0 ) \
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" ) \
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )

ROM_START( crush )
	ROM_LAYOUT_CRUSH
ROM_END

ROM_START( eyeszac )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "11.bin", 0x0, 0x800, "" )
	ROM_LOAD( "1.bin", 0x0, 0x800, "" )
	ROM_LOAD( "5.bin", 0x800, 0x800, "" )
	ROM_LOAD( "2.bin", 0x1000, 0x800, "" )
	ROM_LOAD( "6.bin", 0x1800, 0x800, "" )
	ROM_LOAD( "3.bin", 0x2000, 0x800, "" )
	ROM_LOAD( "7.bin", 0x2800, 0x800, "" )
	ROM_LOAD( "4.bin", 0x3000, 0x800, "" )
	ROM_LOAD( "8.bin", 0x3800, 0x800, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "x.bin", 0x0, 0x800, "" )
	ROM_LOAD( "c.bin", 0x800, 0x800, "" )
	ROM_LOAD( "b.bin", 0x1000, 0x800, "" )
	ROM_LOAD( "p.bin", 0x1800, 0x800, "" )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "82s123.7f", 0x0, 0x20, "" )
	ROM_LOAD( "82s129.4a", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" )
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )
ROM_END

ROM_START( eggor )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "1.bin", 0x0, 0x800, "" )
	ROM_LOAD( "5.bin", 0x800, 0x800, "" )
	ROM_LOAD( "2.bin", 0x1000, 0x800, "" )
	ROM_LOAD( "6.bin", 0x1800, 0x800, "" )
	ROM_LOAD( "3.bin", 0x2000, 0x800, "" )
	ROM_LOAD( "7.bin", 0x2800, 0x800, "" )
	ROM_LOAD( "4.bin", 0x3000, 0x800, "" )
	ROM_LOAD( "8.bin", 0x3800, 0x800, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "9.bin", 0x0, 0x800, "" )
	ROM_LOAD( "11.bin", 0x800, 0x800, "" )
	ROM_LOAD( "10.bin", 0x1000, 0x800, "" )
	ROM_LOAD( "12.bin", 0x1800, 0x800, "" )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "82s123.7f", 0x0, 0x20, "$BD$" )
	ROM_LOAD( "82s126.4a", 0x20, 0x100, "$BD$" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" )
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )
ROM_END

ROM_START( sprglbpg )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "ic8.1", 0x0, 0x1000, "" )
	ROM_LOAD( "ic7.2", 0x1000, 0x1000, "" )
	ROM_LOAD( "ic15.3", 0x2000, 0x1000, "" )
	ROM_LOAD( "ic14.4", 0x3000, 0x1000, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "ic92.5", 0x0, 0x2000, "" )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "ic78.prm", 0x0, 0x20, "" )
	ROM_LOAD( "ic88.prm", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "ic51.prm", 0x0, 0x100, "" )
	ROM_LOAD( "ic70.prm", 0x100, 0x100, "" )
ROM_END

ROM_START( cannonbp )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "n1-6e", 0x0, 0x800, "" )
	ROM_LOAD( "n2-6k", 0x800, 0x800, "" )
	ROM_LOAD( "n3-6f", 0x1000, 0x800, "" )
	ROM_LOAD( "n4-6m", 0x1800, 0x800, "" )
	ROM_LOAD( "n5-6h", 0x2000, 0x800, "" )
	ROM_LOAD( "n6-6n", 0x2800, 0x800, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "z1-5e", 0x0, 0x800, "" )
	ROM_LOAD( "z3-5h", 0x800, 0x800, "" )
	ROM_LOAD( "z2-5f", 0x1000, 0x800, "" )
	ROM_LOAD( "z4-5j", 0x1800, 0x800, "" )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "colorprom_1", 0x0, 0x20, "" )
	ROM_LOAD( "colorprom_2", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" )
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )
ROM_END

#define ROM_LAYOUT_MSPACMAN \
	ROM_REGION( 0x20000, REGION_CPU1, 0 ) \
	ROM_LOAD( "pacman.6e", 0x0, 0x1000, "" ) \
	ROM_LOAD( "pacman.6f", 0x1000, 0x1000, "" ) \
	ROM_LOAD( "pacman.6h", 0x2000, 0x1000, "" ) \
	ROM_LOAD( "pacman.6j", 0x3000, 0x1000, "" ) \
	ROM_LOAD( "u5", 0x8000, 0x800, "" ) \
	ROM_LOAD( "u6", 0x9000, 0x1000, "" ) \
	ROM_LOAD( "u7", 0xb000, 0x1000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "5e", 0x0, 0x1000, "" ) \
	ROM_LOAD( "5f", 0x1000, 0x1000, "" ) \
	ROM_REGION( 0x120, REGION_PROMS, 0 ) \
	ROM_LOAD( "82s123.7f", 0x0, 0x20, "" ) \
	ROM_LOAD( "82s126.4a", 0x20, 0x100, "" ) \
	ROM_REGION( 0x200, REGION_SOUND1, 0 ) \
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" ) \
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )

ROM_START( mspacman )
	ROM_LAYOUT_MSPACMAN
ROM_END

#define ROM_LAYOUT_LIZWIZ \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( "6e.cpu", 0x0, 0x1000, "" ) \
	ROM_LOAD( "6f.cpu", 0x1000, 0x1000, "" ) \
	ROM_LOAD( "6h.cpu", 0x2000, 0x1000, "" ) \
	ROM_LOAD( "6j.cpu", 0x3000, 0x1000, "" ) \
	ROM_LOAD( "wiza", 0x8000, 0x1000, "" ) \
	ROM_LOAD( "wizb", 0x9000, 0x1000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "5e.cpu", 0x0, 0x1000, "" ) \
	ROM_LOAD( "5f.cpu", 0x1000, 0x1000, "" ) \
	ROM_REGION( 0x120, REGION_PROMS, 0 ) \
	ROM_LOAD( "7f.cpu", 0x0, 0x20, "" ) \
	ROM_LOAD( "4a.cpu", 0x20, 0x100, "" ) \
	ROM_REGION( 0x200, REGION_SOUND1, 0 ) \
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" ) \
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )

ROM_START( lizwiz )
	ROM_LAYOUT_LIZWIZ
ROM_END

ROM_START( pacgal )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "boot1", 0x0, 0x1000, "" )
	ROM_LOAD( "boot2", 0x1000, 0x1000, "" )
	ROM_LOAD( "pacman.7fh", 0x2000, 0x1000, "" )
	ROM_LOAD( "pacman.7hj", 0x3000, 0x1000, "" )
	ROM_LOAD( "boot5", 0x8000, 0x1000, "" )
	ROM_LOAD( "boot6", 0x9000, 0x1000, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "5e", 0x0, 0x1000, "" )
	ROM_LOAD( "pacman.5ef", 0x1000, 0x800, "" )
	ROM_LOAD( "pacman.5hj", 0x1800, 0x800, "" )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "82s123.7f", 0x0, 0x20, "" )
	ROM_LOAD( "82s129.4a", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" )
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )
ROM_END

ROM_START( woodpek )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "f.bin", 0x0, 0x1000, "" )
	ROM_LOAD( "i.bin", 0x8000, 0x1000, "" )
	ROM_LOAD( "e.bin", 0x9000, 0x1000, "" )
	ROM_LOAD( "g.bin", 0xa000, 0x1000, "" )
	ROM_LOAD( "h.bin", 0xb000, 0x1000, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "a.5e", 0x0, 0x800, "" )
	ROM_LOAD( "c.5h", 0x800, 0x800, "" )
	ROM_LOAD( "b.5f", 0x1000, 0x800, "" )
	ROM_LOAD( "d.5j", 0x1800, 0x800, "" )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "pr.8h", 0x0, 0x20, "" )
	ROM_LOAD( "pr.4a", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "pr.1k", 0x0, 0x100, "" )
	ROM_LOAD( "pr.3k", 0x100, 0x100, "" )
ROM_END

ROM_START( woodpeka )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "0", 0x0, 0x1000, "" )
	ROM_LOAD( "1", 0x8000, 0x1000, "$ND$" )
	ROM_LOAD( "2", 0x9000, 0x1000, "" )
	ROM_LOAD( "3", 0xa000, 0x1000, "" )
	ROM_LOAD( "4", 0xb000, 0x1000, "$BD$" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "10.5f", 0x0, 0x1000, "" )
	ROM_LOAD( "11.5h", 0x1000, 0x1000, "" )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "pr.8h", 0x0, 0x20, "" )
	ROM_LOAD( "pr.4a", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "pr.1k", 0x0, 0x100, "" )
	ROM_LOAD( "pr.3k", 0x100, 0x100, "" )
ROM_END

#define ROM_LAYOUT_PONPOKO \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( "ppokoj1.bin", 0x0, 0x1000, "" ) \
	ROM_LOAD( "ppokoj2.bin", 0x1000, 0x1000, "" ) \
	ROM_LOAD( "ppokoj3.bin", 0x2000, 0x1000, "" ) \
	ROM_LOAD( "ppokoj4.bin", 0x3000, 0x1000, "" ) \
	ROM_LOAD( "ppoko5.bin", 0x8000, 0x1000, "" ) \
	ROM_LOAD( "ppoko6.bin", 0x9000, 0x1000, "" ) \
	ROM_LOAD( "ppoko7.bin", 0xa000, 0x1000, "" ) \
	ROM_LOAD( "ppokoj8.bin", 0xb000, 0x1000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "ppoko9.bin", 0x0, 0x1000, "" ) \
	ROM_LOAD( "ppoko10.bin", 0x1000, 0x1000, "" ) \
	ROM_REGION( 0x120, REGION_PROMS, 0 ) \
	ROM_LOAD( "82s123.7f", 0x0, 0x20, "" ) \
	ROM_LOAD( "82s126.4a", 0x20, 0x100, "" ) \
	ROM_REGION( 0x200, REGION_SOUND1, 0 ) \
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" ) \
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )

ROM_START( ponpoko )
	ROM_LAYOUT_PONPOKO
ROM_END

ROM_START( alibaba )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "6e", 0x0, 0x1000, "" )
	ROM_LOAD( "6f", 0x1000, 0x1000, "" )
	ROM_LOAD( "6h", 0x2000, 0x1000, "" )
	ROM_LOAD( "6k", 0x3000, 0x1000, "" )
	ROM_LOAD( "6l", 0x8000, 0x1000, "" )
	ROM_LOAD( "6m", 0xa000, 0x800, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "5e", 0x0, 0x800, "" )
	ROM_LOAD( "5h", 0x800, 0x800, "" )
	ROM_LOAD( "5f", 0x1000, 0x800, "" )
	ROM_LOAD( "5k", 0x1800, 0x800, "" )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "82s123.e7", 0x0, 0x20, "" )
	ROM_LOAD( "82s129.a4", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" )
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )
	ROM_REGION( 0x1000, REGION_USER1, 0 )
	ROM_LOAD( "7.p6", 0x0, 0x1000, "" )
ROM_END

#define ROM_LAYOUT_BEASTF \
	ROM_REGION( 0x20000, REGION_CPU1, 0 ) \
	ROM_LOAD( "bf-u2.bin", 0x0, 0x2000, "" ) \
	ROM_LOAD( "bf-u3.bin", 0x2000, 0x2000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "beastf.5e", 0x0, 0x1000, "" ) \
	ROM_LOAD( "beastf.5f", 0x1000, 0x1000, "" ) \
	ROM_REGION( 0x120, REGION_PROMS, 0 ) \
	ROM_LOAD( "glob.7f", 0x0, 0x20, "" ) \
	ROM_LOAD( "glob.4a", 0x20, 0x100, "" ) \
	ROM_REGION( 0x200, REGION_SOUND1, 0 ) \
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" ) \
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )

ROM_START( beastf )
	ROM_LAYOUT_BEASTF
ROM_END

#define ROM_LAYOUT_BWCASINO \
	ROM_REGION( 0x20000, REGION_CPU1, 0 ) \
	ROM_LOAD( "bwc_u2.bin", 0x0, 0x2000, "" ) \
	ROM_LOAD( "bwc_u3.bin", 0x2000, 0x2000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "bwc_5e.bin", 0x0, 0x1000, "" ) \
	ROM_RELOAD( 0x1000, 0x1000 ) \
	ROM_REGION( 0x120, REGION_PROMS, 0 ) \
	ROM_LOAD( "aca_7f.bin", 0x0, 0x20, "" ) \
	ROM_LOAD( "aca_4a.bin", 0x20, 0x100, "" ) \
	ROM_REGION( 0x200, REGION_SOUND1, 0 ) \
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" ) \
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )

ROM_START( bwcasino )
	ROM_LAYOUT_BWCASINO
ROM_END

ROM_START( bigbucks )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "p.rom", 0x0, 0x4000, "" )
	ROM_LOAD( "m.rom", 0x8000, 0x2000, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "5e.cpu", 0x0, 0x1000, "" )
	ROM_RELOAD( 0x1000, 0x1000 )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "82s123.7f", 0x0, 0x20, "" )
	ROM_LOAD( "82s126.4a", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" )
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )
	ROM_REGION( 0x60000, REGION_USER1, 0 )
	ROM_LOAD( "rom1.rom", 0x0, 0x8000, "" )
	ROM_LOAD( "rom2.rom", 0x8000, 0x8000, "" )
	ROM_LOAD( "rom3.rom", 0x10000, 0x8000, "" )
	ROM_LOAD( "rom4.rom", 0x18000, 0x8000, "" )
	ROM_LOAD( "rom5.rom", 0x20000, 0x8000, "" )
	ROM_LOAD( "rom6.rom", 0x28000, 0x8000, "" )
	ROM_LOAD( "rom7.rom", 0x30000, 0x8000, "" )
	ROM_LOAD( "rom8.rom", 0x38000, 0x8000, "" )
	ROM_LOAD( "rom9.rom", 0x40000, 0x8000, "" )
	ROM_LOAD( "rom10.rom", 0x48000, 0x8000, "" )
	ROM_LOAD( "rom11.rom", 0x50000, 0x8000, "" )
	ROM_LOAD( "rom12.rom", 0x58000, 0x8000, "" )
ROM_END

ROM_START( rocktrv2 )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "1.aux", 0x0, 0x4000, "" )
	ROM_LOAD( "2.aux", 0x6000, 0x2000, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "5e.cpu", 0x0, 0x1000, "" )
	ROM_RELOAD( 0x1000, 0x1000 )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "7f.cpu", 0x0, 0x20, "" )
	ROM_LOAD( "4a.cpu", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" )
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )
	ROM_REGION( 0x40000, REGION_USER1, 0 )
	ROM_LOAD( "3.aux", 0x0, 0x4000, "" )
	ROM_LOAD( "4.aux", 0x4000, 0x4000, "" )
	ROM_LOAD( "5.aux", 0x8000, 0x4000, "" )
	ROM_LOAD( "6.aux", 0xc000, 0x4000, "" )
	ROM_LOAD( "7.aux", 0x10000, 0x4000, "" )
	ROM_LOAD( "8.aux", 0x14000, 0x4000, "" )
	ROM_LOAD( "9.aux", 0x18000, 0x4000, "" )
	ROM_LOAD( "10.aux", 0x1c000, 0x4000, "" )
	ROM_LOAD( "11.aux", 0x20000, 0x4000, "" )
	ROM_LOAD( "12.aux", 0x24000, 0x4000, "$BD$" )
	ROM_LOAD( "13.aux", 0x28000, 0x4000, "" )
	ROM_LOAD( "14.aux", 0x2c000, 0x4000, "" )
	ROM_LOAD( "15.aux", 0x30000, 0x4000, "" )
	ROM_LOAD( "16.aux", 0x34000, 0x4000, "" )
	ROM_LOAD( "17.aux", 0x38000, 0x4000, "" )
	ROM_LOAD( "18.aux", 0x3c000, 0x4000, "" )
ROM_END

ROM_START( mschamp )
	ROM_REGION( 0x20000, REGION_CPU1, 0 )
	ROM_LOAD( "pm4.bin", 0x10000, 0x10000, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "pm5.bin", 0x0, 0x800, "" )
	ROM_CONTINUE( 0x1000, 0x800 )
	ROM_CONTINUE( 0x800, 0x800 )
	ROM_CONTINUE( 0x1800, 0x800 )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "82s123.7f", 0x0, 0x20, "" )
	ROM_LOAD( "82s126.4a", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" )
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )
ROM_END

ROM_START( crush4 )
	ROM_REGION( 0x20000, REGION_CPU1, 0 )
	ROM_LOAD( "crtwt.2", 0x10000, 0x10000, "" )
	ROM_REGION( 0x4000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "crtwt.1", 0x0, 0x800, "" )
	ROM_CONTINUE( 0x1000, 0x800 )
	ROM_CONTINUE( 0x800, 0x800 )
	ROM_CONTINUE( 0x1800, 0x800 )
	ROM_CONTINUE( 0x2000, 0x800 )
	ROM_CONTINUE( 0x3000, 0x800 )
	ROM_CONTINUE( 0x2800, 0x800 )
	ROM_CONTINUE( 0x3800, 0x800 )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "82s123.7f", 0x0, 0x20, "" )
	ROM_LOAD( "82s129.bin", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "82s126.1m", 0x0, 0x100, "" )
	ROM_LOAD( "82s126.3m", 0x100, 0x100, "" )
ROM_END

ROM_START( dremshpr )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "red_1.50", 0x0, 0x1000, "" )
	ROM_LOAD( "red_2.51", 0x1000, 0x1000, "" )
	ROM_LOAD( "red_3.52", 0x2000, 0x1000, "" )
	ROM_LOAD( "red_4.53", 0x3000, 0x1000, "" )
	ROM_LOAD( "red_5.39", 0x8000, 0x1000, "" )
	ROM_LOAD( "red_6.40", 0x9000, 0x1000, "" )
	ROM_LOAD( "red_7.41", 0xa000, 0x1000, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "red-20.18", 0x0, 0x1000, "" )
	ROM_LOAD( "red-21.19", 0x1000, 0x1000, "" )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "6331-1.6", 0x0, 0x20, "" )
	ROM_LOAD( "6301-1.37", 0x20, 0x100, "" )
ROM_END

#define ROM_LAYOUT_VANVAN \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( "van-1.50", 0x0, 0x1000, "" ) \
	ROM_LOAD( "van-2.51", 0x1000, 0x1000, "" ) \
	ROM_LOAD( "van-3.52", 0x2000, 0x1000, "" ) \
	ROM_LOAD( "van-4.53", 0x3000, 0x1000, "" ) \
	ROM_LOAD( "van-5.39", 0x8000, 0x1000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "van-20.18", 0x0, 0x1000, "" ) \
	ROM_LOAD( "van-21.19", 0x1000, 0x1000, "" ) \
	ROM_REGION( 0x120, REGION_PROMS, 0 ) \
	ROM_LOAD( "6331-1.6", 0x0, 0x20, "" ) \
	ROM_LOAD( "6301-1.37", 0x20, 0x100, "" )

ROM_START( vanvan )
	ROM_LAYOUT_VANVAN
ROM_END

ROM_START( crushs )
	ROM_REGION( 0x20000, REGION_CPU1, 0 )
	ROM_LOAD( "11105-0.0j", 0x0, 0x1000, "" )
	ROM_LOAD( "11105-1.1j", 0x1000, 0x1000, "" )
	ROM_LOAD( "11105-2.2j", 0x2000, 0x1000, "" )
	ROM_LOAD( "11105-3.3j", 0x3000, 0x1000, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "11105-4.4j", 0x0, 0x1000, "" )
	ROM_LOAD( "11105-5.5j", 0x1000, 0x1000, "" )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD( "74s288.8a", 0x0, 0x20, "" )
	ROM_LOAD( "24s10.6b", 0x20, 0x100, "" )
ROM_END

// Sets whose files the list of another layout names: the same files at the same places,
// each set with a ROM list of its own.
ROM_START( puckmanf )
	ROM_LAYOUT_PUCKMAN
ROM_END

ROM_START( puckmanh )
	ROM_LAYOUT_MBRUSH
ROM_END

ROM_START( pacman )
	ROM_LAYOUT_PUCKMAN
ROM_END

ROM_START( pacmanf )
	ROM_LAYOUT_PUCKMAN
ROM_END

ROM_START( puckmod )
	ROM_LAYOUT_PUCKMAN
ROM_END

ROM_START( pacmod )
	ROM_LAYOUT_PUCKMAN
ROM_END

ROM_START( newpuc2 )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( newpuc2b )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( newpuckx )
	ROM_LAYOUT_PUCKMAN
ROM_END

ROM_START( pacheart )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( hangly )
	ROM_LAYOUT_PUCKMAN
ROM_END

ROM_START( hangly3 )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( piranhah )
	ROM_LAYOUT_MBRUSH
ROM_END

ROM_START( ctrpllrp )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( joyman )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( pacplus )
	ROM_LAYOUT_SHOOTBUL
ROM_END

ROM_START( crush2 )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( crush3 )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( crushbl )
	ROM_LAYOUT_CRUSH
ROM_END

ROM_START( maketrax )
	ROM_LAYOUT_CRUSH
ROM_END

ROM_START( maketrxb )
	ROM_LAYOUT_CRUSH
ROM_END

ROM_START( korosuke )
	ROM_LAYOUT_CRUSH
ROM_END

ROM_START( paintrlr )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( eyes )
	ROM_LAYOUT_SHOOTBUL
ROM_END

ROM_START( eyes2 )
	ROM_LAYOUT_SHOOTBUL
ROM_END

ROM_START( mrtnt )
	ROM_LAYOUT_SHOOTBUL
ROM_END

ROM_START( gorkans )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( jumpshot )
	ROM_LAYOUT_SHOOTBUL
ROM_END

ROM_START( jumpshtp )
	ROM_LAYOUT_SHOOTBUL
ROM_END

ROM_START( mspacmnf )
	ROM_LAYOUT_MSPACMAN
ROM_END

ROM_START( mspacmat )
	ROM_LAYOUT_MSPACMAN
ROM_END

ROM_START( mspacmab )
	ROM_LAYOUT_LIZWIZ
ROM_END

ROM_START( mspacmbe )
	ROM_LAYOUT_LIZWIZ
ROM_END

ROM_START( mspacpls )
	ROM_LAYOUT_LIZWIZ
ROM_END

ROM_START( ponpokov )
	ROM_LAYOUT_PONPOKO
ROM_END

ROM_START( piranha )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( piranhao )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( abscam )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( nmouseb )
	ROM_LAYOUT_NMOUSE
ROM_END

ROM_START( theglobp )
	ROM_LAYOUT_BEASTF
ROM_END

ROM_START( sprglobp )
	ROM_LAYOUT_BEASTF
ROM_END

ROM_START( acitya )
	ROM_LAYOUT_BWCASINO
ROM_END

ROM_START( vanvank )
	ROM_LAYOUT_VANVAN
ROM_END

ROM_START( vanvanb )
	ROM_LAYOUT_VANVAN
ROM_END


GAME( 1980, puckman, 0, pacman, pacman, 0, DRIVER_ROT90, "Namco", "PuckMan (Japan set 1, Probably Bootleg)", DRIVER_SAVE_SUPPORTED )
GAME( 1980, puckmana, puckman, pacman, pacman, 0, DRIVER_ROT90, "Namco", "PuckMan (Japan set 2)", DRIVER_SAVE_SUPPORTED )
GAME( 1980, puckmanf, puckman, pacman, pacman, 0, DRIVER_ROT90, "Namco", "PuckMan (Japan set 1 with speedup hack)", DRIVER_SAVE_SUPPORTED )
GAME( 1980, puckmanh, puckman, pacman, pacman, 0, DRIVER_ROT90, "hack", "Puckman (Falcom?)", DRIVER_SAVE_SUPPORTED )
GAME( 1980, pacman, puckman, pacman, pacman, 0, DRIVER_ROT90, "[Namco] (Midway license)", "Pac-Man (Midway)", DRIVER_SAVE_SUPPORTED )
GAME( 1980, pacmanf, puckman, pacman, pacman, 0, DRIVER_ROT90, "[Namco] (Midway license)", "Pac-Man (Midway, with speedup hack)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, puckmod, puckman, pacman, pacman, 0, DRIVER_ROT90, "Namco", "PuckMan (Japan set 3)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, pacmod, puckman, pacman, pacman, 0, DRIVER_ROT90, "[Namco] (Midway license)", "Pac-Man (Midway, harder)", DRIVER_SAVE_SUPPORTED )
GAME( 1980, newpuc2, puckman, pacman, pacman, 0, DRIVER_ROT90, "hack", "Newpuc2", DRIVER_SAVE_SUPPORTED )
GAME( 1980, newpuc2b, puckman, pacman, pacman, 0, DRIVER_ROT90, "hack", "Newpuc2 (set 2)", DRIVER_SAVE_SUPPORTED )
GAME( 1980, newpuckx, puckman, pacman, pacman, 0, DRIVER_ROT90, "hack", "New Puck-X", DRIVER_SAVE_SUPPORTED )
GAME( 1981, pacheart, puckman, pacman, pacman, 0, DRIVER_ROT90, "hack", "Pac-Man (Hearts)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, hangly, puckman, pacman, pacman, 0, DRIVER_ROT90, "hack", "Hangly-Man (set 1)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, hangly2, puckman, pacman, pacman, 0, DRIVER_ROT90, "hack", "Hangly-Man (set 2)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, hangly3, puckman, pacman, pacman, 0, DRIVER_ROT90, "hack", "Hangly-Man (set 3)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, piranhah, puckman, pacman, mspacman, 0, DRIVER_ROT90, "hack", "Piranha (hack)", DRIVER_SAVE_SUPPORTED )
GAME( 1982, ctrpllrp, puckman, pacman, pacman, 0, DRIVER_ROT90, "hack", "Caterpillar Pacman Hack", DRIVER_SAVE_SUPPORTED )
GAME( 1982, joyman, puckman, pacman, pacman, 0, DRIVER_ROT90, "hack", "Joyman", DRIVER_SAVE_SUPPORTED )
GAME( 1982, pacplus, 0, pacman, pacman, 0, DRIVER_ROT90, "[Namco] (Midway license)", "Pac-Man Plus", DRIVER_SAVE_SUPPORTED )
GAME( 1981, crush, 0, pacman, maketrax, 0, DRIVER_ROT90, "Kural Samno Electric", "Crush Roller (Kural Samno)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, crush2, crush, pacman, maketrax, 0, DRIVER_ROT90, "Kural Esco Electric", "Crush Roller (Kural Esco - bootleg?)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, crush3, crush, pacman, maketrax, 0, DRIVER_ROT90, "Kural Electric", "Crush Roller (Kural - bootleg?)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, crushbl, crush, pacman, maketrax, 0, DRIVER_ROT90, "bootleg", "Crush Roller (bootleg)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, maketrax, crush, pacman, maketrax, 0, DRIVER_ROT270, "[Kural] (Williams license)", "Make Trax (set 1)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, maketrxb, crush, pacman, maketrax, 0, DRIVER_ROT270, "[Kural] (Williams license)", "Make Trax (set 2)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, korosuke, crush, pacman, korosuke, 0, DRIVER_ROT90, "Kural Electric", "Korosuke Roller", DRIVER_SAVE_SUPPORTED )
GAME( 1981, mbrush, crush, pacman, mbrush, 0, DRIVER_ROT90, "bootleg", "Magic Brush", DRIVER_SAVE_SUPPORTED )
GAME( 1981, paintrlr, crush, pacman, paintrlr, 0, DRIVER_ROT90, "bootleg", "Paint Roller", DRIVER_SAVE_SUPPORTED )
GAME( 1982, eyes, 0, pacman, eyes, 0, DRIVER_ROT90, "Digitrex Techstar (Rock-ola license)", "Eyes (Digitrex Techstar)", DRIVER_SAVE_SUPPORTED )
GAME( 1982, eyes2, eyes, pacman, eyes, 0, DRIVER_ROT90, "Techstar (Rock-ola license)", "Eyes (Techstar)", DRIVER_SAVE_SUPPORTED )
GAME( 1982, eyeszac, eyes, pacman, eyes, 0, DRIVER_ROT90, "Zaccaria / bootleg", "Eyes (Zaccaria)", DRIVER_SAVE_SUPPORTED )
GAME( 1983, mrtnt, 0, pacman, mrtnt, 0, DRIVER_ROT90, "Telko", "Mr. TNT", DRIVER_SAVE_SUPPORTED )
GAME( 1983, gorkans, mrtnt, pacman, mrtnt, 0, DRIVER_ROT90, "Techstar", "Gorkans", DRIVER_SAVE_SUPPORTED )
GAME( 1983, eggor, 0, pacman, mrtnt, 0, DRIVER_ROT90, "Telko", "Eggor", DRIVER_SOUND_IMPERFECT | DRIVER_WRONG_COLORS | DRIVER_SAVE_SUPPORTED )
GAME( 1985, jumpshot, 0, pacman, jumpshot, 0, DRIVER_ROT90, "Bally Midway", "Jump Shot", DRIVER_SAVE_SUPPORTED )
GAME( 1985, jumpshtp, jumpshot, pacman, jumpshtp, 0, DRIVER_ROT90, "Bally Midway", "Jump Shot Engineering Sample", DRIVER_SAVE_SUPPORTED )
GAME( 1985, shootbul, 0, pacman, shootbul, 0, DRIVER_ROT90, "Bally Midway", "Shoot the Bull", DRIVER_SAVE_SUPPORTED )
GAME( 1983, sprglbpg, suprglob, pacman, theglobp, 0, DRIVER_ROT90, "Bootleg", "Super Glob (Pac-Man hardware) German", DRIVER_SAVE_SUPPORTED )
GAME( 198?, cannonbp, 0, pacman, cannonbp, cannonbp, DRIVER_ROT90, "Novomatic", "Cannon Ball (Pacman Hardware)", DRIVER_WRONG_COLORS | DRIVER_SAVE_SUPPORTED )
GAME( 1981, mspacman, 0, mspacman, mspacman, 0, DRIVER_ROT90, "Midway", "Ms. Pac-Man", DRIVER_SAVE_SUPPORTED )
GAME( 1981, mspacmnf, mspacman, mspacman, mspacman, 0, DRIVER_ROT90, "Midway", "Ms. Pac-Man (with speedup hack)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, mspacmat, mspacman, mspacman, mspacman, 0, DRIVER_ROT90, "hack", "Ms. Pac Attack", DRIVER_SAVE_SUPPORTED )
GAME( 1981, mspacmab, mspacman, woodpek, mspacman, 0, DRIVER_ROT90, "bootleg", "Ms. Pac-Man (bootleg)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, mspacmbe, mspacman, woodpek, mspacman, 0, DRIVER_ROT90, "bootleg", "Ms. Pac-Man (bootleg, encrypted)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, pacgal, mspacman, woodpek, mspacman, 0, DRIVER_ROT90, "hack", "Pac-Gal", DRIVER_SAVE_SUPPORTED )
GAME( 1981, mspacpls, mspacman, woodpek, mspacpls, 0, DRIVER_ROT90, "hack", "Ms. Pac-Man Plus", DRIVER_SAVE_SUPPORTED )
GAME( 1981, woodpek, 0, woodpek, woodpek, 0, DRIVER_ROT90, "Amenip (Palcom Queen River)", "Woodpecker (set 1)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, woodpeka, woodpek, woodpek, woodpek, 0, DRIVER_ROT90, "Amenip", "Woodpecker (set 2)", DRIVER_NOT_WORKING | DRIVER_SAVE_SUPPORTED )
GAME( 1982, ponpoko, 0, woodpek, ponpoko, ponpoko, DRIVER_ROT0, "Sigma Enterprises Inc.", "Ponpoko", DRIVER_SAVE_SUPPORTED )
GAME( 1982, ponpokov, ponpoko, woodpek, ponpoko, ponpoko, DRIVER_ROT0, "Sigma Enterprises Inc. (Venture Line license)", "Ponpoko (Venture Line)", DRIVER_SAVE_SUPPORTED )
GAME( 1985, lizwiz, 0, woodpek, lizwiz, 0, DRIVER_ROT90, "Techstar (Sunn license)", "Lizard Wizard", DRIVER_SAVE_SUPPORTED )
GAME( 1982, alibaba, 0, alibaba, alibaba, 0, DRIVER_ROT90, "Sega", "Ali Baba and 40 Thieves", DRIVER_SAVE_SUPPORTED )
GAME( 1981, piranha, puckman, piranha, mspacman, 0, DRIVER_ROT90, "GL (US Billiards License)", "Piranha", DRIVER_SAVE_SUPPORTED )
GAME( 1981, piranhao, puckman, piranha, mspacman, 0, DRIVER_ROT90, "GL (US Billiards License)", "Piranha (older)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, abscam, puckman, piranha, mspacman, 0, DRIVER_ROT90, "GL (US Billiards License)", "Abscam", DRIVER_SAVE_SUPPORTED )
GAME( 1981, nmouse, 0, nmouse, nmouse, 0, DRIVER_ROT90, "Amenip (Palcom Queen River)", "Naughty Mouse (set 1)", DRIVER_SAVE_SUPPORTED )
GAME( 1981, nmouseb, nmouse, nmouse, nmouse, 0, DRIVER_ROT90, "Amenip Nova Games Ltd.", "Naughty Mouse (set 2)", DRIVER_SAVE_SUPPORTED )
GAME( 1983, theglobp, suprglob, theglobp, theglobp, 0, DRIVER_ROT90, "Epos Corporation", "The Glob (Pac-Man hardware)", DRIVER_SAVE_SUPPORTED )
GAME( 1983, sprglobp, suprglob, theglobp, theglobp, 0, DRIVER_ROT90, "Epos Corporation", "Super Glob (Pac-Man hardware)", DRIVER_SAVE_SUPPORTED )
GAME( 1984, beastf, suprglob, theglobp, theglobp, 0, DRIVER_ROT90, "Epos Corporation", "Beastie Feastie", DRIVER_SAVE_SUPPORTED )
GAME( 1983, bwcasino, 0, acitya, bwcasino, 0, DRIVER_ROT90, "Epos Corporation", "Boardwalk Casino", DRIVER_SAVE_SUPPORTED )
GAME( 1983, acitya, bwcasino, acitya, acitya, 0, DRIVER_ROT90, "Epos Corporation", "Atlantic City Action", DRIVER_SAVE_SUPPORTED )
GAME( 1986, bigbucks, 0, bigbucks, bigbucks, 0, DRIVER_ROT90, "Dynasoft Inc.", "Big Bucks", DRIVER_SAVE_SUPPORTED )
GAME( 1986, rocktrv2, 0, rocktrv2, rocktrv2, rocktrv2, DRIVER_ROT90, "Triumph Software Inc.", "MTV Rock-N-Roll Trivia (Part 2)", DRIVER_SAVE_SUPPORTED )
GAME( 1995, mschamp, mspacman, mschamp, mschamp, 0, DRIVER_ROT90, "hack", "Ms. Pacman Champion Edition / Super Zola Pac Gal", DRIVER_SAVE_SUPPORTED )
GAME( 19??, crush4, crush, crush4, crush4, 0, DRIVER_ROT90, "Kural TWT", "Crush Roller (Kural TWT)", DRIVER_SAVE_SUPPORTED )
GAME( 1982, dremshpr, 0, dremshpr, dremshpr, 0, DRIVER_ROT270, "Sanritsu", "Dream Shopper", DRIVER_SAVE_SUPPORTED )
GAME( 1983, vanvan, 0, vanvan, vanvan, 0, DRIVER_ROT270, "Sanritsu", "Van-Van Car", DRIVER_SAVE_SUPPORTED )
GAME( 1983, vanvank, vanvan, vanvan, vanvank, 0, DRIVER_ROT270, "Karateco", "Van-Van Car (Karateco)", DRIVER_SAVE_SUPPORTED )
GAME( 1983, vanvanb, vanvan, vanvan, vanvank, 0, DRIVER_ROT270, "Karateco", "Van-Van Car (set 3)", DRIVER_SAVE_SUPPORTED )
GAME( 19??, crushs, crush, crushs, crushs, 0, DRIVER_ROT90, "[Kural] (Sidam bootleg)", "Crush Roller (Sidam bootleg)", DRIVER_SAVE_SUPPORTED )
