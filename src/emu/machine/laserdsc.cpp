// Laserdisc player core: disc image, field-by-field motion, video frames, audio ring,
// data bus and control lines shared by the player models.
#include "laserdsc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "avcomp.h"
#include "bcd.h"
#include "bitmap.h"
#include "cpuint.h"
#include "kivo.h"
#include "ldcore.h"
#include "mconfig.h"
#include "restrack.h"
#include "sndintrf.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

namespace {

const char SOURCE_FILE[] = "src/emu/machine/laserdsc.cpp";
const char MODULE[] = "laserdisc";

constexpr int MAX_PLAYERS = 4;
constexpr uint32_t LEADIN_CODE = 0x88ffff;

// Discs of the running machine's players, for instance numbers and the wait for
// their reads at exit (kept apart from the player records, which may already be gone
// by then); cleared when the run ends.
chd_file *player_discs[MAX_PLAYERS];
int player_count;

const char *const state_names[LASERDISC_STATE_COUNT] =
{
	"Ejected", "Ejecting", "Loaded", "Loading", "Parked", "Spinning Up", "Searching Frame",
	"Search Finished", "Stopped", "Autostopped", "Playing Forward", "Playing Reverse",
	"Playing Slow Forward x", "Playing Slow Reverse x", "Playing Fast Forward x",
	"Playing Fast Reverse x", "Stepping Forward", "Stepping Reverse", "Scanning Forward",
	"Scanning Reverse"
};

const laserdisc_model *model_of(int type)
{
	switch (type)
	{
		case LASERDISC_TYPE_PR7820:  return &pr7820_model_entry;
		case LASERDISC_TYPE_LDV1000: return &ldv1000_model_entry;
		case LASERDISC_TYPE_22VP932: return &vp932_model_entry;
		case LASERDISC_TYPE_LDP1450: return &ldp1450_model_entry;
		case LASERDISC_TYPE_PR8210:  return &pr8210_model_entry;
		default: fatalerror("Invalid laserdisc player type!");
	}
}

const laserdisc_model *const all_models[] =
{
	&pr7820_model_entry, &ldv1000_model_entry, &vp932_model_entry, &ldp1450_model_entry, &pr8210_model_entry
};

// The token of the Custom sound chip: its stream and the player that feeds it.
struct laserdisc_sound
{
	stream *str;
	laserdisc_info *info;
};

inline bool video_shown(const laserdisc_info *info)
{
	return (info->video & 0x07) == 0x01;
}

inline bool channel_sounds(const laserdisc_info *info, int channel)
{
	return (info->audio & (1 << channel)) != 0 && (info->audio & 0x0c) == 0;
}

inline bool playing(const laserdisc_info *info)
{
	return info->state == LASERDISC_PLAYING_FORWARD || info->state == LASERDISC_PLAYING_REVERSE;
}

inline bool timer_set(attotime t)
{
	return t.seconds != 0 || t.attoseconds != 0;
}

// A CAV picture number: the BCD frame in bits 0-18; -1 when the code is none.
int32_t frame_from_code(uint32_t code)
{
	if ((code & 0xf80000) != 0xf80000)
		return -1;
	return int32_t(bcd_to_dec(code & 0x7ffff));
}

int32_t chapter_from_code(uint32_t code)
{
	if ((code & 0xf00fff) != 0x800ddd)
		return -1;
	return int32_t(bcd_to_dec((code >> 12) & 0x7f));
}

void fill_bitmap_pairs(bitmap *bm, uint16_t even, uint16_t odd)
{
	for (int32_t y = 0; y < bm->height; y++)
	{
		uint16_t *row = BITMAP_ADDR16(bm, y, 0);
		for (int32_t x = 0; x < bm->width; x++)
			row[x] = (x & 1) ? odd : even;
	}
}

// Waits for a read in flight; keeps it counted only when it succeeded.
void finish_read(laserdisc_info *info)
{
	if (!info->read_pending || info->disc == nullptr)
		return;
	const chd_error err = chd_wait_async(info->disc);
	if (err != CHD_ERROR_NONE && err != CHD_ERROR_NO_ASYNC_OPERATION)
		info->read_pending = 0;
}

void wait_all_reads(running_machine *machine)
{
	(void)machine;
	for (int i = 0; i < player_count; i++)
		if (player_discs[i] != nullptr)
			chd_wait_async(player_discs[i]);
	std::fill(std::begin(player_discs), std::end(player_discs), nullptr);
	player_count = 0;
}

// Parses and checks the disc's A/V metadata; fatal on anything unusable.
void read_disc_format(laserdisc_info *info, int32_t *fps, int32_t *fpsfrac, int32_t *channels)
{
	const chd_header *header = chd_get_header(info->disc);
	if (header == nullptr || header->compression != CHD_CODEC_AV)
		fatalerror("Laserdisc video must be compressed with the A/V codec!");

	char metadata[256];
	if (chd_get_metadata(info->disc, AV_METADATA_TAG, 0, metadata, sizeof(metadata) - 1, nullptr, nullptr) != CHD_ERROR_NONE)
		fatalerror("Non-A/V CHD file specified");
	metadata[sizeof(metadata) - 1] = 0;

	int interlaced, metabytes;
	if (sscanf(metadata, AV_METADATA_FORMAT, fps, fpsfrac, &info->width, &info->height, &interlaced, channels, &info->samplerate, &metabytes) != 8)
		fatalerror("Invalid metadata in CHD file");
	if (!interlaced)
		fatalerror("Laserdisc video must be interlaced!");

	// values that size buffers or divide must be sane, and a field must fit its hunk
	const bool sane = *fps >= 0 && *fpsfrac >= 0 && *fpsfrac < 1000000 && (*fps > 0 || *fpsfrac > 0) &&
		info->width > 0 && info->width <= 4096 && info->height > 0 && info->height <= 4096 &&
		*channels >= 0 && *channels <= 16 && info->samplerate > 0 && info->samplerate <= 1000000 &&
		metabytes >= 0 && metabytes <= 255;
	if (!sane)
		fatalerror("Invalid metadata in CHD file");
	const uint64_t rate = uint64_t(*fps) * 1000000 + uint64_t(*fpsfrac);
	const uint64_t samples = (uint64_t(info->samplerate) * 1000000 + rate - 1) / rate;
	const uint64_t needed = AVCOMP_HEADER_BYTES + uint64_t(metabytes) + uint64_t(*channels) * samples * 2 + uint64_t(info->width) * uint64_t(info->height) * 2;
	if (header->hunkbytes < AVCOMP_HEADER_BYTES || needed > header->hunkbytes)
		fatalerror("Invalid metadata in CHD file");

	info->hunkbytes = header->hunkbytes;
	info->totalhunks = header->totalhunks;
	info->maxframes = int32_t(std::min<uint32_t>(header->totalhunks / uint32_t(interlaced ? 2 : 1), 0x7ffff));
	if (info->maxframes < 2)
		fatalerror("Invalid metadata in CHD file");
}

void register_state(laserdisc_info *info)
{
	const int n = info->instance;
	state_save_register_item(MODULE, n, info->fieldnum);
	state_save_register_item_array(MODULE, n, info->framenum);
	state_save_register_item(MODULE, n, info->curbitmap);
	state_save_register_limits(&info->curbitmap, uint8_t(0), uint8_t(1));
	state_save_register_memory(MODULE, n, "audiobuffer0", info->audiobuffer[0], 2, info->audiobufsize);
	state_save_register_memory(MODULE, n, "audiobuffer1", info->audiobuffer[1], 2, info->audiobufsize);
	state_save_register_item(MODULE, n, info->audiobufin);
	state_save_register_limits(&info->audiobufin, uint32_t(0), info->audiobufsize - 1);
	state_save_register_item(MODULE, n, info->audiobufout);
	state_save_register_limits(&info->audiobufout, uint32_t(0), info->audiobufsize - 1);
	for (int p = 0; p < 2; p++)
	{
		laserdisc_field_meta &meta = info->metadata[p];
		state_save_register_memory(MODULE, n * 2 + p, "meta.version", &meta.version, 1, 1);
		state_save_register_memory(MODULE, n * 2 + p, "meta.flags_a", &meta.flags_a, 1, 1);
		state_save_register_memory(MODULE, n * 2 + p, "meta.flags_b", &meta.flags_b, 1, 1);
		state_save_register_memory(MODULE, n * 2 + p, "meta.line16", &meta.line16, 4, 1);
		state_save_register_memory(MODULE, n * 2 + p, "meta.line17", &meta.line17, 4, 1);
		state_save_register_memory(MODULE, n * 2 + p, "meta.line18", &meta.line18, 4, 1);
	}
	state_save_register_item(MODULE, n, info->last_frame);
	state_save_register_item(MODULE, n, info->last_chapter);
	state_save_register_item(MODULE, n, info->type);
	state_save_register_limits(&info->type, int32_t(LASERDISC_TYPE_PR7820), int32_t(LASERDISC_TYPE_PR8210));
	state_save_register_item(MODULE, n, info->state);
	state_save_register_limits(&info->state, int32_t(0), int32_t(LASERDISC_STATE_COUNT - 1));
	state_save_register_item(MODULE, n, info->video);
	state_save_register_item(MODULE, n, info->audio);
	state_save_register_item(MODULE, n, info->display);
	state_save_register_item(MODULE, n, info->last_field_time.seconds);
	state_save_register_item(MODULE, n, info->last_field_time.attoseconds);
	state_save_register_time_limits(&info->last_field_time);
	state_save_register_item(MODULE, n, info->statetimer.seconds);
	state_save_register_item(MODULE, n, info->statetimer.attoseconds);
	state_save_register_time_limits(&info->statetimer);
	state_save_register_item(MODULE, n, info->statetimer_state);
	state_save_register_limits(&info->statetimer_state, int32_t(0), int32_t(LASERDISC_STATE_COUNT - 1));
	state_save_register_item(MODULE, n, info->statetimer_speed);
	state_save_register_item(MODULE, n, info->number);
	state_save_register_item(MODULE, n, info->speed);
	state_save_register_item(MODULE, n, info->position);
	state_save_register_limits(&info->position, int32_t(LD_ONE_FRAME), info->maxposition);
	state_save_register_item(MODULE, n, info->target);
	state_save_register_item(MODULE, n, info->datalatch);
	state_save_register_item_array(MODULE, n, info->writeline);
	state_save_register_item_array(MODULE, n, info->readline);
	for (const laserdisc_model *model : all_models)
		model->register_state(info, MODULE);
}

// After a load the read in flight belongs to the old position: its field is dropped,
// and the frames are rebuilt from the next fields.
void laserdisc_postload(void *param)
{
	laserdisc_info *info = static_cast<laserdisc_info *>(param);
	finish_read(info);
	info->read_pending = 0;
	info->fieldcount[0] = info->fieldcount[1] = 0;
}

// A save waits for the read in flight, so nothing writes the frames meanwhile.
void laserdisc_presave(void *param)
{
	finish_read(static_cast<laserdisc_info *>(param));
}

// The codes of the current field: from the hunk, or made up from the position.
void field_metadata(laserdisc_info *info, const uint8_t *hunk, int parity)
{
	laserdisc_field_meta &meta = info->metadata[parity];
	if (hunk != nullptr && hunk[4] == 12 && hunk[AVCOMP_HEADER_BYTES] == 2)
	{
		const uint8_t *m = hunk + AVCOMP_HEADER_BYTES;
		meta.version = m[0];
		meta.flags_a = m[1];
		meta.flags_b = m[2];
		meta.line16 = (uint32_t(m[3]) << 16) | (uint32_t(m[4]) << 8) | m[5];
		meta.line17 = (uint32_t(m[6]) << 16) | (uint32_t(m[7]) << 8) | m[8];
		meta.line18 = (uint32_t(m[9]) << 16) | (uint32_t(m[10]) << 8) | m[11];
		return;
	}
	meta.version = 0;
	if (parity == 0)
	{
		meta.flags_a = 2;
		meta.flags_b = 1;
		meta.line16 = 0;
		meta.line17 = meta.line18 = 0xf80000 | dec_to_bcd(uint32_t(laserdisc_frame(info)) % 100000);
	}
	else
	{
		meta.flags_a = 1;
		meta.flags_b = 0;
		meta.line16 = meta.line17 = meta.line18 = 0;
	}
}

// Copies a decoded field's audio into the ring: the samples while playing forward or
// reverse on a sounding channel that was decoded, silence otherwise.
void copy_audio(laserdisc_info *info, const uint8_t *hunk, uint32_t samples, uint32_t channels)
{
	const uint8_t *audiostart = hunk + AVCOMP_HEADER_BYTES + hunk[4];
	const uint32_t size = info->audiobufsize;
	uint32_t offset = 0;
	while (offset < samples)
	{
		const uint32_t in = info->audiobufin, out = info->audiobufout;
		uint32_t room = (out > in) ? out - in - 1 : size - in - (out == 0 ? 1 : 0);
		room = std::min(room, samples - offset);
		if (room == 0)
			break;
		for (int ch = 0; ch < 2; ch++)
		{
			int16_t *dest = info->audiobuffer[ch] + in;
			const bool sounds = playing(info) && channel_sounds(info, ch) && uint32_t(ch) < channels && (info->read_audio & (1 << ch));
			if (sounds)
				memcpy(dest, audiostart + (size_t(ch) * samples + offset) * 2, size_t(room) * 2);
			else
				memset(dest, 0, size_t(room) * 2);
		}
		offset += room;
		info->audiobufin = (in + room) % size;
	}
}

// Moves the position by a signed amount, kept between frame 1 and the last frame - 1.
void move_position(laserdisc_info *info, int64_t delta)
{
	int64_t position = int64_t(info->position) + delta;
	position = std::max<int64_t>(position, LD_ONE_FRAME);
	position = std::min<int64_t>(position, int64_t(info->maxposition) - LD_ONE_FRAME);
	info->position = int32_t(position);
}

// Motion of one field; true when the motion in progress is done.
bool move_one_field(laserdisc_info *info, int parity, int32_t fieldframe)
{
	const laserdisc_field_meta &meta = info->metadata[parity];
	const int64_t frame = LD_ONE_FRAME;
	if (info->state < LASERDISC_SEARCH_FINISHED || !video_shown(info))
	{
		if (info->target == 0)
			return true;
		if (fieldframe < 0)
		{
			if (meta.line17 == LEADIN_CODE || meta.line18 == LEADIN_CODE)
				move_position(info, 10 * frame);
			else if (parity == 1 && (info->last_frame == 1 || info->target != 1))
				move_position(info, frame);
			return false;
		}
		if (fieldframe == info->target)
		{
			info->position &= ~(LD_ONE_FRAME - 1);
			return true;
		}
		const int64_t delta = int64_t(info->target) - fieldframe;
		int64_t frames;
		if (delta == -1)
			frames = 2;
		else if (delta == 1)
			frames = (parity == 1) ? 1 : 0;
		else
			frames = delta < 0 ? -delta : delta;
		const int64_t step = std::min<int64_t>(info->speed / 2 < 0 ? -(int64_t(info->speed) / 2) : info->speed / 2, frames * frame);
		move_position(info, delta < 0 ? -step : step);
		return false;
	}

	if (parity == 0)
		return false;
	const int64_t speed = info->speed;
	const int64_t last = info->last_frame;
	if (speed < 0)
	{
		int64_t step;
		if (info->target == 0)
			step = std::max<int64_t>(speed, -1000 * frame);
		else if (info->target < last)
			step = std::max<int64_t>(speed, (info->target - last) * frame);
		else
		{
			info->position &= ~(LD_ONE_FRAME - 1);
			return true;
		}
		move_position(info, step);
	}
	else if (speed > 0)
	{
		int64_t step;
		if (info->target == 0)
			step = std::min<int64_t>(speed, 1000 * frame);
		else if (info->target > last)
			step = std::min<int64_t>(speed, (info->target - last) * frame);
		else
		{
			info->position &= ~(LD_ONE_FRAME - 1);
			return true;
		}
		move_position(info, step);
	}
	return false;
}

void start_next_read(laserdisc_info *info, int parity)
{
	info->avconfig.decode_mask = AVCOMP_DECODE_META;
	info->avconfig.video_buffer = nullptr;
	info->avconfig.video_stride = 0;
	info->read_video = 0;
	info->read_audio = 0;
	if (info->state > LASERDISC_SEARCHING_FRAME && video_shown(info))
	{
		const int prevparity = parity ^ 1;
		if (info->fieldcount[info->curbitmap] > 0 && (info->metadata[prevparity].flags_a & 0x02) == 0)
		{
			info->curbitmap ^= 1;
			info->fieldcount[info->curbitmap] = 0;
		}
		bitmap *bm = info->framebitmap[info->curbitmap];
		info->avconfig.decode_mask |= AVCOMP_DECODE_VIDEO;
		info->avconfig.video_buffer = reinterpret_cast<uint8_t *>(BITMAP_ADDR16(bm, parity, 0));
		info->avconfig.video_stride = uint32_t(bm->rowpixels) * 2 * 2;
		info->read_video = 1;
	}
	else
		info->fieldcount[0] = info->fieldcount[1] = 0;
	for (int ch = 0; ch < 2; ch++)
		if (playing(info) && channel_sounds(info, ch))
		{
			info->avconfig.decode_mask |= AVCOMP_DECODE_AUDIO(ch);
			info->read_audio |= uint8_t(1 << ch);
		}

	if (info->disc == nullptr)
		return;
	const uint32_t hunk = uint32_t(laserdisc_frame(info) - 1) * 2 + uint32_t(parity);
	if (hunk >= info->totalhunks)
		return;
	if (chd_codec_config(info->disc, AV_CODEC_DECOMPRESS_CONFIG, &info->avconfig) != CHD_ERROR_NONE)
		return;
	const chd_error err = chd_read_hunk_async(info->disc, hunk, info->readbuffer);
	if (err == CHD_ERROR_OPERATION_PENDING || err == CHD_ERROR_NONE)
		info->read_pending = 1;
}

// The sound stream: the ring's samples when enough are there, else silence.
void laserdisc_sound_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	laserdisc_sound *token = static_cast<laserdisc_sound *>(param);
	laserdisc_info *info = token->info;
	stream_sample_t *left = outputs[0], *right = outputs[1];
	const uint32_t wanted = samples > 0 ? uint32_t(samples) : 0;
	if (info == nullptr || (info->audiobufin + info->audiobufsize - info->audiobufout) % info->audiobufsize < wanted)
	{
		std::fill(left, left + wanted, 0);
		std::fill(right, right + wanted, 0);
		return;
	}
	uint32_t out = info->audiobufout;
	const int16_t *buf0 = info->audiobuffer[0], *buf1 = info->audiobuffer[1];
	for (uint32_t i = 0; i < wanted; i++)
	{
		left[i] = buf0[out];
		right[i] = buf1[out];
		if (++out == info->audiobufsize)
			out = 0;
	}
	info->audiobufout = out;
}

void *laserdisc_custom_start(int clock, const custom_sound_callbacks *config)
{
	(void)clock;
	(void)config;
	laserdisc_sound *token = static_cast<laserdisc_sound *>(restrack_malloc(sizeof(laserdisc_sound), SOURCE_FILE, __LINE__));
	token->info = nullptr;
	token->str = stream_create(0, 2, 44100, token, laserdisc_sound_update);
	return token;
}

} // namespace

const custom_sound_callbacks laserdisc_custom_interface = { laserdisc_custom_start, nullptr, nullptr };

/***************************************************************************
    TRANSPORT HELPERS
***************************************************************************/

bool laserdisc_ready(laserdisc_info *info)
{
	switch (info->state)
	{
		case LASERDISC_EJECTED:
		case LASERDISC_EJECTING:
		case LASERDISC_LOADING:
		case LASERDISC_PARKED:
		case LASERDISC_SPINUP:
			return false;
		default:
			if (info->state == LASERDISC_LOADED || (info->state >= LASERDISC_SEARCHING_FRAME && info->state < LASERDISC_STATE_COUNT))
				return true;
			fatalerror("Unexpected state in laserdisc_ready\n");
	}
}

void laserdisc_set_state(laserdisc_info *info, int32_t state, int32_t speed)
{
	info->state = state;
	info->speed = speed;
	info->target = 0;
	info->statetimer = ATTOTIME_ZERO;
}

void laserdisc_set_state_then(laserdisc_info *info, int32_t state, int32_t speed, attotime delay, int32_t laterstate, int32_t laterspeed)
{
	laserdisc_set_state(info, state, speed);
	info->statetimer = attotime_add(timer_get_time(), delay);
	info->statetimer_state = laterstate;
	info->statetimer_speed = laterspeed;
}

void laserdisc_add_frames(laserdisc_info *info, int32_t frames)
{
	move_position(info, int64_t(frames) * LD_ONE_FRAME);
}

void laserdisc_rewind(laserdisc_info *info)
{
	info->position = LD_ONE_FRAME;
}

void laserdisc_add_digit(laserdisc_info *info, int digit)
{
	if (info->number == -1)
		info->number = digit;
	else
		info->number = int32_t(uint32_t(info->number) * 10u + uint32_t(digit));
}

void laserdisc_play(laserdisc_info *info)
{
	if (laserdisc_ready(info))
	{
		laserdisc_set_state(info, LASERDISC_PLAYING_FORWARD, LD_ONE_FRAME);
		return;
	}
	if (info->state == LASERDISC_PARKED)
		laserdisc_set_state_then(info, LASERDISC_SPINUP, 0, ld_msec(3000), LASERDISC_PLAYING_FORWARD, LD_ONE_FRAME);
	else
		laserdisc_set_state_then(info, LASERDISC_LOADING, 0, ld_msec(10000), LASERDISC_PLAYING_FORWARD, LD_ONE_FRAME);
	laserdisc_rewind(info);
}

/***************************************************************************
    INTERFACE
***************************************************************************/

laserdisc_info *laserdisc_init(int type, chd_file *disc, int custom_index)
{
	if (current_machine == nullptr || machine_get_phase(current_machine) != MACHINE_PHASE_INIT)
		fatalerror("Fatal error: %s (%s:%d)", "Can only call laserdisc_init at init time!", SOURCE_FILE, __LINE__);
	model_of(type);
	if (player_count >= MAX_PLAYERS)
		fatalerror("Too many laserdisc players (at most %d)", MAX_PLAYERS);

	laserdisc_info *info = static_cast<laserdisc_info *>(restrack_malloc(sizeof(laserdisc_info), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->disc = disc;
	info->type = type;

	int32_t fps = 30, fpsfrac = 0, channels = 2;
	info->width = 720;
	info->height = 240;
	info->samplerate = 44100;
	info->maxframes = 54000;
	if (disc != nullptr)
		read_disc_format(info, &fps, &fpsfrac, &channels);
	(void)channels;
	info->maxposition = info->maxframes * LD_ONE_FRAME;

	info->avconfig.decode_mask = AVCOMP_DECODE_META;
	info->avconfig.video_xor = 1;   // luma in the high byte of each 16-bit pixel on this host
	info->avconfig.audio_xor = 1;   // samples in this host's byte order
	if (disc != nullptr)
		info->readbuffer = static_cast<uint8_t *>(restrack_malloc(info->hunkbytes, SOURCE_FILE, __LINE__));

	for (int i = 0; i < 2; i++)
	{
		info->framebitmap[i] = restrack_bitmap_alloc(info->width, info->height * 2, BITMAP_FORMAT_YUY16, SOURCE_FILE, __LINE__);
		fill_bitmap_pairs(info->framebitmap[i], 0x28f0, 0x286d);
	}
	info->emptyframe = restrack_bitmap_alloc(info->width, info->height * 2, BITMAP_FORMAT_YUY16, SOURCE_FILE, __LINE__);
	fill_bitmap_pairs(info->emptyframe, 0x0080, 0x0080);

	const uint64_t rate = uint64_t(fps) * 1000000 + uint64_t(fpsfrac);
	const uint64_t samples = (uint64_t(info->samplerate) * 1000000 + rate - 1) / rate;
	info->audiobufsize = uint32_t(samples * 4);
	for (int ch = 0; ch < 2; ch++)
	{
		info->audiobuffer[ch] = static_cast<int16_t *>(restrack_malloc(size_t(info->audiobufsize) * 2, SOURCE_FILE, __LINE__));
		memset(info->audiobuffer[ch], 0, size_t(info->audiobufsize) * 2);
	}

	info->sound_index = custom_index;
	if (custom_index >= 0 && custom_index < MAX_SOUND && sndti_exists(SOUND_CUSTOM, custom_index))
	{
		laserdisc_sound *token = static_cast<laserdisc_sound *>(custom_get_token(custom_index));
		if (token != nullptr)
		{
			token->info = info;
			stream_set_sample_rate(token->str, info->samplerate);
		}
	}

	info->instance = player_count;
	if (player_count == 0)
		add_exit_callback(current_machine, wait_all_reads);
	player_discs[player_count++] = disc;
	register_state(info);
	state_save_register_presave_ptr(laserdisc_presave, info);
	state_save_register_postload_ptr(laserdisc_postload, info);

	laserdisc_reset(info, 0);
	return info;
}

void laserdisc_reset(laserdisc_info *info, int type)
{
	if (type != 0)
	{
		model_of(type);
		info->type = type;
	}
	info->audio = 3;
	info->display = 1;
	info->video = 1;
	info->state = LASERDISC_LOADING;
	info->statetimer = ATTOTIME_ZERO;
	info->speed = LD_SEARCH_SPEED;
	info->target = 1;
	info->writeline[0] = info->writeline[1] = 0;
	memset(info->readline, 0, sizeof(info->readline));
	info->data_w = nullptr;
	info->line_w[0] = info->line_w[1] = nullptr;
	info->data_r = nullptr;
	for (auto &cb : info->line_r)
		cb = nullptr;
	info->state_changed = nullptr;
	info->number = -1;
	model_of(info->type)->reset(info);
	laserdisc_rewind(info);
}

void laserdisc_vsync(laserdisc_info *info)
{
	const int32_t oldstate = info->state;
	const attotime now = timer_get_time();
	info->last_field_time = now;

	if (timer_set(info->statetimer))
	{
		if (attotime_compare(now, info->statetimer) < 0)
			return;
		info->statetimer = ATTOTIME_ZERO;
		info->speed = info->statetimer_speed;
		info->state = info->statetimer_state;
	}

	// the field read during the last field time
	const uint8_t *hunk = nullptr;
	if (info->disc != nullptr && info->read_pending)
	{
		const chd_error err = chd_wait_async(info->disc);
		if (err == CHD_ERROR_NONE || err == CHD_ERROR_NO_ASYNC_OPERATION)
			hunk = info->readbuffer;
	}
	info->read_pending = 0;

	// a field whose header does not fit its hunk is not used
	uint32_t samples = 0, channels = 0;
	if (hunk != nullptr)
	{
		samples = (uint32_t(hunk[6]) << 8) | hunk[7];
		channels = hunk[5];
		const uint64_t used = uint64_t(AVCOMP_HEADER_BYTES) + hunk[4] + uint64_t(channels) * samples * 2;
		if (memcmp(hunk, "chav", 4) != 0 || used > info->hunkbytes)
		{
			logerror("laserdisc: field %u of the disc does not fit its hunk; ignored\n", info->fieldnum);
			hunk = nullptr;
		}
	}

	const int parity = int(info->fieldnum & 1);
	field_metadata(info, hunk, parity);
	const laserdisc_field_meta &meta = info->metadata[parity];

	int32_t fieldframe = frame_from_code(meta.line17);
	if (fieldframe < 0)
		fieldframe = frame_from_code(meta.line18);
	if (fieldframe >= 0)
		info->last_frame = fieldframe;
	int32_t chapter = chapter_from_code(meta.line17);
	if (chapter < 0)
		chapter = chapter_from_code(meta.line18);
	if (chapter >= 0)
		info->last_chapter = chapter;

	if (hunk != nullptr)
	{
		if (info->read_video)
		{
			info->framenum[info->curbitmap] = uint32_t(info->last_frame);
			info->fieldcount[info->curbitmap]++;
		}
		copy_audio(info, hunk, samples, channels);
	}

	const bool done = move_one_field(info, parity, fieldframe);
	if (done && (info->state == LASERDISC_LOADING || info->state >= LASERDISC_SPINUP))
	{
		if (info->state == LASERDISC_LOADING || info->state == LASERDISC_SPINUP)
			info->state = LASERDISC_STOPPED;
		else if (info->state == LASERDISC_SEARCHING_FRAME)
			info->state = LASERDISC_SEARCH_FINISHED;
		else
			info->state = LASERDISC_AUTOSTOPPED;
		info->target = 0;
		info->statetimer = ATTOTIME_ZERO;
		info->speed = 0;
	}

	if (info->state != oldstate)
	{
		info->position = (info->position & ~(LD_ONE_FRAME - 1)) + (parity == 0 ? LD_ONE_FRAME / 2 : 0);
		if (info->state_changed != nullptr)
			info->state_changed(info, oldstate);
	}

	info->fieldnum++;
	start_next_read(info, int(info->fieldnum & 1));
}

uint32_t laserdisc_get_video(laserdisc_info *info, bitmap **result)
{
	if (info->state > LASERDISC_SEARCHING_FRAME && video_shown(info))
	{
		int which = info->curbitmap;
		if (info->fieldcount[which] < 2)
			which ^= 1;
		if (info->fieldcount[which] >= 2)
		{
			*result = info->framebitmap[which];
			return info->framenum[which];
		}
	}
	*result = info->emptyframe;
	return 0;
}

uint32_t laserdisc_get_field_code(laserdisc_info *info, int code)
{
	if (info->state <= LASERDISC_SEARCHING_FRAME || !video_shown(info))
		return 0;
	const laserdisc_field_meta &meta = info->metadata[(info->fieldnum & 1) ^ 1];
	switch (code)
	{
		case LASERDISC_CODE_FLAGS_A: return meta.flags_a;
		case LASERDISC_CODE_FLAGS_B: return meta.flags_b;
		case LASERDISC_CODE_LINE16:  return meta.line16;
		case LASERDISC_CODE_LINE17:  return meta.line17;
		case LASERDISC_CODE_LINE18:  return meta.line18;
		default: return 0;
	}
}

const char *laserdisc_describe_state(laserdisc_info *info)
{
	const char *name = (info->state >= 0 && info->state < LASERDISC_STATE_COUNT) ? state_names[info->state] : "Unknown";
	const size_t len = strlen(name);
	if (len > 0 && name[len - 1] == 'x')
		snprintf(info->description, sizeof(info->description), "%05d (%s%.1f)", laserdisc_frame(info), name, double(info->speed) / LD_ONE_FRAME);
	else
		snprintf(info->description, sizeof(info->description), "%05d (%s)", laserdisc_frame(info), name);
	return info->description;
}

void laserdisc_data_w(laserdisc_info *info, uint8_t data)
{
	const uint8_t prev = info->datalatch;
	info->datalatch = data;
	if (info->data_w != nullptr)
		info->data_w(info, prev, data);
}

uint8_t laserdisc_data_r(laserdisc_info *info)
{
	return info->data_r != nullptr ? info->data_r(info) : 0;
}

void laserdisc_line_w(laserdisc_info *info, int line, int state)
{
	line &= 1;
	if (state == LINE_ASSERT || state == LINE_PULSE)
	{
		if (info->writeline[line] != 1 && info->line_w[line] != nullptr)
			info->line_w[line](info, 1);
		info->writeline[line] = 1;
	}
	if (state == LINE_CLEAR || state == LINE_PULSE)
	{
		if (info->writeline[line] != 0 && info->line_w[line] != nullptr)
			info->line_w[line](info, 0);
		info->writeline[line] = 0;
	}
}

uint8_t laserdisc_line_r(laserdisc_info *info, int line)
{
	line &= 3;
	if (info->line_r[line] != nullptr)
		return info->line_r[line](info);
	return info->readline[line];
}
