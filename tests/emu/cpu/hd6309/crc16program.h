// A CRC-16 (polynomial 0x1021, initial 0xFFFF, most significant bit first) over a
// 256-byte buffer, for the HD6309 program test and benchmark. It runs in the mode
// its LDMD selects and uses the HD6309's own instructions (LDE, ASLD, DECE).
#pragma once

#include <cstdint>
#include <vector>

namespace hd6309crc {

constexpr uint16_t ORIGIN = 0x1000;
constexpr uint16_t BUFFER = 0x2000;
constexpr uint16_t RESULT = 0x0f80;     // the CRC, then 0x55 when the self-check passed
constexpr uint16_t OK_FLAG = 0x0f82;

inline uint8_t buffer_byte(int i) { return uint8_t(i * 37 + 11); }

inline uint16_t host_crc()
{
	uint16_t crc = 0xffff;
	for (int i = 0; i < 256; i++)
	{
		crc ^= uint16_t(buffer_byte(i) << 8);
		for (int bit = 0; bit < 8; bit++)
			crc = (crc & 0x8000) ? uint16_t(crc << 1 ^ 0x1021) : uint16_t(crc << 1);
	}
	return crc;
}

// The program at ORIGIN. With `forever` it starts over after each pass instead of
// checking its result and stopping on a branch to itself at end().
inline std::vector<uint8_t> program(bool native, bool forever)
{
	const uint16_t crc = host_crc();
	std::vector<uint8_t> p =
	{
		0x11, 0x3d, uint8_t(native ? 1 : 0),    // 1000        LDMD #mode
		0x8e, 0x20, 0x00,                       // 1003 start: LDX #BUFFER
		0x10, 0x8e, 0x01, 0x00,                 // 1006        LDY #256
		0xcc, 0xff, 0xff,                       // 100A        LDD #$FFFF
		0xa8, 0x80,                             // 100D byte:  EORA ,X+
		0x11, 0x86, 0x08,                       // 100F        LDE #8
		0x10, 0x48,                             // 1012 bit:   ASLD
		0x24, 0x04,                             // 1014        BCC next
		0x88, 0x10,                             // 1016        EORA #$10
		0xc8, 0x21,                             // 1018        EORB #$21
		0x11, 0x4a,                             // 101A next:  DECE
		0x26, 0xf4,                             // 101C        BNE bit
		0x31, 0x3f,                             // 101E        LEAY -1,Y
		0x26, 0xeb,                             // 1020        BNE byte
		0xfd, 0x0f, 0x80,                       // 1022        STD RESULT
	};
	if (forever)
	{
		p.insert(p.end(), { 0x20, 0xdc });      // 1025        BRA start
		return p;
	}
	p.insert(p.end(),
	{
		0x10, 0x83, uint8_t(crc >> 8), uint8_t(crc),   // 1025  CMPD #crc
		0x26, 0x05,                                    // 1029  BNE done
		0x86, 0x55,                                    // 102B  LDA #$55
		0xb7, 0x0f, 0x82,                              // 102D  STA OK_FLAG
		0x20, 0xfe,                                    // 1030  done: BRA *
	});
	return p;
}

constexpr uint16_t END = 0x1030;

}   // namespace hd6309crc
