// Support chips on emulated time: the TMP68301's timers and external interrupts through
// a 68000 at CPU 0, the uPD4701 trackball counter, the MB3773 watchdog and the MB87078
// volume control.
#include <utility>
#include <vector>

#include "chiptest.h"
#include "cpu/m68000/m68kcpu.h"
#include "cpuintrf.h"
#include "machine/mb3773.h"
#include "machine/mb87078.h"
#include "machine/tmp68301.h"
#include "machine/upd4701.h"
#include "widemachine.h"

namespace {

/*--------------------------------------------------------------------------
    TMP68301
--------------------------------------------------------------------------*/

constexpr uint16_t NOP = 0x4e71, RTE = 0x4e73, BRA_SELF = 0x60fe;
constexpr uint16_t ADDQ_L_1_D7 = 0x5287, ADDQ_L_1_D6 = 0x5286;
constexpr int CLOCK = 4000000;      // the test machine's CPU clock

class TMP68301 : public ::testing::Test
{
protected:
	void SetUp() override
	{
		m.start();
		m.poke32(0, 0x8000);
		m.poke32(4, 0x1000);
		// vector 0x24 (timer 0 with base 0x20) counts in D7, 0x21 (external 1) in D6
		m.poke32(0x24 * 4, 0x3000);
		m.load_words(0x3000, { ADDQ_L_1_D7, RTE });
		m.poke32(0x21 * 4, 0x3100);
		m.load_words(0x3100, { ADDQ_L_1_D6, RTE });
		m.load_words(0x1000, { NOP, BRA_SELF });
		m.reset_cpu(0);
		m.set_reg(M68K_SR, 0x2000);         // every level taken
		tmp68301_regs = regs;
		tmp68301_init();
		write(0x9a, 0x20);                  // vector base
		write(0x8e, 4);                     // timer 0 at level 4
		write(0x82, 5);                     // external 1 at level 5
	}
	void TearDown() override { tmp68301_regs = nullptr; }

	void write(uint32_t byte_offset, uint16_t data) { tmp68301_regs_w(byte_offset / 2, data, 0); }
	void run_to_cycle(int64_t cycles) { m.test_machine::run_until(from_attos(cycle_attos(CLOCK, cycles))); }
	uint32_t d(int n) { return uint32_t(m.reg(M68K_D0 + n)); }

	wide_machine m{ CPU_M68000 };
	uint16_t regs[TMP68301_REGS_WORDS] = {};
};

TEST_F(TMP68301, RepeatingTimerInterruptsEveryThousandClocks)
{
	write(0x204, 1000);
	write(0x200, 0x0094);                   // repeat, maximum 1, interrupt on, internal clock
	for (int k = 0; k < 5; k++)
	{
		run_to_cycle(1000 * k + 900);
		EXPECT_EQ(d(7), uint32_t(k)) << "before the interrupt of cycle " << 1000 * (k + 1);
	}
	EXPECT_EQ(tmp68301_irq_callback(4), 0x24);

	// a prescaler exponent of 2 gives 4000 clocks; a masked timer runs without interrupts
	write(0x200, 0x0894);
	const uint32_t before = d(7);
	run_to_cycle(5000 + 3500);             // re-armed at cycle 4900: due at 8900
	EXPECT_EQ(d(7), before);
	run_to_cycle(5000 + 4900);
	EXPECT_EQ(d(7), before + 1);
	write(0x94, 0x0100);
	run_to_cycle(5000 + 20000);
	EXPECT_EQ(d(7), before + 1);
}

TEST_F(TMP68301, ZeroDurationIsLogged)
{
	for (uint16_t control : { uint16_t(0x0014), uint16_t(0x4094) })   // maximum 0; external clock
	{
		m.test_machine::log.clear();
		write(0x204, control == 0x0014 ? 0 : 1000);
		write(0x200, control);
		EXPECT_NE(m.test_machine::log.find("TMP68301 error, timer 0 duration is 0\n"), std::string::npos) << std::hex << control;
	}
	m.test_machine::log.clear();
	write(0x200, 0x0016);                   // stopped: nothing to report
	EXPECT_EQ(m.test_machine::log.find("duration is 0"), std::string::npos);
}

TEST_F(TMP68301, MaskedExternalInterruptWaitsForALaterUpdate)
{
	write(0x94, 0x0002);
	tmp68301_external_interrupt_1();
	run_to_cycle(2000);
	EXPECT_EQ(d(6), 0u) << "masked: still pending";
	write(0x94, 0x0000);
	tmp68301_external_interrupt_0();        // an update delivers the pending one
	run_to_cycle(4000);
	EXPECT_EQ(d(6), 1u);
	EXPECT_EQ(tmp68301_irq_callback(5), 0x21);
}

/*--------------------------------------------------------------------------
    uPD4701
--------------------------------------------------------------------------*/

class UPD4701 : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		uPD4701_init(0);
	}
	int read(int xy, int ul)
	{
		uPD4701_xy_w(0, xy);
		uPD4701_ul_w(0, ul);
		return uPD4701_d_r(0);
	}
	void latch()
	{
		uPD4701_cs_w(0, 1);
		uPD4701_cs_w(0, 0);
	}
};

TEST_F(UPD4701, LatchesTwelveBitCountsAndSwitches)
{
	EXPECT_EQ(uPD4701_d_r(0), 0xff) << "not selected";
	EXPECT_EQ(uPD4701_cf_r(0), 1);
	uPD4701_x_add(0, 5000);
	uPD4701_y_add(0, -3);
	EXPECT_EQ(uPD4701_cf_r(0), 0) << "a count changed while deselected";
	uPD4701_switches_set(0, 5);             // switch 1 pressed
	EXPECT_EQ(uPD4701_sf_r(0), 0);
	latch();
	EXPECT_EQ(uPD4701_cf_r(0), 1);
	EXPECT_EQ(read(0, 0), 0x88);
	EXPECT_EQ(read(0, 1), 0xa3) << "5000 & 0xfff = 0x388; switches 0xa in bits 7-4";
	EXPECT_EQ(read(1, 0), 0xfd);
	EXPECT_EQ(read(1, 1), 0xaf);
	uPD4701_switches_set(0, 7);
	EXPECT_EQ(uPD4701_sf_r(0), 1);
	uPD4701_cs_w(0, 0);                     // no change: no new latch
	EXPECT_EQ(read(0, 1), 0xa3);
}

TEST_F(UPD4701, ResetHoldsTheAxisAndRestartsTheCount)
{
	uPD4701_switches_set(0, 7);             // none pressed
	uPD4701_x_add(0, 100);
	uPD4701_resetx_w(0, 1);
	uPD4701_x_add(0, 50);                   // frozen
	uPD4701_resetx_w(0, 0);
	uPD4701_x_add(0, 7);
	latch();
	EXPECT_EQ(read(0, 0), 7);
	EXPECT_EQ(read(0, 1), 0);
}

TEST_F(UPD4701, OtherChipNumbersOnlyLog)
{
	uPD4701_xy_w(1, 1);
	uPD4701_init(2);
	EXPECT_EQ(uPD4701_d_r(1), 0);
	EXPECT_EQ(log_count("uPD4701_xy_w( 1 ) invalid chip\n"), 1u);
	EXPECT_EQ(log_count("uPD4701_init( 2 ) invalid chip\n"), 1u);
	EXPECT_EQ(log_count("uPD4701_d_r( 1 ) invalid chip\n"), 1u);
}

/*--------------------------------------------------------------------------
    MB3773
--------------------------------------------------------------------------*/

class MB3773 : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		mb3773_init();
	}
	int64_t seconds(double s) const { return int64_t(s * 1e18); }
};

TEST_F(MB3773, ResetsFiveSecondsAfterTheLastFallingEdge)
{
	const int resets = tm.soft_resets();
	advance_to(seconds(3));
	mb3773_set_ck(1);
	advance_to(seconds(4));
	mb3773_set_ck(0);                       // falling edge at 4 s: due at 9 s
	advance_to(seconds(6));
	mb3773_set_ck(1);                       // rising edges do not re-arm
	mb3773_set_ck(1);
	advance_to(seconds(8.999));
	EXPECT_EQ(tm.soft_resets(), resets);
	advance_to(seconds(9.001));
	EXPECT_EQ(tm.soft_resets(), resets + 1);
}

/*--------------------------------------------------------------------------
    MB87078
--------------------------------------------------------------------------*/

std::vector<std::pair<int, int>> gains;
void gain_changed(int channel, int percent) { gains.push_back({ channel, percent }); }
const MB87078interface volume_intf = { gain_changed };

TEST_F(ChipTest, MB87078GainsFromDataAndControl)
{
	gains.clear();
	mb87078_init(0, &volume_intf);
	EXPECT_TRUE(gains.empty()) << "reset leaves every channel at 0 dB";
	for (int ch = 0; ch < 4; ch++)
		EXPECT_FLOAT_EQ(mb87078_gain_decibel_r(0, ch), 0.0f);

	struct step { int data, dsel; int channel; float db; int percent; };
	const step steps[] = {
		{ 0x06, 1, 2, 0.0f, 100 },          // select channel 2, enabled: no change
		{ 0x00, 0, 2, -31.5f, 2 },
		{ 0x3e, 0, 2, -0.5f, 94 },
		{ 0x16, 1, 2, -32.0f, 2 },          // force -32 dB
		{ 0x0e, 1, 2, 0.0f, 100 },          // force 0 dB
		{ 0x02, 1, 2, -256.0f, 0 },         // not enabled: mute
	};
	for (const step &s : steps)
	{
		mb87078_data_w(0, s.data, s.dsel);
		EXPECT_FLOAT_EQ(mb87078_gain_decibel_r(0, s.channel), s.db) << s.data;
		EXPECT_EQ(mb87078_gain_percent_r(0, s.channel), s.percent) << s.data;
	}
	const std::vector<std::pair<int, int>> expect = { { 2, 2 }, { 2, 94 }, { 2, 2 }, { 2, 100 }, { 2, 0 } };
	EXPECT_EQ(gains, expect);

	// held in reset: writes are ignored; the reset enables every channel at 0 dB again
	mb87078_reset_comp_w(0, 0);
	EXPECT_EQ(gains.back(), std::make_pair(2, 100));
	mb87078_data_w(0, 0x05, 1);
	mb87078_data_w(0, 0x00, 0);
	EXPECT_EQ(mb87078_gain_percent_r(0, 1), 100);
	mb87078_init(4, &volume_intf);          // beyond the four chips: ignored
}

} // namespace
