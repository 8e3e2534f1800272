// Programs assembled at test time with ca65 for the HuC6280: the T flag, TAM and TMA,
// the block transfers (order, translation, cost and the 65,536-byte length), the speed
// switch, BSR, BRK, RTI and the I/O-space stores.
#include <string>
#include <vector>

#include "assembler.h"
#include "h6280test.h"

using namespace h6280test;

namespace {

// Code runs at logical 0xA000 (page 5, bank 5); the other pages map to their own bank
// numbers unless a test remaps them. The traced banks 0x80-0x87 record every data access.
constexpr uint16_t ORIGIN = 0xa000;

struct access
{
	char kind;
	uint32_t address;
	uint8_t data;
	bool operator==(const access &o) const { return kind == o.kind && address == o.address && data == o.data; }
};

std::vector<access> *accesses;
flat_machine *traced_machine;

uint8_t traced_read(offs_t offset)
{
	const uint8_t v = traced_machine->peek8(0x100000 + offset);
	accesses->push_back({ 'r', 0x100000 + offset, v });
	return v;
}

void traced_write(offs_t offset, uint8_t data)
{
	traced_machine->poke8(0x100000 + offset, data);
	accesses->push_back({ 'w', 0x100000 + offset, data });
}

std::vector<uint32_t> io_writes;
void io_write_hook(uint32_t port, uint8_t data) { io_writes.push_back(port << 8 | data); }

class H6280Program : public ::testing::Test
{
protected:
	H6280Program()
	{
		f.start();
		for (int page = 0; page < 8; page++)
			f.set_mmr(page, uint8_t(page));
		traced_machine = &f.m;
		accesses = &trace;
		memory_install_read8_handler(0, ADDRESS_SPACE_PROGRAM, 0x100000, 0x10ffff, 0, 0, traced_read, "traced_read");
		memory_install_write8_handler(0, ADDRESS_SPACE_PROGRAM, 0x100000, 0x10ffff, 0, 0, traced_write, "traced_write");
	}
	~H6280Program() override
	{
		accesses = nullptr;
		traced_machine = nullptr;
	}

	// Assembles the source at ORIGIN, loads it and points pc at it.
	void program(const std::string &source)
	{
		std::string messages;
		const std::vector<uint8_t> code = assemble_6502("huc6280", source, ORIGIN, &messages);
		ASSERT_FALSE(code.empty()) << messages;
		for (size_t i = 0; i < code.size(); i++)
			f.m.poke8(uint32_t(ORIGIN + i), code[i]);
		f.m.set_pc(ORIGIN);
		trace.clear();
	}

	cpu_fixture f;
	std::vector<access> trace;
};

TEST_F(H6280Program, TFlagWorksOnZeroPageAtX)
{
	program(R"(
		ldx #$10
		set
		ora #$0f        ; zero page $10 |= $0f, a unchanged
		sed
		set
		adc #$01        ; decimal, on zero page $10
		set
		csh             ; T survives the speed switch
		and #$0f
		set
		lda #$00        ; LDA only clears T
		adc #$01
	)");
	f.set_reg(H6280_A, 0x55);
	f.poke(0x2010, { 0x30 });
	f.step();
	f.step();
	EXPECT_EQ(f.step(), 15);                      // ORA # with T: 5 cycles at low speed
	EXPECT_EQ(f.peek(0x2010), 0x3f);
	EXPECT_EQ(f.a(), 0x55);
	EXPECT_EQ(f.p() & (H6280_T | H6280_N | H6280_Z), 0);
	EXPECT_EQ(f.context().ea.d, 0x10u);
	f.poke(0x2010, { 0x09 });
	f.step();
	f.step();
	EXPECT_EQ(f.step(), 18);                      // ADC # with T and D: 6 cycles
	EXPECT_EQ(f.peek(0x2010), 0x10);
	EXPECT_EQ(f.a(), 0x55);
	f.step();
	f.step();
	EXPECT_TRUE(f.p() & H6280_T);
	EXPECT_EQ(f.step(), 5);                       // AND with T at high speed
	EXPECT_EQ(f.peek(0x2010), 0x00);
	EXPECT_TRUE(f.p() & H6280_Z);
	f.step();
	f.step();
	EXPECT_EQ(f.a(), 0x00);
	EXPECT_EQ(f.p() & H6280_T, 0);
	f.step();
	EXPECT_EQ(f.a(), 0x01);                       // decimal ADC on the accumulator
	EXPECT_EQ(f.peek(0x2010), 0x00);
}

TEST_F(H6280Program, TamAndTma)
{
	program(R"(
		lda #$40
		tam #$04        ; page 2 -> bank $40
		lda #$a5
		sta $4123       ; physical $80123
		lda #$00
		tma #$04
		tax
		.byte $43, $81  ; TMA with two bits: the highest wins
		tay
		lda #$77
		.byte $43, $00  ; TMA with no bit: a unchanged
		lda #$33
		.byte $53, $c0  ; TAM of pages 6 and 7
	)");
	for (int i = 0; i < 9; i++)
		f.step();
	EXPECT_EQ(f.peek(0x80123), 0xa5);
	EXPECT_EQ(f.x(), 0x40);
	EXPECT_EQ(f.y(), 7);
	f.step();
	EXPECT_EQ(f.step(), 12);                      // TMA: 4 cycles
	EXPECT_EQ(f.a(), 0x77);
	f.step();
	EXPECT_EQ(f.step(), 15);                      // TAM: 5 cycles
	const h6280_context c = f.context();
	EXPECT_EQ(c.mmr[6], 0x33);
	EXPECT_EQ(c.mmr[7], 0x33);
	EXPECT_EQ(c.mmr[5], 5);
}

// TAM remaps the page the program runs in: execution continues at the same logical
// address in the new bank.
TEST_F(H6280Program, TamOfTheRunningPage)
{
	program(R"(
		lda #$06
		tam #$20
		lda #$11        ; never reached: bank 6 holds the next instruction
	)");
	f.poke(0xc004, { 0xa9, 0x99 });               // bank 6, same offset
	f.step();
	f.step();
	f.step();
	EXPECT_EQ(f.a(), 0x99);
}

TEST_F(H6280Program, BlockTransferOrderAndTranslation)
{
	f.set_mmr(0, 0x80);                           // logical $0000 -> traced $100000
	f.set_mmr(1, 0x81);
	f.set_mmr(3, 0x83);
	f.set_mmr(7, 0x87);
	program(R"(
		tdd $0001, $6002, 3
		tia $6000, $0402, 4
		tai $3000, $6010, 3
		tin $6000, $3ffe, 2
	)");
	f.poke(0x100001, { 0xa1 });
	f.poke(0x100000, { 0xa0 });
	f.poke(0x10ffff, { 0xaf });
	f.step();
	EXPECT_EQ(trace, (std::vector<access>{
		{ 'r', 0x100001, 0xa1 }, { 'w', 0x106002, 0xa1 },
		{ 'r', 0x100000, 0xa0 }, { 'w', 0x106001, 0xa0 },
		{ 'r', 0x10ffff, 0xaf }, { 'w', 0x106000, 0xaf } }));
	trace.clear();
	f.poke(0x106003, { 0xb3 });
	f.step();
	EXPECT_EQ(trace, (std::vector<access>{
		{ 'r', 0x106000, 0xaf }, { 'w', 0x100402, 0xaf },
		{ 'r', 0x106001, 0xa0 }, { 'w', 0x100403, 0xa0 },
		{ 'r', 0x106002, 0xa1 }, { 'w', 0x100402, 0xa1 },
		{ 'r', 0x106003, 0xb3 }, { 'w', 0x100403, 0xb3 } }));
	trace.clear();
	f.poke(0x103000, { 0xc0, 0xc1 });
	f.step();
	EXPECT_EQ(trace, (std::vector<access>{
		{ 'r', 0x103000, 0xc0 }, { 'w', 0x106010, 0xc0 },
		{ 'r', 0x103001, 0xc1 }, { 'w', 0x106011, 0xc1 },
		{ 'r', 0x103000, 0xc0 }, { 'w', 0x106012, 0xc0 } }));
	trace.clear();
	const int cycles = f.step();
	EXPECT_EQ(trace, (std::vector<access>{
		{ 'r', 0x106000, 0xaf }, { 'w', 0x103ffe, 0xaf },
		{ 'r', 0x106001, 0xa0 }, { 'w', 0x103ffe, 0xa0 } }));
	EXPECT_EQ(cycles, 3 * (17 + 6 * 2));
	const h6280_context c = f.context();
	EXPECT_EQ(c.pc.w.l, ORIGIN + 28);
	EXPECT_EQ(c.a, 0);
}

TEST_F(H6280Program, BlockTransferCostAndPenalty)
{
	f.set_mmr(2, 0xff);                           // logical $4000 -> the on-chip window
	program(R"(
		csh
		tin $6000, $4000, 5     ; every write pays the penalty
		tii $8000, $8001, 0     ; 65,536 bytes
	)");
	f.poke(0x8000, { 0x5e });
	f.step();
	EXPECT_EQ(f.step(), 17 + 7 * 5);
	f.set_mmr(2, 2);
	EXPECT_EQ(f.step(), 393233);
	for (uint32_t a = 0; a < 0x10000; a += 0x7ff)
		EXPECT_EQ(f.peek(a), 0x5e) << a;
}

TEST_F(H6280Program, SpeedSwitchChangesTheCostOfANop)
{
	program(R"(
		nop
		csh
		nop
		csl
		nop
	)");
	EXPECT_EQ(f.step(), 6);
	EXPECT_EQ(f.step(), 9);
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.step(), 3);
	EXPECT_EQ(f.step(), 6);
}

TEST_F(H6280Program, BsrBrkAndRti)
{
	program(R"(
		bsr sub         ; at $A000
		cli
		brk             ; at $A003
		.byte $ff
		sed
		nop
	sub:
		rts
	)");
	f.poke(0xfff6, { 0x00, 0x70 });
	f.poke(0x7000, { 0xea, 0x40 });              // NOP, RTI
	f.set_reg(H6280_P, H6280_D);
	EXPECT_EQ(f.step(), 24);                      // BSR: 8 cycles
	EXPECT_EQ(f.pc(), 0xa007);
	EXPECT_EQ(f.peek(0x21ff), 0xa0);
	EXPECT_EQ(f.peek(0x21fe), 0x01);              // address of the displacement byte
	f.step();                                     // RTS
	EXPECT_EQ(f.pc(), 0xa002);
	f.step();                                     // CLI
	f.edit([](h6280_context &c) { c.p |= H6280_B | H6280_D; });
	f.m.log.clear();
	EXPECT_EQ(f.step(), 24);                      // BRK: 8 cycles
	EXPECT_NE(f.m.log.find("BRK a004"), std::string::npos) << f.m.log;
	EXPECT_EQ(f.pc(), 0x7000);
	EXPECT_EQ(f.peek(0x21ff), 0xa0);
	EXPECT_EQ(f.peek(0x21fe), 0x05);
	EXPECT_EQ(f.peek(0x21fd), H6280_B | H6280_D);
	EXPECT_EQ(f.p(), H6280_B | H6280_I);
	f.step();
	f.step();                                     // RTI
	EXPECT_EQ(f.pc(), 0xa005);
	EXPECT_EQ(f.p(), H6280_B | H6280_D);

	// RTI with T in the stack byte leaves it set
	f.edit([](h6280_context &c) { c.sp.b.l = 0xfc; });
	f.poke(0x21fd, { 0x20, 0x06, 0xa0 });
	f.code(0x0400, { 0x40 });
	f.step();
	EXPECT_EQ(f.p(), H6280_T | H6280_B);
	EXPECT_EQ(f.pc(), 0xa006);
}

TEST_F(H6280Program, SetLogsAndIoStoresSkipAddressOne)
{
	io_writes.clear();
	f.m.io_write = io_write_hook;
	program(R"(
		set
		st0 #$11
		st1 #$42
		st2 #$33
	)");
	f.m.log.clear();
	f.step();
	EXPECT_NE(f.m.log.find("a001: WARNING H6280 SET"), std::string::npos) << f.m.log;
	EXPECT_EQ(f.step(), 15);
	EXPECT_EQ(f.p() & H6280_T, 0);
	f.step();
	f.step();
	EXPECT_EQ(io_writes, (std::vector<uint32_t>{ 0x011, 0x242, 0x333 }));
}

}   // namespace
