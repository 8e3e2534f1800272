// Every implemented H8/300H form as h8300-hms-as assembles it, run in sequence with
// its documented cost; pointers in RAM, and the on-chip forms at 0xFFFF20. Forms the
// assembler knows but the core does not implement end the run with their log lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "h8asm.h"
#include "h8test.h"

using namespace h8test;

namespace {

// Source lines and the costs of the instructions they run, in the order they run.
struct form { const char *source; std::vector<int> costs; };

const form FORMS[] =
{
	{ "mov.b r0l,r3h", { 4 } }, { "mov.w r0,r3", { 4 } }, { "mov.l er0,er3", { 4 } },
	{ "mov.b #1,r3l", { 4 } }, { "mov.w #1,r3", { 8 } }, { "mov.l #1,er3", { 12 } },
	{ "mov.b @er1,r3l", { 8 } }, { "mov.b r3l,@er1", { 8 } }, { "mov.w @er1,r3", { 8 } }, { "mov.w r3,@er1", { 8 } },
	{ "mov.l @er1,er3", { 16 } }, { "mov.l er3,@er1", { 16 } },
	{ "mov.b @(4,er1),r3l", { 12 } }, { "mov.b r3l,@(4,er1)", { 12 } }, { "mov.w @(4,er1),r3", { 12 } },
	{ "mov.w r3,@(4,er1)", { 12 } }, { "mov.l @(4,er1),er3", { 20 } }, { "mov.l er3,@(4,er1)", { 20 } },
	{ "mov.b @(0x100:24,er1),r3l", { 20 } }, { "mov.b r3l,@(0x100:24,er1)", { 20 } },
	{ "mov.w @(0x100:24,er1),r3", { 20 } }, { "mov.w r3,@(0x100:24,er1)", { 20 } },
	{ "mov.l @(0x100:24,er1),er3", { 28 } },
	{ "mov.b @er1+,r3l", { 10 } }, { "mov.b r3l,@-er1", { 10 } }, { "mov.w @er1+,r3", { 10 } }, { "mov.w r3,@-er1", { 10 } },
	{ "mov.l @er1+,er3", { 18 } }, { "mov.l er3,@-er1", { 18 } },
	{ "mov.b @0x20:8,r3l", { 4 } }, { "mov.b r3l,@0x20:8", { 7 } }, { "mov.b r3l,@0x08:8", { 8 } },
	{ "mov.b @0x2000:16,r3l", { 8 } }, { "mov.b r3l,@0x2000:16", { 16 } }, { "mov.b @0x2000:24,r3l", { 12 } },
	{ "mov.b r3l,@0x2000:24", { 16 } }, { "mov.w @0x2000:16,r3", { 12 } }, { "mov.w r3,@0x2000:16", { 12 } },
	{ "mov.w @0x2000:24,r3", { 20 } }, { "mov.w r3,@0x2000:24", { 20 } },
	{ "mov.l @0x2000:24,er3", { 24 } }, { "mov.l er3,@0x2000:24", { 24 } },
	{ "mov.w @0xff20:16,r3", { 11 } }, { "mov.b r3l,@0xff20:16", { 15 } },
	{ "mov.b @0xff20:16,r3l", { 7 } }, { "mov.w r3,@0xff20:16", { 11 } },
	{ "mov.b @er2,r3l", { 7 } }, { "mov.b r3l,@er2", { 7 } }, { "mov.w @er2,r3", { 7 } }, { "mov.w r3,@er2", { 7 } },
	{ "mov.l @er2,er3", { 14 } }, { "mov.l er3,@er2", { 14 } },
	{ "mov.b @(4,er2),r3l", { 11 } }, { "mov.w r3,@(4,er2)", { 11 } }, { "mov.l @(4,er2),er3", { 18 } },
	{ "mov.l er3,@(4,er2)", { 18 } },
	{ "mov.b @(0x10:24,er2),r3l", { 19 } }, { "mov.w r3,@(0x10:24,er2)", { 19 } },
	{ "mov.l @(0x10:24,er2),er3", { 26 } },
	{ "mov.b r3l,@-er2", { 9 } }, { "mov.b @er2+,r3l", { 9 } }, { "mov.w r3,@-er2", { 9 } }, { "mov.w @er2+,r3", { 9 } },
	{ "mov.l er3,@-er2", { 16 } }, { "mov.l @er2+,er3", { 16 } },
	{ "mov.b @0xffff20:24,r3l", { 11 } }, { "mov.b r3l,@0xffff20:24", { 15 } },
	{ "mov.w @0xffff20:24,r3", { 19 } }, { "mov.w r3,@0xffff20:24", { 19 } },
	{ "mov.l @0xffff20:24,er3", { 22 } }, { "mov.l er3,@0xffff20:24", { 22 } },
	{ "add.b r0l,r3l", { 4 } }, { "add.w r0,r3", { 4 } }, { "add.l er0,er3", { 4 } }, { "add.b #1,r3l", { 4 } },
	{ "add.w #1,r3", { 8 } }, { "add.l #1,er3", { 12 } }, { "addx #1,r3l", { 4 } },
	{ "adds #1,er3", { 4 } }, { "adds #2,er3", { 4 } }, { "adds #4,er3", { 4 } },
	{ "inc.b r3l", { 4 } }, { "inc.w #1,r3", { 4 } }, { "inc.w #2,r3", { 4 } }, { "inc.l #1,er3", { 4 } }, { "inc.l #2,er3", { 4 } },
	{ "sub.b r0l,r3l", { 4 } }, { "sub.w r0,r3", { 4 } }, { "sub.l er0,er3", { 8 } }, { "sub.w #1,r3", { 8 } },
	{ "subx r0l,r3l", { 4 } }, { "subx #1,r3l", { 4 } }, { "subs #1,er3", { 4 } }, { "subs #2,er3", { 4 } }, { "subs #4,er3", { 4 } },
	{ "dec.b r3l", { 4 } }, { "dec.w #1,r3", { 4 } }, { "dec.w #2,r3", { 4 } },
	{ "dec.l #1,er3", { 4 } }, { "dec.l #2,er3", { 4 } }, { "neg.b r3l", { 4 } }, { "neg.w r3", { 4 } },
	{ "cmp.b r0l,r3l", { 4 } }, { "cmp.w r0,r3", { 4 } }, { "cmp.l er0,er3", { 4 } }, { "cmp.b #1,r3l", { 4 } },
	{ "cmp.w #1,r3", { 8 } }, { "cmp.l #1,er3", { 12 } },
	{ "mulxu.b r0l,r3", { 16 } }, { "mulxu.w r0,er3", { 24 } }, { "mulxs.w r0,er3", { 28 } },
	{ "divxu.b r0l,r3", { 16 } }, { "divxu.w r0,er3", { 24 } }, { "divxs.w r0,er3", { 28 } },
	{ "extu.w r3", { 4 } }, { "extu.l er3", { 4 } }, { "exts.l er3", { 4 } },
	{ "and.b r0l,r3l", { 4 } }, { "and.w r0,r3", { 4 } }, { "and.b #1,r3l", { 4 } }, { "and.w #1,r3", { 8 } },
	{ "and.l er0,er3", { 8 } }, { "and.l #1,er3", { 12 } },
	{ "or.b r0l,r3l", { 4 } }, { "or.w r0,r3", { 4 } }, { "or.b #1,r3l", { 4 } }, { "or.w #1,r3", { 8 } },
	{ "xor.b r0l,r3l", { 4 } }, { "xor.w r0,r3", { 4 } }, { "xor.b #1,r3l", { 4 } }, { "xor.w #1,r3", { 8 } },
	{ "xor.l er0,er3", { 8 } }, { "not.b r3l", { 4 } }, { "not.w r3", { 4 } },
	{ "shll.b r3l", { 4 } }, { "shll.w r3", { 4 } }, { "shll.l er3", { 4 } }, { "shal.b r3l", { 4 } }, { "shal.w r3", { 4 } },
	{ "shlr.b r3l", { 4 } }, { "shlr.w r3", { 4 } }, { "shlr.l er3", { 4 } }, { "shar.b r3l", { 4 } },
	{ "shar.w r3", { 4 } }, { "shar.l er3", { 4 } }, { "rotxl.b r3l", { 4 } }, { "rotxl.w r3", { 4 } },
	{ "rotxl.l er3", { 4 } }, { "rotl.b r3l", { 4 } }, { "rotl.w r3", { 4 } }, { "rotxr.b r3l", { 4 } }, { "rotxr.w r3", { 4 } },
	{ "bset #1,r3l", { 4 } }, { "bset r0l,r3l", { 4 } }, { "bclr #1,r3l", { 4 } }, { "bclr r0l,r3l", { 4 } },
	{ "btst #1,r3l", { 4 } }, { "btst r0l,r3l", { 4 } }, { "bld #1,r3l", { 4 } }, { "bst #1,r3l", { 4 } }, { "bist #1,r3l", { 4 } },
	{ "btst #1,@er1", { 12 } }, { "btst r0l,@er1", { 12 } }, { "bset #1,@er1", { 16 } }, { "bclr #1,@er1", { 16 } },
	{ "btst #1,@er2", { 11 } }, { "bset #1,@er2", { 14 } },
	{ "bset r0l,@0x20:8", { 14 } }, { "bclr r0l,@0x20:8", { 14 } }, { "bset #1,@0x20:8", { 14 } },
	{ "bclr #1,@0x20:8", { 14 } }, { "bst #1,@0x20:8", { 14 } }, { "bld #1,@0x20:8", { 14 } },
	{ "btst r0l,@0x20:8", { 11 } }, { "btst #1,@0x20:8", { 11 } }, { "bor #1,@0x20:8", { 11 } },
	{ "bset r0l,@0x08:8", { 16 } }, { "bclr #1,@0x08:8", { 16 } }, { "bst #1,@0x08:8", { 16 } },
	{ "bld #1,@0x08:8", { 16 } }, { "btst #1,@0x08:8", { 12 } }, { "bor #1,@0x08:8", { 12 } },
	{ "stc ccr,r3l", { 4 } }, { "ldc r3l,ccr", { 4 } }, { "orc #0x80,ccr", { 4 } }, { "andc #0xff,ccr", { 4 } }, { "nop", { 4 } },
	// every condition but V clear and V set, short and long, taken or not to the next line
	{ "bra 1f\n1:", { 8 } }, { "brn 1f\n1:", { 8 } }, { "bhi 1f\n1:", { 8 } }, { "bls 1f\n1:", { 8 } },
	{ "bcc 1f\n1:", { 8 } }, { "bcs 1f\n1:", { 8 } }, { "bne 1f\n1:", { 8 } }, { "beq 1f\n1:", { 8 } },
	{ "bpl 1f\n1:", { 8 } }, { "bmi 1f\n1:", { 8 } }, { "bge 1f\n1:", { 8 } }, { "blt 1f\n1:", { 8 } },
	{ "bgt 1f\n1:", { 8 } }, { "ble 1f\n1:", { 8 } },
	{ "bra 1f:16\n1:", { 10 } }, { "brn 1f:16\n1:", { 10 } }, { "bhi 1f:16\n1:", { 10 } }, { "bls 1f:16\n1:", { 10 } },
	{ "bcc 1f:16\n1:", { 10 } }, { "bcs 1f:16\n1:", { 10 } }, { "bne 1f:16\n1:", { 10 } }, { "beq 1f:16\n1:", { 10 } },
	{ "bpl 1f:16\n1:", { 10 } }, { "bmi 1f:16\n1:", { 10 } }, { "bge 1f:16\n1:", { 10 } }, { "blt 1f:16\n1:", { 10 } },
	{ "bgt 1f:16\n1:", { 10 } }, { "ble 1f:16\n1:", { 10 } },
	{ "bsr 2f:16\nbra 3f\n2: rts\n3:", { 18, 18, 8 } },
	// an interrupt frame built by hand: CCR word (I kept set) below the return address
	{ "mov.l #4f,er5\npush.l er5\nmov.w #0x80,r4\npush.w r4\nrte\n4:", { 12, 18, 8, 10, 18 } },
	{ "bsr 2f\nbra 3f\n2: rts\n3:", { 16, 18, 8 } },
	{ "jsr @4f:24\nbra 5f\n4: rts\n5:", { 18, 18, 8 } },
	{ "mov.l #6f,er5\njsr @er5\nbra 7f\n6: rts\n7:", { 12, 10, 18, 8 } },
	{ "jmp @8f:24\n8:", { 10 } }, { "mov.l #9f,er5\njmp @er5\n9:", { 12, 8 } },
	{ "mov.w #2,r4\nmov.l #0x2000,er5\nmov.l #0x2200,er6\neepmov.w", { 8, 12, 12, 8 * 2 + 12 } },
};

TEST(H83002Forms, EveryImplementedFormRunsAtItsDocumentedCost)
{
	std::string source =
		"\tmov.l\t#0x2000,er1\n\tmov.l\t#0xffff20,er2\n\tmov.l\t#0x00030001,er0\n";
	std::vector<int> costs = { 12, 12, 12 };
	std::vector<std::string> names = { "setup", "setup", "setup" };
	for (const form &f : FORMS)
	{
		source += std::string(f.source) + "\n";
		for (int c : f.costs)
		{
			costs.push_back(c);
			names.push_back(f.source);
		}
	}
	source += "done:\tbra\tdone\n";
	std::string messages;
	const std::vector<uint8_t> code = h8asm::assemble(source, 0x1000, &messages);
	ASSERT_FALSE(code.empty()) << messages;
	fixture f;
	f.m.load(0x1000, code.data(), code.size());
	f.m.set_pc(0x1000);
	for (size_t i = 0; i < costs.size(); i++)
	{
		const uint32_t at = f.pc();
		const int ran = f.m.run_cycles(1);
		ASSERT_EQ(ran, costs[i]) << names[i] << " at " << std::hex << at;
	}
	EXPECT_EQ(f.pc(), 0x1000 + code.size() - 2);
}

}   // namespace

namespace {

// Forms the assembler accepts that the core rejects: the group's log line (none for
// some groups) and then the unknown-opcode error naming the first word.
struct rejected_form { const char *source; const char *log; };

const rejected_form REJECTED[] =
{
	{ "daa r3l", "H8/3002: Unk. group 0 f2 f0b" }, { "das r3l", "H8/3002: Unk. group 1 f2 1f0b" },
	{ "not.l er3", "H8/3002: Unk. group 1 7-9 1733" }, { "neg.l er3", "H8/3002: Unk. group 1 7-9 17b3" },
	{ "exts.w r3", "H8/3002: Unk. group 1 7-9 17d3" },
	{ "sub.l #1,er3", "H8/3002: Unk. group 7 a2 7a33" }, { "or.l #1,er3", "H8/3002: Unk. group 7 a2 7a43" },
	{ "xor.l #1,er3", "H8/3002: Unk. group 7 a2 7a53" }, { "or.l er0,er3", nullptr },
	{ "shal.l er3", "H8/3002: Unk. group 1 0 10b3" }, { "rotl.l er3", "H8/3002: Unk. group 1 2 12b3" },
	{ "rotxr.l er3", "H8/3002: Unk. group 1 3 1333" }, { "rotr.b r3l", "H8/3002: Unk. group 1 3 138b" },
	{ "rotr.w r3", "H8/3002: Unk. group 1 3 1393" }, { "rotr.l er3", "H8/3002: Unk. group 1 3 13b3" },
	{ "addx r0l,r3l", "H8/3002: Unk. group 0 tdef e8b" }, { "ldc #1,ccr", "H8/3002: Unk. group 0 tdef 701" },
	{ "xorc #1,ccr", "H8/3002: Unk. group 0 tdef 501" },
	{ "ldc @er1,ccr", nullptr }, { "stc ccr,@er1", nullptr }, { "sleep", nullptr },
	{ "mov.l @0x2000:16,er3", nullptr }, { "mov.l er3,@(0x100:24,er1)", nullptr },
	{ "bvc 1f\n1:", nullptr }, { "bvs 1f:16\n1:", nullptr },
	{ "trapa #1", "H8/3002: Unk. group 5 7 5710" }, { "jmp @@0x20", "H8/3002: Unk. group 5 def 5b20" },
	{ "bnot r0l,r3l", "H8/3002: Unk. group 6 def 0-3-0 618b" },
	{ "bnot #1,r3l", "H8/3002: Unk. group 7 0-7 def 711b" }, { "bor #1,r3l", "H8/3002: Unk. group 7 0-7 def 741b" },
	{ "bxor #1,r3l", "H8/3002: Unk. group 7 0-7 def 751b" }, { "band #1,r3l", "H8/3002: Unk. group 7 0-7 def 761b" },
	{ "biand #1,r3l", "H8/3002: Unk. group 7 0-7-1 def 769b" }, { "bild #1,r3l", "H8/3002: Unk. group 7 0-7-1 def 779b" },
	{ "bld #1,@er1", nullptr },
	{ "bst #1,@er1", "H8/3002: Unk. group 7 cd-1 7d10 (1)" },
	{ "bset r0l,@er1", "H8/3002: Unk. group 7 cd-2 7d10 6080" },
	{ "bnot #1,@0x20:8", "H8/3002: Unk. group 7 e 7f20" }, { "bild #1,@0x20:8", "H8/3002: Unk. group 7 e 7e20" },
	{ "bxor #1,@0x20:8", "H8/3002: Unk. group 7 e 7e20" },
	{ "eepmov.b", "H8/3002: Unk. eepmov form" },
};

TEST(H83002Forms, AssembledFormsOutsideTheCoreAreRejectedWithTheirLogLines)
{
	for (const rejected_form &c : REJECTED)
	{
		std::string messages;
		const std::vector<uint8_t> code = h8asm::assemble(c.source, 0x1000, &messages);
		ASSERT_FALSE(code.empty()) << c.source << ": " << messages;
		fixture f;
		f.m.load(0x1000, code.data(), code.size());
		f.m.set_pc(0x1000);
		f.m.log.clear();
		char message[64];
		snprintf(message, sizeof(message), "H8/3002: Unknown opcode (PC=1000)  %x", unsigned(code[0] << 8 | code[1]));
		EXPECT_FATAL(f.m, f.m.run_cycles(100), message);
		if (c.log != nullptr)
			EXPECT_NE(f.m.log.find(std::string(c.log) + "\n"), std::string::npos) << c.source << ": " << f.m.log;
		else
			EXPECT_EQ(f.m.log.find("Unk."), std::string::npos) << c.source << ": " << f.m.log;
	}
}

}   // namespace
