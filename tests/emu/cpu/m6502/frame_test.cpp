// The core frame: info selectors, reset, the execute loops, interrupts and their
// timing, the input lines, context switching and save states.
#include <algorithm>
#include <cstring>
#include <string>

#include "m6502test.h"
#include "state.h"
#include "timer.h"

using namespace m6502test;

namespace {

const uint8_t P_PLAIN = F_T | F_B;          // I clear
const uint8_t P_MASKED = F_T | F_B | F_I;   // I set

// Points every vector at its own routine of NOPs and places a NOP sled at 0x0400.
void vectors(cpu_fixture &f)
{
	f.poke(0xfffa, { 0x00, 0x90 });   // NMI   -> 0x9000
	f.poke(0xfffc, { 0x00, 0x04 });   // reset -> 0x0400
	f.poke(0xfffe, { 0x00, 0xa0 });   // IRQ   -> 0xa000
	f.poke(0xfff0, { 0xb0, 0x00 });   // DECO CPU16 reset (big-endian) -> 0xb000
	f.poke(0xfff2, { 0xc0, 0x00 });   // DECO CPU16 IRQ -> 0xc000
	f.poke(0xfff4, { 0xd0, 0x00 });   // DECO CPU16 NMI -> 0xd000
	for (uint16_t a : { 0x0400, 0x9000, 0xa000, 0xb000, 0xc000, 0xd000 })
		memset(f.m.ram() + a, 0xea, 0x40);
}

struct variant
{
	int type;
	bool cmos_loop;     // interrupts checked only after an instruction
	uint16_t irq_vector;
	uint16_t nmi_vector;
	int nmi_cycles;
	bool irq_clears_d;
};

const variant variants[] =
{
	{ CPU_M6502,   false, 0xa000, 0x9000, 7, false },
	{ CPU_N2A03,   false, 0xa000, 0x9000, 7, false },
	{ CPU_M6510,   false, 0xa000, 0x9000, 7, false },
	{ CPU_M65C02,  true,  0xa000, 0x9000, 7, true },
	{ CPU_M65SC02, true,  0xa000, 0x9000, 7, true },
	{ CPU_DECO16,  true,  0xc000, 0xd000, 12, false },
};

}   // namespace

/***************************************************************************
    IDENTITY AND SELECTORS
***************************************************************************/

TEST(M6502Frame, TypesAnswerTheirIdentity)
{
	type_attach attach;
	cpuintrf_startup(nullptr);
	struct row
	{
		int type;
		const char *name, *family, *version;
		bool port;
		int io_bits;
		void *init, *reset, *execute, *set_info;
	};
	const row rows[] =
	{
		{ CPU_M6502, "M6502", "Mostek 6502", "1.2", false, 0, (void *)m6502_init, (void *)m6502_reset, (void *)m6502_execute, (void *)m6502_set_info },
		{ CPU_N2A03, "N2A03", "Mostek 6502", "1.2", false, 0, (void *)n2a03_init, (void *)m6502_reset, (void *)m6502_execute, (void *)m6502_set_info },
		{ CPU_M6510, "M6510", "Mostek 6502", "1.2", true, 0, (void *)m6510_init, (void *)m6510_reset, (void *)m6502_execute, (void *)m6510_set_info },
		{ CPU_M6510T, "M6510T", "Mostek 6502", "1.2", true, 0, (void *)m6510_init, (void *)m6510_reset, (void *)m6502_execute, (void *)m6510_set_info },
		{ CPU_M7501, "M7501", "Mostek 6502", "1.2", true, 0, (void *)m6510_init, (void *)m6510_reset, (void *)m6502_execute, (void *)m6510_set_info },
		{ CPU_M8502, "M8502", "Mostek 6502", "1.2", true, 0, (void *)m6510_init, (void *)m6510_reset, (void *)m6502_execute, (void *)m6510_set_info },
		{ CPU_M65C02, "M65C02", "Mostek 6502", "1.2", false, 0, (void *)m65c02_init, (void *)m65c02_reset, (void *)m65c02_execute, (void *)m65c02_set_info },
		{ CPU_M65SC02, "M65SC02", "Metal Oxid Semiconductor MOS 6502", "1.0beta", false, 0, (void *)m65sc02_init, (void *)m65c02_reset, (void *)m65c02_execute, (void *)m65c02_set_info },
		{ CPU_DECO16, "DECO CPU16", "DECO", "0.1", false, 8, (void *)deco16_init, (void *)deco16_reset, (void *)deco16_execute, (void *)deco16_set_info },
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(r.name);
		EXPECT_STREQ(cputype_get_info_string(r.type, CPUINFO_STR_NAME), r.name);
		EXPECT_STREQ(cputype_get_info_string(r.type, CPUINFO_STR_CORE_FAMILY), r.family);
		EXPECT_STREQ(cputype_get_info_string(r.type, CPUINFO_STR_CORE_VERSION), r.version);
		EXPECT_STREQ(cputype_get_info_string(r.type, CPUINFO_STR_CORE_FILE), "src/emu/cpu/m6502/m6502");
		EXPECT_EQ(cputype_get_info_int(r.type, CPUINFO_INT_CONTEXT_SIZE), int64_t(sizeof(m6502_context)));
		EXPECT_EQ(cputype_get_info_int(r.type, CPUINFO_INT_INPUT_LINES), 2);
		EXPECT_EQ(cputype_get_info_int(r.type, CPUINFO_INT_MAX_CYCLES), 10);
		EXPECT_EQ(cputype_get_info_int(r.type, CPUINFO_INT_MAX_INSTRUCTION_BYTES), 4);
		EXPECT_EQ(cputype_get_info_int(r.type, CPUINFO_INT_DATABUS_WIDTH + 0), 8);
		EXPECT_EQ(cputype_get_info_int(r.type, CPUINFO_INT_ADDRBUS_WIDTH + 0), 16);
		EXPECT_EQ(cputype_get_info_int(r.type, CPUINFO_INT_DATABUS_WIDTH + 2), r.io_bits);
		EXPECT_EQ(cputype_get_info_int(r.type, CPUINFO_INT_ADDRBUS_WIDTH + 2), r.io_bits);
		EXPECT_EQ(cputype_get_info_fct(r.type, CPUINFO_PTR_INTERNAL_MEMORY_MAP + 0) != nullptr, r.port);
		EXPECT_EQ((void *)cputype_get_info_fct(r.type, CPUINFO_PTR_INIT), r.init);
		EXPECT_EQ((void *)cputype_get_info_fct(r.type, CPUINFO_PTR_RESET), r.reset);
		EXPECT_EQ((void *)cputype_get_info_fct(r.type, CPUINFO_PTR_EXECUTE), r.execute);
		EXPECT_EQ((void *)cputype_get_info_fct(r.type, CPUINFO_PTR_SET_INFO), r.set_info);
		EXPECT_EQ(cputype_get_info_fct(r.type, CPUINFO_PTR_BURN), nullptr);
		EXPECT_NE(cputype_get_info_ptr(r.type, CPUINFO_PTR_INSTRUCTION_COUNTER), nullptr);
		// an unknown selector is left as the caller set it
		EXPECT_EQ(cputype_get_info_int(r.type, CPUINFO_INT_CPU_SPECIFIC + 7), 0);
	}
}

TEST(M6502Frame, RegisterTextsAndFlags)
{
	cpu_fixture f(CPU_M6502);
	f.set_pc(0x1234);
	f.set_reg(M6502_S, 0xab);
	f.set_reg(M6502_P, F_N | F_T | F_B | F_D | F_C);
	f.set_reg(M6502_A, 0x01);
	f.set_reg(M6502_X, 0x02);
	f.set_reg(M6502_Y, 0x03);
	f.set_reg(M6502_EA, 0xbeef);
	f.set_reg(M6502_ZP, 0x42);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "N.RBD..C");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M6502_PC), "PC:1234");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M6502_S), "S:AB");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M6502_P), "P:B9");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M6502_A), "A:01");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M6502_X), "X:02");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M6502_Y), "Y:03");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M6502_EA), "EA:BEEF");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M6502_ZP), "ZP:042");
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_SP), 0xab);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_PC), 0x1234);
}

TEST(M6502Frame, SetInfoSelectors)
{
	cpu_fixture f(CPU_M6502);
	f.code(0x0400, { 0xea, 0xea });
	f.step();
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_PREVIOUSPC), 0x0400);

	// 25 and 97 set S (in page 1), 8-bit registers take the low byte
	f.m.set_info(CPUINFO_INT_SP, 0x1234);
	EXPECT_EQ(f.s(), 0x34);
	f.set_reg(M6502_S, 0x56);
	EXPECT_EQ(f.s(), 0x56);
	f.set_reg(M6502_A, 0x1ff);
	EXPECT_EQ(f.a(), 0xff);
	f.set_reg(M6502_P, 0x00);
	EXPECT_EQ(f.p(), 0x00);

	// previous pc and subtype cannot be set
	f.m.set_info(CPUINFO_INT_PREVIOUSPC, 0x7777);
	f.set_reg(M6502_SUBTYPE, 4);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_PREVIOUSPC), 0x0400);
	EXPECT_EQ(f.reg(M6502_SUBTYPE), SUBTYPE_6502);

	// register 1 sets pc too; both wrap at 16 bits
	f.set_reg(M6502_PC, 0x12345);
	EXPECT_EQ(f.pc(), 0x2345);
}

/***************************************************************************
    RESET
***************************************************************************/

TEST(M6502Frame, ResetPerVariant)
{
	struct row
	{
		int type;
		uint16_t pc;
		bool keeps_d;
	};
	const row rows[] =
	{
		{ CPU_M6502, 0x0400, true },
		{ CPU_N2A03, 0x0400, true },
		{ CPU_M6510, 0x0400, true },
		{ CPU_M65C02, 0x0400, false },
		{ CPU_M65SC02, 0x0400, false },
		{ CPU_DECO16, 0xb000, true },
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(r.type);
		cpu_fixture f(r.type);
		vectors(f);
		f.set_reg(M6502_A, 0x11);
		f.set_reg(M6502_S, 0x20);
		f.set_reg(M6502_P, 0xff);
		f.m.set_input_line(M6502_SET_OVERFLOW, LINE_ASSERT);
		f.m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);
		f.m.reset_cpu();
		EXPECT_EQ(f.pc(), r.pc);
		EXPECT_EQ(f.s(), 0xff);
		EXPECT_EQ(f.p(), r.keeps_d ? 0x3e : 0x36);
		EXPECT_EQ(f.a(), 0x11);
		EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + M6502_IRQ_LINE), 0);
		EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + M6502_SET_OVERFLOW), 1);
		// the IRQ that was pending is gone
		f.set_reg(M6502_P, P_PLAIN);
		EXPECT_EQ(f.step(), 2);
		EXPECT_EQ(f.pc(), r.pc + 1);
	}
}

/***************************************************************************
    INTERRUPTS
***************************************************************************/

// IRQ entry: pushes pc and p with B clear, sets I, loads the vector, 7 cycles; the
// CMOS loop also clears D.
TEST(M6502Frame, IrqEntryPerVariant)
{
	for (const variant &v : variants)
	{
		SCOPED_TRACE(v.type);
		cpu_fixture f(v.type);
		vectors(f);
		f.code(0x0400, { 0xea });
		f.set_reg(M6502_P, P_PLAIN | F_D | F_C);
		f.m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);
		f.trace_on();
		// NMOS: entry before the NOP, then the NOP at the vector; CMOS: the NOP, then the entry
		EXPECT_EQ(f.step(), 9);
		uint16_t ret = v.cmos_loop ? 0x0401 : 0x0400;
		EXPECT_EQ(f.pc(), v.cmos_loop ? v.irq_vector : v.irq_vector + 1);
		EXPECT_EQ(f.peek(0x01ff), ret >> 8);
		EXPECT_EQ(f.peek(0x01fe), ret & 0xff);
		EXPECT_EQ(f.peek(0x01fd), (P_PLAIN | F_D | F_C) & ~F_B) << "p pushed with B clear";
		EXPECT_EQ(f.s(), 0xfc);
		EXPECT_EQ(f.p() & F_I, F_I);
		EXPECT_EQ(f.p() & F_D, v.irq_clears_d ? 0 : F_D);
	}
}

TEST(M6502Frame, IrqEntryBusOrder)
{
	cpu_fixture f(CPU_M6502);
	vectors(f);
	f.code(0x0400, { 0xea });
	f.set_reg(M6502_P, P_PLAIN);
	f.m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);
	f.trace_on();
	EXPECT_EQ(f.traced_step(), 9);
	// entry, then the NOP at the vector with its dummy read
	EXPECT_TRUE(trace_matches(f.trace, "W01FF:04 W01FE:00 W01FD:20 RFFFE RFFFF RA001"));
}

TEST(M6502Frame, Deco16IrqEntryBusOrder)
{
	cpu_fixture d(CPU_DECO16);
	vectors(d);
	d.code(0x0400, { 0xea });
	d.set_reg(M6502_P, P_PLAIN);
	d.m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);
	d.trace_on();
	EXPECT_EQ(d.traced_step(), 9);
	// the NOP, then the entry with its big-endian vector
	EXPECT_TRUE(trace_matches(d.trace, "R0401 W01FF:04 W01FE:01 W01FD:20 RFFF3 RFFF2"));
	EXPECT_EQ(d.pc(), 0xc000);
}

// The held line is released through the acknowledge callback the core calls.
TEST(M6502Frame, HeldIrqIsAcknowledged)
{
	cpu_fixture f(CPU_M6502);
	vectors(f);
	f.code(0x0400, { 0xea });
	f.set_reg(M6502_P, P_PLAIN);
	f.m.set_input_line(M6502_IRQ_LINE, LINE_HOLD);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + M6502_IRQ_LINE), 1);
	EXPECT_EQ(f.step(), 9);
	timer_advance_to(timer_get_time());
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + M6502_IRQ_LINE), 0);
	// after RTI with I clear no second IRQ follows
	f.code(0x0500, { 0x40 });
	f.set_reg(M6502_P, P_PLAIN);
	f.step();
	EXPECT_EQ(f.step(), 2);
}

// A null acknowledge callback is skipped.
TEST(M6502Frame, NullIrqCallback)
{
	cpu_fixture f(CPU_M6502);
	vectors(f);
	f.code(0x0400, { 0xea });
	f.set_reg(M6502_P, P_PLAIN);
	m6502_context ctx;
	cpuintrf_push_context(0);
	m6502_get_context(&ctx);
	ctx.irq_callback = nullptr;
	m6502_set_context(&ctx);
	m6502_set_irq_line(M6502_IRQ_LINE, 1);
	cpuintrf_pop_context();
	EXPECT_EQ(f.step(), 9);
	EXPECT_EQ(f.pc(), 0xa001);
}

// An IRQ asserted and cleared again before the next check is still taken.
TEST(M6502Frame, ShortIrqIsLatched)
{
	for (const variant &v : variants)
	{
		SCOPED_TRACE(v.type);
		cpu_fixture f(v.type);
		vectors(f);
		f.code(0x0400, { 0xea });
		f.set_reg(M6502_P, P_PLAIN);
		f.m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);
		f.m.set_input_line(M6502_IRQ_LINE, LINE_CLEAR);
		EXPECT_EQ(f.step(), 9);
		EXPECT_EQ(f.p() & F_I, F_I);
	}
}

// An IRQ that finds I set is dropped; CLI, PLP or RTI clearing I while the line is
// still asserted brings it back: NMOS before the next instruction, CMOS after it.
TEST(M6502Frame, IFlagDelayAfterClearing)
{
	struct program
	{
		const char *name;
		std::initializer_list<uint8_t> bytes;
		uint8_t stack[3];
	};
	const program programs[] =
	{
		{ "CLI", { 0xea, 0x58 }, {} },
		{ "PLP", { 0xea, 0x28 }, { P_PLAIN } },
		{ "RTI", { 0xea, 0x40 }, { P_PLAIN, 0x02, 0x04 } },   // returns to 0x0402
	};
	for (const variant &v : variants)
		for (const program &prog : programs)
		{
			SCOPED_TRACE(testing::Message() << v.type << " " << prog.name);
			cpu_fixture f(v.type);
			vectors(f);
			f.code(0x0400, prog.bytes);
			f.poke(0x01fd, { prog.stack[0], prog.stack[1], prog.stack[2] });
			f.set_reg(M6502_S, 0xfc);
			f.set_reg(M6502_P, P_MASKED);
			f.m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);
			f.step();                       // the IRQ is dropped, I being set
			EXPECT_EQ(f.pc(), 0x0401);
			f.step();                       // I cleared with the line still asserted
			EXPECT_EQ(f.p() & F_I, 0);
			EXPECT_EQ(f.pc(), 0x0402);
			f.step();
			const uint8_t return_low = f.peek(0x0100 | uint8_t(f.s() + 2));
			if (!v.cmos_loop)
			{
				// taken before the next instruction, which runs at the vector
				EXPECT_EQ(f.pc(), v.irq_vector + 1);
				EXPECT_EQ(return_low, 0x02);
			}
			else
			{
				// the next instruction runs first
				EXPECT_EQ(f.pc(), v.irq_vector);
				EXPECT_EQ(return_low, 0x03);
			}
		}
}

// PLP that pulls I = 0 while I was already clear does not re-arm the IRQ; RTI does
// whatever I was before.
TEST(M6502Frame, AfterCliConditions)
{
	cpu_fixture f(CPU_M65C02);
	vectors(f);
	f.m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);
	f.set_reg(M6502_P, P_MASKED);
	f.code(0x0400, { 0xea });
	f.step();                                 // dropped
	// PLP pulling I = 0 while I is clear: no re-arm
	f.set_reg(M6502_P, P_PLAIN);
	f.poke(0x01ff, { P_PLAIN });
	f.set_reg(M6502_S, 0xfe);
	f.code(0x0400, { 0x28, 0xea, 0xea });
	f.step();
	f.step();
	EXPECT_EQ(f.pc(), 0x0402) << "no IRQ after the PLP";
	// RTI pulling I = 0 while I is already clear: re-armed
	f.poke(0x01fd, { P_PLAIN, 0x00, 0x05 });
	f.set_reg(M6502_S, 0xfc);
	f.poke(0x0500, { 0xea });
	f.code(0x0400, { 0x40 });
	f.step();
	f.step();
	EXPECT_EQ(f.pc(), 0xa000);
}

// SEI with an IRQ pending: NMOS takes the IRQ before SEI runs, CMOS runs SEI and drops it.
TEST(M6502Frame, SeiWithIrqPending)
{
	for (const variant &v : variants)
	{
		SCOPED_TRACE(v.type);
		cpu_fixture f(v.type);
		vectors(f);
		f.code(0x0400, { 0x78, 0xea });
		f.set_reg(M6502_P, P_PLAIN);
		f.m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);
		f.m.set_input_line(M6502_IRQ_LINE, LINE_CLEAR);
		f.step();
		if (v.cmos_loop)
		{
			EXPECT_EQ(f.pc(), 0x0401);
			f.step();
			EXPECT_EQ(f.pc(), 0x0402) << "the IRQ was dropped";
		}
		else
		{
			EXPECT_EQ(f.pc(), v.irq_vector + 1);
		}
	}
}

// The NMI is taken when the line rises, also outside execute, and charged to the
// cycle counter; a second assert without a clear takes nothing.
TEST(M6502Frame, NmiOnRisingEdge)
{
	for (const variant &v : variants)
	{
		SCOPED_TRACE(v.type);
		cpu_fixture f(v.type);
		vectors(f);
		f.code(0x0400, { 0xea });
		f.set_reg(M6502_P, P_MASKED | F_D);
		int32_t before = m6502_icount;
		f.m.set_input_line(LINE_NMI, LINE_ASSERT);
		EXPECT_EQ(before - m6502_icount, v.nmi_cycles);
		EXPECT_EQ(f.pc(), v.nmi_vector);
		EXPECT_EQ(f.peek(0x01fd), (P_MASKED | F_D) & ~F_B);
		EXPECT_EQ(f.p() & F_D, v.irq_clears_d ? 0 : F_D);
		f.m.set_input_line(LINE_NMI, LINE_ASSERT);
		EXPECT_EQ(f.s(), 0xfc) << "one NMI only";
		f.m.set_input_line(LINE_NMI, LINE_CLEAR);
		f.m.set_input_line(LINE_NMI, LINE_ASSERT);
		EXPECT_EQ(f.s(), 0xf9) << "a new edge";
		EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + LINE_NMI), 1);
	}
}

TEST(M6502Frame, Deco16NmiBusOrder)
{
	cpu_fixture f(CPU_DECO16);
	vectors(f);
	f.set_pc(0x1234);
	f.set_reg(M6502_P, P_PLAIN);
	f.trace_on();
	f.m.set_input_line(LINE_NMI, LINE_ASSERT);
	EXPECT_TRUE(trace_matches(f.trace, "W01FF:12 W01FE:34 W01FD:20 RFFF5 RFFF4"));
}

TEST(M6502Frame, NmiBusOrder)
{
	cpu_fixture n(CPU_M6502);
	vectors(n);
	n.set_pc(0x1234);
	n.trace_on();
	n.m.set_input_line(LINE_NMI, LINE_PULSE);
	EXPECT_TRUE(trace_matches(n.trace, "W01FF:12 W01FE:34 W01FD RFFFA RFFFB"));
	EXPECT_EQ(n.pc(), 0x9000);
}

// Set overflow acts on the asserted-to-clear transition only.
TEST(M6502Frame, SetOverflowLine)
{
	cpu_fixture f(CPU_M6502);
	f.set_reg(M6502_P, P_PLAIN);
	f.m.set_input_line(M6502_SET_OVERFLOW, LINE_CLEAR);
	EXPECT_EQ(f.p() & F_V, 0);
	f.m.set_input_line(M6502_SET_OVERFLOW, LINE_ASSERT);
	EXPECT_EQ(f.p() & F_V, 0);
	f.m.set_input_line(M6502_SET_OVERFLOW, LINE_CLEAR);
	EXPECT_EQ(f.p() & F_V, F_V);
}

/***************************************************************************
    EXECUTE LOOP
***************************************************************************/

// At least one instruction per call; the overshoot counts in the result.
TEST(M6502Frame, ExecuteBudget)
{
	cpu_fixture f(CPU_M6502);
	f.code(0x0400, { 0x0e, 0x00, 0x20, 0xea, 0xea });   // ASL abs (6), NOP, NOP
	EXPECT_EQ(f.m.run_cycles(0), 6);
	f.set_pc(0x0400);
	EXPECT_EQ(f.m.run_cycles(7), 8);
	EXPECT_EQ(f.pc(), 0x0404);
	f.set_pc(0x0400);
	EXPECT_EQ(f.m.run_cycles(-5), 6);
}

// A jump to itself with nothing pending ends the time slice (the whole budget counts
// as run); with an IRQ pending the jump runs normally and the loop goes on. The jumps
// are counted by the reads of their pointer at 0x0010.
TEST(M6502Frame, WaitLoopShortcut)
{
	struct row
	{
		int type;
		std::initializer_list<uint8_t> code;
		bool cmos_loop;
	};
	const row rows[] =
	{
		{ CPU_M6502, { 0x6c, 0x10, 0x00 }, false },
		{ CPU_M65C02, { 0x6c, 0x10, 0x00 }, true },
		{ CPU_M65C02, { 0x7c, 0x0e, 0x00 }, true },
		{ CPU_DECO16, { 0x7c, 0x0e, 0x00 }, true },
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(testing::Message() << r.type << " " << std::hex << int(*r.code.begin()));
		cpu_fixture f(r.type);
		f.poke(0x0010, { 0x00, 0x04 });
		f.code(0x0400, r.code);
		f.set_reg(M6502_X, 2);
		f.set_reg(M6502_P, P_MASKED);
		f.trace_on();
		auto jumps = [&f] {
			return std::count_if(f.trace.begin(), f.trace.end(), [](const bus_access &a) { return a.address == 0x0010; });
		};
		EXPECT_EQ(f.m.run_cycles(1000), 1000);
		EXPECT_EQ(jumps(), 1);
		EXPECT_EQ(f.pc(), 0x0400);
		EXPECT_EQ(m6502_icount, 0);

		// NMOS drops the IRQ before the jump; CMOS looks at it only after the jump,
		// which therefore does not give up the slice the first time round
		f.m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);
		f.m.set_input_line(M6502_IRQ_LINE, LINE_CLEAR);
		f.trace.clear();
		EXPECT_EQ(f.m.run_cycles(1000), 1000);
		EXPECT_EQ(jumps(), r.cmos_loop ? 2 : 1);
	}
	// JMP abs, and a budget the jump itself uses up
	cpu_fixture f(CPU_M6502);
	f.code(0x0400, { 0x4c, 0x00, 0x04 });
	EXPECT_EQ(f.m.run_cycles(1000), 1000);
	EXPECT_EQ(f.m.run_cycles(3), 3);
	EXPECT_EQ(f.pc(), 0x0400);
}

// KIL stays on itself, one cycle and one log line per run.
TEST(M6502Frame, KilRepeats)
{
	cpu_fixture f(CPU_M6502);
	f.code(0x4000, { 0x02 });
	EXPECT_EQ(f.m.run_cycles(10), 10);
	EXPECT_EQ(f.pc(), 0x4000);
	size_t lines = 0;
	for (size_t pos = 0; (pos = f.m.log.find("M6510 KILL opcode 4000: 02\n", pos)) != std::string::npos; pos++)
		lines++;
	EXPECT_EQ(lines, 10u);
	// an NMI leaves it, the KIL address pushed as return address
	vectors(f);
	f.m.set_input_line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.pc(), 0x9000);
	EXPECT_EQ(f.peek(0x01fe), 0x00);
	EXPECT_EQ(f.peek(0x01ff), 0x40);
}

// Stack accesses wrap within page one.
TEST(M6502Frame, StackWraps)
{
	cpu_fixture f(CPU_M6502);
	f.code(0x0400, { 0x48, 0x68 });     // PHA, PLA
	f.set_reg(M6502_S, 0x00);
	f.set_reg(M6502_A, 0x5a);
	f.trace_on();
	f.traced_step();
	EXPECT_TRUE(trace_matches(f.trace, "R0401 W0100:5A"));
	EXPECT_EQ(f.s(), 0xff);
	f.set_reg(M6502_A, 0);
	f.traced_step();
	EXPECT_TRUE(trace_matches(f.trace, "R0402 R01FF R0100"));
	EXPECT_EQ(f.s(), 0x00);
	EXPECT_EQ(f.a(), 0x5a);
}

/***************************************************************************
    N2A03 SOUND INTERRUPT
***************************************************************************/

TEST(M6502Frame, N2A03Irq)
{
	cpu_fixture f(CPU_N2A03);
	vectors(f);
	f.set_pc(0x1234);
	f.set_reg(M6502_P, P_PLAIN);
	f.m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);    // pending, cleared by the call
	cpuintrf_push_context(0);
	int32_t before = m6502_icount;
	n2a03_irq();
	EXPECT_EQ(before - m6502_icount, 7);
	cpuintrf_pop_context();
	EXPECT_EQ(f.pc(), 0xa000);
	EXPECT_EQ(f.peek(0x01fd), 0x20);
	// pending cleared: with I clear again the next instruction runs first
	f.set_reg(M6502_P, P_PLAIN);
	f.code(0x0400, { 0xea });
	f.step();
	EXPECT_EQ(f.pc(), 0x0401);

	// with I set nothing is taken
	f.set_reg(M6502_P, P_MASKED);
	cpuintrf_push_context(0);
	n2a03_irq();
	cpuintrf_pop_context();
	EXPECT_EQ(f.pc(), 0x0401);
}

// The sound unit's interrupt does not land on another 6502-family CPU's record.
TEST(M6502Frame, N2A03IrqIgnoresOtherVariants)
{
	cpu_fixture f(CPU_M6502);
	vectors(f);
	f.set_pc(0x1234);
	f.set_reg(M6502_P, P_PLAIN);
	cpuintrf_push_context(0);
	n2a03_irq();
	cpuintrf_pop_context();
	EXPECT_EQ(f.pc(), 0x1234);
}

/***************************************************************************
    CONTEXTS AND SAVE STATES
***************************************************************************/

// Two CPUs of the family keep separate records.
TEST(M6502Frame, TwoCpusKeepSeparateContexts)
{
	type_attach attach;
	flat_machine m(CPU_M6502, 2);
	m.start();
	const uint8_t prog0[] = { 0xa9, 0x11, 0xe8 };    // LDA #$11, INX
	const uint8_t prog1[] = { 0xa9, 0x22, 0xc8 };    // LDA #$22, INY
	m.load(0x0400, prog0, sizeof(prog0), 0);
	m.load(0x0400, prog1, sizeof(prog1), 1);
	m.set_pc(0x0400, 0);
	m.set_pc(0x0400, 1);
	m.run_cycles(1, 0);
	m.run_cycles(1, 1);
	m.run_cycles(1, 0);
	m.run_cycles(1, 1);
	EXPECT_EQ(m.reg(M6502_A, 0), 0x11);
	EXPECT_EQ(m.reg(M6502_X, 0), 1);
	EXPECT_EQ(m.reg(M6502_Y, 0), 0);
	EXPECT_EQ(m.reg(M6502_A, 1), 0x22);
	EXPECT_EQ(m.reg(M6502_X, 1), 0);
	EXPECT_EQ(m.reg(M6502_Y, 1), 1);
}

TEST(M6502Frame, SaveStateItems)
{
	struct row
	{
		int type;
		const char *module;
		bool port;
	};
	const row rows[] =
	{
		{ CPU_M6502, "m6502", false },
		{ CPU_N2A03, "n2a03", false },
		{ CPU_M6510, "m6510", true },
		{ CPU_M8502, "m6510", true },
		{ CPU_M65C02, "m65c02", false },
		{ CPU_M65SC02, "m65sc02", false },
		{ CPU_DECO16, "deco16", false },
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(r.module);
		cpu_fixture f(r.type);
		std::vector<std::string> names = { "a", "after_cli", "irq_state", "nmi_state", "p", "pc.w.l", "pending_irq", "so_state", "sp.w.l", "x", "y" };
		if (r.port)
		{
			names.push_back("port");
			names.push_back("ddr");
		}
		std::vector<std::string> want;
		for (const std::string &n : names)
			want.push_back(std::string("1/") + r.module + "/0/m6502." + n);
		std::sort(want.begin(), want.end());
		EXPECT_EQ(f.m.cpu_state_items(), want);
	}
}

TEST(M6502Frame, SaveStateRoundTrip)
{
	cpu_fixture f(CPU_M6510);
	vectors(f);
	f.code(0x0400, { 0xa9, 0x5a, 0xa2, 0x33, 0xa0, 0x44, 0x85, 0x00, 0x38, 0x48, 0xea });
	for (int i = 0; i < 5; i++)
		f.step();
	f.m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);
	f.m.set_input_line(M6502_SET_OVERFLOW, LINE_ASSERT);
	std::vector<uint8_t> image = f.m.save_cpu_state();
	const uint16_t pc = f.pc();
	const uint8_t p = f.p(), s = f.s();

	// change everything, then load
	f.m.set_input_line(M6502_IRQ_LINE, LINE_CLEAR);
	f.m.set_input_line(M6502_SET_OVERFLOW, LINE_CLEAR);
	f.step();
	f.set_reg(M6502_X, 0);
	f.set_reg(M6502_Y, 0);
	f.set_reg(M6502_P, 0);
	f.code(0x0600, { 0xa9, 0x00, 0x85, 0x00 });
	f.step();
	f.step();
	f.m.load_cpu_state(image);

	EXPECT_EQ(f.pc(), pc);
	EXPECT_EQ(f.a(), 0x5a);
	EXPECT_EQ(f.x(), 0x33);
	EXPECT_EQ(f.y(), 0x44);
	EXPECT_EQ(f.p(), p);
	EXPECT_EQ(f.s(), s);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + M6502_IRQ_LINE), 1);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + M6502_SET_OVERFLOW), 1);
	// the port's direction register came back too
	f.code(0x0700, { 0xa5, 0x00 });
	f.step();
	EXPECT_EQ(f.a(), 0x5a);
}

// A loaded stack word outside page 1 still pushes into page 1.
TEST(M6502Frame, LoadedStackWordStaysInPageOne)
{
	cpu_fixture f(CPU_M6502);
	std::vector<uint8_t> image = f.m.save_cpu_state();
	size_t offset = 0;
	const char *key;
	void *data;
	uint8_t size;
	uint32_t count;
	for (int index = 0; state_save_item_at(index, &key, &data, &size, &count); index++)
	{
		if (strncmp(key, "1/", 2) != 0)
			continue;
		if (strstr(key, "sp.w.l") != nullptr)
		{
			ASSERT_EQ(size, 2);
			image[offset] = 0x80;          // the word 0x7f80, in this host's order
			image[offset + 1] = 0x7f;
		}
		offset += size_t(size) * count;
	}
	ASSERT_EQ(offset, image.size());
	f.m.load_cpu_state(image);
	f.code(0x0400, { 0x48 });
	f.trace_on();
	f.traced_step();
	EXPECT_TRUE(trace_matches(f.trace, "R0401 W0180"));
	EXPECT_EQ(f.s(), 0x7f);
}

/***************************************************************************
    6510 FAMILY PORT
***************************************************************************/

namespace {

uint8_t port_input;
int port_writes;
uint8_t port_write_dir, port_write_data;
uint8_t port_read_cb(uint8_t) { return port_input; }
void port_write_cb(uint8_t dir, uint8_t data)
{
	port_writes++;
	port_write_dir = dir;
	port_write_data = data;
}

}   // namespace

TEST(M6510Port, ResetState)
{
	cpu_fixture f(CPU_M6510);
	f.code(0x0400, { 0xa5, 0x00, 0xa6, 0x01 });   // LDA $00, LDX $01
	f.step();
	f.step();
	EXPECT_EQ(f.a(), 0x00);
	EXPECT_EQ(f.x(), 0x00);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_M6510_PORT), 0xff);
}

TEST(M6510Port, ReadsMixLatchAndPins)
{
	cpu_fixture f(CPU_M6510T);
	cpunum_set_info_fct(0, CPUINFO_PTR_M6510_PORTREAD, reinterpret_cast<genf *>(port_read_cb));
	EXPECT_EQ(cpunum_get_info_fct(0, CPUINFO_PTR_M6510_PORTREAD), reinterpret_cast<genf *>(port_read_cb));
	port_input = 0xc0;
	f.code(0x0400, { 0xa9, 0x2f, 0x85, 0x00, 0xa9, 0x35, 0x85, 0x01, 0xa5, 0x01, 0xa6, 0x00 });
	for (int i = 0; i < 6; i++)
		f.step();
	EXPECT_EQ(f.a(), 0xe5);
	EXPECT_EQ(f.x(), 0x2f);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_M6510_PORT), 0xf5);
	// the RAM under the port is not touched
	EXPECT_EQ(f.peek(0x0001), 0x00);
}

TEST(M6510Port, WritesReportDrivenBits)
{
	struct row
	{
		std::initializer_list<uint8_t> code;
		uint8_t dir, data;
	};
	const row rows[] =
	{
		{ { 0xa9, 0x07, 0x85, 0x00 }, 0x07, 0x07 },   // direction 0x07 while the latch is 0xff
		{ { 0xa9, 0x55, 0x85, 0x01 }, 0x00, 0x00 },   // latch written while everything is input
		{ { 0xa9, 0x0f, 0x85, 0x00, 0xa9, 0x35, 0x85, 0x01 }, 0x0f, 0x05 },
	};
	for (const row &r : rows)
	{
		cpu_fixture f(CPU_M7501);
		cpunum_set_info_fct(0, CPUINFO_PTR_M6510_PORTWRITE, reinterpret_cast<genf *>(port_write_cb));
		port_writes = 0;
		f.code(0x0400, r.code);
		for (size_t i = 0; i < r.code.size() / 2; i++)
			f.step();
		EXPECT_EQ(port_writes, int(r.code.size() / 4));
		EXPECT_EQ(port_write_dir, r.dir);
		EXPECT_EQ(port_write_data, r.data);
	}
}
