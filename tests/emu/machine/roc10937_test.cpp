// ROC10937: characters with point and comma, the buffer pointer, the digit window, the
// serial input (inverted, most significant bit first), the brightness steps and the
// named outputs in both orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/roc10937.h"
#include "nvtest.h"
#include "output.h"

namespace {

// "A" (0x44CF) with its point: segment bits 10 and 14 move to output bits 9 and 8.
constexpr uint32_t A_WITH_POINT_OUTPUT = 0xcf | 0x200 | 0x100 | 0x20000;

class Roc10937 : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		output_start(&tm.machine);
	}

	void write(std::initializer_list<int> bytes)
	{
		for (int b : bytes)
			roc10937_write_byte(0, b);
	}

	std::string text(int id) { return std::string(roc10937_get_string(id), 16); }
};

TEST_F(Roc10937, CharacterWithPointShowsOnTheOutputs)
{
	roc10937_init(0, 0, 0);
	EXPECT_EQ(roc10937_write_byte(0, 0x01), 1);
	EXPECT_EQ(roc10937_write_byte(0, 0x2e), 1);
	EXPECT_EQ(roc10937_get_segments(0)[0], 0x44cfu | 0x20000u);
	EXPECT_EQ(text(0), "A               ");
	roc10937_write_byte(0, 0x02);
	roc10937_write_byte(0, 0x2c);
	EXPECT_EQ(roc10937_get_segments(0)[1], 0x153fu | 0x60000u) << "pointer was at 1; comma sets bits 17 and 18";

	roc10937_update_outputs(0);
	EXPECT_EQ(uint32_t(output_get_indexed_value("vfd", 15)), A_WITH_POINT_OUTPUT) << "not reversed: position 0 on output 15";
	EXPECT_EQ(output_get_indexed_value("vfd", 0), 0);

	roc10937_init(1, 0, 1);
	roc10937_write_byte(1, 0x01);
	roc10937_write_byte(1, 0x2e);
	roc10937_update_outputs(1);
	EXPECT_EQ(uint32_t(output_get_indexed_value("vfd", 16)), A_WITH_POINT_OUTPUT) << "reversed: display 1, output 0";
	EXPECT_EQ(text(1), "A               ");
}

TEST_F(Roc10937, PointerAndDigitWindow)
{
	roc10937_init(0, 0, 0);
	EXPECT_EQ(roc10937_write_byte(0, 0xa0), 0);
	write({ 0x31 });
	EXPECT_EQ(text(0), " 1              ") << "0xA0 points at 1";
	write({ 0xaf, 0x32 });
	EXPECT_EQ(text(0), "21              ") << "0xAF points at 0";

	roc10937_init(0, 0, 0);
	write({ 0xc3 });
	for (int i = 0; i < 12; i++)
		write({ 0x01 + i });
	EXPECT_EQ(text(0), "LBCDEFGHIJK     ") << "11 digits, then the pointer wraps";
	write({ 0xa9, 0x30, 0x31 });
	EXPECT_EQ(text(0), "1BCDEFGHIJ0     ") << "pointer wraps after the window's end";
}

TEST_F(Roc10937, SerialInputIsInvertedMostSignificantFirst)
{
	roc10937_init(2, 0, 0);
	for (int bit : { 1, 0, 1, 1, 1, 1, 1, 0 })
		roc10937_shift_data(2, bit);
	EXPECT_EQ(text(2), "A               ");
	EXPECT_EQ(roc10937_get_segments(2)[0], 0x44cfu);
}

TEST_F(Roc10937, BrightnessStepsEndLit)
{
	roc10937_init(0, 0, 0);
	EXPECT_EQ(roc10937_write_byte(0, 0xe5), 1);
	write({ 0x01, 0x2e });
	roc10937_update_outputs(0);
	std::vector<int32_t> values;
	output_set_notifier("vfd15", [](const char *, int32_t value, void *param) { static_cast<std::vector<int32_t> *>(param)->push_back(value); }, &values);
	roc10937_update_outputs(0);
	// dark for the first ten steps, lit from step 10 on
	EXPECT_EQ(values, (std::vector<int32_t>{ 0, int32_t(A_WITH_POINT_OUTPUT) }));
	EXPECT_EQ(uint32_t(output_get_indexed_value("vfd", 15)), A_WITH_POINT_OUTPUT);
	EXPECT_EQ(roc10937_write_byte(0, 0x90), 0) << "other control bytes are ignored";
}

TEST_F(Roc10937, InvalidDisplayIsFatal)
{
	EXPECT_FATAL(tm, roc10937_init(3, 0, 0), "Fatal error: roc10937_init called on an invalid display ID! (src/emu/machine/roc10937:");
}

} // namespace
