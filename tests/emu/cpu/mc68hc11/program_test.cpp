// A self-checking program within the core's subset, assembled at test time with
// m68hc11-as: it moves the windows with INIT, then runs loads, stores and arithmetic in
// every mode the maps give, the prefixed pages, the stack, subroutines and branches,
// the port and A/D registers. Each instruction must cost what the documented maps give.
#include <string>
#include <vector>

#include "hc11test.h"

using namespace hc11test;

namespace {

constexpr uint16_t ORIGIN = 0x8000;
constexpr uint16_t RESULT = 0x2000;

class source
{
public:
	source &operator<<(const std::string &line) { m_text += "\t" + line + "\n"; return *this; }
	void label(const std::string &name) { m_text += name + ":\n"; }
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
	void check_d(int v, const std::string &what) { *this << "cpd #" + std::to_string(v); expect("beq", what); }
	void check_x(int v, const std::string &what) { *this << "cpx #" + std::to_string(v); expect("beq", what); }
	void check_y(int v, const std::string &what) { *this << "cpy #" + std::to_string(v); expect("beq", what); }
	void check_cc(int mask, int v, const std::string &what)
	{
		*this << "tpa";
		*this << "anda #" + std::to_string(mask);
		check_a(v, what);
	}
	std::string text() const
	{
		return "_start:\n\tbra main\ndone:\n\tbra done\nfailed:\n\tstab 0x2001\n\tldaa #0xee\n\tstaa 0x2000\n\tbra failed\nmain:\n" +
		       m_text + "\tldaa #0x55\n\tstaa 0x2000\n\tbra done\n";
	}
	std::string check(int n) const { return n >= 1 && n <= int(m_checks.size()) ? m_checks[size_t(n - 1)] : "(none)"; }

private:
	std::string m_text;
	std::vector<std::string> m_checks;
};

constexpr int H = 0x20, N = 8, Z = 4, V = 2, C = 1;

source hc11_program()
{
	source s;
	s << "lds #0x7eff";
	s << "ldaa #0x11";
	s << "staa 0x3d";                           // INIT: registers at 0x1000, RAM at 0x1100
	// loads and stores
	s << "ldaa #0x5a";
	s << "staa 0x2010";
	s << "ldab 0x2010";
	s << "cmpb #0x5a";
	s.expect("beq", "STAA/LDAB extended");
	s << "ldaa #0x33";
	s << "staa *0x40";                          // page zero is program space now
	s << "ldx #0x0030";
	s << "ldaa 0x10,x";
	s.check_a(0x33, "STAA direct/LDAA indexed");
	s << "ldy #0x2000";
	s << "ldaa 0x10,y";
	s.check_a(0x5a, "LDAA indexed by Y");
	s << "ldaa #0x77";
	s << "staa 0x1100";                         // internal RAM
	s << "ldab 0x1100";
	s << "cmpb #0x77";
	s.expect("beq", "internal RAM");
	s << "ldd #0x1234";
	s << "std 0x2020";
	s << "ldx 0x2020";
	s.check_x(0x1234, "STD/LDX extended");
	s << "ldd #0x8000";
	s.check_cc(N | Z | V, N, "LDD negative");
	s << "ldd #0xabcd";
	s << "std *0x50";
	s << "ldy *0x50";
	s.check_y(0xabcd, "STD/LDY direct");
	s << "ldy 0x2020";
	s.check_y(0x1234, "LDY extended");
	s << "ldx #0x2020";
	s << "ldy 0,x";
	s.check_y(0x1234, "LDY indexed by X");
	s << "ldy #0x2020";
	s << "ldx 0,y";
	s.check_x(0x1234, "LDX indexed by Y");
	s << "ldd 0,y";
	s.check_d(0x1234, "LDD indexed by Y");
	s << "ldd #0x4321";
	s << "std 2,y";
	s << "ldd 0x2022";
	s.check_d(0x4321, "STD indexed by Y");
	s << "ldd #0x5566";
	s << "ldx #0x2020";
	s << "std 4,x";
	s << "ldd 0x2024";
	s.check_d(0x5566, "STD indexed by X");
	s << "ldaa #0x99";
	s << "staa 6,x";
	s << "ldab #0x88";
	s << "stab 7,y";
	s << "ldd 0x2026";
	s.check_d(0x9988, "STAA/STAB indexed");
	s << "stab *0x52";
	s << "ldaa *0x52";
	s.check_a(0x88, "STAB direct");
	// arithmetic and flags
	s << "ldaa #0x7f";
	s << "adda #1";
	s.check_cc(H | N | Z | V | C, H | N | V, "ADDA overflow");
	s << "ldaa #0x00";
	s << "cmpa #1";
	s.check_cc(N | Z | V | C, N | C, "CMPA borrow");
	s << "ldaa #0";
	s << "cmpa #1";                             // C set
	s << "ldaa #0x10";
	s << "adca #0x0f";
	s.check_a(0x20, "ADCA with carry");
	s << "ldab #0x80";
	s << "addb #0x80";
	s.check_cc(Z | C, Z | C, "ADDB carry");
	s << "ldaa #0xf0";
	s << "anda #0x3c";
	s.check_a(0x30, "ANDA");
	s << "oraa #0x0f";
	s.check_a(0x3f, "ORAA");
	s << "eora #0xff";
	s.check_a(0xc0, "EORA");
	s << "bita #0x80";
	s.check_cc(N | Z, N, "BITA");
	s << "ldd #0x1234";
	s << "addd #0xedcc";
	s.check_cc(N | Z | C, Z | C, "ADDD to zero");
	s << "ldd #0x7000";
	s << "addd *0x50";                          // 0xABCD
	s.check_d(0x1bcd, "ADDD direct");
	s << "ldd #0x0001";
	s << "cpd #0x0002";
	s.check_cc(N | C, N | C, "CPD borrow");
	s << "ldx #0x8000";
	s << "cpx #0x0001";
	s.check_cc(N | Z | V | C, V, "CPX overflow");
	s << "ldd #0x1234";
	s << "cpd 0x2020";
	s.expect("beq", "CPD extended");
	s << "ldx #0x2020";
	s << "cpd 0,x";
	s.expect("beq", "CPD indexed by X");
	s << "ldy #0x2020";
	s << "cpd 0,y";
	s.expect("beq", "CPD indexed by Y");
	s << "ldx #0x1234";
	s << "cpx 0,y";
	s.expect("beq", "CPX indexed by Y");
	s << "ldy #0x1234";
	s << "cpy #0x1234";
	s.expect("beq", "CPY immediate");
	s << "ldaa #0x12";
	s << "ldab #0x34";
	s << "aba";
	s.check_a(0x46, "ABA");
	s << "ldx #0x1000";
	s << "ldab #0xff";
	s << "abx";
	s.check_x(0x10ff, "ABX");
	s << "ldy #0x2000";
	s << "aby";
	s.check_y(0x20ff, "ABY");
	s << "ldd #0x4000";
	s << "asld";
	s.check_cc(N | Z | V | C, N | V, "ASLD");
	s << "ldaa #0x7f";
	s << "inca";
	s.check_cc(N | V, N | V, "INCA 0x7f");
	s << "ldaa #0x55";
	s << "clra";
	s.check_cc(N | Z | V | C, Z, "CLRA");
	s << "ldab #0x80";
	s << "tstb";
	s.check_cc(N | Z | V | C, N, "TSTB");
	s << "clrb";
	s << "clra";
	s << "tsta";
	s.check_cc(Z, Z, "TSTA");
	s << "ldaa #0x81";
	s << "tab";
	s << "cmpb #0x81";
	s.expect("beq", "TAB");
	s << "ldx #1";
	s << "dex";
	s.expect("beq", "DEX");
	s << "inx";
	s << "ldy #0xffff";
	s << "iny";
	s.expect("beq", "INY");
	s << "dey";
	s.check_y(0xffff, "DEY");
	s << "ldd #0x1111";
	s << "ldx #0x2222";
	s << "xgdx";
	s.check_d(0x2222, "XGDX D");
	s << "ldy #0x3333";
	s << "xgdy";
	s.check_y(0x2222, "XGDY Y");
	// memory tests
	s << "ldaa #0x80";
	s << "staa 0x2030";
	s << "tst 0x2030";
	s.check_cc(N | Z, N, "TST extended");
	s << "clr 0x2030";
	s << "ldx #0x2030";
	s << "tst 0,x";
	s.check_cc(Z, Z, "CLR extended/TST indexed");
	s << "ldaa #1";
	s << "staa 0x2031";
	s << "clr 1,x";
	s << "ldy #0x2031";
	s << "tst 0,y";
	s.check_cc(Z, Z, "CLR indexed/TST indexed by Y");
	s << "ldaa #2";
	s << "staa 0x2031";
	s << "clr 0,y";
	s << "ldaa 0x2031";
	s.check_a(0, "CLR indexed by Y");
	// stack
	s << "ldaa #0xa5";
	s << "ldab #0x5a";
	s << "psha";
	s << "pshb";
	s << "pula";
	s << "pulb";
	s.check_a(0x5a, "PSHB/PULA");
	s << "ldx #0x1357";
	s << "pshx";
	s << "ldy #0";
	s << "pshy";
	s << "puly";
	s << "puly";
	s.check_y(0x1357, "PSHX/PULY");
	// condition codes and branches
	s << "ldaa #0x00";
	s << "tap";
	s << "bne t1";
	s << "ldab #200";
	s << "jmp failed";
	s.label("t1");
	s.expect("bpl", "BPL with N clear");
	s << "ldaa #0x0f";
	s << "tap";
	s.expect("bcs", "BCS with C set");
	s.expect("beq", "BEQ with Z set");
	s.expect("ble", "BLE with Z set");
	s << "ldaa #0x08";
	s << "tap";
	s.expect("ble", "BLE with N alone");
	s << "sei";
	s << "tpa";
	s << "anda #0x10";
	s.check_a(0x10, "SEI");
	s << "cli";
	s << "tpa";
	s << "anda #0x10";
	s.check_a(0, "CLI");
	// subroutines
	s << "ldab #0";
	s << "bsr sub";
	s << "cmpb #1";
	s.expect("beq", "BSR/RTS");
	s << "jsr sub";
	s << "cmpb #2";
	s.expect("beq", "JSR extended");
	s << "ldx #sub";
	s << "jsr 0,x";
	s << "ldy #sub";
	s << "jsr 0,y";
	s << "cmpb #4";
	s.expect("beq", "JSR indexed");
	s << "ldaa #0x39";                          // RTS in page zero
	s << "staa *0x60";
	s << "jsr *0x60";
	s << "jmp over";
	s.label("sub");
	s << "addb #1";
	s << "rts";
	s.label("over");
	// on-chip registers at 0x1000
	s << "ldaa #0xc3";
	s << "staa 0x1000";                         // port 0x00
	s << "ldaa #0x15";
	s << "staa 0x1030";                         // A/D: channels 4-7
	s << "ldaa 0x1032";
	s.check_a(0x44, "A/D result 1 reads channel 5");
	s << "ldaa 0x1030";
	s.check_a(0x80, "A/D control reads complete");
	return s;
}

TEST(Hc11Program, PassesWithDocumentedCycles)
{
	const source s = hc11_program();
	const program p = assemble(s.text(), ORIGIN);
	ASSERT_FALSE(p.bytes.empty());
	const uint16_t done = p.symbols.at("done"), failed = p.symbols.at("failed");

	cpu_fixture f;
	f.m.load(ORIGIN, p.bytes.data(), p.bytes.size());
	f.m.io[0][0x15] = 0x44;
	f.m.set_pc(ORIGIN);
	int64_t cycles = 0, expected = 0;
	int steps = 0;
	std::string first_difference;
	while (steps < 10000 && f.pc() != done && f.pc() != failed)
	{
		const uint16_t pc = f.pc();
		int op = f.peek(pc), prefix = 0;
		if (op == 0x18 || op == 0x1a || op == 0xcd)
		{
			prefix = op;
			op = f.peek(uint16_t(pc + 1));
		}
		const int want = documented_cycles(prefix, op);
		const int ran = f.run(1);
		cycles += ran;
		expected += want;
		steps++;
		if (ran != want && first_difference.empty())
			first_difference = "at " + std::to_string(pc) + ": " + std::to_string(ran) + " vs " + std::to_string(want);
	}
	EXPECT_EQ(f.pc(), done) << "failed check " << int(f.b()) << " " << s.check(f.b());
	EXPECT_EQ(f.peek(RESULT), 0x55);
	EXPECT_TRUE(first_difference.empty()) << first_difference;
	EXPECT_EQ(cycles, expected);
	EXPECT_GT(steps, 250);
	EXPECT_EQ(f.m.io[0][0x00], 0xc3) << "port 0x00 through register 0x00";
	EXPECT_EQ(f.peek(0x1100), 0) << "internal RAM is not program space";
	EXPECT_EQ(f.read(0x1100), 0x77);
}

}   // namespace
