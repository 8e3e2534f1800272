// SCSI CD-ROM drive on a CD image, with CD audio played through the CD audio chip
// attached to the same image; and the CR-589 drive with its buffer and download mode.
#include <algorithm>
#include <cstring>
#include <vector>

#include "cdrom.h"
#include "kivo.h"
#include "romload.h"
#include "scsi.h"
#include "sound/cdda.h"
#include "state.h"

namespace {

struct scsicd_data
{
	int32_t lba;
	int32_t blocks;
	int32_t last_lba;
	int32_t bytes_per_sector;
	int32_t num_subblocks;
	int32_t cur_subblock;
	int32_t play_err_flag;
	cdrom_file *cdrom;
};

constexpr int CR589_BUFFER_SIZE = 65536;
constexpr int IDENTITY_OFFSET = 939;
constexpr int IDENTITY_LENGTH = 28;
const char CR589_IDENTITY[] = "MATSHITACD-ROM CR-589   GS0N";
const char DOWNLOAD_IDENTITY[] = "MATSHITA CD98Q4 DOWNLOADGS0N";

struct cr589_data
{
	int32_t download;
	uint8_t buffer[CR589_BUFFER_SIZE];
	int32_t bufferOffset;
};

uint32_t get_be32(const uint8_t *p)
{
	return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void put_be32(uint8_t *p, uint32_t v)
{
	p[0] = uint8_t(v >> 24);
	p[1] = uint8_t(v >> 16);
	p[2] = uint8_t(v >> 8);
	p[3] = uint8_t(v);
}

uint8_t to_bcd(uint32_t v)
{
	return uint8_t(((v / 10) % 10) << 4 | (v % 10));
}

// The CD audio chip attached to the image, or -1.
int audio_chip(const scsicd_data *cd)
{
	return cd->cdrom != nullptr ? cdda_num_from_cdrom(cd->cdrom) : -1;
}

void stop_audio(const scsicd_data *cd)
{
	const int chip = audio_chip(cd);
	if (chip >= 0)
		cdda_stop_audio(chip);
}

// An address in MSF form (0, minutes, seconds, frames) or as a big-endian LBA.
void put_address(uint8_t *p, uint32_t lba, bool msf)
{
	if (msf)
	{
		p[0] = 0;
		p[1] = uint8_t(lba / 4500);
		p[2] = uint8_t((lba % 4500) / 75);
		p[3] = uint8_t(lba % 75);
	}
	else
		put_be32(p, lba);
}

// Fixed answers are built here and copied out no further than the host asked.
void answer(uint8_t *data, int dataLength, const uint8_t *reply, int replyLength)
{
	if (dataLength > 0)
		memcpy(data, reply, size_t(std::min(dataLength, replyLength)));
}

void play(scsicd_data *cd, uint32_t lba, uint32_t blocks)
{
	if (lba == 0)
		lba = 150;
	else if (lba == 0xffffffff)
		logerror("SCSICD: play audio from current not implemented!\n");
	cd->lba = int32_t(lba);
	cd->blocks = int32_t(blocks);
	if (cd->cdrom != nullptr && cdrom_get_track_type(cd->cdrom, int(cdrom_get_track(cd->cdrom, lba))) == CD_TRACK_AUDIO)
	{
		cd->play_err_flag = 0;
		const int chip = audio_chip(cd);
		if (chip >= 0)
			cdda_start_audio(chip, lba, blocks);
	}
	else
	{
		logerror("SCSICD: track is NOT audio!\n");
		cd->play_err_flag = 1;
	}
}

void read_setup(scsicd_data *cd)
{
	if (cd->num_subblocks < 2)
		cd->cur_subblock = 0;
	else
	{
		cd->cur_subblock = int32_t(uint32_t(cd->lba) % uint32_t(cd->num_subblocks));
		cd->lba = int32_t(uint32_t(cd->lba) / uint32_t(cd->num_subblocks));
	}
	stop_audio(cd);
}

// READ TOC: the length the command will return.
int toc_length(const scsicd_data *cd, const uint8_t *command)
{
	int start = command[6] == 0 ? 1 : command[6];
	int last = cd->cdrom != nullptr ? cdrom_get_toc(cd->cdrom)->numtrks : 0;
	if (start == 0xaa)
		last = 0xaa;
	int length = std::max(8 * (last - start) + 12, 4);
	const int allocation = scsi_length_from_u16(&command[7]);
	return std::min(allocation, length);
}

void read_toc(scsicd_data *cd, const uint8_t *command, uint8_t *data, int dataLength)
{
	const int format = command[2] & 0x0f;
	const bool msf = (command[1] & 0x02) != 0;
	logerror("SCSICD: READ TOC, format = %d time=%d\n", format, msf ? 1 : 0);
	if (format != 0)
	{
		logerror("SCSICD: Unhandled READ TOC format %d\n", format);
		return;
	}
	if (cd->cdrom == nullptr)
		return;
	const int allocation = std::min(scsi_length_from_u16(&command[7]), dataLength);
	const int tracks = int(cdrom_get_toc(cd->cdrom)->numtrks);
	uint8_t header[4] = { uint8_t((8 * tracks + 2) >> 8), uint8_t(8 * tracks + 2), 1, uint8_t(tracks) };
	answer(data, allocation, header, 4);
	int start = command[6] == 0 ? 1 : command[6];
	int last = tracks;
	if (start == 0xaa)
		last = start;
	int offset = 4;
	for (int track = start; track <= last && offset < allocation; track++, offset += 8)
	{
		// track numbers of the image functions count from 0; the lead-out is 0xaa
		const int index = (track == 0xaa) ? 0xaa : track - 1;
		uint8_t desc[8] = { 0, uint8_t(cdrom_get_adr_control(cd->cdrom, index)), uint8_t(track), 0 };
		const uint32_t lba = cdrom_get_track_start(cd->cdrom, uint32_t(index));
		if (msf)
			put_be32(&desc[4], (uint32_t(to_bcd(lba / 4500)) << 16) | (uint32_t(to_bcd((lba % 4500) / 75)) << 8) | to_bcd(lba % 75));
		else
			put_be32(&desc[4], lba);
		answer(data + offset, allocation - offset, desc, 8);
	}
}

void read_subchannel(scsicd_data *cd, const uint8_t *command, uint8_t *data, int dataLength)
{
	if (command[3] != 1)
	{
		logerror("SCSICD: Unknown subchannel type %d requested\n", command[3]);
		return;
	}
	if (cd->cdrom == nullptr)
		return;
	logerror("SCSICD: READ SUB-CHANNEL Time = %x, SUBQ = %x\n", command[1], command[2]);
	const bool msf = (command[1] & 0x02) != 0;
	const int chip = audio_chip(cd);
	uint8_t status = 0x15;
	bool playing = false;
	if (chip >= 0)
	{
		if (cdda_audio_active(chip))
		{
			playing = true;
			status = cdda_audio_paused(chip) ? 0x12 : 0x11;
		}
		else if (cdda_audio_ended(chip))
			status = 0x13;
	}
	cd->last_lba = playing ? int32_t(cdda_get_audio_lba(chip)) : 0;
	const uint32_t lba = uint32_t(cd->last_lba);
	const uint32_t track = cdrom_get_track(cd->cdrom, lba);
	uint8_t reply[16] = {};
	reply[1] = status;
	reply[3] = 12;
	reply[4] = 1;
	reply[5] = playing ? 0x10 : 0x14;
	reply[6] = uint8_t(track + 1);
	put_address(&reply[8], lba, msf);
	put_address(&reply[12], lba - cdrom_get_track_start(cd->cdrom, track), msf);
	// byte 0 is left as the host had it
	if (dataLength > 1)
		memcpy(data + 1, reply + 1, size_t(std::min(dataLength, 16) - 1));
}

void read_sectors(scsicd_data *cd, uint8_t *data, int dataLength)
{
	logerror("SCSICD: read %x dataLength, \n", dataLength);
	if (cd->cdrom == nullptr || cd->blocks == 0 || dataLength <= 0)
		return;
	uint8_t sector[2048];
	const int bps = std::clamp(int(cd->bytes_per_sector), 1, 2048);
	const int subblocks = std::clamp(int(cd->num_subblocks), 1, 2048 / bps);
	while (dataLength > 0)
	{
		memset(sector, 0, sizeof(sector));
		if (!cdrom_read_sector(cd->cdrom, uint32_t(cd->lba), sector, CD_TRACK_MODE1))
			logerror("SCSICD: CD read error!\n");
		const int offset = std::clamp(int(cd->cur_subblock), 0, subblocks - 1) * bps;
		logerror("True LBA: %d, buffer half: %d\n", cd->lba, offset);
		const int n = std::min(dataLength, bps);
		memcpy(data, sector + offset, size_t(n));
		cd->cur_subblock++;
		if (cd->cur_subblock >= subblocks)
		{
			cd->cur_subblock = 0;
			cd->lba++;
			cd->blocks--;
		}
		cd->last_lba = cd->lba;
		dataLength -= bps;
		data += n;
	}
}

// Moves the buffer offset past a transfer; it saturates rather than wrapping.
void advance_offset(cr589_data *cr, int length)
{
	if (length > 0)
		cr->bufferOffset = int32_t(std::min<int64_t>(int64_t(cr->bufferOffset) + length, INT32_MAX));
}

} // namespace

const scsi_class scsicd_class = { &scsidev_class, scsicd_dispatch, int(sizeof(scsicd_data)) };
const scsi_class cr589_class = { &scsicd_class, cr589_dispatch, int(sizeof(cr589_data)) };

int scsicd_dispatch(int operation, void *file, int64_t intparm, void *ptrparm)
{
	if (operation == SCSIOP_ALLOC_INSTANCE)
	{
		scsi_base_dispatch(&scsicd_class, operation, file, intparm, ptrparm);
		void *instance = *static_cast<void **>(ptrparm);
		scsicd_data *our_this = static_cast<scsicd_data *>(scsi_class_data(&scsicd_class, instance));
		const int diskId = int(intparm);
		our_this->lba = 0;
		our_this->blocks = 0;
		our_this->last_lba = 0;
		our_this->bytes_per_sector = 2048;
		our_this->num_subblocks = 1;
		our_this->cur_subblock = 0;
		our_this->play_err_flag = 0;
		state_save_register_item("scsicd", diskId, our_this->lba);
		state_save_register_item("scsicd", diskId, our_this->blocks);
		state_save_register_item("scsicd", diskId, our_this->last_lba);
		state_save_register_item("scsicd", diskId, our_this->bytes_per_sector);
		state_save_register_item("scsicd", diskId, our_this->num_subblocks);
		state_save_register_item("scsicd", diskId, our_this->cur_subblock);
		state_save_register_item("scsicd", diskId, our_this->play_err_flag);
		// the block size indexes the sector buffer: a saved state must keep it usable
		state_save_register_limits<int32_t>(&our_this->bytes_per_sector, 1, 2048);
		state_save_register_limits<int32_t>(&our_this->num_subblocks, 1, 2048);
		our_this->cdrom = cdrom_open(romload_get_disk_handle(diskId));
		if (our_this->cdrom == nullptr)
			logerror("SCSICD: no CD found!\n");
		return 0;
	}

	scsicd_data *our_this = static_cast<scsicd_data *>(scsi_class_data(&scsicd_class, file));
	if (our_this == nullptr)
		return 0;
	uint8_t *command;
	switch (operation)
	{
		case SCSIOP_EXEC_COMMAND:
		{
			scsi_get_command(file, reinterpret_cast<void **>(&command));
			switch (command[0])
			{
				case 0x03: // REQUEST SENSE
				case 0x12: // INQUIRY
				case 0x1a: // MODE SENSE(6)
					scsi_set_phase(file, SCSI_PHASE_DATAIN);
					return scsi_length_from_byte(&command[4]);
				case 0x15: // MODE SELECT(6)
					logerror("SCSICD: MODE SELECT(6) length %x control %x\n", command[4], command[5]);
					scsi_set_phase(file, SCSI_PHASE_DATAOUT);
					return scsi_length_from_byte(&command[4]);
				case 0x1b: // START STOP UNIT
					stop_audio(our_this);
					scsi_set_phase(file, SCSI_PHASE_STATUS);
					return 0;
				case 0x1e: // PREVENT ALLOW MEDIUM REMOVAL
					scsi_set_phase(file, SCSI_PHASE_STATUS);
					return 0;
				case 0x25: // READ CAPACITY
					scsi_set_phase(file, SCSI_PHASE_DATAIN);
					return 8;
				case 0x28: // READ(10)
				case 0xa8: // READ(12)
				{
					our_this->lba = int32_t(get_be32(&command[2]));
					our_this->blocks = (command[0] == 0x28) ? scsi_length_from_u16(&command[7]) : int32_t(get_be32(&command[6]));
					const int64_t length = int64_t(uint32_t(our_this->blocks)) * our_this->bytes_per_sector;
					if (command[0] == 0x28)
						logerror("SCSICD: READ(10) at LBA %x for %d blocks (%d bytes)\n", our_this->lba, our_this->blocks, int(length));
					else
						logerror("SCSICD: READ(12) at LBA %x for %x blocks (%x bytes)\n", our_this->lba, our_this->blocks, unsigned(length));
					read_setup(our_this);
					scsi_set_phase(file, SCSI_PHASE_DATAIN);
					return int(std::min<int64_t>(length, 0x7fffffff));
				}
				case 0x42: // READ SUB-CHANNEL
					scsi_set_phase(file, SCSI_PHASE_DATAIN);
					return scsi_length_from_u16(&command[7]);
				case 0x43: // READ TOC
				{
					const int length = toc_length(our_this, command);
					stop_audio(our_this);
					scsi_set_phase(file, SCSI_PHASE_DATAIN);
					return length;
				}
				case 0x45: // PLAY AUDIO(10)
				case 0xa5: // PLAY AUDIO(12)
				{
					const uint32_t lba = get_be32(&command[2]);
					const uint32_t blocks = (command[0] == 0x45) ? uint32_t(scsi_length_from_u16(&command[7])) : get_be32(&command[6]);
					play(our_this, lba, blocks);
					logerror(command[0] == 0x45 ? "SCSICD: PLAY AUDIO(10) at LBA %x for %x blocks\n" : "SCSICD: PLAY AUDIO(12) at LBA %x for %x blocks\n", our_this->lba, our_this->blocks);
					scsi_set_phase(file, SCSI_PHASE_STATUS);
					return 0;
				}
				case 0x48: // PLAY AUDIO TRACK/INDEX
				{
					if (our_this->cdrom != nullptr)
					{
						const int start = command[4], end = command[7];
						const uint32_t lba = cdrom_get_track_start(our_this->cdrom, uint32_t(start - 1));
						uint32_t blocks;
						if (end < start)
							blocks = 0;
						else if (end == start)
							blocks = cdrom_get_track_start(our_this->cdrom, uint32_t(end)) - lba;
						else
							blocks = cdrom_get_track_start(our_this->cdrom, uint32_t(end - 1)) - lba;
						our_this->lba = int32_t(lba);
						our_this->blocks = int32_t(blocks);
						const int chip = audio_chip(our_this);
						if (blocks != 0 && chip >= 0)
							cdda_start_audio(chip, lba, blocks);
						logerror("SCSICD: PLAY AUDIO T/I: strk %d idx %d etrk %d idx %d frames %d\n", start, command[5], end, command[8], int(blocks));
					}
					scsi_set_phase(file, SCSI_PHASE_STATUS);
					return 0;
				}
				case 0x4b: // PAUSE/RESUME
				{
					const bool resume = (command[8] & 0x01) != 0;
					const int chip = audio_chip(our_this);
					if (chip >= 0)
						cdda_pause_audio(chip, resume ? 0 : 1);
					logerror("SCSICD: PAUSE/RESUME: %s\n", resume ? "RESUME" : "PAUSE");
					scsi_set_phase(file, SCSI_PHASE_STATUS);
					return 0;
				}
				case 0x55: // MODE SELECT(10)
					logerror("SCSICD: MODE SELECT length %x control %x\n", scsi_length_from_u16(&command[7]), command[1]);
					scsi_set_phase(file, SCSI_PHASE_DATAOUT);
					return scsi_length_from_u16(&command[7]);
				case 0x5a: // MODE SENSE(10)
					scsi_set_phase(file, SCSI_PHASE_DATAIN);
					return scsi_length_from_u16(&command[7]);
				case 0xbb: // SET CD SPEED
					logerror("SCSICD: SET CD SPEED to %d kbytes/sec.\n", scsi_length_from_u16(&command[2]));
					scsi_set_phase(file, SCSI_PHASE_STATUS);
					return 0;
			}
			break;
		}

		case SCSIOP_READ_DATA:
		{
			scsi_get_command(file, reinterpret_cast<void **>(&command));
			uint8_t *data = static_cast<uint8_t *>(ptrparm);
			const int dataLength = int(intparm);
			switch (command[0])
			{
				case 0x03: // REQUEST SENSE
				{
					logerror("SCSICD: Reading REQUEST SENSE data\n");
					uint8_t sense[14] = { 0x71 };
					const int chip = audio_chip(our_this);
					if (chip >= 0 && cdda_audio_active(chip))
					{
						sense[12] = 0x00;
						sense[13] = 0x11;
					}
					else if (our_this->play_err_flag)
					{
						our_this->play_err_flag = 0;
						sense[12] = 0x64;
						sense[13] = 0x00;
					}
					if (dataLength > 0)
						memset(data, 0, size_t(dataLength));
					answer(data, dataLength, sense, sizeof(sense));
					return 0;
				}
				case 0x12: // INQUIRY
				{
					uint8_t inquiry[36] = { 0x05, 0x80, 0x05, 0x02 };
					memcpy(&inquiry[8], "Sony", 4);
					memcpy(&inquiry[16], "CDU-76S", 8);
					memcpy(&inquiry[32], "1.0", 4);
					if (dataLength > 0)
						memset(data, 0, size_t(dataLength));
					answer(data, dataLength, inquiry, sizeof(inquiry));
					return 0;
				}
				case 0x1a:
				case 0x5a: // MODE SENSE
				{
					logerror("SCSICD: MODE SENSE page code = %x, PC = %x\n", command[2] & 0x3f, command[2] >> 6);
					if ((command[2] & 0x3f) == 0x0e)
					{
						const uint8_t page[16] = { 0x8e, 0x0e, 0x04, 0, 0, 0, 0, 0, 0x01, 0xff, 0x02, 0xff, 0x04, 0xff, 0x08, 0xff };
						answer(data, dataLength, page, sizeof(page));
					}
					else
						logerror("SCSICD: MODE SENSE unknown page %x\n", command[2] & 0x3f);
					return 0;
				}
				case 0x25: // READ CAPACITY
				{
					logerror("SCSICD: READ CAPACITY\n");
					uint8_t capacity[8] = {};
					if (our_this->cdrom != nullptr)
						put_be32(&capacity[0], cdrom_get_track_start(our_this->cdrom, CD_LEADOUT_TRACK) - 1);
					capacity[6] = uint8_t(our_this->bytes_per_sector >> 8);
					capacity[7] = uint8_t(our_this->bytes_per_sector);
					answer(data, dataLength, capacity, sizeof(capacity));
					return 0;
				}
				case 0x28:
				case 0xa8:
					read_sectors(our_this, data, dataLength);
					return 0;
				case 0x42:
					read_subchannel(our_this, command, data, dataLength);
					return 0;
				case 0x43:
					read_toc(our_this, command, data, dataLength);
					return 0;
			}
			break;
		}

		case SCSIOP_WRITE_DATA:
		{
			scsi_get_command(file, reinterpret_cast<void **>(&command));
			if (command[0] != 0x15 && command[0] != 0x55)
				break;
			const uint8_t *data = static_cast<const uint8_t *>(ptrparm);
			const int dataLength = int(intparm);
			if (dataLength < 1)
				return 0;
			logerror("SCSICD: MODE SELECT page %x\n", data[0] & 0x3f);
			switch (data[0] & 0x3f)
			{
				case 0x00:
					if (dataLength > 10 && data[3] == 8 && data[10] == 2)
					{
						logerror("SCSICD: Experimental SGI 512-byte block extension enabled\n");
						our_this->num_subblocks = 4;
						our_this->bytes_per_sector = 512;
					}
					else
						logerror("SCSICD: Unknown vendor-specific page!\n");
					break;
				case 0x0e:
					if (dataLength >= 16)
						for (int ch = 0; ch < 4; ch++)
							logerror("Ch %d route: %x vol: %x\n", ch, data[8 + 2 * ch], data[9 + 2 * ch]);
					break;
			}
			return 0;
		}

		case SCSIOP_DELETE_INSTANCE:
			if (our_this->cdrom != nullptr)
				cdrom_close(our_this->cdrom);
			our_this->cdrom = nullptr;
			break;

		case SCSIOP_GET_DEVICE:
			*static_cast<cdrom_file **>(ptrparm) = our_this->cdrom;
			return 0;

		case SCSIOP_SET_DEVICE:
			our_this->cdrom = static_cast<cdrom_file *>(ptrparm);
			return 0;
	}
	return scsi_base_dispatch(&scsicd_class, operation, file, intparm, ptrparm);
}

int cr589_dispatch(int operation, void *file, int64_t intparm, void *ptrparm)
{
	if (operation == SCSIOP_ALLOC_INSTANCE)
	{
		scsi_base_dispatch(&cr589_class, operation, file, intparm, ptrparm);
		void *instance = *static_cast<void **>(ptrparm);
		cr589_data *our_this = static_cast<cr589_data *>(scsi_class_data(&cr589_class, instance));
		const int diskId = int(intparm);
		our_this->download = 0;
		memcpy(&our_this->buffer[IDENTITY_OFFSET], CR589_IDENTITY, IDENTITY_LENGTH);
		state_save_register_item("cr589", diskId, our_this->download);
		state_save_register_item_array("cr589", diskId, our_this->buffer);
		state_save_register_item("cr589", diskId, our_this->bufferOffset);
		return 0;
	}

	cr589_data *our_this = static_cast<cr589_data *>(scsi_class_data(&cr589_class, file));
	if (our_this == nullptr)
		return 0;
	uint8_t *command;
	switch (operation)
	{
		case SCSIOP_EXEC_COMMAND:
			scsi_get_command(file, reinterpret_cast<void **>(&command));
			switch (command[0])
			{
				case 0x3b: // WRITE BUFFER
				case 0x3c: // READ BUFFER
					our_this->bufferOffset = (command[3] << 16) | (command[4] << 8) | command[5];
					scsi_set_phase(file, command[0] == 0x3b ? SCSI_PHASE_DATAOUT : SCSI_PHASE_DATAIN);
					return (command[6] << 16) | (command[7] << 8) | command[8];
				case 0xcc:
					scsi_set_phase(file, SCSI_PHASE_DATAOUT);
					return scsi_length_from_u16(&command[7]);
			}
			break;

		case SCSIOP_READ_DATA:
		{
			scsi_get_command(file, reinterpret_cast<void **>(&command));
			uint8_t *data = static_cast<uint8_t *>(ptrparm);
			const int dataLength = int(intparm);
			if (command[0] == 0x12)
			{
				scsi_base_dispatch(&cr589_class, operation, file, intparm, ptrparm);
				const uint8_t *identity = our_this->download ? reinterpret_cast<const uint8_t *>(DOWNLOAD_IDENTITY) : &our_this->buffer[IDENTITY_OFFSET];
				if (dataLength > 8)
					memcpy(data + 8, identity, size_t(std::min(dataLength - 8, IDENTITY_LENGTH)));
				return 0;
			}
			if (command[0] == 0x3c)
			{
				// transfers reaching past the buffer stop at its end; the offset still advances
				const int64_t offset = our_this->bufferOffset;
				if (dataLength > 0 && offset >= 0 && offset < CR589_BUFFER_SIZE)
					memcpy(data, &our_this->buffer[offset], size_t(std::min<int64_t>(dataLength, CR589_BUFFER_SIZE - offset)));
				advance_offset(our_this, dataLength);
				return 0;
			}
			break;
		}

		case SCSIOP_WRITE_DATA:
		{
			scsi_get_command(file, reinterpret_cast<void **>(&command));
			const uint8_t *data = static_cast<const uint8_t *>(ptrparm);
			const int dataLength = int(intparm);
			if (command[0] == 0x3b)
			{
				// the first 32 bytes are a header; what lies past the buffer is dropped
				const int64_t offset = our_this->bufferOffset;
				const int64_t payload = int64_t(dataLength) - 32;
				if (payload > 0 && offset >= 0 && offset < CR589_BUFFER_SIZE)
					memcpy(&our_this->buffer[offset], data + 32, size_t(std::min<int64_t>(payload, CR589_BUFFER_SIZE - offset)));
				advance_offset(our_this, dataLength);
				return 0;
			}
			if (command[0] == 0xcc)
			{
				if (dataLength >= IDENTITY_LENGTH)
				{
					if (memcmp(data, &our_this->buffer[IDENTITY_OFFSET], IDENTITY_LENGTH) == 0)
						our_this->download = 1;
					else if (memcmp(data, DOWNLOAD_IDENTITY, IDENTITY_LENGTH) == 0)
						our_this->download = 0;
				}
				return 0;
			}
			break;
		}
	}
	return scsi_base_dispatch(&cr589_class, operation, file, intparm, ptrparm);
}
