// SSP1610 core. Instruction words are read from the opcode window at byte address
// 2 x PC; every change of PC other than the sequential step re-selects the window.
#include "ssp1610.h"

#include <cstdio>
#include <cstring>

#include "memory.h"

int32_t ssp1610_icount;

namespace {

ssp1610_context ssp;

const char *const credits_ssp1610 = "SSP1610 core skeleton";

// Width of each context register for the register loads: 0 none, 8, 16 or 32.
constexpr uint8_t load_width[16] = { 16, 16, 16, 32, 16, 16, 16, 32, 16, 0, 0, 16, 16, 0, 0, 8 };

// Context register behind each info register number (1-28).
constexpr uint8_t info_reg[29] =
{
	0, SSP_REG0, SSP_X, SSP_Y, SSP_A, SSP_ST, SSP_STACK, SSP_PC, SSP_P, SSP_AL, SSP_XST, SSP_PL,
	15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31
};

const char *const info_format[29] =
{
	nullptr, "REG0  :%04X", "X  :%04X", "Y  :%04X", "A  :%08X", "ST  :%04X", "STACK  :%04X",
	"PC  :%04X", "P  :%08X", "AL  :%04X", "XST  :%04X", "PL  :%04X", "SRCR  :%02X", "BRCR  :%02X",
	"BRER  :%04X", "XRD0  :%02X", "XRD1  :%02X", "AE  :%02X", "DIOR :%04X", "GR22  :%04X",
	"GR23  :%04X", "EXT0  :%04X", "EXT1  :%04X", "EXT2  :%04X", "EXT3  :%04X", "EXT4  :%04X",
	"EXT5  :%04X", "EXT6  :%04X", "EXT7  :%04X"
};

inline uint32_t &reg(int n) { return ssp.regs[n]; }
inline uint16_t pc() { return uint16_t(ssp.regs[SSP_PC]); }
inline void set_opbase() { memory_set_opbase(offs_t(pc()) << 1); }
inline uint16_t fetch()
{
	const uint16_t w = opcode_read16(offs_t(pc()) << 1);
	reg(SSP_PC) = uint16_t(pc() + 1);
	return w;
}

constexpr uint32_t ST_N = 0x8000, ST_V = 0x4000, ST_Z = 0x2000, ST_L = 0x1000;

// Register-to-register load; returns the extra cycles.
int load(uint16_t w)
{
	if (w == 0 || (w & 0xff) == 0x65)
		return 0;
	const int d = (w >> 4) & 15, s = w & 15;
	const int wd = load_width[d], ws = load_width[s];
	if (wd == 0 || wd == 8 || ws == 0)
		return 0;
	if (wd == 16)
		reg(d) = ws == 32 ? reg(s) >> 16 : reg(s);
	else if (ws == 32)
		reg(d) = (reg(s) & 0xffff0000) | (reg(d) & 0xffff);
	else
		reg(d) = (reg(s) << 16) | (reg(d) & 0xffff);
	if (d == SSP_PC)
	{
		set_opbase();
		return 1;
	}
	return 0;
}

void conditional_jump(uint16_t w)
{
	const uint16_t target = fetch();
	const int c = (w >> 4) & 15;
	const unsigned p = (w >> 8) & 1;
	bool taken;
	if (c < 2)
		taken = true;      // unconditional, whatever p says
	else if (c < 4)
		taken = p == 0;
	else
	{
		const unsigned bit = (reg(SSP_ST) >> (10 + (c - 4) / 2)) & 1;
		const unsigned t = (c & 1) ? bit : !bit;
		taken = t == p;
	}
	if (taken)
	{
		ssp.ppc = pc();
		reg(SSP_PC) = target;
		set_opbase();
	}
}

int ssp1610_execute(int cycles)
{
	ssp1610_icount = cycles;
	do
	{
		ssp.ppc = pc();
		const uint16_t w = fetch();
		int cost = 1;
		switch (w >> 9)
		{
			case 0x00: cost += load(w); break;
			case 0x26: conditional_jump(w); cost = 2; break;
			case 0x34:
			{
				const uint32_t a = reg(SSP_A);
				reg(SSP_ST) = (reg(SSP_ST) & ~(ST_N | ST_V | ST_Z | ST_L)) | ((a & 0x80000000) ? ST_N : 0) | ((a >> 16) == 0 ? ST_Z : 0);
				reg(SSP_PC) = uint16_t(pc() + 1);
				break;
			}
			case 0x5c:
			{
				uint32_t &a = reg(SSP_A);
				a &= 0xff00ffff | (uint32_t(w & 0xff) << 16);
				reg(SSP_ST) = (reg(SSP_ST) & ~(ST_N | ST_V | ST_Z)) | (a == 0 ? ST_Z : 0) | ((a & 0x80000000) ? ST_N : 0);
				break;
			}
			default: break;
		}
		ssp1610_icount -= cost;
	} while (ssp1610_icount > 0);
	return cycles - ssp1610_icount;
}

// A CPU starts from a cleared record, so nothing of an earlier machine's run carries
// over into a new one.
void ssp1610_init(int, int, const void *, cpu_irq_callback)
{
	memset(&ssp, 0, sizeof(ssp));
	reg(SSP_REG0) = 0xffff;
}

void ssp1610_reset()
{
	reg(SSP_PC) = 0x400;
	reg(SSP_ST) = 0;
}

void ssp1610_exit() {}

void ssp1610_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &ssp, sizeof(ssp));
}

void ssp1610_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&ssp, src, sizeof(ssp));
}

void ssp1610_set_info(uint32_t state, cpu_info_value *info)
{
	if (state == CPUINFO_INT_PC || state == CPUINFO_INT_REGISTER + SSP1610_PC)
	{
		reg(SSP_PC) = uint32_t(info->i);
		set_opbase();
		return;
	}
	if (state >= CPUINFO_INT_REGISTER + SSP1610_X && state <= CPUINFO_INT_REGISTER + SSP1610_EXT7)
		reg(info_reg[state - CPUINFO_INT_REGISTER]) = uint32_t(info->i);
}

}   // anonymous namespace

void ssp1610_get_info(uint32_t state, cpu_info_value *info)
{
	constexpr int PROGRAM = ADDRESS_SPACE_PROGRAM;
	constexpr int DATA = ADDRESS_SPACE_DATA;
	constexpr int IO = ADDRESS_SPACE_IO;
	if (state >= CPUINFO_INT_REGISTER + SSP1610_REG0 && state <= CPUINFO_INT_REGISTER + SSP1610_EXT7)
	{
		info->i = reg(info_reg[state - CPUINFO_INT_REGISTER]);
		if (state == CPUINFO_INT_REGISTER + SSP1610_PC)
			set_opbase();
		return;
	}
	if (state >= CPUINFO_STR_REGISTER + SSP1610_REG0 && state <= CPUINFO_STR_REGISTER + SSP1610_EXT7)
	{
		const int n = int(state - CPUINFO_STR_REGISTER);
		cpuinfo_set_text(info, info_format[n], reg(info_reg[n]));
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(ssp1610_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 3; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 2; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 3; break;
		case CPUINFO_INT_DATABUS_WIDTH + PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + PROGRAM: info->i = -1; break;
		case CPUINFO_INT_DATABUS_WIDTH + DATA:
		case CPUINFO_INT_DATABUS_WIDTH + IO:
		case CPUINFO_INT_ADDRBUS_WIDTH + DATA:
		case CPUINFO_INT_ADDRBUS_WIDTH + IO:
		case CPUINFO_INT_ADDRBUS_SHIFT + DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + IO: info->i = 0; break;
		case CPUINFO_INT_PC:
			info->i = pc();
			set_opbase();
			break;
		case CPUINFO_INT_PREVIOUSPC: info->i = ssp.ppc; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(ssp1610_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(ssp1610_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(ssp1610_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(ssp1610_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(ssp1610_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(ssp1610_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(ssp1610_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &ssp1610_icount; break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + DATA:
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + IO: info->f = nullptr; break;

		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("SSP1610 CPU"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("0.1"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/ssp1610/ssp1610.c"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits_ssp1610); break;
		case CPUINFO_STR_FLAGS: cpuinfo_set_text(info, "_flags_", 0); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_SSP1610, ssp1610_get_info);
