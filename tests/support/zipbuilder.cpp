#include "zipbuilder.h"

#include <zlib.h>

#include "tempdir.h"

namespace {

void append_le16(std::vector<uint8_t> &out, uint16_t value)
{
	out.push_back(uint8_t(value));
	out.push_back(uint8_t(value >> 8));
}

void append_le32(std::vector<uint8_t> &out, uint32_t value)
{
	for (int i = 0; i < 4; i++)
		out.push_back(uint8_t(value >> (8 * i)));
}

void append_bytes(std::vector<uint8_t> &out, const void *data, size_t length)
{
	const uint8_t *p = static_cast<const uint8_t *>(data);
	out.insert(out.end(), p, p + length);
}

} // namespace

zip_builder_entry &zip_builder::add(const std::string &name, const std::vector<uint8_t> &data, bool deflate)
{
	zip_builder_entry entry;
	entry.name = name;
	entry.data = data;
	entry.deflate = deflate;
	entries.push_back(entry);
	return entries.back();
}

zip_builder_entry &zip_builder::add(const std::string &name, const std::string &text, bool deflate)
{
	return add(name, std::vector<uint8_t>(text.begin(), text.end()), deflate);
}

std::vector<uint8_t> zip_deflate_raw(const std::vector<uint8_t> &data)
{
	z_stream stream = {};
	if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
		return {};
	std::vector<uint8_t> out(deflateBound(&stream, uLong(data.size())) + 16);
	stream.next_in = const_cast<Bytef *>(data.data());
	stream.avail_in = uInt(data.size());
	stream.next_out = out.data();
	stream.avail_out = uInt(out.size());
	int zerr = deflate(&stream, Z_FINISH);
	out.resize(stream.total_out);
	deflateEnd(&stream);
	if (zerr != Z_STREAM_END)
		return {};
	return out;
}

uint32_t zip_crc32(const std::vector<uint8_t> &data)
{
	return uint32_t(crc32(crc32(0, nullptr, 0), data.data(), uInt(data.size())));
}

std::vector<uint8_t> zip_pattern_data(size_t length, uint32_t seed)
{
	std::vector<uint8_t> out(length);
	uint32_t state = seed * 2654435761u + 1;
	for (size_t i = 0; i < length; i++)
	{
		state = state * 1103515245u + 12345u;
		// runs of a repeated text mixed with noise: deflate shrinks it but not to nothing
		out[i] = ((i / 64) % 2 == 0) ? uint8_t("kivo test data "[i % 15]) : uint8_t(state >> 24);
	}
	return out;
}

void zip_put_le16(std::vector<uint8_t> &bytes, size_t offset, uint16_t value)
{
	bytes.at(offset) = uint8_t(value);
	bytes.at(offset + 1) = uint8_t(value >> 8);
}

void zip_put_le32(std::vector<uint8_t> &bytes, size_t offset, uint32_t value)
{
	for (int i = 0; i < 4; i++)
		bytes.at(offset + i) = uint8_t(value >> (8 * i));
}

std::vector<uint8_t> zip_build(const zip_builder &archive, zip_builder_layout *layout)
{
	struct fields
	{
		uint16_t method, version;
		uint32_t crc, csize, usize;
	};
	std::vector<uint8_t> out;
	std::vector<fields> written;
	zip_builder_layout where;

	for (const zip_builder_entry &e : archive.entries)
	{
		std::vector<uint8_t> body = e.deflate ? zip_deflate_raw(e.data) : e.data;
		if (e.payload)
			body = *e.payload;

		fields f;
		f.method = e.method.value_or(e.deflate ? 8 : 0);
		f.version = e.version_needed.value_or(20);
		f.crc = e.crc.value_or(zip_crc32(e.data));
		f.csize = e.compressed_length.value_or(uint32_t(body.size()));
		f.usize = e.uncompressed_length.value_or(uint32_t(e.data.size()));
		written.push_back(f);

		zip_builder_layout::entry pos = {};
		pos.local_offset = out.size();
		append_bytes(out, "PK\x03\x04", 4);
		append_le16(out, f.version);
		append_le16(out, 0);              // flags
		append_le16(out, f.method);
		append_le16(out, 0);              // time
		append_le16(out, 0x21);           // date: 1980-01-01
		append_le32(out, f.crc);
		append_le32(out, f.csize);
		append_le32(out, f.usize);
		append_le16(out, uint16_t(e.name.size()));
		append_le16(out, uint16_t(e.extra.size()));
		append_bytes(out, e.name.data(), e.name.size());
		append_bytes(out, e.extra.data(), e.extra.size());
		pos.data_offset = out.size();
		pos.data_length = body.size();
		append_bytes(out, body.data(), body.size());
		where.entries.push_back(pos);
	}

	where.cd_offset = out.size();
	for (size_t i = 0; i < archive.entries.size(); i++)
	{
		const zip_builder_entry &e = archive.entries[i];
		const fields &f = written[i];
		where.entries[i].cd_offset = out.size();
		append_bytes(out, "PK\x01\x02", 4);
		append_le16(out, 20);             // version made by
		append_le16(out, f.version);
		append_le16(out, 0);              // flags
		append_le16(out, f.method);
		append_le16(out, 0);              // time
		append_le16(out, 0x21);           // date
		append_le32(out, f.crc);
		append_le32(out, f.csize);
		append_le32(out, f.usize);
		append_le16(out, uint16_t(e.name.size()));
		append_le16(out, uint16_t(e.extra.size()));
		append_le16(out, uint16_t(e.comment.size()));
		append_le16(out, e.start_disk.value_or(0));
		append_le16(out, 0);              // internal attributes
		append_le32(out, 0);              // external attributes
		append_le32(out, e.local_header_offset.value_or(uint32_t(where.entries[i].local_offset)));
		append_bytes(out, e.name.data(), e.name.size());
		append_bytes(out, e.extra.data(), e.extra.size());
		append_bytes(out, e.comment.data(), e.comment.size());
	}
	where.cd_size = out.size() - where.cd_offset;

	where.ecd_offset = out.size();
	uint16_t count = uint16_t(archive.entries.size());
	append_bytes(out, "PK\x05\x06", 4);
	append_le16(out, archive.disk_number.value_or(0));
	append_le16(out, archive.cd_start_disk.value_or(0));
	append_le16(out, archive.cd_disk_entries.value_or(count));
	append_le16(out, archive.cd_total_entries.value_or(count));
	append_le32(out, archive.cd_size.value_or(uint32_t(where.cd_size)));
	append_le32(out, archive.cd_offset.value_or(uint32_t(where.cd_offset)));
	append_le16(out, archive.comment_length.value_or(uint16_t(archive.comment.size())));
	append_bytes(out, archive.comment.data(), archive.comment.size());

	if (archive.patch)
		archive.patch(out, where);
	if (layout != nullptr)
		*layout = where;
	return out;
}

bool zip_build_file(const std::string &path, const zip_builder &archive, zip_builder_layout *layout)
{
	return write_file(path, zip_build(archive, layout));
}
