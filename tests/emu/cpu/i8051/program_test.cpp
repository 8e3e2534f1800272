// The self-checking C program compiled with sdcc for the MCS-51 (its marker written
// through MOVX to 0xDF00) runs to its final loop on an I8052 and leaves the same
// internal RAM as the same image under s51, the reference simulator shipped with sdcc.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "assembler.h"
#include "cpu/i8051/i8051.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "selfcheck.h"
#include "state.h"
#include "tempdir.h"

namespace {

// The shared program, with its marker in external data memory and a final loop.
std::string mcs51_source()
{
	std::string source = selfcheck_c_source();
	auto replace = [&](const std::string &from, const std::string &to) {
		for (size_t at = source.find(from); at != std::string::npos; at = source.find(from, at + to.size()))
			source.replace(at, from.size(), to);
	};
	replace("(*(volatile unsigned char *)", "(*(volatile __xdata unsigned char *)");
	replace("void main(void)", "void selfcheck_main(void)");
	source += "\nvoid main(void)\n{\n\tselfcheck_main();\n\tfor (;;)\n\t\t;\n}\n";
	return source;
}

// Intel HEX of a binary image from address 0.
std::string intel_hex(const std::vector<uint8_t> &image)
{
	std::string hex;
	char line[80];
	for (size_t at = 0; at < image.size(); at += 16)
	{
		const size_t n = std::min<size_t>(16, image.size() - at);
		unsigned sum = unsigned(n) + unsigned(at >> 8) + unsigned(at & 0xFF);
		snprintf(line, sizeof(line), ":%02X%04X00", unsigned(n), unsigned(at));
		hex += line;
		for (size_t i = 0; i < n; i++)
		{
			snprintf(line, sizeof(line), "%02X", image[at + i]);
			hex += line;
			sum += image[at + i];
		}
		snprintf(line, sizeof(line), "%02X\n", (0x100 - (sum & 0xFF)) & 0xFF);
		hex += line;
	}
	return hex + ":00000001FF\n";
}

// The internal RAM of an MCS-51 CPU, from its save-state item.
std::vector<uint8_t> internal_ram(int cpunum)
{
	std::vector<uint8_t> ram;
	cpuintrf_push_context(cpunum);
	const char *key;
	void *data;
	uint8_t size;
	uint32_t count;
	for (int index = 0; state_save_item_at(index, &key, &data, &size, &count); index++)
		if (strstr(key, "i8051.int_ram") != nullptr)
			ram.assign(static_cast<uint8_t *>(data), static_cast<uint8_t *>(data) + size_t(size) * count);
	cpuintrf_pop_context();
	return ram;
}

// Bytes whose values the core's own rules may make differ from the reference (none
// arise in this program: it uses no SUBB overflow, decimal adjust or timer mode 0).
struct ram_mask
{
	uint8_t address;
	const char *reason;
};
const std::vector<ram_mask> reference_masks = {};

TEST(I8051Program, SelfCheckPassesAndMatchesTheReferenceSimulator)
{
	std::string messages;
	const std::vector<uint8_t> image = compile_sdcc("-mmcs51", mcs51_source(), {}, &messages);
	ASSERT_FALSE(image.empty()) << messages;

	flat_machine m(CPU_I8052);
	bool marked = false;
	m.data_write = [&](uint32_t address, uint8_t) {
		if (address == SELFCHECK_MARKER)
			marked = true;
	};
	m.start();
	m.load(0, image.data(), image.size());
	m.reset_cpu();
	m.set_pc(0);
	m.run_until([&](flat_machine &) { return marked; }, 50000000, 1000);
	ASSERT_TRUE(marked);
	EXPECT_EQ(m.data[0][SELFCHECK_MARKER], SELFCHECK_PASS);
	// on to the final loop
	uint16_t pc = 0;
	for (int i = 0; i < 1000; i++)
	{
		pc = uint16_t(m.reg(I8051_PC));
		m.run_cycles(1);
		if (m.reg(I8051_PC) == pc)
			break;
	}
	ASSERT_EQ(m.reg(I8051_PC), pc);
	const std::vector<uint8_t> ours = internal_ram(0);
	ASSERT_EQ(ours.size(), 256u);
	m.stop();

	temp_dir dir("s51");
	ASSERT_TRUE(dir.valid());
	const std::string hex = intel_hex(image);
	ASSERT_TRUE(write_file(dir.file("prog.ihx"), hex.data(), hex.size()));
	char commands[256];
	snprintf(commands, sizeof(commands), "file \"%s\"\nbreak 0x%04x\nrun\ndi 0 0xff\ndx 0x%04x 0x%04x\nquit\n",
	         dir.file("prog.ihx").c_str(), pc, SELFCHECK_MARKER, SELFCHECK_MARKER);
	ASSERT_TRUE(write_file(dir.file("commands.txt"), commands, strlen(commands)));
	const tool_run run = run_tool({ "s51", "-b", "-t", "8052", "-C", dir.file("commands.txt") }, dir.file("s51.txt"));
	ASSERT_TRUE(run.started) << "s51 (package sdcc-ucsim) could not be started";

	std::vector<int> reference(256, -1);
	int marker = -1;
	std::istringstream lines(run.output);
	std::string line;
	while (std::getline(lines, line))
	{
		unsigned address, b[8];
		if (sscanf(line.c_str(), "0x%x %x %x %x %x %x %x %x %x", &address, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7]) == 9 &&
		    address < 0x100 && address % 8 == 0)
			for (int i = 0; i < 8; i++)
				reference[address + i] = int(b[i]);
		else if (sscanf(line.c_str(), "0x%x %x", &address, &b[0]) == 2 && address == SELFCHECK_MARKER)
			marker = int(b[0]);
	}
	EXPECT_EQ(marker, SELFCHECK_PASS) << run.output;
	std::vector<bool> masked(256, false);
	for (const ram_mask &mask : reference_masks)
		masked[mask.address] = true;
	for (int a = 0; a < 256; a++)
	{
		ASSERT_NE(reference[a], -1) << "no reference byte at " << a << "\n" << run.output;
		if (!masked[a])
		{
			EXPECT_EQ(ours[a], reference[a]) << "internal RAM byte 0x" << std::hex << a;
		}
	}
}

}   // namespace
