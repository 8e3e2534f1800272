// A freestanding C suite for the 68000 (CRC-32, a sort and a sieve) with its own
// 32-bit multiply and divide, built with the cross compiler; it writes its results as
// long words to the output port at 0x10000 and stops. The expected results come from
// the same computations on the host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assembler.h"

namespace m68kcsuite {

constexpr uint32_t ORIGIN = 0x1000, PORT = 0x10000, DONE = 0x600dc0de;
constexpr int RESULTS = 5;   // CRC, sorted checksum, prime count, prime sum / 7, DONE

inline const char *startup()
{
	return R"(
	.globl _start
_start:
	lea 0x8000,%sp
	jsr main
	stop #0x2700
1:	bra.s 1b
)";
}

inline const char *source()
{
	return R"(
typedef unsigned long u32;
#define OUT ((volatile u32 *)0x10000)

/* 32-bit multiply and divide: the 68000 has only 16-bit ones */
u32 __mulsi3(u32 a, u32 b)
{
	u32 r = 0;
	while (b) { if (b & 1) r += a; a <<= 1; b >>= 1; }
	return r;
}
static u32 udivmod(u32 n, u32 d, u32 *rem)
{
	u32 q = 0, r = 0;
	for (int i = 31; i >= 0; i--)
	{
		r = (r << 1) | ((n >> i) & 1);
		if (r >= d) { r -= d; q |= 1UL << i; }
	}
	*rem = r;
	return q;
}
u32 __udivsi3(u32 n, u32 d) { u32 r; return udivmod(n, d, &r); }
u32 __umodsi3(u32 n, u32 d) { u32 r; udivmod(n, d, &r); return r; }
long __divsi3(long n, long d)
{
	u32 r, q = udivmod(n < 0 ? -(u32)n : (u32)n, d < 0 ? -(u32)d : (u32)d, &r);
	return (n < 0) != (d < 0) ? -(long)q : (long)q;
}
long __modsi3(long n, long d)
{
	u32 r;
	udivmod(n < 0 ? -(u32)n : (u32)n, d < 0 ? -(u32)d : (u32)d, &r);
	return n < 0 ? -(long)r : (long)r;
}
void *memset(void *p, int c, unsigned long n) { unsigned char *b = p; while (n--) *b++ = (unsigned char)c; return p; }
void *memcpy(void *d, const void *s, unsigned long n) { unsigned char *a = d; const unsigned char *b = s; while (n--) *a++ = *b++; return d; }

static unsigned char text[256];
static long values[64];
static unsigned char composite[2000];

static u32 crc32(const unsigned char *p, int n)
{
	u32 crc = 0xffffffff;
	while (n--)
	{
		crc ^= *p++;
		for (int k = 0; k < 8; k++)
			crc = (crc >> 1) ^ (0xedb88320 & -(crc & 1));
	}
	return ~crc;
}

int main(void)
{
	for (int i = 0; i < 256; i++)
		text[i] = (unsigned char)(i * 7 + 3);
	OUT[0] = crc32(text, 256);

	u32 x = 12345;
	for (int i = 0; i < 64; i++)
	{
		x = x * 1103515245 + 12345;
		values[i] = (long)(x >> 8) % 1000 - 500;
	}
	for (int i = 1; i < 64; i++)
	{
		long v = values[i];
		int j = i - 1;
		while (j >= 0 && values[j] > v) { values[j + 1] = values[j]; j--; }
		values[j + 1] = v;
	}
	u32 sum = 0;
	int sorted = 1;
	for (int i = 0; i < 64; i++)
	{
		sum += (u32)(values[i] * (i + 1));
		if (i > 0 && values[i - 1] > values[i])
			sorted = 0;
	}
	OUT[1] = sorted ? sum : 0;

	int count = 0;
	long total = 0;
	for (int i = 2; i < 2000; i++)
		if (!composite[i])
		{
			count++;
			total += i;
			for (int j = i * i; j < 2000; j += i)
				composite[j] = 1;
		}
	OUT[2] = count;
	OUT[3] = total / 7;
	OUT[4] = 0x600dc0de;
	return 0;
}
)";
}

inline std::vector<uint8_t> build(std::string *messages)
{
	return compile_m68k_c("-m68000", startup(), source(), ORIGIN, messages);
}

// The same computations on the host.
inline std::vector<uint32_t> expected()
{
	uint32_t crc = 0xffffffff;
	for (int i = 0; i < 256; i++)
	{
		crc ^= uint8_t(i * 7 + 3);
		for (int k = 0; k < 8; k++)
			crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
	}
	uint32_t x = 12345;
	std::vector<int32_t> values;
	for (int i = 0; i < 64; i++)
	{
		x = x * 1103515245u + 12345u;
		values.push_back(int32_t(x >> 8) % 1000 - 500);
	}
	for (size_t i = 1; i < values.size(); i++)
		for (size_t j = i; j > 0 && values[j - 1] > values[j]; j--)
			std::swap(values[j - 1], values[j]);
	uint32_t sum = 0;
	for (int i = 0; i < 64; i++)
		sum += uint32_t(values[size_t(i)] * (i + 1));
	std::vector<bool> composite(2000);
	uint32_t count = 0, total = 0;
	for (uint32_t i = 2; i < 2000; i++)
		if (!composite[i])
		{
			count++;
			total += i;
			for (uint32_t j = i * i; j < 2000; j += i)
				composite[j] = true;
		}
	return { ~crc, sum, count, total / 7, DONE };
}

}   // namespace m68kcsuite
