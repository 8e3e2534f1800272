// PCI configuration mechanism #1: an address register selects bus, device, function and
// register, and a data register reaches the selected device's configuration space
// through callbacks the driver registers per device.
#pragma once

#include <cstdint>

#include "memory.h"

struct pci_device_info
{
	uint32_t (*read_callback)(int function, int reg, uint32_t mem_mask);
	void (*write_callback)(int function, int reg, uint32_t data, uint32_t mem_mask);
};

void pci_init();
void pci_add_device(int bus, int device, const pci_device_info *devinfo);

READ32_HANDLER(pci_32le_r);
WRITE32_HANDLER(pci_32le_w);
READ64_HANDLER(pci_64be_r);
WRITE64_HANDLER(pci_64be_w);
