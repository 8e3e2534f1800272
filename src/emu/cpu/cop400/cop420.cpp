// National Semiconductor COP420: 1,024 bytes of program, three stack levels, the time
// base with SKT, and the IN port.
#include "cop400ops.h"

int32_t cop420_icount;

namespace {

ADDRESS_MAP_START(cop420_internal_ram_map, ADDRESS_SPACE_DATA, 8)
	AM_RANGE(0x00, 0x40) AM_READWRITE(MRA8_RAM, MWA8_RAM)
ADDRESS_MAP_END

struct cop420_variant
{
	typedef cop420_context context;
	static constexpr bool is420 = true;
	static constexpr uint32_t program_mask = 0x3FF;
	static constexpr int32_t &icount = cop420_icount;
	static constexpr const char *module = "cop420";
	static constexpr const char *name = "COP420";
	static constexpr const char *family = "National Semiconductor COP420";
	static constexpr const char *file = "src/emu/cpu/cop400/cop420";
	static constexpr address_map_constructor internal_ram_map = construct_map_cop420_internal_ram_map;
};

typedef cop400_core<cop420_variant> core;

}   // anonymous namespace

const cop400_opcode_table &cop420_opcode_table = core::table;
const cop400_opcode_table &cop420_opcode_33_table = core::table33;

void cop420_get_info(uint32_t state, cpu_info_value *info)
{
	core::get_info(state, info);
}

CPU_TYPE_REGISTRATION(CPU_COP420, cop420_get_info);
