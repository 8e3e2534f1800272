// Programs of the later models assembled at test time: a 68020 program of long
// multiply and divide, bit fields, CAS, PACK/UNPK, CHK2 and TRAPcc that stores its
// results, a 68010 program of MOVEC, MOVES, MOVE from CCR and RTD, and a 68040 one of
// the cache control register and the translation flush.
#include <iterator>
#include <string>
#include <vector>

#include "assembler.h"
#include "laterops.h"

using namespace laterops;

namespace {

void load(fixture &f, const std::vector<uint8_t> &code, uint32_t origin)
{
	for (size_t i = 0; i < code.size(); i++)
		f.m.poke8(origin + uint32_t(i), code[i]);
}

void run_to_stop(fixture &f)
{
	for (int total = 0; total < 100000 && !m68ki_cpu.stopped; total += 100)
		f.run(100);
	ASSERT_TRUE(m68ki_cpu.stopped & 1) << "pc " << std::hex << f.pc();
}

TEST(M68kLaterProgram, ArithmeticOf68020)
{
	std::string messages;
	const std::vector<uint8_t> code = assemble_m68k("-m68020", R"(
	lea 0x3000,%a5
	move.l #1000000,%d0
	mulu.l #3000000,%d1:%d0
	move.l %d1,(%a5)+
	move.l %d0,(%a5)+
	divu.l #1000000,%d1:%d0
	move.l %d0,(%a5)+
	move.l %d1,(%a5)+
	moveq #-100,%d2
	divsl.l #7,%d3:%d2
	move.l %d2,(%a5)+
	move.l %d3,(%a5)+
	move.l #0x12345678,%d4
	bfextu %d4{#4:#12},%d5
	move.l %d5,(%a5)+
	lea 0x3800,%a0
	move.l #0xf0f0f0f0,(%a0)
	moveq #-4,%d7
	bfset (%a0){%d7:#8}
	bfffo (%a0){#8:#16},%d6
	move.l %d6,(%a5)+
	moveq #5,%d0
	moveq #9,%d1
	move.l #5,0x3900
	cas.l %d0,%d1,0x3900
	move.l 0x3900,(%a5)+
	move.w #0x3132,%d2
	pack %d2,%d3,#0
	unpk %d3,%d4,#0x3030
	move.b %d3,(%a5)+
	move.b #0,(%a5)+
	move.w %d4,(%a5)+
	moveq #50,%d0
	chk2.l bounds(%pc),%d0
	trapeq.w #1
	move.l %d0,(%a5)+
	stop #0x2700
bounds:	.long 10,100
)", &messages);
	ASSERT_FALSE(code.empty()) << messages;
	fixture f({ CPU_M68020 });
	load(f, code, CODE);
	run_to_stop(f);
	const uint64_t product = 3000000000000ull;
	const uint32_t expect[] = {
		uint32_t(product >> 32), uint32_t(product),   // MULU.L 64-bit
		3000000, 0,                                   // DIVU.L 64-bit
		uint32_t(-14), uint32_t(-2),                  // DIVSL.L
		0x234,                                        // BFEXTU
		8,                                            // BFFFO after BFSET
		9,                                            // CAS swapped in
		0x12003132,                                   // PACK byte, UNPK word
		50,                                           // no CHK2 or TRAPEQ trap
	};
	for (size_t i = 0; i < std::size(expect); i++)
		EXPECT_EQ(f.m.peek32(0x3000 + uint32_t(4 * i)), expect[i]) << i;
	EXPECT_EQ(f.m.peek8(0x37ff), 0x0f) << "BFSET at -4 reaches the byte below";
	EXPECT_EQ(f.m.peek8(0x3800), 0xf0);
	EXPECT_EQ(taken_vector(f), -1);
}

TEST(M68kLaterProgram, SupervisorOf68010)
{
	std::string messages;
	const std::vector<uint8_t> code = assemble_m68k("-m68010", R"(
	moveq #5,%d0
	movec %d0,%dfc
	movec %d0,%sfc
	move.l #0x2800,%d1
	movec %d1,%vbr
	movec %vbr,%d2
	lea 0x3000,%a0
	move.l #0xdeadbeef,%d3
	moves.l %d3,(%a0)+
	moves.w -2(%a0),%d4
	move.w #0x1b,%ccr
	move.w %ccr,%d5
	pea back(%pc)
	move.l #0x11111111,-(%sp)
	move.l #0x22222222,-(%sp)
	addq.l #8,%sp
	move.l (%sp),-(%sp)
	rtd #4
back:	stop #0x2700
)", &messages);
	ASSERT_FALSE(code.empty()) << messages;
	fixture f({ CPU_M68010 });
	load(f, code, CODE);
	run_to_stop(f);
	EXPECT_EQ(f.reg(M68K_DFC), 5u);
	EXPECT_EQ(f.reg(M68K_D2), 0x2800u);
	EXPECT_EQ(f.m.peek32(0x3000), 0xdeadbeefu);
	EXPECT_EQ(f.reg(M68K_A0), 0x3004u);
	EXPECT_EQ(f.reg(M68K_D4) & 0xffff, 0xbeefu);
	EXPECT_EQ(f.reg(M68K_D5) & 0xffff, 0x1bu);
	EXPECT_EQ(f.a7(), SSP);
}

TEST(M68kLaterProgram, CacheControlOf68040)
{
	std::string messages;
	const std::vector<uint8_t> code = assemble_m68k("-m68040", R"(
	move.l #0x80008000,%d0
	movec %d0,%cacr
	movec %cacr,%d1
	pflusha
	movec %d0,%tc
	stop #0x2700
)", &messages);
	ASSERT_FALSE(code.empty()) << messages;
	fixture f({ CPU_M68040 });
	load(f, code, CODE);
	run_to_stop(f);
	EXPECT_EQ(f.reg(M68K_D1), 0x80008000u);
	EXPECT_EQ(taken_vector(f), -1);
}

}   // anonymous namespace
