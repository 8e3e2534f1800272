// V9938 / V9958: state, ports, the register writer, status reads, the per-scan-line
// work with its interrupts, the palettes and save states.
#include "v9938.h"

#include <cstring>
#include <vector>

#include "cpuexec.h"
#include "cpuintrf.h"
#include "emupal.h"
#include "kivo.h"
#include "machine/chiputil.h"
#include "restrack.h"
#include "state.h"
#include "utilpal.h"
#include "video.h"
#include "video/generic.h"
#include "v9938priv.h"

static const char SOURCE_FILE[] = "src/emu/video/v9938";

namespace {

v9938_state chips[V9938_MAX_CHIPS];
// The run's YJK pen table: built by the palette init, which runs before the chips start.
uint16_t *yjk_table;

// The records hold the run's memory: they are cleared when the run ends, so that a
// later run never reaches it.
void clear_at_exit(running_machine *machine)
{
	(void)machine;
	for (v9938_state &s : chips)
	{
		s.vram = nullptr;
		s.vram_exp = nullptr;
		s.yjk_pens = nullptr;
		s.target = nullptr;
		s.machine = nullptr;
		s.machine_pens = nullptr;
		s.command_step = nullptr;
	}
	yjk_table = nullptr;
}

const uint8_t register_masks[28] = {
	0x7e, 0x7b, 0x7f, 0xff, 0x3f, 0xff, 0x3f, 0xff,
	0xfb, 0xbf, 0x07, 0x03, 0xff, 0xff, 0x07, 0x0f,
	0x0f, 0xbf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
	0x00, 0x7f, 0x3f, 0x07
};

// Default palette after reset, (R, G, B) of 3 bits each.
const uint8_t default_palette[16][3] = {
	{ 0, 0, 0 }, { 0, 0, 0 }, { 1, 6, 1 }, { 3, 7, 3 }, { 1, 1, 7 }, { 2, 3, 7 }, { 5, 1, 1 }, { 2, 6, 7 },
	{ 7, 1, 1 }, { 7, 3, 3 }, { 6, 6, 1 }, { 6, 6, 4 }, { 1, 4, 1 }, { 6, 2, 5 }, { 5, 5, 5 }, { 7, 7, 7 }
};

v9938_state *chip(int which)
{
	return &chips[(which >= 0 && which < V9938_MAX_CHIPS) ? which : 0];
}

// The record is usable once init gave it its memory.
v9938_state *ready_chip(int which)
{
	v9938_state *s = chip(which);
	return (s->vram != nullptr) ? s : nullptr;
}

void build_g7_pens(v9938_state *s)
{
	static const uint16_t blue3[4] = { 0, 2, 4, 7 };
	for (int v = 0; v < 256; v++)
	{
		const int g = (v >> 5) & 7, r = (v >> 2) & 7;
		s->g7_pens[v] = uint16_t((r << 6) | (g << 3) | blue3[v & 3]);
	}
}

int find_mode(const v9938_state *s)
{
	const uint8_t r0 = s->control_regs[0], r1 = s->control_regs[1];
	const int m = ((r1 >> 3) & 1) | (((r1 >> 4) & 1) << 1) | (((r0 >> 1) & 1) << 2) | (((r0 >> 2) & 1) << 3) | (((r0 >> 3) & 1) << 4);
	for (int i = 0; i < V9938_MODE_UNKNOWN; i++)
		if (v9938_modes[i].code == m)
			return i;
	return V9938_MODE_UNKNOWN;
}

// offset_x, offset_y and visible_y from R#9 and R#18.
void set_offsets(v9938_state *s)
{
	const int h = int(int8_t(uint8_t(s->control_regs[18] << 4))) >> 4;
	const int v = int(int8_t(s->control_regs[18])) >> 4;
	s->offset_x = 8 - h;
	if (s->control_regs[9] & 0x80)
	{
		s->visible_y = 212;
		s->offset_y = 14 - v;
	}
	else
	{
		s->visible_y = 192;
		s->offset_y = 24 - v;
	}
}

void check_int(v9938_state *s)
{
	const int level = ((s->control_regs[1] & 0x20) && (s->status_regs[0] & 0x80)) ||
	                  ((s->status_regs[1] & 0x01) && (s->control_regs[0] & 0x10));
	if (level != s->int_line)
	{
		s->int_line = uint8_t(level);
		logerror("V9938: IRQ line %s\n", level ? "up" : "down");
	}
	if (s->int_callback != nullptr)
		s->int_callback(level);
}

// The 17-bit port address, and where it lands: main memory, expansion memory or none.
uint8_t *port_cell(v9938_state *s, bool write)
{
	uint32_t address = (uint32_t(s->control_regs[14] & 7) << 14) | (s->address_counter & 0x3fff);
	const bool interleaved = s->mode == V9938_MODE_GRAPHIC6 || s->mode == V9938_MODE_GRAPHIC7;
	if (s->control_regs[45] & 0x40)
	{
		if (interleaved)
			address >>= 1;
		if (address > 0xffff || s->vram_exp == nullptr)
			return nullptr;
		return &s->vram_exp[address];
	}
	if (interleaved)
		address = v9938_interleave(address);
	if (write && address >= uint32_t(s->vram_size))
		return nullptr;
	return &s->vram[address];
}

void advance_address(v9938_state *s)
{
	s->address_counter = uint16_t((s->address_counter + 1) & 0x3fff);
	if (s->address_counter == 0 && (s->control_regs[0] & 0x0c))
		s->control_regs[14] = uint8_t((s->control_regs[14] + 1) & 7);
}

void load_read_ahead(v9938_state *s)
{
	const uint8_t *cell = port_cell(s, false);
	s->read_ahead = (cell != nullptr) ? *cell : 0xff;
	advance_address(s);
}

void register_write(v9938_state *s, int reg, int value)
{
	if (reg < 0 || reg > 46)
	{
		logerror("V9938: Attempted to write to non-existant R#%d\n", reg);
		return;
	}
	value &= 0xff;
	if (reg <= 27)
	{
		value &= register_masks[reg];
		if (s->control_regs[reg] == value)
			return;
	}

	switch (reg)
	{
		case 0:
		case 1:
			s->control_regs[reg] = uint8_t(value);
			s->mode = find_mode(s);
			check_int(s);
			logerror("V9938: mode = %s\n", v9938_modes[s->mode].name);
			break;
		case 9:
		case 18:
			s->control_regs[reg] = uint8_t(value);
			set_offsets(s);
			break;
		case 15:
			s->palette_latch = 0;
			s->control_regs[15] = uint8_t(value);
			return;
		case 20:
		case 21:
		case 22:
			logerror("V9938: Write %02xh to R#%d; color burst not emulated\n", value, reg);
			break;
		case 25:
		case 26:
		case 27:
			if (s->model != MODEL_V9958)
			{
				logerror("V9938: Attempting to write %02xh to V9958 R#%d\n", value, reg);
				value = 0;
			}
			break;
		case 44:
			s->status_regs[7] = s->control_regs[44] = uint8_t(value);
			s->status_regs[2] &= 0x7f;
			if (s->command_step != nullptr && s->command_budget > 0)
				v9938_command_run(s);
			break;
		case 46:
			v9938_command_start(s, uint8_t(value));
			break;
		default:
			break;
	}

	logerror("V9938: Write %02x to R#%d\n", value, reg);
	s->control_regs[reg] = uint8_t(value);
}

uint16_t *target_row(v9938_state *s, int y, int width)
{
	bitmap *bm = s->target;
	if (bm == nullptr || bm->bpp != 16 || y < 0 || y >= bm->height || bm->width < width)
		return nullptr;
	return BITMAP_ADDR16(bm, y, 0);
}

void draw_line(v9938_state *s, int line)
{
	const v9938_mode_entry &mode = v9938_modes[s->mode];
	const int size = s->render_size ? 1 : 0;
	if (mode.wide)
		s->render_size_wanted = 0;
	else if (s->render_size_wanted != 0)
		s->render_size_wanted = 1;

	int y;
	if (size == 1)
		y = line;
	else if (s->control_regs[9] & 0x08)
	{
		s->render_size_wanted = 0;
		y = 2 * line + ((s->status_regs[2] >> 1) & 1);
	}
	else
		y = 2 * line;
	const int width = size ? V9938_LINE_LOW : V9938_LINE_HIGH;
	uint16_t *row = target_row(s, y, width);
	if (row == nullptr)
		return;

	// colour 0 shows the backdrop for this line
	const bool backdrop = !(s->control_regs[8] & 0x20) && s->mode != V9938_MODE_GRAPHIC5;
	const uint16_t saved_pen = s->palette_pens[0], saved_g7 = s->g7_pens[0];
	if (backdrop)
	{
		s->palette_pens[0] = s->palette_pens[s->control_regs[7] & 15];
		s->g7_pens[0] = s->g7_pens[s->control_regs[7]];
	}

	if (!(s->control_regs[1] & 0x40) || (s->status_regs[2] & 0x40))
		mode.border[size](s, row);
	else
	{
		const int p = (line - s->offset_y) & 0xff;
		mode.line[size](s, row, p);
		if (mode.collect != nullptr)
		{
			mode.collect(s, p);
			mode.draw_sprites[size](s, row);
		}
	}

	s->palette_pens[0] = saved_pen;
	s->g7_pens[0] = saved_g7;

	if (size == 0 && !(s->control_regs[9] & 0x08))
	{
		uint16_t *copy = target_row(s, y + 1, width);
		if (copy != nullptr)
			memcpy(copy, row, V9938_LINE_HIGH * sizeof(uint16_t));
	}
}

void end_of_frame(v9938_state *s)
{
	s->status_regs[2] ^= 0x02;

	const int on = s->control_regs[13] >> 4, off = s->control_regs[13] & 15;
	if (on == 0)
		s->blink = 0;
	else if (off == 0)
		s->blink = 1;
	else
	{
		if (s->blink_count > 0)
			s->blink_count--;
		if (s->blink_count <= 0)
		{
			s->blink = !s->blink;
			s->blink_count = (s->blink ? on : off) * 10;
		}
	}

	if (s->render_size_auto && s->render_size_wanted >= 0 && s->render_size_wanted != s->render_size)
		s->render_size = s->render_size_wanted;
	if (s->render_size != s->render_size_prev)
	{
		if (s->which == 0 && video_screen_exists(0))
		{
			if (s->render_size == 0)
				video_screen_set_visarea(0, 0, V9938_LINE_HIGH - 1, 0, 479);
			else
				video_screen_set_visarea(0, 0, V9938_LINE_LOW - 1, 0, 239);
		}
		s->render_size_prev = s->render_size;
	}
	s->render_size_wanted = -1;
}

int interrupt(v9938_state *s)
{
	const bool pal = (s->control_regs[9] & 0x02) != 0;
	const int top = pal ? 53 : 22;

	if (s->command_budget <= 0)
		s->command_budget += V9938_COMMAND_GRANT;
	else
		s->command_budget = V9938_COMMAND_GRANT;
	if (s->command_step != nullptr && s->command_budget > 0)
		v9938_command_run(s);

	if (s->scanline == top + s->offset_y)
		s->status_regs[2] &= ~0x40;
	else if (s->scanline == top + s->offset_y + s->visible_y)
	{
		s->status_regs[2] |= 0x40;
		s->status_regs[0] |= 0x80;
	}

	const int k = s->scanline - top - s->offset_y;
	const int limit = pal ? 255 : ((s->control_regs[9] & 0x80) ? 234 : 244);
	if (k >= 0 && k <= limit && ((k + s->control_regs[23]) & 0xff) == s->control_regs[19])
	{
		s->status_regs[1] |= 0x01;
		logerror("V9938: scanline interrupt (%d)\n", k);
	}
	else if (!(s->control_regs[0] & 0x10))
		s->status_regs[1] &= ~0x01;

	check_int(s);

	if (s->scanline == (pal ? 310 : 259))
		end_of_frame(s);

	if (s->scanline >= top && s->scanline < top + 240)
		draw_line(s, s->scanline - top);

	if (++s->scanline >= (pal ? 313 : 262))
		s->scanline = 0;
	return s->int_line;
}

// Derived values follow the restored registers; the step function follows the command.
void postload(void *param)
{
	v9938_state *s = static_cast<v9938_state *>(param);
	s->mode = find_mode(s);
	set_offsets(s);
	build_g7_pens(s);
	s->command_step = s->command_active ? v9938_command_step_of(s->cmd.command) : nullptr;
	if (s->command_step == nullptr)
		s->command_active = 0;
}

void presave(void *param)
{
	v9938_state *s = static_cast<v9938_state *>(param);
	s->command_active = s->command_step != nullptr;
}

void register_state(v9938_state *s)
{
	const char *module = "v9938";
	const uint32_t n = uint32_t(s->which);
	state_save_register_memory(module, n, "vram", s->vram, 1, V9938_VRAM_SIZE);
	if (s->vram_exp != nullptr)
		state_save_register_memory(module, n, "vram_exp", s->vram_exp, 1, V9938_VRAM_EXP_SIZE);
	state_save_register_item_array(module, n, s->palette_regs);
	state_save_register_item_array(module, n, s->status_regs);
	state_save_register_item_array(module, n, s->control_regs);
	state_save_register_item_array(module, n, s->palette_pens);
	state_save_register_limits(&s->palette_pens[0], uint16_t(0), uint16_t(511));
	state_save_register_item(module, n, s->palette_latch);
	state_save_register_limits(&s->palette_latch, 0, 1);
	state_save_register_item(module, n, s->control_latch);
	state_save_register_limits(&s->control_latch, 0, 1);
	state_save_register_item(module, n, s->palette_first);
	state_save_register_item(module, n, s->control_first);
	state_save_register_item(module, n, s->read_ahead);
	state_save_register_item(module, n, s->address_counter);
	state_save_register_limits(&s->address_counter, uint16_t(0), uint16_t(0x3fff));
	state_save_register_item(module, n, s->int_line);
	state_save_register_limits(&s->int_line, uint8_t(0), uint8_t(1));
	state_save_register_item(module, n, s->scanline);
	state_save_register_limits(&s->scanline, 0, 312);
	state_save_register_item(module, n, s->blink);
	state_save_register_limits(&s->blink, 0, 1);
	state_save_register_item(module, n, s->blink_count);
	state_save_register_limits(&s->blink_count, 0, 150);
	state_save_register_item(module, n, s->sprite_limit);
	state_save_register_item(module, n, s->render_size);
	state_save_register_limits(&s->render_size, 0, 1);
	state_save_register_item(module, n, s->render_size_prev);
	state_save_register_limits(&s->render_size_prev, -1, 1);
	state_save_register_item(module, n, s->render_size_auto);
	state_save_register_limits(&s->render_size_auto, 0, 1);
	state_save_register_item(module, n, s->render_size_wanted);
	state_save_register_limits(&s->render_size_wanted, -1, 1);
	state_save_register_item(module, n, s->mouse_dx);
	state_save_register_item(module, n, s->mouse_dy);
	state_save_register_item(module, n, s->mouse_buttons);

	v9938_command *c = &s->cmd;
	state_save_register_item(module, n, c->src_x);
	state_save_register_item(module, n, c->src_y);
	state_save_register_limits(&c->src_y, 0, 1023);
	state_save_register_item(module, n, c->dst_x);
	state_save_register_item(module, n, c->dst_y);
	state_save_register_limits(&c->dst_y, 0, 1023);
	state_save_register_item(module, n, c->step_x);
	state_save_register_limits(&c->step_x, -4, 4);
	state_save_register_item(module, n, c->step_y);
	state_save_register_limits(&c->step_y, -1, 1);
	state_save_register_item(module, n, c->count_x);
	state_save_register_limits(&c->count_x, 0, 1023);
	state_save_register_item(module, n, c->count_y);
	state_save_register_limits(&c->count_y, 0, 1023);
	state_save_register_item(module, n, c->width_mask);
	state_save_register_limits(&c->width_mask, 0, 512);
	state_save_register_item(module, n, c->cur_src_x);
	state_save_register_item(module, n, c->cur_dst_x);
	state_save_register_item(module, n, c->cur_count_x);
	state_save_register_limits(&c->cur_count_x, -1024, 1023);
	// coordinates and counts within what the registers can give, so that a restored
	// command ends as a started one does
	for (int32_t *x : { &c->src_x, &c->dst_x, &c->cur_src_x, &c->cur_dst_x })
		state_save_register_limits(x, -1024, 2047);
	state_save_register_item(module, n, c->colour);
	state_save_register_item(module, n, c->logop);
	state_save_register_item(module, n, c->command);
	state_save_register_limits(&c->command, uint8_t(0), uint8_t(15));
	state_save_register_item(module, n, c->src_exp);
	state_save_register_item(module, n, c->dst_exp);
	state_save_register_item(module, n, s->command_budget);
	state_save_register_limits(&s->command_budget, -V9938_COMMAND_GRANT, V9938_COMMAND_GRANT);
	state_save_register_item(module, n, s->command_active);
	state_save_register_limits(&s->command_active, uint8_t(0), uint8_t(1));
	state_save_register_presave_ptr(presave, s);
	state_save_register_postload_ptr(postload, s);
}

} // namespace

/***************************************************************************
    START AND RESET
***************************************************************************/

void v9938_init_chip(int which, running_machine *machine, int model, int vram_size, void (*int_callback)(int))
{
	v9938_state *s = chip(which);
	memset(s, 0, offsetof(v9938_state, palette_pens));
	memset(&s->cmd, 0, sizeof(s->cmd));
	s->command_step = nullptr;
	s->command_active = 0;
	s->command_budget = 1;
	s->yjk_pens = (model == MODEL_V9958) ? yjk_table : nullptr;
	s->machine = machine;
	s->machine_pens = machine->pen_table;
	chip_clear_at_exit(clear_at_exit);
	s->which = (which >= 0 && which < V9938_MAX_CHIPS) ? which : 0;
	s->model = (model == MODEL_V9958) ? MODEL_V9958 : MODEL_V9938;
	if (vram_size <= 0 || vram_size > V9938_VRAM_SIZE + V9938_VRAM_EXP_SIZE)
		vram_size = V9938_VRAM_SIZE;
	s->vram_size = vram_size;
	s->int_callback = int_callback;
	s->render_size_prev = -1;

	s->vram = static_cast<uint8_t *>(restrack_malloc(V9938_VRAM_SIZE, SOURCE_FILE, __LINE__));
	memset(s->vram, 0, V9938_VRAM_SIZE);
	if (vram_size < V9938_VRAM_SIZE)
		memset(s->vram + vram_size, 0xff, V9938_VRAM_SIZE - vram_size);
	s->vram_exp = nullptr;
	if (vram_size > V9938_VRAM_SIZE)
	{
		s->vram_exp = static_cast<uint8_t *>(restrack_malloc(V9938_VRAM_EXP_SIZE, SOURCE_FILE, __LINE__));
		memset(s->vram_exp, 0, V9938_VRAM_EXP_SIZE);
	}

	if (s->which == 0)
	{
		video_start_generic_bitmapped(machine);
		s->target = tmpbitmap;
	}
	else
	{
		const screen_state *screen = &machine->screens[0];
		s->target = restrack_bitmap_alloc(screen->width, screen->height, bitmap_format(screen->format), SOURCE_FILE, __LINE__);
		state_save_register_bitmap("v9938", uint32_t(s->which), "bitmap", s->target);
	}
	register_state(s);
}

void v9938_init(running_machine *machine, int model, int vram_size, void (*int_callback)(int))
{
	v9938_init_chip(0, machine, model, vram_size, int_callback);
}

bitmap *v9938_get_bitmap(int which)
{
	return chip(which)->target;
}

void v9938_reset_chip(int which)
{
	v9938_state *s = ready_chip(which);
	if (s == nullptr)
		return;
	s->offset_x = 8;
	s->offset_y = 24;
	s->visible_y = 192;
	for (int n = 0; n < 16; n++)
	{
		const uint8_t *rgb = default_palette[n];
		s->palette_regs[n * 2] = uint8_t((rgb[0] << 4) | rgb[2]);
		s->palette_regs[n * 2 + 1] = rgb[1];
		s->palette_pens[n] = uint16_t((rgb[0] << 6) | (rgb[1] << 3) | rgb[2]);
	}
	build_g7_pens(s);
	memset(s->status_regs, 0, sizeof(s->status_regs));
	s->status_regs[2] = 0x0c;
	if (s->model == MODEL_V9958)
		s->status_regs[1] |= 0x04;
	memset(s->control_regs, 0, sizeof(s->control_regs));
	s->mode = find_mode(s);
	s->scanline = 0;
	s->palette_latch = 0;
	s->control_latch = 0;
	s->int_line = 0;
	s->read_ahead = 0;
	s->address_counter = 0;
	// S#2 now says no command runs: none does (the budget is kept)
	s->command_step = nullptr;
}

void v9938_reset() { v9938_reset_chip(0); }

void v9938_set_sprite_limit_chip(int which, int limit) { chip(which)->sprite_limit = limit; }
void v9938_set_sprite_limit(int limit) { v9938_set_sprite_limit_chip(0, limit); }

void v9938_set_resolution_chip(int which, int size)
{
	v9938_state *s = chip(which);
	if (size == 2)
		s->render_size_auto = 1;
	else
	{
		s->render_size_auto = 0;
		s->render_size = size ? 1 : 0;
	}
}
void v9938_set_resolution(int size) { v9938_set_resolution_chip(0, size); }

void v9938_update_mouse_state_chip(int which, int dx, int dy, int buttons)
{
	v9938_state *s = chip(which);
	s->mouse_buttons = uint8_t(buttons << 6);
	if ((s->control_regs[8] & 0xc0) == 0x80)
	{
		s->mouse_dx = uint8_t(s->mouse_dx + dx);
		s->mouse_dy = uint8_t(s->mouse_dy + dy);
	}
}
void v9938_update_mouse_state(int dx, int dy, int buttons) { v9938_update_mouse_state_chip(0, dx, dy, buttons); }

int v9938_interrupt_chip(int which)
{
	v9938_state *s = ready_chip(which);
	return (s != nullptr) ? interrupt(s) : 0;
}
int v9938_interrupt() { return v9938_interrupt_chip(0); }

/***************************************************************************
    PALETTES
***************************************************************************/

void v9938_init_palette(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	(void)colortable;
	(void)color_prom;
	if (machine->palette_object == nullptr)
		return;
	const uint32_t colours = palette_get_num_colors(machine->palette_object);
	for (uint32_t p = 0; p < 512 && p < colours; p++)
	{
		const int r = (p >> 6) & 7, g = (p >> 3) & 7, b = p & 7;
		palette_entry_set_color(machine->palette_object, p,
		                        MAKE_RGB(uint8_t((r * 36) | (r >> 1)), uint8_t((g * 36) | (g >> 1)), uint8_t((b * 36) | (b >> 1))));
	}
}

void v9958_init_palette(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	v9938_init_palette(machine, colortable, color_prom);
	if (machine->palette_object == nullptr)
		return;
	const uint32_t colours = palette_get_num_colors(machine->palette_object);

	logerror("Building YJK table for V9958 screens, may take a while ... \n");
	uint16_t *table = static_cast<uint16_t *>(restrack_malloc(0x20000 * sizeof(uint16_t), SOURCE_FILE, __LINE__));
	// the pen of each 15-bit colour met so far (-1 = not yet), instead of a search
	std::vector<int32_t> found(0x8000, -1);
	uint32_t next = 512;
	bool overflow = false;
	for (int y = 0; y < 32; y++)
		for (int b = 0; b < 64; b++)
			for (int a = 0; a < 64; a++)
			{
				const int j = (b >= 32) ? b - 64 : b, k = (a >= 32) ? a - 64 : a;
				int rgb[3] = { y + k, y + j, (5 * y - 2 * k - j) / 4 };
				for (int &c : rgb)
					c = (c < 0) ? 0 : (c > 31) ? 31 : c;
				const int key = (rgb[0] << 10) | (rgb[1] << 5) | rgb[2];
				if (found[key] < 0)
				{
					found[key] = int32_t(next++);
					if (uint32_t(found[key]) < colours)
						palette_entry_set_color(machine->palette_object, uint32_t(found[key]),
						                        MAKE_RGB(uint8_t((rgb[0] << 3) | (rgb[0] >> 2)), uint8_t((rgb[1] << 3) | (rgb[1] >> 2)), uint8_t((rgb[2] << 3) | (rgb[2] >> 2))));
					else
						overflow = true;
				}
				table[y | (a << 5) | (b << 11)] = (uint32_t(found[key]) < colours) ? uint16_t(found[key]) : 0;
			}
	if (overflow)
		logerror("V9958: the palette holds %u colours, %u needed; the colours past it show as pen 0\n", colours, next);
	yjk_table = table;
	chip_clear_at_exit(clear_at_exit);
}

/***************************************************************************
    PORTS
***************************************************************************/

uint8_t v9938_vram_read(int which)
{
	v9938_state *s = ready_chip(which);
	if (s == nullptr)
		return 0xff;
	s->control_latch = 0;
	const uint8_t value = s->read_ahead;
	load_read_ahead(s);
	return value;
}

void v9938_vram_write(int which, uint8_t data)
{
	v9938_state *s = ready_chip(which);
	if (s == nullptr)
		return;
	s->control_latch = 0;
	uint8_t *cell = port_cell(s, true);
	if (cell != nullptr)
		*cell = data;
	advance_address(s);
}

void v9938_command_write(int which, uint8_t data)
{
	v9938_state *s = ready_chip(which);
	if (s == nullptr)
		return;
	if (!s->control_latch)
	{
		s->control_first = data;
		s->control_latch = 1;
		return;
	}
	if (!(data & 0x80))
	{
		s->address_counter = uint16_t(((data & 0x3f) << 8) | s->control_first);
		if (!(data & 0x40))
			load_read_ahead(s);
	}
	else if (!(data & 0x40))
		register_write(s, data & 0x3f, s->control_first);
	s->control_latch = 0;
}

void v9938_palette_write(int which, uint8_t data)
{
	v9938_state *s = ready_chip(which);
	if (s == nullptr)
		return;
	if (!s->palette_latch)
	{
		s->palette_first = data;
		s->palette_latch = 1;
		return;
	}
	const int n = s->control_regs[16] & 15;
	s->palette_regs[n * 2] = s->palette_first & 0x77;
	s->palette_regs[n * 2 + 1] = data & 7;
	s->palette_pens[n] = uint16_t((((s->palette_first >> 4) & 7) << 6) | ((data & 7) << 3) | (s->palette_first & 7));
	s->palette_latch = 0;
	s->control_regs[16] = uint8_t((n + 1) & 15);
}

void v9938_register_port_write(int which, uint8_t data)
{
	v9938_state *s = ready_chip(which);
	if (s == nullptr)
		return;
	const int reg = s->control_regs[17] & 0x3f;
	if (reg != 17)
		register_write(s, reg, data);
	if (!(s->control_regs[17] & 0x80))
		s->control_regs[17] = uint8_t((s->control_regs[17] + 1) & 0x3f);
}

uint8_t v9938_status_read(int which)
{
	v9938_state *s = ready_chip(which);
	if (s == nullptr)
		return 0xff;
	s->control_latch = 0;
	const int n = s->control_regs[15] & 15;
	if (n > 9)
		return 0xff;

	const bool mouse = (s->control_regs[8] & 0xc0) == 0x80;
	uint8_t value;
	switch (n)
	{
		case 0:
			value = s->status_regs[0];
			s->status_regs[0] &= 0x1f;
			break;
		case 1:
			value = s->status_regs[1];
			if (mouse)
				value = uint8_t((value & 0x3f) | (s->mouse_buttons & 0xc0));
			s->status_regs[1] &= 0xfe;
			break;
		case 2:
		{
			const int cycles = (cpu_getexecutingcpu() >= 0) ? cycles_currently_ran() : 0;
			if (cycles >= 28 && cycles <= 199)
				s->status_regs[2] &= ~0x20;
			else
				s->status_regs[2] |= 0x20;
			value = s->status_regs[2];
			break;
		}
		case 3:
		case 5:
			if (mouse)
			{
				uint8_t &delta = (n == 3) ? s->mouse_dx : s->mouse_dy;
				value = delta;
				delta = 0;
			}
			else
				value = s->status_regs[n];
			break;
		case 7:
			value = s->status_regs[7];
			s->status_regs[2] &= 0x7f;
			if (s->command_step != nullptr && s->command_budget > 0)
				v9938_command_run(s);
			s->status_regs[7] = s->control_regs[44];
			break;
		default:
			value = s->status_regs[n];
			break;
	}
	logerror("V9938: Read %02x from S#%d\n", value, n);
	check_int(s);
	return value;
}

void v9938_register_write_chip(int which, int reg, int value)
{
	v9938_state *s = ready_chip(which);
	if (s != nullptr)
		register_write(s, reg, value);
}
void v9938_register_write(int reg, int value) { v9938_register_write_chip(0, reg, value); }

#define V9938_HANDLERS(prefix, n) \
	READ8_HANDLER( prefix##_vram_r ) { (void)offset; return v9938_vram_read(n); } \
	READ8_HANDLER( prefix##_status_r ) { (void)offset; return v9938_status_read(n); } \
	WRITE8_HANDLER( prefix##_vram_w ) { (void)offset; v9938_vram_write(n, data); } \
	WRITE8_HANDLER( prefix##_command_w ) { (void)offset; v9938_command_write(n, data); } \
	WRITE8_HANDLER( prefix##_palette_w ) { (void)offset; v9938_palette_write(n, data); } \
	WRITE8_HANDLER( prefix##_register_w ) { (void)offset; v9938_register_port_write(n, data); }

V9938_HANDLERS(v9938, 0)
V9938_HANDLERS(v9938_1, 1)
