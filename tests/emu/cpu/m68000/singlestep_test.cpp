// The 68000 single-step vectors of the shared test data, one test per instruction file:
// each vector's initial registers and memory, one instruction, then the final
// registers and memory compared. Vectors of words that only the illegal-instruction
// handler serves (ILLEGAL itself aside) are skipped; a file with none left to run is
// reported as skipped.
//
// Differences the core has on purpose, masked here (the core's prefetch is one long
// word, not the chip's two-word queue, and its exception times are its own):
// - the program counter is compared with the vectors' next-prefetch address less 4, or
//   with that address itself when the CPU ends stopped (STOP ends the prefetch);
// - vectors that end in an address error are not compared: the core raises the fault at
//   the access that makes it (a jump's target faults at the next fetch) and its frame's
//   access word holds no instruction bits;
// - LINK A7,#d stores the decremented A7 (the vectors store the A7 before it);
// - cycle counts are compared only for vectors that take no exception, and not for
//   the forms whose count the core fixes otherwise (cycles_compared);
// - BCD's V and N and the flags of a divide overflow are not compared (sr_ignored),
//   nor BCD vectors whose operands hold digits above 9 (the core's rule is its own there).
#include <string>
#include <vector>

#include "m68ktest.h"
#include "tempdir.h"

using namespace m68ktest;

namespace {

struct vector_state
{
	uint32_t regs[19];             // d0-d7, a0-a6, usp, ssp, sr, pc
	uint32_t prefetch[2];
	std::vector<std::pair<uint32_t, uint16_t>> ram;
};

struct step_vector
{
	std::string name;
	vector_state initial, final;
	uint32_t cycles = 0;
};

class reader
{
public:
	explicit reader(std::vector<uint8_t> data) : m_data(std::move(data)) {}
	bool ok() const { return m_ok; }
	uint32_t u32()
	{
		if (m_pos + 4 > m_data.size()) { m_ok = false; return 0; }
		const uint32_t v = uint32_t(m_data[m_pos]) | uint32_t(m_data[m_pos + 1]) << 8 | uint32_t(m_data[m_pos + 2]) << 16 | uint32_t(m_data[m_pos + 3]) << 24;
		m_pos += 4;
		return v;
	}
	uint16_t u16()
	{
		if (m_pos + 2 > m_data.size()) { m_ok = false; return 0; }
		const uint16_t v = uint16_t(m_data[m_pos] | m_data[m_pos + 1] << 8);
		m_pos += 2;
		return v;
	}
	void skip(size_t n) { if (m_pos + n > m_data.size()) m_ok = false; else m_pos += n; }
	size_t pos() const { return m_pos; }
	void seek(size_t p) { if (p > m_data.size()) m_ok = false; else m_pos = p; }
	std::string text(size_t n)
	{
		if (m_pos + n > m_data.size()) { m_ok = false; return {}; }
		std::string s(reinterpret_cast<const char *>(&m_data[m_pos]), n);
		m_pos += n;
		return s;
	}

private:
	std::vector<uint8_t> m_data;
	size_t m_pos = 0;
	bool m_ok = true;
};

bool read_state(reader &r, vector_state &s)
{
	const size_t start = r.pos();
	const uint32_t size = r.u32();
	if (r.u32() != 0x01234567)
		return false;
	for (uint32_t &v : s.regs)
		v = r.u32();
	s.prefetch[0] = r.u32();
	s.prefetch[1] = r.u32();
	const uint32_t n = r.u32();
	for (uint32_t i = 0; i < n && r.ok(); i++)
	{
		const uint32_t address = r.u32();
		s.ram.emplace_back(address, r.u16());
	}
	r.seek(start + size);
	return r.ok();
}

bool load_vectors(const std::string &path, std::vector<step_vector> &out)
{
	std::vector<uint8_t> data;
	if (!read_file(path, data))
		return false;
	reader r(std::move(data));
	if (r.u32() != 0x1a3f5d71)
		return false;
	const uint32_t count = r.u32();
	for (uint32_t t = 0; t < count && r.ok(); t++)
	{
		const size_t start = r.pos();
		const uint32_t size = r.u32();
		if (r.u32() != 0xabc12367)
			return false;
		step_vector v;
		const size_t name_start = r.pos();
		const uint32_t name_size = r.u32();
		if (r.u32() != 0x89abcdef)
			return false;
		v.name = r.text(r.u32());
		r.seek(name_start + name_size);
		if (!read_state(r, v.initial) || !read_state(r, v.final))
			return false;
		r.u32();                                 // transactions: size, magic, total cycles
		if (r.u32() != 0x456789ab)
			return false;
		v.cycles = r.u32();
		out.push_back(std::move(v));
		r.seek(start + size);
	}
	return r.ok();
}

const char *const files[] =
{
	"ABCD", "ADD.b", "ADD.l", "ADD.w", "ADDA.l", "ADDA.w", "ADDX.b", "ADDX.l", "ADDX.w", "AND.b", "AND.l", "AND.w",
	"ANDItoCCR", "ANDItoSR", "ASL.b", "ASL.l", "ASL.w", "ASR.b", "ASR.l", "ASR.w", "BCHG", "BCLR", "BSET", "BSR",
	"BTST", "Bcc", "CHK", "CLR.b", "CLR.l", "CLR.w", "CMP.b", "CMP.l", "CMP.w", "CMPA.l", "CMPA.w", "DBcc", "DIVS",
	"DIVU", "EOR.b", "EOR.l", "EOR.w", "EORItoCCR", "EORItoSR", "EXG", "EXT.l", "EXT.w", "ILLEGAL_LINEA",
	"ILLEGAL_LINEF", "JMP", "JSR", "LEA", "LINK", "LSL.b", "LSL.l", "LSL.w", "LSR.b", "LSR.l", "LSR.w", "MOVE.b",
	"MOVE.l", "MOVE.q", "MOVE.w", "MOVEA.l", "MOVEA.w", "MOVEM.l", "MOVEM.w", "MOVEP.l", "MOVEP.w", "MOVEfromSR",
	"MOVEfromUSP", "MOVEtoCCR", "MOVEtoSR", "MOVEtoUSP", "MULS", "MULU", "NBCD", "NEG.b", "NEG.l", "NEG.w",
	"NEGX.b", "NEGX.l", "NEGX.w", "NOP", "NOT.b", "NOT.l", "NOT.w", "OR.b", "OR.l", "OR.w", "ORItoCCR", "ORItoSR",
	"PEA", "RESET", "ROL.b", "ROL.l", "ROL.w", "ROR.b", "ROR.l", "ROR.w", "ROXL.b", "ROXL.l", "ROXL.w", "ROXR.b",
	"ROXR.l", "ROXR.w", "RTE", "RTR", "RTS", "SBCD", "STOP", "SUB.b", "SUB.l", "SUB.w", "SUBA.l", "SUBA.w",
	"SUBX.b", "SUBX.l", "SUBX.w", "SWAP", "Scc", "TAS", "TRAP", "TRAPV", "TST.b", "TST.l", "TST.w", "UNLINK",
};

// Forms whose stated behaviour differs from the vectors on purpose: LINK A7 stores the
// decremented A7, where the vectors store the value A7 had before the instruction.
bool masked(uint16_t opcode)
{
	return opcode == 0x4e57;
}

// The long word the initial memory holds at an address, if both its words are there.
bool initial_long(const step_vector &v, uint32_t address, uint32_t &value)
{
	int found = 0;
	value = 0;
	for (const auto &w : v.initial.ram)
		if (w.first == address || w.first == address + 2)
		{
			value |= uint32_t(w.second) << (w.first == address ? 16 : 0);
			found++;
		}
	return found == 2;
}

// Whether the vector ends at the handler of an exception (its vector read from memory).
bool ends_in_exception(const step_vector &v)
{
	for (uint32_t vector = 2; vector < 48; vector++)
	{
		uint32_t handler;
		if (initial_long(v, vector * 4, handler) && v.final.regs[18] - 4 == handler)
			return true;
	}
	return false;
}

// Cycles are compared for the instructions that take no exception (exception times
// are the frame's own), except where the core's count differs on purpose: one count
// per form where the chip's depends on the operands (MULU, MULS, DIVU, DIVS, the
// register forms of the bit operations); ADDQ.W to An costs what ADDQ.W to Dn costs;
// BTST Dn,#<data> costs 8; TAS keeps its full read-modify-write time; STOP ends the
// slice, so the core reports the whole budget on top of its count.
bool cycles_compared(const step_vector &v)
{
	const uint16_t opcode = uint16_t(v.initial.prefetch[0]);
	if (opcode == 0x4e72)
		return false;
	const bool multiply_divide = (opcode & 0xb0c0) == 0x80c0;                  // 0x80C0, 0x81C0, 0xC0C0, 0xC1C0
	const bool bit_register = (opcode & 0xf038) == 0 && ((opcode & 0x0100) || (opcode & 0x0f00) == 0x0800);
	const bool fixed_by_table = (opcode & 0xf1f8) == 0x5048 || (opcode & 0xf1ff) == 0x013c || (opcode & 0xffc0) == 0x4ac0;
	if (multiply_divide || bit_register || fixed_by_table)
		return false;
	return !ends_in_exception(v);
}

// Status-register bits not compared: BCD's V and N (the core sets them by its own
// rule; SBCD's N is the borrow) and the flags of a DIVU or DIVS overflow (only V is
// set, the others keep their values).
uint32_t sr_ignored(const step_vector &v)
{
	const uint16_t opcode = uint16_t(v.initial.prefetch[0]);
	const bool bcd = (opcode & 0xb1f0) == 0x8100 || (opcode & 0xffc0) == 0x4800;     // ABCD, SBCD, NBCD
	if (bcd)
		return 0x0a;
	const bool divide = (opcode & 0xf0c0) == 0x80c0;
	if (divide && (v.final.regs[17] & 2))
		return 0x0d;
	return 0;
}

// The byte the initial memory holds at an address (0 when it is not listed).
uint8_t initial_byte(const step_vector &v, uint32_t address)
{
	for (const auto &w : v.initial.ram)
		if (w.first == (address & 0xfffffe))
			return uint8_t(address & 1 ? w.second : w.second >> 8);
	return 0;
}

bool decimal(uint32_t byte) { return (byte & 0x0f) <= 9 && (byte & 0xf0) <= 0x90; }

// Whether a BCD instruction's operands are decimal: the core computes other bytes by
// its own rule (the same rule that gives the right result for decimal operands).
bool decimal_operands(const step_vector &v)
{
	const uint16_t op = uint16_t(v.initial.prefetch[0]);
	const uint32_t *r = v.initial.regs;
	const uint32_t x = (op >> 9) & 7, y = op & 7;
	// A7 of the initial mode
	auto areg = [&](uint32_t n) { return n < 7 ? r[8 + n] : (r[17] & 0x2000) ? r[16] : r[15]; };
	if ((op & 0xffc0) != 0x4800)
	{
		// ABCD, SBCD
		if (!(op & 8))
			return decimal(r[y] & 0xff) && decimal(r[x] & 0xff);
		const uint32_t src = areg(y) - (y == 7 ? 2 : 1);
		const uint32_t dst = (x == y ? src : areg(x)) - (x == 7 ? 2 : 1);
		return decimal(initial_byte(v, src)) && decimal(initial_byte(v, dst));
	}
	// NBCD
	const uint32_t mode = (op >> 3) & 7;
	const uint32_t ext = v.initial.prefetch[1] & 0xffff;
	const uint32_t pc = v.initial.regs[18] - 2;          // the first extension word
	uint32_t address;
	switch (mode)
	{
		case 0: return decimal(r[y] & 0xff);
		case 2: case 3: address = areg(y); break;
		case 4: address = areg(y) - (y == 7 ? 2 : 1); break;
		case 5: address = areg(y) + uint32_t(int16_t(ext)); break;
		case 6:
		{
			const uint32_t n = (ext >> 12) & 7;
			const uint32_t xn = ext & 0x8000 ? areg(n) : r[n];
			address = areg(y) + uint32_t(int8_t(ext)) + (ext & 0x800 ? xn : uint32_t(int16_t(xn)));
			break;
		}
		default:
			if (y == 0)
				address = uint32_t(int16_t(ext));
			else
			{
				uint32_t low = 0;
				for (const auto &w : v.initial.ram)
					if (w.first == ((pc + 2) & 0xfffffe))
						low = w.second;
				address = ext << 16 | low;
			}
			break;
	}
	return decimal(initial_byte(v, address & 0xffffff));
}

// Whether the vector ends at the address-error handler (vector 3 at address 12).
bool ends_in_address_error(const step_vector &v)
{
	uint32_t handler = 0;
	int found = 0;
	for (const auto &w : v.initial.ram)
		if (w.first == 12 || w.first == 14)
		{
			handler |= uint32_t(w.second) << (w.first == 12 ? 16 : 0);
			found++;
		}
	return found == 2 && v.final.regs[18] - 4 == handler;
}

class M68000SingleStep : public testing::TestWithParam<const char *> {};

INSTANTIATE_TEST_SUITE_P(Files, M68000SingleStep, testing::ValuesIn(files),
                         [](const testing::TestParamInfo<const char *> &info) {
	                         std::string name = info.param;
	                         for (char &c : name)
		                         if (c == '.')
			                         c = '_';
	                         return name;
                         });

TEST_P(M68000SingleStep, Vectors)
{
	const std::string path = std::string(KIVO_TESTDATA_DIR) + "/m68000/v1/" + GetParam() + ".json.bin";
	std::vector<step_vector> vectors;
	ASSERT_TRUE(load_vectors(path, vectors)) << path;
	ASSERT_FALSE(vectors.empty());

	fixture f({ CPU_M68000 });
	const m68ki_handler unbuilt = opcode_dispatch[0x4afd];
	int ran = 0;
	for (const step_vector &v : vectors)
	{
		const uint16_t opcode = uint16_t(v.initial.prefetch[0]);
		if ((opcode_dispatch[opcode] == unbuilt && opcode != 0x4afc) || ends_in_address_error(v) || masked(opcode))
			continue;
		const bool bcd = (opcode & 0xb1f0) == 0x8100 || (opcode & 0xffc0) == 0x4800;
		if (bcd && !decimal_operands(v))
			continue;
		ran++;
		SCOPED_TRACE(v.name);
		f.m.reset_cpu();
		// words the instruction writes without reading them start out as zero
		for (const auto &w : v.final.ram)
			f.m.poke16(w.first, 0);
		for (const auto &w : v.initial.ram)
			f.m.poke16(w.first, w.second);
		const uint32_t *r = v.initial.regs;
		f.set_reg(M68K_SR, r[17]);
		f.set_reg(M68K_USP, r[15]);
		f.set_reg(M68K_ISP, r[16]);
		for (int n = 0; n < 15; n++)
			f.set_reg(M68K_D0 + n, r[n]);
		f.set_reg(M68K_PC, r[18] - 4);
		f.set_reg(M68K_PREF_ADDR, 1);           // no long word held: fetch from memory
		const int ran_cycles = f.run(1);

		const uint32_t *e = v.final.regs;
		for (int n = 0; n < 15; n++)
			EXPECT_EQ(f.reg(M68K_D0 + n), e[n]) << "register " << n;
		EXPECT_EQ(f.reg(M68K_USP), e[15]) << "USP";
		EXPECT_EQ(f.reg(M68K_ISP), e[16]) << "SSP";
		const uint32_t ignored = sr_ignored(v);
		EXPECT_EQ(f.reg(M68K_SR) & ~ignored, e[17] & ~ignored) << "SR";
		// the machine's one CPU keeps its record live between execute calls
		EXPECT_EQ(f.pc(), e[18] - ((m68ki_cpu.stopped & 1) ? 0 : 4)) << "PC";
		for (const auto &w : v.final.ram)
			EXPECT_EQ(f.m.peek16(w.first), w.second) << "word at " << std::hex << w.first;
		if (cycles_compared(v))
		{
			EXPECT_EQ(uint32_t(ran_cycles), v.cycles) << "cycles";
		}
		if (HasFailure())
			break;                               // one failing vector per file is enough
	}
	if (ran == 0)
		GTEST_SKIP() << "no handler for these opcode words yet";
}

}   // anonymous namespace
