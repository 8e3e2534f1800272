// WD33C93 SCSI bus controller.
#include "wd33c93.h"

#include <algorithm>
#include <cstring>

#include "chiputil.h"
#include "kivo.h"
#include "timer.h"

namespace {

const char SOURCE_FILE[] = "src/emu/machine/wd33c93.cpp";

constexpr int TEMP_INPUT_LEN = 65536;
constexpr int FIFO_SIZE = 12;

enum
{
	WD_OWN_ID = 0x00,
	WD_CONTROL = 0x01,
	WD_CDB_1 = 0x03,
	WD_TARGET_LUN = 0x0f,
	WD_COMMAND_PHASE = 0x10,
	WD_TRANSFER_COUNT_MSB = 0x12,
	WD_TRANSFER_COUNT = 0x13,
	WD_TRANSFER_COUNT_LSB = 0x14,
	WD_DESTINATION_ID = 0x15,
	WD_SCSI_STATUS = 0x17,
	WD_COMMAND = 0x18,
	WD_DATA = 0x19,
	WD_AUXILIARY_STATUS = 0x1f
};

constexpr uint8_t ASR_INT = 0x80;
constexpr uint8_t ASR_BSY = 0x20;
constexpr uint8_t ASR_CIP = 0x10;
constexpr uint8_t ASR_DBR = 0x01;

enum
{
	PHS_DATA_OUT = 0,
	PHS_DATA_IN = 1,
	PHS_COMMAND = 2,
	PHS_STATUS = 3,
	PHS_MESS_OUT = 6,
	PHS_MESS_IN = 7
};

struct wd33c93_state
{
	uint8_t sasr;
	uint8_t regs[32];
	uint8_t fifo[FIFO_SIZE];
	int fifo_pos;
	uint8_t *temp_input;
	int temp_input_pos;
	uint8_t busphase;
	uint8_t identify;
	int read_pending;
	timer *cmd_timer;
	void *devices[8];
	const WD33C93interface *intf;
};

wd33c93_state scsi_data;

attotime usec(int us)
{
	return attotime{ 0, attoseconds_t(us) * (ATTOS_PER_SECOND / 1000000) };
}

uint32_t get_xfer_count()
{
	return (uint32_t(scsi_data.regs[WD_TRANSFER_COUNT_MSB]) << 16) | (uint32_t(scsi_data.regs[WD_TRANSFER_COUNT]) << 8) | scsi_data.regs[WD_TRANSFER_COUNT_LSB];
}

void set_xfer_count(uint32_t count)
{
	scsi_data.regs[WD_TRANSFER_COUNT_MSB] = uint8_t(count >> 16);
	scsi_data.regs[WD_TRANSFER_COUNT] = uint8_t(count >> 8);
	scsi_data.regs[WD_TRANSFER_COUNT_LSB] = uint8_t(count);
}

void *destination()
{
	return scsi_data.devices[scsi_data.regs[WD_DESTINATION_ID] & 7];
}

void raise_irq()
{
	if (scsi_data.intf != nullptr && scsi_data.intf->irq_callback != nullptr)
		scsi_data.intf->irq_callback(1);
}

// Reports a completion code: status register, interrupt and buffer-ready bits, the line.
void report(uint8_t code)
{
	timer_adjust(scsi_data.cmd_timer, ATTOTIME_NEVER, 0, ATTOTIME_NEVER);
	scsi_data.regs[WD_SCSI_STATUS] = code;
	scsi_data.regs[WD_AUXILIARY_STATUS] |= ASR_INT;
	if (get_xfer_count() != 0)
		scsi_data.regs[WD_AUXILIARY_STATUS] |= ASR_DBR;
	else
		scsi_data.regs[WD_AUXILIARY_STATUS] &= ~ASR_DBR;
	scsi_data.regs[WD_AUXILIARY_STATUS] &= ~(ASR_CIP | ASR_BSY);
	raise_irq();
}

void wd33c93_complete_cb(running_machine *, void *, int32_t param)
{
	report(uint8_t(param));
}

void complete_cmd(uint8_t status)
{
	timer_adjust(scsi_data.cmd_timer, usec(1), status, ATTOTIME_NEVER);
}

void wd33c93_service_request(running_machine *, void *, int32_t)
{
	report(uint8_t(0x88 + scsi_data.busphase));
}

void wd33c93_deassert_cip(running_machine *, void *, int32_t)
{
	scsi_data.regs[WD_AUXILIARY_STATUS] &= ~ASR_CIP;
}

// Reads what the device has for the host into the input buffer.
void fill_input()
{
	void *dev = destination();
	memset(scsi_data.temp_input, 0, TEMP_INPUT_LEN);
	if (dev != nullptr)
		scsi_read_data(dev, scsi_data.temp_input, int(std::min<uint32_t>(get_xfer_count(), TEMP_INPUT_LEN)));
	scsi_data.read_pending = 0;
	scsi_data.temp_input_pos = 0;
}

void unimplemented(uint8_t command)
{
	logerror("Unknown/Unimplemented SCSI controller command: %02x (PC=%x)\n", command, chip_log_pc());
	complete_cmd(0x40);
}

void select_and_transfer(uint8_t command)
{
	void *dev = destination();
	if (dev == nullptr)
	{
		set_xfer_count(0);
		complete_cmd(0x42);
		return;
	}
	(void)command;
	if (scsi_data.regs[WD_COMMAND_PHASE] < 0x45)
	{
		int length = 0, phase = 0;
		scsi_set_command(dev, &scsi_data.regs[WD_CDB_1], 12);
		scsi_exec_command(dev, &length);
		scsi_get_phase(dev, &phase);
		uint32_t count = uint32_t(length);
		if (length < 0 || count > TEMP_INPUT_LEN)
		{
			logerror("WD33C93: Transfer count too big. Please increase TEMP_INPUT_LEN (size=%d)\n", length);
			count = TEMP_INPUT_LEN;
		}
		set_xfer_count(count);
		if (phase == PHS_DATA_IN)
			scsi_data.read_pending = 1;
	}
	if (scsi_data.read_pending)
		fill_input();
	scsi_data.regs[WD_CONTROL] |= 0x08;
	scsi_data.regs[WD_TARGET_LUN] = 0;
	scsi_data.regs[WD_COMMAND_PHASE] = 0x60;
	if (scsi_data.identify & 0x40)
	{
		scsi_data.busphase = PHS_MESS_IN;
		timer_set_oneshot(usec(50000), nullptr, 0, wd33c93_service_request, SOURCE_FILE, __LINE__, "wd33c93_service_request");
	}
	complete_cmd(0x16);
}

void command_w(uint8_t data)
{
	scsi_data.regs[WD_AUXILIARY_STATUS] |= ASR_CIP;
	const uint8_t command = data & 0x7f;
	switch (command)
	{
		case 0x00: // reset
		{
			const uint8_t own_id = scsi_data.regs[WD_OWN_ID];
			memset(scsi_data.regs, 0, sizeof(scsi_data.regs));
			complete_cmd((own_id & 0x08) ? 0x01 : 0x00);
			break;
		}
		case 0x01: // abort
			complete_cmd(0x28);
			break;
		case 0x03: // negate ACK
			logerror("WD33C93: ACK Negated\n");
			scsi_data.regs[WD_AUXILIARY_STATUS] &= ~(ASR_CIP | ASR_BSY);
			break;
		case 0x04: // disconnect
			scsi_data.regs[WD_AUXILIARY_STATUS] &= ~(ASR_CIP | ASR_BSY);
			break;
		case 0x06: // select with ATN
		case 0x07: // select without ATN
			if (destination() != nullptr)
			{
				scsi_data.busphase = (command == 0x06) ? PHS_MESS_OUT : PHS_COMMAND;
				timer_set_oneshot(usec(50), nullptr, 0, wd33c93_service_request, SOURCE_FILE, __LINE__, "wd33c93_service_request");
				complete_cmd(0x11);
			}
			else
				complete_cmd(0x42);
			break;
		case 0x08: // select with ATN and transfer
		case 0x09: // select without ATN and transfer
			select_and_transfer(command);
			break;
		case 0x20: // transfer info
			scsi_data.regs[WD_AUXILIARY_STATUS] |= ASR_CIP | ASR_DBR;
			timer_set_oneshot(usec(1000), nullptr, 0, wd33c93_deassert_cip, SOURCE_FILE, __LINE__, "wd33c93_deassert_cip");
			break;
		default:
			unimplemented(command);
			break;
	}
}

uint8_t data_r()
{
	uint32_t count = get_xfer_count();
	if (count == 1 && scsi_data.busphase == PHS_STATUS)
	{
		set_xfer_count(0);
		scsi_data.busphase = PHS_MESS_IN;
		complete_cmd(0x1f);
		return 0;
	}
	if (count == 0 && scsi_data.busphase == PHS_MESS_IN)
	{
		complete_cmd(0x85);
		return 0;
	}
	if (count == 0)
		return 0;
	scsi_data.regs[WD_AUXILIARY_STATUS] &= ~ASR_INT;
	if (scsi_data.read_pending)
		fill_input();
	uint8_t value = 0;
	if (scsi_data.temp_input_pos < TEMP_INPUT_LEN)
		value = scsi_data.temp_input[scsi_data.temp_input_pos++];
	set_xfer_count(--count);
	if (count == 0)
	{
		if (scsi_data.regs[WD_COMMAND_PHASE] == 0x60)
		{
			scsi_data.regs[WD_AUXILIARY_STATUS] |= ASR_INT;
			scsi_data.regs[WD_AUXILIARY_STATUS] &= ~ASR_DBR;
		}
		else
		{
			scsi_data.busphase = PHS_STATUS;
			complete_cmd(0x1b);
		}
	}
	return value;
}

void data_w(uint8_t data)
{
	uint32_t count = get_xfer_count();
	if (!(scsi_data.regs[WD_COMMAND] & 0x80))
	{
		if (count == 0)
		{
			logerror("WD33C93: Sending data to device with transfer count = 0!. Ignoring...\n");
			return;
		}
		set_xfer_count(--count);
	}
	if (scsi_data.fifo_pos < FIFO_SIZE)
		scsi_data.fifo[scsi_data.fifo_pos++] = data;
	if (count != 0 && !(scsi_data.regs[WD_COMMAND] & 0x80))
		return;

	scsi_data.regs[WD_AUXILIARY_STATUS] |= ASR_INT;
	scsi_data.regs[WD_AUXILIARY_STATUS] &= ~ASR_DBR;
	void *dev = destination();
	switch (scsi_data.busphase)
	{
		case PHS_COMMAND:
			if (dev != nullptr)
			{
				int length = 0, phase = 0;
				scsi_set_command(dev, scsi_data.fifo, scsi_data.fifo_pos);
				scsi_exec_command(dev, &length);
				set_xfer_count(uint32_t(std::clamp(length, 0, 0xffffff)));
				scsi_get_phase(dev, &phase);
				if (phase == PHS_DATA_IN)
					scsi_data.read_pending = 1;
				if (phase == PHS_DATA_OUT || phase == PHS_DATA_IN || phase == PHS_STATUS)
					scsi_data.busphase = uint8_t(phase);
			}
			else
				logerror("wd33c93: request for unknown device SCSI ID %d\n", scsi_data.regs[WD_DESTINATION_ID] & 7);
			scsi_data.fifo_pos = 0;
			break;
		case PHS_MESS_OUT:
			scsi_data.identify = scsi_data.fifo[0];
			scsi_data.busphase = PHS_COMMAND;
			scsi_data.fifo_pos = 0;
			break;
		case PHS_DATA_OUT:
			if (dev != nullptr)
				scsi_write_data(dev, scsi_data.fifo, scsi_data.fifo_pos);
			scsi_data.busphase = PHS_STATUS;
			scsi_data.fifo_pos = 0;
			break;
	}
	report(uint8_t(0x18 + scsi_data.busphase));
}

void free_state(running_machine *)
{
	for (void *&dev : scsi_data.devices)
	{
		if (dev != nullptr)
			scsi_delete_instance(dev);
		dev = nullptr;
	}
	delete[] scsi_data.temp_input;
	scsi_data.temp_input = nullptr;
	scsi_data.intf = nullptr;
	scsi_data.cmd_timer = nullptr;
}

} // namespace

void wd33c93_init(const WD33C93interface *interface)
{
	free_state(nullptr);
	scsi_data.intf = interface;
	scsi_data.sasr = 0;
	memset(scsi_data.regs, 0, sizeof(scsi_data.regs));
	memset(scsi_data.fifo, 0, sizeof(scsi_data.fifo));
	scsi_data.fifo_pos = 0;
	scsi_data.temp_input_pos = 0;
	scsi_data.busphase = 0;
	scsi_data.identify = 0;
	scsi_data.read_pending = 0;
	if (interface != nullptr && interface->scsidevs != nullptr)
	{
		const scsi_config_table *table = interface->scsidevs;
		for (int i = 0; i < table->devs_present && i < 8; i++)
		{
			const scsi_device_entry &e = table->devices[i];
			scsi_alloc_instance(e.scsiClass, &scsi_data.devices[e.scsiID & 7], e.diskID);
		}
	}
	scsi_data.cmd_timer = timer_alloc(wd33c93_complete_cb, nullptr, SOURCE_FILE, __LINE__, "wd33c93_complete_cb");
	scsi_data.temp_input = new uint8_t[TEMP_INPUT_LEN]();
	chip_clear_at_exit(free_state);
}

uint8_t wd33c93_r(int offset)
{
	switch (offset)
	{
		case 0:
			return scsi_data.regs[WD_AUXILIARY_STATUS];
		case 1:
		{
			uint8_t value;
			const uint8_t reg = scsi_data.sasr;
			if (reg == WD_SCSI_STATUS)
			{
				value = scsi_data.regs[reg];
				scsi_data.regs[WD_AUXILIARY_STATUS] &= ~ASR_INT;
				if (scsi_data.intf != nullptr && scsi_data.intf->irq_callback != nullptr)
					scsi_data.intf->irq_callback(0);
			}
			else if (reg == WD_DATA)
				value = data_r();
			else
				value = scsi_data.regs[reg];
			if (reg != WD_COMMAND && reg != WD_DATA && reg != WD_AUXILIARY_STATUS)
				scsi_data.sasr = (scsi_data.sasr + 1) & 0x1f;
			return value;
		}
	}
	logerror("WD33C93: Read from invalid offset %d\n", offset);
	return 0;
}

void wd33c93_w(int offset, uint8_t data)
{
	switch (offset)
	{
		case 0:
			scsi_data.sasr = data & 0x1f;
			return;
		case 1:
		{
			const uint8_t reg = scsi_data.sasr;
			if (reg == WD_COMMAND)
			{
				scsi_data.regs[reg] = data;
				if (scsi_data.cmd_timer != nullptr)
					command_w(data);
			}
			else if (reg == WD_DATA)
				data_w(data);
			else
			{
				scsi_data.regs[reg] = data;
				if (reg == WD_CDB_1)
					scsi_data.regs[WD_COMMAND_PHASE] = 0;
			}
			if (reg != WD_COMMAND && reg != WD_DATA && reg != WD_AUXILIARY_STATUS)
				scsi_data.sasr = (scsi_data.sasr + 1) & 0x1f;
			return;
		}
	}
	logerror("WD33C93: Write to invalid offset %d (data=%02x)\n", offset, data);
}

int wd33c93_get_dma_count()
{
	return int(get_xfer_count());
}

void wd33c93_clear_dma()
{
	set_xfer_count(0);
	scsi_data.regs[WD_AUXILIARY_STATUS] &= ~ASR_DBR;
}

void wd33c93_read_data(int bytes, uint8_t *pData)
{
	if (scsi_data.temp_input == nullptr || bytes <= 0)
		return;
	int length = std::min(bytes, int(get_xfer_count()));
	if (scsi_data.temp_input_pos + length >= TEMP_INPUT_LEN)
	{
		logerror("Reading past end of buffer, increase TEMP_INPUT_LEN size\n");
		length = TEMP_INPUT_LEN - scsi_data.temp_input_pos;
	}
	if (length <= 0)
		return;
	memcpy(pData, &scsi_data.temp_input[scsi_data.temp_input_pos], size_t(length));
	scsi_data.temp_input_pos += length;
	set_xfer_count(get_xfer_count() - uint32_t(length));
}

void wd33c93_write_data(int bytes, uint8_t *pData)
{
	if (void *dev = destination())
		scsi_write_data(dev, pData, bytes);
	else
		logerror("wd33c93: request for unknown device SCSI ID %d\n", scsi_data.regs[WD_DESTINATION_ID] & 7);
}

void *wd33c93_get_device(int id)
{
	void *dev = scsi_data.devices[id & 7];
	if (dev == nullptr)
		return nullptr;
	void *handle = nullptr;
	scsi_get_device(dev, &handle);
	return handle;
}
