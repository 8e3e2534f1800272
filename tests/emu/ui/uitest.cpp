// The test games of the user interface's tests and their run fixture.
#include "uitest.h"

#include <cstdarg>
#include <cstdio>

#include <zlib.h>

#include "clifront.h"
#include "drawgfx.h"
#include "fileio.h"
#include "machine/generic.h"
#include "tilemap.h"
#include "utilpal.h"
#include "cpuintrf.h"
#include "inptport.h"
#include "mconfig.h"
#include "primdump.h"
#include "render.h"
#include "rendersw.h"
#include "romload.h"
#include "sndintrf.h"
#include "validity.h"

UiRunTest *current_ui_test;

namespace {

void capture(void *param, const char *format, va_list argptr)
{
	char buffer[4096];
	vsnprintf(buffer, sizeof(buffer), format, argptr);
	static_cast<std::string *>(param)->append(buffer);
}

void test_init(running_machine *machine)
{
	if (current_ui_test != nullptr)
		current_ui_test->game_init(machine);
}

void add_screen(machine_config *config)
{
	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_RGB32;
	screen->defstate.width = 256;
	screen->defstate.height = 256;
	screen->defstate.visarea = { 0, 255, 16, 239 };
	screen->defstate.refresh = ATTOS_PER_SECOND / 60;
}

void construct_test(machine_config *config)
{
	config->video_attributes = VIDEO_TYPE_RASTER;
	add_screen(config);
}

// Two equal Z80s, a slower one, two sound chips without clocks and a third with one.
void construct_info(machine_config *config)
{
	construct_test(config);
	machine_config_add_cpu(config, "main", CPU_Z80, 3072000);
	machine_config_add_cpu(config, "sub", CPU_Z80, 3072000);
	machine_config_add_cpu(config, "audio", CPU_Z80, 400000);
	machine_config_add_sound(config, "dac1", SOUND_DAC, 0);
	machine_config_add_sound(config, "dac2", SOUND_DAC, 0);
}

// A graphics game: eight colours, sixteen 8 x 8 one-bit tiles and a 4 x 4 tilemap of them.
const gfx_layout tile_layout = { 8, 8, 16, 1, { 0 }, { 0, 1, 2, 3, 4, 5, 6, 7 }, { 0, 8, 16, 24, 32, 40, 48, 56 }, 64, nullptr, nullptr };
const gfx_decode_entry tile_decode[] = {
	{ REGION_GFX1, 0, &tile_layout, 0, 4, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 },
};

void gfx_palette_init(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	(void)colortable;
	(void)color_prom;
	for (uint32_t pen = 0; pen < 8; pen++)
		palette_entry_set_color(machine->palette_object, pen, MAKE_RGB((pen & 4) ? 0xff : 0, (pen & 2) ? 0xff : 0, (pen & 1) ? 0xff : 0));
}

void gfx_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t memory_index, void *user_data)
{
	(void)user_data;
	tile_info_set_gfx(tileinfo, machine->gfx[0], memory_index & 15, memory_index & 3, 0);
}

void gfx_video_start(running_machine *machine)
{
	(void)machine;
	tilemap_create(gfx_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 4, 4);
}

uint32_t gfx_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)machine;
	(void)screen;
	bitmap_fill(dest, cliprect, 0);
	return 0;
}

// Tile n holds its number's bits as a diagonal and a border in its top row.
void gfx_init(running_machine *machine)
{
	uint8_t *tiles = memory_region_base(REGION_GFX1);
	for (int tile = 0; tile < 16; tile++)
		for (int row = 0; row < 8; row++)
			tiles[tile * 8 + row] = uint8_t((row == 0) ? 0xff : ((0x80 >> row) | tile));
	test_init(machine);
}

void construct_gfx(machine_config *config)
{
	construct_test(config);
	config->total_colors = 8;
	config->palette_init = gfx_palette_init;
	config->gfx_decode = tile_decode;
	config->video_start = gfx_video_start;
	config->video_update = gfx_video_update;
}

// A game with memory cards of one byte.
void card_handler(running_machine *machine, fileio_file *file, int action)
{
	(void)machine;
	uint8_t byte = 0x42;
	if (action == MEMCARD_CREATE)
		fileio_write(file, &byte, 1);
	else if (action == MEMCARD_INSERT)
		fileio_read(file, &byte, 1);
}

void construct_card(machine_config *config)
{
	construct_test(config);
	config->memcard_handler = card_handler;
}

ROM_START(uigfx)
	ROM_REGION(0x80, REGION_GFX1, 0)
ROM_END

const rom_entry rom_none[] = {
	{ reinterpret_cast<const char *>(ROMENTRYTYPE_END), 0, 0, 0, nullptr }
};

ROM_START(uisela)
	ROM_REGION(0x100, REGION_USER1, 0)
	ROM_LOAD("uisela.bin", 0x0000, 0x100, "$ND$")
ROM_END

ROM_START(uiselb)
	ROM_REGION(0x100, REGION_USER1, 0)
	ROM_LOAD("uiselb.bin", 0x0000, 0x100, "$ND$")
ROM_END

INPUT_PORTS_START(none)
INPUT_PORTS_END

} // namespace

#define UI_GAME_INIT(NAME, PARENT, DESC, CONSTRUCT, INIT, ROM, FLAGS) \
	game_driver NAME##_driver = { "tests/emu/ui/uitest", PARENT, #NAME, DESC, "2007", "Test", CONSTRUCT, ipt_none, INIT, ROM, FLAGS };
#define UI_GAME(NAME, PARENT, DESC, CONSTRUCT, ROM, FLAGS) UI_GAME_INIT(NAME, PARENT, DESC, CONSTRUCT, test_init, ROM, FLAGS)

UI_GAME(uigame, "0", "UI Test Game", construct_test, rom_none, DRIVER_NO_SOUND)
UI_GAME(uiparent, "0", "UI Parent", construct_test, rom_none, DRIVER_NO_SOUND)
UI_GAME(uiclone1, "uiparent", "UI Clone 1", construct_test, rom_none, DRIVER_NO_SOUND | DRIVER_NOT_WORKING)
UI_GAME(uiclone2, "uiparent", "UI Clone 2", construct_test, rom_none, DRIVER_NO_SOUND)
UI_GAME(uiinfo, "0", "UI Info Game", construct_info, rom_none, 0)
UI_GAME(uisela, "0", "Alpha Select", construct_test, rom_uisela, DRIVER_NO_SOUND)
UI_GAME(uiselb, "0", "Beta Select", construct_test, rom_uiselb, DRIVER_NO_SOUND)
UI_GAME(uicard, "0", "UI Card Game", construct_card, rom_none, DRIVER_NO_SOUND)
UI_GAME_INIT(uigfx, "0", "UI Graphics Game", construct_gfx, gfx_init, rom_uigfx, DRIVER_NO_SOUND)

// This program's driver list.
const game_driver *const drivers[] = {
	&uigame_driver, &uiparent_driver, &uiclone1_driver, &uiclone2_driver, &uiinfo_driver, &uisela_driver, &uiselb_driver, &uigfx_driver, &uicard_driver, nullptr
};

void UiRunTest::SetUp()
{
	opts = core_options_create(nullptr);
	for (const char *option : { "inipath", "cfg_directory", "nvram_directory", "memcard_directory", "input_directory",
	                            "state_directory", "snapshot_directory", "ctrlrpath", "rompath" })
		options_put_string(opts, option, dir.file(option).c_str(), OPTION_PRIORITY_CMDLINE);
	set_option("throttle", "0");
	set_option("sound", "0");
	// the start-up screens are skipped, and a runaway test still ends
	set_option("seconds_to_run", "120");
	set_output_channel(OUTPUT_CHANNEL_ERROR, capture, &errors, &m_prev_error, &m_prev_error_param);
	current_ui_test = this;
}

void UiRunTest::TearDown()
{
	set_output_channel(OUTPUT_CHANNEL_ERROR, m_prev_error, m_prev_error_param, nullptr, nullptr);
	current_ui_test = nullptr;
	options_release(opts);
	fake_devices_clear();
}

void UiRunTest::set_option(const char *name, const char *value)
{
	options_put_string(opts, name, value, OPTION_PRIORITY_CMDLINE);
}

int UiRunTest::run(const game_driver *game, ui_script body, ui_init initbody)
{
	script = body;
	init = initbody;
	frame = 0;
	keyboard = nullptr;
	target = nullptr;
	if (game != nullptr)
	{
		EXPECT_EQ(validity_checks(game), 0) << errors;
		set_option("<UNADORNED0>", game->name);
	}
	int result = machine_run(opts);
	EXPECT_EQ(result, 0) << errors;
	script = nullptr;
	init = nullptr;
	keyboard = nullptr;
	target = nullptr;
	fake_devices_clear();
	return result;
}

void UiRunTest::game_init(running_machine *machine)
{
	add_frame_callback(machine, UiRunTest::on_frame);
	keyboard = fake_keyboard();
	if (make_target)
	{
		target = render_target_alloc(nullptr, 0);
		render_target_set_bounds(target, 640, 480, 1.0f);
		render_ui_target_set(target);
	}
	if (init)
		init(machine);
}

void UiRunTest::tap(input_item_id id)
{
	if (keyboard == nullptr)
		return;
	keyboard->state[id] = 1;
	tapped[id] = true;
}

bool UiRunTest::play(int frame, const std::vector<input_item_id> &keys)
{
	size_t index = size_t(frame - 1) / 2;
	if (index >= keys.size())
		return false;
	if ((frame - 1) % 2 == 0)
		tap(keys[index]);
	return true;
}

void UiRunTest::hold(input_item_id id, bool down)
{
	if (keyboard != nullptr)
		keyboard->state[id] = down ? 1 : 0;
}

std::string UiRunTest::dump_ui()
{
	return dump_primitives(render_target_get_primitives(target), target, {});
}

std::string UiRunTest::snapshot()
{
	const render_primitive_list *list = render_target_get_primitives(target);
	std::string text = dump_primitives(list, target, {});
	std::vector<uint32_t> pixels(640 * 480, 0);
	rgb888_draw_primitives(list->head, pixels.data(), 640, 480, 640);
	uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(pixels.data()), uInt(pixels.size() * 4));
	char line[64];
	snprintf(line, sizeof(line), "picture crc %08lx\n", crc);
	return text + line + "====\n";
}

void UiRunTest::on_frame(running_machine *machine)
{
	UiRunTest *test = current_ui_test;
	if (test == nullptr || test->keyboard == nullptr)
		return;
	if (!test->script_during_init && machine_get_phase(machine) != MACHINE_PHASE_RUNNING)
		return;
	for (int id = 0; id < int(ITEM_ID_COUNT); id++)
		if (test->tapped[id])
		{
			test->tapped[id] = false;
			test->keyboard->state[id] = 0;
		}
	test->frame++;
	if (!test->script || !test->script(machine, test->frame))
	{
		test->script = nullptr;
		schedule_exit(machine);
	}
}
