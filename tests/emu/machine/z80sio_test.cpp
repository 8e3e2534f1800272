// Z80 SIO: reset status, the character clock (one character per 10 bits at 9,600
// baud), the receive queue and its overrun, receive interrupts with the vector from
// WR2 of channel B, transmit, the modem lines, the register pointer, and the
// deferred CTS/DCD inputs.
#include <string>
#include <vector>

#include "chiptest.h"
#include "machine/z80sio.h"
#include "soundharness.h"

namespace {

std::vector<std::string> calls;
std::vector<int64_t> tx_times;
int irq_level;
void record(const char *what, int channel, int value) { calls.push_back(std::string(what) + char('A' + channel) + "=" + std::to_string(value)); }
void irq(int state) { irq_level = state; }
void dtr(int channel, int level) { record("DTR", channel, level); }
void rts(int channel, int level) { record("RTS", channel, level); }
void brk(int channel, int level) { record("BRK", channel, level); }
void tx(int channel, uint8_t data) { record("TX", channel, data); tx_times.push_back(now_attos()); }

const z80sio_interface sio_intf = { 4000000, irq, dtr, rts, brk, tx, nullptr };

// 10 x (10^18 / 9,600), truncated per bit
constexpr int64_t CHAR_ATTOS = 1041666666666660LL;

class Z80SIO : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		calls.clear();
		tx_times.clear();
		irq_level = -1;
		z80sio_init(0, &sio_intf);
	}
	void reg_w(int channel, int reg, uint8_t data)
	{
		if (reg != 0)
			sio_reg_w(0, channel, uint8_t(reg));
		sio_reg_w(0, channel, data);
	}
};

TEST_F(Z80SIO, ResetStatusAndRegisterPointer)
{
	EXPECT_EQ(sio_reg_r(0, 0), 0x04);
	EXPECT_EQ(sio_reg_r(0, 1), 0x04);
	sio_reg_w(0, 0, 0x01);
	sio_reg_w(0, 0, 0x18);
	sio_reg_w(0, 0, 0x00);     // back to WR0: a null command
	EXPECT_EQ(log_count(":sio_reg_w(A,1) = 18\n"), 1u);
	EXPECT_EQ(log_count("sio_reg_w(A,"), 1u);
	sio_reg_w(0, 0, 0x05);     // RR5 does not exist: reads 0
	EXPECT_EQ(sio_reg_r(0, 0), 0x00);
	sio_reg_w(0, 0, 0x00);
	EXPECT_EQ(z80sio_irq_state(0), 0);
}

TEST_F(Z80SIO, ModemOutputsCalledInOrder)
{
	reg_w(0, 5, 0x8a);
	EXPECT_EQ(calls, (std::vector<std::string>{ "DTRA=1", "RTSA=1" }));
	EXPECT_EQ(z80sio_get_dtr(0, 0), 1);
	EXPECT_EQ(z80sio_get_rts(0, 0), 1);
	calls.clear();
	reg_w(0, 5, 0x18);
	EXPECT_EQ(calls, (std::vector<std::string>{ "DTRA=0", "BRKA=1", "RTSA=0" }));
}

TEST_F(Z80SIO, ReceiveInterruptAnswers4C)
{
	reg_w(1, 2, 0x40);
	reg_w(0, 1, 0x18);
	reg_w(0, 3, 0x01);
	z80sio_receive_data(0, 0, 0x5a);
	advance_to(CHAR_ATTOS - 1);
	EXPECT_EQ(z80sio_irq_state(0), 0);
	advance_to(CHAR_ATTOS);
	EXPECT_EQ(z80sio_irq_state(0), 1);
	EXPECT_EQ(irq_level, 1);
	EXPECT_EQ(sio_reg_r(1, 0) & 0x03, 0x00) << "channel B's RR0: nothing received, no pending bit";
	EXPECT_EQ(sio_reg_r(0, 1) & 0x02, 0x02) << "the pending bit shows in either channel";
	EXPECT_EQ(z80sio_irq_ack(0), 0x4c);
	EXPECT_EQ(irq_level, 0);
	EXPECT_EQ(sio_data_r(0, 0), 0x5a);
	EXPECT_EQ(sio_reg_r(0, 0) & 0x01, 0);
	z80sio_irq_reti(0);
	EXPECT_EQ(log_count("sio IRQReti 6\n"), 1u);
	EXPECT_EQ(z80sio_irq_state(0), 0);
}

TEST_F(Z80SIO, QueueKeepsFifteenAndOneCharacterPerCharacterTime)
{
	reg_w(0, 3, 0x01);
	for (int i = 0; i < 16; i++)
		z80sio_receive_data(0, 0, uint8_t(0x30 + i));
	EXPECT_EQ(log_count("z80sio_receive_data: buffer overrun\n"), 1u);
	for (int i = 1; i <= 16; i++)
		advance_to(CHAR_ATTOS * i);
	EXPECT_EQ(log_count("serial_callback(A): Receiving"), 15u);
	EXPECT_EQ(log_count("serial_callback(A): Receiving 3e\n"), 1u);
	EXPECT_EQ(sio_data_r(0, 0), 0x3e);

	// receive disabled: the character is logged and dropped
	reg_w(0, 3, 0x00);
	z80sio_receive_data(0, 0, 0x77);
	advance_to(CHAR_ATTOS * 17);
	EXPECT_EQ(log_count("  (ignored because receive is disabled)\n"), 1u);
	EXPECT_EQ(sio_data_r(0, 0), 0x3e);
}

TEST_F(Z80SIO, TransmitOneCharacterPerCharacterTime)
{
	sio_data_w(0, 1, 0x11);    // transmitter disabled: dropped
	EXPECT_EQ(sio_reg_r(0, 1) & 0x04, 0x04);
	reg_w(1, 5, 0x08);
	reg_w(1, 1, 0x02);
	reg_w(1, 2, 0x40);
	calls.clear();
	sio_data_w(0, 1, 0x22);
	EXPECT_EQ(sio_reg_r(0, 1) & 0x04, 0x00);
	advance_to(CHAR_ATTOS);
	sio_data_w(0, 1, 0x33);
	advance_to(CHAR_ATTOS * 2);
	EXPECT_EQ(calls, (std::vector<std::string>{ "TXB=34", "TXB=51" }));
	EXPECT_EQ(tx_times, (std::vector<int64_t>{ CHAR_ATTOS, CHAR_ATTOS * 2 }));
	EXPECT_EQ(sio_reg_r(0, 1) & 0x04, 0x04);
	EXPECT_EQ(z80sio_irq_ack(0), 0x40 + 0) << "B transmit";
	z80sio_irq_reti(0);
	reg_w(1, 0, 0x28);
	EXPECT_EQ(z80sio_irq_state(0), 0);
}

TEST_F(Z80SIO, CtsChangeIsDeferredAndRaisesStatus)
{
	reg_w(0, 1, 0x01);
	z80sio_set_cts(0, 0, 1);
	EXPECT_EQ(sio_reg_r(0, 0) & 0x20, 0x00) << "not before the next timer service";
	advance_by(0);
	EXPECT_EQ(sio_reg_r(0, 0) & 0x20, 0x20);
	EXPECT_EQ(log_count("sio_change_input_line(A, CTS) = 1\n"), 1u);
	EXPECT_EQ(z80sio_irq_state(0), 1);
	EXPECT_EQ(z80sio_irq_ack(0), 5 * 2);
	z80sio_irq_reti(0);
	z80sio_set_dcd(0, 0, 1);
	advance_by(0);
	EXPECT_EQ(sio_reg_r(0, 0) & 0x08, 0x08);
	reg_w(0, 0, 0x10);        // reset ext/status interrupts
	EXPECT_EQ(z80sio_irq_state(0), 0);
}

} // namespace

namespace {

TEST_F(Z80SIO, SaveStateKeepsTheQueueAndRefusesBadPositions)
{
	temp_dir dir("sio");
	reg_w(0, 3, 0x01);
	z80sio_receive_data(0, 0, 0x61);
	z80sio_receive_data(0, 0, 0x62);
	ASSERT_TRUE(save_state(dir.file("sio.sta")));
	advance_to(CHAR_ATTOS * 2);
	EXPECT_EQ(sio_data_r(0, 0), 0x62);
	ASSERT_TRUE(load_state(dir.file("sio.sta")));
	advance_to(CHAR_ATTOS);
	EXPECT_EQ(sio_data_r(0, 0), 0x61);

	// a crafted state with queue positions outside the queue
	*static_cast<uint8_t *>(saved_item_data("z80sio", 0, "sio->chan[0].receive_inptr")) = 200;
	ASSERT_TRUE(save_state(dir.file("bad.sta")));
	ASSERT_TRUE(load_state(dir.file("bad.sta")));
	EXPECT_LT(*static_cast<uint8_t *>(saved_item_data("z80sio", 0, "sio->chan[0].receive_inptr")), 16);
	for (int i = 0; i < 20; i++)
		z80sio_receive_data(0, 0, 0x70);
	advance_to(CHAR_ATTOS * 20);
}

} // namespace
