// SN76477 complex sound generator: SLF, VCO, noise with its filter, one-shot, an
// attack/decay envelope and a mixer, all set by the components on the chip's pins.
#pragma once

#include <cstdint>

#include "sndintrf.h"

// The driver's configuration: resistances in ohms, capacitances in farads, voltages
// in volts.
struct sn76477_interface
{
	double noise_clock_res;
	double noise_filter_res;
	double noise_filter_cap;
	double decay_res;
	double attack_decay_cap;
	double attack_res;
	double amplitude_res;
	double feedback_res;
	double vco_voltage;
	double vco_cap;
	double vco_res;
	double pitch_voltage;
	double slf_res;
	double slf_cap;
	double one_shot_cap;
	double one_shot_res;
	int32_t vco;
	int32_t mixer_a;
	int32_t mixer_b;
	int32_t mixer_c;
	int32_t envelope_1;
	int32_t envelope_2;
	int32_t enable;
};

void sn76477_get_info(void *token, uint32_t state, sound_info_value *info);

// Pins.
void SN76477_enable_w(int chip, uint32_t data);
void SN76477_mixer_a_w(int chip, uint32_t data);
void SN76477_mixer_b_w(int chip, uint32_t data);
void SN76477_mixer_c_w(int chip, uint32_t data);
void SN76477_envelope_1_w(int chip, uint32_t data);
void SN76477_envelope_2_w(int chip, uint32_t data);
void SN76477_vco_w(int chip, uint32_t data);
void SN76477_noise_clock_w(int chip, uint32_t data);

// Components and voltages; a capacitor voltage of -1 releases a held capacitor.
void SN76477_set_noise_clock_res(int chip, double data);
void SN76477_set_noise_filter_res(int chip, double data);
void SN76477_set_noise_filter_cap(int chip, double data);
void SN76477_set_noise_filter_cap_voltage(int chip, double data);
void SN76477_set_decay_res(int chip, double data);
void SN76477_set_attack_res(int chip, double data);
void SN76477_set_attack_decay_cap(int chip, double data);
void SN76477_set_attack_decay_cap_voltage(int chip, double data);
void SN76477_set_amplitude_res(int chip, double data);
void SN76477_set_feedback_res(int chip, double data);
void SN76477_set_vco_voltage(int chip, double data);
void SN76477_set_vco_res(int chip, double data);
void SN76477_set_vco_cap(int chip, double data);
void SN76477_set_vco_cap_voltage(int chip, double data);
void SN76477_set_pitch_voltage(int chip, double data);
void SN76477_set_slf_res(int chip, double data);
void SN76477_set_slf_cap(int chip, double data);
void SN76477_set_slf_cap_voltage(int chip, double data);
void SN76477_set_oneshot_res(int chip, double data);
void SN76477_set_oneshot_cap(int chip, double data);
void SN76477_set_oneshot_cap_voltage(int chip, double data);

constexpr double SN76477_EXTERNAL_VOLTAGE_DISCONNECT = -1.0;
