// Synthetic ROM sets cut from region images: see romset.h.
#include "romset.h"

#include <sys/stat.h>

#include "driver.h"
#include "romload.h"
#include "tempdir.h"

bool rom_set_write(const game_driver *driver, const rom_region_images &images, const std::string &rompath)
{
	const std::string dir = rompath + "/" + driver->name;
	mkdir(rompath.c_str(), 0755);
	mkdir(dir.c_str(), 0755);

	for (const rom_entry *region = romlist_first_region(driver); region != nullptr; region = romlist_next_region(region))
	{
		const auto found = images.find(ROMREGION_GETTYPE(region));
		const std::vector<uint8_t> empty;
		const std::vector<uint8_t> &image = (found != images.end()) ? found->second : empty;
		auto image_byte = [&image](uint32_t offset) { return offset < image.size() ? image[offset] : uint8_t(0); };

		for (const rom_entry *rom = romlist_first_file(region); rom != nullptr; rom = romlist_next_file(rom))
		{
			std::vector<uint8_t> data;
			const uint32_t bits = ROM_GETBITWIDTH(rom);
			const uint32_t shift = ROM_GETBITSHIFT(rom);
			// byte i of a part lands where the loader stores it: in groups of groupsize
			// bytes (reversed within the group for swapped loads), skip bytes apart
			const uint32_t groupsize = ROM_GETGROUPSIZE(rom);
			const uint32_t skip = ROM_GETSKIPCOUNT(rom);
			const bool reversed = ROM_ISREVERSED(rom) && groupsize > 1;
			auto region_offset = [&](const rom_entry *part, uint32_t i) {
				const uint32_t group = i / groupsize, within = i % groupsize;
				return ROM_GETOFFSET(part) + group * (groupsize + skip) + (reversed ? groupsize - 1 - within : within);
			};
			uint32_t position = 0;
			// the file's own slot, then the parts that continue or reload it
			for (const rom_entry *part = rom; part == rom || ROMENTRY_ISCONTINUE(part) || ROMENTRY_ISRELOAD(part); part++)
			{
				if (ROMENTRY_ISRELOAD(part))
					position = 0;
				const uint32_t length = ROM_GETLENGTH(part);
				if (data.size() < position + length)
					data.resize(position + length);
				for (uint32_t i = 0; i < length; i++)
				{
					const uint8_t value = image_byte(region_offset(part, i));
					data[position + i] = (bits == 4) ? uint8_t((value >> shift) & 0x0f) : value;
				}
				position += length;
			}
			if (!write_file(dir + "/" + ROM_GETNAME(rom), data))
				return false;
		}
	}
	return true;
}
