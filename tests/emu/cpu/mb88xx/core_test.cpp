// The MB88xx core: fetch across pages, the zero budget, the four-word return stack, the
// edge-triggered interrupt and its return, the output table of port O, the ports and
// data memory, a table of instruction cases, the info functions of the four types, save
// states, and SI and cf from a loaded state masked where they index.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "cpu/mb88xx/mb88xx.h"
#include "cpuint.h"
#include "flatmachine.h"
#include "state.h"
#include "tempdir.h"

namespace {

constexpr uint8_t F_ST = 1, F_ZF = 2, F_CF = 4;

class cpu_fixture
{
public:
	explicit cpu_fixture(int type = CPU_MB8842, const mb88_config *config = nullptr) : m(type, 1, config) { m.start(); }

	void poke(uint16_t address, std::initializer_list<uint8_t> bytes)
	{
		for (uint8_t b : bytes)
			m.ram()[address++] = b;
	}
	void code(uint16_t address, std::initializer_list<uint8_t> bytes)
	{
		poke(address, bytes);
		m.set_pc(address);
	}
	int64_t reg(int n) { return m.reg(n); }
	void set_reg(int n, int64_t v) { m.set_reg(n, v); }
	uint16_t pc() { return uint16_t(m.get_info(CPUINFO_INT_PC)); }
	uint8_t flags() { return uint8_t(reg(MB88_FLAGS)); }
	int step() { return m.run_cycles(0); }
	uint8_t *data() { return m.data_ram(); }
	uint8_t port(int n) { return m.io[0][n]; }

	flat_machine m;
};

TEST(Mb88Core, ZeroBudgetRunsOneInstruction)
{
	cpu_fixture f;
	f.code(0x010, { 0x00, 0x3e, 0x01, 0x60, 0x40 });
	EXPECT_EQ(f.step(), 1);
	EXPECT_EQ(f.pc(), 0x011);
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.pc(), 0x013);
	EXPECT_EQ(f.reg(MB88_PIO), 0x01);
	// a budget of 1 runs until the counter is negative: two single-cycle instructions
	f.code(0x020, { 0x00, 0x00, 0x00 });
	EXPECT_EQ(f.m.run_cycles(1), 2);
	EXPECT_EQ(f.pc(), 0x022);
}

TEST(Mb88Core, FetchWrapsIntoTheNextPage)
{
	cpu_fixture f;
	f.code(0x03f, { 0x3e });                 // pio |= nn, the operand in the next page
	f.poke(0x040, { 0x24 });
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.reg(MB88_PIO), 0x24);
	EXPECT_EQ(f.reg(MB88_PA), 1);
	EXPECT_EQ(f.reg(MB88_PC), 1);
	f.code(0x07f, { 0x00 });
	f.step();
	EXPECT_EQ(f.reg(MB88_PA), 2);
	EXPECT_EQ(f.reg(MB88_PC), 0);
	// PA wraps from 0xFF to 0 without further masking
	f.set_reg(MB88_PA, 0xff);
	f.set_reg(MB88_PC, 0x3f);
	f.step();
	EXPECT_EQ(f.reg(MB88_PA), 0);
	EXPECT_EQ(f.reg(MB88_PC), 0);
}

TEST(Mb88Core, FifthNestedCallOverwritesTheFirstReturnWord)
{
	cpu_fixture f;
	f.code(0x000, { 0x60, 0x40 });           // call 0x040
	f.poke(0x040, { 0x60, 0x80 });           // call 0x080
	f.poke(0x080, { 0x60, 0xc0 });           // call 0x0C0
	f.poke(0x0c0, { 0x61, 0x00 });           // call 0x100
	f.poke(0x100, { 0x61, 0x40 });           // call 0x140
	for (uint16_t a : { 0x140, 0x102, 0x0c2, 0x082, 0x042 })
		f.poke(a, { 0x2c });                 // return
	for (uint16_t target : { 0x040, 0x080, 0x0c0, 0x100, 0x140 })
	{
		EXPECT_EQ(f.step(), 2);
		EXPECT_EQ(f.pc(), target);
	}
	EXPECT_EQ(f.reg(MB88_SI), 1);
	for (uint16_t back : { 0x102, 0x0c2, 0x082, 0x042, 0x102 })
	{
		EXPECT_EQ(f.step(), 1);
		EXPECT_EQ(f.pc(), back);
	}
}

TEST(Mb88Core, CallsAndJumpsWithStClearFallThrough)
{
	cpu_fixture f;
	f.code(0x010, { 0x28, 0x60, 0x40, 0x28, 0x68, 0x40, 0x28, 0xc0, 0x3d, 0x05 });
	f.set_reg(MB88_FLAGS, F_CF);
	f.step();                                // test carry: st = 0
	EXPECT_EQ(f.flags() & F_ST, 0);
	EXPECT_EQ(f.step(), 2);                  // call not taken, operand consumed
	EXPECT_EQ(f.pc(), 0x013);
	EXPECT_EQ(f.flags() & F_ST, F_ST);
	f.step();
	EXPECT_EQ(f.step(), 2);                  // jump not taken
	EXPECT_EQ(f.pc(), 0x016);
	f.step();
	EXPECT_EQ(f.step(), 1);                  // jump in page not taken
	EXPECT_EQ(f.pc(), 0x018);
	EXPECT_EQ(f.flags() & F_ST, F_ST);
	// 3D with A = 15 jumps to PC 60 of the page in the operand's low five bits
	f.set_reg(MB88_A, 15);
	f.poke(0x019, { 0x25 });
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.reg(MB88_PA), 0x05);
	EXPECT_EQ(f.reg(MB88_PC), 60);
	// taken jump in page
	f.code(0x050, { 0xc5 });
	f.step();
	EXPECT_EQ(f.pc(), 0x045);
}

class Mb88Interrupt : public testing::Test
{
protected:
	Mb88Interrupt()
	{
		for (uint16_t a = 0; a < 0x40; a++)
			f.poke(a, { 0x00 });
		f.m.set_pc(0x010);
	}
	cpu_fixture f;
};

TEST_F(Mb88Interrupt, OnlyAFallingEdgeWhileEnabledRequestsIt)
{
	f.m.set_input_line(0, LINE_CLEAR);       // after reset nf = 0: no edge
	f.set_reg(MB88_PIO, 4);
	f.m.set_input_line(0, LINE_CLEAR);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + 0), 0);
	f.set_reg(MB88_PIO, 0);
	f.m.set_input_line(0, LINE_ASSERT);
	f.m.set_input_line(0, LINE_CLEAR);       // falling while disabled: nothing, even later
	f.set_reg(MB88_PIO, 4);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + 0), 0);
	EXPECT_EQ(f.step(), 1);
	EXPECT_EQ(f.pc(), 0x011);

	f.m.set_input_line(0, LINE_ASSERT);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + 0), 0) << "a rising edge requests nothing";
	f.m.set_input_line(0, LINE_CLEAR);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + 0), 1);
	EXPECT_EQ(f.step(), 1 + 3);              // taken after the next instruction
	EXPECT_EQ(f.pc(), 0x002);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + 0), 0);
	EXPECT_EQ(f.reg(MB88_SI), 1);
}

TEST_F(Mb88Interrupt, APendingRequestWaitsForTheEnable)
{
	f.set_reg(MB88_PIO, 4);
	f.m.set_input_line(0, LINE_ASSERT);
	f.m.set_input_line(0, LINE_CLEAR);
	f.code(0x010, { 0x3f, 0x04, 0x00, 0x3e, 0x04, 0x00 });    // disable, NOP, enable
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.step(), 1);
	EXPECT_EQ(f.pc(), 0x013);
	EXPECT_EQ(f.step(), 2 + 3);
	EXPECT_EQ(f.pc(), 0x002);
}

TEST_F(Mb88Interrupt, ReturnFromInterruptRestoresTheFlags)
{
	f.set_reg(MB88_PIO, 4);
	f.set_reg(MB88_FLAGS, F_ZF | F_CF);
	f.code(0x010, { 0x28 });                 // test carry: st = 0, zf and cf kept
	f.poke(0x002, { 0x23, 0x3c });           // cf = 0, then return from interrupt
	f.m.set_input_line(0, LINE_ASSERT);
	f.m.set_input_line(0, LINE_CLEAR);
	EXPECT_EQ(f.step(), 4);
	EXPECT_EQ(f.pc(), 0x002);
	EXPECT_EQ(f.flags() & F_ST, F_ST);
	f.step();
	EXPECT_EQ(f.flags() & (F_ST | F_CF), F_ST);
	f.step();
	EXPECT_EQ(f.pc(), 0x011);
	EXPECT_EQ(f.flags() & (F_ST | F_ZF | F_CF), F_ZF | F_CF);
	EXPECT_EQ(f.reg(MB88_SI), 0);
}

TEST(Mb88Core, OutputOThroughTheTable)
{
	static const uint8_t table[32] = { 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f,
	                                   0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x8b, 0x8c, 0x8d, 0x8e, 0x8f };
	static const mb88_config config = { table };
	cpu_fixture with(CPU_MB8842, &config);
	with.set_reg(MB88_A, 5);
	with.set_reg(MB88_FLAGS, F_CF);
	with.code(0x010, { 0x01 });
	with.step();
	EXPECT_EQ(with.port(MB88_PORTO), 0x85);
	EXPECT_EQ(with.flags() & F_ST, F_ST);
	with.m.stop();

	cpu_fixture without;
	without.set_reg(MB88_A, 5);
	without.set_reg(MB88_FLAGS, F_CF);
	without.code(0x010, { 0x01 });
	without.step();
	EXPECT_EQ(without.port(MB88_PORTO), 0x15);
}

TEST(Mb88Core, PortsAndDataMemory)
{
	cpu_fixture f;
	f.m.io[0][0] = 0xf9;
	f.m.io[0][5] = 0x04;
	f.set_reg(MB88_A, 0x0a);
	f.set_reg(MB88_Y, 0x06);                 // port 3 + 6 / 4 = 4, bit 2
	f.code(0x010, { 0x12, 0x02, 0x20, 0x03, 0x4a, 0x24, 0x22, 0x24, 0x41 });
	f.step();
	EXPECT_EQ(f.reg(MB88_A), 0x09);          // port 0, low nibble
	f.step();
	EXPECT_EQ(f.port(MB88_PORTP), 0x09);
	f.step();
	EXPECT_EQ(f.port(4), 0x04);
	f.step();                                // port 3 + (Y & 3) = 5 <- A
	EXPECT_EQ(f.port(5), 0x09);
	f.step();                                // bit 2 of port 5... 0x09 has bit 2 clear
	EXPECT_EQ(f.flags() & F_ST, 0);
	f.step();                                // bit 2 of port 4
	EXPECT_EQ(f.flags() & F_ST, F_ST);
	f.step();
	EXPECT_EQ(f.port(4), 0x00);
	f.step();
	EXPECT_EQ(f.flags() & F_ST, 0);
	f.step();
	EXPECT_EQ(f.port(3), 0x02);

	// M is X * 16 + Y; 50-57 reach locations 0-7
	f.set_reg(MB88_X, 2);
	f.set_reg(MB88_Y, 3);
	f.set_reg(MB88_A, 7);
	f.data()[0x23] = 0x0c;
	f.data()[0x01] = 0x05;
	f.data()[0x06] = 0x0e;
	f.code(0x020, { 0x0b, 0x51, 0x56 });
	f.step();
	EXPECT_EQ(f.reg(MB88_A), 0x0c);
	EXPECT_EQ(f.data()[0x23], 0x07);
	f.step();
	EXPECT_EQ(f.reg(MB88_A), 0x05);
	EXPECT_EQ(f.data()[0x01], 0x0c);
	f.step();
	EXPECT_EQ(f.reg(MB88_Y), 0x0e);
	EXPECT_EQ(f.data()[0x06], 0x03);
}

// One instruction from a state: A, Y, M (at X = 1, Y as given), flags in, then out.
struct op_case
{
	const char *name;
	uint8_t op;
	uint8_t a, y, m, flags;
	uint8_t exp_a, exp_y, exp_m, exp_flags;
};

const op_case op_cases[] =
{
	{ "inc Y wraps",        0x08, 0, 0x0f, 0, 0,             0, 0x00, 0, F_ZF },
	{ "inc M",              0x09, 0, 0x02, 0x04, F_ZF,       0, 0x02, 0x05, F_ST },
	{ "store, inc Y",       0x0a, 0x03, 0x02, 0, 0,          0x03, 0x03, 0x03, F_ST },
	{ "rotate left",        0x0c, 0x09, 0, 0, F_CF,          0x03, 0, 0, F_CF },
	{ "add with carry",     0x0e, 0x09, 0, 0x07, F_CF,       0x01, 0, 0x07, F_CF },
	{ "and M",              0x0f, 0x0c, 0, 0x03, 0,          0x00, 0, 0x03, F_ZF },
	{ "decimal adjust",     0x10, 0x0c, 0, 0, F_ZF,          0x02, 0, 0, F_ZF | F_CF },
	{ "decimal adjust 10",  0x11, 0x03, 0, 0, F_CF,          0x0d, 0, 0, F_ST },
	{ "dec Y keeps zf",     0x18, 0, 0x00, 0, F_ZF,          0, 0x0f, 0, F_ZF },
	{ "store, dec Y",       0x1a, 0x04, 0x01, 0, 0,          0x04, 0x00, 0x04, F_ZF | F_ST },
	{ "rotate right",       0x1c, 0x03, 0, 0, F_CF,          0x09, 0, 0, F_CF },
	{ "subtract borrow",    0x1e, 0x05, 0, 0x03, 0,          0x0e, 0, 0x03, F_CF },
	{ "or M",               0x1f, 0x00, 0, 0x00, 0,          0x00, 0, 0x00, F_ZF },
	{ "negate",             0x2d, 0x03, 0, 0, F_ZF | F_CF,   0x0d, 0, 0, F_ZF | F_CF | F_ST },
	{ "negate zero",        0x2d, 0x00, 0, 0, F_ST,          0x00, 0, 0, 0 },
	{ "compare M-A",        0x2e, 0x05, 0, 0x05, F_CF,       0x05, 0, 0x05, F_ZF },
	{ "compare borrow",     0x2e, 0x06, 0, 0x05, 0,          0x06, 0, 0x05, F_CF | F_ST },
	{ "xor M",              0x2f, 0x0f, 0, 0x05, 0,          0x0a, 0, 0x05, F_ST },
	{ "set bit 3 of M",     0x33, 0, 0, 0x01, 0,             0, 0, 0x09, F_ST },
	{ "clear bit 0 of M",   0x34, 0, 0, 0x0f, 0,             0, 0, 0x0e, F_ST },
	{ "test bit 1 of M",    0x39, 0, 0, 0x02, 0,             0, 0, 0x02, F_ST },
	{ "test bit 2 of A",    0x4e, 0x03, 0, 0, F_ST,          0x03, 0, 0, 0 },
	{ "add immediate",      0x7a, 0x07, 0, 0, 0,             0x01, 0, 0, F_CF },
	{ "load Y",             0x80, 0, 0x05, 0, 0,             0, 0x00, 0, F_ZF | F_ST },
	{ "load A",             0x9c, 0, 0, 0, F_ZF,             0x0c, 0, 0, F_ST },
	{ "compare Y",          0xa3, 0, 0x03, 0, F_CF,          0, 0x03, 0, F_ZF },
	{ "compare A borrow",   0xb4, 0x03, 0, 0, 0,             0x03, 0, 0, F_CF | F_ST },
	{ "test zero",          0x29, 0, 0, 0, F_ZF | F_ST,      0, 0, 0, F_ZF },
	{ "set carry",          0x21, 0, 0, 0, 0,                0, 0, 0, F_CF | F_ST },
};

class Mb88Instructions : public testing::TestWithParam<op_case>
{
protected:
	cpu_fixture f;
};

TEST_P(Mb88Instructions, Result)
{
	const op_case &c = GetParam();
	f.set_reg(MB88_X, 1);
	f.set_reg(MB88_Y, c.y);
	f.set_reg(MB88_A, c.a);
	f.set_reg(MB88_FLAGS, c.flags);
	f.data()[0x10 + c.y] = c.m;
	f.code(0x010, { c.op });
	f.step();
	EXPECT_EQ(f.reg(MB88_A), c.exp_a);
	EXPECT_EQ(f.reg(MB88_Y), c.exp_y);
	EXPECT_EQ(f.data()[0x10 + c.y], c.exp_m);
	EXPECT_EQ(f.flags(), c.exp_flags);
}

std::string op_case_name(const testing::TestParamInfo<op_case> &info)
{
	std::string name;
	for (const char *p = info.param.name; *p; p++)
		name += (isalnum(uint8_t(*p)) ? *p : '_');
	return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Mb88Instructions, testing::ValuesIn(op_cases), op_case_name);

TEST(Mb88Core, InfoOfTheFourTypes)
{
	const struct { int type; const char *name; int program_bits, data_bits; } types[] =
	{
		{ CPU_MB8841, "MB8841", 11, 7 }, { CPU_MB8842, "MB8842", 11, 7 },
		{ CPU_MB8843, "MB8843", 10, 6 }, { CPU_MB8844, "MB8844", 10, 6 }
	};
	for (const auto &t : types)
	{
		cpu_fixture f(t.type);
		EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), t.name);
		EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_CORE_FAMILY), "Fujitsu MB88xx");
		EXPECT_EQ(f.m.get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM), t.program_bits);
		EXPECT_EQ(f.m.get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA), t.data_bits);
		EXPECT_EQ(f.m.get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO), 3);
		EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_LINES), 1);
		EXPECT_EQ(f.m.get_info(CPUINFO_INT_MAX_CYCLES), 3);
	}
	cpu_fixture f;
	f.set_reg(MB88_FLAGS, F_ZF | 0x10);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "tZcvSi");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + MB88_FLAGS), "FL:tZcvSi");
	f.set_reg(MB88_A, 0x1b);
	EXPECT_EQ(f.reg(MB88_A), 0x0b);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + MB88_A), "A:B");
	f.set_reg(MB88_SI, 7);
	EXPECT_EQ(f.reg(MB88_SI), 3);
	f.set_reg(MB88_PC, 0x1ff);
	EXPECT_EQ(f.reg(MB88_PC), 0xff) << "PC as a register is stored unmasked";
	f.m.set_info(CPUINFO_INT_PC, 0x7c5);
	EXPECT_EQ(f.reg(MB88_PC), 0x05);
	EXPECT_EQ(f.reg(MB88_PA), 0x1f);
}

/***************************************************************************
    SAVE STATES
***************************************************************************/

// Offset of an item in the CPU's state image.
size_t item_offset(const std::string &name)
{
	size_t offset = 0;
	const char *key;
	void *data;
	uint8_t size;
	uint32_t count;
	for (int index = 0; state_save_item_at(index, &key, &data, &size, &count); index++)
	{
		const std::string k(key);
		if (k.compare(0, 2, "1/") != 0)
			continue;
		if (k.size() >= name.size() && k.compare(k.size() - name.size(), name.size(), name) == 0 && k[k.size() - name.size() - 1] == '/')
			return offset;
		offset += size_t(size) * count;
	}
	ADD_FAILURE() << "no item " << name;
	return 0;
}

TEST(Mb88State, ItemsRoundTrip)
{
	cpu_fixture f;
	const std::vector<std::string> items = f.m.cpu_state_items();
	const char *const names[] =
	{
		"mb88.PC", "mb88.PA", "mb88.SP[0]", "mb88.SP[1]", "mb88.SP[2]", "mb88.SP[3]", "mb88.SI", "mb88.A", "mb88.X", "mb88.Y",
		"mb88.st", "mb88.zf", "mb88.cf", "mb88.vf", "mb88.sf", "mb88.nf", "mb88.pio", "mb88.TH", "mb88.TL", "mb88.SB",
		"mb88.pending_interrupt"
	};
	EXPECT_EQ(items.size(), std::size(names));
	for (const char *name : names)
	{
		bool found = false;
		for (const std::string &k : items)
			found = found || k == std::string("1/mb88/3D0900/") + name;
		EXPECT_TRUE(found) << name;
	}

	f.set_reg(MB88_A, 0x0a);
	f.set_reg(MB88_X, 0x03);
	f.set_reg(MB88_TH, 0x0e);
	f.set_reg(MB88_PIO, 0x44);
	f.code(0x010, { 0x60, 0x40 });
	f.step();
	const std::vector<uint8_t> image = f.m.save_cpu_state();
	f.set_reg(MB88_A, 0);
	f.set_reg(MB88_X, 0);
	f.set_reg(MB88_TH, 0);
	f.set_reg(MB88_PIO, 0);
	f.code(0x030, { 0x00 });
	f.m.load_cpu_state(image);
	EXPECT_EQ(f.reg(MB88_A), 0x0a);
	EXPECT_EQ(f.reg(MB88_X), 0x03);
	EXPECT_EQ(f.reg(MB88_TH), 0x0e);
	EXPECT_EQ(f.reg(MB88_PIO), 0x44);
	EXPECT_EQ(f.pc(), 0x040);
	EXPECT_EQ(f.m.save_cpu_state(), image);

	temp_dir dir("mb88");
	ASSERT_TRUE(f.m.save_state_file(dir.file("a.sta")));
	f.set_reg(MB88_A, 1);
	f.set_reg(MB88_SI, 3);
	ASSERT_TRUE(f.m.load_state_file(dir.file("a.sta")));
	ASSERT_TRUE(f.m.save_state_file(dir.file("b.sta")));
	std::vector<uint8_t> a, b;
	ASSERT_TRUE(read_file(dir.file("a.sta"), a));
	ASSERT_TRUE(read_file(dir.file("b.sta"), b));
	EXPECT_EQ(a, b);
	EXPECT_EQ(f.reg(MB88_A), 0x0a);
}

TEST(Mb88State, LoadedSiAndCfAreMaskedWhereTheyIndex)
{
	static const uint8_t table[32] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
	                                   16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31 };
	static const mb88_config config = { table };
	cpu_fixture f(CPU_MB8842, &config);
	f.set_reg(MB88_A, 0x03);
	std::vector<uint8_t> image = f.m.save_cpu_state();
	image[item_offset("mb88.SI")] = 0xfe;
	image[item_offset("mb88.cf")] = 0xff;
	f.m.load_cpu_state(image);

	f.code(0x010, { 0x01, 0x60, 0x40 });
	f.poke(0x040, { 0x2c });
	f.step();
	EXPECT_EQ(f.port(MB88_PORTO), 16 + 3) << "cf counts as 1";
	f.step();                                // push into SP[0xFE & 3]
	EXPECT_EQ(f.reg(MB88_SI), 3);
	EXPECT_EQ(f.pc(), 0x040);
	f.step();
	EXPECT_EQ(f.pc(), 0x013);
	EXPECT_EQ(f.reg(MB88_SI), 2);
}

}   // namespace
