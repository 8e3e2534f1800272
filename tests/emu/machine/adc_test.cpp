// Serial A/D converters: the ADC0832 bit sequence with both result orders, the ADC0838
// waiting on SE, the input channel choices and clamping of the conversion, chip
// numbers out of range, and the ADC1213x mode words, results and fatal modes.
#include <gtest/gtest.h>

#include <string>

#include "machine/adc083x.h"
#include "machine/adc1213x.h"
#include "nvtest.h"

namespace {

double inputs[11];

double input(int channel)
{
	return inputs[channel];
}

class Adc083x : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		for (double &v : inputs)
			v = 0.0;
		inputs[ADC083X_VREF] = 5.0;
	}

	// A fresh machine and chip, then chip select.
	void select(int type)
	{
		tm.stop();
		tm.start_core();
		adc083x_init(0, type, input);
		adc083x_cs_write(0, 1);
		adc083x_cs_write(0, 0);
	}

	// A rising edge (after a falling one when the clock is high) with DI as given.
	void rising(int di)
	{
		adc083x_clk_write(0, 0);
		adc083x_di_write(0, di);
		adc083x_clk_write(0, 1);
	}

	// A falling edge and the data output after it.
	int falling()
	{
		adc083x_clk_write(0, 0);
		return adc083x_do_read(0);
	}

	// Start bit and multiplexer bits on rising edges.
	void address(std::initializer_list<int> bits)
	{
		rising(1);
		adc083x_clk_write(0, 0);
		for (int b : bits)
		{
			rising(b);
			adc083x_clk_write(0, 0);
		}
	}

	std::string msb_first()
	{
		std::string bits;
		for (int i = 0; i < 8; i++)
		{
			adc083x_clk_write(0, 1);
			bits += char('0' + falling());
		}
		return bits;
	}

	// After the start bit and the address: the conversion edge, then 8 bits.
	int convert_msb()
	{
		adc083x_clk_write(0, 1);
		EXPECT_EQ(falling(), 0) << "conversion drives DO low";
		return std::stoi(msb_first(), nullptr, 2);
	}
};

TEST_F(Adc083x, Adc0832SendsMsbFirstThenLsbFirst)
{
	inputs[0] = 0.5;
	select(ADC0832);
	rising(1);                 // start
	rising(1);                 // single-ended
	rising(0);                 // channel 0
	EXPECT_EQ(falling(), 0) << "converting";
	EXPECT_EQ(msb_first(), "00011001") << "0.5 V of 5 V: 25";
	adc083x_clk_write(0, 1);
	std::string lsb;
	for (int i = 0; i < 7; i++)
	{
		lsb += char('0' + falling());
		adc083x_clk_write(0, 1);
	}
	EXPECT_EQ(lsb, "0011000") << "bits 1 up to 7";
	EXPECT_EQ(falling(), 0) << "back to idle";
	adc083x_clk_write(0, 1);
	EXPECT_EQ(falling(), 0);
	EXPECT_EQ(tm.log, "");
}

TEST_F(Adc083x, ConversionChannelsAndLimits)
{
	struct conv_case
	{
		const char *what;
		int type;
		std::initializer_list<int> mux;
		double in[4];
		double agnd, com, vref;
		int expected;
	};
	const conv_case cases[] =
	{
		{ "0832 channel 1", ADC0832, { 1, 1 }, { 4.0, 1.0, 0, 0 }, 0, 0, 5, 51 },
		{ "0832 differential 0-1", ADC0832, { 0, 0 }, { 4.0, 1.0, 0, 0 }, 0, 0, 5, 153 },
		{ "0832 differential 1-0 clamps to 0", ADC0832, { 0, 1 }, { 4.0, 1.0, 0, 0 }, 0, 0, 5, 0 },
		{ "0832 above the reference clamps to 255", ADC0832, { 1, 0 }, { 6.0, 1.0, 0, 0 }, 0, 0, 5, 255 },
		{ "0832 AGND offset", ADC0832, { 1, 0 }, { 3.0, 1.0, 0, 0 }, 1.0, 0, 4, 127 },
		{ "0832 zero reference gives full scale", ADC0832, { 1, 0 }, { 3.0, 1.0, 0, 0 }, 0, 0, 0, 255 },
		{ "0834 channel 3", ADC0834, { 1, 1, 1 }, { 0, 0, 0, 2.5 }, 0, 0, 5, 127 },
		{ "0838 channel 2 against COM", ADC0838, { 1, 0, 0, 1 }, { 0, 0, 3.0, 0 }, 0, 1.0, 5, 102 },
	};
	for (const conv_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		for (int i = 0; i < 4; i++)
			inputs[i] = tc.in[i];
		inputs[ADC083X_AGND] = tc.agnd;
		inputs[ADC083X_COM] = tc.com;
		inputs[ADC083X_VREF] = tc.vref;
		select(tc.type);
		rising(1);
		for (int b : tc.mux)
			rising(b);
		EXPECT_EQ(falling(), 0);
		EXPECT_EQ(std::stoi(msb_first(), nullptr, 2), tc.expected);
	}

	// the ADC0831 converts channel 0 minus channel 1 right after select
	inputs[0] = 2.0;
	inputs[1] = 1.0;
	inputs[ADC083X_AGND] = 0;
	inputs[ADC083X_VREF] = 5;
	select(ADC0831);
	adc083x_clk_write(0, 1);
	EXPECT_EQ(falling(), 0);
	EXPECT_EQ(msb_first(), "00110011");
}

TEST_F(Adc083x, Adc0838WaitsForSe)
{
	inputs[5] = 5.0;
	select(ADC0838);
	EXPECT_EQ(adc083x_sars_read(0), 1);
	adc083x_se_write(0, 1);
	rising(1);
	EXPECT_EQ(adc083x_sars_read(0), 0);
	for (int b : { 1, 1, 1, 0 })    // single-ended, odd, SEL1, SEL0: channel 5
		rising(b);
	EXPECT_EQ(falling(), 0);
	EXPECT_EQ(adc083x_sars_read(0), 1);
	EXPECT_EQ(msb_first(), "11111111");
	for (int i = 0; i < 3; i++)
	{
		adc083x_clk_write(0, 1);
		EXPECT_EQ(adc083x_sars_read(0), 0);
		adc083x_clk_write(0, 0);
	}
	adc083x_se_write(0, 0);
	adc083x_clk_write(0, 1);
	EXPECT_EQ(falling(), 1) << "bit 1 once SE is low";
}

TEST_F(Adc083x, OtherChipNumbersAreLoggedAndIgnored)
{
	adc083x_init(1, ADC0832, input);
	adc083x_clk_write(2, 1);
	EXPECT_EQ(adc083x_do_read(3), 0);
	for (const char *text : { "(timer) : adc083x_init( 1 ) chip 1 out of range\n", "(timer) : adc083x_clk_write( 2 ) chip 2 out of range\n", "(timer) : adc083x_do_read( 3 ) chip 3 out of range\n" })
		EXPECT_NE(tm.log.find(text), std::string::npos) << text;
}

double adc12_inputs[8];

double adc12_input(int channel)
{
	return adc12_inputs[channel];
}

class Adc1213x : public ChipTest
{
protected:
	// One transfer: the mode word goes in, most significant bit first, then zeros,
	// while the previous result comes out; chip select rising ends it. Returns the bits
	// read, the first one in the highest place.
	int transfer(int mode, int clocks)
	{
		int out = 0;
		for (int i = 0; i < clocks; i++)
		{
			out = (out << 1) | adc1213x_do_r(0);
			adc1213x_di_w(0, i < 8 ? (mode >> (7 - i)) & 1 : 0);
			adc1213x_sclk_w(0, 1);
			adc1213x_sclk_w(0, 0);
		}
		adc1213x_cs_w(0, 1);
		return out;
	}
};

TEST_F(Adc1213x, ModeWordsSelectInputsAndGive13Bits)
{
	adc1213x_init(0, adc12_input);
	struct conv_case { int mode; int input; double volts; int expected; };
	static const conv_case cases[] =
	{
		{ 0x80, 0, 0.5, 1023 },
		{ 0x80, 0, 1.0, 2047 },
		{ 0xc0, 1, 0.25, 511 },
		{ 0xf0, 7, 0.0, 0 },
		{ 0x90, 2, -0.5, 0x1c01 },     // -1023 in 12 bits with the sign in bit 12
		{ 0x80, 0, 3.0, 2047 },        // beyond full scale: held at the top
	};
	transfer(0x08, 8);
	for (const conv_case &tc : cases)
	{
		SCOPED_TRACE(tc.mode);
		for (double &v : adc12_inputs)
			v = 0.9;
		adc12_inputs[tc.input] = tc.volts;
		transfer(tc.mode, 8);
		// read out during the next transfer, an auto-calibrate mode word
		EXPECT_EQ(transfer(0x08, 13), tc.expected);
	}
	transfer(0x0e, 8);
	transfer(0x8d, 8);
	adc1213x_conv_w(0, 1);
	EXPECT_EQ(adc1213x_eoc_r(0), 1);
	adc1213x_cs_w(0, 1);
	EXPECT_EQ(adc1213x_eoc_r(0), 0);
}

TEST_F(Adc1213x, UnsupportedModesAreFatal)
{
	adc1213x_init(3, adc12_input);
	struct fatal_case { int mode; const char *text; };
	static const fatal_case cases[] =
	{
		{ 0x81, "ADC1213X: 16-bit mode not supported" },
		{ 0x85, "ADC1213X: 16-bit mode not supported" },
		{ 0x84, "ADC1213X: LSB first not supported" },
		{ 0x30, "ADC1213X: unsupported channel 03" },
		{ 0x0f, "ADC1213X: unknown config mode 0F" },
	};
	for (const fatal_case &tc : cases)
	{
		SCOPED_TRACE(tc.text);
		adc1213x_cs_w(3, 0);
		for (int i = 7; i >= 0; i--)
		{
			adc1213x_di_w(3, (tc.mode >> i) & 1);
			adc1213x_sclk_w(3, 1);
		}
		EXPECT_FATAL(tm, adc1213x_cs_w(3, 1), tc.text);
		adc1213x_init(3, adc12_input);
	}
}

} // namespace
