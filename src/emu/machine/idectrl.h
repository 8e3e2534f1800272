// IDE (ATA) controller with one drive on a hard-disk image of 512-byte sectors, and a
// bus-master DMA engine that moves sectors through a table of region descriptors.
#pragma once

#include <cstdint>

#include "chd.h"
#include "memory.h"

struct ide_interface
{
	void (*interrupt)(int state);   // 1 raises the line, 0 clears it
};

// 0 on success, 1 for a null interface or an image whose sectors are not 512 bytes.
int ide_controller_init_custom(int which, const ide_interface *intf, chd_file *diskhandle);
int ide_controller_init(int which, const ide_interface *intf);
void ide_controller_reset(int which);
// The 512 bytes of identify data, which a driver may patch after init.
uint8_t *ide_get_features(int which);

// One byte by port number (0x1F0-0x1F7, 0x3F6, 0x34-0x3C).
int ide_controller_0_r(int reg);
void ide_controller_0_w(int reg, int data);
// Register of block 0 (0x1F0 + reg) or of another block (0x3F0 + reg); two bytes at the
// data port, one elsewhere.
int ide_controller_0_port_read(int block, int reg);
void ide_controller_0_port_write(int block, int reg, int data);

uint16_t ide_controller16_0_r(offs_t offset, uint16_t mem_mask);
void ide_controller16_0_w(offs_t offset, uint16_t data, uint16_t mem_mask);
uint32_t ide_controller32_0_r(offs_t offset, uint32_t mem_mask);
void ide_controller32_0_w(offs_t offset, uint32_t data, uint32_t mem_mask);
uint32_t ide_bus_master32_0_r(offs_t offset, uint32_t mem_mask);
void ide_bus_master32_0_w(offs_t offset, uint32_t data, uint32_t mem_mask);
