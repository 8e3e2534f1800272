// A hand-built machine for the tests of the core's timing modules, made of the run
// function's own steps.
#include "testmachine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cpuexec.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "memory.h"
#include "outputcapture.h"
#include "restrack.h"
#include "state.h"
#include "timer.h"

namespace {

test_machine *current_fixture;

} // namespace

test_machine::test_machine()
{
	memset(&config, 0, sizeof(config));
	driver = game_driver{};
	memset(&machine, 0, sizeof(machine));
	memset(&priv, 0, sizeof(priv));

	driver.source_file = "tests/support/testmachine";
	driver.parent = "0";
	driver.name = "testgame";
	driver.description = "Test machine";
	driver.flags = 0;

	machine.driver = &driver;
	machine.config = &config;
	machine.private_data = &priv;

	// a 60 Hz screen of 256 lines, 224 of them visible
	screen_state &screen = machine.screens[0];
	screen.width = 256;
	screen.height = 256;
	screen.visarea.min_x = 0;
	screen.visarea.max_x = 255;
	screen.visarea.min_y = 16;
	screen.visarea.max_y = 239;
	screen.refresh = ATTOS_PER_SECOND / 60;
	screen.vblank = 0;

	testcpu_attach();
}

test_machine::~test_machine()
{
	if (m_running)
	{
		try
		{
			test_machine::stop();
		}
		catch (...)
		{
		}
	}
	testcpu_detach();
}

cpu_config *test_machine::add_cpu(int type, uint32_t clock, const testcpu_config *core)
{
	for (cpu_config &cpu : config.cpu)
		if (cpu.type == 0)
		{
			cpu.type = uint32_t(type);
			cpu.clock = clock;
			cpu.core_config = core;
			cpu.tag = "cpu";
			return &cpu;
		}
	return nullptr;
}

uint8_t *test_machine::add_region(uint32_t type, uint32_t length)
{
	uint8_t *base = memory_region_alloc(&machine, type, length, 0);
	memset(base, 0, length);
	return base;
}

void test_machine::capture_log(running_machine *machine, const char *text)
{
	(void)machine;
	if (current_fixture != nullptr)
		current_fixture->log += text;
}

// The run function's soft reset, counted.
void test_machine::counted_soft_reset(running_machine *machine, void *ptr, int32_t param)
{
	soft_reset(machine, ptr, param);
	if (current_fixture != nullptr)
		current_fixture->m_soft_resets++;
}

void test_machine::start()
{
	start_core();
	start_cpus();
	first_reset();
}

void test_machine::start_core()
{
	current_fixture = this;
	set_output_channel(OUTPUT_CHANNEL_ERROR, capture_output, &errors, &m_prev_error_cb, &m_prev_error_param);

	m_running = true;
	machine_begin_init(&machine);
	add_logerror_callback(&machine, capture_log);
	if (frame_callback != nullptr)
		add_frame_callback(&machine, frame_callback);

	cpuintrf_startup(&machine);
	state_save_startup(&machine);
	state_save_set_registration(1);
	timer_system_init(&machine);
	priv.reset_timer = timer_alloc(counted_soft_reset, nullptr, __FILE__, __LINE__, "soft_reset");
}

void test_machine::start_cpus()
{
	memory_initialise(&machine);
	cpu_scheduler_init(&machine);
	input_lines_init(&machine);
}

void test_machine::first_reset()
{
	restrack_begin();
	counted_soft_reset(&machine, nullptr, 0);
}

void test_machine::stop()
{
	if (!m_running)
		return;
	m_running = false;

	priv.phase = MACHINE_PHASE_EXIT;
	restrack_end();
	machine_exit_sequence(&machine);
	// regions the tests add by hand have no ROM loader to free them
	for (int slot = 0; slot < MAX_MEMORY_REGIONS; slot++)
		memory_region_free(&machine, slot);

	current_machine = nullptr;
	set_output_channel(OUTPUT_CHANNEL_ERROR, m_prev_error_cb, m_prev_error_param, nullptr, nullptr);
	current_fixture = nullptr;
}

static void run_until_reached(running_machine *, void *, int32_t) {}

void test_machine::run_until(attotime until)
{
	// a timer at the time itself, so that no slice goes past it
	attotime now = timer_get_time();
	if (attotime_compare(until, now) > 0)
		timer_set_oneshot(attotime_sub(until, now), nullptr, 0, run_until_reached, __FILE__, __LINE__, "run_until_reached");
	while (attotime_compare(timer_get_time(), until) < 0)
		cpu_run_timeslice();
}
