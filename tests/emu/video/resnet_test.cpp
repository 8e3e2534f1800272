#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "testmachine.h"
#include "video/resnet.h"

namespace {

// Pac-Man's colour PROM: red and green on three resistors each, blue on two.
TEST(ResnetTest, PacmanColourPromDecodesToItsLevels)
{
	static const int rg[3] = { 1000, 470, 220 };
	static const int bl[2] = { 470, 220 };
	double rw[3], gw[3], bw[2];
	double scale = compute_resistor_weights(0, 255, -1.0, 3, rg, rw, 0, 0, 3, rg, gw, 0, 0, 2, bl, bw, 0, 0);
	EXPECT_GT(scale, 0.0);

	static const int rg_levels[8] = { 0x00, 0x21, 0x47, 0x68, 0x97, 0xb8, 0xde, 0xff };
	static const int b_levels[4] = { 0x00, 0x51, 0xae, 0xff };
	for (int bits = 0; bits < 8; bits++)
	{
		int red = int(rw[0] * (bits & 1) + rw[1] * ((bits >> 1) & 1) + rw[2] * ((bits >> 2) & 1) + 0.5);
		int green = int(gw[0] * (bits & 1) + gw[1] * ((bits >> 1) & 1) + gw[2] * ((bits >> 2) & 1) + 0.5);
		EXPECT_EQ(red, rg_levels[bits]) << bits;
		EXPECT_EQ(green, rg_levels[bits]) << bits;
	}
	for (int bits = 0; bits < 4; bits++)
		EXPECT_EQ(int(bw[0] * (bits & 1) + bw[1] * (bits >> 1) + 0.5), b_levels[bits]) << bits;
}

TEST(ResnetTest, WeightsAreDividerOutputsScaledToTheRange)
{
	static const int r[3] = { 1000, 470, 220 };
	double w[3];
	compute_resistor_weights(0, 255, -1.0, 3, r, w, 0, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, 0, 0);
	double raw[3], sum = 0;
	for (int i = 0; i < 3; i++)
	{
		double g = 0;
		for (int j = 0; j < 3; j++)
			if (j != i)
				g += 1.0 / r[j];
		double rlow = 1.0 / (g + 1e-12);
		double rhigh = 1.0 / (1.0 / r[i] + 1e-12);
		raw[i] = 255.0 * rlow / (rlow + rhigh);
		sum += raw[i];
	}
	for (int i = 0; i < 3; i++)
		EXPECT_NEAR(w[i], raw[i] * 255.0 / sum, 1e-9);
	EXPECT_NEAR(w[0] + w[1] + w[2], 255.0, 1e-9);

	// a fixed scaler is used as given
	double w2[3];
	EXPECT_EQ(compute_resistor_weights(0, 255, 1.0, 3, r, w2, 0, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, 0, 0), 1.0);
	for (int i = 0; i < 3; i++)
		EXPECT_NEAR(w2[i], raw[i], 1e-9);
}

TEST(ResnetTest, NetOutputsSpanTheRange)
{
	static const int r[2] = { 470, 220 };
	double o[4];
	double scale = compute_resistor_net_outputs(0, 255, -1.0, 2, r, o, 0, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, 0, 0);
	EXPECT_GT(scale, 0.0);
	// input 0 has only the absent pull-up on the high side: practically minval, exactly 0 after scaling
	EXPECT_DOUBLE_EQ(o[0], 0.0);
	EXPECT_NEAR(o[3], 255.0, 1e-6);
	EXPECT_LT(o[1], o[2]);
	// combination 1: 470 high, 220 low
	double v1 = 255.0 * 220.0 / (220.0 + 470.0);
	EXPECT_NEAR(o[1], v1 * scale, 1e-3);
}

TEST(ResnetTest, BadNetsAreLoggedAndLeaveOutputsAlone)
{
	test_machine tm;
	tm.start_core();
	int r[19];
	for (int i = 0; i < 19; i++)
		r[i] = 1000;
	double w[19] = {};
	w[0] = 42.0;
	EXPECT_EQ(compute_resistor_weights(0, 255, -1.0, 19, r, w, 0, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, 0, 0), 0.0);
	EXPECT_NE(tm.log.find("compute_resistor_weights(): too many resistors in net #0. The maximum allowed is 18, the number requested was: 19"), std::string::npos) << tm.log;
	EXPECT_EQ(w[0], 42.0);
	EXPECT_EQ(compute_resistor_net_outputs(0, 255, -1.0, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, 0, 0), 0.0);
	EXPECT_NE(tm.log.find("compute_resistor_net_outputs(): no input data"), std::string::npos) << tm.log;
	tm.stop();
}

// One channel of 1k/470/220 driven by TTL-like logic with a 470 ohm pull-down.
res_net_info make_info(uint32_t options)
{
	res_net_info info = {};
	info.options = options;
	for (int k = 0; k < 3; k++)
	{
		info.channel[k].count = 3;
		info.channel[k].r[0] = 1000;
		info.channel[k].r[1] = 470;
		info.channel[k].r[2] = 220;
		info.channel[k].r_gnd = 470;
	}
	return info;
}

// Node voltage of the ladder with ideal high outputs at v_oh, lows at v_ol.
double node_voltage(const res_net_info &info, int inputs, double v_ol, double v_oh, double rout)
{
	const res_net_channel &ch = info.channel[0];
	double num = 0, den = 1.0 / ch.r_gnd;
	for (int j = 0; j < 3; j++)
	{
		double r = ((inputs >> j) & 1) ? ch.r[j] + rout : ch.r[j];
		num += (((inputs >> j) & 1) ? v_oh : v_ol) / r;
		den += 1.0 / r;
	}
	return num / den;
}

TEST(ResnetTest, ChannelModelFollowsOptions)
{
	struct Case { uint32_t options; double v_ol, v_oh, rout; };
	static const Case cases[] = {
		{ RES_NET_VIN_VCC | RES_NET_AMP_NONE, 0.0, 5.0, 0.0 },
		{ RES_NET_VIN_TTL | RES_NET_AMP_NONE, 0.05, 4.0, 50.0 },
	};
	for (const Case &c : cases)
	{
		res_net_info info = make_info(c.options);
		for (int in = 0; in < 8; in++)
		{
			double v = node_voltage(info, in, c.v_ol, c.v_oh, c.rout);
			EXPECT_EQ(compute_res_net(in, 0, &info), int(v * 255.0 / 5.0 + 0.4)) << std::hex << c.options << " " << in;
		}
	}

	// open collector: high inputs float, so every input combination stays at or near 0
	res_net_info oc = make_info(RES_NET_VIN_OPEN_COLLECTOR | RES_NET_AMP_NONE);
	EXPECT_EQ(compute_res_net(7, 0, &oc), 0);

	// the floor amplifier holds 0.9 V as the lowest output
	res_net_info floor = make_info(RES_NET_VIN_VCC | RES_NET_AMP_FLOOR);
	EXPECT_EQ(compute_res_net(0, 0, &floor), int(0.9 * 255.0 / 5.0 + 0.4));

	// the drop amplifier loses 0.7 V
	res_net_info drop = make_info(RES_NET_VIN_VCC | RES_NET_AMP_DROP);
	EXPECT_EQ(compute_res_net(7, 0, &drop), int((node_voltage(drop, 7, 0, 5, 0) - 0.7) * 255.0 / 5.0 + 0.4));
}

TEST(ResnetTest, InvertClampOutputStage)
{
	// with vcc 5, node voltages 0, 3 and 5 come out as 3.6, 1.3 and 0
	res_net_info info = {};
	info.options = RES_NET_VIN_VCC | RES_NET_AMP_NONE | RES_NET_OUT_INVERT_CLAMP | RES_NET_VBIAS_CHANNEL;
	info.channel[0].count = 1;
	info.channel[0].r[0] = 1000;
	info.channel[0].r_bias = 1000;
	struct Case { double v_bias; int inputs; double expect; };
	// one input at 0 V or 5 V against a bias resistor: node = mean of the two
	static const Case cases[] = { { 0.0, 0, 3.6 }, { 1.0, 1, 1.3 }, { 5.0, 1, 0.0 } };
	for (const Case &c : cases)
	{
		info.channel[0].v_bias = c.v_bias;
		EXPECT_EQ(compute_res_net(c.inputs, 0, &info), int(c.expect * 255.0 / 5.0 + 0.4)) << c.v_bias;
	}
}

TEST(ResnetTest, UnknownAmplifierIsFatal)
{
	test_machine tm;
	tm.start_core();
	res_net_info info = make_info(RES_NET_VIN_VCC | 5);
	EXPECT_FATAL(tm, compute_res_net(1, 0, &info), "compute_res_net: Unknown amplifier type");
	info = make_info(RES_NET_VIN_VCC);
	info.channel[1].options = 7;
	EXPECT_FATAL(tm, compute_res_net(1, 1, &info), "compute_res_net: Unknown amplifier type");
	tm.stop();
}

TEST(ResnetTest, RangeDecodesPromBitsPerChannel)
{
	res_net_info info = make_info(RES_NET_VIN_VCC | RES_NET_AMP_NONE);
	// red from bits 0-2, green from bits 3-5, blue bits 6-7 of entry + 0; then a second
	// component that moves bits 0-1 of the byte 0x20 further on to blue bits 2-3
	uint8_t prom[64];
	for (int i = 0; i < 64; i++)
		prom[i] = uint8_t(i * 37 + 5);
	res_net_decode dec = {};
	dec.numcomp = 2;
	dec.start = 2;
	dec.end = 9;
	dec.offset[0] = 0; dec.shift[0] = 0; dec.mask[0] = 0x07;
	dec.offset[1] = 0; dec.shift[1] = 3; dec.mask[1] = 0x07;
	dec.offset[2] = 0; dec.shift[2] = 6; dec.mask[2] = 0x03;
	dec.offset[5] = 0x20; dec.shift[5] = -2; dec.mask[5] = 0x0c;
	info.channel[2].count = 4;
	info.channel[2].r[3] = 100;
	uint32_t *rgb = compute_res_net_range(prom, &dec, &info);
	for (int i = 2; i <= 9; i++)
	{
		int r = prom[i] & 7, g = (prom[i] >> 3) & 7;
		int b = ((prom[i] >> 6) & 3) | ((prom[i + 0x20] << 2) & 0x0c);
		uint32_t expect = (uint32_t(compute_res_net(r, 0, &info) & 0xff) << 16) | (uint32_t(compute_res_net(g, 1, &info) & 0xff) << 8) |
		                  uint32_t(compute_res_net(b, 2, &info) & 0xff);
		EXPECT_EQ(rgb[i - 2], expect) << i;
	}
	free(rgb);
}

} // namespace
