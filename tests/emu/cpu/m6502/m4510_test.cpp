// The 4510: the functional test under the reset mapping, an assembled program of the
// 65CE02 and 4510 additions, the cycle of every opcode, bus traces of the base page,
// stack and word modes, the mapper, the port, interrupts, save states and two CPUs.
#include <string>
#include <vector>

#include "assembler.h"
#include "m6502test.h"

using namespace m6502test;

namespace {

// A bus of 1 MiB: RAM below 0x10000 (no mirror), and these bytes above it.
std::vector<uint8_t> high_bus;
uint8_t high_read(offs_t offset) { return high_bus[(offset + 0x10000) & 0xfffff]; }

uint8_t port_input_value;
int port_writes;
uint8_t port_pins_written;
uint8_t port_input() { return port_input_value; }
void port_output(uint8_t pins)
{
	port_writes++;
	port_pins_written = pins;
}


// Records the data accesses of the program space (fetches read the opcode window
// selected before and do not show) while it lives.
struct cpu_fixture_trace
{
	explicit cpu_fixture_trace(flat_machine &machine) : m(machine)
	{
		current = this;
		memory_install_read8_handler(0, ADDRESS_SPACE_PROGRAM, 0x0000, 0xffff, 0, 0, read, "trace_read");
		memory_install_write8_handler(0, ADDRESS_SPACE_PROGRAM, 0x0000, 0xffff, 0, 0, write, "trace_write");
	}
	~cpu_fixture_trace() { current = nullptr; }
	flat_machine &m;
	std::vector<bus_access> accesses;
	static inline cpu_fixture_trace *current;
	static uint8_t read(offs_t offset)
	{
		uint8_t v = current->m.ram()[offset & 0xffff];
		current->accesses.push_back({ 'R', uint16_t(offset), v, true });
		return v;
	}
	static void write(offs_t offset, uint8_t data)
	{
		current->m.ram()[offset & 0xffff] = data;
		current->accesses.push_back({ 'W', uint16_t(offset), data, true });
	}
};

}   // namespace

class M4510 : public ::testing::Test
{
protected:
	explicit M4510(bool whole_bus = false, int cpus = 1) : m(CPU_M4510, cpus)
	{
		cpuintrf_set_type_info(CPU_M4510, m4510_get_info);
		if (!whole_bus)
			m.mirror_ram(0xf0000);
		m.start();
		if (whole_bus)
		{
			high_bus.assign(0x100000, 0x00);
			memory_install_read8_handler(0, ADDRESS_SPACE_PROGRAM, 0x10000, 0xfffff, 0, 0, high_read, "high_read");
		}
	}
	flat_machine m;
	int step() { return m.run_cycles(1); }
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
};

class M4510WholeBus : public M4510
{
protected:
	M4510WholeBus() : M4510(true) {}
};

TEST_F(M4510, FunctionalTestUnderResetMapping)
{
	const std::string path = std::string(KIVO_TESTDATA_DIR) + "/6502/6502_functional_test.bin";
	ASSERT_TRUE(m.load_file(path.c_str(), 0x0000)) << path;
	m.reset_cpu();
	EXPECT_EQ(reg(M4510_MEM0 + 7), 0x20000);
	m.set_pc(0x0400);
	auto trapped = [](flat_machine &mm) {
		uint16_t pc = uint16_t(mm.reg(M4510_PC));
		const uint8_t *ram = mm.ram();
		return ram[pc] == 0x4c && ram[uint16_t(pc + 1)] == (pc & 0xff) && ram[uint16_t(pc + 2)] == (pc >> 8);
	};
	m.run_until(trapped, int64_t(200) * 1000 * 1000, 100000);
	EXPECT_EQ(reg(M4510_PC), 0x3469);
}

// Cycles per opcode, opcode fetch included, from the instruction timing table.
static const uint8_t cycle_table[256] =
{
	7, 5, 2, 2, 4, 3, 4, 4, 3, 2, 1, 1, 5, 4, 5, 4,
	2, 5, 5, 3, 4, 3, 4, 4, 1, 4, 1, 1, 5, 4, 5, 4,
	5, 5, 7, 7, 4, 3, 4, 4, 3, 2, 1, 1, 5, 4, 5, 4,
	2, 5, 5, 3, 4, 3, 4, 4, 1, 4, 1, 1, 5, 4, 5, 4,
	5, 5, 2, 2, 4, 3, 4, 4, 3, 2, 1, 1, 3, 4, 5, 4,
	2, 5, 5, 3, 4, 3, 4, 4, 1, 4, 3, 1, 4, 4, 5, 4,
	4, 5, 7, 5, 3, 3, 4, 4, 3, 2, 1, 1, 5, 4, 5, 4,
	2, 5, 5, 3, 3, 3, 4, 4, 2, 4, 3, 1, 5, 4, 5, 4,
	2, 5, 6, 3, 3, 3, 3, 4, 1, 2, 1, 4, 4, 4, 4, 4,
	2, 5, 5, 3, 3, 3, 3, 4, 1, 4, 1, 4, 4, 4, 4, 4,
	2, 5, 2, 2, 3, 3, 3, 4, 1, 2, 1, 4, 4, 4, 4, 4,
	2, 5, 5, 3, 3, 3, 3, 4, 1, 4, 1, 4, 4, 4, 4, 4,
	2, 5, 2, 6, 3, 3, 4, 4, 1, 2, 1, 7, 4, 4, 5, 4,
	2, 5, 5, 3, 3, 3, 4, 4, 1, 4, 3, 3, 4, 4, 5, 4,
	2, 5, 6, 6, 3, 3, 4, 4, 1, 2, 1, 7, 4, 4, 5, 4,
	2, 5, 5, 3, 5, 3, 4, 4, 1, 4, 3, 3, 7, 4, 5, 4,
};

// Every opcode, taken and not taken alike, costs its table count; where the PC only
// steps over the instruction, that count is one cycle per fetch (the PC's advance) and
// per data access (the trace), plus the fixed charge of MAP (3).
TEST_F(M4510, EveryOpcodeCostsItsAccesses)
{
	for (int op = 0; op < 256; op++)
	{
		SCOPED_TRACE(testing::Message() << "opcode 0x" << std::hex << op);
		for (int p : { 0x36, 0x36 ^ 0xc3 })   // every branch condition once each way
		{
			memset(m.ram(), 0, 0x10000);
			poke(0x0400, { uint8_t(op), 0x10, 0x20 });
			if (op == 0x5c || op == 0x9a)
				poke(0x0401, { 0xea });   // MAP, TXS and a one-cycle instruction behind
			m.set_pc(0x0400);
			m.set_reg(M4510_P, p);
			m.set_reg(M4510_X, 0);
			int cycles;
			size_t accesses;
			{
				cpu_fixture_trace trace(m);
				cycles = step();
				accesses = trace.accesses.size();
			}
			const int extra = (op == 0x5c) ? 1 : 0;   // the EOM that MAP runs at once
			EXPECT_EQ(cycles, cycle_table[op] + extra);
			const int stepped = int(reg(M4510_PC)) - 0x0400;
			if (stepped >= 1 && stepped <= 3 && op != 0x00)
			{
				EXPECT_EQ(cycles, stepped + int(accesses) + (op == 0x5c ? 3 : 0));
			}
		}
	}
}

// A program of the 65CE02 and 4510 additions, assembled at test time; it stores its
// results from 0x0300 on and ends in a loop on itself.
const char ce02_program[] = R"(
        .org $0400
        ldz #$5a            ; Z and B
        tza
        sta $0300           ; 5A
        lda #$05
        tab                 ; base page 5
        lda #$77
        sta $10             ; 0510
        ldx #$04
        lda #$00
        lda $0c,x           ; 0510
        sta $0301           ; 77
        tba
        sta $0302           ; 05
        lda #$00
        tab
        lda #$ff            ; INW
        sta $20
        lda #$12
        sta $21
        inw $20             ; 1300
        lda $20
        sta $0303           ; 00
        lda $21
        sta $0304           ; 13
        lda #$01            ; ASW 8001 -> 0002, C
        sta $2000
        lda #$80
        sta $2001
        clc
        asw $2000
        php
        pla
        sta $0305           ; 35
        lda #$00            ; ROW 8000 with C -> 0001, C
        sta $2002
        lda #$80
        sta $2003
        sec
        row $2002
        lda #$00            ; DEW 0000 -> FFFF, N
        sta $22
        sta $23
        dew $22
        php
        pla
        sta $0306           ; B5
        lda #$80            ; NEG, ASR
        neg
        sta $0307           ; 80
        lda #$81
        asr a
        sta $0308           ; C0
        sed                 ; decimal mode
        lda #$58
        sec
        adc #$46
        sta $0309           ; 05
        php
        pla
        sta $030a           ; 7D
        lda #$00
        sec
        sbc #$01
        sta $030b           ; 99
        cld
        cle                 ; 16-bit stack, TXS and TYS as one step
        ldy #$02
        ldx #$80
        txs
        tys                 ; 0280
        lda #$a5
        pha
        tsx
        stx $030c           ; 7F
        tsy
        sty $030d           ; 02
        ldx #$00
        txs                 ; 0200
        lda #$3c
        pha                 ; 0200, then 01FF
        tsy
        sty $030e           ; 01
        see
        lda #$6e            ; PHW low byte first; read back through the stack
        sta $3004
        phw #$0330
        ldy #$01
        lda ($01,s),y       ; pointer 3003 (01FE, 01FF), + 1
        sta $030f           ; 6E
        pla
        pla
        lda #$11            ; RTN releases the caller's two bytes
        pha
        pha
        jsr rtn_sub
        tsx
        stx $0310           ; FF
        bsr bsr_sub         ; 16-bit relative call
        lda #$00
        lbeq far            ; 16-bit branch
        lda #$ee
        sta $0313
        .res 200, $ea
far:    lda #$44
        sta $0314
        lda #$f7            ; BBR, SMB, RMB
        sta $40
        bbr3 $40, bbr_taken
        lda #$ee
        sta $0315
bbr_taken:
        smb3 $40
        rmb0 $40
        lda $40
        sta $0316           ; FE
        lda #$00            ; (zp),Z
        sta $50
        lda #$30
        sta $51
        lda #$99
        sta $3005
        ldz #$05
        lda #$00
        lda ($50),z
        sta $0319           ; 99
        lda #$10            ; MAP: block 1 at bus + 0x1000
        ldx #$20
        ldy #$00
        ldz #$00
        map
        jsr $2100           ; from bus 3100
        map                 ; MAP, EOM: no mapping
        eom
        jsr $2100           ; from bus 2100
done:   jmp done
rtn_sub:
        lda #$22
        sta $0311
        rtn #2
bsr_sub:
        lda #$33
        sta $0312
        rts
        .res $2100 - *, $ea
        lda #$aa
        sta $0317
        rts
        .res $3100 - *, $ea
        lda #$bb
        sta $0318
        rts
)";

TEST_F(M4510, AssembledProgram)
{
	std::string messages;
	std::vector<uint8_t> binary = assemble_6502("4510", ce02_program, 0x0400, &messages);
	ASSERT_FALSE(binary.empty()) << messages;
	m.load(0x0400, binary.data(), binary.size());
	m.set_pc(0x0400);
	auto looping = [](flat_machine &mm) {
		uint16_t pc = uint16_t(mm.reg(M4510_PC));
		const uint8_t *ram = mm.ram();
		return ram[pc] == 0x4c && ram[uint16_t(pc + 1)] == (pc & 0xff) && ram[uint16_t(pc + 2)] == (pc >> 8);
	};
	m.run_until(looping, 100000, 1000);
	ASSERT_TRUE(looping(m)) << "stopped at " << std::hex << reg(M4510_PC);
	const uint8_t want[] =
	{
		0x5a, 0x77, 0x05, 0x00, 0x13, 0x35, 0xb5, 0x80, 0xc0, 0x05, 0x7d, 0x99, 0x7f, 0x02, 0x01, 0x6e,
		0xff, 0x22, 0x33, 0x00, 0x44, 0x00, 0xfe, 0xaa, 0xbb, 0x99,
	};
	for (size_t i = 0; i < sizeof(want); i++)
		EXPECT_EQ(m.ram()[0x0300 + i], want[i]) << "result " << i;
	const std::pair<uint16_t, uint8_t> words[] =
	{
		{ 0x2000, 0x02 }, { 0x2001, 0x00 }, { 0x2002, 0x01 }, { 0x2003, 0x00 }, { 0x0022, 0xff }, { 0x0023, 0xff },
		{ 0x0280, 0xa5 }, { 0x0200, 0x3c },
	};
	for (const auto &w : words)
		EXPECT_EQ(m.ram()[w.first], w.second) << std::hex << w.first;
}

// Data accesses of the base-page, pointer, stack and word modes.
struct trace_case
{
	const char *name;
	std::vector<uint8_t> code;
	int b, sp, p, y;
	std::vector<std::pair<uint16_t, uint8_t>> mem;
	const char *trace;
	int want_sp;
};

TEST_F(M4510, DataAccessTraces)
{
	const trace_case cases[] =
	{
		{ "LDA (zp),Y in base page 4", { 0xb1, 0x10 }, 0x04, 0x01ff, 0x36, 0x01, { { 0x0410, 0x00 }, { 0x0411, 0x30 } }, "R0410 R0411 R3001", 0x01ff },
		{ "pointer wraps in the base page", { 0xb1, 0xff }, 0x05, 0x01ff, 0x36, 0x00, { { 0x05ff, 0x00 }, { 0x0500, 0x30 } }, "R05FF R0500 R3000", 0x01ff },
		{ "INW leaves the base page", { 0xe3, 0xff }, 0x04, 0x01ff, 0x36, 0x00, { { 0x04ff, 0xff }, { 0x0500, 0x12 } }, "R04FF R0500 W04FF:00 W0500:13", 0x01ff },
		{ "zp,X wraps in the base page", { 0xb5, 0xf0 }, 0x02, 0x01ff, 0x36, 0x00, {}, "R0210", 0x01ff },
		{ "PHA, 8-bit stack", { 0x48 }, 0x00, 0x0100, 0x36, 0x00, {}, "R0400 W0100", 0x01ff },
		{ "PHA, 16-bit stack", { 0x48 }, 0x00, 0x0100, 0x16, 0x00, {}, "R0400 W0100", 0x00ff },
		{ "PLA, 16-bit stack", { 0x68 }, 0x00, 0x01ff, 0x16, 0x00, {}, "R0400 R0200", 0x0200 },
		{ "(d,SP),Y with E set", { 0xe2, 0x03 }, 0x00, 0x01fe, 0x36, 0x00, { { 0x0101, 0x00 }, { 0x0102, 0x30 } }, "R0101 R0102 R0401 R3000", 0x01fe },
		{ "(d,SP),Y, E clear, no carry", { 0xe2, 0x01 }, 0x00, 0x01ff, 0x16, 0x00, { { 0x0100, 0x00 }, { 0x0101, 0x30 } }, "R0100 R0101 R0401 R3000", 0x01ff },
		{ "(d,SP),Y, E clear, second byte", { 0xe2, 0x01 }, 0x00, 0x01fe, 0x16, 0x00, { { 0x01ff, 0x00 }, { 0x0200, 0x30 } }, "R01FF R0200 R0401 R3000", 0x01fe },
		{ "BIT zp reads the last byte again", { 0x24, 0x10 }, 0x00, 0x01ff, 0x36, 0x00, {}, "R0010 R0401", 0x01ff },
		{ "ASW abs", { 0xcb, 0x00, 0x20 }, 0x00, 0x01ff, 0x36, 0x00, { { 0x2000, 0x01 }, { 0x2001, 0x80 } }, "R2000 R2001 W2000:02 W2001:00", 0x01ff },
		{ "PHW pushes the low byte first", { 0xf4, 0x34, 0x12 }, 0x00, 0x01ff, 0x36, 0x00, {}, "W01FF:34 W01FE:12", 0x01fd },
		{ "JSR pushes its last byte's address", { 0x20, 0x00, 0x30 }, 0x00, 0x01ff, 0x36, 0x00, {}, "W01FF:04 W01FE:02", 0x01fd },
		{ "RTS", { 0x60 }, 0x00, 0x01fd, 0x36, 0x00, { { 0x01fe, 0x02 }, { 0x01ff, 0x30 } }, "R01FE R01FF R3002", 0x01ff },
		{ "RTN #2", { 0x62, 0x02 }, 0x00, 0x01fb, 0x36, 0x00, { { 0x01fc, 0x02 }, { 0x01fd, 0x30 } }, "R0401 R0401 R01FB R01FC R01FD", 0x01ff },
		{ "RMB3 reads and writes once", { 0x37, 0x10 }, 0x00, 0x01ff, 0x36, 0x00, { { 0x0010, 0xff } }, "R0010 W0010:F7", 0x01ff },
	};
	for (const trace_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		memset(m.ram(), 0, 0x10000);
		for (const auto &mem : c.mem)
			m.ram()[mem.first] = mem.second;
		for (size_t i = 0; i < c.code.size(); i++)
			m.ram()[0x0400 + i] = c.code[i];
		m.set_pc(0x0400);
		m.set_reg(M4510_P, c.p);
		m.set_reg(M4510_B, c.b);
		m.set_reg(M4510_Y, c.y);
		m.set_reg(M4510_X, 0x20);
		// the whole stack word: the high byte through TYS
		poke(0x0f00, { 0xa0, uint8_t(c.sp >> 8), 0xa2, uint8_t(c.sp), 0x9a, 0x2b });
		m.set_pc(0x0f00);
		step();
		step();
		step();
		m.set_reg(M4510_Y, c.y);
		m.set_reg(M4510_X, 0x20);
		m.set_reg(M4510_P, c.p);
		m.set_pc(0x0400);
		{
			cpu_fixture_trace trace(m);
			step();
			EXPECT_TRUE(trace_matches(trace.accesses, c.trace));
		}
		poke(0x0f10, { 0xba, 0x0b });   // TSX, TSY
		m.set_pc(0x0f10);
		step();
		step();
		EXPECT_EQ(reg(M4510_X) | reg(M4510_Y) << 8, c.want_sp);
	}
}

TEST_F(M4510WholeBus, ResetFetchesFromMappedBlock7)
{
	poke(0xfffc, { 0x00, 0xe0 });
	poke(0xe000, { 0xa9, 0x99 });                 // what unmapped fetches would run
	high_bus[0x2e000] = 0xad;                     // LDA $E000: data stays unmapped
	high_bus[0x2e001] = 0x00;
	high_bus[0x2e002] = 0xe0;
	m.reset_cpu();
	EXPECT_EQ(reg(M4510_PC), 0xe000);
	EXPECT_EQ(reg(M4510_P), 0x36);
	EXPECT_EQ(reg(M4510_MEM_HIGH), 0x8200);
	EXPECT_EQ(step(), 4);
	EXPECT_EQ(reg(M4510_A), 0xa9);
}

TEST_F(M4510WholeBus, MapLoadsOffsetsAndMovesFetches)
{
	// LDA #0; LDX #$31; LDY #0; LDZ #0; MAP; JMP $2000: the opcode there comes from bus 0x12000
	code(0x4000, { 0xa9, 0x00, 0xa2, 0x31, 0xa0, 0x00, 0xa3, 0x00, 0x5c, 0x4c, 0x00, 0x20 });
	poke(0x2000, { 0xa9, 0x11 });
	high_bus[0x12000] = 0xa9;
	high_bus[0x12001] = 0x22;
	for (int i = 0; i < 5; i++)
		step();
	const int64_t want[8] = { 0x10000, 0x10000, 0, 0, 0, 0, 0, 0 };
	for (int k = 0; k < 8; k++)
		EXPECT_EQ(reg(M4510_MEM0 + k), want[k]) << k;
	EXPECT_EQ(reg(M4510_MEM_LOW), 0x3100);
	EXPECT_EQ(reg(M4510_MEM_HIGH), 0);
	EXPECT_EQ(reg(M4510_PC), 0x2000);     // the JMP ran as part of the MAP step
	step();
	EXPECT_EQ(reg(M4510_A), 0x22);
	uint32_t address = 0x2000;
	cpu_translate_func translate = reinterpret_cast<cpu_translate_func>(cpunum_get_info_fct(0, CPUINFO_PTR_TRANSLATE));
	ASSERT_NE(translate, nullptr);
	EXPECT_TRUE(translate(ADDRESS_SPACE_PROGRAM, &address));
	EXPECT_EQ(address, 0x12000u);
	// set-info of M0 changes only the register
	m.set_reg(M4510_MEM_LOW, 0);
	EXPECT_EQ(reg(M4510_MEM0), 0x10000);
}

// MAP then EOM clears every block whatever the registers hold, and both run in one
// pass of the execute loop (a budget of one cycle), so no IRQ check falls between.
TEST_F(M4510, MapWithEomClearsAndRunsAsOneStep)
{
	for (int k = 1; k < 8; k++)
		m.set_reg(M4510_MEM0 + k, 0x1000 * k);
	code(0x0400, { 0x5c, 0xea, 0xea });
	m.set_reg(M4510_A, 0xff);
	m.set_reg(M4510_X, 0xff);
	m.set_reg(M4510_Y, 0xff);
	m.set_reg(M4510_Z, 0xff);
	EXPECT_EQ(step(), 5);
	for (int k = 0; k < 8; k++)
		EXPECT_EQ(reg(M4510_MEM0 + k), 0) << k;
	EXPECT_EQ(reg(M4510_MEM_LOW), 0);                 // M0 and M1 keep their values
	EXPECT_EQ(reg(M4510_PC), 0x0402);
}

// TXS with TYS behind sets the whole stack word in one pass of the loop; TXS before
// anything else ends there.
TEST_F(M4510, TxsTysRunAsOneStep)
{
	code(0x0400, { 0xa2, 0x80, 0xa0, 0x05, 0x9a, 0x2b, 0x9a, 0xea });
	m.set_reg(M4510_P, 0x16);   // 16-bit stack
	step();
	step();
	EXPECT_EQ(step(), 2);
	EXPECT_EQ(reg(M4510_PC), 0x0406);
	EXPECT_EQ(reg(M4510_S), 0x80);
	poke(0x0f00, { 0x0b });                           // TSY
	m.set_pc(0x0f00);
	step();
	EXPECT_EQ(reg(M4510_Y), 0x05);
	m.set_pc(0x0406);
	EXPECT_EQ(step(), 1);
	EXPECT_EQ(reg(M4510_PC), 0x0407);
}

// A memory full of MAP opcodes still ends a slice: the chain is an iteration that
// stops at the end of the budget and goes on in the next call.
TEST_F(M4510, LongMapChainEndsTheSlice)
{
	memset(m.ram() + 0x0400, 0x5c, 0x1000);
	m.set_pc(0x0400);
	const int ran = m.run_cycles(100);
	EXPECT_GE(ran, 100);
	EXPECT_LT(ran, 110);
	EXPECT_EQ(m.run_cycles(100), 100);
	EXPECT_EQ(reg(M4510_PC), 0x0400 + 50);
}

TEST_F(M4510, NmiOnEdgesAndIrqLatch)
{
	poke(0xfffa, { 0x00, 0x31 });
	poke(0xfffe, { 0x00, 0x30 });
	poke(0x3000, { 0xea });
	poke(0x3100, { 0xea });
	code(0x0400, { 0xea, 0xea });
	m.set_reg(M4510_P, 0x3e);                         // D set: interrupt entry clears it
	m.set_input_line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(reg(M4510_PC), 0x3100);
	EXPECT_EQ(m.ram()[0x01fd], 0x2e);                 // pushed with B clear
	EXPECT_EQ(reg(M4510_P) & (F_D | F_I), F_I);
	m.set_input_line(LINE_NMI, LINE_ASSERT);           // no edge: nothing
	EXPECT_EQ(reg(M4510_PC), 0x3100);
	// an IRQ found with I set is dropped
	m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);
	m.set_input_line(M6502_IRQ_LINE, LINE_CLEAR);
	step();
	EXPECT_EQ(reg(M4510_PC), 0x3101);
	// CLI with the line held takes it before the next instruction
	poke(0x3101, { 0x58, 0xea });
	m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);
	step();                                           // CLI
	step();                                           // IRQ entry and the NOP at 0x3000
	EXPECT_EQ(reg(M4510_PC), 0x3001);
}

TEST_F(M4510, PortPinsAndCallbacks)
{
	cpunum_set_info_fct(0, CPUINFO_PTR_M4510_PORTWRITE, reinterpret_cast<genf *>(port_output));
	port_writes = 0;
	// LDA #$2F; STA $00; LDA #$15; STA $01; LDA $01
	code(0x0400, { 0xa9, 0x2f, 0x85, 0x00, 0xa9, 0x15, 0x85, 0x01, 0xa5, 0x01 });
	for (int i = 0; i < 5; i++)
		step();
	EXPECT_EQ(reg(M4510_A), 0x05);                    // no input callback: inputs read 0
	EXPECT_EQ(port_writes, 2);
	EXPECT_EQ(port_pins_written, 0xd5);
	EXPECT_EQ(m.get_info(CPUINFO_INT_M4510_PORT), 0xd5);
	cpunum_set_info_fct(0, CPUINFO_PTR_M4510_PORTREAD, reinterpret_cast<genf *>(port_input));
	port_input_value = 0xc0;
	code(0x0500, { 0xa5, 0x01 });
	step();
	EXPECT_EQ(reg(M4510_A), 0xc5);
}

TEST_F(M4510, RegistersAndFlagsText)
{
	m.set_reg(M4510_P, 0x36);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "..RB.IZ.");
	m.set_reg(M4510_ZP, 0x1234);
	EXPECT_EQ(reg(M4510_B), 0x12);
	m.set_reg(M4510_B, 0x56);
	EXPECT_EQ(reg(M4510_ZP), 0x5634);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M4510_ZP), "ZP:5634");
	m.set_info(CPUINFO_INT_SP, 0x1280);
	EXPECT_EQ(reg(M4510_S), 0x80);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), "M4510");
	EXPECT_EQ(m.get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM), 20);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PAGE_SHIFT + ADDRESS_SPACE_PROGRAM), 13);
}

// ADC, SBC, CMP, NEG, ASW and ROW against the values worked out by hand.
TEST_F(M4510, ArithmeticCases)
{
	struct row { const char *name; std::vector<uint8_t> code; int a, p; int want_a, want_p; };
	const row rows[] =
	{
		{ "ADC decimal", { 0x69, 0x46 }, 0x58, 0x3d, 0x05, 0x7d },
		{ "ADC binary", { 0x69, 0x46 }, 0x58, 0x35, 0x9f, 0xf4 },
		{ "SBC decimal", { 0xe9, 0x01 }, 0x40, 0x3d, 0x39, 0x3d },
		{ "SBC decimal borrow", { 0xe9, 0x01 }, 0x00, 0x3d, 0x99, 0xbc },
		{ "CMP less", { 0xc9, 0x20 }, 0x10, 0x37, 0x10, 0xb4 },
		{ "NEG 80", { 0x42 }, 0x80, 0x75, 0x80, 0xf5 },
		{ "NEG 00", { 0x42 }, 0x00, 0xf4, 0x00, 0x76 },
		{ "BIT # sets N and V", { 0x89, 0xc0 }, 0x01, 0x34, 0x01, 0xf6 },
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(r.name);
		std::copy(r.code.begin(), r.code.end(), m.ram() + 0x0400);
		m.set_pc(0x0400);
		m.set_reg(M4510_A, r.a);
		m.set_reg(M4510_P, r.p);
		step();
		EXPECT_EQ(reg(M4510_A), r.want_a);
		EXPECT_EQ(reg(M4510_P), r.want_p);
	}
}

TEST_F(M4510, SaveStateRoundTrip)
{
	// LDA #$12; LDX #$34; LDY #$56; LDZ #$78; TAB; MAP; EOM
	code(0x0400, { 0xa9, 0x12, 0xa2, 0x34, 0xa0, 0x56, 0xa3, 0x78, 0x5b, 0x02, 0x5c, 0xea });
	for (int i = 0; i < 7; i++)
		step();
	m.set_reg(M4510_MEM0 + 3, 0x4400);
	std::vector<uint8_t> image = m.save_cpu_state();
	const int regs[] = { M4510_PC, M4510_S, M4510_P, M4510_A, M4510_X, M4510_Y, M4510_Z, M4510_B, M4510_MEM_LOW, M4510_MEM_HIGH, M4510_MEM0 + 3, M4510_MEM0 + 7 };
	std::vector<int64_t> before;
	for (int r : regs)
		before.push_back(reg(r));
	m.reset_cpu();
	for (int r : regs)
		m.set_reg(r, 0);
	m.load_cpu_state(image);
	for (size_t i = 0; i < before.size(); i++)
		EXPECT_EQ(reg(regs[i]), before[i]) << "register " << regs[i];
	EXPECT_EQ(reg(M4510_P) & F_T, 0);                 // CLE came back
}

class M4510Pair : public M4510
{
protected:
	M4510Pair() : M4510(false, 2) {}
};

TEST_F(M4510Pair, TwoCpusKeepTheirOwnMapsAndRegisters)
{
	// CPU 0: LDZ #$11; CPU 1: LDZ #$22, then MAP with X = $10 maps block 0
	m.ram(0)[0x0400] = 0xa3;
	m.ram(0)[0x0401] = 0x11;
	m.ram(1)[0x0400] = 0xa3;
	m.ram(1)[0x0401] = 0x22;
	m.set_pc(0x0400, 0);
	m.set_pc(0x0400, 1);
	m.run_cycles(1, 0);
	m.run_cycles(1, 1);
	m.set_reg(M4510_MEM0, 0x5000, 1);
	EXPECT_EQ(m.reg(M4510_Z, 0), 0x11);
	EXPECT_EQ(m.reg(M4510_Z, 1), 0x22);
	EXPECT_EQ(m.reg(M4510_MEM0, 0), 0);
	EXPECT_EQ(m.reg(M4510_MEM0, 1), 0x5000);
}

// Offsets beyond the 20-bit bus (a crafted state, or the largest MAP offset plus a
// high address) still fetch from inside the space.
TEST_F(M4510, OversizedOffsetsFetchInsideTheSpace)
{
	for (uint32_t offset : { 0xfff00u, 0xffffffffu, 0x80000000u })
	{
		SCOPED_TRACE(offset);
		m.set_reg(M4510_MEM0 + 7, offset);
		code(0xfff0, { 0xea });
		m.set_pc(0xfff0);
		EXPECT_GE(step(), 1);
	}
}

namespace {
int irq_acks;
int count_ack(int line) { irq_acks += line == 0 ? 1 : 100; return 0; }
}   // namespace

// PLP and RTI that clear I with the line held take the IRQ before the next
// instruction; the IRQ entry (and only it) calls the acknowledge callback.
TEST_F(M4510, IrqAfterPlpAndRtiWithAcknowledge)
{
	cpu_set_irq_callback(0, count_ack);
	irq_acks = 0;
	poke(0xfffa, { 0x00, 0x31 });
	poke(0xfffe, { 0x00, 0x30 });
	poke(0x3000, { 0xea });
	poke(0x3100, { 0xea });
	m.set_input_line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(irq_acks, 0);
	struct row { const char *name; std::vector<uint8_t> stack; uint8_t op; };
	const row rows[] =
	{
		{ "PLP", { 0x20 }, 0x28 },
		{ "RTI", { 0x20, 0x00, 0x05 }, 0x40 },
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(r.name);
		irq_acks = 0;
		m.set_input_line(M6502_IRQ_LINE, LINE_CLEAR);
		m.set_reg(M4510_P, 0x36);
		m.set_reg(M4510_S, 0xfc);
		for (size_t i = 0; i < r.stack.size(); i++)
			m.ram()[0x01fd + i] = r.stack[i];
		poke(0x0500, { 0xea });
		code(0x0400, { r.op, 0xea });
		m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);
		step();                                       // I set: the latched request is dropped
		EXPECT_EQ(reg(M4510_P) & F_I, 0);
		EXPECT_EQ(irq_acks, 0);
		step();                                       // the IRQ entry, then the NOP at 0x3000
		EXPECT_EQ(reg(M4510_PC), 0x3001);
		EXPECT_EQ(irq_acks, 1);
	}
}

// The indirect jumps take the pointer's second byte from the next address, which
// after 0xFFFF is bus address 0x10000.
TEST_F(M4510WholeBus, IndirectJumpPointerDoesNotWrap)
{
	poke(0xffff, { 0x34 });
	poke(0x0000, { 0x99 });
	high_bus[0x10000] = 0x12;
	code(0x0400, { 0x6c, 0xff, 0xff });            // JMP ($FFFF)
	EXPECT_EQ(step(), 5);
	EXPECT_EQ(reg(M4510_PC), 0x1234);
	m.set_reg(M4510_X, 0x0f);
	code(0x0400, { 0x23, 0xf0, 0xff });            // JSR ($FFF0,X)
	EXPECT_EQ(step(), 7);
	EXPECT_EQ(reg(M4510_PC), 0x1234);
}
