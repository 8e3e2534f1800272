// Memory regions: the 32 named blocks of a running machine that the ROM loader fills.
#include <cstdlib>

#include "kivo.h"
#include "restrack.h"

// A number below 32 is a slot index; 32 and above a region type, naming the first slot
// holding a region of that type. Absent regions give null.
static memory_region *region_lookup(running_machine *machine, int num)
{
	if (machine == nullptr || machine->private_data == nullptr || num < 0)
		return nullptr;

	memory_region *regions = machine->private_data->regions;
	if (num < MAX_MEMORY_REGIONS)
		return &regions[num];

	for (int slot = 0; slot < MAX_MEMORY_REGIONS; slot++)
		if (regions[slot].type == static_cast<uint32_t>(num))
			return &regions[slot];
	return nullptr;
}

uint8_t *memory_region_alloc(running_machine *machine, uint32_t type, uint32_t length, uint32_t flags)
{
	memory_region *regions = machine->private_data->regions;
	for (int slot = 0; slot < MAX_MEMORY_REGIONS; slot++)
		if (regions[slot].base == nullptr)
		{
			uint8_t *base = static_cast<uint8_t *>(checked_malloc(length, "src/emu/kivo", __LINE__));
			regions[slot].base = base;
			regions[slot].length = length;
			regions[slot].type = type;
			regions[slot].flags = flags;
			return base;
		}
	fatalerror("Out of memory regions!");
}

uint8_t *memory_region_base(int num)
{
	memory_region *region = region_lookup(current_machine, num);
	return region != nullptr ? region->base : nullptr;
}

uint32_t memory_region_length(int num)
{
	memory_region *region = region_lookup(current_machine, num);
	return region != nullptr ? region->length : 0;
}

uint32_t memory_region_type(running_machine *machine, int num)
{
	memory_region *region = region_lookup(machine, num);
	return region != nullptr ? region->type : 0;
}

uint32_t memory_region_flags(running_machine *machine, int num)
{
	memory_region *region = region_lookup(machine, num);
	return region != nullptr ? region->flags : 0;
}

void memory_region_free(running_machine *machine, int num)
{
	memory_region *region = region_lookup(machine, num);
	if (region == nullptr || region->base == nullptr)
		return;
	free(region->base);
	region->base = nullptr;
	region->length = 0;
	region->type = 0;
	region->flags = 0;
}
