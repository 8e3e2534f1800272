// The flat test machine for a word-addressed 16-bit bus (address shift -1, a CPU that
// addresses 64K 16-bit words, as the CP1610): each CPU has RAM at words 0x0000-0xEFFF and
// a device range at 0xF000-0xFFFF whose accesses are traced word by word, with device
// memory behind it. Running, registers, input lines and save states are those of
// flat_machine.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "flatmachine.h"

constexpr uint16_t WORD_DEVICE_START = 0xF000;

class word_machine : public flat_machine
{
public:
	struct access
	{
		char kind;          // 'r' or 'w'
		uint16_t address;   // word address
		uint16_t data;      // the word read or written
		bool operator==(const access &o) const { return kind == o.kind && address == o.address && data == o.data; }
	};

	explicit word_machine(int cputype, int cpucount = 1);

	void start() override;

	// A word of RAM or device memory, outside any run.
	uint16_t &word(uint16_t address, int cpunum = 0);
	void load_words(uint16_t address, const std::vector<uint16_t> &words, int cpunum = 0);

	// Device accesses since the last clear.
	std::vector<access> trace;
	uint16_t device[FLAT_MAX_CPUS][0x10000 - WORD_DEVICE_START] = {};
	// Answers device reads when set (else the device memory answers).
	std::function<uint16_t(uint16_t address)> device_read;

	// Called by the device handlers.
	uint16_t device_access(int cpunum, bool write, uint16_t address, uint16_t data);

private:
	uint16_t *m_words[FLAT_MAX_CPUS] = {};
};
