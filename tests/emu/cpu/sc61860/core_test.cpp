// The SC61860: info answers, the 2 ms time base on the scheduler, the instruction set as
// one table of cases (block and BCD operations, fast paths, waits, ports and status
// lines), undefined opcodes, pointers running past the internal RAM and two CPUs'
// separate contexts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cpu/sc61860/sc61860.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

typedef void (*context_func)(void *);

class SC61860 : public ::testing::Test
{
protected:
	explicit SC61860(int cpus = 1, const void *config = nullptr) : m(CPU_SC61860, cpus, config)
	{
		cpuintrf_set_type_info(CPU_SC61860, sc61860_get_info);
		m.start();
	}
	void at(uint16_t a, const std::vector<uint8_t> &bytes, int cpunum = 0)
	{
		for (size_t i = 0; i < bytes.size(); i++)
			m.ram(cpunum)[uint16_t(a + i)] = bytes[i];
		m.set_pc(a, cpunum);
	}
	static context_func ctx(uint32_t sel)
	{
		cpu_info_value v;
		v.f = nullptr;
		sc61860_get_info(sel, &v);
		return reinterpret_cast<context_func>(v.f);
	}
	sc61860_regs regs(int cpunum = 0)
	{
		sc61860_regs r;
		cpuintrf_push_context(cpunum);
		ctx(CPUINFO_PTR_GET_CONTEXT)(&r);
		cpuintrf_pop_context();
		return r;
	}
	void edit(const std::function<void(sc61860_regs &)> &change, int cpunum = 0)
	{
		cpuintrf_push_context(cpunum);
		sc61860_regs r;
		ctx(CPUINFO_PTR_GET_CONTEXT)(&r);
		change(r);
		ctx(CPUINFO_PTR_SET_CONTEXT)(&r);
		cpuintrf_pop_context();
	}
	int step(int cpunum = 0) { return m.run_cycles(1, cpunum); }
	std::string text(uint32_t sel) { return cpunum_get_info_string(0, sel); }
	flat_machine m;
};

TEST_F(SC61860, InfoAnswersAndSetInfoMasks)
{
	EXPECT_EQ(cputype_get_info_int(CPU_SC61860, CPUINFO_INT_ENDIANNESS), 1);
	EXPECT_EQ(cputype_get_info_int(CPU_SC61860, CPUINFO_INT_INPUT_LINES), 0);
	EXPECT_STREQ(cputype_get_info_string(CPU_SC61860, CPUINFO_STR_CORE_VERSION), "1.0beta");
	m.set_reg(SC61860_P, 0xff);
	m.set_reg(SC61860_Q, 0x80);
	m.set_info(CPUINFO_INT_SP, 0xfe);
	EXPECT_EQ(m.reg(SC61860_P), 0x7f);
	EXPECT_EQ(m.reg(SC61860_Q), 0);
	EXPECT_EQ(m.get_info(CPUINFO_INT_SP), 0x7e);
	m.set_reg(SC61860_ZERO, 1);
	m.set_reg(SC61860_CARRY, 0);
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "Z.");
	edit([](sc61860_regs &r) { r.ram[2] = 0x34; r.ram[3] = 0x12; r.ram[5] = 0xab; r.ram[4] = 0xcd; });
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + SC61860_BA), "BA:1234");
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + SC61860_X), "X: abcd");
}

attotime at_ms(int ms)
{
	const int64_t as = int64_t(ms) * 1000000000000000LL;
	return attotime{ int32_t(as / 1000000000000000000LL), as % 1000000000000000000LL };
}

class SC61860Pair : public SC61860
{
protected:
	SC61860Pair() : SC61860(2) {}
};

// Each CPU's own time base moves, whichever CPU the scheduler last ran: the first
// change of the 512 ms bit after 256 ticks, then every 128.
TEST_F(SC61860Pair, TimeBaseOnTheScheduler)
{
	for (int cpu = 0; cpu < 2; cpu++)
		at(0, { 0x2d, 0x01 }, cpu);   // jump to itself
	const struct { int ms; uint32_t bit512; uint32_t bit2; } points[] =
	{
		{ 1, 0, 0 }, { 3, 0, 1 }, { 511, 0, 1 }, { 513, 1, 0 }, { 767, 1, 1 }, { 769, 0, 0 }, { 1025, 1, 0 },
	};
	for (const auto &pt : points)
	{
		m.test_machine::run_until(at_ms(pt.ms));
		for (int cpu = 0; cpu < 2; cpu++)
		{
			const sc61860_regs r = regs(cpu);
			EXPECT_EQ(r.timer_512ms, pt.bit512) << pt.ms << " ms, CPU " << cpu;
			EXPECT_EQ(r.timer_2ms, pt.bit2) << pt.ms << " ms, CPU " << cpu;
		}
	}
	// TEST sees the bits
	edit([](sc61860_regs &r) { r.timer_512ms = 1; r.timer_2ms = 0; });
	at(0x100, { 0x6b, 0x01, 0x6b, 0x02 });
	step();
	EXPECT_EQ(m.reg(SC61860_ZERO), 0);
	step();
	EXPECT_EQ(m.reg(SC61860_ZERO), 1);
	// two contexts kept apart; null pointers change nothing
	m.set_reg(SC61860_DP, 0x1111, 0);
	m.set_reg(SC61860_DP, 0x2222, 1);
	cpuintrf_push_context(0);
	ctx(CPUINFO_PTR_GET_CONTEXT)(nullptr);
	ctx(CPUINFO_PTR_SET_CONTEXT)(nullptr);
	cpuintrf_pop_context();
	EXPECT_EQ(m.reg(SC61860_DP, 0), 0x1111);
	EXPECT_EQ(m.reg(SC61860_DP, 1), 0x2222);
	EXPECT_TRUE(m.cpu_state_items(0).empty());
}

// Ports and status lines of a board.
struct board
{
	int x_line = 0;
	std::vector<int> x_sequence;
	std::vector<std::string> writes;
};
board *current_board;

int b_reset() { return 1; }
int b_break() { return 0; }
int b_x()
{
	if (!current_board->x_sequence.empty())
	{
		const int v = current_board->x_sequence.front();
		current_board->x_sequence.erase(current_board->x_sequence.begin());
		return v;
	}
	return current_board->x_line;
}
int b_port_a() { return 0x5a; }
int b_port_b() { return 0; }
void b_write_a(int v) { current_board->writes.push_back("a " + std::to_string(v)); }
void b_write_b(int v) { current_board->writes.push_back("b " + std::to_string(v)); }
void b_write_c(int v) { current_board->writes.push_back("c " + std::to_string(v)); }

const sc61860_config board_config = { b_reset, b_break, b_x, b_port_a, b_write_a, b_port_b, b_write_b, b_write_c };

struct op_case
{
	const char *name;
	std::vector<uint8_t> bytes;
	std::function<void(sc61860_regs &)> before;
	std::function<void(const sc61860_regs &)> check;
	int cycles;
	bool with_board;
};

const op_case op_cases[] =
{
	{ "0C BCD add A downwards", { 0x0c }, [](sc61860_regs &r) { r.ram[0] = 1; r.ram[2] = 0x05; r.p = 0x30; r.ram[0x30] = 0x99; r.ram[0x2f] = 0x19; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[0x30], 0x04); EXPECT_EQ(r.ram[0x2f], 0x20); EXPECT_EQ(r.p, 0x2e); EXPECT_EQ(r.carry, 0u); EXPECT_EQ(r.zero, 0u); }, 13, false },
	{ "0C carry out of the top", { 0x0c }, [](sc61860_regs &r) { r.ram[0] = 0; r.ram[2] = 0x01; r.p = 0x30; r.ram[0x30] = 0x99; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[0x30], 0x00); EXPECT_EQ(r.carry, 1u); EXPECT_EQ(r.zero, 1u); }, 10, false },
	{ "0D BCD subtract with borrow", { 0x0d }, [](sc61860_regs &r) { r.ram[0] = 1; r.ram[2] = 0x01; r.p = 0x30; r.ram[0x30] = 0x00; r.ram[0x2f] = 0x10; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[0x30], 0x99); EXPECT_EQ(r.ram[0x2f], 0x09); EXPECT_EQ(r.carry, 0u); }, 13, false },
	{ "0E with I = 0", { 0x0e }, [](sc61860_regs &r) { r.ram[0] = 0; r.p = 0x30; r.q = 0x40; r.ram[0x30] = 0x45; r.ram[0x40] = 0x55; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[0x30], 0x00); EXPECT_EQ(r.carry, 1u); EXPECT_EQ(r.p, 0x2f); EXPECT_EQ(r.q, 0x3e); }, 10, false },
	{ "14 16-bit add", { 0x14 }, [](sc61860_regs &r) { r.ram[2] = 0xff; r.ram[3] = 0; r.p = 0x20; r.ram[0x20] = 0x01; r.ram[0x21] = 0xff; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[0x20], 0); EXPECT_EQ(r.ram[0x21], 0); EXPECT_EQ(r.zero, 1u); EXPECT_EQ(r.carry, 1u); EXPECT_EQ(r.p, 0x21); }, 5, false },
	{ "15 16-bit subtract", { 0x15 }, [](sc61860_regs &r) { r.ram[2] = 0x01; r.ram[3] = 0; r.p = 0x20; r.ram[0x20] = 0x00; r.ram[0x21] = 0x01; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[0x20], 0xff); EXPECT_EQ(r.ram[0x21], 0); EXPECT_EQ(r.zero, 0u); EXPECT_EQ(r.carry, 0u); }, 5, false },
	{ "08 block copy", { 0x08 }, [](sc61860_regs &r) { r.ram[0] = 2; r.p = 0x20; r.q = 0x30; r.ram[0x30] = 1; r.ram[0x31] = 2; r.ram[0x32] = 3; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[0x22], 3); EXPECT_EQ(r.p, 0x23); EXPECT_EQ(r.q, 0x33); }, 6, false },
	{ "1C nibble shift right", { 0x1c }, [](sc61860_regs &r) { r.ram[0] = 1; r.p = 0x20; r.ram[0x20] = 0x12; r.ram[0x21] = 0x34; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[0x20], 0x01); EXPECT_EQ(r.ram[0x21], 0x23); EXPECT_EQ(r.p, 0x22); }, 7, false },
	{ "1D nibble shift left", { 0x1d }, [](sc61860_regs &r) { r.ram[0] = 1; r.p = 0x21; r.ram[0x20] = 0x12; r.ram[0x21] = 0x34; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[0x21], 0x40); EXPECT_EQ(r.ram[0x20], 0x23); EXPECT_EQ(r.p, 0x1f); }, 7, false },
	{ "05 X down", { 0x05 }, [](sc61860_regs &r) { r.ram[4] = 0x00; r.ram[5] = 0x12; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[4], 0xff); EXPECT_EQ(r.ram[5], 0x11); EXPECT_EQ(r.dp, 0x11ff); EXPECT_EQ(r.q, 5); }, 6, false },
	{ "27 Y down, store A", { 0x27 }, [](sc61860_regs &r) { r.ram[6] = 0x01; r.ram[7] = 0x30; r.ram[2] = 0x77; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.dp, 0x3000); EXPECT_EQ(r.q, 7); }, 7, false },
	{ "5A rotate left", { 0x5a }, [](sc61860_regs &r) { r.ram[2] = 0x80; r.carry = 0; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[2], 0); EXPECT_EQ(r.carry, 1u); }, 2, false },
	{ "D2 rotate right", { 0xd2 }, [](sc61860_regs &r) { r.ram[2] = 0x01; r.carry = 1; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[2], 0x80); EXPECT_EQ(r.carry, 1u); }, 2, false },
	{ "69 with H = 0", { 0x69, 0x12, 0x34 }, [](sc61860_regs &r) { r.h = 0; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.pc, 0x1234); }, 3, false },
	{ "69 match", { 0x69, 0x07, 0x20, 0x00, 0x42, 0x30, 0x00, 0x40, 0x00 }, [](sc61860_regs &r) { r.h = 2; r.ram[2] = 0x42; r.zero = 0; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.pc, 0x3000); EXPECT_EQ(r.zero, 1u); }, 3, false },
	{ "7A table setup", { 0x7a, 0x03, 0x12, 0x34 }, [](sc61860_regs &r) { r.r = 0x50; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.h, 3); EXPECT_EQ(r.ram[0x4f], 0x12); EXPECT_EQ(r.ram[0x4e], 0x34); EXPECT_EQ(r.r, 0x4e); EXPECT_EQ(r.pc, 0x104); }, 9, false },
	{ "E5 67 calls 0x0567", { 0xe5, 0x67 }, [](sc61860_regs &r) { r.r = 0x5c; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.pc, 0x0567); EXPECT_EQ(r.ram[0x5b], 0x01); EXPECT_EQ(r.ram[0x5a], 0x02); EXPECT_EQ(r.r, 0x5a); }, 7, false },
	{ "80-BF set P", { 0xbf }, [](sc61860_regs &r) { r.p = 0; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.p, 0x3f); }, 2, false },
	{ "78 call", { 0x78, 0x20, 0x00 }, [](sc61860_regs &r) { r.r = 0x40; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.pc, 0x2000); EXPECT_EQ(r.ram[0x3f], 0x01); EXPECT_EQ(r.ram[0x3e], 0x03); }, 8, false },
	{ "37 return", { 0x37 }, [](sc61860_regs &r) { r.r = 0x3e; r.ram[0x3e] = 0x03; r.ram[0x3f] = 0x01; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.pc, 0x0103); EXPECT_EQ(r.r, 0x40); }, 4, false },
	{ "28 taken forward", { 0x28, 0x10 }, [](sc61860_regs &r) { r.zero = 0; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.pc, 0x111); }, 7, false },
	{ "39 not taken", { 0x39, 0x10 }, [](sc61860_regs &r) { r.zero = 0; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.pc, 0x102); }, 4, false },
	{ "2F loop taken", { 0x2f, 0x01 }, [](sc61860_regs &r) { r.r = 0x40; r.ram[0x40] = 2; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.pc, 0x100); EXPECT_EQ(r.ram[0x40], 1); EXPECT_EQ(r.r, 0x40); }, 10, false },
	{ "2F loop ends", { 0x2f, 0x01 }, [](sc61860_regs &r) { r.r = 0x40; r.ram[0x40] = 0; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.pc, 0x102); EXPECT_EQ(r.carry, 1u); EXPECT_EQ(r.r, 0x41); }, 7, false },
	{ "C7 compare", { 0xc7 }, [](sc61860_regs &r) { r.p = 0x20; r.ram[0x20] = 3; r.ram[2] = 4; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.zero, 0u); EXPECT_EQ(r.carry, 1u); }, 3, false },
	{ "41 decrement I", { 0x41 }, [](sc61860_regs &r) { r.ram[0] = 0; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[0], 0xff); EXPECT_EQ(r.carry, 1u); EXPECT_EQ(r.zero, 0u); EXPECT_EQ(r.q, 0); }, 4, false },
	{ "CA increment W", { 0xca }, [](sc61860_regs &r) { r.ram[11] = 0xff; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[11], 0); EXPECT_EQ(r.carry, 1u); EXPECT_EQ(r.zero, 1u); EXPECT_EQ(r.q, 11); }, 4, false },
	{ "4E wait", { 0x4e, 0x05 }, nullptr, nullptr, 19, false },
	{ "4F without an X line", { 0x4f }, [](sc61860_regs &r) { r.zero = 1; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.zero, 0u); }, 1, false },
	{ "4C without port A reads 0", { 0x4c }, [](sc61860_regs &r) { r.ram[2] = 0x33; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.ram[2], 0); EXPECT_EQ(r.zero, 1u); }, 2, false },
	{ "6B without lines", { 0x6b, 0xc8 }, [](sc61860_regs &r) { r.zero = 0; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.zero, 1u); }, 4, false },
	{ "4C port A", { 0x4c }, nullptr, [](const sc61860_regs &r) { EXPECT_EQ(r.ram[2], 0x5a); EXPECT_EQ(r.zero, 0u); }, 2, true },
	{ "CC port B", { 0xcc }, [](sc61860_regs &r) { r.ram[2] = 0x33; }, [](const sc61860_regs &r) { EXPECT_EQ(r.ram[2], 0); EXPECT_EQ(r.zero, 1u); }, 2, true },
	{ "6B reset line", { 0x6b, 0x40 }, nullptr, [](const sc61860_regs &r) { EXPECT_EQ(r.zero, 0u); }, 4, true },
	{ "6B break line", { 0x6b, 0x08 }, nullptr, [](const sc61860_regs &r) { EXPECT_EQ(r.zero, 1u); }, 4, true },
	{ "DF port C", { 0xdf }, [](sc61860_regs &r) { r.ram[95] = 0x81; }, [](const sc61860_regs &r) { EXPECT_EQ(r.c, 0x81); EXPECT_EQ(r.q, 95); }, 2, true },
	{ "4F X line on the third try", { 0x4f }, [](sc61860_regs &r) { r.ram[0] = 5; r.p = 0x20; r.ram[0x20] = 0x7f; current_board->x_sequence = { 0, 0, 1 }; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.zero, 1u); EXPECT_EQ(r.ram[0x20], 0x02); }, 13, true },
	{ "6F until the X line leaves 1", { 0x6f }, [](sc61860_regs &r) { r.ram[0] = 5; r.p = 0x20; current_board->x_sequence = { 1, 0 }; },
		[](const sc61860_regs &r) { EXPECT_EQ(r.zero, 0u); }, 9, true },
};

class SC61860Board : public SC61860
{
protected:
	SC61860Board() : SC61860(1, &board_config) { current_board = &b; }
	~SC61860Board() override { current_board = nullptr; }
	board b;
};

void run_cases(SC61860 &t, bool with_board, const std::function<int()> &step, const std::function<void(const std::function<void(sc61860_regs &)> &)> &edit,
	const std::function<sc61860_regs()> &regs, const std::function<void(const std::vector<uint8_t> &)> &load)
{
	(void)t;
	for (const op_case &c : op_cases)
	{
		if (c.with_board != with_board)
			continue;
		SCOPED_TRACE(c.name);
		load(c.bytes);
		if (c.before)
			edit(c.before);
		EXPECT_EQ(step(), c.cycles);
		if (c.check)
			c.check(regs());
	}
}

TEST_F(SC61860, InstructionCases)
{
	run_cases(*this, false, [this] { return step(); }, [this](const std::function<void(sc61860_regs &)> &f) { edit(f); },
		[this] { return regs(); }, [this](const std::vector<uint8_t> &b) { at(0x100, b); });
}

TEST_F(SC61860Board, InstructionCasesWithTheBoard)
{
	run_cases(*this, true, [this] { return step(); }, [this](const std::function<void(sc61860_regs &)> &f) { edit(f); },
		[this] { return regs(); }, [this](const std::vector<uint8_t> &bytes) { at(0x100, bytes); });
	edit([](sc61860_regs &r) { r.ram[92] = 7; r.ram[93] = 9; });
	at(0x100, { 0x5d, 0xdd });
	step();
	step();
	const std::vector<std::string> expected = { "c 129", "a 7", "b 9" };
	EXPECT_EQ(b.writes, expected);
}

TEST_F(SC61860, UndefinedOpcodesEndTheSlice)
{
	for (int a = 0; a < 0x10000; a++)
		m.ram()[a] = 0x16;
	m.set_pc(0);
	EXPECT_EQ(m.run_cycles(100), 100);
	EXPECT_EQ(m.reg(SC61860_PC), 50);
	EXPECT_NE(m.log.find("sc61860 illegal opcode at 0000 16\n"), std::string::npos);
}

// P, Q and R run past the 96 bytes of internal RAM and wrap at 256 inside the record.
TEST_F(SC61860, PointersPastTheRamStayInTheRecord)
{
	edit([](sc61860_regs &r) { r.p = 0; r.r = 1; r.ram[2] = 0xaa; r.ram[0] = 3; });
	at(0x100, { 0x51, 0x59, 0x34, 0x34, 0xe2, 0x00 });
	step();   // P = 255
	EXPECT_EQ(m.reg(SC61860_P), 0xff);
	step();   // A = (255)
	step();   // push A: R = 0
	step();   // push A: R = 255
	EXPECT_EQ(m.get_info(CPUINFO_INT_SP), 0xff);
	step();   // call 0x0200: pushes at 254 and 253
	sc61860_regs r = regs();
	EXPECT_EQ(r.r, 0xfd);
	EXPECT_EQ(r.ram[0xfe], 0x01);
	EXPECT_EQ(r.ram[0xfd], 0x06);
	// a block copy from P = 250 runs over the top into index 0 up
	edit([](sc61860_regs &r) { r.p = 250; r.q = 0x20; r.ram[0] = 9; for (int i = 0; i < 10; i++) r.ram[0x20 + i] = uint8_t(0x40 + i); });
	at(0x300, { 0x08 });
	step();
	r = regs();
	EXPECT_EQ(r.ram[255], 0x45);
	EXPECT_EQ(r.ram[0], 0x46);
	EXPECT_EQ(r.p, 4);
}

}   // namespace
