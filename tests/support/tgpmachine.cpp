#include "tgpmachine.h"

#include "memory.h"

namespace tgp {

std::deque<uint32_t> fifo_in;
std::vector<uint32_t> fifo_out;
uint32_t *program;
bool fifo_always_full;

namespace {

uint32_t last_in;

int read_fifo(uint32_t *data)
{
	if (fifo_in.empty())
	{
		if (!fifo_always_full)
			return 0;
		*data = last_in;
		return 1;
	}
	*data = last_in = fifo_in.front();
	fifo_in.pop_front();
	return 1;
}

void write_fifo(uint32_t data)
{
	if (!fifo_always_full)
		fifo_out.push_back(data);
}

const mb86233_callbacks callbacks = { read_fifo, write_fifo };

ADDRESS_MAP_START(tgp_program_map, ADDRESS_SPACE_PROGRAM, 32)
	AM_RANGE(0x00000, 0x1ffff) AM_READWRITE(MRA32_RAM, MWA32_RAM) AM_BASE(program)
ADDRESS_MAP_END

} // namespace

machine::machine(int cpus)
{
	fifo_in.clear();
	fifo_out.clear();
	fifo_always_full = false;
	last_in = 0;
	for (int i = 0; i < cpus; i++)
	{
		cpu_config *cpu = m.add_cpu(CPU_MB86233, 16000000);
		cpu->address_map[0] = cpu->address_map[1] = construct_map_tgp_program_map;
		cpu->core_config = &callbacks;
	}
	m.start();
}

void machine::load(uint32_t address, const std::vector<uint32_t> &words)
{
	for (size_t i = 0; i < words.size(); i++)
		program[address + i] = words[i];
}

void machine::run_words(const std::vector<uint32_t> &words, int steps)
{
	load(0x100, words);
	set_reg(MB86233_PC, 0x100);
	for (int i = 0; i < steps; i++)
		run(1);
}

} // namespace tgp
