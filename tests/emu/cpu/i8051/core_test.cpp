// The MCS-51: reset, indirect addressing on the two RAM layouts, flags and clocks as a
// table of cases, port latches, timers by mode, the serial transmitter, both interrupt
// priority levels, external lines, the callbacks taken at reset, and save states.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "cpu/i8051/i8051.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

class I8051Test : public testing::Test
{
protected:
	void TearDown() override
	{
		if (m)
			m->stop();
		delete m;
		m = nullptr;
	}

	flat_machine &machine(int type = CPU_I8051, int cpucount = 1)
	{
		m = new flat_machine(type, cpucount);
		m->start();
		return *m;
	}

	void code(std::initializer_list<uint8_t> bytes, uint16_t at = 0x100, int cpu = 0)
	{
		uint16_t a = at;
		for (uint8_t b : bytes)
			m->ram(cpu)[a++] = b;
		m->set_pc(at, cpu);
	}
	int step(int cpu = 0) { return m->run_cycles(1, cpu); }
	int steps(int n, int cpu = 0)
	{
		int c = 0;
		for (int i = 0; i < n; i++)
			c += step(cpu);
		return c;
	}
	int64_t reg(int n, int cpu = 0) { return m->reg(n, cpu); }
	void set_reg(int n, int64_t v, int cpu = 0) { m->set_reg(n, v, cpu); }

	flat_machine *m = nullptr;
};

TEST_F(I8051Test, ResetWritesPortsThreeToZero)
{
	machine();
	std::vector<std::pair<uint32_t, uint8_t>> writes;
	m->io_write = [&](uint32_t port, uint8_t data) { writes.emplace_back(port, data); };
	m->reset_cpu();
	const std::vector<std::pair<uint32_t, uint8_t>> expected = { { 3, 0xFF }, { 2, 0xFF }, { 1, 0xFF }, { 0, 0xFF } };
	EXPECT_EQ(writes, expected);
	EXPECT_EQ(reg(I8051_SP), 7);
	EXPECT_EQ(reg(I8051_R5), 0xFF);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), "I8051");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "........");
}

TEST_F(I8051Test, IndirectAddress90OnBothLayouts)
{
	for (int type : { CPU_I8051, CPU_I8052 })
	{
		SCOPED_TRACE(type == CPU_I8051 ? "I8051" : "I8052");
		machine(type);
		m->io[0][1] = 0x33;   // port 1 pins
		code({ 0x78, 0x90, 0x74, 0x5A, 0xF6, 0xE4, 0xE6, 0xE5, 0x90 });   // MOV R0,#90; MOV A,#5A; MOV @R0,A; CLR A; MOV A,@R0; MOV A,P1
		steps(3);
		EXPECT_EQ(m->io[0][1], type == CPU_I8051 ? 0x5A : 0x33);
		steps(2);
		EXPECT_EQ(reg(I8051_ACC), 0x5A);   // the SFR (pins written above) or the RAM byte
		m->io[0][1] = 0x44;
		step();
		EXPECT_EQ(reg(I8051_ACC), 0x44);   // a direct read of P1 reads the pins
		TearDown();
	}
}

TEST_F(I8051Test, StackAbove7FReachesSfrsOn8051)
{
	machine(CPU_I8051);
	code({ 0x75, 0x81, 0x8F, 0x12, 0x02, 0x00 });   // MOV SP,#8F; LCALL 0200
	step();
	step();
	EXPECT_EQ(m->io[0][1], 0x06);   // the return address's low byte went to P1 (0x90)
	EXPECT_EQ(reg(I8051_SP), 0x91);
}

struct op_case
{
	const char *name;
	std::vector<uint8_t> bytes;
	uint8_t a, psw, b;
	uint8_t exp_a, exp_psw, exp_b;
	int clocks;
	int pc;   // -1: right after the bytes
};

TEST_F(I8051Test, FlagsAndClocks)
{
	machine();
	const op_case cases[] = {
		{ "ADD 7F+1", { 0x24, 0x01 }, 0x7F, 0x00, 0, 0x80, 0x45, 0, 12, -1 },
		{ "SUBB 0-1", { 0x94, 0x01 }, 0x00, 0x00, 0, 0xFF, 0xC0, 0, 12, -1 },
		{ "SUBB 0-7F-C", { 0x94, 0x7F }, 0x00, 0x80, 0, 0x80, 0xC5, 0, 12, -1 },
		{ "DA after 09+08", { 0xD4 }, 0x11, 0x40, 0, 0x17, 0x40, 0, 12, -1 },
		{ "DA never clears CY", { 0xD4 }, 0x12, 0x80, 0, 0x72, 0x80, 0, 12, -1 },
		{ "MUL", { 0xA4 }, 0x20, 0x80, 0x10, 0x00, 0x04, 0x02, 48, -1 },
		{ "DIV by 0", { 0x84 }, 0x20, 0x80, 0x00, 0x20, 0x04, 0x00, 48, -1 },
		{ "DIV", { 0x84 }, 0x64, 0x00, 0x07, 0x0E, 0x01, 0x02, 48, -1 },
		{ "CJNE jumps, CY", { 0xB4, 0x10, 0x05 }, 0x05, 0x00, 0, 0x05, 0x80, 0, 24, 0x108 },
		{ "RLC", { 0x33 }, 0x81, 0x00, 0, 0x02, 0x81, 0, 12, -1 },
		{ "reserved A5", { 0xA5 }, 0x12, 0x00, 0, 0x12, 0x00, 0, 12, -1 },
		{ "XRL A,#", { 0x64, 0xFF }, 0x0F, 0x00, 0, 0xF0, 0x00, 0, 12, -1 },
		{ "MOV DPTR is 24", { 0x90, 0x12, 0x34 }, 0x00, 0x00, 0, 0x00, 0x00, 0, 24, -1 },
	};
	for (const op_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		uint16_t at = 0x100;
		for (uint8_t b : c.bytes)
			m->ram()[at++] = b;
		m->set_pc(0x100);
		set_reg(I8051_ACC, c.a);
		set_reg(I8051_PSW, c.psw);
		set_reg(I8051_B, c.b);
		EXPECT_EQ(step(), c.clocks);
		EXPECT_EQ(reg(I8051_ACC), c.exp_a);
		EXPECT_EQ(reg(I8051_PSW), c.exp_psw);
		EXPECT_EQ(reg(I8051_B), c.exp_b);
		EXPECT_EQ(reg(I8051_PC), c.pc >= 0 ? c.pc : int(0x100 + c.bytes.size()));
	}
}

// Every opcode's clocks: 12 per machine cycle of the opcode map.
TEST_F(I8051Test, ClocksOfEveryOpcode)
{
	static const char *const map[16] = {
		"1221111111111111", "2221111111111111", "2221111111111111", "2221111111111111",
		"2212111111111111", "2212111111111111", "2212111111111111", "2222121111111111",
		"2222422222222222", "2222111111111111", "2212412222222222", "2211222222222222",
		"2211111111111111", "2211121122222222", "2222111111111111", "2222111111111111",
	};
	machine();
	for (int op = 0; op < 256; op++)
	{
		m->reset_cpu();
		m->ram()[0x100] = uint8_t(op);
		m->ram()[0x101] = 0x00;
		m->ram()[0x102] = 0x00;
		m->set_pc(0x100);
		EXPECT_EQ(step(), 12 * (map[op >> 4][op & 15] - '0')) << "opcode " << std::hex << op;
	}
}

TEST_F(I8051Test, AjmpIntoTheNextPage)
{
	machine();
	code({ 0x01, 0x23 }, 0x07FE);   // AJMP with the next instruction at 0x0800
	step();
	EXPECT_EQ(reg(I8051_PC), 0x0823);
}

TEST_F(I8051Test, ReadModifyWriteReadsTheLatch)
{
	machine();
	m->io[0][1] = 0x0F;   // pins differ from the latch (0xFF)
	code({ 0x53, 0x90, 0xF0, 0x74, 0xFF, 0x55, 0x90 });   // ANL P1,#F0; MOV A,#FF; ANL A,P1
	step();
	EXPECT_EQ(m->io[0][1], 0xF0);   // latch 0xFF AND 0xF0
	m->io[0][1] = 0x3C;
	steps(2);
	EXPECT_EQ(reg(I8051_ACC), 0x3C);
	// SETB / CLR on a port bit read the latch too
	code({ 0xC2, 0x97 });   // CLR P1.7
	step();
	EXPECT_EQ(m->io[0][1], 0x70);
}

TEST_F(I8051Test, AccAndPswParity)
{
	machine();
	code({ 0x74, 0x01, 0xE4, 0x75, 0xD0, 0x01 });   // MOV A,#1; CLR A; MOV PSW,#1
	step();
	EXPECT_EQ(reg(I8051_PSW) & 1, 1);
	step();
	step();
	EXPECT_EQ(reg(I8051_PSW) & 1, 0);
}

TEST_F(I8051Test, RegisterBankNumber)
{
	machine();
	code({ 0xD2, 0xD4, 0xC2, 0xD3 });   // SETB RS1; CLR RS0
	steps(2);
	EXPECT_EQ(reg(I8051_RB), 2);
	set_reg(I8051_RB, 3);
	EXPECT_EQ(reg(I8051_PSW) & 0x18, 0x18);
	set_reg(I8051_R0, 0x42);
	code({ 0xE5, 0x18 });   // MOV A,0x18 (R0 of bank 3)
	step();
	EXPECT_EQ(reg(I8051_ACC), 0x42);
}

TEST_F(I8051Test, SbufReadsTheReceivedByte)
{
	machine();
	code({ 0x75, 0x99, 0x55, 0xE5, 0x99 });   // MOV SBUF,#55; MOV A,SBUF
	steps(2);
	EXPECT_EQ(reg(I8051_ACC), 0x00);
}

// Timers by mode: the setup, then a 24-clock write of TCON or T2CON that starts the
// timer, then an instruction that stops it (advancing by those 24 clocks first), then
// reads of the registers into R2-R7.
struct timer_case
{
	const char *name;
	std::vector<uint8_t> setup;
	std::vector<uint8_t> start_stop;
	uint8_t tl, th, flags_mask, flags;
	bool timer1;
	bool timer2;
};

TEST_F(I8051Test, TimerModes)
{
	const uint8_t ANL_TCON_STOP[] = { 0x53, 0x88, 0xAF };
	auto tcon_start = [&](uint8_t tcon) {
		return std::vector<uint8_t>{ 0x75, 0x88, tcon, ANL_TCON_STOP[0], ANL_TCON_STOP[1], ANL_TCON_STOP[2] };
	};
	const timer_case cases[] = {
		{ "mode 1 overflow keeps the rest", { 0x75, 0x89, 0x01, 0x75, 0x8C, 0xFF, 0x75, 0x8A, 0xFE }, tcon_start(0x10), 0x01, 0x00, 0x20, 0x20, false, false },
		{ "mode 0 counts as 16 bits", { 0x75, 0x89, 0x00, 0x75, 0x8C, 0x12, 0x75, 0x8A, 0xFF }, tcon_start(0x10), 0x01, 0x13, 0x20, 0x00, false, false },
		{ "mode 2 reloads", { 0x75, 0x89, 0x02, 0x75, 0x8C, 0x80, 0x75, 0x8A, 0xFE }, tcon_start(0x10), 0x81, 0x80, 0x20, 0x20, false, false },
		{ "gate closed: no count", { 0x75, 0x89, 0x09, 0x75, 0x8C, 0x12, 0x75, 0x8A, 0x34 }, tcon_start(0x10), 0x34, 0x12, 0x20, 0x00, false, false },
		{ "gate closed still overflows", { 0x75, 0x89, 0x09, 0x75, 0x8C, 0xFF, 0x75, 0x8A, 0xFE }, tcon_start(0x10), 0x00, 0x00, 0x20, 0x20, false, false },
		{ "mode 3 split", { 0x75, 0x89, 0x03, 0x75, 0x8C, 0xFF, 0x75, 0x8A, 0x10 }, tcon_start(0x50), 0x12, 0x00, 0xA0, 0x80, false, false },
		{ "timer 1 mode 3 stops", { 0x75, 0x89, 0x30, 0x75, 0x8D, 0x12, 0x75, 0x8B, 0x34 }, tcon_start(0x40), 0x34, 0x12, 0x80, 0x00, true, false },
		{ "timer 1 mode 1", { 0x75, 0x89, 0x10, 0x75, 0x8D, 0x12, 0x75, 0x8B, 0x34 }, tcon_start(0x40), 0x36, 0x12, 0x80, 0x00, true, false },
		{ "timer 2 alone counts", { 0x75, 0xCD, 0x00, 0x75, 0xCC, 0x10 }, { 0x75, 0xC8, 0x04, 0x53, 0xC8, 0xFB }, 0x12, 0x00, 0x00, 0x00, false, true },
		{ "timer 2 overflow reloads", { 0x75, 0xCD, 0xFF, 0x75, 0xCC, 0xFF, 0x75, 0xCB, 0x40, 0x75, 0xCA, 0x00 }, { 0x75, 0xC8, 0x04, 0x53, 0xC8, 0xFB }, 0x00, 0x40, 0x00, 0x00, false, true },
	};
	machine(CPU_I8052);
	for (const timer_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		m->reset_cpu();
		std::vector<uint8_t> prog = c.setup;
		prog.insert(prog.end(), c.start_stop.begin(), c.start_stop.end());
		const uint8_t tl = c.timer2 ? 0xCC : c.timer1 ? 0x8B : 0x8A;
		const uint8_t th = c.timer2 ? 0xCD : c.timer1 ? 0x8D : 0x8C;
		const std::vector<uint8_t> reads = { 0xAA, tl, 0xAB, th, 0xAC, 0x88, 0xAD, 0xC8 };   // MOV R2..R5,dir
		prog.insert(prog.end(), reads.begin(), reads.end());
		memcpy(m->ram() + 0x100, prog.data(), prog.size());
		m->set_pc(0x100);
		const int count = int(c.setup.size() / 3) + 2 + 4;
		steps(count);
		EXPECT_EQ(reg(I8051_R2), c.tl);
		EXPECT_EQ(reg(I8051_R3), c.th);
		EXPECT_EQ(reg(I8051_R4) & c.flags_mask, c.flags);
		if (c.name == std::string("timer 2 overflow reloads"))
		{
			EXPECT_EQ(reg(I8051_R5) & 0x80, 0x80);   // TF2
		}
	}
}

int tx_count;
int tx_last;
void record_tx(int data)
{
	tx_count++;
	tx_last = data;
}

TEST_F(I8051Test, ModeZeroTransmitTakes120Clocks)
{
	i8051_set_serial_tx_callback(record_tx);
	machine();
	tx_count = 0;
	std::vector<uint8_t> prog = { 0x74, 0xA7, 0xF5, 0x99 };   // MOV A,#A7; MOV SBUF,A
	prog.resize(prog.size() + 12, 0x00);
	memcpy(m->ram() + 0x100, prog.data(), prog.size());
	m->set_pc(0x100);
	steps(2);
	int clocks = 0;
	while (tx_count == 0 && clocks < 1000)
		clocks += step();
	EXPECT_EQ(clocks, 120);   // the write's own 12 clocks and nine NOPs; TI before the tenth
	EXPECT_EQ(tx_last, 0xA7);
	code({ 0xE5, 0x98 });     // MOV A,SCON
	step();
	EXPECT_EQ(reg(I8051_ACC) & 0x02, 0x02);

	// mode 2: TI at the next instruction boundary
	tx_count = 0;
	code({ 0x75, 0x98, 0x80, 0xF5, 0x99, 0x00 });
	steps(2);
	EXPECT_EQ(tx_count, 0);
	step();
	EXPECT_EQ(tx_count, 1);
}

TEST_F(I8051Test, ModeOneTransmitCountsTimer2Overflows)
{
	i8051_set_serial_tx_callback(record_tx);
	machine();
	tx_count = 0;
	// timer 2 as baud generator overflowing at every 12-clock instruction (6 counts)
	std::vector<uint8_t> prog = { 0x75, 0xCB, 0xFF, 0x75, 0xCA, 0xFA, 0x75, 0xCD, 0xFF, 0x75, 0xCC, 0xFA,
	                              0x75, 0xC8, 0x34, 0x75, 0x98, 0x40, 0xF5, 0x99 };
	prog.resize(prog.size() + 16, 0x00);
	memcpy(m->ram() + 0x100, prog.data(), prog.size());
	m->set_pc(0x100);
	steps(7);
	steps(9);
	EXPECT_EQ(tx_count, 0);   // ten bits, one per overflow: the tenth completes the byte
	step();
	EXPECT_EQ(tx_count, 1);
}

TEST_F(I8051Test, CallbacksBelongToTheNextResetOnly)
{
	i8051_set_serial_tx_callback(record_tx);
	machine();
	m->reset_cpu();   // a second reset without new calls: no callback any more
	tx_count = 0;
	code({ 0x75, 0x98, 0x80, 0xF5, 0x99, 0x00, 0x00 });
	steps(4);
	EXPECT_EQ(tx_count, 0);
}

TEST_F(I8051Test, TwoPriorityLevels)
{
	machine();
	memset(m->ram(), 0x00, 0x10000);
	m->ram()[0x0003] = 0x32;   // external 0: RETI
	m->ram()[0x000B] = 0x80;   // timer 0: SJMP $
	m->ram()[0x000C] = 0xFE;
	m->ram()[0x001B] = 0x32;   // timer 1: RETI
	code({ 0x75, 0xA8, 0x8B, 0x75, 0xB8, 0x01, 0xD2, 0x8D });   // IE = EA|ET1|ET0|EX0; IP = PX0; SETB TF0
	steps(3);
	EXPECT_EQ(reg(I8051_PC), 0x000B);   // the low-priority timer routine
	// a low-priority request waits
	m->ram()[0x0110] = 0x00;
	set_reg(I8051_PC, 0x000B);
	code({ 0xD2, 0x8F, 0x80, 0xFE }, 0x0120);   // SETB TF1; SJMP $
	step();
	EXPECT_EQ(reg(I8051_PC), 0x0122);
	step();
	EXPECT_EQ(reg(I8051_PC), 0x0122);
	// the high-priority external interrupt gets in
	m->set_input_line(I8051_INT0_LINE, LINE_ASSERT);
	EXPECT_EQ(reg(I8051_PC), 0x0003);
	m->set_input_line(I8051_INT0_LINE, LINE_CLEAR);
	step();   // RETI ends every level: the waiting timer 1 request follows at once
	EXPECT_EQ(reg(I8051_PC), 0x001B);
}

TEST_F(I8051Test, EdgeTriggeredLineSetsTheFlagOnce)
{
	machine();
	code({ 0x75, 0x88, 0x01, 0x75, 0xA8, 0x01, 0xE5, 0x88 });   // IT0 = 1; IE = EX0 (EA clear); MOV A,TCON
	steps(2);
	m->set_input_line(I8051_INT0_LINE, LINE_ASSERT);
	step();
	EXPECT_EQ(reg(I8051_ACC) & 0x02, 0x02);
	code({ 0x53, 0x88, 0xFD, 0xE5, 0x88 });   // ANL TCON,#FD; MOV A,TCON
	step();
	m->set_input_line(I8051_INT0_LINE, LINE_ASSERT);   // still high: no new edge
	step();
	EXPECT_EQ(reg(I8051_ACC) & 0x02, 0x00);
}

TEST_F(I8051Test, ReceiveNeedsEsAndRen)
{
	i8051_set_serial_rx_callback([](int) { return 0x6B; });
	machine();
	m->set_input_line(I8051_RX_LINE, LINE_ASSERT);
	m->set_input_line(I8051_RX_LINE, LINE_CLEAR);
	code({ 0xE5, 0x99, 0x75, 0x98, 0x10, 0x75, 0xA8, 0x10, 0xE5, 0x99 });
	step();
	EXPECT_EQ(reg(I8051_ACC), 0x00);
	steps(2);
	m->set_input_line(I8051_RX_LINE, LINE_ASSERT);
	step();
	EXPECT_EQ(reg(I8051_ACC), 0x6B);
}

TEST_F(I8051Test, MovxThroughTheDataSpaceAndTheAddressCallback)
{
	i8051_set_eram_address_callback([](int address, int mask) { return (address + 0x100) & 0xFFFF & (mask | 0xFF00); });
	machine();
	code({ 0x90, 0x12, 0x34, 0x74, 0x77, 0xF0, 0x78, 0x40, 0xF2 });   // MOV DPTR,#1234; MOV A,#77; MOVX @DPTR,A; MOV R0,#40; MOVX @R0,A
	steps(5);
	EXPECT_EQ(m->data[0][0x1334], 0x77);
	EXPECT_EQ(m->data[0][0x0140], 0x77);
}

TEST_F(I8051Test, SaveStateHoldsRamAndTransmitterPerCpu)
{
	machine(CPU_I8051, 2);
	code({ 0x75, 0x40, 0x99, 0x75, 0x99, 0x12 }, 0x100, 0);   // MOV 40h,#99; MOV SBUF,#12 (mode 0)
	code({ 0x00, 0x00, 0x00 }, 0x100, 1);
	steps(2, 0);
	steps(3, 1);
	const std::vector<uint8_t> image = m->save_cpu_state(0);
	code({ 0x75, 0x40, 0x00 }, 0x100, 0);
	step(0);
	m->load_cpu_state(image, 0);
	EXPECT_EQ(m->save_cpu_state(0), image);
	code({ 0xE5, 0x40 }, 0x200, 0);
	step(0);
	EXPECT_EQ(reg(I8051_ACC, 0), 0x99);   // the internal RAM came back
	// the transfer runs on CPU 0 only
	code({ 0xE5, 0x98 }, 0x300, 1);
	steps(12, 1);
	code({ 0xE5, 0x98 }, 0x300, 1);
	step(1);
	EXPECT_EQ(reg(I8051_ACC, 1) & 0x02, 0x00);
	for (int i = 0; i < 12; i++)
		step(0);
	code({ 0xE5, 0x98 }, 0x300, 0);
	step(0);
	EXPECT_EQ(reg(I8051_ACC, 0) & 0x02, 0x02);
}

// The core never re-selects the opcode window: code that only a read handler serves
// still runs, through the accessor.
TEST_F(I8051Test, CodeOnHandlerMemoryRuns)
{
	m = new flat_machine(CPU_I8051);
	m->map_handlers_from(0x8000);
	static const uint8_t rom[] = { 0x74, 0x12, 0x24, 0x22, 0x80, 0xFE };   // MOV A,#12; ADD A,#22; SJMP $
	m->mem_read = [](uint32_t offset) -> uint8_t { return offset < sizeof(rom) ? rom[offset] : 0x00; };
	m->start();
	m->ram()[0x0100] = 0x02;   // LJMP 8000
	m->ram()[0x0101] = 0x80;
	m->ram()[0x0102] = 0x00;
	m->set_pc(0x0100);
	m->run_cycles(200);
	EXPECT_EQ(reg(I8051_ACC), 0x34);
	EXPECT_EQ(reg(I8051_PC), 0x8004);
}

}   // namespace
