// The flat test machine with a 1 MiB V-series program space: RAM everywhere except a
// 64 KiB window at 0xE0000-0xEFFFF served by handlers that keep a log of every bus access
// (its memory is `window`), and a 64 KiB I/O space whose accesses are logged as well
// (reads answer from `ports`). 8-bit CPUs (V20, V25) and 16-bit ones (V30, V33, V35) get
// the map of their bus width; one machine holds CPUs of one bus width.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "flatmachine.h"
#include "memory.h"

struct nec_access
{
	char kind;          // 'r' / 'w' memory, 'i' / 'o' port
	int bytes;          // 1 or 2
	uint32_t address;
	bool operator==(const nec_access &o) const { return kind == o.kind && bytes == o.bytes && address == o.address; }
};

inline void PrintTo(const nec_access &a, std::ostream *os)
{
	*os << a.kind << a.bytes << '@' << std::hex << a.address;
}

class nec_machine;
inline nec_machine *current_nec = nullptr;

class nec_machine : public flat_machine
{
public:
	nec_machine(std::initializer_list<int> types);
	~nec_machine() override { current_nec = nullptr; }

	void start() override
	{
		current_nec = this;
		flat_machine::start();
		for (int n = 0; n < FLAT_MAX_CPUS; n++)
		{
			lo[n] = nec_maps_lo(n);
			hi[n] = nec_maps_hi(n);
		}
	}

	// Bytes of the program space, outside any run.
	void poke(uint32_t a, std::initializer_list<uint8_t> bytes, int cpunum = 0)
	{
		for (uint8_t b : bytes)
			put(a++, b, cpunum);
	}
	void put(uint32_t a, uint8_t v, int cpunum = 0)
	{
		a &= 0xFFFFF;
		if (a >= 0xF0000)
			hi[cpunum][a - 0xF0000] = v;
		else if (a >= 0xE0000)
			window[a - 0xE0000] = v;
		else
			lo[cpunum][a] = v;
	}
	uint8_t get(uint32_t a, int cpunum = 0) const
	{
		a &= 0xFFFFF;
		return a >= 0xF0000 ? hi[cpunum][a - 0xF0000] : a >= 0xE0000 ? window[a - 0xE0000] : lo[cpunum][a];
	}
	uint16_t get16(uint32_t a, int cpunum = 0) const { return uint16_t(get(a, cpunum) | get(a + 1, cpunum) << 8); }

	uint8_t *lo[FLAT_MAX_CPUS] = {};
	uint8_t *hi[FLAT_MAX_CPUS] = {};
	static uint8_t *nec_maps_lo(int n);
	static uint8_t *nec_maps_hi(int n);
	uint8_t window[0x10000] = {};
	uint8_t ports[0x10000] = {};
	std::vector<nec_access> log_;
	std::vector<uint8_t> out;       // bytes written to port 0
};


namespace nec_maps {

inline uint8_t *ram_lo[FLAT_MAX_CPUS];
inline uint8_t *ram_hi[FLAT_MAX_CPUS];

inline uint8_t win_r8(offs_t o)
{
	current_nec->log_.push_back({ 'r', 1, 0xE0000 + o });
	return current_nec->window[o & 0xFFFF];
}
inline void win_w8(offs_t o, uint8_t d)
{
	current_nec->log_.push_back({ 'w', 1, 0xE0000 + o });
	current_nec->window[o & 0xFFFF] = d;
}
inline uint8_t io_r8(offs_t o)
{
	current_nec->log_.push_back({ 'i', 1, o });
	return current_nec->ports[o & 0xFFFF];
}
inline void io_w8(offs_t o, uint8_t d)
{
	current_nec->log_.push_back({ 'o', 1, o });
	current_nec->ports[o & 0xFFFF] = d;
	if (o == 0)
		current_nec->out.push_back(d);
}
// Set bits of mem_mask mark the lanes an access leaves alone.
inline nec_access lane_access(char kind, uint32_t base, uint16_t mask)
{
	return { kind, mask == 0 ? 2 : 1, base + (mask == 0x00FF ? 1 : 0) };
}
inline uint16_t win_r16(offs_t o, uint16_t mask)
{
	const uint32_t a = (o * 2) & 0xFFFF;
	current_nec->log_.push_back(lane_access('r', 0xE0000 + a, mask));
	return uint16_t(current_nec->window[a] | current_nec->window[a + 1] << 8);
}
inline void win_w16(offs_t o, uint16_t d, uint16_t mask)
{
	const uint32_t a = (o * 2) & 0xFFFF;
	current_nec->log_.push_back(lane_access('w', 0xE0000 + a, mask));
	if (!(mask & 0x00FF)) current_nec->window[a] = uint8_t(d);
	if (!(mask & 0xFF00)) current_nec->window[a + 1] = uint8_t(d >> 8);
}
inline uint16_t io_r16(offs_t o, uint16_t mask)
{
	const uint32_t a = (o * 2) & 0xFFFF;
	current_nec->log_.push_back(lane_access('i', a, mask));
	return uint16_t(current_nec->ports[a] | current_nec->ports[a + 1] << 8);
}
inline void io_w16(offs_t o, uint16_t d, uint16_t mask)
{
	const uint32_t a = (o * 2) & 0xFFFF;
	current_nec->log_.push_back(lane_access('o', a, mask));
	if (!(mask & 0x00FF)) { current_nec->ports[a] = uint8_t(d); if (a == 0) current_nec->out.push_back(uint8_t(d)); }
	if (!(mask & 0xFF00)) current_nec->ports[a + 1] = uint8_t(d >> 8);
}

template<int N> address_map_entry *program8(address_map_entry *map)
{
	using _rh_t [[maybe_unused]] = read8_handler;
	using _wh_t [[maybe_unused]] = write8_handler;
	map->flags = AM_FLAGS_EXTENDED;
	map->start = AMEF_SPACE(ADDRESS_SPACE_PROGRAM) | AMEF_DBITS(8);
	AM_RANGE(0x00000, 0xDFFFF) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_BASE(ram_lo[N])
	AM_RANGE(0xE0000, 0xEFFFF) AM_READWRITE(win_r8, win_w8)
	AM_RANGE(0xF0000, 0xFFFFF) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_BASE(ram_hi[N])
	map = address_map_next_entry(map);
	map->flags = AM_FLAGS_END;
	return map;
}
template<int N> address_map_entry *program16(address_map_entry *map)
{
	using _rh_t [[maybe_unused]] = read16_handler;
	using _wh_t [[maybe_unused]] = write16_handler;
	map->flags = AM_FLAGS_EXTENDED;
	map->start = AMEF_SPACE(ADDRESS_SPACE_PROGRAM) | AMEF_DBITS(16);
	AM_RANGE(0x00000, 0xDFFFF) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(ram_lo[N])
	AM_RANGE(0xE0000, 0xEFFFF) AM_READWRITE(win_r16, win_w16)
	AM_RANGE(0xF0000, 0xFFFFF) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(ram_hi[N])
	map = address_map_next_entry(map);
	map->flags = AM_FLAGS_END;
	return map;
}
template<int N> address_map_entry *io8(address_map_entry *map)
{
	using _rh_t [[maybe_unused]] = read8_handler;
	using _wh_t [[maybe_unused]] = write8_handler;
	map->flags = AM_FLAGS_EXTENDED;
	map->start = AMEF_SPACE(ADDRESS_SPACE_IO) | AMEF_DBITS(8);
	AM_RANGE(0x0000, 0xFFFF) AM_READWRITE(io_r8, io_w8)
	map = address_map_next_entry(map);
	map->flags = AM_FLAGS_END;
	return map;
}
template<int N> address_map_entry *io16(address_map_entry *map)
{
	using _rh_t [[maybe_unused]] = read16_handler;
	using _wh_t [[maybe_unused]] = write16_handler;
	map->flags = AM_FLAGS_EXTENDED;
	map->start = AMEF_SPACE(ADDRESS_SPACE_IO) | AMEF_DBITS(16);
	AM_RANGE(0x0000, 0xFFFF) AM_READWRITE(io_r16, io_w16)
	map = address_map_next_entry(map);
	map->flags = AM_FLAGS_END;
	return map;
}

inline const address_map_constructor p8[FLAT_MAX_CPUS] = { program8<0>, program8<1>, program8<2>, program8<3> };
inline const address_map_constructor p16[FLAT_MAX_CPUS] = { program16<0>, program16<1>, program16<2>, program16<3> };
inline const address_map_constructor i8[FLAT_MAX_CPUS] = { io8<0>, io8<1>, io8<2>, io8<3> };
inline const address_map_constructor i16[FLAT_MAX_CPUS] = { io16<0>, io16<1>, io16<2>, io16<3> };

} // namespace nec_maps

inline nec_machine::nec_machine(std::initializer_list<int> types)
	: flat_machine(*types.begin(), int(types.size()))
{
	int n = 0;
	for (int t : types)
	{
		set_cpu_type(n, t);
		const bool b16 = cputype_get_info_int(t, CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM) == 16;
		cpu_config &cpu = config.cpu[n];
		cpu.address_map[0] = cpu.address_map[1] = b16 ? nec_maps::p16[n] : nec_maps::p8[n];
		cpu.address_map[4] = cpu.address_map[5] = b16 ? nec_maps::i16[n] : nec_maps::i8[n];
		n++;
	}
}

inline uint8_t *nec_machine::nec_maps_lo(int n) { return nec_maps::ram_lo[n]; }
inline uint8_t *nec_machine::nec_maps_hi(int n) { return nec_maps::ram_hi[n]; }
