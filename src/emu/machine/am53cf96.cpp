// AM53CF96 SCSI controller.
#include "am53cf96.h"

#include <cstring>

#include "chiputil.h"
#include "state.h"
#include "timer.h"

namespace {

const char SOURCE_FILE[] = "src/emu/machine/am53cf96.cpp";

enum
{
	REG_XFERCNTLOW = 0,
	REG_XFERCNTMID,
	REG_FIFO,
	REG_COMMAND,
	REG_STATUS,
	REG_IRQSTATE,
	REG_INTSTATE,
	REG_FIFOSTATE,
	REG_CTRL1,
	REG_CLOCKFCTR,
	REG_TESTMODE,
	REG_CTRL2,
	REG_CTRL3,
	REG_CTRL4,
	REG_XFERCNTHI,
	REG_DATAALIGN
};

// Status bits 0-2 at each position of the phase walk.
const uint8_t phase_walk[11] = { 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 0 };

struct am53cf96_state
{
	uint8_t scsi_regs[32];
	uint8_t fifo[16];
	uint8_t fptr;
	uint8_t xfer_state;
	uint8_t last_id;
	void *devices[8];
	const am53cf96_interface *intf;
};

am53cf96_state chip;

// 1/16384 s after a selection or transfer command.
const attotime IRQ_DELAY = { 0, ATTOS_PER_SECOND / 16384 };

void am53cf96_irq(running_machine *machine, void *, int32_t)
{
	chip.scsi_regs[REG_STATUS] |= 0x80;
	chip.scsi_regs[REG_IRQSTATE] = 8;
	if (chip.intf != nullptr && chip.intf->irq_callback != nullptr)
		chip.intf->irq_callback(machine);
}

void schedule_irq()
{
	timer_set_oneshot(IRQ_DELAY, nullptr, 0, am53cf96_irq, SOURCE_FILE, __LINE__, "am53cf96_irq");
}

void *device_at(int id)
{
	return chip.devices[id & 7];
}

void execute(uint8_t command)
{
	switch (command)
	{
		case 0x00: // NOP
			chip.scsi_regs[REG_IRQSTATE] = 8;
			chip.xfer_state = 0;
			break;
		case 0x02: // reset device
			chip.scsi_regs[REG_IRQSTATE] = 8;
			logerror("53cf96: reset  target ID = %d (PC = %x)\n", chip.last_id, chip_log_pc());
			if (void *dev = device_at(chip.last_id))
				scsi_reset_device(dev);
			else
				logerror("53cf96: reset request for unknown device SCSI ID %d\n", chip.last_id);
			chip.xfer_state = 0;
			break;
		case 0x03: // reset bus
			chip.scsi_regs[REG_INTSTATE] = 4;
			chip.xfer_state = 0;
			schedule_irq();
			break;
		case 0x10: // information transfer
		case 0x11: // initiator command complete
		case 0x12: // message accepted
			schedule_irq();
			chip.scsi_regs[REG_INTSTATE] = 6;
			break;
		case 0x42: // select with ATN
		{
			schedule_irq();
			const uint8_t opcode = chip.fifo[1];
			chip.scsi_regs[REG_INTSTATE] = (opcode == 0x00 || opcode == 0x48 || opcode == 0x4b) ? 6 : 4;
			logerror("53cf96: command %x exec.  target ID = %d (PC = %x)\n", opcode, chip.last_id, chip_log_pc());
			if (void *dev = device_at(chip.last_id))
			{
				int length;
				scsi_set_command(dev, &chip.fifo[1], 12);
				scsi_exec_command(dev, &length);
			}
			else
				logerror("53cf96: request for unknown device SCSI ID %d\n", chip.last_id);
			chip.xfer_state = 0;
			break;
		}
		case 0x44: // enable selection/reselection
			chip.xfer_state = 0;
			break;
		default:
			print_info("unsupported command %02x\n", command);
			break;
	}
}

// The devices live for the run.
void delete_devices(running_machine *)
{
	for (void *&dev : chip.devices)
	{
		if (dev != nullptr)
			scsi_delete_instance(dev);
		dev = nullptr;
	}
	chip.intf = nullptr;
}

int register_of(offs_t offset, uint32_t mem_mask)
{
	return (mem_mask == 0xffffff00) ? int(offset * 2) : int(offset * 2 + 1);
}

} // namespace

uint32_t am53cf96_r(offs_t offset, uint32_t mem_mask)
{
	const int reg = register_of(offset, mem_mask) & 31;
	if (reg == REG_STATUS)
	{
		chip.scsi_regs[REG_STATUS] = uint8_t((chip.scsi_regs[REG_STATUS] & ~7) | phase_walk[chip.xfer_state <= 10 ? chip.xfer_state : 10]);
		if (chip.xfer_state <= 9)
			chip.xfer_state++;
	}
	const uint32_t value = (reg == REG_FIFO) ? 0 : chip.scsi_regs[reg];
	if (reg == REG_IRQSTATE)
		chip.scsi_regs[REG_STATUS] &= ~0x80;
	return (mem_mask == 0xffffff00) ? value : value << 16;
}

void am53cf96_w(offs_t offset, uint32_t data, uint32_t mem_mask)
{
	const int reg = register_of(offset, mem_mask) & 31;
	const uint8_t value = uint8_t(mem_mask == 0xffffff00 ? data : data >> 16);
	switch (reg)
	{
		case REG_STATUS:
			chip.last_id = value;
			return;
		case REG_XFERCNTLOW:
		case REG_XFERCNTMID:
		case REG_XFERCNTHI:
			chip.scsi_regs[REG_STATUS] &= ~0x10;
			break;
		case REG_FIFO:
			chip.fifo[chip.fptr] = value;
			if (chip.fptr < 15)
				chip.fptr++;
			break;
		case REG_COMMAND:
			chip.fptr = 0;
			execute(value & 0x7f);
			break;
		case REG_IRQSTATE:
		case REG_INTSTATE:
		case REG_FIFOSTATE:
			return;
	}
	chip.scsi_regs[reg] = value;
}

void am53cf96_init(const am53cf96_interface *interface)
{
	delete_devices(nullptr);
	chip.intf = interface;
	memset(chip.scsi_regs, 0, sizeof(chip.scsi_regs));
	chip_clear_at_exit(delete_devices);
	if (interface != nullptr && interface->scsidevs != nullptr)
	{
		const scsi_config_table *table = interface->scsidevs;
		for (int i = 0; i < table->devs_present && i < 8; i++)
		{
			const scsi_device_entry &e = table->devices[i];
			scsi_alloc_instance(e.scsiClass, &chip.devices[e.scsiID & 7], e.diskID);
		}
	}
	state_save_register_item_array("globals", 0, chip.scsi_regs);
	state_save_register_item_array("globals", 0, chip.fifo);
	state_save_register_item("globals", 0, chip.fptr);
	state_save_register_limits<uint8_t>(&chip.fptr, 0, 15);
	state_save_register_item("globals", 0, chip.xfer_state);
	state_save_register_limits<uint8_t>(&chip.xfer_state, 0, 10);
	state_save_register_item("globals", 0, chip.last_id);
}

void am53cf96_read_data(int bytes, uint8_t *pData)
{
	chip.scsi_regs[REG_STATUS] |= 0x10;
	if (void *dev = device_at(chip.last_id))
		scsi_read_data(dev, pData, bytes);
	else
		logerror("53cf96: request for unknown device SCSI ID %d\n", chip.last_id);
}

void am53cf96_write_data(int bytes, uint8_t *pData)
{
	chip.scsi_regs[REG_STATUS] |= 0x10;
	if (void *dev = device_at(chip.last_id))
		scsi_write_data(dev, pData, bytes);
	else
		logerror("53cf96: request for unknown device SCSI ID %d\n", chip.last_id);
}

void *am53cf96_get_device(int id)
{
	void *dev = device_at(id);
	if (dev == nullptr)
		return nullptr;
	logerror("53cf96: fetching dev pointer for SCSI ID %d\n", id);
	void *handle = nullptr;
	scsi_get_device(dev, &handle);
	return handle;
}
