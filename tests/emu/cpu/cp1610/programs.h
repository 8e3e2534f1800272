// The CP1610 checksum program at 0x1000: copies the 16 words at 0x0200 to 0x0300 while
// summing them in R1. The self-checking form then calls a subroutine through JSR R4
// (push, shift, XOR immediate, pull, return through JR R4), writes the result to the
// device word 0xF000, reads 0xF001, loads 0x1234 through SDBD MVII and stops on a branch
// to itself at `done`. The endless form starts over instead.
#pragma once

#include <cstdint>
#include <vector>

#include "encoder.h"

constexpr uint16_t CP1610_TABLE = 0x0200;
constexpr uint16_t CP1610_COPY = 0x0300;
constexpr uint16_t CP1610_STACK = 0x2000;
constexpr uint16_t CP1610_PORT_OUT = 0xF000;
constexpr uint16_t CP1610_PORT_IN = 0xF001;
constexpr int CP1610_TABLE_SIZE = 16;

inline uint16_t cp1610_table_word(int i) { return uint16_t(i * 0x1F3D + 0x0777); }

inline cp1610_asm::program cp1610_checksum_program(bool forever)
{
	cp1610_asm::program a(0x1000);
	a.label("start");
	a.op("MVII", CP1610_TABLE, 4).op("MVII", CP1610_COPY, 5).op("MVII", CP1610_TABLE_SIZE, 0).op("CLRR", 1);
	a.label("loop");
	a.op("MVI@", 4, 2).op("MVO@", 5, 2).op("ADDR", 2, 1).op("DECR", 0).op("BNEQ", "loop");
	if (forever)
	{
		a.op("B", "start");
		return a;
	}
	a.op("JSR", "sub", 4);
	a.label("back");
	a.op("MVO", CP1610_PORT_OUT, 1).op("MVI", CP1610_PORT_IN, 3);
	a.op("SDBD").op("MVII", 0x34, 0).word(0x12);
	a.label("done");
	a.op("B", "done");
	a.label("sub");
	a.op("PSHR", 1).op("SLL", 1, 2).op("XORI", 0x5A5A, 1).op("PULR", 2).op("JR", 4);
	return a;
}
