// Programs assembled at test time with the cross assembler: a 68040 floating-point
// computation checked against the same computation in doubles, and a 68000 program
// that traps, returns and stops.
#include <cmath>
#include <cstring>
#include <string>

#include "assembler.h"
#include "m68ktest.h"

using namespace m68ktest;

namespace {

void load_program(fixture &f, const std::vector<uint8_t> &code, uint32_t origin)
{
	for (size_t i = 0; i < code.size(); i++)
		f.m.poke8(origin + uint32_t(i), code[i]);
}

// Runs until the CPU stops (STOP) or the cycle limit passes; the machine's one CPU
// keeps its record live between execute calls.
void run_to_stop(fixture &f, int limit = 100000)
{
	for (int total = 0; total < limit && !m68ki_cpu.stopped; total += 100)
		f.run(100);
}

uint64_t bits(double d) { uint64_t b; memcpy(&b, &d, 8); return b; }

TEST(M68kProgram, FloatingPointComputation)
{
	std::string messages;
	const std::vector<uint8_t> code = assemble_m68k("-m68040", R"(
	moveq #-27,%d0
	fmove.l %d0,%fp0
	fmove.l #10,%fp1
	fdiv.x %fp1,%fp0
	fmove.l %fp0,%d1
	fsqrt.x %fp1,%fp2
	fmove.d %fp2,(%a0)
	fmul.x %fp0,%fp2
	fmove.s %fp2,%d2
	fcmp.x %fp1,%fp0
	moveq #0,%d7
	fblt 1f
	moveq #1,%d7
1:	fmovem.x %fp0-%fp2,-(%sp)
	fmove.l %fpsr,%d3
	stop #0x2700
)", &messages);
	ASSERT_FALSE(code.empty()) << messages;
	fixture f({ CPU_M68040 });
	load_program(f, code, CODE);
	f.set_reg(M68K_A0, 0x2000);              // no LEA among the stand-in instructions
	run_to_stop(f);
	ASSERT_TRUE(m68ki_cpu.stopped & 1) << "pc " << std::hex << f.pc();

	const double fp0 = -27.0 / 10.0, fp2 = std::sqrt(10.0);
	EXPECT_EQ(int32_t(f.reg(M68K_D1)), -2);
	EXPECT_EQ((uint64_t(f.m.peek32(0x2000)) << 32) | f.m.peek32(0x2004), bits(fp2));
	const float product = float(fp0 * fp2);
	uint32_t single;
	memcpy(&single, &product, 4);
	EXPECT_EQ(f.reg(M68K_D2), single);
	EXPECT_EQ(f.reg(M68K_D7), 0u) << "FBLT taken";
	EXPECT_EQ(f.a7(), SSP - 36);
	EXPECT_EQ(f.m.peek32(SSP - 12), uint32_t(bits(fp0) >> 32)) << "FP0 highest";
	EXPECT_EQ(f.reg(M68K_D3) & 0x0f000000, 0x08000000u) << "N from the comparison";
}

TEST(M68kProgram, TrapReturnAndStop)
{
	std::string messages;
	const std::vector<uint8_t> code = assemble_m68k("-m68000", R"(
	moveq #3,%d0
	trap #1
	moveq #4,%d1
	stop #0x2000
)", &messages);
	ASSERT_FALSE(code.empty()) << messages;
	const std::vector<uint8_t> handler = assemble_m68k("-m68000", "\tmoveq #9,%d2\n\trte\n", &messages);
	ASSERT_FALSE(handler.empty()) << messages;
	for (int type : { CPU_M68000, CPU_M68010, CPU_M68020 })
	{
		SCOPED_TRACE(type);
		fixture f({ type });
		load_program(f, code, CODE);
		load_program(f, handler, fixture::handler(33));
		run_to_stop(f);
		EXPECT_EQ(f.reg(M68K_D0), 3u);
		EXPECT_EQ(f.reg(M68K_D1), 4u);
		EXPECT_EQ(f.reg(M68K_D2), 9u);
		EXPECT_EQ(f.a7(), SSP);
		EXPECT_EQ(f.reg(M68K_SR) & 0xff00, 0x2000u);
	}
}

}   // anonymous namespace

// A loop over a word table with MOVEQ, LEA, ADD, DBF, CMP, Bcc, MOVE, BSR, RTS and
// ADDQ, run one instruction per execute call up to the branch to itself that ends it:
// the registers and the exact cycle total on each cycle column.
TEST(M68kProgram, LoopAndSubroutineCycleTotals)
{
	const char *source = R"(
	moveq #9,%d0
	moveq #0,%d1
	lea data(%pc),%a0
1:	add.w (%a0)+,%d1
	dbf %d0,1b
	cmp.w #55,%d1
	bne.s fail
	move.l %d1,-(%sp)
	bsr.s sub
	addq.l #4,%sp
done:	bra.s done
sub:	add.l 4(%sp),%d1
	rts
fail:	moveq #-1,%d1
	bra.s fail
data:	.word 1,2,3,4,5,6,7,8,9,10
)";
	struct column_case { int type; const char *option; int cycles; };
	// per instruction: moveq 4/4/2 twice, lea 8/8/7, add 10 x 8/8/6, dbf 104/126/64,
	// cmpi (the assembler picks CMPI for cmp #) 8/8/2, bne untaken 8/6/4, move.l 12/14/5, bsr 18/18/7, add.l 18/18/7,
	// rts 16/16/10, addq 8/8/2
	const column_case cases[] = {
		{ CPU_M68000, "-m68000", 288 },
		{ CPU_M68010, "-m68010", 310 },
		{ CPU_M68020, "-m68020", 172 },
	};
	for (const column_case &c : cases)
	{
		SCOPED_TRACE(c.option);
		std::string messages;
		const std::vector<uint8_t> code = assemble_m68k(c.option, source, &messages);
		ASSERT_FALSE(code.empty()) << messages;
		fixture f({ c.type });
		load_program(f, code, CODE);
		int cycles = 0;
		for (int n = 0; n < 100; n++)
		{
			const uint32_t pc = f.pc();
			const int step = f.run(1);
			if (f.pc() == pc)
				break;                           // the branch to itself
			cycles += step;
		}
		EXPECT_EQ(cycles, c.cycles);
		EXPECT_EQ(f.reg(M68K_D1), 110u);
		EXPECT_EQ(f.reg(M68K_D0), 0xffffu);
		EXPECT_EQ(f.a7(), SSP);
		EXPECT_EQ(f.m.peek32(SSP - 4), 55u);
	}
}
