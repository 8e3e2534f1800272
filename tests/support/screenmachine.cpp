#include "screenmachine.h"

#include "config.h"
#include "kivo.h"
#include "mconfig.h"
#include "emupal.h"
#include "render.h"

int sdlvideo_start(running_machine *machine, options *opts);

void start_screen_machine(test_machine &tm, int32_t width, int32_t height)
{
	screen_config &screen = tm.config.screen[0];
	screen.tag = "main";
	screen.defstate.width = width;
	screen.defstate.height = height;
	screen.defstate.visarea = { 0, width - 1, 0, height - 1 };
	screen.xscale = screen.yscale = 1.0f;
	tm.machine.screens[0] = screen.defstate;
	tm.config.total_colors = 256;
	tm.start_core();
	tm.machine.short_name = const_cast<char *>("testgame");
	tm.machine.palette_object = palette_alloc(256, 1);
	for (uint32_t i = 0; i < 256; i++)
		palette_entry_set_color(tm.machine.palette_object, i, MAKE_RGB(uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)));
	config_start(&tm.machine);
	render_startup(&tm.machine);
}

int start_host_video(test_machine &tm, options *opts)
{
	tm.priv.phase = MACHINE_PHASE_INIT;
	int result = sdlvideo_start(&tm.machine, opts);
	tm.priv.phase = MACHINE_PHASE_RUNNING;
	return result;
}

void stop_screen_machine(test_machine &tm)
{
	tm.stop();
	if (tm.machine.palette_object != nullptr)
	{
		palette_deref(tm.machine.palette_object);
		tm.machine.palette_object = nullptr;
	}
}
