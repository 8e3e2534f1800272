// TTL 74181 4-bit arithmetic logic unit. Inputs and outputs are numbered lines, set and
// read up to four at a time; the outputs are recomputed on the first read after a
// change. Up to two chips, configured at init.
#pragma once

constexpr int MAX_TTL74181 = 2;

// Input lines.
enum
{
	TTL74181_INPUT_A0 = 0, TTL74181_INPUT_A1, TTL74181_INPUT_A2, TTL74181_INPUT_A3,
	TTL74181_INPUT_B0, TTL74181_INPUT_B1, TTL74181_INPUT_B2, TTL74181_INPUT_B3,
	TTL74181_INPUT_S0, TTL74181_INPUT_S1, TTL74181_INPUT_S2, TTL74181_INPUT_S3,
	TTL74181_INPUT_C, TTL74181_INPUT_M,
	TTL74181_INPUT_TOTAL
};

// Output lines.
enum
{
	TTL74181_OUTPUT_F0 = 0, TTL74181_OUTPUT_F1, TTL74181_OUTPUT_F2, TTL74181_OUTPUT_F3,
	TTL74181_OUTPUT_AEQB, TTL74181_OUTPUT_P, TTL74181_OUTPUT_G, TTL74181_OUTPUT_CN4,
	TTL74181_OUTPUT_TOTAL
};

void TTL74181_config(int which, void *intf);
void TTL74181_write(int which, int startline, int lines, int data);
int TTL74181_read(int which, int startline, int lines);
