// SMC91C9x Ethernet controller.
//
// Registers are indexed bank * 8 + register, with the bank-select register shared by
// every bank. Both packet buffers hold the controller's own layout: status word, byte
// count, frame, control byte; the data window addresses them through an 11-bit
// pointer, so every access stays inside the 2,048-byte buffer.
#include "smc91c9x.h"

#include <cstring>

#include "chiputil.h"

namespace {

constexpr int BUFFER_SIZE = 2048;
constexpr int FIFO_DEPTH = 4;

enum
{
	EREG_TCR = 0 * 8 + 0,
	EREG_EPH_STATUS = 0 * 8 + 1,
	EREG_BANK = 0 * 8 + 7,
	EREG_MMU_COMMAND = 2 * 8 + 0,
	EREG_PNR_ARR = 2 * 8 + 1,
	EREG_FIFO_PORTS = 2 * 8 + 2,
	EREG_POINTER = 2 * 8 + 3,
	EREG_DATA_0 = 2 * 8 + 4,
	EREG_DATA_1 = 2 * 8 + 5,
	EREG_INTERRUPT = 2 * 8 + 6,
};

enum
{
	EINT_RCV = 0x01,
	EINT_TX = 0x02,
	EINT_TX_EMPTY = 0x04,
	EINT_ALLOC = 0x08,
};

struct smc91c9x_state
{
	void (*irq_handler)(int);
	uint16_t reg[64];
	uint16_t regmask[64];
	uint8_t irq_state;
	uint8_t alloc_count;
	uint8_t fifo_count;
	uint8_t rx[FIFO_DEPTH][BUFFER_SIZE];
	uint8_t tx[BUFFER_SIZE];
	int sent;
	int comp_rx;
};

smc91c9x_state smc;

struct reg_default { int index; uint16_t value; uint16_t mask; };

const reg_default defaults[] = {
	{ 0, 0x0000, 0x3d87 }, { 1, 0x0000, 0x0000 }, { 2, 0x0000, 0xc307 }, { 3, 0x0000, 0x0000 },
	{ 4, 0x1212, 0x0000 }, { 5, 0x3300, 0x00ff }, { 6, 0x0000, 0x0000 }, { 7, 0x3300, 0x0007 },
	{ 8, 0x0030, 0x17c6 }, { 9, 0x1866, 0xfffe }, { 10, 0x0000, 0xffff }, { 11, 0x0000, 0xffff },
	{ 12, 0x0000, 0xffff }, { 13, 0x0000, 0xffff }, { 14, 0x0100, 0x68e7 },
	{ 16, 0x0000, 0x00e7 }, { 17, 0x8000, 0x00ff }, { 18, 0x8080, 0x0000 }, { 19, 0x0000, 0xf7ff },
	{ 20, 0x0000, 0xffff }, { 21, 0x0000, 0xffff }, { 22, 0x0004, 0x7f00 },
	{ 24, 0x0000, 0xffff }, { 25, 0x0000, 0xffff }, { 26, 0x0000, 0xffff }, { 27, 0x0000, 0xffff },
	{ 28, 0x3030, 0x0f0f }, { 29, 0x3340, 0x0000 }, { 30, 0x331f, 0x009f },
};

void update_irq()
{
	const uint16_t r = smc.reg[EREG_INTERRUPT];
	smc.irq_state = ((r & 0xff) & (r >> 8)) ? 1 : 0;
	if (smc.irq_handler)
		smc.irq_handler(smc.irq_state);
}

bool is_broadcast(const uint8_t *packet)
{
	for (int i = 4; i < 10; i++)
		if (packet[i] != 0xff)
			return false;
	return true;
}

void transmit()
{
	const bool broadcast = is_broadcast(smc.tx);
	smc.reg[EREG_EPH_STATUS] = broadcast ? 0x0041 : 0x0001;
	smc.reg[EREG_INTERRUPT] |= EINT_TX | EINT_TX_EMPTY;
	smc.reg[EREG_FIFO_PORTS] |= 0x0080;
	smc.sent++;
	smc.tx[0] = uint8_t(smc.reg[EREG_EPH_STATUS]);
	smc.tx[1] = uint8_t(smc.reg[EREG_EPH_STATUS] >> 8);

	const uint16_t tcr = smc.reg[EREG_TCR];
	if ((tcr & 0x2002) && smc.fifo_count < FIFO_DEPTH)
	{
		uint8_t *packet = smc.rx[smc.fifo_count];
		std::memcpy(packet, smc.tx, BUFFER_SIZE);
		const uint16_t status = broadcast ? 0x4000 : 0x0000;
		packet[0] = uint8_t(status);
		packet[1] = uint8_t(status >> 8);
		const int count = (smc.tx[2] | (smc.tx[3] << 8)) & 0x7ff;
		const bool odd = smc.tx[(count > 0 ? count - 1 : 0)] & 0x20;
		const int payload = count - (odd ? 5 : 6);
		if (tcr != 0 && payload <= 63)
		{
			// pad short frames with zeros to a byte count of 70
			int start = count - 1;
			if (start < 4)
				start = 4;
			std::memset(&packet[start], 0, size_t(70 - start));
			packet[2] = 70;
			packet[3] = 0;
			packet[69] = 0;
		}
		smc.fifo_count++;
		smc.reg[EREG_INTERRUPT] |= EINT_RCV;
		smc.reg[EREG_FIFO_PORTS] &= 0x7fff;
	}
	update_irq();
}

void mmu_command(uint16_t data)
{
	switch ((data >> 5) & 7)
	{
	case 1:
		smc.reg[EREG_INTERRUPT] |= EINT_ALLOC;
		smc.reg[EREG_PNR_ARR] = uint16_t((smc.reg[EREG_PNR_ARR] & 0x00ff) | (smc.alloc_count << 8));
		smc.alloc_count++;
		update_irq();
		break;
	case 4:
		smc.reg[EREG_INTERRUPT] &= uint16_t(~EINT_RCV);
		if (smc.fifo_count > 0)
			smc.fifo_count--;
		if (smc.fifo_count > 0)
		{
			std::memmove(smc.rx[0], smc.rx[1], size_t(smc.fifo_count) * BUFFER_SIZE);
			smc.reg[EREG_INTERRUPT] |= EINT_RCV;
			smc.reg[EREG_FIFO_PORTS] &= 0x7fff;
		}
		else
			smc.reg[EREG_FIFO_PORTS] |= 0x8000;
		update_irq();
		smc.comp_rx++;
		break;
	case 6:
		transmit();
		break;
	default:
		break;
	}
	smc.reg[EREG_MMU_COMMAND] &= 0xfffe;
}

// The buffer and address the pointer selects.
uint8_t *window_buffer()
{
	return (smc.reg[EREG_POINTER] & 0x8000) ? smc.rx[0] : smc.tx;
}

void advance_pointer(int bytes)
{
	uint16_t &ptr = smc.reg[EREG_POINTER];
	if (ptr & 0x4000)
		ptr = uint16_t((ptr & ~0x7ff) | ((ptr + bytes) & 0x7ff));
}

int bank_index(offs_t offset)
{
	offset &= 7;
	return offset == 7 ? 7 : int((smc.reg[EREG_BANK] & 7) * 8 + offset);
}

} // namespace

void smc91c9x_init(const smc91c9x_config *config)
{
	smc.irq_handler = config ? config->interrupt : nullptr;
}

void smc91c9x_reset()
{
	void (*handler)(int) = smc.irq_handler;
	std::memset(&smc, 0, sizeof(smc));
	smc.irq_handler = handler;
	for (const reg_default &d : defaults)
	{
		smc.reg[d.index] = d.value;
		smc.regmask[d.index] = d.mask;
	}
	smc.irq_state = 0;
	if (smc.irq_handler)
		smc.irq_handler(0);
}

READ16_HANDLER(smc91c9x_r)
{
	const int index = bank_index(offset);
	uint16_t result = smc.reg[index];
	switch (index)
	{
	case EREG_PNR_ARR:
		if ((mem_mask & 0xff00) != 0xff00)
		{
			smc.reg[EREG_INTERRUPT] &= uint16_t(~EINT_ALLOC);
			update_irq();
		}
		break;
	case EREG_DATA_0:
	case EREG_DATA_1:
	{
		const uint8_t *buffer = window_buffer();
		const int addr = smc.reg[EREG_POINTER] & 0x7ff;
		result = buffer[addr];
		if ((mem_mask & 0xff00) != 0xff00)
		{
			result |= uint16_t(buffer[(addr + 1) & 0x7ff] << 8);
			advance_pointer(2);
		}
		else
			advance_pointer(1);
		break;
	}
	default:
		break;
	}
	return result;
}

WRITE16_HANDLER(smc91c9x_w)
{
	const int index = bank_index(offset);
	const uint16_t writable = smc.regmask[index] & uint16_t(~mem_mask);
	smc.reg[index] = uint16_t((smc.reg[index] & ~writable) | (data & writable));
	switch (index)
	{
	case EREG_MMU_COMMAND:
		mmu_command(data);
		break;
	case EREG_DATA_0:
	case EREG_DATA_1:
	{
		uint8_t *buffer = window_buffer();
		const int addr = smc.reg[EREG_POINTER] & 0x7ff;
		buffer[addr] = uint8_t(data);
		if ((mem_mask & 0xff00) != 0xff00)
		{
			// the high byte goes to the next address, wrapping inside the buffer
			buffer[(addr + 1) & 0x7ff] = uint8_t(data >> 8);
			advance_pointer(2);
		}
		else
			advance_pointer(1);
		break;
	}
	case EREG_INTERRUPT:
		smc.reg[EREG_INTERRUPT] &= uint16_t(~(data & 0x56));
		update_irq();
		break;
	default:
		break;
	}
}
