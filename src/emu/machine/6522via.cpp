// MOS 6522 VIA.
//
// Time is counted in cycles of the chip's clock; every timer start adds 3 cycles to
// the programmed count. The counters are not stepped: a running timer is read from
// the time left on its emulator timer, an idle one from the time since it stopped.
#include "6522via.h"

#include <cstring>

#include "chiputil.h"
#include "kivo.h"
#include "mconfig.h"
#include "state.h"
#include "timer.h"

namespace {

enum
{
	VIA_PB = 0, VIA_PA = 1, VIA_DDRB = 2, VIA_DDRA = 3, VIA_T1CL = 4, VIA_T1CH = 5,
	VIA_T1LL = 6, VIA_T1LH = 7, VIA_T2CL = 8, VIA_T2CH = 9, VIA_SR = 10, VIA_ACR = 11,
	VIA_PCR = 12, VIA_IFR = 13, VIA_IER = 14, VIA_PANH = 15
};

// Interrupt flags.
constexpr uint8_t INT_CA2 = 0x01;
constexpr uint8_t INT_CA1 = 0x02;
constexpr uint8_t INT_SR = 0x04;
constexpr uint8_t INT_CB2 = 0x08;
constexpr uint8_t INT_CB1 = 0x10;
constexpr uint8_t INT_T2 = 0x20;
constexpr uint8_t INT_T1 = 0x40;
constexpr uint8_t INT_ANY = 0x80;

struct via6522
{
	const via_interface *intf;
	uint8_t in_a, in_ca1, in_ca2, out_a, out_ca2, ddr_a;
	uint8_t in_b, in_cb1, in_cb2, out_b, out_cb2, ddr_b;
	uint8_t t1cl, t1ch, t1ll, t1lh;
	uint8_t t2cl, t2ch, t2ll, t2lh;
	uint8_t sr, pcr, acr, ier, ifr;
	timer *t1;
	attotime time1;
	uint8_t t1_active;
	timer *t2;
	attotime time2;
	uint8_t t2_active;
	uint8_t shift_counter;
	int clock;
};

via6522 vias[MAX_VIA];

// PCR and ACR fields.
inline bool ca1_rising(uint8_t pcr) { return pcr & 0x01; }
inline bool cb1_rising(uint8_t pcr) { return pcr & 0x10; }
inline bool ca2_output(uint8_t pcr) { return pcr & 0x08; }
inline bool cb2_output(uint8_t pcr) { return pcr & 0x80; }
inline bool ca2_independent(uint8_t pcr) { return (pcr & 0x0a) == 0x02; }
inline bool cb2_independent(uint8_t pcr) { return (pcr & 0xa0) == 0x20; }
inline bool ca2_auto_handshake(uint8_t pcr) { return (pcr & 0x0c) == 0x08; }
inline bool cb2_auto_handshake(uint8_t pcr) { return (pcr & 0xc0) == 0x80; }
inline bool ca2_pulse_output(uint8_t pcr) { return (pcr & 0x0e) == 0x0a; }
inline bool pa_latching(uint8_t acr) { return acr & 0x01; }
inline bool pb_latching(uint8_t acr) { return acr & 0x02; }
inline int shift_mode(uint8_t acr) { return (acr >> 2) & 7; }
inline bool t2_count_pb6(uint8_t acr) { return acr & 0x20; }
inline bool t1_continuous(uint8_t acr) { return acr & 0x40; }
inline bool t1_pb7(uint8_t acr) { return acr & 0x80; }

constexpr int SHIFT_OUT_SYSTEM = 6;
constexpr int SHIFT_OUT_CB1 = 7;
constexpr int SHIFT_IN_CB1 = 3;

// The chip behind a number; one out of range, not configured or not yet reset (no
// timers) is reported and refused.
via6522 *find_via(int which)
{
	if (which < 0 || which >= MAX_VIA || vias[which].intf == nullptr || vias[which].t1 == nullptr)
	{
		logerror("6522VIA chip %d: used before via_config and via_reset, ignored\n", which);
		return nullptr;
	}
	return &vias[which];
}

attotime cycles_to_time(const via6522 *v, uint32_t cycles)
{
	return chip_cycles(v->clock, cycles);
}

// A time span in whole cycles (truncated); negative spans count as 0.
uint32_t time_to_cycles(const via6522 *v, attotime span)
{
	if (span.seconds < 0 || attotime_is_never(span))
		return span.seconds < 0 ? 0 : 0xffffffffu;
	const int64_t cycles = chip_cycles_floor(span, v->clock);
	return cycles >= 0xffffffffLL ? 0xffffffffu : uint32_t(cycles);
}

uint16_t t1_latch(const via6522 *v) { return uint16_t(v->t1ll | (v->t1lh << 8)); }

void set_int(via6522 *v, int which, uint8_t flags)
{
	v->ifr |= flags;
	if (v->ifr & v->ier)
	{
		v->ifr |= INT_ANY;
		if (v->intf->irq_func != nullptr)
			v->intf->irq_func(1);
		else
			logerror("6522VIA chip %d: Interrupt is asserted but there is no callback function.  PC: %08X\n", which, chip_log_pc());
	}
}

void clear_int(via6522 *v, uint8_t flags)
{
	v->ifr = uint8_t(v->ifr & ~flags & 0x7f);
	if (v->ifr & v->ier)
		v->ifr |= INT_ANY;
	else if (v->intf->irq_func != nullptr)
		v->intf->irq_func(0);
}

uint8_t port_a_flags(const via6522 *v) { return ca2_independent(v->pcr) ? INT_CA1 : INT_CA1 | INT_CA2; }
uint8_t port_b_flags(const via6522 *v) { return cb2_independent(v->pcr) ? INT_CB1 : INT_CB1 | INT_CB2; }

void output_a(via6522 *v, int which)
{
	const uint8_t value = uint8_t((v->out_a & v->ddr_a) | ~v->ddr_a);
	if (v->intf->out_a_func != nullptr)
		v->intf->out_a_func(0, value);
	else
		logerror("6522VIA chip %d: Port A is being written to but has no handler.  PC: %08X - %02X\n", which, chip_log_pc(), value);
}

void output_b(via6522 *v, int which)
{
	const uint8_t value = uint8_t((v->out_b & v->ddr_b) | ~v->ddr_b);
	if (v->intf->out_b_func != nullptr)
		v->intf->out_b_func(0, value);
	else
		logerror("6522VIA chip %d: Port B is being written to but has no handler.  PC: %08X - %02X\n", which, chip_log_pc(), value);
}

void set_ca2(via6522 *v, int which, uint8_t level)
{
	v->out_ca2 = level;
	if (v->intf->out_ca2_func != nullptr)
		v->intf->out_ca2_func(0, level);
	else
		logerror("6522VIA chip %d: Port CA2 is being written to but has no handler.  PC: %08X - %02X\n", which, chip_log_pc(), level);
}

void set_cb2(via6522 *v, int which, uint8_t level)
{
	v->out_cb2 = level;
	if (v->intf->out_cb2_func != nullptr)
		v->intf->out_cb2_func(0, level);
	else
		logerror("6522VIA chip %d: Port CB2 is being written to but has no handler.  PC: %08X - %02X\n", which, chip_log_pc(), level);
}

void sample_a(via6522 *v, int which)
{
	if (v->intf->in_a_func != nullptr)
		v->in_a = v->intf->in_a_func(0);
	else
		logerror("6522VIA chip %d: Port A is being read but has no handler.  PC: %08X\n", which, chip_log_pc());
}

void sample_b(via6522 *v, int which)
{
	if (v->intf->in_b_func != nullptr)
		v->in_b = v->intf->in_b_func(0);
	else
		logerror("6522VIA chip %d: Port B is being read but has no handler.  PC: %08X\n", which, chip_log_pc());
}

void via_shift_callback(running_machine *, void *, int32_t param);

void schedule_shift(via6522 *v, int which)
{
	timer_set_oneshot(cycles_to_time(v, 2), nullptr, which, via_shift_callback, __FILE__, __LINE__, "via_shift_callback");
}

// One bit of the shift register.
void via_shift(via6522 *v, int which)
{
	const int mode = shift_mode(v->acr);
	if (mode == SHIFT_OUT_SYSTEM || mode == SHIFT_OUT_CB1)
	{
		v->out_cb2 = (v->sr >> 7) & 1;
		v->sr = uint8_t((v->sr << 1) | v->out_cb2);
		if (v->intf->out_cb2_func != nullptr)
			v->intf->out_cb2_func(0, v->out_cb2);
		if (mode == SHIFT_OUT_SYSTEM)
		{
			v->in_cb1 = 1;
			if (v->intf->out_cb1_func != nullptr)
			{
				v->intf->out_cb1_func(0, 0);
				v->intf->out_cb1_func(0, 1);
			}
		}
	}
	else if (mode == SHIFT_IN_CB1)
	{
		if (v->intf->in_cb2_func != nullptr)
			v->in_cb2 = v->intf->in_cb2_func(0);
		v->sr = uint8_t((v->sr << 1) | (v->in_cb2 & 1));
	}
	else
		return;

	v->shift_counter = (v->shift_counter + 1) % 8;
	if (v->shift_counter != 0)
	{
		if (mode == SHIFT_OUT_SYSTEM)
			schedule_shift(v, which);
	}
	else if (!(v->ifr & INT_SR))
		set_int(v, which, INT_SR);
}

void via_shift_callback(running_machine *, void *, int32_t param)
{
	if (via6522 *v = find_via(param))
		via_shift(v, param);
}

void via_t1_timeout(running_machine *, void *, int32_t param)
{
	via6522 *v = find_via(param);
	if (v == nullptr)
		return;
	if (t1_continuous(v->acr))
	{
		if (t1_pb7(v->acr))
			v->out_b ^= 0x80;
		timer_adjust(v->t1, cycles_to_time(v, t1_latch(v) + 3u), param, ATTOTIME_ZERO);
	}
	else
	{
		if (t1_pb7(v->acr))
			v->out_b |= 0x80;
		v->t1_active = 0;
		v->time1 = timer_get_time();
	}
	if (v->ddr_b)
		output_b(v, param);
	if (!(v->ifr & INT_T1))
		set_int(v, param, INT_T1);
}

void via_t2_timeout(running_machine *, void *, int32_t param)
{
	via6522 *v = find_via(param);
	if (v == nullptr)
		return;
	v->t2_active = 0;
	v->time2 = timer_get_time();
	if (!(v->ifr & INT_T2))
		set_int(v, param, INT_T2);
}

void start_t1(via6522 *v, int which)
{
	timer_adjust(v->t1, cycles_to_time(v, t1_latch(v) + 3u), which, ATTOTIME_ZERO);
	v->t1_active = 1;
}

uint32_t t1_value(const via6522 *v)
{
	if (v->t1_active)
		return time_to_cycles(v, timer_timeleft(v->t1));
	return 0xffff - (time_to_cycles(v, attotime_sub(timer_get_time(), v->time1)) & 0xffff);
}

uint32_t t2_value(const via6522 *v, bool high)
{
	if (v->t2_active)
		return time_to_cycles(v, timer_timeleft(v->t2));
	if (t2_count_pb6(v->acr))
		return high ? uint32_t(v->t2ch) << 8 : v->t2cl;
	return 0xffff - (time_to_cycles(v, attotime_sub(timer_get_time(), v->time2)) & 0xffff);
}

// A loaded state must not leave the chip without a clock.
void via_postload(void *param)
{
	via6522 *v = static_cast<via6522 *>(param);
	if (v->clock <= 0)
		v->clock = 1;
	v->shift_counter &= 7;
}

// The chip keeps its registers, lines and timer bookkeeping in save states.
void register_state(via6522 *v, int which)
{
	static const char MODULE[] = "6522via";
	const struct { const char *name; uint8_t *field; } bytes[] =
	{
		{ "via->in_a", &v->in_a }, { "via->in_ca1", &v->in_ca1 }, { "via->in_ca2", &v->in_ca2 },
		{ "via->out_a", &v->out_a }, { "via->out_ca2", &v->out_ca2 }, { "via->ddr_a", &v->ddr_a },
		{ "via->in_b", &v->in_b }, { "via->in_cb1", &v->in_cb1 }, { "via->in_cb2", &v->in_cb2 },
		{ "via->out_b", &v->out_b }, { "via->out_cb2", &v->out_cb2 }, { "via->ddr_b", &v->ddr_b },
		{ "via->t1cl", &v->t1cl }, { "via->t1ch", &v->t1ch }, { "via->t1ll", &v->t1ll }, { "via->t1lh", &v->t1lh },
		{ "via->t2cl", &v->t2cl }, { "via->t2ch", &v->t2ch }, { "via->t2ll", &v->t2ll }, { "via->t2lh", &v->t2lh },
		{ "via->sr", &v->sr }, { "via->pcr", &v->pcr }, { "via->acr", &v->acr }, { "via->ier", &v->ier },
		{ "via->ifr", &v->ifr }, { "via->t1_active", &v->t1_active }, { "via->t2_active", &v->t2_active },
		{ "via->shift_counter", &v->shift_counter },
	};
	for (const auto &b : bytes)
		state_save_register_memory(MODULE, which, b.name, b.field, 1, 1);
	state_save_register_memory(MODULE, which, "via->time1.seconds", &v->time1.seconds, 4, 1);
	state_save_register_memory(MODULE, which, "via->time1.attoseconds", &v->time1.attoseconds, 8, 1);
	state_save_register_memory(MODULE, which, "via->time2.seconds", &v->time2.seconds, 4, 1);
	state_save_register_memory(MODULE, which, "via->time2.attoseconds", &v->time2.attoseconds, 8, 1);
	state_save_register_memory(MODULE, which, "via->clock", &v->clock, 4, 1);
	state_save_register_postload_ptr(via_postload, v);
}

void via_exit(running_machine *)
{
	memset(vias, 0, sizeof(vias));
}

} // namespace

void via_config(int which, const via_interface *intf)
{
	if (which < 0 || which >= MAX_VIA || intf == nullptr)
	{
		logerror("via_config: invalid VIA %d or no interface, ignored\n", which);
		return;
	}
	via6522 *v = &vias[which];
	v->intf = intf;
	v->t1ll = 0xf3;
	v->t1lh = 0xb5;
	v->t2ll = 0xff;
	v->t2lh = 0xff;
	v->time1 = v->time2 = timer_get_time();
	v->clock = (current_machine != nullptr && current_machine->config != nullptr) ? int(current_machine->config->cpu[0].clock) : 0;
	chip_clear_at_exit(via_exit);
	register_state(v, which);
}

void via_set_clock(int which, int clock)
{
	if (which >= 0 && which < MAX_VIA && clock > 0)
		vias[which].clock = clock;
}

void via_reset()
{
	for (int which = 0; which < MAX_VIA; which++)
	{
		via6522 *v = &vias[which];
		if (v->intf == nullptr)
			continue;
		via6522 keep = *v;
		memset(v, 0, sizeof(*v));
		v->intf = keep.intf;
		v->t1ll = keep.t1ll;
		v->t1lh = keep.t1lh;
		v->t2ll = keep.t2ll;
		v->t2lh = keep.t2lh;
		v->time1 = keep.time1;
		v->time2 = keep.time2;
		v->clock = keep.clock;
		v->t1 = timer_alloc(via_t1_timeout, nullptr, __FILE__, __LINE__, "via_t1_timeout");
		v->t2 = timer_alloc(via_t2_timeout, nullptr, __FILE__, __LINE__, "via_t2_timeout");
	}
}

uint8_t via_read(int which, offs_t offset)
{
	via6522 *v = find_via(which);
	if (v == nullptr)
		return 0;
	switch (offset & 15)
	{
	case VIA_PB:
	{
		if (!pb_latching(v->acr))
			sample_b(v, which);
		clear_int(v, port_b_flags(v));
		const uint8_t ddr = t1_pb7(v->acr) ? (v->ddr_b | 0x80) : v->ddr_b;
		return uint8_t((v->out_b & ddr) | (v->in_b & ~ddr));
	}
	case VIA_PA:
	case VIA_PANH:
	{
		if (!pa_latching(v->acr))
			sample_a(v, which);
		const uint8_t value = uint8_t((v->out_a & v->ddr_a) | (v->in_a & ~v->ddr_a));
		if ((offset & 15) == VIA_PA)
		{
			clear_int(v, port_a_flags(v));
			if (ca2_auto_handshake(v->pcr) && v->out_ca2)
				set_ca2(v, which, 0);
		}
		return value;
	}
	case VIA_DDRB: return v->ddr_b;
	case VIA_DDRA: return v->ddr_a;
	case VIA_T1CL:
		clear_int(v, INT_T1);
		return uint8_t(t1_value(v));
	case VIA_T1CH: return uint8_t(t1_value(v) >> 8);
	case VIA_T1LL: return v->t1ll;
	case VIA_T1LH: return v->t1lh;
	case VIA_T2CL:
		clear_int(v, INT_T2);
		return uint8_t(t2_value(v, false));
	case VIA_T2CH: return uint8_t(t2_value(v, true) >> 8);
	case VIA_SR:
		clear_int(v, INT_SR);
		if (shift_mode(v->acr) == SHIFT_OUT_SYSTEM)
		{
			v->shift_counter = 0;
			schedule_shift(v, which);
		}
		return v->sr;
	case VIA_ACR: return v->acr;
	case VIA_PCR: return v->pcr;
	case VIA_IFR: return v->ifr;
	default: return v->ier | 0x80;   // VIA_IER
	}
}

void via_write(int which, offs_t offset, uint8_t data)
{
	via6522 *v = find_via(which);
	if (v == nullptr)
		return;
	switch (offset & 15)
	{
	case VIA_PB:
		v->out_b = t1_pb7(v->acr) ? uint8_t((v->out_b & 0x80) | (data & 0x7f)) : data;
		if (v->ddr_b)
			output_b(v, which);
		clear_int(v, port_b_flags(v));
		if (cb2_auto_handshake(v->pcr) && v->out_cb2)
			set_cb2(v, which, 0);
		break;
	case VIA_PA:
		v->out_a = data;
		if (v->ddr_a)
			output_a(v, which);
		clear_int(v, port_a_flags(v));
		if (ca2_pulse_output(v->pcr))
		{
			if (v->intf->out_ca2_func != nullptr)
			{
				v->intf->out_ca2_func(0, 0);
				v->intf->out_ca2_func(0, 1);
			}
			else
				logerror("6522VIA chip %d: Port CA2 is being pulsed but has no handler.  PC: %08X\n", which, chip_log_pc());
			v->out_ca2 = 1;
		}
		else if (ca2_auto_handshake(v->pcr) && v->out_ca2)
			set_ca2(v, which, 0);
		break;
	case VIA_PANH:
		v->out_a = data;
		if (v->ddr_a)
			output_a(v, which);
		break;
	case VIA_DDRB:
		if (data != v->ddr_b)
		{
			v->ddr_b = data;
			output_b(v, which);
		}
		break;
	case VIA_DDRA:
		if (data != v->ddr_a)
		{
			v->ddr_a = data;
			output_a(v, which);
		}
		break;
	case VIA_T1CL:
	case VIA_T1LL:
		v->t1ll = data;
		break;
	case VIA_T1LH:
		v->t1lh = data;
		clear_int(v, INT_T1);
		break;
	case VIA_T1CH:
		v->t1ch = v->t1lh = data;
		v->t1cl = v->t1ll;
		clear_int(v, INT_T1);
		if (t1_pb7(v->acr))
		{
			v->out_b &= 0x7f;
			output_b(v, which);
		}
		start_t1(v, which);
		break;
	case VIA_T2CL:
		v->t2ll = data;
		break;
	case VIA_T2CH:
		v->t2ch = v->t2lh = data;
		v->t2cl = v->t2ll;
		clear_int(v, INT_T2);
		if (!t2_count_pb6(v->acr))
		{
			timer_adjust(v->t2, cycles_to_time(v, uint32_t(v->t2ll + 256 * v->t2lh) + 3u), which, ATTOTIME_ZERO);
			v->t2_active = 1;
		}
		else
			v->time2 = timer_get_time();
		break;
	case VIA_SR:
		v->sr = data;
		clear_int(v, INT_SR);
		v->shift_counter = 0;
		if (shift_mode(v->acr) == SHIFT_OUT_SYSTEM)
			schedule_shift(v, which);
		break;
	case VIA_ACR:
		v->acr = data;
		if (t1_pb7(v->acr))
		{
			v->out_b = uint8_t((v->out_b & 0x7f) | (v->t1_active ? 0 : 0x80));
			output_b(v, which);
		}
		if (t1_continuous(v->acr))
			start_t1(v, which);
		break;
	case VIA_PCR:
		v->pcr = data;
		if ((data & 0x0c) == 0x0c && ((data >> 1) & 1) != v->out_ca2)
			set_ca2(v, which, (data >> 1) & 1);
		if ((data & 0xc0) == 0xc0 && ((data >> 5) & 1) != v->out_cb2)
			set_cb2(v, which, (data >> 5) & 1);
		break;
	case VIA_IFR:
		clear_int(v, (data & INT_ANY) ? 0x7f : data);
		break;
	default:   // VIA_IER
	{
		const bool was_set = v->ifr & INT_ANY;
		if (data & 0x80)
			v->ier |= data & 0x7f;
		else
			v->ier &= ~(data & 0x7f);
		if (was_set && !(v->ifr & v->ier & 0x7f))
		{
			v->ifr &= 0x7f;
			if (v->intf->irq_func != nullptr)
				v->intf->irq_func(0);
		}
		else if (!was_set && (v->ifr & v->ier & 0x7f))
		{
			v->ifr |= INT_ANY;
			if (v->intf->irq_func != nullptr)
				v->intf->irq_func(1);
			else
				logerror("6522VIA chip %d: Interrupt is asserted but there is no callback function.  PC: %08X\n", which, chip_log_pc());
		}
		break;
	}
	}
}

void via_set_input_a(int which, uint8_t data)
{
	if (via6522 *v = find_via(which))
		v->in_a = data;
}

void via_set_input_b(int which, uint8_t data)
{
	if (via6522 *v = find_via(which))
		v->in_b = data;
}

void via_set_input_ca1(int which, int data)
{
	via6522 *v = find_via(which);
	if (v == nullptr)
		return;
	const uint8_t level = data ? 1 : 0;
	if (level == v->in_ca1)
		return;
	if (level == (ca1_rising(v->pcr) ? 1 : 0))
	{
		if (pa_latching(v->acr))
			sample_a(v, which);
		set_int(v, which, INT_CA1);
		if (ca2_auto_handshake(v->pcr) && !v->out_ca2)
			set_ca2(v, which, 1);
	}
	v->in_ca1 = level;
}

void via_set_input_cb1(int which, int data)
{
	via6522 *v = find_via(which);
	if (v == nullptr)
		return;
	const uint8_t level = data ? 1 : 0;
	if (level == v->in_cb1)
		return;
	if (level == (cb1_rising(v->pcr) ? 1 : 0))
	{
		if (pb_latching(v->acr))
			sample_b(v, which);
		const int mode = shift_mode(v->acr);
		if (mode == SHIFT_OUT_CB1 || mode == SHIFT_IN_CB1)
			via_shift(v, which);
		set_int(v, which, INT_CB1);
		if (cb2_auto_handshake(v->pcr) && !v->out_cb2)
			set_cb2(v, which, 1);
	}
	v->in_cb1 = level;
}

void via_set_input_ca2(int which, int data)
{
	via6522 *v = find_via(which);
	if (v == nullptr)
		return;
	const uint8_t level = data ? 1 : 0;
	if (level == v->in_ca2 || ca2_output(v->pcr))
		return;
	if ((level && (v->pcr & 0x0c) == 0x04) || (!level && (v->pcr & 0x0c) == 0x00))
		set_int(v, which, INT_CA2);
	v->in_ca2 = level;
}

void via_set_input_cb2(int which, int data)
{
	via6522 *v = find_via(which);
	if (v == nullptr)
		return;
	const uint8_t level = data ? 1 : 0;
	if (level == v->in_cb2 || cb2_output(v->pcr))
		return;
	if ((level && (v->pcr & 0x40)) || (!level && !(v->pcr & 0x40)))
		set_int(v, which, INT_CB2);
	v->in_cb2 = level;
}

// The stored inputs, for handler wrappers; 0 for a chip that is not there.
static uint8_t stored(int which, uint8_t via6522::*field)
{
	return (which >= 0 && which < MAX_VIA) ? vias[which].*field : 0;
}

#define VIA_HANDLERS(n) \
	READ8_HANDLER(via_##n##_r) { return via_read(n, offset); } \
	WRITE8_HANDLER(via_##n##_w) { via_write(n, offset, data); } \
	READ8_HANDLER(via_##n##_porta_r) { (void)offset; return stored(n, &via6522::in_a); } \
	READ8_HANDLER(via_##n##_portb_r) { (void)offset; return stored(n, &via6522::in_b); } \
	READ8_HANDLER(via_##n##_ca1_r) { (void)offset; return stored(n, &via6522::in_ca1); } \
	READ8_HANDLER(via_##n##_ca2_r) { (void)offset; return stored(n, &via6522::in_ca2); } \
	READ8_HANDLER(via_##n##_cb1_r) { (void)offset; return stored(n, &via6522::in_cb1); } \
	READ8_HANDLER(via_##n##_cb2_r) { (void)offset; return stored(n, &via6522::in_cb2); } \
	WRITE8_HANDLER(via_##n##_porta_w) { (void)offset; via_set_input_a(n, data); } \
	WRITE8_HANDLER(via_##n##_portb_w) { (void)offset; via_set_input_b(n, data); } \
	WRITE8_HANDLER(via_##n##_ca1_w) { (void)offset; via_set_input_ca1(n, data); } \
	WRITE8_HANDLER(via_##n##_ca2_w) { (void)offset; via_set_input_ca2(n, data); } \
	WRITE8_HANDLER(via_##n##_cb1_w) { (void)offset; via_set_input_cb1(n, data); } \
	WRITE8_HANDLER(via_##n##_cb2_w) { (void)offset; via_set_input_cb2(n, data); }
VIA_HANDLERS(0) VIA_HANDLERS(1) VIA_HANDLERS(2) VIA_HANDLERS(3)
VIA_HANDLERS(4) VIA_HANDLERS(5) VIA_HANDLERS(6) VIA_HANDLERS(7)
