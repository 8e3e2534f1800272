// TMS34061 video system controller.
//
// Every RAM offset, however it is formed, is masked with the VRAM size before it is
// used, so no register setting reaches outside the chip's memory.
#include "video/tms34061.h"

#include <cstring>

#include "kivo.h"
#include "machine/chiputil.h"
#include "restrack.h"
#include "state.h"
#include "timer.h"
#include "video.h"

static const char SOURCE_FILE[] = "src/emu/video/tms34061";

namespace {

enum
{
	REG_HORENDSYNC = 0, REG_HORENDBLNK, REG_HORSTARTBLNK, REG_HORTOTAL,
	REG_VERENDSYNC, REG_VERENDBLNK, REG_VERSTARTBLNK, REG_VERTOTAL,
	REG_DISPUPDATE, REG_DISPSTART, REG_VERINT, REG_CONTROL1,
	REG_CONTROL2, REG_STATUS, REG_XYOFFSET, REG_XYADDRESS,
	REG_DISPADDRESS, REG_VERCOUNTER, REG_COUNT
};

const uint16_t start_values[REG_COUNT] = {
	16, 32, 496, 512, 4, 16, 240, 256, 0, 0, 0, 0x7000, 0x0600, 0, 0x0010, 0, 0, 0,
};

constexpr int SPARE = 256;   // bytes before and after each RAM block

tms34061_state chip;

void interrupt_out(int state)
{
	if (chip.intf.interrupt != nullptr)
		chip.intf.interrupt(state);
}

void interrupt_cb(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)ptr;
	(void)param;
	timer_adjust(chip.irq_timer, video_screen_get_frame_period(chip.intf.scrnum), 0, ATTOTIME_ZERO);
	chip.regs[REG_STATUS] |= 1;
	interrupt_out((chip.regs[REG_CONTROL1] & 0x0400) != 0);
}

// The X/Y pointer's width from the offset register's low byte.
void set_yshift_from(uint16_t xyoffset)
{
	int shift = 0;
	switch (xyoffset & 0xff)
	{
		case 0x01: shift = 2; break;
		case 0x02: shift = 3; break;
		case 0x04: shift = 4; break;
		case 0x08: shift = 5; break;
		case 0x10: shift = 6; break;
		case 0x20: shift = 7; break;
		case 0x40: shift = 8; break;
		case 0x80: shift = 9; break;
		default:
			logerror("Invalid value for XYOFFSET = %04x\n", xyoffset);
			return;
	}
	chip.yshift = uint8_t(shift);
	chip.xmask = uint16_t((1 << shift) - 1);
}

int current_line()
{
	return video_screen_get_vpos(chip.intf.scrnum);
}

void register_w(int col, uint8_t data)
{
	const int reg = col >> 2;
	if (reg >= REG_COUNT)
		return;   // nothing behind these numbers
	if (reg <= REG_DISPSTART || reg == REG_CONTROL2)
		video_screen_update_partial(chip.intf.scrnum, current_line());
	if (col & 2)
		chip.regs[reg] = uint16_t((chip.regs[reg] & 0x00ff) | (data << 8));
	else
		chip.regs[reg] = uint16_t((chip.regs[reg] & 0xff00) | data);

	switch (reg)
	{
		case REG_VERINT:
		{
			int line = int(chip.regs[REG_VERINT]) - int(chip.regs[REG_VERENDBLNK]);
			if (line < 0)
				line += chip.regs[REG_VERTOTAL];
			// a line past the screen counts round it
			const int height = current_machine->screens[chip.intf.scrnum].height;
			if (height > 0 && (line < 0 || line >= height))
				line = ((line % height) + height) % height;
			timer_adjust(chip.irq_timer, video_screen_get_time_until_pos(chip.intf.scrnum, line, chip.regs[REG_HORSTARTBLNK]), 0,
			             ATTOTIME_ZERO);
			break;
		}
		case REG_CONTROL1:
			interrupt_out((chip.regs[REG_STATUS] & 1) && (chip.regs[REG_CONTROL1] & 0x0400));
			break;
		case REG_XYOFFSET:
			set_yshift_from(chip.regs[REG_XYOFFSET]);
			break;
		default:
			break;
	}
}

uint8_t register_r(int col)
{
	const int reg = col >> 2;
	if (reg >= REG_COUNT)
		return 0;
	uint16_t value = chip.regs[reg];
	if (reg == REG_STATUS)
	{
		chip.regs[REG_STATUS] = 0;
		interrupt_out(0);
	}
	else if (reg == REG_VERCOUNTER)
	{
		const uint32_t count = uint32_t(current_line()) + chip.regs[REG_VERENDBLNK];
		// a vertical total of 0 counts without wrapping
		value = uint16_t(chip.regs[REG_VERTOTAL] ? count % chip.regs[REG_VERTOTAL] : count);
	}
	return uint8_t((col & 2) ? value >> 8 : value);
}

// Steps the X/Y address after an access: bits 0-1 of the step move x, bits 2-3 move y.
void xy_step(int step)
{
	const uint16_t xmask = chip.xmask;
	uint16_t addr = chip.regs[REG_XYADDRESS];
	uint16_t x = addr & xmask;
	uint16_t y = addr & uint16_t(~xmask);
	const uint16_t yunit = uint16_t(1u << chip.yshift);
	const int xop = step & 3;       // 0 none, 1 +1, 2 -1, 3 zero
	const int yop = step >> 2;      // 0 none, 1 +1, 2 -1, 3 zero
	if (yop == 0 && (xop == 1 || xop == 2))
	{
		// x alone carries into y
		chip.regs[REG_XYADDRESS] = uint16_t(xop == 1 ? addr + 1 : addr - 1);
		return;
	}
	switch (xop)
	{
		case 1: x = uint16_t((x + 1) & xmask); break;
		case 2: x = uint16_t((x - 1) & xmask); break;
		case 3: x = 0; break;
		default: break;
	}
	switch (yop)
	{
		case 1: y = uint16_t(y + yunit); break;
		case 2: y = uint16_t(y - yunit); break;
		case 3: y = 0; break;
		default: break;
	}
	chip.regs[REG_XYADDRESS] = uint16_t((x & xmask) | (y & ~xmask));
}

uint32_t xy_access(int col)
{
	const uint32_t a = chip.regs[REG_XYADDRESS];
	if (col != 0)
		xy_step((col >> 1) & 15);
	return ((((chip.regs[REG_XYOFFSET] >> 8) & 0x0fu) << 16) | a) & chip.vrammask;
}

uint32_t page_bits()
{
	return (chip.regs[REG_CONTROL2] & 0x0040) ? uint32_t(chip.regs[REG_CONTROL2] & 3) << 16 : 0;
}

uint32_t row_offset(uint32_t row, uint32_t col)
{
	return uint32_t((uint64_t(row) << chip.intf.rowshift) | col);
}

void shiftreg_to_memory(int col)
{
	const uint32_t offset = (row_offset(uint32_t(col), 0) + page_bits()) & chip.vrammask;
	uint32_t length = 1u << chip.intf.rowshift;
	const uint32_t size = chip.vrammask + 1;
	if (length > size - offset)
		length = size - offset;
	if (length > size - chip.shiftreg)
		length = size - chip.shiftreg;
	memmove(chip.vram + offset, chip.vram + chip.shiftreg, length);
	memset(chip.latchram + offset, chip.latchdata, length);
}

void memory_to_shiftreg(int col)
{
	chip.shiftreg = (row_offset(uint32_t(col), 0) + page_bits()) & chip.vrammask;
}

void postload()
{
	chip.xmask = chip.yshift ? uint16_t((1 << chip.yshift) - 1) : 0;
}

void clear_at_exit(running_machine *machine)
{
	(void)machine;
	chip.irq_timer = nullptr;
	chip.vram = nullptr;
	chip.latchram = nullptr;
}

bool supported(int func)
{
	if (func >= TMS34061_REGISTERS && func <= TMS34061_SHIFTREG_R)
		return true;
	logerror("Unsupported TMS34061 function %d - PC: %04X\n", func, chip_log_pc());
	return false;
}

} // namespace

const tms34061_state *tms34061_get_state()
{
	return &chip;
}

void tms34061_start(const tms34061_interface *intf)
{
	if (intf->vramsize == 0 || (intf->vramsize & (intf->vramsize - 1)) != 0)
		fatalerror("Fatal error: %s (%s:%d)", "TMS34061 VRAM size must be a power of two", SOURCE_FILE, __LINE__);
	if (intf->rowshift >= 32)
		fatalerror("Fatal error: %s (%s:%d)", "TMS34061 row shift must be below 32", SOURCE_FILE, __LINE__);

	chip = tms34061_state{};
	chip.intf = *intf;
	chip.vrammask = intf->vramsize - 1;
	chip.vram = static_cast<uint8_t *>(restrack_malloc(size_t(intf->vramsize) + 2 * SPARE, SOURCE_FILE, __LINE__));
	memset(chip.vram, 0, size_t(intf->vramsize) + 2 * SPARE);
	chip.vram += SPARE;
	chip.latchram = static_cast<uint8_t *>(restrack_malloc(size_t(intf->vramsize) + 2 * SPARE, SOURCE_FILE, __LINE__));
	memset(chip.latchram, 0, size_t(intf->vramsize) + 2 * SPARE);
	chip.latchram += SPARE;
	memcpy(chip.regs, start_values, sizeof(chip.regs));
	chip.shiftreg = 0;
	chip.irq_timer = timer_alloc(interrupt_cb, nullptr, __FILE__, __LINE__, "tms34061_interrupt");

	// the whole chip goes into save states; the loaded values that index are checked
	static const char MODULE[] = "tms34061";
	state_save_register_item_array(MODULE, 0, chip.regs);
	state_save_register_item(MODULE, 0, chip.yshift);
	state_save_register_item(MODULE, 0, chip.latchdata);
	state_save_register_item(MODULE, 0, chip.shiftreg);
	state_save_register_memory(MODULE, 0, "vram", chip.vram, 1, intf->vramsize);
	state_save_register_memory(MODULE, 0, "latchram", chip.latchram, 1, intf->vramsize);
	state_save_register_limits(&chip.yshift, uint8_t(0), uint8_t(9));
	state_save_register_limits(&chip.shiftreg, uint32_t(0), chip.vrammask);
	state_save_register_postload(postload);
	chip_clear_at_exit(clear_at_exit);
}

void tms34061_w(int col, int row, int func, uint8_t data)
{
	if (chip.vram == nullptr || !supported(func))
		return;
	switch (func)
	{
		case TMS34061_REGISTERS:
		case TMS34061_REGISTERS2:
			register_w(col, data);
			break;
		case TMS34061_XYADDRESS:
		{
			const uint32_t offset = xy_access(col);
			chip.vram[offset] = data;
			chip.latchram[offset] = chip.latchdata;
			break;
		}
		case TMS34061_DIRECT:
		{
			// the page bits go on after the mask; mask again so small VRAMs stay inside
			const uint32_t offset = ((row_offset(uint32_t(row), uint32_t(col)) & chip.vrammask) + page_bits()) & chip.vrammask;
			chip.vram[offset] = data;
			chip.latchram[offset] = chip.latchdata;
			break;
		}
		case TMS34061_SHIFTREG_W:
			shiftreg_to_memory(col);
			break;
		case TMS34061_SHIFTREG_R:
			memory_to_shiftreg(col);
			break;
		default:
			break;
	}
}

uint8_t tms34061_r(int col, int row, int func)
{
	if (chip.vram == nullptr || !supported(func))
		return 0;
	switch (func)
	{
		case TMS34061_REGISTERS:
		case TMS34061_REGISTERS2:
			return register_r(col);
		case TMS34061_XYADDRESS:
			return chip.vram[xy_access(col)];
		case TMS34061_DIRECT:
			return chip.vram[row_offset(uint32_t(row), uint32_t(col)) & chip.vrammask];
		case TMS34061_SHIFTREG_W:
			shiftreg_to_memory(col);
			return 0;
		case TMS34061_SHIFTREG_R:
			memory_to_shiftreg(col);
			return 0;
		default:
			return 0;
	}
}

uint8_t tms34061_latch_r(uint32_t offset)
{
	(void)offset;
	return chip.latchdata;
}

void tms34061_latch_w(uint32_t offset, uint8_t data)
{
	(void)offset;
	chip.latchdata = data;
}

void tms34061_get_display_state(tms34061_display *state)
{
	state->blanked = (chip.regs[REG_CONTROL2] & 0x2000) ? 0 : 1;
	state->vram = chip.vram;
	state->latchram = chip.latchram;
	state->regs = chip.regs;
	const uint32_t start = chip.regs[REG_DISPSTART];
	const int shift = int(chip.intf.rowshift) - 2;
	const uint64_t offset = (shift >= 0) ? (uint64_t(start) << shift) : (start >> -shift);
	state->dispstart = uint32_t(offset) & chip.vrammask;
}
