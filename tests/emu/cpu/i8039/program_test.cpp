// A self-checking MCS-48 program built with the test encoder: a checksum of a table
// read with MOVP3, decimal adjust, indirect RAM and a call, an exact cycle count
// measured with the timer, a timer interrupt and an external interrupt that the
// harness raises on request. It writes 0x5A to port 1 when every check passed
// (0xE0 + the failed check otherwise) and ends in an idle loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu/i8039/i8039.h"
#include "cpuint.h"
#include "flatmachine.h"
#include "mcs48asm.h"

namespace {

const char *const selfcheck_source = R"(
        ORG 0
        JMP start
        ORG 3
        JMP extirq
        ORG 7
        JMP timirq
        ORG 0x10
start:  MOV R7,#16          ; 1: checksum of the table at 0x300
        MOV R6,#0
        MOV R5,#0
csum:   MOV A,R5
        MOVP3 A,@A
        ADD A,R6
        MOV R6,A
        INC R5
        DJNZ R7,csum
        MOV A,R6
        XRL A,#SUM
        JZ ok1
        MOV A,#0xE1
        JMP fail
ok1:    MOV A,#0x19         ; 2: decimal adjust, indirect RAM, a call
        ADD A,#0x28
        DA A
        XRL A,#0x47
        JNZ f2
        MOV A,#0x99
        ADD A,#1
        DA A
        JNC f2
        JNZ f2
        MOV R0,#0x40
        MOV @R0,#0x12
        MOV A,@R0
        XRL A,#0x12
        JNZ f2
        CALL sub
        XRL A,#0x77
        JNZ f2
        JMP t3
f2:     MOV A,#0xE2
        JMP fail
t3:     STOP TCNT           ; 3: 64 cycles after STRT T the timer reads 2
        CLR A
        MOV T,A
        STRT T
        MOV R7,#20
w3:     NOP
        DJNZ R7,w3
        NOP
        MOV A,T
        XRL A,#2
        JZ t4
        MOV A,#0xE3
        JMP fail
t4:     MOV R3,#0           ; 4: the timer interrupt
        MOV A,#0xFF
        MOV T,A
        EN TCNTI
        STRT T
w4:     MOV A,R3
        JZ w4
        DIS TCNTI
        STOP TCNT
        JTF ok4
        JMP f4
ok4:    JTF f4
        JMP t5
f4:     MOV A,#0xE4
        JMP fail
t5:     MOV R4,#0           ; 5: the external interrupt
        EN I
        MOV A,#0x55
        OUTL P2,A
w5:     MOV A,R4
        JZ w5
        DIS I
        MOV A,#0x5A
        OUTL P1,A
done:   JMP done
fail:   OUTL P1,A
fdone:  JMP fdone
extirq: INC R4
        CLR A
        OUTL P2,A
ew:     JNI ew
        RETR
timirq: INC R3
        RETR
sub:    MOV A,#0x77
        RET
)";

TEST(I8039Program, SelfCheckingProgramPasses)
{
	std::string source = selfcheck_source;
	int sum = 0;
	std::string table = "        ORG 0x300\n";
	for (int i = 0; i < 16; i++)
	{
		const int v = (i * 37 + 11) & 0xFF;
		sum += v;
		table += "        DB " + std::to_string(v) + "\n";
	}
	source.replace(source.find("#SUM"), 4, "#" + std::to_string(sum & 0xFF));
	source += table;
	mcs48_assembler as;
	const std::vector<uint8_t> image = as.assemble(source);
	ASSERT_FALSE(image.empty()) << as.error();

	flat_machine m(CPU_I8039);
	m.start();
	m.load(0, image.data(), image.size());
	m.reset_cpu();
	m.set_pc(0);
	bool asserted = false;
	int64_t cycles = m.run_until([&](flat_machine &fm) {
		// the host side: raise INT when asked through port 2, drop it when the routine says so
		if (!asserted && fm.io[0][I8039_p2] == 0x55)
		{
			asserted = true;
			fm.set_input_line(0, LINE_ASSERT);
		}
		else if (asserted && fm.io[0][I8039_p2] == 0x00)
		{
			asserted = false;
			fm.set_input_line(0, LINE_CLEAR);
		}
		return fm.reg(I8039_PC) == as.label("done") || fm.reg(I8039_PC) == as.label("fdone");
	}, 200000, 50);
	EXPECT_EQ(m.io[0][I8039_p1], 0x5A);
	EXPECT_EQ(m.reg(I8039_PC), as.label("done"));
	EXPECT_LT(cycles, 200000);
	EXPECT_EQ(m.reg(I8039_R4), 1);
	EXPECT_EQ(m.reg(I8039_R3), 1);
	m.stop();
}

}   // namespace
