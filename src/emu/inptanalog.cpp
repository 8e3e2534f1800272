// Analog inputs: each analog field of a port keeps an accumulator that the host's axes and
// the increment/decrement keys move once per frame; reading the port turns it into the
// field's bits with the entry's range, sensitivity, reverse, wrap, remap and invert.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "cpuexec.h"
#include "input.h"
#include "inptport.h"
#include "restrack.h"
#include "ui.h"

static const char SOURCE_FILE[] = "src/emu/inptanalog";

// An absolute control spans -65,536 ... +65,536; a relative control moves 512 internal
// units per step of the field.
constexpr double ANALOG_VALUE_MAX = 65536.0;
constexpr double RELATIVE_STEP = 512.0;

struct analog_port_info
{
	analog_port_info *next;
	input_port_entry *port;
	double accum;             // position in internal units divided by sensitivity / 100
	double previous;          // the accumulator at the end of the last frame
	int32_t previousanalog;   // last absolute input seen
	int32_t minimum;
	int32_t maximum;
	int32_t center;
	int32_t reverse_val;
	double scalepos;
	double scaleneg;
	double keyscalepos;
	double keyscaleneg;
	double positionalscale;
	uint8_t shift;
	uint8_t bits;
	uint8_t absolute;
	uint8_t wraps;
	uint8_t autocenter;
	uint8_t single_scale;
	uint8_t interpolate;
	uint8_t lastdigital;      // 0 none, 1 decrement key, 2 increment key
	int32_t last_field;
};

namespace {

// A sensitivity of zero or less would divide by zero: it counts as 1.
double sensitivity_of(const input_port_entry *in)
{
	return (in->analog.sensitivity > 0) ? double(in->analog.sensitivity) : 1.0;
}

// A double truncated to an int, held within the int range (wide fields would overflow it).
int32_t clamp_int(double value)
{
	if (!(value > -2147483648.0))
		return INT32_MIN;
	if (value > 2147483647.0)
		return INT32_MAX;
	return int32_t(value);
}

// Keeps a value within the record's range, or wraps it around for wrapping records.
double apply_range(const analog_port_info *info, double value)
{
	double s = sensitivity_of(info->port);
	double low = double(info->minimum) * 100.0 / s;
	double high = double(info->maximum) * 100.0 / s;
	double step = 51200.0 / s;

	if (!info->wraps)
	{
		if (value > high)
			value = high;
		if (value < low)
			value = low;
		return value;
	}

	double span = (high - low) + step;
	if (!(span > 0))
		return value;
	if (info->port->analog.reverse)
	{
		if (value <= low - step)
			value += (std::floor((low - step - value) / span) + 1.0) * span;
		while (value <= low - step)
			value += span;
		if (value > high)
			value -= std::ceil((value - high) / span) * span;
		while (value > high)
			value -= span;
	}
	else
	{
		if (value >= high + step)
			value -= std::floor((value - (high + step)) / span + 1.0) * span;
		while (value >= high + step)
			value -= span;
		if (value < low)
			value += std::ceil((low - value) / span) * span;
		while (value < low)
			value += span;
	}
	return value;
}

} // namespace

analog_port_info *input_port_analog_create(input_port_entry *in, analog_port_info *next)
{
	analog_port_info *info = static_cast<analog_port_info *>(restrack_malloc(sizeof(analog_port_info), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->port = in;

	// shift: zero bits below the field; bits: its width
	uint32_t mask = in->mask;
	uint8_t shift = (mask == 0) ? 0 : uint8_t(__builtin_ctz(mask));
	uint8_t bits = 0;
	while (shift + bits < 32 && (mask & (1u << (shift + bits))) != 0)
		bits++;
	info->shift = shift;
	info->bits = bits;
	info->minimum = -65536;
	info->maximum = 65536;
	info->interpolate = 1;

	in->default_value = (in->default_value & mask) >> shift;
	if (in->type != IPT_POSITIONAL && in->type != IPT_POSITIONAL_V)
	{
		in->analog.min = int32_t((uint32_t(in->analog.min) & mask) >> shift);
		in->analog.max = int32_t((uint32_t(in->analog.max) & mask) >> shift);
	}

	switch (in->type)
	{
		case IPT_PEDAL:
		case IPT_PEDAL2:
		case IPT_PEDAL3:
			info->center = -65536;
			info->accum = -6553600.0 / sensitivity_of(in);
			info->autocenter = 1;
			info->absolute = 1;
			break;
		case IPT_PADDLE:
		case IPT_PADDLE_V:
		case IPT_AD_STICK_X:
		case IPT_AD_STICK_Y:
		case IPT_AD_STICK_Z:
			info->autocenter = 1;
			info->absolute = 1;
			break;
		case IPT_LIGHTGUN_X:
		case IPT_LIGHTGUN_Y:
			info->absolute = 1;
			info->interpolate = 0;
			break;
		case IPT_POSITIONAL:
		case IPT_POSITIONAL_V:
			info->positionalscale = double(in->analog.max) / 131072.0;
			in->analog.min = 0;
			in->analog.max = in->analog.max - 1;
			info->autocenter = !in->analog.wraps;
			info->wraps = in->analog.wraps;
			break;
		default:   // dials, trackballs, mice
			info->wraps = 1;
			break;
	}

	int32_t defval = int32_t(in->default_value);
	if (info->absolute)
	{
		info->single_scale = (defval == in->analog.min || defval == in->analog.max);
		if (!info->single_scale)
		{
			info->scalepos = double(in->analog.max - defval) / ANALOG_VALUE_MAX;
			info->scaleneg = double(defval - in->analog.min) / ANALOG_VALUE_MAX;
			if (in->analog.min > in->analog.max)
				info->scaleneg = -info->scaleneg;
			info->reverse_val = 0;
		}
		else
		{
			info->scalepos = double(in->analog.max - in->analog.min) / (2.0 * ANALOG_VALUE_MAX);
			if (defval == in->analog.max)
				info->scalepos = -info->scalepos;
			info->scaleneg = info->scalepos;
			info->reverse_val = 65536;
		}
	}
	else
	{
		if (in->analog.min > in->analog.max)
			in->analog.min = clamp_int(-double(in->analog.min));
		info->minimum = clamp_int(double(int64_t(in->analog.min) - defval) * 512.0);
		info->maximum = clamp_int(double(int64_t(in->analog.max) - defval) * 512.0);
		info->scalepos = info->scaleneg = 1.0 / RELATIVE_STEP;
		if (in->analog.reset)
			info->reverse_val = 0;
		else
			info->reverse_val = clamp_int(double(info->minimum) + info->maximum + ((info->positionalscale == 0) ? 512 : 0));
	}

	// a zero scale (an empty range) moves nothing rather than dividing by zero
	info->keyscalepos = (info->scalepos != 0) ? 1.0 / info->scalepos : 0.0;
	info->keyscaleneg = (info->scaleneg != 0) ? 1.0 / info->scaleneg : 0.0;

	// records keep the order of the port's entries
	if (next == nullptr)
		return info;
	analog_port_info *tail = next;
	while (tail->next != nullptr)
		tail = tail->next;
	tail->next = info;
	return next;
}

void input_port_update_analog()
{
	if (ui_menu_is_shown() || ui_sliders_are_shown())
		return;

	for (int portnum = 0; portnum < MAX_INPUT_PORTS; portnum++)
		for (analog_port_info *info = input_port_analog_list(portnum); info != nullptr; info = info->next)
		{
			input_port_entry *in = info->port;
			double s = sensitivity_of(in);

			info->accum = std::trunc(apply_range(info, info->accum));
			info->previous = info->accum;

			input_item_class itemclass = ITEM_CLASS_INVALID;
			int32_t rawvalue = input_seq_axis_value(input_port_seq(in, SEQ_TYPE_STANDARD), &itemclass);
			double delta = 0;

			if (itemclass == ITEM_CLASS_ABSOLUTE)
			{
				if (rawvalue != info->previousanalog)
				{
					info->previousanalog = rawvalue;
					if (info->absolute || in->analog.reset)
						info->accum = double(rawvalue) * 100.0 / s;
					else if (info->positionalscale != 0)
					{
						double pos = std::trunc((double(rawvalue) + ANALOG_VALUE_MAX) * info->positionalscale * RELATIVE_STEP + info->minimum);
						if (pos > info->maximum)
							pos = info->maximum;
						info->accum = pos * 100.0 / s;
					}
					else
						info->accum += rawvalue;
					info->lastdigital = 0;
					// a changing absolute input takes the frame: the port's other records wait
					break;
				}
				if (!info->absolute && info->positionalscale == 0)
					info->accum += rawvalue;
			}
			else if (itemclass == ITEM_CLASS_RELATIVE && rawvalue != 0)
			{
				delta = rawvalue;
				info->lastdigital = 0;
			}

			double keyscale = (info->accum >= 0) ? info->keyscalepos : info->keyscaleneg;
			bool keypressed = false;
			if (input_seq_pressed(input_port_seq(in, SEQ_TYPE_DECREMENT)))
			{
				keypressed = true;
				if (in->analog.delta != 0)
					delta -= keyscale * in->analog.delta;
				else if (info->lastdigital != 1)
					delta -= keyscale;
				info->lastdigital = 1;
			}
			if (input_seq_pressed(input_port_seq(in, SEQ_TYPE_INCREMENT)))
			{
				keypressed = true;
				if (in->analog.delta != 0)
					delta += keyscale * in->analog.delta;
				else if (info->lastdigital != 2)
					delta += keyscale;
				info->lastdigital = 2;
			}

			if (in->analog.reset)
				info->accum = 0;
			info->accum += delta;

			if (info->autocenter)
			{
				if (info->lastdigital != 0 && !keypressed)
				{
					double center = double(info->center) * 100.0 / s;
					if (info->accum >= center)
					{
						info->accum -= in->analog.centerdelta * info->keyscalepos;
						if (info->accum < center)
						{
							info->accum = center;
							info->lastdigital = 0;
						}
					}
					else
					{
						info->accum += in->analog.centerdelta * info->keyscaleneg;
						if (info->accum > center)
						{
							info->accum = center;
							info->lastdigital = 0;
						}
					}
				}
			}
			else if (!keypressed)
				info->lastdigital = 0;
		}
}

void input_port_analog_compose(analog_port_info *list, uint32_t *value, uint32_t *mask)
{
	for (analog_port_info *info = list; info != nullptr; info = info->next)
	{
		input_port_entry *in = info->port;
		if (!input_port_condition(in))
			continue;
		double s = sensitivity_of(in);

		double pos = info->accum;
		if (info->interpolate && !in->analog.reset)
			pos = info->previous + cpu_scale_by_frame_elapsed(clamp_int(info->accum - info->previous));
		pos = std::trunc(apply_range(info, pos));

		double q = pos * s / 100.0;
		if (in->analog.reverse)
			q = info->reverse_val - q;
		else if (info->single_scale)
			q += ANALOG_VALUE_MAX;

		int64_t field = (q >= 0) ? int64_t(std::trunc(q * info->scalepos)) : int64_t(std::trunc(q * info->scaleneg));
		uint32_t bits = uint32_t(field + int64_t(in->default_value));
		uint32_t fieldmask = in->mask >> info->shift;
		info->last_field = int32_t(bits & fieldmask);

		if (in->analog.remap_table != nullptr)
			bits = in->analog.remap_table[bits & fieldmask];
		if (in->analog.invert)
			bits = ~bits;

		*mask |= in->mask;
		*value = (*value & ~in->mask) | ((bits << info->shift) & in->mask);
	}
}

int32_t input_port_analog_crosshair(analog_port_info *list, int player, int axis)
{
	for (analog_port_info *info = list; info != nullptr; info = info->next)
		if (info->port->player == player && info->port->analog.crossaxis == axis)
			return info->last_field;
	return 0;
}
