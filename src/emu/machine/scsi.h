// SCSI device layer: target devices are instances of a small class system. Every
// operation is a call of the device class's dispatch function with an operation
// number; a class passes what it does not handle to its base class. The controllers
// create their devices from a driver's configuration table.
#pragma once

#include <cstdint>

// Bus phases, as the MSG, C/D and I/O signals number them.
enum
{
	SCSI_PHASE_DATAOUT = 0,
	SCSI_PHASE_DATAIN = 1,
	SCSI_PHASE_COMMAND = 2,
	SCSI_PHASE_STATUS = 3,
	SCSI_PHASE_MESSAGE_OUT = 6,
	SCSI_PHASE_MESSAGE_IN = 7
};

// Operation numbers of the dispatch functions.
enum
{
	SCSIOP_EXEC_COMMAND = 0,
	SCSIOP_SET_COMMAND,
	SCSIOP_GET_COMMAND,
	SCSIOP_READ_DATA,
	SCSIOP_WRITE_DATA,
	SCSIOP_ALLOC_INSTANCE,
	SCSIOP_DELETE_INSTANCE,
	SCSIOP_GET_DEVICE,
	SCSIOP_SET_DEVICE,
	SCSIOP_RESET_DEVICE,
	SCSIOP_SET_PHASE,
	SCSIOP_GET_PHASE
};

struct scsi_class;

// (operation, device instance or, for allocation, the class record, integer, pointer).
typedef int (*scsi_dispatch_func)(int operation, void *file, int64_t intparm, void *ptrparm);

struct scsi_class
{
	const scsi_class *baseClass;
	scsi_dispatch_func dispatch;
	int sizeofData;
};

struct scsi_device_entry
{
	int scsiID;              // 0-7
	int diskID;              // disk index of the image, also the save-state instance
	const scsi_class *scsiClass;
};

struct scsi_config_table
{
	int devs_present;
	scsi_device_entry devices[8];
};

// The helpers the controllers call; each looks up the instance's class.
int scsi_exec_command(void *file, int *resultLength);
int scsi_set_command(void *file, const void *command, int length);
int scsi_get_command(void *file, void **command);
int scsi_read_data(void *file, void *data, int dataLength);
int scsi_write_data(void *file, const void *data, int dataLength);
int scsi_alloc_instance(const scsi_class *scsiClass, void **instance, int diskId);
int scsi_delete_instance(void *file);
int scsi_get_device(void *file, void **device);
int scsi_set_device(void *file, void *device);
int scsi_reset_device(void *file);
int scsi_set_phase(void *file, int phase);
int scsi_get_phase(void *file, int *phase);

// For the device classes.
int scsi_base_dispatch(const scsi_class *scsiClass, int operation, void *file, int64_t intparm, void *ptrparm);
void *scsi_class_data(const scsi_class *scsiClass, void *file);
void *scsi_malloc_instance(const scsi_class *scsiClass);
int scsi_length_from_byte(const uint8_t *length);
int scsi_length_from_u16(const uint8_t *length);

// The root class and the device classes.
int scsidev_dispatch(int operation, void *file, int64_t intparm, void *ptrparm);
int scsihd_dispatch(int operation, void *file, int64_t intparm, void *ptrparm);
extern const scsi_class scsidev_class;
extern const scsi_class scsihd_class;

// CD-ROM drive and the CR-589 drive that derives from it.
int scsicd_dispatch(int operation, void *file, int64_t intparm, void *ptrparm);
int cr589_dispatch(int operation, void *file, int64_t intparm, void *ptrparm);
extern const scsi_class scsicd_class;
extern const scsi_class cr589_class;
