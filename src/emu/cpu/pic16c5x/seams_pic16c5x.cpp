// Stand-in for the PIC16C5x core until it is built: a PIC16C57 that a board can add
// (suspended, without maps) and that executes nothing, and the configuration word, stored
// and logged.
#include "cpu/pic16c5x/pic16c5x.h"

#include "kivo.h"

static uint16_t pic16c5x_config;

static void pic16c57_get_context(void *buffer) { (void)buffer; }

void pic16c57_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_DATABUS_WIDTH + 0:  info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + 0:  info->i = 12; break;
		case CPUINFO_INT_DATABUS_WIDTH + 2:  info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + 2:  info->i = 5; break;
		case CPUINFO_PTR_GET_CONTEXT:        info->f = reinterpret_cast<genf *>(pic16c57_get_context); break;
		case CPUINFO_STR_NAME:               info->s = const_cast<char *>("PIC16C57"); break;
		case CPUINFO_STR_CORE_FAMILY:        info->s = const_cast<char *>("Microchip"); break;
		case CPUINFO_STR_CORE_FILE:          info->s = const_cast<char *>("src/emu/cpu/pic16c5x/seams_pic16c5x"); break;
		default:                             dummy_cpu_info(state, info); break;
	}
}

CPU_TYPE_REGISTRATION(CPU_PIC16C57, pic16c57_get_info);

void pic16c5x_set_config(int data)
{
	logerror("Writing %04x to the PIC16C5x config register\n", data);
	pic16c5x_config = uint16_t(data & 0xfff);
}
