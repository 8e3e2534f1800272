// Small programs assembled at test time with ca65/ld65, so that the opcodes the core
// decodes are the ones an independent assembler emits: the NMOS set with its
// undocumented opcodes, and the 65C02 additions. Each program leaves its results at
// 0x0200 and ends in a jump to itself.
#include <cstdio>
#include <string>
#include <vector>

#include "assembler.h"
#include "m6502test.h"

using namespace m6502test;

namespace {

// Assembles the source for the CPU (ca65 name) at 0x0400; empty on failure.
std::vector<uint8_t> assemble(const char *cpu, const std::string &source)
{
	std::string messages;
	std::vector<uint8_t> binary = assemble_6502(cpu, source, 0x0400, &messages);
	if (binary.empty())
		ADD_FAILURE() << "ca65/ld65 failed:\n" << messages;
	return binary;
}

// Runs the program from 0x0400 until it loops on itself; returns the 16 result bytes.
std::vector<uint8_t> run_program(int cputype, const std::vector<uint8_t> &binary, uint8_t first_result)
{
	cpu_fixture f(cputype);
	f.m.load(0x0400, binary.data(), binary.size());
	f.poke(0x0200, { first_result });
	f.set_pc(0x0400);
	f.set_reg(M6502_P, F_T | F_B | F_I);
	auto looping = [](flat_machine &m) {
		uint16_t pc = uint16_t(m.reg(M6502_PC));
		const uint8_t *ram = m.ram();
		return ram[pc] == 0x4c && ram[uint16_t(pc + 1)] == (pc & 0xff) && ram[uint16_t(pc + 2)] == (pc >> 8);
	};
	f.m.run_until(looping, 100000, 1000);
	EXPECT_TRUE(looping(f.m)) << "stopped at " << std::hex << f.pc();
	return std::vector<uint8_t>(f.m.ram() + 0x0200, f.m.ram() + 0x0210);
}

const char nmos_program[] = R"(
res = $0200
        lda #$81            ; SLO: $20 = $02, A = $03
        sta $20
        lda #$01
        slo $20
        sta res+0
        lda $20
        sta res+1
        lax $20             ; LAX: A = X = $02
        stx res+2
        lda #$F0            ; SAX abs
        ldx #$3C
        sax res+3
        lda #$06            ; DCP: $21 = $05, Z and C
        sta $21
        lda #$05
        dcp $21
        php
        pla
        and #$03
        sta res+4
        cld                 ; ISB: $22 = $01, A = $10 - $01
        sec
        lda #$00
        sta $22
        lda #$10
        isc $22
        sta res+5
        lda #$FF            ; ANC
        anc #$80
        sta res+6
        lda #$0F            ; SBX
        ldx #$F3
        axs #$04
        stx res+7
        lda #$FF            ; ASR
        alr #$03
        sta res+8
        lda #$80            ; RLA
        sta $23
        sec
        lda #$FF
        rla $23
        sta res+9
        lda #$03            ; SRE
        sta $24
        lda #$0F
        sre $24
        sta res+10
        lda #$03            ; RRA: the rotated-out bit is the carry of the addition
        sta $25
        clc
        lda #$10
        rra $25
        sta res+11
        sed                 ; NMOS decimal: 99 + 1 = 00 with N set, Z clear, C set
        clc
        lda #$99
        adc #$01
        php
        cld
        sta res+12
        pla
        and #$83
        sta res+13
        lda #<target        ; JMP ($30FF) takes its high byte from $3000
        sta $30FF
        lda #>target
        sta $3000
        lda #$EE
        sta $3100
        jmp ($30FF)
        brk
target: lda #$5A
        sta res+14
done:   jmp done
)";

const char cmos_program[] = R"(
res = $0200
        stz res+0           ; STZ over the $EE placed there
        lda #$F0            ; TSB, TRB
        sta $21
        lda #$0F
        tsb $21
        lda $21
        sta res+1
        lda #$F0
        trb $21
        lda $21
        sta res+2
        stz $22             ; SMB, RMB
        smb7 $22
        smb0 $22
        rmb7 $22
        lda $22
        sta res+3
        ldx #$05            ; PHX, PLY
        phx
        ply
        sty res+4
        lda #$34            ; (zp), INC A, DEC A
        sta $40
        lda #$12
        sta $41
        lda #$99
        sta ($40)
        lda #$00
        lda ($40)
        inc a
        sta res+5
        dec a
        dec a
        sta res+6
        lda #$9A            ; BBS, BBR
        sta $25
        bbs7 $25, l1
        lda #$EE
        sta res+7
l1:     bbr0 $25, l2
        lda #$EE
        sta res+7
l2:     bbs0 $25, bad
        sed                 ; CMOS decimal: 99 + 1 = 00 with Z and C set, N clear
        clc
        lda #$99
        adc #$01
        php
        cld
        sta res+8
        pla
        and #$83
        sta res+9
        lda #<t2            ; JMP ($30FF) carries into $3100
        sta $30FF
        lda #>t2
        sta $3100
        lda #$EE
        sta $3000
        ldx #2
        jmp (jt,x)
bad:    lda #$EE
        sta res+10
        jmp done
jt:     .word bad, t1
t1:     jmp ($30FF)
t2:     bra t3
        lda #$EE
        sta res+10
t3:     lda #$5A
        sta res+11
done:   jmp done
)";

}   // namespace

TEST(M6502Assembled, NmosWithUndocumentedOpcodes)
{
	std::vector<uint8_t> binary = assemble("6502X", nmos_program);
	ASSERT_FALSE(binary.empty());
	const std::vector<uint8_t> want = { 0x03, 0x02, 0x02, 0x30, 0x03, 0x0f, 0x80, 0xff,
	                                    0x01, 0x01, 0x0e, 0x12, 0x00, 0x81, 0x5a, 0x00 };
	EXPECT_EQ(run_program(CPU_M6502, binary, 0x00), want);
	EXPECT_EQ(run_program(CPU_M6510, binary, 0x00), want);
}

TEST(M6502Assembled, Cmos)
{
	std::vector<uint8_t> binary = assemble("65C02", cmos_program);
	ASSERT_FALSE(binary.empty());
	const std::vector<uint8_t> want = { 0x00, 0xff, 0x0f, 0x01, 0x05, 0x9a, 0x98, 0x00,
	                                    0x00, 0x03, 0x00, 0x5a, 0x00, 0x00, 0x00, 0x00 };
	EXPECT_EQ(run_program(CPU_M65C02, binary, 0xee), want);
	EXPECT_EQ(run_program(CPU_M65SC02, binary, 0xee), want);
}

// The assembler helpers report what went wrong instead of an empty program alone.
TEST(FixtureAssemblers, FailuresComeWithTheToolsMessages)
{
	std::string messages;
	EXPECT_TRUE(assemble_6502("6502", "        lda #$1\n        bogus\n", 0x0400, &messages).empty());
	EXPECT_NE(messages.find("exit status"), std::string::npos) << messages;

	messages.clear();
	EXPECT_TRUE(assemble_z80("\tld a,\n", &messages).empty());
	EXPECT_FALSE(messages.empty());

	const tool_run run = run_tool({ "kivo-no-such-tool" }, "/dev/null");
	EXPECT_FALSE(run.started);
	EXPECT_NE(run.output.find("cannot start kivo-no-such-tool"), std::string::npos) << run.output;

	EXPECT_EQ(assemble_z80("\torg 0x1000\n\tnop\n\thalt\n"), (std::vector<uint8_t>{ 0x00, 0x76 }));
}
