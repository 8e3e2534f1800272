// Self-checking programs assembled at test time: the 6800 set (crasm) on the M6800,
// M6803 and HD63701 maps and, with its opcodes permuted, on the NSC8105; the 6801
// additions (dasm, processor 6803) on the M6803 and HD63701; the HD6303 additions
// (dasm, processor hd6303) on the HD63701. Each check compares a result and branches
// to a failure routine with its number in B. The programs run one pass of the execute
// loop at a time, and every pass must cost what the documented grid of the map gives
// for the opcodes it ran.
#include <ostream>
#include <string>
#include <vector>

#include "m6800test.h"

using namespace m6800test;

namespace {

constexpr uint16_t ORIGIN = 0x1000;
constexpr uint16_t DONE = 0x1f00;           // BRA to itself
constexpr uint16_t FAIL = 0x1f10;           // stores the check number and ends
constexpr uint16_t SWI_HANDLER = 0x1f20;
constexpr uint16_t RESULT = 0x0080;

// Builds the source text with one numbered check after another.
class source
{
public:
	source &operator<<(const std::string &line) { m_text += "\t" + line + "\n"; return *this; }
	// A label on a line of its own ("name = *" for crasm, "name = ." for dasm).
	void label(const std::string &name) { m_text += name + " = @HERE@\n"; }

	// Branches past the failure exit when the condition holds.
	void expect(const std::string &branch, const std::string &what)
	{
		const std::string ok = "ok" + std::to_string(m_checks.size());
		m_checks.push_back(what);
		*this << branch + " " + ok;
		*this << "ldab #" + std::to_string(m_checks.size());
		*this << "jmp failed";
		label(ok);
	}
	void check_a(int v, const std::string &what) { *this << "cmpa #" + std::to_string(v); expect("beq", what); }
	void check_b(int v, const std::string &what) { *this << "cmpb #" + std::to_string(v); expect("beq", what); }
	void check_x(int v, const std::string &what) { *this << "cpx #" + std::to_string(v); expect("beq", what); }
	// The flags under the mask (A changed).
	void check_cc(int mask, int v, const std::string &what)
	{
		*this << "tpa";
		*this << "anda #" + std::to_string(mask);
		check_a(v, what);
	}
	void check_mem(int address, int v, const std::string &what)
	{
		*this << "ldaa " + std::to_string(address);
		check_a(v, what);
	}

	// The whole program for crasm (crasm true) or dasm.
	std::string text(bool crasm) const
	{
		const std::string org = crasm ? "\t* = " : "\torg ";
		std::string t = org + std::to_string(ORIGIN) + "\n" + m_text;
		t += "\tjmp finish\n";
		t += org + std::to_string(DONE) + "\nfinish\tbra finish\n";
		t += org + std::to_string(FAIL) + "\nfailed\tstab " + std::to_string(RESULT + 1) + "\n\tldaa #$ee\n\tstaa " +
		     std::to_string(RESULT) + "\n\tjmp failed\n";
		t += org + std::to_string(SWI_HANDLER) + "\nswi_handler\tinc " + std::to_string(RESULT + 2) + "\n\tldaa #$77\n\trti\n";
		size_t pos;
		while ((pos = t.find("@HERE@")) != std::string::npos)
			t.replace(pos, 6, crasm ? "*" : ".");
		return t;
	}
	const std::string &check(int n) const { static const std::string none = "(none)"; return n >= 1 && n <= int(m_checks.size()) ? m_checks[size_t(n - 1)] : none; }

private:
	std::string m_text;
	std::vector<std::string> m_checks;
};

constexpr int N = 8, Z = 4, V = 2, C = 1, H = 0x20, NZVC = 0x0f;

// The 6800 set, as every map runs it (CPX only for Z).
source common_program()
{
	source s;
	s << "lds #$7eff";
	// loads and stores in every mode
	s << "ldaa #$5a";
	s.check_cc(N | Z | V, 0, "LDAA flags");          // check_cc and check_mem change A
	s << "ldaa #$5a";
	s << "staa $90";
	s << "ldab $90";
	s.check_b(0x5a, "STAA/LDAB direct");
	s << "ldx #$0090";
	s << "ldaa #$81";
	s << "staa 3,x";
	s << "ldab $93";
	s.check_b(0x81, "STAA indexed");
	s << "ldaa 3,x";
	s.check_cc(N | Z, N, "LDAA indexed negative");
	s << "ldaa #$81";
	s << "staa $2000";
	s << "ldab $2000";
	s.check_b(0x81, "STAA/LDAB extended");
	s << "ldx #$1234";
	s << "stx $94";
	s << "ldx #0";
	s.check_cc(Z, Z, "LDX zero");
	s << "ldx $94";
	s.check_x(0x1234, "STX/LDX direct");
	s << "sts $96";
	s << "ldaa $96";
	s.check_a(0x7e, "STS high");
	s << "ldx #$2100";
	s << "lds 0,x";
	s << "lds $96";
	s << "tsx";
	s.check_x(0x7f00, "LDS/TSX");
	// accumulator arithmetic and flags
	s << "ldaa #$80";
	s << "adda #$80";
	s.check_cc(H | N | Z | V | C, Z | V | C, "ADDA $80+$80");
	s << "ldaa #$08";
	s << "adda #$08";
	s.check_cc(H | NZVC, H, "ADDA half carry");
	s << "ldaa #0";
	s << "suba #1";
	s.check_cc(NZVC, N | C, "SUBA 0-1");
	s << "ldaa #$10";
	s << "sec";
	s << "sbca #$0f";
	s.check_cc(NZVC, Z, "SBCA with carry");
	s << "sec";
	s << "ldaa #$10";
	s << "adca #$0f";
	s.check_a(0x20, "ADCA with carry");
	s << "ldaa #$f0";
	s << "anda #$3c";
	s.check_a(0x30, "ANDA");
	s << "ldaa #$f0";
	s << "oraa #$0f";
	s.check_a(0xff, "ORAA");
	s << "ldaa #$ff";
	s << "eora #$0f";
	s.check_a(0xf0, "EORA");
	s << "ldaa #$80";
	s << "bita #$80";
	s.check_cc(N | Z, N, "BITA");
	s << "ldaa #$40";
	s << "cmpa #$41";
	s.check_cc(NZVC, N | C, "CMPA less");
	s << "ldab #$33";
	s << "stab $98";
	s << "ldaa #$11";
	s << "adda $98";
	s.check_a(0x44, "ADDA direct");
	s << "ldx #$0090";
	s << "ldab #$22";
	s << "addb 8,x";
	s.check_b(0x55, "ADDB indexed");
	s << "ldab #$66";
	s << "subb $0098";
	s.check_b(0x33, "SUBB extended");
	s << "ldaa #$12";
	s << "ldab #$34";
	s << "aba";
	s.check_a(0x46, "ABA");
	s << "sba";
	s.check_a(0x12, "SBA");
	s << "cba";
	s.check_cc(N | C, N | C, "CBA");
	s << "ldaa #$12";
	s << "tab";
	s.check_b(0x12, "TAB");
	s << "ldab #$99";
	s << "tba";
	s.check_a(0x99, "TBA");
	// read-modify-write on accumulators and memory
	s << "ldaa #$80";
	s << "nega";
	s.check_cc(NZVC, N | V | C, "NEGA $80");
	s << "clra";
	s << "nega";
	s.check_cc(NZVC, Z, "NEGA 0");
	s << "ldab #$55";
	s << "comb";
	s.check_cc(NZVC, N | C, "COMB flags");           // flags first: every check compares
	s.check_b(0xaa, "COMB");
	s << "ldaa #$81";
	s << "clc";
	s << "lsra";
	s.check_cc(N | Z | C, C, "LSRA");
	s << "ldaa #$40";
	s << "sec";
	s << "rora";
	s.check_a(0xa0, "RORA");
	s << "ldaa #$81";
	s << "asra";
	s.check_a(0xc0, "ASRA");
	s << "ldaa #$40";
	s << "asla";
	s.check_cc(NZVC, N | V, "ASLA");
	s << "ldaa #$80";
	s << "clc";
	s << "rola";
	s.check_cc(NZVC, Z | V | C, "ROLA");
	s << "ldaa #$80";
	s << "deca";
	s.check_cc(N | Z | V, V, "DECA $80");
	s << "ldaa #$7f";
	s << "inca";
	s.check_cc(N | Z | V, N | V, "INCA $7f");
	s << "ldab #$00";
	s << "tstb";
	s.check_cc(NZVC, Z, "TSTB");
	s << "clrb";
	s.check_b(0, "CLRB");
	s << "ldaa #$7f";
	s << "staa $a0";
	s << "inc $a0";
	s.check_mem(0xa0, 0x80, "INC direct");
	s << "ldx #$00a0";
	s << "dec 0,x";
	s.check_mem(0xa0, 0x7f, "DEC indexed");
	s << "com $00a0";
	s.check_mem(0xa0, 0x80, "COM extended");
	s << "neg 0,x";
	s.check_mem(0xa0, 0x80, "NEG indexed");
	s << "lsr $00a0";
	s.check_mem(0xa0, 0x40, "LSR extended");
	s << "asl 0,x";
	s.check_mem(0xa0, 0x80, "ASL indexed");
	s << "asr $00a0";
	s.check_mem(0xa0, 0xc0, "ASR extended");
	s << "sec";
	s << "ror 0,x";
	s.check_mem(0xa0, 0xe0, "ROR indexed");
	s << "clc";
	s << "rol $00a0";
	s.check_mem(0xa0, 0xc0, "ROL extended");
	s << "tst 0,x";
	s.check_cc(NZVC, N, "TST indexed");
	s << "clr $00a0";
	s.check_mem(0xa0, 0, "CLR extended");
	s << "ldaa #$33";
	s << "staa $a1";
	s << "clr 1,x";
	s.check_mem(0xa1, 0, "CLR indexed");
	// decimal adjust
	s << "ldaa #$09";
	s << "adda #$01";
	s << "daa";
	s.check_a(0x10, "DAA 09+01");
	s << "ldaa #$99";
	s << "adda #$01";
	s << "daa";
	s.check_cc(C, C, "DAA carry");
	// index and stack registers
	s << "ldx #$00ff";
	s << "inx";
	s.check_x(0x0100, "INX");
	s << "ldx #1";
	s << "dex";
	s.check_cc(Z, Z, "DEX to zero");
	s << "ldaa #$a5";
	s << "psha";
	s << "ldab #$5a";
	s << "pshb";
	s << "pula";
	s << "pulb";
	s.check_a(0x5a, "PSHB/PULA");
	s.check_b(0xa5, "PSHA/PULB");
	s << "tsx";
	s << "des";
	s << "txs";
	s << "ins";
	s << "ins";
	s << "tsx";
	s.check_x(0x7f02, "TXS/INS/DES");
	s << "des";
	s << "des";
	// condition codes
	s << "ldaa #$0f";
	s << "tap";
	s << "nop";
	s.check_cc(NZVC, NZVC, "TAP");
	s << "clv";
	s << "clc";
	s.check_cc(V | C, 0, "CLV/CLC");
	s << "sev";
	s << "sec";
	s.check_cc(V | C, V | C, "SEV/SEC");
	s << "sei";
	s << "nop";
	s << "tpa";
	s << "anda #$10";
	s.check_a(0x10, "SEI");
	// branches: each condition taken and not taken
	s << "ldaa #$00";
	s << "tap";
	s << "nop";
	for (const char *b : { "bcc", "bne", "bvc", "bpl", "bge", "bgt", "bhi" })
		s.expect(b, std::string(b) + " taken with flags clear");
	s << "ldaa #$0f";
	s << "tap";
	s << "nop";
	for (const char *b : { "bcs", "beq", "bvs", "bmi", "bge", "bls", "ble" })
		s.expect(b, std::string(b) + " taken with flags set");
	s << "ldaa #$08";
	s << "tap";
	s << "nop";
	for (const char *b : { "blt", "ble" })
		s.expect(b, std::string(b) + " taken with N alone");
	s << "bra over";
	s << "ldab #250";
	s << "jmp failed";
	s.label("over");
	// subroutines and software interrupt
	s << "ldab #0";
	s << "bsr sub";
	s.check_b(1, "BSR/RTS");
	s << "jsr sub";
	s.check_b(2, "JSR extended");
	s << "ldx #sub";
	s << "jsr 0,x";
	s.check_b(3, "JSR indexed");
	s << "ldx #target";
	s << "jmp 0,x";
	s << "ldab #251";
	s << "jmp failed";
	s.label("sub");
	s << "incb";
	s << "rts";
	s.label("target");
	s << "clr $82";
	s << "ldaa #$11";
	s << "ldx #$4321";
	s << "swi";
	s.check_a(0x11, "SWI/RTI restores A");
	s.check_x(0x4321, "SWI/RTI restores X");
	s.check_mem(0x82, 1, "SWI handler ran");
	s << "ldaa #$55";
	s << "staa $80";
	return s;
}

struct trace_result
{
	int64_t cycles = 0;
	int64_t expected = 0;
	int steps = 0;
	std::string first_difference;
};

// Runs from the origin until the program reaches DONE or FAIL, one pass at a time,
// and adds up what the grid gives for each pass's opcodes.
trace_result trace(cpu_fixture &f, int map)
{
	trace_result r;
	f.m.set_pc(ORIGIN);
	for (int guard = 0; guard < 100000; guard++)
	{
		const uint16_t pc = f.pc();
		if (pc == DONE || pc == FAIL)
			break;
		const uint8_t op = f.peek(pc);
		int expected = cells(map)[op].cycles;
		const std::string text = cells(map)[op].text;
		if (text == "TAP inh" || text == "CLI inh" || text == "SEI inh")
			expected += cells(map)[f.peek(uint16_t(pc + 1))].cycles;   // the following one runs with it
		const int ran = f.step();
		r.cycles += ran;
		r.expected += expected;
		r.steps++;
		if (ran != expected && r.first_difference.empty())
		{
			char line[96];
			snprintf(line, sizeof(line), "pass at %04X (op %02X, %s): %d cycles, grid %d", pc, op, text.c_str(), ran, expected);
			r.first_difference = line;
		}
	}
	return r;
}

void expect_passes(cpu_fixture &f, const source &s, int map, const char *what, int min_steps = 300)
{
	const trace_result r = trace(f, map);
	EXPECT_EQ(f.pc(), DONE) << what << ": failed check " << int(f.b()) << " " << s.check(f.b()) << " after " << r.steps << " passes";
	EXPECT_EQ(f.peek(RESULT), 0x55) << what;
	EXPECT_TRUE(r.first_difference.empty()) << what << ": " << r.first_difference;
	EXPECT_EQ(r.cycles, r.expected) << what;
	EXPECT_GT(r.steps, min_steps) << what;
}

class M6800Program : public ::testing::TestWithParam<int> {};

TEST_P(M6800Program, CommonSetPassesWithGridCycles)
{
	const source s = common_program();
	const program p = assemble_crasm(s.text(true));
	ASSERT_FALSE(p.bytes.empty());
	cpu_fixture f(GetParam());
	f.poke16(0xfffa, SWI_HANDLER);
	f.load(p);
	expect_passes(f, s, map_of_type(GetParam()), cputype_get_info_string(GetParam(), CPUINFO_STR_NAME));
}

INSTANTIATE_TEST_SUITE_P(Types, M6800Program, ::testing::Values(CPU_M6800, CPU_M6802, CPU_M6808, CPU_M6801, CPU_M6803, CPU_HD63701));

// The NSC8105 runs the same program with each opcode byte moved by its permutation.
TEST(M6800Program, Nsc8105RunsThePermutedProgram)
{
	const source s = common_program();
	program p = assemble_crasm(s.text(true));
	ASSERT_FALSE(p.bytes.empty());
	// walk the code regions instruction by instruction, as the 6800 grid gives their lengths
	size_t offset = 0;
	int permuted = 0;
	while (offset < p.bytes.size())
	{
		const uint16_t address = uint16_t(p.origin + offset);
		const uint8_t op = p.bytes[offset];
		if (op == 0 && address < DONE)
		{
			offset = DONE - p.origin;          // the gap up to the fixed routines
			continue;
		}
		const int length = instruction_length(cells(M6800_MAP_6800)[op]);
		p.bytes[offset] = nsc8105_opcode(op);
		permuted++;
		offset += size_t(length);
	}
	cpu_fixture f(CPU_NSC8105);
	f.poke16(0xfffa, SWI_HANDLER);
	f.load(p);
	expect_passes(f, s, M6800_MAP_NSC8105, "NSC8105");
	EXPECT_GT(permuted, 300);
}

// The 6801 additions (dasm, processor 6803), on both maps that carry them.
source m6803_program()
{
	source s;
	s << "lds #$7eff";
	s << "ldd #$1234";
	s.check_a(0x12, "LDD high");
	s.check_b(0x34, "LDD low");
	s << "ldd #$8000";
	s.check_cc(N | Z | V, N, "LDD negative");
	s << "ldd #$1234";
	s << "std $90";
	s.check_mem(0x90, 0x12, "STD direct high");
	s.check_mem(0x91, 0x34, "STD direct low");
	s << "ldd #$00ff";
	s << "addd #$0001";
	s.check_a(0x01, "ADDD carry into the high byte");
	s << "ldd #$ffff";
	s << "addd #$0001";
	s.check_cc(NZVC, Z | C, "ADDD wraps");
	s << "ldd #$0000";
	s << "subd #$0001";
	s.check_cc(NZVC, N | C, "SUBD borrows");
	s << "ldd #$7000";
	s << "std $92";
	s << "ldd #$1000";
	s << "addd $92";
	s.check_cc(N | V, N | V, "ADDD direct overflow");
	s << "ldx #$0090";
	s << "ldd 0,x";
	s.check_a(0x12, "LDD indexed");
	s << "ldd #$abcd";
	s << "std 4,x";
	s << "ldd $0094";
	s.check_b(0xcd, "STD indexed/LDD extended");
	s << "ldaa #$0c";
	s << "ldab #$0b";
	s << "mul";
	s.check_cc(C, C, "MUL carry from bit 7");
	s.check_b(0x84, "MUL low");
	s << "ldx #$1000";
	s << "ldab #$ff";
	s << "abx";
	s.check_x(0x10ff, "ABX unsigned");
	s << "pshx";
	s << "ldx #0";
	s << "pulx";
	s.check_x(0x10ff, "PSHX/PULX");
	s << "ldd #$8001";
	s << "lsrd";
	s << "std $98";                                  // STD keeps C
	s.check_cc(N | Z | C, C, "LSRD");
	s.check_mem(0x98, 0x40, "LSRD high");
	s << "ldd #$4000";
	s << "asld";
	s.check_cc(NZVC, N | V, "ASLD");
	s << "ldx #$0001";
	s << "cpx #$0002";
	s.check_cc(C, C, "CPX sets C");
	// a subroutine in page zero: LDAB #$42; RTS
	s << "ldd #$c642";
	s << "std $c0";
	s << "ldaa #$39";
	s << "staa $c2";
	s << "jsr $c0";
	s.check_b(0x42, "JSR direct");
	s << "ldaa #$55";
	s << "staa $80";
	return s;
}

struct additions_case
{
	int type;
	const char *processor;
};

void PrintTo(const additions_case &c, std::ostream *os) { *os << c.processor; }

class M6803Program : public ::testing::TestWithParam<additions_case> {};

TEST_P(M6803Program, AdditionsPassWithGridCycles)
{
	const source s = m6803_program();
	const program p = assemble_dasm(s.text(false), GetParam().processor);
	ASSERT_FALSE(p.bytes.empty());
	cpu_fixture f(GetParam().type);
	f.m.load(p.origin, p.bytes.data(), p.bytes.size());
	expect_passes(f, s, map_of_type(GetParam().type), GetParam().processor, 100);
}

INSTANTIATE_TEST_SUITE_P(Types, M6803Program,
	::testing::Values(additions_case{ CPU_M6803, "6803" }, additions_case{ CPU_M6801, "6803" }, additions_case{ CPU_HD63701, "hd6303" }));

// The HD6303 additions: XGDX and SLP as dasm writes them, the memory-immediate forms and
// the undocumented ADXS as bytes (dasm encodes AIM and its kin without the address).
TEST(M6800Program, Hd6303AdditionsPass)
{
	source s;
	s << "lds #$7eff";
	s << "ldd #$1234";
	s << "ldx #$5678";
	s << "xgdx";
	s.check_x(0x1234, "XGDX X");
	s.check_a(0x56, "XGDX A");
	s << "ldaa #$f3";
	s << "staa $90";
	s << "dc.b $71,$0f,$90";              // AIM #$0f,$90
	s.check_mem(0x90, 0x03, "AIM direct");
	s << "dc.b $72,$80,$90";              // OIM #$80,$90
	s.check_mem(0x90, 0x83, "OIM direct");
	s << "ldx #$0080";
	s << "dc.b $65,$ff,$10";              // EIM #$ff,$10,x
	s.check_mem(0x90, 0x7c, "EIM indexed");
	s << "dc.b $6b,$80,$10";              // TIM #$80,$10,x
	s.check_cc(N | Z | V, Z, "TIM zero");
	s.check_mem(0x90, 0x7c, "TIM writes nothing");
	s << "dc.b $61,$0f,$10";              // AIM #$0f,$10,x
	s.check_mem(0x90, 0x0c, "AIM indexed");
	s << "dc.b $75,$0c,$90";              // EIM #$0c,$90
	s.check_cc(Z, Z, "EIM direct zero");
	s << "ldaa #$30";
	s << "psha";
	s << "ldx #$1000";
	s << "dc.b $12";                      // ADXS: X + byte at S + 1
	s.check_x(0x1030, "ADXS 0x12");
	s << "dc.b $13";
	s.check_x(0x1060, "ADXS 0x13");
	s << "pula";
	s << "ldaa #$55";
	s << "staa $80";
	const program p = assemble_dasm(s.text(false), "hd6303");
	ASSERT_FALSE(p.bytes.empty());
	cpu_fixture f(CPU_HD63701);
	f.m.load(p.origin, p.bytes.data(), p.bytes.size());
	expect_passes(f, s, M6800_MAP_HD63701, "HD63701", 40);
}

}   // namespace
