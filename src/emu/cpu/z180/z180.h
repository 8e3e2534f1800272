// Zilog Z180 CPU core: CPU type 2, reached through its info function.
#pragma once

#include <cstdint>

#include "cpu/z80/z80.h"

// The context: everything one Z180 keeps; the core holds one live copy. The register
// pairs and CPU fields carry the Z80 core's names, since both run one instruction
// definition.
struct z180_context
{
	z80_pair prvpc;        // address of the instruction being executed; all ones during acceptance
	z80_pair pc;
	z80_pair sp;
	z80_pair af;
	z80_pair bc;
	z80_pair de;
	z80_pair hl;
	z80_pair ix;
	z80_pair iy;
	z80_pair af2;
	z80_pair bc2;
	z80_pair de2;
	z80_pair hl2;
	uint8_t r;             // refresh counter, incremented as a whole byte
	uint8_t r2;            // bit 7 of the visible R
	uint8_t iff1;
	uint8_t iff2;
	uint8_t halt;          // 1 after HALT, 2 after SLP
	uint8_t im;
	uint8_t i;
	uint8_t tmdr_high_latched;
	uint8_t tif_read_pending[2];
	uint32_t io_lines;
	uint8_t io_reg[64];
	uint32_t mmu_base[16];
	uint8_t tmdr_high_latch[2];
	uint16_t tmdr_count[2];
	uint8_t tif[2];
	uint8_t nmi_state;
	uint8_t nmi_pending;
	uint8_t irq_state[3];
	uint8_t after_ei;
	uint8_t prt_phase;     // cycles run since the timers' last count (0-19)
	const z80_daisy_entry *daisy;
	cpu_irq_callback irq_callback;
};

// Register numbers of the info selectors 95 + n and 0x20006 + n.
constexpr int Z180_PC = 1, Z180_SP = 2, Z180_AF = 3, Z180_BC = 4, Z180_DE = 5, Z180_HL = 6;
constexpr int Z180_IX = 7, Z180_IY = 8, Z180_AF2 = 9, Z180_BC2 = 10, Z180_DE2 = 11, Z180_HL2 = 12;
constexpr int Z180_R = 13, Z180_I = 14, Z180_IM = 15, Z180_IFF1 = 16, Z180_IFF2 = 17, Z180_HALT = 18;
constexpr int Z180_IOREG = 23;      // + on-chip register number 0x00-0x3F
constexpr int Z180_IOLINES = 87;

// Input lines.
constexpr int Z180_INT0 = 0, Z180_INT1 = 1, Z180_INT2 = 2;

// On-chip register numbers.
enum
{
	Z180_CNTLA0 = 0x00, Z180_CNTLA1, Z180_CNTLB0, Z180_CNTLB1, Z180_STAT0, Z180_STAT1, Z180_TDR0, Z180_TDR1,
	Z180_RDR0, Z180_RDR1, Z180_CNTR, Z180_TRDR, Z180_TMDR0L, Z180_TMDR0H, Z180_RLDR0L, Z180_RLDR0H,
	Z180_TCR, Z180_IO11, Z180_ASEXT0, Z180_ASEXT1, Z180_TMDR1L, Z180_TMDR1H, Z180_RLDR1L, Z180_RLDR1H,
	Z180_FRC, Z180_IO19, Z180_ASTC0L, Z180_ASTC0H, Z180_ASTC1L, Z180_ASTC1H, Z180_CMR, Z180_CCR,
	Z180_SAR0L, Z180_SAR0H, Z180_SAR0B, Z180_DAR0L, Z180_DAR0H, Z180_DAR0B, Z180_BCR0L, Z180_BCR0H,
	Z180_MAR1L, Z180_MAR1H, Z180_MAR1B, Z180_IAR1L, Z180_IAR1H, Z180_IAR1B, Z180_BCR1L, Z180_BCR1H,
	Z180_DSTAT, Z180_DMODE, Z180_DCNTL, Z180_IL, Z180_ITC, Z180_IO35, Z180_RCR, Z180_IO37,
	Z180_CBR, Z180_BBR, Z180_CBAR, Z180_IO3B, Z180_IO3C, Z180_IO3D, Z180_OMCR, Z180_IOCR
};

// io_lines bits.
constexpr uint32_t Z180_DREQ0 = 0x800, Z180_DREQ1 = 0x1000, Z180_TEND0 = 0x20000, Z180_TEND1 = 0x40000;

// Pointer selectors: the current cycle table n (op, cb, ed, xy, xycb, ex).
constexpr uint32_t CPUINFO_PTR_Z180_CYCLE_TABLE = CPUINFO_PTR_CPU_SPECIFIC;
constexpr uint32_t CPUINFO_PTR_Z180_CYCLE_TABLE_LAST = CPUINFO_PTR_Z180_CYCLE_TABLE + 5;

extern int32_t z180_icount;
extern const uint8_t z180_cycles_op[256], z180_cycles_cb[256], z180_cycles_ed[256];
extern const uint8_t z180_cycles_xy[256], z180_cycles_xycb[256], z180_cycles_ex[256];

// Flag tables filled by reset; the two large ones are indexed by
// carry * 65536 + old value * 256 + result.
extern uint8_t z180_sz_table[256], z180_sz_bit_table[256], z180_szp_table[256];
extern uint8_t z180_inc_flag_table[256], z180_dec_flag_table[256];
extern uint8_t *z180_add_flag_table, *z180_subtract_flag_table;

void z180_get_info(uint32_t state, cpu_info_value *info);
void z180_set_info(uint32_t state, cpu_info_value *info);
