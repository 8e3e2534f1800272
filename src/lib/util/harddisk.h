// Hard-disk images: a CHD whose hunks hold consecutive sectors, with the drive geometry
// in its metadata, read and written one sector at a time through a one-hunk cache.
#pragma once

#include <cstdint>

#include "chd.h"

struct hard_disk_info
{
	uint32_t cylinders;
	uint32_t heads;
	uint32_t sectors;
	uint32_t sectorbytes;
};

struct hard_disk_file;

// None when the image has no usable geometry.
hard_disk_file *hard_disk_open(chd_file *chd);
// The CHD stays open: its owner closes it.
void hard_disk_close(hard_disk_file *file);
chd_file *hard_disk_get_chd(hard_disk_file *file);
const hard_disk_info *hard_disk_get_info(hard_disk_file *file);

// 1 when one sector was read or written, 0 on failure.
uint32_t hard_disk_read(hard_disk_file *file, uint32_t lbasector, void *buffer);
uint32_t hard_disk_write(hard_disk_file *file, uint32_t lbasector, const void *buffer);
