// The flat test machine on a big-endian 16-bit or 32-bit bus.
#include "widemachine.h"

#include <bit>

#include "cpuintrf.h"
#include "memory.h"

namespace {

wide_machine *current_wide;
uint8_t *wide_ram_base[FLAT_MAX_CPUS];

// A bus access of the lanes whose mask bits are clear: one hook call per byte, in
// address order, and one log entry for the whole access.
template<typename T> T device_read(offs_t offset, T mem_mask)
{
	constexpr int n = sizeof(T);
	const uint32_t base = 0x10000 + offset * n;
	int first = -1, count = 0;
	for (int i = 0; i < n; i++)
		if (!((mem_mask >> (8 * (n - 1 - i))) & 0xff))
		{
			if (first < 0)
				first = i;
			count++;
		}
	T value = 0;
	for (int i = first; i >= 0 && i < first + count; i++)
		value |= T(T(current_wide->device_read(base + uint32_t(i), count, base + uint32_t(first))) << (8 * (n - 1 - i)));
	return value;
}

template<typename T> void device_write(offs_t offset, T data, T mem_mask)
{
	constexpr int n = sizeof(T);
	const uint32_t base = 0x10000 + offset * n;
	int first = -1, count = 0;
	for (int i = 0; i < n; i++)
		if (!((mem_mask >> (8 * (n - 1 - i))) & 0xff))
		{
			if (first < 0)
				first = i;
			count++;
		}
	for (int i = first; i >= 0 && i < first + count; i++)
		current_wide->device_write(base + uint32_t(i), uint8_t(data >> (8 * (n - 1 - i))), count, base + uint32_t(first));
}

template<int N, int Bits, typename R, typename W, typename T>
address_map_entry *wide_map(address_map_entry *map, R ram_read, W ram_write, offs_t top)
{
	using _rh_t [[maybe_unused]] = R;
	using _wh_t [[maybe_unused]] = W;
	map->flags = AM_FLAGS_EXTENDED;
	map->start = AMEF_SPACE(ADDRESS_SPACE_PROGRAM) | AMEF_DBITS(Bits);
	AM_RANGE(0x0000, 0xffff) AM_READWRITE(ram_read, ram_write) AM_BASE(wide_ram_base[N])
	AM_RANGE(0x10000, top) AM_READWRITE(device_read<T>, device_write<T>)
	map = address_map_next_entry(map);
	map->flags = AM_FLAGS_END;
	return map;
}

template<int N> address_map_entry *map16(address_map_entry *map)
{
	return wide_map<N, 16, read16_handler, write16_handler, uint16_t>(map, MRA16_RAM, MWA16_RAM, 0xffffff);
}
template<int N> address_map_entry *map32_24(address_map_entry *map)
{
	return wide_map<N, 32, read32_handler, write32_handler, uint32_t>(map, MRA32_RAM, MWA32_RAM, 0xffffff);
}
template<int N> address_map_entry *map32(address_map_entry *map)
{
	return wide_map<N, 32, read32_handler, write32_handler, uint32_t>(map, MRA32_RAM, MWA32_RAM, 0xffffffff);
}

const address_map_constructor maps16[FLAT_MAX_CPUS] = { map16<0>, map16<1>, map16<2>, map16<3> };
const address_map_constructor maps32_24[FLAT_MAX_CPUS] = { map32_24<0>, map32_24<1>, map32_24<2>, map32_24<3> };
const address_map_constructor maps32[FLAT_MAX_CPUS] = { map32<0>, map32<1>, map32<2>, map32<3> };

} // namespace

wide_machine::wide_machine(std::initializer_list<int> cputypes)
	: flat_machine(*cputypes.begin(), int(cputypes.size()))
{
	int cpunum = 0;
	for (int type : cputypes)
	{
		if (cpunum >= FLAT_MAX_CPUS)
			break;
		cpu_config &cpu = config.cpu[cpunum];
		cpu.type = uint32_t(type);
		const int width = int(cputype_get_info_int(type, CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM));
		const int abits = int(cputype_get_info_int(type, CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM));
		m_bus_bytes[cpunum] = width / 8;
		const address_map_constructor map = (width == 16) ? maps16[cpunum] : (abits > 24) ? maps32[cpunum] : maps32_24[cpunum];
		cpu.address_map[0] = map;
		cpu.address_map[1] = map;
		cpunum++;
	}
}

void wide_machine::start()
{
	current_wide = this;
	for (uint8_t *&base : wide_ram_base)
		base = nullptr;
	flat_machine::start();
	for (int cpunum = 0; cpunum < FLAT_MAX_CPUS; cpunum++)
		m_wide_ram[cpunum] = wide_ram_base[cpunum];
}

uint8_t wide_machine::device_read(uint32_t address, int bytes, uint32_t first)
{
	if (address == first)
		log.push_back(access{ 'r', bytes, first });
	if (address >= 0x10000 && address < 0x20000)
		return device[address - 0x10000];
	const auto it = far.find(address);
	return it != far.end() ? it->second : 0xff;
}

void wide_machine::device_write(uint32_t address, uint8_t data, int bytes, uint32_t first)
{
	if (address == first)
		log.push_back(access{ 'w', bytes, first });
	if (address >= 0x10000 && address < 0x20000)
		device[address - 0x10000] = data;
	else
		far[address] = data;
}

// Bus words are kept in host order: on a little-endian host the bytes of a big-endian
// bus word lie reversed.
uint8_t *wide_machine::byte_ptr(uint32_t address, int cpunum) const
{
	if (address >= 0x10000 && address < 0x20000)
		return const_cast<uint8_t *>(&device[address - 0x10000]);
	if (address >= 0x10000)
		return &const_cast<wide_machine *>(this)->far[address];
	if (m_wide_ram[cpunum] == nullptr)
		return nullptr;
	const uint32_t flip = (std::endian::native == std::endian::little) ? uint32_t(m_bus_bytes[cpunum] - 1) : 0;
	return &m_wide_ram[cpunum][address ^ flip];
}

void wide_machine::poke8(uint32_t address, uint8_t value, int cpunum)
{
	if (uint8_t *p = byte_ptr(address, cpunum))
		*p = value;
}

uint8_t wide_machine::peek8(uint32_t address, int cpunum) const
{
	if (address >= 0x20000)
	{
		const auto it = far.find(address);
		return it != far.end() ? it->second : 0xff;
	}
	const uint8_t *p = byte_ptr(address, cpunum);
	return p ? *p : 0xff;
}

void wide_machine::poke16(uint32_t address, uint16_t value, int cpunum)
{
	poke8(address, uint8_t(value >> 8), cpunum);
	poke8(address + 1, uint8_t(value), cpunum);
}

uint16_t wide_machine::peek16(uint32_t address, int cpunum) const
{
	return uint16_t(peek8(address, cpunum) << 8 | peek8(address + 1, cpunum));
}

void wide_machine::poke32(uint32_t address, uint32_t value, int cpunum)
{
	poke16(address, uint16_t(value >> 16), cpunum);
	poke16(address + 2, uint16_t(value), cpunum);
}

uint32_t wide_machine::peek32(uint32_t address, int cpunum) const
{
	return uint32_t(peek16(address, cpunum)) << 16 | peek16(address + 2, cpunum);
}

void wide_machine::load_words(uint32_t address, std::initializer_list<uint16_t> words, int cpunum)
{
	for (uint16_t w : words)
	{
		poke16(address, w, cpunum);
		address += 2;
	}
}
