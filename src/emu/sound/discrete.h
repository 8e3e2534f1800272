// Discrete sound networks: a driver describes an analog sound circuit as an array of
// nodes; every sample each node computes one value from its inputs, in array order.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "memory.h"
#include "sndintrf.h"

struct stream;
struct wav_file;

/***************************************************************************
    NODE NUMBERS
***************************************************************************/

constexpr int32_t NODE_START = 0x40000000;
constexpr int DISCRETE_MAX_NODES = 300;        // node index entries 0..299
constexpr int DISCRETE_MAX_INPUTS = 10;
constexpr int DISCRETE_MAX_OUTPUTS = 16;
constexpr int DISCRETE_MAX_CSVLOGS = 10;
constexpr int DISCRETE_MAX_WAVELOGS = 10;
constexpr int DISCRETE_MAX_INPUT_STREAMS = 16;
// The most state switches an oscillator or timer takes inside one sample: beyond it
// the rest of the sample is dropped, so values that never settle (NaN, runaway
// currents) cannot stall the step pass.
constexpr int DISCRETE_MAX_SWITCHES = 4096;

constexpr int32_t NODE(int n) { return NODE_START + n; }
constexpr int32_t NODE_NC = NODE_START;         // not connected / end marker
constexpr int32_t NODE_SPECIAL = NODE(300);     // every output and log node
constexpr int NODE_INDEX(int32_t node) { return node - NODE_START; }
// True when an input field names a node (1..300).
constexpr bool IS_VALUE_A_NODE(int32_t v) { return v > NODE_START && v <= NODE_SPECIAL; }

/***************************************************************************
    MODULE TYPES
***************************************************************************/

enum discrete_module_type : int32_t
{
	DSS_NULL = 0,
	DSS_ADJUSTMENT, DSS_CONSTANT, DSS_INPUT_DATA, DSS_INPUT_LOGIC, DSS_INPUT_NOT, DSS_INPUT_PULSE,
	DSS_INPUT_STREAM,
	DSS_COUNTER = 8,
	DSS_LFSR_NOISE = 10, DSS_NOTE, DSS_NOISE, DSS_SAWTOOTHWAVE, DSS_SINEWAVE, DSS_SQUAREWAVE,
	DSS_SQUAREWFIX, DSS_SQUAREWAVE2, DSS_INVERTER_OSC, DSS_TRIANGLEWAVE, DSS_OP_AMP_OSC,
	DSS_SCHMITT_OSC, DSS_ADSR,
	DST_ADDER = 23, DST_CLAMP, DST_DIVIDE, DST_GAIN, DST_LOGIC_INV, DST_LOGIC_AND, DST_LOGIC_NAND,
	DST_LOGIC_OR, DST_LOGIC_NOR, DST_LOGIC_XOR, DST_LOGIC_NXOR, DST_LOGIC_DFF, DST_LOGIC_JKFF,
	DST_LOOKUP_TABLE, DST_MULTIPLEX, DST_ONESHOT, DST_RAMP, DST_SAMPHOLD, DST_SWITCH, DST_ASWITCH,
	DST_TRANSFORM, DST_COMP_ADDER,
	DST_DAC_R1 = 45, DST_DIODE_MIX, DST_INTEGRATE, DST_MIXER, DST_OP_AMP, DST_OP_AMP_1SHT,
	DST_TVCA_OP_AMP, DST_VCA,
	DST_FILTER1 = 53, DST_FILTER2, DST_CRFILTER, DST_OP_AMP_FILT, DST_RCDISC, DST_RCDISC2,
	DST_RCDISC3, DST_RCDISC4, DST_RCDISC5, DST_RCINTEGRATE, DST_RCDISC_MOD, DST_RCFILTER,
	DST_RCFILTERN, DST_RCDISCN, DST_RCDISC2N,
	DSD_555_ASTBL = 68, DSD_555_MSTBL, DSD_555_CC, DSD_555_VCO1, DSD_566,
	DST_CUSTOM = 73,
	DSO_CSVLOG = 74, DSO_WAVELOG, DSO_OUTPUT,
	DISCRETE_MAX_MODULE_TYPE = DSO_OUTPUT
};

/***************************************************************************
    DESCRIPTORS AND RUNTIME NODES
***************************************************************************/

// One node of a driver's network; an array of them ends with { NODE_NC, DSS_NULL }.
struct discrete_node_descriptor
{
	int32_t node;
	int32_t module;
	int32_t active_inputs;
	int32_t input_node[DISCRETE_MAX_INPUTS];
	double initial[DISCRETE_MAX_INPUTS];
	const void *custom;
	const char *name;
};

struct discrete_node;
typedef void (*discrete_node_func)(discrete_node *node);

// One row of the module table.
struct discrete_module
{
	int32_t type;
	const char *name;
	int32_t contextsize;
	discrete_node_func reset;
	discrete_node_func step;
	// Leading context bytes that hold host pointers and are left out of save states.
	int32_t pointer_bytes;
};

// The custom block of a DST_CUSTOM node.
struct discrete_custom_info
{
	discrete_node_func reset;
	discrete_node_func step;
	int32_t contextsize;
	const void *custom;
};

struct discrete_node
{
	int32_t node;
	double output;
	int32_t active_inputs;
	int32_t input_is_node;
	const double *input[DISCRETE_MAX_INPUTS];
	discrete_module module;
	const discrete_node_descriptor *block;
	void *context;
	const char *name;
	const void *custom;
};

struct discrete_network
{
	int32_t index;
	int32_t sample_rate;
	double sample_time;
	int32_t node_count;
	discrete_node **running_order;
	discrete_node *indexed_node[DISCRETE_MAX_NODES];
	discrete_node *node_list;
	int32_t discrete_input_streams;
	discrete_node *input_stream_node[DISCRETE_MAX_INPUT_STREAMS];
	int32_t discrete_outputs;
	discrete_node *output_node[DISCRETE_MAX_OUTPUTS];
	stream *discrete_stream;
	int32_t num_csvlogs;
	FILE *disc_csv_file[DISCRETE_MAX_CSVLOGS];
	discrete_node *csvlog_node[DISCRETE_MAX_CSVLOGS];
	int64_t sample_num;
	int32_t num_wavelogs;
	wav_file *disc_wav_file[DISCRETE_MAX_WAVELOGS];
	discrete_node *wavelog_node[DISCRETE_MAX_WAVELOGS];
};

// The network that is starting, resetting or rendering; null otherwise.
extern discrete_network *discrete_current;

// What modules read of the current network.
inline double discrete_sample_rate() { return discrete_current->sample_rate; }
inline double discrete_sample_time() { return discrete_current->sample_time; }

// A node value truncated toward zero to an integer; NaN and values outside 32 bits
// give 0, so guest-driven values never convert with undefined behaviour.
inline int32_t discrete_int(double v)
{
	return (v > -2147483649.0 && v < 2147483648.0) ? int32_t(v) : 0;
}

// Input k of a node, and its descriptor's input-node field.
#define DISCRETE_INPUT(k) (*node->input[k])

// The node with a number on a network (the current one when null); null for a number
// outside the node index or without a node.
discrete_node *discrete_find_node(discrete_network *info, int32_t node);

// The module families, each a table ended by a row of type -1.
extern const discrete_module discrete_input_modules[];
extern const discrete_module discrete_source_modules[];
extern const discrete_module discrete_oscillator_modules[];
extern const discrete_module discrete_math_modules[];
extern const discrete_module discrete_stage_modules[];
extern const discrete_module discrete_filter_modules[];
extern const discrete_module discrete_timer_modules[];

// The RC exponent 1 - exp(-1 / (R C rate)) of the current network.
double discrete_rc_exponent(double r, double c);

// A capacitor voltage v following a target t with an exponent e.
inline void discrete_follow(double *v, double t, double e)
{
	*v += (t - *v) * e;
}

// Two resistors in parallel.
inline double discrete_parallel(double r1, double r2)
{
	return r1 * r2 / (r1 + r2);
}

/***************************************************************************
    DRIVER INTERFACE
***************************************************************************/

void discrete_get_info(void *token, uint32_t state, sound_info_value *info);

// Input nodes of discrete chip 0: the offset is a node number.
void discrete_sound_w(offs_t offset, uint8_t data);
uint8_t discrete_sound_r(offs_t offset);

/***************************************************************************
    CUSTOM BLOCKS
***************************************************************************/

struct discrete_lfsr_desc
{
	int32_t clock_type;
	int32_t bitlength;
	int32_t reset_value;
	int32_t feedback_bitsel0;
	int32_t feedback_bitsel1;
	int32_t feedback_function0;
	int32_t feedback_function1;
	int32_t feedback_function2;
	int32_t feedback_function2_mask;
	int32_t flags;
	int32_t output_bit;
};
typedef discrete_lfsr_desc discrete_lfsr_params;

constexpr int DISC_LFSR_FLAG_OUT_INVERT = 0x01;
constexpr int DISC_LFSR_FLAG_RESET_TYPE_H = 0x02;
constexpr int DISC_LFSR_FLAG_OUTPUT_F0 = 0x04;

// Clock types of counters, notes and LFSRs.
constexpr int DISC_CLK_ON_F_EDGE = 0;
constexpr int DISC_CLK_ON_R_EDGE = 1;
constexpr int DISC_CLK_BY_COUNT = 2;
constexpr int DISC_CLK_IS_FREQ = 3;
constexpr int DISC_COUNTER_IS_7492 = 8;
constexpr int DISC_OUT_IS_ENERGY = 0x10;
constexpr int DISC_OUT_HAS_XTIME = 0x20;

struct discrete_inverter_osc_desc
{
	double vB, vOutLow, vOutHigh, vInFall, vInRise, clamp;
	int32_t options;
};
typedef discrete_inverter_osc_desc discrete_inverter_osc_params;

struct discrete_op_amp_osc_desc
{
	uint32_t type;
	double r1, r2, r3, r4, r5, r6, r7, r8;
	double c;
	double vP;
};
typedef discrete_op_amp_osc_desc discrete_op_amp_osc_params;

struct discrete_schmitt_osc_desc
{
	double rIn, rFeedback, c, trshRise, trshFall, vGate;
	int32_t options;
};
typedef discrete_schmitt_osc_desc discrete_schmitt_osc_params;

struct discrete_comp_adder_table
{
	int32_t type;
	double cDefault;
	int32_t length;
	double c[8];
};
typedef discrete_comp_adder_table discrete_comp_adder_params;

struct discrete_dac_r1_ladder
{
	int32_t ladderLength;
	double r[8];
	double vBias, rBias, rGnd, cFilter;
};
typedef discrete_dac_r1_ladder discrete_dac_r1_params;

struct discrete_integrate_info
{
	uint32_t type;
	double r1, r2, r3, c, v1, vP, f0, f1, f2;
};
typedef discrete_integrate_info discrete_integrate_params;

struct discrete_mixer_desc
{
	int32_t type;
	double r[8];
	int32_t r_node[8];
	double c[8];
	double rI, rF, cF, cAmp, vRef, gain;
};
typedef discrete_mixer_desc discrete_mixer_params;

struct discrete_op_amp_info
{
	uint32_t type;
	double r1, r2, r3, r4, c, vN, vP;
};
typedef discrete_op_amp_info discrete_op_amp_params;

struct discrete_op_amp_1sht_desc
{
	uint32_t type;
	double r1, r2, r3, r4, r5, c1, c2, vN, vP;
};
typedef discrete_op_amp_1sht_desc discrete_op_amp_1sht_params;

struct discrete_op_amp_tvca_info
{
	double r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11;
	double c1, c2, c3;
	double v1, v2, v3, vP;
	int32_t f0, f1, f2, f3, f4, f5;
};
typedef discrete_op_amp_tvca_info discrete_op_amp_tvca_params;

struct discrete_op_amp_filt_info
{
	double r1, r2, r3, r4, rF, c1, c2, c3, vRef, vP, vN;
};
typedef discrete_op_amp_filt_info discrete_op_amp_filt_params;

struct discrete_555_desc
{
	uint32_t options;
	double v_pos, v_out_high, threshold, trigger;
};
typedef discrete_555_desc discrete_555_params;

struct discrete_555_cc_desc
{
	uint32_t options;
	double v_pos, v_out_high, threshold, trigger, v_cc_source, v_cc_junction;
};
typedef discrete_555_cc_desc discrete_555_cc_params;

struct discrete_555_vco1_desc
{
	uint32_t options;
	double r1, r2, r3, r4, c, v_pos, v_out_high, threshold, trigger;
};
typedef discrete_555_vco1_desc discrete_555_vco1_params;

struct discrete_566_desc
{
	uint32_t options;
	double vPlus, vNeg;
};
typedef discrete_566_desc discrete_566_params;

// 555 options.
constexpr int DISC_555_OUT_SQW = 0, DISC_555_OUT_CAP = 1, DISC_555_OUT_COUNT_F = 2,
	DISC_555_OUT_COUNT_R = 3, DISC_555_OUT_ENERGY = 4, DISC_555_OUT_LOGIC_X = 5,
	DISC_555_OUT_COUNT_F_X = 6, DISC_555_OUT_COUNT_R_X = 7;
constexpr int DISC_555_OUT_MASK = 7;
constexpr int DISC_555_OUT_AC = 0x10;
constexpr int DISC_555_ASTABLE_HAS_FAST_CHARGE_DIODE = 0x80;
constexpr int DISC_555_TRIGGER_IS_VOLTAGE = 0x40;
constexpr int DISC_555_TRIGGER_DISCHARGES_CAP = 0x80;
constexpr int DISC_555_CC_DISCHARGE_PIN = 0x80;
constexpr double DEFAULT_555_VALUE = -1;

// 566 options.
constexpr int DISC_566_OUT_AC = 0x01;
constexpr int DISC_566_OUT_SQUARE = 0x00;
constexpr int DISC_566_OUT_TRIANGLE = 0x10;
constexpr int DISC_566_OUT_LOGIC = 0x20;
