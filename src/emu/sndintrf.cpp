// Sound-chip interface: the type table, the per-run chip instances and the accessors.
#include "sndintrf.h"

#include <cstring>

#include "kivo.h"
#include "mconfig.h"
#include "restrack.h"

static const char SOURCE_FILE[] = "src/emu/sndintrf";

// The chips' rows, collected by the build from the chip sources; ends with type -1.
extern const sound_type_entry sound_core_registry[];

static sound_get_info_fn dummy_sound_get_info;

// Rows of the core itself; the filters register like any chip.
static const sound_type_entry builtin_sound_types[] =
{
	{ SOUND_DUMMY, dummy_sound_get_info },
};

static sound_get_info_fn *attached_type_info[sound_type_count];

static sound_interface sndintrf[sound_type_count];
static sound_instance sound[MAX_SOUND];
static uint8_t sound_matrix[sound_type_count][MAX_SOUND];
static int totalsnd;
static sound_instance *starting_sound;

/***************************************************************************
    CHECKS
***************************************************************************/

#define VERIFY_SNDTYPE(name) \
	do { if (uint32_t(sndtype) >= uint32_t(sound_type_count)) fatalerror("Fatal error: %s (%s:%d)", name "() called with invalid sound type!", SOURCE_FILE, __LINE__); } while (0)

#define VERIFY_SNDNUM(name) \
	do { if (sndnum < 0 || sndnum >= totalsnd) fatalerror("Fatal error: %s (%s:%d)", name "() called with invalid sound num!", SOURCE_FILE, __LINE__); } while (0)

#define VERIFY_SNDTI(name) \
	do { \
		VERIFY_SNDTYPE(name); \
		if (sndindex < 0 || sndindex >= totalsnd || sound_matrix[sndtype][sndindex] == 0) \
			fatalerror("Fatal error: %s (%s:%d)", name "() called with invalid (type,index) pair!", SOURCE_FILE, __LINE__); \
	} while (0)

/***************************************************************************
    THE DUMMY CORE
***************************************************************************/

static void dummy_sound_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

// Starts silently so that a configuration naming a missing chip still runs.
static void *dummy_sound_start(int index, int clock, const void *config)
{
	(void)index;
	(void)clock;
	(void)config;
	logerror("Warning: starting a dummy sound core -- you are missing a hookup in sndintrf!\n");
	return restrack_malloc(1, SOURCE_FILE, __LINE__);
}

static void dummy_sound_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(dummy_sound_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(dummy_sound_start); break;
		case SNDINFO_STR_NAME:          info->s = "Dummy"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Dummy"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = "src/emu/sndintrf"; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

/***************************************************************************
    THE TYPE TABLE
***************************************************************************/

static genf *ask_function(sound_get_info_fn *get_info, uint32_t state)
{
	sound_info_value info;
	info.f = nullptr;
	get_info(nullptr, state, &info);
	return info.f;
}

static void build_interface(int sndtype, sound_get_info_fn *get_info)
{
	sound_interface *intf = &sndintrf[sndtype];
	intf->get_info = get_info;
	intf->set_info = reinterpret_cast<sound_set_info_fn *>(ask_function(get_info, SNDINFO_PTR_SET_INFO));
	intf->start = reinterpret_cast<sound_start_fn *>(ask_function(get_info, SNDINFO_PTR_START));
	intf->stop = reinterpret_cast<sound_stop_fn *>(ask_function(get_info, SNDINFO_PTR_STOP));
	intf->reset = reinterpret_cast<sound_reset_fn *>(ask_function(get_info, SNDINFO_PTR_RESET));
}

void sndintrf_set_type_info(int sndtype, sound_get_info_fn *get_info)
{
	if (sndtype > 0 && sndtype < sound_type_count)
		attached_type_info[sndtype] = get_info;
}

void sndintrf_init()
{
	memset(sndintrf, 0, sizeof(sndintrf));

	for (const sound_type_entry &row : builtin_sound_types)
		build_interface(row.type, row.get_info);
	for (const sound_type_entry *row = sound_core_registry; row->type >= 0; row++)
		if (row->type < sound_type_count && row->get_info != nullptr)
			build_interface(row->type, row->get_info);
	for (int sndtype = 1; sndtype < sound_type_count; sndtype++)
		if (attached_type_info[sndtype] != nullptr)
			build_interface(sndtype, attached_type_info[sndtype]);

	// types without a row answer as the dummy
	for (int sndtype = 1; sndtype < sound_type_count; sndtype++)
		if (sndintrf[sndtype].get_info == nullptr)
			sndintrf[sndtype] = sndintrf[SOUND_DUMMY];

	memset(sound, 0, sizeof(sound));
	totalsnd = 0;
	memset(sound_matrix, 0, sizeof(sound_matrix));
	starting_sound = nullptr;
}

/***************************************************************************
    CHIP LIFE CYCLE
***************************************************************************/

int sndintrf_init_sound(int sndnum, int sndtype, int clock, const void *config)
{
	VERIFY_SNDTYPE("sndtype_get_info_int");

	sound_instance *inst = &sound[sndnum];
	inst->intf = sndintrf[sndtype];
	inst->sndtype = sndtype;

	sound_info_value info;
	info.i = 0;
	inst->intf.get_info(nullptr, SNDINFO_INT_ALIAS, &info);
	inst->aliastype = (info.i != 0) ? int32_t(info.i) : sndtype;

	inst->clock = clock;
	totalsnd++;

	// the first free index under the alias type
	inst->index = 0;
	while (inst->index < MAX_SOUND && sound_matrix[inst->aliastype][inst->index] != 0)
		inst->index++;
	if (inst->index < MAX_SOUND)
		sound_matrix[inst->aliastype][inst->index] = uint8_t(totalsnd);

	starting_sound = inst;
	inst->token = (inst->intf.start != nullptr) ? inst->intf.start(inst->index, clock, config) : nullptr;
	starting_sound = nullptr;

	return (inst->token == nullptr) ? 1 : 0;
}

void sndintrf_exit_sound(int sndnum)
{
	if (sndnum < 0 || sndnum >= MAX_SOUND)
		return;
	if (sound[sndnum].intf.stop != nullptr)
		sound[sndnum].intf.stop(sound[sndnum].token);
}

void sndintrf_register_token(void *token)
{
	if (starting_sound != nullptr)
		starting_sound->token = token;
}

/***************************************************************************
    LOOKUPS
***************************************************************************/

int sndti_exists(int sndtype, int sndindex)
{
	return sound_matrix[sndtype][sndindex] != 0;
}

int sndti_to_sndnum(int sndtype, int sndindex)
{
	return int(sound_matrix[sndtype][sndindex]) - 1;
}

int sndnum_to_sndti(int sndnum, int *sndindex)
{
	if (sndindex != nullptr)
		*sndindex = sound[sndnum].index;
	return sound[sndnum].aliastype;
}

/***************************************************************************
    INFORMATION BY TYPE, BY CHIP NUMBER AND BY TYPE AND INDEX
***************************************************************************/

// The member of the info union an answer of each type travels in.
template<typename T> struct info_member;
template<> struct info_member<int64_t> { static int64_t &of(sound_info_value &info) { return info.i; } };
template<> struct info_member<void *> { static void *&of(sound_info_value &info) { return info.p; } };
template<> struct info_member<genf *> { static genf *&of(sound_info_value &info) { return info.f; } };
template<> struct info_member<const char *> { static const char *&of(sound_info_value &info) { return info.s; } };

// One question to an info function (token null: about the type), the union cleared first.
template<typename T>
static T ask(sound_get_info_fn *get_info, void *token, uint32_t state)
{
	sound_info_value info;
	info.i = 0;
	get_info(token, state, &info);
	return info_member<T>::of(info);
}

template<typename T>
static T ask_chip(int sndnum, uint32_t state)
{
	return ask<T>(sound[sndnum].intf.get_info, sound[sndnum].token, state);
}

// A chip without a set_info function ignores what it is told.
template<typename T>
static void tell_chip(int sndnum, uint32_t state, T data)
{
	if (sound[sndnum].intf.set_info == nullptr)
		return;
	sound_info_value info;
	info.i = 0;
	info_member<T>::of(info) = data;
	sound[sndnum].intf.set_info(sound[sndnum].token, state, &info);
}

// The chip number of a checked (type, index) pair.
static int chip_of(int sndtype, int sndindex)
{
	return sound_matrix[sndtype][sndindex] - 1;
}

#define SOUND_INFO_GETTERS(_kind, _type) \
_type sndtype_get_info_##_kind(int sndtype, uint32_t state) \
{ \
	VERIFY_SNDTYPE("sndtype_get_info_" #_kind); \
	return ask<_type>(sndintrf[sndtype].get_info, nullptr, state); \
} \
_type sndnum_get_info_##_kind(int sndnum, uint32_t state) \
{ \
	VERIFY_SNDNUM("sndnum_get_info_" #_kind); \
	return ask_chip<_type>(sndnum, state); \
} \
_type sndti_get_info_##_kind(int sndtype, int sndindex, uint32_t state) \
{ \
	VERIFY_SNDTI("sndti_get_info_" #_kind); \
	return ask_chip<_type>(chip_of(sndtype, sndindex), state); \
}

#define SOUND_INFO_SETTERS(_kind, _type) \
void sndnum_set_info_##_kind(int sndnum, uint32_t state, _type data) \
{ \
	VERIFY_SNDNUM("sndnum_set_info_" #_kind); \
	tell_chip<_type>(sndnum, state, data); \
} \
void sndti_set_info_##_kind(int sndtype, int sndindex, uint32_t state, _type data) \
{ \
	VERIFY_SNDTI("sndti_set_info_" #_kind); \
	tell_chip<_type>(chip_of(sndtype, sndindex), state, data); \
}

SOUND_INFO_GETTERS(int, int64_t)
SOUND_INFO_GETTERS(ptr, void *)
SOUND_INFO_GETTERS(fct, genf *)
SOUND_INFO_GETTERS(string, const char *)
SOUND_INFO_SETTERS(int, int64_t)
SOUND_INFO_SETTERS(ptr, void *)
SOUND_INFO_SETTERS(fct, genf *)

/***************************************************************************
    RESET, CLOCK AND TOKEN
***************************************************************************/

static void reset_chip(int sndnum)
{
	if (sound[sndnum].intf.reset != nullptr)
		sound[sndnum].intf.reset(sound[sndnum].token);
}

void sndnum_reset(int sndnum)
{
	VERIFY_SNDNUM("sndnum_reset");
	reset_chip(sndnum);
}

int sndnum_clock(int sndnum)
{
	VERIFY_SNDNUM("sndnum_clock");
	return sound[sndnum].clock;
}

void *sndnum_token(int sndnum)
{
	VERIFY_SNDNUM("sndnum_token");
	return sound[sndnum].token;
}

void sndti_reset(int sndtype, int sndindex)
{
	VERIFY_SNDTI("sndti_reset");
	reset_chip(chip_of(sndtype, sndindex));
}

int sndti_clock(int sndtype, int sndindex)
{
	VERIFY_SNDTI("sndti_clock");
	return sound[chip_of(sndtype, sndindex)].clock;
}

void *sndti_token(int sndtype, int sndindex)
{
	VERIFY_SNDTI("sndti_token");
	return sound[chip_of(sndtype, sndindex)].token;
}
