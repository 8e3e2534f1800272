// TMS34061 video system controller: display timing registers, the vertical interrupt,
// and the CPU's ways into video RAM (registers, X/Y pointer, direct, shift register),
// each RAM byte with a companion latch byte.
#pragma once

#include <cstdint>

struct timer;

// Functions a driver decodes from the CPU address.
enum
{
	TMS34061_REGISTERS = 0,
	TMS34061_XYADDRESS = 1,
	TMS34061_REGISTERS2 = 2,
	TMS34061_DIRECT = 3,
	TMS34061_SHIFTREG_W = 4,
	TMS34061_SHIFTREG_R = 5
};

struct tms34061_interface
{
	int32_t scrnum;
	uint8_t rowshift;              // a RAM address is (row << rowshift) OR column
	uint32_t vramsize;             // bytes, a power of two
	void (*interrupt)(int state);  // may be null
};

// What a driver's screen update reads.
struct tms34061_display
{
	uint8_t blanked;
	uint8_t *vram;
	uint8_t *latchram;
	uint16_t *regs;
	uint32_t dispstart;
};

void tms34061_start(const tms34061_interface *intf);
void tms34061_w(int col, int row, int func, uint8_t data);
uint8_t tms34061_r(int col, int row, int func);
uint8_t tms34061_latch_r(uint32_t offset);
void tms34061_latch_w(uint32_t offset, uint8_t data);
void tms34061_get_display_state(tms34061_display *state);

// The chip's state, for tests and debugging views.
struct tms34061_state
{
	uint16_t regs[18];
	uint16_t xmask;
	uint8_t yshift;
	uint32_t vrammask;
	uint8_t *vram;
	uint8_t *latchram;
	uint8_t latchdata;
	uint32_t shiftreg;             // offset in VRAM of the shift register's row
	timer *irq_timer;
	tms34061_interface intf;
};
const tms34061_state *tms34061_get_state();
