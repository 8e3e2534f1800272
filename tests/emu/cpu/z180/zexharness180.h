// The Z80 instruction exerciser on a Z180 of the flat test machine: reset mapping, or
// CBAR 0x00 with CBR 0x10, which puts the whole program 64 KB up in the 1 MB space
// (the RAM is mirrored across the 20-bit space, so every access goes through the MMU
// to a physical address above 0xFFFF).
#pragma once

#include "../z80/zexharness.h"
#include "cpu/z180/z180.h"

inline bool zex180_setup(flat_machine &m, bool remapped)
{
	if (!zex_setup(m, 0, Z180_BC, Z180_DE))
		return false;
	if (remapped)
	{
		m.set_reg(Z180_IOREG + Z180_CBR, 0x10);
		m.set_reg(Z180_IOREG + Z180_CBAR, 0x00);
		m.set_pc(0x0100);
	}
	return true;
}

// A machine with its RAM mirrored across the 20-bit space (before start).
inline void zex180_machine(flat_machine &m)
{
	m.mirror_ram(0xf0000);
	m.start();
}
