// PC chipset glue: the 8254 chosen with flags 0x0C, timer counter 0 interrupting CPU 0
// through the cascaded interrupt controllers at the programmed rate, the slave on line 2,
// XT and AT page registers forming DMA bus addresses in CPU 0's space, and the second
// controller created without an interface.
#include <gtest/gtest.h>

#include "cpuexec.h"
#include "cpuint.h"
#include "flatmachine.h"
#include "machine/dma8237.h"
#include "machine/pic8259.h"
#include "machine/pit8253.h"
#include "machine/pcshare.h"

namespace {

int acks;
int last_vector;

int irq_ack(int irqline)
{
	(void)irqline;
	acks++;
	last_vector = pic8259_acknowledge(0);
	pic8259_w(0, 0, 0x20); // EOI at once, so the next tick is taken
	return last_vector;
}

class PCShare : public ::testing::Test
{
protected:
	void start(uint32_t flags)
	{
		acks = 0;
		last_vector = -1;
		m.start();
		init_pc_common(flags);
		cpu_set_irq_callback(0, irq_ack);
		// master: edge, cascade, ICW4, base 0x08; slave: base 0x70
		pic8259_w(0, 0, 0x11); pic8259_w(0, 1, 0x08); pic8259_w(0, 1, 0x04); pic8259_w(0, 1, 0x01);
		pic8259_w(1, 0, 0x11); pic8259_w(1, 1, 0x70); pic8259_w(1, 1, 0x02); pic8259_w(1, 1, 0x01);
		pic8259_w(0, 1, 0x00);
		pic8259_w(1, 1, 0x00);
	}
	void run_ms(int ms)
	{
		m.test_machine::run_until(attotime_add(timer_get_time(), attotime{ 0, ms * TEST_ATTOS_PER_MS }));
	}
	flat_machine m{ CPU_Z80 };
};

TEST_F(PCShare, TimerInterruptsCpuZeroAtTheProgrammedRate)
{
	start(0x0c);
	// Z80: IM 1... the vector is what counts; enable interrupts and spin
	const uint8_t program[] = { 0xf3, 0xed, 0x56, 0xfb, 0x18, 0xfe }; // DI; IM 1; EI; JR $
	m.load(0, program, sizeof(program));
	const uint8_t handler[] = { 0xfb, 0xc9 }; // EI; RET
	m.load(0x38, handler, sizeof(handler));
	// counter 0, mode 2, 1193 clocks: about 1000 Hz
	pit8253_w(0, 3, 0x34);
	pit8253_w(0, 0, 1193 & 0xff);
	pit8253_w(0, 0, 1193 >> 8);
	run_ms(100);
	EXPECT_NEAR(acks, 100, 2);
	EXPECT_EQ(last_vector, 0x08);
	// the 8254 answers read-back (the 8253 would not): status of counter 0
	pit8253_w(0, 3, 0xe2);
	EXPECT_EQ(pit8253_r(0, 0) & 0x3f, 0x34);
	// a slave request reaches the CPU through master line 2
	pit8253_w(0, 3, 0x30);
	pic8259_set_irq_line(1, 3, 1);
	run_ms(1);
	EXPECT_EQ(pic8259_acknowledge(1), 0x73);
}

// The Z180 has a 20-bit program space, so page bits above the 16-bit offset show.
class PCSharePages : public ::testing::Test
{
protected:
	void start(uint32_t flags)
	{
		m.extend_ram(0x100000);
		m.start();
		init_pc_common(flags);
	}
	flat_machine m{ CPU_Z180 };
};

TEST_F(PCSharePages, XtPagesKeepFourBits)
{
	start(0x04);
	m.poke8(0x0f1234, 0x5a);
	pc_page_w(3, 0x1f); // channels 0 and 1
	EXPECT_EQ(pc_dma_read_byte(1, 0x1234), 0x5a);
	pc_page_w(1, 0x02); // channel 2
	pc_dma_write_byte(2, 0x0010, 0x77);
	EXPECT_EQ(m.peek8(0x020010), 0x77);
	EXPECT_EQ(pc_page_r(1), 0xff);
	EXPECT_EQ(pc_page16_r(0, 0xff00), 0x00ff);
	// the 8253 of flags 0x04 ignores read-back
	pit8253_w(0, 3, 0x34);
	pit8253_w(0, 0, 0x10);
	pit8253_w(0, 0, 0x00);
	pit8253_w(0, 3, 0xe2);
	EXPECT_EQ(pit8253_r(0, 0), 0x10);
}

TEST_F(PCSharePages, AtPagesAndTheSecondController)
{
	start(0x0a);
	at_page8_w(0x0b, 0x12); // channel 5
	EXPECT_EQ(at_page8_r(0x0b), 0x12);
	at_page8_w(0x00, 0x34); // only stored
	EXPECT_EQ(at_page8_r(0x00), 0x34);
	at_page8_w(0x01, 0x0e); // channel 2
	pc_dma_write_byte(2, 0x0010, 0x66);
	EXPECT_EQ(m.peek8(0x0e0010), 0x66);
	EXPECT_EQ(at_page32_r(0, 0xffffff00), 0x34u);
	// controller 1 has no interface: its transfer is skipped with a log line
	dma8237_w(1, 11, 0x05);
	dma8237_drq_write(1, 1, 1);
	m.test_machine::run_until(attotime{ 0, 100 * TEST_ATTOS_PER_US });
	EXPECT_NE(m.log.find("8237 #1: no callback"), std::string::npos);
	EXPECT_FALSE(cpunum_is_suspended(0, SUSPEND_HALT_LINE));
}

} // namespace
