// PC/AT chipset glue: the interval timer, keyboard, two cascaded interrupt controllers
// and the DMA controllers wired to CPU 0, plus the DMA page registers.
#pragma once

#include <cstdint>

#include "memory.h"

constexpr int PCCOMMON_KEYBOARD_AT = 0x01;
constexpr int PCCOMMON_DMA8237_AT = 0x02;
constexpr int PCCOMMON_TIMER_8253 = 0x04;
constexpr int PCCOMMON_TIMER_8254 = 0x08;

void init_pc_common(uint32_t flags);

void pc_pic_set_irq_line(int which, int state);
void pc_timer0_w(int state);
uint8_t pc_dma_read_byte(int channel, offs_t offset);
void pc_dma_write_byte(int channel, offs_t offset, uint8_t data);

READ8_HANDLER(pc_page_r);
WRITE8_HANDLER(pc_page_w);
READ16_HANDLER(pc_page16_r);
WRITE16_HANDLER(pc_page16_w);
READ8_HANDLER(at_page8_r);
WRITE8_HANDLER(at_page8_w);
READ32_HANDLER(at_page32_r);
WRITE32_HANDLER(at_page32_w);
