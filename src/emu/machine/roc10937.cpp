// ROC10937: 6-bit character codes become segment patterns and an ASCII shadow; the point
// and comma attach to the character written last. The outputs take the patterns
// remapped to the layouts' segment order, dimmed in 32 brightness steps.
#include "roc10937.h"

#include <cstring>

#include "kivo.h"
#include "output.h"

namespace {

constexpr int DIGITS = 16;
constexpr uint32_t SEG_POINT = 0x20000;
constexpr uint32_t SEG_COMMA = 0x60000;

struct roc10937_display
{
	uint8_t type;
	uint8_t reversed;
	uint8_t changed;
	uint8_t window_start;
	uint8_t window_end;
	uint8_t window_size;
	int8_t cursor_pos;
	int8_t pcursor_pos;
	uint16_t brightness;
	char string[DIGITS + 1];
	uint32_t segments[DIGITS];
	uint32_t outputs[DIGITS];
	uint8_t count;
	uint8_t data;
};

roc10937_display displays[ROC10937_MAX_DISPLAYS];

const uint16_t charset[64] =
{
	0x507f, 0x44cf, 0x153f, 0x00f3, 0x113f, 0x40f3, 0x40c3, 0x04fb,
	0x44cc, 0x1133, 0x007c, 0x4ac0, 0x00f0, 0x82cc, 0x88cc, 0x00ff,
	0x44c7, 0x08ff, 0x4cc7, 0x44bb, 0x1103, 0x00fc, 0x22c0, 0x28cc,
	0xaa00, 0x9200, 0x2233, 0x00e1, 0x8800, 0x001e, 0x2800, 0x0030,
	0x0000, 0x8121, 0x0180, 0x553c, 0x55bb, 0x7799, 0xc979, 0x0200,
	0x0a00, 0xa050, 0xff00, 0x5500, 0x0000, 0x4400, 0x0000, 0x2200,
	0x22ff, 0x1100, 0x4477, 0x443f, 0x448c, 0x44bb, 0x44fb, 0x000e,
	0x44ff, 0x44bf, 0x0021, 0x2001, 0x2430, 0x4430, 0x8830, 0x1407
};

const char ascii[65] =
	"@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
	" ?\"#$%%'()*+---/0123456789&%<=>?";

// Segment bit -> output bit, for the segment bits above 7 that reach the outputs.
const int8_t remap_high[10] = { 10, 14, 9, 15, 11, 12, 8, 13, 16, 17 };    // segment bits 8-17

uint32_t remap(uint32_t segments)
{
	uint32_t out = segments & 0xff;
	for (int bit = 8; bit <= 17; bit++)
		if (segments & (1u << bit))
			out |= 1u << remap_high[bit - 8];
	return out;
}

// Display numbers outside 0-2 wrap into them.
roc10937_display *display(int id)
{
	return &displays[unsigned(id) % ROC10937_MAX_DISPLAYS];
}

} // namespace

void roc10937_init(int id, int type, int reversed)
{
	if (id < 0 || id >= ROC10937_MAX_DISPLAYS)
		fatalerror("Fatal error: %s (%s:%d)", "roc10937_init called on an invalid display ID!", "src/emu/machine/roc10937", __LINE__);
	roc10937_display *d = &displays[id];
	memset(d, 0, sizeof(*d));
	d->type = uint8_t(type);
	d->reversed = uint8_t(reversed);
	roc10937_reset(id);
}

void roc10937_reset(int id)
{
	roc10937_display *d = display(id);
	d->window_end = DIGITS - 1;
	d->window_size = uint8_t(DIGITS - d->window_start);
	memset(d->string, ' ', DIGITS);
	d->string[DIGITS] = 0;
	d->brightness = 31;
	d->changed |= 1;
	d->count = 0;
}

int roc10937_write_byte(int id, int data)
{
	roc10937_display *d = display(id);
	if (data & 0x80)
	{
		if ((data & 0xf0) == 0xa0)
		{
			d->pcursor_pos = int8_t(((data & 0x0f) + 1) & 0x0f);
			return 0;
		}
		if ((data & 0xf0) == 0xc0)
		{
			d->window_size = (data & 7) == 0 ? DIGITS : uint8_t((data & 7) + 8);
			d->window_start = 0;
			d->window_end = uint8_t(d->window_size - 1);
			return 0;
		}
		if ((data & 0xe0) == 0xe0)
		{
			d->brightness = uint16_t((data & 0x0f) * 2);
			return 1;
		}
		return 0;
	}

	const int code = data & 0x3f;
	if (code == 0x2c)
		d->segments[d->cursor_pos] |= SEG_COMMA;
	else if (code == 0x2e)
		d->segments[d->cursor_pos] |= SEG_POINT;
	else
	{
		d->cursor_pos = d->pcursor_pos;
		d->segments[d->cursor_pos] = charset[code];
		d->string[d->cursor_pos] = ascii[code];
		d->pcursor_pos++;
		if (d->pcursor_pos > d->window_end)
			d->pcursor_pos = 0;
	}
	return 1;
}

void roc10937_shift_data(int id, int bit)
{
	roc10937_display *d = display(id);
	d->data = uint8_t((d->data << 1) | (bit ? 0 : 1));
	if (++d->count == 8)
	{
		if (roc10937_write_byte(id, d->data))
			d->changed |= 1;
		d->data = 0;
		d->count = 0;
	}
}

void roc10937_update_outputs(int id)
{
	roc10937_display *d = display(id);
	const int index = int(d - displays);
	for (int i = 0; i < DIGITS; i++)
		d->outputs[i] = remap(d->reversed ? d->segments[i] : d->segments[DIGITS - 1 - i]);
	// the brightness steps: dark until the step reaches the brightness, lit from there on
	for (int step = 0; step < 32; step++)
		for (int i = 0; i < DIGITS; i++)
			output_set_indexed_value("vfd", index * DIGITS + i, step >= d->brightness ? int32_t(d->outputs[i]) : 0);
}

uint32_t *roc10937_get_segments(int id)
{
	return display(id)->segments;
}

uint32_t *roc10937_get_outputs(int id)
{
	return display(id)->outputs;
}

char *roc10937_get_string(int id)
{
	return display(id)->string;
}
