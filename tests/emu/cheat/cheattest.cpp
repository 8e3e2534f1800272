#include "cheattest.h"

#include "clifront.h"
#include "config.h"
#include "inptport.h"
#include "input.h"
#include "kivo.h"
#include "render.h"
#include "timer.h"
#include "ui.h"
#include "uitext.h"

namespace {

int32_t key_state(void *device_internal, void *item_internal)
{
	(void)device_internal;
	return *static_cast<int32_t *>(item_internal);
}

} // namespace

uint32_t action_type(int location, int param, int length_code, int operation, int delay_type, int delay)
{
	return (uint32_t(location) << 29) | (uint32_t(param) << 24) | (uint32_t(length_code) << 20) | (uint32_t(operation >> 2) << 19)
	       | (uint32_t(operation & 3) << 3) | (uint32_t(delay) << 5) | (uint32_t(delay_type) << 1);
}

void CheatTest::SetUp()
{
	temp_folder_test::SetUp();
	opts = options_alloc();
	ASSERT_TRUE(options_add_definitions(opts, kivo_core_options));
	options_put_string(opts, "cheat_file", dat().c_str(), OPTION_PRIORITY_CMDLINE);
	machine_set_core_options(opts);
}

void CheatTest::TearDown()
{
	stop();
	m.reset();
	machine_set_core_options(nullptr);
	options_release(opts);
	temp_folder_test::TearDown();
}

flat_machine &CheatTest::make(int cputype, int cpucount)
{
	m = std::make_unique<flat_machine>(cputype, cpucount);
	return *m;
}

wide_machine &CheatTest::make_wide(int cputype)
{
	auto wide = std::make_unique<wide_machine>(std::initializer_list<int>{ cputype });
	wide_machine &ref = *wide;
	m = std::move(wide);
	return ref;
}

void CheatTest::set_option(const char *name, const std::string &value)
{
	options_put_string(opts, name, value.c_str(), OPTION_PRIORITY_CMDLINE);
}

void CheatTest::start_cheats()
{
	if (!m)
		make();
	m->driver.name = "testgame";
	m->driver.rom = roms;
	if (with_screen)
		m->config.screen[0].tag = "main";
	m->start();

	// the engine and the keyboard join while the machine initialises
	m->priv.phase = MACHINE_PHASE_INIT;
	input_init(&m->machine);
	config_start(&m->machine);
	// the interface the engine draws its menus and pop-ups with, on the render system
	render_startup(&m->machine);
	ui_setup(&m->machine);
	input_port_init(&m->machine, nullptr);
	input_device *keyboard = input_device_add(DEVICE_CLASS_KEYBOARD, "Keyboard", nullptr);
	for (uint32_t id = ITEM_ID_A; id <= ITEM_ID_CANCEL; id++)
		input_device_item_add(keyboard, "key", &keys[id], input_item_id(id), key_state);
	cheat_init(&m->machine);
	m->priv.phase = MACHINE_PHASE_RUNNING;
	m_start = timer_get_time();
	m_frames = 0;
}

void CheatTest::stop()
{
	if (m)
		m->stop();
}

void CheatTest::frames(int count)
{
	m_frames += count;
	attoseconds_t period = m->machine.screens[0].refresh;
	attotime until = attotime_add_attoseconds(m_start, 0);
	for (int i = 0; i < m_frames; i++)
		until = attotime_add_attoseconds(until, period);
	m->test_machine::run_until(attotime_add_attoseconds(until, period / 2));
}

void CheatTest::press_type(uint32_t type, bool down)
{
	const input_seq *seq = input_type_seq(type, 0, SEQ_TYPE_STANDARD);
	ASSERT_NE(seq->code[0], INPUT_CODE_INVALID);
	press(input_item_id(INPUT_CODE_ITEMID(seq->code[0])), down);
}
