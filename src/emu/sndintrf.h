// Sound-chip interface: the table from sound type numbers to the chips' info functions,
// the chips started for a run, and the accessors that reach a chip by type, by chip
// number and by the pair of type and per-type index.
#pragma once

#include <cstdint>

// Sound type numbers run from 0 to sound_type_count - 1; numbers without a chip answer
// as the dummy core.
constexpr int sound_type_count = 100;

enum sound_type : int32_t
{
	SOUND_DUMMY = 0, SOUND_CUSTOM, SOUND_SAMPLES, SOUND_DAC, SOUND_DMADAC, SOUND_DISCRETE,
	SOUND_AY8910 = 6, SOUND_AY8912, SOUND_AY8913, SOUND_AY8930, SOUND_YM2149, SOUND_YM3439,
	SOUND_YMZ284, SOUND_YMZ294, SOUND_YM2203, SOUND_YM2151, SOUND_YM2608, SOUND_YM2610,
	SOUND_YM2610B = 18, SOUND_YM2612, SOUND_YM3438, SOUND_YM2413, SOUND_YM3812, SOUND_YM3526,
	SOUND_YMZ280B = 24, SOUND_Y8950, SOUND_SN76477, SOUND_SN76489, SOUND_SN76489A, SOUND_SN76494,
	SOUND_SN76496 = 30, SOUND_GG_PSG, SOUND_SMSIII_PSG, SOUND_POKEY, SOUND_N2A03, SOUND_ASTROCADE,
	SOUND_NAMCO = 36, SOUND_NAMCO_15XX, SOUND_NAMCO_CUS30, SOUND_NAMCO_52XX, SOUND_NAMCO_63701X,
	SOUND_NAMCONA = 41, SOUND_TMS36XX, SOUND_TMS3615, SOUND_TMS5110, SOUND_TMS5220, SOUND_VLM5030,
	SOUND_OKIM6295 = 47, SOUND_MSM5205, SOUND_MSM5232, SOUND_UPD7759, SOUND_HC55516,
	SOUND_K005289 = 52, SOUND_K007232, SOUND_K051649, SOUND_K053260, SOUND_K054539,
	SOUND_SEGAPCM = 57, SOUND_RF5C68, SOUND_CEM3394, SOUND_C140, SOUND_QSOUND, SOUND_SAA1099,
	SOUND_IREMGA20 = 63, SOUND_ES5503, SOUND_ES5505, SOUND_ES5506, SOUND_BSMT2000, SOUND_YMF262,
	SOUND_YMF278B = 69, SOUND_GAELCO_CG1V, SOUND_GAELCO_GAE1, SOUND_X1_010, SOUND_MULTIPCM,
	SOUND_C6280 = 74, SOUND_TIA, SOUND_SP0250, SOUND_SCSP, SOUND_SPU, SOUND_YMF271, SOUND_CDDA,
	SOUND_ICS2115 = 81, SOUND_ST0016, SOUND_C352, SOUND_VRENDER0,
	SOUND_ES8712 = 86, SOUND_RF5C400, SOUND_SPEAKER, SOUND_CDP1869, SOUND_BEEP,
	SOUND_S14001A = 95, SOUND_M58817, SOUND_FILTER_VOLUME, SOUND_FILTER_RC
};

// The questions an info function answers: integers from 0, functions from 0x10000,
// texts from 0x20000.
enum sound_info_selector : uint32_t
{
	SNDINFO_INT_ALIAS = 0x00000,          // the type chips of this type are indexed under; 0 = itself

	SNDINFO_PTR_SET_INFO = 0x10000,
	SNDINFO_PTR_START,
	SNDINFO_PTR_STOP,
	SNDINFO_PTR_RESET,

	SNDINFO_STR_NAME = 0x20000,
	SNDINFO_STR_CORE_FAMILY,
	SNDINFO_STR_CORE_VERSION,
	SNDINFO_STR_CORE_FILE,
	SNDINFO_STR_CORE_CREDITS
};

typedef void genf();

// One value slot; a string points at text owned by the chip type.
union sound_info_value
{
	int64_t i;
	void *p;
	genf *f;
	const char *s;
};

// An info function: the token is null when the question is about the type itself.
using sound_get_info_fn = void(void *token, uint32_t state, sound_info_value *info);
using sound_set_info_fn = void(void *token, uint32_t state, sound_info_value *info);
using sound_start_fn = void *(int index, int clock, const void *config);
using sound_stop_fn = void(void *token);
using sound_reset_fn = void(void *token);

// One row of the type table. The rows of the chips come from the build, which collects
// every SOUND_TYPE_REGISTRATION line of the chip sources into sound_core_registry.
struct sound_type_entry
{
	int32_t type;
	sound_get_info_fn *get_info;
};

// Registers a chip's info function under its type number; one line at file scope of
// the chip's source.
#define SOUND_TYPE_REGISTRATION(type, fn) static_assert((type) > 0 && (type) < sound_type_count, #fn)

// The functions of one type.
struct sound_interface
{
	sound_get_info_fn *get_info;
	sound_set_info_fn *set_info;
	sound_start_fn *start;
	sound_stop_fn *stop;
	sound_reset_fn *reset;
};

// One started chip.
struct sound_instance
{
	sound_interface intf;
	int32_t sndtype;          // the configured type
	int32_t aliastype;        // the type it is indexed under
	int32_t index;            // its index among the chips of aliastype
	int32_t clock;
	void *token;
};

/***************************************************************************
    LIFE CYCLE
***************************************************************************/

// Builds the type table and forgets the chips of the previous run.
void sndintrf_init();
// Starts chip number sndnum; 0 on success, 1 when the chip's start gave no token.
int sndintrf_init_sound(int sndnum, int sndtype, int clock, const void *config);
void sndintrf_exit_sound(int sndnum);
// Inside a chip's start: makes the token reachable through the accessors at once.
void sndintrf_register_token(void *token);

// For the tests' own chips: an info function that stands in for a type's row from the
// next sndintrf_init on; null detaches it.
void sndintrf_set_type_info(int sndtype, sound_get_info_fn *get_info);

/***************************************************************************
    LOOKUPS
***************************************************************************/

int sndti_exists(int sndtype, int sndindex);
int sndti_to_sndnum(int sndtype, int sndindex);
int sndnum_to_sndti(int sndnum, int *sndindex);

/***************************************************************************
    ACCESSORS
***************************************************************************/

int64_t sndtype_get_info_int(int sndtype, uint32_t state);
void *sndtype_get_info_ptr(int sndtype, uint32_t state);
genf *sndtype_get_info_fct(int sndtype, uint32_t state);
const char *sndtype_get_info_string(int sndtype, uint32_t state);

int64_t sndnum_get_info_int(int sndnum, uint32_t state);
void *sndnum_get_info_ptr(int sndnum, uint32_t state);
genf *sndnum_get_info_fct(int sndnum, uint32_t state);
const char *sndnum_get_info_string(int sndnum, uint32_t state);
void sndnum_set_info_int(int sndnum, uint32_t state, int64_t data);
void sndnum_set_info_ptr(int sndnum, uint32_t state, void *data);
void sndnum_set_info_fct(int sndnum, uint32_t state, genf *data);
void sndnum_reset(int sndnum);
int sndnum_clock(int sndnum);
void *sndnum_token(int sndnum);

int64_t sndti_get_info_int(int sndtype, int sndindex, uint32_t state);
void *sndti_get_info_ptr(int sndtype, int sndindex, uint32_t state);
genf *sndti_get_info_fct(int sndtype, int sndindex, uint32_t state);
const char *sndti_get_info_string(int sndtype, int sndindex, uint32_t state);
void sndti_set_info_int(int sndtype, int sndindex, uint32_t state, int64_t data);
void sndti_set_info_ptr(int sndtype, int sndindex, uint32_t state, void *data);
void sndti_set_info_fct(int sndtype, int sndindex, uint32_t state, genf *data);
void sndti_reset(int sndtype, int sndindex);
int sndti_clock(int sndtype, int sndindex);
void *sndti_token(int sndtype, int sndindex);

