#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "chd.h"
#include "chdtest.h"
#include "corefile.h"
#include "md5.h"
#include "sha1.h"
#include "tempfoldertest.h"
#include "zipbuilder.h"

namespace {

constexpr uint32_t HUNK = 2048;

class ChdTest : public temp_folder_test
{
protected:
	std::vector<uint8_t> file_bytes(const std::string &name)
	{
		std::string text = read_file(name);
		return std::vector<uint8_t>(text.begin(), text.end());
	}

	// Flags byte of a version 3 map entry on disk.
	uint8_t map_flags(const std::string &name, uint32_t hunk) { return file_bytes(name).at(120 + 16 * hunk + 15); }
	uint64_t map_offset(const std::string &name, uint32_t hunk) { return be_get(file_bytes(name), 120 + 16 * hunk, 8); }

	// Writes the hunks with whole-image compression and returns the logical bytes.
	std::vector<uint8_t> compress_image(const std::string &name, uint32_t compression, uint64_t logical, const std::vector<std::vector<uint8_t>> &hunks)
	{
		EXPECT_EQ(chd_create(path(name).c_str(), logical, HUNK, compression, nullptr), CHD_ERROR_NONE);
		chd_holder h;
		EXPECT_EQ(chd_open(path(name).c_str(), CHD_OPEN_READWRITE, nullptr, &h.chd), CHD_ERROR_NONE);
		EXPECT_EQ(chd_compress_begin(h.chd), CHD_ERROR_NONE);
		std::vector<uint8_t> all;
		for (const auto &hunk : hunks)
		{
			double ratio = -1;
			EXPECT_EQ(chd_compress_hunk(h.chd, hunk.data(), &ratio), CHD_ERROR_NONE);
			EXPECT_LT(ratio, 1.0);
			all.insert(all.end(), hunk.begin(), hunk.end());
		}
		EXPECT_EQ(chd_compress_finish(h.chd), CHD_ERROR_NONE);
		all.resize(logical);
		return all;
	}
};

void digests(const std::vector<uint8_t> &data, uint8_t *md5, uint8_t *sha1)
{
	md5_context m;
	md5_init(&m);
	md5_update(&m, data.data(), data.size());
	md5_final(md5, &m);
	sha1_context s;
	sha1_init(&s);
	sha1_update(&s, data.size(), data.data());
	sha1_final(&s);
	sha1_digest(&s, 20, sha1);
}

TEST_F(ChdTest, NewImageReadsAsZeros)
{
	ASSERT_EQ(chd_create(path("new.chd").c_str(), 10 * HUNK + 5, HUNK, CHD_CODEC_ZLIB, nullptr), CHD_ERROR_NONE);
	chd_holder h;
	ASSERT_EQ(chd_open(path("new.chd").c_str(), CHD_OPEN_READ, nullptr, &h.chd), CHD_ERROR_NONE);
	const chd_header *header = chd_get_header(h.chd);
	ASSERT_NE(header, nullptr);
	EXPECT_EQ(header->totalhunks, 11u);
	EXPECT_EQ(header->version, 3u);
	EXPECT_EQ(header->flags, CHD_FLAG_WRITEABLE);
	EXPECT_EQ(map_flags("new.chd", 3), HUNK_MINI | HUNK_NO_CRC);
	std::vector<uint8_t> buf(HUNK, 0x55);
	for (uint32_t i = 0; i < 11; i++)
	{
		ASSERT_EQ(chd_read_hunk(h.chd, i, buf.data()), CHD_ERROR_NONE);
		ASSERT_EQ(buf, std::vector<uint8_t>(HUNK, 0)) << i;
	}
	EXPECT_EQ(chd_read_hunk(h.chd, 11, buf.data()), CHD_ERROR_HUNK_OUT_OF_RANGE);
	EXPECT_EQ(chd_get_header(nullptr), nullptr);
	EXPECT_EQ(chd_read_hunk(nullptr, 0, buf.data()), CHD_ERROR_INVALID_PARAMETER);
}

TEST_F(ChdTest, CompressedImagesReadBackAndVerify)
{
	std::vector<std::vector<uint8_t>> hunks;
	for (uint32_t i = 0; i < 3; i++)
		hunks.push_back(hunk_data(HUNK, i));
	hunks.push_back(hunks[1]);                 // a duplicate
	std::vector<uint8_t> pattern(HUNK);
	for (uint32_t i = 0; i < HUNK; i++)
		pattern[i] = uint8_t(i % 8 + 1);
	hunks.push_back(pattern);                   // an 8-byte pattern
	hunks.push_back(hunk_data(HUNK, 9));        // the last hunk is only half in the image
	const uint64_t logical = 5 * HUNK + HUNK / 2;

	struct { uint32_t codec; uint8_t duplicate, pattern; } cases[] = {
		{ CHD_CODEC_NONE, HUNK_UNCOMPRESSED, HUNK_UNCOMPRESSED },
		{ CHD_CODEC_ZLIB, HUNK_COMPRESSED, HUNK_COMPRESSED },
		{ CHD_CODEC_ZLIB_PLUS, HUNK_SELF, HUNK_MINI },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(chd_get_codec_name(c.codec));
		std::vector<uint8_t> all = compress_image("img.chd", c.codec, logical, hunks);
		EXPECT_EQ(map_flags("img.chd", 3), c.duplicate);
		EXPECT_EQ(map_flags("img.chd", 4), c.pattern);

		chd_holder h;
		ASSERT_EQ(chd_open(path("img.chd").c_str(), CHD_OPEN_READ, nullptr, &h.chd), CHD_ERROR_NONE);
		const chd_header *header = chd_get_header(h.chd);
		EXPECT_EQ(header->flags & CHD_FLAG_WRITEABLE, 0u);
		uint8_t md5[16], sha1[20];
		digests(all, md5, sha1);
		EXPECT_EQ(memcmp(header->md5, md5, 16), 0);
		EXPECT_EQ(memcmp(header->sha1, sha1, 20), 0);

		std::vector<uint8_t> buf(HUNK);
		for (uint32_t i = 0; i < hunks.size(); i++)
		{
			ASSERT_EQ(chd_read_hunk(h.chd, i, buf.data()), CHD_ERROR_NONE);
			EXPECT_EQ(buf, hunks[i]) << i;
		}

		ASSERT_EQ(chd_verify_begin(h.chd), CHD_ERROR_NONE);
		for (uint32_t i = 0; i < hunks.size(); i++)
			ASSERT_EQ(chd_verify_hunk(h.chd), CHD_ERROR_NONE);
		uint8_t vmd5[16], vsha1[20];
		ASSERT_EQ(chd_verify_finish(h.chd, vmd5, vsha1), CHD_ERROR_NONE);
		EXPECT_EQ(memcmp(vmd5, md5, 16), 0);
		EXPECT_EQ(memcmp(vsha1, sha1, 20), 0);
	}
}

TEST_F(ChdTest, VerificationStatesAndDamage)
{
	std::vector<std::vector<uint8_t>> hunks = { hunk_data(HUNK, 1), hunk_data(HUNK, 2) };
	std::vector<uint8_t> all = compress_image("v.chd", CHD_CODEC_ZLIB, 2 * HUNK, hunks);
	{
		chd_holder h;
		ASSERT_EQ(chd_open(path("v.chd").c_str(), CHD_OPEN_READ, nullptr, &h.chd), CHD_ERROR_NONE);
		EXPECT_EQ(chd_verify_hunk(h.chd), CHD_ERROR_INVALID_STATE);
		EXPECT_EQ(chd_verify_finish(h.chd, nullptr, nullptr), CHD_ERROR_INVALID_STATE);
		EXPECT_EQ(chd_compress_hunk(h.chd, hunks[0].data(), nullptr), CHD_ERROR_INVALID_STATE);
		ASSERT_EQ(chd_verify_begin(h.chd), CHD_ERROR_NONE);
		ASSERT_EQ(chd_verify_hunk(h.chd), CHD_ERROR_NONE);
		uint8_t md5[16] = {};
		EXPECT_EQ(chd_verify_finish(h.chd, md5, nullptr), CHD_ERROR_VERIFY_INCOMPLETE);
		EXPECT_FALSE(std::all_of(md5, md5 + 16, [](uint8_t b) { return b == 0; }));
	}

	// a stored CRC that does not match the data
	std::vector<uint8_t> bytes = file_bytes("v.chd");
	bytes[120 + 16 + 8] ^= 1;
	write_file("bad.chd", std::string(bytes.begin(), bytes.end()));
	chd_holder h;
	ASSERT_EQ(chd_open(path("bad.chd").c_str(), CHD_OPEN_READ, nullptr, &h.chd), CHD_ERROR_NONE);
	ASSERT_EQ(chd_verify_begin(h.chd), CHD_ERROR_NONE);
	EXPECT_EQ(chd_verify_hunk(h.chd), CHD_ERROR_NONE);
	EXPECT_EQ(chd_verify_hunk(h.chd), CHD_ERROR_DECOMPRESSION_ERROR);

	// an image whose compression never finished cannot be verified
	ASSERT_EQ(chd_create(path("w.chd").c_str(), HUNK, HUNK, CHD_CODEC_ZLIB, nullptr), CHD_ERROR_NONE);
	chd_holder w;
	ASSERT_EQ(chd_open(path("w.chd").c_str(), CHD_OPEN_READ, nullptr, &w.chd), CHD_ERROR_NONE);
	EXPECT_EQ(chd_verify_begin(w.chd), CHD_ERROR_CANT_VERIFY);
	chd_holder rw;
	EXPECT_EQ(chd_open(path("v.chd").c_str(), CHD_OPEN_READWRITE, nullptr, &rw.chd), CHD_ERROR_FILE_NOT_WRITEABLE);
	EXPECT_EQ(rw.chd, nullptr);
}

TEST_F(ChdTest, RewrittenHunksReuseTheirPlaceWhenTheyFit)
{
	ASSERT_EQ(chd_create(path("r.chd").c_str(), 2 * HUNK, HUNK, CHD_CODEC_ZLIB, nullptr), CHD_ERROR_NONE);
	chd_holder h;
	ASSERT_EQ(chd_open(path("r.chd").c_str(), CHD_OPEN_READWRITE, nullptr, &h.chd), CHD_ERROR_NONE);
	ASSERT_EQ(chd_write_hunk(h.chd, 0, hunk_data(HUNK, 3).data()), CHD_ERROR_NONE);
	const uint64_t first = map_offset("r.chd", 0);
	const size_t size = file_bytes("r.chd").size();
	EXPECT_EQ(map_flags("r.chd", 0), HUNK_COMPRESSED);

	std::vector<uint8_t> smaller(HUNK, 'a');
	ASSERT_EQ(chd_write_hunk(h.chd, 0, smaller.data()), CHD_ERROR_NONE);
	EXPECT_EQ(map_offset("r.chd", 0), first);
	EXPECT_EQ(file_bytes("r.chd").size(), size);

	std::mt19937 rng(5);
	std::vector<uint8_t> noise(HUNK);
	for (auto &b : noise)
		b = uint8_t(rng());
	ASSERT_EQ(chd_write_hunk(h.chd, 0, noise.data()), CHD_ERROR_NONE);
	EXPECT_EQ(map_flags("r.chd", 0), HUNK_UNCOMPRESSED);
	EXPECT_EQ(map_offset("r.chd", 0), size);
	std::vector<uint8_t> buf(HUNK);
	ASSERT_EQ(chd_read_hunk(h.chd, 0, buf.data()), CHD_ERROR_NONE);
	EXPECT_EQ(buf, noise);
}

TEST_F(ChdTest, DifferenceFilesNeverWriteIntoTheirParent)
{
	std::vector<std::vector<uint8_t>> hunks = { hunk_data(HUNK, 1), hunk_data(HUNK, 2), hunk_data(HUNK, 3) };
	{
		ASSERT_EQ(chd_create(path("base.chd").c_str(), 3 * HUNK, HUNK, CHD_CODEC_ZLIB, nullptr), CHD_ERROR_NONE);
		chd_holder h;
		ASSERT_EQ(chd_open(path("base.chd").c_str(), CHD_OPEN_READWRITE, nullptr, &h.chd), CHD_ERROR_NONE);
		ASSERT_EQ(chd_set_metadata(h.chd, HARD_DISK_METADATA_TAG, 0, "CYLS:1,HEADS:1,SECS:12,BPS:512", 31), CHD_ERROR_NONE);
		ASSERT_EQ(chd_compress_begin(h.chd), CHD_ERROR_NONE);
		for (const auto &hunk : hunks)
			ASSERT_EQ(chd_compress_hunk(h.chd, hunk.data(), nullptr), CHD_ERROR_NONE);
		ASSERT_EQ(chd_compress_finish(h.chd), CHD_ERROR_NONE);
	}
	const std::string base_before = read_file("base.chd");

	chd_holder parent;
	ASSERT_EQ(chd_open(path("base.chd").c_str(), CHD_OPEN_READ, nullptr, &parent.chd), CHD_ERROR_NONE);
	ASSERT_EQ(chd_create(path("diff.dif").c_str(), 0, 0, CHD_CODEC_ZLIB_PLUS, parent.chd), CHD_ERROR_NONE);
	{
		chd_holder diff;
		ASSERT_EQ(chd_open(path("diff.dif").c_str(), CHD_OPEN_READWRITE, parent.chd, &diff.chd), CHD_ERROR_NONE);
		const chd_header *header = chd_get_header(diff.chd);
		EXPECT_EQ(header->flags, CHD_FLAG_WRITEABLE | CHD_FLAG_HAS_PARENT);
		EXPECT_EQ(header->hunkbytes, HUNK);
		EXPECT_EQ(memcmp(header->parentsha1, chd_get_header(parent.chd)->sha1, 20), 0);
		char meta[64] = {};
		uint32_t len = 0;
		ASSERT_EQ(chd_get_metadata(diff.chd, HARD_DISK_METADATA_TAG, 0, meta, sizeof(meta), &len, nullptr), CHD_ERROR_NONE);
		EXPECT_STREQ(meta, "CYLS:1,HEADS:1,SECS:12,BPS:512");

		std::vector<uint8_t> buf(HUNK);
		for (uint32_t i = 0; i < 3; i++)
		{
			ASSERT_EQ(chd_read_hunk(diff.chd, i, buf.data()), CHD_ERROR_NONE);
			EXPECT_EQ(buf, hunks[i]);
		}
		std::vector<uint8_t> changed = hunk_data(HUNK, 77);
		ASSERT_EQ(chd_write_hunk(diff.chd, 0, changed.data()), CHD_ERROR_NONE);
		// a hunk equal to one of the parent's is stored as a reference to it
		ASSERT_EQ(chd_write_hunk(diff.chd, 1, hunks[2].data()), CHD_ERROR_NONE);
		EXPECT_EQ(map_flags("diff.dif", 1), HUNK_PARENT);
		EXPECT_EQ(map_offset("diff.dif", 1), 2u);
		ASSERT_EQ(chd_read_hunk(diff.chd, 0, buf.data()), CHD_ERROR_NONE);
		EXPECT_EQ(buf, changed);
		ASSERT_EQ(chd_read_hunk(diff.chd, 1, buf.data()), CHD_ERROR_NONE);
		EXPECT_EQ(buf, hunks[2]);
	}
	EXPECT_EQ(read_file("base.chd"), base_before);

	// reopened, the difference file keeps its changes over the untouched parent
	chd_holder diff;
	ASSERT_EQ(chd_open(path("diff.dif").c_str(), CHD_OPEN_READ, parent.chd, &diff.chd), CHD_ERROR_NONE);
	std::vector<uint8_t> buf(HUNK);
	ASSERT_EQ(chd_read_hunk(diff.chd, 0, buf.data()), CHD_ERROR_NONE);
	EXPECT_EQ(buf, hunk_data(HUNK, 77));
	ASSERT_EQ(chd_read_hunk(diff.chd, 2, buf.data()), CHD_ERROR_NONE);
	EXPECT_EQ(buf, hunks[2]);

	chd_holder orphan;
	EXPECT_EQ(chd_open(path("diff.dif").c_str(), CHD_OPEN_READ, nullptr, &orphan.chd), CHD_ERROR_REQUIRES_PARENT);
	std::vector<uint8_t> other_data = compress_image("other.chd", CHD_CODEC_ZLIB, HUNK, { hunk_data(HUNK, 40) });
	chd_holder other;
	ASSERT_EQ(chd_open(path("other.chd").c_str(), CHD_OPEN_READ, nullptr, &other.chd), CHD_ERROR_NONE);
	EXPECT_EQ(chd_open(path("diff.dif").c_str(), CHD_OPEN_READ, other.chd, &orphan.chd), CHD_ERROR_INVALID_PARENT);
	EXPECT_EQ(orphan.chd, nullptr);
}

TEST_F(ChdTest, MetadataEntriesAreAddedFoundAndReplaced)
{
	ASSERT_EQ(chd_create(path("m.chd").c_str(), HUNK, HUNK, CHD_CODEC_NONE, nullptr), CHD_ERROR_NONE);
	chd_holder h;
	ASSERT_EQ(chd_open(path("m.chd").c_str(), CHD_OPEN_READWRITE, nullptr, &h.chd), CHD_ERROR_NONE);
	const uint32_t TAG_A = CHD_MAKE_TAG('T', 'S', 'T', 'A'), TAG_B = CHD_MAKE_TAG('T', 'S', 'T', 'B');
	char buf[64];
	uint32_t len = 0, tag = 0;
	EXPECT_EQ(chd_get_metadata(h.chd, TAG_A, 0, buf, sizeof(buf), &len, &tag), CHD_ERROR_METADATA_NOT_FOUND);
	EXPECT_EQ(chd_set_metadata(h.chd, TAG_A, 0, "x", 0), CHD_ERROR_INVALID_PARAMETER);

	ASSERT_EQ(chd_set_metadata(h.chd, TAG_A, 0, "first entry", 12), CHD_ERROR_NONE);
	ASSERT_EQ(chd_set_metadata(h.chd, TAG_B, CHD_METAINDEX_APPEND, "b0", 3), CHD_ERROR_NONE);
	ASSERT_EQ(chd_set_metadata(h.chd, TAG_B, CHD_METAINDEX_APPEND, "b1", 3), CHD_ERROR_NONE);
	const uint64_t firstoffset = chd_get_header(h.chd)->metaoffset;

	ASSERT_EQ(chd_get_metadata(h.chd, TAG_B, 1, buf, sizeof(buf), &len, &tag), CHD_ERROR_NONE);
	EXPECT_STREQ(buf, "b1");
	ASSERT_EQ(chd_get_metadata(h.chd, CHD_METATAG_WILDCARD, 1, buf, sizeof(buf), &len, &tag), CHD_ERROR_NONE);
	EXPECT_EQ(tag, TAG_B);
	EXPECT_STREQ(buf, "b0");
	EXPECT_EQ(chd_get_metadata(h.chd, TAG_B, 2, buf, sizeof(buf), &len, &tag), CHD_ERROR_METADATA_NOT_FOUND);

	// a shorter text stays in place; a buffer too small gets a part and the full length
	ASSERT_EQ(chd_set_metadata(h.chd, TAG_A, 0, "short", 6), CHD_ERROR_NONE);
	EXPECT_EQ(chd_get_header(h.chd)->metaoffset, firstoffset);
	memset(buf, 0, sizeof(buf));
	ASSERT_EQ(chd_get_metadata(h.chd, TAG_A, 0, buf, 3, &len, &tag), CHD_ERROR_NONE);
	EXPECT_EQ(len, 6u);
	EXPECT_STREQ(buf, "sho");

	// a longer one moves to the end of the file but keeps its place in the chain
	ASSERT_EQ(chd_set_metadata(h.chd, TAG_A, 0, "a much longer first entry", 26), CHD_ERROR_NONE);
	EXPECT_NE(chd_get_header(h.chd)->metaoffset, firstoffset);
	ASSERT_EQ(chd_get_metadata(h.chd, CHD_METATAG_WILDCARD, 0, buf, sizeof(buf), &len, &tag), CHD_ERROR_NONE);
	EXPECT_EQ(tag, TAG_A);
	EXPECT_STREQ(buf, "a much longer first entry");
	ASSERT_EQ(chd_get_metadata(h.chd, CHD_METATAG_WILDCARD, 2, buf, sizeof(buf), &len, &tag), CHD_ERROR_NONE);
	EXPECT_STREQ(buf, "b1");

	// the same on disk after reopening
	chd_close(h.chd);
	h.chd = nullptr;
	ASSERT_EQ(chd_open(path("m.chd").c_str(), CHD_OPEN_READ, nullptr, &h.chd), CHD_ERROR_NONE);
	ASSERT_EQ(chd_get_metadata(h.chd, TAG_B, 0, buf, sizeof(buf), &len, &tag), CHD_ERROR_NONE);
	EXPECT_STREQ(buf, "b0");
}

// Version 1 and 2 images are built by hand: they are read, never written.
std::vector<uint8_t> old_image(uint32_t version, uint32_t length, uint32_t seclen, uint32_t flags)
{
	std::vector<uint8_t> h(120, 0);
	memcpy(h.data(), "KComprHD", 8);
	be_put(h, 8, length, 4);
	be_put(h, 12, version, 4);
	be_put(h, 16, flags, 4);
	be_put(h, 20, CHD_CODEC_ZLIB, 4);
	be_put(h, 24, 2, 4);     // sectors per hunk
	be_put(h, 28, 2, 4);     // hunks
	be_put(h, 32, 1, 4);     // cylinders
	be_put(h, 36, 1, 4);     // heads
	be_put(h, 40, 4, 4);     // sectors
	if (version == 2)
		be_put(h, 76, seclen, 4);
	const uint32_t hunkbytes = 2 * ((version == 1) ? 512 : seclen);
	h.resize(length);

	std::vector<uint8_t> hunk0(hunkbytes, 0x11), hunk1 = hunk_data(hunkbytes, 5);
	std::vector<uint8_t> packed = zip_deflate_raw(hunk1);
	const uint64_t data0 = length + 16 + 8;
	const uint64_t data1 = data0 + hunkbytes;
	be_put(h, length, data0 | (uint64_t(hunkbytes) << 44), 8);          // stored raw
	be_put(h, length + 8, data1 | (uint64_t(packed.size()) << 44), 8);  // deflated
	end_marker(h, 8);
	h.insert(h.end(), hunk0.begin(), hunk0.end());
	h.insert(h.end(), packed.begin(), packed.end());
	return h;
}

TEST_F(ChdTest, OldVersionsAreReadWithTheirGeometry)
{
	for (uint32_t version : { 1u, 2u })
	{
		SCOPED_TRACE(version);
		const uint32_t seclen = (version == 1) ? 512 : 256;
		core_file *file = nullptr;
		chd_holder h;
		ASSERT_EQ(open_bytes(path("old.chd"), old_image(version, version == 1 ? 76 : 80, seclen, 0), &h.chd, &file), CHD_ERROR_NONE);
		const chd_header *header = chd_get_header(h.chd);
		EXPECT_EQ(header->hunkbytes, 2 * seclen);
		EXPECT_EQ(header->logicalbytes, 4u * seclen);
		EXPECT_EQ(header->metaoffset, 0u);
		std::vector<uint8_t> buf(2 * seclen);
		ASSERT_EQ(chd_read_hunk(h.chd, 0, buf.data()), CHD_ERROR_NONE);
		EXPECT_EQ(buf, std::vector<uint8_t>(2 * seclen, 0x11));
		ASSERT_EQ(chd_read_hunk(h.chd, 1, buf.data()), CHD_ERROR_NONE);
		EXPECT_EQ(buf, hunk_data(2 * seclen, 5));

		char meta[64];
		uint32_t len = 0, tag = 0;
		ASSERT_EQ(chd_get_metadata(h.chd, HARD_DISK_METADATA_TAG, 0, meta, sizeof(meta), &len, &tag), CHD_ERROR_NONE);
		EXPECT_EQ(std::string(meta), "CYLS:1,HEADS:1,SECS:4,BPS:" + std::to_string(seclen));
		EXPECT_EQ(len, strlen(meta) + 1);
		EXPECT_EQ(tag, HARD_DISK_METADATA_TAG);
		EXPECT_EQ(chd_get_metadata(h.chd, HARD_DISK_METADATA_TAG, 1, meta, sizeof(meta), &len, &tag), CHD_ERROR_METADATA_NOT_FOUND);
		EXPECT_EQ(chd_set_metadata(h.chd, HARD_DISK_METADATA_TAG, 0, "x", 2), CHD_ERROR_NOT_SUPPORTED);

		chd_holder rw;
		EXPECT_EQ(chd_open_file(file, CHD_OPEN_READWRITE, nullptr, &rw.chd), CHD_ERROR_FILE_NOT_WRITEABLE);
		chd_close(h.chd);
		h.chd = nullptr;
		core_file_close(file);
		ASSERT_EQ(open_bytes(path("oldw.chd"), old_image(version, version == 1 ? 76 : 80, seclen, CHD_FLAG_WRITEABLE), &h.chd, &file), CHD_ERROR_NONE);
		EXPECT_EQ(chd_open_file(file, CHD_OPEN_READWRITE, nullptr, &rw.chd), CHD_ERROR_UNSUPPORTED_VERSION);
		// an old image cannot be the parent of a new one
		EXPECT_EQ(chd_create(path("oldchild.chd").c_str(), 0, 0, CHD_CODEC_NONE, h.chd), CHD_ERROR_UNSUPPORTED_VERSION);
		chd_close(h.chd);
		h.chd = nullptr;
		core_file_close(file);
	}
}

TEST_F(ChdTest, DamagedFilesGiveErrorsNotCrashes)
{
	// a sound image: two raw hunks of 512 bytes and one metadata entry
	auto good = []() {
		std::vector<uint8_t> f = v3_header(0, CHD_CODEC_NONE, 2, 1024, 0, 512);
		const uint64_t data = 120 + 32 + 16;
		v3_entry(f, data, 0, 512, HUNK_UNCOMPRESSED | HUNK_NO_CRC);
		v3_entry(f, data + 512, 0, 512, HUNK_UNCOMPRESSED | HUNK_NO_CRC);
		end_marker(f);
		f.resize(data + 1024, 0x5a);
		return f;
	};
	struct damage
	{
		const char *what;
		std::function<void(std::vector<uint8_t> &)> change;
		chd_error open, read0;
	};
	const damage cases[] = {
		{ "untouched", [](std::vector<uint8_t> &) {}, CHD_ERROR_NONE, CHD_ERROR_NONE },
		{ "bad magic", [](std::vector<uint8_t> &f) { f[0] = 'X'; }, CHD_ERROR_INVALID_DATA, CHD_ERROR_NONE },
		{ "version 2 with 76-byte length", [](std::vector<uint8_t> &f) { be_put(f, 12, 2, 4); be_put(f, 8, 76, 4); }, CHD_ERROR_INVALID_DATA, CHD_ERROR_NONE },
		{ "version 4", [](std::vector<uint8_t> &f) { be_put(f, 12, 4, 4); }, CHD_ERROR_UNSUPPORTED_VERSION, CHD_ERROR_NONE },
		{ "version 2 with sector size 0", [](std::vector<uint8_t> &f) {
			 f = old_image(2, 80, 0, 0);
			 f.resize(200); }, CHD_ERROR_INVALID_PARAMETER, CHD_ERROR_NONE },
		{ "shorter than a header", [](std::vector<uint8_t> &f) { f.resize(100); }, CHD_ERROR_READ_ERROR, CHD_ERROR_NONE },
		{ "truncated in the map", [](std::vector<uint8_t> &f) { f.resize(130); }, CHD_ERROR_INVALID_FILE, CHD_ERROR_NONE },
		{ "no end marker", [](std::vector<uint8_t> &f) { f[120 + 32] = 'X'; }, CHD_ERROR_INVALID_FILE, CHD_ERROR_NONE },
		{ "last hunk one byte past the end", [](std::vector<uint8_t> &f) { f.pop_back(); }, CHD_ERROR_INVALID_FILE, CHD_ERROR_NONE },
		{ "four billion hunks", [](std::vector<uint8_t> &f) { be_put(f, 24, 0xffffffff, 4); }, CHD_ERROR_INVALID_FILE, CHD_ERROR_NONE },
		{ "no hunks", [](std::vector<uint8_t> &f) { be_put(f, 24, 0, 4); }, CHD_ERROR_INVALID_PARAMETER, CHD_ERROR_NONE },
		{ "hunk size 0", [](std::vector<uint8_t> &f) { be_put(f, 76, 0, 4); }, CHD_ERROR_INVALID_PARAMETER, CHD_ERROR_NONE },
		{ "undefined flag", [](std::vector<uint8_t> &f) { be_put(f, 16, 4, 4); }, CHD_ERROR_INVALID_PARAMETER, CHD_ERROR_NONE },
		{ "unknown codec", [](std::vector<uint8_t> &f) { be_put(f, 20, 9, 4); }, CHD_ERROR_INVALID_PARAMETER, CHD_ERROR_NONE },
		{ "parent flag without parent digests", [](std::vector<uint8_t> &f) { be_put(f, 16, 1, 4); }, CHD_ERROR_INVALID_PARAMETER, CHD_ERROR_NONE },
		{ "compressed hunk longer than a hunk", [](std::vector<uint8_t> &f) {
			 be_put(f, 20, CHD_CODEC_ZLIB, 4);
			 be_put(f, 120 + 12, 513, 2);
			 f[120 + 15] = HUNK_COMPRESSED | HUNK_NO_CRC; }, CHD_ERROR_NONE, CHD_ERROR_INVALID_FILE },
		{ "hunk referencing itself", [](std::vector<uint8_t> &f) {
			 be_put(f, 120, 0, 8);
			 f[120 + 15] = HUNK_SELF; }, CHD_ERROR_NONE, CHD_ERROR_INVALID_FILE },
		{ "hunks referencing each other", [](std::vector<uint8_t> &f) {
			 be_put(f, 120, 1, 8);
			 f[120 + 15] = HUNK_SELF;
			 be_put(f, 136, 0, 8);
			 f[136 + 15] = HUNK_SELF; }, CHD_ERROR_NONE, CHD_ERROR_INVALID_FILE },
		{ "reference past the last hunk", [](std::vector<uint8_t> &f) {
			 be_put(f, 120, 7, 8);
			 f[120 + 15] = HUNK_SELF; }, CHD_ERROR_NONE, CHD_ERROR_HUNK_OUT_OF_RANGE },
		{ "parent reference without a parent", [](std::vector<uint8_t> &f) { f[120 + 15] = HUNK_PARENT; }, CHD_ERROR_NONE, CHD_ERROR_REQUIRES_PARENT },
		{ "undefined entry type", [](std::vector<uint8_t> &f) { f[120 + 15] = 9; }, CHD_ERROR_NONE, CHD_ERROR_NONE },
	};
	int n = 0;
	for (const damage &d : cases)
	{
		SCOPED_TRACE(d.what);
		std::vector<uint8_t> f = good();
		d.change(f);
		core_file *file = nullptr;
		chd_holder h;
		chd_error err = open_bytes(path("d" + std::to_string(n++) + ".chd"), f, &h.chd, &file);
		EXPECT_EQ(err, d.open);
		if (err == CHD_ERROR_NONE)
		{
			std::vector<uint8_t> buf(512, 0x77);
			EXPECT_EQ(chd_read_hunk(h.chd, 0, buf.data()), d.read0);
		}
		else
			EXPECT_EQ(h.chd, nullptr);
		chd_close(h.chd);
		h.chd = nullptr;
		core_file_close(file);
	}
}

TEST_F(ChdTest, CyclicMetadataChainEndsTheSearch)
{
	std::vector<uint8_t> f = v3_header(0, CHD_CODEC_NONE, 1, 512, 0, 512);
	v3_entry(f, 0, 0, 0, HUNK_MINI | HUNK_NO_CRC);
	end_marker(f);
	const uint64_t first = f.size(), second = first + 20;
	be_put(f, 36, first, 8);
	be_put(f, first, CHD_MAKE_TAG('A', 'A', 'A', 'A'), 4);
	be_put(f, first + 4, 4, 4);
	be_put(f, first + 8, second, 8);
	be_put(f, first + 16, 0x41424300, 4);
	be_put(f, second, CHD_MAKE_TAG('B', 'B', 'B', 'B'), 4);
	be_put(f, second + 4, 4, 4);
	be_put(f, second + 8, first, 8);   // back to the first entry
	be_put(f, second + 16, 0, 4);
	core_file *file = nullptr;
	chd_holder h;
	ASSERT_EQ(open_bytes(path("cyc.chd"), f, &h.chd, &file), CHD_ERROR_NONE);
	char buf[8];
	EXPECT_EQ(chd_get_metadata(h.chd, CHD_MAKE_TAG('A', 'A', 'A', 'A'), 0, buf, sizeof(buf), nullptr, nullptr), CHD_ERROR_NONE);
	EXPECT_STREQ(buf, "ABC");
	EXPECT_EQ(chd_get_metadata(h.chd, CHD_MAKE_TAG('C', 'C', 'C', 'C'), 0, buf, sizeof(buf), nullptr, nullptr), CHD_ERROR_INVALID_FILE);
	chd_close(h.chd);
	h.chd = nullptr;
	core_file_close(file);
}

TEST_F(ChdTest, HeaderLimitsAndHeaderChanges)
{
	EXPECT_EQ(chd_create(path("big.chd").c_str(), 0x1000000, 0x1000000, CHD_CODEC_NONE, nullptr), CHD_ERROR_INVALID_PARAMETER);
	EXPECT_EQ(chd_create(path("big.chd").c_str(), 0xffffff, 0xffffff, CHD_CODEC_NONE, nullptr), CHD_ERROR_NONE);
	EXPECT_EQ(chd_create(path("x.chd").c_str(), 0, HUNK, CHD_CODEC_NONE, nullptr), CHD_ERROR_INVALID_PARAMETER);
	EXPECT_EQ(chd_create(path("x.chd").c_str(), HUNK, HUNK, 7, nullptr), CHD_ERROR_INVALID_PARAMETER);
	EXPECT_EQ(chd_create(path("nofolder/x.chd").c_str(), HUNK, HUNK, 0, nullptr), CHD_ERROR_FILE_NOT_FOUND);
	EXPECT_EQ(chd_open(path("missing.chd").c_str(), CHD_OPEN_READ, nullptr, nullptr), CHD_ERROR_INVALID_PARAMETER);
	chd_file *chd = nullptr;
	EXPECT_EQ(chd_open(path("missing.chd").c_str(), CHD_OPEN_READ, nullptr, &chd), CHD_ERROR_FILE_NOT_FOUND);
	EXPECT_EQ(chd_open(path("big.chd").c_str(), 3, nullptr, &chd), CHD_ERROR_INVALID_PARAMETER);

	ASSERT_EQ(chd_create(path("h.chd").c_str(), 4 * HUNK, HUNK, CHD_CODEC_ZLIB, nullptr), CHD_ERROR_NONE);
	core_file *file = nullptr;
	ASSERT_EQ(core_file_open(path("h.chd").c_str(), OPEN_FLAG_READ | OPEN_FLAG_WRITE, &file), FILERR_NONE);
	ASSERT_EQ(chd_open_file(file, CHD_OPEN_READ, nullptr, &chd), CHD_ERROR_NONE);
	chd_header header = *chd_get_header(chd);
	chd_close(chd);
	core_file_close(file);

	chd_header changed = header;
	changed.hunkbytes = HUNK / 2;
	EXPECT_EQ(chd_set_header(path("h.chd").c_str(), &changed), CHD_ERROR_INVALID_PARAMETER);
	changed = header;
	changed.metaoffset = 1000;
	EXPECT_EQ(chd_set_header(path("h.chd").c_str(), &changed), CHD_ERROR_INVALID_PARAMETER);
	changed = header;
	memset(changed.md5, 0xab, 16);
	memset(changed.sha1, 0xcd, 20);
	EXPECT_EQ(chd_set_header(path("h.chd").c_str(), &changed), CHD_ERROR_NONE);
	EXPECT_EQ(chd_set_header(path("missing.chd").c_str(), &changed), CHD_ERROR_FILE_NOT_FOUND);
	chd_holder h;
	ASSERT_EQ(chd_open(path("h.chd").c_str(), CHD_OPEN_READ, nullptr, &h.chd), CHD_ERROR_NONE);
	EXPECT_EQ(chd_get_header(h.chd)->md5[15], 0xab);
	EXPECT_EQ(chd_get_header(h.chd)->sha1[0], 0xcd);

	EXPECT_STREQ(chd_get_codec_name(CHD_CODEC_NONE), "none");
	EXPECT_STREQ(chd_get_codec_name(CHD_CODEC_ZLIB_PLUS), "zlib+");
	EXPECT_STREQ(chd_get_codec_name(CHD_CODEC_AV), "A/V");
	EXPECT_STREQ(chd_get_codec_name(4), "Unknown");
	EXPECT_EQ(chd_codec_config(h.chd, AV_CODEC_DECOMPRESS_CONFIG, nullptr), CHD_ERROR_INVALID_PARAMETER);
}

TEST_F(ChdTest, AsynchronousReadsAndWrites)
{
	const uint32_t hunks = 16;
	ASSERT_EQ(chd_create(path("a.chd").c_str(), hunks * HUNK, HUNK, CHD_CODEC_ZLIB, nullptr), CHD_ERROR_NONE);
	chd_holder h;
	ASSERT_EQ(chd_open(path("a.chd").c_str(), CHD_OPEN_READWRITE, nullptr, &h.chd), CHD_ERROR_NONE);
	std::vector<uint8_t> buf(HUNK, 0xff);
	EXPECT_EQ(chd_wait_async(h.chd), CHD_ERROR_NO_ASYNC_OPERATION);
	ASSERT_EQ(chd_read_hunk_async(h.chd, 2, buf.data()), CHD_ERROR_OPERATION_PENDING);
	EXPECT_EQ(chd_wait_async(h.chd), CHD_ERROR_NONE);
	EXPECT_EQ(buf, std::vector<uint8_t>(HUNK, 0));
	EXPECT_EQ(chd_wait_async(h.chd), CHD_ERROR_NO_ASYNC_OPERATION);
	EXPECT_EQ(chd_read_hunk_async(h.chd, hunks, buf.data()), CHD_ERROR_HUNK_OUT_OF_RANGE);

	// many rounds: each operation waits for the one before, so results arrive in order
	std::vector<std::vector<uint8_t>> expected(hunks, std::vector<uint8_t>(HUNK, 0));
	std::mt19937 rng(11);
	std::vector<uint8_t> writebuf(HUNK), readbuf(HUNK);
	for (int round = 0; round < 1500; round++)
	{
		const uint32_t hunk = rng() % hunks;
		switch (rng() % 4)
		{
			case 0:
				writebuf = hunk_data(HUNK, uint32_t(round));
				ASSERT_EQ(chd_write_hunk_async(h.chd, hunk, writebuf.data()), CHD_ERROR_OPERATION_PENDING);
				ASSERT_EQ(chd_wait_async(h.chd), CHD_ERROR_NONE);
				expected[hunk] = writebuf;
				break;
			case 1:
				ASSERT_EQ(chd_read_hunk_async(h.chd, hunk, readbuf.data()), CHD_ERROR_OPERATION_PENDING);
				ASSERT_EQ(chd_wait_async(h.chd), CHD_ERROR_NONE);
				ASSERT_EQ(readbuf, expected[hunk]) << round;
				break;
			case 2:
			{
				// a synchronous read waits for the write still running
				writebuf = hunk_data(HUNK, uint32_t(round) + 5000);
				ASSERT_EQ(chd_write_hunk_async(h.chd, hunk, writebuf.data()), CHD_ERROR_OPERATION_PENDING);
				expected[hunk] = writebuf;
				ASSERT_EQ(chd_read_hunk(h.chd, hunk, readbuf.data()), CHD_ERROR_NONE);
				ASSERT_EQ(readbuf, expected[hunk]) << round;
				// the second request waits for the first, which stays outstanding
				std::vector<uint8_t> other(HUNK);
				ASSERT_EQ(chd_read_hunk_async(h.chd, (hunk + 1) % hunks, other.data()), CHD_ERROR_NONE);
				ASSERT_EQ(other, expected[(hunk + 1) % hunks]);
				ASSERT_EQ(chd_wait_async(h.chd), CHD_ERROR_NONE);
				break;
			}
			default:
				ASSERT_EQ(chd_read_hunk(h.chd, hunk, readbuf.data()), CHD_ERROR_NONE);
				ASSERT_EQ(readbuf, expected[hunk]) << round;
				break;
		}
	}
	// closing with an operation outstanding waits for it
	writebuf = hunk_data(HUNK, 9999);
	ASSERT_EQ(chd_write_hunk_async(h.chd, 3, writebuf.data()), CHD_ERROR_OPERATION_PENDING);
	chd_close(h.chd);
	h.chd = nullptr;
	ASSERT_EQ(chd_open(path("a.chd").c_str(), CHD_OPEN_READ, nullptr, &h.chd), CHD_ERROR_NONE);
	ASSERT_EQ(chd_read_hunk(h.chd, 3, readbuf.data()), CHD_ERROR_NONE);
	EXPECT_EQ(readbuf, writebuf);
}

// A laserdisc-like image: one "chav" frame per hunk.
std::vector<uint8_t> av_frame(uint32_t hunkbytes, uint32_t seed)
{
	const uint32_t W = 32, H = 8, C = 2, S = 100;
	std::vector<uint8_t> f(hunkbytes, 0);
	memcpy(f.data(), "chav", 4);
	f[4] = 0;
	f[5] = C;
	f[6] = 0;
	f[7] = S;
	f[8] = 0;
	f[9] = W;
	f[10] = 0;
	f[11] = H;
	uint8_t *p = f.data() + 12;
	for (uint32_t i = 0; i < C * S; i++)
	{
		int16_t s = int16_t(3000 * sin((i + seed) * 0.1));
		*p++ = uint8_t(uint16_t(s) >> 8);
		*p++ = uint8_t(s);
	}
	for (uint32_t i = 0; i < W * H * 2; i++)
		*p++ = uint8_t((i & 1) ? 128 : (i / 2 + seed) & 0xff);
	return f;
}

TEST_F(ChdTest, AvImagesRoundTripThroughTheFrameCodec)
{
	const uint32_t hunkbytes = 12 + 2 * 2 * 100 + 32 * 8 * 2 + 100;
	ASSERT_EQ(chd_create(path("ld.chd").c_str(), 3 * uint64_t(hunkbytes), hunkbytes, CHD_CODEC_AV, nullptr), CHD_ERROR_NONE);
	chd_holder h;
	ASSERT_EQ(chd_open(path("ld.chd").c_str(), CHD_OPEN_READWRITE, nullptr, &h.chd), CHD_ERROR_NONE);
	const char meta[] = "FPS:30.000000 WIDTH:32 HEIGHT:8 INTERLACED:0 CHANNELS:2 SAMPLERATE:3000 META:0";
	ASSERT_EQ(chd_set_metadata(h.chd, AV_METADATA_TAG, 0, meta, sizeof(meta)), CHD_ERROR_NONE);

	std::vector<uint8_t> f0 = av_frame(hunkbytes, 0), f1 = av_frame(hunkbytes, 1);
	ASSERT_EQ(chd_write_hunk(h.chd, 0, f0.data()), CHD_ERROR_NONE);
	ASSERT_EQ(chd_write_hunk(h.chd, 1, f1.data()), CHD_ERROR_NONE);
	EXPECT_EQ(map_flags("ld.chd", 0), HUNK_COMPRESSED);
	// bytes after the frame cannot be coded: the hunk is stored raw
	std::vector<uint8_t> f2 = av_frame(hunkbytes, 2);
	f2.back() = 1;
	ASSERT_EQ(chd_write_hunk(h.chd, 2, f2.data()), CHD_ERROR_NONE);
	EXPECT_EQ(map_flags("ld.chd", 2), HUNK_UNCOMPRESSED);

	std::vector<uint8_t> buf(hunkbytes, 0x99);
	ASSERT_EQ(chd_read_hunk(h.chd, 1, buf.data()), CHD_ERROR_NONE);
	EXPECT_EQ(buf, f1);
	ASSERT_EQ(chd_read_hunk_async(h.chd, 0, buf.data()), CHD_ERROR_OPERATION_PENDING);
	ASSERT_EQ(chd_wait_async(h.chd), CHD_ERROR_NONE);
	EXPECT_EQ(buf, f0);
	ASSERT_EQ(chd_read_hunk(h.chd, 2, buf.data()), CHD_ERROR_NONE);
	EXPECT_EQ(buf, f2);

	// video decoded into a caller's bitmap, audio skipped
	std::vector<uint8_t> picture(8 * 64, 0);
	av_decode_config cfg = { 0x02 /* video only */, picture.data(), 64, 0, 0 };
	ASSERT_EQ(chd_codec_config(h.chd, AV_CODEC_DECOMPRESS_CONFIG, &cfg), CHD_ERROR_NONE);
	EXPECT_EQ(chd_codec_config(h.chd, 2, &cfg), CHD_ERROR_INVALID_PARAMETER);
	std::fill(buf.begin(), buf.end(), 0);
	ASSERT_EQ(chd_read_hunk(h.chd, 1, buf.data()), CHD_ERROR_NONE);
	EXPECT_TRUE(std::equal(picture.begin(), picture.end(), f1.begin() + 12 + 400));
	EXPECT_EQ(buf[12], 0) << "audio not decoded";

	// a codec that could not be set up at open cannot set itself up while a read is
	// outstanding; a synchronous read does it once the metadata is usable
	chd_close(h.chd);
	h.chd = nullptr;
	{
		chd_holder m;
		ASSERT_EQ(chd_open(path("ld.chd").c_str(), CHD_OPEN_READWRITE, nullptr, &m.chd), CHD_ERROR_NONE);
		const char unusable[] = "FPS:30.000000 WIDTH:99 HEIGHT:8 INTERLACED:0 CHANNELS:2 SAMPLERATE:3000 META:0";
		ASSERT_EQ(chd_set_metadata(m.chd, AV_METADATA_TAG, 0, unusable, sizeof(unusable)), CHD_ERROR_NONE);
	}
	ASSERT_EQ(chd_open(path("ld.chd").c_str(), CHD_OPEN_READWRITE, nullptr, &h.chd), CHD_ERROR_NONE);
	ASSERT_EQ(chd_read_hunk_async(h.chd, 0, buf.data()), CHD_ERROR_OPERATION_PENDING);
	EXPECT_EQ(chd_wait_async(h.chd), CHD_ERROR_OPERATION_PENDING);
	EXPECT_EQ(chd_read_hunk(h.chd, 0, buf.data()), CHD_ERROR_INVALID_METADATA);
	ASSERT_EQ(chd_set_metadata(h.chd, AV_METADATA_TAG, 0, meta, sizeof(meta)), CHD_ERROR_NONE);
	ASSERT_EQ(chd_read_hunk(h.chd, 0, buf.data()), CHD_ERROR_NONE);
	EXPECT_EQ(buf, f0);

	// metadata that promises frames larger than a hunk is refused at set-up
	chd_close(h.chd);
	h.chd = nullptr;
	ASSERT_EQ(chd_create(path("ld2.chd").c_str(), hunkbytes, hunkbytes, CHD_CODEC_AV, nullptr), CHD_ERROR_NONE);
	ASSERT_EQ(chd_open(path("ld2.chd").c_str(), CHD_OPEN_READWRITE, nullptr, &h.chd), CHD_ERROR_NONE);
	const char bigmeta[] = "FPS:30.000000 WIDTH:640 HEIGHT:480 INTERLACED:1 CHANNELS:2 SAMPLERATE:48000 META:0";
	ASSERT_EQ(chd_set_metadata(h.chd, AV_METADATA_TAG, 0, bigmeta, sizeof(bigmeta)), CHD_ERROR_NONE);
	ASSERT_EQ(chd_write_hunk(h.chd, 0, f0.data()), CHD_ERROR_NONE);
	EXPECT_EQ(map_flags("ld2.chd", 0), HUNK_UNCOMPRESSED);
}

} // namespace
