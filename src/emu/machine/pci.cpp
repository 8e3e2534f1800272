// PCI configuration bus. Devices are searched from the most recently added, so a later
// registration of the same bus and device hides an earlier one.
#include "pci.h"

#include <list>

#include "chiputil.h"

namespace {

struct pci_device_entry
{
	int bus;
	int device;
	uint32_t (*read_callback)(int, int, uint32_t);
	void (*write_callback)(int, int, uint32_t, uint32_t);
};

std::list<pci_device_entry> devices;   // most recent first
const pci_device_entry *current;
uint32_t address;

void clear_pci(running_machine *)
{
	devices.clear();
	current = nullptr;
	address = 0;
}

void select_device()
{
	current = nullptr;
	if (!(address & 0x80000000))
		return;
	const int bus = (address >> 16) & 0xff;
	const int device = (address >> 11) & 0x1f;
	for (const pci_device_entry &e : devices)
		if (e.bus == bus && e.device == device)
		{
			current = &e;
			return;
		}
}

uint32_t swap32(uint32_t v) { return __builtin_bswap32(v); }

} // namespace

void pci_init()
{
	clear_pci(nullptr);
	chip_clear_at_exit(clear_pci);
}

void pci_add_device(int bus, int device, const pci_device_info *devinfo)
{
	devices.push_front({ bus, device, devinfo->read_callback, devinfo->write_callback });
}

READ32_HANDLER(pci_32le_r)
{
	if (!(offset & 1))
		return address;
	if (current && current->read_callback)
		return current->read_callback(int((address >> 8) & 7), int(address & 0xfc), mem_mask);
	return 0xffffffff;
}

WRITE32_HANDLER(pci_32le_w)
{
	if (!(offset & 1))
	{
		address = data;
		select_device();
		return;
	}
	if (current && current->write_callback)
		current->write_callback(int((address >> 8) & 7), int(address & 0xfc), data, mem_mask);
}

READ64_HANDLER(pci_64be_r)
{
	uint64_t result = 0;
	if (uint32_t(mem_mask >> 32) != 0xffffffff)
		result |= uint64_t(swap32(pci_32le_r(offset * 2, swap32(uint32_t(mem_mask >> 32))))) << 32;
	if (uint32_t(mem_mask) != 0xffffffff)
		result |= swap32(pci_32le_r(offset * 2 + 1, swap32(uint32_t(mem_mask))));
	return result;
}

WRITE64_HANDLER(pci_64be_w)
{
	if (uint32_t(mem_mask >> 32) != 0xffffffff)
		pci_32le_w(offset * 2, swap32(uint32_t(data >> 32)), swap32(uint32_t(mem_mask >> 32)));
	if (uint32_t(mem_mask) != 0xffffffff)
		pci_32le_w(offset * 2 + 1, swap32(uint32_t(data)), swap32(uint32_t(mem_mask)));
}
