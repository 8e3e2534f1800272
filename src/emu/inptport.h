// Input ports built from the drivers' token lists.
#pragma once

#include <cstdint>

struct running_machine;

// One word of a driver's input-port token list.
union input_port_token
{
	uintptr_t i;
	const void *ptr;
};

constexpr uintptr_t INPUT_TOKEN_END = 1;

#define INPUT_PORTS_START(name) static const input_port_token ipt_##name[] = {
#define INPUT_PORTS_END { INPUT_TOKEN_END } };

void input_ports_start(running_machine *machine, const input_port_token *tokens);
// Per-frame updates at the start and the end of the vertical blank.
void input_port_vblank_start();
void input_port_vblank_end();
uint32_t input_port_read_by_index(int port);

// Analog input types: 98-115, of which 98-109 are absolute.
inline bool input_port_type_is_analog(int type) { return type >= 98 && type <= 115; }
inline bool input_port_type_is_analog_absolute(int type) { return type >= 98 && type <= 109; }
