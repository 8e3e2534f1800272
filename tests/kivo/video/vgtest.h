// Shared set-up of the vector generator tests and benchmark: a core-only machine with a
// made-up state PROM in "user1" (the boards' PROMs are not available), vector memory of
// a given size, display-list encoders and the vector display's list read back.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "kivo.h"
#include "testmachine.h"
#include "timer.h"
#include "video/avgdvg.h"
#include "video/vector.h"

namespace vgtest {

constexpr attoseconds_t CYCLE = 82671957671;     // one cycle of the 12,096,000 Hz clock

// The made-up sequencing. Address: bit 7 = not halted, bits 6-4 the opcode group,
// bits 3-0 the state; a state with bit 3 set runs handler (state & 7).
//
// DVG (instruction words little-endian in byte memory): after GO, load pc from dvy
// (0), then latch 1, latch 0 and per group: vectors latch 3, latch 2, draw; LABS
// latch 3, latch 2, halt strobe; HALT halt strobe; JSRL push, load pc; RTSL and JMPL
// load pc; SVEC draw.
inline std::array<uint8_t, 256> dvg_prom()
{
	std::array<uint8_t, 256> p{};
	for (int g = 0; g < 8; g++)
	{
		const int b = 0x80 | (g << 4);
		p[b | 0x0] = 0x9;
		p[b | 0x9] = 0xd;
		p[b | 0x1] = 0xd;
		p[b | 0xd] = 0xc;
		switch (g)
		{
			case 0: case 1: p[b | 0xc] = 0xf; p[b | 0xf] = 0xe; p[b | 0xe] = 0xa; p[b | 0xa] = 0x1; break;
			case 2: p[b | 0xc] = 0xf; p[b | 0xf] = 0xe; p[b | 0xe] = 0xb; p[b | 0xb] = 0x1; break;
			case 3: p[b | 0xc] = 0xb; p[b | 0xb] = 0x0; break;
			case 4: p[b | 0xc] = 0x8; p[b | 0x8] = 0x9; break;
			case 5: case 6: p[b | 0xc] = 0x9; break;
			case 7: p[b | 0xc] = 0xa; p[b | 0xa] = 0x1; break;
		}
	}
	return p;
}

// AVG: first byte (handler 1), second byte (0), then per opcode: 0 vector: handlers
// 3, 2, normalise, scale, draw; 1 halt: draw (halts); 3 status/scale: 6; 4 centre:
// draw; 5 call: push, stack, jump; 6 return: stack, return; 7 jump: 6.
inline std::array<uint8_t, 256> avg_prom()
{
	std::array<uint8_t, 256> p{};
	for (int op = 0; op < 8; op++)
	{
		const int b = 0x80 | (op << 4);
		p[b | 0x0] = 0x9;
		p[b | 0x9] = 0x8;
		switch (op)
		{
			case 0: p[b | 0x8] = 0xb; p[b | 0xb] = 0xa; p[b | 0xa] = 0xc; p[b | 0xc] = 0xd; p[b | 0xd] = 0xf; p[b | 0xf] = 0x9; break;
			case 1: p[b | 0x8] = 0xf; p[b | 0xf] = 0x0; break;
			case 3: case 7: p[b | 0x8] = 0xe; p[b | 0xe] = 0x9; break;
			case 4: p[b | 0x8] = 0xf; p[b | 0xf] = 0x9; break;
			case 5: p[b | 0x8] = 0xc; p[b | 0xc] = 0xd; p[b | 0xd] = 0xe; p[b | 0xe] = 0x9; break;
			case 6: p[b | 0x8] = 0xd; p[b | 0xd] = 0xe; p[b | 0xe] = 0x9; break;
		}
	}
	return p;
}

// DVG words: magnitude 0-1023 with the sign in bit 10.
inline uint16_t dvg_delta(int d) { return uint16_t(d < 0 ? (0x400 | (-d & 0x3ff)) : (d & 0x3ff)); }

struct dvg
{
	static std::vector<uint16_t> vctr(int op, int dx, int dy, int intensity)
	{
		return { uint16_t((op << 12) | dvg_delta(dy)), uint16_t((intensity << 12) | dvg_delta(dx)) };
	}
	static std::vector<uint16_t> labs(int x, int y, int scale) { return { uint16_t(0xa000 | (y & 0xfff)), uint16_t((scale << 12) | (x & 0xfff)) }; }
	static std::vector<uint16_t> halt() { return { 0xb000 }; }
	static std::vector<uint16_t> jsrl(int word) { return { uint16_t(0xc000 | word) }; }
	static std::vector<uint16_t> rtsl() { return { 0xd000 }; }
	static std::vector<uint16_t> jmpl(int word) { return { uint16_t(0xe000 | word) }; }
};

// AVG words: 13-bit deflections (bit 12 the sign); the intensity latch in bits 15-12 of
// a vector's second word (2 or 3: the intensity register x 16).
struct avg
{
	static std::vector<uint16_t> vctr(int dx, int dy) { return { uint16_t(dy & 0x1fff), uint16_t(0x2000 | (dx & 0x1fff)) }; }
	static std::vector<uint16_t> halt() { return { 0x2000 }; }
	static std::vector<uint16_t> stat(int value) { return { uint16_t(0x6000 | (value & 0xfff)) }; }
	static std::vector<uint16_t> scal(int bin, int linear) { return { uint16_t(0x7000 | (bin << 8) | linear) }; }
	static std::vector<uint16_t> cntr() { return { 0x8000 }; }
	static std::vector<uint16_t> jsr(int byte) { return { uint16_t(0xa000 | (byte >> 1)) }; }
	static std::vector<uint16_t> rts() { return { 0xc000 }; }
	static std::vector<uint16_t> jmp(int byte) { return { uint16_t(0xe000 | (byte >> 1)) }; }
};

inline std::vector<uint16_t> list(std::initializer_list<std::vector<uint16_t>> parts)
{
	std::vector<uint16_t> words;
	for (const auto &p : parts)
		words.insert(words.end(), p.begin(), p.end());
	return words;
}

// A machine with screen 0 of 1024 x 1024, a state PROM and vector memory.
struct vg_machine
{
	explicit vg_machine(const std::array<uint8_t, 256> &prom, size_t memory_size = 0x4000)
	{
		tm.start_core();
		tm.machine.screens[0].visarea = { 0, 1023, 0, 1023 };
		uint8_t *region = tm.add_region(REGION_USER1, 256);
		memcpy(region, prom.data(), prom.size());
		memory.assign(0x10000, 0);
		avgdvg_vectorram = memory.data();
		avgdvg_vectorram_size = memory_size;
	}
	~vg_machine()
	{
		avgdvg_vectorram = nullptr;
		avgdvg_vectorram_size = 0;
		avgdvg_vectorram16 = nullptr;
		avgdvg_vectorram16_size = 0;
		avgdvg_colorram = nullptr;
		avgdvg_colorram_size = 0;
		avgdvg_colorram16 = nullptr;
		avgdvg_colorram16_size = 0;
	}

	// Little-endian words at a byte address.
	void load(uint32_t address, const std::vector<uint16_t> &words)
	{
		for (uint16_t w : words)
		{
			memory[address++] = uint8_t(w);
			memory[address++] = uint8_t(w >> 8);
		}
	}

	int64_t now() const
	{
		const attotime t = timer_get_time();
		return int64_t(t.seconds) * ATTOS_PER_SECOND + t.attoseconds;
	}
	void advance_to(int64_t a) { timer_advance_to(attotime{ int32_t(a / ATTOS_PER_SECOND), a % ATTOS_PER_SECOND }); }
	void run_cycles(int64_t n) { advance_to(now() + n * CYCLE); }
	void go() { avgdvg_go_w(0, 0); }

	std::vector<vector_point> points() const
	{
		int count = 0;
		const vector_point *list = vector_get_list(&count);
		return std::vector<vector_point>(list, list + count);
	}

	test_machine tm;
	std::vector<uint8_t> memory;
};

} // namespace vgtest
