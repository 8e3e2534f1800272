// V9938 command engine: POINT, PSET and ABRT at once; the block, line and search
// commands and the CPU transfers as steps that spend the scan line's budget and resume
// on the next grant.
#include "v9938priv.h"

#include "kivo.h"

namespace {

// Pixel layout of the command modes: Graphic 4, 5, 6, 7. Text 2 and the unknown mode
// address their pixels as Graphic 4.
struct pixel_format
{
	int per_byte;
	int width;
	uint8_t mask;
};
const pixel_format formats[4] = { { 2, 256, 0x0f }, { 4, 512, 0x03 }, { 2, 512, 0x0f }, { 1, 256, 0xff } };

inline int format_index(const v9938_state *s)
{
	return (s->mode >= V9938_MODE_GRAPHIC4 && s->mode <= V9938_MODE_GRAPHIC7) ? s->mode - V9938_MODE_GRAPHIC4 : 0;
}

const char *const command_names[16] = {
	" ABRT", " ????", " ????", " ????", "POINT", " PSET", " SRCH", " LINE",
	" LMMV", " LMMM", " LMCM", " LMMC", " HMMV", " HMMM", " YMMM", " HMMC"
};
const char *const logop_names[16] = {
	"SET ", "AND ", "OR  ", "XOR ", "NOT ", "NOP ", "NOP ", "NOP ",
	"TSET", "TAND", "TOR ", "TXOR", "TNOT", "NOP ", "NOP ", "NOP "
};

// Step costs by command group and timing index.
enum { COST_A, COST_B, COST_C, COST_D, COST_E, COST_F, COST_G };
const int16_t step_costs[7][8] = {
	{ 439, 549, 439, 531, 366, 439, 366, 427 },
	{ 586, 952, 586, 610, 488, 720, 488, 500 },
	{ 818, 1111, 818, 854, 684, 879, 684, 708 },
	{ 873, 1135, 873, 1056, 732, 909, 732, 854 },
	{ 1160, 1599, 1160, 1172, 964, 1257, 964, 977 },
	{ 1063, 1259, 1063, 1161, 904, 1026, 904, 953 },
	{ 818, 1025, 818, 830, 696, 854, 696, 684 },
};

inline int step_cost(const v9938_state *s, int group)
{
	const uint8_t *r = s->control_regs;
	const int index = ((r[9] & 0x02) ? 4 : 0) + ((r[8] & 0x02) ? 2 : 0) + ((r[1] & 0x40) ? 1 : 0);
	return step_costs[group][index];
}

// The byte holding pixel (x, y), in main or expansion memory; null where no memory is.
// `shift` receives the pixel's position in the byte.
uint8_t *pixel_byte(v9938_state *s, int x, int y, bool expansion, int *shift, bool write)
{
	const int f = format_index(s);
	uint32_t offset;
	switch (f)
	{
		case 0:
			offset = uint32_t((x >> 1) & 127);
			*shift = (1 - (x & 1)) * 4;
			break;
		case 1:
			offset = uint32_t((x >> 2) & 127);
			*shift = (3 - (x & 3)) * 2;
			break;
		case 2:
			offset = uint32_t((x >> 2) & 127);
			*shift = (1 - (x & 1)) * 4;
			break;
		default:
			offset = uint32_t((x >> 1) & 127);
			*shift = 0;
			break;
	}
	if (expansion)
	{
		if (s->vram_exp == nullptr)
			return nullptr;
		return &s->vram_exp[uint32_t(y & 511) * 128 + offset];
	}
	uint32_t address = uint32_t(y & 1023) * 128 + offset;
	if (f == 2)
		address = uint32_t(x & 2) << 15 | (uint32_t(y & 511) * 128 + offset);
	else if (f == 3)
		address = uint32_t(x & 1) << 16 | (uint32_t(y & 511) * 128 + offset);
	address &= 0x1ffff;
	if (write && address >= uint32_t(s->vram_size))
		return nullptr;
	return &s->vram[address];
}

uint8_t read_pixel(v9938_state *s, int x, int y, bool expansion)
{
	int shift;
	const uint8_t *b = pixel_byte(s, x, y, expansion, &shift, false);
	const uint8_t mask = formats[format_index(s)].mask;
	return uint8_t(((b != nullptr) ? *b : 0xff) >> shift) & mask;
}

void pset(v9938_state *s, int x, int y, bool expansion, uint8_t colour, int logop)
{
	int shift;
	uint8_t *b = pixel_byte(s, x, y, expansion, &shift, true);
	if (b == nullptr)
		return;
	const uint8_t mask = formats[format_index(s)].mask;
	const uint8_t c = colour & mask;
	if ((logop & 8) && c == 0)
		return;
	const uint8_t pixel = uint8_t(*b >> shift) & mask;
	uint8_t result;
	switch (logop & 15)
	{
		case 0: case 8: result = c; break;
		case 1: case 9: result = pixel & c; break;
		case 2: case 10: result = pixel | c; break;
		case 3: case 11: result = pixel ^ c; break;
		case 4: case 12: result = uint8_t(~c) & mask; break;
		default: return;
	}
	*b = uint8_t((*b & ~(mask << shift)) | ((result & mask) << shift));
}

uint8_t read_byte(v9938_state *s, int x, int y, bool expansion)
{
	int shift;
	const uint8_t *b = pixel_byte(s, x, y, expansion, &shift, false);
	return (b != nullptr) ? *b : 0xff;
}

void write_byte(v9938_state *s, int x, int y, bool expansion, uint8_t value)
{
	int shift;
	uint8_t *b = pixel_byte(s, x, y, expansion, &shift, true);
	if (b != nullptr)
		*b = value;
}

inline void set_pair(v9938_state *s, int reg, int value, int mask)
{
	value &= mask;
	s->control_regs[reg] = uint8_t(value);
	s->control_regs[reg + 1] = uint8_t(value >> 8);
}

void finish(v9938_state *s)
{
	s->status_regs[2] &= ~0x01;
	s->command_step = nullptr;
}

// Spends one step's cost; false (the step not done) when the budget runs out.
inline bool spend(v9938_state *s, int group)
{
	s->command_budget -= step_cost(s, group);
	return s->command_budget > 0;
}

inline bool off_screen(const v9938_command &c, int x)
{
	return (x & c.width_mask) != 0;
}

// Ends a row: NY counts down; the command ends when it reaches 0 or a row would go
// above row 0 (how it ended decides the registers written back). Otherwise x goes back
// to SX and DX and the rows advance.
enum row_end { ROW_NEXT, END_COUNT, END_EDGE_SRC, END_EDGE_DST };

row_end next_row(v9938_command &c, bool uses_src)
{
	c.count_y = (c.count_y - 1) & 1023;
	if (c.count_y == 0)
		return END_COUNT;
	if (uses_src && c.src_y + c.step_y == -1)
		return END_EDGE_SRC;
	if (c.dst_y + c.step_y == -1)
		return END_EDGE_DST;
	c.cur_src_x = c.src_x;
	c.cur_dst_x = c.dst_x;
	c.cur_count_x = c.count_x;
	c.src_y = (c.src_y + c.step_y) & 1023;
	c.dst_y = (c.dst_y + c.step_y) & 1023;
	return ROW_NEXT;
}

// Registers written back when a rectangle command ends.
void write_back_fill(v9938_state *s, row_end how)
{
	v9938_command &c = s->cmd;
	set_pair(s, 42, c.count_y, 0x3ff);
	set_pair(s, 38, c.dst_y + (how == END_COUNT ? c.step_y : 0), 0x3ff);
	finish(s);
}

void write_back_copy(v9938_state *s, row_end how)
{
	v9938_command &c = s->cmd;
	set_pair(s, 42, c.count_y, 0x3ff);
	set_pair(s, 34, c.src_y + (how == END_COUNT ? c.step_y : 0), 0x3ff);
	set_pair(s, 38, c.dst_y + ((how == END_COUNT || how == END_EDGE_SRC) ? c.step_y : 0), 0x3ff);
	finish(s);
}

/***************************************************************************
    LOOP COMMANDS
***************************************************************************/

// One definition for the rectangle commands: a fill writes at the destination only;
// a copy reads the source at the same pace; YMMM's row runs to the screen edge.
enum rect_kind { RECT_HMMV, RECT_HMMM, RECT_YMMM, RECT_LMMV, RECT_LMMM };

template <rect_kind Kind>
void step_rect(v9938_state *s)
{
	constexpr bool copy = Kind == RECT_HMMM || Kind == RECT_YMMM || Kind == RECT_LMMM;
	constexpr int group = (Kind == RECT_HMMV) ? COST_A : (Kind == RECT_YMMM) ? COST_B : (Kind == RECT_HMMM) ? COST_C : (Kind == RECT_LMMV) ? COST_D : COST_E;
	v9938_command &c = s->cmd;
	for (;;)
	{
		if (!spend(s, group))
			return;
		const int x = c.cur_dst_x, sx = c.cur_src_x;
		switch (Kind)
		{
			case RECT_HMMV: write_byte(s, x, c.dst_y, c.dst_exp, c.colour); break;
			case RECT_HMMM: write_byte(s, x, c.dst_y, c.dst_exp, read_byte(s, sx, c.src_y, c.src_exp)); break;
			case RECT_YMMM: write_byte(s, x, c.dst_y, c.dst_exp, read_byte(s, x, c.src_y, c.dst_exp)); break;
			case RECT_LMMV: pset(s, x, c.dst_y, c.dst_exp, c.colour, c.logop); break;
			case RECT_LMMM: pset(s, x, c.dst_y, c.dst_exp, read_pixel(s, sx, c.src_y, c.src_exp), c.logop); break;
		}
		c.cur_dst_x += c.step_x;
		c.cur_src_x += c.step_x;
		c.cur_count_x--;
		bool row_done;
		if (Kind == RECT_YMMM)
			row_done = off_screen(c, c.cur_dst_x);
		else
			row_done = c.cur_count_x == 0 || off_screen(c, c.cur_dst_x) || ((Kind == RECT_HMMM || Kind == RECT_LMMM) && off_screen(c, c.cur_src_x));
		if (row_done)
		{
			const row_end how = next_row(c, copy);
			if (how != ROW_NEXT)
			{
				if (copy)
					write_back_copy(s, how);
				else
					write_back_fill(s, how);
				return;
			}
		}
	}
}

void step_line(v9938_state *s)
{
	v9938_command &c = s->cmd;
	const int nx = c.count_x, ny = c.count_y;
	for (;;)
	{
		if (!spend(s, COST_F))
			return;
		pset(s, c.dst_x, c.dst_y, c.dst_exp, c.colour, c.logop);
		const bool long_y = (s->control_regs[45] & 0x01) != 0;
		if (long_y)
			c.dst_y = (c.dst_y + c.step_y) & 1023;
		else
			c.dst_x += c.step_x;
		c.cur_src_x -= ny;
		if (c.cur_src_x < 0)
		{
			c.cur_src_x += nx;
			if (long_y)
				c.dst_x += c.step_x;
			else
				c.dst_y = (c.dst_y + c.step_y) & 1023;
		}
		c.cur_src_x &= 1023;
		c.cur_dst_x++;
		if (c.cur_dst_x > nx || off_screen(c, c.dst_x))
		{
			set_pair(s, 38, c.dst_y, 0x3ff);
			finish(s);
			return;
		}
	}
}

void step_search(v9938_state *s)
{
	v9938_command &c = s->cmd;
	for (;;)
	{
		if (!spend(s, COST_G))
			return;
		const uint8_t pixel = read_pixel(s, c.src_x, c.src_y, c.dst_exp);
		if ((pixel == c.colour) != (c.cur_count_x != 0))
			s->status_regs[2] |= 0x10;
		else
		{
			c.src_x += c.step_x;
			if (!off_screen(c, c.src_x))
				continue;
			s->status_regs[2] &= ~0x10;
		}
		s->status_regs[8] = uint8_t(c.src_x);
		s->status_regs[9] = uint8_t((c.src_x >> 8) | 0xfe);
		finish(s);
		return;
	}
}

/***************************************************************************
    CPU TRANSFERS
***************************************************************************/

enum transfer_kind { XFER_HMMC, XFER_LMMC, XFER_LMCM };

template <transfer_kind Kind>
void step_transfer(v9938_state *s)
{
	if (s->status_regs[2] & 0x80)
		return;
	v9938_command &c = s->cmd;
	const int f = format_index(s);
	switch (Kind)
	{
		case XFER_HMMC:
			write_byte(s, c.cur_dst_x, c.dst_y, c.dst_exp, s->control_regs[44]);
			break;
		case XFER_LMMC:
		{
			const uint8_t value = s->control_regs[44] & formats[f].mask;
			s->control_regs[44] = s->status_regs[7] = value;
			pset(s, c.cur_dst_x, c.dst_y, c.dst_exp, value, c.logop);
			break;
		}
		case XFER_LMCM:
			s->control_regs[44] = s->status_regs[7] = read_pixel(s, c.cur_src_x, c.src_y, c.src_exp);
			break;
	}
	s->command_budget -= step_cost(s, Kind == XFER_HMMC ? COST_A : COST_D);
	s->status_regs[2] |= 0x80;

	bool row_done;
	c.cur_count_x--;
	if (Kind == XFER_LMCM)
	{
		c.cur_src_x += c.step_x;
		row_done = c.cur_count_x == 0 || off_screen(c, c.cur_src_x);
	}
	else
	{
		c.cur_dst_x += c.step_x;
		row_done = c.cur_count_x == 0 || off_screen(c, c.cur_dst_x);
	}
	if (!row_done)
		return;

	c.count_y = (c.count_y - 1) & 1023;
	const int y = (Kind == XFER_LMCM) ? c.src_y : c.dst_y;
	const bool ended = c.count_y == 0 || y + c.step_y == -1;
	if (!ended)
	{
		c.cur_src_x = c.src_x;
		c.cur_dst_x = c.dst_x;
		c.cur_count_x = c.count_x;
		if (Kind == XFER_LMCM)
			c.src_y = (c.src_y + c.step_y) & 1023;
		else
			c.dst_y = (c.dst_y + c.step_y) & 1023;
		return;
	}
	set_pair(s, 42, c.count_y, 0x3ff);
	set_pair(s, (Kind == XFER_LMCM) ? 34 : 38, y + (c.count_y == 0 ? c.step_y : 0), 0x3ff);
	finish(s);
}

inline int reg_pair(const v9938_state *s, int reg, int mask)
{
	return (s->control_regs[reg] | (s->control_regs[reg + 1] << 8)) & mask;
}

} // namespace

v9938_step_func v9938_command_step_of(int command)
{
	switch (command & 15)
	{
		case 6: return step_search;
		case 7: return step_line;
		case 8: return step_rect<RECT_LMMV>;
		case 9: return step_rect<RECT_LMMM>;
		case 10: return step_transfer<XFER_LMCM>;
		case 11: return step_transfer<XFER_LMMC>;
		case 12: return step_rect<RECT_HMMV>;
		case 13: return step_rect<RECT_HMMM>;
		case 14: return step_rect<RECT_YMMM>;
		case 15: return step_transfer<XFER_HMMC>;
		default: return nullptr;
	}
}

void v9938_command_run(v9938_state *s)
{
	if (s->command_step != nullptr && s->command_budget > 0)
		s->command_step(s);
}

void v9938_command_start(v9938_state *s, uint8_t value)
{
	if (s->mode <= V9938_MODE_GRAPHIC3)
		return;
	const pixel_format &f = formats[format_index(s)];
	const uint8_t *r = s->control_regs;
	v9938_command &c = s->cmd;

	c.command = value >> 4;
	c.logop = value & 15;
	if (c.command != 0 && c.command < 12)
		s->control_regs[44] = s->status_regs[7] = s->control_regs[44] & f.mask;

	const int sx = reg_pair(s, 32, 0x1ff), sy = reg_pair(s, 34, 0x3ff);
	const int dx = reg_pair(s, 36, 0x1ff), dy = reg_pair(s, 38, 0x3ff);
	const int nx = reg_pair(s, 40, 0x3ff), ny = reg_pair(s, 42, 0x3ff);
	const uint8_t arg = r[45];
	logerror("V9938: Opcode %02Xh %s-%s (%d,%d)->(%d,%d),%d [%d,%d]%s\n", value, command_names[c.command], logop_names[c.logop],
	         sx, sy, dx, dy, r[44], (arg & 0x04) ? -nx : nx, (arg & 0x08) ? -ny : ny, (arg & 0x70) ? " on ExtVRAM" : "");

	switch (c.command)
	{
		case 0:
			s->status_regs[2] &= ~0x01;
			s->command_step = nullptr;
			return;
		case 1:
		case 2:
		case 3:
			logerror("V9938: Unrecognized opcode %02Xh\n", value);
			return;
		case 4:
			s->status_regs[2] &= ~0x01;
			s->command_step = nullptr;
			s->control_regs[44] = s->status_regs[7] = read_pixel(s, sx, sy, (arg & 0x10) != 0);
			return;
		case 5:
			s->status_regs[2] &= ~0x01;
			s->command_step = nullptr;
			pset(s, dx, dy, (arg & 0x20) != 0, r[44], c.logop);
			return;
		default:
			break;
	}

	const bool bytes = c.command >= 12;
	c.src_x = sx;
	c.src_y = sy;
	c.dst_x = dx;
	c.dst_y = dy;
	c.step_x = ((arg & 0x04) ? -1 : 1) * (bytes ? f.per_byte : 1);
	c.step_y = (arg & 0x08) ? -1 : 1;
	c.count_x = bytes ? nx / f.per_byte : nx;
	c.count_y = ny;
	c.width_mask = f.width;
	c.cur_src_x = sx;
	c.cur_dst_x = dx;
	c.cur_count_x = c.count_x;
	c.colour = r[44];
	c.src_exp = (arg >> 4) & 1;
	c.dst_exp = (arg >> 5) & 1;
	if (c.command == 7)
	{
		c.cur_src_x = (nx - 1) >> 1;
		c.cur_dst_x = 0;
	}
	else if (c.command == 6)
		c.cur_count_x = (arg >> 1) & 1;

	s->command_step = v9938_command_step_of(c.command);
	s->status_regs[2] |= 0x01;
	v9938_command_run(s);
}
