// Resistor-network colours: weights and outputs of resistor ladders, and a model of a
// ladder with its driving logic, pull resistors, amplifier and monitor input stage.
#pragma once

#include <cstdint>

// Most resistors per net for the two ladder functions.
constexpr int MAX_NETS = 3;
constexpr int MAX_RES_PER_NET = 18;

// Amplifier type (bits 0-2).
constexpr uint32_t RES_NET_AMP_GLOBAL = 0x0000;
constexpr uint32_t RES_NET_AMP_NONE = 0x0001;
constexpr uint32_t RES_NET_AMP_FLOOR = 0x0002;
constexpr uint32_t RES_NET_AMP_DROP = 0x0003;
constexpr uint32_t RES_NET_AMP_CUSTOM = 0x0004;
constexpr uint32_t RES_NET_AMP_MASK = 0x0007;
// Supply voltage (bit 3).
constexpr uint32_t RES_NET_VCC_5V = 0x0000;
constexpr uint32_t RES_NET_VCC_CUSTOM = 0x0008;
constexpr uint32_t RES_NET_VCC_MASK = 0x0008;
// Bias voltage (bits 4-5).
constexpr uint32_t RES_NET_VBIAS_CHANNEL = 0x0000;
constexpr uint32_t RES_NET_VBIAS_5V = 0x0010;
constexpr uint32_t RES_NET_VBIAS_4V = 0x0020;
constexpr uint32_t RES_NET_VBIAS_CUSTOM = 0x0030;
constexpr uint32_t RES_NET_VBIAS_MASK = 0x0030;
// Driving logic (bits 8-9).
constexpr uint32_t RES_NET_VIN_OPEN_COLLECTOR = 0x0000;
constexpr uint32_t RES_NET_VIN_VCC = 0x0100;
constexpr uint32_t RES_NET_VIN_TTL = 0x0200;
constexpr uint32_t RES_NET_VIN_CUSTOM = 0x0300;
constexpr uint32_t RES_NET_VIN_MASK = 0x0300;
// Output stage (bits 12-13).
constexpr uint32_t RES_NET_OUT_DIRECT = 0x0000;
constexpr uint32_t RES_NET_OUT_INVERT = 0x1000;
constexpr uint32_t RES_NET_OUT_INVERT_CLAMP = 0x2000;
constexpr uint32_t RES_NET_OUT_5K6_LOAD = 0x3000;
constexpr uint32_t RES_NET_OUT_MASK = 0x3000;

constexpr int RES_NET_MAX_COMP = 3;
constexpr int RES_NET_CHAN_RED = 0;
constexpr int RES_NET_CHAN_GREEN = 1;
constexpr int RES_NET_CHAN_BLUE = 2;

// One colour channel's ladder.
struct res_net_channel
{
	uint32_t options;   // channel amplifier type and bias (0 = global choice)
	double r_bias;      // output node to the bias voltage, 0 = none
	double r_gnd;       // output node to ground, 0 = none
	int32_t count;      // inputs used, 0-8
	double r[8];        // input resistors, least significant first; 0 = not fitted
	double min_out;     // lowest amplifier output (custom amplifier)
	double cut;         // voltage lost in the amplifier (custom amplifier)
	double v_bias;      // bias voltage when the options set none
};

struct res_net_info
{
	uint32_t options;
	res_net_channel channel[3];   // red, green, blue
	double vcc;
	double v_ol;
	double v_oh;
	uint8_t open_collector;
};

// How a colour PROM's bits feed the channels: element j * 3 + k is component j of channel k.
struct res_net_decode
{
	int32_t numcomp;
	int32_t start;
	int32_t end;
	uint16_t offset[3 * RES_NET_MAX_COMP];
	int16_t shift[3 * RES_NET_MAX_COMP];
	uint16_t mask[3 * RES_NET_MAX_COMP];
};

// Per-resistor weights of up to three nets; returns the scale used, 0 on error.
double compute_resistor_weights(
	int minval, int maxval, double scaler,
	int count_1, const int *resistances_1, double *weights_1, int pulldown_1, int pullup_1,
	int count_2, const int *resistances_2, double *weights_2, int pulldown_2, int pullup_2,
	int count_3, const int *resistances_3, double *weights_3, int pulldown_3, int pullup_3);

// Output of every input combination of up to three nets; returns the scale used, 0 on error.
double compute_resistor_net_outputs(
	int minval, int maxval, double scaler,
	int count_1, const int *resistances_1, double *outputs_1, int pulldown_1, int pullup_1,
	int count_2, const int *resistances_2, double *outputs_2, int pulldown_2, int pullup_2,
	int count_3, const int *resistances_3, double *outputs_3, int pulldown_3, int pullup_3);

// Intensity (0-255 within the supply range) of one channel for the given input bits.
int compute_res_net(int inputs, int channel, const res_net_info *di);

// 0x00RRGGBB for each PROM entry from start to end; the caller frees the array with free().
uint32_t *compute_res_net_range(const uint8_t *prom, const res_net_decode *rdi, const res_net_info *di);
