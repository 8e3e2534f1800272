// The COP400 checksum program, for the COP410, COP411 and COP420 alike: copies RAM row 0
// to row 2, then adds row 2 to row 1 as one 16-digit number (row 1 = row 0 + row 1, the
// carry out left in C). The self-checking form then calls the port subroutine at 0x100
// (G in and out, D, L through LEI and CAMQ, INL, SK), which returns past a JMP with
// RETSK, calls a page-2 subroutine through JSRP, and reads four bytes of the table at
// 0x1CE-0x1FE through LQID onto the L port before it stops at `done`. The endless form
// starts over after the addition.
#pragma once

#include <cstdint>
#include <vector>

#include "encoder.h"

constexpr uint16_t COP400_LQID_TABLE[4] = { 0x1CE, 0x1DE, 0x1EE, 0x1FE };

inline uint8_t cop400_row0(int d) { return uint8_t((d * 7 + 3) & 0x0F); }
inline uint8_t cop400_row1(int d) { return uint8_t((d * 5 + 11) & 0x0F); }
inline uint8_t cop400_table_byte(int i) { return uint8_t(0x5A + i * 0x11); }

inline cop400_asm::program cop400_checksum_program(bool cop420, bool forever)
{
	cop400_asm::program a(0x000, cop420);
	a.label("start");
	a.op("CLRA").op("LBI", 0, 0);
	a.label("copy");
	a.op("LD", 2).op("XIS", 2).op("JP", "copy");
	a.op("RC").op("LBI", 2, 0);
	a.label("add");
	a.op("LD", 3).op("ASC").op("NOP").op("XIS", 3).op("JP", "add");
	if (forever)
	{
		a.op("JP", "start");
		return a;
	}
	a.op("JSR", "io");
	a.op("JMP", "bad");                       // passed over by RETSK
	a.op("JSRP", "psub");
	a.op("JMP", "tables");
	a.label("bad");
	a.op("JP", "bad");

	a.org(0x080);
	a.label("psub");
	a.op("LBI", 3, 15).op("STII", 9).op("RET");

	a.org(0x100);
	a.label("io");
	a.op("LBI", 3, 10).op("ING").op("X", 0).op("OMG").op("OBD");
	a.op("LEI", 4).op("CAMQ").op("INL").op("SC").op("XAS").op("RETSK");

	a.org(0x140);
	a.label("tables");
	a.op("LBI", 3, 0).op("STII", 14).op("LBI", 3, 0).op("CLRA").op("AISC", 12);
	a.label("lq");
	a.op("LQID").op("AISC", 1).op("JP", "lq");
	a.label("done");
	a.op("JP", "done");
	for (int i = 0; i < 4; i++)
	{
		a.org(COP400_LQID_TABLE[i]);
		a.byte(cop400_table_byte(i));
	}
	return a;
}
