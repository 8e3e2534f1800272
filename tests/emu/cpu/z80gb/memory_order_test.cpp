// The order of every bus access: operand words high byte first, pops high byte first,
// pushes low byte first, conditional branches not taken reading nothing more, and (HL)
// operands read once and written once (BIT only reads). Code and data sit in memory
// served by handlers that log each access.
#include "z80gbtest.h"

#include <cstdio>
#include <string>

namespace {

struct order_case
{
	const char *name;
	std::vector<uint8_t> bytes;
	gb_values regs;
	std::vector<std::string> accesses;
};

const order_case cases[] = {
	{ "LD BC,nn", { 0x01, 0x34, 0x12 }, {}, { "r9000", "r9002", "r9001" } },
	{ "LD (nn),SP", { 0x08, 0x00, 0xA0 }, { { Z80GB_SP, 0x1234 } }, { "r9000", "r9002", "r9001", "wA000=34", "wA001=12" } },
	{ "JP nn", { 0xC3, 0x00, 0xA0 }, {}, { "r9000", "r9002", "r9001" } },
	{ "JR NZ not taken", { 0x20, 0x05 }, { { Z80GB_AF, 0x0080 } }, { "r9000" } },
	{ "JP NZ not taken", { 0xC2, 0x00, 0xA0 }, { { Z80GB_AF, 0x0080 } }, { "r9000" } },
	{ "CALL NZ not taken", { 0xC4, 0x00, 0xA0 }, { { Z80GB_AF, 0x0080 } }, { "r9000" } },
	{ "CALL nn", { 0xCD, 0x00, 0xA0 }, { { Z80GB_SP, 0xA010 } }, { "r9000", "r9002", "r9001", "wA00E=03", "wA00F=90" } },
	{ "BIT 0,(HL)", { 0xCB, 0x46 }, { { Z80GB_HL, 0xA000 } }, { "r9000", "r9001", "rA000" } },
	{ "RES 0,(HL)", { 0xCB, 0x86 }, { { Z80GB_HL, 0xA000 } }, { "r9000", "r9001", "rA000", "wA000=00" } },
	{ "RLC (HL)", { 0xCB, 0x06 }, { { Z80GB_HL, 0xA000 } }, { "r9000", "r9001", "rA000", "wA000=00" } },
	{ "INC (HL)", { 0x34 }, { { Z80GB_HL, 0xA000 } }, { "r9000", "rA000", "wA000=01" } },
	{ "POP BC", { 0xC1 }, { { Z80GB_SP, 0xA000 } }, { "r9000", "rA001", "rA000" } },
	{ "PUSH BC", { 0xC5 }, { { Z80GB_SP, 0xA002 }, { Z80GB_BC, 0x1234 } }, { "r9000", "wA000=34", "wA001=12" } },
	{ "RET", { 0xC9 }, { { Z80GB_SP, 0xA000 } }, { "r9000", "rA001", "rA000" } },
};

}   // namespace

TEST_F(Z80GBTest, BusAccessOrder)
{
	m = new flat_machine(CPU_Z80GB);
	m->map_handlers_from(0x8000);
	std::vector<uint8_t> upper(0x8000, 0);
	std::vector<std::string> log;
	m->mem_read = [&](uint32_t offset) {
		char text[16];
		snprintf(text, sizeof(text), "r%04X", unsigned(offset + 0x8000));
		log.push_back(text);
		return upper[offset & 0x7FFF];
	};
	m->mem_write = [&](uint32_t offset, uint8_t data) {
		char text[16];
		snprintf(text, sizeof(text), "w%04X=%02X", unsigned(offset + 0x8000), data);
		log.push_back(text);
	};
	m->start();
	for (const order_case &c : cases)
	{
		std::fill(upper.begin(), upper.end(), 0);
		std::copy(c.bytes.begin(), c.bytes.end(), upper.begin() + 0x1000);
		prepare(0x9000, c.regs);
		log.clear();
		m->run_cycles(1);
		EXPECT_EQ(log, c.accesses) << c.name;
	}
}
