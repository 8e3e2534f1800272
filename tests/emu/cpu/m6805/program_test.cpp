// A self-checking 6805 program assembled at test time with dasm: loads and stores in
// every mode, the arithmetic and logic group in every mode, every read-modify-write
// instruction on A, X and memory, bit set/clear/test, every branch condition, jumps
// and subroutine calls in every mode, SWI/RTI and the register instructions. A failed
// check calls the failure routine; success stores 0x55 and ends on a BRSET to itself.
// It runs on the M6805, M68705 and HD63705 with the cycle total the documented counts
// give for the opcodes it runs.
#include <cstdio>
#include <string>

#include "m6805test.h"

using namespace m6805test;

namespace {

constexpr uint16_t ORIGIN = 0x0180;             // above the HD63705's stack window
constexpr uint16_t RESULT = 0x0090;

const char program[] = R"(
result	equ $90

	mac expect              ; branch taken when the check holds
	{1} .ok
	jsr fail
.ok
	endm

	mac expect_not          ; branch not taken when the check holds
	{1} .bad
	bra .ok
.bad	jsr fail
.ok
	endm

	mac check_a
	cmp #{1}
	expect beq
	endm

	mac check_x
	cpx #{1}
	expect beq
	endm

	mac check_m             ; address, value (A changed)
	lda {1}
	cmp #{2}
	expect beq
	endm

	mac set_tramp           ; the JMP at $F4 and $0148 leads to the label
	lda #>{1}
	sta $f5
	sta $0149
	lda #<{1}
	sta $f6
	sta $014a
	endm

	; read-modify-write on A, X, direct, ix1 and ix (flags checked on A and direct):
	; op, carry in, input, result, two flag branches
	mac rmw_test
	{2}
	lda #{3}
	{1}a
	expect {5}
	expect {6}
	check_a {4}
	{2}
	ldx #{3}
	{1}x
	check_x {4}
	lda #{3}
	sta $84
	sta $c4
	sta $c5
	{2}
	{1} $84
	expect {5}
	expect {6}
	check_m $84,{4}
	ldx #$24
	{2}
	{1} $a0,x
	check_m $c4,{4}
	ldx #$c5
	{2}
	{1} ,x
	check_m $c5,{4}
	endm

	; an operation on A with M in every mode (flags checked on the immediate form):
	; op, A, M, result, two flag branches, carry in
	mac alu_test
	lda #{3}
	sta $89
	sta $0150
	sta $0160
	sta $ca
	sta $cb
	{7}
	lda #{2}
	{1} #{3}
	expect {5}
	expect {6}
	check_a {4}
	{7}
	lda #{2}
	{1} $89
	check_a {4}
	{7}
	lda #{2}
	{1} $0150
	check_a {4}
	ldx #$10
	{7}
	lda #{2}
	{1} $0150,x
	check_a {4}
	ldx #$2a
	{7}
	lda #{2}
	{1} $a0,x
	check_a {4}
	ldx #$cb
	{7}
	lda #{2}
	{1} ,x
	check_a {4}
	endm

	org $0180
start:
	rsp
	clr result

	; ---- loads and stores in every mode
	lda #$5a
	expect bne
	expect bpl
	sta $80
	sta $0130
	ldx #$10
	sta $0130,x
	sta $a0,x
	ldx #$c0
	sta ,x
	clra
	lda $80
	check_a $5a
	clra
	lda $0130
	check_a $5a
	ldx #$10
	clra
	lda $0130,x
	check_a $5a
	clra
	lda $a0,x
	check_a $5a
	ldx #$c0
	clra
	lda ,x
	check_a $5a
	ldx #$ff
	expect bmi
	stx $81
	ldx #0
	expect beq
	ldx $81
	check_x $ff
	stx $0131
	ldx #0
	ldx $0131
	check_x $ff
	ldx #$c1
	stx ,x
	check_m $c1,$c1
	ldx #$10
	stx $0130,x
	check_m $0140,$10
	stx $a0,x
	check_m $b0,$10
	ldx #$c1
	ldx ,x
	check_x $c1
	ldx #$10
	ldx $0130,x
	check_x $10
	ldx $a0,x
	check_x $10
	lda #$80
	sta $82
	expect bmi

	; ---- arithmetic and logic in every mode
	alu_test add, $0f, $01, $10, bhcs, bcc, clc
	alu_test add, $08, $08, $10, bhcs, bcc, clc
	alu_test add, $ff, $01, $00, beq, bcs, clc
	alu_test adc, $10, $0f, $20, bhcs, bcc, sec
	alu_test sub, $00, $01, $ff, bmi, bcs, clc
	alu_test sbc, $40, $40, $ff, bcs, bmi, sec
	alu_test cmp, $44, $33, $44, bcc, bne, sec
	alu_test and, $f0, $3c, $30, bpl, bne, clc
	alu_test bit, $f0, $0f, $f0, beq, bpl, clc
	alu_test eor, $ff, $0f, $f0, bmi, bne, clc
	alu_test ora, $0f, $80, $8f, bmi, bne, clc
	lda #$33
	sta $82
	sta $0132
	ldx #$33
	cpx #$33
	expect beq
	cpx $82
	expect beq
	cpx $0132
	expect beq
	cpx #$34
	expect bcs

	; ---- read-modify-write
	rmw_test neg, clc, $80, $80, bmi, bcs
	rmw_test neg, sec, $00, $00, beq, bcc
	rmw_test com, clc, $ff, $00, beq, bcs
	rmw_test lsr, clc, $81, $40, bpl, bcs
	rmw_test ror, sec, $01, $80, bmi, bcs
	rmw_test asr, clc, $81, $c0, bmi, bcs
	rmw_test lsl, sec, $80, $00, beq, bcs
	rmw_test rol, sec, $80, $01, bne, bcs
	rmw_test dec, sec, $00, $ff, bmi, bcs
	rmw_test inc, clc, $ff, $00, beq, bcc
	rmw_test tst, sec, $80, $80, bmi, bcs
	sec
	lda #$55
	clra
	expect beq
	expect bcs              ; CLRA keeps C
	sec
	ldx #$55
	clrx
	expect bcc
	check_x 0
	lda #$55
	sta $84
	sta $c4
	sta $c5
	sec
	clr $84
	expect bcc
	check_m $84,0
	ldx #$24
	sec
	clr $a0,x
	expect bcc
	check_m $c4,0
	ldx #$c5
	sec
	clr ,x
	expect bcc
	check_m $c5,0

	; ---- bit set, clear and test
	clr $86
	bset 3,$86
	check_m $86,$08
	bset 7,$86
	bclr 3,$86
	check_m $86,$80
	brset 7,$86,bit1
	jsr fail
bit1	expect bcs
	brclr 7,$86,bit2
	expect bcs
	bra bit3
bit2	jsr fail
bit3	brset 0,$86,bit4
	expect bcc
	bra bit5
bit4	jsr fail
bit5	brclr 0,$86,bit6
	jsr fail
bit6	expect bcc

	; ---- branches
	expect bra
	expect_not brn
	clc
	lda #1
	expect bhi
	expect_not bls
	expect bcc
	expect_not bcs
	expect bne
	expect_not beq
	expect bpl
	expect_not bmi
	sec
	expect bls
	expect_not bhi
	expect bcs
	expect_not bcc
	clc
	lda #0
	expect bls
	expect beq
	expect_not bne
	lda #$80
	expect bmi
	expect_not bpl
	lda #$0f
	add #$01
	expect bhcs
	expect_not bhcc
	lda #$01
	add #$01
	expect bhcc
	expect_not bhcs
	sei
	expect bms
	expect_not bmc
	cli
	expect bmc
	expect_not bms
	expect bih
	expect_not bil

	; ---- jumps and subroutine calls: each call increments $87
	clr $87
	jsr sub_ext
	bsr sub_near
	bra over_sub
sub_near
	inc $87
	rts
over_sub
	lda #$3c                ; $F0: INC $87; RTS
	sta $f0
	sta $0140
	lda #$87
	sta $f1
	sta $0141
	lda #$81
	sta $f2
	sta $0142
	jsr $f0
	ldx #$f0
	jsr ,x
	ldx #$e0
	jsr $10,x
	ldx #$10
	jsr $0130,x
	check_m $87,6
	lda #$cc                ; $F4 and $0148: JMP ext back into the program
	sta $f4
	sta $0148
	set_tramp jmp1
	jmp $f4
	jsr fail
jmp1	set_tramp jmp2
	ldx #$f4
	jmp ,x
	jsr fail
jmp2	set_tramp jmp3
	ldx #$e4
	jmp $10,x
	jsr fail
jmp3	set_tramp jmp4
	ldx #$18
	jmp $0130,x
	jsr fail
jmp4	jmp jmp5
	jsr fail
jmp5

	; ---- SWI and RTI, register instructions
	clr $88
	lda #$12
	ldx #$34
	sec
	swi
	expect bcs
	check_a $12
	check_x $34
	check_m $88,1
	lda #$77
	tax
	check_x $77
	ldx #$66
	txa
	check_a $66
	nop
	rsp

	lda #$55
	sta result
	brset 0,result,.

sub_ext
	inc $87
	rts

fail	lda #$ee
	sta result
	bra .

swi_handler
	inc $88
	clra
	clrx
	clc
	rti

	org $0ffc
	dc.w swi_handler
	org $1ffa
	dc.w swi_handler
)";

class M6805Program : public testing::TestWithParam<int>
{
};

TEST_P(M6805Program, SelfCheckPassesWithDocumentedCycleTotal)
{
	std::string listing;
	const std::vector<uint8_t> image = assemble(program, &listing);
	ASSERT_FALSE(image.empty());

	// the whole program in one call: it ends on the BRSET to itself
	{
		cpu_fixture f(GetParam());
		f.m.load(ORIGIN, image.data(), image.size());
		f.m.set_pc(ORIGIN);
		const int budget = 100000;
		EXPECT_EQ(f.run(budget), budget + 10);
		EXPECT_EQ(f.peek(RESULT), 0x55);
	}

	// instruction by instruction, each charged its documented count
	cpu_fixture f(GetParam());
	f.m.load(ORIGIN, image.data(), image.size());
	f.m.set_pc(ORIGIN);
	int64_t total = 0, documented = 0;
	int steps = 0;
	for (; steps < 100000; steps++)
	{
		const uint16_t pc = f.pc();
		const uint8_t op = f.peek(pc);
		if (op == 0x00 && f.peek(uint16_t(pc + 2)) == 0xfd)
			break;                                   // the closing BRSET to itself
		documented += documented_cycles(op);
		total += f.step();
		if (f.peek(RESULT) == 0xee)
		{
			const uint16_t s = f.s();
			const uint16_t from = uint16_t((f.peek(uint16_t(s + 1)) << 8 | f.peek(uint16_t(s + 2))) - 3);
			char where[8];
			snprintf(where, sizeof(where), "%04x", from);
			const size_t at = listing.find(where);
			ADD_FAILURE() << "check failed at " << where << ":\n"
			              << (at == std::string::npos ? std::string() : listing.substr(at > 400 ? at - 400 : 0, 500));
			break;
		}
	}
	EXPECT_EQ(f.peek(RESULT), 0x55);
	EXPECT_GT(steps, 500);
	EXPECT_EQ(total, documented);
}

INSTANTIATE_TEST_SUITE_P(Types, M6805Program, testing::Values(int(CPU_M6805), int(CPU_M68705), int(CPU_HD63705)),
                         [](const testing::TestParamInfo<int> &info) {
	                         return info.param == CPU_M6805 ? "M6805" : info.param == CPU_M68705 ? "M68705" : "HD63705";
                         });

}   // namespace
