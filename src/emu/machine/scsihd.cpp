// SCSI hard disk: serves a hard-disk image in 512-byte blocks.
#include <algorithm>
#include <cstring>
#include <vector>

#include "harddisk.h"
#include "kivo.h"
#include "romload.h"
#include "scsi.h"
#include "state.h"

namespace {

constexpr int BLOCK = 512;

struct scsihd_data
{
	int32_t lba;
	int32_t blocks;
	hard_disk_file *disk;
};

void put_be32(uint8_t *p, uint32_t v)
{
	p[0] = uint8_t(v >> 24);
	p[1] = uint8_t(v >> 16);
	p[2] = uint8_t(v >> 8);
	p[3] = uint8_t(v);
}

uint32_t get_be32(const uint8_t *p)
{
	return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Copies a fixed answer, cut at the length the host asked for.
void answer(uint8_t *data, int dataLength, const uint8_t *reply, int replyLength)
{
	if (dataLength > 0)
		memcpy(data, reply, size_t(std::min(dataLength, replyLength)));
}

// The sector of the image holding one block, padded or cut to 512 bytes.
std::vector<uint8_t> sector_buffer(hard_disk_file *disk)
{
	return std::vector<uint8_t>(std::max<size_t>(BLOCK, hard_disk_get_info(disk)->sectorbytes), 0);
}

} // namespace

const scsi_class scsihd_class = { &scsidev_class, scsihd_dispatch, int(sizeof(scsihd_data)) };

int scsihd_dispatch(int operation, void *file, int64_t intparm, void *ptrparm)
{
	if (operation == SCSIOP_ALLOC_INSTANCE)
	{
		scsi_base_dispatch(&scsihd_class, operation, file, intparm, ptrparm);
		void *instance = *static_cast<void **>(ptrparm);
		scsihd_data *our_this = static_cast<scsihd_data *>(scsi_class_data(&scsihd_class, instance));
		const int diskId = int(intparm);
		our_this->lba = 0;
		our_this->blocks = 0;
		state_save_register_item("scsihd", diskId, our_this->lba);
		state_save_register_item("scsihd", diskId, our_this->blocks);
		our_this->disk = hard_disk_open(romload_get_disk_handle(diskId));
		if (our_this->disk == nullptr)
			logerror("SCSIHD: no HD found!\n");
		return 0;
	}

	scsihd_data *our_this = static_cast<scsihd_data *>(scsi_class_data(&scsihd_class, file));
	if (our_this == nullptr)
		return 0;
	uint8_t *command;
	int commandLength;
	switch (operation)
	{
		case SCSIOP_EXEC_COMMAND:
			commandLength = scsi_get_command(file, reinterpret_cast<void **>(&command));
			(void)commandLength;
			switch (command[0])
			{
				case 0x03: // REQUEST SENSE
					scsi_set_phase(file, SCSI_PHASE_DATAIN);
					return scsi_length_from_byte(&command[4]);
				case 0x04: // FORMAT UNIT
					scsi_set_phase(file, SCSI_PHASE_STATUS);
					return 0;
				case 0x08: // READ(6)
				case 0x0a: // WRITE(6)
					our_this->lba = ((command[1] & 0x1f) << 16) | (command[2] << 8) | command[3];
					our_this->blocks = scsi_length_from_byte(&command[4]);
					if (command[0] == 0x08)
					{
						logerror("SCSIHD: READ at LBA %x for %x blocks\n", our_this->lba, our_this->blocks);
						scsi_set_phase(file, SCSI_PHASE_DATAIN);
					}
					else
					{
						logerror("SCSIHD: WRITE to LBA %x for %x blocks\n", our_this->lba, our_this->blocks);
						scsi_set_phase(file, SCSI_PHASE_DATAOUT);
					}
					return our_this->blocks * BLOCK;
				case 0x12: // INQUIRY
				case 0x1a: // MODE SENSE(6)
					scsi_set_phase(file, SCSI_PHASE_DATAIN);
					return scsi_length_from_byte(&command[4]);
				case 0x15: // MODE SELECT(6)
					logerror("SCSIHD: MODE SELECT length %x control %x\n", command[4], command[5]);
					scsi_set_phase(file, SCSI_PHASE_DATAOUT);
					return scsi_length_from_byte(&command[4]);
				case 0x25: // READ CAPACITY
					scsi_set_phase(file, SCSI_PHASE_DATAIN);
					return 8;
				case 0x28: // READ(10)
				case 0xa8: // READ(12)
					our_this->lba = int32_t(get_be32(&command[2]));
					our_this->blocks = (command[0] == 0x28) ? ((command[7] << 8) | command[8]) : int32_t(get_be32(&command[6]));
					logerror("SCSIHD: READ at LBA %x for %x blocks\n", our_this->lba, our_this->blocks);
					scsi_set_phase(file, SCSI_PHASE_DATAIN);
					return int(int64_t(uint32_t(our_this->blocks)) * BLOCK > 0x7fffffff ? 0x7fffffff : our_this->blocks * BLOCK);
			}
			break;

		case SCSIOP_READ_DATA:
		{
			scsi_get_command(file, reinterpret_cast<void **>(&command));
			uint8_t *data = static_cast<uint8_t *>(ptrparm);
			int dataLength = int(intparm);
			switch (command[0])
			{
				case 0x03: // REQUEST SENSE
				{
					uint8_t sense[12] = { 0x80 };
					answer(data, dataLength, sense, sizeof(sense));
					return 0;
				}
				case 0x08:
				case 0x28:
				case 0xa8:
					if (our_this->disk != nullptr && our_this->blocks != 0 && dataLength > 0)
					{
						std::vector<uint8_t> sector = sector_buffer(our_this->disk);
						while (dataLength > 0)
						{
							std::fill(sector.begin(), sector.end(), 0);
							if (!hard_disk_read(our_this->disk, uint32_t(our_this->lba), sector.data()))
								logerror("SCSIHD: HD read error!\n");
							const int n = std::min(dataLength, BLOCK);
							memcpy(data, sector.data(), size_t(n));
							our_this->lba++;
							our_this->blocks--;
							dataLength -= BLOCK;
							data += n;
						}
					}
					return 0;
				case 0x12: // INQUIRY
				{
					uint8_t inquiry[36] = { 0x00, 0x00, 0x05, 0x02, 0x00 };
					memcpy(&inquiry[8], " SEAGATE", 8);
					memcpy(&inquiry[16], "          ST225N", 16);
					memcpy(&inquiry[32], "1.0", 4);
					if (dataLength > 0)
						memset(data, 0, size_t(dataLength));
					answer(data, dataLength, inquiry, sizeof(inquiry));
					return 0;
				}
				case 0x1a: // MODE SENSE(6)
					if ((command[2] & 0x3f) == 0x30)
					{
						uint8_t page[40] = { 0x14 };
						memcpy(&page[14], "APPLE COMPUTER, INC.", 20);
						answer(data, dataLength, page, sizeof(page));
					}
					return 0;
				case 0x25: // READ CAPACITY
				{
					logerror("SCSIHD: READ CAPACITY\n");
					uint8_t capacity[8] = {};
					if (our_this->disk != nullptr)
					{
						const hard_disk_info *info = hard_disk_get_info(our_this->disk);
						put_be32(&capacity[0], info->cylinders * info->heads * info->sectors - 1);
						put_be32(&capacity[4], info->sectorbytes);
					}
					answer(data, dataLength, capacity, sizeof(capacity));
					return 0;
				}
			}
			break;
		}

		case SCSIOP_WRITE_DATA:
		{
			scsi_get_command(file, reinterpret_cast<void **>(&command));
			if (command[0] != 0x0a)
				break;
			const uint8_t *data = static_cast<const uint8_t *>(ptrparm);
			int dataLength = int(intparm);
			if (our_this->disk != nullptr && our_this->blocks != 0 && dataLength > 0)
			{
				std::vector<uint8_t> sector = sector_buffer(our_this->disk);
				while (dataLength > 0)
				{
					// a short last block is padded with zeros, never read past the host data
					const int n = std::min(dataLength, BLOCK);
					std::fill(sector.begin(), sector.end(), 0);
					memcpy(sector.data(), data, size_t(n));
					if (!hard_disk_write(our_this->disk, uint32_t(our_this->lba), sector.data()))
						logerror("SCSIHD: HD write error!\n");
					our_this->lba++;
					our_this->blocks--;
					dataLength -= BLOCK;
					data += n;
				}
			}
			return 0;
		}

		case SCSIOP_DELETE_INSTANCE:
			if (our_this->disk != nullptr)
				hard_disk_close(our_this->disk);
			our_this->disk = nullptr;
			break;

		case SCSIOP_GET_DEVICE:
			*static_cast<hard_disk_file **>(ptrparm) = our_this->disk;
			return 0;

		case SCSIOP_SET_DEVICE:
			our_this->disk = static_cast<hard_disk_file *>(ptrparm);
			return 0;
	}
	return scsi_base_dispatch(&scsihd_class, operation, file, intparm, ptrparm);
}
