// The TMS7000 and its P46 variant: a self-checking program on both, instruction flags and
// cycles as a table of cases, the peripheral file (P0's flags, ports C and D), timer 1,
// interrupt priority and costs, traps, reset, save states and two CPUs.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "asm7000.h"
#include "cpu/tms7000/tms7000.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "tempdir.h"
#include "timer.h"

using namespace asm7000;

namespace {

constexpr int CLEAR_LINE = 0, ASSERT_LINE = 1;
constexpr uint8_t C = 0x80, N = 0x40, Z = 0x20, I = 0x10;

std::vector<int> acknowledged;
int irq_callback(int line)
{
	acknowledged.push_back(line);
	return 0;
}

struct rig
{
	explicit rig(int type = CPU_TMS7000, int cpus = 1) : m(type, cpus)
	{
		m.start();
		for (int i = 0; i < cpus; i++)
			cpu_set_irq_callback(i, irq_callback);
		acknowledged.clear();
	}
	void load(const program &p, int cpu = 0) { m.load(p.org, p.bytes.data(), p.bytes.size(), cpu); }
	void vector(uint16_t at, uint16_t target, int cpu = 0)
	{
		m.poke8(at, uint8_t(target >> 8), cpu);
		m.poke8(uint16_t(at + 1), uint8_t(target), cpu);
	}
	void boot(const program &p, int cpu = 0)
	{
		load(p, cpu);
		vector(0xfffe, p.org, cpu);
		m.reset_cpu(cpu);
	}
	// The live context (one CPU of the type).
	tms7000_state state()
	{
		cpu_info_value v{};
		tms7000_info(CPUINFO_PTR_GET_CONTEXT, &v);
		tms7000_state s;
		reinterpret_cast<void (*)(void *)>(v.f)(&s);
		return s;
	}
	void edit(const std::function<void(tms7000_state &)> &f)
	{
		tms7000_state s = state();
		f(s);
		cpu_info_value v{};
		tms7000_info(CPUINFO_PTR_SET_CONTEXT, &v);
		reinterpret_cast<void (*)(void *)>(v.f)(&s);
	}
	// Runs the scheduler for a number of cycles of the 4 MHz CPU (the timer's INT2 is
	// delivered as the machine's time goes on).
	void run_time(int cycles) { m.test_machine::run_until(attotime_add(timer_get_time(), test_time(0, int64_t(cycles) * 250000000000LL))); }
	int step() { return m.run_cycles(1); }
	uint16_t pc() { return uint16_t(m.get_info(CPUINFO_INT_PC)); }

	flat_machine m;
};

// ---- a self-checking program: sums, a decimal add, a multiply, stored in RAM ----

program self_check(uint16_t org)
{
	program p(org);
	p.op("MOV %iop,A", { 0 }).op("MOV %iop,B", { 10 });
	const uint16_t loop = p.here();
	p.op("ADD B,A").jump("DJNZ B", {}, loop);                 // A = 55
	p.op("STA addr", { 0x20, 0x00 });
	p.op("MOV %iop,Rd", { 0x19, 5 }).op("DAC %iop,Rd", { 0x28, 5 }).op("MOV Rs,A", { 5 }).op("STA addr", { 0x20, 0x01 });   // 0x47
	p.op("MPY %iop,A", { 3 }).op("MOV B,A").op("STA addr", { 0x20, 0x02 });                   // 0x47 * 3 = 0xd5
	p.op("MOV %iop,A", { 0x3c }).op("SWAP Rn", { 0 }).op("STA addr", { 0x20, 0x03 });         // 0xc3 (P46: P46)
	p.jump("JMP", {}, p.here());
	return p;
}

TEST(Tms7000Program, RunsOnBothTypes)
{
	for (int type : { CPU_TMS7000, CPU_TMS7000_EXL })
	{
		rig t(type);
		const program p = self_check(0xf000);
		t.boot(p);
		t.edit([](tms7000_state &s) { s.pf[0x2e] = 0x5a; });   // P46 as stored
		const uint16_t end = uint16_t(p.here() - 2);
		int64_t cycles = 0;
		while (t.pc() != end && cycles < 10000)
			cycles += t.step();
		EXPECT_EQ(t.m.peek8(0x2000), 55) << type;
		EXPECT_EQ(t.m.peek8(0x2001), 0x47) << type;
		EXPECT_EQ(t.m.peek8(0x2002), 0xd5) << type;
		EXPECT_EQ(t.m.peek8(0x2003), type == CPU_TMS7000 ? 0xc3 : 0x5a) << type;
		// 7+7, 10 × (5 + DJNZ 7) less 5 for the last, STA 11, 9+11+8+11, 45+5+11,
		// 7 + SWAP 8 or P46 read 9, 11
		const int64_t expected = 14 + 10 * 12 - 5 + 11 + 39 + 61 + (type == CPU_TMS7000 ? 8 : 9) + 7 + 11;
		EXPECT_EQ(cycles, expected) << type;
	}
}

// ---- one instruction per case: A, B, ST in; A, B, ST and cycles out ----

struct flag_case
{
	const char *name;
	program code;
	uint8_t a, b, st;
	uint8_t a_out, b_out, st_out;
	int cycles;
};

program one(const std::function<void(program &)> &f)
{
	program p(0xf000);
	f(p);
	return p;
}

TEST(Tms7000Flags, Table)
{
	const flag_case cases[] = {
		{ "MOV 0x80", one([](program &p) { p.op("MOV %iop,A", { 0x80 }); }), 0, 0, C, 0x80, 0, N, 7 },
		{ "ADD ff+1", one([](program &p) { p.op("ADD %iop,A", { 1 }); }), 0xff, 0, 0, 0, 0, C | Z, 7 },
		{ "ADC", one([](program &p) { p.op("ADC B,A"); }), 0x10, 0x20, C, 0x31, 0x20, 0, 5 },
		{ "SUB 0-1", one([](program &p) { p.op("SUB %iop,A", { 1 }); }), 0, 0, 0, 0xff, 0, N, 7 },
		{ "SBB no carry", one([](program &p) { p.op("SBB %iop,A", { 1 }); }), 5, 0, 0, 3, 0, C, 7 },
		{ "CMP equal", one([](program &p) { p.op("CMP B,A"); }), 7, 7, 0, 7, 7, C | Z, 5 },
		{ "MPY ff*ff", one([](program &p) { p.op("MPY B,A"); }), 0xff, 0xff, C, 0xfe, 0x01, N, 43 },
		{ "DAC 19+28", one([](program &p) { p.op("DAC %iop,A", { 0x28 }); }), 0x19, 0, 0, 0x47, 0, 0, 9 },
		{ "DAC 99+01+c", one([](program &p) { p.op("DAC %iop,A", { 0x01 }); }), 0x99, 0, C, 0x01, 0, C, 9 },
		{ "DSB 5-3", one([](program &p) { p.op("DSB B,A"); }), 0x05, 0x03, C, 0x02, 0x03, C, 7 },
		{ "DSB 3-5", one([](program &p) { p.op("DSB B,A"); }), 0x03, 0x05, C, 0x98, 0x05, N, 7 },
		{ "DSB 5-0 borrow", one([](program &p) { p.op("DSB B,A"); }), 0x05, 0x00, 0, 0x04, 0x00, C, 7 },
		{ "SWAP 3c", one([](program &p) { p.op("SWAP A"); }), 0x3c, 0, 0, 0xc3, 0, C | N, 8 },
		{ "DECD B 0100", one([](program &p) { p.op("DECD B"); }), 0x01, 0x00, 0, 0x00, 0xff, C | Z, 9 },
		{ "DECD B 0000", one([](program &p) { p.op("DECD B"); }), 0x00, 0x00, 0, 0xff, 0xff, N, 9 },
		{ "DJNZ A 1", one([](program &p) { p.jump("DJNZ A", {}, 0xf000); }), 1, 0, 0, 0, 0, Z, 2 },
		{ "DJNZ A 0", one([](program &p) { p.jump("DJNZ A", {}, 0xf000); }), 0, 0, 0, 0xff, 0, N, 7 },
		{ "SETC", one([](program &p) { p.op("SETC"); }), 0, 0, N | 0x05, 0, 0, C | Z | 0x05, 5 },
		{ "EINT", one([](program &p) { p.op("EINT"); }), 0, 0, 0, 0, 0, C | N | Z | I, 5 },
		{ "DINT", one([](program &p) { p.op("DINT"); }), 0, 0, 0xf3, 0, 0, 0x03, 5 },
		{ "DEC A 0", one([](program &p) { p.op("DEC A"); }), 0, 0, 0, 0xff, 0, N, 5 },
		{ "INC A ff", one([](program &p) { p.op("INC A"); }), 0xff, 0, 0, 0, 0, C | Z, 5 },
		{ "CLR A keeps flags", one([](program &p) { p.op("CLR A"); }), 5, 0, C | N, 0, 0, C | N, 5 },
		{ "RL 80", one([](program &p) { p.op("RL A"); }), 0x80, 0, 0, 0x01, 0, C, 5 },
		{ "RLC 80", one([](program &p) { p.op("RLC A"); }), 0x80, 0, 0, 0x00, 0, C | Z, 5 },
		{ "RRC 01 c", one([](program &p) { p.op("RRC A"); }), 0x01, 0, C, 0x80, 0, C | N, 5 },
		{ "XCHB A", one([](program &p) { p.op("XCHB A"); }), 0x12, 0x80, 0, 0x80, 0x12, N, 6 },
		{ "BTJO not taken", one([](program &p) { p.jump("BTJO %iop,A", { 0x0f }, 0xf000); }), 0xf0, 0, 0, 0xf0, 0, Z, 9 },
		{ "BTJZ taken", one([](program &p) { p.jump("BTJZ %iop,A", { 0x0f }, 0xf000); }), 0xf0, 0, 0, 0xf0, 0, 0, 11 },
		{ "illegal", one([](program &p) { p.bytes.push_back(0x02); }), 1, 2, C, 1, 2, C, 4 },
	};
	for (const flag_case &c : cases)
	{
		rig t;
		t.boot(c.code);
		t.edit([&](tms7000_state &s) { s.rf[0] = c.a; s.rf[1] = c.b; s.st = c.st; });
		EXPECT_EQ(t.step(), c.cycles) << c.name;
		const tms7000_state s = t.state();
		EXPECT_EQ(s.rf[0], c.a_out) << c.name;
		EXPECT_EQ(s.rf[1], c.b_out) << c.name;
		EXPECT_EQ(s.st, c.st_out) << c.name;
	}
}

TEST(Tms7000Flags, JumpsAfterSetcAndEint)
{
	rig t;
	program p(0xf000);
	p.op("SETC").jump("JZ", {}, 0xf010);
	t.boot(p);
	t.step();
	EXPECT_EQ(t.step(), 7);
	EXPECT_EQ(t.pc(), 0xf010);
	program q(0xf000);
	q.op("EINT").jump("JN", {}, 0xf010);
	t.boot(q);
	t.step();
	t.step();
	EXPECT_EQ(t.pc(), 0xf010);
}

// ---- peripheral file ----

TEST(Tms7000Peripherals, P0FlagsAndLineReadBack)
{
	rig t;
	program p(0xf000);
	p.op("MOVP %iop,Pd", { 0xff, 0 }).op("MOVP Ps,A", { 0 }).op("MOVP %iop,Pd", { 0x2a, 0 }).op("MOVP Ps,A", { 0 });
	t.boot(p);
	t.m.set_input_line(0, ASSERT_LINE);
	t.m.set_input_line(2, ASSERT_LINE);
	t.m.set_input_line(2, CLEAR_LINE);
	EXPECT_EQ(t.state().pf[0], 0x22);
	t.step();                                    // 0xff: enables and bits 6-7 set, flags cleared
	EXPECT_EQ(t.state().pf[0], 0xd5);
	t.step();                                    // line 0 still shows
	EXPECT_EQ(t.state().rf[0], 0xd7);
	t.step();                                    // 0x2a: enables cleared, nothing to clear
	EXPECT_EQ(t.state().pf[0], 0x00);
	t.m.set_input_line(0, CLEAR_LINE);
	t.m.set_input_line(1, ASSERT_LINE);          // INT2's flag is stored but never shown by the line
	t.step();
	EXPECT_EQ(t.state().rf[0], 0x08);
}

TEST(Tms7000Peripherals, PortsUnderTheirDirectionRegisters)
{
	rig t;
	std::vector<std::pair<uint32_t, uint8_t>> writes;
	t.m.io_write = [&](uint32_t port, uint8_t data) { writes.push_back({ port, data }); };
	t.m.io_read = [](uint32_t port) -> uint8_t { return port == 2 ? 0xc5 : 0x3c; };
	program p(0xf000);
	p.op("MOVP %iop,Pd", { 0x0f, 9 }).op("MOVP %iop,Pd", { 0xab, 8 }).op("MOVP Ps,A", { 8 })
		.op("MOVP %iop,Pd", { 0x77, 6 }).op("MOVP Ps,B", { 6 }).op("MOVP Ps,A", { 4 }).op("MOVP %iop,Pd", { 0xff, 10 });
	t.boot(p);
	writes.clear();
	for (int i = 0; i < 7; i++)
		t.step();
	EXPECT_EQ(writes, (std::vector<std::pair<uint32_t, uint8_t>>{ { 2, 0x0b }, { 1, 0x77 }, { 3, 0x00 } }));
	const tms7000_state s = t.state();
	EXPECT_EQ(s.pf[8], 0x0b);
	EXPECT_EQ(s.rf[1], 0x77);         // port B reads back what was written
	EXPECT_EQ(s.rf[0], 0x3c);         // port A from the I/O space
	t.m.set_pc(0xf006);               // MOVP P8,A again
	t.step();
	EXPECT_EQ(t.state().rf[0], 0x0b | (0xc5 & 0xf0));
}

// ---- timer 1 and interrupts ----

// Counts INT2 entries while the main program waits in a loop.
int count_int2(rig &t, uint8_t reload, uint8_t prescale, int cycles)
{
	program p(0xf000);
	p.op("MOVP %iop,Pd", { reload, 2 }).op("MOVP %iop,Pd", { uint8_t(0x80 | prescale), 3 })
		.op("MOVP %iop,Pd", { 0x04, 0 }).op("EINT");
	const uint16_t loop = p.here();
	p.jump("JMP", {}, loop);
	program isr(0xf100);
	isr.op("INC Rn", { 10 }).op("RETI");
	t.load(isr);
	t.vector(0xfffa, 0xf100);
	t.boot(p);
	while (t.pc() != loop)
		t.step();
	t.run_time(cycles);
	return t.state().rf[10];
}

TEST(Tms7000Timer, RaisesInt2Every16TimesSPlus1TimesRPlus1)
{
	{
		rig t;
		EXPECT_NEAR(count_int2(t, 3, 1, 128 * 20), 20, 1);   // 16 × 2 × 4
	}
	{
		rig t;
		EXPECT_NEAR(count_int2(t, 1, 1, 64 * 30), 30, 1);
	}
	{
		// P2 0, P3 0x80: the line rises every 16 cycles (counted without taking it).
		rig t;
		program p(0xf000);
		p.op("MOVP %iop,Pd", { 0, 2 }).op("MOVP %iop,Pd", { 0x80, 3 });
		const uint16_t loop = p.here();
		p.jump("JMP", {}, loop);
		t.boot(p);
		while (t.pc() != loop)
			t.step();
		int raised = 0;
		for (int window = 0; window < 80; window++)
		{
			t.run_time(8);
			if (t.state().irq_state[1])
			{
				raised++;
				t.m.set_input_line(1, CLEAR_LINE);
			}
		}
		EXPECT_NEAR(raised, 40, 2);
	}
	{
		rig t;
		t.edit([](tms7000_state &s) { s.pf[3] = 0xc0; });
		program p(0xf000);
		p.jump("JMP", {}, 0xf000);
		t.boot(p);
		t.edit([](tms7000_state &s) { s.pf[3] = 0xc0; s.t1_decrementer = 5; s.t1_prescaler = 3; });
		t.m.run_cycles(1000);
		EXPECT_EQ(t.state().t1_decrementer, 5);   // external clock: the counters hold
		EXPECT_EQ(t.state().t1_prescaler, 3);
	}
}

TEST(Tms7000Timer, ResetLeavesItRunning)
{
	rig t;
	program p(0xf000);
	p.op("MOVP %iop,Pd", { 200, 2 }).op("MOVP %iop,Pd", { 0x80, 3 }).jump("JMP", {}, 0xf006);
	t.boot(p);
	t.m.run_cycles(500);
	const int16_t before = t.state().t1_decrementer;
	EXPECT_LT(before, 200);
	t.m.reset_cpu();
	t.m.set_pc(0xf006);
	EXPECT_EQ(t.state().pf[3], 0x80);
	EXPECT_EQ(t.state().t1_decrementer, before);
	EXPECT_EQ(t.state().rf[0], 0xf0);            // A:B hold the PC from before the reset
	EXPECT_EQ(t.state().rf[1], 0x06);
	t.m.run_cycles(500);
	EXPECT_LT(t.state().t1_decrementer, before);
}

TEST(Tms7000Interrupts, PriorityAndCosts)
{
	rig t;
	program p(0xf000);
	p.op("MOVP %iop,Pd", { 0x15, 0 }).op("IDLE");
	t.vector(0xfffc, 0xf100);
	t.vector(0xfffa, 0xf200);
	t.vector(0xfff8, 0xf300);
	t.boot(p);
	t.step();
	t.step();
	EXPECT_EQ(t.state().idle_state, 1);
	EXPECT_EQ(t.m.run_cycles(10), 16);
	// Lines 0 and 2 raised while I is clear: flags only.
	t.m.set_input_line(2, ASSERT_LINE);
	t.m.set_input_line(0, ASSERT_LINE);
	t.m.set_input_line(1, ASSERT_LINE);
	EXPECT_EQ(t.pc(), 0xf004);
	// Setting I through the register takes INT1 from the idle state: 17 cycles.
	tms7000_icount = 0;
	t.m.set_reg(TMS7000_ST, I);
	EXPECT_EQ(t.pc(), 0xf100);
	EXPECT_EQ(tms7000_icount, -17);
	EXPECT_EQ(acknowledged, std::vector<int>{ 0 });
	tms7000_state s = t.state();
	EXPECT_EQ(s.idle_state, 0);
	EXPECT_EQ(s.st, 0);
	EXPECT_EQ(s.sp, 4);
	EXPECT_EQ(s.rf[2], I);                 // stacked ST, then the PC
	EXPECT_EQ(s.rf[3], 0xf0);
	EXPECT_EQ(s.rf[4], 0x04);
	EXPECT_EQ(s.pf[0] & 0x02, 0);
	// Then INT2 (its line is still up), then INT3 on its flag alone, each for 19.
	t.m.set_input_line(0, CLEAR_LINE);
	t.m.set_input_line(2, CLEAR_LINE);
	tms7000_icount = 0;
	t.m.set_reg(TMS7000_ST, I);
	EXPECT_EQ(t.pc(), 0xf200);
	EXPECT_EQ(tms7000_icount, -19);
	t.m.set_input_line(1, CLEAR_LINE);
	t.m.set_reg(TMS7000_ST, I);
	EXPECT_EQ(t.pc(), 0xf300);
	EXPECT_EQ(t.state().pf[0] & 0x20, 0);
	EXPECT_EQ(acknowledged, (std::vector<int>{ 0, 1, 2 }));
}

TEST(Tms7000Traps, VectorsAndReturn)
{
	rig t;
	program p(0xf000);
	p.op("TRAP 0").op("TRAP 23").op("TRAP 5");
	t.vector(0xffd0, 0xf300);               // TRAP 23
	t.vector(0xfff4, 0xf400);               // TRAP 5
	t.m.poke8(0xf300, asm7000::opcode("RETS"));
	t.boot(p);
	t.edit([](tms7000_state &s) { s.st = 0x93; });
	EXPECT_EQ(t.step(), 14);
	EXPECT_EQ(t.pc(), 0xf000);              // TRAP 0: the reset vector
	EXPECT_EQ(t.state().st, 0x93);
	t.m.set_pc(0xf001);
	t.step();
	EXPECT_EQ(t.pc(), 0xf300);
	t.step();
	EXPECT_EQ(t.pc(), 0xf002);
	t.step();
	EXPECT_EQ(t.pc(), 0xf400);
}

// ---- save states and two CPUs ----

TEST(Tms7000State, RoundTripAndTwoCpus)
{
	rig t(CPU_TMS7000, 2);
	program p(0xf000);
	p.op("MOV %iop,A", { 0x11 }).op("MOVP %iop,Pd", { 9, 2 }).op("MOVP %iop,Pd", { 0x80, 3 }).jump("JMP", {}, 0xf008);
	program q(0xf000);
	q.op("MOV %iop,A", { 0x22 }).jump("JMP", {}, 0xf002);
	t.boot(p, 0);
	t.boot(q, 1);
	t.m.run_cycles(100, 0);
	t.m.run_cycles(50, 1);
	EXPECT_EQ(t.m.get_info(CPUINFO_INT_PC, 0), 0xf008);
	EXPECT_EQ(t.m.get_info(CPUINFO_INT_PC, 1), 0xf002);
	const int64_t dec = t.m.get_info(CPUINFO_INT_REGISTER + TMS7000_T1_DEC, 0);
	temp_dir dir("tms7000");
	ASSERT_TRUE(t.m.save_state_file(dir.file("s.sta")));
	t.m.run_cycles(300, 0);
	EXPECT_NE(t.m.get_info(CPUINFO_INT_REGISTER + TMS7000_T1_DEC, 0), dec);
	ASSERT_TRUE(t.m.load_state_file(dir.file("s.sta")));
	EXPECT_EQ(t.m.get_info(CPUINFO_INT_REGISTER + TMS7000_T1_DEC, 0), dec);
	EXPECT_EQ(t.m.get_info(CPUINFO_INT_PC, 1), 0xf002);
	bool divider_saved = false;
	for (const std::string &item : t.m.cpu_state_items(0))
		divider_saved |= item.find("tms7000.cycle_divider") != std::string::npos;
	EXPECT_TRUE(divider_saved);
}

}   // namespace
