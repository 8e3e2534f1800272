// Hard-disk images over CHD files.
#include "harddisk.h"

#include <cstdio>
#include <cstring>
#include <new>

struct hard_disk_file
{
	chd_file *chd;
	hard_disk_info info;
	uint32_t hunksectors;
	uint32_t cachehunk;
	uint8_t *cache;
};

namespace {

constexpr uint32_t NO_HUNK = 0xffffffff;

// Brings the sector's hunk into the cache; the offset of the sector within it.
bool load_sector_hunk(hard_disk_file *file, uint32_t lbasector, uint32_t *offset)
{
	const uint32_t hunknum = lbasector / file->hunksectors;
	*offset = (lbasector % file->hunksectors) * file->info.sectorbytes;
	if (file->cachehunk != hunknum)
	{
		file->cachehunk = NO_HUNK;
		if (chd_read_hunk(file->chd, hunknum, file->cache) != CHD_ERROR_NONE)
			return false;
		file->cachehunk = hunknum;
	}
	return true;
}

} // namespace

hard_disk_file *hard_disk_open(chd_file *chd)
{
	const chd_header *header = chd_get_header(chd);
	if (header == nullptr)
		return nullptr;

	char metadata[256];
	if (chd_get_metadata(chd, HARD_DISK_METADATA_TAG, 0, metadata, sizeof(metadata) - 1, nullptr, nullptr) != CHD_ERROR_NONE)
		return nullptr;
	metadata[sizeof(metadata) - 1] = 0;

	int cylinders, heads, sectors, sectorbytes;
	if (sscanf(metadata, HARD_DISK_METADATA_FORMAT, &cylinders, &heads, &sectors, &sectorbytes) != 4)
		return nullptr;
	// a sector must fit a hunk, and be at least one byte
	if (sectorbytes <= 0 || uint32_t(sectorbytes) > header->hunkbytes)
		return nullptr;

	hard_disk_file *file = new (std::nothrow) hard_disk_file();
	if (file == nullptr)
		return nullptr;
	file->cache = new (std::nothrow) uint8_t[header->hunkbytes];
	if (file->cache == nullptr)
	{
		delete file;
		return nullptr;
	}
	file->chd = chd;
	file->info.cylinders = uint32_t(cylinders);
	file->info.heads = uint32_t(heads);
	file->info.sectors = uint32_t(sectors);
	file->info.sectorbytes = uint32_t(sectorbytes);
	file->hunksectors = header->hunkbytes / file->info.sectorbytes;
	file->cachehunk = NO_HUNK;
	return file;
}

void hard_disk_close(hard_disk_file *file)
{
	if (file == nullptr)
		return;
	delete[] file->cache;
	delete file;
}

chd_file *hard_disk_get_chd(hard_disk_file *file)
{
	return file->chd;
}

const hard_disk_info *hard_disk_get_info(hard_disk_file *file)
{
	return &file->info;
}

uint32_t hard_disk_read(hard_disk_file *file, uint32_t lbasector, void *buffer)
{
	uint32_t offset;
	if (!load_sector_hunk(file, lbasector, &offset))
		return 0;
	memcpy(buffer, file->cache + offset, file->info.sectorbytes);
	return 1;
}

uint32_t hard_disk_write(hard_disk_file *file, uint32_t lbasector, const void *buffer)
{
	uint32_t offset;
	if (!load_sector_hunk(file, lbasector, &offset))
		return 0;
	memcpy(file->cache + offset, buffer, file->info.sectorbytes);
	return (chd_write_hunk(file->chd, file->cachehunk, file->cache) == CHD_ERROR_NONE) ? 1 : 0;
}
