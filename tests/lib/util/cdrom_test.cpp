#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cdrom.h"
#include "chdtest.h"
#include "tempfoldertest.h"

namespace {

struct track_def
{
	const char *type;
	const char *subtype;
	uint32_t frames;
};

class CdromTest : public temp_folder_test
{
protected:
	// Frame n of the disc holds its number in the first bytes of its data and subcode.
	void make_image(const std::string &name, uint32_t framesperhunk, const std::vector<track_def> &tracks, int firsttrack = 1)
	{
		const uint32_t hunkbytes = framesperhunk * CD_FRAME_SIZE;
		uint32_t stored = 0;
		for (const track_def &t : tracks)
			stored += (t.frames + framesperhunk - 1) / framesperhunk * framesperhunk;
		ASSERT_EQ(chd_create(path(name).c_str(), uint64_t(stored) * CD_FRAME_SIZE, hunkbytes, CHD_CODEC_ZLIB, nullptr), CHD_ERROR_NONE);
		chd_holder h;
		ASSERT_EQ(chd_open(path(name).c_str(), CHD_OPEN_READWRITE, nullptr, &h.chd), CHD_ERROR_NONE);
		uint32_t index = 0, disc = 0;
		std::vector<uint8_t> hunk(hunkbytes, 0);
		uint32_t hunknum = 0, inhunk = 0;
		for (const track_def &t : tracks)
		{
			char meta[256];
			snprintf(meta, sizeof(meta), CDROM_TRACK_METADATA_FORMAT, firsttrack + int(index), t.type, t.subtype, int(t.frames));
			ASSERT_EQ(chd_set_metadata(h.chd, CDROM_TRACK_METADATA_TAG, index++, meta, uint32_t(strlen(meta) + 1)), CHD_ERROR_NONE);
			cdrom_track_info info = {};
			cdrom_convert_type_string(&info, t.type);
			const uint32_t padded = (t.frames + framesperhunk - 1) / framesperhunk * framesperhunk;
			for (uint32_t f = 0; f < padded; f++)
			{
				uint8_t *frame = &hunk[inhunk * CD_FRAME_SIZE];
				memset(frame, 0, CD_FRAME_SIZE);
				if (f < t.frames)
				{
					for (uint32_t i = 0; i < CD_MAX_SECTOR_DATA; i++)
						frame[i] = uint8_t(disc + i);
					frame[info.datasize] = uint8_t(0xc0 + disc);
					disc++;
				}
				if (++inhunk == framesperhunk)
				{
					ASSERT_EQ(chd_write_hunk(h.chd, hunknum++, hunk.data()), CHD_ERROR_NONE);
					inhunk = 0;
				}
			}
		}
	}

	cdrom_file *open_cd(const std::string &name)
	{
		EXPECT_EQ(chd_open(path(name).c_str(), CHD_OPEN_READ, nullptr, &holder.chd), CHD_ERROR_NONE);
		return cdrom_open(holder.chd);
	}

	chd_holder holder;
};

TEST_F(CdromTest, TableOfContentsAndFrameAddresses)
{
	make_image("cd.chd", 2, { { "MODE1_RAW", "NONE", 3 }, { "AUDIO", "RW", 4 }, { "MODE2_FORM1", "RW_RAW", 1 } });
	cdrom_file *cd = open_cd("cd.chd");
	ASSERT_NE(cd, nullptr);
	const cdrom_toc *toc = cdrom_get_toc(cd);
	ASSERT_EQ(cdrom_get_last_track(cd), 3);
	EXPECT_EQ(toc->tracks[0].extraframes, 1u);
	EXPECT_EQ(toc->tracks[1].physframeofs, 3u);
	EXPECT_EQ(toc->tracks[1].chdframeofs, 4u);
	EXPECT_EQ(toc->tracks[1].subsize, 96u);
	EXPECT_EQ(toc->tracks[2].subtype, uint32_t(CD_SUB_RAW));
	EXPECT_EQ(cdrom_get_track_start(cd, CD_LEADOUT_TRACK), 8u);
	EXPECT_EQ(cdrom_get_track_start(cd, 1), 3u);
	EXPECT_EQ(cdrom_get_adr_control(cd, CD_LEADOUT_TRACK), 0x10);
	EXPECT_EQ(cdrom_get_adr_control(cd, 1), 0x10);
	EXPECT_EQ(cdrom_get_adr_control(cd, 0), 0x14);
	EXPECT_EQ(cdrom_get_track_type(cd, 2), CD_TRACK_MODE2_FORM1);
	EXPECT_STREQ(cdrom_get_type_string(&toc->tracks[2]), "MODE2_FORM1");
	EXPECT_STREQ(cdrom_get_subtype_string(&toc->tracks[0]), "NONE");
	EXPECT_EQ(cdrom_get_track(cd, 2), 0u);
	EXPECT_EQ(cdrom_get_track(cd, 3), 1u);
	EXPECT_EQ(cdrom_get_track(cd, 7), 2u);
	EXPECT_EQ(cdrom_get_track(cd, 8), 0u) << "past the last track";

	std::vector<uint8_t> buf(CD_MAX_SECTOR_DATA);
	struct { uint32_t frame, type, ret, offset, first; } reads[] = {
		{ 2, CD_TRACK_MODE1_RAW, 1, 0, 2 },
		{ 2, CD_TRACK_MODE1, 1, 16, 2 },
		{ 2, CD_TRACK_MODE2, 1, 16, 2 },
		{ 2, CD_TRACK_RAW_DONTCARE, 1, 0, 2 },
		{ 3, CD_TRACK_AUDIO, 1, 0, 3 },
		{ 3, CD_TRACK_MODE1, 0, 0, 0 },
		{ 7, CD_TRACK_MODE1, 1, 24, 7 },
		{ 7, CD_TRACK_MODE2, 0, 0, 0 },
		{ 7, CD_TRACK_MODE2_FORM1, 1, 0, 7 },
	};
	for (const auto &r : reads)
	{
		std::fill(buf.begin(), buf.end(), 0);
		ASSERT_EQ(cdrom_read_sector(cd, r.frame, buf.data(), r.type), r.ret) << r.frame << " type " << r.type;
		if (r.ret)
		{
			EXPECT_EQ(buf[0], uint8_t(r.first + r.offset)) << r.frame << " type " << r.type;
		}
	}
	uint8_t sub[96] = {};
	ASSERT_EQ(cdrom_read_subcode(cd, 4, sub), 1u);
	EXPECT_EQ(sub[0], 0xc0 + 4);
	EXPECT_EQ(cdrom_read_sector(cd, 100, buf.data(), CD_TRACK_RAW_DONTCARE), 0u) << "past the image";
	cdrom_close(cd);

	EXPECT_EQ(cdrom_get_last_track(nullptr), -1);
	EXPECT_EQ(cdrom_get_track_start(nullptr, 0), ~0u);
	EXPECT_EQ(cdrom_read_sector(nullptr, 0, buf.data(), 0), 0u);
}

TEST_F(CdromTest, BadTrackListsAreRefused)
{
	make_image("wrongnum.chd", 1, { { "MODE1", "NONE", 2 } }, 2);
	EXPECT_EQ(open_cd("wrongnum.chd"), nullptr);
	chd_close(holder.chd);
	make_image("badtype.chd", 1, { { "MODE9", "NONE", 2 } });
	EXPECT_EQ(open_cd("badtype.chd"), nullptr);
	chd_close(holder.chd);
	holder.chd = nullptr;
	ASSERT_EQ(chd_create(path("odd.chd").c_str(), 4000, 4000, CHD_CODEC_NONE, nullptr), CHD_ERROR_NONE);
	EXPECT_EQ(open_cd("odd.chd"), nullptr) << "hunks are not whole frames";
}

// The old binary table, in this machine's byte order or the other.
std::vector<uint32_t> old_toc(uint32_t count, bool swap)
{
	std::vector<uint32_t> words(1 + 99 * 6, 0);
	words[0] = count;
	for (uint32_t i = 0; i < count && i < 99; i++)
	{
		uint32_t *r = &words[1 + i * 6];
		r[0] = (i == 0) ? CD_TRACK_MODE1 : CD_TRACK_AUDIO;
		r[1] = CD_SUB_NONE;
		r[2] = (i == 0) ? 2048 : 2352;
		r[3] = 0;
		r[4] = 5 + i;
		r[5] = 1;
	}
	if (swap)
		for (uint32_t &w : words)
			w = __builtin_bswap32(w);
	return words;
}

TEST_F(CdromTest, OldTablesInEitherByteOrder)
{
	const cdrom_toc *tocs[2] = {};
	cdrom_file *cds[2] = {};
	chd_holder holders[2];
	for (int swap = 0; swap < 2; swap++)
	{
		std::string name = "old" + std::to_string(swap) + ".chd";
		ASSERT_EQ(chd_create(path(name).c_str(), 20 * CD_FRAME_SIZE, CD_FRAME_SIZE, CHD_CODEC_NONE, nullptr), CHD_ERROR_NONE);
		ASSERT_EQ(chd_open(path(name).c_str(), CHD_OPEN_READWRITE, nullptr, &holders[swap].chd), CHD_ERROR_NONE);
		std::vector<uint32_t> words = old_toc(2, swap != 0);
		ASSERT_EQ(chd_set_metadata(holders[swap].chd, CDROM_OLD_METADATA_TAG, 0, words.data(), CDROM_OLD_METADATA_SIZE), CHD_ERROR_NONE);
		cds[swap] = cdrom_open(holders[swap].chd);
		ASSERT_NE(cds[swap], nullptr);
		tocs[swap] = cdrom_get_toc(cds[swap]);
	}
	EXPECT_EQ(memcmp(tocs[0], tocs[1], sizeof(cdrom_toc)), 0);
	EXPECT_EQ(tocs[0]->numtrks, 2u);
	EXPECT_EQ(tocs[0]->tracks[1].chdframeofs, 6u);
	EXPECT_EQ(tocs[0]->tracks[2].physframeofs, 11u);
	cdrom_close(cds[0]);
	cdrom_close(cds[1]);

	// more than 99 tracks in both byte orders, or data larger than a frame
	struct { std::vector<uint32_t> words; } bad[] = { { old_toc(0x100, false) }, { old_toc(2, false) } };
	bad[0].words[0] = 0x10000100;
	bad[1].words[1 + 2] = 3000;
	for (auto &b : bad)
	{
		chd_holder h;
		ASSERT_EQ(chd_create(path("bad.chd").c_str(), 20 * CD_FRAME_SIZE, CD_FRAME_SIZE, CHD_CODEC_NONE, nullptr), CHD_ERROR_NONE);
		ASSERT_EQ(chd_open(path("bad.chd").c_str(), CHD_OPEN_READWRITE, nullptr, &h.chd), CHD_ERROR_NONE);
		ASSERT_EQ(chd_set_metadata(h.chd, CDROM_OLD_METADATA_TAG, 0, b.words.data(), CDROM_OLD_METADATA_SIZE), CHD_ERROR_NONE);
		EXPECT_EQ(cdrom_open(h.chd), nullptr);
	}
}

TEST_F(CdromTest, AHundredTracksStopAtNinetyNine)
{
	std::vector<track_def> tracks(100, { "AUDIO", "NONE", 1 });
	make_image("many.chd", 1, tracks);
	cdrom_file *cd = open_cd("many.chd");
	ASSERT_NE(cd, nullptr);
	EXPECT_EQ(cdrom_get_last_track(cd), 99);
	EXPECT_EQ(cdrom_get_track_start(cd, CD_LEADOUT_TRACK), 99u);
	EXPECT_EQ(cdrom_get_track_start(cd, 200), 99u) << "indexes past the table read the lead-out";
	cdrom_close(cd);
}

} // namespace
