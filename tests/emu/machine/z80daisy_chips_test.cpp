// The CTC, PIO and SIO in one daisy chain on a real Z80 running a program assembled
// at test time: mode-2 interrupts with each chip's vector, served in chain order, each
// device released by its RETI so that the next one is taken.
#include "../cpu/z80/z80test.h"
#include "machine/z80ctc.h"
#include "machine/z80pio.h"
#include "machine/z80sio.h"

namespace {

void cpu_irq(int state)
{
	cpu_set_input_line(0, 0, state);
}

const z80ctc_interface ctc_intf = { 4000000, 0, cpu_irq, nullptr, nullptr, nullptr };
const z80pio_interface pio_intf = { cpu_irq, nullptr, nullptr };
const z80sio_interface sio_intf = { 4000000, cpu_irq, nullptr, nullptr, nullptr, nullptr, nullptr };

const z80_daisy_entry chain[] =
{
	{ z80ctc_reset, z80ctc_irq_state, z80ctc_irq_ack, z80ctc_irq_reti, 0 },
	{ z80pio_reset, z80pio_irq_state, z80pio_irq_ack, z80pio_irq_reti, 0 },
	{ z80sio_reset, z80sio_irq_state, z80sio_irq_ack, z80sio_irq_reti, 0 },
	{ nullptr, nullptr, nullptr, nullptr, -1 }
};

// CTC at ports 0x00-0x03; PIO data A/B at 0x10/0x11, control A/B at 0x12/0x13; SIO
// data A/B at 0x20/0x21, control A/B at 0x22/0x23.
const char *const program = R"(
	org 0x1000
	di
	ld sp, 0x2000
	ld hl, 0x4010
	ld (0x4002), hl
	ld hl, ctc1
	ld (0x3022), hl
	ld hl, pio
	ld (0x3010), hl
	ld hl, sio
	ld (0x304c), hl
	ld a, 0x30
	ld i, a
	im 2
	ld a, 0x20		; CTC vector
	out (0x00), a
	ld a, 0x85		; channel 1: interrupt, timer, prescaler 16, constant follows
	out (0x01), a
	ld a, 250
	out (0x01), a
	ld a, 0x0f		; PIO A: output
	out (0x12), a
	ld a, 0x10		; vector
	out (0x12), a
	ld a, 0x99
	out (0x10), a
	ld a, 0x87		; interrupts on
	out (0x12), a
	ld a, 2			; SIO WR2 (channel B) = 0x40
	out (0x23), a
	ld a, 0x40
	out (0x23), a
	ld a, 1			; WR1 A: interrupt on every received character
	out (0x22), a
	ld a, 0x18
	out (0x22), a
	ld a, 3			; WR3 A: receive enable
	out (0x22), a
	ld a, 1
	out (0x22), a
	ld (0x4000), a
wait:	ld a, (0x4001)
	or a
	jr z, wait
	ei
idle:	jr idle

ctc1:	ld a, 0x22
	call log
	ld a, 0x03		; stop channel 1
	out (0x01), a
	ei
	reti
pio:	ld a, 0x10
	call log
	ei
	reti
sio:	in a, (0x20)
	ld (0x4004), a
	ld a, 0x4c
	call log
	ei
	reti
log:	ld hl, (0x4002)
	ld (hl), a
	inc hl
	ld (0x4002), hl
	ret
)";

class Z80DaisyChips : public Z80Test
{
protected:
	void SetUp() override
	{
		machine(1, chain);
		// the chips are configured as a driver's init does
		const machine_phase phase = m->priv.phase;
		m->priv.phase = MACHINE_PHASE_INIT;
		state_save_set_registration(1);
		z80ctc_init(0, &ctc_intf);
		z80pio_init(0, &pio_intf);
		z80sio_init(0, &sio_intf);
		state_save_set_registration(0);
		m->priv.phase = phase;

		m->io_write = [](uint32_t port, uint8_t data) {
			port &= 0xff;
			if (port < 0x04)
				z80ctc_w(0, port, data);
			else if (port >= 0x10 && port < 0x14)
				(port & 2) ? z80pio_c_w(0, port & 1, data) : z80pio_d_w(0, port & 1, data);
			else if (port >= 0x20 && port < 0x24)
				(port & 2) ? sio_reg_w(0, port & 1, data) : sio_data_w(0, port & 1, data);
		};
		m->io_read = [](uint32_t port) -> uint8_t {
			port &= 0xff;
			if (port < 0x04)
				return z80ctc_r(0, port);
			if (port >= 0x10 && port < 0x14)
				return (port & 2) ? z80pio_c_r(0, port & 1) : z80pio_d_r(0, port & 1);
			if (port >= 0x20 && port < 0x24)
				return (port & 2) ? sio_reg_r(0, port & 1) : sio_data_r(0, port & 1);
			return 0xff;
		};
		load_program(program, 0x1000);
		m->set_pc(0x1000);
	}

	void run_to_us(int64_t us)
	{
		m->test_machine::run_until(attotime{ 0, us * 1000000000000LL });
	}
};

TEST_F(Z80DaisyChips, ChainServesCtcPioSioInOrderReleasedByReti)
{
	run_to_us(500);
	ASSERT_EQ(m->ram()[0x4000], 1) << "set-up done";

	// all three request while interrupts are off: the CTC at 1 ms, the PIO at its
	// strobe, the SIO when the queued character arrives (1.04 ms)
	z80pio_astb_w(0, 1);
	z80sio_receive_data(0, 0, 0x5a);
	run_to_us(1100);
	EXPECT_EQ(z80ctc_irq_state(0), 1);
	EXPECT_EQ(z80pio_irq_state(0), 1);
	EXPECT_EQ(z80sio_irq_state(0), 1);
	EXPECT_EQ(m->ram()[0x4010], 0);

	m->ram()[0x4001] = 1;
	run_to_us(1400);
	EXPECT_EQ(m->ram()[0x4010], 0x22) << "CTC channel 1: vector + 2 x channel";
	EXPECT_EQ(m->ram()[0x4011], 0x10) << "PIO port A";
	EXPECT_EQ(m->ram()[0x4012], 0x4c) << "SIO channel A receive";
	EXPECT_EQ(m->ram()[0x4013], 0x00);
	EXPECT_EQ(m->ram()[0x4004], 0x5a);
	EXPECT_EQ(z80ctc_irq_state(0), 0);
	EXPECT_EQ(z80pio_irq_state(0), 0);
	EXPECT_EQ(z80sio_irq_state(0), 0);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + 0), 0);
}

} // namespace
