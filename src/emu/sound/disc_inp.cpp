// Discrete input nodes: latched data written by the driver's handlers, constants,
// adjusters read from input ports, and samples of another stream.
#include <cmath>

#include "discrete.h"
#include "inptport.h"
#include "kivo.h"
#include "streams.h"

struct dss_adjustment_context
{
	int32_t port;
	int32_t lastpval;
	int32_t pmin;
	double pscale;
	double min;
	double scale;
};

struct dss_input_context
{
	uint8_t data;
};

/***************************************************************************
    INPUT NODES
***************************************************************************/

static inline bool is_input_node(int32_t type)
{
	return type >= DSS_INPUT_DATA && type <= DSS_INPUT_PULSE;
}

// The byte an input node of a type stores for a written value.
static inline uint8_t input_store(int32_t type, uint8_t data)
{
	switch (type)
	{
		case DSS_INPUT_DATA:  return data;
		case DSS_INPUT_LOGIC:
		case DSS_INPUT_PULSE: return data ? 1 : 0;
		case DSS_INPUT_NOT:   return data ? 0 : 1;
		default:              return data;
	}
}

// The initial value as the byte an input node of a type stores.
static inline uint8_t input_initial(int32_t type, double value)
{
	if (type == DSS_INPUT_DATA)
	{
		return uint8_t(discrete_int(value));
	}
	if (type == DSS_INPUT_NOT)
		return value == 0 ? 1 : 0;
	return value != 0 ? 1 : 0;
}

static void dss_input_reset(discrete_node *node)
{
	dss_input_context *context = static_cast<dss_input_context *>(node->context);
	context->data = input_initial(node->module.type, DISCRETE_INPUT(2));
	node->output = context->data * DISCRETE_INPUT(0) + DISCRETE_INPUT(1);
}

static void dss_input_step(discrete_node *node)
{
	const dss_input_context *context = static_cast<const dss_input_context *>(node->context);
	node->output = context->data * DISCRETE_INPUT(0) + DISCRETE_INPUT(1);
}

static void dss_input_pulse_step(discrete_node *node)
{
	dss_input_context *context = static_cast<dss_input_context *>(node->context);
	node->output = context->data;
	context->data = input_initial(DSS_INPUT_PULSE, DISCRETE_INPUT(2));
}

// Discrete chip 0's input node with a number, or null.
static discrete_node *chip0_input_node(offs_t offset)
{
	if (!sndti_exists(SOUND_DISCRETE, 0))
		return nullptr;
	discrete_network *info = static_cast<discrete_network *>(sndti_token(SOUND_DISCRETE, 0));
	const uint32_t n = uint32_t(offset) - uint32_t(NODE_START);
	if (n >= uint32_t(DISCRETE_MAX_NODES))
		return nullptr;
	discrete_node *node = info->indexed_node[n];
	if (node == nullptr || !is_input_node(node->module.type))
		return nullptr;
	return node;
}

void discrete_sound_w(offs_t offset, uint8_t data)
{
	discrete_node *node = chip0_input_node(offset);
	if (node == nullptr)
		return;
	dss_input_context *context = static_cast<dss_input_context *>(node->context);
	const uint8_t last = context->data;
	context->data = input_store(node->module.type, data);
	if (context->data != last)
	{
		discrete_network *info = static_cast<discrete_network *>(sndti_token(SOUND_DISCRETE, 0));
		stream_update(info->discrete_stream);
	}
}

uint8_t discrete_sound_r(offs_t offset)
{
	discrete_node *node = chip0_input_node(offset);
	if (node == nullptr)
		return 0;
	return static_cast<dss_input_context *>(node->context)->data;
}

/***************************************************************************
    CONSTANT, STREAM AND ADJUSTMENT
***************************************************************************/

static void dss_constant_step(discrete_node *node)
{
	node->output = DISCRETE_INPUT(0);
}

static void dss_input_stream_step(discrete_node *node)
{
	const stream_sample_t *buffer = *static_cast<stream_sample_t *const *>(node->context);
	node->output = buffer == nullptr ? 0 : buffer[0] * DISCRETE_INPUT(1) + DISCRETE_INPUT(2);
}

static void dss_adjustment_step(discrete_node *node)
{
	dss_adjustment_context *context = static_cast<dss_adjustment_context *>(node->context);
	if (DISCRETE_INPUT(0) == 0)
	{
		node->output = 0;
		return;
	}
	const int32_t rawportval = int32_t(input_port_read_by_index(context->port));
	if (rawportval == context->lastpval)
		return;
	context->lastpval = rawportval;
	const double portval = (double(rawportval) - context->pmin) * context->pscale;
	const double v = portval * context->scale + context->min;
	node->output = DISCRETE_INPUT(3) != 0 ? std::pow(10.0, v) : v;
}

static void dss_adjustment_reset(discrete_node *node)
{
	dss_adjustment_context *context = static_cast<dss_adjustment_context *>(node->context);
	const char *tag = static_cast<const char *>(node->custom);
	if (tag != nullptr)
	{
		context->port = input_port_tag_to_index(tag);
		if (context->port < 0)
			fatalerror("DISCRETE_ADJUSTMENT_TAG - NODE_%d has invalid tag", NODE_INDEX(node->node));
	}
	else
		context->port = discrete_int(DISCRETE_INPUT(4));

	context->lastpval = 0x7fffffff;
	context->pmin = discrete_int(DISCRETE_INPUT(5));
	context->pscale = 1.0 / (DISCRETE_INPUT(6) - DISCRETE_INPUT(5));

	if (DISCRETE_INPUT(3) != 0)
	{
		context->min = std::log10(DISCRETE_INPUT(1) > 0 ? DISCRETE_INPUT(1) : 1.0);
		context->scale = std::log10(DISCRETE_INPUT(2) > 0 ? DISCRETE_INPUT(2) : 1.0) - context->min;
	}
	else
	{
		context->min = DISCRETE_INPUT(1);
		context->scale = DISCRETE_INPUT(2) - DISCRETE_INPUT(1);
	}
	dss_adjustment_step(node);
}

const discrete_module discrete_input_modules[] =
{
	{ DSS_ADJUSTMENT,   "DSS_ADJUSTMENT",   sizeof(dss_adjustment_context), dss_adjustment_reset, dss_adjustment_step, 0 },
	{ DSS_CONSTANT,     "DSS_CONSTANT",     0, nullptr, dss_constant_step, 0 },
	{ DSS_INPUT_DATA,   "DSS_INPUT_DATA",   sizeof(dss_input_context), dss_input_reset, dss_input_step, 0 },
	{ DSS_INPUT_LOGIC,  "DSS_INPUT_LOGIC",  sizeof(dss_input_context), dss_input_reset, dss_input_step, 0 },
	{ DSS_INPUT_NOT,    "DSS_INPUT_NOT",    sizeof(dss_input_context), dss_input_reset, dss_input_step, 0 },
	{ DSS_INPUT_PULSE,  "DSS_INPUT_PULSE",  sizeof(dss_input_context), dss_input_reset, dss_input_pulse_step, 0 },
	{ DSS_INPUT_STREAM, "DSS_INPUT_STREAM", sizeof(stream_sample_t *), nullptr, dss_input_stream_step, sizeof(stream_sample_t *) },
	{ -1, nullptr, 0, nullptr, nullptr, 0 }
};
