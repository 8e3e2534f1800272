// Sound core and mixer: chip start-up and routing, the speakers' mixer streams, the
// periodic stereo mix with speed adaptation, master volume, and the "mixer" section of
// the configuration files.
#include "sound.h"

#include <cstdio>
#include <cstring>

#include "config.h"
#include "driver.h"
#include "kivo.h"
#include "mconfig.h"
#include "options.h"
#include "osdepend.h"
#include "restrack.h"
#include "sndintrf.h"
#include "state.h"
#include "streams.h"
#include "timer.h"
#include "video.h"
#include "wavwrite.h"
#include "xmlfile.h"

static const char SOURCE_FILE[] = "src/emu/sound";

// The mix runs every 20 ms of emulated time.
constexpr attoseconds_t SOUND_UPDATE_ATTOSECONDS = ATTOS_PER_SECOND / 50;

constexpr int MAX_MIXER_CHANNELS = 100;
constexpr int SOUND_MIN_SPEED_PERCENT = 1;

// One output of a chip: a stream and the output number within it.
struct sound_output
{
	stream *output_stream;
	int32_t output;
};

struct sound_chip_info
{
	const sound_config *config;
	int32_t outputs;
	sound_output *output;
};

// One mixer channel.
struct speaker_input
{
	float gain;
	float default_gain;
	char *name;
};

struct speaker_info
{
	const speaker_config *config;
	stream *mixer_stream;      // null when the speaker has no inputs
	int32_t inputs;
	speaker_input *input;
};

static sound_chip_info sound_chip[MAX_SOUND];
static int totalchips;
static speaker_info speaker[MAX_SPEAKER];
static int totalspeakers;

static int32_t *leftmix;
static int32_t *rightmix;
static int16_t *finalmix;
static int32_t finalmix_frames;

static timer *sound_update_timer;
static int32_t mix_frames_leftover;
static int nosound_mode;
static int sound_enabled;
static int muted;              // bit 0 muted by the user, bit 1 while paused
static int attenuation;
static wav_file *wavfile;

static void sound_pause(running_machine *machine, int pause);
static void sound_reset_chips(running_machine *machine);
static void sound_exit(running_machine *machine);
static void sound_load(int config_type, xml_node *parentnode);
static void sound_save(int config_type, xml_node *parentnode);

static void set_host_attenuation()
{
	osd_set_master_volume(muted ? -32 : attenuation);
}

/***************************************************************************
    START-UP
***************************************************************************/

static void start_sound_chips(running_machine *machine)
{
	const machine_config *config = machine->config;

	for (int sndnum = 0; sndnum < MAX_SOUND && config->sound[sndnum].type != 0; sndnum++)
	{
		const sound_config *chipconfig = &config->sound[sndnum];
		sound_chip_info *info = &sound_chip[sndnum];
		memset(info, 0, sizeof(*info));
		info->config = chipconfig;
		totalchips++;

		// the streams the chip creates carry its record as their tag
		int num_regs = state_save_tag_item_count();
		streams_set_tag(machine, info);
		if (sndintrf_init_sound(sndnum, int(chipconfig->type), int(chipconfig->clock), chipconfig->chip_config) != 0)
			fatalerror("Sound chip #%d (%s) failed to initialize!", sndnum, sndnum_get_info_string(sndnum, SNDINFO_STR_NAME));

		if (num_regs == state_save_tag_item_count())
		{
			const char *name = sndnum_get_info_string(sndnum, SNDINFO_STR_NAME);
			logerror("Sound chip #%d (%s) did not register any state to save!\n", sndnum, name);
			if ((machine->driver->flags & DRIVER_SAVE_SUPPORTED) != 0)
				fatalerror("Sound chip #%d (%s) did not register any state to save!", sndnum, name);
		}

		// the chip's outputs: those of its streams in creation order
		int32_t outputs = 0;
		stream *str;
		for (int index = 0; (str = stream_find_by_tag(info, index)) != nullptr; index++)
			outputs += stream_get_outputs(str);
		if (outputs > 0)
			info->output = static_cast<sound_output *>(restrack_malloc(outputs * sizeof(sound_output), SOURCE_FILE, __LINE__));
		for (int index = 0; (str = stream_find_by_tag(info, index)) != nullptr; index++)
			for (int outputnum = 0; outputnum < stream_get_outputs(str); outputnum++)
			{
				info->output[info->outputs].output_stream = str;
				info->output[info->outputs].output = outputnum;
				info->outputs++;
			}
	}
}

static int find_speaker_by_tag(const char *tag)
{
	for (int spknum = 0; spknum < totalspeakers; spknum++)
		if (strcmp(speaker[spknum].config->tag, tag) == 0)
			return spknum;
	return -1;
}

static int find_chip_by_tag(const char *tag)
{
	for (int sndnum = 0; sndnum < totalchips; sndnum++)
		if (sound_chip[sndnum].config->tag != nullptr && strcmp(sound_chip[sndnum].config->tag, tag) == 0)
			return sndnum;
	return -1;
}

// Sums the inputs of a speaker; the channel gains are already applied as input gains.
static void mixer_update(void *param, stream_sample_t **inputs, stream_sample_t **buffer, int samples)
{
	speaker_info *spk = static_cast<speaker_info *>(param);
	stream_sample_t *dest = buffer[0];

	memcpy(dest, inputs[0], samples * sizeof(*dest));
	for (int inputnum = 1; inputnum < spk->inputs; inputnum++)
	{
		const stream_sample_t *src = inputs[inputnum];
		for (int pos = 0; pos < samples; pos++)
			dest[pos] += src[pos];
	}
}

static void start_speakers(running_machine *machine)
{
	const machine_config *config = machine->config;

	for (int spknum = 0; spknum < MAX_SPEAKER && config->speaker[spknum].tag != nullptr; spknum++)
	{
		speaker_info *spk = &speaker[spknum];
		memset(spk, 0, sizeof(*spk));
		spk->config = &config->speaker[spknum];
		totalspeakers++;
	}

	// count the inputs each speaker gets
	for (int sndnum = 0; sndnum < totalchips; sndnum++)
	{
		const sound_chip_info *info = &sound_chip[sndnum];
		for (uint32_t routenum = 0; routenum < info->config->route_count; routenum++)
		{
			const sound_route *route = &info->config->routes[routenum];
			int spknum = find_speaker_by_tag(route->target);
			if (spknum < 0 && find_chip_by_tag(route->target) < 0)
				fatalerror("Sound route \"%s\" not found!\n", route->target);

			if (spknum >= 0)
			{
				if (route->output >= 0 && route->output < info->outputs)
					speaker[spknum].inputs++;
				else if (route->output == -1)
					speaker[spknum].inputs += info->outputs;
			}
		}
	}

	// a mixer stream for every speaker with inputs
	streams_set_tag(machine, nullptr);
	for (int spknum = 0; spknum < totalspeakers; spknum++)
	{
		speaker_info *spk = &speaker[spknum];
		if (spk->inputs == 0)
		{
			logerror("Warning: speaker \"%s\" has no inputs\n", spk->config->tag);
			continue;
		}
		spk->mixer_stream = stream_create(spk->inputs, 1, machine->samplerate, spk, mixer_update);
		spk->input = static_cast<speaker_input *>(restrack_malloc(spk->inputs * sizeof(speaker_input), SOURCE_FILE, __LINE__));
		memset(spk->input, 0, spk->inputs * sizeof(speaker_input));
		spk->inputs = 0;
	}
}

static char *make_channel_name(const speaker_info *spk, int sndnum, int outputnum)
{
	int index;
	sndnum_to_sndti(sndnum, &index);
	const char *chipname = sndnum_get_info_string(sndnum, SNDINFO_STR_NAME);
	if (chipname == nullptr)
		chipname = "";

	int length = snprintf(nullptr, 0, "%s:%s #%d.%d", spk->config->tag, chipname, index, outputnum);
	char *name = static_cast<char *>(restrack_malloc(size_t(length) + 1, SOURCE_FILE, __LINE__));
	snprintf(name, size_t(length) + 1, "%s:%s #%d.%d", spk->config->tag, chipname, index, outputnum);
	return name;
}

static void route_sound()
{
	for (int sndnum = 0; sndnum < totalchips; sndnum++)
	{
		const sound_chip_info *info = &sound_chip[sndnum];
		for (uint32_t routenum = 0; routenum < info->config->route_count; routenum++)
		{
			const sound_route *route = &info->config->routes[routenum];
			int spknum = find_speaker_by_tag(route->target);

			if (spknum >= 0)
			{
				speaker_info *spk = &speaker[spknum];
				for (int outputnum = 0; outputnum < info->outputs; outputnum++)
					if (route->output == outputnum || route->output == -1)
					{
						speaker_input *input = &spk->input[spk->inputs];
						input->gain = route->gain;
						input->default_gain = route->gain;
						input->name = make_channel_name(spk, sndnum, outputnum);
						stream_set_input(spk->mixer_stream, spk->inputs, info->output[outputnum].output_stream, info->output[outputnum].output, route->gain);
						spk->inputs++;
					}
			}
			else
			{
				// another chip: its first stream's first input; a chip without streams takes nothing
				const sound_chip_info *target = &sound_chip[find_chip_by_tag(route->target)];
				if (target->outputs == 0)
					continue;
				for (int outputnum = 0; outputnum < info->outputs; outputnum++)
					if (route->output == outputnum || route->output == -1)
						stream_set_input(target->output[0].output_stream, 0, info->output[outputnum].output_stream, info->output[outputnum].output, route->gain);
			}
		}
	}
}

void sound_init(running_machine *machine)
{
	options *opts = get_core_options();

	nosound_mode = !options_get_bool(opts, "sound");
	if (nosound_mode)
		machine->samplerate = 11025;

	totalchips = 0;
	totalspeakers = 0;
	memset(sound_chip, 0, sizeof(sound_chip));
	memset(speaker, 0, sizeof(speaker));
	mix_frames_leftover = 0;
	wavfile = nullptr;

	leftmix = static_cast<int32_t *>(restrack_malloc(machine->samplerate * sizeof(*leftmix), SOURCE_FILE, __LINE__));
	rightmix = static_cast<int32_t *>(restrack_malloc(machine->samplerate * sizeof(*rightmix), SOURCE_FILE, __LINE__));
	finalmix_frames = sound_mix_buffer_frames(machine->samplerate);
	finalmix = static_cast<int16_t *>(restrack_malloc(finalmix_frames * 2 * sizeof(*finalmix), SOURCE_FILE, __LINE__));

	attotime period = { 0, SOUND_UPDATE_ATTOSECONDS };
	sound_update_timer = timer_alloc(sound_update, nullptr, SOURCE_FILE, __LINE__, "sound_update");
	timer_adjust(sound_update_timer, period, 0, period);

	streams_init(machine, SOUND_UPDATE_ATTOSECONDS);

	start_sound_chips(machine);
	start_speakers(machine);
	route_sound();

	const char *wavname = options_get_string(opts, "wavwrite");
	if (wavname != nullptr && wavname[0] != 0)
		wavfile = wav_open(wavname, machine->samplerate, 2);

	sound_enabled = 1;
	muted = 0;
	attenuation = options_get_int(opts, "volume");
	set_host_attenuation();

	config_register("mixer", sound_load, sound_save);
	add_pause_callback(machine, sound_pause);
	add_reset_callback(machine, sound_reset_chips);
	add_exit_callback(machine, sound_exit);
}

/***************************************************************************
    LIFE CYCLE CALLBACKS
***************************************************************************/

static void sound_pause(running_machine *machine, int pause)
{
	(void)machine;
	if (pause)
		muted |= 0x02;
	else
		muted &= ~0x02;
	set_host_attenuation();
}

static void sound_reset_chips(running_machine *machine)
{
	for (int sndnum = 0; sndnum < MAX_SOUND; sndnum++)
		if (machine->config->sound[sndnum].type != 0)
			sndnum_reset(sndnum);
}

static void sound_exit(running_machine *machine)
{
	if (wavfile != nullptr)
		wav_close(wavfile);
	wavfile = nullptr;

	for (int sndnum = 0; sndnum < MAX_SOUND; sndnum++)
		if (machine->config->sound[sndnum].type != 0)
			sndintrf_exit_sound(sndnum);

	totalchips = 0;
	totalspeakers = 0;
	memset(sound_chip, 0, sizeof(sound_chip));
	memset(speaker, 0, sizeof(speaker));
}

/***************************************************************************
    THE PERIODIC MIX
***************************************************************************/

int32_t sound_mix_buffer_frames(int32_t samplerate)
{
	attoseconds_t per_sample = ATTOS_PER_SECOND / samplerate;
	int32_t samples_per_update = int32_t((SOUND_UPDATE_ATTOSECONDS + per_sample - 1) / per_sample);
	return samples_per_update * (100 / SOUND_MIN_SPEED_PERCENT);
}

static int16_t clip16(int32_t sample)
{
	if (sample < -32768)
		return -32768;
	if (sample > 32767)
		return 32767;
	return int16_t(sample);
}

int32_t sound_adapt_speed(const int32_t *left, const int32_t *right, int32_t samples, int32_t speed_percent,
                          int32_t *leftover, int16_t *dest, int32_t max_frames)
{
	int32_t sampindex = *leftover;
	int32_t end = samples * 100;
	int32_t frames = 0;

	while (sampindex < end)
	{
		if (frames < max_frames)
		{
			dest[frames * 2 + 0] = clip16(left[sampindex / 100]);
			dest[frames * 2 + 1] = clip16(right[sampindex / 100]);
			frames++;
		}
		sampindex += speed_percent;
	}
	*leftover = sampindex - end;
	return frames;
}

void sound_update(running_machine *machine, void *ptr, int32_t param)
{
	(void)ptr;
	(void)param;
	int32_t samples_this_update = 0;

	for (int spknum = 0; spknum < totalspeakers; spknum++)
	{
		speaker_info *spk = &speaker[spknum];
		if (spk->mixer_stream == nullptr)
			continue;

		int numsamples;
		const stream_sample_t *stream_buf = stream_get_output_since_last_update(spk->mixer_stream, 0, &numsamples);

		// the first speaker with samples fixes the count
		if (samples_this_update == 0)
		{
			samples_this_update = numsamples;
			memset(leftmix, 0, samples_this_update * sizeof(*leftmix));
			memset(rightmix, 0, samples_this_update * sizeof(*rightmix));
		}

		if (sound_enabled && !nosound_mode)
		{
			float x = spk->config->x;
			if (x <= 0)
				for (int sample = 0; sample < samples_this_update; sample++)
					leftmix[sample] += stream_buf[sample];
			if (x >= 0)
				for (int sample = 0; sample < samples_this_update; sample++)
					rightmix[sample] += stream_buf[sample];
		}
	}

	int32_t frames = sound_adapt_speed(leftmix, rightmix, samples_this_update, video_get_speed_percent(),
	                                   &mix_frames_leftover, finalmix, finalmix_frames);
	if (frames > 0)
	{
		osd_update_audio_stream(finalmix, frames);
		if (wavfile != nullptr)
			wav_add_data_16(wavfile, finalmix, frames * 2);
	}

	streams_update(machine);
}

/***************************************************************************
    VOLUME AND ENABLE
***************************************************************************/

void sound_global_enable(int enable)
{
	sound_enabled = enable;
}

void sound_set_attenuation(int value)
{
	attenuation = value;
	set_host_attenuation();
}

int sound_get_attenuation()
{
	return attenuation;
}

void sound_mute(int mute)
{
	if (mute)
		muted |= 0x01;
	else
		muted &= ~0x01;
	set_host_attenuation();
}

void sndti_set_output_gain(int type, int index, int output, float gain)
{
	int sndnum = (type >= 0 && type < sound_type_count && index >= 0 && index < MAX_SOUND) ? sndti_to_sndnum(type, index) : -1;
	if (sndnum < 0)
	{
		logerror("sndti_set_output_gain called for invalid sound type %d, index %d\n", type, index);
		return;
	}
	if (output < 0 || output >= sound_chip[sndnum].outputs)
	{
		logerror("sndti_set_output_gain called for invalid sound output %d (type %d, index %d)\n", output, type, index);
		return;
	}
	stream_set_output_gain(sound_chip[sndnum].output[output].output_stream, sound_chip[sndnum].output[output].output, gain);
}

/***************************************************************************
    MIXER CHANNELS
***************************************************************************/

// The speaker and input of a channel number; false when there is none.
static bool find_channel(int index, speaker_info **spk, int *inputnum)
{
	if (index < 0)
		return false;
	for (int spknum = 0; spknum < totalspeakers; spknum++)
	{
		if (index < speaker[spknum].inputs)
		{
			*spk = &speaker[spknum];
			*inputnum = index;
			return true;
		}
		index -= speaker[spknum].inputs;
	}
	return false;
}

int sound_get_user_gain_count()
{
	int count = 0;
	for (int spknum = 0; spknum < totalspeakers; spknum++)
		count += speaker[spknum].inputs;
	return count;
}

const char *sound_get_user_gain_name(int index)
{
	speaker_info *spk;
	int inputnum;
	return find_channel(index, &spk, &inputnum) ? spk->input[inputnum].name : nullptr;
}

float sound_get_user_gain(int index)
{
	speaker_info *spk;
	int inputnum;
	return find_channel(index, &spk, &inputnum) ? spk->input[inputnum].gain : 0.0f;
}

float sound_get_default_gain(int index)
{
	speaker_info *spk;
	int inputnum;
	return find_channel(index, &spk, &inputnum) ? spk->input[inputnum].default_gain : 0.0f;
}

void sound_set_user_gain(int index, float gain)
{
	speaker_info *spk;
	int inputnum;
	if (!find_channel(index, &spk, &inputnum))
		return;
	spk->input[inputnum].gain = gain;
	stream_set_input_gain(spk->mixer_stream, inputnum, gain);
}

int sound_find_sndnum_by_tag(const char *tag)
{
	for (int sndnum = 0; sndnum < MAX_SOUND; sndnum++)
		if (sound_chip[sndnum].config != nullptr && sound_chip[sndnum].config->tag != nullptr && strcmp(sound_chip[sndnum].config->tag, tag) == 0)
			return sndnum;
	return -1;
}

/***************************************************************************
    THE "MIXER" CONFIGURATION SECTION
***************************************************************************/

static void sound_load(int config_type, xml_node *parentnode)
{
	if (config_type != CFG_GAME || parentnode == nullptr)
		return;

	for (xml_node *channelnode = xml_get_sibling(parentnode->child, "channel"); channelnode != nullptr;
	     channelnode = xml_get_sibling(channelnode->next, "channel"))
	{
		int index = xml_get_attribute_int(channelnode, "index", -1);
		if (index < 0 || index >= MAX_MIXER_CHANNELS)
			continue;

		// a setting made against another default is dropped
		float defvol = xml_get_attribute_float(channelnode, "defvol", -1000.0f);
		float newvol = xml_get_attribute_float(channelnode, "newvol", -1000.0f);
		if (sound_get_default_gain(index) == defvol && newvol != -1000.0f)
			sound_set_user_gain(index, newvol);
	}
}

static void sound_save(int config_type, xml_node *parentnode)
{
	if (config_type != CFG_GAME || parentnode == nullptr)
		return;

	for (int index = 0; index < MAX_MIXER_CHANNELS; index++)
	{
		float defvol = sound_get_default_gain(index);
		float newvol = sound_get_user_gain(index);
		if (defvol != newvol)
		{
			xml_node *channelnode = xml_add_child(parentnode, "channel", nullptr);
			if (channelnode != nullptr)
			{
				xml_set_attribute_int(channelnode, "index", index);
				xml_set_attribute_float(channelnode, "defvol", defvol);
				xml_set_attribute_float(channelnode, "newvol", newvol);
			}
		}
	}
}
