// LSI 53C810 SCRIPTS: the 512-instruction budget, manual start, branch tests on the
// phase, relative jumps, CALL and RETURN, SELECT with ATN, interrupts, memory moves,
// fatal groups and registers, and the disassembler's texts.
#include <map>
#include <string>
#include <vector>

#include "chiptest.h"
#include "machine/lsi53c810.h"

namespace {

std::map<uint32_t, uint32_t> memory;
std::map<uint32_t, int> fetched;
std::vector<uint32_t> moves;
int irqs;

uint32_t fetch(uint32_t address)
{
	fetched[address]++;
	auto it = memory.find(address);
	return it == memory.end() ? 0xffffffff : it->second;
}
void irq() { irqs++; }
void dma(uint32_t src, uint32_t dst, int length, int swap)
{
	(void)dst;
	(void)length;
	(void)swap;
	moves.push_back(src);
}

const LSI53C810interface intf = { nullptr, irq, dma, fetch };

constexpr uint32_t INT = 0x98080000;
constexpr uint32_t JUMP = 0x80080000;

class LSI53C810 : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		memory.clear();
		fetched.clear();
		moves.clear();
		irqs = 0;
		lsi53c810_init(&intf);
	}
	void put(uint32_t address, std::vector<uint32_t> words)
	{
		for (uint32_t w : words)
		{
			memory[address] = w;
			address += 4;
		}
	}
	void start(uint32_t dsp)
	{
		for (int i = 0; i < 4; i++)
			lsi53c810_reg_w(0x2c + i, uint8_t(dsp >> (8 * i)));
	}
	uint32_t dsp()
	{
		uint32_t v = 0;
		for (int i = 0; i < 4; i++)
			v |= uint32_t(lsi53c810_reg_r(0x2c + i)) << (8 * i);
		return v;
	}
	// memory move of 4 bytes from `tag`, 12 bytes long
	static std::vector<uint32_t> move(uint32_t tag) { return { 0xc0000004, tag, 0x9000 }; }
};

TEST_F(LSI53C810, RunStopsAfterFiveHundredTwelveInstructions)
{
	for (uint32_t i = 0; i < 600; i++)
		put(i * 8, { JUMP, (i + 1) * 8 });
	start(0);
	EXPECT_EQ(dsp(), 512u * 8);
	EXPECT_EQ(irqs, 0);
	EXPECT_EQ(lsi53c810_reg_r(0x14), 0);
	EXPECT_EQ(fetched.count(512 * 8), 0u);
}

TEST_F(LSI53C810, ManualStartWaitsForTheStartBit)
{
	put(0x200, { INT, 0x1234 });
	lsi53c810_reg_w(0x38, 0x01);
	start(0x200);
	EXPECT_EQ(dsp(), 0x200u);
	EXPECT_TRUE(fetched.empty());
	lsi53c810_reg_w(0x3b, 0x04);
	EXPECT_EQ(irqs, 1);
	EXPECT_EQ(lsi53c810_reg_r(0x14) & 0x01, 0x01);
	EXPECT_EQ(lsi53c810_reg_r(0x0c) & 0x04, 0x04);
	// halted: another start does nothing until DSP is written again
	lsi53c810_reg_w(0x3b, 0x04);
	EXPECT_EQ(irqs, 1);
}

TEST_F(LSI53C810, SingleStepInterruptsAfterOneInstruction)
{
	put(0, { JUMP, 0x40 });
	lsi53c810_reg_w(0x38, 0x01);
	start(0);
	lsi53c810_reg_w(0x3b, 0x14);
	EXPECT_EQ(dsp(), 0x40u);
	EXPECT_EQ(irqs, 1);
	EXPECT_EQ(lsi53c810_reg_r(0x14) & 0x03, 0x03);
	EXPECT_EQ(lsi53c810_reg_r(0x0c) & 0x08, 0x08);
}

TEST_F(LSI53C810, JumpsFollowTheirBranchTests)
{
	struct Case { uint32_t op; uint8_t sstat1; bool taken; };
	const Case cases[] = {
		{ 0x80080000, 0, true },          // jump if true, no compare: always
		{ 0x80000000, 0, true },          // no compare: the result is what was wanted
		{ 0x830a0000, 3, true },          // when phase 3, phase is 3
		{ 0x830a0000, 2, false },         // when phase 3, phase is 2
		{ 0x83020000, 2, true },          // if not phase 3
	};
	for (const Case &c : cases)
	{
		moves.clear();
		memory.clear();
		put(0, { c.op, 0x100 });
		put(8, move(0x11));
		put(20, { INT, 0 });
		put(0x100, move(0x22));
		put(0x10c, { INT, 0 });
		lsi53c810_reg_w(0x0e, c.sstat1);
		start(0);
		EXPECT_EQ(moves, (std::vector<uint32_t>{ c.taken ? 0x22u : 0x11u })) << std::hex << c.op << " " << int(c.sstat1);
	}
}

TEST_F(LSI53C810, RelativeJumpCallAndReturn)
{
	// a relative jump at 0x40 with operand -8 lands on itself until the budget ends
	put(0x40, { 0x80880000, 0xfffff8 });
	start(0x40);
	EXPECT_EQ(fetched[0x40], 512);
	EXPECT_EQ(dsp(), 0x40u);
	// CALL, then RETURN resumes after the CALL
	memory.clear();
	put(0, { 0x88080000, 0x100 });
	put(8, move(0x33));
	put(20, { INT, 0x77 });
	put(0x100, { 0x90080000, 0xdead });
	start(0);
	EXPECT_EQ(moves, (std::vector<uint32_t>{ 0x33 }));
	EXPECT_EQ(fetched.count(0x104), 0u) << "a taken RETURN fetches no second word";
	EXPECT_EQ(irqs, 1);
}

TEST_F(LSI53C810, SelectWithAtnEntersMessagePhase)
{
	lsi53c810_reg_w(0x0e, 0x02);
	put(0, { 0x41030000, 0, INT, 0 });
	start(0);
	EXPECT_EQ(lsi53c810_reg_r(0x0e) & 7, 7);
	put(0, { 0x40030000, 0, INT, 0 });
	start(0);
	EXPECT_EQ(lsi53c810_reg_r(0x0e) & 7, 0);
	// SET and CLEAR of ATN, ACK and target mode
	put(0, { 0x58000248, 0, INT, 0 });
	start(0);
	EXPECT_EQ(lsi53c810_reg_r(0x09), 0x48);
	EXPECT_EQ(lsi53c810_reg_r(0x00) & 1, 1);
	put(0, { 0x60000208, 0, INT, 0 });
	start(0);
	EXPECT_EQ(lsi53c810_reg_r(0x09), 0x40);
	EXPECT_EQ(lsi53c810_reg_r(0x00) & 1, 0);
}

TEST_F(LSI53C810, UnimplementedGroupsAndRegistersAreFatal)
{
	struct Case { uint32_t op; const char *text; };
	const Case cases[] = {
		{ 0x48000000, "LSI53C810: dmaop_wait_disconnect not implemented" },
		{ 0x70000000, "LSI53C810: dmaop_move_to_sfbr not implemented" },
		{ 0xe1000000, "LSI53C810: dmaop_load not implemented" },
		{ 0xa0000000, "LSI53C810: Invalid SCRIPTS DMA opcode A0000000 at 00000004" },
		{ 0x80280000, "LSI53C810: jump with carry test not implemented" },
		{ 0x98180000, "LSI53C810: INTFLY opcode not implemented" },
	};
	for (const Case &c : cases)
	{
		put(0, { c.op, 0 });
		EXPECT_FATAL(tm, start(0), c.text);
	}
	EXPECT_FATAL(tm, lsi53c810_reg_r(0x05), "LSI53C810: reg_r: Unknown reg 05");
	EXPECT_FATAL(tm, lsi53c810_reg_r(0x38), "LSI53C810: reg_r: Unknown reg 38");
	EXPECT_FATAL(tm, lsi53c810_reg_w(0x0c, 1), "LSI53C810: reg_w: Unknown reg 0C, 01");
}

TEST_F(LSI53C810, BlockMovesAreLoggedOnly)
{
	lsi53c810_reg_w(0x10, 0x00);
	lsi53c810_reg_w(0x11, 0x10);
	put(0x1000 - 8, { 36, 0x5000 });  // table entry at DSA - 8
	put(0, { 0x11000000, 0xfffff8, INT, 0 });
	start(0);
	EXPECT_EQ(log_count("Loading from table at ff8"), 1u);
	EXPECT_EQ(log_count("block move: address 5000 count 24 phase 1"), 1u);
	EXPECT_EQ(log_count("53c810: block_move not actually implemented"), 1u);
}

TEST_F(LSI53C810, DisassemblerTexts)
{
	struct Case { std::vector<uint32_t> words; const char *text; };
	const Case cases[] = {
		{ { 0x41030000, 0x1234 }, "SELECT ATN 3, 0x00001234" },
		{ { 0x58000448, 0 }, "SET ATN AND ACK AND CARRY" },
		{ { 0x60000200, 0 }, "CLEAR TARGET" },
		{ { 0x80080000, 0x200 }, "JUMP 0x00000200" },
		{ { 0x88000000, 0x200 }, "CALL 0x00000200, NOT??" },
		{ { 0x830b0000, 0x200 }, "JUMP 0x00000200, WHEN STATUS" },
		{ { 0x87020000, 0x200 }, "JUMP 0x00000200, IF NOT MSG_IN" },
		{ { 0x98880000, 0x10 }, "INT REL(0x00001018)" },
		{ { 0x01000024, 0x5000 }, "MOVE FROM 0x00005000, WHEN DATA_IN" },
		{ { 0x22000010, 0x6000 }, "MOVE 0x00000010, PTR 0x00006000, WHEN CMD" },
	};
	for (const Case &c : cases)
	{
		memory.clear();
		put(0x1000, c.words);
		char text[80];
		EXPECT_EQ(lsi53c810_dasm(text, sizeof(text), 0x1000), 8u);
		EXPECT_STREQ(text, c.text);
	}
	char tiny[6];
	lsi53c810_dasm(tiny, sizeof(tiny), 0x1000);
	EXPECT_STREQ(tiny, "MOVE ");
}

} // namespace
