// The MCS-48 instruction set as one definition: the instructions that the MCS-48 core
// and the 8x41 UPI core share, written once over a core policy. A core supplies, as
// static members of its policy type C:
//   A(), PSW(), PC(), T()          references to the accumulator, PSW, PC and timer
//   reg(n), set_reg(n, v)          register n of the selected bank
//   ind(i), set_ind(i, v)          the data byte that R0 or R1 points at
//   arg(), jmp_arg()               the operand byte at PC (PC advanced); JMP's own
//   push(ret), jump(target, op)    stack push; a jump to a target (op: the opcode)
//   jmp_bank()                     the bank bits a JMP or CALL adds (0 or 0x800)
//   branch_page(operand_address)   the page bits of a conditional jump's target
//   table_page                     the page mask of MOVP and JMPP (0xF00 or 0x700)
//   set_psw(v), select_bank(b)     MOV PSW,A and SEL RB0/RB1
//   other(op)                      every instruction this file does not cover
#pragma once

#include <array>
#include <cstdint>

#include "memory.h"

namespace mcs48 {

enum : uint8_t { C_FLAG = 0x80, AC_FLAG = 0x40, F0_FLAG = 0x20, BS_FLAG = 0x10 };

// Cycle counts of the MCS-48 (0 marks the undefined opcodes).
constexpr std::array<uint8_t, 256> cycles = {
	1, 0, 2, 2, 2, 1, 0, 1, 2, 2, 2, 0, 2, 2, 2, 2,
	1, 1, 2, 2, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1,
	1, 1, 0, 2, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1,
	1, 1, 2, 0, 2, 1, 2, 1, 0, 2, 2, 0, 2, 2, 2, 2,
	1, 1, 1, 2, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1,
	1, 1, 2, 2, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1,
	1, 1, 1, 0, 2, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1,
	1, 1, 2, 0, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1,
	2, 2, 0, 2, 2, 1, 2, 0, 2, 2, 2, 0, 2, 2, 2, 2,
	2, 2, 2, 2, 2, 1, 2, 1, 2, 2, 2, 0, 2, 2, 2, 2,
	1, 1, 0, 2, 2, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1,
	2, 2, 2, 2, 2, 1, 2, 0, 2, 2, 2, 2, 2, 2, 2, 2,
	0, 0, 0, 0, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1,
	1, 1, 2, 2, 2, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1,
	0, 0, 0, 2, 2, 1, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2,
	1, 1, 2, 0, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

template <class C>
MEMORY_INLINE void add(uint8_t x, uint8_t carry)
{
	uint8_t &a = C::A();
	const int sum = a + x + carry;
	uint8_t psw = uint8_t(C::PSW() & ~(C_FLAG | AC_FLAG));
	if ((a & 0x0F) + (x & 0x0F) + carry > 15)
		psw |= AC_FLAG;
	if (sum > 255)
		psw |= C_FLAG;
	C::PSW() = psw;
	a = uint8_t(sum);
}

template <class C>
MEMORY_INLINE void cond_jump(bool taken)
{
	const uint16_t operand_address = C::PC();
	const uint8_t addr = C::arg();
	if (taken)
		C::jump(uint16_t(C::branch_page(operand_address) | addr), 0);
}

// Runs one instruction of the shared set; anything else goes to C::other.
template <class C>
MEMORY_INLINE void execute(uint8_t op)
{
	uint8_t &a = C::A();
	switch (op)
	{
		case 0x00: break;                                                    // NOP
		case 0x03: add<C>(C::arg(), 0); break;                                // ADD A,#data
		case 0x13: add<C>(C::arg(), (C::PSW() & C_FLAG) ? 1 : 0); break;      // ADDC A,#data
		case 0x07: a--; break;                                               // DEC A
		case 0x17: a++; break;                                               // INC A
		case 0x27: a = 0; break;                                             // CLR A
		case 0x37: a = uint8_t(~a); break;                                   // CPL A
		case 0x47: a = uint8_t(a << 4 | a >> 4); break;                      // SWAP A
		case 0x77: a = uint8_t(a >> 1 | a << 7); break;                      // RR A
		case 0xE7: a = uint8_t(a << 1 | a >> 7); break;                      // RL A
		case 0x67:                                                           // RRC A
		{
			const uint8_t c = (C::PSW() & C_FLAG) ? 0x80 : 0;
			C::PSW() = uint8_t((C::PSW() & ~C_FLAG) | ((a & 1) ? C_FLAG : 0));
			a = uint8_t(a >> 1 | c);
			break;
		}
		case 0xF7:                                                           // RLC A
		{
			const uint8_t c = (C::PSW() & C_FLAG) ? 1 : 0;
			C::PSW() = uint8_t((C::PSW() & ~C_FLAG) | ((a & 0x80) ? C_FLAG : 0));
			a = uint8_t(a << 1 | c);
			break;
		}
		case 0x10: case 0x11: C::set_ind(op & 1, uint8_t(C::ind(op & 1) + 1)); break;   // INC @Ri
		case 0x20: case 0x21:                                                // XCH A,@Ri
		{
			const uint8_t m = C::ind(op & 1);
			C::set_ind(op & 1, a);
			a = m;
			break;
		}
		case 0x30: case 0x31:                                                // XCHD A,@Ri
		{
			const uint8_t m = C::ind(op & 1);
			C::set_ind(op & 1, uint8_t((m & 0xF0) | (a & 0x0F)));
			a = uint8_t((a & 0xF0) | (m & 0x0F));
			break;
		}
		case 0x23: a = C::arg(); break;                                      // MOV A,#data
		case 0x40: case 0x41: a |= C::ind(op & 1); break;                    // ORL A,@Ri
		case 0x43: a |= C::arg(); break;                                     // ORL A,#data
		case 0x50: case 0x51: a &= C::ind(op & 1); break;                    // ANL A,@Ri
		case 0x53: a &= C::arg(); break;                                     // ANL A,#data
		case 0x60: case 0x61: add<C>(C::ind(op & 1), 0); break;              // ADD A,@Ri
		case 0x70: case 0x71: add<C>(C::ind(op & 1), (C::PSW() & C_FLAG) ? 1 : 0); break;
		case 0xD0: case 0xD1: a ^= C::ind(op & 1); break;                    // XRL A,@Ri
		case 0xD3: a ^= C::arg(); break;                                     // XRL A,#data
		case 0xA0: case 0xA1: C::set_ind(op & 1, a); break;                  // MOV @Ri,A
		case 0xB0: case 0xB1: { const uint8_t v = C::arg(); C::set_ind(op & 1, v); break; }
		case 0xF0: case 0xF1: a = C::ind(op & 1); break;                     // MOV A,@Ri
		case 0x42: a = C::T(); break;                                        // MOV A,T
		case 0x62: C::T() = a; break;                                        // MOV T,A
		case 0xC7: a = C::PSW(); break;                                      // MOV A,PSW
		case 0xD7: C::set_psw(a); break;                                     // MOV PSW,A
		case 0xC5: C::select_bank(0); break;                                 // SEL RB0
		case 0xD5: C::select_bank(1); break;                                 // SEL RB1
		case 0x97: C::PSW() &= uint8_t(~C_FLAG); break;                      // CLR C
		case 0xA7: C::PSW() ^= C_FLAG; break;                                // CPL C
		case 0xA3:                                                           // MOVP A,@A
			a = program_read_byte_8((C::PC() & C::table_page) | a);
			break;
		case 0xE3: a = program_read_byte_8(0x300 | a); break;                // MOVP3 A,@A
		case 0xB3:                                                           // JMPP @A
		{
			const uint16_t page = C::PC() & C::table_page;
			C::jump(uint16_t(page | program_read_byte_8(page | a)), op);
			break;
		}
		case 0x04: case 0x24: case 0x44: case 0x64: case 0x84: case 0xA4: case 0xC4: case 0xE4:   // JMP
		{
			const uint8_t addr = C::jmp_arg();
			C::jump(uint16_t(C::jmp_bank() | (op >> 5) << 8 | addr), op);
			break;
		}
		case 0x14: case 0x34: case 0x54: case 0x74: case 0x94: case 0xB4: case 0xD4: case 0xF4:   // CALL
		{
			const uint8_t addr = C::arg();
			C::push(C::PC());
			C::jump(uint16_t(C::jmp_bank() | (op >> 5) << 8 | addr), op);
			break;
		}
		case 0x12: case 0x32: case 0x52: case 0x72: case 0x92: case 0xB2: case 0xD2: case 0xF2:   // JBb
			cond_jump<C>((a >> (op >> 5)) & 1);
			break;
		case 0xF6: cond_jump<C>((C::PSW() & C_FLAG) != 0); break;            // JC
		case 0xE6: cond_jump<C>((C::PSW() & C_FLAG) == 0); break;            // JNC
		case 0xC6: cond_jump<C>(a == 0); break;                              // JZ
		case 0x96: cond_jump<C>(a != 0); break;                              // JNZ
		case 0xE8: case 0xE9: case 0xEA: case 0xEB: case 0xEC: case 0xED: case 0xEE: case 0xEF:   // DJNZ
		{
			const uint8_t v = uint8_t(C::reg(op & 7) - 1);
			C::set_reg(op & 7, v);
			cond_jump<C>(v != 0);
			break;
		}
		case 0x18: case 0x19: case 0x1A: case 0x1B: case 0x1C: case 0x1D: case 0x1E: case 0x1F:
			C::set_reg(op & 7, uint8_t(C::reg(op & 7) + 1));                 // INC Rn
			break;
		case 0xC8: case 0xC9: case 0xCA: case 0xCB: case 0xCC: case 0xCD: case 0xCE: case 0xCF:
			C::set_reg(op & 7, uint8_t(C::reg(op & 7) - 1));                 // DEC Rn
			break;
		case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F:   // XCH A,Rn
		{
			const uint8_t r = C::reg(op & 7);
			C::set_reg(op & 7, a);
			a = r;
			break;
		}
		case 0x48: case 0x49: case 0x4A: case 0x4B: case 0x4C: case 0x4D: case 0x4E: case 0x4F:
			a |= C::reg(op & 7);
			break;
		case 0x58: case 0x59: case 0x5A: case 0x5B: case 0x5C: case 0x5D: case 0x5E: case 0x5F:
			a &= C::reg(op & 7);
			break;
		case 0x68: case 0x69: case 0x6A: case 0x6B: case 0x6C: case 0x6D: case 0x6E: case 0x6F:
			add<C>(C::reg(op & 7), 0);
			break;
		case 0x78: case 0x79: case 0x7A: case 0x7B: case 0x7C: case 0x7D: case 0x7E: case 0x7F:
			add<C>(C::reg(op & 7), (C::PSW() & C_FLAG) ? 1 : 0);
			break;
		case 0xD8: case 0xD9: case 0xDA: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF:
			a ^= C::reg(op & 7);
			break;
		case 0xA8: case 0xA9: case 0xAA: case 0xAB: case 0xAC: case 0xAD: case 0xAE: case 0xAF:
			C::set_reg(op & 7, a);
			break;
		case 0xB8: case 0xB9: case 0xBA: case 0xBB: case 0xBC: case 0xBD: case 0xBE: case 0xBF:
		{
			const uint8_t v = C::arg();
			C::set_reg(op & 7, v);
			break;
		}
		case 0xF8: case 0xF9: case 0xFA: case 0xFB: case 0xFC: case 0xFD: case 0xFE: case 0xFF:
			a = C::reg(op & 7);
			break;
		default:
			C::other(op);
			break;
	}
}

}   // namespace mcs48
