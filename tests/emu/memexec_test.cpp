// A small core executing programs from the "cpu1" and "cpu2" regions through the CPU
// interface: opcodes come through the opcode base, data through the accessors, a bank
// switched under the running code takes effect at the next fetch, and two CPUs of the
// one core keep their own opcode windows across context switches.
#include "memtest.h"

using namespace memtest;

namespace {

// The core: 8-bit bus, 16-bit addresses, one accumulator.
enum : uint8_t
{
	OP_NOP = 0x00,
	OP_LDA_IMM = 0x01,   // nn
	OP_STA = 0x02,       // lo hi
	OP_JMP = 0x03,       // lo hi
	OP_LDA = 0x04,       // lo hi
	OP_OUT = 0x05,       // A to the CPU's output
	OP_HALT = 0x06       // stays here
};

struct exec_state
{
	uint16_t pc;
	uint8_t a;
	int cpunum;
};

exec_state live;
int32_t exec_icount;
std::vector<uint8_t> outputs[2];

uint16_t fetch_word()
{
	uint16_t lo = operand_read8(live.pc);
	uint16_t hi = operand_read8(uint16_t(live.pc + 1));
	live.pc += 2;
	return uint16_t(lo | (hi << 8));
}

int exec_execute(int cycles)
{
	exec_icount = cycles;
	while (exec_icount > 0)
	{
		uint8_t op = opcode_read8(live.pc);
		live.pc++;
		exec_icount--;
		switch (op)
		{
			case OP_LDA_IMM: live.a = operand_read8(live.pc++); break;
			case OP_STA: { uint16_t address = fetch_word(); program_write_byte_8(address, live.a); break; }
			case OP_JMP: live.pc = fetch_word(); memory_set_opbase(live.pc); break;
			case OP_LDA: live.a = program_read_byte_8(fetch_word()); break;
			case OP_OUT: outputs[live.cpunum].push_back(live.a); break;
			case OP_HALT: live.pc--; exec_icount = 0; break;
			default: break;
		}
	}
	return cycles - exec_icount;
}

void exec_get_context(void *buffer)
{
	if (buffer != nullptr)
		std::memcpy(buffer, &live, sizeof(live));
}

void exec_set_context(void *buffer)
{
	if (buffer != nullptr)
		std::memcpy(&live, buffer, sizeof(live));
}

void exec_init(int cpunum, int, const void *, cpu_irq_callback)
{
	live = {};
	live.cpunum = cpunum;
}

void exec_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(exec_state); break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_PC: info->i = live.pc; break;
		case CPUINFO_PTR_SET_INFO: info->f = reinterpret_cast<genf *>(fake_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = reinterpret_cast<genf *>(exec_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = reinterpret_cast<genf *>(exec_set_context); break;
		case CPUINFO_PTR_INIT: info->f = reinterpret_cast<genf *>(exec_init); break;
		case CPUINFO_PTR_RESET: info->f = reinterpret_cast<genf *>(fake_reset); break;
		case CPUINFO_PTR_EXECUTE: info->f = reinterpret_cast<genf *>(exec_execute); break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &exec_icount; break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("tests/emu/memexec"); break;
		default: break;
	}
}

// A latch that selects bank 1's entry.
void bank_select_w(offs_t, uint8_t data)
{
	memory_set_bank(1, data);
}

ADDRESS_MAP_START( exec_main, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0xbfff) AM_READ(MRA8_BANK1)
	AM_RANGE(0xc000, 0xc0ff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0xf000, 0xf000) AM_WRITE(bank_select_w)
ADDRESS_MAP_END

ADDRESS_MAP_START( exec_sound, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x0fff) AM_READ(MRA8_ROM)
ADDRESS_MAP_END

class MemExecTest : public MemoryTest
{
protected:
	void SetUp() override
	{
		MemoryTest::SetUp();
		outputs[0].clear();
		outputs[1].clear();
	}

	void TearDown() override
	{
		cpuintrf_set_type_info(FAKE_TYPE[0], nullptr);
		MemoryTest::TearDown();
	}

	// Both CPUs run the one core; CPU 1 only when asked.
	void start(bool with_sound)
	{
		for (int cpunum = 0; cpunum < (with_sound ? 2 : 1); cpunum++)
		{
			cpu_config *cpu = &config.cpu[cpunum];
			cpu->type = uint32_t(FAKE_TYPE[0]);
			cpu->clock = 1000000;
			cpu->address_map[0] = cpunum == 0 ? construct_map_exec_main : construct_map_exec_sound;
		}
		cpuintrf_set_type_info(FAKE_TYPE[0], exec_info);
		cpuintrf_startup(&machine);
		memory_initialise(&machine);
		for (int cpunum = 0; cpunum < (with_sound ? 2 : 1); cpunum++)
			cpuintrf_start_cpu(cpunum, FAKE_TYPE[0], 1000000, nullptr, nullptr);
	}
};

// Writes bytes into a region at an offset.
void poke(uint8_t *region, offs_t offset, std::initializer_list<uint8_t> bytes)
{
	for (uint8_t byte : bytes)
		region[offset++] = byte;
}

TEST_F(MemExecTest, ProgramRunsFromCpu1AndFollowsABankSwitchAtTheNextFetch)
{
	uint8_t *rom = add_region(REGION_CPU1, 0x20000, OP_HALT);
	// the ROM: output 0x11, select entry 1, jump into the bank
	poke(rom, 0x0000, { OP_LDA_IMM, 0x11, OP_OUT, OP_LDA_IMM, 1, OP_STA, 0x00, 0xf0, OP_JMP, 0x00, 0x80 });
	// entry 1: output 0xb1, then select entry 2 under the running code
	poke(rom, 0x14000, { OP_LDA_IMM, 0xb1, OP_OUT, OP_LDA_IMM, 2, OP_STA, 0x00, 0xf0, OP_HALT });
	// entry 2 continues where entry 1 switched: output 0xb2, read RAM, go home
	poke(rom, 0x18008, { OP_LDA_IMM, 0xb2, OP_OUT, OP_LDA_IMM, 0x5e, OP_STA, 0x10, 0xc0, OP_LDA_IMM, 0, OP_LDA, 0x10, 0xc0, OP_OUT, OP_JMP, 0x00, 0x01 });
	poke(rom, 0x0100, { OP_LDA_IMM, 0x99, OP_OUT, OP_HALT });
	start(false);
	memory_configure_bank(1, 0, 4, rom + 0x10000, 0x4000);
	memory_set_bank(1, 0);

	cpunum_execute(0, 100);
	EXPECT_EQ(outputs[0], (std::vector<uint8_t>{ 0x11, 0xb1, 0xb2, 0x5e, 0x99 }));
	EXPECT_EQ(opcode_window_start, 0x0000u);
	EXPECT_EQ(opcode_window_end, 0x3fffu);
	EXPECT_EQ(cpunum_read_byte(0, 0xc010), 0x5e);
}

TEST_F(MemExecTest, TwoCpusOfOneCoreKeepTheirOwnWindows)
{
	uint8_t *main_rom = add_region(REGION_CPU1, 0x20000, OP_HALT);
	uint8_t *sound_rom = add_region(REGION_CPU2, 0x1000, OP_HALT);
	// each CPU counts up through its own ROM, one output per slice
	for (int i = 0; i < 4; i++)
	{
		poke(main_rom, offs_t(i * 3), { OP_LDA_IMM, uint8_t(0x10 + i), OP_OUT });
		poke(sound_rom, offs_t(0x800 + i * 3), { OP_LDA_IMM, uint8_t(0x20 + i), OP_OUT });
	}
	poke(sound_rom, 0x0000, { OP_JMP, 0x00, 0x08 });
	start(true);

	cpunum_execute(1, 1);   // the jump into 0x800
	for (int slice = 0; slice < 4; slice++)
	{
		cpunum_execute(0, 2);
		cpunum_execute(1, 2);
	}
	EXPECT_EQ(outputs[0], (std::vector<uint8_t>{ 0x10, 0x11, 0x12, 0x13 }));
	EXPECT_EQ(outputs[1], (std::vector<uint8_t>{ 0x20, 0x21, 0x22, 0x23 }));
	EXPECT_EQ(opcode_fetch_base, sound_rom);
	EXPECT_EQ(opcode_window_end, 0x0fffu);
}

} // namespace
