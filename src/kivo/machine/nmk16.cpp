// NMK 16-bit boards: the two-per-frame vertical-blank interrupt and the coin logic of
// the boards whose protection MCU counts the credits.
#include "machine/nmk16.h"

#include "cpuexec.h"
#include "cpuint.h"
#include "inptport.h"
#include "machine/generic.h"

uint16_t *nmk16_mainram;
size_t nmk16_mainram_size;
uint16_t *nmk16_sharedram;
size_t nmk16_sharedram_size;

static nmk16_coin_state coin_state;

void nmk_interrupt()
{
	if (cpu_getiloops() == 0)
		irq4_line_hold();
	else
		irq2_line_hold();
}

void nmk16_coin_logic_reset()
{
	coin_state = { 0xff, 0xff, { 0, 0 } };
}

// A coin into a slot set to value: 1, 2, 3 and 7 give 4, 3, 2 and 1 credits; 4, 5 and
// 6 count coins until 4, 3 or 2 make a credit; 0 gives nothing.
static int coin_credits(int &coins, int value)
{
	switch (value)
	{
		case 1: return 4;
		case 2: return 3;
		case 3: return 2;
		case 7: return 1;
		case 4: case 5: case 6:
			if (++coins > 7 - value)
			{
				coins = 0;
				return 1;
			}
			return 0;
		default: return 0;
	}
}

// Starts take credits only while there are credits to take: the count never goes below
// zero, so a start pressed with no credit left never turns into 99 free credits.
void nmk16_coin_update(nmk16_coin_state &state, uint8_t port0, int coin_a, int coin_b, uint16_t &flags, uint16_t &credits)
{
	state.previous = state.current;
	state.current = port0;
	if (coin_a == 0 || coin_b == 0)
		flags |= 0x4000;
	if (state.current == state.previous)
		return;

	int count = credits;
	if (!(port0 & 0x01))
		count += coin_credits(state.coins[0], coin_a);
	if (!(port0 & 0x02))
		count += coin_credits(state.coins[1], coin_b);
	if (!(port0 & 0x04))
		count++;

	if (count != 0 && (flags & 0x8000))
	{
		if (!(port0 & 0x08) && !(flags & 0x0200))
			count--;
		if (count != 0 && !(port0 & 0x10) && !(flags & 0x0100))
		{
			const int take = ((flags & 0x0200) || count <= 1) ? 1 : 2;
			count -= (take > count) ? count : take;
		}
	}
	if (count > 99)
		count = 99;
	credits = uint16_t(count);
}

void nmk16_coin_logic(int tdragon)
{
	if (nmk16_mainram == nullptr || nmk16_sharedram == nullptr || nmk16_mainram_size < 2 || nmk16_sharedram_size < 0xf02)
		return;
	int coin_a, coin_b;
	if (tdragon)
	{
		const uint32_t dsw = input_port_read_by_index(3);
		coin_a = dsw & 7;
		coin_b = (dsw >> 3) & 7;
	}
	else
	{
		const uint32_t dsw = input_port_read_by_index(2);
		coin_a = (dsw >> 8) & 7;
		coin_b = (dsw >> 11) & 7;
	}
	nmk16_coin_update(coin_state, uint8_t(input_port_read_by_index(0)), coin_a, coin_b, nmk16_mainram[0],
	                  nmk16_sharedram[0xf00 / 2]);
}
