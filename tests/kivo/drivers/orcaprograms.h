// Z80 programs the Orca board tests assemble at test time, and what they share: a main
// program that copies RAM images held in its ROM to the board's video RAM and counts
// the interrupts and latch traffic of the two-CPU boards, a sound program that plays a
// tone on its AY-3-8910 and answers commands with its NMI count, and a few helpers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "boardrun.h"

namespace orca {

constexpr uint8_t PASS = 0x55, FAIL = 0xaa;
constexpr int AY_PERIOD = 100;

// A fixed byte stream, the same on every host.
inline std::vector<uint8_t> pattern(uint32_t seed, size_t size)
{
	std::vector<uint8_t> out(size);
	for (uint8_t &b : out)
	{
		seed = seed * 1103515245u + 12345u;
		b = uint8_t(seed >> 16);
	}
	return out;
}

// "db" lines for a block of bytes, under a label.
inline std::string db_block(const std::string &label, const std::vector<uint8_t> &bytes)
{
	std::string s = label + ":\n";
	for (size_t i = 0; i < bytes.size(); i += 16)
	{
		s += "\tdb ";
		for (size_t j = i; j < bytes.size() && j < i + 16; j++)
			s += (j > i ? ", " : "") + std::to_string(bytes[j]);
		s += "\n";
	}
	return s;
}

// Copies image `label` (its size in bytes) to the address.
inline std::string copy_block(const std::string &label, uint32_t address, size_t size)
{
	return "\tld hl, " + label + "\n\tld de, " + std::to_string(address) + "\n\tld bc, " + std::to_string(size) + "\n\tldir\n";
}

// "judge": PASS at (hl) when a is 0, else FAIL.
inline std::string judge_routine()
{
	return "judge:\tor a\n\tld a, " + std::to_string(PASS) + "\n\tjr z, put\n\tld a, " + std::to_string(FAIL) + "\nput:\tld (hl), a\n\tret\n";
}

// "waitlong": turns of 26 cycles (0x2000 are about four frames at 3 MHz); uses a, b, c.
inline std::string waitlong_routine(int turns = 0x2000)
{
	return "waitlong: ld bc, " + std::to_string(turns) + "\nwl:\tdec bc\n\tld a, b\n\tor c\n\tjr nz, wl\n\tret\n";
}

// The sound CPU: AY tone A with period AY_PERIOD at full volume (through the given
// control and data ports), NMIs enabled at 0x4000 and counted; each command read from
// the latch at 0x6000 is answered there with the NMI count, command 1 also disabling
// the NMIs.
inline std::string sound_program()
{
	return R"(
snmi:	equ 0x2000
	org 0
	jp start
	ds 0x38 - $
	jp irq
	ds 0x66 - $
	jp nmi
start:	ld sp, 0x2400
	im 1
	xor a
	ld (snmi), a
	ld a, 0
	out (0), a
	ld a, )" + std::to_string(AY_PERIOD) + R"(
	out (1), a
	ld a, 1
	out (0), a
	xor a
	out (1), a
	ld a, 7
	out (0), a
	ld a, 0x3e
	out (1), a
	ld a, 8
	out (0), a
	ld a, 15
	out (1), a
	ld a, 1
	ld (0x4000), a
	ei
idle:	jr idle
nmi:	push af
	ld a, (snmi)
	inc a
	ld (snmi), a
	pop af
	retn
irq:	push af
	ld a, (0x6000)
	cp 1
	jr nz, keep
	xor a
	ld (0x4000), a
keep:	ld a, (snmi)
	ld (0x6000), a
	pop af
	ei
	reti
)";
}

// The main CPU of the Espial and Zodiack boards. `setup` fills the video RAM; then with
// interrupts allowed in the CPU it checks that none arrive before 0x7100 is written with
// bit 0 clear, counts IRQs and NMIs (they must alternate), sends commands 0, 1 and 2
// through the latch at 0x6090 ten IRQs apart and reads the answers five IRQs later,
// disables the interrupts again and checks that they stop. Verdicts (PASS or FAIL) go
// to tile RAM at `verdicts`: nothing before the enable, alternation, sound NMIs per ten
// frames equal to `sound_nmis_per_10`, none after command 1, none after the disable.
inline std::string main_program(uint32_t ram, const std::string &setup, uint32_t verdicts, int sound_nmis_per_10,
                                const std::string &data)
{
	const std::string v = std::to_string(verdicts);
	return "vars: equ " + std::to_string(ram) + "\nverdict: equ " + v + "\nper10: equ " + std::to_string(sound_nmis_per_10) + R"(
irqc:	equ vars
nmic:	equ vars + 1
last:	equ vars + 2
errs:	equ vars + 3
r1:	equ vars + 4
r2:	equ vars + 5
r3:	equ vars + 6
i1:	equ vars + 7
n1:	equ vars + 8
	org 0
	jp start
	ds 0x38 - $
	jp irq
	ds 0x66 - $
	jp nmi
start:	ld sp, vars + 0x100
	im 1
	xor a
	ld hl, vars
	ld b, 16
clear:	ld (hl), a
	inc hl
	djnz clear
)" + setup + R"(
	ei
	call waitlong
	ld a, (irqc)
	ld hl, nmic
	or (hl)
	ld hl, verdict
	call judge
	xor a
	ld (0x7100), a
	ld b, 20
	call waitirq
	xor a
	ld (0x6090), a
	ld b, 25
	call waitirq
	ld a, (0x6090)
	ld (r1), a
	ld b, 30
	call waitirq
	ld a, 1
	ld (0x6090), a
	ld b, 35
	call waitirq
	ld a, (0x6090)
	ld (r2), a
	ld b, 40
	call waitirq
	ld a, 2
	ld (0x6090), a
	ld b, 45
	call waitirq
	ld a, (0x6090)
	ld (r3), a
	ld a, 1
	ld (0x7100), a
	ld a, (irqc)
	ld (i1), a
	ld a, (nmic)
	ld (n1), a
	call waitlong
	; alternation: no errors, and as many NMIs as IRQs or one fewer
	ld a, (errs)
	or a
	jr nz, alt
	ld a, (i1)
	ld hl, n1
	sub (hl)
	cp 2
	jr nc, alt
	xor a
alt:	ld hl, verdict + 1
	call judge
	ld a, (r2)
	ld hl, r1
	sub (hl)
	sub per10
	ld hl, verdict + 2
	call judge
	ld a, (r3)
	ld hl, r2
	sub (hl)
	ld hl, verdict + 3
	call judge
	ld a, (irqc)
	ld hl, i1
	sub (hl)
	ld b, a
	ld a, (nmic)
	ld hl, n1
	sub (hl)
	or b
	ld hl, verdict + 4
	call judge
idle:	jr idle

)" + judge_routine() + R"(

; until irqc reaches b
waitirq: ld a, (irqc)
	cp b
	jr c, waitirq
	ret

)" + waitlong_routine() + R"(

irq:	push af
	push hl
	ld hl, irqc
	inc (hl)
	ld a, (last)
	cp 1
	jr nz, irq1
	ld hl, errs
	inc (hl)
irq1:	ld a, 1
	ld (last), a
	pop hl
	pop af
	ei
	reti

nmi:	push af
	push hl
	ld hl, nmic
	inc (hl)
	ld a, (last)
	cp 2
	jr nz, nmi1
	ld hl, errs
	inc (hl)
nmi1:	ld a, 2
	ld (last), a
	pop hl
	pop af
	retn
)" + data;
}

// RGB from three resistor-weighted bits per gun (0x21, 0x47, 0x97; blue without 0x21).
inline uint32_t orca_rgb(int r0, int r1, int r2, int g0, int g1, int g2, int b1, int b2)
{
	const int r = 0x21 * r0 + 0x47 * r1 + 0x97 * r2, g = 0x21 * g0 + 0x47 * g1 + 0x97 * g2, b = 0x47 * b1 + 0x97 * b2;
	return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// Espial-style palette entry i of a colour count: PROM bytes i and i + count.
inline uint32_t espial_palette(const std::vector<uint8_t> &proms, int count, int i)
{
	const int a = proms[size_t(i)], b = proms[size_t(i + count)];
	auto bit = [](int v, int n) { return (v >> n) & 1; };
	return orca_rgb(bit(a, 0), bit(a, 1), bit(a, 2), bit(a, 3), bit(b, 0), bit(b, 1), bit(b, 2), bit(b, 3));
}

// One-byte palette entry (3 bits red, 3 green, 2 blue).
inline uint32_t byte_palette(uint8_t b)
{
	auto bit = [b](int n) { return (b >> n) & 1; };
	return orca_rgb(bit(0), bit(1), bit(2), bit(3), bit(4), bit(5), bit(6), bit(7));
}

// The tone and its level between 0.5 s and 1.5 s of a recording.
inline void expect_tone(const std::string &wav, double hz, double tolerance, std::string &message, bool &ok)
{
	int rate = 0;
	const std::vector<int16_t> samples = board_read_wav(wav, rate);
	const double got = rate > 0 ? board_tone_hz(samples, rate, 0.5, 1.5) : 0;
	const int peak = rate > 0 ? board_tone_peak(samples, rate, 0.5, 1.5) : 0;
	ok = rate > 0 && peak > 500 && got > hz - tolerance && got < hz + tolerance;
	message = "tone " + std::to_string(got) + " Hz, peak " + std::to_string(peak);
}

} // namespace orca
