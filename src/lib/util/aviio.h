// AVI movie files: reading (uncompressed YUV and HuffYUV video, 8/16-bit PCM sound)
// and writing (uncompressed YUV video, 16-bit PCM sound, OpenDML past 2 GB).
#pragma once

#include <cstdint>

#include "bitmap.h"

enum avi_error : int
{
	AVIERR_NONE = 0,
	AVIERR_END,
	AVIERR_INVALID_DATA,
	AVIERR_NO_MEMORY,
	AVIERR_READ_ERROR,
	AVIERR_WRITE_ERROR,
	AVIERR_STACK_TOO_DEEP,
	AVIERR_UNSUPPORTED_FEATURE,
	AVIERR_CANT_OPEN_FILE,
	AVIERR_INCOMPATIBLE_AUDIO_STREAMS,
	AVIERR_INVALID_SAMPLERATE,
	AVIERR_INVALID_STREAM,
	AVIERR_INVALID_FRAME,
	AVIERR_INVALID_BITMAP,
	AVIERR_UNSUPPORTED_VIDEO_FORMAT,
	AVIERR_UNSUPPORTED_AUDIO_FORMAT,
	AVIERR_EXCEEDED_SOUND_BUFFER
};

// Four-character codes as the little-endian value of their bytes.
constexpr uint32_t AVI_FOURCC(char a, char b, char c, char d)
{
	return uint32_t(uint8_t(a)) | (uint32_t(uint8_t(b)) << 8) | (uint32_t(uint8_t(c)) << 16) | (uint32_t(uint8_t(d)) << 24);
}

constexpr uint32_t FORMAT_UYVY = AVI_FOURCC('U', 'Y', 'V', 'Y');
constexpr uint32_t FORMAT_VYUY = AVI_FOURCC('V', 'Y', 'U', 'Y');
constexpr uint32_t FORMAT_YUY2 = AVI_FOURCC('Y', 'U', 'Y', '2');
constexpr uint32_t FORMAT_HFYU = AVI_FOURCC('H', 'F', 'Y', 'U');

// The movie description handed to avi_create and filled by avi_open.
struct avi_movie_info
{
	uint32_t video_format;       // 0 or a four-character code
	uint32_t video_timescale;    // stream rate
	uint32_t video_sampletime;   // stream scale
	uint32_t video_numsamples;   // frames
	uint32_t video_width;
	uint32_t video_height;
	uint32_t video_depth;

	uint32_t audio_format;       // 0 = PCM
	uint32_t audio_timescale;
	uint32_t audio_sampletime;
	uint32_t audio_numsamples;   // samples per channel
	uint32_t audio_channels;
	uint32_t audio_samplebits;
	uint32_t audio_samplerate;
};

struct avi_file;

avi_error avi_open(const char *filename, avi_file **file);
avi_error avi_create(const char *filename, const avi_movie_info *info, avi_file **file);
// Finishes a written file; the file is closed and freed whatever the result.
avi_error avi_close(avi_file *file);

// The description of an open file (filled from the headers, or as written so far).
const avi_movie_info *avi_get_movie_info(avi_file *file);
// Number of audio samples before the given frame.
uint32_t avi_frame_to_sample(avi_file *file, uint32_t framenum);

// Frames are YUY16 bitmaps: luma in bits 15-8, Cb on even and Cr on odd columns in 7-0.
avi_error avi_read_video_frame(avi_file *file, uint32_t framenum, bitmap *bm);
avi_error avi_read_sound_samples(avi_file *file, int channel, uint32_t firstsample, uint32_t numsamples, int16_t *output);

avi_error avi_append_video_frame(avi_file *file, bitmap *bm);
avi_error avi_append_sound_samples(avi_file *file, int channel, const int16_t *samples, uint32_t numsamples);

const char *avi_error_string(avi_error err);
// Prints the chunk tree to the standard output.
avi_error avi_print_chunks(avi_file *file);
