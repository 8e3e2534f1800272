// The 6509: the functional test in bank 15, bank registers, the PC's bank, cycles of
// the modes that differ from the 6502 and the 20-bit addresses given to the hooks.
#include <string>
#include <vector>

#include "assembler.h"
#include "m6502test.h"

using namespace m6502test;

namespace {

std::vector<offs_t> hook_reads;
uint8_t record_read(offs_t address)
{
	hook_reads.push_back(address);
	return 0x42;
}

}   // namespace

class M6509 : public ::testing::Test
{
protected:
	M6509() : m(CPU_M6509)
	{
		cpuintrf_set_type_info(CPU_M6509, m6509_get_info);
		m.mirror_ram(0xf0000);
		m.start();
	}
	flat_machine m;
	int step() { return m.run_cycles(1); }
	void code(uint16_t address, std::initializer_list<uint8_t> bytes)
	{
		for (uint8_t b : bytes)
			m.ram()[address++] = b;
		m.set_pc(uint16_t(address - bytes.size()));
	}
};

TEST_F(M6509, FunctionalTestInBank15)
{
	const std::string path = std::string(KIVO_TESTDATA_DIR) + "/6502/6502_functional_test.bin";
	ASSERT_TRUE(m.load_file(path.c_str(), 0x0000)) << path;
	EXPECT_EQ(m.reg(M6509_M0), 15);
	m.set_pc(0x0400);
	auto trapped = [](flat_machine &mm) {
		uint16_t pc = uint16_t(mm.reg(M6502_PC));
		const uint8_t *ram = mm.ram();
		return ram[pc] == 0x4c && ram[uint16_t(pc + 1)] == (pc & 0xff) && ram[uint16_t(pc + 2)] == (pc >> 8);
	};
	m.run_until(trapped, int64_t(200) * 1000 * 1000, 100000);
	EXPECT_EQ(m.reg(M6502_PC), 0x3469);
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_PC), 0xf3469);
}

TEST_F(M6509, BankRegisterWriteMovesFetches)
{
	// LDA #$35; STA $00; LDA $00
	code(0x0200, { 0xa9, 0x35, 0x85, 0x00, 0xa5, 0x00 });
	step();
	step();
	EXPECT_EQ(m.reg(M6509_M0), 5);
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_PC), 0x50204);
	step();
	EXPECT_EQ(m.reg(M6502_A), 0x05);
	// the indirect bank keeps its 4 bits and nothing else changes
	code(0x0300, { 0xa9, 0xf2, 0x85, 0x01, 0xa5, 0x01 });
	step();
	step();
	step();
	EXPECT_EQ(m.reg(M6509_M1), 2);
	EXPECT_EQ(m.reg(M6509_M0), 5);
	EXPECT_EQ(m.reg(M6502_A), 0x02);
}

TEST_F(M6509, SetInfoM0MasksAndMovesPcBank)
{
	m.set_pc(0x1234);
	m.set_reg(M6509_M0, 0x13);
	EXPECT_EQ(m.reg(M6509_M0), 3);
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_PC), 0x31234);
	EXPECT_EQ(m.reg(M6502_PC), 0x1234);
}

// Cycles of the modes where the 6509 drops the 6502's idle reads.
TEST_F(M6509, CyclesOfTheShortenedModes)
{
	struct row { std::vector<uint8_t> bytes; int cycles; const char *what; };
	const row rows[] = {
		{ { 0xb5, 0x10 }, 3, "LDA zp,X" },
		{ { 0xf6, 0x10 }, 5, "INC zp,X" },
		{ { 0xa1, 0x10 }, 5, "LDA (zp,X)" },
		{ { 0xe3, 0x10 }, 7, "ISB (zp,X)" },
		{ { 0x20, 0x00, 0x30 }, 5, "JSR abs" },
		{ { 0xb1, 0x80 }, 5, "LDA (zp),Y no crossing" },
		{ { 0x91, 0x80 }, 5, "STA (zp),Y no crossing" },
		{ { 0x11, 0x80 }, 5, "ORA (zp),Y no crossing" },
		{ { 0x13, 0x80 }, 8, "SLO (zp),Y" },
		{ { 0x4c, 0x00, 0x30 }, 3, "JMP abs" },
		{ { 0x02 }, 1, "KIL" },
	};
	for (const row &r : rows)
	{
		m.ram()[0x80] = 0x10;
		m.ram()[0x81] = 0x12;
		m.set_reg(M6502_Y, 0x20);
		m.set_reg(M6502_X, 0);
		m.ram()[0x3000] = 0xea;
		uint16_t at = 0x0400;
		for (uint8_t b : r.bytes)
			m.ram()[at++] = b;
		m.set_pc(0x0400);
		EXPECT_EQ(step(), r.cycles) << r.what;
	}
	// crossing a page adds one cycle to LDA and STA (zp),Y
	m.ram()[0x80] = 0xf0;
	for (uint8_t op : { 0xb1, 0x91 })
	{
		m.ram()[0x0400] = op;
		m.ram()[0x0401] = 0x80;
		m.set_pc(0x0400);
		EXPECT_EQ(step(), 6) << std::hex << int(op);
	}
}

TEST_F(M6509, BranchCycles)
{
	// taken across a page: 4; taken within: 3; not taken: 2
	m.set_reg(M6502_P, 0x24);   // Z clear
	code(0x12ef, { 0xd0, 0x20 });
	EXPECT_EQ(step(), 4);
	EXPECT_EQ(m.reg(M6502_PC), 0x1311);
	code(0x1233, { 0xd0, 0x10 });
	EXPECT_EQ(step(), 3);
	EXPECT_EQ(m.reg(M6502_PC), 0x1245);
	code(0x1233, { 0xf0, 0x10 });
	EXPECT_EQ(step(), 2);
	EXPECT_EQ(m.reg(M6502_PC), 0x1235);
}

// (zp,X) data and the other (zp),Y reads reach the hook with the execution bank.
TEST_F(M6509, IndirectHookSeesTheExecutionBank)
{
	cpunum_set_info_fct(0, CPUINFO_PTR_M6502_READINDEXED_CALLBACK, reinterpret_cast<genf *>(record_read));
	hook_reads.clear();
	m.set_reg(M6509_M0, 3);
	m.set_reg(M6502_X, 5);
	m.set_reg(M6502_Y, 0x20);
	m.ram()[0xfa + 5] = 0x34;   // pointer at 0xff, high byte from 0x00: the bank register
	m.ram()[0x10] = 0x10;
	m.ram()[0x11] = 0x12;
	code(0x0400, { 0xa1, 0xfa, 0x11, 0x10 });
	step();
	step();
	ASSERT_EQ(hook_reads.size(), 2u);
	EXPECT_EQ(hook_reads[0], 0x30334u);   // high byte: bank register 0 reads 3
	EXPECT_EQ(hook_reads[1], 0x31230u);
	EXPECT_EQ(m.reg(M6502_A), 0x42);
}

// Undocumented opcodes as ca65 emits them for "6502X", run in bank 15.
TEST_F(M6509, AssembledUndocumentedOpcodes)
{
	const char *source =
		"  .setcpu \"6502X\"\n"
		"  lda #$c3\n  ldx #$5a\n  sax $20\n"          // $20 = $42
		"  lax $20\n  stx $21\n"                         // $21 = $42
		"  lda #$ff\n  ldx #$0f\n  sec\n  axs #$05\n  stx $22\n"   // $22 = $0a
		"  lda #$10\n  sta $23\n  lda #$0f\n  dcp $23\n  php\n  pla\n  sta $24\n"  // $23 = $0f, Z and C set
		"  lda #$7f\n  anc #$81\n  sta $25\n"            // $25 = $01
		"done:\n  jmp done\n";
	std::string messages;
	std::vector<uint8_t> binary = assemble_6502("6502X", source, 0x0400, &messages);
	ASSERT_FALSE(binary.empty()) << messages;
	m.load(0x0400, binary.data(), binary.size());
	m.set_pc(0x0400);
	m.set_reg(M6502_P, 0x34);
	auto looping = [](flat_machine &mm) {
		uint16_t pc = uint16_t(mm.reg(M6502_PC));
		const uint8_t *ram = mm.ram();
		return ram[pc] == 0x4c && ram[uint16_t(pc + 1)] == (pc & 0xff) && ram[uint16_t(pc + 2)] == (pc >> 8);
	};
	m.run_until(looping, 100000, 1000);
	ASSERT_TRUE(looping(m));
	EXPECT_EQ(m.ram()[0x20], 0x42);
	EXPECT_EQ(m.ram()[0x21], 0x42);
	EXPECT_EQ(m.ram()[0x22], 0x0a);
	EXPECT_EQ(m.ram()[0x23], 0x0f);
	EXPECT_EQ(m.ram()[0x24] & 0x03, 0x03);
	EXPECT_EQ(m.ram()[0x25], 0x01);
}

// The context carries the banks: a save and restore brings both back.
TEST_F(M6509, ContextCarriesTheBanks)
{
	m.set_reg(M6509_M0, 4);
	m.set_reg(M6509_M1, 9);
	std::vector<uint8_t> saved(size_t(cpunum_get_info_int(0, CPUINFO_INT_CONTEXT_SIZE)));
	cpuintrf_push_context(0);
	m6502_get_context(saved.data());
	cpuintrf_pop_context();
	m.set_reg(M6509_M0, 1);
	m.set_reg(M6509_M1, 1);
	cpuintrf_push_context(0);
	cpu_info_value v;
	m6509_get_info(CPUINFO_PTR_SET_CONTEXT, &v);
	reinterpret_cast<void (*)(void *)>(v.f)(saved.data());
	cpuintrf_pop_context();
	EXPECT_EQ(m.reg(M6509_M0), 4);
	EXPECT_EQ(m.reg(M6509_M1), 9);
}

// CLI with IRQ asserted: the IRQ enters before the next fetch; SO on line 3 sets V.
TEST_F(M6509, IrqAfterCliAndSetOverflowLine)
{
	m.ram()[0xfffe] = 0x00;
	m.ram()[0xffff] = 0x30;
	m.ram()[0x3000] = 0xea;
	m.set_reg(M6502_P, 0x24);   // I set
	code(0x0400, { 0x58, 0xea });
	m.set_input_line(0, 1);
	step();                      // CLI, the IRQ is re-armed
	step();                      // the IRQ entry, then NOP at the handler
	EXPECT_EQ(m.reg(M6502_PC), 0x3001);
	EXPECT_EQ(m.ram()[0x01ff], 0x04);
	EXPECT_EQ(m.ram()[0x01fe], 0x01);
	m.set_input_line(0, 0);

	m.set_reg(M6502_P, 0x24);
	m.set_input_line(M6509_SET_OVERFLOW, 1);
	EXPECT_EQ(m.reg(M6502_P) & 0x40, 0);
	m.set_input_line(M6509_SET_OVERFLOW, 0);
	EXPECT_EQ(m.reg(M6502_P) & 0x40, 0x40);
}

namespace {

// A bus of 1 MiB: RAM in bank 0, the other fifteen banks in handlers that record every
// access with its 20-bit address.
std::vector<uint8_t> banks;
std::vector<std::pair<char, offs_t>> bank_trace;
uint8_t banks_read(offs_t offset)
{
	bank_trace.push_back({ 'R', offset + 0x10000 });
	return banks[(offset + 0x10000) & 0xfffff];
}
void banks_write(offs_t offset, uint8_t data)
{
	bank_trace.push_back({ 'W', offset + 0x10000 });
	banks[(offset + 0x10000) & 0xfffff] = data;
}
// Bank 0 above the bank registers (handler offsets count from 0x00002).
flat_machine *bank0_machine;
uint8_t bank0_read(offs_t offset)
{
	bank_trace.push_back({ 'R', offset + 2 });
	return bank0_machine->ram()[(offset + 2) & 0xffff];
}
void bank0_write(offs_t offset, uint8_t data)
{
	bank_trace.push_back({ 'W', offset + 2 });
	bank0_machine->ram()[(offset + 2) & 0xffff] = data;
}

}   // namespace

class M6509WholeBus : public ::testing::Test
{
protected:
	M6509WholeBus() : m(CPU_M6509)
	{
		cpuintrf_set_type_info(CPU_M6509, m6509_get_info);
		m.start();
		banks.assign(0x100000, 0);
		bank0_machine = &m;
		memory_install_read8_handler(0, ADDRESS_SPACE_PROGRAM, 0x10000, 0xfffff, 0, 0, banks_read, "banks_read");
		memory_install_write8_handler(0, ADDRESS_SPACE_PROGRAM, 0x10000, 0xfffff, 0, 0, banks_write, "banks_write");
	}
	// Code in bank `bank` at pc; E and I set; the trace then holds every access of one
	// instruction, its fetches included.
	int run_one(int bank, uint16_t pc, std::initializer_list<uint8_t> bytes, int indirect)
	{
		uint32_t at = uint32_t(bank) << 16 | pc;
		for (uint8_t b : bytes)
			banks[at++] = b;
		m.set_reg(M6509_M0, bank);
		m.set_reg(M6509_M1, indirect);
		m.set_pc(pc);
		// bank 0 through handlers too, so its dummy reads show
		memory_install_read8_handler(0, ADDRESS_SPACE_PROGRAM, 0x00002, 0x0ffff, 0, 0, bank0_read, "bank0_read");
		memory_install_write8_handler(0, ADDRESS_SPACE_PROGRAM, 0x00002, 0x0ffff, 0, 0, bank0_write, "bank0_write");
		m.run_cycles(1);             // selects the window; then the real run
		bank_trace.clear();
		m.set_pc(pc);
		return m.run_cycles(1);
	}
	std::string trace_text()
	{
		std::string text;
		char item[16];
		for (const auto &t : bank_trace)
		{
			snprintf(item, sizeof(item), "%c%05X ", t.first, unsigned(t.second));
			text += item;
		}
		return text;
	}
	flat_machine m;
};

TEST_F(M6509WholeBus, LdaIndirectYReadsTheIndirectBank)
{
	banks[0x30080] = 0xf0;
	banks[0x30081] = 0x12;
	m.set_reg(M6502_Y, 0x20);
	EXPECT_EQ(run_one(3, 0x0400, { 0xb1, 0x80 }, 5), 6);
	EXPECT_EQ(trace_text(), "R30400 R30401 R30080 R30081 R51310 ");
	banks[0x30080] = 0x10;
	EXPECT_EQ(run_one(3, 0x0400, { 0xb1, 0x80 }, 5), 5);
	EXPECT_EQ(trace_text(), "R30400 R30401 R30080 R30081 R51230 ");
}

TEST_F(M6509WholeBus, IndexedDummyReadInBankZero)
{
	m.set_reg(M6502_X, 0x20);
	EXPECT_EQ(run_one(3, 0x0400, { 0x1d, 0xf0, 0x12 }, 5), 5);    // ORA $12F0,X
	EXPECT_EQ(trace_text(), "R30400 R30401 R30402 R01210 R31310 ");
	EXPECT_EQ(run_one(3, 0x0400, { 0x9d, 0x10, 0x12 }, 5), 5);    // STA $1210,X: the dummy read always
	EXPECT_EQ(trace_text(), "R30400 R30401 R30402 R01230 W31230 ");
}

TEST_F(M6509WholeBus, ShyStoresYAndHighBytePlusOne)
{
	m.set_reg(M6502_X, 0x20);
	m.set_reg(M6502_Y, 0xff);
	run_one(3, 0x0400, { 0x9c, 0xf0, 0x12 }, 5);                  // SHY $12F0,X
	EXPECT_EQ(banks[0x31310], 0x14);
}

TEST_F(M6509WholeBus, KilLogsItsBankedAddressAndHolds)
{
	banks[0xf1233] = 0x02;
	m.set_reg(M6509_M0, 15);
	m.set_pc(0x1233);
	m.log.clear();
	EXPECT_EQ(m.run_cycles(5), 5);
	EXPECT_EQ(m.reg(M6502_PC), 0x1233);
	size_t lines = 0;
	for (size_t pos = 0; (pos = m.log.find("M6509 KILL opcode f1233: 02\n", pos)) != std::string::npos; pos++)
		lines++;
	EXPECT_EQ(lines, 5u);
	// an NMI leaves it, the KIL address pushed as return address in bank 15's stack
	banks[0xffffa] = 0x00;
	banks[0xffffb] = 0x20;
	m.set_reg(M6502_S, 0xff);
	m.set_input_line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(m.reg(M6502_PC), 0x2000);
	EXPECT_EQ(banks[0xf01ff], 0x12);
	EXPECT_EQ(banks[0xf01fe], 0x33);
}

// A save state brings back the registers and both banks.
TEST_F(M6509, SaveStateRoundTrip)
{
	m.set_reg(M6509_M0, 4);
	m.set_reg(M6509_M1, 9);
	m.set_pc(0x1234);
	m.set_reg(M6502_A, 0x5a);
	m.set_reg(M6502_S, 0x80);
	std::vector<uint8_t> image = m.save_cpu_state();
	m.set_reg(M6509_M0, 1);
	m.set_reg(M6509_M1, 2);
	m.set_pc(0x4321);
	m.set_reg(M6502_A, 0);
	m.set_reg(M6502_S, 0);
	m.load_cpu_state(image);
	EXPECT_EQ(m.reg(M6509_M0), 4);
	EXPECT_EQ(m.reg(M6509_M1), 9);
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_PC), 0x41234);
	EXPECT_EQ(m.reg(M6502_A), 0x5a);
	EXPECT_EQ(m.reg(M6502_S), 0x80);
}
