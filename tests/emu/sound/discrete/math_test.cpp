// Discrete arithmetic, logic and switching nodes: formulas, truth tables, flip-flops,
// the one-shot, the ramp, the sample-and-hold and reverse-Polish transforms.
#include "discnet.h"

#include <cfloat>

namespace {

// The value of a one-node network after one sample.
double one(int32_t module, std::initializer_list<double> inputs, const void *custom = nullptr, int rate = 48000)
{
	return render_node(module, inputs, 1, custom, rate)[0];
}

TEST(DiscreteMath, ArithmeticNodes)
{
	static const double table[] = { 1.5, -2, 7.25 };
	static const discrete_comp_adder_table caps = { 0, 1e-6, 3, { 1e-6, 2e-6, 4e-6 } };
	static const discrete_comp_adder_table resistors = { 1, 1000, 2, { 1000, 2000 } };
	struct { const char *what; double got; double expected; } const cases[] =
	{
		{ "adder", one(DST_ADDER, { 1, 1, 2, 3, 4.5 }), 10.5 },
		{ "adder disabled", one(DST_ADDER, { 0, 1, 2, 3, 4.5 }), 0 },
		{ "gain", one(DST_GAIN, { 1, 3, -2, 0.5 }), -5.5 },
		{ "divide", one(DST_DIVIDE, { 1, 7, 2 }), 3.5 },
		{ "divide by 0", one(DST_DIVIDE, { 1, 7, 0 }), DBL_MAX },
		{ "clamp low", one(DST_CLAMP, { 1, -5, -1, 1, 9 }), -1 },
		{ "clamp high", one(DST_CLAMP, { 1, 5, -1, 1, 9 }), 1 },
		{ "clamp inside", one(DST_CLAMP, { 1, 0.5, -1, 1, 9 }), 0.5 },
		{ "clamp disabled", one(DST_CLAMP, { 0, 0.5, -1, 1, 9 }), 9 },
		{ "lookup", one(DST_LOOKUP_TABLE, { 1, 2.9, 3 }, table), 7.25 },
		{ "lookup past the size", one(DST_LOOKUP_TABLE, { 1, 3, 3 }, table), 0 },
		{ "lookup negative", one(DST_LOOKUP_TABLE, { 1, -1, 3 }, table), 0 },
		{ "switch 0", one(DST_SWITCH, { 1, 0, 4, 5 }), 4 },
		{ "switch 1", one(DST_SWITCH, { 1, 0.1, 4, 5 }), 5 },
		{ "analog switch on", one(DST_ASWITCH, { 1, 3, 8, 2 }), 8 },
		{ "analog switch off", one(DST_ASWITCH, { 1, 2, 8, 2 }), 0 },
		{ "capacitors", one(DST_COMP_ADDER, { 1, 5 }, &caps), 1e-6 + 1e-6 + 4e-6 },
		{ "resistors", one(DST_COMP_ADDER, { 1, 3 }, &resistors), 1.0 / (1.0 / 1000 + 1.0 / 1000 + 1.0 / 2000) },
		{ "diode mix", one(DST_DIODE_MIX, { 1, 0.7, 0.5, 3.2, 1.1 }), 2.5 },
		{ "diode mix below the drop", one(DST_DIODE_MIX, { 1, 0.7, 0.5, -3, 0.6 }), 0 },
	};
	for (const auto &c : cases)
		EXPECT_DOUBLE_EQ(c.got, c.expected) << c.what;
}

TEST(DiscreteMath, GatesFollowTheirTruthTables)
{
	const int32_t gates[] = { DST_LOGIC_AND, DST_LOGIC_NAND, DST_LOGIC_OR, DST_LOGIC_NOR, DST_LOGIC_XOR, DST_LOGIC_NXOR };
	for (int a = 0; a < 2; a++)
		for (int b = 0; b < 2; b++)
		{
			// the spare inputs of 2-input gates are 1 for AND/NAND, 0 for OR/NOR
			const double expected[] = { double(a && b), double(!(a && b)), double(a || b), double(!(a || b)), double(a != b), double(a == b) };
			for (size_t g = 0; g < std::size(gates); g++)
			{
				const double spare = (gates[g] == DST_LOGIC_AND || gates[g] == DST_LOGIC_NAND) ? 1 : 0;
				EXPECT_EQ(one(gates[g], { 1, a * 2.5, b * -1.0, spare, spare }), expected[g]) << gates[g] << " " << a << b;
				EXPECT_EQ(one(gates[g], { 0, a * 2.5, b * -1.0, spare, spare }), 0) << gates[g];
			}
		}
	EXPECT_EQ(one(DST_LOGIC_INV, { 1, 0 }), 1);
	EXPECT_EQ(one(DST_LOGIC_INV, { 1, 0.2 }), 0);
	EXPECT_EQ(one(DST_LOGIC_AND, { 1, 1, 1, 1, 0 }), 0);   // the 4th input counts
}

TEST(DiscreteMath, TransformsEvaluateReversePolish)
{
	struct { const char *expr; std::initializer_list<double> in; double expected; } const cases[] =
	{
		{ "01*2+", { 3, 4, 5, 0, 0 }, 17 },
		{ "01&", { 6, 3, 0, 0, 0 }, 2 },
		{ "01|", { 6, 3, 0, 0, 0 }, 7 },
		{ "01^", { 6, 3, 0, 0, 0 }, 5 },
		{ "01=!", { 2.9, 2.1, 0, 0, 0 }, 0 },
		{ "01=!", { 2, 3, 0, 0, 0 }, 1 },
		{ "01>", { 2, 3, 0, 0, 0 }, 0 },
		{ "01<", { 2, 3, 0, 0, 0 }, 1 },
		{ "01-", { 2, 3, 0, 0, 0 }, -1 },
		{ "01/", { 3, 4, 0, 0, 0 }, 0.75 },
		{ "0i", { 3, 0, 0, 0, 0 }, -3 },
		{ "0P*", { 3, 0, 0, 0, 0 }, 9 },
		{ "13>24=+0+", { 10, 5, 1, 2, 1 }, 12 },
		{ "012-P4>*3*-", { 10, 5, 2, 2, 1 }, 10 - 3 * 1 * 2 },
		{ "0 x1+", { 1, 2, 0, 0, 0 }, 3 },
		{ "+", { 1, 2, 0, 0, 0 }, 0 },
	};
	for (const auto &c : cases)
	{
		std::vector<double> inputs = { 1 };
		inputs.insert(inputs.end(), c.in.begin(), c.in.end());
		disc_net net;
		net.add(1, DST_TRANSFORM, { inputs[0], inputs[1], inputs[2], inputs[3], inputs[4], inputs[5] }, c.expr);
		net.probe(1);
		net.start();
		net.run(1);
		EXPECT_DOUBLE_EQ(net.values()[0], c.expected) << c.expr;
	}
	// a full stack of 16 drops further pushes
	EXPECT_EQ(one(DST_TRANSFORM, { 1, 1, 2, 0, 0, 0 }, "0000000000000001+"), 3);
	EXPECT_EQ(one(DST_TRANSFORM, { 1, 1, 2, 0, 0, 0 }, "00000000000000001+"), 2);
	EXPECT_EQ(one(DST_TRANSFORM, { 0, 1, 2, 0, 0, 0 }, "01+"), 0);
}

TEST(DiscreteMath, FlipFlops)
{
	disc_net net;
	net.add(1, DSS_INPUT_DATA, { 1, 0, 0 });   // clock
	net.add(2, DSS_INPUT_DATA, { 1, 0, 1 });   // J
	net.add(3, DSS_INPUT_DATA, { 1, 0, 1 });   // K
	net.add(4, DSS_INPUT_DATA, { 1, 0, 1 });   // reset, active low
	net.add(5, DSS_INPUT_DATA, { 1, 0, 1 });   // set, active low
	net.add(6, DST_LOGIC_JKFF, { 1, N(4), N(5), N(1), N(2), N(3) });
	net.add(7, DST_LOGIC_DFF, { 1, N(4), N(5), N(1), N(2) });
	net.probe(6);
	net.probe(7);
	net.start();

	struct { int node; int value; double jk; double d; } const steps[] =
	{
		{ 1, 1, 0, 1 },   // rising: D takes J = 1, JK waits for a falling edge
		{ 1, 0, 1, 1 },   // falling: J = K = 1 toggles
		{ 1, 1, 1, 1 },
		{ 1, 0, 0, 1 },   // toggles back
		{ 3, 0, 0, 1 },
		{ 1, 1, 0, 1 },
		{ 1, 0, 1, 1 },   // J alone sets
		{ 2, 0, 1, 1 },
		{ 1, 1, 1, 0 },   // D takes 0
		{ 1, 0, 1, 0 },   // neither: hold
		{ 5, 0, 1, 1 },   // set low
		{ 4, 0, 0, 0 },   // reset low wins
	};
	for (const auto &s : steps)
	{
		discrete_sound_w(offs_t(NODE(s.node)), uint8_t(s.value));
		net.run(1);
		EXPECT_EQ(net.values(0).back(), s.jk) << net.values(0).size();
		EXPECT_EQ(net.values(1).back(), s.d) << net.values(1).size();
	}
}

TEST(DiscreteMath, MultiplexerKeepsItsOutputOutOfRange)
{
	disc_net net;
	net.add(1, DSS_INPUT_DATA, { 1, 0, 1 });
	net.add(2, DST_MULTIPLEX, { 1, N(1), 10, 20, 30 });
	net.probe(2);
	net.start();
	net.run(1);
	discrete_sound_w(offs_t(NODE(1)), 2);
	net.run(1);
	discrete_sound_w(offs_t(NODE(1)), 3);
	net.run(1);
	discrete_sound_w(offs_t(NODE(1)), 200);
	net.run(1);
	EXPECT_EQ(net.values(), (std::vector<double>{ 20, 30, 30, 30 }));
}

TEST(DiscreteMath, OneShotLastsItsWidth)
{
	disc_net net(1000);
	net.add(1, DSS_INPUT_DATA, { 1, 0, 0 });
	net.add(2, DST_ONESHOT, { 0, N(1), 5, 0.001, 0x01 });
	net.add(3, DST_ONESHOT, { 0, N(1), 5, 0.0025, 0x01 | 0x04 });
	net.probe(2);
	net.probe(3);
	net.start();
	discrete_sound_w(offs_t(NODE(1)), 1);
	net.run(5);
	EXPECT_EQ(net.values(0), (std::vector<double>{ 5, 0, 0, 0, 0 }));
	EXPECT_EQ(net.values(1), (std::vector<double>{ 0, 0, 0, 5, 5 }));
}

TEST(DiscreteMath, RampMovesBetweenStartAndEnd)
{
	disc_net net(100);
	net.add(1, DSS_INPUT_DATA, { 1, 0, 1 });   // direction
	net.add(2, DSS_INPUT_DATA, { 1, 0, 0 });   // enable
	net.add(3, DST_RAMP, { N(2), N(1), 50, 12, 10.8, -1 });
	net.probe(3);
	net.start();
	net.run(2);
	discrete_sound_w(offs_t(NODE(2)), 1);
	net.run(4);
	discrete_sound_w(offs_t(NODE(1)), 0);
	net.run(3);
	EXPECT_EQ(net.values(), (std::vector<double>{ -1, -1, 11.5, 11, 10.8, 10.8, 11.3, 11.8, 12 }));
}

TEST(DiscreteMath, SampleAndHoldClockTypes)
{
	disc_net net;
	net.add(1, DSS_COUNTER, { 1, 0, 1, 1000, 1, 0, DISC_CLK_BY_COUNT });   // the signal: 1, 2, 3 ...
	net.add(2, DSS_SQUAREWAVE, { 1, 12000, 1, 50, 0.5, 0 });               // the clock
	net.add(3, DST_SAMPHOLD, { 1, N(1), N(2), 0 });
	net.add(4, DST_SAMPHOLD, { 1, N(1), N(2), 2 });
	net.probe(2);
	net.probe(3);
	net.probe(4);
	net.start();
	net.run(12);
	const std::vector<double> &clock = net.values(0);
	for (size_t s = 1; s < 12; s++)
	{
		if (clock[s] > clock[s - 1])
			EXPECT_EQ(net.values(1)[s], double(s + 1)) << s;
		else
			EXPECT_EQ(net.values(1)[s], net.values(1)[s - 1]) << s;
		if (clock[s] != 0)
			EXPECT_EQ(net.values(2)[s], double(s + 1)) << s;
		else
			EXPECT_EQ(net.values(2)[s], net.values(2)[s - 1]) << s;
	}
}

} // namespace
