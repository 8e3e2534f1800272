// PC/AT chipset glue.
//
// The slave interrupt controller cascades into line 2 of the master, the master drives
// CPU 0's line 0, timer counter 0 drives master line 0, and DMA controller 0 reaches
// CPU 0's program space through the page registers. A second DMA controller (AT) is
// created without an interface: its transfers are skipped.
#include "pcshare.h"

#include "cpuint.h"
#include "cpuintrf.h"
#include "machine/buslanes.h"
#include "machine/dma8237.h"
#include "machine/pckeyb.h"
#include "machine/pic8259.h"
#include "machine/pit8253.h"

namespace {

uint8_t dma_offset[8];
uint8_t at_pages[16];
uint32_t dma_offset_mask;

const pit8253_config pc_pit_config[2] = {
	{ 0, { { 1193180, pc_timer0_w, nullptr }, { 1193180, nullptr, nullptr }, { 1193180, nullptr, nullptr } } },
	{ PIT8254, { { 1193180, pc_timer0_w, nullptr }, { 1193180, nullptr, nullptr }, { 1193180, nullptr, nullptr } } },
};

int dma_read(int channel, uint16_t offset) { return pc_dma_read_byte(channel, offset); }
void dma_write(int channel, uint16_t offset, uint8_t data) { pc_dma_write_byte(channel, offset, data); }

const dma8237_interface pc_dma = {
	0, 1e-6, dma_read, dma_write,
	{ nullptr, nullptr, nullptr, nullptr },
	{ nullptr, nullptr, nullptr, nullptr },
	nullptr,
};

offs_t bus_address(int channel, offs_t offset)
{
	return ((uint32_t(dma_offset[channel & 7]) << 16) & dma_offset_mask) + offset;
}

// The page-register entry an AT register offset selects, or -1.
int at_channel(offs_t offset)
{
	const int group = (offset & 8) ? 4 : 0;
	switch (offset & 7)
	{
	case 1: return group + 2;
	case 2: return group + 3;
	case 3: return group + 1;
	case 7: return group + 0;
	default: return -1;
	}
}

} // namespace

void init_pc_common(uint32_t flags)
{
	if (flags & PCCOMMON_TIMER_8254)
		pit8253_init(1, &pc_pit_config[1]);
	else if (flags & PCCOMMON_TIMER_8253)
		pit8253_init(1, &pc_pit_config[0]);

	pc_keyboard_init((flags & PCCOMMON_KEYBOARD_AT) ? 1 : 0);
	pc_keyboard_set_scan_set(1);

	pic8259_init(2, pc_pic_set_irq_line);

	if (flags & PCCOMMON_DMA8237_AT)
	{
		dma8237_init(2);
		dma_offset_mask = 0xff0000;
	}
	else
	{
		dma8237_init(1);
		dma_offset_mask = 0x0f0000;
	}
	dma8237_config(0, &pc_dma);

	pc_keyb_timer_init();
}

void pc_pic_set_irq_line(int which, int state)
{
	if (which == 0)
		cpu_set_input_line(0, 0, state ? LINE_HOLD : LINE_CLEAR);
	else if (which == 1)
		pic8259_set_irq_line(0, 2, state);
}

void pc_timer0_w(int state)
{
	pic8259_set_irq_line(0, 0, state);
}

uint8_t pc_dma_read_byte(int channel, offs_t offset)
{
	cpuintrf_push_context(0);
	const uint8_t data = active_address_space[ADDRESS_SPACE_PROGRAM].accessors->read_byte(bus_address(channel, offset));
	cpuintrf_pop_context();
	return data;
}

void pc_dma_write_byte(int channel, offs_t offset, uint8_t data)
{
	cpuintrf_push_context(0);
	active_address_space[ADDRESS_SPACE_PROGRAM].accessors->write_byte(bus_address(channel, offset), data);
	cpuintrf_pop_context();
}

READ8_HANDLER(pc_page_r) { (void)offset; return 0xff; }

WRITE8_HANDLER(pc_page_w)
{
	switch (offset & 3)
	{
	case 1: dma_offset[2] = data; break;
	case 2: dma_offset[3] = data; break;
	case 3: dma_offset[0] = dma_offset[1] = data; break;
	default: break;
	}
}

READ16_HANDLER(pc_page16_r) { return lanes_read<uint16_t, false>(offset, mem_mask, pc_page_r); }
WRITE16_HANDLER(pc_page16_w) { lanes_write<uint16_t, false>(offset, data, mem_mask, pc_page_w); }

READ8_HANDLER(at_page8_r)
{
	const int channel = at_channel(offset);
	return channel >= 0 ? dma_offset[channel] : at_pages[offset & 15];
}

WRITE8_HANDLER(at_page8_w)
{
	at_pages[offset & 15] = data;
	const int channel = at_channel(offset);
	if (channel >= 0)
		dma_offset[channel] = data;
}

READ32_HANDLER(at_page32_r) { return lanes_read<uint32_t, false>(offset, mem_mask, at_page8_r); }
WRITE32_HANDLER(at_page32_w) { lanes_write<uint32_t, false>(offset, data, mem_mask, at_page8_w); }
