// IDE controller: ATA registers, PIO and multiple-sector transfers in emulated time,
// bus-master DMA through region descriptors, identify data built from the geometry.
#include "idectrl.h"

#include <cstring>

#include "chiputil.h"
#include "cpuexec.h"
#include "cpuintrf.h"
#include "harddisk.h"
#include "kivo.h"
#include "romload.h"
#include "state.h"
#include "timer.h"

namespace {

const char SOURCE_FILE[] = "src/emu/machine/idectrl.cpp";

constexpr uint8_t IDE_STATUS_ERROR = 0x01;
constexpr uint8_t IDE_STATUS_HIT_INDEX = 0x02;
constexpr uint8_t IDE_STATUS_BUFFER_READY = 0x08;
constexpr uint8_t IDE_STATUS_SEEK_COMPLETE = 0x10;
constexpr uint8_t IDE_STATUS_DRIVE_READY = 0x40;
constexpr uint8_t IDE_STATUS_BUSY = 0x80;

constexpr uint8_t IDE_ERROR_BAD_BLOCK = 0x80;

constexpr int SECTOR = 512;

enum
{
	CMD_READ_SECTORS = 0x20,
	CMD_READ_SECTORS_NORETRY = 0x21,
	CMD_WRITE_SECTORS = 0x30,
	CMD_READ_VERIFY = 0x40,
	CMD_SET_DEVICE_PARAMETERS = 0x91,
	CMD_READ_MULTIPLE = 0xc4,
	CMD_WRITE_MULTIPLE = 0xc5,
	CMD_SET_MULTIPLE_MODE = 0xc6,
	CMD_READ_DMA = 0xc8,
	CMD_WRITE_DMA = 0xca,
	CMD_IDENTIFY_DEVICE = 0xec,
	CMD_SET_FEATURES = 0xef,
	CMD_UNKNOWN_F9 = 0xf9
};

struct ide_state
{
	uint8_t adapter_control;
	uint8_t status;
	uint8_t error;
	uint8_t command;
	uint8_t interrupt_pending;
	uint8_t precomp_offset;
	uint8_t buffer[SECTOR];
	uint8_t features[SECTOR];
	uint16_t buffer_offset;
	uint16_t sector_count;
	uint16_t block_count;
	uint16_t sectors_until_int;
	uint8_t verify_only;

	uint8_t dma_active;
	uint8_t dma_cpu;
	uint8_t dma_address_xor;
	uint8_t dma_last_buffer;
	uint32_t dma_address;
	uint32_t dma_descriptor;
	uint32_t dma_bytes_left;

	uint8_t bus_master_command;
	uint8_t bus_master_status;
	uint32_t bus_master_descriptor;

	uint16_t cur_cylinder;
	uint8_t cur_sector;
	uint8_t cur_head;
	uint8_t cur_head_reg;
	uint32_t cur_lba;

	uint16_t num_cylinders;
	uint8_t num_sectors;
	uint8_t num_heads;

	uint8_t config_unknown;
	uint8_t config_register[16];
	uint8_t config_register_num;

	bool configured;
	const ide_interface *intf;
	hard_disk_file *disk;
	attotime last_index;
	timer *reset_timer;
};

// One controller, number 0.
ide_state idestate[1];

attotime usec(double us)
{
	return attotime{ 0, attoseconds_t(us * 1e12) };
}

ide_state *controller(int which)
{
	if (which != 0 || !idestate[0].configured)
		return nullptr;
	return &idestate[0];
}

void set_interrupt_line(ide_state *ide, int state)
{
	if (ide->intf != nullptr && ide->intf->interrupt != nullptr)
		ide->intf->interrupt(state);
}

void signal_interrupt(ide_state *ide)
{
	set_interrupt_line(ide, 1);
	ide->interrupt_pending = 1;
	ide->bus_master_status |= 0x04;
}

void clear_interrupt(ide_state *ide)
{
	ide->interrupt_pending = 0;
	set_interrupt_line(ide, 0);
}

uint32_t lba_address(const ide_state *ide)
{
	if (ide->cur_head_reg & 0x40)
		return (uint32_t(ide->cur_head) << 24) | (uint32_t(ide->cur_cylinder) << 8) | ide->cur_sector;
	return (uint32_t(ide->cur_cylinder) * ide->num_heads + ide->cur_head) * ide->num_sectors + ide->cur_sector - 1;
}

void next_sector(ide_state *ide)
{
	if (ide->cur_head_reg & 0x40)
	{
		if (++ide->cur_sector == 0)
			if (++ide->cur_cylinder == 0)
				ide->cur_head = (ide->cur_head + 1) & 0x0f;
	}
	else
	{
		if (++ide->cur_sector > ide->num_sectors)
		{
			ide->cur_sector = 1;
			if (++ide->cur_head >= ide->num_heads)
			{
				ide->cur_head = 0;
				ide->cur_cylinder++;
			}
		}
	}
	ide->cur_lba = lba_address(ide);
}

// Reads the next region descriptor; false when the last one was used.
bool next_region(ide_state *ide)
{
	if (ide->dma_last_buffer)
		return false;
	uint8_t d[8];
	for (int i = 0; i < 8; i++)
		d[i] = cpunum_read_byte(ide->dma_cpu, (ide->dma_descriptor + i) ^ ide->dma_address_xor);
	ide->dma_descriptor += 8;
	ide->dma_address = (d[0] | (d[1] << 8) | (d[2] << 16) | (uint32_t(d[3]) << 24)) & ~1u;
	ide->dma_bytes_left = (d[4] | (d[5] << 8)) & ~1u;
	if (ide->dma_bytes_left == 0)
		ide->dma_bytes_left = 0x10000;
	ide->dma_last_buffer = (d[7] >> 7) & 1;
	return true;
}

void write_buffer_to_dma(ide_state *ide)
{
	for (int i = 0; i < SECTOR; i++)
	{
		if (ide->dma_bytes_left == 0 && !next_region(ide))
			break;
		cpunum_write_byte(ide->dma_cpu, ide->dma_address++, ide->buffer[i]);
		ide->dma_bytes_left--;
	}
}

void read_buffer_from_dma(ide_state *ide)
{
	for (int i = 0; i < SECTOR; i++)
	{
		if (ide->dma_bytes_left == 0 && !next_region(ide))
			break;
		ide->buffer[i] = cpunum_read_byte(ide->dma_cpu, ide->dma_address++);
		ide->dma_bytes_left--;
	}
}

void read_sector_done(ide_state *ide);
void write_sector_done(ide_state *ide);

void read_sector_done_callback(running_machine *, void *ptr, int32_t)
{
	read_sector_done(static_cast<ide_state *>(ptr));
}

void write_sector_done_callback(running_machine *, void *ptr, int32_t)
{
	write_sector_done(static_cast<ide_state *>(ptr));
}

void delayed_interrupt(running_machine *, void *ptr, int32_t)
{
	ide_state *ide = static_cast<ide_state *>(ptr);
	ide->status &= ~IDE_STATUS_BUSY;
	signal_interrupt(ide);
}

void delayed_interrupt_buffer_ready(running_machine *, void *ptr, int32_t)
{
	ide_state *ide = static_cast<ide_state *>(ptr);
	ide->status &= ~IDE_STATUS_BUSY;
	ide->status |= IDE_STATUS_BUFFER_READY;
	signal_interrupt(ide);
}

void reset_callback(running_machine *, void *, int32_t)
{
	ide_controller_reset(0);
}

void after(attotime t, ide_state *ide, timer_callback callback, const char *name)
{
	timer_set_oneshot(t, ide, 0, callback, SOURCE_FILE, __LINE__, name);
}

void read_first_sector(ide_state *ide)
{
	ide->status |= IDE_STATUS_BUSY;
	if (ide->command == CMD_READ_MULTIPLE)
	{
		const uint32_t lba = lba_address(ide);
		const bool near = lba == ide->cur_lba || lba == ide->cur_lba + 1;
		ide->cur_lba = lba;
		after(near ? usec(16.3) : usec(13000), ide, read_sector_done_callback, "read_sector_done_callback");
	}
	else
		after(usec(100), ide, read_sector_done_callback, "read_sector_done_callback");
}

void continue_read(ide_state *ide)
{
	ide->buffer_offset = 0;
	ide->status &= ~(IDE_STATUS_BUSY | IDE_STATUS_BUFFER_READY);
	if (ide->sector_count == 0 || --ide->sector_count == 0)
	{
		ide->dma_active = 0;
		ide->bus_master_status &= ~0x01;
		return;
	}
	ide->status |= IDE_STATUS_BUSY;
	if (ide->command == CMD_READ_MULTIPLE && ide->sectors_until_int > 1)
		read_sector_done(ide);
	else if (ide->command == CMD_READ_MULTIPLE)
		after(usec(1), ide, read_sector_done_callback, "read_sector_done_callback");
	else
		after(usec(100), ide, read_sector_done_callback, "read_sector_done_callback");
}

// A failed transfer: error status, bad-block error, bus-master error, interrupt.
void transfer_failed(ide_state *ide)
{
	ide->status |= IDE_STATUS_ERROR;
	ide->error = IDE_ERROR_BAD_BLOCK;
	ide->bus_master_status &= ~0x01;
	ide->bus_master_status |= 0x02;
	signal_interrupt(ide);
}

void reload_interrupt_count(ide_state *ide, uint8_t multiple_command)
{
	if (ide->sectors_until_int == 0 || ide->sector_count == 1)
	{
		ide->sectors_until_int = (ide->command == multiple_command && ide->block_count != 0) ? ide->block_count : 1;
		signal_interrupt(ide);
	}
}

void read_sector_done(ide_state *ide)
{
	const uint32_t lba = lba_address(ide);
	const bool ok = ide->disk != nullptr && hard_disk_read(ide->disk, lba, ide->buffer) != 0;
	ide->status &= ~(IDE_STATUS_BUSY | IDE_STATUS_ERROR);
	ide->status |= IDE_STATUS_SEEK_COMPLETE;
	if (!ide->verify_only)
		ide->status |= IDE_STATUS_BUFFER_READY;
	if (!ok)
	{
		// no data to hand out: the host must not take the old buffer for this sector
		memset(ide->buffer, 0, sizeof(ide->buffer));
		ide->status &= ~IDE_STATUS_BUFFER_READY;
		ide->dma_active = 0;
		transfer_failed(ide);
		return;
	}
	if (ide->sector_count != 1)
		next_sector(ide);
	ide->error = 0;
	if (!ide->verify_only)
		ide->sectors_until_int--;
	reload_interrupt_count(ide, CMD_READ_MULTIPLE);
	if (ide->dma_active)
		write_buffer_to_dma(ide);
	if (ide->verify_only || ide->dma_active)
		continue_read(ide);
}

void process_buffer(ide_state *ide)
{
	ide->buffer_offset = 0;
	ide->status &= ~IDE_STATUS_BUFFER_READY;
	ide->status |= IDE_STATUS_BUSY;
	if (ide->command == CMD_WRITE_MULTIPLE && ide->sectors_until_int > 1)
		write_sector_done(ide);
	else
		after(usec(100), ide, write_sector_done_callback, "write_sector_done_callback");
}

void write_sector_done(ide_state *ide)
{
	const uint32_t lba = lba_address(ide);
	const bool ok = ide->disk != nullptr && hard_disk_write(ide->disk, lba, ide->buffer) != 0;
	ide->status |= IDE_STATUS_BUFFER_READY | IDE_STATUS_SEEK_COMPLETE;
	ide->status &= ~(IDE_STATUS_BUSY | IDE_STATUS_ERROR);
	if (!ok)
	{
		ide->dma_active = 0;
		transfer_failed(ide);
		return;
	}
	if (ide->sector_count != 1)
		next_sector(ide);
	ide->error = 0;
	ide->sectors_until_int--;
	reload_interrupt_count(ide, CMD_WRITE_MULTIPLE);
	if (ide->sector_count == 0 || --ide->sector_count == 0)
		ide->status &= ~IDE_STATUS_BUFFER_READY;
	if (ide->dma_active && ide->sector_count != 0)
	{
		read_buffer_from_dma(ide);
		process_buffer(ide);
	}
	else
		ide->dma_active = 0;
}

void put_word(uint8_t *features, int word, uint16_t value)
{
	features[word * 2] = uint8_t(value);
	features[word * 2 + 1] = uint8_t(value >> 8);
}

// A string over words from `word`: the first character of each pair in the high byte.
void put_string(uint8_t *features, int word, const char *text, int length)
{
	const size_t n = strlen(text);
	for (int i = 0; i < length; i += 2)
	{
		const uint8_t hi = i < int(n) ? uint8_t(text[i]) : ' ';
		const uint8_t lo = i + 1 < int(n) ? uint8_t(text[i + 1]) : ' ';
		put_word(features, word + i / 2, uint16_t((hi << 8) | lo));
	}
}

void build_features(ide_state *ide)
{
	uint8_t *f = ide->features;
	const uint32_t total = uint32_t(ide->num_cylinders) * ide->num_heads * ide->num_sectors;
	memset(f, 0, SECTOR);
	put_word(f, 0, 0x045a);
	put_word(f, 1, ide->num_cylinders);
	put_word(f, 3, ide->num_heads);
	put_word(f, 6, ide->num_sectors);
	put_string(f, 10, "00000000000000000000", 20);
	put_word(f, 22, 4);
	put_string(f, 23, "1.0", 8);
	put_string(f, 27, "KIVO Compressed Hard Disk", 40);
	put_word(f, 47, 0x8001);
	put_word(f, 49, 0x0f03);
	put_word(f, 51, 0x0002);
	put_word(f, 52, 0x0002);
	put_word(f, 53, 0x0003);
	put_word(f, 54, ide->num_cylinders);
	put_word(f, 55, ide->num_heads);
	put_word(f, 56, ide->num_sectors);
	put_word(f, 57, uint16_t(ide->num_heads * ide->num_sectors));
	put_word(f, 60, uint16_t(total));
	put_word(f, 61, uint16_t(total >> 16));
	put_word(f, 62, 0x0007);
	put_word(f, 63, 0x0407);
	put_word(f, 64, 0x0003);
	put_word(f, 65, 120);
	put_word(f, 66, 120);
	put_word(f, 67, 333);
	put_word(f, 68, 120);
	put_word(f, 100, uint16_t(total));
	put_word(f, 101, uint16_t(total >> 16));
}

void ide_exit(running_machine *)
{
	ide_state *ide = &idestate[0];
	if (ide->disk != nullptr)
		hard_disk_close(ide->disk);
	*ide = ide_state{};
}

void handle_command(ide_state *ide, uint8_t command)
{
	clear_interrupt(ide);
	ide->command = command;
	switch (command)
	{
		case CMD_READ_SECTORS:
		case CMD_READ_SECTORS_NORETRY:
		case CMD_READ_MULTIPLE:
		case CMD_READ_VERIFY:
			ide->sectors_until_int = 1;
			ide->verify_only = command == CMD_READ_VERIFY;
			ide->buffer_offset = 0;
			ide->dma_active = 0;
			read_first_sector(ide);
			break;

		case CMD_WRITE_SECTORS:
		case CMD_WRITE_MULTIPLE:
			ide->sectors_until_int = 1;
			ide->dma_active = 0;
			ide->buffer_offset = 0;
			ide->status |= IDE_STATUS_BUFFER_READY;
			break;

		case CMD_READ_DMA:
			ide->verify_only = 0;
			ide->buffer_offset = 0;
			ide->sectors_until_int = ide->sector_count;
			ide->dma_active = 1;
			if (ide->bus_master_command & 0x01)
				read_first_sector(ide);
			break;

		case CMD_WRITE_DMA:
			ide->buffer_offset = 0;
			ide->sectors_until_int = ide->sector_count;
			ide->dma_active = 1;
			if (ide->bus_master_command & 0x01)
			{
				read_buffer_from_dma(ide);
				process_buffer(ide);
			}
			break;

		case CMD_SET_DEVICE_PARAMETERS:
			ide->num_sectors = uint8_t(ide->sector_count);
			ide->num_heads = uint8_t(ide->cur_head + 1);
			signal_interrupt(ide);
			break;

		case CMD_SET_MULTIPLE_MODE:
			ide->block_count = ide->sector_count;
			ide->status |= IDE_STATUS_DRIVE_READY;
			signal_interrupt(ide);
			break;

		case CMD_IDENTIFY_DEVICE:
			ide->sector_count = 1;
			ide->buffer_offset = 0;
			memcpy(ide->buffer, ide->features, SECTOR);
			ide->error = 0;
			ide->status |= IDE_STATUS_DRIVE_READY | IDE_STATUS_SEEK_COMPLETE | IDE_STATUS_BUSY;
			ide->status &= ~(IDE_STATUS_BUFFER_READY | IDE_STATUS_ERROR);
			after(usec(10), ide, delayed_interrupt_buffer_ready, "delayed_interrupt_buffer_ready");
			break;

		case CMD_SET_FEATURES:
			ide->status &= ~IDE_STATUS_BUFFER_READY;
			ide->status |= IDE_STATUS_BUSY;
			after(usec(10), ide, delayed_interrupt, "delayed_interrupt");
			break;

		case CMD_UNKNOWN_F9:
			signal_interrupt(ide);
			break;
	}
}

uint32_t ide_controller_read(ide_state *ide, int port, int size)
{
	switch (port)
	{
		case 0x1f0:
		{
			if (!(ide->status & IDE_STATUS_BUFFER_READY))
				return 0;
			uint32_t result = 0;
			for (int i = 0; i < size; i++)
			{
				result |= uint32_t(ide->buffer[ide->buffer_offset++]) << (8 * i);
				if (ide->buffer_offset >= SECTOR)
				{
					// the sector is done: bytes of a wider access past its end read as 0
					continue_read(ide);
					break;
				}
			}
			return result;
		}
		case 0x1f1: return ide->error;
		case 0x1f2: return ide->sector_count & 0xff;
		case 0x1f3: return ide->cur_sector;
		case 0x1f4: return ide->cur_cylinder & 0xff;
		case 0x1f5: return ide->cur_cylinder >> 8;
		case 0x1f6: return ide->cur_head_reg;
		case 0x1f7:
		case 0x3f6:
		{
			uint8_t result = ide->status;
			const attotime now = timer_get_time();
			if (attotime_compare(attotime_sub(now, ide->last_index), attotime{ 0, ATTOS_PER_SECOND / 90 }) > 0)
			{
				result |= IDE_STATUS_HIT_INDEX;
				ide->last_index = now;
			}
			if (port == 0x1f7 && ide->interrupt_pending)
				clear_interrupt(ide);
			if (cpu_getactivecpu() >= 0)
				activecpu_eat_cycles(100);
			return result;
		}
		case 0x34: return ide->config_unknown;
		case 0x38: return ide->config_register_num;
		case 0x3c: return ide->config_register_num < 16 ? ide->config_register[ide->config_register_num] : 0;
	}
	logerror("%08X:unknown IDE read at %03X, size=%d\n", chip_log_pc(), port, size);
	return 0;
}

void ide_controller_write(ide_state *ide, int port, int size, uint32_t data)
{
	switch (port)
	{
		case 0x1f0:
			if (!(ide->status & IDE_STATUS_BUFFER_READY))
				return;
			for (int i = 0; i < size; i++)
			{
				ide->buffer[ide->buffer_offset++] = uint8_t(data >> (8 * i));
				if (ide->buffer_offset >= SECTOR)
				{
					process_buffer(ide);
					break;
				}
			}
			return;
		case 0x1f1: ide->precomp_offset = uint8_t(data); return;
		case 0x1f2: ide->sector_count = (data & 0xff) ? (data & 0xff) : 256; return;
		case 0x1f3: ide->cur_sector = uint8_t(data); return;
		case 0x1f4: ide->cur_cylinder = uint16_t((ide->cur_cylinder & 0xff00) | (data & 0xff)); return;
		case 0x1f5: ide->cur_cylinder = uint16_t((ide->cur_cylinder & 0x00ff) | ((data & 0xff) << 8)); return;
		case 0x1f6: ide->cur_head = data & 0x0f; ide->cur_head_reg = uint8_t(data); return;
		case 0x1f7: handle_command(ide, uint8_t(data)); return;
		case 0x3f6:
			ide->adapter_control = uint8_t(data);
			if (data & 0x04)
			{
				ide->status &= ~IDE_STATUS_DRIVE_READY;
				ide->status |= IDE_STATUS_BUSY;
				timer_adjust(ide->reset_timer, usec(5000), 0, ATTOTIME_NEVER);
			}
			return;
		case 0x34: ide->config_unknown = uint8_t(data); return;
		case 0x38: ide->config_register_num = uint8_t(data); return;
		case 0x3c:
			if (ide->config_register_num < 16)
				ide->config_register[ide->config_register_num] = uint8_t(data);
			return;
	}
}

void bus_master_command_w(ide_state *ide, uint8_t data)
{
	const uint8_t old = ide->bus_master_command;
	ide->bus_master_status = uint8_t((ide->bus_master_status & ~0x01) | (data & 0x01));
	ide->bus_master_command = data & 0x09;
	if (!(old & 0x01) && (data & 0x01))
	{
		ide->dma_descriptor = ide->bus_master_descriptor;
		const int cpu = cpu_getactivecpu();
		ide->dma_cpu = uint8_t(cpu < 0 ? 0 : cpu);
		ide->dma_last_buffer = 0;
		ide->dma_bytes_left = 0;
		ide->dma_address_xor = (cpunum_get_info_int(ide->dma_cpu, CPUINFO_INT_ENDIANNESS) != 0) ? 3 : 0;
		if (ide->dma_active && (ide->command == CMD_READ_DMA || ide->command == CMD_WRITE_DMA))
		{
			if (data & 0x08)
				read_first_sector(ide);
			else
			{
				read_buffer_from_dma(ide);
				process_buffer(ide);
			}
		}
	}
}

void bus_master_status_w(ide_state *ide, uint8_t data)
{
	ide->bus_master_status = uint8_t((ide->bus_master_status & ~0x60) | (data & 0x60));
	ide->bus_master_status &= uint8_t(~(data & 0x06));
}

// Port and byte count of an access from its lanes (set mask bits = lanes left alone).
template <typename T>
bool lanes(T mem_mask, int *first, int *count)
{
	*first = -1;
	*count = 0;
	for (int k = 0; k < int(sizeof(T)); k++)
	{
		const bool selected = uint8_t(mem_mask >> (8 * k)) != 0xff;
		if (selected && *first < 0)
			*first = k;
		if (selected && *first >= 0 && k == *first + *count)
			(*count)++;
	}
	return *first >= 0;
}

} // namespace

int ide_controller_init_custom(int which, const ide_interface *intf, chd_file *diskhandle)
{
	if (current_machine == nullptr || machine_get_phase(current_machine) != MACHINE_PHASE_INIT)
		fatalerror("Fatal error: %s (%s:%d)", "ide_controller_init can only be called at init time", SOURCE_FILE, __LINE__);
	if (which != 0 || intf == nullptr)
		return 1;
	hard_disk_file *disk = hard_disk_open(diskhandle);
	if (disk != nullptr && hard_disk_get_info(disk)->sectorbytes != SECTOR)
	{
		hard_disk_close(disk);
		return 1;
	}
	ide_state *ide = &idestate[which];
	if (ide->disk != nullptr)
		hard_disk_close(ide->disk);
	*ide = ide_state{};
	add_exit_callback(current_machine, ide_exit);
	ide->intf = intf;
	ide->disk = disk;
	if (disk != nullptr)
	{
		const hard_disk_info *info = hard_disk_get_info(disk);
		ide->num_cylinders = uint16_t(info->cylinders);
		ide->num_sectors = uint8_t(info->sectors);
		ide->num_heads = uint8_t(info->heads);
	}
	build_features(ide);
	ide->last_index = timer_get_time();
	ide->reset_timer = timer_alloc(reset_callback, nullptr, SOURCE_FILE, __LINE__, "reset_callback");
	ide->configured = true;

	state_save_register_item("ide", which, ide->adapter_control);
	state_save_register_item("ide", which, ide->status);
	state_save_register_item("ide", which, ide->error);
	state_save_register_item("ide", which, ide->command);
	state_save_register_item("ide", which, ide->interrupt_pending);
	state_save_register_item("ide", which, ide->precomp_offset);
	state_save_register_item_array("ide", which, ide->buffer);
	state_save_register_item_array("ide", which, ide->features);
	state_save_register_item("ide", which, ide->buffer_offset);
	state_save_register_limits<uint16_t>(&ide->buffer_offset, 0, SECTOR - 1);
	state_save_register_item("ide", which, ide->sector_count);
	state_save_register_item("ide", which, ide->block_count);
	state_save_register_item("ide", which, ide->sectors_until_int);
	state_save_register_item("ide", which, ide->dma_active);
	state_save_register_item("ide", which, ide->dma_cpu);
	state_save_register_item("ide", which, ide->dma_address_xor);
	state_save_register_item("ide", which, ide->dma_last_buffer);
	state_save_register_item("ide", which, ide->dma_address);
	state_save_register_item("ide", which, ide->dma_descriptor);
	state_save_register_item("ide", which, ide->dma_bytes_left);
	state_save_register_item("ide", which, ide->bus_master_command);
	state_save_register_item("ide", which, ide->bus_master_status);
	state_save_register_item("ide", which, ide->bus_master_descriptor);
	state_save_register_item("ide", which, ide->cur_cylinder);
	state_save_register_item("ide", which, ide->cur_sector);
	state_save_register_item("ide", which, ide->cur_head);
	state_save_register_item("ide", which, ide->cur_head_reg);
	state_save_register_item("ide", which, ide->cur_lba);
	state_save_register_item("ide", which, ide->num_cylinders);
	state_save_register_item("ide", which, ide->num_sectors);
	state_save_register_item("ide", which, ide->num_heads);
	state_save_register_item("ide", which, ide->config_unknown);
	state_save_register_item_array("ide", which, ide->config_register);
	state_save_register_item("ide", which, ide->config_register_num);
	return 0;
}

int ide_controller_init(int which, const ide_interface *intf)
{
	return ide_controller_init_custom(which, intf, romload_get_disk_handle(0));
}

void ide_controller_reset(int which)
{
	ide_state *ide = controller(which);
	if (ide == nullptr)
		return;
	ide->buffer_offset = 0;
	ide->error = 1;
	ide->status = IDE_STATUS_DRIVE_READY | IDE_STATUS_SEEK_COMPLETE;
	set_interrupt_line(ide, 0);
	ide->interrupt_pending = 0;
}

uint8_t *ide_get_features(int which)
{
	ide_state *ide = controller(which);
	return ide != nullptr ? ide->features : nullptr;
}

int ide_controller_0_r(int reg)
{
	ide_state *ide = controller(0);
	return ide != nullptr ? int(ide_controller_read(ide, reg, 1)) : 0;
}

void ide_controller_0_w(int reg, int data)
{
	if (ide_state *ide = controller(0))
		ide_controller_write(ide, reg, 1, uint32_t(data));
}

int ide_controller_0_port_read(int block, int reg)
{
	ide_state *ide = controller(0);
	if (ide == nullptr)
		return 0;
	const int port = reg + (block == 0 ? 0x1f0 : 0x3f0);
	return int(ide_controller_read(ide, port, port == 0x1f0 ? 2 : 1));
}

void ide_controller_0_port_write(int block, int reg, int data)
{
	ide_state *ide = controller(0);
	if (ide == nullptr)
		return;
	const int port = reg + (block == 0 ? 0x1f0 : 0x3f0);
	ide_controller_write(ide, port, port == 0x1f0 ? 2 : 1, uint32_t(data));
}

uint16_t ide_controller16_0_r(offs_t offset, uint16_t mem_mask)
{
	ide_state *ide = controller(0);
	int first, count;
	if (ide == nullptr || !lanes(mem_mask, &first, &count))
		return 0;
	return uint16_t(ide_controller_read(ide, int(offset * 2) + first, count) << (8 * first));
}

void ide_controller16_0_w(offs_t offset, uint16_t data, uint16_t mem_mask)
{
	ide_state *ide = controller(0);
	int first, count;
	if (ide == nullptr || !lanes(mem_mask, &first, &count))
		return;
	ide_controller_write(ide, int(offset * 2) + first, count, uint32_t(data) >> (8 * first));
}

uint32_t ide_controller32_0_r(offs_t offset, uint32_t mem_mask)
{
	ide_state *ide = controller(0);
	int first, count;
	if (ide == nullptr || !lanes(mem_mask, &first, &count))
		return 0;
	return ide_controller_read(ide, int(offset * 4) + first, count) << (8 * first);
}

void ide_controller32_0_w(offs_t offset, uint32_t data, uint32_t mem_mask)
{
	ide_state *ide = controller(0);
	int first, count;
	if (ide == nullptr || !lanes(mem_mask, &first, &count))
		return;
	ide_controller_write(ide, int(offset * 4) + first, count, data >> (8 * first));
}

uint32_t ide_bus_master32_0_r(offs_t offset, uint32_t mem_mask)
{
	ide_state *ide = controller(0);
	int first, count;
	if (ide == nullptr || !lanes(mem_mask, &first, &count))
		return 0xffffffff;
	switch (offset * 4 + first)
	{
		case 0: return ide->bus_master_command | (uint32_t(ide->bus_master_status) << 16);
		case 2: return uint32_t(ide->bus_master_status) << 16;
		case 4: return ide->bus_master_descriptor;
	}
	return 0xffffffff;
}

void ide_bus_master32_0_w(offs_t offset, uint32_t data, uint32_t mem_mask)
{
	ide_state *ide = controller(0);
	if (ide == nullptr)
		return;
	if (offset == 0)
	{
		if (uint8_t(mem_mask) != 0xff)
			bus_master_command_w(ide, uint8_t(data));
		if (uint8_t(mem_mask >> 16) != 0xff)
			bus_master_status_w(ide, uint8_t(data >> 16));
	}
	else if (offset == 1)
		ide->bus_master_descriptor = ((ide->bus_master_descriptor & mem_mask) | (data & ~mem_mask)) & ~3u;
}
