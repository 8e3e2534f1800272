// Emulated instructions and cycles per host second on the endless checksum program:
// a 16-word copy-and-sum loop, started over with a branch.
#include <cstdint>

#include "../programs.h"
#include "cpu/cp1610/cp1610.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "passbench.h"
#include "timer.h"
#include "wordmachine.h"

namespace {

void BM_CP1610Checksum(benchmark::State &state)
{
	word_machine m(CPU_CP1610);
	m.start();
	const cp1610_asm::program p = cp1610_checksum_program(true);
	m.load_words(0x1000, p.words());
	for (int i = 0; i < CP1610_TABLE_SIZE; i++)
		m.word(uint16_t(CP1610_TABLE + i)) = cp1610_table_word(i);
	// the reset request of the start is served after one instruction: to the program
	cpu_set_irq_callback(0, [](int) { return 0x1000; });
	m.load_words(0x0F00, {0x000});
	m.set_pc(0x0F00);
	timer_advance_to(timer_get_time());
	m.run_cycles(1);

	run_pass_benchmark(state, m, 0x1000);
}

}   // namespace

BENCHMARK(BM_CP1610Checksum);
