// Laserdisc player core: a player reading video fields, audio and frame codes from an
// A/V-compressed disc image, moved once per field by a transport state, and the five
// player models that drive it from the host's data bus and control lines.
#pragma once

#include <cstdint>

#include "sound/custom.h"

struct bitmap;
struct chd_file;
struct laserdisc_info;

// Player types.
enum
{
	LASERDISC_TYPE_PR7820 = 1,
	LASERDISC_TYPE_LDV1000 = 2,
	LASERDISC_TYPE_22VP932 = 3,
	LASERDISC_TYPE_LDP1450 = 4,
	LASERDISC_TYPE_PR8210 = 5
};

// Disc states.
enum
{
	LASERDISC_EJECTED = 0,
	LASERDISC_EJECTING,
	LASERDISC_LOADED,
	LASERDISC_LOADING,
	LASERDISC_PARKED,
	LASERDISC_SPINUP,
	LASERDISC_SEARCHING_FRAME,
	LASERDISC_SEARCH_FINISHED,
	LASERDISC_STOPPED,
	LASERDISC_AUTOSTOPPED,
	LASERDISC_PLAYING_FORWARD,
	LASERDISC_PLAYING_REVERSE,
	LASERDISC_PLAYING_SLOW_FORWARD,
	LASERDISC_PLAYING_SLOW_REVERSE,
	LASERDISC_PLAYING_FAST_FORWARD,
	LASERDISC_PLAYING_FAST_REVERSE,
	LASERDISC_STEPPING_FORWARD,
	LASERDISC_STEPPING_REVERSE,
	LASERDISC_SCANNING_FORWARD,
	LASERDISC_SCANNING_REVERSE,
	LASERDISC_STATE_COUNT
};

// Field codes readable with laserdisc_get_field_code.
enum
{
	LASERDISC_CODE_FLAGS_A = 0,
	LASERDISC_CODE_FLAGS_B,
	LASERDISC_CODE_LINE16,
	LASERDISC_CODE_LINE17,
	LASERDISC_CODE_LINE18
};

// Only while the machine initialises. The disc may be null (no image); the sound index
// names the Custom sound chip started with laserdisc_custom_interface.
laserdisc_info *laserdisc_init(int type, chd_file *disc, int custom_index);
// A non-zero type replaces the player's type.
void laserdisc_reset(laserdisc_info *info, int type);
// Once per video field.
void laserdisc_vsync(laserdisc_info *info);
// The frame to show (a 16-bit luma/chroma bitmap) and its frame number, 0 for the
// empty picture.
uint32_t laserdisc_get_video(laserdisc_info *info, bitmap **result);
uint32_t laserdisc_get_field_code(laserdisc_info *info, int code);
// "frame (state)" text, valid until the next call for this player.
const char *laserdisc_describe_state(laserdisc_info *info);

void laserdisc_data_w(laserdisc_info *info, uint8_t data);
uint8_t laserdisc_data_r(laserdisc_info *info);
// Lines 0-1 take LINE_CLEAR, LINE_ASSERT or LINE_PULSE.
void laserdisc_line_w(laserdisc_info *info, int line, int state);
uint8_t laserdisc_line_r(laserdisc_info *info, int line);

// The PR-7820's slow speed in frames per frame time.
void pr7820_set_slow_speed(laserdisc_info *info, double frame_rate);

// The Custom sound chip configuration that gives the players their two audio channels.
extern const custom_sound_callbacks laserdisc_custom_interface;
