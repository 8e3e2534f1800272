// Small programs in Z180 mnemonics, assembled with sdasz80 at test time, that check
// their own results and leave a pass count at 0x3000; and a straight run whose cycles
// are totalled from the cycle tables.
#include "z180test.h"

#include "assembler.h"
#include "cpu/z80/z80.h"

namespace {

// Loads the program at its origin on cleared RAM and runs it from 0x1000 one
// instruction per execute call until it halts; returns the cycles, HALT's own charge
// included.
int step_until_halt(flat_machine &m, const std::vector<uint8_t> &code, uint16_t origin = 0x1000, int max_steps = 2000)
{
	memset(m.ram(), 0, 0x10000);
	m.load(origin, code.data(), code.size());
	m.set_reg(Z180_SP, 0xf000);
	m.set_pc(0x1000);
	int cycles = 0;
	for (int i = 0; i < max_steps && m.reg(Z180_HALT) == 0; i++)
		cycles += m.run_cycles(1);
	return cycles;
}

}   // namespace

TEST_F(Z180Test, SelfCheckingProgram)
{
	machine();
	std::string messages;
	// the program starts at 0x1000; page 0 holds a routine run while page 1 is moved
	const std::vector<uint8_t> code = assemble_z180(R"(
	.org 0x1000
	ld ix,#0x3000
	ld 0(ix),#0
	; MLT DE: 0x0c * 0x0d = 0x9c
	ld de,#0x0c0d
	mlt de
	ld a,e
	cp #0x9c
	jr nz,f1
	ld a,d
	or a
	jr nz,f1
	inc 0(ix)
f1:	; TST 0x80 with A = 0x7f: Z set, A unchanged; TST B with B = 0x01: Z clear
	ld a,#0x7f
	tst #0x80
	jr nz,f2
	ld b,#0x01
	tst b
	jr z,f2
	cp #0x7f
	jr nz,f2
	inc 0(ix)
f2:	; OUT0 (ITC),A then IN0 B,(ITC): bits 7 and 2-0 written, 7-6 and 2-0 read
	ld a,#0xff
	out0 (0x34),a
	in0 b,(0x34)
	ld a,b
	cp #0x87
	jr nz,f3
	inc 0(ix)
f3:	; TSTIO 0x01 on port C = 0x3f (IOCR 0): Z from IOCR & 1
	ld c,#0x3f
	tstio #0x01
	jr nz,f4
	inc 0(ix)
f4:	; IOCR 0x40: the on-chip block moves to 0x40-0x7f, port 0x3a is external only
	ld a,#0x40
	out0 (0x3f),a
	ld a,#0x33
	out0 (0x3a),a
	in0 b,(0x7a)
	xor a
	out0 (0x7f),a
	ld a,b
	cp #0xf0
	jr nz,f5
	in0 a,(0x3f)
	or a
	jr nz,f5
	inc 0(ix)
f5:	; OTIM twice: bytes from 0x2000 to ports 0x90-0x91, Z when B reaches 0
	ld hl,#0x2000
	ld (hl),#0x11
	inc hl
	ld (hl),#0x22
	inc hl
	ld (hl),#0x33
	ld hl,#0x2000
	ld bc,#0x0290
	otim
	jr z,f6
	otim
	jr nz,f6
	ld a,c
	cp #0x92
	jr nz,f6
	inc 0(ix)
f6:	; OTDMR: three bytes from 0x2002 down to ports 0x82-0x80
	ld hl,#0x2002
	ld bc,#0x0382
	otdmr
	ld a,c
	cp #0x7f
	jr nz,f7
	ld a,l
	cp #0xff
	jr nz,f7
	inc 0(ix)
f7:	; LDIR copies the three bytes; DD CB: RLC (IX+5), BIT 0,(IX-5)
	ld hl,#0x2000
	ld de,#0x2100
	ld bc,#3
	ldir
	ld a,(0x2102)
	cp #0x33
	jr nz,f8
	ld iy,#0x20fb
	rlc 5(iy)
	bit 0,-5(iy)
	jr z,f8
	ld a,(0x2100)
	cp #0x22
	jr nz,f8
	inc 0(ix)
f8:	; CBAR 0x48, BBR 0x10, CBR 0x02: pages 0-7 untranslated (BBR has no effect),
	; pages 8-15 two pages up; no stack while mapped
	ld a,#0xa5
	ld (0xb000),a
	ld a,#0x5a
	ld (0x4000),a
	ld a,#0x3c
	ld (0x5000),a
	ld a,#0x48
	out0 (0x3a),a
	ld a,#0x10
	out0 (0x39),a
	ld a,#0x02
	out0 (0x38),a
	ld a,(0x9000)
	ld b,a
	ld a,(0x4000)
	ld c,a
	; CBAR 0x84, BBR 0x01, CBR 0x00: pages 0-3 untranslated, 4-7 one page up, 8-15 as they are
	ld a,#0x84
	out0 (0x3a),a
	ld a,#0x01
	out0 (0x39),a
	xor a
	out0 (0x38),a
	ld a,(0x3000)
	ld d,a
	ld a,(0xa000)
	ld e,a
	ld a,(0x4000)
	ld h,a
	ld a,(0xb000)
	ld l,a
	; BBR back to 0 before the bank area covers this code again
	xor a
	out0 (0x39),a
	ld a,#0xf0
	out0 (0x3a),a
	ld a,b
	cp #0xa5
	jr nz,f9
	ld a,c
	cp #0x5a
	jr nz,f9
	ld a,d
	cp 0(ix)
	jr nz,f9
	ld a,e
	or a
	jr nz,f9
	ld a,h
	cp #0x3c
	jr nz,f9
	ld a,l
	cp #0xa5
	jr nz,f9
	inc 0(ix)
f9:	jp remap
back:	halt

	; CBAR 0x10, CBR 0x05: page 1 (this code) moves to 0x6000. Fetches and data both
	; follow at once (pass count and stack are out of reach until the mapping is
	; back): the next instruction comes from 0x660a, and the one below never runs.
	.org 0x1600
remap:	ld a,#0x10
	out0 (0x3a),a
	ld a,#0x05
	out0 (0x38),a
	halt
	.org 0x660a
	ld a,(0x1800)
	ld b,a
	jp 0x0800
	.org 0x6800
	.db 0xc3
	; page 0 is outside the moved page: the mapping is put back from here
	.org 0x0800
	xor a
	out0 (0x38),a
	ld a,#0xf0
	out0 (0x3a),a
	ld a,b
	cp #0xc3
	jp nz,back
	inc 0(ix)
	jp back
)", 0x0800, &messages);
	ASSERT_FALSE(code.empty()) << messages;
	step_until_halt(*m, code, 0x0800);
	EXPECT_EQ(m->ram()[0x3000], 10);
	EXPECT_EQ(m->io[0][0x90], 0x11);
	EXPECT_EQ(m->io[0][0x91], 0x22);
	EXPECT_EQ(m->io[0][0x80], 0x11);
	EXPECT_EQ(m->io[0][0x81], 0x22);
	EXPECT_EQ(m->io[0][0x82], 0x33);
	EXPECT_EQ(m->reg(Z180_HALT), 1);
	EXPECT_EQ(io_reg(Z180_CBAR), 0xf0);
	EXPECT_EQ(io_reg(Z180_CBR), 0x00);
}

// A straight run of Z180 instructions: the total is the sum of the table entries each
// step charges (repeating block steps add their extra charge).
TEST_F(Z180Test, AssembledRunCostsTheTableCycles)
{
	machine();
	std::string messages;
	const std::vector<uint8_t> code = assemble_z180(R"(
	ld de,#0x0c0d
	mlt de
	ld a,#0x7f
	tst #0x80
	tst b
	out0 (0x34),a
	in0 b,(0x34)
	ld c,#0x3f
	tstio #0x01
	ld hl,#0x2000
	ld bc,#0x0290
	otim
	otim
	ld hl,#0x2002
	ld bc,#0x0382
	otdmr
	ld hl,#0x2000
	ld de,#0x2100
	ld bc,#3
	ldir
	ld ix,#0x2000
	rlc 5(ix)
	bit 0,-5(ix)
	halt
)", 0x1000, &messages);
	ASSERT_FALSE(code.empty()) << messages;
	const int costs[] = {
		9,              // LD DE,nn
		17,             // MLT DE
		6,              // LD A,n
		6,              // TST n
		9,              // TST B
		13,             // OUT0 (n),A
		12,             // IN0 B,(n)
		6,              // LD C,n
		12,             // TSTIO n
		9, 9,           // LD HL,nn; LD BC,nn
		6, 6,           // OTIM twice
		9, 9,           // LD HL,nn; LD BC,nn
		10, 10, 6,      // OTDMR: two repeated steps and the last
		9, 9, 9,        // LD HL,nn; LD DE,nn; LD BC,nn
		16, 16, 12,     // LDIR: two repeated steps and the last
		12,             // LD IX,nn
		19,             // RLC (IX+d)
		15,             // BIT 0,(IX+d)
		3,              // HALT
	};
	int total = 0;
	for (int c : costs)
		total += c;
	EXPECT_EQ(step_until_halt(*m, code), total);
	EXPECT_EQ(m->reg(Z180_DE), 0x2103);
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

// A Z80 and a Z180 in one machine, their programs run in alternating slices: each ends
// as it does alone (results, registers, cycles), the Z180's mapping and on-chip ports
// reach neither the Z80's memory nor its ports, and the Z80's I and IM stay its own.
TEST_F(Z180Test, Z80AndZ180KeepSeparateContextsAndModuleState)
{
	std::string messages;
	const std::vector<uint8_t> z180_code = assemble_z180(R"(
	; CBAR 0x84, BBR 0x01: logical 0x4000-0x7fff reads and writes 0x5000-0x8fff
	ld a,#0x84
	out0 (0x3a),a
	ld a,#0x01
	out0 (0x39),a
	ld hl,#0
	ld b,#100
loop:	ld d,b
	ld e,b
	mlt de
	add hl,de
	djnz loop
	ld (0x4000),hl
	ld a,(0x4100)
	ld (0x3000),a
	halt
)", 0x1000, &messages);
	ASSERT_FALSE(z180_code.empty()) << messages;
	const std::vector<uint8_t> z80_code = assemble_z80(R"(
	org 0x1000
	ld hl,0
	ld b,100
loop:	ld e,b
	ld d,0
	add hl,de
	djnz loop
	ld (0x4000),hl
	ld a,0x12
	out (0x3a),a
	im 2
	ld a,0x55
	ld i,a
	ld a,(0x5000)
	ld (0x4002),a
	halt
)", &messages);
	ASSERT_FALSE(z80_code.empty()) << messages;

	struct cpu_run
	{
		int type;
		const std::vector<uint8_t> *code;
		int sp, pc, halt;
	};
	const cpu_run runs[2] = {
		{ CPU_Z180, &z180_code, Z180_SP, Z180_PC, Z180_HALT },
		{ CPU_Z80, &z80_code, Z80_SP, Z80_PC, Z80_HALT },
	};
	// Loads the programs of the machine's CPUs (the runs from `first` on) and runs them
	// in alternating slices of 50 cycles until all halt; the cycles each ran.
	auto run_machine = [&](flat_machine &machine, int first, int count, int *cycles) {
		for (int i = 0; i < count; i++)
		{
			const cpu_run &r = runs[first + i];
			memset(machine.ram(i), 0, 0x10000);
			machine.ram(i)[0x5100] = 0x99;
			machine.ram(i)[0x5000] = 0x77;
			machine.load(0x1000, r.code->data(), r.code->size(), i);
			machine.set_reg(r.sp, 0xf000, i);
			machine.set_pc(0x1000, i);
			cycles[i] = 0;
		}
		for (int slice = 0; slice < 1000; slice++)
		{
			bool running = false;
			for (int i = 0; i < count; i++)
				if (machine.reg(runs[first + i].halt, i) == 0)
				{
					cycles[i] += machine.run_cycles(50, i);
					running = true;
				}
			if (!running)
				break;
		}
	};

	int alone[2];
	for (int k = 0; k < 2; k++)
	{
		flat_machine solo(runs[k].type, 1);
		solo.start();
		run_machine(solo, k, 1, &alone[k]);
		EXPECT_EQ(solo.reg(runs[k].halt), 1) << k;
		solo.stop();
	}

	m = new flat_machine(CPU_Z180, 2);
	ASSERT_TRUE(m->set_cpu_type(1, CPU_Z80));
	m->start();
	int together[2];
	run_machine(*m, 0, 2, together);
	EXPECT_EQ(together[0], alone[0]);
	EXPECT_EQ(together[1], alone[1]);

	// the Z180: squares 1..100 summed to 16 bits, through its mapping
	EXPECT_EQ(m->reg(Z180_HALT, 0), 1);
	EXPECT_EQ(m->ram(0)[0x5000] | m->ram(0)[0x5001] << 8, 338350 & 0xffff);
	EXPECT_EQ(m->ram(0)[0x4000], 0);
	EXPECT_EQ(m->ram(0)[0x3000], 0x99);
	EXPECT_EQ(io_reg(Z180_CBAR, 0), 0x84);
	EXPECT_EQ(io_reg(Z180_BBR, 0), 0x01);
	EXPECT_EQ(m->reg(Z180_I, 0), 0);
	EXPECT_EQ(m->io[0][0x3a], 0x84);
	// the Z80: 1..100 summed, on its own unmapped RAM and external ports
	EXPECT_EQ(m->reg(Z80_HALT, 1), 1);
	EXPECT_EQ(m->ram(1)[0x4000] | m->ram(1)[0x4001] << 8, 5050);
	EXPECT_EQ(m->ram(1)[0x4002], 0x77);
	EXPECT_EQ(m->ram(1)[0x5000], 0x77);
	// OUT (n),A puts A on the upper address lines
	EXPECT_EQ(m->io[1][0x123a], 0x12);
	EXPECT_EQ(m->io[0][0x123a], 0);
	EXPECT_EQ(m->reg(Z80_I, 1), 0x55);
	EXPECT_EQ(m->reg(Z80_IM, 1), 2);
}
