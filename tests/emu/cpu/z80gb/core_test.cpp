// The core interface: info answers, reset with and without a configuration, register
// texts and flags, the speed register, STOP and double speed with the cycle callback,
// burn, save states and two CPUs with separate contexts and configurations.
#include "z80gbtest.h"

#include <string>

#include "assembler.h"
#include "tempdir.h"

TEST_F(Z80GBTest, InfoAnswers)
{
	machine();
	const struct { uint32_t selector; int64_t value; } answers[] = {
		{ CPUINFO_INT_CONTEXT_SIZE, int64_t(sizeof(z80gb_context)) },
		{ CPUINFO_INT_INPUT_LINES, 5 },
		{ CPUINFO_INT_DEFAULT_IRQ_VECTOR, 255 },
		{ CPUINFO_INT_ENDIANNESS, 0 },
		{ CPUINFO_INT_CLOCK_DIVIDER, 1 },
		{ CPUINFO_INT_MIN_INSTRUCTION_BYTES, 1 },
		{ CPUINFO_INT_MAX_INSTRUCTION_BYTES, 4 },
		{ CPUINFO_INT_MIN_CYCLES, 1 },
		{ CPUINFO_INT_MAX_CYCLES, 16 },
		{ CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM, 8 },
		{ CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO, 8 },
		{ CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM, 16 },
		{ CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO, 16 },
		{ CPUINFO_INT_PREVIOUSPC, 0 },
	};
	for (const auto &a : answers)
		EXPECT_EQ(m->get_info(a.selector), a.value) << a.selector;
	EXPECT_STREQ(cputype_get_info_string(CPU_Z80GB, CPUINFO_STR_NAME), "Z80GB");
	EXPECT_STREQ(cputype_get_info_string(CPU_Z80GB, CPUINFO_STR_CORE_FAMILY), "Nintendo Z80");
	EXPECT_STREQ(cputype_get_info_string(CPU_Z80GB, CPUINFO_STR_CORE_VERSION), "1.3");
	EXPECT_STREQ(cputype_get_info_string(CPU_Z80GB, CPUINFO_STR_CORE_FILE), "src/emu/cpu/z80gb/z80gb.cpp");
	EXPECT_NE(cputype_get_info_fct(CPU_Z80GB, CPUINFO_PTR_BURN), nullptr);
	EXPECT_EQ(cputype_get_info_fct(CPU_Z80GB, CPUINFO_PTR_DISASSEMBLE), nullptr);
	EXPECT_EQ(cputype_get_info_ptr(CPU_Z80GB, CPUINFO_PTR_INSTRUCTION_COUNTER), &z80gb_icount);
}

TEST_F(Z80GBTest, RegisterTextsAndFlags)
{
	machine();
	prepare(0x1234, { { Z80GB_AF, 0x123F }, { Z80GB_BC, 0xBC01 }, { Z80GB_DE, 0xDE02 }, { Z80GB_HL, 0x4803 }, { Z80GB_SP, 0xFFFE },
	                  { Z80GB_IE, 0x11F }, { Z80GB_IF, 0x1E0 } });
	EXPECT_EQ(reg(Z80GB_AF), 0x123F);   // F bits 3-0 kept as written
	EXPECT_EQ(reg(Z80GB_IE), 0x1F);
	EXPECT_EQ(reg(Z80GB_IF), 0xE0);
	const struct { int reg; const char *text; } texts[] = {
		{ Z80GB_PC, "PC:1234" }, { Z80GB_SP, "SP:FFFE" }, { Z80GB_AF, "AF:123F" }, { Z80GB_BC, "BC:BC01" },
		{ Z80GB_DE, "DE:DE02" }, { Z80GB_HL, "HL:4803" }, { Z80GB_IRQ_STATE, "IRQ:0" }, { Z80GB_IE, "IE:1F" }, { Z80GB_IF, "IF:E0" },
	};
	for (const auto &t : texts)
		EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + t.reg), t.text);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "..HC3210");
	m->set_reg(Z80GB_AF, 0x00C0);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "ZN......");
	EXPECT_EQ(m->get_info(CPUINFO_INT_SP), 0xFFFE);
	EXPECT_EQ(m->get_info(CPUINFO_INT_PC), 0x1234);
	// EI shows in the IRQ text
	m->poke8(0x1234, 0xFB);
	m->run_cycles(1);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + Z80GB_IRQ_STATE), "IRQ:1");
}

TEST_F(Z80GBTest, ResetWithoutAndWithConfiguration)
{
	machine();
	prepare(0x1234, { { Z80GB_AF, 0x1111 }, { Z80GB_IE, 0x1F }, { Z80GB_IF, 0x03 }, { Z80GB_SPEED, 1 } });
	m->reset_cpu();
	for (int r : { Z80GB_PC, Z80GB_SP, Z80GB_AF, Z80GB_BC, Z80GB_DE, Z80GB_HL, Z80GB_IE, Z80GB_IF })
		EXPECT_EQ(reg(r), 0) << r;
	EXPECT_EQ(reg(Z80GB_SPEED), 0x7E);
	m->stop();
	delete m;
	m = nullptr;

	// regs given: loaded in order; quirks and callback copied
	const uint16_t regs[6] = { 0x01B0, 0x0013, 0x00D8, 0x014D, 0xFFFE, 0x0100 };
	const z80gb_config with_regs = { regs, 0, gb_record_cycles };
	machine(&with_regs);
	EXPECT_EQ(reg(Z80GB_AF), 0x01B0);
	EXPECT_EQ(reg(Z80GB_BC), 0x0013);
	EXPECT_EQ(reg(Z80GB_DE), 0x00D8);
	EXPECT_EQ(reg(Z80GB_HL), 0x014D);
	EXPECT_EQ(reg(Z80GB_SP), 0xFFFE);
	EXPECT_EQ(reg(Z80GB_PC), 0x0100);
	m->run_cycles(1);
	EXPECT_EQ(gb_callback_log(), std::vector<int32_t>{ 4 });
	m->stop();
	delete m;
	m = nullptr;

	// no regs: registers 0, the rest from the record
	gb_callback_log().clear();
	const z80gb_config no_regs = { nullptr, 0, gb_record_cycles };
	machine(&no_regs);
	EXPECT_EQ(reg(Z80GB_PC), 0);
	EXPECT_EQ(reg(Z80GB_AF), 0);
	m->run_cycles(1);
	EXPECT_EQ(gb_callback_log(), std::vector<int32_t>{ 4 });
}

TEST_F(Z80GBTest, StopSwitchesSpeedAndDoubleSpeedHalvesTheBudget)
{
	const z80gb_config config = { nullptr, 1, gb_record_cycles };
	machine(&config);
	memset(m->ram(), 0, 0x10000);
	// STOP; STOP; LD B,n; SWAP A; NOPs
	const uint8_t code[] = { 0x10, 0x10, 0x06, 0x12, 0xCB, 0x37 };
	m->load(CODE, code, sizeof(code));
	prepare(CODE);
	EXPECT_EQ(reg(Z80GB_SPEED), 0x7E);
	EXPECT_EQ(m->run_cycles(1), 4);           // no request: nothing changes
	EXPECT_EQ(reg(Z80GB_SPEED), 0x7E);
	m->set_reg(Z80GB_SPEED, 0xFF);            // only bit 0 is taken
	EXPECT_EQ(reg(Z80GB_SPEED), 0x7F);
	EXPECT_EQ(m->run_cycles(1), 4);           // STOP at normal speed
	EXPECT_EQ(reg(Z80GB_SPEED), 0xFE);
	m->set_reg(Z80GB_SPEED, 1);
	EXPECT_EQ(reg(Z80GB_SPEED), 0xFF);
	m->set_reg(Z80GB_SPEED, 0);
	gb_callback_log().clear();
	EXPECT_EQ(m->run_cycles(1), 4);           // LD B,n: 8 cycles at double speed
	EXPECT_EQ(m->run_cycles(1), 4);           // SWAP A: prefix 0, then 8
	EXPECT_EQ(gb_callback_log(), (std::vector<int32_t>{ 8, 0, 8 }));
	// NOPs: execute(100) runs 50 steps at double speed
	gb_callback_log().clear();
	EXPECT_EQ(m->run_cycles(100), 100);
	EXPECT_EQ(gb_callback_log().size(), 50u);
	// a STOP with a request goes back to normal speed
	m->poke8(uint16_t(reg(Z80GB_PC)), 0x10);
	m->set_reg(Z80GB_SPEED, 1);
	m->run_cycles(1);
	EXPECT_EQ(reg(Z80GB_SPEED), 0x7E);
	gb_callback_log().clear();
	EXPECT_EQ(m->run_cycles(100), 100);
	EXPECT_EQ(gb_callback_log().size(), 25u);
}

TEST_F(Z80GBTest, BurnRoundsUpToMultiplesOfFour)
{
	machine();
	auto burn = reinterpret_cast<void (*)(int)>(cputype_get_info_fct(CPU_Z80GB, CPUINFO_PTR_BURN));
	ASSERT_NE(burn, nullptr);
	const struct { int cycles, taken; } rows[] = { { 1, 4 }, { 4, 4 }, { 5, 8 }, { 0, 0 }, { -3, 0 } };
	for (const auto &r : rows)
	{
		z80gb_icount = 100;
		burn(r.cycles);
		EXPECT_EQ(z80gb_icount, 100 - r.taken) << r.cycles;
	}
}

TEST_F(Z80GBTest, ExecuteRunsAWholeStepAndReturnsTheOverrun)
{
	machine();
	EXPECT_EQ(run_code({ 0xCD, 0x00, 0x20 }), 24);      // CALL on a budget of 1
	EXPECT_EQ(run_code({ 0x76 }, {}, 2), 8);            // HALT, then a halted step
	EXPECT_EQ(m->run_cycles(1), 4);
	EXPECT_EQ(run_code({ 0x00, 0x00, 0x06, 0x01 }, {}, 0), 0);
	EXPECT_EQ(m->run_cycles(9), 16);                   // NOP NOP LD B,n: 4 + 4 + 8
}

namespace {

// Adds the bytes 0x4000-0x40FF into HL, 64 times, then stores the sum at 0xC000 and halts.
const char *const checksum_source = R"(
	ld sp,#0xE000
	ld e,#64
	ld hl,#0
outer:
	ld bc,#0x4000
inner:
	ld a,(bc)
	add a,l
	ld l,a
	jr nc,nocarry
	inc h
nocarry:
	inc c
	jr nz,inner
	dec e
	jr nz,outer
	ld a,l
	ld (0xC000),a
	ld a,h
	ld (0xC001),a
	halt
)";

// Runs from 0x1000 in slices until the PC rests on the final HALT.
int64_t run_to_end(flat_machine &m, uint16_t halt_pc, int cpu = 0)
{
	return m.run_until([&](flat_machine &f) { return f.reg(Z80GB_PC, cpu) == halt_pc; }, 10000000, 97, cpu);
}

}   // namespace

TEST_F(Z80GBTest, StateSavedMidProgramReloadsAndReachesTheSameResult)
{
	machine();
	std::string messages;
	const std::vector<uint8_t> code = assemble_gbz80(checksum_source, CODE, &messages);
	ASSERT_FALSE(code.empty()) << messages;
	const uint16_t halt_pc = uint16_t(CODE + code.size() - 1);
	memset(m->ram(), 0, 0x10000);
	m->load(CODE, code.data(), code.size());
	for (int i = 0; i < 256; i++)
		m->poke8(uint32_t(0x4000 + i), uint8_t(i * 7 + 3));
	prepare(CODE);
	m->run_cycles(5003);
	ASSERT_NE(reg(Z80GB_PC), halt_pc);
	const std::vector<uint8_t> ram_copy(m->ram(), m->ram() + 0x10000);
	temp_dir dir("z80gb");
	ASSERT_TRUE(m->save_state_file(dir.file("mid.sta")));
	run_to_end(*m, halt_pc);
	const int sum = m->peek8(0xC000) | (m->peek8(0xC001) << 8);
	int expected = 0;
	for (int i = 0; i < 256; i++)
		expected += uint8_t(i * 7 + 3);
	EXPECT_EQ(sum, (expected * 64) & 0xFFFF);

	// scramble the CPU and memory, then reload
	memcpy(m->ram(), ram_copy.data(), 0x10000);
	m->poke8(0xC000, 0);
	m->poke8(0xC001, 0);
	prepare(0x0000, { { Z80GB_AF, 0xFFFF }, { Z80GB_HL, 0x1234 } });
	ASSERT_TRUE(m->load_state_file(dir.file("mid.sta")));
	memcpy(m->ram(), ram_copy.data(), 0x10000);
	run_to_end(*m, halt_pc);
	EXPECT_EQ(m->peek8(0xC000) | (m->peek8(0xC001) << 8), sum);
	EXPECT_FALSE(m->cpu_state_items().empty());
}

TEST_F(Z80GBTest, StateWithAnImpossibleSpeedIsRefused)
{
	machine();
	// double speed round-trips
	m->poke8(CODE, 0x10);
	prepare(CODE, { { Z80GB_SPEED, 1 } });
	m->run_cycles(1);
	temp_dir dir("z80gb");
	ASSERT_TRUE(m->save_state_file(dir.file("fast.sta")));
	m->reset_cpu();
	ASSERT_TRUE(m->load_state_file(dir.file("fast.sta")));
	EXPECT_EQ(reg(Z80GB_SPEED), 0xFE);

	// a speed of 3 in the record: the saved file is refused on loading
	std::vector<uint8_t> image = m->save_cpu_state();
	const std::vector<std::string> items = m->cpu_state_items();
	size_t offset = 0;
	bool found = false;
	const struct { const char *suffix; size_t size; } sizes[] = {
		{ "S.AF", 2 }, { "S.BC", 2 }, { "S.DE", 2 }, { "S.HL", 2 }, { "S.SP", 2 }, { "S.PC", 2 }, { "S.IE", 1 }, { "S.IF", 1 },
		{ "S.ei_delay", 4 }, { "S.speed", 4 }, { "S.speed_switch", 4 }, { "S.mode", 4 }, { "S.halt_repeat", 4 },
		{ "S.halt_pending", 4 }, { "S.quirks", 1 },
	};
	for (const std::string &key : items)
	{
		size_t size = 0;
		for (const auto &s : sizes)
			if (key.size() >= strlen(s.suffix) && key.compare(key.size() - strlen(s.suffix), std::string::npos, s.suffix) == 0)
				size = s.size;
		ASSERT_NE(size, 0u) << key;
		if (key.size() >= 7 && key.compare(key.size() - 7, 7, "S.speed") == 0)
		{
			image[offset] = 3;
			found = true;
		}
		offset += size;
	}
	ASSERT_TRUE(found);
	ASSERT_EQ(offset, image.size());
	m->load_cpu_state(image);
	ASSERT_TRUE(m->save_state_file(dir.file("bad.sta")));
	m->reset_cpu();
	EXPECT_FALSE(m->load_state_file(dir.file("bad.sta")));
	EXPECT_EQ(reg(Z80GB_SPEED), 0x7E);
}

TEST_F(Z80GBTest, TwoCpusKeepSeparateContextsConfigurationsAndCallbacks)
{
	const uint16_t regs1[6] = { 0x0100, 0, 0, 0, 0xE000, 0x2000 };
	const z80gb_config config0 = { nullptr, 1, gb_record_cycles };
	const z80gb_config config1 = { regs1, 0, nullptr };
	m = new flat_machine(CPU_Z80GB, 2);
	m->set_core_config(0, &config0);
	m->set_core_config(1, &config1);
	m->start();
	EXPECT_EQ(reg(Z80GB_PC, 0), 0);
	EXPECT_EQ(reg(Z80GB_PC, 1), 0x2000);
	EXPECT_EQ(reg(Z80GB_AF, 1), 0x0100);
	// CPU 1: INC A; CPU 0: LD B,n; and a speed request on CPU 0 only
	m->poke8(0x2000, 0x3C, 1);
	m->poke8(0x0000, 0x06, 0);
	m->poke8(0x0001, 0x77, 0);
	m->set_reg(Z80GB_SPEED, 1, 0);
	m->set_reg(Z80GB_IE, 0x1F, 1);
	gb_callback_log().clear();
	EXPECT_EQ(m->run_cycles(1, 1), 4);
	EXPECT_TRUE(gb_callback_log().empty());      // CPU 1 has no callback
	EXPECT_EQ(m->run_cycles(1, 0), 8);
	EXPECT_EQ(gb_callback_log(), std::vector<int32_t>{ 8 });
	EXPECT_EQ(reg(Z80GB_AF, 1), 0x0200);
	EXPECT_EQ(reg(Z80GB_BC, 0), 0x7700);
	EXPECT_EQ(reg(Z80GB_BC, 1), 0);
	EXPECT_EQ(reg(Z80GB_SPEED, 0), 0x7F);
	EXPECT_EQ(reg(Z80GB_SPEED, 1), 0x7E);
	EXPECT_EQ(reg(Z80GB_IE, 0), 0);
	EXPECT_EQ(reg(Z80GB_IE, 1), 0x1F);
}
