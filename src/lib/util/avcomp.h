// Lossless coder for one laserdisc frame ("chav" frame: metadata, 16-bit audio channels
// and 4:2:2 video): video as byte deltas with a luma and a chroma Huffman tree, audio
// as sample deltas with one tree, or raw.
#pragma once

#include <cstdint>

enum avcomp_error
{
	AVCOMP_ERROR_NONE = 0,
	AVCOMP_ERROR_INVALID_DATA = 1,
	AVCOMP_ERROR_VIDEO_TOO_LARGE = 2,
	AVCOMP_ERROR_AUDIO_TOO_LARGE = 3,
	AVCOMP_ERROR_OUT_OF_MEMORY = 4,
	AVCOMP_ERROR_COMPRESSION_ERROR = 5
};

// Size of the "chav" header in front of the metadata.
constexpr uint32_t AVCOMP_HEADER_BYTES = 12;

// Decode mask bits: metadata, video, then audio channel n at bit 2 + n.
constexpr uint32_t AVCOMP_DECODE_META = 0x01;
constexpr uint32_t AVCOMP_DECODE_VIDEO = 0x02;
constexpr uint32_t AVCOMP_DECODE_AUDIO(int channel) { return uint32_t(4) << channel; }

struct avcomp_state;

avcomp_state *avcomp_create(int maxwidth, int maxheight, int maxchannels);
void avcomp_destroy(avcomp_state *state);
// With a video buffer, decoded video goes there with its own row stride (bytes) and
// byte-index swap instead of into the "chav" frame.
void avcomp_set_decode_config(avcomp_state *state, uint32_t decodemask, uint8_t *videobuffer, uint32_t videostride, uint32_t videoxor, uint32_t audioxor);

avcomp_error avcomp_encode_frame(avcomp_state *state, const uint8_t *source, uint8_t *dest, uint32_t destcapacity, uint32_t *complength);
avcomp_error avcomp_decode_frame(avcomp_state *state, const uint8_t *source, uint32_t complength, uint8_t *dest);

// Size of the "chav" frame whose header starts the buffer; 0 without the signature.
uint32_t avcomp_frame_size(const uint8_t *frame);
// Size of the "chav" frame a compressed frame decodes to (at least 8 bytes readable).
uint32_t avcomp_decoded_size(const uint8_t *source);
