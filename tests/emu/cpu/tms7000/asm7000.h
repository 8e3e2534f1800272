// A small encoder for TMS7000 test programs, driven by the opcode map: every cell's
// mnemonic and operand form ("ADD %iop,A") names its opcode; operand bytes follow in
// program order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace asm7000 {

// Rows 0-F, columns 0-F; "" for an undefined cell.
inline const char *const opcode_map[256] = {
	"NOP", "IDLE", "", "", "", "EINT", "DINT", "SETC", "POP ST", "STSP", "RETS", "RETI", "", "LDSP", "PUSH ST", "",
	"", "", "MOV Rs,A", "AND Rs,A", "OR Rs,A", "XOR Rs,A", "BTJO Rs,A", "BTJZ Rs,A", "ADD Rs,A", "ADC Rs,A", "SUB Rs,A", "SBB Rs,A", "MPY Rs,A", "CMP Rs,A", "DAC Rs,A", "DSB Rs,A",
	"", "", "MOV %iop,A", "AND %iop,A", "OR %iop,A", "XOR %iop,A", "BTJO %iop,A", "BTJZ %iop,A", "ADD %iop,A", "ADC %iop,A", "SUB %iop,A", "SBB %iop,A", "MPY %iop,A", "CMP %iop,A", "DAC %iop,A", "DSB %iop,A",
	"", "", "MOV Rs,B", "AND Rs,B", "OR Rs,B", "XOR Rs,B", "BTJO Rs,B", "BTJZ Rs,B", "ADD Rs,B", "ADC Rs,B", "SUB Rs,B", "SBB Rs,B", "MPY Rs,B", "CMP Rs,B", "DAC Rs,B", "DSB Rs,B",
	"", "", "MOV Rs,Rd", "AND Rs,Rd", "OR Rs,Rd", "XOR Rs,Rd", "BTJO Rs,Rd", "BTJZ Rs,Rd", "ADD Rs,Rd", "ADC Rs,Rd", "SUB Rs,Rd", "SBB Rs,Rd", "MPY Rs,Rd", "CMP Rs,Rd", "DAC Rs,Rd", "DSB Rs,Rd",
	"", "", "MOV %iop,B", "AND %iop,B", "OR %iop,B", "XOR %iop,B", "BTJO %iop,B", "BTJZ %iop,B", "ADD %iop,B", "ADC %iop,B", "SUB %iop,B", "SBB %iop,B", "MPY %iop,B", "CMP %iop,B", "DAC %iop,B", "DSB %iop,B",
	"", "", "MOV B,A", "AND B,A", "OR B,A", "XOR B,A", "BTJO B,A", "BTJZ B,A", "ADD B,A", "ADC B,A", "SUB B,A", "SBB B,A", "MPY B,A", "CMP B,A", "DAC B,A", "DSB B,A",
	"", "", "MOV %iop,Rd", "AND %iop,Rd", "OR %iop,Rd", "XOR %iop,Rd", "BTJO %iop,Rd", "BTJZ %iop,Rd", "ADD %iop,Rd", "ADC %iop,Rd", "SUB %iop,Rd", "SBB %iop,Rd", "MPY %iop,Rd", "CMP %iop,Rd", "DAC %iop,Rd", "DSB %iop,Rd",
	"MOVP Ps,A", "", "MOVP A,Pd", "ANDP A,Pd", "ORP A,Pd", "XORP A,Pd", "BTJOP A,Pn", "BTJZP A,Pn", "MOVD %iop16,Rd", "", "LDA addr", "STA addr", "BR addr", "CMPA addr", "CALL addr", "",
	"", "MOVP Ps,B", "MOVP B,Pd", "ANDP B,Pd", "ORP B,Pd", "XORP B,Pd", "BTJOP B,Pn", "BTJZP B,Pn", "MOVD Rs,Rd", "", "LDA *Rn", "STA *Rn", "BR *Rn", "CMPA *Rn", "CALL *Rn", "",
	"", "", "MOVP %iop,Pd", "ANDP %iop,Pd", "ORP %iop,Pd", "XORP %iop,Pd", "BTJOP %iop,Pn", "BTJZP %iop,Pn", "MOVD %iop16(B),Rd", "", "LDA addr(B)", "STA addr(B)", "BR addr(B)", "CMPA addr(B)", "CALL addr(B)", "",
	"TSTA", "", "DEC A", "INC A", "INV A", "CLR A", "XCHB A", "SWAP A", "PUSH A", "POP A", "DJNZ A", "DECD A", "RR A", "RRC A", "RL A", "RLC A",
	"MOV A,B", "TSTB", "DEC B", "INC B", "INV B", "CLR B", "XCHB B", "SWAP B", "PUSH B", "POP B", "DJNZ B", "DECD B", "RR B", "RRC B", "RL B", "RLC B",
	"MOV A,Rd", "MOV B,Rd", "DEC Rn", "INC Rn", "INV Rn", "CLR Rn", "XCHB Rn", "SWAP Rn", "PUSH Rn", "POP Rn", "DJNZ Rn", "DECD Rn", "RR Rn", "RRC Rn", "RL Rn", "RLC Rn",
	"JMP", "JN", "JZ", "JC", "JP", "JPZ", "JNZ", "JNC", "TRAP 23", "TRAP 22", "TRAP 21", "TRAP 20", "TRAP 19", "TRAP 18", "TRAP 17", "TRAP 16",
	"TRAP 15", "TRAP 14", "TRAP 13", "TRAP 12", "TRAP 11", "TRAP 10", "TRAP 9", "TRAP 8", "TRAP 7", "TRAP 6", "TRAP 5", "TRAP 4", "TRAP 3", "TRAP 2", "TRAP 1", "TRAP 0",
};

inline uint8_t opcode(const std::string &name)
{
	for (int i = 0; i < 256; i++)
		if (name == opcode_map[i])
			return uint8_t(i);
	throw std::invalid_argument("unknown instruction " + name);
}

// Bytes assembled from an origin.
struct program
{
	explicit program(uint16_t origin) : org(origin) {}
	uint16_t here() const { return uint16_t(org + bytes.size()); }
	program &op(const std::string &name, std::initializer_list<uint8_t> operands = {})
	{
		bytes.push_back(opcode(name));
		bytes.insert(bytes.end(), operands);
		return *this;
	}
	// A relative jump (or the offset byte ending a bit-test jump or DJNZ) to a target:
	// the offset is counted from the byte after it.
	program &jump(const std::string &name, std::initializer_list<uint8_t> operands, uint16_t target)
	{
		op(name, operands);
		const int offset = int(target) - int(here()) - 1;
		if (offset < -128 || offset > 127)
			throw std::out_of_range("jump too far");
		bytes.push_back(uint8_t(offset));
		return *this;
	}
	std::vector<uint8_t> bytes;
	uint16_t org;
};

}   // namespace asm7000
