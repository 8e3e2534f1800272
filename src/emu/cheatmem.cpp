// Cheat memory access: the CPU and region tables, values of 1 to 4 bytes in a CPU's
// address space, a memory region, a mapped block, the serial EEPROM, through a pointer
// in emulated memory, or in a CPU's opcode memory. Every access is checked against the
// end of what it reaches in 64-bit arithmetic; what cannot be reached reads 0 and is
// not written.
#include "cheat.h"

#include <cstring>

#include "cpuintrf.h"
#include "machine/eeprom.h"
#include "memory.h"
#include "romload.h"

namespace {

constexpr uint64_t ADDRESS_SPACE_END = uint64_t(1) << 32;

int digits_for_bits(int bits)
{
	return (bits + 3) / 4;
}

// The XOR that takes a logical byte address to where the byte lies in a block kept as
// host-order words.
uint32_t lane_flip(const cheat_space_info *info)
{
	if (info == nullptr || !info->big_endian)
		return 0;
	if (info->data_bits == 16)
		return 1;
	if (info->data_bits == 32)
		return 3;
	return 0;
}

bool valid_size(int bytes)
{
	return bytes >= 1 && bytes <= 4;
}

// Byte k of a value in memory order.
inline int byte_shift(int k, int bytes, int little_endian)
{
	return 8 * (little_endian ? k : bytes - 1 - k);
}

bool control_down()
{
	return input_code_pressed(KEYCODE_LCONTROL) || input_code_pressed(KEYCODE_RCONTROL);
}

bool debug_popups()
{
	return (cheatstate.cheat_command & COMMAND_DEBUG) && control_down();
}

} // namespace

/***************************************************************************
    TABLES
***************************************************************************/

void build_cheat_space_tables(running_machine *machine)
{
	memset(cheatstate.region_space_table, 0, sizeof(cheatstate.region_space_table));
	if (machine != nullptr && machine->driver != nullptr)
		for (const rom_entry *region = romlist_first_region(machine->driver); region != nullptr; region = romlist_next_region(region))
		{
			uint32_t type = ROMREGION_GETTYPE(region);
			if (type < REGION_GFX1 || type > REGION_USER8)
				continue;
			uint32_t length = ROMREGION_GETLENGTH(region);
			uint32_t flags = ROMREGION_GETFLAGS(region);
			cheat_space_info *info = &cheatstate.region_space_table[type - 0x80];
			int bits = 0;
			uint32_t mask = 0;
			if (length != 0)
			{
				int top = 31 - __builtin_clz(length);
				bits = top + 1;
				mask = (top == 31) ? 0xFFFFFFFF : ((uint32_t(1) << (top + 1)) - 1) | length;
			}
			info->type = uint8_t(type);
			info->data_bits = uint8_t(8 << (flags & 3));
			info->address_bits = uint8_t(bits);
			info->address_digits = uint8_t(digits_for_bits(bits));
			info->address_mask = mask;
			info->big_endian = (flags & REGIONFLAG_BIGENDIAN) ? 1 : 0;
			info->address_shift = 0;
		}

	memset(cheatstate.cpu_space_table, 0, sizeof(cheatstate.cpu_space_table));
	int cpus = cpu_gettotalcpu();
	for (int cpunum = 0; cpunum < cpus && cpunum < CHEAT_MAX_CPUS; cpunum++)
	{
		int type = int(machine->config->cpu[cpunum].type);
		cheat_space_info *info = &cheatstate.cpu_space_table[cpunum];
		int64_t bits = cputype_get_info_int(type, CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM);
		if (bits < 0)
			bits = 0;
		if (bits > 32)
			bits = 32;
		info->type = uint8_t(type);
		info->data_bits = uint8_t(cputype_get_info_int(type, CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM));
		info->address_bits = uint8_t(bits);
		info->address_digits = uint8_t(digits_for_bits(int(bits)));
		info->address_mask = (bits == 0) ? 0 : (0xFFFFFFFFu >> (32 - bits));
		info->big_endian = (cputype_get_info_int(type, CPUINFO_INT_ENDIANNESS) == 1) ? 1 : 0;
		info->address_shift = (type == CPU_TMS34010 || type == CPU_TMS34020) ? 3 : 0;
		cheatstate.region_space_table[REGION_CPU1 + cpunum - 0x80] = *info;
	}
}

const cheat_space_info *cheat_cpu_info(int cpunum)
{
	if (cpunum < 0 || cpunum >= CHEAT_MAX_CPUS || cpunum >= cpu_gettotalcpu())
		return nullptr;
	return &cheatstate.cpu_space_table[cpunum];
}

int cheat_cpu_address_digits(int cpunum)
{
	const cheat_space_info *info = cheat_cpu_info(cpunum);
	return (info != nullptr && info->address_digits != 0) ? info->address_digits : 8;
}

/***************************************************************************
    CPU BYTES
***************************************************************************/

uint32_t read_cpu_value(int cpunum, uint32_t address, int bytes, int little_endian)
{
	if (!valid_size(bytes) || cheat_cpu_info(cpunum) == nullptr || uint64_t(address) + uint64_t(bytes) > ADDRESS_SPACE_END)
		return 0;
	uint32_t value = 0;
	for (int k = 0; k < bytes; k++)
		value |= uint32_t(cpunum_read_byte(cpunum, address + uint32_t(k))) << byte_shift(k, bytes, little_endian);
	return value;
}

void DoCPUWrite(uint32_t value, int cpunum, uint32_t address, int bytes, int little_endian)
{
	if (!valid_size(bytes))
	{
		logerror("DoCPUWrite: bad size (%d)\n", bytes);
		return;
	}
	if (cheat_cpu_info(cpunum) == nullptr || uint64_t(address) + uint64_t(bytes) > ADDRESS_SPACE_END)
		return;
	for (int k = 0; k < bytes; k++)
		cpunum_write_byte(cpunum, address + uint32_t(k), uint8_t(value >> byte_shift(k, bytes, little_endian)));
}

/***************************************************************************
    MEMORY BLOCKS
***************************************************************************/

// Whether every byte of the value lies inside the block.
static bool block_holds(uint64_t length, uint32_t offset, int bytes, uint32_t flip)
{
	if (!valid_size(bytes) || uint64_t(offset) + uint64_t(bytes) > length)
		return false;
	for (int k = 0; k < bytes; k++)
		if (uint64_t((offset + uint32_t(k)) ^ flip) >= length)
			return false;
	return true;
}

uint32_t read_buffer_value(const uint8_t *block, uint64_t length, uint32_t offset, int bytes, int little_endian, const cheat_space_info *info)
{
	uint32_t flip = lane_flip(info);
	if (block == nullptr || !block_holds(length, offset, bytes, flip))
		return 0;
	uint32_t value = 0;
	for (int k = 0; k < bytes; k++)
		value |= uint32_t(block[(offset + uint32_t(k)) ^ flip]) << byte_shift(k, bytes, little_endian);
	return value;
}

void write_buffer_value(uint8_t *block, uint64_t length, uint32_t value, uint32_t offset, int bytes, int little_endian, const cheat_space_info *info)
{
	uint32_t flip = lane_flip(info);
	if (block == nullptr || !block_holds(length, offset, bytes, flip))
		return;
	for (int k = 0; k < bytes; k++)
		block[(offset + uint32_t(k)) ^ flip] = uint8_t(value >> byte_shift(k, bytes, little_endian));
}

/***************************************************************************
    ACTION LOCATIONS
***************************************************************************/

namespace {

int cpu_little_endian(const cheat_space_info *info, uint32_t type)
{
	return (info->big_endian ? 0 : 1) ^ int(TYPE_SWAP(type));
}

// Finds the writable map entry that holds the action's address.
void find_mapped_block(cheat_action_record *action, int cpunum)
{
	const address_map_entry *entry = memory_get_address_map(cpunum, ADDRESS_SPACE_PROGRAM);
	if (entry == nullptr)
		return;
	for (; !(entry->flags & AM_FLAGS_END); entry++)
	{
		if ((entry->flags & (AM_FLAGS_EXTENDED | AM_FLAGS_MATCH_MASK)) || entry->write == nullptr)
			continue;
		if (entry->start <= action->address && action->address <= entry->end)
		{
			action->cached_block = entry->base;
			action->cached_offset = action->address - entry->start;
			action->cached_length = uint64_t(entry->end) - entry->start + 1;
			return;
		}
	}
}

// Reads or writes the value at a CPU's opcode memory byte by byte, each byte through
// its own lookup so that a value never runs past the block behind its first byte.
bool program_space_access(int cpunum, const cheat_space_info *info, uint32_t address, int bytes, int little_endian, bool write, uint32_t *value)
{
	if (uint64_t(address) + uint64_t(bytes) > ADDRESS_SPACE_END)
		return false;
	uint32_t flip = lane_flip(info);
	uint8_t *ptrs[4];
	for (int k = 0; k < bytes; k++)
	{
		ptrs[k] = static_cast<uint8_t *>(memory_get_opcode_ptr(cpunum, (address + uint32_t(k)) ^ flip, 0));
		if (ptrs[k] == nullptr)
			return false;
	}
	if (!write && debug_popups())
		cheat_popup(1, "PG : %x : %p", cpunum, static_cast<void *>(ptrs[0]));
	if (write)
		for (int k = 0; k < bytes; k++)
			*ptrs[k] = uint8_t(*value >> byte_shift(k, bytes, little_endian));
	else
	{
		uint32_t result = 0;
		for (int k = 0; k < bytes; k++)
			result |= uint32_t(*ptrs[k]) << byte_shift(k, bytes, little_endian);
		*value = result;
	}
	return true;
}

// One access to the action's location: reads into *value, or writes *value.
void access_action(cheat_action_record *action, bool write, uint32_t *value)
{
	uint32_t type = action->type;
	int bytes = int(TYPE_BYTE_LENGTH(type)) + 1;
	int param = int(TYPE_LOCATION_PARAM(type));

	switch (TYPE_LOCATION(type))
	{
		case LOCATION_NORMAL:
		{
			const cheat_space_info *info = cheat_cpu_info(param);
			if (info == nullptr)
				return;
			if (write)
				DoCPUWrite(*value, param, action->address, bytes, cpu_little_endian(info, type));
			else
				*value = read_cpu_value(param, action->address, bytes, cpu_little_endian(info, type));
			return;
		}

		case LOCATION_REGION:
		{
			int regiontype = REGION_CPU1 + param;
			uint8_t *base = memory_region_base(regiontype);
			uint64_t length = memory_region_length(regiontype);
			if (base == nullptr || uint64_t(action->address) + uint64_t(bytes) > length)
				return;
			const cheat_space_info *info = nullptr;
			int little_endian = int(TYPE_SWAP(type));
			if (regiontype - 0x80 < CHEAT_REGION_ENTRIES)
			{
				info = &cheatstate.region_space_table[regiontype - 0x80];
				little_endian = cpu_little_endian(info, type);
			}
			if (write)
				write_buffer_value(base, length, *value, action->address, bytes, little_endian, info);
			else
			{
				if (debug_popups())
					cheat_popup(1, "MR : %x : %p", regiontype, static_cast<void *>(base));
				*value = read_buffer_value(base, length, action->address, bytes, little_endian, info);
			}
			return;
		}

		case LOCATION_MAPPED:
		{
			const cheat_space_info *info = cheat_cpu_info(param);
			if (info == nullptr)
				return;
			if (action->cached_block == nullptr)
				find_mapped_block(action, param);
			if (action->cached_block == nullptr || *action->cached_block == nullptr)
				return;
			uint8_t *block = static_cast<uint8_t *>(*action->cached_block);
			if (write)
				write_buffer_value(block, action->cached_length, *value, action->cached_offset, bytes, cpu_little_endian(info, type), info);
			else
				*value = read_buffer_value(block, action->cached_length, action->cached_offset, bytes, cpu_little_endian(info, type), info);
			return;
		}

		case LOCATION_CUSTOM:
		{
			if (param != CUSTOM_EEPROM)
				return;
			int size = 0;
			uint8_t *data = eeprom_get_data_pointer(&size);
			if (data == nullptr || size <= 0)
				return;
			int little_endian = int(TYPE_SWAP(type));
			if (write)
				write_buffer_value(data, uint64_t(size), *value, action->address, bytes, little_endian, &default_space_info);
			else
				*value = read_buffer_value(data, uint64_t(size), action->address, bytes, little_endian, &default_space_info);
			return;
		}

		case LOCATION_RELATIVE:
		{
			int cpunum = int(TYPE_RELATIVE_CPU(type));
			const cheat_space_info *info = cheat_cpu_info(cpunum);
			if (info == nullptr)
				return;
			int little_endian = cpu_little_endian(info, type);
			uint32_t pointer = read_cpu_value(cpunum, action->address, int(TYPE_RELATIVE_SIZE(type)) + 1, little_endian);
			if (info->address_shift > 0)
				pointer >>= (info->address_shift & 31);
			else
				pointer <<= ((-info->address_shift) & 31);
			if (pointer == 0)
				return;
			uint32_t target = pointer + action->parameter;
			if (write)
				DoCPUWrite(*value, cpunum, target, bytes, little_endian);
			else
				*value = read_cpu_value(cpunum, target, bytes, little_endian);
			return;
		}

		case LOCATION_PROGRAM:
		{
			const cheat_space_info *info = cheat_cpu_info(param);
			if (info == nullptr)
				return;
			program_space_access(param, info, action->address, bytes, cpu_little_endian(info, type), write, value);
			return;
		}

		default:   // the unused location types
			return;
	}
}

} // namespace

uint32_t read_action_value(cheat_action_record *action)
{
	uint32_t value = 0;
	access_action(action, false, &value);
	return value;
}

void write_action_value(cheat_action_record *action, uint32_t value)
{
	access_action(action, true, &value);
}
