// Byte-register chips on wider buses: each byte lane whose mask byte is not all ones is
// one register access. Lane k of a little-endian bus is register offset * bytes + k;
// on a big-endian bus lane k is counted from the most significant byte.
#pragma once

#include <cstdint>

#include "memory.h"

template <typename T, bool Big, typename Read>
inline T lanes_read(offs_t offset, T mem_mask, Read read)
{
	constexpr int bytes = sizeof(T);
	T result = 0;
	for (int k = 0; k < bytes; k++)
	{
		const int shift = Big ? 8 * (bytes - 1 - k) : 8 * k;
		if (uint8_t(mem_mask >> shift) != 0xff)
			result |= T(T(read(offs_t(offset * bytes + k))) << shift);
	}
	return result;
}

template <typename T, bool Big, typename Write>
inline void lanes_write(offs_t offset, T data, T mem_mask, Write write)
{
	constexpr int bytes = sizeof(T);
	for (int k = 0; k < bytes; k++)
	{
		const int shift = Big ? 8 * (bytes - 1 - k) : 8 * k;
		if (uint8_t(mem_mask >> shift) != 0xff)
			write(offs_t(offset * bytes + k), uint8_t(data >> shift));
	}
}

// The 16-bit little-endian, 32-bit little-endian and 64-bit big-endian wrappers of chip
// `n` of a kind, around its byte functions prefix##_r(n, reg) and prefix##_w(n, reg, data).
#define BUSLANES_HANDLERS(prefix, n) \
	READ16_HANDLER(prefix##_16le_##n##_r) { return lanes_read<uint16_t, false>(offset, mem_mask, [](offs_t r) { return prefix##_r(n, r); }); } \
	WRITE16_HANDLER(prefix##_16le_##n##_w) { lanes_write<uint16_t, false>(offset, data, mem_mask, [](offs_t r, uint8_t d) { prefix##_w(n, r, d); }); } \
	READ32_HANDLER(prefix##_32le_##n##_r) { return lanes_read<uint32_t, false>(offset, mem_mask, [](offs_t r) { return prefix##_r(n, r); }); } \
	WRITE32_HANDLER(prefix##_32le_##n##_w) { lanes_write<uint32_t, false>(offset, data, mem_mask, [](offs_t r, uint8_t d) { prefix##_w(n, r, d); }); } \
	READ64_HANDLER(prefix##_64be_##n##_r) { return lanes_read<uint64_t, true>(offset, mem_mask, [](offs_t r) { return prefix##_r(n, r); }); } \
	WRITE64_HANDLER(prefix##_64be_##n##_w) { lanes_write<uint64_t, true>(offset, data, mem_mask, [](offs_t r, uint8_t d) { prefix##_w(n, r, d); }); }

#define BUSLANES_DECLARE(prefix, n) \
	READ16_HANDLER(prefix##_16le_##n##_r); WRITE16_HANDLER(prefix##_16le_##n##_w); \
	READ32_HANDLER(prefix##_32le_##n##_r); WRITE32_HANDLER(prefix##_32le_##n##_w); \
	READ64_HANDLER(prefix##_64be_##n##_r); WRITE64_HANDLER(prefix##_64be_##n##_w);
