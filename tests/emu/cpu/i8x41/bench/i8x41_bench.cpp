// Emulated instructions and cycles per host second of the 8x41 core on the MCS-48
// family's checksum program.
#include "../../i8039/mcs48bench.h"
#include "cpu/i8x41/i8x41.h"

namespace {

void BM_I8X41Checksum(benchmark::State &state) { run_mcs48_checksum(state, CPU_I8X41, I8X41_PC); }

}   // namespace

BENCHMARK(BM_I8X41Checksum);
