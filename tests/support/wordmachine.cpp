// The flat test machine on a word-addressed 16-bit bus.
#include "wordmachine.h"

#include "memory.h"

namespace {

word_machine *current_word;
uint8_t *word_ram_base[FLAT_MAX_CPUS];

template<int N> uint16_t device_r(offs_t offset, uint16_t)
{
	return current_word->device_access(N, false, uint16_t(WORD_DEVICE_START + offset), 0);
}

template<int N> void device_w(offs_t offset, uint16_t data, uint16_t)
{
	current_word->device_access(N, true, uint16_t(WORD_DEVICE_START + offset), data);
}

// Ranges in words: the space's address shift turns them into bytes.
template<int N> address_map_entry *word_map(address_map_entry *map)
{
	using _rh_t [[maybe_unused]] = read16_handler;
	using _wh_t [[maybe_unused]] = write16_handler;
	map->flags = AM_FLAGS_EXTENDED;
	map->start = AMEF_SPACE(ADDRESS_SPACE_PROGRAM) | AMEF_DBITS(16);
	AM_RANGE(0x0000, WORD_DEVICE_START - 1) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(word_ram_base[N])
	AM_RANGE(WORD_DEVICE_START, 0xffff) AM_READWRITE(device_r<N>, device_w<N>)
	map = address_map_next_entry(map);
	map->flags = AM_FLAGS_END;
	return map;
}

const address_map_constructor word_maps[FLAT_MAX_CPUS] = { word_map<0>, word_map<1>, word_map<2>, word_map<3> };

} // namespace

word_machine::word_machine(int cputype, int cpucount) : flat_machine(cputype, cpucount)
{
	for (int cpunum = 0; cpunum < cpucount && cpunum < FLAT_MAX_CPUS; cpunum++)
	{
		config.cpu[cpunum].address_map[0] = word_maps[cpunum];
		config.cpu[cpunum].address_map[1] = nullptr;
	}
}

void word_machine::start()
{
	current_word = this;
	for (uint8_t *&base : word_ram_base)
		base = nullptr;
	flat_machine::start();
	for (int cpunum = 0; cpunum < FLAT_MAX_CPUS; cpunum++)
		m_words[cpunum] = reinterpret_cast<uint16_t *>(word_ram_base[cpunum]);
}

uint16_t word_machine::device_access(int cpunum, bool write, uint16_t address, uint16_t data)
{
	uint16_t &cell = device[cpunum][address - WORD_DEVICE_START];
	if (write)
		cell = data;
	else
		data = device_read ? device_read(address) : cell;
	trace.push_back(access{ write ? 'w' : 'r', address, data });
	return data;
}

// RAM words are kept in host order.
uint16_t &word_machine::word(uint16_t address, int cpunum)
{
	if (address >= WORD_DEVICE_START)
		return device[cpunum][address - WORD_DEVICE_START];
	return m_words[cpunum][address];
}

void word_machine::load_words(uint16_t address, const std::vector<uint16_t> &words, int cpunum)
{
	for (uint16_t w : words)
		word(address++, cpunum) = w;
}
