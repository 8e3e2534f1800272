// SCSI device layer: the class system, the helpers and the root class.
#include "scsi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chiputil.h"
#include "kivo.h"
#include "state.h"

namespace {

// Class data blocks start on this boundary inside an instance.
constexpr size_t BLOCK_ALIGN = 16;

size_t block_size(const scsi_class *c)
{
	return (size_t(c->sizeofData) + BLOCK_ALIGN - 1) & ~(BLOCK_ALIGN - 1);
}

struct scsidev_data
{
	uint8_t command[16];
	int32_t commandLength;
	int32_t phase;
	int32_t diskId;
};

// The disk indexes of the devices alive in this run: two devices on one index would
// register the same save-state items.
std::vector<int> disks_in_use;

void clear_disks_in_use(running_machine *)
{
	disks_in_use.clear();
}

} // namespace

const scsi_class scsidev_class = { nullptr, scsidev_dispatch, int(sizeof(scsidev_data)) };

static int dispatch(void *file, int operation, int64_t intparm, void *ptrparm)
{
	if (file == nullptr)
		return 0;
	const scsi_class *c = *static_cast<const scsi_class **>(file);
	return c->dispatch(operation, file, intparm, ptrparm);
}

int scsi_exec_command(void *file, int *resultLength)
{
	const int length = dispatch(file, SCSIOP_EXEC_COMMAND, 0, nullptr);
	if (resultLength != nullptr)
		*resultLength = length;
	return length;
}

int scsi_set_command(void *file, const void *command, int length)
{
	return dispatch(file, SCSIOP_SET_COMMAND, length, const_cast<void *>(command));
}

int scsi_get_command(void *file, void **command)
{
	return dispatch(file, SCSIOP_GET_COMMAND, 0, command);
}

int scsi_read_data(void *file, void *data, int dataLength)
{
	return dispatch(file, SCSIOP_READ_DATA, dataLength, data);
}

int scsi_write_data(void *file, const void *data, int dataLength)
{
	return dispatch(file, SCSIOP_WRITE_DATA, dataLength, const_cast<void *>(data));
}

int scsi_alloc_instance(const scsi_class *scsiClass, void **instance, int diskId)
{
	return scsiClass->dispatch(SCSIOP_ALLOC_INSTANCE, const_cast<scsi_class *>(scsiClass), diskId, instance);
}

int scsi_delete_instance(void *file)
{
	return dispatch(file, SCSIOP_DELETE_INSTANCE, 0, nullptr);
}

int scsi_get_device(void *file, void **device)
{
	return dispatch(file, SCSIOP_GET_DEVICE, 0, device);
}

int scsi_set_device(void *file, void *device)
{
	return dispatch(file, SCSIOP_SET_DEVICE, 0, device);
}

int scsi_reset_device(void *file)
{
	return dispatch(file, SCSIOP_RESET_DEVICE, 0, nullptr);
}

int scsi_set_phase(void *file, int phase)
{
	return dispatch(file, SCSIOP_SET_PHASE, phase, nullptr);
}

int scsi_get_phase(void *file, int *phase)
{
	const int result = dispatch(file, SCSIOP_GET_PHASE, 0, nullptr);
	if (phase != nullptr)
		*phase = result;
	return result;
}

int scsi_base_dispatch(const scsi_class *scsiClass, int operation, void *file, int64_t intparm, void *ptrparm)
{
	return scsiClass->baseClass->dispatch(operation, file, intparm, ptrparm);
}

void *scsi_class_data(const scsi_class *scsiClass, void *file)
{
	if (file == nullptr)
		return nullptr;
	size_t offset = BLOCK_ALIGN; // the class pointer
	for (const scsi_class *c = scsiClass->baseClass; c != nullptr; c = c->baseClass)
		offset += block_size(c);
	return static_cast<uint8_t *>(file) + offset;
}

void *scsi_malloc_instance(const scsi_class *scsiClass)
{
	size_t size = BLOCK_ALIGN;
	for (const scsi_class *c = scsiClass; c != nullptr; c = c->baseClass)
		size += block_size(c);
	void *file = calloc(1, size);
	if (file == nullptr)
		fatalerror("Out of memory for a SCSI device");
	*static_cast<const scsi_class **>(file) = scsiClass;
	return file;
}

int scsi_length_from_byte(const uint8_t *length)
{
	return length[0] == 0 ? 256 : length[0];
}

int scsi_length_from_u16(const uint8_t *length)
{
	return (length[0] << 8) | length[1];
}

int scsidev_dispatch(int operation, void *file, int64_t intparm, void *ptrparm)
{
	if (operation == SCSIOP_ALLOC_INSTANCE)
	{
		const scsi_class *scsiClass = static_cast<const scsi_class *>(file);
		const int diskId = int(intparm);
		if (std::find(disks_in_use.begin(), disks_in_use.end(), diskId) != disks_in_use.end())
			fatalerror("SCSI: two devices use disk index %d; each device needs a disk of its own", diskId);
		if (disks_in_use.empty())
			chip_clear_at_exit(clear_disks_in_use);
		disks_in_use.push_back(diskId);

		void *instance = scsi_malloc_instance(scsiClass);
		*static_cast<void **>(ptrparm) = instance;
		scsidev_data *our_this = static_cast<scsidev_data *>(scsi_class_data(&scsidev_class, instance));
		our_this->diskId = diskId;
		state_save_register_item_array("scsidev", diskId, our_this->command);
		state_save_register_item("scsidev", diskId, our_this->commandLength);
		state_save_register_item("scsidev", diskId, our_this->phase);
		return 0;
	}

	scsidev_data *our_this = static_cast<scsidev_data *>(scsi_class_data(&scsidev_class, file));
	if (our_this == nullptr)
		return 0;
	switch (operation)
	{
		case SCSIOP_EXEC_COMMAND:
			if (our_this->command[0] == 0x00) // TEST UNIT READY
			{
				our_this->phase = SCSI_PHASE_STATUS;
				return 0;
			}
			logerror("%08x: SCSIDEV unknown command %02x\n", chip_log_pc(), our_this->command[0]);
			return 0;

		case SCSIOP_SET_COMMAND:
			if (uint64_t(intparm) <= sizeof(our_this->command))
			{
				memcpy(our_this->command, ptrparm, size_t(intparm));
				our_this->commandLength = int32_t(intparm);
				our_this->phase = SCSI_PHASE_COMMAND;
			}
			return 0;

		case SCSIOP_GET_COMMAND:
			*static_cast<void **>(ptrparm) = our_this->command;
			return our_this->commandLength;

		case SCSIOP_READ_DATA:
			logerror("%08x: SCSIDEV unknown read %02x\n", chip_log_pc(), our_this->command[0]);
			return 0;

		case SCSIOP_WRITE_DATA:
			logerror("%08x: SCSIDEV unknown write %02x\n", chip_log_pc(), our_this->command[0]);
			return 0;

		case SCSIOP_DELETE_INSTANCE:
		{
			auto it = std::find(disks_in_use.begin(), disks_in_use.end(), our_this->diskId);
			if (it != disks_in_use.end())
				disks_in_use.erase(it);
			free(file);
			return 0;
		}

		case SCSIOP_SET_PHASE:
			our_this->phase = int32_t(intparm);
			return 0;

		case SCSIOP_GET_PHASE:
			return our_this->phase;
	}
	return 0;
}
