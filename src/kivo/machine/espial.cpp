// The Orca boards' shared logic: see machine/espial.h.
#include "machine/espial.h"

#include <cstring>

#include "audio/generic.h"
#include "cpuexec.h"
#include "cpuint.h"
#include "kivo.h"
#include "machine/generic.h"
#include "sound/ay8910.h"
#include "timer.h"
#include "utilpal.h"

// 1 while the sound CPU takes its NMIs.
static uint8_t orca_sound_nmi_enable;

void orca_set_color(running_machine *machine, uint32_t n, uint8_t r, uint8_t g, uint8_t b)
{
	palette_entry_set_color(machine->palette_object, n, MAKE_RGB(r, g, b));
}

void orca_add_screen(machine_config *config, int width, int height, rectangle visarea, int vblank_usec)
{
	config->video_attributes = VIDEO_TYPE_RASTER;
	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = width;
	screen->defstate.height = height;
	screen->defstate.visarea = visarea;
	screen->defstate.refresh = ATTOS_PER_SECOND / 60;
	screen->defstate.vblank = attoseconds_t(vblank_usec) * (ATTOS_PER_SECOND / 1000000);
	screen->defstate.oldstyle_vblank_supplied = 1;
}

sound_config *orca_add_ay8910(machine_config *config, const char *tag, uint32_t clock, float gain, const void *chip_config)
{
	bool has_speaker = false;
	for (const speaker_config &speaker : config->speaker)
		has_speaker |= speaker.tag != nullptr && strcmp(speaker.tag, "mono") == 0;
	if (!has_speaker)
		machine_config_add_speaker(config, "mono", 0.0f, 0.0f, 1.0f);
	sound_config *sound = machine_config_add_sound(config, tag, SOUND_AY8910, clock);
	sound->chip_config = chip_config;
	sound->routes[sound->route_count++] = { -1, "mono", gain };
	return sound;
}

void palette_init_espial(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	(void)colortable;
	if (color_prom == nullptr)
		return;
	const uint32_t count = machine->config->total_colors;
	for (uint32_t i = 0; i < count; i++)
	{
		const uint8_t a = color_prom[i], b = color_prom[i + count];
		orca_set_color(machine, i, orca_gun(a, a >> 1, a >> 2), orca_gun(a >> 3, b, b >> 1), orca_gun(0, b >> 2, b >> 3));
	}
}

static void interrupt_disable(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)ptr;
	(void)param;
	cpu_interrupt_enable(0, 0);
}

void machine_reset_espial(running_machine *machine)
{
	(void)machine;
	// the main CPU's interrupts go off as soon as the reset is complete
	timer_set_oneshot(ATTOTIME_ZERO, nullptr, 0, interrupt_disable, __FILE__, __LINE__, "interrupt_disable");
	orca_sound_nmi_enable = 0;
}

void orca_main_vblank_interrupt()
{
	if (cpu_getiloops() != 0)
		irq0_line_hold();
	else
		nmi_line_pulse();
}

void orca_sound_vblank_nmi()
{
	if (orca_sound_nmi_enable)
		nmi_line_pulse();
}

WRITE8_HANDLER(zodiac_master_soundlatch_w)
{
	soundlatch_w(offset, data);
	cpu_set_input_line(1, 0, LINE_HOLD);
}

// Bit 0 clear enables the main CPU's interrupts.
WRITE8_HANDLER(zodiac_master_interrupt_enable_w)
{
	interrupt_enable_w(offset, uint8_t(~data & 1));
}

WRITE8_HANDLER(espial_sound_nmi_enable_w)
{
	(void)offset;
	orca_sound_nmi_enable = data & 1;
}

ADDRESS_MAP_START( espial_sound_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x1fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x2000, 0x23ff) AM_READ(MRA8_RAM)
	AM_RANGE(0x6000, 0x6000) AM_READ(soundlatch_r)
ADDRESS_MAP_END

ADDRESS_MAP_START( espial_sound_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x1fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x2000, 0x23ff) AM_WRITE(MWA8_RAM)
	AM_RANGE(0x4000, 0x4000) AM_WRITE(espial_sound_nmi_enable_w)
	AM_RANGE(0x6000, 0x6000) AM_WRITE(soundlatch_w)
ADDRESS_MAP_END

ADDRESS_MAP_START( espial_sound_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_WRITE(AY8910_control_port_0_w)
	AM_RANGE(0x01, 0x01) AM_WRITE(AY8910_write_port_0_w)
ADDRESS_MAP_END

void orca_configure_sound_cpu(cpu_config *cpu, int nmis_per_frame)
{
	cpu->address_map[ORCA_MAP_READ] = construct_map_espial_sound_readmem;
	cpu->address_map[ORCA_MAP_WRITE] = construct_map_espial_sound_writemem;
	cpu->address_map[ORCA_MAP_IO_READ] = nullptr;
	cpu->address_map[ORCA_MAP_IO_WRITE] = construct_map_espial_sound_writeport;
	cpu->vblank_interrupt = orca_sound_vblank_nmi;
	cpu->vblank_interrupts_per_frame = uint32_t(nmis_per_frame);
}
