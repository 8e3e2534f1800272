// 8259 interrupt controller: the initialisation sequence, masks, priorities with a line
// in service, end-of-interrupt commands, OCW3 reads and the acknowledge vector.
#include <vector>

#include "chiptest.h"
#include "machine/pic8259.h"

namespace {

std::vector<std::pair<int, int>> outputs;
void irq_out(int which, int state) { outputs.push_back({ which, state }); }

class PIC8259 : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		outputs.clear();
		pic8259_init(1, irq_out);
	}
	// ICW1 (single, ICW4), ICW2 base 0x20, ICW4, then the mask.
	void program(uint8_t icw4 = 0x01, uint8_t mask = 0x00)
	{
		pic8259_w(0, 0, 0x13);
		pic8259_w(0, 1, 0x20);
		pic8259_w(0, 1, icw4);
		pic8259_w(0, 1, mask);
		settle();
	}
	void settle() { advance_by(1); }
	int output() const { return outputs.empty() ? -1 : outputs.back().second; }
	void raise(int line)
	{
		pic8259_set_irq_line(0, line, 1);
		pic8259_set_irq_line(0, line, 0);
		settle();
	}
};

TEST_F(PIC8259, WritesBeforeTheSequenceEndsAreIgnored)
{
	pic8259_w(0, 1, 0x55); // no ICW1 yet
	pic8259_w(0, 0, 0x13);
	pic8259_w(0, 1, 0x0b); // ICW2, base 0x08
	pic8259_w(0, 0, 0x0a); // OCW3 before ICW4: lost
	EXPECT_EQ(pic8259_r(0, 0), 0);
	pic8259_w(0, 1, 0x01);
	pic8259_w(0, 1, 0xf0);
	EXPECT_EQ(pic8259_r(0, 1), 0xf0);
	pic8259_set_irq_line(0, 3, 1);
	settle();
	EXPECT_EQ(output(), 1);
	EXPECT_EQ(pic8259_acknowledge(0), 0x0b);
	// ICW1 clears the mask and keeps the in-service line
	pic8259_w(0, 0, 0x13);
	EXPECT_EQ(pic8259_r(0, 1), 0);
	pic8259_w(0, 1, 0x08);
	pic8259_w(0, 1, 0x01);
	pic8259_w(0, 0, 0x0b);
	EXPECT_EQ(pic8259_r(0, 0), 0x08);
}

TEST_F(PIC8259, InServiceLineBlocksOnlyLowerPriorities)
{
	program();
	raise(2);
	EXPECT_EQ(pic8259_acknowledge(0), 0x22);
	settle();
	outputs.clear();
	raise(5);
	EXPECT_TRUE(outputs.empty()); // blocked by line 2, the output keeps its level
	raise(1);
	EXPECT_EQ(output(), 1);
	EXPECT_EQ(pic8259_acknowledge(0), 0x21);
	// non-specific EOI from prio 0 clears line 1 first, then line 2 lets line 5 through
	pic8259_w(0, 0, 0x20);
	settle();
	pic8259_w(0, 0, 0x0b);
	EXPECT_EQ(pic8259_r(0, 0), 0x04);
	EXPECT_EQ(pic8259_r(0, 0), 0); // read once
	pic8259_w(0, 0, 0x62); // specific EOI of line 2
	settle();
	EXPECT_EQ(output(), 1);
	EXPECT_EQ(pic8259_acknowledge(0), 0x25);
	EXPECT_EQ(pic8259_acknowledge(0), 0); // nothing pending
}

TEST_F(PIC8259, MaskAndAutoEoi)
{
	program(0x03, 0x08);
	raise(3);
	EXPECT_EQ(output(), 0);
	pic8259_w(0, 0, 0x0a);
	EXPECT_EQ(pic8259_r(0, 0), 0x08); // pending while masked
	pic8259_w(0, 1, 0x00);
	settle();
	EXPECT_EQ(output(), 1);
	EXPECT_EQ(pic8259_acknowledge(0), 0x23);
	pic8259_w(0, 0, 0x0b);
	EXPECT_EQ(pic8259_r(0, 0), 0); // auto EOI: nothing in service
	// the OCW3 in-service read hides masked lines
	program(0x01, 0x00);
	raise(4);
	pic8259_acknowledge(0);
	pic8259_w(0, 1, 0x10);
	pic8259_w(0, 0, 0x0b);
	EXPECT_EQ(pic8259_r(0, 0), 0);
}

TEST_F(PIC8259, RotatingCommands)
{
	struct step { uint8_t in_service; uint8_t prio_cmd; uint8_t eoi; uint8_t expect_isr; };
	// prio set to 3: the non-specific EOI search starts at line 3
	const step steps[] = {
		{ 0x09, 0xc2, 0x20, 0x01 },  // prio 2: line 3 is the first set from 2 up
		{ 0x09, 0xc4, 0x20, 0x08 },  // prio 4: wraps to line 0
		{ 0x09, 0xc4, 0xa0, 0x08 },  // rotate on non-specific EOI
		{ 0x09, 0x00, 0x63, 0x01 },  // specific EOI of line 3
		{ 0x09, 0x00, 0xe0, 0x08 },  // rotate on specific EOI of line 0
	};
	for (const step &s : steps)
	{
		program();
		for (int line = 0; line < 8; line++)
			if (s.in_service & (1 << line))
			{
				raise(line);
				pic8259_acknowledge(0);
			}
		pic8259_w(0, 0, s.prio_cmd);
		pic8259_w(0, 0, s.eoi);
		pic8259_w(0, 0, 0x0b);
		EXPECT_EQ(pic8259_r(0, 0), s.expect_isr) << std::hex << int(s.prio_cmd) << " " << int(s.eoi);
		pic8259_w(0, 0, 0x60);
		pic8259_w(0, 0, 0x63);
	}
	// rotate on specific EOI also drops the pending bit of the line
	program();
	raise(6);
	pic8259_acknowledge(0);
	raise(6);
	pic8259_w(0, 0, 0xe6);
	pic8259_w(0, 0, 0x0a);
	EXPECT_EQ(pic8259_r(0, 0), 0);
}

TEST_F(PIC8259, WideBusLanes)
{
	program();
	pic8259_16le_0_w(0, 0x5500, 0x00ff); // high lane only: register 1
	EXPECT_EQ(pic8259_r(0, 1), 0x55);
	EXPECT_EQ(pic8259_16le_0_r(0, 0x00ff), 0x5500);
	EXPECT_EQ(pic8259_64be_0_r(0, 0xff00ffffffffffffull), 0x0055000000000000ull);
	EXPECT_EQ(pic8259_32le_0_r(0, 0xffff00ff), 0x00005500u);
}

} // namespace
