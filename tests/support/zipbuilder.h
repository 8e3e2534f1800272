// Builds ZIP archives for test fixtures, in memory or on disk: entries stored or
// deflated (raw deflate), an optional archive comment, and overrides of the header
// fields plus a patch hook so that tests can make damaged archives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct zip_builder_entry
{
	std::string name;
	std::vector<uint8_t> data;   // the entry's uncompressed contents
	bool deflate = false;        // raw-deflate the data (method 8) instead of storing it

	// Overrides of header fields; unset fields get their true values. They are written
	// to the local header and the central directory entry alike, except where noted.
	std::optional<uint16_t> method;
	std::optional<uint16_t> version_needed;
	std::optional<uint32_t> crc;
	std::optional<uint32_t> compressed_length;
	std::optional<uint32_t> uncompressed_length;
	std::optional<uint16_t> start_disk;           // central directory only
	std::optional<uint32_t> local_header_offset;  // central directory only

	std::vector<uint8_t> extra;  // extra field (local header and central directory)
	std::string comment;         // file comment (central directory)

	// Bytes written as the entry's data in place of the stored or deflated contents.
	std::optional<std::vector<uint8_t>> payload;
};

// Where the pieces of a built archive lie, for tests that patch bytes.
struct zip_builder_layout
{
	struct entry
	{
		size_t local_offset;   // local header
		size_t data_offset;    // entry data
		size_t data_length;    // bytes of entry data written
		size_t cd_offset;      // central directory entry
	};
	std::vector<entry> entries;
	size_t cd_offset = 0;
	size_t cd_size = 0;
	size_t ecd_offset = 0;
};

struct zip_builder
{
	std::vector<zip_builder_entry> entries;
	std::string comment;   // archive comment

	// End-record overrides.
	std::optional<uint16_t> disk_number;
	std::optional<uint16_t> cd_start_disk;
	std::optional<uint16_t> cd_disk_entries;
	std::optional<uint16_t> cd_total_entries;
	std::optional<uint32_t> cd_size;
	std::optional<uint32_t> cd_offset;
	std::optional<uint16_t> comment_length;

	// Called on the finished bytes before they are returned or written.
	std::function<void(std::vector<uint8_t> &bytes, const zip_builder_layout &layout)> patch;

	// Convenience: add an entry and return it for further overrides.
	zip_builder_entry &add(const std::string &name, const std::vector<uint8_t> &data, bool deflate = false);
	zip_builder_entry &add(const std::string &name, const std::string &text, bool deflate = false);
};

std::vector<uint8_t> zip_build(const zip_builder &archive, zip_builder_layout *layout = nullptr);
bool zip_build_file(const std::string &path, const zip_builder &archive, zip_builder_layout *layout = nullptr);

// Helpers for fixtures.
std::vector<uint8_t> zip_deflate_raw(const std::vector<uint8_t> &data);
uint32_t zip_crc32(const std::vector<uint8_t> &data);
std::vector<uint8_t> zip_pattern_data(size_t length, uint32_t seed);  // deterministic, partly compressible
void zip_put_le16(std::vector<uint8_t> &bytes, size_t offset, uint16_t value);
void zip_put_le32(std::vector<uint8_t> &bytes, size_t offset, uint32_t value);
