// The flat test machine on a 16-bit or 32-bit big-endian bus, for cores of that bus
// shape: each CPU (the types may differ) has 64 KiB of RAM at 0x000000-0x00ffff and a
// device range from 0x010000 to the top of its space, served by byte hooks that keep a
// log of every bus access; 64 KiB of device memory sits at 0x010000-0x01ffff, and the
// rest of the range is memory kept byte by byte where it was written (0xff elsewhere). Running, registers, input lines and save states are those
// of flat_machine.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "flatmachine.h"

class wide_machine : public flat_machine
{
public:
	struct access
	{
		char kind;         // 'r' or 'w'
		int bytes;         // lanes the access covers
		uint32_t address;  // its first byte
		bool operator==(const access &o) const { return kind == o.kind && bytes == o.bytes && address == o.address; }
	};

	// One CPU per type listed (up to FLAT_MAX_CPUS).
	explicit wide_machine(std::initializer_list<int> cputypes);

	void start() override;

	// Big-endian bytes, words and long words of a CPU's RAM or device memory, seen as
	// the CPU sees them (outside any run).
	void poke8(uint32_t address, uint8_t value, int cpunum = 0);
	uint8_t peek8(uint32_t address, int cpunum = 0) const;
	void poke16(uint32_t address, uint16_t value, int cpunum = 0);
	uint16_t peek16(uint32_t address, int cpunum = 0) const;
	void poke32(uint32_t address, uint32_t value, int cpunum = 0);
	uint32_t peek32(uint32_t address, int cpunum = 0) const;
	// Words from the address on.
	void load_words(uint32_t address, std::initializer_list<uint16_t> words, int cpunum = 0);

	// Device-range accesses since the last clear.
	std::vector<access> log;
	uint8_t device[0x10000] = {};
	std::unordered_map<uint32_t, uint8_t> far;   // the rest of the device range

	// Called by the device hooks.
	uint8_t device_read(uint32_t address, int bytes, uint32_t first);
	void device_write(uint32_t address, uint8_t data, int bytes, uint32_t first);

private:
	uint8_t *byte_ptr(uint32_t address, int cpunum) const;
	int m_bus_bytes[FLAT_MAX_CPUS] = {};
	uint8_t *m_wide_ram[FLAT_MAX_CPUS] = {};
};
