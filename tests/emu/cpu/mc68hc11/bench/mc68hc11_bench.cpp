// Emulated instructions and cycles per host second on a CPU-bound CRC-32 within the
// core's subset: a most-significant-bit-first CRC over a 256-byte buffer with 16-bit
// loads, stores and shifts, immediate logic, the Y-prefixed counter and taken branches,
// repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/mc68hc11/mc68hc11.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

const uint8_t program[] =
{
	0xce, 0x20, 0x00,               // 8000  start:   LDX #$2000
	0xa6, 0x00,                     // 8003  byte:    LDAA 0,X
	0xb8, 0x30, 0x00,               // 8005           EORA $3000
	0xb7, 0x30, 0x00,               // 8008           STAA $3000
	0x18, 0xce, 0x00, 0x08,         // 800B           LDY #8
	0xfc, 0x30, 0x00,               // 800F  bit:     LDD $3000
	0x2a, 0x04,                     // 8012           BPL nofb
	0x86, 0x01,                     // 8014           LDAA #1
	0x20, 0x01,                     // 8016           BRA fbset
	0x4f,                           // 8018  nofb:    CLRA
	0xb7, 0x30, 0x04,               // 8019  fbset:   STAA $3004
	0xfc, 0x30, 0x02,               // 801C           LDD $3002
	0x05,                           // 801F           ASLD
	0xfd, 0x30, 0x02,               // 8020           STD $3002
	0xfc, 0x30, 0x00,               // 8023           LDD $3000
	0x25, 0x03,                     // 8026           BCS carry
	0x05,                           // 8028           ASLD
	0x20, 0x04,                     // 8029           BRA shifted
	0x05,                           // 802B  carry:   ASLD
	0xc3, 0x00, 0x01,               // 802C           ADDD #1
	0xfd, 0x30, 0x00,               // 802F  shifted: STD $3000
	0xb6, 0x30, 0x04,               // 8032           LDAA $3004
	0x27, 0x14,                     // 8035           BEQ next
	0xfc, 0x30, 0x00,               // 8037           LDD $3000
	0x88, 0x04,                     // 803A           EORA #$04
	0xc8, 0xc1,                     // 803C           EORB #$C1
	0xfd, 0x30, 0x00,               // 803E           STD $3000
	0xfc, 0x30, 0x02,               // 8041           LDD $3002
	0x88, 0x1d,                     // 8044           EORA #$1D
	0xc8, 0xb7,                     // 8046           EORB #$B7
	0xfd, 0x30, 0x02,               // 8048           STD $3002
	0x18, 0x09,                     // 804B  next:    DEY
	0x26, 0xc0,                     // 804D           BNE bit
	0x08,                           // 804F           INX
	0x8c, 0x21, 0x00,               // 8050           CPX #$2100
	0x26, 0xae,                     // 8053           BNE byte
	0x20, 0xa9,                     // 8055           BRA start
};

void BM_MC68HC11Crc32(benchmark::State &state)
{
	flat_machine m(CPU_MC68HC11);
	m.start();
	m.load(0x8000, program, sizeof(program));
	for (int i = 0; i < 256; i++)
		m.ram()[0x2000 + i] = uint8_t(i * 37 + 11);
	m.set_pc(0x8000);

	// one pass over the buffer, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(HC11_PC) != 0x8000);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_MC68HC11Crc32);
