// National Semiconductor COP410 and COP411: 512 bytes of program, two stack levels. The
// COP411 is a COP410 whose D port carries two bits and whose G port carries three.
#include "cop400ops.h"

int32_t cop410_icount;

namespace {

ADDRESS_MAP_START(cop410_internal_ram_map, ADDRESS_SPACE_DATA, 8)
	AM_RANGE(0x00, 0x40) AM_READWRITE(MRA8_RAM, MWA8_RAM)
ADDRESS_MAP_END

struct cop410_variant
{
	typedef cop410_context context;
	static constexpr bool is420 = false;
	static constexpr uint32_t program_mask = 0x1FF;
	static constexpr int32_t &icount = cop410_icount;
	static constexpr const char *module = "cop410";
	static constexpr const char *name = "COP410";
	static constexpr const char *family = "National Semiconductor COP410";
	static constexpr const char *file = "src/emu/cpu/cop400/cop410";
	static constexpr address_map_constructor internal_ram_map = construct_map_cop410_internal_ram_map;
};

typedef cop400_core<cop410_variant> core;

void cop411_init(int index, int clock, const void *config, cpu_irq_callback irqcallback)
{
	core::init(index, clock, config, irqcallback);
	core::R.D_mask = 3;
	core::R.G_mask = 7;
}

}   // anonymous namespace

const cop400_opcode_table &cop410_opcode_table = core::table;
const cop400_opcode_table &cop410_opcode_33_table = core::table33;

void cop410_get_info(uint32_t state, cpu_info_value *info)
{
	core::get_info(state, info);
}

void cop411_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(cop411_init); break;
		case CPUINFO_STR_NAME: cpuinfo_set_text(info, "COP411", 0); break;
		case CPUINFO_STR_CORE_FAMILY: cpuinfo_set_text(info, "National Semiconductor COP411", 0); break;
		default: cop410_get_info(state, info); break;
	}
}

CPU_TYPE_REGISTRATION(CPU_COP410, cop410_get_info);
