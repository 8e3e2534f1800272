// A small test machine for CPU cores with an 8-bit bus or a 16-bit bus of either byte order (whose
// RAM is 64 KiB at the bottom of a wider space): up to four CPUs
// of one type (or types of one bus shape), each with its own flat 64 KiB of RAM in its program space (and, when
// the core has them, a 64 KiB I/O space and a 64 KiB data space served by arrays and optional hooks). It is
// built and run through the real CPU interface, memory system, interrupt lines and
// save-state registry: a test_machine with the CPUs, their RAM and I/O put in place.
//
// The CPU type answers through the CPU interface's type table (a core that has not
// registered its type is attached first with cpuintrf_set_type_info).
//
// Traps: a function called when a CPU's program counter moves to an address (a jump,
// call, return or interrupt re-selects the opcode window there). The re-selections
// made when a run call starts, or when a CPU's context is loaded, do not count, so a
// slice that starts on a trap address does not fire it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cpuexec.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "driver.h"
#include "kivo.h"
#include "mconfig.h"
#include "memory.h"
#include "restrack.h"
#include "state.h"
#include "testmachine.h"
#include "timer.h"

constexpr int FLAT_MAX_CPUS = 4;

class flat_machine : public test_machine
{
public:
	typedef std::function<void(flat_machine &m, int cpunum, uint32_t address)> trap_func;
	typedef std::function<uint8_t(uint32_t port)> io_read_func;
	typedef std::function<void(uint32_t port, uint8_t data)> io_write_func;

	// cpucount CPUs of the type; core_config is handed to every CPU's init.
	flat_machine(int cputype, int cpucount = 1, const void *core_config = nullptr);
	~flat_machine() override;

	flat_machine(const flat_machine &) = delete;
	flat_machine &operator=(const flat_machine &) = delete;

	// Before start: a CPU of another type with the same bus shape (a Z80 beside a
	// Z180); false, and nothing changed, when its bus differs.
	bool set_cpu_type(int cpunum, int cputype);
	// The core configuration of one CPU (before start).
	void set_core_config(int cpunum, const void *core_config);
	// Before start: the CPU's program space from `start` to 0xffff is served by the
	// mem_read / mem_write hooks instead of RAM (memory-mapped devices, or code that
	// has no direct memory behind it); 8-bit and 16-bit little-endian buses only.
	void map_handlers_from(uint32_t start, int cpunum = 0);
	// Before start: the RAM range is mirrored with these address bits (its memory is
	// the range without them; load and ram() address that first copy).
	void mirror_ram(uint32_t mirror, int cpunum = 0);
	// Before start: RAM also from 0x10000 up to end - 1 (at most 2 MiB), the upper part of a program
	// space wider than 16 bits (8-bit bus only); load, peek8 and poke8 reach it.
	void extend_ram(uint32_t end, int cpunum = 0);

	// Builds the machine and performs the first reset; stop runs the exit sequence
	// (the destructor stops a machine still running).
	void start() override;
	void stop() override;
	// Resets one CPU through the CPU interface.
	void reset_cpu(int cpunum = 0);

	// The CPU's RAM (valid after start; 64 KiB, or up to the handler range, less the
	// mirror bits).
	uint8_t *ram(int cpunum = 0) const { return m_ram[cpunum]; }
	// The data space of a core with an 8-bit one: the `data` array below.
	uint8_t *data_ram(int cpunum = 0) const;
	// Loads bytes in the bus's byte order (on a 16-bit big-endian bus the bytes of
	// each word sit swapped in a little-endian host's RAM).
	void load(uint32_t address, const void *data, size_t length, int cpunum = 0);
	// One RAM byte at a bus address, in the bus's byte order.
	uint8_t peek8(uint32_t address, int cpunum = 0) const;
	void poke8(uint32_t address, uint8_t data, int cpunum = 0);
	// Loads a whole file at the address; false when it cannot be read or does not fit.
	bool load_file(const char *path, uint32_t address, int cpunum = 0);

	void set_trap(uint32_t address, trap_func func, int cpunum = 0);
	void clear_traps();

	// One execute call of the CPU with the budget; returns the cycles it ran.
	int run_cycles(int cycles, int cpunum = 0);
	// Execute calls of `slice` cycles until stop_run is called (from a trap), the
	// predicate (checked between calls) holds, or max_cycles have run. Returns the
	// cycles run.
	int64_t run_until(const std::function<bool(flat_machine &)> &done, int64_t max_cycles, int slice = 10000, int cpunum = 0);
	// From a trap: ends the running execute call after its current instruction and
	// makes run_until return.
	void stop_run();
	bool run_stopped() const { return m_stop; }

	// Register access through the info selectors of the CPU interface.
	int64_t get_info(uint32_t state, int cpunum = 0);
	void set_info(uint32_t state, int64_t value, int cpunum = 0);
	int64_t reg(int regnum, int cpunum = 0);
	void set_reg(int regnum, int64_t value, int cpunum = 0);
	void set_pc(uint32_t pc, int cpunum = 0);

	// Drives an input line through the interrupt lines and delivers the change at once.
	void set_input_line(int line, int state, int cpunum = 0);

	// Save states: every item registered under a CPU's tag, copied out and back in
	// with that CPU made active, as the run function saves and loads a tag.
	std::vector<uint8_t> save_cpu_state(int cpunum = 0);
	void load_cpu_state(const std::vector<uint8_t> &image, int cpunum = 0);
	// Keys of the items registered under a CPU's tag.
	std::vector<std::string> cpu_state_items(int cpunum = 0);
	// A whole save-state file, written and read tag by tag with each CPU made active as
	// the run function does, post-load functions included; false when refused.
	bool save_state_file(const std::string &path);
	bool load_state_file(const std::string &path);

	// The handler range of the program space (offsets from its start); unset hooks
	// read 0xff and ignore writes.
	typedef std::function<uint8_t(uint32_t offset)> mem_read_func;
	typedef std::function<void(uint32_t offset, uint8_t data)> mem_write_func;
	mem_read_func mem_read;
	mem_write_func mem_write;

	// I/O space: reads and writes go to `io` unless a hook is set.
	uint8_t io[FLAT_MAX_CPUS][0x10000] = {};
	io_read_func io_read;
	io_write_func io_write;

	// Data space (cores with an 8-bit one): reads and writes go to `data`; the hook
	// sees every write.
	uint8_t data[FLAT_MAX_CPUS][0x10000] = {};
	io_write_func data_write;

	// config, driver, machine, priv, log and errors come from test_machine
	std::string console;   // free for traps that print

	// Called by the memory system's opbase hook of the CPU.
	uint32_t opbase(int cpunum, uint32_t address);

private:
	struct trap
	{
		int cpunum;
		uint32_t address;
		trap_func func;
	};

	uint32_t byte_offset(uint32_t address) const;

	int m_cputype;
	int m_cpucount;
	bool m_bus16 = false;
	bool m_big = false;                    // the bus is big-endian
	bool m_stop = false;
	bool m_armed = false;                  // traps fire only inside run calls
	bool m_entry[FLAT_MAX_CPUS] = {};      // re-selections at the start of a run call
	uint32_t m_entry_pc[FLAT_MAX_CPUS] = {};
	uint8_t *m_ram[FLAT_MAX_CPUS] = {};
	std::vector<trap> m_traps;
};
