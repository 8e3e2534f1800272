// Helpers for the disk-image tests: CHD files made by the library, raw images built
// byte by byte for the old header versions and for damaged files.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chd.h"
#include "corefile.h"

// Closes a CHD handle at the end of a scope.
struct chd_holder
{
	chd_file *chd = nullptr;
	chd_holder() = default;
	chd_holder(const chd_holder &) = delete;
	chd_holder &operator=(const chd_holder &) = delete;
	~chd_holder() { chd_close(chd); }
};

inline void be_put(std::vector<uint8_t> &bytes, size_t offset, uint64_t value, int size)
{
	if (bytes.size() < offset + size)
		bytes.resize(offset + size, 0);
	for (int i = 0; i < size; i++)
		bytes[offset + i] = uint8_t(value >> (8 * (size - 1 - i)));
}

inline uint64_t be_get(const std::vector<uint8_t> &bytes, size_t offset, int size)
{
	uint64_t value = 0;
	for (int i = 0; i < size; i++)
		value = (value << 8) | bytes.at(offset + i);
	return value;
}

// A hunk of partly compressible bytes that differs with the seed.
inline std::vector<uint8_t> hunk_data(uint32_t hunkbytes, uint32_t seed)
{
	std::vector<uint8_t> out(hunkbytes);
	uint32_t state = seed * 2654435761u + 7;
	for (uint32_t i = 0; i < hunkbytes; i++)
	{
		state = state * 1103515245u + 12345u;
		out[i] = ((i / 32) % 2 == 0) ? uint8_t("disk image data "[i % 16] + seed) : uint8_t(state >> 24);
	}
	return out;
}

// A version 3 header with the given fields.
inline std::vector<uint8_t> v3_header(uint32_t flags, uint32_t compression, uint32_t totalhunks, uint64_t logicalbytes, uint64_t metaoffset, uint32_t hunkbytes)
{
	std::vector<uint8_t> h(120, 0);
	memcpy(h.data(), "KComprHD", 8);
	be_put(h, 8, 120, 4);
	be_put(h, 12, 3, 4);
	be_put(h, 16, flags, 4);
	be_put(h, 20, compression, 4);
	be_put(h, 24, totalhunks, 4);
	be_put(h, 28, logicalbytes, 8);
	be_put(h, 36, metaoffset, 8);
	be_put(h, 76, hunkbytes, 4);
	return h;
}

// A version 3 map entry at the end of the bytes.
inline void v3_entry(std::vector<uint8_t> &file, uint64_t offset, uint32_t crc, uint32_t length, uint8_t flags)
{
	size_t at = file.size();
	be_put(file, at, offset, 8);
	be_put(file, at + 8, crc, 4);
	be_put(file, at + 12, length & 0xffff, 2);
	be_put(file, at + 14, (length >> 16) & 0xff, 1);
	be_put(file, at + 15, flags, 1);
}

inline void end_marker(std::vector<uint8_t> &file, size_t bytes = 16)
{
	file.insert(file.end(), "EndOfListCookie", "EndOfListCookie" + bytes);
}

// Opens an image held in memory through a core file.
inline chd_error open_bytes(const std::string &path, const std::vector<uint8_t> &bytes, chd_file **chd, core_file **file)
{
	FILE *out = fopen(path.c_str(), "wb");
	if (out == nullptr)
		return CHD_ERROR_FILE_NOT_FOUND;
	fwrite(bytes.data(), 1, bytes.size(), out);
	fclose(out);
	*file = nullptr;
	if (core_file_open(path.c_str(), OPEN_FLAG_READ | OPEN_FLAG_WRITE, file) != FILERR_NONE)
		return CHD_ERROR_FILE_NOT_FOUND;
	return chd_open_file(*file, CHD_OPEN_READ, nullptr, chd);
}
