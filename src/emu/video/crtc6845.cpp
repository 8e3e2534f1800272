// MC6845 CRT controller.
//
// The registers describe the display in character clocks and scan lines; whenever a
// register that changes the geometry is written, the screen is reconfigured from them
// (when they describe a display at all). The display-enable output is followed with a
// timer armed at the next beam position where it changes.
#include "video/crtc6845.h"

#include <cstddef>

#include "attotime.h"
#include "kivo.h"
#include "machine/chiputil.h"
#include "state.h"
#include "timer.h"
#include "video.h"

namespace {

const char MODULE[] = "crtc6845";

crtc6845_state the_chip;
crtc6845_state *const chip = &the_chip;

// The 8-bit registers: where each is stored, the bits it keeps and whether it changes
// the geometry. Registers 12-15 (the two 14-bit addresses) are handled apart.
struct reg_desc
{
	uint8_t crtc6845_state::*field;
	uint8_t mask;
	bool geometry;
};

const reg_desc registers[12] = {
	{ &crtc6845_state::horiz_total, 0xff, true },
	{ &crtc6845_state::horiz_disp, 0xff, true },
	{ &crtc6845_state::horiz_sync_pos, 0xff, false },
	{ &crtc6845_state::sync_width, 0x0f, false },
	{ &crtc6845_state::vert_total, 0x7f, true },
	{ &crtc6845_state::vert_total_adj, 0x1f, true },
	{ &crtc6845_state::vert_disp, 0x7f, true },
	{ &crtc6845_state::vert_sync_pos, 0x7f, false },
	{ &crtc6845_state::intl_skew, 0x03, false },
	{ &crtc6845_state::max_ras_addr, 0x1f, true },
	{ &crtc6845_state::cursor_start_ras, 0x7f, false },
	{ &crtc6845_state::cursor_end_ras, 0x1f, false },
};

void recompute_geometry(crtc6845_state *c, bool force)
{
	if (c->intf == nullptr)
		return;
	const int ppc = c->intf->hpixels_per_column;
	const uint16_t hpt = uint16_t(ppc * (c->horiz_total + 1));
	const uint16_t vpt = uint16_t((c->vert_total + 1) * (c->max_ras_addr + 1) + c->vert_total_adj);
	const uint16_t mvx = uint16_t(ppc * c->horiz_disp - 1);
	const uint16_t mvy = uint16_t((c->max_ras_addr + 1) * c->vert_disp - 1);

	if (!force && hpt == c->horiz_pix_total && vpt == c->vert_pix_total && mvx == c->max_visible_x && mvy == c->max_visible_y)
		return;

	if (c->horiz_total != 0 && mvx < hpt && c->vert_total != 0 && mvy < vpt && c->intf->clock > 0)
	{
		const __int128 period = __int128(ATTOS_PER_SECOND / c->intf->clock) * (c->horiz_total + 1) * vpt;
		if (period < ATTOS_PER_SECOND)
		{
			rectangle visarea = { 0, mvx, 0, mvy };
			video_screen_configure(c->intf->scrnum, hpt, vpt, &visarea, attoseconds_t(period));
			c->has_valid_parameters = 1;
		}
		else
			c->has_valid_parameters = 0;
	}
	else
		c->has_valid_parameters = 0;

	c->horiz_pix_total = hpt;
	c->vert_pix_total = vpt;
	c->max_visible_x = mvx;
	c->max_visible_y = mvy;
	crtc6845_update_display_enable_timer(c);
}

void display_enable_changed_timer_cb(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	crtc6845_state *c = static_cast<crtc6845_state *>(ptr);
	if (c->intf == nullptr || c->intf->display_enable_changed == nullptr)
		return;
	const int vpos = video_screen_get_vpos(c->intf->scrnum);
	const int hpos = video_screen_get_hpos(c->intf->scrnum);
	c->intf->display_enable_changed(vpos <= c->max_visible_y && hpos <= c->max_visible_x);
	crtc6845_update_display_enable_timer(c);
}

void postload()
{
	recompute_geometry(chip, true);
}

// The run's timer goes with the run.
void clear_at_exit(running_machine *machine)
{
	(void)machine;
	chip->display_enable_changed_timer = nullptr;
	chip->intf = nullptr;
	chip->has_valid_parameters = 0;
}

} // namespace

crtc6845_state *crtc6845_get_state()
{
	return chip;
}

void crtc6845_config(const crtc6845_interface *intf)
{
	*chip = crtc6845_state{};
	state_save_register_item(MODULE, 0, chip->address_latch);
	state_save_register_item(MODULE, 0, chip->horiz_total);
	state_save_register_item(MODULE, 0, chip->horiz_disp);
	state_save_register_item(MODULE, 0, chip->horiz_sync_pos);
	state_save_register_item(MODULE, 0, chip->sync_width);
	state_save_register_item(MODULE, 0, chip->vert_total);
	state_save_register_item(MODULE, 0, chip->vert_total_adj);
	state_save_register_item(MODULE, 0, chip->vert_disp);
	state_save_register_item(MODULE, 0, chip->vert_sync_pos);
	state_save_register_item(MODULE, 0, chip->intl_skew);
	state_save_register_item(MODULE, 0, chip->max_ras_addr);
	state_save_register_item(MODULE, 0, chip->cursor_start_ras);
	state_save_register_item(MODULE, 0, chip->cursor_end_ras);
	state_save_register_item(MODULE, 0, chip->start_addr);
	state_save_register_item(MODULE, 0, chip->cursor);
	state_save_register_item(MODULE, 0, chip->light_pen);
	// a loaded register holds no more bits than a write keeps
	state_save_register_limits(&chip->address_latch, uint8_t(0), uint8_t(0x1f));
	for (const reg_desc &r : registers)
		state_save_register_limits(&(chip->*r.field), uint8_t(0), r.mask);
	state_save_register_limits(&chip->start_addr, uint16_t(0), uint16_t(0x3fff));
	state_save_register_limits(&chip->cursor, uint16_t(0), uint16_t(0x3fff));
	state_save_register_postload(postload);

	chip->intf = intf;
	if (intf != nullptr && intf->display_enable_changed != nullptr)
		chip->display_enable_changed_timer = timer_alloc(display_enable_changed_timer_cb, chip, __FILE__, __LINE__,
		                                                 "display_enable_changed_timer_cb");
	chip_clear_at_exit(clear_at_exit);
}

WRITE8_HANDLER(crtc6845_address_w)
{
	(void)offset;
	chip->address_latch = data & 0x1f;
}

WRITE8_HANDLER(crtc6845_register_w)
{
	(void)offset;
	const uint8_t reg = chip->address_latch & 0x1f;
	bool geometry = false;
	if (reg < 12)
	{
		chip->*registers[reg].field = data & registers[reg].mask;
		geometry = registers[reg].geometry;
	}
	else
	{
		switch (reg)
		{
			case 12: chip->start_addr = uint16_t(((data & 0x3f) << 8) | (chip->start_addr & 0x00ff)); geometry = true; break;
			case 13: chip->start_addr = uint16_t((chip->start_addr & 0xff00) | data); geometry = true; break;
			case 14: chip->cursor = uint16_t(((data & 0x3f) << 8) | (chip->cursor & 0x00ff)); break;
			case 15: chip->cursor = uint16_t((chip->cursor & 0xff00) | data); break;
			default: break;   // 16-31 select nothing
		}
	}
	if (geometry)
		recompute_geometry(chip, false);
}

READ8_HANDLER(crtc6845_register_r)
{
	(void)offset;
	switch (chip->address_latch)
	{
		case 14: return uint8_t(chip->cursor >> 8);
		case 15: return uint8_t(chip->cursor & 0xff);
		case 16: return uint8_t(chip->light_pen >> 8);
		case 17: return uint8_t(chip->light_pen & 0xff);
		default: return 0xff;
	}
}

void crtc6845_update_display_enable_timer(crtc6845_state *c)
{
	if (c->display_enable_changed_timer == nullptr || !c->has_valid_parameters || c->intf == nullptr)
		return;
	const int vpos = video_screen_get_vpos(c->intf->scrnum);
	const int hpos = video_screen_get_hpos(c->intf->scrnum);
	int next_y;
	int next_x = 0;
	bool never = false;
	if (vpos > c->max_visible_y || hpos > c->max_visible_x)
	{
		next_y = (vpos + 1) % c->vert_pix_total;
		if (next_y > c->max_visible_y)
			next_y = 0;
	}
	else if (c->horiz_pix_total == c->max_visible_x + 1)
	{
		next_y = c->max_visible_y + 1;
		never = (next_y == c->vert_pix_total);
	}
	else
	{
		next_y = vpos;
		next_x = c->max_visible_x + 1;
	}
	const attotime when = never ? ATTOTIME_NEVER : video_screen_get_time_until_pos(c->intf->scrnum, next_y, next_x);
	timer_adjust(c->display_enable_changed_timer, when, 0, ATTOTIME_ZERO);
}

uint16_t crtc6845_get_ma()
{
	if (!chip->has_valid_parameters)
		return 0;
	int vpos = video_screen_get_vpos(chip->intf->scrnum);
	int hpos = video_screen_get_hpos(chip->intf->scrnum);
	if (vpos > chip->max_visible_y)
	{
		vpos = chip->max_visible_y;
		hpos = chip->max_visible_x;
	}
	else if (hpos > chip->max_visible_x)
		hpos = chip->max_visible_x;
	const int ppc = chip->intf->hpixels_per_column > 0 ? chip->intf->hpixels_per_column : 1;
	return uint16_t((chip->start_addr + chip->horiz_disp * (vpos / (chip->max_ras_addr + 1)) + hpos / ppc) & 0x3fff);
}

uint8_t crtc6845_get_ra()
{
	if (!chip->has_valid_parameters)
		return 0;
	int vpos = video_screen_get_vpos(chip->intf->scrnum);
	if (vpos > chip->max_visible_y)
		vpos = chip->max_visible_y;
	return uint8_t(vpos % (chip->max_ras_addr + 1));
}

uint32_t crtc6845_update(running_machine *machine, int screen, bitmap *bm, const rectangle *clip)
{
	if (!chip->has_valid_parameters)
		return 0;
	const crtc6845_interface *intf = chip->intf;
	void *param = intf->begin_update ? intf->begin_update(machine, screen, bm, clip) : nullptr;
	if (clip->min_y == 0)
		chip->current_ma = chip->start_addr;
	for (int y = clip->min_y; y <= clip->max_y; y++)
	{
		const uint8_t ra = uint8_t(y % (chip->max_ras_addr + 1));
		if (intf->update_row != nullptr)
			intf->update_row(bm, clip, chip->current_ma, ra, uint16_t(y), chip->horiz_disp, param);
		if (ra == chip->max_ras_addr)
			chip->current_ma = uint16_t((chip->current_ma + chip->horiz_disp) & 0x3fff);
	}
	if (intf->end_update != nullptr)
		intf->end_update(bm, clip, param);
	return 0;
}
