// The decoder against an independent encoder (sdastlcs90 at test time): every form
// decodes to the length the assembler gave it and to the operands its text names; the
// disassembly examples at 0x1000; the decoding edge cases; the five flag tables
// recomputed from their rules.
#include "t90test.h"

#include <cstdio>
#include <string>

#include "assembler.h"

namespace {

// Source in sdastlcs90's syntax and the disassembly it must give; "%04X" in the text
// stands for the case's origin + rel (relative targets).
struct form
{
	const char *source;
	const char *text;
	int rel = 0;
};

const form forms[] = {
	{ "nop", "nop  " }, { "halt", "halt " }, { "di", "di   " }, { "ei", "ei   " },
	{ "incx (0xff20)", "incx  ($FF20)" }, { "decx (0xff21)", "decx  ($FF21)" },
	{ "ex de,hl", "ex    de,hl" }, { "ex af,af", "ex    af,af'" }, { "exx", "exx  " },
	{ "daa", "daa   a" }, { "scf", "scf  " }, { "ccf", "ccf  " }, { "cpl", "cpl   a" }, { "neg", "neg   a" },
	{ "mul hl,#3", "mul   hl,$03" }, { "div hl,#7", "div   hl,$07" },
	{ "add ix,#0x1234", "add   ix,$1234" }, { "add sp,#2", "add   sp,$0002" },
	{ "ldar hl,.", "ldar  hl,$%04X", 1 },
	{ "djnz .", "djnz  $%04X" }, { "djnz bc,.", "djnz  bc,$%04X" },
	{ "jp 0x1234", "jp    $1234" }, { "call 0x2345", "call  $2345" }, { "callr .", "callr $%04X", 1 },
	{ "ret", "ret   " }, { "reti", "reti " }, { "swi", "swi  " },
	{ "ld a,b", "ld    a,b" }, { "ld e,a", "ld    e,a" }, { "ld a,(0xff20)", "ld    a,($FF20)" }, { "ld a,(0xffc6)", "ld    a,(P3)" },
	{ "ld (0xff21),a", "ld    ($FF21),a" }, { "ld c,#0x12", "ld    c,$12" }, { "ld (0xff10),#0x55", "ld    ($FF10),$55" },
	{ "ld bc,#0x1234", "ld    bc,$1234" }, { "ld sp,#0x8000", "ld    sp,$8000" }, { "ldw (0xff30),#0x1234", "ldw   ($FF30),$1234" },
	{ "ld hl,de", "ld    hl,de" }, { "ld hl,(0xff40)", "ld    hl,($FF40)" }, { "ld de,hl", "ld    de,hl" }, { "ld (0xff42),hl", "ld    ($FF42),hl" },
	{ "push bc", "push  bc" }, { "push af", "push  af" }, { "pop ix", "pop   ix" }, { "pop af", "pop   af" },
	{ "add a,(0xff20)", "add   a,($FF20)" }, { "sub a,#5", "sub   a,$05" }, { "add hl,(0xff20)", "add   hl,($FF20)" },
	{ "and hl,#0x00ff", "and   hl,$00FF" }, { "cp hl,#1", "cp    hl,$0001" },
	{ "inc c", "inc   c" }, { "inc (0xff00)", "inc   ($FF00)" }, { "dec d", "dec   d" }, { "dec (0xff01)", "dec   ($FF01)" },
	{ "inc bc", "inc   bc" }, { "dec hl", "dec   hl" }, { "incw (0xff02)", "incw  ($FF02)" }, { "decw (0xff04)", "decw  ($FF04)" },
	{ "rlca", "rlc   a" }, { "rrca", "rrc   a" }, { "rla", "rl    a" }, { "rra", "rr    a" },
	{ "bit 1,(0xff20)", "bit   1,($FF20)" }, { "res 2,(0xff21)", "res   2,($FF21)" }, { "set 7,(0xff22)", "set   7,($FF22)" },
	{ "jr z,.", "jr    z,$%04X" }, { "jr nc,.+0x20", "jr    nc,$%04X", 0x20 }, { "jr .", "jr    $%04X" },
	// source pages
	{ "mul hl,(ix)", "mul   hl,(ix)" }, { "tset 3,(hl)", "tset  3,(hl)" }, { "rld", "rld   (hl)" },
	{ "ld b,(hl)", "ld    b,(hl)" }, { "ld b,-5(ix)", "ld    b,(ix-$05)" }, { "ld a,a(hl)", "ld    a,(hl+a)" },
	{ "ld bc,(ix)", "ld    bc,(ix)" }, { "ex (sp),hl", "ex    (sp),hl" }, { "add a,(0x1234)", "add   a,($1234)" },
	{ "add a,-1(sp)", "add   a,(sp-$01)" }, { "sbc a,(hl)", "sbc   a,(hl)" }, { "or a,(ix)", "or    a,(ix)" },
	{ "inc (hl)", "inc   (hl)" }, { "incw (iy)", "incw  (iy)" }, { "rlc (hl)", "rlc   (hl)" },
	{ "bit 3,(de)", "bit   3,(de)" }, { "res 0,2(iy)", "res   0,(iy+$02)" },
	// destination pages
	{ "ld (ix),a", "ld    (ix),a" }, { "ld (hl),#0x12", "ld    (hl),$12" }, { "ldw (hl),#0x1234", "ldw   (hl),$1234" },
	{ "ld (bc),de", "ld    (bc),de" }, { "ld (0x1234),a", "ld    ($1234),a" }, { "ld (0x1234),bc", "ld    ($1234),bc" },
	{ "add (hl),#3", "add   (hl),$03" }, { "cp (0xff20),#3", "cp    ($FF20),$03" },
	{ "jp (hl)", "jp    hl" }, { "call (hl)", "call  hl" },
	// register pages
	{ "ld b,c", "ld    b,c" }, { "ld bc,ix", "ld    bc,ix" }, { "add a,b", "add   a,b" }, { "add b,#3", "add   b,$03" },
	{ "xor a,a", "xor   a,a" }, { "sub hl,de", "sub   hl,de" }, { "adc hl,bc", "adc   hl,bc" }, { "add ix,bc", "add   ix,bc" },
	{ "div hl,b", "div   hl,b" }, { "rlc b", "rlc   b" }, { "rlc a", "rlc   a" }, { "sla a", "sla   a" }, { "sll a", "sll   a" },
	{ "bit 2,c", "bit   2,c" },
	{ "ldi", "ldi  " }, { "ldir", "ldir " }, { "ldd", "ldd  " }, { "lddr", "lddr " },
	{ "cpi", "cpi  " }, { "cpir", "cpir " }, { "cpd", "cpd  " }, { "cpdr", "cpdr " }, { "ret z", "ret   z" },
};

std::string dasm(uint32_t pc, unsigned *length = nullptr)
{
	char buffer[64];
	const unsigned result = t90_dasm(buffer, pc);
	if (length != nullptr)
		*length = result & ~0x80000000u;
	return buffer;
}

}   // namespace

TEST_F(T90Test, DecoderAgreesWithTheAssembler)
{
	machine();
	// each form at its own origin, its length as the assembler counts it 15 bytes on
	std::string source;
	for (size_t i = 0; i < std::size(forms); i++)
	{
		char head[96];
		snprintf(head, sizeof(head), "\t.org 0x%04X\ns%zu:\n\t", unsigned(0x1000 + i * 16), i);
		char tail[96];
		snprintf(tail, sizeof(tail), "\ne%zu:\n\t.org 0x%04X\n\t.db e%zu-s%zu\n", i, unsigned(0x1000 + i * 16 + 15), i, i);
		source += head + std::string(forms[i].source) + tail;
	}
	std::string messages;
	const std::vector<uint8_t> image = assemble_tlcs90(source, 0x1000, &messages);
	ASSERT_FALSE(image.empty()) << messages;
	m->load(0x1000, image.data(), image.size());
	cpuintrf_push_context(0);
	for (size_t i = 0; i < std::size(forms); i++)
	{
		const uint32_t origin = uint32_t(0x1000 + i * 16);
		unsigned length;
		const std::string text = dasm(origin, &length);
		char expected[64];
		snprintf(expected, sizeof(expected), forms[i].text, unsigned(origin + forms[i].rel) & 0xFFFF);
		EXPECT_EQ(text, expected) << forms[i].source;
		EXPECT_EQ(length, m->peek8(origin + 15)) << forms[i].source;
	}
	cpuintrf_pop_context();
}

TEST_F(T90Test, DisassemblyExamples)
{
	machine();
	const struct { std::vector<uint8_t> bytes; const char *text; } examples[] = {
		{ { 0x00 }, "nop  " },
		{ { 0x1A, 0x34, 0x12 }, "jp    $1234" },
		{ { 0x1E }, "ret   " },
		{ { 0xFE, 0xD6 }, "ret   z" },
		{ { 0x27, 0xC6 }, "ld    a,(P3)" },
		{ { 0x37, 0x10, 0x55 }, "ld    ($FF10),$55" },
		{ { 0xC6, 0xFE }, "jr    z,$1000" },
		{ { 0xF0, 0xFB, 0x28 }, "ld    b,(ix-$05)" },
		{ { 0xF4, 0x80, 0x38 }, "lda   bc,ix-$80" },
		{ { 0xA9, 0x20 }, "bit   1,($FF20)" },
		// the 16-bit relative forms show where execution goes: the next instruction + cd
		{ { 0x1B, 0x00, 0x01 }, "jr    $1103" },
		{ { 0xE3, 0x34, 0x12, 0x00 }, "??   " },
		{ { 0xF8, 0x58 }, "??   " },
		{ { 0xFE, 0x58 }, "ldi  " },
		{ { 0x07, 0xF0 }, "incx  ($FFF0)" },
		{ { 0xEB, 0x34, 0x12, 0x37, 0x99 }, "ld    ($1234),$99" },
		{ { 0xF4, 0x05, 0x37, 0x99 }, "ld    (ix+$05),$99" },
		{ { 0xF7, 0x38 }, "lda   bc,hl+a" },
		{ { 0xFB, 0x38 }, "ld    bc,??" },
	};
	const unsigned lengths[] = { 1, 3, 1, 2, 2, 3, 2, 3, 3, 2, 3, 4, 2, 2, 2, 5, 4, 2, 2 };
	cpuintrf_push_context(0);
	for (size_t i = 0; i < std::size(examples); i++)
	{
		m->load(0x1000, examples[i].bytes.data(), examples[i].bytes.size());
		unsigned length;
		EXPECT_EQ(dasm(0x1000, &length), examples[i].text) << i;
		EXPECT_EQ(length, lengths[i]) << examples[i].text;
	}
	cpuintrf_pop_context();
}

TEST_F(T90Test, DecodedRecordsOfEdgeForms)
{
	machine();
	cpuintrf_push_context(0);
	const uint8_t ld_n_n[] = { 0x37, 0x10, 0x55 };
	m->load(0x1000, ld_n_n, 3);
	t90_insn.addr = 0x1000;
	t90_decode();
	EXPECT_EQ(t90_insn.mode1, MODE_MI16);
	EXPECT_EQ(t90_insn.r1, 0xFF10);
	EXPECT_EQ(t90_insn.mode2, MODE_I8);
	EXPECT_EQ(t90_insn.r2, 0x55);
	EXPECT_EQ(t90_insn.cyc_t, 20);
	EXPECT_EQ(t90_insn.addr, 0x1003u);
	// conditionless transfers carry condition 8; DJNZ sets its own not-taken cost
	const uint8_t jp[] = { 0x1A, 0x00, 0x20, 0x18, 0xFE };
	m->load(0x1000, jp, 5);
	t90_insn.addr = 0x1000;
	t90_decode();
	EXPECT_EQ(t90_insn.mode1, MODE_CC);
	EXPECT_EQ(t90_insn.r1, 8);
	t90_insn.cyc_f = 999;
	t90_decode();
	EXPECT_EQ(t90_insn.cyc_t, 20);
	EXPECT_EQ(t90_insn.cyc_f, 12);
	// page cycles: (gg), (mn), (n), (gg+d), (HL+A)
	const struct { std::vector<uint8_t> bytes; int cycles; } pages[] = {
		{ { 0xE2, 0x28 }, 12 }, { { 0xE3, 0x00, 0x20, 0x28 }, 20 }, { { 0xE7, 0x20, 0x28 }, 16 },
		{ { 0xF0, 0x01, 0x28 }, 20 }, { { 0xF3, 0x28 }, 28 },
		{ { 0xEA, 0x6F, 0x01 }, 16 }, { { 0xEA, 0x68, 0x01 }, 20 }, { { 0xF7, 0xD0 }, 44 },
	};
	for (const auto &p : pages)
	{
		m->load(0x1000, p.bytes.data(), p.bytes.size());
		t90_insn.addr = 0x1000;
		t90_decode();
		EXPECT_EQ(t90_insn.cyc_t, p.cycles);
		EXPECT_EQ(t90_insn.addr, 0x1000 + p.bytes.size());
	}
	cpuintrf_pop_context();
}

TEST_F(T90Test, FlagTablesFollowTheirRules)
{
	machine();
	for (int v = 0; v < 256; v++)
	{
		int ones = 0;
		for (int b = 0; b < 8; b++)
			ones += (v >> b) & 1;
		const int sz = v == 0 ? 0x40 : (v & 0x80);
		EXPECT_EQ(t90_flags_sz[v], sz) << v;
		EXPECT_EQ(t90_flags_sz_bit[v], v == 0 ? 0x44 : (v & 0x80)) << v;
		EXPECT_EQ(t90_flags_szp[v], sz | (ones % 2 == 0 ? 0x04 : 0)) << v;
		EXPECT_EQ(t90_flags_inc[v], sz | ((v & 0x0F) == 0 ? 0x10 : 0) | (v == 0x80 ? 0x04 : 0)) << v;
		EXPECT_EQ(t90_flags_dec[v], sz | 0x02 | ((v & 0x0F) == 0x0F ? 0x10 : 0) | (v == 0x7F ? 0x04 : 0)) << v;
	}
}
