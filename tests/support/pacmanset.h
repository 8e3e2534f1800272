// A synthetic ROM set for the Pac-Man board, written under the file names of the
// parent set "puckman": a small Z80 program assembled with z80asm at test time, plus
// tile, sprite, colour and waveform PROMs made from fixed patterns.
//
// The program sets up interrupt mode 2 with its vector written to I/O port 0, fills the
// tile RAM with code = index & 0xff and colour = (index >> 5) & 0x1f, places the eight
// sprites of pacman_set_sprites, plays frequency 0x1000 at volume 15 on voice 0 with
// waveform 0 for pacman_set_tone_frames interrupts and then sets its volume to 0. Each
// interrupt copies "IN0", "IN1", "DSW 1" and "DSW 2" into tile codes 0x042-0x045 and
// feeds the watchdog unless the set was built to starve it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct pacman_set_sprite
{
	uint8_t code, flipx, flipy, color, xbyte, ybyte;
};

constexpr int pacman_set_sprite_count = 8;
extern const pacman_set_sprite pacman_set_sprites[pacman_set_sprite_count];
constexpr int pacman_set_tone_frames = 30;
constexpr uint32_t pacman_set_echo_index = 0x042;   // IN0; IN1, DSW 1, DSW 2 follow

struct pacman_set
{
	std::vector<uint8_t> program;   // 0x4000 bytes, "namcopac.6e" ... "namcopac.6j"
	std::vector<uint8_t> gfx;       // 0x2000 bytes: tiles, then sprites
	std::vector<uint8_t> proms;     // 0x120 bytes: colour PROM, then lookup PROM
	std::vector<uint8_t> waves;     // 0x200 bytes: the two waveform PROMs
};

// Builds the set; empty program (and a message in error) when z80asm fails.
pacman_set pacman_set_build(bool starve_watchdog, std::string &error);
// Writes the set's files into rompath/puckman; false on failure.
bool pacman_set_write(const pacman_set &set, const std::string &rompath);
