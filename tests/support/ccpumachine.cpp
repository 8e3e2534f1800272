// The Cinematronics CPU test machine.
#include "ccpumachine.h"

#include "memory.h"

namespace {

uint8_t *data_base[FLAT_MAX_CPUS];

template<int N> address_map_entry *data_map(address_map_entry *map)
{
	using _rh_t [[maybe_unused]] = read16_handler;
	using _wh_t [[maybe_unused]] = write16_handler;
	map->flags = AM_FLAGS_EXTENDED;
	map->start = AMEF_SPACE(ADDRESS_SPACE_DATA) | AMEF_DBITS(16);
	AM_RANGE(0x00, 0xff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(data_base[N])
	map = address_map_next_entry(map);
	map->flags = AM_FLAGS_END;
	return map;
}

const address_map_constructor data_maps[FLAT_MAX_CPUS] = { data_map<0>, data_map<1>, data_map<2>, data_map<3> };

void record_vector(int16_t sx, int16_t sy, int16_t ex, int16_t ey, uint8_t shift)
{
	ccpu_machine::vectors.push_back({ sx, sy, ex, ey, shift });
}

int mi_input() { return ccpu_machine::mi_value; }

}   // namespace

std::vector<drawn_vector> ccpu_machine::vectors;
int ccpu_machine::mi_value;
const ccpu_config ccpu_machine::default_config = { mi_input, record_vector };

ccpu_machine::ccpu_machine(int cpucount, const ccpu_config *cfg) : flat_machine(CPU_CCPU, cpucount, cfg)
{
	for (int cpunum = 0; cpunum < cpucount && cpunum < FLAT_MAX_CPUS; cpunum++)
		config.cpu[cpunum].address_map[2] = data_maps[cpunum];
}

void ccpu_machine::start()
{
	vectors.clear();
	mi_value = 0;
	for (uint8_t *&base : data_base)
		base = nullptr;
	flat_machine::start();
}

uint16_t &ccpu_machine::word(int k, int cpunum)
{
	return reinterpret_cast<uint16_t *>(data_base[cpunum])[k & 0xFF];
}

void ccpu_machine::code(uint16_t address, std::initializer_list<uint8_t> bytes, int cpunum)
{
	set_pc(address, cpunum);
	for (uint8_t b : bytes)
		poke8(address++, b, cpunum);
}
