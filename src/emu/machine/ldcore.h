// What the laserdisc player core shares with its player models: the player record,
// each model's own state, the transport helpers and the model table.
#pragma once

#include <cstdint>

#include "attotime.h"
#include "chd.h"
#include "laserdsc.h"

struct bitmap;
struct stream;

constexpr int32_t LD_ONE_FRAME = 4096;               // speed and position units per frame
constexpr int32_t LD_SEARCH_SPEED = 5000 * LD_ONE_FRAME;
constexpr int32_t LD_SCAN_SPEED = 0x42aaa;            // 66.67 frames per frame time
constexpr int LD_MEMORY_SIZE = 1024;                  // the Pioneer players' program and register memory

// One field's codes.
struct laserdisc_field_meta
{
	uint8_t version;
	uint8_t flags_a;
	uint8_t flags_b;
	uint32_t line16;
	uint32_t line17;
	uint32_t line18;
};

struct pr7820_model
{
	int32_t mode;             // 0 immediate, 2 program write
	int32_t regindex;
	int32_t writeaddr;        // next program byte's address in program-write mode
	int32_t slow_speed;
	uint8_t memory[LD_MEMORY_SIZE];
};

struct ldv1000_model
{
	uint8_t cmdmask;
	int32_t outmode;          // 0 status, 1 frame number, 2/3 displays, 4 memory
	int32_t memindex;
	int32_t outpos;
	int32_t outlen;
	uint8_t outbuf[8];
	uint8_t memory[LD_MEMORY_SIZE];
};

struct pr8210_model
{
	attotime lastpulse;
	int32_t bitcount;
	int32_t wordindex;
	uint16_t words[3];
	uint8_t seek;
};

struct vp932_model
{
	char inbuf[9];
	int32_t inlen;
	uint8_t reply[3];
	int32_t replylen;
};

struct ldp1450_model
{
	uint8_t reply[8];
	int32_t replylen;
	int32_t replypos;
	uint8_t entry;            // 0, 'C', 'M' or '='
};

struct laserdisc_info
{
	// image
	chd_file *disc;
	uint32_t hunkbytes;
	uint32_t totalhunks;
	av_decode_config avconfig;
	uint8_t read_pending;
	uint8_t read_video;       // the pending read decodes video into the current bitmap
	uint8_t read_audio;       // audio channels the pending read decodes (bits 0-1)
	uint8_t *readbuffer;
	int32_t maxposition;
	int32_t maxframes;
	int32_t width, height;    // of a field
	int32_t samplerate;

	// video
	uint32_t fieldnum;
	bitmap *framebitmap[2];
	uint32_t fieldcount[2];
	uint32_t framenum[2];
	uint8_t curbitmap;
	bitmap *emptyframe;

	// audio
	int16_t *audiobuffer[2];
	uint32_t audiobufsize;
	uint32_t audiobufin;
	uint32_t audiobufout;
	int32_t sound_index;

	laserdisc_field_meta metadata[2];
	int32_t last_frame;
	int32_t last_chapter;

	// transport
	int32_t type;
	int32_t state;
	uint8_t video;            // bit 0 on, bits 1-2 squelch
	uint8_t audio;            // bits 0-1 channels on, bits 2-3 mute
	uint8_t display;
	attotime last_field_time;
	attotime statetimer;      // zero: none
	int32_t statetimer_state;
	int32_t statetimer_speed;
	int32_t number;           // digits entered, -1 for none
	int32_t speed;
	int32_t position;         // 20.12 fixed point frames
	int32_t target;
	uint8_t datalatch;
	uint8_t writeline[2];
	uint8_t readline[4];

	// model callbacks
	void (*data_w)(laserdisc_info *info, uint8_t prev, uint8_t data);
	void (*line_w[2])(laserdisc_info *info, uint8_t state);
	uint8_t (*data_r)(laserdisc_info *info);
	uint8_t (*line_r[4])(laserdisc_info *info);
	void (*state_changed)(laserdisc_info *info, int32_t oldstate);

	// models
	pr7820_model pr7820;
	ldv1000_model ldv1000;
	pr8210_model pr8210;
	vp932_model vp932;
	ldp1450_model ldp1450;

	char description[48];
	int instance;
};

// What the core knows of a model.
struct laserdisc_model
{
	void (*reset)(laserdisc_info *info);
	void (*register_state)(laserdisc_info *info, const char *module);
};

extern const laserdisc_model pr7820_model_entry;
extern const laserdisc_model ldv1000_model_entry;
extern const laserdisc_model pr8210_model_entry;
extern const laserdisc_model vp932_model_entry;
extern const laserdisc_model ldp1450_model_entry;

// Whether transport commands apply in the current state.
bool laserdisc_ready(laserdisc_info *info);
// The current frame number.
inline int32_t laserdisc_frame(const laserdisc_info *info) { return info->position >> 12; }
// State and speed at once; clears the target frame and the state timer.
void laserdisc_set_state(laserdisc_info *info, int32_t state, int32_t speed);
// As laserdisc_set_state, then the given state and speed after a delay.
void laserdisc_set_state_then(laserdisc_info *info, int32_t state, int32_t speed, attotime delay, int32_t laterstate, int32_t laterspeed);
// Moves the position by whole frames, kept between frame 1 and the last frame - 1.
void laserdisc_add_frames(laserdisc_info *info, int32_t frames);
// Frame 1.0.
void laserdisc_rewind(laserdisc_info *info);
// Adds a decimal digit to the number register (wrapping, never overflowing).
void laserdisc_add_digit(laserdisc_info *info, int digit);
// The common Play: spin up or load first when not ready.
void laserdisc_play(laserdisc_info *info);

// The players' big-endian 16-bit registers in their 1,024-byte memory.
inline uint16_t laserdisc_get_register(const uint8_t *memory, int32_t index)
{
	const uint32_t offs = (uint32_t(index) * 2) & (LD_MEMORY_SIZE - 1);
	return uint16_t((memory[offs] << 8) | memory[offs + 1]);
}
inline void laserdisc_set_register(uint8_t *memory, int32_t index, uint32_t value)
{
	const uint32_t offs = (uint32_t(index) * 2) & (LD_MEMORY_SIZE - 1);
	memory[offs] = uint8_t(value >> 8);
	memory[offs + 1] = uint8_t(value);
}

inline attotime ld_msec(int32_t ms)
{
	return attotime{ int32_t(ms / 1000), attoseconds_t(ms % 1000) * (ATTOS_PER_SECOND / 1000) };
}
