// PC/AT keyboard controller (I/O ports 0x60-0x64): data port, command/status port,
// output port with the A20 gate and CPU reset, and the system control port with its
// refresh toggle and speaker bits. One controller, fed by the PC keyboard.
#pragma once

#include <cstdint>

#include "memory.h"

struct kbdc8042_interface
{
	int type;                           // 0, 1 or 2
	void (*set_gate_a20)(int state);
	void (*keyboard_interrupt)(int state);
};

void kbdc8042_init(const kbdc8042_interface *intf);

READ8_HANDLER(kbdc8042_8_r);
WRITE8_HANDLER(kbdc8042_8_w);
READ32_HANDLER(kbdc8042_32le_r);
WRITE32_HANDLER(kbdc8042_32le_w);
READ64_HANDLER(kbdc8042_64be_r);
WRITE64_HANDLER(kbdc8042_64be_w);
