// Host input devices made by the tests: their items read numbers the test sets.
#pragma once

#include <cstdint>

#include "input.h"

// A host device whose items read numbers the test sets. Items of the fixed ids read
// state[id]; further items (ids from 140) read extra[n] in the order they were added.
struct fake_device
{
	input_device *device = nullptr;
	int32_t state[ITEM_ID_COUNT] = {};
	int32_t extra[16] = {};
	int extras = 0;
};

fake_device *fake_device_add(input_device_class devclass, const char *name);
void fake_item_add(fake_device *fake, const char *name, input_item_id id);
// A keyboard with every key 1-109, named by their tokens.
fake_device *fake_keyboard(const char *name = "Keyboard");
// A joystick with X, Y and Z axes, buttons 1-4, start and select.
fake_device *fake_joystick(const char *name = "Joystick");
// A mouse with the relative axes "Mouse X" and "Mouse Y" and buttons 1-3.
fake_device *fake_mouse(const char *name = "Mouse");
// A light gun with X and Y axes and buttons 1 and 2.
fake_device *fake_lightgun(const char *name = "Gun");

// Forgets the devices (after the run that registered them has ended).
void fake_devices_clear();
