// Vector generator engine, digital vector generator and analog vector generator
// variants.
//
// The engine steps the board's state PROM: each step latches the PROM's output as the
// next state, and a state with bit 3 set runs one of the active variant's eight
// handlers (fetching the next byte or word of the display list first). The machine runs
// in slices of at least 10,000 cycles of its 12,096,000 Hz clock; a halt reached in a
// slice becomes visible to the CPU when the cycles run up to it have passed.
//
// Variants: DVG; A 16-bit display lists with rotation; B windows; C bank-switched list
// ROM, X mirroring and sparkle; D rotation and colour RAM; E 8-bit intensity; F plain.
#include "avgdvg.h"

#include "kivo.h"
#include "state.h"
#include "timer.h"
#include "video/vector.h"

static const char SOURCE_FILE[] = "src/kivo/video/avgdvg";

uint8_t *avgdvg_vectorram;
size_t avgdvg_vectorram_size;
uint16_t *avgdvg_vectorram16;
size_t avgdvg_vectorram16_size;
uint8_t *avgdvg_colorram;
size_t avgdvg_colorram_size;
uint16_t *avgdvg_colorram16;
size_t avgdvg_colorram16_size;

namespace {

constexpr attoseconds_t VG_CYCLE_ATTOS = 82671957671;   // 1 / 12,096,000 s
constexpr int MAXVECT = 10000;
constexpr int VGSLICE = 10000;

struct vg_state
{
	uint16_t pc;
	uint8_t sp;
	uint16_t dvx, dvy;
	uint8_t dvy12;
	uint16_t timer;
	uint16_t stack[4];
	uint16_t data;
	uint8_t state_latch;
	uint8_t int_latch;
	uint8_t scale, bin_scale;
	uint8_t intensity, color;
	uint8_t enspkl, spkl_shift;
	uint8_t map;
	uint16_t hst, lst;
	uint16_t izblank;
	uint8_t op;
	uint8_t halt, sync_halt;
	uint16_t xdac_xor, ydac_xor;
	int32_t xpos, ypos;
	int32_t clipx_min, clipy_min, clipx_max, clipy_max;
};

// One buffered entry: every field 4 bytes, so the buffer saves as 32-bit items.
struct vg_vector
{
	int32_t x, y;
	uint32_t color;
	int32_t intensity;
	int32_t clipx_max, clipy_max;
	int32_t kind;          // 0 point, 1 clip rectangle
};

typedef int (*vg_handler)(vg_state *vg);

struct vg_variant
{
	vg_handler handlers[8];
	uint8_t (*state_address)(const vg_state *vg);
	void (*fetch_data)(vg_state *vg);
	void (*on_go)(vg_state *vg);
	void (*on_reset)(vg_state *vg);
};

enum variant_id { VAR_DVG, VAR_A, VAR_B, VAR_C, VAR_D, VAR_E, VAR_F };

vg_state vgd;
vg_state *const vg = &vgd;
const vg_variant *vgc;

vg_vector vectbuf[MAXVECT];
int32_t nvect;

int xmin, xmax, ymin, ymax;
int32_t xcenter, ycenter;
int flip_x, flip_y;
timer *halt_timer;
timer *run_timer;

attotime vg_cycles(int cycles)
{
	return attotime_mul(attotime{ 0, VG_CYCLE_ATTOS }, uint32_t(cycles));
}

/*--------------------------------------------------------------------------
    buffer
--------------------------------------------------------------------------*/

void vg_add_point_buf(int32_t x, int32_t y, uint32_t color, int intensity)
{
	if (nvect >= MAXVECT)
		return;
	vg_vector &v = vectbuf[nvect++];
	v.x = x;
	v.y = y;
	v.color = color;
	v.intensity = intensity;
	v.kind = 0;
}

void vg_add_clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
	if (nvect >= MAXVECT)
		return;
	vg_vector &v = vectbuf[nvect++];
	v.x = x1;
	v.y = y1;
	v.clipx_max = x2;
	v.clipy_max = y2;
	v.kind = 1;
}

void vg_flush()
{
	for (int i = 0; i < nvect; i++)
	{
		const vg_vector &v = vectbuf[i];
		if (v.kind == 0)
			vector_add_point(v.x, v.y, v.color, v.intensity);
		else
			vector_add_clip(v.x, v.y, v.clipx_max, v.clipy_max);
	}
	nvect = 0;
}

// A saved buffer count that does not fit the buffer is refused: the buffer restarts.
void vg_postload(void *)
{
	if (nvect < 0 || nvect > MAXVECT)
		nvect = 0;
}

/*--------------------------------------------------------------------------
    memories
--------------------------------------------------------------------------*/

uint8_t vectorram_byte(uint32_t offset)
{
	return (avgdvg_vectorram != nullptr && offset < avgdvg_vectorram_size) ? avgdvg_vectorram[offset] : 0;
}

uint8_t colorram_byte(uint32_t offset)
{
	return (avgdvg_colorram != nullptr && offset < avgdvg_colorram_size) ? avgdvg_colorram[offset] : 0;
}

/*--------------------------------------------------------------------------
    digital vector generator
--------------------------------------------------------------------------*/

bool dvg_onscreen(int32_t pos) { return (pos & 0x400) == 0; }

void dvg_add_point(int32_t x, int32_t y, int intensity)
{
	vg_add_point_buf((xmin + x - 512) * 65536, (ymin - y + 512) * 65536, 0xffffff, intensity);
}

uint8_t dvg_state_address(const vg_state *vg)
{
	uint8_t addr = uint8_t(((~vg->state_latch >> 4) & 1) << 7);
	if (vg->op & 8)
		addr |= uint8_t((vg->op & 7) << 4);
	return uint8_t(addr | (vg->state_latch & 0xf));
}

void dvg_data(vg_state *vg)
{
	vg->data = vectorram_byte((uint32_t(vg->pc) << 1) + (vg->state_latch & 1));
}

int dvg_push(vg_state *vg)
{
	if (!(vg->op & 1))
	{
		vg->sp = (vg->sp + 1) & 0xf;
		vg->stack[vg->sp & 3] = vg->pc;
	}
	return 0;
}

int dvg_pop(vg_state *vg)
{
	if (vg->op & 1)
	{
		vg->pc = vg->stack[vg->sp & 3];
		vg->sp = (vg->sp - 1) & 0xf;
	}
	else
		vg->pc = vg->dvy;
	return 0;
}

// One step of the beam along an axis: crossing the screen edge ends or starts a
// visible segment.
void dvg_step(int32_t *pos, int32_t other, int d, int intensity, bool x_axis)
{
	const int32_t next = *pos + d;
	if (dvg_onscreen(other) && ((next ^ *pos) & 0x400))
	{
		if (dvg_onscreen(*pos))
		{
			if (x_axis) dvg_add_point(*pos, other, intensity);
			else dvg_add_point(other, *pos, intensity);
		}
		else
		{
			if (x_axis) dvg_add_point(next & 0xfff, other, 0);
			else dvg_add_point(other, next & 0xfff, 0);
		}
	}
	*pos = next & 0xfff;
}

int dvg_draw(vg_state *vg)
{
	int scale;
	if (vg->op == 0xf)
	{
		const int k = ((vg->dvy >> 11) & 1) + ((vg->dvx & 0x800) ? 4 : 2);
		scale = (vg->scale + k) & 0xf;
		vg->dvx &= 0xf00;
		vg->dvy &= 0xf00;
	}
	else
		scale = (vg->scale + vg->op) & 0xf;

	const int count = (2 << scale) & 0x7ff;
	const int dx = (vg->dvx & 0x400) ? -1 : 1;
	const int dy = (vg->dvy & 0x400) ? -1 : 1;
	const int mx = (vg->dvx << 2) & 0xffc;
	const int my = (vg->dvy << 2) & 0xffc;
	const int intensity = vg->intensity * 16;

	int c = 0;
	for (int i = 0; i < count; i++)
	{
		if (c != 0xfff)
		{
			const int bit = 11 - __builtin_ctz(~c);
			if ((mx >> bit) & 1)
				dvg_step(&vg->xpos, vg->ypos, dx, intensity, true);
			if ((my >> bit) & 1)
				dvg_step(&vg->ypos, vg->xpos, dy, intensity, false);
		}
		c = (c + 1) & 0xfff;
	}
	if (dvg_onscreen(vg->xpos) && dvg_onscreen(vg->ypos))
		dvg_add_point(vg->xpos, vg->ypos, intensity);
	return 8 * count;
}

int dvg_haltstrobe(vg_state *vg)
{
	vg->halt = vg->op & 1;
	if (!(vg->op & 1))
	{
		vg->xpos = vg->dvx & 0xfff;
		vg->ypos = vg->dvy & 0xfff;
		if (dvg_onscreen(vg->xpos) && dvg_onscreen(vg->ypos))
			dvg_add_point(vg->xpos, vg->ypos, 0);
	}
	return 0;
}

int dvg_latch0(vg_state *vg)
{
	vg->dvy &= 0xf00;
	if (vg->op == 0xf)
	{
		vg->intensity = uint8_t(vg->data >> 4);
		vg->dvx = uint16_t((vg->dvx & 0xff) | ((vg->data & 0xf) << 8));
	}
	else
		vg->dvy = uint16_t(vg->dvy | (vg->data & 0xff));
	vg->pc++;
	return 0;
}

int dvg_latch1(vg_state *vg)
{
	vg->op = uint8_t((vg->data >> 4) & 0xf);
	vg->dvy = uint16_t((vg->dvy & 0xff) | ((vg->data & 0xf) << 8));
	if (vg->op == 0xf)
	{
		vg->dvy = uint16_t((vg->data & 0xf) << 8);
		vg->dvx &= 0xf00;
	}
	return 0;
}

int dvg_latch2(vg_state *vg)
{
	vg->dvx &= 0xf00;
	if (vg->op != 0xf)
		vg->dvx = uint16_t(vg->dvx | (vg->data & 0xff));
	if ((vg->op & 0xa) == 0xa)
		vg->scale = vg->intensity;
	vg->pc++;
	return 0;
}

int dvg_latch3(vg_state *vg)
{
	vg->intensity = uint8_t((vg->data >> 4) & 0xf);
	vg->dvx = uint16_t((vg->dvx & 0xff) | ((vg->data & 0xf) << 8));
	return 0;
}

void dvg_go(vg_state *vg)
{
	vg->op = 0;
	vg->dvy = 0;
}

void dvg_reset(vg_state *vg)
{
	vg->op = 0;
	vg->state_latch = 0;
	vg->dvy = 0;
}

/*--------------------------------------------------------------------------
    analog vector generator: shared parts
--------------------------------------------------------------------------*/

uint8_t avg_state_address(const vg_state *vg)
{
	return uint8_t((((~vg->state_latch >> 4) & 1) << 7) | ((vg->op & 7) << 4) | (vg->state_latch & 0xf));
}

void avg_data_xor1(vg_state *vg) { vg->data = vectorram_byte(vg->pc ^ 1u); }
void avg_data_plain(vg_state *vg) { vg->data = vectorram_byte(vg->pc); }

void avg_data_word(vg_state *vg)
{
	const uint32_t index = (vg->pc & 0xfffe) >> 1;
	vg->data = (avgdvg_vectorram16 != nullptr && index * 2 + 1 < avgdvg_vectorram16_size) ? avgdvg_vectorram16[index] : 0;
}

// Above 0x2000 the list comes from the banked ROM of region "cpu1".
void avg_data_banked(vg_state *vg)
{
	if (vg->pc & 0x2000)
	{
		const uint32_t offset = 0x18000 + ((uint32_t(vg->map) << 13) | ((vg->pc ^ 1u) & 0x1fff));
		const uint8_t *rom = memory_region_base(REGION_CPU1);
		vg->data = (rom != nullptr && offset < memory_region_length(REGION_CPU1)) ? rom[offset] : 0;
	}
	else
		vg->data = vectorram_byte(vg->pc ^ 1u);
}

int avg_latch0(vg_state *vg)
{
	vg->dvy = uint16_t((vg->dvy & 0x1f00) | (vg->data & 0xff));
	vg->pc++;
	return 0;
}

int avg_latch1(vg_state *vg)
{
	vg->dvy12 = (vg->data >> 4) & 1;
	vg->op = uint8_t((vg->data >> 5) & 7);
	vg->int_latch = 0;
	vg->dvy = uint16_t((vg->data & 0x1f) << 8);
	vg->dvx = 0;
	vg->pc++;
	return 0;
}

int avg_latch2(vg_state *vg)
{
	vg->dvx = uint16_t((vg->dvx & 0x1f00) | (vg->data & 0xff));
	vg->pc++;
	return 0;
}

int avg_latch3(vg_state *vg)
{
	vg->int_latch = uint8_t((vg->data >> 4) & 0xf);
	vg->dvx = uint16_t(((vg->data & 0x1f) << 8) | (vg->dvx & 0xff));
	vg->pc++;
	return 0;
}

int bzone_latch1(vg_state *vg)
{
	if (vg->hst == 0)
	{
		vg->clipx_max = vg->xpos;
		vg->clipy_min = vg->ypos;
	}
	if (vg->lst == 0)
	{
		vg->clipx_min = vg->xpos;
		vg->clipy_max = vg->ypos;
	}
	if (vg->hst == 0 || vg->lst == 0)
		vg_add_clip(vg->clipx_min, vg->clipy_min, vg->clipx_max, vg->clipy_max);
	vg->hst = vg->lst = 1;
	return avg_latch1(vg);
}

int mhavoc_latch1(vg_state *vg)
{
	if (vg->lst == 0)
		vg_add_clip(0, vg->ypos, xmax * 65536, ymax * 65536);
	vg->lst = 1;
	return avg_latch1(vg);
}

// Variant A: one 16-bit word per two handlers.
int quantum_skip(vg_state *vg)
{
	vg->pc++;
	return 0;
}

int quantum_latch1(vg_state *vg)
{
	vg->dvy12 = (vg->data >> 12) & 1;
	vg->dvy = vg->data & 0x1fff;
	vg->op = uint8_t((vg->data >> 13) & 7);
	vg->int_latch = 0;
	vg->dvx = 0;
	vg->pc++;
	return 0;
}

int quantum_latch3(vg_state *vg)
{
	vg->int_latch = uint8_t((vg->data >> 12) & 0xf);
	vg->dvx = vg->data & 0xfff;
	vg->pc++;
	return 0;
}

// The timer shift of the normalise and scale steps.
template<int V> void timer_shift(vg_state *vg)
{
	if (V == VAR_A)
		vg->timer = uint16_t((vg->timer >> 1) | 0x2000);
	else
		vg->timer = uint16_t((vg->timer >> 1) | 0x4000 | (((vg->op >> 1) & 1) << 7));
}

template<int V> int avg_strobe0(vg_state *vg)
{
	if (vg->op & 1)
	{
		vg->stack[vg->sp & 3] = vg->pc;
		return 0;
	}
	// a value is normalised when its two top bits differ
	const int top = (V == VAR_A) ? 11 : 12;
	auto normalised = [top](uint16_t v) { return ((v >> top) ^ (v >> (top - 1))) & 1; };
	if (!normalised(vg->dvy) && !normalised(vg->dvx))
		for (int i = 0; i < 16; i++)
		{
			if (V == VAR_A)
			{
				vg->dvy = uint16_t((vg->dvy << 1) & 0xfff);
				vg->dvx = uint16_t((vg->dvx << 1) & 0xffe);
			}
			else
			{
				vg->dvy = uint16_t((vg->dvy & 0x1000) | ((vg->dvy << 1) & 0x1fff));
				vg->dvx = uint16_t((vg->dvx & 0x1000) | ((vg->dvx << 1) & 0x1ffe));
			}
			timer_shift<V>(vg);
			if (normalised(vg->dvy) || normalised(vg->dvx))
				break;
		}
	if (V != VAR_A && (vg->op & 2))
		vg->timer &= 0xff;
	return 0;
}

template<int V> int avg_strobe1(vg_state *vg)
{
	if (!(vg->op & 4))
	{
		for (int i = vg->bin_scale; i > 0; i--)
			timer_shift<V>(vg);
		if (V != VAR_A && (vg->op & 2))
			vg->timer &= 0xff;
	}
	else
		vg->sp = (vg->op & 2) ? ((vg->sp - 1) & 0xf) : ((vg->sp + 1) & 0xf);
	return 0;
}

template<int V> void avg_status(vg_state *vg)
{
	const uint16_t dvy = vg->dvy;
	switch (V)
	{
		case VAR_A:
			if (dvy & 0x800)
			{
				vg->color = dvy & 0xf;
				vg->intensity = (dvy >> 4) & 0xf;
			}
			break;
		case VAR_B:
			vg->intensity = (dvy >> 4) & 0xf;
			if (!(dvy & 0x400))
			{
				vg->izblank = dvy & 0x100;
				vg->hst = (dvy & 0x200) ^ 0x200;
				vg->lst = dvy & 0x200;
			}
			break;
		case VAR_C:
			vg->color = dvy & 0xf;
			vg->intensity = (dvy >> 4) & 0xf;
			vg->map = (dvy >> 8) & 3;
			if (dvy & 0x800)
			{
				vg->enspkl = 1;
				vg->spkl_shift = uint8_t(((dvy >> 3) & 1) | ((dvy >> 1) & 2) | ((dvy << 1) & 4) | ((dvy << 2) & 8) |
				                         ((machine_random(current_machine) & 7) << 4));
			}
			else
				vg->enspkl = 0;
			vg->xdac_xor = (dvy & 0x400) ? 0x1ff : 0x200;
			break;
		case VAR_D:
			if (dvy & 0x800)
				vg->color = dvy & 0xf;
			else
				vg->intensity = (dvy >> 4) & 0xf;
			break;
		case VAR_E:
			vg->intensity = dvy & 0xff;
			vg->color = (dvy >> 8) & 0xf;
			break;
		default:
			vg->color = dvy & 7;
			vg->intensity = (dvy >> 4) & 0xf;
			break;
	}
}

template<int V> int avg_strobe2(vg_state *vg)
{
	if (vg->op & 4)
	{
		if (vg->op & 1)
		{
			vg->pc = uint16_t(vg->dvy << 1);
			// a list that loops back to its start without halting still shows frames
			if (vg->pc == 0)
			{
				vector_clear_list();
				vg_flush();
			}
		}
		else
			vg->pc = vg->stack[vg->sp & 3];
	}
	else if (vg->dvy12)
	{
		vg->scale = vg->dvy & 0xff;
		vg->bin_scale = (vg->dvy >> 8) & 7;
		if (V == VAR_C && (vg->dvy & 0x800))
			vg->lst = 0;
	}
	else
		avg_status<V>(vg);
	return 0;
}

template<int V> int avg_intensity(const vg_state *vg)
{
	if (V == VAR_A)
		return (vg->int_latch == 2) ? vg->intensity * 16 : vg->int_latch * 16;
	if (V == VAR_E)
		return ((vg->int_latch >> 1) * vg->intensity) >> 3;
	return ((vg->int_latch >> 1) == 1) ? vg->intensity * 16 : ((vg->int_latch << 4) & 0xe0);
}

uint32_t mhavoc_color(uint8_t c)
{
	const uint32_t r = ((c & 8) ? 0 : 0xcb) + ((c & 4) ? 0 : 0x34);
	const uint32_t g = (c & 2) ? 0 : 0xcb;
	const uint32_t b = (c & 1) ? 0 : 0xcb;
	return (r << 16) | (g << 8) | b;
}

template<int V> uint32_t avg_color(const vg_state *vg)
{
	switch (V)
	{
		case VAR_E:
		case VAR_F:
			return ((vg->color & 4) ? 0xff0000u : 0) | ((vg->color & 2) ? 0x00ff00u : 0) | ((vg->color & 1) ? 0x0000ffu : 0);
		case VAR_B:
			return 0xffffff;
		case VAR_D:
		{
			const uint8_t c = colorram_byte(vg->color);
			const uint32_t r = ((c & 2) ? 0 : 0xf3) + ((c & 1) ? 0 : 0x0c);
			return (r << 16) | (uint32_t((c & 8) ? 0 : 0xf3) << 8) | uint32_t((c & 4) ? 0 : 0xf3);
		}
		case VAR_C:
			return mhavoc_color(colorram_byte(vg->color));
		default:
		{
			const uint16_t c = (avgdvg_colorram16 != nullptr && size_t(vg->color) * 2 + 1 < avgdvg_colorram16_size) ? avgdvg_colorram16[vg->color] : 0;
			const uint32_t g = ((c & 2) ? 0 : 0xaa) + ((c & 1) ? 0 : 0x54);
			return (uint32_t((c & 8) ? 0 : 0xce) << 16) | (g << 8) | uint32_t((c & 4) ? 0 : 0xce);
		}
	}
}

// Variants A and D mirror the point about the centre and exchange the axes; the beam
// position itself stays as it is.
template<int V> void avg_add_point(int32_t x, int32_t y, uint32_t color, int intensity)
{
	if (V == VAR_A || V == VAR_D)
	{
		if (flip_x)
			x = 2 * xcenter - x;
		if (flip_y)
			y = 2 * ycenter - y;
		vg_add_point_buf(y - ycenter + xcenter, x - xcenter + ycenter, color, intensity);
	}
	else
		vg_add_point_buf(x, y, color, intensity);
}

// Position change of a draw: 32-bit products that wrap, shifted arithmetically.
int32_t deflection(int cycles, int d, int scale)
{
	const uint32_t product = uint32_t(cycles) * uint32_t(d) * uint32_t(255 - scale);
	return int32_t(product) >> 4;
}

void mhavoc_sparkle(vg_state *vg, int cycles, int dx, int dy)
{
	const int dots = cycles / 8;
	const int32_t xd = (dx * (255 - vg->scale)) / 2;
	const int32_t yd = (dy * (255 - vg->scale)) / 2;
	for (int i = 0; i < dots; i++)
	{
		vg->xpos = int32_t(uint32_t(vg->xpos) + uint32_t(xd));
		vg->ypos = int32_t(uint32_t(vg->ypos) - uint32_t(yd));
		const uint8_t s = vg->spkl_shift;
		const int index = 15 + (((s & 1) << 3) | (s & 4) | ((s >> 3) & 2) | ((s >> 6) & 1));
		vg_add_point_buf(vg->xpos, vg->ypos, mhavoc_color(colorram_byte(uint32_t(index))), avg_intensity<VAR_C>(vg));
		vg->spkl_shift = uint8_t(((s << 1) & 0xfe) | (((s >> 6) ^ (s >> 5) ^ 1) & 1));
		if ((vg->spkl_shift & 0x7f) == 0x7f)
			vg->spkl_shift = 0;
	}
}

template<int V> int avg_strobe3(vg_state *vg)
{
	vg->halt = vg->op & 1;
	int cycles = 0;
	if (!(vg->op & 5))
	{
		int dx, dy;
		if (V == VAR_A)
		{
			cycles = 0x4000 - vg->timer;
			dx = (((vg->dvx >> 2) & 0x3ff) ^ vg->xdac_xor) - 0x200;
			dy = (((vg->dvy >> 2) & 0x3ff) ^ vg->ydac_xor) - 0x200;
		}
		else
		{
			cycles = (vg->op & 2) ? 0x100 - (vg->timer & 0xff) : 0x8000 - vg->timer;
			dx = ((vg->dvx >> 3) ^ vg->xdac_xor) - 0x200;
			dy = ((vg->dvy >> 3) ^ vg->ydac_xor) - 0x200;
		}
		vg->timer = 0;
		if (V == VAR_C && vg->enspkl)
			mhavoc_sparkle(vg, cycles, dx, dy);
		else
		{
			vg->xpos = int32_t(uint32_t(vg->xpos) + uint32_t(deflection(cycles, dx, vg->scale)));
			vg->ypos = int32_t(uint32_t(vg->ypos) - uint32_t(deflection(cycles, dy, vg->scale)));
			avg_add_point<V>(vg->xpos, vg->ypos, avg_color<V>(vg), avg_intensity<V>(vg));
		}
	}
	if (vg->op & 4)
	{
		cycles = ((V == VAR_A) ? 0x4000 : 0x8000) - vg->timer;
		vg->timer = 0;
		vg->xpos = xcenter;
		vg->ypos = ycenter;
		avg_add_point<V>(vg->xpos, vg->ypos, 0, 0);
	}
	return cycles;
}

void avg_go(vg_state *vg)
{
	vg->pc = 0;
	vg->sp = 0;
}

void avg_reset(vg_state *vg)
{
	vg->color = 0;
	vg->state_latch = 0;
	vg->bin_scale = 0;
	vg->scale = 0;
}

void mhavoc_reset(vg_state *vg)
{
	avg_reset(vg);
	vg->enspkl = 0;
}

template<int V> constexpr vg_variant avg_variant(vg_handler latch1, void (*fetch)(vg_state *), void (*reset)(vg_state *))
{
	return vg_variant{ { avg_latch0, latch1, avg_latch2, avg_latch3, avg_strobe0<V>, avg_strobe1<V>, avg_strobe2<V>, avg_strobe3<V> },
	                   avg_state_address, fetch, avg_go, reset };
}

const vg_variant variants[] =
{
	{ { dvg_push, dvg_pop, dvg_draw, dvg_haltstrobe, dvg_latch0, dvg_latch1, dvg_latch2, dvg_latch3 },
	  dvg_state_address, dvg_data, dvg_go, dvg_reset },
	{ { quantum_skip, quantum_latch1, quantum_skip, quantum_latch3, avg_strobe0<VAR_A>, avg_strobe1<VAR_A>, avg_strobe2<VAR_A>, avg_strobe3<VAR_A> },
	  avg_state_address, avg_data_word, avg_go, avg_reset },
	avg_variant<VAR_B>(bzone_latch1, avg_data_xor1, avg_reset),
	avg_variant<VAR_C>(mhavoc_latch1, avg_data_banked, mhavoc_reset),
	avg_variant<VAR_D>(avg_latch1, avg_data_xor1, avg_reset),
	avg_variant<VAR_E>(avg_latch1, avg_data_plain, avg_reset),
	avg_variant<VAR_F>(avg_latch1, avg_data_xor1, avg_reset),
};

/*--------------------------------------------------------------------------
    engine
--------------------------------------------------------------------------*/

void vg_set_halt_callback(running_machine *, void *, int32_t param)
{
	vg->halt = uint8_t(param);
	vg->sync_halt = uint8_t(param);
}

void run_state_machine(running_machine *, void *, int32_t)
{
	const uint8_t *prom = memory_region_base(REGION_USER1);
	const uint32_t prom_length = (prom != nullptr) ? memory_region_length(REGION_USER1) : 0;
	int cycles = 0;
	while (cycles < VGSLICE)
	{
		const uint8_t address = vgc->state_address(vg);
		const uint8_t next = (address < prom_length) ? prom[address] : 0;
		vg->state_latch = uint8_t((vg->state_latch & 0x10) | (next & 0xf));
		if (vg->state_latch & 8)
		{
			vgc->fetch_data(vg);
			cycles += vgc->handlers[vg->state_latch & 7](vg);
		}
		// halt has just been set: the CPU sees it once the cycles so far have passed
		if (vg->halt && !(vg->state_latch & 0x10))
			timer_adjust(halt_timer, vg_cycles(cycles), 1, ATTOTIME_ZERO);
		cycles += 8;
		vg->state_latch = uint8_t((vg->halt << 4) | (vg->state_latch & 0xf));
	}
	timer_adjust(run_timer, vg_cycles(cycles), 0, ATTOTIME_ZERO);
}

void vg_exit(running_machine *)
{
	halt_timer = nullptr;
	run_timer = nullptr;
	vgc = nullptr;
	nvect = 0;
}

void register_state()
{
	const char *m = "AVG";
	state_save_register_memory(m, 0, "vg->pc", &vg->pc, 2, 1);
	state_save_register_memory(m, 0, "vg->sp", &vg->sp, 1, 1);
	state_save_register_memory(m, 0, "vg->dvx", &vg->dvx, 2, 1);
	state_save_register_memory(m, 0, "vg->dvy", &vg->dvy, 2, 1);
	state_save_register_memory(m, 0, "vg->dvy12", &vg->dvy12, 1, 1);
	state_save_register_memory(m, 0, "vg->timer", &vg->timer, 2, 1);
	state_save_register_memory(m, 0, "vg->stack", vg->stack, 2, 4);
	state_save_register_memory(m, 0, "vg->data", &vg->data, 2, 1);
	state_save_register_memory(m, 0, "vg->state_latch", &vg->state_latch, 1, 1);
	state_save_register_memory(m, 0, "vg->int_latch", &vg->int_latch, 1, 1);
	state_save_register_memory(m, 0, "vg->scale", &vg->scale, 1, 1);
	state_save_register_memory(m, 0, "vg->bin_scale", &vg->bin_scale, 1, 1);
	state_save_register_memory(m, 0, "vg->intensity", &vg->intensity, 1, 1);
	state_save_register_memory(m, 0, "vg->color", &vg->color, 1, 1);
	state_save_register_memory(m, 0, "vg->enspkl", &vg->enspkl, 1, 1);
	state_save_register_memory(m, 0, "vg->spkl_shift", &vg->spkl_shift, 1, 1);
	state_save_register_memory(m, 0, "vg->map", &vg->map, 1, 1);
	state_save_register_memory(m, 0, "vg->hst", &vg->hst, 2, 1);
	state_save_register_memory(m, 0, "vg->lst", &vg->lst, 2, 1);
	state_save_register_memory(m, 0, "vg->izblank", &vg->izblank, 2, 1);
	state_save_register_memory(m, 0, "vg->op", &vg->op, 1, 1);
	state_save_register_memory(m, 0, "vg->halt", &vg->halt, 1, 1);
	state_save_register_memory(m, 0, "vg->sync_halt", &vg->sync_halt, 1, 1);
	state_save_register_memory(m, 0, "vg->xdac_xor", &vg->xdac_xor, 2, 1);
	state_save_register_memory(m, 0, "vg->ydac_xor", &vg->ydac_xor, 2, 1);
	state_save_register_memory(m, 0, "vg->xpos", &vg->xpos, 4, 1);
	state_save_register_memory(m, 0, "vg->ypos", &vg->ypos, 4, 1);
	state_save_register_memory(m, 0, "vg->clipx_min", &vg->clipx_min, 4, 1);
	state_save_register_memory(m, 0, "vg->clipy_min", &vg->clipy_min, 4, 1);
	state_save_register_memory(m, 0, "vg->clipx_max", &vg->clipx_max, 4, 1);
	state_save_register_memory(m, 0, "vg->clipy_max", &vg->clipy_max, 4, 1);
	// the points drawn since the last GO, so that a list saved half-way ends the same
	state_save_register_memory(m, 0, "vectbuf", vectbuf, 4, uint32_t(sizeof(vectbuf) / 4));
	state_save_register_memory(m, 0, "nvect", &nvect, 4, 1);
	state_save_register_postload_ptr(vg_postload, nullptr);
}

void vg_start(running_machine *machine, int variant)
{
	add_exit_callback(machine, vg_exit);
	vgc = &variants[variant];
	vgd = vg_state{};
	nvect = 0;
	const rectangle &vis = machine->screens[0].visarea;
	xmin = vis.min_x;
	xmax = vis.max_x;
	ymin = vis.min_y;
	ymax = vis.max_y;
	xcenter = ((xmax - xmin) / 2) * 65536;
	ycenter = ((ymax - ymin) / 2) * 65536;
	flip_x = flip_y = 0;
	halt_timer = timer_alloc(vg_set_halt_callback, nullptr, SOURCE_FILE, __LINE__, "vg_set_halt_callback");
	run_timer = timer_alloc(run_state_machine, nullptr, SOURCE_FILE, __LINE__, "run_state_machine");
	vg->xdac_xor = 0x200;
	vg->ydac_xor = 0x200;
	register_state();
	video_start_vector(machine);
}

} // namespace

void video_start_dvg(running_machine *machine) { vg_start(machine, VAR_DVG); }
void video_start_avg(running_machine *machine) { vg_start(machine, VAR_F); }
void video_start_avg_starwars(running_machine *machine) { vg_start(machine, VAR_E); }
void video_start_avg_tempest(running_machine *machine) { vg_start(machine, VAR_D); }
void video_start_avg_mhavoc(running_machine *machine) { vg_start(machine, VAR_C); }
void video_start_avg_bzone(running_machine *machine) { vg_start(machine, VAR_B); }
void video_start_avg_quantum(running_machine *machine) { vg_start(machine, VAR_A); }

WRITE8_HANDLER(avgdvg_go_w)
{
	(void)offset;
	(void)data;
	if (vgc == nullptr)
		return;
	// a frame that ended with a halt starts a new picture
	if (vg->sync_halt && nvect > 10)
		vector_clear_list();
	vg_flush();
	vgc->on_go(vg);
	vg->sync_halt = 0;
	vg->halt = 0;
	timer_adjust(run_timer, ATTOTIME_ZERO, 0, ATTOTIME_ZERO);
}

WRITE16_HANDLER(avgdvg_go_word_w)
{
	(void)mem_mask;
	avgdvg_go_w(offset, uint8_t(data & 0xff));
}

WRITE8_HANDLER(avgdvg_reset_w)
{
	(void)offset;
	(void)data;
	if (vgc == nullptr)
		return;
	vgc->on_reset(vg);
	vg->sync_halt = 1;
	vg->halt = 1;
}

WRITE16_HANDLER(avgdvg_reset_word_w)
{
	(void)mem_mask;
	avgdvg_reset_w(offset, uint8_t(data & 0xff));
}

int avgdvg_halted() { return vg->sync_halt; }
void avg_set_flip_x(int flip) { flip_x = flip; }
void avg_set_flip_y(int flip) { flip_y = flip; }
