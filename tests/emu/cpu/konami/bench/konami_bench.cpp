// Emulated instructions and cycles per host second on a CPU-bound CRC-16: a bitwise
// CRC over a 256-byte buffer with an indexed post-increment load, counted shifts of D,
// immediate logic, decrement-and-branch loops and taken branches, repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "cpu/konami/konami.h"
#include "cpuintrf.h"
#include "loopbench.h"

namespace {

const uint8_t program[] =
{
	0x46, 0x20, 0x00,               // 0400  start: LDU #$2000
	0x44, 0x01, 0x00,               // 0403         LDY #256
	0x40, 0xff, 0xff,               // 0406         LDD #$FFFF
	0x2e, 0x50,                     // 0409  byte:  EORA ,U+
	0x42, 0x00, 0x08,               // 040B         LDX #8
	0xbe, 0x01,                     // 040E  bit:   ASLD #1
	0x62, 0x04,                     // 0410         BCC next
	0x2c, 0x10,                     // 0412         EORA #$10
	0x2d, 0x21,                     // 0414         EORB #$21
	0xad, 0xf6,                     // 0416  next:  DBNZX bit
	0x09, 0x34, 0xff,               // 0418         LEAY -1,Y
	0x63, 0xec,                     // 041B         BNE byte
	0x60, 0xe1,                     // 041D         BRA start
};

void BM_KonamiCrc16(benchmark::State &state)
{
	run_loop_benchmark(
		state, CPU_KONAMI, LOOP_IN_RAM, [](uint16_t) { return std::vector<uint8_t>(std::begin(program), std::end(program)); },
		KONAMI_PC, 0, [](flat_machine &m) {
			for (int i = 0; i < 256; i++)
				m.ram()[0x2000 + i] = uint8_t(i * 37 + 11);
		});
}

}   // namespace

BENCHMARK(BM_KonamiCrc16);
