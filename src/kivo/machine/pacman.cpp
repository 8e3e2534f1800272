// Pieces shared by the Pac-Man, Jr. Pac-Man and Pengo board configurations.
#include "machine/pacman.h"

#include "cpuint.h"
#include "kivo.h"
#include "sndintrf.h"
#include "sound/namco.h"
#include "video/pacman.h"

static const namco_wsg_config pacman_namco_interface = { 3, REGION_SOUND1, 0 };

// Raw video timing: a 6.144 MHz pixel clock, 384 x 264 pixels a frame.
static constexpr attoseconds_t PACMAN_PIXEL_TIME = ATTOS_PER_SECOND / 6144000;
static constexpr attoseconds_t PACMAN_REFRESH = PACMAN_PIXEL_TIME * 384 * 264;
static constexpr attoseconds_t PACMAN_VBLANK = (PACMAN_REFRESH / 264) * 40;
static_assert(PACMAN_REFRESH == 16499999999932416LL && PACMAN_VBLANK == 2499999999989760LL);

void pacman_add_raw_screen(machine_config *config)
{
	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = 384;
	screen->defstate.height = 264;
	screen->defstate.visarea = { 0, 287, 0, 223 };
	screen->defstate.refresh = PACMAN_REFRESH;
	screen->defstate.vblank = PACMAN_VBLANK;
	screen->defstate.oldstyle_vblank_supplied = 1;
}

void pacman_add_namco_sound(machine_config *config, const char *tag)
{
	machine_config_add_speaker(config, "mono", 0.0f, 0.0f, 1.0f);
	sound_config *sound = machine_config_add_sound(config, tag, SOUND_NAMCO, 96000);
	sound->chip_config = &pacman_namco_interface;
	sound->routes[sound->route_count++] = { -1, "mono", 1.0f };
}

void pacman_set_video(machine_config *config, const gfx_decode_entry *decode, machine_callback_func video_start)
{
	config->video_attributes = VIDEO_TYPE_RASTER;
	config->gfx_decode = decode;
	config->total_colors = 512;
	config->palette_init = palette_init_pacman;
	config->video_start = video_start;
	config->video_update = video_update_pacman;
}

WRITE8_HANDLER(pacman_interrupt_vector_w)
{
	(void)offset;
	cpu_set_input_line_vector(0, 0, data);
	cpu_set_input_line(0, 0, LINE_CLEAR);
}
