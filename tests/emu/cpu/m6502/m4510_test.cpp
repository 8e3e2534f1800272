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

int acks;
int count_ack(int) { acks++; return 0; }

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
				EXPECT_EQ(cycles, stepped + int(accesses) + (op == 0x5c ? 3 : 0));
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
