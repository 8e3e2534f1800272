// A self-checking C program for the CPU cores that sdcc compiles for: a CRC-16, an
// insertion sort, 16- and 32-bit multiplication and division. It leaves 0x5A at 0xDF00
// when every check passed (0xE0 + the first failed check otherwise), then returns to the
// port's start-up code. With FOREVER defined the checks repeat without end, counting
// passes at 0xDF01.
#pragma once

#include <cstdint>

constexpr uint16_t SELFCHECK_MARKER = 0xDF00;
constexpr uint8_t SELFCHECK_PASS = 0x5A;

inline const char *selfcheck_c_source()
{
	return R"(
#define MARKER (*(volatile unsigned char *)0xDF00)
#define PASSES (*(volatile unsigned char *)0xDF01)

static const unsigned char message[] = "123456789";
static unsigned int values[24];

static unsigned int crc16(const unsigned char *p, unsigned char n)
{
	unsigned int crc = 0xFFFF;
	while (n--)
	{
		crc ^= (unsigned int)(*p++) << 8;
		for (unsigned char i = 0; i < 8; i++)
			crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
	}
	return crc;
}

static void sort(unsigned int *v, unsigned char n)
{
	for (unsigned char i = 1; i < n; i++)
	{
		unsigned int key = v[i];
		unsigned char j = i;
		while (j > 0 && v[j - 1] > key)
		{
			v[j] = v[j - 1];
			j--;
		}
		v[j] = key;
	}
}

static unsigned char check(void)
{
	if (crc16(message, 9) != 0x29B1)
		return 1;

	unsigned int seed = 12345;
	for (unsigned char i = 0; i < 24; i++)
	{
		seed = seed * 25173 + 13849;
		values[i] = seed;
	}
	sort(values, 24);
	for (unsigned char i = 1; i < 24; i++)
		if (values[i - 1] > values[i])
			return 2;

	volatile unsigned int a = 50000, b = 7;
	if (a / b != 7142 || a % b != 6)
		return 3;
	volatile unsigned int c = 251, d = 199;
	if (c * d != 49949)
		return 4;
	volatile unsigned long e = 123456789UL, f = 1000UL;
	if (e / f != 123456UL || e % f != 789UL)
		return 5;
	volatile unsigned long g = 12345UL, h = 6789UL;
	if (g * h != 83810205UL)
		return 6;
	volatile int s = -30000, t = 7;
	if (s / t != -4285 || s % t != -5)
		return 7;
	return 0;
}

void main(void)
{
#ifdef FOREVER
	for (;;)
	{
		MARKER = check();
		PASSES++;
	}
#else
	unsigned char failed = check();
	MARKER = failed ? 0xE0 + failed : 0x5A;
#endif
}
)";
}
