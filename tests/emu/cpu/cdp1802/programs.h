// The CDP1802 checksum program, started at 0 after the initialise cycle (P = X = R0 = 0):
// copies the 16 bytes at 0x0200 to 0x0300 while summing them. The self-checking form
// then calls a subroutine twice through SEP, writes the result to port 1, reads port 2,
// sets Q and ends in IDL after a long branch; the endless form starts over instead.
#pragma once

#include <cstdint>
#include <vector>

#include "encoder.h"

constexpr uint16_t CDP1802_TABLE = 0x0200;
constexpr uint16_t CDP1802_COPY = 0x0300;
constexpr int CDP1802_TABLE_SIZE = 16;

inline cdp1802_asm::program cdp1802_checksum_program(bool forever)
{
	cdp1802_asm::program a(0x0000);
	a.label("start");
	a.op("LDI", CDP1802_TABLE >> 8).op("PHI", 1).op("LDI", CDP1802_TABLE & 0xFF).op("PLO", 1);
	a.op("LDI", CDP1802_COPY >> 8).op("PHI", 2).op("LDI", CDP1802_COPY & 0xFF).op("PLO", 2);
	a.op("LDI", 0).op("PHI", 3).op("LDI", CDP1802_TABLE_SIZE).op("PLO", 3);
	a.op("LDI", 0).op("PLO", 5);
	a.op("SEX", 2);
	a.label("loop");
	a.op("LDA", 1).op("STR", 2).op("GLO", 5).op("ADD").op("PLO", 5);
	a.op("INC", 2).op("DEC", 3).op("GLO", 3).op("BNZ", "loop");
	if (forever)
	{
		a.op("LBR", "start");
		return a;
	}
	a.op("LDI", 0).op("PHI", 4).op("LDI", 0).op("PLO", 4);   // R4 = sub, patched below
	const uint16_t sub_lo = uint16_t(a.here() - 2);
	a.op("GLO", 5).op("SEP", 4).op("PLO", 6).op("SEP", 4).op("PHI", 6);
	a.op("GLO", 6).op("STR", 2).op("OUT", 1).op("INP", 2).op("SEQ");
	a.op("LBR", "done");
	a.label("ret");
	a.op("SEP", 0);
	a.label("sub");
	a.op("XRI", 0x5A).op("BR", "ret");
	a.label("done");
	a.op("IDL");
	a.patch(sub_lo, uint8_t(a.at("sub")));
	return a;
}

inline uint8_t cdp1802_table_byte(int i) { return uint8_t(i * 37 + 11); }
