// Fixture for the memory-system tests: a machine in its init phase with up to two
// CPUs of made-up cores whose bus widths, byte order, address shifts and internal
// maps each test chooses, fatal errors caught and log lines collected.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cpuintrf.h"
#include "kivo.h"
#include "mconfig.h"
#include "memory.h"
#include "restrack.h"
#include "state.h"

namespace memtest {

// What a made-up core answers.
struct fake_core
{
	int bigendian;
	int dbits[ADDRESS_SPACES];
	int abits[ADDRESS_SPACES];
	int ashift[ADDRESS_SPACES];
	address_map_constructor internal[ADDRESS_SPACES];
};

// Type numbers without a row in the type table, free for test cores.
inline constexpr int FAKE_TYPE[2] = { 67, 68 };
inline fake_core fake_cores[2];
inline offs_t fake_pc[2];

inline void fake_context(void *) {}
inline void fake_set_info(uint32_t, cpu_info_value *) {}
inline void fake_init(int, int, const void *, cpu_irq_callback) {}
inline void fake_reset() {}
inline int fake_execute(int cycles) { return cycles; }

template<int Slot>
void fake_core_info(uint32_t state, cpu_info_value *info)
{
	const fake_core &core = fake_cores[Slot];
	if (state == CPUINFO_INT_ENDIANNESS)
		info->i = core.bigendian;
	else if (state >= CPUINFO_INT_DATABUS_WIDTH && state < CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACES)
		info->i = core.dbits[state - CPUINFO_INT_DATABUS_WIDTH];
	else if (state >= CPUINFO_INT_ADDRBUS_WIDTH && state < CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACES)
		info->i = core.abits[state - CPUINFO_INT_ADDRBUS_WIDTH];
	else if (state >= CPUINFO_INT_ADDRBUS_SHIFT && state < CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACES)
		info->i = core.ashift[state - CPUINFO_INT_ADDRBUS_SHIFT];
	else if (state >= CPUINFO_PTR_INTERNAL_MEMORY_MAP && state < CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACES)
		info->f = reinterpret_cast<genf *>(core.internal[state - CPUINFO_PTR_INTERNAL_MEMORY_MAP]);
	else if (state == CPUINFO_INT_CONTEXT_SIZE)
		info->i = 4;
	else if (state == CPUINFO_INT_PC)
		info->i = fake_pc[Slot];
	else if (state == CPUINFO_PTR_GET_CONTEXT || state == CPUINFO_PTR_SET_CONTEXT)
		info->f = reinterpret_cast<genf *>(fake_context);
	else if (state == CPUINFO_PTR_SET_INFO)
		info->f = reinterpret_cast<genf *>(fake_set_info);
	else if (state == CPUINFO_PTR_INIT)
		info->f = reinterpret_cast<genf *>(fake_init);
	else if (state == CPUINFO_PTR_RESET)
		info->f = reinterpret_cast<genf *>(fake_reset);
	else if (state == CPUINFO_PTR_EXECUTE)
		info->f = reinterpret_cast<genf *>(fake_execute);
	else if (state == CPUINFO_STR_CORE_FILE)
		info->s = const_cast<char *>(Slot == 0 ? "tests/emu/memtest0" : "tests/emu/memtest1");
}

// A core with only a program space of the given width, byte order and address bits.
inline fake_core program_core(int dbits, int bigendian, int abits = 16, int ashift = 0)
{
	fake_core core{};
	core.bigendian = bigendian;
	core.dbits[ADDRESS_SPACE_PROGRAM] = dbits;
	core.abits[ADDRESS_SPACE_PROGRAM] = abits;
	core.ashift[ADDRESS_SPACE_PROGRAM] = ashift;
	return core;
}

inline std::string fatal_text;
inline std::string log_text;

inline void capture_error(void *, const char *format, va_list args)
{
	char buffer[1024];
	vsnprintf(buffer, sizeof(buffer), format, args);
	fatal_text += buffer;
}

inline void capture_log(running_machine *, const char *text)
{
	log_text += text;
}

// Records what the last handler call saw.
struct handler_call
{
	int count;
	offs_t offset;
	uint64_t data;
	uint64_t mem_mask;
};
inline handler_call last_call;
inline uint64_t handler_result;

inline uint8_t record_read8(offs_t offset)
{
	last_call = { last_call.count + 1, offset, 0, 0 };
	return uint8_t(handler_result);
}
inline void record_write8(offs_t offset, uint8_t data)
{
	last_call = { last_call.count + 1, offset, data, 0 };
}
template<typename T> T record_read(offs_t offset, T mem_mask)
{
	last_call = { last_call.count + 1, offset, 0, mem_mask };
	return T(handler_result);
}
template<typename T> void record_write(offs_t offset, T data, T mem_mask)
{
	last_call = { last_call.count + 1, offset, data, mem_mask };
}

// A second 8-bit handler pair, told apart from the first by its result.
inline uint8_t other_read8(offs_t offset)
{
	last_call = { last_call.count + 1, offset, 0, 0 };
	return 0xa5;
}

class MemoryTest : public testing::Test
{
protected:
	void SetUp() override
	{
		std::memset(&machine, 0, sizeof(machine));
		std::memset(&priv, 0, sizeof(priv));
		std::memset(&config, 0, sizeof(config));
		machine.private_data = &priv;
		machine.config = &config;
		priv.phase = MACHINE_PHASE_INIT;
		priv.fatal_return_armed = 1;
		saved_machine = current_machine;
		current_machine = &machine;

		fatal_text.clear();
		log_text.clear();
		last_call = {};
		handler_result = 0;
		set_output_channel(OUTPUT_CHANNEL_ERROR, capture_error, nullptr, &saved_error, &saved_error_param);

		restrack_init();
		restrack_begin();
		state_save_startup(&machine);
		state_save_set_registration(1);
		add_logerror_callback(&machine, capture_log);
	}

	void TearDown() override
	{
		memory_free_tables(&machine);
		for (callback_node *node = priv.exit_callbacks; node != nullptr;)
		{
			callback_node *next = node->next;
			free(node);
			node = next;
		}
		priv.exit_callbacks = nullptr;
		restrack_end_all();
		for (int slot = 0; slot < MAX_MEMORY_REGIONS; slot++)
			memory_region_free(&machine, slot);
		for (int slot = 0; slot < 2; slot++)
			cpuintrf_set_type_info(FAKE_TYPE[slot], nullptr);
		set_output_channel(OUTPUT_CHANNEL_ERROR, saved_error, saved_error_param, nullptr, nullptr);
		current_machine = saved_machine;
	}

	// Puts a made-up core into CPU slot n with the driver's six map constructors
	// (program read and write, data read and write, I/O read and write).
	void add_cpu(int cpunum, const fake_core &core, address_map_constructor program_read, address_map_constructor program_write = nullptr,
	             address_map_constructor data_read = nullptr, address_map_constructor data_write = nullptr,
	             address_map_constructor io_read = nullptr, address_map_constructor io_write = nullptr)
	{
		fake_cores[cpunum] = core;
		fake_pc[cpunum] = 0;
		cpu_config *cpu = &config.cpu[cpunum];
		cpu->type = uint32_t(FAKE_TYPE[cpunum]);
		cpu->clock = 1000000;
		cpu->address_map[0] = program_read;
		cpu->address_map[1] = program_write;
		cpu->address_map[2] = data_read;
		cpu->address_map[3] = data_write;
		cpu->address_map[4] = io_read;
		cpu->address_map[5] = io_write;
		cpuintrf_set_type_info(FAKE_TYPE[cpunum], cpunum == 0 ? fake_core_info<0> : fake_core_info<1>);
	}

	uint8_t *add_region(int type, uint32_t length, uint8_t fill = 0)
	{
		uint8_t *base = memory_region_alloc(&machine, uint32_t(type), length, 0);
		std::memset(base, fill, length);
		return base;
	}

	// Builds the address spaces and makes CPU 0 current for memory.
	void init()
	{
		cpuintrf_startup(&machine);
		memory_initialise(&machine);
		memory_select_cpu_context(0);
	}

	const address_space *space(int cpunum = 0, int spacenum = ADDRESS_SPACE_PROGRAM)
	{
		return memory_get_address_space(cpunum, spacenum);
	}

	// Runs f, which must end in a fatal error; returns the error's text.
	template<typename F> std::string fatal(F f)
	{
		fatal_text.clear();
		bool thrown = false;
		try
		{
			f();
		}
		catch (...)
		{
			thrown = true;
		}
		EXPECT_TRUE(thrown) << "expected a fatal error";
		return fatal_text;
	}

	running_machine machine;
	machine_private priv;
	machine_config config;

private:
	running_machine *saved_machine = nullptr;
	output_callback saved_error = nullptr;
	void *saved_error_param = nullptr;
};

} // namespace memtest
