// The synthetic Pac-Man set: see pacmanset.h.
#include "pacmanset.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "driver.h"
#include "kivo.h"
#include "romset.h"
#include "tempdir.h"

extern const game_driver puckman_driver;

const pacman_set_sprite pacman_set_sprites[pacman_set_sprite_count] =
{
	//  code flipx flipy colour xbyte ybyte
	{ 1, 0, 0, 1, 100, 100 },   // plain
	{ 2, 1, 0, 2, 150, 60 },    // flipped in X
	{ 3, 0, 1, 3, 200, 200 },   // flipped in Y
	{ 4, 1, 1, 4, 0, 120 },     // both flips; X byte 0 shows only its wrapped copy at x 16
	{ 5, 0, 0, 5, 8, 140 },     // cut by the right edge of the sprite area and wrapped at the left
	{ 6, 1, 0, 6, 108, 108 },   // under sprite 0
	{ 7, 0, 0, 7, 40, 250 },    // cut by the bottom edge
	{ 63, 0, 1, 31, 130, 31 },  // last code and colour, at the top
};

namespace {

const char program_source[] = R"(
frames:	equ 0x4c00
	org 0
	jp start
config:	db 0
vectab:	dw irq

start:	di
	ld sp, 0x4fe0
	xor a
	ld (0x5000), a
	ld (0x5003), a
	ld (0x50c0), a
	ld hl, 0
	ld (frames), hl

	ld hl, 0x4000
	ld bc, 0x0400
fillv:	ld (hl), l
	inc hl
	dec bc
	ld a, b
	or c
	jr nz, fillv

	ld hl, 0x4400
	ld bc, 0x0400
fillc:	ld a, h
	and 3
	rlca
	rlca
	rlca
	ld d, a
	ld a, l
	rlca
	rlca
	rlca
	and 7
	or d
	ld (hl), a
	inc hl
	dec bc
	ld a, b
	or c
	jr nz, fillc

	ld hl, sprtab
	ld de, 0x4ff0
	ld bc, 16
	ldir
	ld hl, postab
	ld de, 0x5060
	ld bc, 16
	ldir

	xor a
	ld (0x5045), a
	ld (0x5050), a
	ld (0x5051), a
	ld (0x5052), a
	ld (0x5054), a
	ld a, 1
	ld (0x5053), a
	ld a, 15
	ld (0x5055), a
	ld a, 1
	ld (0x5001), a

	ld a, vectab
	out (0), a
	xor a
	ld i, a
	im 2
	ld a, 1
	ld (0x5000), a
	ei

wait:	ld hl, (frames)
	ld a, h
	or a
	jr nz, quiet
	ld a, l
	cp TONE
	jr c, wait
quiet:	xor a
	ld (0x5055), a
idle:	jr idle

irq:	push af
	push hl
	ld a, (config)
	and 1
	jr nz, starve
	ld (0x50c0), a
starve:	ld hl, (frames)
	inc hl
	ld (frames), hl
	ld a, (0x5000)
	ld (0x4042), a
	ld a, (0x5040)
	ld (0x4043), a
	ld a, (0x5080)
	ld (0x4044), a
	ld a, (0x50c0)
	ld (0x4045), a
	pop hl
	pop af
	ei
	reti
)";

// A fixed byte stream, the same on every host.
struct pattern_source
{
	uint32_t state;
	uint8_t next()
	{
		state = state * 1103515245u + 12345u;
		return uint8_t(state >> 16);
	}
};

} // namespace

pacman_set pacman_set_build(bool starve_watchdog, std::string &error)
{
	pacman_set set;
	temp_dir dir("kivo-pacasm");
	std::string source = program_source;
	source += "TONE: equ " + std::to_string(pacman_set_tone_frames) + "\n";
	source += "sprtab:\n";
	for (const pacman_set_sprite &s : pacman_set_sprites)
		source += "\tdb " + std::to_string((s.code << 2) | (s.flipy << 1) | s.flipx) + ", " + std::to_string(s.color) + "\n";
	source += "postab:\n";
	for (const pacman_set_sprite &s : pacman_set_sprites)
		source += "\tdb " + std::to_string(s.ybyte) + ", " + std::to_string(s.xbyte) + "\n";

	if (!write_file(dir.file("prog.asm"), source.data(), source.size()))
	{
		error = "cannot write the program source";
		return set;
	}
	const std::string command = "z80asm -o '" + dir.file("prog.bin") + "' '" + dir.file("prog.asm") + "' 2>'" + dir.file("err.txt") + "'";
	const int status = system(command.c_str());
	std::vector<uint8_t> code;
	if (status != 0 || !read_file(dir.file("prog.bin"), code) || code.empty() || code.size() > 0x4000)
	{
		error = "z80asm failed: " + file_text(dir.file("err.txt"));
		return set;
	}
	code.resize(0x4000, 0xff);
	code[3] = starve_watchdog ? 1 : 0;   // the program's "config" byte
	set.program = code;

	pattern_source gen{ 0x5eed1234u };
	set.gfx.resize(0x2000);
	for (uint8_t &b : set.gfx)
		b = gen.next();
	set.proms.resize(0x120);
	for (int i = 0; i < 0x20; i++)
		set.proms[i] = gen.next();
	set.proms[0] = 0x00;   // base colour 0 black, as on the real PROM
	for (int i = 0; i < 0x100; i++)
		set.proms[0x20 + i] = uint8_t((gen.next() & 0x0f) | 0xf0);   // the top nibble is not wired

	// waveform 0 a square wave (16 samples high, 16 low), the rest a ramp
	set.waves.resize(0x200);
	for (int i = 0; i < 0x200; i++)
		set.waves[i] = (i < 32) ? ((i < 16) ? 0x0f : 0x00) : uint8_t(i & 0x0f);
	return set;
}

bool pacman_set_write(const pacman_set &set, const std::string &rompath)
{
	const rom_region_images images = {
		{ REGION_CPU1, set.program }, { REGION_GFX1, set.gfx }, { REGION_PROMS, set.proms }, { REGION_SOUND1, set.waves },
	};
	return rom_set_write(&puckman_driver, images, rompath);
}
