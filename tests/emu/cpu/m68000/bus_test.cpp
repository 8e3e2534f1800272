// The 68000 family on its buses: the 32-bit bus's split accesses, code running past
// the end of RAM into handler memory, a machine mixing a 68000 with a 68020, info and
// set-info selectors, the dispatch table's build and save states.
#include <cstring>
#include <string>

#include "m68ktest.h"

using namespace m68ktest;

namespace {

using access = wide_machine::access;

TEST(M68kBus, LongReadsOn32BitBusSplitByAlignment)
{
	fixture f({ CPU_M68020 });
	for (uint32_t i = 0; i < 8; i++)
		f.m.device[i] = uint8_t(0x11 * (i + 1));
	struct { uint32_t address; std::vector<access> calls; uint32_t value; } cases[] =
	{
		{ 0x10000, { { 'r', 4, 0x10000 } }, 0x11223344 },
		{ 0x10001, { { 'r', 1, 0x10001 }, { 'r', 2, 0x10002 }, { 'r', 1, 0x10004 } }, 0x22334455 },
		{ 0x10002, { { 'r', 2, 0x10002 }, { 'r', 2, 0x10004 } }, 0x33445566 },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.address);
		f.m.reset_cpu();
		f.code(CODE, { MOVE_L_A0_D0, NOP });
		f.set_reg(M68K_A0, c.address);
		f.m.log.clear();
		f.run(1);
		EXPECT_EQ(f.m.log, c.calls);
		EXPECT_EQ(f.reg(M68K_D0), c.value);
	}
}

// Code that runs off the end of RAM into memory served only by handlers is read
// through the accessors, on either bus width.
TEST(M68kBus, CodeRunsFromRamIntoHandlerMemory)
{
	for (int type : { CPU_M68000, CPU_M68020 })
	{
		SCOPED_TRACE(type);
		fixture f({ type });
		f.code(0xfffc, { NOP, moveq(5, 1) });
		f.m.device[0] = 0x74;                // MOVEQ #7,D2 at 0x10000
		f.m.device[1] = 0x07;
		f.m.device[2] = 0x60;                // BRA.S back to 0xfffc
		f.m.device[3] = 0xf8;
		f.set_reg(M68K_PC, 0xfffc);
		f.run(1);
		f.run(1);
		EXPECT_EQ(f.reg(M68K_D1), 5u);
		f.m.log.clear();
		f.run(1);
		EXPECT_EQ(f.reg(M68K_D2), 7u);
		EXPECT_FALSE(f.m.log.empty()) << "fetched through the accessors";
		f.run(1);
		EXPECT_EQ(f.pc(), 0xfffcu);
		f.run(1);
		EXPECT_EQ(f.pc(), 0xfffeu) << "back in RAM";
	}
}

TEST(M68kBus, MixedMachineSwitchesBusTables)
{
	fixture f({ CPU_M68000, CPU_M68020 });
	for (int cpunum = 0; cpunum < 2; cpunum++)
	{
		f.code(CODE, { moveq(cpunum + 1, 3), MOVE_L_A0_D0, NOP, NOP }, cpunum);
		f.set_reg(M68K_A0, 0x10000, cpunum);
	}
	f.m.device[3] = 0x42;
	f.run(8, 1);
	EXPECT_EQ(m68k_memory_interface.read8, m68k_interface_32bit.read8);
	f.run(8, 0);
	EXPECT_EQ(m68k_memory_interface.read8, m68k_interface_16bit.read8);
	EXPECT_EQ(f.reg(M68K_D0, 0), 0x42u);
	EXPECT_EQ(f.reg(M68K_D0, 1), 0x42u);
	EXPECT_EQ(f.reg(M68K_D3, 0), 1u) << "separate contexts";
	EXPECT_EQ(f.reg(M68K_D3, 1), 2u);
	EXPECT_TRUE(m68ki_opcode_table_built());
}

// The table built from the registrations: later mask groups override wider ones.
TEST(M68kDispatch, RowsApplyByMaskGroup)
{
	fixture f({ CPU_M68000 });
	EXPECT_EQ(opcode_dispatch[0x7000], opcode_dispatch[0x7eff]) << "MOVEQ row";
	EXPECT_EQ(opcode_cycle_tables[0][0x7e23], 4);
	EXPECT_EQ(opcode_cycle_tables[2][0x7e23], 2);
	EXPECT_EQ(opcode_dispatch[0x4afd], opcode_dispatch[0x4afc]) << "unregistered words are illegal";
	EXPECT_EQ(opcode_cycle_tables[0][0x4afd], 0);
	EXPECT_EQ(opcode_cycle_tables[0][0x4afc], 4);
	EXPECT_NE(opcode_dispatch[0x6000], opcode_dispatch[0x4afc]);
	EXPECT_EQ(opcode_dispatch[0x60fe], opcode_dispatch[0x6001]) << "BRA.B";
	EXPECT_NE(opcode_dispatch[0x60ff], opcode_dispatch[0x6000]) << "BRA.L and BRA.W";
	EXPECT_NE(opcode_dispatch[0x60ff], opcode_dispatch[0x6001]);
}

TEST(M68kInfo, IntegerSelectors)
{
	fixture f({ CPU_M68000 });                // the type table, as a machine builds it
	struct row { uint32_t selector; int64_t values[5]; };
	const row rows[] =
	{
		{ CPUINFO_INT_INPUT_LINES, { 8, 8, 8, 8, 8 } },
		{ CPUINFO_INT_DEFAULT_IRQ_VECTOR, { -1, -1, -1, -1, -1 } },
		{ CPUINFO_INT_ENDIANNESS, { 1, 1, 1, 1, 1 } },
		{ CPUINFO_INT_MAX_INSTRUCTION_BYTES, { 10, 10, 16, 16, 16 } },
		{ CPUINFO_INT_MIN_CYCLES, { 4, 4, 4, 4, 4 } },
		{ CPUINFO_INT_MAX_CYCLES, { 158, 158, 158, 158, 158 } },
		{ CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM, { 16, 16, 32, 32, 32 } },
		{ CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM, { 24, 24, 24, 32, 32 } },
		{ CPUINFO_INT_INPUT_STATE + 0, { 0, 0, 0, 0, 0 } },
		{ CPUINFO_INT_INPUT_STATE + 3, { 0, 0, 3, 3, 3 } },
		{ CPUINFO_INT_CONTEXT_SIZE, { M68K_CONTEXT_SIZE, M68K_CONTEXT_SIZE, M68K_CONTEXT_SIZE, M68K_CONTEXT_SIZE, M68K_CONTEXT_SIZE } },
	};
	for (int t = 0; t < 5; t++)
		for (const row &r : rows)
			EXPECT_EQ(cputype_get_info_int(all_types[t].type, r.selector), r.values[t]) << all_types[t].name << " " << r.selector;
	const char *const names[] = { "68000", "68010", "68EC020", "68020", "68040" };
	for (int t = 0; t < 5; t++)
	{
		EXPECT_STREQ(cputype_get_info_string(all_types[t].type, CPUINFO_STR_NAME), names[t]);
		EXPECT_STREQ(cputype_get_info_string(all_types[t].type, CPUINFO_STR_CORE_FAMILY), "Motorola 68K");
		EXPECT_STREQ(cputype_get_info_string(all_types[t].type, CPUINFO_STR_CORE_VERSION), "3.32");
		EXPECT_STREQ(cputype_get_info_string(all_types[t].type, CPUINFO_STR_CORE_FILE), "src/emu/cpu/m68000/m68kkivo");
	}
}

TEST(M68kInfo, RegistersAnsweredPerType)
{
	// which registers each type answers: 68000 1-4, 6, 12-29; 68010 also 7-9; 020 all
	auto answered = [](void (*get_info)(uint32_t, cpu_info_value *), int reg) {
		cpu_info_value v;
		v.i = 0x5a5a5a5a;
		get_info(CPUINFO_INT_REGISTER + reg, &v);
		return v.i != 0x5a5a5a5a;
	};
	for (int reg = 1; reg <= 29; reg++)
	{
		SCOPED_TRACE(reg);
		const bool base = reg <= 4 || reg == 6 || reg >= 12;
		EXPECT_EQ(answered(m68000_get_info, reg), base);
		EXPECT_EQ(answered(m68010_get_info, reg), base || (reg >= 7 && reg <= 9));
		EXPECT_TRUE(answered(m68ec020_get_info, reg));
		EXPECT_TRUE(answered(m68040_get_info, reg));
	}
}

TEST(M68kInfo, PcSelectorsAndFlagsText)
{
	fixture f({ CPU_M68000, CPU_M68020 });
	for (int cpunum = 0; cpunum < 2; cpunum++)
	{
		f.m.set_info(CPUINFO_INT_REGISTER + M68K_PC, 0x01001000, cpunum);
		EXPECT_EQ(f.m.get_info(CPUINFO_INT_PC, cpunum), cpunum == 0 ? 0x001000 : 0x01001000);
		EXPECT_EQ(f.m.get_info(CPUINFO_INT_REGISTER + M68K_PC, cpunum), 0x01001000);
		f.m.set_info(CPUINFO_INT_PC, 0x02002000, cpunum);
		EXPECT_EQ(f.reg(M68K_PC, cpunum), cpunum == 0 ? 0x002000u : 0x02002000u);
	}
	f.set_reg(M68K_SR, 0x2704);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "..S..III.....Z..");
	f.set_reg(M68K_SR, 0x7004, 1);
	EXPECT_STREQ(cpunum_get_info_string(1, CPUINFO_STR_FLAGS), ".tSM.........Z..");
	f.set_reg(M68K_D5, 0xcafe);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M68K_D5), "D5 :0000CAFE");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M68K_SR), "SR :2704");
	f.set_reg(M68K_SFC, 0x1f, 1);
	EXPECT_EQ(f.reg(M68K_SFC, 1), 7u);
	EXPECT_STREQ(cpunum_get_info_string(1, CPUINFO_STR_REGISTER + M68K_SFC), "SFC:7");
}

TEST(M68kInfo, InputLinesKeepOneLevel)
{
	fixture f({ CPU_M68000 });
	f.set_reg(M68K_SR, 0x2700);
	f.m.set_info(CPUINFO_INT_INPUT_STATE + 1, 2);
	EXPECT_EQ(m68ki_cpu.int_level, 0x100u);
	f.m.set_info(CPUINFO_INT_INPUT_STATE + 3, 1);
	EXPECT_EQ(m68ki_cpu.int_level, 0x300u);
	f.m.set_info(CPUINFO_INT_INPUT_STATE + 2, 0);
	EXPECT_EQ(m68ki_cpu.int_level, 0u) << "clearing any line clears the level";
}

int rte_calls;
void count_rte() { rte_calls++; }

TEST(M68kInfo, InstructionCallbacks)
{
	fixture f({ CPU_M68000 });
	cpunum_set_info_fct(0, M68K_SET_RTE_CALLBACK, reinterpret_cast<genf *>(count_rte));
	f.code(fixture::handler(32), { RTE });
	f.code(CODE, { TRAP0, NOP, NOP, NOP });
	f.run(60);
	EXPECT_EQ(rte_calls, 1);
	EXPECT_GT(f.pc(), CODE);
	EXPECT_LT(f.pc(), CODE + 0x10);
	cpunum_set_info_fct(0, M68K_SET_RTE_CALLBACK, nullptr);
	f.m.reset_cpu();
	f.run(60);
	EXPECT_EQ(rte_calls, 1) << "null restores the default";
}

// A save and a load of one CPU as the save-state system makes them: the presave and
// postload functions around the items, with the CPU active.
std::vector<uint8_t> save(fixture &f, int cpunum)
{
	cpuintrf_push_context(cpunum);
	m68k_presave();
	cpuintrf_pop_context();
	return f.m.save_cpu_state(cpunum);
}

void load(fixture &f, const std::vector<uint8_t> &image, int cpunum)
{
	f.m.load_cpu_state(image, cpunum);
	cpuintrf_push_context(cpunum);
	m68k_postload();
	cpuintrf_pop_context();
}

TEST(M68kState, RoundTripsStopHaltAndFloatingPoint)
{
	fixture f({ CPU_M68000, CPU_M68040 });
	EXPECT_EQ(f.m.cpu_state_items(0).size(), f.m.cpu_state_items(1).size());

	// stopped by STOP
	f.code(CODE, { STOP, 0x2000 });
	f.run(20);
	const std::vector<uint8_t> stopped = save(f, 0);
	f.m.reset_cpu();
	load(f, stopped, 0);
	EXPECT_EQ(f.run(100), 100);
	EXPECT_EQ(f.pc(), CODE + 4);
	EXPECT_EQ(f.reg(M68K_SR), 0x2000u);

	// halted by a double fault
	f.m.reset_cpu();
	f.m.poke32(12, 0x3001);
	f.set_reg(M68K_A0, 0x2001);
	f.code(CODE, { JMP_A0 });
	f.run(100);
	const std::vector<uint8_t> halted = save(f, 0);
	f.m.reset_cpu();
	load(f, halted, 0);
	f.line(3, LINE_ASSERT);
	EXPECT_EQ(f.pc(), 0x3001u) << "halted, not stopped: no interrupt ends it";
	EXPECT_EQ(f.run(100), 100);

	// the 68040's floating-point registers
	cpuintrf_push_context(1);
	m68ki_cpu.fpr[3] = 2.5;
	m68ki_cpu.fpsr = 0x04000000;
	cpuintrf_pop_context();
	const std::vector<uint8_t> fpu = save(f, 1);
	cpuintrf_push_context(1);
	m68ki_cpu.fpr[3] = 0;
	m68ki_cpu.fpsr = 0;
	cpuintrf_pop_context();
	load(f, fpu, 1);
	cpuintrf_push_context(1);
	EXPECT_EQ(m68ki_cpu.fpr[3], 2.5);
	EXPECT_EQ(m68ki_cpu.fpsr, 0x04000000u);
	cpuintrf_pop_context();
}

}   // anonymous namespace

namespace {

// A level read from a crafted state file is cut to the seven levels before it can
// select a vector.
TEST(M68kState, LoadedLevelIsMasked)
{
	fixture f({ CPU_M68000 });
	cpuintrf_push_context(0);
	m68ki_cpu.int_level = 0xffffff00;
	m68k_substate.sr = 0x2700;
	m68k_substate.stopped = 0;
	m68k_substate.halted = 0;
	m68k_postload();
	EXPECT_EQ(m68ki_cpu.int_level, 0x700u);
	cpuintrf_pop_context();
	f.set_reg(M68K_SR, 0x2000);
	EXPECT_EQ(f.pc(), fixture::handler(31));
}

}   // anonymous namespace
