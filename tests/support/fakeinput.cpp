// Host input devices made by the tests.
#include "fakeinput.h"

#include <deque>

namespace {

std::deque<fake_device> fake_devices;

int32_t fake_state(void *device_internal, void *item_internal)
{
	(void)device_internal;
	return *static_cast<int32_t *>(item_internal);
}

} // namespace

fake_device *fake_device_add(input_device_class devclass, const char *name)
{
	fake_devices.emplace_back();
	fake_device *fake = &fake_devices.back();
	fake->device = input_device_add(devclass, name, fake);
	return fake;
}

void fake_item_add(fake_device *fake, const char *name, input_item_id id)
{
	int32_t *slot = (id >= ITEM_ID_NEW_SWITCH && id <= ITEM_ID_NEW_RELATIVE_AXIS) ? &fake->extra[fake->extras++] : &fake->state[id];
	input_device_item_add(fake->device, name, slot, id, fake_state);
}

fake_device *fake_keyboard(const char *name)
{
	static const char *const names[] =
	{
		"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
		"T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
		"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15",
		"ESC", "TILDE", "MINUS", "EQUALS", "BACKSPACE", "TAB", "OPENBRACE", "CLOSEBRACE", "ENTER",
		"COLON", "QUOTE", "BACKSLASH", "BACKSLASH2", "COMMA", "STOP", "SLASH", "SPACE", "INSERT",
		"DEL", "HOME", "END", "PGUP", "PGDN", "LEFT", "RIGHT", "UP", "DOWN",
		"0PAD", "1PAD", "2PAD", "3PAD", "4PAD", "5PAD", "6PAD", "7PAD", "8PAD", "9PAD",
		"SLASHPAD", "ASTERISK", "MINUSPAD", "PLUSPAD", "DELPAD", "ENTERPAD", "PRTSCR", "PAUSE",
		"LSHIFT", "RSHIFT", "LCONTROL", "RCONTROL", "LALT", "RALT", "SCRLOCK", "NUMLOCK",
		"CAPSLOCK", "LWIN", "RWIN", "MENU", "CANCEL",
	};
	fake_device *fake = fake_device_add(DEVICE_CLASS_KEYBOARD, name);
	for (uint32_t id = ITEM_ID_A; id <= ITEM_ID_CANCEL; id++)
		fake_item_add(fake, names[id - 1], input_item_id(id));
	return fake;
}

fake_device *fake_joystick(const char *name)
{
	fake_device *fake = fake_device_add(DEVICE_CLASS_JOYSTICK, name);
	fake_item_add(fake, "X Axis", ITEM_ID_XAXIS);
	fake_item_add(fake, "Y Axis", ITEM_ID_YAXIS);
	fake_item_add(fake, "Z Axis", ITEM_ID_ZAXIS);
	fake_item_add(fake, "Button 1", ITEM_ID_BUTTON1);
	fake_item_add(fake, "Button 2", ITEM_ID_BUTTON2);
	fake_item_add(fake, "Button 3", ITEM_ID_BUTTON3);
	fake_item_add(fake, "Button 4", ITEM_ID_BUTTON4);
	fake_item_add(fake, "Start", ITEM_ID_START);
	fake_item_add(fake, "Select", ITEM_ID_SELECT);
	return fake;
}

fake_device *fake_mouse(const char *name)
{
	fake_device *fake = fake_device_add(DEVICE_CLASS_MOUSE, name);
	fake_item_add(fake, "Mouse X", ITEM_ID_XAXIS);
	fake_item_add(fake, "Mouse Y", ITEM_ID_YAXIS);
	fake_item_add(fake, "Left", ITEM_ID_BUTTON1);
	fake_item_add(fake, "Right", ITEM_ID_BUTTON2);
	fake_item_add(fake, "Middle", ITEM_ID_BUTTON3);
	return fake;
}

fake_device *fake_lightgun(const char *name)
{
	fake_device *fake = fake_device_add(DEVICE_CLASS_LIGHTGUN, name);
	fake_item_add(fake, "Gun X", ITEM_ID_XAXIS);
	fake_item_add(fake, "Gun Y", ITEM_ID_YAXIS);
	fake_item_add(fake, "Trigger", ITEM_ID_BUTTON1);
	fake_item_add(fake, "Reload", ITEM_ID_BUTTON2);
	return fake;
}

void fake_devices_clear()
{
	fake_devices.clear();
}
