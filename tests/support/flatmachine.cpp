// The flat test machine: CPUs on 64 KiB of RAM each, run through the real core services.
#include "flatmachine.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cpuexec.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "fileio.h"
#include "memory.h"
#include "restrack.h"
#include "statefile.h"
#include "state.h"
#include "timer.h"

namespace {

flat_machine *current_flat;
uint8_t *flat_ram_base[FLAT_MAX_CPUS];
uint32_t flat_handler_start[FLAT_MAX_CPUS] = { 0x10000, 0x10000, 0x10000, 0x10000 };
uint32_t flat_ram_mirror[FLAT_MAX_CPUS];
uint32_t flat_high_end[FLAT_MAX_CPUS];      // RAM from 0x10000 to this address (0: none)
uint8_t *flat_high_base[FLAT_MAX_CPUS];
bool flat_little16[FLAT_MAX_CPUS];         // 16-bit little-endian bus

template<int N> offs_t flat_opbase(offs_t address)
{
	return (current_flat != nullptr) ? current_flat->opbase(N, address) : address;
}

template<int N> uint8_t flat_io_r(offs_t offset)
{
	flat_machine *m = current_flat;
	if (m->io_read)
		return m->io_read(offset);
	return m->io[N][offset & 0xffff];
}

template<int N> void flat_io_w(offs_t offset, uint8_t data)
{
	flat_machine *m = current_flat;
	m->io[N][offset & 0xffff] = data;
	if (m->io_write)
		m->io_write(offset, data);
}

template<int N> uint8_t flat_data_r(offs_t offset)
{
	return current_flat->data[N][offset & 0xffff];
}

template<int N> void flat_data_w(offs_t offset, uint8_t data)
{
	flat_machine *m = current_flat;
	m->data[N][offset & 0xffff] = data;
	if (m->data_write)
		m->data_write(offset, data);
}

uint8_t flat_mem_r(offs_t offset)
{
	flat_machine *m = current_flat;
	return m->mem_read ? m->mem_read(offset) : 0xff;
}

void flat_mem_w(offs_t offset, uint8_t data)
{
	flat_machine *m = current_flat;
	if (m->mem_write)
		m->mem_write(offset, data);
}

// The handler range of a 16-bit little-endian bus, byte by byte at byte offsets: the
// set bits of the lane mask mark the lane the access leaves alone.
uint16_t flat_mem16_r(offs_t offset, uint16_t mem_mask)
{
	uint16_t data = 0;
	if ((mem_mask & 0x00ff) == 0)
		data |= flat_mem_r(offset * 2);
	if ((mem_mask & 0xff00) == 0)
		data |= uint16_t(flat_mem_r(offset * 2 + 1) << 8);
	return data;
}

void flat_mem16_w(offs_t offset, uint16_t data, uint16_t mem_mask)
{
	if ((mem_mask & 0x00ff) == 0)
		flat_mem_w(offset * 2, uint8_t(data));
	if ((mem_mask & 0xff00) == 0)
		flat_mem_w(offset * 2 + 1, uint8_t(data >> 8));
}

// Maps written the way the map macros write them, one per CPU slot.
template<int N> address_map_entry *flat_program_map(address_map_entry *map)
{
	using _rh_t [[maybe_unused]] = read8_handler;
	using _wh_t [[maybe_unused]] = write8_handler;
	map->flags = AM_FLAGS_EXTENDED;
	map->start = AMEF_SPACE(ADDRESS_SPACE_PROGRAM) | AMEF_DBITS(8);
	const uint32_t split = flat_handler_start[N];
	if (split > 0)
	{
		AM_RANGE(0x0000, split - 1) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_MIRROR(flat_ram_mirror[N]) AM_BASE(flat_ram_base[N])
	}
	if (split <= 0xffff)
	{
		AM_RANGE(split, 0xffff) AM_READWRITE(flat_mem_r, flat_mem_w)
	}
	if (flat_high_end[N] > 0x10000)
	{
		AM_RANGE(0x10000, flat_high_end[N] - 1) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_BASE(flat_high_base[N])
	}
	map = address_map_next_entry(map);
	map->flags = AM_FLAGS_END;
	return map;
}

// The 16-bit bus shape: 64 KiB of RAM at the bottom of the space; on a little-endian
// bus the range from the handler start up is served by the mem hooks.
template<int N> address_map_entry *flat_program_map16(address_map_entry *map)
{
	using _rh_t [[maybe_unused]] = read16_handler;
	using _wh_t [[maybe_unused]] = write16_handler;
	map->flags = AM_FLAGS_EXTENDED;
	map->start = AMEF_SPACE(ADDRESS_SPACE_PROGRAM) | AMEF_DBITS(16);
	const uint32_t split = flat_little16[N] ? flat_handler_start[N] : 0x10000;
	if (split > 0)
	{
		AM_RANGE(0x0000, split - 1) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(flat_ram_base[N])
	}
	if (split <= 0xffff)
	{
		AM_RANGE(split, 0xffff) AM_READWRITE(flat_mem16_r, flat_mem16_w)
	}
	map = address_map_next_entry(map);
	map->flags = AM_FLAGS_END;
	return map;
}

template<int N> address_map_entry *flat_io_map(address_map_entry *map)
{
	using _rh_t [[maybe_unused]] = read8_handler;
	using _wh_t [[maybe_unused]] = write8_handler;
	map->flags = AM_FLAGS_EXTENDED;
	map->start = AMEF_SPACE(ADDRESS_SPACE_IO) | AMEF_DBITS(8);
	AM_RANGE(0x0000, 0xffff) AM_READWRITE(flat_io_r<N>, flat_io_w<N>)
	map = address_map_next_entry(map);
	map->flags = AM_FLAGS_END;
	return map;
}

// A data space (cores that have one): 64 KiB served by an array.
template<int N> address_map_entry *flat_data_map(address_map_entry *map)
{
	using _rh_t [[maybe_unused]] = read8_handler;
	using _wh_t [[maybe_unused]] = write8_handler;
	map->flags = AM_FLAGS_EXTENDED;
	map->start = AMEF_SPACE(ADDRESS_SPACE_DATA) | AMEF_DBITS(8);
	AM_RANGE(0x0000, 0xffff) AM_READWRITE(flat_data_r<N>, flat_data_w<N>)
	map = address_map_next_entry(map);
	map->flags = AM_FLAGS_END;
	return map;
}

const address_map_constructor data_maps[FLAT_MAX_CPUS] = { flat_data_map<0>, flat_data_map<1>, flat_data_map<2>, flat_data_map<3> };
const address_map_constructor program_maps[FLAT_MAX_CPUS] = { flat_program_map<0>, flat_program_map<1>, flat_program_map<2>, flat_program_map<3> };
const address_map_constructor program_maps16[FLAT_MAX_CPUS] = { flat_program_map16<0>, flat_program_map16<1>, flat_program_map16<2>, flat_program_map16<3> };
const address_map_constructor io_maps[FLAT_MAX_CPUS] = { flat_io_map<0>, flat_io_map<1>, flat_io_map<2>, flat_io_map<3> };
const opbase_handler opbase_hooks[FLAT_MAX_CPUS] = { flat_opbase<0>, flat_opbase<1>, flat_opbase<2>, flat_opbase<3> };

} // namespace

flat_machine::flat_machine(int cputype, int cpucount, const void *core_config)
	: m_cputype(cputype), m_cpucount(cpucount < 1 ? 1 : cpucount > FLAT_MAX_CPUS ? FLAT_MAX_CPUS : cpucount)
{
	driver.source_file = "tests/support/flatmachine";
	driver.name = "flatmach";
	driver.description = "Flat test machine";

	// every line of the screen visible
	screen_state &screen = machine.screens[0];
	screen.visarea.min_y = 0;
	screen.visarea.max_y = 255;

	for (uint32_t &split : flat_handler_start)
		split = 0x10000;
	for (uint32_t &mirror : flat_ram_mirror)
		mirror = 0;
	for (uint32_t &end : flat_high_end)
		end = 0;

	// the type table as the CPU interface builds it, for the questions by type below
	cpuintrf_startup(nullptr);
	const bool has_io = cputype_get_info_int(cputype, CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO) != 0;
	m_bus16 = cputype_get_info_int(cputype, CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM) == 16;
	m_big = cputype_get_info_int(cputype, CPUINFO_INT_ENDIANNESS) != 0;
	for (int cpunum = 0; cpunum < FLAT_MAX_CPUS; cpunum++)
		flat_little16[cpunum] = m_bus16 && !m_big;
	for (int cpunum = 0; cpunum < m_cpucount; cpunum++)
	{
		cpu_config &cpu = config.cpu[cpunum];
		cpu.type = uint32_t(cputype);
		cpu.clock = 4000000;
		cpu.address_map[0] = m_bus16 ? program_maps16[cpunum] : program_maps[cpunum];
		cpu.address_map[1] = cpu.address_map[0];
		if (has_io)
		{
			cpu.address_map[4] = io_maps[cpunum];
			cpu.address_map[5] = io_maps[cpunum];
		}
		if (!m_bus16 && cputype_get_info_int(cputype, CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA) == 8)
		{
			cpu.address_map[2] = data_maps[cpunum];
			cpu.address_map[3] = data_maps[cpunum];
		}
		cpu.core_config = core_config;
		cpu.tag = "cpu";
	}
}

bool flat_machine::set_cpu_type(int cpunum, int cputype)
{
	if (cpunum < 0 || cpunum >= m_cpucount || running())
		return false;
	const bool bus16 = cputype_get_info_int(cputype, CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM) == 16;
	const bool big = cputype_get_info_int(cputype, CPUINFO_INT_ENDIANNESS) != 0;
	if (bus16 != m_bus16 || (bus16 && big != m_big))
		return false;
	const bool has_io = cputype_get_info_int(cputype, CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO) != 0;
	cpu_config &cpu = config.cpu[cpunum];
	cpu.type = uint32_t(cputype);
	cpu.address_map[4] = has_io ? io_maps[cpunum] : nullptr;
	cpu.address_map[5] = cpu.address_map[4];
	const bool has_data = cputype_get_info_int(cputype, CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA) == 8;
	cpu.address_map[2] = has_data ? data_maps[cpunum] : nullptr;
	cpu.address_map[3] = cpu.address_map[2];
	return true;
}

flat_machine::~flat_machine()
{
	if (running())
	{
		try
		{
			flat_machine::stop();
		}
		catch (...)
		{
		}
	}
}

void flat_machine::set_core_config(int cpunum, const void *core_config)
{
	config.cpu[cpunum].core_config = core_config;
}

void flat_machine::map_handlers_from(uint32_t start, int cpunum)
{
	flat_handler_start[cpunum] = start > 0x10000 ? 0x10000 : start;
}

void flat_machine::mirror_ram(uint32_t mirror, int cpunum)
{
	flat_ram_mirror[cpunum] = mirror & 0xfffff;   // up to a 20-bit program space
}

void flat_machine::extend_ram(uint32_t end, int cpunum)
{
	flat_high_end[cpunum] = end > 0x200000 ? 0x200000 : end;   // up to a 21-bit program space
}

void flat_machine::start()
{
	current_flat = this;
	for (int cpunum = 0; cpunum < m_cpucount; cpunum++)
		add_region(REGION_CPU1 + cpunum, 0x10000);

	start_core();
	start_cpus();
	for (int cpunum = 0; cpunum < m_cpucount; cpunum++)
	{
		m_ram[cpunum] = flat_ram_base[cpunum];
		memory_set_opbase_handler(cpunum, opbase_hooks[cpunum]);
	}
	first_reset();
}

void flat_machine::stop()
{
	if (!running())
		return;
	test_machine::stop();

	current_flat = nullptr;
	for (uint8_t *&ram : m_ram)
		ram = nullptr;
	for (uint32_t &split : flat_handler_start)
		split = 0x10000;
	for (uint32_t &mirror : flat_ram_mirror)
		mirror = 0;
	for (uint32_t &end : flat_high_end)
		end = 0;
	for (uint8_t *&base : flat_high_base)
		base = nullptr;
}

void flat_machine::reset_cpu(int cpunum)
{
	cpunum_reset(cpunum);
}

uint8_t *flat_machine::data_ram(int cpunum) const
{
	return const_cast<uint8_t *>(data[cpunum]);
}

void flat_machine::load(uint32_t address, const void *data, size_t length, int cpunum)
{
	// only the RAM part of the space has memory behind it
	const uint8_t *src = static_cast<const uint8_t *>(data);
	for (size_t i = 0; i < length; i++)
		if (address + i >= 0x10000 && address + i < flat_high_end[cpunum])
			poke8(uint32_t(address + i), src[i], cpunum);
		else if (((address + i) & 0xffff) < flat_handler_start[cpunum])
			m_ram[cpunum][byte_offset(uint32_t(address + i) & 0xffff & ~flat_ram_mirror[cpunum])] = src[i];
}

uint32_t flat_machine::byte_offset(uint32_t address) const
{
	// the 16-bit bus keeps its words in host order
	if (m_bus16 && m_big && std::endian::native == std::endian::little)
		return address ^ 1;
	return address;
}

uint8_t flat_machine::peek8(uint32_t address, int cpunum) const
{
	if (address >= 0x10000 && address < flat_high_end[cpunum] && flat_high_base[cpunum] != nullptr)
		return flat_high_base[cpunum][address - 0x10000];
	return m_ram[cpunum][byte_offset(address & 0xffff)];
}

void flat_machine::poke8(uint32_t address, uint8_t data, int cpunum)
{
	if (address >= 0x10000 && address < flat_high_end[cpunum] && flat_high_base[cpunum] != nullptr)
	{
		flat_high_base[cpunum][address - 0x10000] = data;
		return;
	}
	m_ram[cpunum][byte_offset(address & 0xffff)] = data;
}

bool flat_machine::load_file(const char *path, uint32_t address, int cpunum)
{
	FILE *file = fopen(path, "rb");
	if (file == nullptr)
		return false;
	std::vector<uint8_t> data(0x10001);
	const size_t length = fread(data.data(), 1, data.size(), file);
	fclose(file);
	if (length == 0 || address + length > 0x10000)
		return false;
	load(address, data.data(), length, cpunum);
	return true;
}

void flat_machine::set_trap(uint32_t address, trap_func func, int cpunum)
{
	m_traps.push_back(trap{ cpunum, address & 0xffff, std::move(func) });
}

void flat_machine::clear_traps()
{
	m_traps.clear();
}

uint32_t flat_machine::opbase(int cpunum, uint32_t address)
{
	if (!m_armed)
		return address;
	// the re-selections at the start of a run call are no move of the PC
	if (m_entry[cpunum])
	{
		if (address == m_entry_pc[cpunum])
			return address;
		m_entry[cpunum] = false;
	}
	for (const trap &t : m_traps)
		if (t.cpunum == cpunum && t.address == (address & 0xffff))
			t.func(*this, cpunum, address);
	return address;
}

int flat_machine::run_cycles(int cycles, int cpunum)
{
	m_entry[cpunum] = true;
	m_entry_pc[cpunum] = uint32_t(cpunum_get_info_int(cpunum, CPUINFO_INT_PC));
	m_armed = true;
	const int ran = cpunum_execute(cpunum, cycles);
	m_armed = false;
	return ran;
}

int64_t flat_machine::run_until(const std::function<bool(flat_machine &)> &done, int64_t max_cycles, int slice, int cpunum)
{
	int64_t total = 0;
	m_stop = false;
	while (!m_stop && total < max_cycles && !(done && done(*this)))
		total += run_cycles(slice, cpunum);
	return total;
}

void flat_machine::stop_run()
{
	m_stop = true;
	activecpu_adjust_icount(-activecpu_get_icount());
}

int64_t flat_machine::get_info(uint32_t state, int cpunum)
{
	return cpunum_get_info_int(cpunum, state);
}

void flat_machine::set_info(uint32_t state, int64_t value, int cpunum)
{
	cpunum_set_info_int(cpunum, state, value);
}

int64_t flat_machine::reg(int regnum, int cpunum)
{
	return cpunum_get_info_int(cpunum, CPUINFO_INT_REGISTER + regnum);
}

void flat_machine::set_reg(int regnum, int64_t value, int cpunum)
{
	cpunum_set_info_int(cpunum, CPUINFO_INT_REGISTER + regnum, value);
}

void flat_machine::set_pc(uint32_t pc, int cpunum)
{
	cpunum_set_info_int(cpunum, CPUINFO_INT_PC, pc);
}

void flat_machine::set_input_line(int line, int state, int cpunum)
{
	cpu_set_input_line(cpunum, line, state);
	timer_advance_to(timer_get_time());
}

// Calls the function with every item registered under the CPU's tag, in registration
// order, until it returns false.
static void for_each_cpu_item(int cpunum, const std::function<bool(const char *key, void *data, size_t length)> &func)
{
	char prefix[16];
	snprintf(prefix, sizeof(prefix), "%X/", cpunum + 1);
	const size_t prefix_length = strlen(prefix);
	const char *key;
	void *data;
	uint8_t size;
	uint32_t count;
	for (int index = 0; state_save_item_at(index, &key, &data, &size, &count); index++)
		if (strncmp(key, prefix, prefix_length) == 0 && !func(key, data, size_t(size) * count))
			return;
}

std::vector<uint8_t> flat_machine::save_cpu_state(int cpunum)
{
	std::vector<uint8_t> image;
	cpuintrf_push_context(cpunum);
	for_each_cpu_item(cpunum, [&](const char *, void *data, size_t length) {
		const uint8_t *bytes = static_cast<const uint8_t *>(data);
		image.insert(image.end(), bytes, bytes + length);
		return true;
	});
	cpuintrf_pop_context();
	return image;
}

void flat_machine::load_cpu_state(const std::vector<uint8_t> &image, int cpunum)
{
	cpuintrf_push_context(cpunum);
	size_t offset = 0;
	for_each_cpu_item(cpunum, [&](const char *, void *data, size_t length) {
		if (offset + length > image.size())
			return false;
		memcpy(data, image.data() + offset, length);
		offset += length;
		return true;
	});
	cpuintrf_pop_context();
}

bool flat_machine::save_state_file(const std::string &path)
{
	return ::save_state_file(path, m_cpucount);
}

bool flat_machine::load_state_file(const std::string &path)
{
	return ::load_state_file(path, m_cpucount);
}

std::vector<std::string> flat_machine::cpu_state_items(int cpunum)
{
	std::vector<std::string> items;
	for_each_cpu_item(cpunum, [&](const char *key, void *, size_t) {
		items.emplace_back(key);
		return true;
	});
	return items;
}
