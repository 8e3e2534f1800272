// The flat test machine with the Cinematronics CPU's data space added: 256 words of
// RAM on a 16-bit big-endian bus, and the vectors the CPU draws collected.
#pragma once

#include <cstdint>
#include <vector>

#include "cpu/ccpu/ccpu.h"
#include "flatmachine.h"

struct drawn_vector
{
	int16_t sx, sy, ex, ey;
	uint8_t shift;
	bool operator==(const drawn_vector &o) const
	{
		return sx == o.sx && sy == o.sy && ex == o.ex && ey == o.ey && shift == o.shift;
	}
};

class ccpu_machine : public flat_machine
{
public:
	explicit ccpu_machine(int cpucount = 1, const ccpu_config *cfg = &default_config);

	void start() override;
	// Data word k of a CPU's data memory, in host order.
	uint16_t &word(int k, int cpunum = 0);
	void code(uint16_t address, std::initializer_list<uint8_t> bytes, int cpunum = 0);

	static std::vector<drawn_vector> vectors;
	static int mi_value;
	static const ccpu_config default_config;
};
