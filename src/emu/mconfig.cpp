// Machine configuration: building a configuration from a driver's constructor and the
// add, find and remove functions that constructors call.
#include "mconfig.h"

#include <cstring>

#include "kivo.h"

namespace {

bool tag_matches(const char *slot_tag, const char *tag)
{
	return slot_tag != nullptr && tag != nullptr && strcmp(slot_tag, tag) == 0;
}

// Moves the slots after index one place toward the front and clears the last one.
template <typename T>
void remove_slot(T *slots, int count, int index)
{
	for (int i = index; i < count - 1; i++)
		slots[i] = slots[i + 1];
	memset(&slots[count - 1], 0, sizeof(T));
}

int find_cpu_index(machine_config *config, const char *tag)
{
	for (int i = 0; i < MAX_CPU; i++)
		if (tag_matches(config->cpu[i].tag, tag))
			return i;
	fatalerror("Can't find CPU '%s'!\n", tag);
}

int find_screen_index(machine_config *config, const char *tag)
{
	for (int i = 0; i < MAX_SCREENS; i++)
		if (tag_matches(config->screen[i].tag, tag))
			return i;
	fatalerror("Can't find screen '%s'!\n", tag);
}

int find_sound_index(machine_config *config, const char *tag)
{
	for (int i = 0; i < MAX_SOUND; i++)
		if (tag_matches(config->sound[i].tag, tag))
			return i;
	fatalerror("Can't find sound '%s'!\n", tag);
}

int find_speaker_index(machine_config *config, const char *tag)
{
	for (int i = 0; i < MAX_SPEAKER; i++)
		if (tag_matches(config->speaker[i].tag, tag))
			return i;
	fatalerror("Can't find speaker '%s'!\n", tag);
}

} // namespace

void machine_config_build(machine_config_constructor_func constructor, machine_config *config)
{
	memset(config, 0, sizeof(*config));
	if (constructor != nullptr)
		constructor(config);

	// an untagged screen is the main screen; with no screen at all keep a 60 Hz refresh
	if (config->screen[0].tag == nullptr)
	{
		if (config->screen[0].defstate.format != 0)
			config->screen[0].tag = "main";
		else
			config->screen[0].defstate.refresh = ATTOS_PER_SECOND / 60;
	}
}

cpu_config *machine_config_add_cpu(machine_config *config, const char *tag, uint32_t type, uint32_t clock)
{
	for (cpu_config &cpu : config->cpu)
		if (cpu.type == 0)
		{
			cpu.tag = tag;
			cpu.type = type;
			cpu.clock = clock;
			return &cpu;
		}
	fatalerror("Out of CPU's!\n");
}

cpu_config *machine_config_find_cpu(machine_config *config, const char *tag)
{
	return &config->cpu[find_cpu_index(config, tag)];
}

void machine_config_remove_cpu(machine_config *config, const char *tag)
{
	remove_slot(config->cpu, MAX_CPU, find_cpu_index(config, tag));
}

screen_config *machine_config_add_screen(machine_config *config, const char *tag, uint32_t param)
{
	for (screen_config &screen : config->screen)
		if (screen.tag == nullptr)
		{
			screen.tag = tag;
			screen.param = param;
			return &screen;
		}
	fatalerror("Out of screens!\n");
}

screen_config *machine_config_find_screen(machine_config *config, const char *tag)
{
	return &config->screen[find_screen_index(config, tag)];
}

void machine_config_remove_screen(machine_config *config, const char *tag)
{
	remove_slot(config->screen, MAX_SCREENS, find_screen_index(config, tag));
}

sound_config *machine_config_add_sound(machine_config *config, const char *tag, uint32_t type, uint32_t clock)
{
	for (sound_config &sound : config->sound)
		if (sound.type == 0)
		{
			sound.tag = tag;
			sound.type = type;
			sound.clock = clock;
			sound.chip_config = nullptr;
			sound.route_count = 0;
			return &sound;
		}
	fatalerror("Out of sounds!\n");
}

sound_config *machine_config_find_sound(machine_config *config, const char *tag)
{
	return &config->sound[find_sound_index(config, tag)];
}

void machine_config_remove_sound(machine_config *config, const char *tag)
{
	remove_slot(config->sound, MAX_SOUND, find_sound_index(config, tag));
}

speaker_config *machine_config_add_speaker(machine_config *config, const char *tag, float x, float y, float z)
{
	for (speaker_config &speaker : config->speaker)
		if (speaker.tag == nullptr)
		{
			speaker.tag = tag;
			speaker.x = x;
			speaker.y = y;
			speaker.z = z;
			return &speaker;
		}
	fatalerror("Out of speakers!\n");
}

speaker_config *machine_config_find_speaker(machine_config *config, const char *tag)
{
	return &config->speaker[find_speaker_index(config, tag)];
}

void machine_config_remove_speaker(machine_config *config, const char *tag)
{
	remove_slot(config->speaker, MAX_SPEAKER, find_speaker_index(config, tag));
}
