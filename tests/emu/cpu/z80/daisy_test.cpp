// The interrupt daisy chain: its four walks over devices in priority order, and a Z80
// served by a chain (acknowledge, RETI, priority, the IRQ summary, refused entries).
#include "z80test.h"

namespace {

// Made-up devices: a state per device and a record of every call.
struct fake_device
{
	int state;
	int vector;
	int acks;
	int retis;
	int resets;
};

fake_device devices[4];
std::string calls;
bool devices_signal;    // a CPU runs: the devices write its IRQ line on every change

// Like a real device, tell the CPU that the state changed.
void dev_signal()
{
	if (devices_signal)
		cpunum_set_info_int(0, CPUINFO_INT_INPUT_STATE + 0, 0);
}

int dev_state(int n) { return devices[n].state; }
int dev_ack(int n)
{
	calls += "ack" + std::to_string(n) + " ";
	devices[n].acks++;
	// requesting becomes under service
	devices[n].state = (devices[n].state & ~Z80_DAISY_INT) | Z80_DAISY_IEO;
	dev_signal();
	return devices[n].vector;
}
void dev_reti(int n)
{
	calls += "reti" + std::to_string(n) + " ";
	devices[n].retis++;
	devices[n].state &= ~Z80_DAISY_IEO;
	dev_signal();
}
void dev_reset(int n)
{
	calls += "reset" + std::to_string(n) + " ";
	devices[n].resets++;
}

const z80_daisy_entry chain3[] =
{
	{ dev_reset, dev_state, dev_ack, dev_reti, 0 },
	{ nullptr, dev_state, dev_ack, dev_reti, 1 },
	{ dev_reset, dev_state, dev_ack, dev_reti, 2 },
	{ nullptr, nullptr, nullptr, nullptr, -1 }
};

const z80_daisy_entry empty_chain[] = { { nullptr, nullptr, nullptr, nullptr, -1 } };

class Z80Daisy : public Z80Test
{
protected:
	void SetUp() override
	{
		Z80Test::SetUp();
		for (int n = 0; n < 4; n++)
			devices[n] = fake_device{ 0, 0x10 + 2 * n, 0, 0, 0 };
		calls.clear();
		devices_signal = false;
	}

	void TearDown() override
	{
		devices_signal = false;
		Z80Test::TearDown();
	}
};

struct walk_case
{
	const char *name;
	int states[3];
	int irq;           // z80daisy_update_irq_state
	int ack;           // device acknowledged, -1 none
	int reti;          // device told of RETI, -1 none
};

const walk_case walk_cases[] =
{
	{ "none", { 0, 0, 0 }, 0, -1, -1 },
	{ "both_request_first_wins", { 1, 1, 0 }, 1, 0, -1 },
	{ "lower_requests", { 0, 0, 1 }, 1, 2, -1 },
	{ "service_blocks_lower", { 2, 1, 0 }, 0, 1, 0 },
	{ "service_below_does_not_block", { 1, 2, 0 }, 1, 0, 1 },
	{ "both_bits_counts_as_request", { 3, 0, 0 }, 1, 0, 0 },
	{ "two_under_service_reti_first", { 0, 2, 2 }, 0, -1, 1 },
	{ "other_bits_ignored", { 0xfc, 0x04, 0 }, 0, -1, -1 },
};

TEST_F(Z80Daisy, WalksFollowPriority)
{
	for (const walk_case &c : walk_cases)
	{
		SCOPED_TRACE(c.name);
		for (int n = 0; n < 3; n++)
			devices[n] = fake_device{ c.states[n], 0x10 + 2 * n, 0, 0, 0 };
		EXPECT_EQ(z80daisy_update_irq_state(chain3), c.irq);

		calls.clear();
		EXPECT_EQ(z80daisy_call_ack_device(chain3), c.ack >= 0 ? 0x10 + 2 * c.ack : 0);
		EXPECT_EQ(calls, c.ack >= 0 ? "ack" + std::to_string(c.ack) + " " : "");

		for (int n = 0; n < 3; n++)
			devices[n].state = c.states[n];
		calls.clear();
		z80daisy_call_reti_device(chain3);
		EXPECT_EQ(calls, c.reti >= 0 ? "reti" + std::to_string(c.reti) + " " : "");
	}
}

TEST_F(Z80Daisy, ResetSkipsNullEntriesInOrder)
{
	z80daisy_reset(chain3);
	EXPECT_EQ(calls, "reset0 reset2 ");
}

TEST_F(Z80Daisy, EmptyChainAndFailedWalksLog)
{
	machine();   // a machine, so that the log has a listener
	z80daisy_reset(empty_chain);
	EXPECT_EQ(z80daisy_update_irq_state(empty_chain), 0);
	EXPECT_EQ(z80daisy_call_ack_device(empty_chain), 0);
	z80daisy_call_reti_device(empty_chain);
	EXPECT_NE(m->log.find("z80daisy_call_ack_device: failed to find an device to ack!\n"), std::string::npos) << m->log;
	EXPECT_NE(m->log.find("z80daisy_call_reti_device: failed to find an device to reti!\n"), std::string::npos) << m->log;
}

TEST_F(Z80Daisy, IncompleteEntryIsRefusedAtStart)
{
	static const z80_daisy_entry broken[] =
	{
		{ nullptr, dev_state, dev_ack, dev_reti, 0 },
		{ nullptr, dev_state, nullptr, dev_reti, 1 },
		{ nullptr, nullptr, nullptr, nullptr, -1 }
	};
	EXPECT_EQ(z80daisy_find_incomplete(chain3), -1);
	EXPECT_EQ(z80daisy_find_incomplete(broken), 1);

	m = new flat_machine(CPU_Z80, 1, broken);
	bool fatal = false;
	try
	{
		m->start();
	}
	catch (...)
	{
		fatal = true;
	}
	EXPECT_TRUE(fatal);
	EXPECT_NE(m->errors.find("daisy chain entry 1"), std::string::npos) << m->errors;
}

// A Z80 with the chain as its core configuration.
class Z80DaisyCpu : public Z80Daisy
{
protected:
	void SetUp() override
	{
		Z80Daisy::SetUp();
		machine(1, chain3);
		clear_registers();
		m->set_reg(Z80_SP, 0x2000);
		calls.clear();
		devices_signal = true;
	}

	// A device's state changed: it writes the IRQ line, and the core asks the chain.
	void device_changed(int value = 0)
	{
		cpunum_set_info_int(0, CPUINFO_INT_INPUT_STATE + 0, value);
	}

	uint16_t stacked()
	{
		const uint16_t sp = uint16_t(m->reg(Z80_SP));
		return m->ram()[sp] | (m->ram()[uint16_t(sp + 1)] << 8);
	}
};

TEST_F(Z80DaisyCpu, ResetResetsTheChain)
{
	m->reset_cpu();
	EXPECT_EQ(calls, "reset0 reset2 ");
}

TEST_F(Z80DaisyCpu, LineFollowsTheChainNotTheWrittenValue)
{
	devices[1].state = Z80_DAISY_INT;
	device_changed(0);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + 0), 1);
	devices[1].state = 0;
	device_changed(1);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + 0), 0);
}

// Mode 2 with the chain: the highest requester is served, a device under service
// holds off lower ones until its RETI, a higher one still gets through.
TEST_F(Z80DaisyCpu, PriorityAndRetiInMode2)
{
	load_program(R"(
	org 0x1000
	jr start
	ds 14
	dw isr0		; 0x1010: device 0
	dw isr1		; 0x1012: device 1
	dw isr2		; 0x1014: device 2
start:	ld sp, 0x2000
	ld a, 0x10
	ld i, a
	im 2
	ei
loop:	jr loop
isr0:	ld a, 0x30
	ld (0x3000), a
	ei
	reti
isr1:	ld a, 0x31
	ld (0x3001), a
	ei
	reti
isr2:	ld a, 0x32
	ld (0x3002), a
	halt
)", 0x1000);
	m->set_pc(0x1000);
	m->run_cycles(100);
	ASSERT_EQ(m->reg(Z80_IM), 2);

	// device 2 requests: served, then sits in its routine (HALT) under service
	devices[2].state = Z80_DAISY_INT;
	device_changed();
	m->run_cycles(100);
	EXPECT_EQ(m->ram()[0x3002], 0x32);
	EXPECT_EQ(calls, "ack2 ");
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + 0), 0);

	// device 1 is higher: it gets through while interrupts are enabled again
	m->set_reg(Z80_IFF1, 1);
	devices[1].state = Z80_DAISY_INT;
	device_changed();
	m->run_cycles(100);
	EXPECT_EQ(m->ram()[0x3001], 0x31);
	EXPECT_EQ(calls, "ack2 ack1 reti1 ") << "the RETI goes to the device under service with the highest priority";
	EXPECT_EQ(devices[2].state, Z80_DAISY_IEO);
}

TEST_F(Z80DaisyCpu, RetiGoesToTheChainRetnDoesNot)
{
	const uint8_t code[] = { 0xed, 0x45, 0xed, 0x4d };  // RETN; RETI
	m->load(0x1000, code, sizeof(code));
	m->ram()[0x2000] = 0x02;
	m->ram()[0x2001] = 0x10;
	devices[0].state = Z80_DAISY_IEO;
	devices[2].state = Z80_DAISY_IEO;
	m->set_pc(0x1000);
	m->run_cycles(1);
	EXPECT_EQ(calls, "");
	m->set_reg(Z80_SP, 0x2000);
	m->run_cycles(1);
	EXPECT_EQ(calls, "reti0 ");
}

TEST_F(Z80DaisyCpu, AcknowledgeWithNobodyRequestingUsesVectorZero)
{
	// the line was left asserted by a device that no longer requests
	devices[0].state = Z80_DAISY_INT;
	device_changed();
	devices[0].state = 0;
	m->set_reg(Z80_IFF1, 1);
	m->set_pc(0x1000);

	m->set_reg(Z80_IM, 0);
	m->run_cycles(1);
	EXPECT_EQ(m->get_info(CPUINFO_INT_PREVIOUSPC), 0x0000) << "mode 0: RST 0";
	EXPECT_NE(m->log.find("failed to find an device to ack"), std::string::npos);

	m->ram()[0x4200] = 0x00;
	m->ram()[0x4201] = 0x50;
	m->set_reg(Z80_I, 0x42);
	m->set_reg(Z80_IM, 2);
	m->set_reg(Z80_IFF1, 1);
	m->run_cycles(1);
	EXPECT_EQ(m->get_info(CPUINFO_INT_PREVIOUSPC), 0x5000) << "mode 2: the entry at I * 256";
}

TEST_F(Z80DaisyCpu, AcknowledgeSeesInterruptsDisabled)
{
	static int iff1_at_ack = -1;
	static uint16_t sp_at_ack;
	static const z80_daisy_entry probe[] =
	{
		{ nullptr, [](int) { return Z80_DAISY_INT; },
		  [](int) { iff1_at_ack = int(activecpu_get_info_int(CPUINFO_INT_REGISTER + Z80_IFF1)); sp_at_ack = uint16_t(activecpu_get_info_int(CPUINFO_INT_SP)); return 0xff; },
		  [](int) {}, 0 },
		{ nullptr, nullptr, nullptr, nullptr, -1 }
	};
	m->stop();
	delete m;
	m = nullptr;
	machine(1, probe);
	clear_registers();
	m->set_reg(Z80_SP, 0x2000);
	m->set_reg(Z80_IM, 1);
	m->set_reg(Z80_IFF1, 1);
	device_changed();
	m->run_cycles(1);
	EXPECT_EQ(iff1_at_ack, 0);
	EXPECT_EQ(sp_at_ack, 0x2000) << "acknowledged before the push";
}

} // namespace
