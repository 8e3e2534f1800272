// A program assembled at test time with ca65 for the 65816 that runs through all five
// mode sets, switching with XCE, REP, PLP, RTI and SEP. Each switch ends the execute
// call, so every call must return the exact cycles of its stretch of code; the program
// checks its own results without branches (every check ORs its difference into an
// error word), so no check can change the count.
#include <string>
#include <vector>

#include "assembler.h"
#include "g65816test.h"

using namespace g65816test;

namespace {

struct line
{
	const char *text;
	int cycles;          // 0 for directives and labels
};

// The stretches of the program, each ending with the instruction that changes the mode.
const std::vector<std::vector<line>> stretches = {
	{   // emulation mode
		{ ".a8", 0 }, { ".i8", 0 },
		{ "lda #$00", 2 }, { "sta $10", 3 }, { "sta $11", 3 },
		{ "lda #$37", 2 }, { "clc", 2 }, { "adc #$46", 2 }, { "eor #$7d", 2 }, { "tsb $10", 5 },
		{ "sed", 2 }, { "lda #$58", 2 }, { "sec", 2 }, { "adc #$46", 2 }, { "cld", 2 },
		{ "eor #$05", 2 }, { "tsb $10", 5 },
		{ "php", 3 }, { "pla", 4 }, { "eor #$37", 2 }, { "tsb $10", 5 },
		{ "ldx #$f0", 2 }, { "lda #$66", 2 }, { "sta $30", 3 }, { "lda $40,x", 4 },   // $40+$F0 wraps in the page
		{ "eor #$66", 2 }, { "tsb $10", 5 },
		{ "clc", 2 }, { "xce", 2 },
	},
	{   // native M=1 X=1
		{ "ldx #$ff", 2 }, { "inx", 2 }, { "txa", 2 }, { "eor #$00", 2 }, { "tsb $10", 5 },
		{ "lda #$12", 2 }, { "xba", 2 }, { "xba", 2 }, { "eor #$12", 2 }, { "tsb $10", 5 },
		{ "ldx #$f0", 2 }, { "lda #$77", 2 }, { "sta $0130", 4 }, { "lda $40,x", 4 },  // no page wrap here
		{ "eor #$77", 2 }, { "tsb $10", 5 },
		{ "rep #$10", 3 },
	},
	{   // native M=1 X=0
		{ ".i16", 0 },
		{ "ldx #$1234", 3 }, { "txy", 2 }, { "iny", 2 }, { "sty $20", 4 },
		{ "lda $21", 3 }, { "eor #$12", 2 }, { "tsb $10", 5 },
		{ "lda $20", 3 }, { "eor #$35", 2 }, { "tsb $10", 5 },
		{ "ldx #$01f0", 3 }, { "lda $1100,x", 5 }, { "eor #$00", 2 }, { "tsb $10", 5 },   // page crossing
		{ "rep #$20", 3 },
	},
	{   // native M=0 X=0
		{ ".a16", 0 },
		{ "lda #$1234", 3 }, { "clc", 2 }, { "adc #$4321", 3 }, { "eor #$5555", 3 }, { "tsb $10", 7 },
		{ "ldx #$0002", 3 }, { "lda $1e,x", 5 }, { "eor #$1235", 3 }, { "tsb $10", 7 },
		{ "sed", 2 }, { "lda #$0999", 3 }, { "sec", 2 }, { "sbc #$1000", 3 }, { "cld", 2 },
		{ "eor #$9999", 3 }, { "tsb $10", 7 },
		{ "pea $1010", 5 }, { "plp", 4 },
	},
	{   // native M=0 X=1
		{ ".i8", 0 },
		{ "plb", 4 }, { "phk", 3 }, { "plb", 4 },
		{ "ldx #$fe", 2 }, { "inx", 2 }, { "inx", 2 }, { "txa", 2 }, { "eor #$0000", 3 }, { "tsb $10", 7 },
		{ "lda #$8000", 3 }, { "asl a", 2 }, { "rol a", 2 }, { "eor #$0001", 3 }, { "tsb $10", 7 },
		{ "phk", 3 }, { "pea after_rti", 5 }, { "ldx #$20", 2 }, { "phx", 3 }, { "rti", 8 },
		{ "after_rti:", 0 },
	},
	{   // native M=1 X=0 again
		{ ".a8", 0 }, { ".i16", 0 },
		{ "lda #$ff", 2 }, { "sta $22", 3 }, { "ldx #$0022", 3 }, { "inc $00,x", 6 },
		{ "lda $22", 3 }, { "eor #$00", 2 }, { "tsb $10", 5 },
		{ "sep #$10", 3 },
	},
	{   // native M=1 X=1 again
		{ ".i8", 0 },
		{ "lda #$01", 2 }, { "sta $24", 3 }, { "stz $25", 3 }, { "dec $24", 5 }, { "lda $24", 3 }, { "ora $25", 3 },
		{ "tsb $10", 5 },
		{ "sec", 2 }, { "xce", 2 },
	},
	{   // emulation mode: the verdict
		{ "lda $10", 3 }, { "ora $11", 3 }, { "sta $12", 3 }, { "lda #$a5", 2 }, { "sta $13", 3 }, { "stp", 0 },
	},
};

}   // namespace

TEST(G65816Program, AllModeSetsWithExactCycles)
{
	std::string source;
	for (const auto &stretch : stretches)
		for (const line &l : stretch)
			source += std::string(l.text) + "\n";
	std::string messages;
	const std::vector<uint8_t> image = assemble_6502("65816", source, 0x0400, &messages);
	ASSERT_FALSE(image.empty()) << messages;

	cpu_fixture f;
	f.poke(0x0400, image);
	f.set_pc(0x0400);
	const int budget = 100000;
	for (size_t i = 0; i < stretches.size(); i++)
	{
		SCOPED_TRACE(testing::Message() << "stretch " << i);
		int want = 0;
		for (const line &l : stretches[i])
			want += l.cycles;
		if (i + 1 == stretches.size())
			want = budget;                  // STP ends the last call with its whole budget
		EXPECT_EQ(f.run(budget), want);
	}
	EXPECT_EQ(f.peek(0x13), 0xa5);
	EXPECT_EQ(f.peek(0x12), 0x00) << "errors " << std::hex << f.peek16(0x10);
	EXPECT_EQ(f.mode(), G65816_MODE_EMULATION);
}
