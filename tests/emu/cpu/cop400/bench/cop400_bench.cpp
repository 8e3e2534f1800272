// Emulated instructions and cycles per host second on the endless checksum program
// (a 16-digit copy and a 16-digit add, started over), on the COP410 and the COP420.
#include <cstdint>

#include "../programs.h"
#include "cpu/cop400/cop400.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "passbench.h"

namespace {

void run_checksum(benchmark::State &state, int type)
{
	flat_machine m(type);
	m.start();
	const std::vector<uint8_t> code = cop400_checksum_program(type == CPU_COP420, true).bytes();
	m.load(0, code.data(), code.size());
	uint8_t *ram = static_cast<uint8_t *>(memory_get_write_ptr(0, ADDRESS_SPACE_DATA, 0));
	for (int d = 0; d < 16; d++)
	{
		ram[d] = cop400_row0(d);
		ram[0x10 + d] = cop400_row1(d);
	}

	run_pass_benchmark(state, m, 0);
}

void BM_COP410Checksum(benchmark::State &state) { run_checksum(state, CPU_COP410); }
void BM_COP420Checksum(benchmark::State &state) { run_checksum(state, CPU_COP420); }

}   // namespace

BENCHMARK(BM_COP410Checksum);
BENCHMARK(BM_COP420Checksum);
