// What the F8 tests share: dasm ("processor f8") run at test time, and the cycles the
// instruction set gives each opcode (its own charge plus the fetch of the next one).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assembler.h"
#include "tempdir.h"

// Raw bytes from address 0 ("org $0000" first); empty on failure.
inline std::vector<uint8_t> assemble_f8(const std::string &source)
{
	temp_dir dir("dasm");
	const std::string text = "\tprocessor f8\n" + source;
	if (!write_file(dir.file("prog.asm"), text.data(), text.size()))
	{
		ADD_FAILURE() << "cannot write the source";
		return {};
	}
	const tool_run run = run_tool({ "dasm", dir.file("prog.asm"), "-f3", "-o" + dir.file("prog.bin"), "-l" + dir.file("prog.lst") },
	                              dir.file("messages.txt"));
	std::vector<uint8_t> binary;
	if (!run.started || run.status != 0 || !read_file(dir.file("prog.bin"), binary))
	{
		ADD_FAILURE() << "dasm failed:\n" << run.output << file_text(dir.file("prog.lst"));
		return {};
	}
	return binary;
}

// Cycles of an opcode with the fetch that follows it; branches by whether they were taken.
inline int f8_cycles(uint8_t op, bool taken)
{
	const int hi = op >> 4, n = op & 15;
	if (op >= 0x80 && op <= 0x87)
		return taken ? 14 : 12;
	if (op >= 0x90 && op <= 0x9F)
		return taken ? 14 : 12;
	if (op == 0x8F)
		return taken ? 10 : 8;
	switch (op)
	{
		case 0x08: case 0x09: case 0x0C: case 0x0D: case 0x0E: case 0x0F: case 0x10: case 0x11: return 16;
		case 0x16: case 0x17: return 10;
		case 0x1A: case 0x1B: case 0x1C: case 0x1D: return 8;
		case 0x20: case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: return 10;
		case 0x26: case 0x27: return 16;
		case 0x28: return 26;
		case 0x29: return 22;
		case 0x2A: return 24;
		case 0x2C: return 8;
		case 0x88: case 0x89: case 0x8A: case 0x8B: case 0x8C: case 0x8D: case 0x8E: return 10;
		default: break;
	}
	if (hi == 0x3)
		return 6;
	if (hi == 0xA || hi == 0xB)
		return (n == 2 || n == 3) ? 4 : n < 2 ? 8 : 16;
	if (hi == 0xD)
		return n == 15 ? 4 : 8;
	return 4;
}
