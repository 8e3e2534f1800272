// H8/300H test programs assembled at test time with h8300-hms-as, linked at their
// origin and written out as a flat binary.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assembler.h"
#include "tempdir.h"

namespace h8asm {

// Empty on failure, the tools' messages then in *messages.
inline std::vector<uint8_t> assemble(const std::string &source, uint32_t origin, std::string *messages = nullptr)
{
	temp_dir dir("h8asm");
	const std::string src = dir.file("p.s"), obj = dir.file("p.o"), elf = dir.file("p.elf"), bin = dir.file("p.bin");
	{
		std::ofstream out(src);
		out << "\t.h8300h\n\t.section .text\n" << source << "\n";
	}
	char org[32];
	snprintf(org, sizeof(org), "-Ttext=0x%x", origin);
	const std::vector<std::vector<std::string>> steps =
	{
		{ "h8300-hms-as", "-o", obj, src },
		{ "h8300-hms-ld", "-mh8300h", "-e", "0", org, "-o", elf, obj },
		{ "h8300-hms-objcopy", "-O", "binary", elf, bin },
	};
	for (const auto &argv : steps)
	{
		const tool_run run = run_tool(argv, dir.file("messages.txt"));
		if (!run.started || run.status != 0)
		{
			if (messages != nullptr)
				*messages = argv[0] + ": " + run.output;
			return {};
		}
	}
	std::ifstream in(bin, std::ios::binary);
	return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline uint8_t buffer_byte(int i) { return uint8_t(i * 37 + 11); }

inline uint16_t host_crc()
{
	uint16_t crc = 0xffff;
	for (int i = 0; i < 256; i++)
	{
		crc ^= uint16_t(buffer_byte(i) << 8);
		for (int b = 0; b < 8; b++)
			crc = (crc & 0x8000) ? uint16_t(crc << 1 ^ 0x1021) : uint16_t(crc << 1);
	}
	return crc;
}

// CRC-16 (0x1021, from 0xFFFF, most significant bit first) over 256 bytes at 0x2000;
// the result word goes to 0x3000 and, when it equals the host's CRC, 0x55 to 0x3002.
// `done` is a branch to itself, or with `forever` a branch back to the start.
inline std::string crc16_source(bool forever)
{
	const std::string body =
		"start:\n"
		"\tmov.l\t#0x2000,er1\n"
		"\tmov.w\t#256,r2\n"
		"\tmov.w\t#0xffff,r0\n"
		"byte:\n"
		"\tmov.b\t@er1+,r3l\n"
		"\txor.b\tr3l,r0h\n"
		"\tmov.b\t#8,r3h\n"
		"bit:\n"
		"\tshll.w\tr0\n"
		"\tbcc\tnext\n"
		"\txor.w\t#0x1021,r0\n"
		"next:\n"
		"\tdec.b\tr3h\n"
		"\tbne\tbit\n"
		"\tdec.w\t#1,r2\n"
		"\tbne\tbyte\n"
		"\tmov.w\tr0,@0x3000:16\n";
	return body + "\tcmp.w\t#" + std::to_string(host_crc()) + ",r0\n"
		"\tbne\tdone\n"
		"\tmov.b\t#0x55,r3l\n"
		"\tmov.b\tr3l,@0x3002:16\n"
		"done:\tbra\t" + (forever ? "start\n" : "done\n");
}

}   // namespace h8asm
