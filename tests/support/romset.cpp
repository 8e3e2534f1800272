// Synthetic ROM sets cut from region images: see romset.h.
#include "romset.h"

#include <sys/stat.h>

#include "driver.h"
#include "romload.h"
#include "tempdir.h"

// Where byte i of a part of the file lands in its region, as the loader stores it: in
// groups of groupsize bytes (reversed within the group for swapped loads), skip bytes apart.
static uint32_t region_offset(const rom_entry *rom, const rom_entry *part, uint32_t i)
{
	const uint32_t groupsize = ROM_GETGROUPSIZE(rom);
	const uint32_t skip = ROM_GETSKIPCOUNT(rom);
	const bool reversed = ROM_ISREVERSED(rom) && groupsize > 1;
	const uint32_t group = i / groupsize, within = i % groupsize;
	return ROM_GETOFFSET(part) + group * (groupsize + skip) + (reversed ? groupsize - 1 - within : within);
}

// The bytes of one file of the ROM list: its own slot, then the parts that continue or
// reload it, cut from the region's image.
static std::vector<uint8_t> file_data(const rom_entry *rom, const std::vector<uint8_t> &image)
{
	auto image_byte = [&image](uint32_t offset) { return offset < image.size() ? image[offset] : uint8_t(0); };
	std::vector<uint8_t> data;
	const uint32_t bits = ROM_GETBITWIDTH(rom);
	const uint32_t shift = ROM_GETBITSHIFT(rom);
	uint32_t position = 0;
	for (const rom_entry *part = rom; part == rom || ROMENTRY_ISCONTINUE(part) || ROMENTRY_ISRELOAD(part); part++)
	{
		if (ROMENTRY_ISRELOAD(part))
			position = 0;
		const uint32_t length = ROM_GETLENGTH(part);
		if (data.size() < position + length)
			data.resize(position + length);
		for (uint32_t i = 0; i < length; i++)
		{
			const uint8_t value = image_byte(region_offset(rom, part, i));
			data[position + i] = (bits == 4) ? uint8_t((value >> shift) & 0x0f) : value;
		}
		position += length;
	}
	return data;
}

static const std::vector<uint8_t> &image_of(const rom_region_images &images, const rom_entry *region)
{
	static const std::vector<uint8_t> empty;
	const auto found = images.find(ROMREGION_GETTYPE(region));
	return (found != images.end()) ? found->second : empty;
}

bool rom_set_write(const game_driver *driver, const rom_region_images &images, const std::string &rompath)
{
	const std::string dir = rompath + "/" + driver->name;
	mkdir(rompath.c_str(), 0755);
	mkdir(dir.c_str(), 0755);

	for (const rom_entry *region = romlist_first_region(driver); region != nullptr; region = romlist_next_region(region))
		for (const rom_entry *rom = romlist_first_file(region); rom != nullptr; rom = romlist_next_file(rom))
			if (!write_file(dir + "/" + ROM_GETNAME(rom), file_data(rom, image_of(images, region))))
				return false;
	return true;
}

rom_region_images rom_set_loaded(const game_driver *driver, const rom_region_images &images)
{
	rom_region_images loaded;
	for (const rom_entry *region = romlist_first_region(driver); region != nullptr; region = romlist_next_region(region))
	{
		std::vector<uint8_t> &out = loaded[ROMREGION_GETTYPE(region)];
		out.assign(ROMREGION_GETLENGTH(region), 0);
		for (const rom_entry *rom = romlist_first_file(region); rom != nullptr; rom = romlist_next_file(rom))
		{
			const std::vector<uint8_t> data = file_data(rom, image_of(images, region));
			const uint32_t bits = ROM_GETBITWIDTH(rom);
			const uint32_t shift = ROM_GETBITSHIFT(rom);
			uint32_t position = 0;
			for (const rom_entry *part = rom; part == rom || ROMENTRY_ISCONTINUE(part) || ROMENTRY_ISRELOAD(part); part++)
			{
				if (ROMENTRY_ISRELOAD(part))
					position = 0;
				for (uint32_t i = 0; i < ROM_GETLENGTH(part); i++)
				{
					const uint32_t offset = region_offset(rom, part, i);
					if (offset >= out.size())
						continue;
					uint8_t &b = out[offset];
					const uint8_t value = data[position + i];
					b = (bits == 4) ? uint8_t((b & ~(0x0f << shift)) | (value << shift)) : value;
				}
				position += ROM_GETLENGTH(part);
			}
		}
	}
	return loaded;
}
