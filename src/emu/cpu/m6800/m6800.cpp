// Motorola 6800 family core: the live record, interrupt entry and priorities, the
// input lines, reset, the 6801-class on-chip ports, free-running counter and serial
// interface, every instruction, the four opcode maps with their cycle tables, the
// execute loops and the info functions of the seven types.
//
// Every opcode's handler is generated from one template that decodes the map's entry at
// compile time; the maps themselves are built from the 6800 layout plus each variant's
// additions, the NSC8105's from the 6800's by its bit permutation. Each execute loop
// dispatches through a 256-way switch with the handlers inlined; the tables of handler
// functions serve the instruction run out of line after TAP, CLI and SEI.
#include "m6800.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "attotime.h"
#include "cpuint.h"
#include "kivo.h"
#include "memory.h"
#include "state.h"
#include "timer.h"

int32_t m6800_icount;

namespace {

m6800_Regs m6800;
reg_pair ea;                    // effective address of the current instruction

// Set while an instruction runs out of line after TAP, CLI or SEI; a TAP, CLI or SEI
// met there asks for one more instead of recursing.
bool one_more_running;
bool one_more_again;

#define rPC m6800.pc.w.l
#define rS m6800.s.w.l
#define rX m6800.x.w.l
#define rD m6800.d.w.l
#define rA m6800.d.b.h
#define rB m6800.d.b.l
#define rCC m6800.cc

constexpr uint8_t CC_C = M6800_CC_C, CC_V = M6800_CC_V, CC_Z = M6800_CC_Z, CC_N = M6800_CC_N;
constexpr uint8_t CC_I = M6800_CC_I, CC_H = M6800_CC_H;

constexpr uint8_t TCSR_IEDG = M6800_TCSR_IEDG, TCSR_ETOI = M6800_TCSR_ETOI, TCSR_EOCI = M6800_TCSR_EOCI;
constexpr uint8_t TCSR_EICI = M6800_TCSR_EICI, TCSR_TOF = M6800_TCSR_TOF, TCSR_OCF = M6800_TCSR_OCF;
constexpr uint8_t TCSR_ICF = M6800_TCSR_ICF;
constexpr uint8_t TRCSR_WU = M6800_TRCSR_WU, TRCSR_TE = M6800_TRCSR_TE, TRCSR_TIE = M6800_TRCSR_TIE;
constexpr uint8_t TRCSR_RE = M6800_TRCSR_RE, TRCSR_RIE = M6800_TRCSR_RIE, TRCSR_TDRE = M6800_TRCSR_TDRE;
constexpr uint8_t TRCSR_ORFE = M6800_TRCSR_ORFE, TRCSR_RDRF = M6800_TRCSR_RDRF;

const char *const credits = "Motorola 6800 family core\nM6800, M6801, M6802, M6803, M6808, HD63701 and NSC8105";

const int sci_clock_dividers[4] = { 16, 128, 1024, 4096 };

/***************************************************************************
    MEMORY AND STACK
***************************************************************************/

MEMORY_INLINE uint8_t rd(uint16_t address) { return program_read_byte_8(address); }
MEMORY_INLINE void wr(uint16_t address, uint8_t data) { program_write_byte_8(address, data); }

uint16_t m6800_read_word(uint16_t address)
{
	const uint16_t hi = rd(address);
	return uint16_t(hi << 8 | rd(uint16_t(address + 1)));
}

void m6800_write_word(uint16_t address, uint16_t value)
{
	wr(address, uint8_t(value >> 8));
	wr(uint16_t(address + 1), uint8_t(value));
}

// Bytes of the instruction stream through the operand window.
MEMORY_INLINE uint8_t m6800_read_arg_byte(uint16_t address) { return operand_read8(address); }

MEMORY_INLINE uint8_t arg8()
{
	const uint8_t v = m6800_read_arg_byte(rPC);
	rPC++;
	return v;
}

MEMORY_INLINE uint16_t arg16()
{
	const uint16_t hi = m6800_read_arg_byte(rPC);
	const uint16_t v = uint16_t(hi << 8 | m6800_read_arg_byte(uint16_t(rPC + 1)));
	rPC += 2;
	return v;
}

inline void change_pc() { memory_set_opbase(m6800.pc.d); }

inline void push8(uint8_t v) { wr(rS, v); rS--; }
inline uint8_t pull8() { rS++; return rd(rS); }
inline void push16(uint16_t v) { push8(uint8_t(v)); push8(uint8_t(v >> 8)); }
inline uint16_t pull16() { const uint16_t hi = pull8(); return uint16_t(hi << 8 | pull8()); }

/***************************************************************************
    TIMER
***************************************************************************/

inline void modified_tcsr()
{
	m6800.irq2 = uint8_t((m6800.tcsr & (m6800.tcsr << 3)) & 0xe0);
}

void m6800_set_timer_event()
{
	const uint32_t counter = m6800.counter.d;
	m6800.next_timer_event = (m6800.output_compare.d - counter < m6800.timer_over.d - counter)
			? m6800.output_compare.d : m6800.timer_over.d;
}

void m6800_rebase_counters()
{
	const uint16_t wraps = m6800.counter.w.h;
	m6800.output_compare.w.h = uint16_t(m6800.output_compare.w.h - wraps);
	m6800.timer_over.w.h = uint16_t(m6800.timer_over.w.h - wraps);
	m6800.counter.w.h = 0;
	m6800_set_timer_event();
}

void m6800_enter_interrupt(uint16_t vector);
void m6800_check_onchip_irqs();
void m6800_check_irq_lines();

void m6800_check_timer_event()
{
	if (m6800.counter.d >= m6800.output_compare.d)
	{
		m6800.output_compare.d += 0x10000;
		m6800.tcsr |= TCSR_OCF;
		m6800.pending_tcsr |= TCSR_OCF;
		modified_tcsr();
		if (!(rCC & CC_I) && (m6800.tcsr & TCSR_EOCI))
			m6800_enter_interrupt(0xfff4);
	}
	if (m6800.counter.d >= m6800.timer_over.d)
	{
		m6800.timer_over.d += 0x10000;
		m6800.tcsr |= TCSR_TOF;
		m6800.pending_tcsr |= TCSR_TOF;
		modified_tcsr();
		if (!(rCC & CC_I) && (m6800.tcsr & TCSR_ETOI))
			m6800_enter_interrupt(0xfff2);
	}
	m6800_set_timer_event();
}

// Every cycle charged to the CPU moves the free-running counter.
MEMORY_INLINE void charge(int n)
{
	m6800_icount -= n;
	m6800.counter.d += uint32_t(n);
	if (m6800.counter.d >= m6800.next_timer_event)
		m6800_check_timer_event();
}

// Idles to the next timer event, within the budget.
void m6800_eat_cycles()
{
	int32_t n = int32_t(m6800.next_timer_event - m6800.counter.d);
	if (n > m6800_icount)
		n = m6800_icount;
	if (n > 0)
		charge(n);
}

// After a write to the counter or the output compare register.
void counters_modified(bool counter_written)
{
	if (counter_written)
		m6800.timer_over.w.h = m6800.counter.w.h;
	m6800.output_compare.w.h = (m6800.output_compare.w.l >= m6800.counter.w.l)
			? m6800.counter.w.h : uint16_t(m6800.counter.w.h + 1);
	m6800_set_timer_event();
}

/***************************************************************************
    INTERRUPTS
***************************************************************************/

void m6800_enter_interrupt(uint16_t vector)
{
	if (m6800.wai_state & (M6800_STATE_WAI | M6800_STATE_SLP))
	{
		if (m6800.wai_state & M6800_STATE_WAI)
			m6800.owed_cycles += 4;
		m6800.wai_state &= uint8_t(~(M6800_STATE_WAI | M6800_STATE_SLP));
	}
	else
	{
		push16(rPC);
		push16(rX);
		push8(rA);
		push8(rB);
		push8(rCC);
		m6800.owed_cycles += 12;
	}
	rCC |= CC_I;
	rPC = m6800_read_word(vector);
	change_pc();
}

void m6800_check_onchip_irqs()
{
	const uint8_t tcsr = m6800.tcsr, trcsr = m6800.trcsr;
	if ((tcsr & (TCSR_EICI | TCSR_ICF)) == (TCSR_EICI | TCSR_ICF))
	{
		m6800_enter_interrupt(0xfff6);
		if (m6800.irq_ack_callback != nullptr)
			(*m6800.irq_ack_callback)(M6800_TIN_LINE);
	}
	else if ((tcsr & (TCSR_EOCI | TCSR_OCF)) == (TCSR_EOCI | TCSR_OCF))
		m6800_enter_interrupt(0xfff4);
	else if ((tcsr & (TCSR_ETOI | TCSR_TOF)) == (TCSR_ETOI | TCSR_TOF))
		m6800_enter_interrupt(0xfff2);
	else if (((trcsr & (TRCSR_RIE | TRCSR_RDRF)) == (TRCSR_RIE | TRCSR_RDRF)) ||
	         ((trcsr & (TRCSR_RIE | TRCSR_ORFE)) == (TRCSR_RIE | TRCSR_ORFE)) ||
	         ((trcsr & (TRCSR_TIE | TRCSR_TDRE)) == (TRCSR_TIE | TRCSR_TDRE)))
		m6800_enter_interrupt(0xfff0);
}

void m6800_check_irq_lines()
{
	if (rCC & CC_I)
		return;
	if (m6800.irq_state[M6800_IRQ_LINE] != 0)
	{
		m6800_enter_interrupt(0xfff8);
		if (m6800.irq_ack_callback != nullptr)
			(*m6800.irq_ack_callback)(M6800_IRQ_LINE);
	}
	else
		m6800_check_onchip_irqs();
}

/***************************************************************************
    ON-CHIP PORTS AND REGISTERS
***************************************************************************/

uint8_t *port_ddr(int n)
{
	uint8_t *const ddr[4] = { &m6800.port1_ddr, &m6800.port2_ddr, &m6800.port3_ddr, &m6800.port4_ddr };
	return ddr[n & 3];
}

uint8_t *port_data(int n)
{
	uint8_t *const data[4] = { &m6800.port1_data, &m6800.port2_data, &m6800.port3_data, &m6800.port4_data };
	return data[n & 3];
}

// Input pins pass on what the board drives; output pins carry the data register.
void port_output(int n)
{
	const uint8_t ddr = *port_ddr(n), data = *port_data(n);
	const uint32_t port = M6803_PORT1 + uint32_t(n);
	if (ddr == 0xff)
		io_write_byte_8(port, data);
	else
		io_write_byte_8(port, uint8_t((data & ddr) | (io_read_byte_8(port) & ~ddr)));
}

uint8_t port_input(int n)
{
	const uint8_t ddr = *port_ddr(n);
	return uint8_t((io_read_byte_8(M6803_PORT1 + uint32_t(n)) & ~ddr) | (*port_data(n) & ddr));
}

void ddr_write(int n, uint8_t data)
{
	uint8_t &ddr = *port_ddr(n);
	if (ddr == data)
		return;
	ddr = data;
	port_output(n);
}

int active_cpu() { return cpu_getactivecpu(); }

void serial_timers_enable(bool enable)
{
	if (m6800.rx_timer != nullptr)
		timer_enable(m6800.rx_timer, enable);
	if (m6800.tx_timer != nullptr)
		timer_enable(m6800.tx_timer, enable);
}

void rmcr_write(uint8_t data)
{
	m6800.rmcr = data & 0x0f;
	const int source = (data >> 2) & 3;
	if (source == 0 || source == 3)
	{
		serial_timers_enable(false);
		return;
	}
	const int divider = sci_clock_dividers[data & 3];
	const int rate = m6800.clock / divider;
	if (rate <= 0)
	{
		logerror("CPU #%d PC %04x: serial clock of %d Hz is below the divider %d - serial interface stopped\n",
				active_cpu(), rPC, int(m6800.clock), divider);
		serial_timers_enable(false);
		return;
	}
	if (m6800.rx_timer == nullptr || m6800.tx_timer == nullptr)
		return;
	const attotime period = { 0, ATTOS_PER_SECOND / rate };
	timer_adjust(m6800.rx_timer, ATTOTIME_ZERO, active_cpu(), period);
	timer_adjust(m6800.tx_timer, ATTOTIME_ZERO, active_cpu(), period);
}

uint8_t internal_registers_r(offs_t offset)
{
	offset &= 0x1f;
	switch (offset)
	{
		case 0x00: return m6800.port1_ddr;
		case 0x01: return m6800.port2_ddr;
		case 0x02: return port_input(0);
		case 0x03: return port_input(1);
		case 0x04: return m6800.port3_ddr;
		case 0x05: return m6800.port4_ddr;
		case 0x06: return port_input(2);
		case 0x07: return port_input(3);
		case 0x08:
			m6800.pending_tcsr = 0;
			return m6800.tcsr;
		case 0x09:
			if (!(m6800.pending_tcsr & TCSR_TOF))
			{
				m6800.tcsr &= uint8_t(~TCSR_TOF);
				modified_tcsr();
			}
			return m6800.counter.b.h;
		case 0x0a: return m6800.counter.b.l;
		case 0x0b:
		case 0x0c:
			if (!(m6800.pending_tcsr & TCSR_OCF))
			{
				m6800.tcsr &= uint8_t(~TCSR_OCF);
				modified_tcsr();
			}
			return offset == 0x0b ? m6800.output_compare.b.h : m6800.output_compare.b.l;
		case 0x0d:
			if (!(m6800.pending_tcsr & TCSR_ICF))
			{
				m6800.tcsr &= uint8_t(~TCSR_ICF);
				modified_tcsr();
			}
			return uint8_t(m6800.input_capture >> 8);
		case 0x0e: return uint8_t(m6800.input_capture);
		case 0x0f:
			logerror("CPU #%d PC %04x: warning - read from unsupported register %02x\n", active_cpu(), rPC, offset);
			return 0;
		case 0x10: return m6800.rmcr;
		case 0x11:
			m6800.trcsr_read = 1;
			return m6800.trcsr;
		case 0x12:
			if (m6800.trcsr_read)
			{
				m6800.trcsr_read = 0;
				m6800.trcsr &= uint8_t(~(TRCSR_RDRF | TRCSR_ORFE));
			}
			return m6800.rdr;
		case 0x13: return m6800.tdr;
		case 0x14:
			logerror("CPU #%d PC %04x: read RAM control register\n", active_cpu(), rPC);
			return m6800.ram_ctrl;
		default:
			logerror("CPU #%d PC %04x: warning - read from reserved internal register %02x\n", active_cpu(), rPC, offset);
			return 0;
	}
}

void internal_registers_w(offs_t offset, uint8_t data)
{
	offset &= 0x1f;
	switch (offset)
	{
		case 0x00: ddr_write(0, data); break;
		case 0x01:
			ddr_write(1, data);
			if (m6800.port2_ddr & 0x02)
				logerror("CPU #%d PC %04x: warning - port 2 bit 1 set as output (OLVL) - not supported\n", active_cpu(), rPC);
			break;
		case 0x02: m6800.port1_data = data; port_output(0); break;
		case 0x03:
			if (m6800.trcsr & TRCSR_TE)
				data = uint8_t((data & 0xef) | (m6800.tx << 4));
			m6800.port2_data = data;
			port_output(1);
			break;
		case 0x04: ddr_write(2, data); break;
		case 0x05: ddr_write(3, data); break;
		case 0x06: m6800.port3_data = data; port_output(2); break;
		case 0x07: m6800.port4_data = data; port_output(3); break;
		case 0x08:
			m6800.tcsr = data;
			m6800.pending_tcsr &= data;
			modified_tcsr();
			if (!(rCC & CC_I))
				m6800_check_onchip_irqs();
			break;
		case 0x09:
			m6800.counter_latch = data;
			m6800.counter.w.l = 0xfff8;
			counters_modified(true);
			break;
		case 0x0a:
			m6800.counter.w.l = uint16_t(m6800.counter_latch << 8 | data);
			counters_modified(true);
			break;
		case 0x0b:
			if (m6800.output_compare.b.h != data)
			{
				m6800.output_compare.b.h = data;
				counters_modified(false);
			}
			break;
		case 0x0c:
			if (m6800.output_compare.b.l != data)
			{
				m6800.output_compare.b.l = data;
				counters_modified(false);
			}
			break;
		case 0x0d:
		case 0x0e:
		case 0x12:
			logerror("CPU #%d PC %04x: warning - write %02x to read only internal register %02x\n", active_cpu(), rPC, data, offset);
			break;
		case 0x0f:
			logerror("CPU #%d PC %04x: warning - write %02x to unsupported internal register %02x\n", active_cpu(), rPC, data, offset);
			break;
		case 0x10: rmcr_write(data); break;
		case 0x11:
			if ((data & TRCSR_TE) && !(m6800.trcsr & TRCSR_TE))
				m6800.txstate = 0;
			m6800.trcsr = uint8_t((m6800.trcsr & 0xe0) | (data & 0x1f));
			break;
		case 0x13:
			if (m6800.trcsr_read)
			{
				m6800.trcsr_read = 0;
				m6800.trcsr &= uint8_t(~TRCSR_TDRE);
			}
			m6800.tdr = data;
			break;
		case 0x14:
			logerror("CPU #%d PC %04x: write %02x to RAM control register\n", active_cpu(), rPC, data);
			m6800.ram_ctrl = data;
			break;
		default:
			logerror("CPU #%d PC %04x: warning - write %02x to reserved internal register %02x\n", active_cpu(), rPC, data, offset);
			break;
	}
}

// The check the serial ticks run after a frame or a stop bit.
void serial_interrupt_check()
{
	if (!(rCC & CC_I))
		m6800_check_irq_lines();
}

}   // anonymous namespace

uint8_t m6803_internal_registers_r(offs_t offset) { return internal_registers_r(offset); }
void m6803_internal_registers_w(offs_t offset, uint8_t data) { internal_registers_w(offset, data); }
uint8_t hd63701_internal_registers_r(offs_t offset) { return internal_registers_r(offset); }
void hd63701_internal_registers_w(offs_t offset, uint8_t data) { internal_registers_w(offset, data); }

void m6800_tx_tick(running_machine *, void *, int32_t param)
{
	cpuintrf_push_context(param);
	if (m6800.trcsr & TRCSR_TE)
	{
		m6800.port2_ddr |= 0x10;
		if (m6800.txstate == 0)
		{
			m6800.tx = 1;
			if (++m6800.txbits >= 10)
			{
				m6800.txbits = 0;
				m6800.txstate = 1;
			}
		}
		else if (m6800.txbits == 0)
		{
			if (m6800.trcsr & TRCSR_TDRE)
				m6800.tx = 1;
			else
			{
				m6800.tsr = m6800.tdr;
				m6800.trcsr |= TRCSR_TDRE;
				m6800.txbits = 1;
				m6800.tx = 0;
			}
		}
		else if (m6800.txbits <= 8)
		{
			m6800.tx = m6800.tsr & 1;
			m6800.tsr >>= 1;
			m6800.txbits++;
		}
		else
		{
			m6800.tx = 1;
			serial_interrupt_check();
			m6800.txbits = 0;
		}
	}
	m6800.port2_data = uint8_t((m6800.port2_data & 0xef) | ((m6800.tx & 1) << 4));
	port_output(1);
	cpuintrf_pop_context();
}

void m6800_rx_tick(running_machine *, void *, int32_t param)
{
	cpuintrf_push_context(param);
	if (m6800.trcsr & TRCSR_RE)
	{
		const auto line = []() { return (io_read_byte_8(M6803_PORT2) >> 3) & 1; };
		if (m6800.trcsr & TRCSR_WU)
		{
			if (line())
			{
				if (++m6800.rxbits >= 10)
				{
					m6800.rxbits = 0;
					m6800.trcsr &= uint8_t(~TRCSR_WU);
				}
			}
			else
				m6800.rxbits = 0;
		}
		else if (m6800.rxbits == 0)
		{
			if (!line())
				m6800.rxbits = 1;
		}
		else if (m6800.rxbits <= 8)
		{
			m6800.rsr = uint8_t((m6800.rsr >> 1) | (line() << 7));
			m6800.rxbits++;
		}
		else
		{
			if (line())
			{
				if (m6800.trcsr & TRCSR_RDRF)
				{
					m6800.trcsr |= TRCSR_ORFE;
					serial_interrupt_check();
				}
				else if (!(m6800.trcsr & TRCSR_ORFE))
				{
					m6800.rdr = m6800.rsr;
					m6800.trcsr |= TRCSR_RDRF;
					serial_interrupt_check();
				}
			}
			else
			{
				if (!(m6800.trcsr & TRCSR_ORFE))
					m6800.rdr = m6800.rsr;
				m6800.trcsr |= TRCSR_ORFE;
				m6800.trcsr &= uint8_t(~TRCSR_RDRF);
				serial_interrupt_check();
			}
			m6800.rxbits = 0;
		}
	}
	cpuintrf_pop_context();
}

void m6800_set_irq_line(int line, int state)
{
	if (line == LINE_NMI)
	{
		if (m6800.nmi_state == uint8_t(state))
			return;
		m6800.nmi_state = uint8_t(state);
		if (state != 0)
			m6800_enter_interrupt(0xfffc);
		return;
	}
	if (line != M6800_IRQ_LINE && line != M6800_TIN_LINE)
		return;
	if (m6800.irq_state[line] == uint8_t(state))
		return;
	m6800.irq_state[line] = uint8_t(state);
	if (line == M6800_IRQ_LINE)
	{
		if (state != 0)
			m6800_check_irq_lines();
		return;
	}
	// TIN: the edge IEDG selects captures the counter
	const bool rising = (m6800.tcsr & TCSR_IEDG) != 0;
	if (rising != (state != 0))
		return;
	m6800.tcsr |= TCSR_ICF;
	m6800.pending_tcsr |= TCSR_ICF;
	m6800.input_capture = m6800.counter.w.l;
	modified_tcsr();
	if (!(rCC & CC_I))
	{
		m6800_check_onchip_irqs();
		m6800_check_irq_lines();
	}
}

namespace {

/***************************************************************************
    CONDITION CODES
***************************************************************************/

constexpr std::array<uint8_t, 256> make_flags_table(bool inc)
{
	std::array<uint8_t, 256> t{};
	for (int r = 0; r < 256; r++)
	{
		uint8_t f = (r & 0x80) ? CC_N : 0;
		if (r == 0)
			f |= CC_Z;
		if (inc ? r == 0x80 : r == 0x7f)
			f |= CC_V;
		t[size_t(r)] = f;
	}
	return t;
}

constexpr std::array<uint8_t, 256> dec_flags_table = make_flags_table(false);
constexpr std::array<uint8_t, 256> inc_flags_table = make_flags_table(true);

inline void clr(uint8_t mask) { rCC &= uint8_t(~mask); }
inline void set_nz8(uint32_t r) { rCC |= uint8_t(((r & 0x80) >> 4) | ((r & 0xff) == 0 ? CC_Z : 0)); }
inline void set_nz16(uint32_t r) { rCC |= uint8_t(((r & 0x8000) >> 12) | ((r & 0xffff) == 0 ? CC_Z : 0)); }

inline void flags_nz8(uint8_t r) { clr(CC_N | CC_Z | CC_V); set_nz8(r); }
inline void flags_nz16(uint16_t r) { clr(CC_N | CC_Z | CC_V); set_nz16(r); }

inline void set_vc8(uint32_t a, uint32_t b, uint32_t r)
{
	rCC |= uint8_t((((a ^ b ^ r ^ (r >> 1)) & 0x80) >> 6) | ((r & 0x100) >> 8));
}

inline void set_vc16(uint32_t a, uint32_t b, uint32_t r)
{
	rCC |= uint8_t((((a ^ b ^ r ^ (r >> 1)) & 0x8000) >> 14) | ((r & 0x10000) >> 16));
}

uint8_t op_sub8(uint8_t a, uint8_t b, uint8_t c)
{
	const uint32_t r = (uint32_t(a) - b - c) & 0xffff;
	clr(CC_N | CC_Z | CC_V | CC_C);
	set_nz8(r);
	set_vc8(a, b, r);
	return uint8_t(r);
}

uint8_t op_add8(uint8_t a, uint8_t b, uint8_t c)
{
	const uint32_t r = uint32_t(a) + b + c;
	clr(CC_H | CC_N | CC_Z | CC_V | CC_C);
	rCC |= uint8_t(((a ^ b ^ r) & 0x10) << 1);
	set_nz8(r);
	set_vc8(a, b, r);
	return uint8_t(r);
}

uint16_t op_sub16(uint16_t a, uint16_t b, bool keep_c = false)
{
	const uint32_t r = uint32_t(a) - b;
	const uint8_t c = rCC & CC_C;
	clr(CC_N | CC_Z | CC_V | CC_C);
	set_nz16(r);
	set_vc16(a, b, r);
	if (keep_c)
		rCC = uint8_t((rCC & ~CC_C) | c);
	return uint16_t(r);
}

uint16_t op_add16(uint16_t a, uint16_t b)
{
	const uint32_t r = uint32_t(a) + b;
	clr(CC_N | CC_Z | CC_V | CC_C);
	set_nz16(r);
	set_vc16(a, b, r);
	return uint16_t(r);
}

inline uint8_t carry() { return rCC & CC_C; }

// Read-modify-write operations on a byte.
template<int INS> uint8_t rmw(uint8_t m)
{
	if constexpr (INS == M6800_NEG)
		return op_sub8(0, m, 0);
	else if constexpr (INS == M6800_COM)
	{
		const uint8_t r = uint8_t(~m);
		flags_nz8(r);
		rCC |= CC_C;
		return r;
	}
	else if constexpr (INS == M6800_LSR || INS == M6800_ROR || INS == M6800_ASR)
	{
		uint8_t r = uint8_t(m >> 1);
		if constexpr (INS == M6800_ROR)
			r |= uint8_t(carry() << 7);
		if constexpr (INS == M6800_ASR)
			r |= m & 0x80;
		clr(CC_N | CC_Z | CC_C);
		set_nz8(r);
		rCC |= m & CC_C;
		return r;
	}
	else if constexpr (INS == M6800_ASL || INS == M6800_ROL)
	{
		uint8_t r = uint8_t(m << 1);
		if constexpr (INS == M6800_ROL)
			r |= carry();
		clr(CC_N | CC_Z | CC_V | CC_C);
		set_nz8(r);
		rCC |= uint8_t((((m ^ (m << 1)) & 0x80) >> 6) | (m >> 7));
		return r;
	}
	else if constexpr (INS == M6800_DEC)
	{
		const uint8_t r = uint8_t(m - 1);
		clr(CC_N | CC_Z | CC_V);
		rCC |= dec_flags_table[r];
		return r;
	}
	else if constexpr (INS == M6800_INC)
	{
		const uint8_t r = uint8_t(m + 1);
		clr(CC_N | CC_Z | CC_V);
		rCC |= inc_flags_table[r];
		return r;
	}
	else if constexpr (INS == M6800_TST)
	{
		clr(CC_N | CC_Z | CC_V | CC_C);
		set_nz8(m);
		return m;
	}
	else   // CLR
	{
		clr(CC_N | CC_Z | CC_V | CC_C);
		rCC |= CC_Z;
		return 0;
	}
}

/***************************************************************************
    OPCODE MAPS
***************************************************************************/

constexpr m6800_opinfo op(m6800_ins ins, m6800_mode mode = M6800_INH, int reg = 0)
{
	return m6800_opinfo{ uint8_t(ins), uint8_t(mode), uint8_t(reg) };
}

constexpr m6800_opinfo ILL = op(M6800_ILLEGAL);

// The 6800 layout: rows 0x0-0x3 one instruction per cell, rows 0x4-0x7 the
// read-modify-write group on A, B, indexed and extended, rows 0x8-0xF the accumulator
// group with the mode in bits 5-4 and the accumulator in bit 6.
constexpr m6800_opinfo decode_6800(int opcode)
{
	const int row = opcode >> 4, col = opcode & 0x0f;
	switch (row)
	{
		case 0x0:
		{
			constexpr m6800_ins row0[16] = { M6800_ILLEGAL, M6800_NOP, M6800_ILLEGAL, M6800_ILLEGAL, M6800_ILLEGAL, M6800_ILLEGAL,
				M6800_TAP, M6800_TPA, M6800_INX, M6800_DEX, M6800_CLV, M6800_SEV, M6800_CLC, M6800_SEC, M6800_CLI, M6800_SEI };
			return op(row0[col]);
		}
		case 0x1:
		{
			constexpr m6800_ins row1[16] = { M6800_SBA, M6800_CBA, M6800_ILLEGAL, M6800_ILLEGAL, M6800_ILLEGAL, M6800_ILLEGAL,
				M6800_TAB, M6800_TBA, M6800_ILLEGAL, M6800_DAA, M6800_ILLEGAL, M6800_ABA, M6800_ILLEGAL, M6800_ILLEGAL,
				M6800_ILLEGAL, M6800_ILLEGAL };
			return op(row1[col]);
		}
		case 0x2:
			return op(M6800_BRANCH, M6800_REL, col);
		case 0x3:
			switch (col)
			{
				case 0x0: return op(M6800_TSX);
				case 0x1: return op(M6800_INS);
				case 0x2: return op(M6800_PUL, M6800_INH, 0);
				case 0x3: return op(M6800_PUL, M6800_INH, 1);
				case 0x4: return op(M6800_DES);
				case 0x5: return op(M6800_TXS);
				case 0x6: return op(M6800_PSH, M6800_INH, 0);
				case 0x7: return op(M6800_PSH, M6800_INH, 1);
				case 0x9: return op(M6800_RTS);
				case 0xb: return op(M6800_RTI);
				case 0xe: return op(M6800_WAI);
				case 0xf: return op(M6800_SWI);
				default: return ILL;
			}
		case 0x4: case 0x5: case 0x6: case 0x7:
		{
			constexpr m6800_ins rmw_col[16] = { M6800_NEG, M6800_ILLEGAL, M6800_ILLEGAL, M6800_COM, M6800_LSR, M6800_ILLEGAL,
				M6800_ROR, M6800_ASR, M6800_ASL, M6800_ROL, M6800_DEC, M6800_ILLEGAL, M6800_INC, M6800_TST, M6800_JMP, M6800_CLR };
			const m6800_ins ins = rmw_col[col];
			if (ins == M6800_ILLEGAL || (ins == M6800_JMP && row < 0x6))
				return ILL;
			const m6800_mode mode = row < 0x6 ? M6800_INH : row == 0x6 ? M6800_IND : M6800_EXT;
			return op(ins, mode, row == 0x5 ? 1 : 0);
		}
		default:
			break;
	}
	constexpr m6800_mode modes[4] = { M6800_IMM, M6800_DIR, M6800_IND, M6800_EXT };
	const m6800_mode mode = modes[(opcode >> 4) & 3];
	const int acc = (opcode & 0x40) ? 1 : 0;
	constexpr m6800_ins alu[12] = { M6800_SUB, M6800_CMP, M6800_SBC, M6800_ILLEGAL, M6800_AND, M6800_BIT, M6800_LDA,
		M6800_STA, M6800_EOR, M6800_ADC, M6800_ORA, M6800_ADD };
	if (col < 12)
		return alu[col] == M6800_ILLEGAL ? ILL : op(alu[col], mode, acc);
	if (acc == 0)
	{
		switch (col)
		{
			case 0xc: return op(M6800_CPX, mode, 0);
			case 0xd: return mode == M6800_IMM ? op(M6800_BSR, M6800_REL) : op(M6800_JSR, mode);
			case 0xe: return op(M6800_LDS, mode);
			default: return op(M6800_STS, mode);
		}
	}
	switch (col)
	{
		case 0xe: return op(M6800_LDX, mode);
		case 0xf: return op(M6800_STX, mode);
		default: return ILL;
	}
}

// The 6803 map: the 6800's with the 6801 additions and the 6801 form of CPX.
constexpr m6800_opinfo decode_6803(int opcode)
{
	const m6800_opinfo base = decode_6800(opcode);
	const int col = opcode & 0x0f;
	const m6800_mode mode = m6800_mode(base.mode);
	switch (opcode)
	{
		case 0x04: return op(M6800_LSRD);
		case 0x05: return op(M6800_ASLD);
		case 0x38: return op(M6800_PULX);
		case 0x3a: return op(M6800_ABX);
		case 0x3c: return op(M6800_PSHX);
		case 0x3d: return op(M6800_MUL);
		default: break;
	}
	if (opcode >= 0x80)
	{
		constexpr m6800_mode modes[4] = { M6800_IMM, M6800_DIR, M6800_IND, M6800_EXT };
		const m6800_mode m = modes[(opcode >> 4) & 3];
		const bool side_b = opcode >= 0xc0;
		if (col == 0x3)
			return op(side_b ? M6800_ADDD : M6800_SUBD, m);
		if (side_b && col == 0xc)
			return op(M6800_LDD, m);
		if (side_b && col == 0xd)
			return op(M6800_STD, m);
	}
	if (base.ins == M6800_CPX)
		return op(M6800_CPX, mode, 1);
	return base;
}

constexpr m6800_opinfo decode_hd63701(int opcode)
{
	switch (opcode)
	{
		case 0x12: case 0x13: return op(M6800_ADXS);
		case 0x18: return op(M6800_XGDX);
		case 0x1a: return op(M6800_SLP);
		case 0x61: return op(M6800_AIM, M6800_IND);
		case 0x62: return op(M6800_OIM, M6800_IND);
		case 0x65: return op(M6800_EIM, M6800_IND);
		case 0x6b: return op(M6800_TIM, M6800_IND);
		case 0x71: return op(M6800_AIM, M6800_DIR);
		case 0x72: return op(M6800_OIM, M6800_DIR);
		case 0x75: return op(M6800_EIM, M6800_DIR);
		case 0x7b: return op(M6800_TIM, M6800_DIR);
		default: return decode_6803(opcode);
	}
}

// The NSC8105 permutation: bit 0 with bit 1, bit 6 with bit 7 (its own inverse).
constexpr int nsc8105_permute(int n)
{
	return (n & 0x3c) | ((n & 0x01) << 1) | ((n & 0x02) >> 1) | ((n & 0x40) << 1) | ((n & 0x80) >> 1);
}

constexpr m6800_opinfo decode_nsc8105(int opcode)
{
	if (opcode == 0xec)
		return op(M6800_ADCX, M6800_IMM);
	if (opcode == 0xfc)
		return op(M6800_ADDX, M6800_EXT);
	return decode_6800(nsc8105_permute(opcode));
}

constexpr m6800_opinfo decode(int map, int opcode)
{
	switch (map)
	{
		case M6800_MAP_6800: return decode_6800(opcode);
		case M6800_MAP_6803: return decode_6803(opcode);
		case M6800_MAP_HD63701: return decode_hd63701(opcode);
		default: return decode_nsc8105(opcode);
	}
}

template<int MAP> constexpr std::array<m6800_opinfo, 256> make_map_info()
{
	std::array<m6800_opinfo, 256> t{};
	for (int i = 0; i < 256; i++)
		t[size_t(i)] = decode(MAP, i);
	return t;
}

constexpr std::array<m6800_opinfo, 256> map_info[4] =
{
	make_map_info<M6800_MAP_6800>(), make_map_info<M6800_MAP_6803>(),
	make_map_info<M6800_MAP_HD63701>(), make_map_info<M6800_MAP_NSC8105>()
};

}   // anonymous namespace

/***************************************************************************
    CYCLE TABLES
***************************************************************************/

namespace {

// Illegal opcodes and the undocumented forms cost 99.
constexpr std::array<uint8_t, 256> cycles_6800 =
{ {
	/*        0   1   2   3   4   5   6   7   8   9   A   B   C   D   E   F */
	/* 0 */  99,  2, 99, 99, 99, 99,  2,  2,  4,  4,  2,  2,  2,  2,  2,  2,
	/* 1 */   2,  2, 99, 99, 99, 99,  2,  2, 99,  2, 99,  2, 99, 99, 99, 99,
	/* 2 */   4, 99,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,
	/* 3 */   4,  4,  4,  4,  4,  4,  4,  4, 99,  5, 99, 10, 99, 99,  9, 12,
	/* 4 */   2, 99, 99,  2,  2, 99,  2,  2,  2,  2,  2, 99,  2,  2, 99,  2,
	/* 5 */   2, 99, 99,  2,  2, 99,  2,  2,  2,  2,  2, 99,  2,  2, 99,  2,
	/* 6 */   7, 99, 99,  7,  7, 99,  7,  7,  7,  7,  7, 99,  7,  7,  4,  7,
	/* 7 */   6, 99, 99,  6,  6, 99,  6,  6,  6,  6,  6, 99,  6,  6,  3,  6,
	/* 8 */   2,  2,  2, 99,  2,  2,  2, 99,  2,  2,  2,  2,  3,  8,  3, 99,
	/* 9 */   3,  3,  3, 99,  3,  3,  3,  4,  3,  3,  3,  3,  4, 99,  4,  5,
	/* A */   5,  5,  5, 99,  5,  5,  5,  6,  5,  5,  5,  5,  6,  8,  6,  7,
	/* B */   4,  4,  4, 99,  4,  4,  4,  5,  4,  4,  4,  4,  5,  9,  5,  6,
	/* C */   2,  2,  2, 99,  2,  2,  2, 99,  2,  2,  2,  2, 99, 99,  3, 99,
	/* D */   3,  3,  3, 99,  3,  3,  3,  4,  3,  3,  3,  3, 99, 99,  4,  5,
	/* E */   5,  5,  5, 99,  5,  5,  5,  6,  5,  5,  5,  5, 99, 99,  6,  7,
	/* F */   4,  4,  4, 99,  4,  4,  4,  5,  4,  4,  4,  4, 99, 99,  5,  6
} };

constexpr std::array<uint8_t, 256> cycles_6803 =
{ {
	/*        0   1   2   3   4   5   6   7   8   9   A   B   C   D   E   F */
	/* 0 */  99,  2, 99, 99,  3,  3,  2,  2,  3,  3,  2,  2,  2,  2,  2,  2,
	/* 1 */   2,  2, 99, 99, 99, 99,  2,  2, 99,  2, 99,  2, 99, 99, 99, 99,
	/* 2 */   3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,
	/* 3 */   3,  3,  4,  4,  3,  3,  3,  3,  5,  5,  3, 10,  4, 10,  9, 12,
	/* 4 */   2, 99, 99,  2,  2, 99,  2,  2,  2,  2,  2, 99,  2,  2, 99,  2,
	/* 5 */   2, 99, 99,  2,  2, 99,  2,  2,  2,  2,  2, 99,  2,  2, 99,  2,
	/* 6 */   6, 99, 99,  6,  6, 99,  6,  6,  6,  6,  6, 99,  6,  6,  3,  6,
	/* 7 */   6, 99, 99,  6,  6, 99,  6,  6,  6,  6,  6, 99,  6,  6,  3,  6,
	/* 8 */   2,  2,  2,  4,  2,  2,  2, 99,  2,  2,  2,  2,  4,  6,  3, 99,
	/* 9 */   3,  3,  3,  5,  3,  3,  3,  3,  3,  3,  3,  3,  5,  5,  4,  4,
	/* A */   4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  6,  6,  5,  5,
	/* B */   4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  6,  6,  5,  5,
	/* C */   2,  2,  2,  4,  2,  2,  2, 99,  2,  2,  2,  2,  3, 99,  3, 99,
	/* D */   3,  3,  3,  5,  3,  3,  3,  3,  3,  3,  3,  3,  4,  4,  4,  4,
	/* E */   4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  5,  5,  5,  5,
	/* F */   4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  5,  5,  5,  5
} };

constexpr std::array<uint8_t, 256> cycles_hd63701 =
{ {
	/*        0   1   2   3   4   5   6   7   8   9   A   B   C   D   E   F */
	/* 0 */  99,  1, 99, 99,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,
	/* 1 */   1,  1, 99, 99, 99, 99,  1,  1,  2,  2,  4,  1, 99, 99, 99, 99,
	/* 2 */   3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,
	/* 3 */   1,  1,  3,  3,  1,  1,  4,  4,  4,  5,  1, 10,  5,  7,  9, 12,
	/* 4 */   1, 99, 99,  1,  1, 99,  1,  1,  1,  1,  1, 99,  1,  1, 99,  1,
	/* 5 */   1, 99, 99,  1,  1, 99,  1,  1,  1,  1,  1, 99,  1,  1, 99,  1,
	/* 6 */   6,  7,  7,  6,  6,  7,  6,  6,  6,  6,  6,  5,  6,  4,  3,  5,
	/* 7 */   6,  6,  6,  6,  6,  6,  6,  6,  6,  6,  6,  4,  6,  4,  3,  5,
	/* 8 */   2,  2,  2,  3,  2,  2,  2, 99,  2,  2,  2,  2,  3,  5,  3, 99,
	/* 9 */   3,  3,  3,  4,  3,  3,  3,  3,  3,  3,  3,  3,  4,  5,  4,  4,
	/* A */   4,  4,  4,  5,  4,  4,  4,  4,  4,  4,  4,  4,  5,  5,  5,  5,
	/* B */   4,  4,  4,  5,  4,  4,  4,  4,  4,  4,  4,  4,  5,  6,  5,  5,
	/* C */   2,  2,  2,  3,  2,  2,  2, 99,  2,  2,  2,  2,  3, 99,  3, 99,
	/* D */   3,  3,  3,  4,  3,  3,  3,  3,  3,  3,  3,  3,  4,  4,  4,  4,
	/* E */   4,  4,  4,  5,  4,  4,  4,  4,  4,  4,  4,  4,  5,  5,  5,  5,
	/* F */   4,  4,  4,  5,  4,  4,  4,  4,  4,  4,  4,  4,  5,  5,  5,  5
} };

// The NSC8105 keeps the 6800 timing under its permutation, with its own two additions.
constexpr std::array<uint8_t, 256> make_nsc8105_cycles()
{
	std::array<uint8_t, 256> t{};
	for (int i = 0; i < 256; i++)
		t[size_t(i)] = cycles_6800[size_t(nsc8105_permute(i))];
	t[0xec] = 5;
	t[0xfc] = 4;
	return t;
}

constexpr std::array<uint8_t, 256> cycles_nsc8105 = make_nsc8105_cycles();

}   // anonymous namespace

const uint8_t *const m6800_cycles = cycles_6800.data();
const uint8_t *const m6803_cycles = cycles_6803.data();
const uint8_t *const hd63701_cycles = cycles_hd63701.data();
const uint8_t *const nsc8105_cycles = cycles_nsc8105.data();

namespace {

/***************************************************************************
    INSTRUCTIONS
***************************************************************************/

void m6800_one_more_instruction();

template<int M> MEMORY_INLINE void get_ea()
{
	if constexpr (M == M6800_DIR)
		ea.d = arg8();
	else if constexpr (M == M6800_IND)
		ea.d = uint16_t(rX + arg8());
	else if constexpr (M == M6800_EXT)
		ea.d = arg16();
}

template<int M> MEMORY_INLINE uint8_t operand8()
{
	if constexpr (M == M6800_IMM)
		return arg8();
	get_ea<M>();
	return rd(ea.w.l);
}

template<int M> MEMORY_INLINE uint16_t operand16()
{
	if constexpr (M == M6800_IMM)
		return arg16();
	get_ea<M>();
	return m6800_read_word(ea.w.l);
}

// Stores; the immediate forms write over their own operand bytes.
template<int M> MEMORY_INLINE void store8(uint8_t v)
{
	if constexpr (M == M6800_IMM)
	{
		ea.d = rPC;
		rPC++;
	}
	else
		get_ea<M>();
	flags_nz8(v);
	wr(ea.w.l, v);
}

template<int M> MEMORY_INLINE void store16(uint16_t v)
{
	if constexpr (M == M6800_IMM)
	{
		ea.d = rPC;
		rPC += 2;
	}
	else
		get_ea<M>();
	flags_nz16(v);
	m6800_write_word(ea.w.l, v);
}

inline bool condition(int cond)
{
	const uint8_t cc = rCC;
	const bool n = cc & CC_N, z = cc & CC_Z, v = cc & CC_V, c = cc & CC_C;
	switch (cond & 0x0f)
	{
		case 0x0: return true;
		case 0x1: return false;
		case 0x2: return !c && !z;
		case 0x3: return c || z;
		case 0x4: return !c;
		case 0x5: return c;
		case 0x6: return !z;
		case 0x7: return z;
		case 0x8: return !v;
		case 0x9: return v;
		case 0xa: return !n;
		case 0xb: return n;
		case 0xc: return n == v;
		case 0xd: return n != v;
		case 0xe: return !z && n == v;
		default: return z || n != v;
	}
}

void daa()
{
	const uint8_t lo = rA & 0x0f, hi = rA & 0xf0;
	uint16_t f = 0;
	if (lo > 9 || (rCC & CC_H))
		f |= 0x06;
	if (hi > 0x80 && lo > 9)
		f |= 0x60;
	if (hi > 0x90 || (rCC & CC_C))
		f |= 0x60;
	const uint16_t t = uint16_t(rA + f);
	clr(CC_N | CC_Z | CC_V);
	set_nz8(t);
	rCC |= uint8_t((t >> 8) & 1);
	rA = uint8_t(t);
}

void push_all()
{
	push16(rPC);
	push16(rX);
	push8(rA);
	push8(rB);
	push8(rCC);
}

template<int OP> void illegal()
{
	logerror("M6808: illegal opcode: address %04X, op %02X\n", uint16_t(rPC - 1), OP);
}

// One instruction of a map, decoded at compile time.
template<int MAP, int OP> MEMORY_INLINE void execute_one()
{
	constexpr m6800_opinfo info = map_info[MAP][OP];
	constexpr int ins = info.ins, M = info.mode, R = info.reg;
	[[maybe_unused]] uint8_t &acc = R ? rB : rA;

	if constexpr (ins == M6800_ILLEGAL)
	{
		illegal<OP>();
		if constexpr (MAP == M6800_MAP_HD63701)
			m6800_enter_interrupt(0xffee);
	}
	else if constexpr (ins == M6800_NOP) {}
	else if constexpr (ins == M6800_LSRD)
	{
		const uint16_t d = rD;
		clr(CC_N | CC_Z | CC_C);
		rD = uint16_t(d >> 1);
		rCC |= uint8_t((d & 1) | (rD == 0 ? CC_Z : 0));
	}
	else if constexpr (ins == M6800_ASLD)
	{
		const uint32_t d = rD;
		const uint32_t r = d << 1;
		clr(CC_N | CC_Z | CC_V | CC_C);
		set_nz16(r);
		rCC |= uint8_t((((d ^ r) & 0x8000) >> 14) | ((d >> 15) & 1));
		rD = uint16_t(r);
	}
	else if constexpr (ins == M6800_TAP) { rCC = rA; m6800_one_more_instruction(); }
	else if constexpr (ins == M6800_TPA) rA = rCC;
	else if constexpr (ins == M6800_INX) { rX++; clr(CC_Z); if (rX == 0) rCC |= CC_Z; }
	else if constexpr (ins == M6800_DEX) { rX--; clr(CC_Z); if (rX == 0) rCC |= CC_Z; }
	else if constexpr (ins == M6800_CLV) clr(CC_V);
	else if constexpr (ins == M6800_SEV) rCC |= CC_V;
	else if constexpr (ins == M6800_CLC) clr(CC_C);
	else if constexpr (ins == M6800_SEC) rCC |= CC_C;
	else if constexpr (ins == M6800_CLI) { clr(CC_I); m6800_one_more_instruction(); }
	else if constexpr (ins == M6800_SEI) { rCC |= CC_I; m6800_one_more_instruction(); }
	else if constexpr (ins == M6800_SBA) rA = op_sub8(rA, rB, 0);
	else if constexpr (ins == M6800_CBA) op_sub8(rA, rB, 0);
	else if constexpr (ins == M6800_ADXS) rX = uint16_t(rX + rd(uint16_t(rS + 1)));
	else if constexpr (ins == M6800_TAB) { rB = rA; flags_nz8(rB); }
	else if constexpr (ins == M6800_TBA) { rA = rB; flags_nz8(rA); }
	else if constexpr (ins == M6800_XGDX) { const uint16_t t = rX; rX = rD; rD = t; }
	else if constexpr (ins == M6800_DAA) daa();
	else if constexpr (ins == M6800_SLP)
	{
		m6800.wai_state |= M6800_STATE_SLP;
		m6800_eat_cycles();
	}
	else if constexpr (ins == M6800_ABA) rA = op_add8(rA, rB, 0);
	else if constexpr (ins == M6800_BRANCH)
	{
		if constexpr (R == 1)
			rPC++;                                    // BRN reads no offset
		else
		{
			const uint8_t offset = arg8();
			if (R == 0 || condition(R))
			{
				rPC = uint16_t(rPC + int8_t(offset));
				change_pc();
				if (R == 0 && offset == 0xfe)
					m6800_eat_cycles();               // a branch to itself idles
			}
		}
	}
	else if constexpr (ins == M6800_TSX) rX = uint16_t(rS + 1);
	else if constexpr (ins == M6800_INS) rS++;
	else if constexpr (ins == M6800_PUL) acc = pull8();
	else if constexpr (ins == M6800_DES) rS--;
	else if constexpr (ins == M6800_TXS) rS = uint16_t(rX - 1);
	else if constexpr (ins == M6800_PSH) push8(acc);
	else if constexpr (ins == M6800_PULX) rX = pull16();
	else if constexpr (ins == M6800_RTS) { rPC = pull16(); change_pc(); }
	else if constexpr (ins == M6800_ABX) rX = uint16_t(rX + rB);
	else if constexpr (ins == M6800_RTI)
	{
		rCC = pull8();
		rB = pull8();
		rA = pull8();
		rX = pull16();
		rPC = pull16();
		change_pc();
		m6800_check_irq_lines();
	}
	else if constexpr (ins == M6800_PSHX) push16(rX);
	else if constexpr (ins == M6800_MUL)
	{
		rD = uint16_t(rA * rB);
		clr(CC_C);
		rCC |= uint8_t((rD >> 7) & 1);
	}
	else if constexpr (ins == M6800_WAI)
	{
		push_all();
		m6800.wai_state |= M6800_STATE_WAI;
		m6800_check_irq_lines();
		if (m6800.wai_state & M6800_STATE_WAI)
			m6800_eat_cycles();
	}
	else if constexpr (ins == M6800_SWI)
	{
		push_all();
		rCC |= CC_I;
		rPC = m6800_read_word(0xfffa);
		change_pc();
	}
	else if constexpr (ins >= M6800_NEG && ins <= M6800_CLR)
	{
		if constexpr (M == M6800_INH)
			acc = rmw<ins>(acc);
		else
		{
			get_ea<M>();
			if constexpr (ins == M6800_CLR)
				wr(ea.w.l, rmw<ins>(0));              // written without being read
			else if constexpr (ins == M6800_TST)
				rmw<ins>(rd(ea.w.l));
			else
				wr(ea.w.l, rmw<ins>(rd(ea.w.l)));
		}
	}
	else if constexpr (ins == M6800_JMP) { get_ea<M>(); rPC = ea.w.l; change_pc(); }
	else if constexpr (ins >= M6800_AIM && ins <= M6800_TIM)
	{
		const uint8_t mask = arg8();
		get_ea<M>();
		uint8_t r = rd(ea.w.l);
		if constexpr (ins == M6800_AIM || ins == M6800_TIM) r &= mask;
		else if constexpr (ins == M6800_OIM) r |= mask;
		else r ^= mask;
		flags_nz8(r);
		if constexpr (ins != M6800_TIM)
			wr(ea.w.l, r);
	}
	else if constexpr (ins == M6800_SUB) acc = op_sub8(acc, operand8<M>(), 0);
	else if constexpr (ins == M6800_CMP) op_sub8(acc, operand8<M>(), 0);
	else if constexpr (ins == M6800_SBC) { const uint8_t m = operand8<M>(); acc = op_sub8(acc, m, carry()); }
	else if constexpr (ins == M6800_AND) { acc &= operand8<M>(); flags_nz8(acc); }
	else if constexpr (ins == M6800_BIT) flags_nz8(uint8_t(acc & operand8<M>()));
	else if constexpr (ins == M6800_LDA) { acc = operand8<M>(); flags_nz8(acc); }
	else if constexpr (ins == M6800_STA) store8<M>(acc);
	else if constexpr (ins == M6800_EOR) { acc ^= operand8<M>(); flags_nz8(acc); }
	else if constexpr (ins == M6800_ADC) { const uint8_t m = operand8<M>(); acc = op_add8(acc, m, carry()); }
	else if constexpr (ins == M6800_ORA) { acc |= operand8<M>(); flags_nz8(acc); }
	else if constexpr (ins == M6800_ADD) acc = op_add8(acc, operand8<M>(), 0);
	else if constexpr (ins == M6800_CPX) op_sub16(rX, operand16<M>(), R == 0);
	else if constexpr (ins == M6800_BSR)
	{
		const uint8_t offset = arg8();
		push16(rPC);
		rPC = uint16_t(rPC + int8_t(offset));
		change_pc();
	}
	else if constexpr (ins == M6800_JSR)
	{
		get_ea<M>();
		push16(rPC);
		rPC = ea.w.l;
		change_pc();
	}
	else if constexpr (ins == M6800_LDS) { rS = operand16<M>(); flags_nz16(rS); }
	else if constexpr (ins == M6800_STS) store16<M>(rS);
	else if constexpr (ins == M6800_LDX) { rX = operand16<M>(); flags_nz16(rX); }
	else if constexpr (ins == M6800_STX) store16<M>(rX);
	else if constexpr (ins == M6800_SUBD) rD = op_sub16(rD, operand16<M>());
	else if constexpr (ins == M6800_ADDD) rD = op_add16(rD, operand16<M>());
	else if constexpr (ins == M6800_LDD) { rD = operand16<M>(); flags_nz16(rD); }
	else if constexpr (ins == M6800_STD) store16<M>(rD);
	else if constexpr (ins == M6800_ADCX)
	{
		const uint32_t t = arg8();
		const uint32_t x = rX;
		const uint32_t r = x + t + carry();
		clr(CC_H | CC_N | CC_Z | CC_V | CC_C);
		rCC |= uint8_t(((x ^ t ^ r) & 0x10) << 1);
		set_nz8(r);
		set_vc8(x, t, r);
		rX = uint16_t(r);
	}
	else if constexpr (ins == M6800_ADDX) rX = op_add16(rX, operand16<M>());
	else
		static_assert(ins == M6800_ILLEGAL, "an instruction without a body");
}

template<int MAP> struct op_entry
{
	template<int OP> static void run() { execute_one<MAP, OP>(); }
};

template<int MAP, size_t... I>
constexpr std::array<m6800_op_func, 256> make_op_table(std::index_sequence<I...>)
{
	return { { &op_entry<MAP>::template run<int(I)>... } };
}

constexpr std::array<m6800_op_func, 256> op_tables[4] =
{
	make_op_table<M6800_MAP_6800>(std::make_index_sequence<256>()),
	make_op_table<M6800_MAP_6803>(std::make_index_sequence<256>()),
	make_op_table<M6800_MAP_HD63701>(std::make_index_sequence<256>()),
	make_op_table<M6800_MAP_NSC8105>(std::make_index_sequence<256>())
};

// The instruction after TAP, CLI or SEI runs at once, out of line, and is charged at
// once; the IRQ check follows it. A chain of TAP, CLI and SEI is walked by iteration
// (the inner ones' charges and checks follow the last instruction, as they would
// unwind), and stops at the end of the budget: the instruction still owed then runs
// first in the next execute call.
void m6800_one_more_instruction()
{
	if (one_more_running)
	{
		one_more_again = true;
		return;
	}
	one_more_running = true;
	int deferred_cycles = 0;
	bool chained = false, owed = false;
	for (;;)
	{
		if (chained && m6800_icount - deferred_cycles <= 0)
		{
			owed = true;
			break;
		}
		one_more_again = false;
		m6800.ppc = m6800.pc;
		const uint8_t opcode = opcode_read8(m6800.pc.d);
		rPC++;
		m6800.opcode_table[opcode]();
		if (!one_more_again)
		{
			charge(m6800.cycle_table[opcode]);
			m6800_check_irq_lines();
			break;
		}
		chained = true;
		deferred_cycles += m6800.cycle_table[opcode];
	}
	one_more_running = false;
	if (chained)
	{
		charge(deferred_cycles);
		if (owed)
			m6800.one_more_pending = 1;
		else
			m6800_check_irq_lines();
	}
}

/***************************************************************************
    EXECUTE
***************************************************************************/

inline void charge_owed_cycles()
{
	// taken before charging, so that an entry the charge causes stays owed
	const int owed = m6800.owed_cycles;
	m6800.owed_cycles = 0;
	charge(owed);
}

#define M6800_CASE(n) case n: execute_one<MAP, n>(); break;
#define M6800_CASE4(n) M6800_CASE(n) M6800_CASE(n + 1) M6800_CASE(n + 2) M6800_CASE(n + 3)
#define M6800_CASE16(n) M6800_CASE4(n) M6800_CASE4(n + 4) M6800_CASE4(n + 8) M6800_CASE4(n + 12)

template<int MAP> MEMORY_INLINE void dispatch(uint8_t opcode)
{
	switch (opcode)
	{
		M6800_CASE16(0x00) M6800_CASE16(0x10) M6800_CASE16(0x20) M6800_CASE16(0x30)
		M6800_CASE16(0x40) M6800_CASE16(0x50) M6800_CASE16(0x60) M6800_CASE16(0x70)
		M6800_CASE16(0x80) M6800_CASE16(0x90) M6800_CASE16(0xa0) M6800_CASE16(0xb0)
		M6800_CASE16(0xc0) M6800_CASE16(0xd0) M6800_CASE16(0xe0) M6800_CASE16(0xf0)
	}
}

template<int MAP> int execute_map(int cycles, const uint8_t *cycle_table)
{
	constexpr uint8_t waiting = MAP == M6800_MAP_HD63701 ? (M6800_STATE_WAI | M6800_STATE_SLP) : M6800_STATE_WAI;

	m6800_icount = cycles;
	one_more_running = false;
	m6800_rebase_counters();
	charge_owed_cycles();
	if (m6800.one_more_pending)
	{
		m6800.one_more_pending = 0;
		m6800_one_more_instruction();
	}

	do
	{
		if (m6800.wai_state & waiting)
			m6800_eat_cycles();
		else
		{
			m6800.ppc = m6800.pc;
			const uint8_t opcode = opcode_read8(m6800.pc.d);
			rPC++;
			dispatch<MAP>(opcode);
			charge(cycle_table[opcode]);
		}
	} while (m6800_icount > 0);

	charge_owed_cycles();
	return cycles - m6800_icount;
}

}   // anonymous namespace

const m6800_op_func *const m6800_opcode_table = op_tables[M6800_MAP_6800].data();
const m6800_op_func *const m6803_opcode_table = op_tables[M6800_MAP_6803].data();
const m6800_op_func *const hd63701_opcode_table = op_tables[M6800_MAP_HD63701].data();
const m6800_op_func *const nsc8105_opcode_table = op_tables[M6800_MAP_NSC8105].data();

const m6800_opinfo *m6800_map_info(int map)
{
	return map_info[map & 3].data();
}

const uint8_t *m6800_map_cycles(int map)
{
	static const uint8_t *const tables[4] = { cycles_6800.data(), cycles_6803.data(), cycles_hd63701.data(), cycles_nsc8105.data() };
	return tables[map & 3];
}

int m6800_execute(int cycles) { return execute_map<M6800_MAP_6800>(cycles, cycles_6800.data()); }
int m6803_execute(int cycles) { return execute_map<M6800_MAP_6803>(cycles, cycles_6803.data()); }
int hd63701_execute(int cycles) { return execute_map<M6800_MAP_HD63701>(cycles, cycles_hd63701.data()); }
int nsc8105_execute(int cycles) { return execute_map<M6800_MAP_NSC8105>(cycles, cycles_nsc8105.data()); }

/***************************************************************************
    INIT, RESET, CONTEXT
***************************************************************************/

namespace {

void m6800_state_register(const char *module, int index)
{
	state_save_register_memory(module, index, "m6800.ppc.w.l", &m6800.ppc.w.l, 2, 1);
	state_save_register_memory(module, index, "m6800.pc.w.l", &m6800.pc.w.l, 2, 1);
	state_save_register_memory(module, index, "m6800.s.w.l", &m6800.s.w.l, 2, 1);
	state_save_register_memory(module, index, "m6800.x.w.l", &m6800.x.w.l, 2, 1);
	state_save_register_memory(module, index, "m6800.d.w.l", &m6800.d.w.l, 2, 1);
	state_save_register_memory(module, index, "m6800.cc", &m6800.cc, 1, 1);
	state_save_register_memory(module, index, "m6800.wai_state", &m6800.wai_state, 1, 1);
	state_save_register_memory(module, index, "m6800.nmi_state", &m6800.nmi_state, 1, 1);
	state_save_register_memory(module, index, "m6800.irq_state", m6800.irq_state, 1, 2);
	state_save_register_memory(module, index, "m6800.ic_eddge", &m6800.ic_eddge, 1, 1);
	state_save_register_memory(module, index, "m6800.port1_ddr", &m6800.port1_ddr, 1, 1);
	state_save_register_memory(module, index, "m6800.port2_ddr", &m6800.port2_ddr, 1, 1);
	state_save_register_memory(module, index, "m6800.port3_ddr", &m6800.port3_ddr, 1, 1);
	state_save_register_memory(module, index, "m6800.port4_ddr", &m6800.port4_ddr, 1, 1);
	state_save_register_memory(module, index, "m6800.port1_data", &m6800.port1_data, 1, 1);
	state_save_register_memory(module, index, "m6800.port2_data", &m6800.port2_data, 1, 1);
	state_save_register_memory(module, index, "m6800.port3_data", &m6800.port3_data, 1, 1);
	state_save_register_memory(module, index, "m6800.port4_data", &m6800.port4_data, 1, 1);
	state_save_register_memory(module, index, "m6800.tcsr", &m6800.tcsr, 1, 1);
	state_save_register_memory(module, index, "m6800.pending_tcsr", &m6800.pending_tcsr, 1, 1);
	state_save_register_memory(module, index, "m6800.irq2", &m6800.irq2, 1, 1);
	state_save_register_memory(module, index, "m6800.ram_ctrl", &m6800.ram_ctrl, 1, 1);
	state_save_register_memory(module, index, "m6800.counter.d", &m6800.counter.d, 4, 1);
	state_save_register_memory(module, index, "m6800.output_compare.d", &m6800.output_compare.d, 4, 1);
	state_save_register_memory(module, index, "m6800.input_capture", &m6800.input_capture, 2, 1);
	state_save_register_memory(module, index, "m6800.timer_over.d", &m6800.timer_over.d, 4, 1);
	state_save_register_memory(module, index, "m6800.clock", &m6800.clock, 4, 1);
	state_save_register_memory(module, index, "m6800.trcsr", &m6800.trcsr, 1, 1);
	state_save_register_memory(module, index, "m6800.rmcr", &m6800.rmcr, 1, 1);
	state_save_register_memory(module, index, "m6800.rdr", &m6800.rdr, 1, 1);
	state_save_register_memory(module, index, "m6800.tdr", &m6800.tdr, 1, 1);
	state_save_register_memory(module, index, "m6800.rsr", &m6800.rsr, 1, 1);
	state_save_register_memory(module, index, "m6800.tsr", &m6800.tsr, 1, 1);
	state_save_register_memory(module, index, "m6800.rxbits", &m6800.rxbits, 4, 1);
	state_save_register_memory(module, index, "m6800.txbits", &m6800.txbits, 4, 1);
	state_save_register_memory(module, index, "m6800.txstate", &m6800.txstate, 4, 1);
	state_save_register_memory(module, index, "m6800.trcsr_read", &m6800.trcsr_read, 4, 1);
	state_save_register_memory(module, index, "m6800.tx", &m6800.tx, 4, 1);
}

void init_common(const char *module, int index, int clock, cpu_irq_callback irqcallback, int map, bool onchip)
{
	// a new CPU starts from a clear record, not from what the last CPU of the family left
	memset(&m6800, 0, sizeof(m6800));
	m6800.irq_ack_callback = irqcallback;
	m6800.opcode_table = op_tables[map].data();
	m6800.cycle_table = m6800_map_cycles(map);
	if (onchip)
	{
		m6800.clock = clock;
		m6800.rx_timer = timer_alloc(m6800_rx_tick, nullptr, __FILE__, __LINE__, "m6800_rx_tick");
		m6800.tx_timer = timer_alloc(m6800_tx_tick, nullptr, __FILE__, __LINE__, "m6800_tx_tick");
	}
	m6800_state_register(module, index);
}

}   // anonymous namespace

void m6800_init(int index, int, const void *, cpu_irq_callback cb) { init_common("m6800", index, 0, cb, M6800_MAP_6800, false); }
void m6801_init(int index, int clock, const void *, cpu_irq_callback cb) { init_common("m6801", index, clock, cb, M6800_MAP_6803, true); }
void m6802_init(int index, int, const void *, cpu_irq_callback cb) { init_common("m6802", index, 0, cb, M6800_MAP_6800, false); }
void m6803_init(int index, int clock, const void *, cpu_irq_callback cb) { init_common("m6803", index, clock, cb, M6800_MAP_6803, true); }
void m6808_init(int index, int, const void *, cpu_irq_callback cb) { init_common("m6808", index, 0, cb, M6800_MAP_6800, false); }
void hd63701_init(int index, int clock, const void *, cpu_irq_callback cb) { init_common("hd63701", index, clock, cb, M6800_MAP_HD63701, true); }
void nsc8105_init(int index, int, const void *, cpu_irq_callback cb) { init_common("nsc8105", index, 0, cb, M6800_MAP_NSC8105, false); }

void m6800_reset()
{
	rCC |= CC_I;
	rPC = m6800_read_word(0xfffe);
	change_pc();

	m6800.irq2 = 0;
	m6800.timer_over.d = 0xffff;
	m6800.ram_ctrl |= 0x40;
	m6800.trcsr = TRCSR_TDRE;
	m6800.wai_state = 0;
	m6800.nmi_state = 0;
	m6800.irq_state[0] = 0;
	m6800.irq_state[1] = 0;
	m6800.ic_eddge = 0;
	m6800.port1_ddr = 0;
	m6800.port2_ddr = 0;
	m6800.tcsr = 0;
	m6800.pending_tcsr = 0;
	m6800.counter.d = 0;
	m6800.output_compare.d = 0xffff;
	m6800.rmcr = 0;
	m6800.one_more_pending = 0;
	m6800_set_timer_event();

	serial_timers_enable(false);

	m6800.trcsr_read = 0;
	m6800.txstate = 0;
	m6800.rxbits = 0;
	m6800.txbits = 0;
}

void m6800_exit() {}

void m6800_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &m6800, sizeof(m6800));
}

void m6800_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&m6800, src, sizeof(m6800));
	change_pc();
	m6800_check_irq_lines();
}

/***************************************************************************
    SET_INFO, GET_INFO
***************************************************************************/

void m6800_set_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + M6800_IRQ_LINE: m6800_set_irq_line(M6800_IRQ_LINE, int(uint32_t(info->i))); break;
		case CPUINFO_INT_INPUT_STATE + M6800_TIN_LINE: m6800_set_irq_line(M6800_TIN_LINE, int(uint32_t(info->i))); break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: m6800_set_irq_line(LINE_NMI, int(uint32_t(info->i))); break;

		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + M6800_PC: rPC = uint16_t(info->i); change_pc(); break;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + M6800_S: rS = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + M6800_A: rA = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + M6800_B: rB = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + M6800_X: rX = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + M6800_CC: rCC = uint8_t(info->i); break;
		default: break;
	}
}

namespace {

ADDRESS_MAP_START(m6803_internal_map, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0x0000, 0x001f) AM_READWRITE(m6803_internal_registers_r, m6803_internal_registers_w)
ADDRESS_MAP_END

// The 6801-class types' I/O space: the four ports at 0x100-0x103.
void onchip_io_info(uint32_t state, cpu_info_value *info)
{
	if (state == CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO)
		info->i = 8;
	else if (state == CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO)
		info->i = 9;
}

}   // anonymous namespace

void m6800_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(m6800_Regs); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 2; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 12; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;

		case CPUINFO_INT_INPUT_STATE + M6800_IRQ_LINE: info->i = m6800.irq_state[M6800_IRQ_LINE]; break;
		case CPUINFO_INT_INPUT_STATE + M6800_TIN_LINE: info->i = m6800.irq_state[M6800_TIN_LINE]; break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: info->i = m6800.nmi_state; break;

		case CPUINFO_INT_PREVIOUSPC: info->i = m6800.ppc.w.l; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + M6800_PC: info->i = rPC; break;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + M6800_S: info->i = rS; break;
		case CPUINFO_INT_REGISTER + M6800_A: info->i = rA; break;
		case CPUINFO_INT_REGISTER + M6800_B: info->i = rB; break;
		case CPUINFO_INT_REGISTER + M6800_X: info->i = rX; break;
		case CPUINFO_INT_REGISTER + M6800_CC: info->i = rCC; break;
		case CPUINFO_INT_REGISTER + M6800_WAI_STATE: info->i = m6800.wai_state; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(m6800_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(m6800_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(m6800_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m6800_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(m6800_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(m6800_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(m6800_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &m6800_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M6800"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Motorola 6800"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.1"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/m6800/m6800"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char names[] = "??HINZVC";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = (rCC & (0x80 >> bit)) ? names[bit] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + M6800_PC: cpuinfo_set_text(info, "PC:%04X", rPC); break;
		case CPUINFO_STR_REGISTER + M6800_S: cpuinfo_set_text(info, "S:%04X", rS); break;
		case CPUINFO_STR_REGISTER + M6800_A: cpuinfo_set_text(info, "A:%02X", rA); break;
		case CPUINFO_STR_REGISTER + M6800_B: cpuinfo_set_text(info, "B:%02X", rB); break;
		case CPUINFO_STR_REGISTER + M6800_X: cpuinfo_set_text(info, "X:%04X", rX); break;
		case CPUINFO_STR_REGISTER + M6800_CC: cpuinfo_set_text(info, "CC:%02X", rCC); break;
		case CPUINFO_STR_REGISTER + M6800_WAI_STATE: cpuinfo_set_text(info, "WAI:%X", m6800.wai_state); break;
		default: break;
	}
}

void m6801_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m6801_init); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(m6803_execute); break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO:
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: onchip_io_info(state, info); break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M6801"); break;
		default: m6800_get_info(state, info); break;
	}
}

void m6802_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m6802_init); break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M6802"); break;
		default: m6800_get_info(state, info); break;
	}
}

void m6803_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m6803_init); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(m6803_execute); break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO:
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: onchip_io_info(state, info); break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_PROGRAM: info->f = cpuinfo_fct(construct_map_m6803_internal_map); break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M6803"); break;
		default: m6800_get_info(state, info); break;
	}
}

void m6808_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m6808_init); break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M6808"); break;
		default: m6800_get_info(state, info); break;
	}
}

void hd63701_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(hd63701_init); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(hd63701_execute); break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO:
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: onchip_io_info(state, info); break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("HD63701"); break;
		default: m6800_get_info(state, info); break;
	}
}

void nsc8105_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(nsc8105_init); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(nsc8105_execute); break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("NSC8105"); break;
		default: m6800_get_info(state, info); break;
	}
}

CPU_TYPE_REGISTRATION(CPU_M6800, m6800_get_info);
CPU_TYPE_REGISTRATION(CPU_M6801, m6801_get_info);
CPU_TYPE_REGISTRATION(CPU_M6802, m6802_get_info);
CPU_TYPE_REGISTRATION(CPU_M6803, m6803_get_info);
CPU_TYPE_REGISTRATION(CPU_M6808, m6808_get_info);
CPU_TYPE_REGISTRATION(CPU_HD63701, hd63701_get_info);
CPU_TYPE_REGISTRATION(CPU_NSC8105, nsc8105_get_info);
