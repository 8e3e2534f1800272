// The CPU interface: per-type tables from the info functions, instances with separate
// contexts, context switching within a family, the accessor families and their checks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "cpuexec.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "kivo.h"
#include "memory.h"
#include "testcpu.h"
#include "testmachine.h"
#include "timer.h"

namespace {

const uint8_t busy_loop[] = { TOP_JMP, 0, 0 };
const testcpu_config busy = { busy_loop, sizeof(busy_loop), nullptr };

void set_a(int cpunum, int value)
{
	cpunum_set_info_int(cpunum, CPUINFO_INT_REGISTER + TESTCPU_A, value);
}

int64_t get_a(int cpunum)
{
	return cpunum_get_info_int(cpunum, CPUINFO_INT_REGISTER + TESTCPU_A);
}

TEST(CpuInterface, CpusOfOneFamilyKeepSeparateContexts)
{
	struct { int first, second; bool shared; } cases[] = {
		{ TESTCPU, TESTCPU, true },          // two CPUs of one core
		{ TESTCPU, TESTCPU_VARIANT, true },  // two types from one source file
		{ TESTCPU, TESTCPU_OTHER, false },   // two source files: two live states
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.second);
		test_machine tm;
		tm.add_cpu(c.first, 1000000, &busy);
		tm.add_cpu(c.second, 2000000, &busy);
		tm.start();

		set_a(0, 5);
		set_a(1, 9);
		EXPECT_EQ(cpunum_get_context_ptr(1), nullptr);
		EXPECT_EQ(cpunum_get_context_ptr(0) == nullptr, !c.shared);
		EXPECT_EQ(get_a(0), 5);
		EXPECT_EQ(cpunum_get_context_ptr(0), nullptr);
		EXPECT_EQ(cpunum_get_context_ptr(1) == nullptr, !c.shared);
		EXPECT_EQ(get_a(1), 9);

		// each instance was initialised with its own number and clock
		EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_REGISTER + TESTCPU_CPUNUM), 0);
		EXPECT_EQ(cpunum_get_info_int(1, CPUINFO_INT_REGISTER + TESTCPU_CPUNUM), 1);
		EXPECT_EQ(cpunum_get_info_int(1, CPUINFO_INT_REGISTER + TESTCPU_CLOCK), 2000000);

		// running both through the scheduler keeps them apart too
		timer_pulse(test_time(0, ATTOS_PER_SECOND / 1000), nullptr, 0, nullptr, __FILE__, __LINE__, "NULL");
		cpu_run_timeslice();
		EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_REGISTER + TESTCPU_LAST_REQUEST), 1000);
		EXPECT_EQ(cpunum_get_info_int(1, CPUINFO_INT_REGISTER + TESTCPU_LAST_REQUEST), 2000);
		EXPECT_EQ(get_a(0), 5);
		EXPECT_EQ(get_a(1), 9);
		tm.stop();
	}
}

TEST(CpuInterface, TypeWithoutACoreAnswersAsTheDummy)
{
	test_machine tm;
	tm.add_cpu(8, 1000000);
	tm.start();

	EXPECT_STREQ(cputype_get_info_string(8, CPUINFO_STR_NAME), "");
	EXPECT_STREQ(cputype_get_info_string(183, CPUINFO_STR_CORE_FAMILY), "no CPU");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_CORE_FILE), "src/emu/cpuintrf");
	EXPECT_EQ(cputype_get_info_int(8, CPUINFO_INT_CONTEXT_SIZE), 4);
	EXPECT_EQ(cputype_get_info_fct(8, CPUINFO_PTR_BURN), nullptr);

	// the dummy runs every cycle it is given
	timer_pulse(test_time(0, ATTOS_PER_SECOND / 1000), nullptr, 0, nullptr, __FILE__, __LINE__, "NULL");
	cpu_run_timeslice();
	EXPECT_EQ(cpunum_gettotalcycles(0), 1000u);
	EXPECT_EQ(attotime_compare(cpunum_get_localtime(0), timer_get_time()), 0);

	char text[16];
	uint8_t bytes[4] = { 0 };
	EXPECT_EQ(cpunum_dasm(0, text, 0, bytes, bytes), 1u);
	EXPECT_STREQ(text, "???");
}

TEST(CpuInterface, AttachedCoresAnswerThroughTheirInfoFunction)
{
	test_machine tm;
	tm.start_core();   // builds the type table with the test cores attached
	EXPECT_STREQ(cputype_get_info_string(TESTCPU, CPUINFO_STR_NAME), "TESTCPU");
	EXPECT_STREQ(cputype_get_info_string(TESTCPU_VARIANT, CPUINFO_STR_NAME), "TESTCPU-VARIANT");
	// the variant passes what it does not answer to its base core
	EXPECT_STREQ(cputype_get_info_string(TESTCPU_VARIANT, CPUINFO_STR_CORE_FILE), "tests/support/testcpu");
	EXPECT_EQ(cputype_get_info_int(TESTCPU_VARIANT, CPUINFO_INT_DEFAULT_IRQ_VECTOR), 0xff);
	// a text selector the core ignores gives the empty text
	EXPECT_STREQ(cputype_get_info_string(TESTCPU, CPUINFO_STR_REGISTER + 5), "");
}

TEST(CpuInterface, MachineWithEightCpusMakesEightInstances)
{
	test_machine tm;
	for (int i = 0; i < 8; i++)
		tm.add_cpu((i % 2) ? TESTCPU : TESTCPU_OTHER, 1000000, &busy);
	tm.start();
	EXPECT_EQ(cpu_gettotalcpu(), 8);
	for (int cpunum = 0; cpunum < 8; cpunum++)
		set_a(cpunum, 10 + cpunum);
	for (int cpunum = 0; cpunum < 8; cpunum++)
		EXPECT_EQ(get_a(cpunum), 10 + cpunum);

	int exits = testcpu_exit_count();
	tm.stop();
	EXPECT_EQ(testcpu_exit_count(), exits + 8);
}

TEST(CpuInterface, PhysicalProgramCounterFollowsTheAddressShift)
{
	test_machine tm;
	tm.add_cpu(TESTCPU, 1000000, &busy);
	tm.add_cpu(TESTCPU_VARIANT, 1000000, &busy);
	tm.start();

	for (int cpunum = 0; cpunum < 2; cpunum++)
		cpunum_set_info_int(cpunum, CPUINFO_INT_PC, 0x100);
	EXPECT_EQ(cpunum_get_physical_pc_byte(0), 0x100u);
	EXPECT_EQ(cpunum_get_physical_pc_byte(1), 0x400u);
	cpuintrf_push_context(1);
	EXPECT_EQ(activecpu_get_physical_pc_byte(), 0x400u);
	cpuintrf_pop_context();
}

uint32_t override_dasm(char *buffer, uint32_t pc, const uint8_t *oprom, const uint8_t *opram)
{
	(void)opram;
	if (pc != 0x42)
		return 0;
	snprintf(buffer, 16, "ovr %02X", oprom[0]);
	return 3;
}

TEST(CpuInterface, DisassemblyOverrideCoreAndFallback)
{
	test_machine tm;
	tm.add_cpu(TESTCPU, 1000000, &busy);
	tm.add_cpu(TESTCPU_VARIANT, 1000000, &busy);
	tm.start();

	const uint8_t bytes[4] = { 0x12, 0x34, 0x56, 0x78 };
	char text[32];
	EXPECT_EQ(cpunum_dasm(0, text, 0, bytes, bytes), 1u);
	EXPECT_STREQ(text, "op 12");

	cpuintrf_set_dasm_override(0, override_dasm);
	EXPECT_EQ(cpunum_dasm(0, text, 0x42, bytes, bytes), 3u);
	EXPECT_STREQ(text, "ovr 12");
	// an override that answers 0 leaves it to the core
	EXPECT_EQ(cpunum_dasm(0, text, 0x43, bytes, bytes), 1u);
	EXPECT_STREQ(text, "op 12");

	// no disassembler: the raw shortest instruction, first byte most significant
	EXPECT_EQ(cpunum_dasm(1, text, 0, bytes, bytes), 2u);
	EXPECT_STREQ(text, "$1234");
}

TEST(CpuInterface, CoreIsToldOnlyClearAndAssert)
{
	test_machine tm;
	tm.add_cpu(TESTCPU, 1000000, &busy);
	tm.start();

	cpuintrf_push_context(0);
	activecpu_set_input_line(1, CORE_LINE_ASSERT);
	activecpu_set_input_line(1, 1);
	cpuintrf_pop_context();

	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_REGISTER + TESTCPU_LINE_LOG_COUNT), 1);
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_CPU_SPECIFIC + 0), (1 << 8) | 1);
	EXPECT_NE(tm.log.find("activecpu_set_input_line called when cpu_set_input_line should have been used!\n"), std::string::npos);
}

TEST(CpuInterface, ExecuteMarksTheExecutingCpu)
{
	static int seen_executing = -2, seen_active = -2;
	static const uint8_t program[] = { TOP_HOOK, 0, TOP_JMP, 2, 0 };
	const testcpu_config config = { program, sizeof(program),
		[](int, uint8_t) { seen_executing = cpu_getexecutingcpu(); seen_active = cpu_getactivecpu(); } };
	test_machine tm;
	tm.add_cpu(TESTCPU, 1000000, &busy);
	tm.add_cpu(TESTCPU_OTHER, 1000000, &config);
	tm.start();

	EXPECT_EQ(cpunum_execute(1, 10), 10);
	EXPECT_EQ(seen_executing, 1);
	EXPECT_EQ(seen_active, 1);
	EXPECT_EQ(cpu_getexecutingcpu(), -1);
	EXPECT_EQ(cpu_getactivecpu(), -1);
}

ADDRESS_MAP_START( testcpu_rom, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x00ff) AM_READ(MRA8_ROM)
ADDRESS_MAP_END

TEST(CpuInterface, CoreWithoutAProgramFetchesThroughTheOpcodeBase)
{
	static int64_t seen_a = -1;
	static const testcpu_config from_memory = { nullptr, 0, [](int, uint8_t) {
		seen_a = activecpu_get_info_int(CPUINFO_INT_REGISTER + TESTCPU_A);
	} };
	test_machine tm;
	cpu_config *cpu = tm.add_cpu(TESTCPU, 1000000, &from_memory);
	cpu->address_map[0] = construct_map_testcpu_rom;
	uint8_t *rom = tm.add_region(REGION_CPU1, 0x100);
	const uint8_t program[] = { TOP_INC, TOP_INC, TOP_INC, TOP_HOOK, 0, TOP_JMP, 0x40, 0x00 };
	memcpy(rom, program, sizeof(program));
	rom[0x40] = TOP_JMP;   // a loop further on in the window
	rom[0x41] = 0x40;
	tm.start();

	timer_pulse(test_time(0, ATTOS_PER_SECOND / 1000), nullptr, 0, nullptr, __FILE__, __LINE__, "NULL");
	cpu_run_timeslice();
	EXPECT_EQ(seen_a, 3);
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_PC), 0x40);
	EXPECT_EQ(cpunum_read_byte(0, 0x02), TOP_INC);

	// the bytes in memory decide: two increments once the third becomes a no-op
	rom[2] = TOP_NOP;
	cpunum_reset(0);
	cpu_run_timeslice();
	EXPECT_EQ(seen_a, 2);
}

TEST(CpuInterface, StartupWithoutAMachineBuildsTypesOnly)
{
	test_machine tm;
	cpuintrf_startup(nullptr);
	EXPECT_EQ(cpu_gettotalcpu(), 0);
	EXPECT_STREQ(cputype_get_info_string(TESTCPU_OTHER, CPUINFO_STR_NAME), "TESTCPU-OTHER");
}

TEST(CpuInterface, ChecksEndInTheirFatalErrors)
{
	test_machine tm;
	tm.add_cpu(TESTCPU, 1000000, &busy);
	tm.start();
	struct { std::function<void()> call; const char *text; } cases[] = {
		{ [] { cputype_get_info_int(184, CPUINFO_INT_CONTEXT_SIZE); }, "cputype_get_info_int() called for invalid cpu type!" },
		{ [] { cputype_get_info_string(-1, CPUINFO_STR_NAME); }, "cputype_get_info_string() called for invalid cpu type!" },
		{ [] { cpunum_get_info_int(1, CPUINFO_INT_PC); }, "cpunum_get_info_int() called for invalid cpu num!" },
		{ [] { cpunum_set_info_ptr(-1, CPUINFO_PTR_CPU_SPECIFIC, nullptr); }, "cpunum_set_info_ptr() called for invalid cpu num!" },
		{ [] { cpunum_execute(1, 10); }, "cpunum_execute() called for invalid cpu num!" },
		{ [] { cpunum_reset(2); }, "cpunum_reset() called for invalid cpu num!" },
		{ [] { activecpu_get_info_int(CPUINFO_INT_PC); }, "activecpu_get_info_int() called with no active cpu!" },
		{ [] { activecpu_get_icount(); }, "activecpu_get_icount() called with no active cpu!" },
		{ [] { activecpu_set_input_line(0, CORE_LINE_ASSERT); }, "activecpu_set_input_line() called with no active cpu!" },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_FATAL(tm, c.call(), c.text);
		EXPECT_NE(tm.errors.find("(src/emu/cpuintrf:"), std::string::npos);
	}
	EXPECT_EQ(cputype_get_info_int(183, CPUINFO_INT_CONTEXT_SIZE), 4);
}

} // namespace
