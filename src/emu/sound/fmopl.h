// OPL engine: the FM synthesis of the YM3526, YM3812 and Y8950 (nine two-operator
// channels, rhythm mode, LFOs, noise, selectable waveforms on the YM3812), with its
// register interface, two timers, status and IRQ, CSM key mode, the Y8950's ports and
// Delta-T ADPCM unit, reset and save state.
#pragma once

#include <cstdint>

#include "attotime.h"
#include "ymdeltat.h"

enum : uint8_t
{
	OPL_TYPE_WAVESEL = 0x01,
	OPL_TYPE_ADPCM = 0x02,
	OPL_TYPE_KEYBOARD = 0x04,
	OPL_TYPE_IO = 0x08,
	OPL_TYPE_YM3526 = 0x00,
	OPL_TYPE_YM3812 = OPL_TYPE_WAVESEL,
	OPL_TYPE_Y8950 = OPL_TYPE_ADPCM | OPL_TYPE_KEYBOARD | OPL_TYPE_IO,
};

typedef void (*opl_timer_fn)(void *param, int c, attotime period);
typedef void (*opl_irq_fn)(void *param, int irq);
typedef void (*opl_update_fn)(void *param, int min_interval);
typedef uint8_t (*opl_port_read_fn)(void *param);
typedef void (*opl_port_write_fn)(void *param, uint8_t data);

struct opl_slot
{
	uint32_t ar, dr, rr;
	uint8_t KSR;
	uint8_t ksl;
	uint8_t rate_key;
	uint8_t mul;
	uint32_t Cnt;
	uint32_t phase_step;
	uint8_t FB;
	int32_t op1_out[2];
	uint8_t CON;                // operator 1: where its output goes (1 = chip output)
	uint8_t eg_type;
	uint8_t state;
	uint32_t TL;
	int32_t tl_ksl;
	int32_t volume;
	uint32_t sl;
	uint8_t eg_shift_ar, eg_select_ar;
	uint8_t eg_shift_dr, eg_select_dr;
	uint8_t eg_shift_rr, eg_select_rr;
	uint32_t key;
	uint32_t AMmask;
	uint8_t vib;
	uint16_t wavetable;
};

struct opl_channel
{
	opl_slot SLOT[2];
	uint32_t block_fnum;
	uint32_t base_step;
	uint32_t ksl_level;
	uint8_t kcode;
};

struct opl_chip
{
	opl_channel P_CH[9];
	uint32_t eg_cnt;
	uint32_t eg_timer;
	uint32_t eg_timer_step;
	uint32_t eg_timer_period;
	uint8_t rhythm;
	uint32_t fnum_table[1024];
	uint8_t lfo_am_depth;
	uint8_t lfo_pm_depth_range;
	uint32_t lfo_am_cnt, lfo_am_step;
	uint32_t lfo_pm_cnt, lfo_pm_step;
	uint32_t noise_rng;
	uint32_t noise_p;
	uint32_t noise_step;
	uint8_t wavesel;
	int32_t T[2];
	uint8_t st[2];
	deltat_unit *deltat;        // Y8950: points at `adpcm`
	deltat_unit adpcm;
	int32_t deltat_output[4];
	uint8_t deltat_regs[16];    // Y8950: the unit's registers as saved, replayed after a load
	uint8_t portDirection, portLatch;
	opl_port_read_fn port_read;
	opl_port_write_fn port_write;
	void *port_param;
	opl_port_read_fn keyboard_read;
	opl_port_write_fn keyboard_write;
	void *keyboard_param;
	opl_timer_fn timer_handler;
	void *timer_param;
	opl_irq_fn irq_handler;
	void *irq_param;
	opl_update_fn update_handler;
	void *update_param;
	uint8_t chip_type;
	uint8_t address;
	uint8_t status;
	uint8_t statusmask;
	uint8_t mode;
	int32_t clock;
	int32_t rate;
	double freq_base;
	attotime timer_base;
};

opl_chip *opl_create(int chip_type, int clock, int rate);
void opl_destroy(opl_chip *chip);
void opl_update(opl_chip *chip, int32_t *buffer, int length);
void opl_reset(opl_chip *chip);
int opl_write(opl_chip *chip, int port, int value);
uint8_t opl_read(opl_chip *chip, int port);
int opl_timer_over(opl_chip *chip, int c);
void opl_save_state(opl_chip *chip, const char *name, int index);
void opl_postload(opl_chip *chip);

void opl_set_timer_handler(opl_chip *chip, opl_timer_fn handler, void *param);
void opl_set_irq_handler(opl_chip *chip, opl_irq_fn handler, void *param);
void opl_set_update_handler(opl_chip *chip, opl_update_fn handler, void *param);
void opl_set_port_handlers(opl_chip *chip, opl_port_write_fn write, opl_port_read_fn read, void *param);
void opl_set_keyboard_handlers(opl_chip *chip, opl_port_write_fn write, opl_port_read_fn read, void *param);
void opl_set_deltat_memory(opl_chip *chip, uint8_t *base, uint32_t length);

// Arms a host timer for an engine's timer call (OPL and OPL3): a zero period stops
// it, any other makes it expire once after the period.
struct timer;
void opl_host_timer(timer *host, attotime period);

// Engine tables, for inspection.
const int32_t *opl_level_table();     // 6144 entries
const uint32_t *opl_sine_table();     // 4 × 1024
