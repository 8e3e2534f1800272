// Discrete filters and circuit stages against their closed forms: RC and CR networks,
// bilinear filters, the discharge family, op-amp filters, the DAC ladder, mixers, the
// integrator and the Norton op-amp stage.
#include "discnet.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int RATE = 48000;
constexpr double TOL = 1e-9;   // libm differences

double max_of(const std::vector<double> &v, size_t from) { return *std::max_element(v.begin() + long(from), v.end()); }
double min_of(const std::vector<double> &v, size_t from) { return *std::min_element(v.begin() + long(from), v.end()); }

TEST(DiscreteFilter, RcFilterFollowsTheExponential)
{
	const double r = 1000, c = 1e-6, in = 5, vref = 1;
	const std::vector<double> v = render_node(DST_RCFILTER, { 1, in, r, c, vref }, 500);
	for (size_t s = 0; s < v.size(); s++)
		EXPECT_NEAR(v[s], vref + (in - vref) * (1 - std::exp(-double(s + 1) / (r * c * RATE))), TOL) << s;
	EXPECT_EQ(render_node(DST_RCFILTER, { 0, in, r, c, vref }, 3), std::vector<double>(3, 0));
}

TEST(DiscreteFilter, CrFilterPassesEdgesAndRemovesConstants)
{
	const double r = 1000, c = 1e-6;
	disc_net net;
	net.add(1, DST_CRFILTER, { 1, 5, r, c, 0 });
	net.probe(1);
	net.start();
	EXPECT_EQ(net.node_value(1), 5);   // its input at reset
	net.run(2000);
	for (size_t s = 0; s < 200; s++)
		EXPECT_NEAR(net.values()[s], 5 * std::exp(-double(s) / (r * c * RATE)), TOL) << s;
	EXPECT_NEAR(net.values().back(), 0, 1e-9);
}

TEST(DiscreteFilter, FirstOrderAtAQuarterOfTheRate)
{
	// w = 2 fs: a1 = 0 and b0 = b1 = 1/2
	const double lp[] = { 0.5, 1, 1, 1 }, hp[] = { 0.5, 0, 0, 0 };
	const std::vector<double> l = render_node(DST_FILTER1, { 1, 1, RATE / 4.0, 0 }, 4);
	const std::vector<double> h = render_node(DST_FILTER1, { 1, 1, RATE / 4.0, 1 }, 4);
	for (size_t s = 0; s < 4; s++)
	{
		EXPECT_NEAR(l[s], lp[s], 1e-12) << s;
		EXPECT_NEAR(h[s], hp[s], 1e-12) << s;
	}
	EXPECT_EQ(render_node(DST_FILTER1, { 0, 1, RATE / 4.0, 0 }, 2), (std::vector<double>{ 0, 0 }));
}

TEST(DiscreteFilter, SecondOrderSettlesAtItsDcGain)
{
	const std::vector<double> lp = render_node(DST_FILTER2, { 1, 2, 500, 1.414, 0 }, 4800);
	const std::vector<double> hp = render_node(DST_FILTER2, { 1, 2, 500, 1.414, 1 }, 4800);
	const std::vector<double> bp = render_node(DST_FILTER2, { 1, 2, 500, 0.5, 2 }, 4800);
	EXPECT_NEAR(lp.back(), 2, 1e-6);
	EXPECT_NEAR(hp.back(), 0, 1e-6);
	EXPECT_NEAR(bp.back(), 0, 1e-6);
	EXPECT_GT(bp[20], 0.01);
	// the bilinear low-pass passes half of a sine at its cut-off (-3 dB)
	disc_net net;
	net.add(1, DSS_SINEWAVE, { 1, 1000, 2, 0, 0 });
	net.add(2, DST_FILTER1, { 1, N(1), 1000, 0 });
	net.probe(2);
	net.start();
	net.run(4800);
	double peak = 0;
	for (size_t s = 2400; s < 4800; s++)
		peak = std::max(peak, net.values()[s]);
	EXPECT_NEAR(peak, std::sqrt(0.5), 0.01);
}

TEST(DiscreteFilter, DischargeNetworks)
{
	const double r = 1000, c = 1e-6, T = 1.0 / RATE;
	// RC discharge: 0 on the sample it is enabled, then the input decaying from full
	const std::vector<double> disc = render_node(DST_RCDISC, { 1, 4, r, c }, 10);
	EXPECT_EQ(disc[0], 0);
	for (size_t s = 1; s < 10; s++)
		EXPECT_NEAR(disc[s], 4 * std::exp(-double(s - 1) * T / (r * c)), TOL) << s;

	// two sources through two resistors
	const std::vector<double> two = render_node(DST_RCDISC2, { 0, 3, r, 8, 2 * r, c }, 10);
	EXPECT_NEAR(two[9], 3 * (1 - std::exp(-10 * T / (r * c))), TOL);

	// a diode in front: instant charge to in - 0.7, decay through R
	const std::vector<double> five = render_node(DST_RCDISC5, { 1, 3.7, r, c }, 3);
	EXPECT_NEAR(five[0], 3.0, TOL);

	// RCDISCN: instant charge, then the pole of the low-pass
	const std::vector<double> n = render_node(DST_RCDISCN, { 1, 2, r, c }, 3);
	EXPECT_EQ(n[0], 2);

	// RCDISC3 charges through R1 and discharges faster through R1 || R2 below -0.5 V
	{
		disc_net net;
		net.add(1, DSS_INPUT_DATA, { 1, 0, 5 });
		net.add(2, DST_RCDISC3, { 1, N(1), r, r, c });
		net.probe(2);
		net.start();
		net.run(48000);
		EXPECT_NEAR(net.values().back(), 5, 1e-6);
		discrete_sound_w(offs_t(NODE(1)), 0);
		net.run(1);
		EXPECT_NEAR(net.values().back(), 5 * std::exp(-T / (r / 2 * c)), 1e-6);
	}

	// the op-amp discharge network needs vP of 3 V or more
	EXPECT_EQ(render_node(DST_RCDISC4, { 1, 1, 1000, 1000, 1000, 1e-6, 2.9, 1 }, 10), std::vector<double>(10, 0));
	const std::vector<double> four = render_node(DST_RCDISC4, { 1, 1, 1000, 1000, 1000, 1e-6, 12, 1 }, 48000);
	EXPECT_GT(four.back(), 1);
	EXPECT_LE(four.back(), 12 - 1.5);
}

TEST(DiscreteFilter, OpAmpLowPassSettlesAtItsInvertingGain)
{
	// rF / r1 = 2 around vRef 2.5; the output stays inside vN .. vP - 1.5
	static const discrete_op_amp_filt_info info = { 10000, 0, 0, 0, 20000, 1e-8, 0, 0, 2.5, 12, 0 };
	const std::vector<double> v = render_node(DST_OP_AMP_FILT, { 1, 3, 0, 0x00 }, 4800, &info);
	EXPECT_NEAR(v.back(), 2.5 - 2 * (3 - 2.5), 1e-6);
	const std::vector<double> low = render_node(DST_OP_AMP_FILT, { 1, 8, 0, 0x00 }, 4800, &info);
	EXPECT_NEAR(low.back(), 0, 1e-12);
	const std::vector<double> high = render_node(DST_OP_AMP_FILT, { 1, -8, 0, 0x00 }, 4800, &info);
	EXPECT_NEAR(high.back(), 12 - 1.5, 1e-12);
}

TEST(DiscreteStage, DacLadderAndItsFilter)
{
	static const discrete_dac_r1_ladder ladder = { 3, { 1000, 2000, 4000 }, 0, 0, 0, 0 };
	static const discrete_dac_r1_ladder biased = { 2, { 1000, 2000 }, 5, 10000, 5000, 0 };
	static const discrete_dac_r1_ladder filtered = { 3, { 1000, 2000, 4000 }, 0, 0, 0, 1e-6 };
	const double r_total = 1 / (1 / 1000.0 + 1 / 2000.0 + 1 / 4000.0);
	EXPECT_NEAR(render_node(DST_DAC_R1, { 1, 5, 5 }, 1, &ladder)[0], (5 / 1000.0 + 5 / 4000.0) * r_total, TOL);
	EXPECT_EQ(render_node(DST_DAC_R1, { 1, 0, 5 }, 1, &ladder)[0], 0);
	const double r_biased = 1 / (1 / 1000.0 + 1 / 2000.0 + 1 / 10000.0 + 1 / 5000.0);
	EXPECT_NEAR(render_node(DST_DAC_R1, { 1, 2, 4 }, 1, &biased)[0], (5 / 10000.0 + 4 / 2000.0) * r_biased, TOL);
	const std::vector<double> f = render_node(DST_DAC_R1, { 1, 7, 5 }, 100, &filtered);
	for (size_t s = 0; s < f.size(); s++)
		EXPECT_NEAR(f[s], 5 * (1 - std::exp(-double(s + 1) / (r_total * 1e-6 * RATE))), TOL) << s;
}

TEST(DiscreteStage, MixersGiveTheirFormulas)
{
	static const discrete_mixer_desc resistors = { 0, { 1000, 2000, 4000 }, {}, {}, 0, 0, 0, 0, 0, 1 };
	EXPECT_NEAR(render_node(DST_MIXER, { 1, 5, 1, 0 }, 1, &resistors)[0],
		(5 / 1000.0 + 1 / 2000.0) / (1 / 1000.0 + 1 / 2000.0 + 1 / 4000.0), TOL);

	// op-amp with rI: an inverting amplifier around vRef
	static const discrete_mixer_desc opamp = { 1, { 1000, 3000 }, {}, {}, 1000, 2000, 0, 0, 2.5, 0.5 };
	const double g = 1 / 1000.0 + 1 / 3000.0 + 1 / 1000.0;
	const double i = 4 / 1000.0 + 1 / 3000.0 + 2.5 / 1000.0;
	EXPECT_NEAR(render_node(DST_MIXER, { 1, 4, 1 }, 1, &opamp)[0], ((2.5 - i / g) * 2000 / 1000 + 2.5) * 0.5, TOL);

	// a resistor from a node adds to its input's resistor; 0 drops the input
	disc_net net;
	net.add(1, DSS_INPUT_DATA, { 1000, 0, 1 });
	static const discrete_mixer_desc noded = { 0, { 1000, 1000 }, { NODE(1), 0 }, {}, 0, 0, 0, 0, 0, 1 };
	net.add(2, DST_MIXER, { 1, 6, 0 }, &noded);
	net.probe(2);
	net.start();
	net.run(1);
	EXPECT_NEAR(net.values().back(), (6 / 2000.0) / (1 / 1000.0 + 1 / 2000.0), TOL);
	discrete_sound_w(offs_t(NODE(1)), 0);
	net.run(1);
	EXPECT_NEAR(net.values().back(), 0, TOL);
}

TEST(DiscreteStage, IntegratorRampsDownFromItsMaximum)
{
	static const discrete_integrate_info info = { 0, 100000, 10000, 10000, 1e-6, 5, 12, 0, 0, 0 };
	const double change = ((5 - 5 * 0.5) / 100000) / RATE / 1e-6;
	disc_net net;
	net.add(1, DSS_INPUT_LOGIC, { 1, 0, 1 });
	net.add(2, DST_INTEGRATE, { N(1), 0 }, &info);
	net.probe(2);
	net.start();
	net.run(2);
	EXPECT_EQ(net.values().back(), 12 - 1.5);
	discrete_sound_w(offs_t(NODE(1)), 0);
	net.run(10);
	EXPECT_NEAR(net.values().back(), 10.5 - 10 * change, 1e-9);
	net.run(48000);
	EXPECT_EQ(net.values().back(), 0);
}

TEST(DiscreteStage, NortonOpAmpStaysInsideItsSupply)
{
	static const discrete_op_amp_info info = { 1, 10000, 10000, 0, 100000, 0, 0.3, 12 };
	EXPECT_EQ(render_node(DST_OP_AMP, { 1, 0, 100 }, 1, &info)[0], 12 - 0.5);
	EXPECT_EQ(render_node(DST_OP_AMP, { 1, 100, 0 }, 1, &info)[0], 0.3);
	EXPECT_NEAR(render_node(DST_OP_AMP, { 1, 0.5, 1.0 }, 1, &info)[0], 0.5 / 10000 * 100000, TOL);
	static const discrete_op_amp_info other = { 0, 10000, 10000, 0, 100000, 0, 0.3, 12 };
	EXPECT_EQ(render_node(DST_OP_AMP, { 1, 0.5, 1.0 }, 1, &other)[0], 0);
}

TEST(DiscreteStage, TriggeredVcaSettlesAtItsChargeVoltage)
{
	// c1 charges toward ((12 - 0.6) - 0.5) x r67 / (r67 + r5) + 0.5 while trigger 0 is set
	static const discrete_op_amp_tvca_info info = { 1e6, 0, 0, 1e5, 1e4, 1e5, 0, 0, 0, 0, 0, 1e-6, 0, 0, 12, 0, 0, 12, 0, 0, 1, 0, 0, 0 };
	const double v_trig = (12 - 0.6 - 0.5) * 1e5 / (1e5 + 1e4) + 0.5;
	const double on = ((v_trig - 0.5) / 1e5 - 11.5 / 1e6) * 1e5;
	disc_net net;
	net.add(1, DSS_INPUT_LOGIC, { 1, 0, 1 });
	net.add(2, DST_TVCA_OP_AMP, { N(1), 0, 0, 0, 0 }, &info);
	net.probe(2);
	net.start();
	net.run(RATE);
	EXPECT_NEAR(net.values().back(), on, 1e-6);
	discrete_sound_w(offs_t(NODE(1)), 0);
	net.run(RATE);
	EXPECT_EQ(net.values().back(), 0);
	for (double v : net.values())
		ASSERT_TRUE(v >= 0 && v <= 11.5) << v;
}

TEST(DiscreteStage, OpAmpOneShotSwingsBetweenItsRails)
{
	static const discrete_op_amp_1sht_desc info = { 0, 1e7, 1e6, 1e5, 1e5, 1e6, 1e-6, 1e-8, 0.2, 12 };
	disc_net net;
	net.add(1, DSS_INPUT_PULSE, { 1, 0, 0 });
	net.add(2, DST_GAIN, { 1, N(1), 5, 0 });
	net.add(3, DST_OP_AMP_1SHT, { N(2) }, &info);
	net.probe(3);
	net.start();
	net.run(100);
	discrete_sound_w(offs_t(NODE(1)), 1);
	net.run(RATE / 10);
	for (double v : net.values())
		ASSERT_TRUE(v == 0.2 || v == 11.5) << v;
	EXPECT_EQ(net.values()[99], 0.2);
	EXPECT_EQ(net.values()[100], 11.5);   // the trigger's edge through c2
	EXPECT_EQ(net.values()[101], 11.5);   // held by the feedback through r5
	EXPECT_EQ(net.values().back(), 0.2);  // until c1 lets the inverting input win
}

TEST(DiscreteFilter, ModulatedDischargeFirstSample)
{
	const double r1 = 1000, r2 = 2000, r4 = 3000, c = 1e-6, vp = 5, T = 1.0 / RATE;
	const std::vector<double> v = render_node(DST_RCDISC_MOD, { 1, 0, 0, r1, r2, 1000, r4, c, vp }, 2);
	const double u = vp * (1 - std::exp(-T / ((r1 + r2 + r4) * c)));
	EXPECT_NEAR(v[0], (vp - u) * r4 / (r1 + r2 + r4), TOL);
	EXPECT_EQ(render_node(DST_RCDISC_MOD, { 1, 0, 1, r1, r2, 1000, r4, c, vp }, 2)[1], 0);
}

TEST(DiscreteFilter, OpAmpBandPassSettlesAtItsReference)
{
	static const discrete_op_amp_filt_info info = { 10000, 0, 0, 0, 100000, 1e-8, 1e-8, 0, 2.5, 12, 0 };
	const std::vector<double> dc = render_node(DST_OP_AMP_FILT, { 1, 3, 0, 0x30 }, RATE, &info);
	EXPECT_NEAR(dc.back(), 2.5, 1e-6);
	// a sine at the centre frequency passes more than one a decade above it
	const double fc = 1 / (2 * M_PI * std::sqrt(10000.0 * 100000 * 1e-8 * 1e-8));
	double swing[2];
	for (int i = 0; i < 2; i++)
	{
		disc_net net;
		net.add(1, DSS_SINEWAVE, { 1, fc * (i ? 10 : 1), 0.2, 2.5, 0 });
		net.add(2, DST_OP_AMP_FILT, { 1, N(1), 0, 0x30 }, &info);
		net.probe(2);
		net.start();
		net.run(RATE / 10);
		swing[i] = max_of(net.values(), RATE / 20) - min_of(net.values(), RATE / 20);
	}
	EXPECT_GT(swing[0], 3 * swing[1]);
}

TEST(DiscreteFilter, TransistorIntegratorStaysFinite)
{
	for (int type = 0; type < 3; type++)
	{
		disc_net net;
		net.add(1, DSS_SQUAREWAVE, { 1, 100, 5, 50, 2.5, 0 });
		net.add(2, DST_RCINTEGRATE, { 1, N(1), 1000, 10000, 100, 1e-6, 12, double(type) }, nullptr);
		net.probe(2);
		net.start();
		net.run(RATE / 10);
		for (double v : net.values())
			ASSERT_TRUE(std::isfinite(v) && (type != 2 || v >= 0)) << type << " " << v;
	}
}

} // namespace
