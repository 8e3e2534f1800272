// Discrete oscillators and timers: op-amp and Schmitt oscillators switching at their
// thresholds, the inverter ring, the 555 in its circuits and the 566, against the
// periods their component values give.
#include "discnet.h"

#include <algorithm>
#include <cmath>

#include "streams.h"
#include "testmachine.h"

namespace {

constexpr int RATE = 48000;

double max_of(const std::vector<double> &v, size_t from) { return *std::max_element(v.begin() + long(from), v.end()); }
double min_of(const std::vector<double> &v, size_t from) { return *std::min_element(v.begin() + long(from), v.end()); }

TEST(DiscreteOscillator, NortonOscillatorSwitchesAtItsThresholds)
{
	// vMax 11.5 V; thresholds 2.7 V and 5.0 V; 11.5 uA down, 10.5 uA up into 10 nF
	static const discrete_op_amp_osc_desc osc = { 0x01, 1e6, 0.5e6, 0.2e6, 1e6, 1e6, 0, 0, 0, 1e-8, 12 };
	const std::vector<double> v = render_node(DSS_OP_AMP_OSC, { 1 }, RATE, &osc);
	const double low = 2.7, high = 5.0, step = 11.5e-6 / 1e-8 / RATE;
	EXPECT_LE(max_of(v, 1000), high + 1e-9);
	EXPECT_GE(max_of(v, 1000), high - step);
	EXPECT_GE(min_of(v, 1000), low - 1e-9);
	EXPECT_LE(min_of(v, 1000), low + step);
	const double period = (high - low) * 1e-8 / 11.5e-6 + (high - low) * 1e-8 / 10.5e-6;
	EXPECT_NEAR(period_of(std::vector<double>(v.begin() + 1000, v.end()), 4), period * RATE, 0.5);

	// the square output is vMax while charging
	static const discrete_op_amp_osc_desc sq = { 0x03, 1e6, 0.5e6, 0.2e6, 1e6, 1e6, 0, 0, 0, 1e-8, 12 };
	const std::vector<double> s = render_node(DSS_OP_AMP_OSC, { 1 }, 4800, &sq);
	for (double x : s)
		ASSERT_TRUE(x == 0 || x == 11.5) << x;
	EXPECT_NEAR(period_of(s, 5), period * RATE, 0.5);
	EXPECT_EQ(render_node(DSS_OP_AMP_OSC, { 0 }, 10, &sq), std::vector<double>(10, 0));
}

TEST(DiscreteOscillator, NortonVcoChargesToItsMaximumWhileDisabled)
{
	static const discrete_op_amp_osc_desc vco = { 0x81, 1e6, 0.5e6, 0.5e6, 1e6, 1e6, 0, 0, 0, 1e-8, 12 };
	const std::vector<double> v = render_node(DSS_OP_AMP_OSC, { 0, 5, 0 }, 4800, &vco);
	EXPECT_EQ(v.back(), 11.5);
	EXPECT_EQ(std::count(v.begin() + 2400, v.end(), 11.5), 2400);
	// enabled, it oscillates below its maximum
	const std::vector<double> on = render_node(DSS_OP_AMP_OSC, { 1, 5, 0 }, 4800, &vco);
	EXPECT_LT(max_of(on, 2400), 11.5);
	EXPECT_GT(period_of(on, 6), 0);
}

TEST(DiscreteOscillator, SchmittOscillatorPeriodFromItsThresholds)
{
	// a logic-high input through 100k, the output fed back through 10k, 100 nF
	static const discrete_schmitt_osc_desc desc = { 100000, 10000, 1e-7, 3.0, 1.5, 5.0, 0 };
	disc_net net;
	net.add(1, DSS_SCHMITT_OSC, { 1, 1, 2 }, &desc);
	net.probe(1);
	net.start();
	EXPECT_EQ(net.node_value(1), 2);   // options 0: the amplitude right after reset
	net.run(RATE);
	const std::vector<double> &v = net.values();
	for (double x : v)
		ASSERT_TRUE(x == 0 || x == 2) << x;
	// high: charging toward input + feedback from the falling to the rising threshold;
	// low: discharging toward the input's share back down
	const double rc = (100000.0 * 10000 / 110000) * 1e-7;
	const double supply = 10000.0 / 110000 * 5, feedback = 100000.0 / 110000 * 5;
	const double high = rc * std::log((supply + feedback - 1.5) / (supply + feedback - 3.0));
	const double low = rc * std::log((3.0 - supply) / (1.5 - supply));
	EXPECT_NEAR(period_of(v, 1), (high + low) * RATE, 1.0);
	size_t high_samples = 0;
	for (size_t i = 1000; i < v.size(); i++)
		high_samples += v[i] != 0;
	EXPECT_NEAR(double(high_samples) / double(v.size() - 1000), high / (high + low), 0.02);
}

TEST(DiscreteOscillator, SchmittEnableGatesTheOutput)
{
	struct { int options; double enable; int expected; } const cases[] =
	{
		{ 0, 0, 0 },   // AND with 0
		{ 2, 0, 1 },   // NAND with 0
		{ 4, 1, 1 },   // OR with 1
		{ 6, 1, 0 },   // NOR with 1
	};
	for (const auto &c : cases)
	{
		const discrete_schmitt_osc_desc desc = { 100000, 10000, 1e-7, 3.0, 1.5, 5.0, c.options };
		EXPECT_EQ(render_node(DSS_SCHMITT_OSC, { c.enable, 1, 2 }, 4800, &desc), std::vector<double>(4800, c.expected * 2.0)) << c.options;
	}
}

TEST(DiscreteOscillator, InverterOscillatorLogicOutputAndBadType)
{
	static const discrete_inverter_osc_desc logic = { 5, 0.1, 4.9, 1.5, 3.5, 0.1, 0x14 };
	const std::vector<double> v = render_node(DSS_INVERTER_OSC, { 5, 0, 1e5, 1e6, 1e-8, 1e6 }, 4800, &logic);
	for (double x : v)
		ASSERT_TRUE(x == 0 || x == 1) << x;

	static const discrete_inverter_osc_desc ring = { 5, 0.1, 4.9, 1.5, 3.5, 0.1, 0 };
	const std::vector<double> r = render_node(DSS_INVERTER_OSC, { 1, 0, 1e5, 1e6, 1e-8, 0 }, 4800, &ring);
	EXPECT_GT(max_of(r, 0), 4);
	EXPECT_LT(min_of(r, 0), 1);

	test_machine tm;
	tm.machine.samplerate = RATE;
	tm.start_core();
	sndintrf_init();
	streams_init(&tm.machine, ATTOS_PER_SECOND / 50);
	static const discrete_inverter_osc_desc bad = { 5, 0.1, 4.9, 1.5, 3.5, 0.1, 5 };
	const discrete_node_descriptor nodes[] =
	{
		disc_node(NODE(3), DSS_INVERTER_OSC, { 1, 0, 1e5, 1e6, 1e-8, 0 }, &bad),
		disc_node(NODE_SPECIAL, DSO_OUTPUT, { N(3), 1 }),
		disc_end(),
	};
	EXPECT_FATAL(tm, sndintrf_init_sound(0, SOUND_DISCRETE, 0, nodes), "DISCRETE_INVERTER_OSC - Wrong type on NODE_03");
	tm.stop();
}

TEST(DiscreteTimer, AstableRunsAtItsRcFrequency)
{
	static const discrete_555_desc sqw = { DISC_555_OUT_SQW, 5, DEFAULT_555_VALUE, DEFAULT_555_VALUE, DEFAULT_555_VALUE };
	struct { double r1, r2, c; } const cases[] = { { 1000, 10000, 1e-7 }, { 4700, 2200, 4.7e-8 }, { 10000, 100000, 1e-8 } };
	for (const auto &c : cases)
	{
		const double f = 1 / ((c.r1 + 2 * c.r2) * c.c * std::log(2.0));
		const std::vector<double> v = render_node(DSD_555_ASTBL, { 1, c.r1, c.r2, c.c, -1 }, RATE, &sqw);
		EXPECT_NEAR(period_of(v, 1.9), RATE / f, 1.0) << c.r1;
		for (double x : v)
			ASSERT_TRUE(x == 0 || x == 5 - 1.2) << x;
	}

	// counting outputs: one falling switch per cycle, the energy output averages the duty
	static const discrete_555_desc count = { DISC_555_OUT_COUNT_F, 5, DEFAULT_555_VALUE, DEFAULT_555_VALUE, DEFAULT_555_VALUE };
	const std::vector<double> n = render_node(DSD_555_ASTBL, { 1, 1000, 10000, 1e-7, -1 }, RATE, &count);
	double total = 0;
	for (double x : n)
	{
		ASSERT_TRUE(x == 0 || x == 1) << x;
		total += x;
	}
	EXPECT_NEAR(total, 1 / (21000 * 1e-7 * std::log(2.0)), 1.5);
	static const discrete_555_desc energy = { DISC_555_OUT_ENERGY, 5, DEFAULT_555_VALUE, DEFAULT_555_VALUE, DEFAULT_555_VALUE };
	const std::vector<double> e = render_node(DSD_555_ASTBL, { 1, 1000, 10000, 1e-7, -1 }, RATE, &energy);
	double sum = 0;
	for (double x : e)
		sum += x;
	EXPECT_NEAR(sum / RATE / 3.8, 11000.0 / 21000.0, 0.01);
}

TEST(DiscreteTimer, AstableEdgeCases)
{
	static const discrete_555_desc cap = { DISC_555_OUT_CAP, 5, DEFAULT_555_VALUE, DEFAULT_555_VALUE, DEFAULT_555_VALUE };
	static const discrete_555_desc sqw = { DISC_555_OUT_SQW, 5, DEFAULT_555_VALUE, DEFAULT_555_VALUE, DEFAULT_555_VALUE };
	// C = 0: a constant high output and a capacitor at the charge target
	EXPECT_EQ(render_node(DSD_555_ASTBL, { 1, 1000, 1000, 0, -1 }, 5, &sqw), std::vector<double>(5, 3.8));
	EXPECT_EQ(render_node(DSD_555_ASTBL, { 1, 1000, 1000, 0, -1 }, 5, &cap), std::vector<double>(5, 5));
	// held in reset: 0
	EXPECT_EQ(render_node(DSD_555_ASTBL, { 0, 1000, 1000, 1e-7, -1 }, 5, &sqw), std::vector<double>(5, 0));

	// a control-voltage node below 0.25 V freezes the output
	{
		disc_net net;
		net.add(1, DSS_INPUT_DATA, { 0.1, 0, 33 });
		net.add(2, DSD_555_ASTBL, { 1, 1000, 10000, 1e-7, N(1) }, &cap);
		net.probe(2);
		net.start();
		net.run(500);
		const double last = net.values().back();
		EXPECT_LE(max_of(net.values(), 200), 3.3 + 1e-9);
		EXPECT_GE(min_of(net.values(), 200), 1.65 - 1e-9);
		discrete_sound_w(offs_t(NODE(1)), 2);
		net.run(100);
		for (size_t s = 500; s < 600; s++)
			ASSERT_EQ(net.values()[s], last) << s;
	}

	// a supply fault disables the node and is logged
	static const discrete_555_desc bad = { DISC_555_OUT_SQW, 5, DEFAULT_555_VALUE, 6, DEFAULT_555_VALUE };
	disc_net faulty;
	faulty.add(7, DSD_555_ASTBL, { 1, 1000, 10000, 1e-7, -1 }, &bad);
	faulty.probe(7);
	faulty.start();
	faulty.run(100);
	EXPECT_EQ(faulty.values(), std::vector<double>(100, 0));
	EXPECT_NE(faulty.h.tm.log.find("[Threshold > B+] - NODE_7 DISABLED!\n"), std::string::npos) << faulty.h.tm.log;
}

TEST(DiscreteTimer, MonostablePulseLastsUntilTheThreshold)
{
	static const discrete_555_desc desc = { DISC_555_OUT_SQW, 5, DEFAULT_555_VALUE, DEFAULT_555_VALUE, DEFAULT_555_VALUE };
	disc_net net;
	net.add(1, DSS_INPUT_PULSE, { 1, 0, 1 });
	net.add(2, DSD_555_MSTBL, { 1, N(1), 10000, 1e-7 }, &desc);
	net.probe(2);
	net.start();
	net.run(10);
	discrete_sound_w(offs_t(NODE(1)), 0);
	net.run(200);
	const std::vector<double> &v = net.values();
	EXPECT_EQ(v[10], 0);       // triggered in sample 10
	EXPECT_EQ(v[11], 3.8);     // high from the next one
	// the capacitor charges toward v_pos and ends the pulse at 2/3 of it: RC ln 3
	size_t end = 11;
	while (end < v.size() && v[end] != 0)
		end++;
	EXPECT_NEAR(double(end - 11), 10000 * 1e-7 * std::log(3.0) * RATE, 1.5);
}

TEST(DiscreteTimer, ConstantCurrentVcoFrequency)
{
	// a pure current source: i = (12 - (4.3 + 0.7)) / 10k charges 100 nF from 1/3 to 2/3 of 5 V
	static const discrete_555_cc_desc desc = { DISC_555_OUT_CAP, 5, DEFAULT_555_VALUE, DEFAULT_555_VALUE, DEFAULT_555_VALUE, 12, 0.7 };
	const std::vector<double> v = render_node(DSD_555_CC, { 1, 4.3, 10000, 1e-7, 0, 0, 0 }, RATE, &desc);
	const double i = 7.0 / 10000, t = 1e-7 * (5.0 / 3) / i;
	EXPECT_NEAR(period_of(v, 2.5), t * RATE, 1.0);
}

TEST(DiscreteTimer, ConstantCurrentVcoWithADischargeResistor)
{
	// configuration 1: charged by the current source, discharged through 10k toward 0
	static const discrete_555_cc_desc desc = { DISC_555_OUT_CAP, 5, DEFAULT_555_VALUE, DEFAULT_555_VALUE, DEFAULT_555_VALUE, 12, 0.7 };
	const std::vector<double> v = render_node(DSD_555_CC, { 1, 4.3, 10000, 1e-7, 0, 0, 10000 }, RATE, &desc);
	const double charge = 1e-7 * (5.0 / 3) / (7.0 / 10000), discharge = 10000 * 1e-7 * std::log(2.0);
	EXPECT_NEAR(period_of(v, 2.5), (charge + discharge) * RATE, 1.0);
	EXPECT_LE(max_of(v, 100), 5.0 * 2 / 3 + 1e-9);
	EXPECT_GE(min_of(v, 100), 5.0 / 3 - 1e-9);
}

TEST(DiscreteTimer, OpAmpVcoPeriodFromItsCurrents)
{
	// charge current (r3/(r2+r3) - r4/(r1+r4)) / (r1 || r4), discharge (1 - r3/(r2+r3)) / r1
	static const discrete_555_vco1_desc desc = { DISC_555_OUT_CAP, 10000, 10000, 10000, 1000, 1e-7, 5, DEFAULT_555_VALUE, DEFAULT_555_VALUE, DEFAULT_555_VALUE };
	const double i_c = (0.5 - 1000.0 / 11000) / (10000.0 * 1000 / 11000), i_d = 0.5 / 10000;
	const double swing = 5.0 / 3;
	const std::vector<double> v = render_node(DSD_555_VCO1, { 1, 1, -1 }, RATE, &desc);
	EXPECT_NEAR(period_of(v, 2.5), (1e-7 * swing / i_c + 1e-7 * swing / i_d) * RATE, 1.0);
	// held in reset it discharges to 0 and stays there
	const std::vector<double> held = render_node(DSD_555_VCO1, { 0, 1, -1 }, 100, &desc);
	EXPECT_EQ(held.back(), 0);
}

TEST(DiscreteOscillator, InverterCircuitTypesStayInsideTheSupply)
{
	for (int type = 0; type <= 4; type++)
	{
		const discrete_inverter_osc_desc desc = { 5, 0.1, 4.9, 1.5, 3.5, 0.1, type };
		const std::vector<double> v = render_node(DSS_INVERTER_OSC, { type == 3 ? 5.0 : 0.0, 2.5, 1e5, 1e6, 1e-8, 1e6 }, 4800, &desc);
		for (double x : v)
			ASSERT_TRUE(x >= 0 && x <= 5) << type << " " << x;
	}
}

TEST(DiscreteTimer, Vco566Frequency)
{
	// i = (12 - 9) / 10k; the capacitor swings 0.2 x 12 V each way
	static const discrete_566_desc tri = { DISC_566_OUT_TRIANGLE, 12, 0 };
	static const discrete_566_desc sq = { DISC_566_OUT_SQUARE, 12, 0 };
	const double period = 2 * 2.4 * 1e-7 / 3e-4;
	const std::vector<double> t = render_node(DSD_566, { 1, 9, 10000, 1e-7 }, RATE, &tri);
	EXPECT_NEAR(period_of(t, 5), period * RATE, 1.0);
	EXPECT_LE(max_of(t, 500), 6 + 1e-9);
	EXPECT_GE(min_of(t, 500), 3.6 - 1e-9);
	const std::vector<double> s = render_node(DSD_566, { 1, 9, 10000, 1e-7 }, RATE, &sq);
	EXPECT_NEAR(period_of(s, 8), period * RATE, 1.0);
	for (double x : s)
		ASSERT_TRUE(x == 6 || x == 11.4) << x;

	static const discrete_566_desc bad = { DISC_566_OUT_SQUARE, 5, 5 };
	disc_net net;
	net.add(4, DSD_566, { 1, 3, 10000, 1e-7 }, &bad);
	net.probe(4);
	net.start();
	net.run(10);
	EXPECT_EQ(net.values(), std::vector<double>(10, 0));
	EXPECT_NE(net.h.tm.log.find("[vNeg >= vPlus] - NODE_4 DISABLED!\n"), std::string::npos);
}

} // namespace
