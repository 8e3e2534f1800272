// The single-step vectors of the shared test data: for every opcode file, each vector's
// registers, mapping registers and memory are put in place, one instruction runs at
// high speed, and registers, memory, the cycle count and the order of the bus accesses
// are compared. Where this core deliberately differs from the vectors' model, the
// difference is masked in one table below.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "h6280test.h"

using namespace h6280test;

namespace {

struct vector_state
{
	uint8_t a, x, y, s, p;
	uint16_t pc;
	uint8_t mmr[8];
	std::vector<std::pair<uint32_t, uint8_t>> ram;
};

struct bus_cycle
{
	char kind;          // 'r' or 'w'
	uint32_t address;
	uint8_t data;
};

struct step_vector
{
	std::string name;
	vector_state initial, final;
	int cycles;
	std::vector<bus_cycle> bus;   // reads and writes, dummy reads and idle cycles left out
};

// A little-endian reader over a file image; reads past the end fail the read.
struct reader
{
	const std::vector<uint8_t> &data;
	size_t at = 0;
	bool ok = true;
	uint32_t get(int bytes)
	{
		if (at + bytes > data.size())
		{
			ok = false;
			return 0;
		}
		uint32_t v = 0;
		for (int i = 0; i < bytes; i++)
			v |= uint32_t(data[at + i]) << (8 * i);
		at += bytes;
		return v;
	}
};

void read_state(reader &r, vector_state &s)
{
	r.get(4);
	s.a = uint8_t(r.get(1));
	s.x = uint8_t(r.get(1));
	s.y = uint8_t(r.get(1));
	s.s = uint8_t(r.get(1));
	s.p = uint8_t(r.get(1));
	s.pc = uint16_t(r.get(2));
	for (uint8_t &bank : s.mmr)
		bank = uint8_t(r.get(1));
	const uint32_t count = r.get(4);
	for (uint32_t i = 0; i < count && r.ok; i++)
	{
		const uint32_t address = r.get(4);
		s.ram.emplace_back(address, uint8_t(r.get(1)));
	}
}

std::vector<step_vector> load_vectors(const std::string &path)
{
	std::vector<uint8_t> image;
	if (FILE *file = fopen(path.c_str(), "rb"))
	{
		uint8_t buffer[65536];
		size_t got;
		while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0)
			image.insert(image.end(), buffer, buffer + got);
		fclose(file);
	}
	std::vector<step_vector> out;
	reader r{ image };
	const uint32_t count = r.get(4);
	for (uint32_t t = 0; t < count && r.ok; t++)
	{
		step_vector v;
		r.get(4);
		if (r.at + 50 > image.size())
			break;
		v.name.assign(reinterpret_cast<const char *>(&image[r.at]), strnlen(reinterpret_cast<const char *>(&image[r.at]), 50));
		r.at += 50;
		r.get(4);
		read_state(r, v.initial);
		read_state(r, v.final);
		v.cycles = int(r.get(4));
		const uint32_t recorded = r.get(4);
		for (uint32_t i = 0; i < recorded && r.ok; i++)
		{
			const uint32_t c = r.get(4);
			if ((c & 4) == 0 && (c & 3) != 0)
				v.bus.push_back({ (c & 2) ? 'w' : 'r', (c >> 3) & 0x1fffff, uint8_t(c >> 24) });
		}
		if (r.ok)
			out.push_back(std::move(v));
	}
	return out;
}

/***************************************************************************
    WHAT THIS CORE DOES DIFFERENTLY FROM THE VECTORS' MODEL
***************************************************************************/

// The byte written last (the vector's own bus list), or -1.
int last_write(const step_vector &v)
{
	for (size_t i = v.bus.size(); i-- > 0;)
		if (v.bus[i].kind == 'w')
			return v.bus[i].data;
	return -1;
}

// Replaces the expected byte written to an address (final memory and bus list).
void expect_written(step_vector &v, uint32_t address, uint8_t value)
{
	for (auto &pair : v.final.ram)
		if (pair.first == address)
			pair.second = value;
	for (bus_cycle &c : v.bus)
		if (c.kind == 'w' && c.address == address)
			c.data = value;
}

uint32_t stack_address(const vector_state &s, uint8_t sp) { return uint32_t(s.mmr[1]) << 13 | 0x100 | sp; }

// PHP and BRK push p with B as p holds it (the model always pushes B set).
void pushed_p_keeps_b(step_vector &v)
{
	const uint8_t at = uint8_t(v.final.s + 1);   // p is the last byte pushed
	expect_written(v, stack_address(v.initial, at), uint8_t(v.initial.p & ~H6280_T));
}
// PLP and RTI force B in the pulled p.
void pulled_p_sets_b(step_vector &v) { v.final.p |= H6280_B; }
// TSB and TRB take Z from the byte they write (the model: from a AND m).
void z_from_written_byte(step_vector &v)
{
	v.final.p = uint8_t((v.final.p & ~H6280_Z) | (last_write(v) == 0 ? H6280_Z : 0));
}
// CSL and CSH leave p alone, T included.
void speed_switch_keeps_t(step_vector &v) { v.final.p |= v.initial.p & H6280_T; }
// ST0, ST1 and ST2 cost 5 cycles; undefined opcode 0x63 costs 4.
void costs_5(step_vector &v) { v.cycles = 5; }
void costs_4(step_vector &v) { v.cycles = 4; }
// TMA with several bits in the mask: the highest register wins (the model ORs them);
// with none, a is unchanged.
void tma_highest_wins(step_vector &v)
{
	uint8_t mask = 0;
	for (const auto &pair : v.initial.ram)
		if (pair.first == (uint32_t(v.initial.mmr[v.initial.pc >> 13]) << 13 | ((v.initial.pc + 1) & 0x1fff)))
			mask = pair.second;
	uint8_t a = v.initial.a;
	for (int i = 0; i < 8; i++)
		if (mask & (1 << i))
			a = v.initial.mmr[i];
	v.final.a = a;
}

// SBC with T set works on the zero-page byte at X here; the model ignores T for SBC.
bool sbc_with_t(const step_vector &v) { return (v.initial.p & H6280_T) != 0; }

struct part_difference
{
	std::vector<int> opcodes;
	void (*adjust)(step_vector &v);          // the expectation this core meets instead
	bool (*skip)(const step_vector &v);      // vectors left out altogether
};

const part_difference part_differences[] = {
	{ { 0x00, 0x08 }, pushed_p_keeps_b, nullptr },
	{ { 0x28, 0x40 }, pulled_p_sets_b, nullptr },
	{ { 0x04, 0x0c, 0x14, 0x1c }, z_from_written_byte, nullptr },
	{ { 0x54, 0xd4 }, speed_switch_keeps_t, nullptr },
	{ { 0x03, 0x13, 0x23 }, costs_5, nullptr },
	{ { 0x63 }, costs_4, nullptr },
	{ { 0x43 }, tma_highest_wins, nullptr },
	{ { 0xe1, 0xe5, 0xe9, 0xed, 0xf1, 0xf2, 0xf5, 0xf9, 0xfd }, nullptr, sbc_with_t },
};

// The penalty cycle of data accesses to physical 0x1FE000-0x1FE7FF: the model has no
// such window, so a run may cost up to one cycle more per access the core made there.
int window_accesses(const std::vector<bus_cycle> &core)
{
	int count = 0;
	for (const bus_cycle &c : core)
		if ((c.address & 0x1ff800) == 0x1fe000)
			count++;
	return count;
}

/***************************************************************************
    HARNESS
***************************************************************************/

std::vector<bus_cycle> *trace_target;
flat_machine *trace_machine;

uint8_t trace_read(offs_t offset)
{
	const uint8_t v = trace_machine->peek8(offset);
	trace_target->push_back({ 'r', offset, v });
	return v;
}

void trace_write(offs_t offset, uint8_t data)
{
	trace_machine->poke8(offset, data);
	trace_target->push_back({ 'w', offset, data });
}

std::string format_bus(const std::vector<bus_cycle> &bus)
{
	std::string text;
	char item[24];
	for (const bus_cycle &c : bus)
	{
		snprintf(item, sizeof(item), "%c%06X:%02X ", c.kind, unsigned(c.address), c.data);
		text += item;
	}
	return text;
}

// Every access the core made appears in the vector's list in the same order (the
// core's instruction-stream fetches read the opcode window and mostly do not show),
// and the writes are exactly the vector's writes.
bool bus_matches(const std::vector<bus_cycle> &core, const std::vector<bus_cycle> &want)
{
	size_t at = 0;
	for (const bus_cycle &c : core)
	{
		while (at < want.size() && !(want[at].kind == c.kind && want[at].address == c.address && want[at].data == c.data))
			at++;
		if (at == want.size())
			return false;
		at++;
	}
	std::vector<bus_cycle> core_writes, want_writes;
	for (const bus_cycle &c : core)
		if (c.kind == 'w')
			core_writes.push_back(c);
	for (const bus_cycle &c : want)
		if (c.kind == 'w')
			want_writes.push_back(c);
	if (core_writes.size() != want_writes.size())
		return false;
	for (size_t i = 0; i < core_writes.size(); i++)
		if (core_writes[i].address != want_writes[i].address || core_writes[i].data != want_writes[i].data)
			return false;
	return true;
}

class H6280Vectors : public ::testing::TestWithParam<int>
{
};

TEST_P(H6280Vectors, Opcode)
{
	const int opcode = GetParam();
	char file[16];
	snprintf(file, sizeof(file), "%02x", opcode);
	const std::string path = std::string(KIVO_TESTDATA_DIR) + "/huc6280/v1/" + file + ".json.bin";
	const std::vector<step_vector> vectors = load_vectors(path);
	ASSERT_FALSE(vectors.empty()) << "no vectors in " << path;

	cpu_fixture f;
	f.start();
	trace_machine = &f.m;
	std::vector<bus_cycle> trace;
	trace_target = &trace;
	memory_install_read8_handler(0, ADDRESS_SPACE_PROGRAM, 0x000000, 0x1fffff, 0, 0, trace_read, "trace_read");
	memory_install_write8_handler(0, ADDRESS_SPACE_PROGRAM, 0x000000, 0x1fffff, 0, 0, trace_write, "trace_write");
	const part_difference *difference = nullptr;
	for (const part_difference &d : part_differences)
		for (int op : d.opcodes)
			if (op == opcode)
				difference = &d;

	int failures = 0;
	for (step_vector v : vectors)
	{
		if (failures >= 5)
			break;
		if (difference != nullptr && difference->skip != nullptr && difference->skip(v))
			continue;
		if (difference != nullptr && difference->adjust != nullptr)
			difference->adjust(v);
		for (const auto &pair : v.initial.ram)
			f.m.poke8(pair.first, pair.second);
		h6280_context c = f.context();
		const cpu_irq_callback callback = c.irq_callback;
		memset(&c, 0, sizeof(c));
		c.irq_callback = callback;
		c.a = v.initial.a;
		c.x = v.initial.x;
		c.y = v.initial.y;
		c.p = v.initial.p;
		c.sp.d = 0x100 | v.initial.s;
		c.pc.d = v.initial.pc;
		c.ppc.d = v.initial.pc;
		memcpy(c.mmr, v.initial.mmr, 8);
		c.clocks_per_cycle = 1;
		c.timer_load = 0x20000;
		f.set_context(c);

		trace.clear();
		const int cycles = f.step();
		const h6280_context after = f.context();

		std::string problems;
		char line[160];
		const int got[] = { after.a, after.x, after.y, after.sp.b.l, after.p, after.pc.w.l };
		const int want[] = { v.final.a, v.final.x, v.final.y, v.final.s, v.final.p, v.final.pc };
		const char *const names[] = { "a", "x", "y", "s", "p", "pc" };
		for (int i = 0; i < 6; i++)
			if (got[i] != want[i])
			{
				snprintf(line, sizeof(line), " %s=%X (want %X)", names[i], got[i], want[i]);
				problems += line;
			}
		for (int i = 0; i < 8; i++)
			if (after.mmr[i] != v.final.mmr[i])
			{
				snprintf(line, sizeof(line), " mmr%d=%02X (want %02X)", i, after.mmr[i], v.final.mmr[i]);
				problems += line;
			}
		for (const auto &pair : v.final.ram)
			if (f.m.peek8(pair.first) != pair.second)
			{
				snprintf(line, sizeof(line), " [%06X]=%02X (want %02X)", unsigned(pair.first), f.m.peek8(pair.first), pair.second);
				problems += line;
			}
		if (cycles < v.cycles || cycles > v.cycles + window_accesses(trace))
		{
			snprintf(line, sizeof(line), " cycles=%d (want %d)", cycles, v.cycles);
			problems += line;
		}
		if (!bus_matches(trace, v.bus))
			problems += " bus " + format_bus(trace) + "\n  want " + format_bus(v.bus);
		if (!problems.empty())
		{
			ADD_FAILURE() << v.name << ":" << problems;
			failures++;
		}
	}
	trace_target = nullptr;
	trace_machine = nullptr;
}

std::vector<int> opcodes_with_vectors()
{
	std::vector<int> out;
	for (int op = 0; op < 256; op++)
		if (op != 0x73 && op != 0xc3 && op != 0xd3 && op != 0xe3 && op != 0xf3)
			out.push_back(op);
	return out;
}

INSTANTIATE_TEST_SUITE_P(All, H6280Vectors, ::testing::ValuesIn(opcodes_with_vectors()),
                         [](const ::testing::TestParamInfo<int> &info) {
	                         char name[8];
	                         snprintf(name, sizeof(name), "op%02x", info.param);
	                         return std::string(name);
                         });

}   // namespace
