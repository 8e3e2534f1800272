// PIC16C5x chips on a test machine: programs assembled with gpasm into Intel HEX and
// loaded as host-order words, an I/O map that logs every port write with the cycle it
// came at, and single-step running that counts the cycles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testmachine.h"

struct pic_program
{
	std::vector<uint16_t> words;   // by word address
	int config = -1;               // the configuration word, -1 when the file has none
};

// Assembles PIC source with gpasm for the processor ("16c55", "16c57", ...). Empty
// words and the tool's messages in *messages on failure.
pic_program assemble_pic(const std::string &processor, const std::string &source, std::string *messages = nullptr);

// Intel HEX of 16-bit little-endian words into words and the configuration word at
// word address 0xfff; false on a malformed file.
bool pic_hex_to_words(const std::string &hex, pic_program &out);

struct pic_port_write
{
	int cpu;
	uint32_t port;
	uint8_t data;
	uint64_t cycle;   // cycles the writing chip had run before the writing instruction
	bool operator==(const pic_port_write &o) const { return cpu == o.cpu && port == o.port && data == o.data && cycle == o.cycle; }
};

class pic_machine
{
public:
	// One chip per type; each gets its own program region.
	explicit pic_machine(std::vector<int> types, uint32_t clock = 4000000);

	// Before start: the program words of a chip.
	void load(const std::vector<uint16_t> &words, int cpu = 0);
	// A chip's program words (2048 of them).
	uint16_t *rom(int cpu = 0);
	void start();

	// Runs one step (one instruction, or one cycle asleep); the cycles it took.
	int step(int cpu = 0);
	// Steps until the chip has written `count` port values in all, or `max_cycles` pass.
	void run_to_writes(size_t count, uint64_t max_cycles, int cpu = 0);

	int64_t reg(int n, int cpu = 0);
	void set_reg(int n, int64_t value, int cpu = 0);
	uint8_t data_byte(uint32_t address, int cpu = 0);

	std::vector<pic_port_write> writes;   // every port write, in order
	uint8_t inputs[3] = {};               // what ports A, B, C read
	uint8_t t0 = 0;                       // the T0 pin
	int port_reads = 0;                   // reads of ports A, B, C
	uint64_t cycles[2] = {};              // cycles run per chip

	test_machine m;

private:
	std::vector<int> m_types;
	std::vector<uint16_t *> m_regions;
};
