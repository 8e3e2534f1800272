// Emulated instructions and cycles per host second of the MCS-48 core on the family's
// checksum program.
#include "../mcs48bench.h"
#include "cpu/i8039/i8039.h"

namespace {

void BM_I8039Checksum(benchmark::State &state) { run_mcs48_checksum(state, CPU_I8039, I8039_PC); }

}   // namespace

BENCHMARK(BM_I8039Checksum);
