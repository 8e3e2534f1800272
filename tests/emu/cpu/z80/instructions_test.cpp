// Single instructions of every group: results, flags (bits 5 and 3 included), cycles,
// R and PC, one table of cases per group.
#include "z80test.h"

namespace {

class Z80Instruction : public Z80Test, public testing::WithParamInterface<z80_case>
{
protected:
	void SetUp() override
	{
		Z80Test::SetUp();
		machine();
	}
};

TEST_P(Z80Instruction, Runs)
{
	run_case(GetParam());
}

std::string case_name(const testing::TestParamInfo<z80_case> &info)
{
	std::string name;
	for (const char *p = info.param.name; *p != 0; p++)
		name += isalnum(uint8_t(*p)) ? *p : '_';
	return name;
}

// Unprefixed instructions.
const z80_case unprefixed_cases[] =
{
	{ .name = "add_a_b_overflow", .code = { 0x80 }, .regs = { { Z80_A, 0x7f }, { Z80_B, 0x01 } }, .expect = { { Z80_A, 0x80 }, { Z80_F, 0x94 } }, .cycles = 4, .r_delta = 1 },
	{ .name = "adc_a_a_carry", .code = { 0x8f }, .regs = { { Z80_A, 0xff }, { Z80_F, 0x01 } }, .expect = { { Z80_A, 0xff }, { Z80_F, 0xb9 } }, .cycles = 4 },
	{ .name = "sub_n_borrow", .code = { 0xd6, 0x01 }, .regs = { { Z80_A, 0x00 } }, .expect = { { Z80_A, 0xff }, { Z80_F, 0xbb } }, .cycles = 7 },
	{ .name = "sbc_hl_mem", .code = { 0x9e }, .regs = { { Z80_A, 0x10 }, { Z80_F, 0x01 }, { Z80_HL, 0x2000 } }, .mem = { { 0x2000, 0x0f } }, .expect = { { Z80_A, 0x00 }, { Z80_F, 0x52 } }, .cycles = 7 },
	{ .name = "cp_n_bits53_from_operand", .code = { 0xfe, 0x28 }, .regs = { { Z80_A, 0x00 } }, .expect = { { Z80_A, 0x00 }, { Z80_F, 0xbb } }, .cycles = 7 },
	{ .name = "and_sets_h", .code = { 0xa0 }, .regs = { { Z80_A, 0xf0 }, { Z80_B, 0x3c }, { Z80_F, 0xff } }, .expect = { { Z80_A, 0x30 }, { Z80_F, 0x34 } }, .cycles = 4 },
	{ .name = "xor_a", .code = { 0xaf }, .regs = { { Z80_A, 0x5a }, { Z80_F, 0xff } }, .expect = { { Z80_A, 0x00 }, { Z80_F, 0x44 } }, .cycles = 4 },
	{ .name = "or_n", .code = { 0xf6, 0x81 }, .regs = { { Z80_A, 0x00 }, { Z80_F, 0xff } }, .expect = { { Z80_A, 0x81 }, { Z80_F, 0x84 } }, .cycles = 7 },
	{ .name = "inc_a_overflow_keeps_c", .code = { 0x3c }, .regs = { { Z80_A, 0x7f }, { Z80_F, 0x01 } }, .expect = { { Z80_A, 0x80 }, { Z80_F, 0x95 } }, .cycles = 4 },
	{ .name = "dec_a_overflow", .code = { 0x3d }, .regs = { { Z80_A, 0x80 }, { Z80_F, 0x00 } }, .expect = { { Z80_A, 0x7f }, { Z80_F, 0x3e } }, .cycles = 4 },
	{ .name = "inc_hl_mem", .code = { 0x34 }, .regs = { { Z80_HL, 0x2000 } }, .mem = { { 0x2000, 0xff } }, .expect = { { Z80_F, 0x50 } }, .expect_mem = { { 0x2000, 0x00 } }, .cycles = 11 },
	{ .name = "add_hl_de_half_carry", .code = { 0x19 }, .regs = { { Z80_HL, 0x0fff }, { Z80_DE, 0x0001 } }, .expect = { { Z80_HL, 0x1000 }, { Z80_F, 0x10 } }, .cycles = 11 },
	{ .name = "add_hl_hl_keeps_szv", .code = { 0x29 }, .regs = { { Z80_HL, 0x8800 }, { Z80_F, 0xc4 } }, .expect = { { Z80_HL, 0x1000 }, { Z80_F, 0xd5 } }, .cycles = 11 },
	{ .name = "daa_after_add", .code = { 0x80, 0x27 }, .regs = { { Z80_A, 0x15 }, { Z80_B, 0x27 } }, .expect = { { Z80_A, 0x42 }, { Z80_F, 0x14 } }, .cycles = 8, .steps = 2 },
	{ .name = "daa_after_sub", .code = { 0x27 }, .regs = { { Z80_A, 0x2d }, { Z80_F, 0x12 } }, .expect = { { Z80_A, 0x27 }, { Z80_F, 0x26 } }, .cycles = 4 },
	{ .name = "daa_carry_out", .code = { 0x27 }, .regs = { { Z80_A, 0x9a }, { Z80_F, 0x00 } }, .expect = { { Z80_A, 0x00 }, { Z80_F, 0x55 } }, .cycles = 4 },
	{ .name = "cpl", .code = { 0x2f }, .regs = { { Z80_A, 0x55 }, { Z80_F, 0x00 } }, .expect = { { Z80_A, 0xaa }, { Z80_F, 0x3a } }, .cycles = 4 },
	{ .name = "scf", .code = { 0x37 }, .regs = { { Z80_A, 0x28 }, { Z80_F, 0xd6 } }, .expect = { { Z80_F, 0xed } }, .cycles = 4 },
	{ .name = "ccf_carry_set", .code = { 0x3f }, .regs = { { Z80_F, 0x01 } }, .expect = { { Z80_F, 0x10 } }, .cycles = 4 },
	{ .name = "ccf_carry_clear", .code = { 0x3f }, .regs = { { Z80_F, 0x00 } }, .expect = { { Z80_F, 0x01 } }, .cycles = 4 },
	{ .name = "rlca", .code = { 0x07 }, .regs = { { Z80_A, 0x95 }, { Z80_F, 0xff } }, .expect = { { Z80_A, 0x2b }, { Z80_F, 0xed } }, .cycles = 4 },
	{ .name = "rrca", .code = { 0x0f }, .regs = { { Z80_A, 0x01 }, { Z80_F, 0x00 } }, .expect = { { Z80_A, 0x80 }, { Z80_F, 0x01 } }, .cycles = 4 },
	{ .name = "rla", .code = { 0x17 }, .regs = { { Z80_A, 0x80 }, { Z80_F, 0x01 } }, .expect = { { Z80_A, 0x01 }, { Z80_F, 0x01 } }, .cycles = 4 },
	{ .name = "rra", .code = { 0x1f }, .regs = { { Z80_A, 0x01 }, { Z80_F, 0x01 } }, .expect = { { Z80_A, 0x80 }, { Z80_F, 0x01 } }, .cycles = 4 },
	{ .name = "jr_nz_not_taken", .code = { 0x20, 0x05 }, .regs = { { Z80_F, 0x40 } }, .cycles = 7, .r_delta = 1 },
	{ .name = "jr_nz_taken", .code = { 0x20, 0x05 }, .regs = { { Z80_F, 0x00 } }, .cycles = 12, .pc = 0x1007 },
	{ .name = "jr_back", .code = { 0x18, 0x80 }, .cycles = 12, .pc = 0x0f82 },
	{ .name = "djnz_falls_through", .code = { 0x10, 0xfe }, .regs = { { Z80_B, 1 } }, .expect = { { Z80_B, 0 } }, .cycles = 8 },
	{ .name = "djnz_from_zero", .code = { 0x10, 0x10 }, .regs = { { Z80_B, 0 } }, .expect = { { Z80_B, 0xff } }, .cycles = 13, .pc = 0x1012 },
	{ .name = "jp_pe_not_taken", .code = { 0xea, 0x34, 0x12 }, .regs = { { Z80_F, 0x00 } }, .cycles = 10 },
	{ .name = "jp_m_taken", .code = { 0xfa, 0x34, 0x12 }, .regs = { { Z80_F, 0x80 } }, .cycles = 10, .pc = 0x1234 },
	{ .name = "jp_hl", .code = { 0xe9 }, .regs = { { Z80_HL, 0x4321 } }, .cycles = 4, .pc = 0x4321 },
	{ .name = "call_nn", .code = { 0xcd, 0x34, 0x12 }, .regs = { { Z80_SP, 0x2000 } }, .expect = { { Z80_SP, 0x1ffe } }, .expect_mem = { { 0x1ffe, 0x03 }, { 0x1fff, 0x10 } }, .cycles = 17, .pc = 0x1234 },
	{ .name = "call_c_not_taken", .code = { 0xdc, 0x34, 0x12 }, .regs = { { Z80_SP, 0x2000 } }, .expect = { { Z80_SP, 0x2000 } }, .cycles = 10 },
	{ .name = "call_po_taken", .code = { 0xe4, 0x34, 0x12 }, .regs = { { Z80_SP, 0x2000 } }, .expect = { { Z80_SP, 0x1ffe } }, .cycles = 17, .pc = 0x1234 },
	{ .name = "ret", .code = { 0xc9 }, .regs = { { Z80_SP, 0x2000 } }, .mem = { { 0x2000, 0x78 }, { 0x2001, 0x56 } }, .expect = { { Z80_SP, 0x2002 } }, .cycles = 10, .pc = 0x5678 },
	{ .name = "ret_z_not_taken", .code = { 0xc8 }, .regs = { { Z80_SP, 0x2000 } }, .expect = { { Z80_SP, 0x2000 } }, .cycles = 5 },
	{ .name = "ret_nc_taken", .code = { 0xd0 }, .regs = { { Z80_SP, 0x2000 } }, .mem = { { 0x2000, 0x78 }, { 0x2001, 0x56 } }, .cycles = 11, .pc = 0x5678 },
	{ .name = "rst_38", .code = { 0xff }, .regs = { { Z80_SP, 0x2000 } }, .expect_mem = { { 0x1ffe, 0x01 }, { 0x1fff, 0x10 } }, .cycles = 11, .pc = 0x0038 },
	{ .name = "push_af_pop_bc", .code = { 0xf5, 0xc1 }, .regs = { { Z80_AF, 0x12d7 } }, .expect = { { Z80_B, 0x12 }, { Z80_C, 0xd7 }, { Z80_SP, 0xf000 } }, .cycles = 21, .steps = 2 },
	{ .name = "pop_af_loads_f", .code = { 0xf1 }, .regs = { { Z80_SP, 0x2000 } }, .mem = { { 0x2000, 0xff }, { 0x2001, 0x01 } }, .expect = { { Z80_AF, 0x01ff } }, .cycles = 10 },
	{ .name = "push_wraps_sp", .code = { 0xe5 }, .regs = { { Z80_SP, 0x0001 }, { Z80_HL, 0xa55a } }, .expect = { { Z80_SP, 0xffff } }, .expect_mem = { { 0xffff, 0x5a }, { 0x0000, 0xa5 } }, .cycles = 11 },
	{ .name = "out_n_a", .code = { 0xd3, 0x10 }, .regs = { { Z80_A, 0x12 } }, .expect_io = { { 0x1210, 0x12 } }, .cycles = 11 },
	{ .name = "in_a_n", .code = { 0xdb, 0x10 }, .regs = { { Z80_A, 0x12 }, { Z80_F, 0x00 } }, .io = { { 0x1210, 0x80 } }, .expect = { { Z80_A, 0x80 }, { Z80_F, 0x00 } }, .cycles = 11 },
	{ .name = "ex_sp_hl", .code = { 0xe3 }, .regs = { { Z80_SP, 0xffff }, { Z80_HL, 0x1234 } }, .mem = { { 0xffff, 0xcd }, { 0x0000, 0xab } }, .expect = { { Z80_HL, 0xabcd } }, .expect_mem = { { 0xffff, 0x34 }, { 0x0000, 0x12 } }, .cycles = 19 },
	{ .name = "ex_de_hl", .code = { 0xeb }, .regs = { { Z80_DE, 0x1111 }, { Z80_HL, 0x2222 } }, .expect = { { Z80_DE, 0x2222 }, { Z80_HL, 0x1111 } }, .cycles = 4 },
	{ .name = "ex_af", .code = { 0x08 }, .regs = { { Z80_AF, 0x1234 }, { Z80_AF2, 0x5678 } }, .expect = { { Z80_AF, 0x5678 }, { Z80_AF2, 0x1234 } }, .cycles = 4 },
	{ .name = "exx", .code = { 0xd9 }, .regs = { { Z80_BC, 1 }, { Z80_DE, 2 }, { Z80_HL, 3 }, { Z80_BC2, 4 }, { Z80_DE2, 5 }, { Z80_HL2, 6 } },
	  .expect = { { Z80_BC, 4 }, { Z80_DE, 5 }, { Z80_HL, 6 }, { Z80_BC2, 1 }, { Z80_DE2, 2 }, { Z80_HL2, 3 } }, .cycles = 4 },
	{ .name = "ld_nn_hl_wraps", .code = { 0x22, 0xff, 0xff }, .regs = { { Z80_HL, 0x1234 } }, .expect_mem = { { 0xffff, 0x34 }, { 0x0000, 0x12 } }, .cycles = 16 },
	{ .name = "ld_hl_nn", .code = { 0x2a, 0x00, 0x20 }, .mem = { { 0x2000, 0x34 }, { 0x2001, 0x12 } }, .expect = { { Z80_HL, 0x1234 } }, .cycles = 16 },
	{ .name = "ld_a_nn", .code = { 0x3a, 0x00, 0x20 }, .mem = { { 0x2000, 0x99 } }, .expect = { { Z80_A, 0x99 } }, .cycles = 13 },
	{ .name = "ld_nn_a", .code = { 0x32, 0x00, 0x20 }, .regs = { { Z80_A, 0x77 } }, .expect_mem = { { 0x2000, 0x77 } }, .cycles = 13 },
	{ .name = "ld_de_a", .code = { 0x12 }, .regs = { { Z80_A, 0x77 }, { Z80_DE, 0x2000 } }, .expect_mem = { { 0x2000, 0x77 } }, .cycles = 7 },
	{ .name = "ld_a_bc", .code = { 0x0a }, .regs = { { Z80_BC, 0x2000 } }, .mem = { { 0x2000, 0x42 } }, .expect = { { Z80_A, 0x42 } }, .cycles = 7 },
	{ .name = "ld_hl_n", .code = { 0x36, 0x5a }, .regs = { { Z80_HL, 0x2000 } }, .expect_mem = { { 0x2000, 0x5a } }, .cycles = 10 },
	{ .name = "ld_e_hl", .code = { 0x5e }, .regs = { { Z80_HL, 0x2000 } }, .mem = { { 0x2000, 0x42 } }, .expect = { { Z80_E, 0x42 } }, .cycles = 7 },
	{ .name = "ld_hl_h", .code = { 0x74 }, .regs = { { Z80_HL, 0x2000 } }, .expect_mem = { { 0x2000, 0x20 } }, .cycles = 7 },
	{ .name = "ld_c_d", .code = { 0x4a }, .regs = { { Z80_D, 0x42 } }, .expect = { { Z80_C, 0x42 }, { Z80_F, 0x00 } }, .cycles = 4 },
	{ .name = "ld_bc_nn", .code = { 0x01, 0x34, 0x12 }, .expect = { { Z80_BC, 0x1234 } }, .cycles = 10 },
	{ .name = "ld_sp_hl", .code = { 0xf9 }, .regs = { { Z80_HL, 0x1234 } }, .expect = { { Z80_SP, 0x1234 } }, .cycles = 6 },
	{ .name = "dec_bc_wraps", .code = { 0x0b }, .regs = { { Z80_F, 0x00 } }, .expect = { { Z80_BC, 0xffff }, { Z80_F, 0x00 } }, .cycles = 6 },
	{ .name = "nop", .code = { 0x00 }, .cycles = 4, .r_delta = 1 },
	{ .name = "di", .code = { 0xf3 }, .regs = { { Z80_IFF1, 1 }, { Z80_IFF2, 1 } }, .expect = { { Z80_IFF1, 0 }, { Z80_IFF2, 0 } }, .cycles = 4 },
	{ .name = "ei", .code = { 0xfb }, .expect = { { Z80_IFF1, 1 }, { Z80_IFF2, 1 } }, .cycles = 4 },
	{ .name = "halt", .code = { 0x76 }, .expect = { { Z80_HALT, 1 } }, .cycles = 4, .r_delta = 1, .pc = 0x1000 },
};
INSTANTIATE_TEST_SUITE_P(Unprefixed, Z80Instruction, testing::ValuesIn(unprefixed_cases), case_name);

// CB-prefixed rotates, shifts and bit operations.
const z80_case cb_cases[] =
{
	{ .name = "rlc_b", .code = { 0xcb, 0x00 }, .regs = { { Z80_B, 0x80 } }, .expect = { { Z80_B, 0x01 }, { Z80_F, 0x01 } }, .cycles = 8, .r_delta = 2 },
	{ .name = "rrc_c", .code = { 0xcb, 0x09 }, .regs = { { Z80_C, 0x01 } }, .expect = { { Z80_C, 0x80 }, { Z80_F, 0x81 } }, .cycles = 8 },
	{ .name = "rl_d_carry_in", .code = { 0xcb, 0x12 }, .regs = { { Z80_D, 0x00 }, { Z80_F, 0x01 } }, .expect = { { Z80_D, 0x01 }, { Z80_F, 0x00 } }, .cycles = 8 },
	{ .name = "rr_e", .code = { 0xcb, 0x1b }, .regs = { { Z80_E, 0x01 }, { Z80_F, 0x00 } }, .expect = { { Z80_E, 0x00 }, { Z80_F, 0x45 } }, .cycles = 8 },
	{ .name = "sla_h", .code = { 0xcb, 0x24 }, .regs = { { Z80_H, 0x88 } }, .expect = { { Z80_H, 0x10 }, { Z80_F, 0x01 } }, .cycles = 8 },
	{ .name = "sra_l", .code = { 0xcb, 0x2d }, .regs = { { Z80_L, 0x81 } }, .expect = { { Z80_L, 0xc0 }, { Z80_F, 0x85 } }, .cycles = 8 },
	{ .name = "sll_a", .code = { 0xcb, 0x37 }, .regs = { { Z80_A, 0x80 } }, .expect = { { Z80_A, 0x01 }, { Z80_F, 0x01 } }, .cycles = 8 },
	{ .name = "sll_zero", .code = { 0xcb, 0x30 }, .regs = { { Z80_B, 0x00 }, { Z80_F, 0xff } }, .expect = { { Z80_B, 0x01 }, { Z80_F, 0x00 } }, .cycles = 8 },
	{ .name = "srl_a", .code = { 0xcb, 0x3f }, .regs = { { Z80_A, 0x01 } }, .expect = { { Z80_A, 0x00 }, { Z80_F, 0x45 } }, .cycles = 8 },
	{ .name = "rlc_hl_mem", .code = { 0xcb, 0x06 }, .regs = { { Z80_HL, 0x2000 } }, .mem = { { 0x2000, 0xa5 } }, .expect = { { Z80_F, 0x0d } }, .expect_mem = { { 0x2000, 0x4b } }, .cycles = 15 },
	{ .name = "bit7_a_set", .code = { 0xcb, 0x7f }, .regs = { { Z80_A, 0x80 }, { Z80_F, 0x01 } }, .expect = { { Z80_F, 0x91 } }, .cycles = 8 },
	{ .name = "bit0_a_clear", .code = { 0xcb, 0x47 }, .regs = { { Z80_A, 0xfe }, { Z80_F, 0x00 } }, .expect = { { Z80_F, 0x54 } }, .cycles = 8 },
	{ .name = "bit5_bit5_copied", .code = { 0xcb, 0x6f }, .regs = { { Z80_A, 0x20 } }, .expect = { { Z80_F, 0x30 } }, .cycles = 8 },
	{ .name = "bit3_bit3_copied", .code = { 0xcb, 0x5f }, .regs = { { Z80_A, 0x08 } }, .expect = { { Z80_F, 0x18 } }, .cycles = 8 },
	{ .name = "bit0_of_ff_masks_53", .code = { 0xcb, 0x47 }, .regs = { { Z80_A, 0xff }, { Z80_F, 0xff } }, .expect = { { Z80_F, 0x11 } }, .cycles = 8 },
	{ .name = "bit3_hl_mem", .code = { 0xcb, 0x5e }, .regs = { { Z80_HL, 0x2000 } }, .mem = { { 0x2000, 0x00 } }, .expect = { { Z80_F, 0x54 } }, .expect_mem = { { 0x2000, 0x00 } }, .cycles = 12 },
	{ .name = "res7_hl_top", .code = { 0xcb, 0xbe }, .regs = { { Z80_HL, 0xffff }, { Z80_F, 0xa5 } }, .mem = { { 0xffff, 0xff }, { 0x0000, 0x11 } },
	  .expect = { { Z80_F, 0xa5 } }, .expect_mem = { { 0xffff, 0x7f }, { 0x0000, 0x11 } }, .cycles = 15 },
	{ .name = "set0_hl_top", .code = { 0xcb, 0xc6 }, .regs = { { Z80_HL, 0xffff } }, .expect_mem = { { 0xffff, 0x01 }, { 0x0000, 0x00 } }, .cycles = 15 },
	{ .name = "set3_hl", .code = { 0xcb, 0xde }, .regs = { { Z80_HL, 0x2000 } }, .expect_mem = { { 0x2000, 0x08 } }, .cycles = 15 },
	{ .name = "res0_c", .code = { 0xcb, 0x81 }, .regs = { { Z80_C, 0xff }, { Z80_F, 0x5a } }, .expect = { { Z80_C, 0xfe }, { Z80_F, 0x5a } }, .cycles = 8 },
};
INSTANTIATE_TEST_SUITE_P(CB, Z80Instruction, testing::ValuesIn(cb_cases), case_name);

// DD CB / FD CB: indexed bit operations.
const z80_case xycb_cases[] =
{
	{ .name = "rlc_ix_minus128", .code = { 0xdd, 0xcb, 0x80, 0x06 }, .regs = { { Z80_IX, 0x0000 } }, .mem = { { 0xff80, 0x80 } }, .expect = { { Z80_F, 0x01 } }, .expect_mem = { { 0xff80, 0x01 } }, .cycles = 23, .r_delta = 3 },
	{ .name = "rlc_ix_wraps_up", .code = { 0xdd, 0xcb, 0x7f, 0x06 }, .regs = { { Z80_IX, 0xfff0 } }, .mem = { { 0x006f, 0x01 } }, .expect_mem = { { 0x006f, 0x02 } }, .cycles = 23 },
	{ .name = "rlc_memory_only", .code = { 0xdd, 0xcb, 0x05, 0x06 }, .regs = { { Z80_IX, 0x2000 } }, .mem = { { 0x2005, 0x81 } },
	  .expect = { { Z80_BC, 0 }, { Z80_DE, 0 }, { Z80_HL, 0 }, { Z80_A, 0 }, { Z80_F, 0x05 } }, .expect_mem = { { 0x2005, 0x03 } }, .cycles = 23 },
	{ .name = "rlc_copy_to_b", .code = { 0xdd, 0xcb, 0x01, 0x00 }, .regs = { { Z80_IX, 0x2000 } }, .mem = { { 0x2001, 0x40 } }, .expect = { { Z80_B, 0x80 } }, .expect_mem = { { 0x2001, 0x80 } }, .cycles = 23 },
	{ .name = "rlc_copy_to_main_h", .code = { 0xdd, 0xcb, 0x01, 0x04 }, .regs = { { Z80_IX, 0x2000 } }, .mem = { { 0x2001, 0x40 } }, .expect = { { Z80_H, 0x80 }, { Z80_IX, 0x2000 } }, .expect_mem = { { 0x2001, 0x80 } } },
	{ .name = "res0_copy_to_a", .code = { 0xdd, 0xcb, 0x01, 0x87 }, .regs = { { Z80_IX, 0x2000 }, { Z80_F, 0xc3 } }, .mem = { { 0x2001, 0xff } }, .expect = { { Z80_A, 0xfe }, { Z80_F, 0xc3 } }, .expect_mem = { { 0x2001, 0xfe } }, .cycles = 23 },
	{ .name = "set7_iy_copy_to_e", .code = { 0xfd, 0xcb, 0xff, 0xfb }, .regs = { { Z80_IY, 0x2001 } }, .mem = { { 0x2000, 0x01 } }, .expect = { { Z80_E, 0x81 } }, .expect_mem = { { 0x2000, 0x81 } }, .cycles = 23, .r_delta = 3 },
	{ .name = "bit0_set_53_from_address", .code = { 0xdd, 0xcb, 0x10, 0x46 }, .regs = { { Z80_IX, 0x2800 } }, .mem = { { 0x2810, 0x01 } }, .expect = { { Z80_F, 0x38 } }, .cycles = 20 },
	{ .name = "bit0_clear_53_from_address", .code = { 0xdd, 0xcb, 0x10, 0x46 }, .regs = { { Z80_IX, 0x2800 } }, .mem = { { 0x2810, 0x00 } }, .expect = { { Z80_F, 0x7c } }, .cycles = 20 },
	{ .name = "bit3_address_low", .code = { 0xdd, 0xcb, 0x10, 0x5e }, .regs = { { Z80_IX, 0x0000 } }, .mem = { { 0x0010, 0x08 } }, .expect = { { Z80_F, 0x10 } }, .cycles = 20 },
	{ .name = "bit7_set", .code = { 0xfd, 0xcb, 0x20, 0x7e }, .regs = { { Z80_IY, 0x0000 } }, .mem = { { 0x0020, 0x80 } }, .expect = { { Z80_F, 0x90 } }, .cycles = 20 },
	{ .name = "bit6_keeps_carry", .code = { 0xdd, 0xcb, 0x00, 0x76 }, .regs = { { Z80_IX, 0xff00 }, { Z80_F, 0x01 } }, .mem = { { 0xff00, 0x40 } }, .expect = { { Z80_F, 0x39 } }, .cycles = 20 },
	{ .name = "bit6_encoding_70", .code = { 0xdd, 0xcb, 0x34, 0x70 }, .regs = { { Z80_IX, 0x1200 } }, .mem = { { 0x1234, 0x10 } }, .expect = { { Z80_F, 0x54 }, { Z80_B, 0 } }, .cycles = 20, .r_delta = 3 },
	{ .name = "bit6_encoding_73", .code = { 0xdd, 0xcb, 0x34, 0x73 }, .regs = { { Z80_IX, 0x1200 } }, .mem = { { 0x1234, 0x10 } }, .expect = { { Z80_F, 0x54 }, { Z80_E, 0 } }, .cycles = 20 },
	{ .name = "bit6_encoding_77", .code = { 0xdd, 0xcb, 0x34, 0x77 }, .regs = { { Z80_IX, 0x1200 } }, .mem = { { 0x1234, 0x10 } }, .expect = { { Z80_F, 0x54 }, { Z80_A, 0 } }, .cycles = 20 },
};
INSTANTIATE_TEST_SUITE_P(XYCB, Z80Instruction, testing::ValuesIn(xycb_cases), case_name);

// ED-prefixed instructions.
const z80_case ed_cases[] =
{
	{ .name = "adc_hl_de_overflow", .code = { 0xed, 0x5a }, .regs = { { Z80_HL, 0x7fff }, { Z80_DE, 0 }, { Z80_F, 0x01 } }, .expect = { { Z80_HL, 0x8000 }, { Z80_F, 0x94 } }, .cycles = 15, .r_delta = 2 },
	{ .name = "adc_hl_bc_zero", .code = { 0xed, 0x4a }, .regs = { { Z80_HL, 0xffff }, { Z80_BC, 1 } }, .expect = { { Z80_HL, 0x0000 }, { Z80_F, 0x51 } }, .cycles = 15 },
	{ .name = "sbc_hl_bc_borrow", .code = { 0xed, 0x42 }, .regs = { { Z80_HL, 0 }, { Z80_BC, 1 } }, .expect = { { Z80_HL, 0xffff }, { Z80_F, 0xbb } }, .cycles = 15 },
	{ .name = "sbc_hl_bc_overflow", .code = { 0xed, 0x42 }, .regs = { { Z80_HL, 0x8000 }, { Z80_BC, 1 } }, .expect = { { Z80_HL, 0x7fff }, { Z80_F, 0x3e } }, .cycles = 15 },
	{ .name = "sbc_hl_hl_carry_clear", .code = { 0xed, 0x62 }, .regs = { { Z80_HL, 0x1234 } }, .expect = { { Z80_HL, 0x0000 }, { Z80_F, 0x42 } } },
	{ .name = "sbc_hl_hl_carry_set", .code = { 0xed, 0x62 }, .regs = { { Z80_HL, 0x1234 }, { Z80_F, 0x01 } }, .expect = { { Z80_HL, 0xffff }, { Z80_F, 0xbb } } },
	{ .name = "neg_00", .code = { 0xed, 0x44 }, .regs = { { Z80_A, 0x00 } }, .expect = { { Z80_A, 0x00 }, { Z80_F, 0x42 } }, .cycles = 8 },
	{ .name = "neg_01", .code = { 0xed, 0x4c }, .regs = { { Z80_A, 0x01 } }, .expect = { { Z80_A, 0xff }, { Z80_F, 0xbb } }, .cycles = 8 },
	{ .name = "neg_80", .code = { 0xed, 0x54 }, .regs = { { Z80_A, 0x80 } }, .expect = { { Z80_A, 0x80 }, { Z80_F, 0x87 } }, .cycles = 8 },
	{ .name = "neg_10", .code = { 0xed, 0x7c }, .regs = { { Z80_A, 0x10 } }, .expect = { { Z80_A, 0xf0 }, { Z80_F, 0xa3 } }, .cycles = 8 },
	{ .name = "rrd", .code = { 0xed, 0x67 }, .regs = { { Z80_A, 0x84 }, { Z80_HL, 0x2000 }, { Z80_F, 0x01 } }, .mem = { { 0x2000, 0x20 } }, .expect = { { Z80_A, 0x80 }, { Z80_F, 0x81 } }, .expect_mem = { { 0x2000, 0x42 } }, .cycles = 18 },
	{ .name = "rld", .code = { 0xed, 0x6f }, .regs = { { Z80_A, 0x84 }, { Z80_HL, 0x2000 } }, .mem = { { 0x2000, 0x20 } }, .expect = { { Z80_A, 0x82 }, { Z80_F, 0x84 } }, .expect_mem = { { 0x2000, 0x04 } }, .cycles = 18 },
	{ .name = "ld_nn_sp_wraps", .code = { 0xed, 0x73, 0xff, 0xff }, .regs = { { Z80_SP, 0x1234 } }, .expect_mem = { { 0xffff, 0x34 }, { 0x0000, 0x12 } }, .cycles = 20 },
	{ .name = "ld_de_nn", .code = { 0xed, 0x5b, 0x00, 0x20 }, .mem = { { 0x2000, 0x34 }, { 0x2001, 0x12 } }, .expect = { { Z80_DE, 0x1234 } }, .cycles = 20 },
	{ .name = "ld_r_a_then_a_r", .code = { 0xed, 0x4f, 0xed, 0x5f }, .regs = { { Z80_A, 0x85 } }, .expect = { { Z80_A, 0x87 }, { Z80_R, 0x87 } }, .cycles = 18, .steps = 2 },
	{ .name = "ld_i_a_then_a_i", .code = { 0xed, 0x47, 0xaf, 0xed, 0x57 }, .regs = { { Z80_A, 0x80 }, { Z80_IFF2, 1 }, { Z80_F, 0x01 } }, .expect = { { Z80_A, 0x80 }, { Z80_I, 0x80 }, { Z80_F, 0x84 } }, .cycles = 22, .steps = 3 },
	{ .name = "ld_a_i_iff2_clear", .code = { 0xed, 0x57 }, .regs = { { Z80_F, 0x01 } }, .expect = { { Z80_A, 0x00 }, { Z80_F, 0x41 } }, .cycles = 9 },
	{ .name = "retn", .code = { 0xed, 0x45 }, .regs = { { Z80_SP, 0x2000 }, { Z80_IFF2, 1 } }, .mem = { { 0x2000, 0x34 }, { 0x2001, 0x12 } }, .expect = { { Z80_IFF1, 1 }, { Z80_SP, 0x2002 } }, .cycles = 14, .pc = 0x1234 },
	{ .name = "reti_without_chain", .code = { 0xed, 0x4d }, .regs = { { Z80_SP, 0x2000 }, { Z80_IFF2, 1 } }, .mem = { { 0x2000, 0x34 }, { 0x2001, 0x12 } }, .expect = { { Z80_IFF1, 1 }, { Z80_IFF2, 1 } }, .cycles = 14, .pc = 0x1234 },
	{ .name = "im0_mirror_4e", .code = { 0xed, 0x4e }, .regs = { { Z80_IM, 2 } }, .expect = { { Z80_IM, 0 } }, .cycles = 8 },
	{ .name = "im1_mirror_76", .code = { 0xed, 0x76 }, .expect = { { Z80_IM, 1 } }, .cycles = 8 },
	{ .name = "im2", .code = { 0xed, 0x5e }, .expect = { { Z80_IM, 2 } }, .cycles = 8 },
	{ .name = "in_a_c_full_port", .code = { 0xed, 0x78 }, .regs = { { Z80_BC, 0x1234 }, { Z80_F, 0x01 } }, .io = { { 0x1234, 0x80 } }, .expect = { { Z80_A, 0x80 }, { Z80_F, 0x81 } }, .cycles = 12 },
	{ .name = "out_c_e", .code = { 0xed, 0x59 }, .regs = { { Z80_BC, 0x1234 }, { Z80_E, 0x5a } }, .expect_io = { { 0x1234, 0x5a } }, .cycles = 12 },
	{ .name = "out_c_zero", .code = { 0xed, 0x71 }, .regs = { { Z80_BC, 0x1234 } }, .io = { { 0x1234, 0xff } }, .expect_io = { { 0x1234, 0x00 } }, .cycles = 12 },
	{ .name = "in_flags_only", .code = { 0xed, 0x70 }, .regs = { { Z80_BC, 0x1234 }, { Z80_HL, 0x5678 }, { Z80_F, 0x01 } }, .expect = { { Z80_BC, 0x1234 }, { Z80_HL, 0x5678 }, { Z80_A, 0 }, { Z80_F, 0x45 } }, .cycles = 12 },
	{ .name = "illegal_ed_77", .code = { 0xed, 0x77 }, .regs = { { Z80_F, 0xd7 } }, .expect = { { Z80_F, 0xd7 } }, .cycles = 8, .r_delta = 2 },
	{ .name = "illegal_ed_00", .code = { 0xed, 0x00 }, .cycles = 8, .r_delta = 2 },
	{ .name = "illegal_ed_ff", .code = { 0xed, 0xff }, .cycles = 8, .r_delta = 2 },
};
INSTANTIATE_TEST_SUITE_P(ED, Z80Instruction, testing::ValuesIn(ed_cases), case_name);

// Block transfer, search and I/O steps.
const z80_case block_cases[] =
{
	{ .name = "ldi_53_from_a_plus_v", .code = { 0xed, 0xa0 }, .regs = { { Z80_A, 0x00 }, { Z80_F, 0xff }, { Z80_BC, 2 }, { Z80_HL, 0x2000 }, { Z80_DE, 0x3000 } }, .mem = { { 0x2000, 0x0a } },
	  .expect = { { Z80_F, 0xed }, { Z80_BC, 1 }, { Z80_HL, 0x2001 }, { Z80_DE, 0x3001 } }, .expect_mem = { { 0x3000, 0x0a } }, .cycles = 16, .r_delta = 2 },
	{ .name = "ldi_last", .code = { 0xed, 0xa0 }, .regs = { { Z80_A, 0xf0 }, { Z80_BC, 1 }, { Z80_HL, 0x2000 }, { Z80_DE, 0x3000 } }, .mem = { { 0x2000, 0x12 } },
	  .expect = { { Z80_F, 0x20 }, { Z80_BC, 0 } }, .expect_mem = { { 0x3000, 0x12 } }, .cycles = 16 },
	{ .name = "ldd", .code = { 0xed, 0xa8 }, .regs = { { Z80_BC, 1 }, { Z80_HL, 0x2000 }, { Z80_DE, 0x3000 } }, .mem = { { 0x2000, 0x77 } },
	  .expect = { { Z80_HL, 0x1fff }, { Z80_DE, 0x2fff }, { Z80_BC, 0 } }, .expect_mem = { { 0x3000, 0x77 } }, .cycles = 16 },
	{ .name = "ldir_repeats", .code = { 0xed, 0xb0 }, .regs = { { Z80_BC, 2 }, { Z80_HL, 0x2000 }, { Z80_DE, 0x3000 } }, .mem = { { 0x2000, 0x11 } },
	  .expect = { { Z80_BC, 1 }, { Z80_F, 0x04 } }, .expect_mem = { { 0x3000, 0x11 } }, .cycles = 21, .r_delta = 2, .pc = 0x1000 },
	{ .name = "ldir_three_bytes", .code = { 0xed, 0xb0 }, .regs = { { Z80_BC, 3 }, { Z80_HL, 0x2000 }, { Z80_DE, 0x3000 } }, .mem = { { 0x2000, 1 }, { 0x2001, 2 }, { 0x2002, 3 } },
	  .expect = { { Z80_BC, 0 }, { Z80_HL, 0x2003 }, { Z80_DE, 0x3003 } }, .expect_mem = { { 0x3000, 1 }, { 0x3001, 2 }, { 0x3002, 3 } }, .cycles = 58, .r_delta = 6, .steps = 3 },
	{ .name = "cpi", .code = { 0xed, 0xa1 }, .regs = { { Z80_A, 0x10 }, { Z80_BC, 5 }, { Z80_HL, 0x2000 } }, .mem = { { 0x2000, 0x01 } }, .expect = { { Z80_F, 0x3e }, { Z80_BC, 4 }, { Z80_HL, 0x2001 } }, .cycles = 16 },
	{ .name = "cpi_match_last", .code = { 0xed, 0xa1 }, .regs = { { Z80_A, 0x41 }, { Z80_F, 0x01 }, { Z80_BC, 1 }, { Z80_HL, 0x2000 } }, .mem = { { 0x2000, 0x41 } }, .expect = { { Z80_F, 0x43 }, { Z80_BC, 0 } }, .cycles = 16 },
	{ .name = "cpd", .code = { 0xed, 0xa9 }, .regs = { { Z80_A, 0x10 }, { Z80_BC, 5 }, { Z80_HL, 0x2000 } }, .mem = { { 0x2000, 0x01 } }, .expect = { { Z80_F, 0x3e }, { Z80_BC, 4 }, { Z80_HL, 0x1fff } }, .cycles = 16 },
	{ .name = "cpir_stops_on_match", .code = { 0xed, 0xb1 }, .regs = { { Z80_A, 0x33 }, { Z80_BC, 10 }, { Z80_HL, 0x2000 } }, .mem = { { 0x2000, 0x11 }, { 0x2001, 0x33 } },
	  .expect = { { Z80_BC, 8 }, { Z80_HL, 0x2002 }, { Z80_F, 0x46 } }, .cycles = 21 + 16, .steps = 2 },
	{ .name = "cpir_runs_out", .code = { 0xed, 0xb1 }, .regs = { { Z80_A, 0x33 }, { Z80_BC, 2 }, { Z80_HL, 0x2000 } }, .mem = { { 0x2000, 0x11 }, { 0x2001, 0x22 } },
	  .expect = { { Z80_BC, 0 }, { Z80_HL, 0x2002 }, { Z80_F, 0x02 } }, .cycles = 21 + 16, .steps = 2 },
	{ .name = "ini_last", .code = { 0xed, 0xa2 }, .regs = { { Z80_BC, 0x01ff }, { Z80_HL, 0x2000 } }, .io = { { 0x01ff, 0x80 } }, .expect = { { Z80_B, 0 }, { Z80_F, 0x46 }, { Z80_HL, 0x2001 } }, .expect_mem = { { 0x2000, 0x80 } }, .cycles = 16 },
	{ .name = "ini", .code = { 0xed, 0xa2 }, .regs = { { Z80_BC, 0x0210 }, { Z80_HL, 0x2000 } }, .io = { { 0x0210, 0xf0 } }, .expect = { { Z80_B, 1 }, { Z80_F, 0x17 } }, .expect_mem = { { 0x2000, 0xf0 } }, .cycles = 16 },
	{ .name = "outi_port_after_decrement", .code = { 0xed, 0xa3 }, .regs = { { Z80_BC, 0x1034 }, { Z80_HL, 0x2000 } }, .mem = { { 0x2000, 0x99 } }, .expect = { { Z80_B, 0x0f } }, .expect_io = { { 0x0f34, 0x99 } }, .cycles = 16 },
	{ .name = "otir_from_zero_256_bytes", .code = { 0xed, 0xb3 }, .regs = { { Z80_BC, 0x0034 }, { Z80_HL, 0x2000 } }, .mem = { { 0x20ff, 0x77 } },
	  .expect = { { Z80_B, 0 }, { Z80_HL, 0x2100 } }, .expect_io = { { 0x0034, 0x77 } }, .cycles = 255 * 21 + 16, .r_delta = (256 * 2) & 0x7f, .steps = 256 },
	{ .name = "indr", .code = { 0xed, 0xba }, .regs = { { Z80_BC, 0x0210 }, { Z80_HL, 0x2001 } }, .io = { { 0x0210, 0x5a }, { 0x0110, 0xa5 } },
	  .expect = { { Z80_B, 0 }, { Z80_HL, 0x1fff } }, .expect_mem = { { 0x2001, 0x5a }, { 0x2000, 0xa5 } }, .cycles = 21 + 16, .steps = 2 },
	{ .name = "otir_last", .code = { 0xed, 0xb3 }, .regs = { { Z80_BC, 0x0134 }, { Z80_HL, 0x2000 } }, .mem = { { 0x2000, 0x55 } }, .expect = { { Z80_B, 0 }, { Z80_HL, 0x2001 }, { Z80_F, 0x44 } }, .expect_io = { { 0x0034, 0x55 } }, .cycles = 16 },
};
INSTANTIATE_TEST_SUITE_P(Block, Z80Instruction, testing::ValuesIn(block_cases), case_name);

// DD/FD index-register instructions.
const z80_case xy_cases[] =
{
	{ .name = "ld_a_ix_d_wraps_up", .code = { 0xdd, 0x7e, 0x20 }, .regs = { { Z80_IX, 0xfff0 } }, .mem = { { 0x0010, 0x42 } }, .expect = { { Z80_A, 0x42 } }, .cycles = 19, .r_delta = 3 },
	{ .name = "ld_a_ix_d_wraps_down", .code = { 0xdd, 0x7e, 0x80 }, .regs = { { Z80_IX, 0x0005 } }, .mem = { { 0xff85, 0x42 } }, .expect = { { Z80_A, 0x42 } }, .cycles = 19 },
	{ .name = "ld_ix_d_n", .code = { 0xdd, 0x36, 0x05, 0x77 }, .regs = { { Z80_IX, 0x2000 } }, .expect_mem = { { 0x2005, 0x77 } }, .cycles = 19, .r_delta = 3 },
	{ .name = "add_ix_bc_carry", .code = { 0xdd, 0x09 }, .regs = { { Z80_IX, 0xffff }, { Z80_BC, 1 }, { Z80_F, 0xff } }, .expect = { { Z80_IX, 0 }, { Z80_F, 0xd5 } }, .cycles = 15 },
	{ .name = "add_ix_bc_bits", .code = { 0xdd, 0x09 }, .regs = { { Z80_IX, 0x2800 }, { Z80_BC, 0x0800 } }, .expect = { { Z80_IX, 0x3000 }, { Z80_F, 0x30 } }, .cycles = 15 },
	{ .name = "add_ix_ix", .code = { 0xdd, 0x29 }, .regs = { { Z80_IX, 0x8000 } }, .expect = { { Z80_IX, 0 }, { Z80_F, 0x01 } }, .cycles = 15 },
	{ .name = "add_iy_sp", .code = { 0xfd, 0x39 }, .regs = { { Z80_IY, 0x1000 }, { Z80_SP, 0x0234 }, { Z80_IX, 0x5555 } }, .expect = { { Z80_IY, 0x1234 }, { Z80_IX, 0x5555 }, { Z80_F, 0x00 } }, .cycles = 15 },
	{ .name = "inc_ixh_overflow", .code = { 0xdd, 0x24 }, .regs = { { Z80_IX, 0x7f00 } }, .expect = { { Z80_IX, 0x8000 }, { Z80_F, 0x94 } }, .cycles = 9 },
	{ .name = "inc_ixl_no_carry_out", .code = { 0xdd, 0x2c }, .regs = { { Z80_IX, 0x12ff }, { Z80_F, 0x01 } }, .expect = { { Z80_IX, 0x1200 }, { Z80_F, 0x51 } }, .cycles = 9 },
	{ .name = "dec_iyl", .code = { 0xfd, 0x2d }, .regs = { { Z80_IY, 0x1200 } }, .expect = { { Z80_IY, 0x12ff }, { Z80_F, 0xba } }, .cycles = 9 },
	{ .name = "cp_ixh_equal", .code = { 0xdd, 0xbc }, .regs = { { Z80_A, 0x28 }, { Z80_IX, 0x2800 } }, .expect = { { Z80_F, 0x6a } }, .cycles = 9 },
	{ .name = "cp_ixh_less", .code = { 0xdd, 0xbc }, .regs = { { Z80_A, 0x00 }, { Z80_IX, 0x0800 } }, .expect = { { Z80_F, 0x9b } }, .cycles = 9 },
	{ .name = "add_a_iyl", .code = { 0xfd, 0x85 }, .regs = { { Z80_A, 0x7f }, { Z80_IY, 0x0001 } }, .expect = { { Z80_A, 0x80 }, { Z80_F, 0x94 } }, .cycles = 9 },
	{ .name = "ld_ixh_n", .code = { 0xdd, 0x26, 0x5a }, .regs = { { Z80_IX, 0x1234 } }, .expect = { { Z80_IX, 0x5a34 } }, .cycles = 9 },
	{ .name = "ld_e_ixl", .code = { 0xdd, 0x5d }, .regs = { { Z80_IX, 0x1234 } }, .expect = { { Z80_E, 0x34 } }, .cycles = 9 },
	{ .name = "ld_ixl_ixh", .code = { 0xdd, 0x6c }, .regs = { { Z80_IX, 0x1234 } }, .expect = { { Z80_IX, 0x1212 } }, .cycles = 9 },
	{ .name = "ld_ixh_ixh_r3", .code = { 0xdd, 0x64 }, .regs = { { Z80_IX, 0x1234 } }, .expect = { { Z80_IX, 0x1234 } }, .cycles = 9, .r_delta = 3 },
	{ .name = "ld_iyl_iyl_r3", .code = { 0xfd, 0x6d }, .regs = { { Z80_IY, 0x1234 } }, .expect = { { Z80_IY, 0x1234 } }, .cycles = 9, .r_delta = 3 },
	{ .name = "ld_h_iy_d_main_h", .code = { 0xfd, 0x66, 0x01 }, .regs = { { Z80_IY, 0x2000 }, { Z80_IX, 0x3333 } }, .mem = { { 0x2001, 0x99 } }, .expect = { { Z80_H, 0x99 }, { Z80_IY, 0x2000 }, { Z80_IX, 0x3333 } }, .cycles = 19 },
	{ .name = "ld_ix_d_l_main_l", .code = { 0xdd, 0x75, 0x02 }, .regs = { { Z80_IX, 0x2000 }, { Z80_HL, 0x1234 } }, .expect_mem = { { 0x2002, 0x34 } }, .cycles = 19 },
	{ .name = "inc_ix_d", .code = { 0xdd, 0x34, 0xff }, .regs = { { Z80_IX, 0x2001 } }, .mem = { { 0x2000, 0x7f } }, .expect = { { Z80_F, 0x94 } }, .expect_mem = { { 0x2000, 0x80 } }, .cycles = 23 },
	{ .name = "sub_iy_d", .code = { 0xfd, 0x96, 0x01 }, .regs = { { Z80_IY, 0x2000 }, { Z80_A, 0x00 } }, .mem = { { 0x2001, 0x01 } }, .expect = { { Z80_A, 0xff }, { Z80_F, 0xbb } }, .cycles = 19 },
	{ .name = "ld_ix_nn", .code = { 0xdd, 0x21, 0x34, 0x12 }, .expect = { { Z80_IX, 0x1234 } }, .cycles = 14, .r_delta = 3 },
	{ .name = "ld_nn_ix_wraps", .code = { 0xdd, 0x22, 0xff, 0xff }, .regs = { { Z80_IX, 0x1234 } }, .expect_mem = { { 0xffff, 0x34 }, { 0x0000, 0x12 } }, .cycles = 20 },
	{ .name = "ld_iy_nn_ind", .code = { 0xfd, 0x2a, 0x00, 0x20 }, .mem = { { 0x2000, 0x34 }, { 0x2001, 0x12 } }, .expect = { { Z80_IY, 0x1234 } }, .cycles = 20 },
	{ .name = "inc_ix", .code = { 0xdd, 0x23 }, .regs = { { Z80_IX, 0xffff }, { Z80_F, 0x00 } }, .expect = { { Z80_IX, 0 }, { Z80_F, 0x00 } }, .cycles = 10 },
	{ .name = "dec_iy", .code = { 0xfd, 0x2b }, .regs = { { Z80_IY, 0 } }, .expect = { { Z80_IY, 0xffff } }, .cycles = 10 },
	{ .name = "push_ix_wraps", .code = { 0xdd, 0xe5 }, .regs = { { Z80_IX, 0x1234 }, { Z80_SP, 0x0001 } }, .expect = { { Z80_SP, 0xffff } }, .expect_mem = { { 0xffff, 0x34 }, { 0x0000, 0x12 } }, .cycles = 15 },
	{ .name = "pop_iy", .code = { 0xfd, 0xe1 }, .regs = { { Z80_SP, 0x2000 } }, .mem = { { 0x2000, 0x34 }, { 0x2001, 0x12 } }, .expect = { { Z80_IY, 0x1234 }, { Z80_SP, 0x2002 } }, .cycles = 14 },
	{ .name = "ex_sp_ix_wraps", .code = { 0xdd, 0xe3 }, .regs = { { Z80_IX, 0x1234 }, { Z80_SP, 0xffff } }, .mem = { { 0xffff, 0xcd }, { 0x0000, 0xab } },
	  .expect = { { Z80_IX, 0xabcd }, { Z80_SP, 0xffff } }, .expect_mem = { { 0xffff, 0x34 }, { 0x0000, 0x12 } }, .cycles = 23 },
	{ .name = "jp_ix", .code = { 0xdd, 0xe9 }, .regs = { { Z80_IX, 0x4321 }, { Z80_F, 0xa5 } }, .expect = { { Z80_F, 0xa5 } }, .cycles = 8, .pc = 0x4321 },
	{ .name = "ld_sp_iy", .code = { 0xfd, 0xf9 }, .regs = { { Z80_IY, 0x4321 }, { Z80_F, 0xa5 } }, .expect = { { Z80_SP, 0x4321 }, { Z80_F, 0xa5 } }, .cycles = 10 },
	{ .name = "ld_b_ixh", .code = { 0xdd, 0x44 }, .regs = { { Z80_IX, 0x9900 } }, .expect = { { Z80_B, 0x99 } }, .cycles = 9 },
	{ .name = "ld_b_ix_d", .code = { 0xdd, 0x46, 0x00 }, .regs = { { Z80_IX, 0x2000 } }, .mem = { { 0x2000, 0x99 } }, .expect = { { Z80_B, 0x99 } }, .cycles = 19 },
};
INSTANTIATE_TEST_SUITE_P(XY, Z80Instruction, testing::ValuesIn(xy_cases), case_name);

// DD/FD before opcodes they do not redefine, and prefix chains.
const z80_case xy_undefined_cases[] =
{
	{ .name = "dd_nop", .code = { 0xdd, 0x00 }, .regs = { { Z80_F, 0x5a } }, .expect = { { Z80_F, 0x5a }, { Z80_A, 0 } }, .cycles = 4, .r_delta = 2 },
	{ .name = "dd_ld_bc_nn", .code = { 0xdd, 0x01, 0x34, 0x12 }, .expect = { { Z80_BC, 0x1234 }, { Z80_IX, 0 } }, .cycles = 4, .r_delta = 2 },
	{ .name = "dd_ex_de_hl", .code = { 0xdd, 0xeb }, .regs = { { Z80_DE, 0x1111 }, { Z80_HL, 0x2222 }, { Z80_IX, 0x3333 } }, .expect = { { Z80_DE, 0x2222 }, { Z80_HL, 0x1111 }, { Z80_IX, 0x3333 } }, .cycles = 4 },
	{ .name = "dd_ld_a_nn", .code = { 0xdd, 0x3a, 0x00, 0x20 }, .mem = { { 0x2000, 0x34 } }, .expect = { { Z80_A, 0x34 } }, .cycles = 4 },
	{ .name = "dd_call_nz_taken", .code = { 0xdd, 0xc4, 0x34, 0x12 }, .regs = { { Z80_SP, 0x2000 } }, .expect_mem = { { 0x1ffe, 0x04 }, { 0x1fff, 0x10 } }, .cycles = 11, .r_delta = 2, .pc = 0x1234 },
	{ .name = "dd_call_nz_not_taken", .code = { 0xdd, 0xc4, 0x34, 0x12 }, .regs = { { Z80_SP, 0x2000 }, { Z80_F, 0x40 } }, .expect = { { Z80_SP, 0x2000 } }, .cycles = 4 },
	{ .name = "dd_djnz_taken", .code = { 0xdd, 0x10, 0x10 }, .regs = { { Z80_B, 2 } }, .expect = { { Z80_B, 1 } }, .cycles = 9, .pc = 0x1013 },
	{ .name = "dd_ret_c_taken", .code = { 0xdd, 0xd8 }, .regs = { { Z80_SP, 0x2000 }, { Z80_F, 0x01 } }, .mem = { { 0x2000, 0x00 }, { 0x2001, 0x30 } }, .cycles = 10, .pc = 0x3000 },
	{ .name = "dd_add_a_b_main", .code = { 0xdd, 0x80 }, .regs = { { Z80_A, 0x7f }, { Z80_B, 0x01 } }, .expect = { { Z80_A, 0x80 }, { Z80_F, 0x94 } }, .cycles = 4 },
	{ .name = "dd_dd_ld_ix", .code = { 0xdd, 0xdd, 0x21, 0x34, 0x12 }, .expect = { { Z80_IX, 0x1234 }, { Z80_IY, 0 } }, .cycles = 18, .r_delta = 4 },
	{ .name = "dd_fd_ld_iy", .code = { 0xdd, 0xfd, 0x21, 0x34, 0x12 }, .expect = { { Z80_IY, 0x1234 }, { Z80_IX, 0 } }, .cycles = 18, .r_delta = 4 },
	{ .name = "fd_dd_cb_uses_ix", .code = { 0xfd, 0xdd, 0xcb, 0x01, 0xc6 }, .regs = { { Z80_IX, 0x2000 }, { Z80_IY, 0x3000 } }, .expect_mem = { { 0x2001, 0x01 }, { 0x3001, 0x00 } }, .cycles = 27, .r_delta = 4 },
	{ .name = "dd_ed_adc_hl", .code = { 0xdd, 0xed, 0x4a }, .regs = { { Z80_HL, 0x1000 }, { Z80_BC, 0x0234 }, { Z80_IX, 0x5555 } }, .expect = { { Z80_HL, 0x1234 }, { Z80_IX, 0x5555 } }, .cycles = 19, .r_delta = 3 },
	{ .name = "fd_ed_ldir_first_pass", .code = { 0xfd, 0xed, 0xb0 }, .regs = { { Z80_BC, 2 }, { Z80_HL, 0x2000 }, { Z80_DE, 0x3000 } }, .mem = { { 0x2000, 0x11 } },
	  .expect = { { Z80_BC, 1 } }, .expect_mem = { { 0x3000, 0x11 } }, .cycles = 25, .r_delta = 3, .pc = 0x1001 },
	{ .name = "fd_ed_ldir_both_passes", .code = { 0xfd, 0xed, 0xb0 }, .regs = { { Z80_BC, 2 }, { Z80_HL, 0x2000 }, { Z80_DE, 0x3000 } }, .mem = { { 0x2000, 0x11 }, { 0x2001, 0x22 } },
	  .expect = { { Z80_BC, 0 } }, .expect_mem = { { 0x3000, 0x11 }, { 0x3001, 0x22 } }, .cycles = 41, .r_delta = 5, .steps = 2 },
	{ .name = "dd_halt", .code = { 0xdd, 0x76 }, .expect = { { Z80_HALT, 1 } }, .cycles = 4, .r_delta = 2, .pc = 0x1001 },
	{ .name = "dd_ei", .code = { 0xdd, 0xfb }, .expect = { { Z80_IFF1, 1 }, { Z80_IFF2, 1 } }, .cycles = 4 },
	{ .name = "fd_di", .code = { 0xfd, 0xf3 }, .regs = { { Z80_IFF1, 1 }, { Z80_IFF2, 1 } }, .expect = { { Z80_IFF1, 0 }, { Z80_IFF2, 0 } }, .cycles = 4 },
};
INSTANTIATE_TEST_SUITE_P(XYUndefined, Z80Instruction, testing::ValuesIn(xy_undefined_cases), case_name);

} // namespace
