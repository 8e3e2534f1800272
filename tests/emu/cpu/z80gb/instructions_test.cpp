// The main and CB instruction sets from a table of cases assembled with sdasgb at test
// time (one assembly for the whole table, each case at its own origin): registers,
// flags, memory and cycles after the case's steps.
#include "z80gbtest.h"

#include <string>

#include "assembler.h"

namespace {

// Keys beyond the register numbers: the PC as an offset from the case's origin, and the
// word on top of the stack as such an offset.
constexpr int PC_REL = -1;
constexpr int TOP_REL = -2;

struct gb_case
{
	const char *source;
	gb_values regs;         // before (others 0, SP 0xF000)
	gb_values mem;          // bytes before
	gb_values expect;       // registers after
	gb_values expect_mem;   // bytes after
	int cycles;
	int steps = 1;
};

const gb_case cases[] = {
	// 8-bit loads
	{ "ld b,#0x12", {}, {}, { { Z80GB_BC, 0x1200 }, { PC_REL, 2 } }, {}, 8 },
	{ "ld a,b", { { Z80GB_BC, 0x3400 } }, {}, { { Z80GB_AF, 0x3400 } }, {}, 4 },
	{ "ld h,h", { { Z80GB_HL, 0x5678 }, { Z80GB_AF, 0x00F0 } }, {}, { { Z80GB_HL, 0x5678 }, { Z80GB_AF, 0x00F0 } }, {}, 4 },
	{ "ld (hl),#0x5a", { { Z80GB_HL, 0xC000 } }, {}, { { PC_REL, 2 } }, { { 0xC000, 0x5A } }, 12 },
	{ "ld e,(hl)", { { Z80GB_HL, 0xC000 } }, { { 0xC000, 0x77 } }, { { Z80GB_DE, 0x0077 } }, {}, 8 },
	{ "ld (hl),d", { { Z80GB_HL, 0xC001 }, { Z80GB_DE, 0x9900 } }, {}, {}, { { 0xC001, 0x99 } }, 8 },
	{ "ld (bc),a", { { Z80GB_AF, 0x4200 }, { Z80GB_BC, 0xC002 } }, {}, {}, { { 0xC002, 0x42 } }, 8 },
	{ "ld (de),a", { { Z80GB_AF, 0x4300 }, { Z80GB_DE, 0xC002 } }, {}, {}, { { 0xC002, 0x43 } }, 8 },
	{ "ld a,(bc)", { { Z80GB_BC, 0xC003 } }, { { 0xC003, 0x98 } }, { { Z80GB_AF, 0x9800 } }, {}, 8 },
	{ "ld a,(de)", { { Z80GB_DE, 0xC003 } }, { { 0xC003, 0x99 } }, { { Z80GB_AF, 0x9900 } }, {}, 8 },
	{ "ld (hl+),a", { { Z80GB_AF, 0x1100 }, { Z80GB_HL, 0xC004 } }, {}, { { Z80GB_HL, 0xC005 } }, { { 0xC004, 0x11 } }, 8 },
	{ "ld (hl-),a", { { Z80GB_AF, 0x2200 }, { Z80GB_HL, 0xC004 } }, {}, { { Z80GB_HL, 0xC003 } }, { { 0xC004, 0x22 } }, 8 },
	{ "ld a,(hl+)", { { Z80GB_HL, 0xFFFF } }, { { 0xFFFF, 0x33 } }, { { Z80GB_HL, 0x0000 }, { Z80GB_AF, 0x3300 } }, {}, 8 },
	{ "ld a,(hl-)", { { Z80GB_HL, 0xC006 } }, { { 0xC006, 0x44 } }, { { Z80GB_HL, 0xC005 }, { Z80GB_AF, 0x4400 } }, {}, 8 },
	{ "ldh (0x80),a", { { Z80GB_AF, 0x5500 } }, {}, { { PC_REL, 2 } }, { { 0xFF80, 0x55 } }, 12 },
	{ "ldh a,(0x81)", {}, { { 0xFF81, 0x66 } }, { { Z80GB_AF, 0x6600 } }, {}, 12 },
	{ "ldh (c),a", { { Z80GB_AF, 0x7700 }, { Z80GB_BC, 0x1282 } }, {}, { { PC_REL, 1 } }, { { 0xFF82, 0x77 } }, 8 },
	{ "ldh a,(c)", { { Z80GB_BC, 0x0083 } }, { { 0xFF83, 0x88 } }, { { Z80GB_AF, 0x8800 } }, {}, 8 },
	{ "ld (0xC010),a", { { Z80GB_AF, 0xAB00 } }, {}, { { PC_REL, 3 } }, { { 0xC010, 0xAB } }, 16 },
	{ "ld a,(0xC011)", {}, { { 0xC011, 0xCD } }, { { Z80GB_AF, 0xCD00 } }, {}, 16 },

	// 16-bit loads and the stack
	{ "ld bc,#0x1234", {}, {}, { { Z80GB_BC, 0x1234 }, { PC_REL, 3 } }, {}, 12 },
	{ "ld de,#0x2345", {}, {}, { { Z80GB_DE, 0x2345 } }, {}, 12 },
	{ "ld hl,#0x3456", {}, {}, { { Z80GB_HL, 0x3456 } }, {}, 12 },
	{ "ld sp,#0x4567", {}, {}, { { Z80GB_SP, 0x4567 } }, {}, 12 },
	{ "ld (0xC020),sp", { { Z80GB_SP, 0x1234 } }, {}, { { PC_REL, 3 } }, { { 0xC020, 0x34 }, { 0xC021, 0x12 } }, 20 },
	{ "ld sp,hl", { { Z80GB_HL, 0xABCD } }, {}, { { Z80GB_SP, 0xABCD } }, {}, 8 },
	{ "ldhl sp,#1", { { Z80GB_SP, 0x00FF }, { Z80GB_AF, 0x00C0 } }, {}, { { Z80GB_HL, 0x0100 }, { Z80GB_SP, 0x00FF }, { Z80GB_AF, 0x0030 } }, {}, 12 },
	{ "ldhl sp,#-1", { { Z80GB_SP, 0x0000 } }, {}, { { Z80GB_HL, 0xFFFF }, { Z80GB_SP, 0x0000 }, { Z80GB_AF, 0x0000 } }, {}, 12 },
	{ "push bc", { { Z80GB_BC, 0x1234 } }, {}, { { Z80GB_SP, 0xEFFE } }, { { 0xEFFE, 0x34 }, { 0xEFFF, 0x12 } }, 16 },
	{ "push de", { { Z80GB_DE, 0x5678 } }, {}, { { Z80GB_SP, 0xEFFE } }, { { 0xEFFE, 0x78 }, { 0xEFFF, 0x56 } }, 16 },
	{ "push hl", { { Z80GB_HL, 0x9ABC } }, {}, { { Z80GB_SP, 0xEFFE } }, { { 0xEFFE, 0xBC }, { 0xEFFF, 0x9A } }, 16 },
	{ "push af", { { Z80GB_AF, 0x123F } }, {}, { { Z80GB_SP, 0xEFFE } }, { { 0xEFFE, 0x30 }, { 0xEFFF, 0x12 } }, 16 },
	{ "pop bc", { { Z80GB_SP, 0xEFFE } }, { { 0xEFFE, 0x22 }, { 0xEFFF, 0x11 } }, { { Z80GB_BC, 0x1122 }, { Z80GB_SP, 0xF000 } }, {}, 12 },
	{ "pop de", { { Z80GB_SP, 0xEFFE } }, { { 0xEFFE, 0x44 }, { 0xEFFF, 0x33 } }, { { Z80GB_DE, 0x3344 } }, {}, 12 },
	{ "pop hl", { { Z80GB_SP, 0xFFFF } }, { { 0xFFFF, 0x66 }, { 0x0000, 0x55 } }, { { Z80GB_HL, 0x5566 }, { Z80GB_SP, 0x0001 } }, {}, 12 },
	{ "pop af", { { Z80GB_SP, 0xEFFE } }, { { 0xEFFE, 0xFF }, { 0xEFFF, 0x12 } }, { { Z80GB_AF, 0x12F0 } }, {}, 12 },

	// 8-bit arithmetic and logic
	{ "add a,b", { { Z80GB_AF, 0x3A00 }, { Z80GB_BC, 0xC600 } }, {}, { { Z80GB_AF, 0x00B0 } }, {}, 4 },
	{ "add a,#0x0F", { { Z80GB_AF, 0x010F } }, {}, { { Z80GB_AF, 0x1020 } }, {}, 8 },
	{ "add a,(hl)", { { Z80GB_AF, 0x8000 }, { Z80GB_HL, 0xC000 } }, { { 0xC000, 0x81 } }, { { Z80GB_AF, 0x0110 } }, {}, 8 },
	{ "add a,a", { { Z80GB_AF, 0x4400 } }, {}, { { Z80GB_AF, 0x8800 } }, {}, 4 },
	{ "adc a,c", { { Z80GB_AF, 0xE110 }, { Z80GB_BC, 0x001E } }, {}, { { Z80GB_AF, 0x00B0 } }, {}, 4 },
	{ "adc a,#0x00", { { Z80GB_AF, 0xFF10 } }, {}, { { Z80GB_AF, 0x00B0 } }, {}, 8 },
	{ "adc a,#0x01", { { Z80GB_AF, 0x0E00 } }, {}, { { Z80GB_AF, 0x0F00 } }, {}, 8 },
	{ "sub d", { { Z80GB_AF, 0x3E00 }, { Z80GB_DE, 0x3E00 } }, {}, { { Z80GB_AF, 0x00C0 } }, {}, 4 },
	{ "sub #0x0F", { { Z80GB_AF, 0x3E00 } }, {}, { { Z80GB_AF, 0x2F60 } }, {}, 8 },
	{ "sub a", { { Z80GB_AF, 0x9930 } }, {}, { { Z80GB_AF, 0x00C0 } }, {}, 4 },
	{ "sub #0x40", { { Z80GB_AF, 0x3E00 } }, {}, { { Z80GB_AF, 0xFE50 } }, {}, 8 },
	{ "sbc a,e", { { Z80GB_AF, 0x3B10 }, { Z80GB_DE, 0x002A } }, {}, { { Z80GB_AF, 0x1040 } }, {}, 4 },
	{ "sbc a,a", { { Z80GB_AF, 0x5510 } }, {}, { { Z80GB_AF, 0xFF70 } }, {}, 4 },
	{ "sbc a,a", { { Z80GB_AF, 0x5500 } }, {}, { { Z80GB_AF, 0x00C0 } }, {}, 4 },
	{ "sbc a,#0x0F", { { Z80GB_AF, 0x1010 } }, {}, { { Z80GB_AF, 0x00E0 } }, {}, 8 },
	{ "and h", { { Z80GB_AF, 0x5A10 }, { Z80GB_HL, 0x3F00 } }, {}, { { Z80GB_AF, 0x1A20 } }, {}, 4 },
	{ "and #0", { { Z80GB_AF, 0x5A00 } }, {}, { { Z80GB_AF, 0x00A0 } }, {}, 8 },
	{ "xor a", { { Z80GB_AF, 0x5A70 } }, {}, { { Z80GB_AF, 0x0080 } }, {}, 4 },
	{ "xor l", { { Z80GB_AF, 0xFF70 }, { Z80GB_HL, 0x000F } }, {}, { { Z80GB_AF, 0xF000 } }, {}, 4 },
	{ "xor #0xFF", { { Z80GB_AF, 0x0F00 } }, {}, { { Z80GB_AF, 0xF000 } }, {}, 8 },
	{ "or (hl)", { { Z80GB_AF, 0x5AF0 }, { Z80GB_HL, 0xC000 } }, {}, { { Z80GB_AF, 0x5A00 } }, {}, 8 },
	{ "or #0", { { Z80GB_AF, 0x0070 } }, {}, { { Z80GB_AF, 0x0080 } }, {}, 8 },
	{ "cp b", { { Z80GB_AF, 0x3C00 }, { Z80GB_BC, 0x2F00 } }, {}, { { Z80GB_AF, 0x3C60 } }, {}, 4 },
	{ "cp #0x40", { { Z80GB_AF, 0x3C00 } }, {}, { { Z80GB_AF, 0x3C50 } }, {}, 8 },
	{ "cp a", { { Z80GB_AF, 0x3C30 } }, {}, { { Z80GB_AF, 0x3CC0 } }, {}, 4 },
	{ "inc b", { { Z80GB_BC, 0xFF00 }, { Z80GB_AF, 0x0010 } }, {}, { { Z80GB_BC, 0x0000 }, { Z80GB_AF, 0x00B0 } }, {}, 4 },
	{ "inc c", { { Z80GB_BC, 0x000F }, { Z80GB_AF, 0x00CF } }, {}, { { Z80GB_BC, 0x0010 }, { Z80GB_AF, 0x0020 } }, {}, 4 },
	{ "inc a", { { Z80GB_AF, 0x0140 } }, {}, { { Z80GB_AF, 0x0200 } }, {}, 4 },
	{ "inc (hl)", { { Z80GB_HL, 0xC000 } }, { { 0xC000, 0x7F } }, { { Z80GB_AF, 0x0020 } }, { { 0xC000, 0x80 } }, 12 },
	{ "dec d", { { Z80GB_DE, 0x0100 } }, {}, { { Z80GB_DE, 0x0000 }, { Z80GB_AF, 0x00C0 } }, {}, 4 },
	{ "dec e", { { Z80GB_DE, 0x0010 }, { Z80GB_AF, 0x0010 } }, {}, { { Z80GB_DE, 0x000F }, { Z80GB_AF, 0x0070 } }, {}, 4 },
	{ "dec (hl)", { { Z80GB_HL, 0xC000 } }, { { 0xC000, 0x00 } }, { { Z80GB_AF, 0x0060 } }, { { 0xC000, 0xFF } }, 12 },
	{ "dec l", { { Z80GB_HL, 0x0002 }, { Z80GB_AF, 0x00BF } }, {}, { { Z80GB_HL, 0x0001 }, { Z80GB_AF, 0x0050 } }, {}, 4 },
	{ "daa", { { Z80GB_AF, 0x9A00 } }, {}, { { Z80GB_AF, 0x0090 } }, {}, 4 },
	{ "daa", { { Z80GB_AF, 0x0360 } }, {}, { { Z80GB_AF, 0xFD40 } }, {}, 4 },
	{ "daa", { { Z80GB_AF, 0x3C00 } }, {}, { { Z80GB_AF, 0x4200 } }, {}, 4 },
	{ "daa", { { Z80GB_AF, 0x2D60 } }, {}, { { Z80GB_AF, 0x2740 } }, {}, 4 },
	{ "daa", { { Z80GB_AF, 0x000F } }, {}, { { Z80GB_AF, 0x008F } }, {}, 4 },
	{ "daa", { { Z80GB_AF, 0x1230 } }, {}, { { Z80GB_AF, 0x7810 } }, {}, 4 },
	{ "daa", { { Z80GB_AF, 0x9A50 } }, {}, { { Z80GB_AF, 0x3A50 } }, {}, 4 },
	{ "cpl", { { Z80GB_AF, 0x350F } }, {}, { { Z80GB_AF, 0xCA6F } }, {}, 4 },
	{ "scf", { { Z80GB_AF, 0x00EF } }, {}, { { Z80GB_AF, 0x0090 } }, {}, 4 },
	{ "ccf", { { Z80GB_AF, 0x00F0 } }, {}, { { Z80GB_AF, 0x0080 } }, {}, 4 },
	{ "ccf", { { Z80GB_AF, 0x006F } }, {}, { { Z80GB_AF, 0x0010 } }, {}, 4 },

	// 16-bit arithmetic
	{ "add hl,bc", { { Z80GB_HL, 0x0FFF }, { Z80GB_BC, 0x0001 }, { Z80GB_AF, 0x00C0 } }, {}, { { Z80GB_HL, 0x1000 }, { Z80GB_AF, 0x00A0 } }, {}, 8 },
	{ "add hl,de", { { Z80GB_HL, 0xFFFF }, { Z80GB_DE, 0x0001 } }, {}, { { Z80GB_HL, 0x0000 }, { Z80GB_AF, 0x0030 } }, {}, 8 },
	{ "add hl,hl", { { Z80GB_HL, 0x8000 } }, {}, { { Z80GB_HL, 0x0000 }, { Z80GB_AF, 0x0010 } }, {}, 8 },
	{ "add hl,sp", { { Z80GB_HL, 0x1000 }, { Z80GB_AF, 0x007F } }, {}, { { Z80GB_HL, 0x0000 }, { Z80GB_AF, 0x0010 } }, {}, 8 },
	{ "inc bc", { { Z80GB_BC, 0xFFFF }, { Z80GB_AF, 0x00F0 } }, {}, { { Z80GB_BC, 0x0000 }, { Z80GB_AF, 0x00F0 } }, {}, 8 },
	{ "inc de", { { Z80GB_DE, 0x00FF } }, {}, { { Z80GB_DE, 0x0100 } }, {}, 8 },
	{ "inc hl", { { Z80GB_HL, 0x1234 } }, {}, { { Z80GB_HL, 0x1235 } }, {}, 8 },
	{ "inc sp", {}, {}, { { Z80GB_SP, 0xF001 } }, {}, 8 },
	{ "dec bc", {}, {}, { { Z80GB_BC, 0xFFFF }, { Z80GB_AF, 0x0000 } }, {}, 8 },
	{ "dec de", { { Z80GB_DE, 0x0100 } }, {}, { { Z80GB_DE, 0x00FF } }, {}, 8 },
	{ "dec hl", { { Z80GB_HL, 0x1234 } }, {}, { { Z80GB_HL, 0x1233 } }, {}, 8 },
	{ "dec sp", {}, {}, { { Z80GB_SP, 0xEFFF } }, {}, 8 },
	{ "add sp,#1", { { Z80GB_SP, 0x00FF }, { Z80GB_AF, 0x00C0 } }, {}, { { Z80GB_SP, 0x0100 }, { Z80GB_AF, 0x0030 } }, {}, 16 },
	{ "add sp,#-1", { { Z80GB_SP, 0x0000 } }, {}, { { Z80GB_SP, 0xFFFF }, { Z80GB_AF, 0x0000 } }, {}, 16 },
	{ "add sp,#-16", { { Z80GB_SP, 0xF018 } }, {}, { { Z80GB_SP, 0xF008 }, { Z80GB_AF, 0x0010 } }, {}, 16 },

	// rotates of A
	{ "rlca", { { Z80GB_AF, 0x8580 } }, {}, { { Z80GB_AF, 0x0B10 } }, {}, 4 },
	{ "rrca", { { Z80GB_AF, 0x0100 } }, {}, { { Z80GB_AF, 0x8010 } }, {}, 4 },
	{ "rla", { { Z80GB_AF, 0x8000 } }, {}, { { Z80GB_AF, 0x0010 } }, {}, 4 },
	{ "rla", { { Z80GB_AF, 0x4010 } }, {}, { { Z80GB_AF, 0x8100 } }, {}, 4 },
	{ "rra", { { Z80GB_AF, 0x0110 } }, {}, { { Z80GB_AF, 0x8010 } }, {}, 4 },
	{ "rra", { { Z80GB_AF, 0x0280 } }, {}, { { Z80GB_AF, 0x0100 } }, {}, 4 },

	// jumps, calls and returns
	{ "jp 0x4321", {}, {}, { { Z80GB_PC, 0x4321 } }, {}, 16 },
	{ "jp nz,0x4321", {}, {}, { { Z80GB_PC, 0x4321 } }, {}, 16 },
	{ "jp nz,0x4321", { { Z80GB_AF, 0x0080 } }, {}, { { PC_REL, 3 } }, {}, 12 },
	{ "jp z,0x4321", { { Z80GB_AF, 0x0080 } }, {}, { { Z80GB_PC, 0x4321 } }, {}, 16 },
	{ "jp z,0x4321", {}, {}, { { PC_REL, 3 } }, {}, 12 },
	{ "jp nc,0x4321", { { Z80GB_AF, 0x00E0 } }, {}, { { Z80GB_PC, 0x4321 } }, {}, 16 },
	{ "jp nc,0x4321", { { Z80GB_AF, 0x0010 } }, {}, { { PC_REL, 3 } }, {}, 12 },
	{ "jp c,0x4321", { { Z80GB_AF, 0x0010 } }, {}, { { Z80GB_PC, 0x4321 } }, {}, 16 },
	{ "jp c,0x4321", { { Z80GB_AF, 0x00E0 } }, {}, { { PC_REL, 3 } }, {}, 12 },
	{ "jp (hl)", { { Z80GB_HL, 0x4000 } }, {}, { { Z80GB_PC, 0x4000 } }, {}, 4 },
	{ "jr .", {}, {}, { { PC_REL, 0 } }, {}, 12 },
	{ "jr .+0x12", {}, {}, { { PC_REL, 0x12 } }, {}, 12 },
	{ "jr nz,.", { { Z80GB_AF, 0x0080 } }, {}, { { PC_REL, 2 } }, {}, 8 },
	{ "jr nz,.", {}, {}, { { PC_REL, 0 } }, {}, 12 },
	{ "jr z,.+0x10", { { Z80GB_AF, 0x0080 } }, {}, { { PC_REL, 0x10 } }, {}, 12 },
	{ "jr z,.", {}, {}, { { PC_REL, 2 } }, {}, 8 },
	{ "jr nc,.-0x10", {}, {}, { { PC_REL, -0x10 } }, {}, 12 },
	{ "jr nc,.", { { Z80GB_AF, 0x0010 } }, {}, { { PC_REL, 2 } }, {}, 8 },
	{ "jr c,.+4", { { Z80GB_AF, 0x0010 } }, {}, { { PC_REL, 4 } }, {}, 12 },
	{ "jr c,.", {}, {}, { { PC_REL, 2 } }, {}, 8 },
	{ "call 0x4000", {}, {}, { { Z80GB_PC, 0x4000 }, { Z80GB_SP, 0xEFFE }, { TOP_REL, 3 } }, {}, 24 },
	{ "call nz,0x4000", { { Z80GB_AF, 0x0080 } }, {}, { { PC_REL, 3 }, { Z80GB_SP, 0xF000 } }, {}, 12 },
	{ "call nz,0x4000", {}, {}, { { Z80GB_PC, 0x4000 }, { Z80GB_SP, 0xEFFE }, { TOP_REL, 3 } }, {}, 24 },
	{ "call z,0x4000", { { Z80GB_AF, 0x0080 } }, {}, { { Z80GB_PC, 0x4000 }, { TOP_REL, 3 } }, {}, 24 },
	{ "call nc,0x4000", { { Z80GB_AF, 0x0010 } }, {}, { { PC_REL, 3 } }, {}, 12 },
	{ "call c,0x4000", { { Z80GB_AF, 0x0010 } }, {}, { { Z80GB_PC, 0x4000 }, { TOP_REL, 3 } }, {}, 24 },
	{ "ret", { { Z80GB_SP, 0xEFFE } }, { { 0xEFFE, 0x67 }, { 0xEFFF, 0x45 } }, { { Z80GB_PC, 0x4567 }, { Z80GB_SP, 0xF000 } }, {}, 16 },
	{ "ret nz", { { Z80GB_SP, 0xEFFE } }, { { 0xEFFE, 0x67 }, { 0xEFFF, 0x45 } }, { { Z80GB_PC, 0x4567 }, { Z80GB_SP, 0xF000 } }, {}, 20 },
	{ "ret nz", { { Z80GB_SP, 0xEFFE }, { Z80GB_AF, 0x0080 } }, {}, { { PC_REL, 1 }, { Z80GB_SP, 0xEFFE } }, {}, 8 },
	{ "ret z", { { Z80GB_SP, 0xEFFE }, { Z80GB_AF, 0x0080 } }, { { 0xEFFE, 0x00 }, { 0xEFFF, 0x45 } }, { { Z80GB_PC, 0x4500 } }, {}, 20 },
	{ "ret nc", { { Z80GB_SP, 0xEFFE }, { Z80GB_AF, 0x0010 } }, {}, { { PC_REL, 1 } }, {}, 8 },
	{ "ret c", { { Z80GB_SP, 0xEFFE }, { Z80GB_AF, 0x0010 } }, { { 0xEFFE, 0x01 }, { 0xEFFF, 0x45 } }, { { Z80GB_PC, 0x4501 } }, {}, 20 },
	{ "reti", { { Z80GB_SP, 0xEFFE } }, { { 0xEFFE, 0x34 }, { 0xEFFF, 0x12 } }, { { Z80GB_PC, 0x1234 }, { Z80GB_SP, 0xF000 } }, {}, 16 },
	{ "rst 0x00", {}, {}, { { Z80GB_PC, 0x00 }, { TOP_REL, 1 } }, {}, 16 },
	{ "rst 0x08", {}, {}, { { Z80GB_PC, 0x08 }, { TOP_REL, 1 } }, {}, 16 },
	{ "rst 0x10", {}, {}, { { Z80GB_PC, 0x10 }, { TOP_REL, 1 } }, {}, 16 },
	{ "rst 0x18", {}, {}, { { Z80GB_PC, 0x18 }, { TOP_REL, 1 } }, {}, 16 },
	{ "rst 0x20", {}, {}, { { Z80GB_PC, 0x20 }, { TOP_REL, 1 } }, {}, 16 },
	{ "rst 0x28", {}, {}, { { Z80GB_PC, 0x28 }, { TOP_REL, 1 } }, {}, 16 },
	{ "rst 0x30", {}, {}, { { Z80GB_PC, 0x30 }, { TOP_REL, 1 } }, {}, 16 },
	{ "rst 0x38", {}, {}, { { Z80GB_PC, 0x38 }, { TOP_REL, 1 }, { Z80GB_SP, 0xEFFE } }, {}, 16 },

	// control
	{ "nop", { { Z80GB_AF, 0x12F0 } }, {}, { { Z80GB_AF, 0x12F0 }, { PC_REL, 1 } }, {}, 4 },
	{ "stop", {}, {}, { { PC_REL, 1 }, { Z80GB_SPEED, 0x7E } }, {}, 4 },
	{ "di\n\tnop", {}, {}, { { PC_REL, 2 } }, {}, 8, 2 },
	{ "ei\n\tnop", {}, {}, { { PC_REL, 2 } }, {}, 8, 2 },

	// CB prefix
	{ "swap a", { { Z80GB_AF, 0xF0F0 } }, {}, { { Z80GB_AF, 0x0F00 }, { PC_REL, 2 } }, {}, 8 },
	{ "swap a", { { Z80GB_AF, 0x0010 } }, {}, { { Z80GB_AF, 0x0080 } }, {}, 8 },
	{ "swap (hl)", { { Z80GB_HL, 0xC000 } }, { { 0xC000, 0x12 } }, {}, { { 0xC000, 0x21 } }, 16 },
	{ "bit 7,h", { { Z80GB_HL, 0x8000 }, { Z80GB_AF, 0x0010 } }, {}, { { Z80GB_AF, 0x0030 } }, {}, 8 },
	{ "bit 7,h", { { Z80GB_HL, 0x7F00 }, { Z80GB_AF, 0x001F } }, {}, { { Z80GB_AF, 0x00B0 } }, {}, 8 },
	{ "bit 0,(hl)", { { Z80GB_HL, 0xC000 }, { Z80GB_AF, 0x00C0 } }, { { 0xC000, 0x01 } }, { { Z80GB_AF, 0x0020 } }, {}, 12 },
	{ "bit 3,(hl)", { { Z80GB_HL, 0xC000 } }, { { 0xC000, 0xF7 } }, { { Z80GB_AF, 0x00A0 } }, {}, 12 },
	{ "res 0,(hl)", { { Z80GB_HL, 0xC000 }, { Z80GB_AF, 0x00F0 } }, { { 0xC000, 0xFF } }, { { Z80GB_AF, 0x00F0 } }, { { 0xC000, 0xFE } }, 16 },
	{ "res 3,e", { { Z80GB_DE, 0xFFFF } }, {}, { { Z80GB_DE, 0xFFF7 } }, {}, 8 },
	{ "set 7,a", { { Z80GB_AF, 0x0000 } }, {}, { { Z80GB_AF, 0x8000 } }, {}, 8 },
	{ "set 2,(hl)", { { Z80GB_HL, 0xC000 } }, {}, {}, { { 0xC000, 0x04 } }, 16 },
	{ "rlc (hl)", { { Z80GB_HL, 0xC000 } }, { { 0xC000, 0x80 } }, { { Z80GB_AF, 0x0010 } }, { { 0xC000, 0x01 } }, 16 },
	{ "rlc b", { { Z80GB_BC, 0x0000 }, { Z80GB_AF, 0x001F } }, {}, { { Z80GB_AF, 0x0080 } }, {}, 8 },
	{ "rrc c", { { Z80GB_BC, 0x0001 } }, {}, { { Z80GB_BC, 0x0080 }, { Z80GB_AF, 0x0010 } }, {}, 8 },
	{ "rl c", { { Z80GB_BC, 0x0080 } }, {}, { { Z80GB_BC, 0x0000 }, { Z80GB_AF, 0x0090 } }, {}, 8 },
	{ "rl c", { { Z80GB_BC, 0x0080 }, { Z80GB_AF, 0x0010 } }, {}, { { Z80GB_BC, 0x0001 }, { Z80GB_AF, 0x0010 } }, {}, 8 },
	{ "rr d", { { Z80GB_DE, 0x0100 }, { Z80GB_AF, 0x0010 } }, {}, { { Z80GB_DE, 0x8000 }, { Z80GB_AF, 0x0010 } }, {}, 8 },
	{ "sla e", { { Z80GB_DE, 0x00C1 } }, {}, { { Z80GB_DE, 0x0082 }, { Z80GB_AF, 0x0010 } }, {}, 8 },
	{ "sra b", { { Z80GB_BC, 0x8100 } }, {}, { { Z80GB_BC, 0xC000 }, { Z80GB_AF, 0x0010 } }, {}, 8 },
	{ "srl b", { { Z80GB_BC, 0x0100 } }, {}, { { Z80GB_BC, 0x0000 }, { Z80GB_AF, 0x0090 } }, {}, 8 },
	{ "srl l", { { Z80GB_HL, 0x0080 }, { Z80GB_AF, 0x00F0 } }, {}, { { Z80GB_HL, 0x0040 }, { Z80GB_AF, 0x0000 } }, {}, 8 },
};

std::string case_origin_text(size_t i, uint16_t &origin)
{
	origin = uint16_t(0x1000 + i * 0x20);
	char line[32];
	snprintf(line, sizeof(line), "\t.org 0x%04X\n\t", origin);
	return line;
}

}   // namespace

TEST_F(Z80GBTest, InstructionCasesFromAssembledTable)
{
	machine();
	std::string source;
	uint16_t origin;
	for (size_t i = 0; i < std::size(cases); i++)
		source += case_origin_text(i, origin) + cases[i].source + "\n";
	std::string messages;
	const std::vector<uint8_t> image = assemble_gbz80(source, 0x1000, &messages);
	ASSERT_FALSE(image.empty()) << messages;

	for (size_t i = 0; i < std::size(cases); i++)
	{
		const gb_case &c = cases[i];
		case_origin_text(i, origin);
		SCOPED_TRACE(testing::Message() << "case " << i << ": " << c.source);
		memset(m->ram(), 0, 0x10000);
		m->load(0x1000, image.data(), image.size());
		for (const auto &b : c.mem)
			m->poke8(uint32_t(b.first), uint8_t(b.second));
		prepare(origin, c.regs);
		int cycles = 0;
		for (int s = 0; s < c.steps; s++)
			cycles += m->run_cycles(1);
		EXPECT_EQ(cycles, c.cycles);
		for (const auto &e : c.expect)
		{
			if (e.first == PC_REL)
				EXPECT_EQ(reg(Z80GB_PC), (origin + e.second) & 0xFFFF) << "PC";
			else if (e.first == TOP_REL)
			{
				const uint16_t sp = uint16_t(reg(Z80GB_SP));
				EXPECT_EQ(m->peek8(sp) | (m->peek8(uint16_t(sp + 1)) << 8), origin + e.second) << "top of stack";
			}
			else
				EXPECT_EQ(reg(e.first), e.second) << "register " << e.first;
		}
		for (const auto &b : c.expect_mem)
			EXPECT_EQ(m->peek8(uint32_t(b.first)), b.second) << "byte at " << std::hex << b.first;
	}
}
