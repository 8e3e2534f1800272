// A program assembled at test time with ca65 that starts from the reset vector and runs
// through the M=0 X=0, M=0 X=1 and M=1 X=0 sets: MPY, DIV, RLA, m_xab, the B forms, the bit
// instructions, m_psh and m_pul, a block move and the width switches. The chip's own
// instructions are macros emitting their bytes. Its results are compared with values
// computed here.
#include <string>
#include <vector>

#include "assembler.h"
#include "m37710test.h"

using namespace m37710test;

namespace {

const char *const macros = R"(
.p816
.macro m_pfxb
	.byte $42
.endmacro
.macro m_mpyw v
	.byte $89, $09
	.word v
.endmacro
.macro m_mpyb v
	.byte $89, $09, v
.endmacro
.macro m_divd d
	.byte $89, $25, d
.endmacro
.macro m_rlaw n
	.byte $89, $49
	.word n
.endmacro
.macro m_rlab n
	.byte $89, $49, n
.endmacro
.macro m_xab
	.byte $89, $28
.endmacro
.macro m_sebb d, m
	.byte $04, d, m
.endmacro
.macro m_clbb d, m
	.byte $14, d, m
.endmacro
.macro m_bbsb d, m, target
	.byte $24, d, m
	.byte <(target - (* + 1))
.endmacro
.macro m_bbcb d, m, target
	.byte $34, d, m
	.byte <(target - (* + 1))
.endmacro
.macro m_ldmb d, v
	.byte $64, d, v
.endmacro
.macro m_psh m
	.byte $eb, m
.endmacro
.macro m_pul m
	.byte $fb, m
.endmacro
.macro m_clm
	.byte $d8
.endmacro
.macro m_tad
	.byte $5b
.endmacro
)";

const char *const program = R"(
.a16
.i16
	lda #$2000
	m_tad
	; MPY 16
	lda #$1234
	m_mpyw $5678
	sta $3000
	m_pfxb
	sta $3002
	; DIV 16: B:A = 0001:0000 / 3
	lda #3
	sta $10
	m_pfxb
	lda #$0001
	lda #$0000
	m_divd $10
	sta $3004
	m_pfxb
	sta $3006
	; RLA
	lda #$8001
	m_rlaw 4
	sta $3008
	; decimal SBC on B
	sep #$08
	m_pfxb
	lda #$1000
	sec
	m_pfxb
	sbc #$0001
	rep #$08
	m_pfxb
	sta $300a
	; binary ADC
	clc
	lda #$7fff
	adc #$0001
	sta $300c
	; m_xab
	lda #$1111
	m_pfxb
	lda #$2222
	m_xab
	sta $300e
	; MVN: three bytes of $3000 to $3100
	lda #3
	ldx #$3000
	ldy #$3100
	.byte $54, $00, $00
	; M=0 X=1
	sep #$10
.i8
	ldx #$fe
	inx
	inx
	txa
	sta $3010
	ldy #$80
	m_pfxb
	tya
	m_pfxb
	sta $3012
	; M=1 X=0
	rep #$10
	sep #$20
.a8
.i16
	lda #$34
	m_mpyb $56
	sta $3014
	m_pfxb
	sta $3015
	lda #$80
	sta $12
	m_pfxb
	lda #$12
	lda #$34
	m_divd $12
	sta $3016
	m_pfxb
	sta $3017
	lda #$81
	m_rlab 9
	sta $3018
	lda #$f0
	sta $20
	m_sebb $20, $0f
	m_clbb $20, $81
	lda $20
	sta $3019
	m_ldmb $21, $5a
	lda $21
	sta $301a
	m_bbsb $20, $7e, bbs_ok
	lda #$ee
	sta $301b
bbs_ok:
	m_bbcb $20, $81, bbc_ok
	lda #$ee
	sta $301b
bbc_ok:
	clc
	m_pfxb
	lda #$7f
	m_pfxb
	adc #$01
	m_pfxb
	sta $301c
	; m_psh and m_pul keep every register
	lda #$c3
	ldx #$1357
	m_psh $ff
	lda #0
	ldx #0
	m_pul $ff
	sta $301d
	stx $301e
	; back to M=0: A joins its halves
	lda #$aa
	m_clm
.a16
	sta $3020
	lda #$a5a5
	sta $30fe
	stp
)";

uint16_t rotl(uint32_t v, int n, int bits)
{
	const uint32_t mask = (1u << bits) - 1;
	n %= bits;
	return uint16_t(n == 0 ? v : ((v << n) | ((v & mask) >> (bits - n))) & mask);
}

}   // namespace

TEST(M37710Program, RunsFromResetThroughThreeModeSets)
{
	std::string messages;
	const std::vector<uint8_t> image = assemble_6502("65816", std::string(macros) + program, 0x8000, &messages);
	ASSERT_FALSE(image.empty()) << messages;

	cpu_fixture f;
	f.poke(0x8000, image);
	f.poke16(0xfffe, 0x8000);
	f.m.reset_cpu();
	for (int i = 0; i < 100 && f.ctx().stopped == 0; i++)
		f.run(1000);
	ASSERT_EQ(f.ctx().stopped, 2u);
	ASSERT_EQ(f.peek16(0x30fe), 0xa5a5);

	const uint32_t product = 0x1234u * 0x5678u;
	EXPECT_EQ(f.peek16(0x3000), product & 0xffff);
	EXPECT_EQ(f.peek16(0x3002), product >> 16);
	EXPECT_EQ(f.peek16(0x3004), 0x10000u / 3);
	EXPECT_EQ(f.peek16(0x3006), 0x10000u % 3);
	EXPECT_EQ(f.peek16(0x3008), rotl(0x8001, 4, 16));
	EXPECT_EQ(f.peek16(0x300a), 0x0999);
	EXPECT_EQ(f.peek16(0x300c), 0x8000);
	EXPECT_EQ(f.peek16(0x300e), 0x2222);
	for (int i = 0; i < 3; i++)
		EXPECT_EQ(f.peek(0x3100 + i), f.peek(0x3000 + i)) << i;
	EXPECT_EQ(f.peek(0x3103), 0);
	EXPECT_EQ(f.peek16(0x3010), 0x0000);
	EXPECT_EQ(f.peek16(0x3012), 0x0080);
	EXPECT_EQ(f.peek(0x3014), (0x34 * 0x56) & 0xff);
	EXPECT_EQ(f.peek(0x3015), (0x34 * 0x56) >> 8);
	EXPECT_EQ(f.peek(0x3016), 0x1234 / 0x80);
	EXPECT_EQ(f.peek(0x3017), 0x1234 % 0x80);
	EXPECT_EQ(f.peek(0x3018), rotl(0x81, 9, 8));
	EXPECT_EQ(f.peek(0x3019), (0xf0 | 0x0f) & ~0x81 & 0xff);
	EXPECT_EQ(f.peek(0x301a), 0x5a);
	EXPECT_EQ(f.peek(0x301b), 0);
	EXPECT_EQ(f.peek(0x301c), 0x80);
	EXPECT_EQ(f.peek(0x301d), 0xc3);
	EXPECT_EQ(f.peek16(0x301e), 0x1357);
	// A joined: the high byte the last 16-bit value left (0x0000 from TXA) under 0xAA
	EXPECT_EQ(f.peek16(0x3020), 0x00aa);
}
