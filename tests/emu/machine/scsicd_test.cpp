// SCSI CD-ROM and CR-589 drives on a three-track CD image written here (data, audio,
// data) with a CD audio chip attached: table of contents, capacity, sector reads in
// 2,048- and 512-byte blocks, audio play, pause and sub-channel position, the sense
// data of a refused play, and the CR-589's buffer and download identity.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cdrom.h"
#include "chd.h"
#include "machine/scsi.h"
#include "sndintrf.h"
#include "sound/cdda.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

// Track 1: data, frames 0-19; track 2: audio, frames 20-219; track 3: data, 220-229.
constexpr uint32_t TRACK_FRAMES[3] = { 20, 200, 10 };
constexpr const char *TRACK_TYPES[3] = { "MODE1", "AUDIO", "MODE1" };
constexpr uint32_t TOTAL = 230;

uint8_t pattern(uint32_t lba, uint32_t i)
{
	return uint8_t(lba * 11 + i * 3 + (i >> 9));
}

class ScsiCd : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const std::string path = dir.file("cd.chd");
		ASSERT_EQ(chd_create(path.c_str(), uint64_t(TOTAL) * CD_FRAME_SIZE, CD_FRAME_SIZE, CHD_CODEC_NONE, nullptr), CHD_ERROR_NONE);
		chd_file *writer = nullptr;
		ASSERT_EQ(chd_open(path.c_str(), CHD_OPEN_READWRITE, nullptr, &writer), CHD_ERROR_NONE);
		for (int t = 0; t < 3; t++)
		{
			char meta[256];
			snprintf(meta, sizeof(meta), CDROM_TRACK_METADATA_FORMAT, t + 1, TRACK_TYPES[t], "NONE", int(TRACK_FRAMES[t]));
			ASSERT_EQ(chd_set_metadata(writer, CDROM_TRACK_METADATA_TAG, uint32_t(t), meta, uint32_t(strlen(meta) + 1)), CHD_ERROR_NONE);
		}
		std::vector<uint8_t> frame(CD_FRAME_SIZE);
		for (uint32_t lba = 0; lba < TOTAL; lba++)
		{
			for (uint32_t i = 0; i < CD_FRAME_SIZE; i++)
				frame[i] = pattern(lba, i);
			ASSERT_EQ(chd_write_hunk(writer, lba, frame.data()), CHD_ERROR_NONE);
		}
		chd_close(writer);
		ASSERT_EQ(chd_open(path.c_str(), CHD_OPEN_READ, nullptr, &chd), CHD_ERROR_NONE);
		cd = cdrom_open(chd);
		ASSERT_NE(cd, nullptr);
		h.add_chip(SOUND_CDDA, 0);
		h.start();
		cdda_set_cdrom(0, cd);
	}
	void TearDown() override
	{
		for (void *d : { dev, cr })
			if (d != nullptr)
			{
				scsi_set_device(d, nullptr); // the test owns the image
				scsi_delete_instance(d);
			}
		h.stop();
		cdrom_close(cd);
		chd_close(chd);
	}
	void *make(const scsi_class *c, int disk)
	{
		void *d = nullptr;
		scsi_alloc_instance(c, &d, disk);
		scsi_set_device(d, cd);
		return d;
	}
	void drive() { dev = make(&scsicd_class, 0); }
	int exec(void *d, std::vector<uint8_t> cdb)
	{
		scsi_set_command(d, cdb.data(), int(cdb.size()));
		return scsi_exec_command(d, nullptr);
	}
	std::vector<uint8_t> read(void *d, int length, size_t guard = 32)
	{
		std::vector<uint8_t> buffer(size_t(length) + guard, 0xee);
		scsi_read_data(d, buffer.data(), length);
		return buffer;
	}
	static std::vector<uint8_t> slice(const std::vector<uint8_t> &v, size_t from, size_t n)
	{
		return std::vector<uint8_t>(v.begin() + long(from), v.begin() + long(from + n));
	}
	size_t log_count(const std::string &text) const
	{
		size_t count = 0;
		for (size_t pos = 0; (pos = h.tm.log.find(text, pos)) != std::string::npos; pos++)
			count++;
		return count;
	}

	temp_dir dir{ "scsicd" };
	chd_file *chd = nullptr;
	cdrom_file *cd = nullptr;
	sound_harness h;
	void *dev = nullptr;
	void *cr = nullptr;
};

TEST_F(ScsiCd, ReadTocListsTheTracks)
{
	drive();
	// start track 0 with a large allocation: header and three descriptors
	EXPECT_EQ(exec(dev, { 0x43, 0, 0, 0, 0, 0, 0, 0x10, 0x00, 0 }), 28);
	std::vector<uint8_t> toc = read(dev, 28);
	EXPECT_EQ(slice(toc, 0, 4), (std::vector<uint8_t>{ 0x00, 0x1a, 0x01, 0x03 }));
	const uint32_t starts[3] = { 0, 20, 220 };
	for (int t = 0; t < 3; t++)
	{
		EXPECT_EQ(toc[4 + 8 * t + 1], uint8_t(cdrom_get_adr_control(cd, t)));
		EXPECT_EQ(toc[4 + 8 * t + 2], t + 1);
		EXPECT_EQ(slice(toc, 8 + 8 * t, 4), (std::vector<uint8_t>{ 0, 0, uint8_t(starts[t] >> 8), uint8_t(starts[t]) }));
	}
	EXPECT_EQ(toc[28], 0xee);
	// MSF form: 220 frames are 0:02:70, in BCD
	exec(dev, { 0x43, 0x02, 0, 0, 0, 0, 3, 0x10, 0x00, 0 });
	toc = read(dev, 12);
	EXPECT_EQ(toc[6], 3);
	EXPECT_EQ(slice(toc, 8, 4), (std::vector<uint8_t>{ 0, 0x00, 0x02, 0x70 }));
	// an allocation of 12 bytes: the header and one descriptor, nothing after
	EXPECT_EQ(exec(dev, { 0x43, 0, 0, 0, 0, 0, 0, 0, 12, 0 }), 12);
	toc = read(dev, 12);
	EXPECT_EQ(toc[6], 1);
	EXPECT_EQ(toc[12], 0xee);
	// start track 0xAA: the lead-out alone
	EXPECT_EQ(exec(dev, { 0x43, 0, 0, 0, 0, 0, 0xaa, 0x10, 0x00, 0 }), 12);
	toc = read(dev, 12);
	EXPECT_EQ(toc[6], 0xaa);
	EXPECT_EQ(slice(toc, 8, 4), (std::vector<uint8_t>{ 0, 0, 0, TOTAL }));
}

TEST_F(ScsiCd, CapacityAndDataReads)
{
	drive();
	EXPECT_EQ(exec(dev, { 0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0 }), 8);
	EXPECT_EQ(slice(read(dev, 8), 0, 9), (std::vector<uint8_t>{ 0, 0, 0, TOTAL - 1, 0, 0, 0x08, 0x00, 0xee }));
	EXPECT_EQ(exec(dev, { 0x28, 0, 0, 0, 0, 3, 0, 0, 2, 0 }), 4096);
	std::vector<uint8_t> data = read(dev, 4096);
	for (uint32_t i = 0; i < 4096; i += 101)
		ASSERT_EQ(data[i], pattern(3 + i / 2048, i % 2048)) << i;
	EXPECT_EQ(data[4096], 0xee);
	// READ(12) of a length shorter than a sector writes no further
	EXPECT_EQ(exec(dev, { 0xa8, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0 }), 2048);
	data = read(dev, 100);
	EXPECT_EQ(data[99], pattern(1, 99));
	EXPECT_EQ(data[100], 0xee);
}

TEST_F(ScsiCd, ModeSelectOf512ByteBlocksSplitsSectors)
{
	drive();
	EXPECT_EQ(exec(dev, { 0x15, 0, 0, 0, 12, 0 }), 12);
	std::vector<uint8_t> page = { 0x00, 0, 0, 8, 0, 0, 0, 0, 0, 0, 2, 0 };
	scsi_write_data(dev, page.data(), int(page.size()));
	EXPECT_EQ(log_count("SCSICD: Experimental SGI 512-byte block extension enabled"), 1u);
	EXPECT_EQ(exec(dev, { 0x28, 0, 0, 0, 0, 5, 0, 0, 4, 0 }), 2048);
	std::vector<uint8_t> data = read(dev, 2048);
	for (uint32_t i = 0; i < 2048; i += 61)
	{
		const uint32_t block = 5 + i / 512;
		ASSERT_EQ(data[i], pattern(block / 4, (block % 4) * 512 + i % 512)) << i;
	}
	exec(dev, { 0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
	EXPECT_EQ(slice(read(dev, 8), 6, 2), (std::vector<uint8_t>{ 0x02, 0x00 }));
}

TEST_F(ScsiCd, PlayPauseAndSubChannel)
{
	drive();
	// PLAY AUDIO(10) from LBA 0 starts at 150
	EXPECT_EQ(exec(dev, { 0x45, 0, 0, 0, 0, 0, 0, 0, 30, 0 }), 0);
	int phase = -1;
	scsi_get_phase(dev, &phase);
	EXPECT_EQ(phase, SCSI_PHASE_STATUS);
	EXPECT_EQ(cdda_audio_active(0), 1);
	EXPECT_EQ(cdda_get_audio_lba(0), 150u);

	// READ SUB-CHANNEL, MSF: absolute 0:02:00, relative to track 2 (frame 20) 0:01:55
	EXPECT_EQ(exec(dev, { 0x42, 0x02, 0x40, 1, 0, 0, 0, 0, 16, 0 }), 16);
	std::vector<uint8_t> sub = read(dev, 16);
	EXPECT_EQ(slice(sub, 0, 17), (std::vector<uint8_t>{ 0xee, 0x11, 0, 12, 1, 0x10, 2, 0, 0, 0, 2, 0, 0, 0, 1, 55, 0xee }));
	// LBA form
	exec(dev, { 0x42, 0x00, 0x40, 1, 0, 0, 0, 0, 16, 0 });
	sub = read(dev, 16);
	EXPECT_EQ(slice(sub, 8, 8), (std::vector<uint8_t>{ 0, 0, 0, 150, 0, 0, 0, 130 }));

	// pause, then the status reads paused; resume plays again
	exec(dev, { 0x4b, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
	EXPECT_EQ(cdda_audio_paused(0), 1);
	exec(dev, { 0x42, 0x02, 0x40, 1, 0, 0, 0, 0, 16, 0 });
	EXPECT_EQ(read(dev, 16)[1], 0x12);
	exec(dev, { 0x4b, 0, 0, 0, 0, 0, 0, 0, 1, 0 });
	EXPECT_EQ(cdda_audio_paused(0), 0);
	// REQUEST SENSE while audio plays
	exec(dev, { 0x03, 0, 0, 0, 18, 0 });
	std::vector<uint8_t> sense = read(dev, 18);
	EXPECT_EQ(sense[0], 0x71);
	EXPECT_EQ(sense[13], 0x11);
	EXPECT_EQ(sense[18], 0xee);
	// START STOP UNIT stops it; no status then
	exec(dev, { 0x1b, 0, 0, 0, 0, 0 });
	EXPECT_EQ(cdda_audio_active(0), 0);
}

TEST_F(ScsiCd, PlayOnADataTrackIsReportedOnce)
{
	drive();
	exec(dev, { 0xa5, 0, 0, 0, 0, 221, 0, 0, 0, 5, 0, 0 });
	EXPECT_EQ(log_count("SCSICD: track is NOT audio!"), 1u);
	EXPECT_EQ(cdda_audio_active(0), 0);
	for (uint8_t expected : { 0x64, 0x00 })
	{
		exec(dev, { 0x03, 0, 0, 0, 14, 0 });
		EXPECT_EQ(read(dev, 14)[12], expected);
	}
}

TEST_F(ScsiCd, PlayTrackIndexCoversTheStartTrack)
{
	drive();
	struct Case { uint8_t start, end; bool plays; uint32_t lba; };
	const Case cases[] = {
		{ 2, 2, true, 20 },   // the whole track 2
		{ 2, 3, true, 20 },   // up to where track 3 begins
		{ 3, 2, false, 0 },   // end before start
	};
	for (const Case &c : cases)
	{
		cdda_stop_audio(0);
		exec(dev, { 0x48, 0, 0, 0, c.start, 1, 0, c.end, 1, 0 });
		EXPECT_EQ(cdda_audio_active(0), c.plays ? 1 : 0) << int(c.start) << "-" << int(c.end);
		if (c.plays)
		{
			EXPECT_EQ(cdda_get_audio_lba(0), c.lba);
		}
	}
	EXPECT_EQ(log_count("frames 200"), 2u);
}

TEST_F(ScsiCd, InquiryAndModeSenseAnswersAreCut)
{
	drive();
	exec(dev, { 0x12, 0, 0, 0, 36, 0 });
	std::vector<uint8_t> inquiry = read(dev, 36);
	EXPECT_EQ(slice(inquiry, 0, 4), (std::vector<uint8_t>{ 0x05, 0x80, 0x05, 0x02 }));
	EXPECT_EQ(std::string(reinterpret_cast<char *>(&inquiry[16])), "CDU-76S");
	EXPECT_EQ(inquiry[36], 0xee);
	std::vector<uint8_t> cut = read(dev, 10);
	EXPECT_EQ(slice(cut, 8, 3), (std::vector<uint8_t>{ 'S', 'o', 0xee }));
	exec(dev, { 0x5a, 0, 0x0e, 0, 0, 0, 0, 0, 16, 0 });
	std::vector<uint8_t> page = read(dev, 16);
	EXPECT_EQ(slice(page, 0, 3), (std::vector<uint8_t>{ 0x8e, 0x0e, 0x04 }));
	EXPECT_EQ(slice(page, 14, 3), (std::vector<uint8_t>{ 0x08, 0xff, 0xee }));
	EXPECT_EQ(read(dev, 6)[6], 0xee);
}

TEST_F(ScsiCd, Cr589IdentityFollowsTheDownloadMode)
{
	cr = make(&cr589_class, 1);
	auto identity = [&] {
		exec(cr, { 0x12, 0, 0, 0, 36, 0 });
		std::vector<uint8_t> inquiry = read(cr, 36);
		EXPECT_EQ(inquiry[0], 0x05);
		return std::string(reinterpret_cast<char *>(&inquiry[8]), 28);
	};
	auto send_cc = [&](const char *text) {
		exec(cr, { 0xcc, 0, 0, 0, 0, 0, 0, 0, 28, 0 });
		scsi_write_data(cr, text, 28);
	};
	EXPECT_EQ(identity(), "MATSHITACD-ROM CR-589   GS0N");
	send_cc("SOMETHING ELSE ENTIRELY.....");
	EXPECT_EQ(identity(), "MATSHITACD-ROM CR-589   GS0N");
	send_cc("MATSHITACD-ROM CR-589   GS0N");
	EXPECT_EQ(identity(), "MATSHITA CD98Q4 DOWNLOADGS0N");
	// a firmware image written over the identity is reported after download mode ends
	std::vector<uint8_t> image(32 + 28);
	memcpy(&image[32], "NEWVENDRNEW PRODUCT     1234", 28);
	EXPECT_EQ(exec(cr, { 0x3b, 0, 0, 0, 0x03, 0xab, 0, 0, 60, 0 }), 60);
	scsi_write_data(cr, image.data(), 60);
	send_cc("MATSHITA CD98Q4 DOWNLOADGS0N");
	EXPECT_EQ(identity(), "NEWVENDRNEW PRODUCT     1234");
	// READ BUFFER reads it back
	EXPECT_EQ(exec(cr, { 0x3c, 0, 0, 0, 0x03, 0xab, 0, 0, 28, 0 }), 28);
	std::vector<uint8_t> back = read(cr, 28);
	EXPECT_EQ(std::string(reinterpret_cast<char *>(back.data()), 28), "NEWVENDRNEW PRODUCT     1234");
	EXPECT_EQ(back[28], 0xee);
	// the CD commands still work through the base class
	EXPECT_EQ(exec(cr, { 0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0 }), 8);
}

TEST_F(ScsiCd, Cr589BufferTransfersStayInsideTheBuffer)
{
	cr = make(&cr589_class, 1);
	// a read reaching past the end gives the bytes up to it and leaves the rest alone
	std::vector<uint8_t> fill(32 + 16, 0x77);
	exec(cr, { 0x3b, 0, 0, 0, 0xff, 0xf8, 0, 0, 48, 0 });
	scsi_write_data(cr, fill.data(), 48);
	exec(cr, { 0x3c, 0, 0, 0, 0xff, 0xf8, 0, 0, 16, 0 });
	std::vector<uint8_t> data = read(cr, 16);
	EXPECT_EQ(slice(data, 0, 9), (std::vector<uint8_t>{ 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0xee }));
	// offsets past the buffer, and writes shorter than their header, move nothing
	exec(cr, { 0x3c, 0, 0, 0xff, 0xff, 0xff, 0, 0x01, 0x00, 0 });
	EXPECT_EQ(read(cr, 256), std::vector<uint8_t>(288, 0xee));
	exec(cr, { 0x3b, 0, 0, 0, 0x03, 0xab, 0, 0, 10, 0 });
	scsi_write_data(cr, fill.data(), 10);
	exec(cr, { 0x12, 0, 0, 0, 36, 0 });
	EXPECT_EQ(std::string(reinterpret_cast<char *>(&read(cr, 36)[8]), 28), "MATSHITACD-ROM CR-589   GS0N");
}

TEST_F(ScsiCd, EveryClassAnswersTestUnitReady)
{
	drive();
	cr = make(&cr589_class, 1);
	void *hd = nullptr;
	scsi_alloc_instance(&scsihd_class, &hd, 2);
	for (void *d : { dev, cr, hd })
	{
		EXPECT_EQ(exec(d, { 0, 0, 0, 0, 0, 0 }), 0);
		int phase = -1;
		scsi_get_phase(d, &phase);
		EXPECT_EQ(phase, SCSI_PHASE_STATUS);
		scsi_reset_device(d);
		scsi_get_phase(d, &phase);
		EXPECT_EQ(phase, SCSI_PHASE_STATUS);
	}
	scsi_delete_instance(hd);
}

TEST_F(ScsiCd, NoImageMovesNothing)
{
	void *bare = nullptr;
	scsi_alloc_instance(&scsicd_class, &bare, 3);
	EXPECT_EQ(log_count("SCSICD: no CD found!"), 1u);
	for (std::vector<uint8_t> cdb : { std::vector<uint8_t>{ 0x28, 0, 0, 0, 0, 0, 0, 0, 1, 0 }, std::vector<uint8_t>{ 0x43, 0, 0, 0, 0, 0, 0, 0, 12, 0 }, std::vector<uint8_t>{ 0x42, 0x02, 0x40, 1, 0, 0, 0, 0, 16, 0 } })
	{
		exec(bare, cdb);
		EXPECT_EQ(read(bare, 64), std::vector<uint8_t>(96, 0xee)) << int(cdb[0]);
	}
	exec(bare, { 0x45, 0, 0, 0, 0, 0, 0, 0, 30, 0 });
	EXPECT_EQ(cdda_audio_active(0), 0);
	scsi_delete_instance(bare);
}

} // namespace
