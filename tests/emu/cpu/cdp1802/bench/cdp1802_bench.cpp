// Emulated instructions and cycles per host second on the endless checksum program:
// a 16-byte copy-and-sum loop, started over with a long branch.
#include <cstdint>

#include "../programs.h"
#include "cpu/cdp1802/cdp1802.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "passbench.h"

namespace {

int mode_r() { return CDP1802_MODE_RUN; }
const cdp1802_config config = { mode_r, nullptr, nullptr, nullptr, nullptr, nullptr };

void BM_CDP1802Checksum(benchmark::State &state)
{
	flat_machine m(CPU_CDP1802, 1, &config);
	m.start();
	const std::vector<uint8_t> code = cdp1802_checksum_program(true).bytes();
	m.load(0, code.data(), code.size());
	for (int i = 0; i < CDP1802_TABLE_SIZE; i++)
		m.ram()[CDP1802_TABLE + i] = cdp1802_table_byte(i);
	m.run_cycles(1);   // initialise cycle

	run_pass_benchmark(state, m, 0, 9);
}

}   // namespace

BENCHMARK(BM_CDP1802Checksum);
