// Z80 interrupt daisy chain walks.
#include "z80daisy.h"

#include "kivo.h"

void z80daisy_reset(const z80_daisy_entry *daisy)
{
	for (; daisy->param != -1; daisy++)
		if (daisy->reset != nullptr)
			daisy->reset(daisy->param);
}

int z80daisy_update_irq_state(const z80_daisy_entry *daisy)
{
	for (; daisy->param != -1; daisy++)
	{
		int state = daisy->irq_state(daisy->param);
		// a requesting device asserts the line; one under service hides those below it
		if (state & Z80_DAISY_INT)
			return 1;
		if (state & Z80_DAISY_IEO)
			return 0;
	}
	return 0;
}

int z80daisy_call_ack_device(const z80_daisy_entry *daisy)
{
	for (; daisy->param != -1; daisy++)
		if (daisy->irq_state(daisy->param) & Z80_DAISY_INT)
			return daisy->irq_ack(daisy->param);
	logerror("z80daisy_call_ack_device: failed to find an device to ack!\n");
	return 0;
}

void z80daisy_call_reti_device(const z80_daisy_entry *daisy)
{
	for (; daisy->param != -1; daisy++)
		if (daisy->irq_state(daisy->param) & Z80_DAISY_IEO)
		{
			daisy->irq_reti(daisy->param);
			return;
		}
	logerror("z80daisy_call_reti_device: failed to find an device to reti!\n");
}

int z80daisy_find_incomplete(const z80_daisy_entry *daisy)
{
	for (int index = 0; daisy[index].param != -1; index++)
		if (daisy[index].irq_state == nullptr || daisy[index].irq_ack == nullptr || daisy[index].irq_reti == nullptr)
			return index;
	return -1;
}
