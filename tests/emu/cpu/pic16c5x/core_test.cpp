// The PIC16C5x frame and instructions with hand-encoded words: info answers, the flags
// text, file-register folding, the instruction cases, illegal words, the T0 pin, save
// states and two chips of different models in one machine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cpu/pic16c5x/pic16c5x.h"
#include "cpuintrf.h"
#include "memory.h"
#include "picmachine.h"
#include "statefile.h"
#include "tempdir.h"

namespace {

// Instruction words.
constexpr uint16_t fd(uint16_t base, int f, int d) { return uint16_t(base | (d << 5) | f); }
constexpr uint16_t fb(uint16_t base, int f, int b) { return uint16_t(base | (b << 5) | f); }
constexpr uint16_t ADDWF = 0x1c0, SUBWF = 0x080, DECFSZ = 0x2c0, INCFSZ = 0x3c0, MOVF = 0x200, RRF = 0x300, RLF = 0x340;
constexpr uint16_t SWAPF = 0x380, COMF = 0x240, BSF = 0x500, BCF = 0x400, BTFSC = 0x600, BTFSS = 0x700;
constexpr uint16_t MOVWF(int f) { return uint16_t(0x020 | f); }
constexpr uint16_t IORLW(int k) { return uint16_t(0xd00 | k); }
constexpr uint16_t CALL(int k) { return uint16_t(0x900 | k); }
constexpr uint16_t RETLW(int k) { return uint16_t(0x800 | k); }
constexpr uint16_t GOTO(int k) { return uint16_t(0xa00 | k); }
constexpr uint16_t TRIS6 = 0x006, CLRW = 0x040;

std::vector<uint16_t> at(uint32_t address, std::vector<uint16_t> words)
{
	std::vector<uint16_t> out(address, 0x000);
	out.insert(out.end(), words.begin(), words.end());
	return out;
}

class PicCore : public ::testing::Test
{
protected:
	std::unique_ptr<pic_machine> pic;
	void make(std::vector<int> types, const std::vector<std::vector<uint16_t>> &programs, int config = 0xff8)
	{
		pic = std::make_unique<pic_machine>(types);
		for (size_t i = 0; i < programs.size(); i++)
			pic->load(programs[i], int(i));
		pic16c5x_set_config(config);
		pic->start();
	}
	std::string text(uint32_t selector, int cpu = 0) { return cpunum_get_info_string(cpu, selector); }
};

} // namespace

TEST_F(PicCore, ModelsAnswerTheirOwnInfo)
{
	make({ CPU_PIC16C54, CPU_PIC16C55, CPU_PIC16C56, CPU_PIC16C57, CPU_PIC16C58 }, {});
	const char *names[] = { "PIC16C54", "PIC16C55", "PIC16C56", "PIC16C57", "PIC16C58" };
	const int program_bits[] = { 9, 9, 10, 11, 11 }, data_bits[] = { 5, 5, 5, 7, 7 }, vectors[] = { 0x1ff, 0x1ff, 0x3ff, 0x7ff, 0x7ff };
	for (int cpu = 0; cpu < 5; cpu++)
	{
		SCOPED_TRACE(names[cpu]);
		EXPECT_EQ(text(CPUINFO_STR_NAME, cpu), names[cpu]);
		EXPECT_EQ(text(CPUINFO_STR_CORE_FAMILY, cpu), "Microchip");
		EXPECT_EQ(cpunum_get_info_int(cpu, CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM), program_bits[cpu]);
		EXPECT_EQ(cpunum_get_info_int(cpu, CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA), data_bits[cpu]);
		EXPECT_EQ(cpunum_get_info_int(cpu, CPUINFO_INT_CLOCK_DIVIDER), 4);
		EXPECT_EQ(cpunum_get_info_int(cpu, CPUINFO_INT_MAX_CYCLES), 10);
		EXPECT_EQ(pic->reg(PIC16C5x_PC, cpu), vectors[cpu]);
		EXPECT_EQ(text(CPUINFO_STR_FLAGS, cpu), "0.P.bB CNW080");
		EXPECT_EQ(text(CPUINFO_STR_REGISTER + PIC16C5x_PSCL, cpu), "PSCL:W00");
		EXPECT_EQ(text(CPUINFO_STR_REGISTER + PIC16C5x_TRSB, cpu), "TRSB:FF");
	}
	pic->set_reg(PIC16C5x_OPT, 0x02);
	pic->set_reg(PIC16C5x_STR, 0x27);
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "1ODZcC TPT008");
	pic->set_reg(PIC16C5x_PRTA, 0xfa);
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + PIC16C5x_PRTA), "PRTA:A");
	EXPECT_EQ(pic->reg(PIC16C5x_PRTA), 0xfa);
}

// FSR set to 3 through set-info reads back with the unimplemented bits set.
TEST_F(PicCore, FsrReadsItsUnimplementedBitsAsOnes)
{
	make({ CPU_PIC16C54, CPU_PIC16C57 }, { at(0, { fd(MOVF, 4, 0) }), at(0, { fd(MOVF, 4, 0) }) });
	for (int cpu = 0; cpu < 2; cpu++)
	{
		pic->set_reg(PIC16C5x_PC, 0, cpu);
		pic->set_reg(PIC16C5x_FSR, 0x03, cpu);
		pic->step(cpu);
		EXPECT_EQ(pic->reg(PIC16C5x_W, cpu), cpu == 0 ? 0xe3 : 0x83);
		EXPECT_EQ(pic->reg(PIC16C5x_FSR, cpu), 0x03);
	}
}

struct instruction_case
{
	const char *name;
	std::vector<uint16_t> words;   // at 0x000
	uint8_t w, status, file10;     // before; file10 is data address 0x10
	uint8_t w_out, flags_out, file10_out;   // flags: STATUS bits 2-0
	int cycles;
	uint16_t pc_out;
};

TEST_F(PicCore, InstructionCases)
{
	const instruction_case cases[] = {
		{ "ADDWF to zero", { fd(ADDWF, 0x10, 1) }, 0x08, 0x18, 0xf8, 0x08, 0x07, 0x00, 1, 1 },
		{ "ADDWF no carry", { fd(ADDWF, 0x10, 1) }, 0x01, 0x18, 0x10, 0x01, 0x00, 0x11, 1, 1 },
		{ "SUBWF borrow", { fd(SUBWF, 0x10, 1) }, 0x01, 0x18, 0x00, 0x01, 0x00, 0xff, 1, 1 },
		{ "SUBWF zero", { fd(SUBWF, 0x10, 1) }, 0x00, 0x18, 0x00, 0x00, 0x07, 0x00, 1, 1 },
		{ "SUBWF into W", { fd(SUBWF, 0x10, 0) }, 0x10, 0x18, 0x30, 0x20, 0x03, 0x30, 1, 1 },
		{ "IORLW", { IORLW(0x25) }, 0x40, 0x1c, 0x00, 0x65, 0x00, 0x00, 1, 1 },
		{ "CLRW", { CLRW }, 0x40, 0x18, 0x00, 0x00, 0x04, 0x00, 1, 1 },
		{ "COMF", { fd(COMF, 0x10, 0) }, 0x00, 0x18, 0xff, 0x00, 0x04, 0xff, 1, 1 },
		{ "BSF STATUS C writes only bits 7-5", { fb(BSF, 3, 0) }, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 1, 1 },
		{ "BCF", { fb(BCF, 0x10, 7) }, 0x00, 0x18, 0xff, 0x00, 0x00, 0x7f, 1, 1 },
		{ "MOVWF STATUS", { MOVWF(3) }, 0xff, 0x18, 0x00, 0xff, 0x00, 0x00, 1, 1 },
		{ "DECFSZ skips", { fd(DECFSZ, 0x10, 1) }, 0x00, 0x18, 0x01, 0x00, 0x00, 0x00, 2, 2 },
		{ "DECFSZ wraps", { fd(DECFSZ, 0x10, 1) }, 0x00, 0x18, 0x00, 0x00, 0x00, 0xff, 1, 1 },
		{ "INCFSZ skips", { fd(INCFSZ, 0x10, 0) }, 0x00, 0x18, 0xff, 0x00, 0x00, 0xff, 2, 2 },
		{ "BTFSC skips", { fb(BTFSC, 0x10, 3) }, 0x00, 0x18, 0xf7, 0x00, 0x00, 0xf7, 2, 2 },
		{ "BTFSS stays", { fb(BTFSS, 0x10, 3) }, 0x00, 0x18, 0xf7, 0x00, 0x00, 0xf7, 1, 1 },
		{ "RRF through C", { fd(RRF, 0x10, 1) }, 0x00, 0x19, 0x02, 0x00, 0x00, 0x81, 1, 1 },
		{ "RLF out to C", { fd(RLF, 0x10, 1) }, 0x00, 0x18, 0x81, 0x00, 0x01, 0x02, 1, 1 },
		{ "SWAPF", { fd(SWAPF, 0x10, 0) }, 0x00, 0x18, 0x3c, 0xc3, 0x00, 0x3c, 1, 1 },
		{ "GOTO", { GOTO(0x123) }, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 2, 0x123 },
		{ "GOTO page bits", { GOTO(0x180) }, 0x00, 0x78, 0x00, 0x00, 0x00, 0x00, 2, 0x780 },
		{ "CALL page bits", { CALL(0x80) }, 0x00, 0x38, 0x00, 0x00, 0x00, 0x00, 2, 0x280 },
		{ "PCL write jumps", { MOVWF(2) }, 0x34, 0x38, 0x00, 0x34, 0x00, 0x00, 1, 0x234 },
	};
	make({ CPU_PIC16C57 }, {});
	uint16_t *rom = pic->rom();
	for (const instruction_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		for (size_t i = 0; i < c.words.size(); i++)
			rom[i] = c.words[i];
		pic->set_reg(PIC16C5x_PC, 0);
		pic->set_reg(PIC16C5x_W, c.w);
		pic->set_reg(PIC16C5x_STR, c.status);
		pic->set_reg(PIC16C5x_FSR, 0);
		cpuintrf_push_context(0);
		data_write_byte_8(0x10, c.file10);
		cpuintrf_pop_context();
		EXPECT_EQ(pic->step(), c.cycles);
		EXPECT_EQ(pic->reg(PIC16C5x_W), c.w_out);
		EXPECT_EQ(pic->reg(PIC16C5x_STR) & 0x07, c.flags_out);
		EXPECT_EQ(pic->data_byte(0x10), c.file10_out);
		EXPECT_EQ(pic->reg(PIC16C5x_PC), c.pc_out);
	}
	EXPECT_EQ(pic->reg(PIC16C5x_STR) & 0xe0, 0x20) << "the last write to STATUS set only the page bits";
}

// CALL pushes the next address over the older entry; RETLW pops it, keeping the bottom.
TEST_F(PicCore, CallAndRetlwUseTheTwoLevelStack)
{
	make({ CPU_PIC16C55 }, { at(0xff, { CALL(0x40) }) });
	uint16_t *rom = pic->rom();
	rom[0x40] = RETLW(0x5a);
	pic->set_reg(PIC16C5x_PC, 0xff);
	pic->set_reg(PIC16C5x_STK0, 0x111);
	pic->set_reg(PIC16C5x_STK1, 0x122);
	pic->step();
	EXPECT_EQ(pic->reg(PIC16C5x_STK1), 0x100);
	EXPECT_EQ(pic->reg(PIC16C5x_STK0), 0x122);
	EXPECT_EQ(pic->reg(PIC16C5x_PC), 0x040);
	pic->step();
	EXPECT_EQ(pic->reg(PIC16C5x_PC), 0x100);
	EXPECT_EQ(pic->reg(PIC16C5x_W), 0x5a);
	EXPECT_EQ(pic->reg(PIC16C5x_STK1), 0x122);
	EXPECT_EQ(pic->reg(PIC16C5x_STK0), 0x122);
}

// Indirect access: FSR & mask 0 reads 0 and writes nothing; an indirect write to 2
// changes the PCL slot only.
TEST_F(PicCore, IndirectAccessEdges)
{
	make({ CPU_PIC16C55 }, { at(0, { fd(MOVF, 0, 0), MOVWF(0), MOVWF(0) }) });
	pic->set_reg(PIC16C5x_PC, 0);
	pic->set_reg(PIC16C5x_FSR, 0x00);
	pic->set_reg(PIC16C5x_W, 0x77);
	pic->step();
	EXPECT_EQ(pic->reg(PIC16C5x_W), 0x00);
	EXPECT_EQ(pic->reg(PIC16C5x_STR) & 0x04, 0x04);
	pic->set_reg(PIC16C5x_W, 0x55);
	pic->step();
	EXPECT_EQ(pic->data_byte(0x00), 0x00);
	pic->set_reg(PIC16C5x_FSR, 0x02);
	pic->step();
	EXPECT_EQ(pic->reg(PIC16C5x_PC), 3) << "no jump";
	EXPECT_TRUE(pic->writes.empty());
}

// Ports: input pins come from the port, outputs from the latch; TRIS re-drives the port
// only when the direction changes; RRF reads its port twice; the PIC16C54's port C is a
// RAM byte.
TEST_F(PicCore, PortsAndTris)
{
	make({ CPU_PIC16C55, CPU_PIC16C54 },
	     { at(0, { TRIS6, TRIS6, fd(MOVF, 6, 0), fd(RRF, 6, 0), MOVWF(7), fd(MOVF, 7, 0) }), at(0, { MOVWF(7), fd(MOVF, 7, 0), 0x007 }) });
	pic->set_reg(PIC16C5x_PC, 0);
	pic->set_reg(PIC16C5x_PRTB, 0xa5);
	pic->set_reg(PIC16C5x_W, 0x0f);
	pic->step();
	ASSERT_EQ(pic->writes.size(), 1u);
	EXPECT_EQ(pic->writes[0].data, 0xa0) << "outputs of the latch only";
	pic->step();
	EXPECT_EQ(pic->writes.size(), 1u) << "TRIS with the same value";
	pic->inputs[1] = 0x3c;
	pic->step();
	EXPECT_EQ(pic->reg(PIC16C5x_W), 0xac) << "low pins from the port, high from the latch";
	pic->port_reads = 0;
	pic->step();
	EXPECT_EQ(pic->port_reads, 2);
	pic->set_reg(PIC16C5x_W, 0x99);
	pic->step();
	pic->inputs[2] = 0x11;
	pic->step();
	EXPECT_EQ(pic->reg(PIC16C5x_W), 0x11) << "port C reads its pins (all inputs)";
	ASSERT_EQ(pic->writes.size(), 2u);
	EXPECT_EQ(pic->writes[1].port, 2u);
	EXPECT_EQ(pic->writes[1].data, 0x00);

	// the PIC16C54: a RAM byte, no port access; TRIS 7 still writes port 2
	pic->set_reg(PIC16C5x_PC, 0, 1);
	pic->set_reg(PIC16C5x_W, 0x5c, 1);
	pic->step(1);
	pic->set_reg(PIC16C5x_W, 0, 1);
	pic->port_reads = 0;
	pic->step(1);
	EXPECT_EQ(pic->reg(PIC16C5x_W, 1), 0x5c);
	EXPECT_EQ(pic->port_reads, 0);
	EXPECT_EQ(pic->writes.size(), 2u);
	pic->step(1);
	ASSERT_EQ(pic->writes.size(), 3u);
	EXPECT_EQ(pic->writes[2].port, 2u);
	EXPECT_EQ(pic->writes[2].cpu, 1);
}

// TMR0 on the T0 pin: T0SE clear counts rising edges, set falling ones; the write hold
// does not apply.
TEST_F(PicCore, Tmr0CountsT0Edges)
{
	make({ CPU_PIC16C55 }, { std::vector<uint16_t>(0x200, 0x000) });
	const uint8_t pin[] = { 0, 1, 1, 0, 1, 0 };
	for (int falling = 0; falling < 2; falling++)
	{
		pic->set_reg(PIC16C5x_OPT, falling ? 0x38 : 0x28);
		pic->set_reg(PIC16C5x_TMR0, 0);
		pic->t0 = 0;
		pic->step();
		for (uint8_t level : pin)
		{
			pic->t0 = level;
			pic->step();
		}
		EXPECT_EQ(pic->reg(PIC16C5x_TMR0), 2) << (falling ? "falling" : "rising");
	}
	// rising edges only: 0->1 twice; falling: 1->0 twice
	pic->set_reg(PIC16C5x_OPT, 0x28);
	pic->set_reg(PIC16C5x_TMR0, 0);
	for (uint8_t level : { 1, 1, 1, 0, 0, 1 })
	{
		pic->t0 = level;
		pic->step();
	}
	EXPECT_EQ(pic->reg(PIC16C5x_TMR0), 2);
	pic->set_reg(PIC16C5x_OPT, 0x38);
	pic->set_reg(PIC16C5x_TMR0, 0);
	for (uint8_t level : { 1, 1, 1, 0, 0, 1 })
	{
		pic->t0 = level;
		pic->step();
	}
	EXPECT_EQ(pic->reg(PIC16C5x_TMR0), 1);
}

// An illegal word costs one cycle, so memory full of them ends every slice.
TEST_F(PicCore, IllegalWordsCostOneCycleAndAreLogged)
{
	make({ CPU_PIC16C55 }, { std::vector<uint16_t>(0x200, 0x001) });
	pic->set_reg(PIC16C5x_PC, 0x10);
	EXPECT_EQ(cpunum_execute(0, 100), 100);
	EXPECT_EQ(pic->reg(PIC16C5x_PC), 0x10 + 100);
	EXPECT_NE(pic->m.log.find("PIC16C5x:  PC=010,  Illegal opcode = 0001\n"), std::string::npos) << pic->m.log;
	uint16_t *rom = pic->rom();
	rom[0x80] = 0x05f;
	pic->set_reg(PIC16C5x_PC, 0x80);
	EXPECT_EQ(pic->step(), 1);
	EXPECT_NE(pic->m.log.find("PIC16C5x:  PC=080,  Illegal opcode = 005f\n"), std::string::npos);
}

// A saved state resumes the same run: registers, the per-chip values and RAM.
TEST_F(PicCore, SaveStateRoundTrip)
{
	// count in 0x10 and 0x30 (bank 1) and show the sum on port B, forever
	const std::vector<uint16_t> program = at(0, {
		0x040, 0x006,                 // CLRW; TRIS 6
		0xc20, MOVWF(4),              // MOVLW 0x20; MOVWF FSR
		fd(0x280, 0x10, 1),           // INCF 0x10 (bank 1: 0x30)
		fd(0x0c0, 0x10, 1),           // DECF 0x10
		fd(0x280, 0x10, 1),           // INCF 0x10
		fd(MOVF, 0x10, 0), MOVWF(6),  // MOVF 0x10, W; MOVWF PORTB
		fd(MOVF, 1, 0), MOVWF(6),     // MOVF TMR0, W; MOVWF PORTB
		GOTO(4),
	});
	make({ CPU_PIC16C57 }, { program });
	pic->set_reg(PIC16C5x_PC, 0);
	pic->set_reg(PIC16C5x_OPT, 0x01);
	for (int i = 0; i < 57; i++)
		pic->step();
	temp_dir dir("kivo-pic");
	ASSERT_TRUE(save_state_file(dir.file("a.sta"), 1));
	const size_t mark = pic->writes.size();
	for (int i = 0; i < 200; i++)
		pic->step();
	std::vector<uint8_t> first;
	for (size_t i = mark; i < pic->writes.size(); i++)
		first.push_back(pic->writes[i].data);

	pic->set_reg(PIC16C5x_PC, 0x55);
	pic->set_reg(PIC16C5x_TMR0, 0x99);
	pic->set_reg(PIC16C5x_OPT, 0x3f);
	cpuintrf_push_context(0);
	data_write_byte_8(0x30, 0xee);
	cpuintrf_pop_context();
	ASSERT_TRUE(load_state_file(dir.file("a.sta"), 1));
	ASSERT_TRUE(save_state_file(dir.file("b.sta"), 1));
	std::vector<uint8_t> a, b;
	ASSERT_TRUE(read_file(dir.file("a.sta"), a));
	ASSERT_TRUE(read_file(dir.file("b.sta"), b));
	EXPECT_EQ(a, b) << "save, load, save gives the same file";
	const size_t mark2 = pic->writes.size();
	for (int i = 0; i < 200; i++)
		pic->step();
	std::vector<uint8_t> second;
	for (size_t i = mark2; i < pic->writes.size(); i++)
		second.push_back(pic->writes[i].data);
	EXPECT_EQ(first, second);
	EXPECT_EQ(first.size(), 50u);   // two reports per 8-step pass
}

// Two chips of different models keep their own registers and model values.
TEST_F(PicCore, TwoChipsKeepTheirOwnContexts)
{
	const std::vector<uint16_t> program = at(0, { fd(MOVF, 4, 0), MOVWF(6), 0x006, GOTO(0) });
	make({ CPU_PIC16C55, CPU_PIC16C57 }, { program, program });
	for (int cpu = 0; cpu < 2; cpu++)
	{
		pic->set_reg(PIC16C5x_PC, 0, cpu);
		pic->set_reg(PIC16C5x_FSR, 0x01, cpu);
	}
	for (int i = 0; i < 8; i++)
	{
		pic->step(0);
		pic->step(1);
	}
	EXPECT_EQ(pic->reg(PIC16C5x_W, 0), 0xe1);
	EXPECT_EQ(pic->reg(PIC16C5x_W, 1), 0x81);
	EXPECT_EQ(text(CPUINFO_STR_NAME, 0), "PIC16C55");
	EXPECT_EQ(text(CPUINFO_STR_NAME, 1), "PIC16C57");
}
