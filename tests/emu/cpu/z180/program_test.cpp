// Small programs assembled with z80asm at test time (the Z180 additions as db bytes)
// that check their own results and leave a pass count at 0x3000.
#include "z180test.h"

#include "assembler.h"

TEST_F(Z180Test, SelfCheckingProgram)
{
	machine();
	std::string messages;
	const std::vector<uint8_t> code = assemble_z80(R"(
	org 0x1000
	ld ix,0x3000
	ld (ix+0),0
	; MLT DE: 0x0c * 0x0d = 0x9c
	ld de,0x0c0d
	db 0xed,0x5c
	ld a,e
	cp 0x9c
	jr nz,f1
	ld a,d
	or a
	jr nz,f1
	inc (ix+0)
f1:	; TST A,0x80 with A = 0x7f: Z set, A unchanged
	ld a,0x7f
	db 0xed,0x64,0x80
	jr nz,f2
	cp 0x7f
	jr nz,f2
	inc (ix+0)
f2:	; OUT0 (ITC),A then IN0 B,(ITC): bits 7 and 2-0 written, 7-6 and 2-0 read
	ld a,0xff
	db 0xed,0x39,0x34
	db 0xed,0x00,0x34
	ld a,b
	cp 0x87
	jr nz,f3
	inc (ix+0)
f3:	; TSTIO 0x01 on port C = 0x3f (IOCR 0): Z from IOCR & 1
	ld c,0x3f
	db 0xed,0x74,0x01
	jr nz,f4
	inc (ix+0)
f4:	; OTIMR: three bytes from 0x2000 to ports 0x80-0x82
	ld hl,0x2000
	ld (hl),0x11
	inc hl
	ld (hl),0x22
	inc hl
	ld (hl),0x33
	ld hl,0x2000
	ld bc,0x0380
	db 0xed,0x93
	ld a,c
	cp 0x83
	jr nz,f5
	inc (ix+0)
f5:	halt
)", &messages);
	ASSERT_FALSE(code.empty()) << messages;
	memset(m->ram(), 0, 0x10000);
	m->load(0x1000, code.data(), code.size());
	m->set_reg(Z180_SP, 0xf000);
	m->set_pc(0x1000);
	m->run_cycles(2000);
	EXPECT_EQ(m->ram()[0x3000], 5);
	EXPECT_EQ(m->io[0][0x80], 0x11);
	EXPECT_EQ(m->io[0][0x81], 0x22);
	EXPECT_EQ(m->io[0][0x82], 0x33);
	EXPECT_EQ(m->reg(Z180_HALT), 1);
}

// SLP sleeps until an interrupt and returns after itself.
TEST_F(Z180Test, SleepWaitsForAnInterrupt)
{
	machine();
	// IM 1; EI; SLP; LD A,0x55; HALT   and at 0x38: LD B,0x66; EI; RET
	m->ram()[0x38] = 0x06; m->ram()[0x39] = 0x66; m->ram()[0x3a] = 0xfb; m->ram()[0x3b] = 0xc9;
	m->load(0x1000, std::vector<uint8_t>{ 0xed, 0x56, 0xfb, 0xed, 0x76, 0x3e, 0x55, 0x76 }.data(), 8);
	m->set_reg(Z180_SP, 0xf000);
	m->set_pc(0x1000);
	m->run_cycles(100);
	m->run_cycles(100);
	EXPECT_EQ(m->reg(Z180_HALT), 2);
	EXPECT_EQ(m->reg(Z180_PC), 0x1005);
	m->set_input_line(0, LINE_HOLD);
	m->run_cycles(100);
	EXPECT_EQ(m->reg(Z180_BC) >> 8, 0x66);
	EXPECT_EQ(m->reg(Z180_AF) >> 8, 0x55);
	EXPECT_EQ(m->reg(Z180_PC), 0x1007);
}
