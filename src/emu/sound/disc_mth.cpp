// Discrete arithmetic, logic and switching nodes: sums, gains, gates, flip-flops,
// selectors, a one-shot, a ramp, a sample-and-hold and a reverse-Polish calculator.
#include <cfloat>
#include <cstring>

#include "discrete.h"

#define ENABLE (DISCRETE_INPUT(0) != 0)

/***************************************************************************
    STATELESS NODES
***************************************************************************/

static void dst_adder_step(discrete_node *node)
{
	node->output = ENABLE ? DISCRETE_INPUT(1) + DISCRETE_INPUT(2) + DISCRETE_INPUT(3) + DISCRETE_INPUT(4) : 0;
}

static void dst_gain_step(discrete_node *node)
{
	node->output = ENABLE ? DISCRETE_INPUT(1) * DISCRETE_INPUT(2) + DISCRETE_INPUT(3) : 0;
}

static void dst_divide_step(discrete_node *node)
{
	if (!ENABLE)
		node->output = 0;
	else if (DISCRETE_INPUT(2) == 0)
		node->output = DBL_MAX;
	else
		node->output = DISCRETE_INPUT(1) / DISCRETE_INPUT(2);
}

static void dst_clamp_step(discrete_node *node)
{
	if (!ENABLE)
		node->output = DISCRETE_INPUT(4);
	else if (DISCRETE_INPUT(1) < DISCRETE_INPUT(2))
		node->output = DISCRETE_INPUT(2);
	else if (DISCRETE_INPUT(1) > DISCRETE_INPUT(3))
		node->output = DISCRETE_INPUT(3);
	else
		node->output = DISCRETE_INPUT(1);
}

// The gates, one definition: the truth of inputs 1-4 folded by the gate's rule.
enum gate_kind { GATE_INV, GATE_AND, GATE_NAND, GATE_OR, GATE_NOR, GATE_XOR, GATE_NXOR };

template <gate_kind kind>
static void dst_logic_step(discrete_node *node)
{
	if (!ENABLE)
	{
		node->output = 0;
		return;
	}
	const bool a = DISCRETE_INPUT(1) != 0, b = DISCRETE_INPUT(2) != 0;
	const bool c = DISCRETE_INPUT(3) != 0, d = DISCRETE_INPUT(4) != 0;
	bool v;
	switch (kind)
	{
		case GATE_INV:  v = !a; break;
		case GATE_AND:  v = a && b && c && d; break;
		case GATE_NAND: v = !(a && b && c && d); break;
		case GATE_OR:   v = a || b || c || d; break;
		case GATE_NOR:  v = !(a || b || c || d); break;
		case GATE_XOR:  v = a != b; break;
		default:        v = a == b; break;
	}
	node->output = v ? 1.0 : 0.0;
}

static void dst_lookup_table_step(discrete_node *node)
{
	const double *table = static_cast<const double *>(node->custom);
	const int index = discrete_int(DISCRETE_INPUT(1));
	if (!ENABLE || table == nullptr)
		node->output = 0;
	else
		node->output = (index >= 0 && index < discrete_int(DISCRETE_INPUT(2))) ? table[index] : 0;
}

static void dst_switch_step(discrete_node *node)
{
	node->output = ENABLE ? (DISCRETE_INPUT(1) != 0 ? DISCRETE_INPUT(3) : DISCRETE_INPUT(2)) : 0;
}

static void dst_aswitch_step(discrete_node *node)
{
	node->output = (ENABLE && DISCRETE_INPUT(1) > DISCRETE_INPUT(3)) ? DISCRETE_INPUT(2) : 0;
}

static void dst_comp_adder_step(discrete_node *node)
{
	const discrete_comp_adder_table *t = static_cast<const discrete_comp_adder_table *>(node->custom);
	if (!ENABLE || t == nullptr)
	{
		node->output = 0;
		return;
	}
	const int select = discrete_int(DISCRETE_INPUT(1));
	const int length = t->length < 0 ? 0 : (t->length > 8 ? 8 : t->length);
	if (t->type == 0)
	{
		double sum = t->cDefault;
		for (int i = 0; i < length; i++)
			if (select & (1 << i))
				sum += t->c[i];
		node->output = sum;
	}
	else
	{
		double s = t->cDefault != 0 ? 1.0 / t->cDefault : 0;
		for (int i = 0; i < length; i++)
			if (select & (1 << i))
				s += 1.0 / t->c[i];
		node->output = s != 0 ? 1.0 / s : 0;
	}
}

/***************************************************************************
    FLIP-FLOPS, MULTIPLEXER
***************************************************************************/

struct dst_flipflop_context
{
	int32_t last_clk;
};

static void dst_flipflop_reset(discrete_node *node)
{
	static_cast<dst_flipflop_context *>(node->context)->last_clk = 0;
	node->output = 0;
}

static void dst_logic_dff_step(discrete_node *node)
{
	dst_flipflop_context *context = static_cast<dst_flipflop_context *>(node->context);
	const int clk = discrete_int(DISCRETE_INPUT(3));
	if (!ENABLE || DISCRETE_INPUT(1) == 0)
		node->output = 0;
	else if (DISCRETE_INPUT(2) == 0)
		node->output = 1;
	else if (context->last_clk == 0 && clk != 0)
		node->output = DISCRETE_INPUT(4);
	context->last_clk = clk;
}

static void dst_logic_jkff_step(discrete_node *node)
{
	dst_flipflop_context *context = static_cast<dst_flipflop_context *>(node->context);
	const int clk = discrete_int(DISCRETE_INPUT(3));
	const int j = discrete_int(DISCRETE_INPUT(4));
	const int k = discrete_int(DISCRETE_INPUT(5));
	if (!ENABLE || DISCRETE_INPUT(1) == 0)
		node->output = 0;
	else if (DISCRETE_INPUT(2) == 0)
		node->output = 1;
	else if (context->last_clk != 0 && clk == 0)
	{
		if (j && k)
			node->output = node->output != 0 ? 0 : 1;
		else if (j)
			node->output = 1;
		else if (k)
			node->output = 0;
	}
	context->last_clk = clk;
}

struct dst_multiplex_context
{
	int32_t size;
};

static void dst_multiplex_step(discrete_node *node)
{
	const dst_multiplex_context *context = static_cast<const dst_multiplex_context *>(node->context);
	if (!ENABLE)
	{
		node->output = 0;
		return;
	}
	const int addr = discrete_int(DISCRETE_INPUT(1));
	// the size comes from the input count, never above the eight data inputs
	if (addr >= 0 && addr < context->size && addr < DISCRETE_MAX_INPUTS - 2)
		node->output = DISCRETE_INPUT(2 + addr);
}

static void dst_multiplex_reset(discrete_node *node)
{
	static_cast<dst_multiplex_context *>(node->context)->size = node->active_inputs - 2;
	dst_multiplex_step(node);
}

/***************************************************************************
    ONE-SHOT, RAMP, SAMPLE AND HOLD
***************************************************************************/

struct dst_oneshot_context
{
	double countdown;
	int32_t state;
	int32_t last_trig;
};

constexpr int DISC_ONESHOT_REDGE = 0x01;
constexpr int DISC_ONESHOT_RETRIG = 0x02;
constexpr int DISC_OUT_ACTIVE_LOW = 0x04;

static void dst_oneshot_step(discrete_node *node)
{
	dst_oneshot_context *context = static_cast<dst_oneshot_context *>(node->context);
	const int type = discrete_int(DISCRETE_INPUT(4));
	const double amplitude = DISCRETE_INPUT(2);
	const bool inverted = type & DISC_OUT_ACTIVE_LOW;

	if (DISCRETE_INPUT(0) != 0)
	{
		node->output = 0;
		context->state = 0;
		return;
	}

	const int was_active = context->state;
	const int trigger = DISCRETE_INPUT(1) != 0;
	if (trigger != context->last_trig)
	{
		context->last_trig = trigger;
		if (trigger == ((type & DISC_ONESHOT_REDGE) ? 1 : 0))
		{
			if (!context->state)
			{
				context->state = 1;
				node->output = inverted ? 0 : amplitude;
				context->countdown = DISCRETE_INPUT(3);
			}
			else if (type & DISC_ONESHOT_RETRIG)
			{
				context->countdown = DISCRETE_INPUT(3);
				return;
			}
		}
	}

	if (was_active)
	{
		context->countdown -= discrete_sample_time();
		if (context->countdown <= 0.0)
		{
			node->output = inverted ? amplitude : 0;
			context->countdown = 0;
			context->state = 0;
		}
	}
}

static void dst_oneshot_reset(discrete_node *node)
{
	dst_oneshot_context *context = static_cast<dst_oneshot_context *>(node->context);
	memset(context, 0, sizeof(*context));
	node->output = (discrete_int(DISCRETE_INPUT(4)) & DISC_OUT_ACTIVE_LOW) ? DISCRETE_INPUT(2) : 0;
}

struct dst_ramp_context
{
	double step;
	int32_t dir;
	int32_t last_en;
};

static void dst_ramp_step(discrete_node *node)
{
	dst_ramp_context *context = static_cast<dst_ramp_context *>(node->context);
	const double start = DISCRETE_INPUT(3), end = DISCRETE_INPUT(4);
	if (!ENABLE)
	{
		context->last_en = 0;
		node->output = DISCRETE_INPUT(5);
		return;
	}
	if (!context->last_en)
	{
		context->last_en = 1;
		node->output = start;
	}
	if (context->dir)
		node->output += DISCRETE_INPUT(1) != 0 ? context->step : -context->step;
	else
		node->output += DISCRETE_INPUT(1) != 0 ? -context->step : context->step;

	if (context->dir)
	{
		if (node->output < start) node->output = start;
		if (node->output > end) node->output = end;
	}
	else
	{
		if (node->output > start) node->output = start;
		if (node->output < end) node->output = end;
	}
}

static void dst_ramp_reset(discrete_node *node)
{
	dst_ramp_context *context = static_cast<dst_ramp_context *>(node->context);
	node->output = DISCRETE_INPUT(5);
	context->step = DISCRETE_INPUT(2) / discrete_sample_rate();
	context->dir = (DISCRETE_INPUT(4) - DISCRETE_INPUT(3)) >= 0;
	context->last_en = 0;
}

struct dst_samphold_context
{
	double last_input;
	int32_t clocktype;
};

static void dst_samphold_step(discrete_node *node)
{
	dst_samphold_context *context = static_cast<dst_samphold_context *>(node->context);
	const double clock = DISCRETE_INPUT(2);
	if (!ENABLE)
		node->output = 0;
	else
	{
		bool take = false;
		switch (context->clocktype)
		{
			case 0: take = clock > context->last_input; break;
			case 1: take = clock < context->last_input; break;
			case 2: take = clock != 0; break;
			case 3: take = clock == 0; break;
			default: break;
		}
		if (take)
			node->output = DISCRETE_INPUT(1);
	}
	context->last_input = clock;
}

static void dst_samphold_reset(discrete_node *node)
{
	dst_samphold_context *context = static_cast<dst_samphold_context *>(node->context);
	node->output = 0;
	context->last_input = -1;
	context->clocktype = discrete_int(DISCRETE_INPUT(3));
	dst_samphold_step(node);
}

/***************************************************************************
    TRANSFORM
***************************************************************************/

static constexpr int TRANSFORM_STACK = 16;

static void dst_transform_step(discrete_node *node)
{
	const char *fPTR = static_cast<const char *>(node->custom);
	if (!ENABLE || fPTR == nullptr)
	{
		node->output = 0;
		return;
	}

	double stack[TRANSFORM_STACK] = {};
	int sp = 0;
	auto push = [&](double v) { if (sp < TRANSFORM_STACK) stack[sp++] = v; };
	// popping an empty stack reads the bottom entry and leaves the stack empty
	auto pop = [&]() -> double { if (sp > 0) sp--; return stack[sp]; };

	for (; *fPTR != 0; fPTR++)
	{
		double x, y;
		switch (*fPTR)
		{
			case '0': case '1': case '2': case '3': case '4':
				push(DISCRETE_INPUT(1 + (*fPTR - '0')));
				break;
			case '+': x = pop(); y = pop(); push(y + x); break;
			case '-': x = pop(); y = pop(); push(y - x); break;
			case '*': x = pop(); y = pop(); push(y * x); break;
			case '/': x = pop(); y = pop(); push(y / x); break;
			case '>': x = pop(); y = pop(); push(y > x ? 1 : 0); break;
			case '<': x = pop(); y = pop(); push(y < x ? 1 : 0); break;
			case '=': x = pop(); y = pop(); push(discrete_int(y) == discrete_int(x) ? 1 : 0); break;
			case '&': x = pop(); y = pop(); push(discrete_int(y) & discrete_int(x)); break;
			case '|': x = pop(); y = pop(); push(discrete_int(y) | discrete_int(x)); break;
			case '^': x = pop(); y = pop(); push(discrete_int(y) ^ discrete_int(x)); break;
			case '!': x = pop(); push(x == 0 ? 1 : 0); break;
			case 'i': x = pop(); push(-x); break;
			case 'P': x = pop(); push(x); push(x); break;
			default: break;
		}
	}
	node->output = pop();
}

const discrete_module discrete_math_modules[] =
{
	{ DST_ADDER,        "DST_ADDER",        0, nullptr, dst_adder_step, 0 },
	{ DST_CLAMP,        "DST_CLAMP",        0, nullptr, dst_clamp_step, 0 },
	{ DST_DIVIDE,       "DST_DIVIDE",       0, nullptr, dst_divide_step, 0 },
	{ DST_GAIN,         "DST_GAIN",         0, nullptr, dst_gain_step, 0 },
	{ DST_LOGIC_INV,    "DST_LOGIC_INV",    0, nullptr, dst_logic_step<GATE_INV>, 0 },
	{ DST_LOGIC_AND,    "DST_LOGIC_AND",    0, nullptr, dst_logic_step<GATE_AND>, 0 },
	{ DST_LOGIC_NAND,   "DST_LOGIC_NAND",   0, nullptr, dst_logic_step<GATE_NAND>, 0 },
	{ DST_LOGIC_OR,     "DST_LOGIC_OR",     0, nullptr, dst_logic_step<GATE_OR>, 0 },
	{ DST_LOGIC_NOR,    "DST_LOGIC_NOR",    0, nullptr, dst_logic_step<GATE_NOR>, 0 },
	{ DST_LOGIC_XOR,    "DST_LOGIC_XOR",    0, nullptr, dst_logic_step<GATE_XOR>, 0 },
	{ DST_LOGIC_NXOR,   "DST_LOGIC_NXOR",   0, nullptr, dst_logic_step<GATE_NXOR>, 0 },
	{ DST_LOGIC_DFF,    "DST_LOGIC_DFF",    sizeof(dst_flipflop_context), dst_flipflop_reset, dst_logic_dff_step, 0 },
	{ DST_LOGIC_JKFF,   "DST_LOGIC_JKFF",   sizeof(dst_flipflop_context), dst_flipflop_reset, dst_logic_jkff_step, 0 },
	{ DST_LOOKUP_TABLE, "DST_LOOKUP_TABLE", 0, nullptr, dst_lookup_table_step, 0 },
	{ DST_MULTIPLEX,    "DST_MULTIPLEX",    sizeof(dst_multiplex_context), dst_multiplex_reset, dst_multiplex_step, 0 },
	{ DST_ONESHOT,      "DST_ONESHOT",      sizeof(dst_oneshot_context), dst_oneshot_reset, dst_oneshot_step, 0 },
	{ DST_RAMP,         "DST_RAMP",         sizeof(dst_ramp_context), dst_ramp_reset, dst_ramp_step, 0 },
	{ DST_SAMPHOLD,     "DST_SAMPHOLD",     sizeof(dst_samphold_context), dst_samphold_reset, dst_samphold_step, 0 },
	{ DST_SWITCH,       "DST_SWITCH",       0, nullptr, dst_switch_step, 0 },
	{ DST_ASWITCH,      "DST_ASWITCH",      0, nullptr, dst_aswitch_step, 0 },
	{ DST_TRANSFORM,    "DST_TRANSFORM",    0, nullptr, dst_transform_step, 0 },
	{ DST_COMP_ADDER,   "DST_COMP_ADDER",   0, nullptr, dst_comp_adder_step, 0 },
	{ -1, nullptr, 0, nullptr, nullptr, 0 }
};
