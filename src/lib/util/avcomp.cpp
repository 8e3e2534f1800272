// Lossless A/V frame codec over the Huffman coder.
#include "avcomp.h"

#include <cstring>
#include <new>

#include "huffman.h"

struct avcomp_state
{
	// decode configuration
	uint32_t decodemask;
	uint8_t *videobuffer;
	uint32_t videostride;
	uint32_t videoxor;
	uint32_t audioxor;

	uint32_t maxwidth;
	uint32_t maxheight;
	uint32_t maxchannels;

	uint8_t *videodata;   // video deltas, maxwidth x maxheight x 2
	uint8_t *audiodata;   // audio deltas, maxchannels x 65536 x 2

	huffman_context *ycontext;
	huffman_context *cbcrcontext;
	huffman_context *audiocontext;
};

namespace {

constexpr int CODE_BITS = 12;
constexpr uint32_t MAX_SAMPLES = 65536;
constexpr uint32_t MAX_VIDEO_TREE = 256;

inline uint16_t get16(const uint8_t *p) { return uint16_t((p[0] << 8) | p[1]); }
inline void put16(uint8_t *p, uint32_t value)
{
	p[0] = uint8_t(value >> 8);
	p[1] = uint8_t(value);
}

struct frame_shape
{
	uint32_t meta, channels, samples, width, heightword, height;
};

frame_shape shape_of(const uint8_t *fields)
{
	frame_shape shape;
	shape.meta = fields[0];
	shape.channels = fields[1];
	shape.samples = get16(fields + 2);
	shape.width = get16(fields + 4);
	shape.heightword = get16(fields + 6);
	shape.height = shape.heightword & 0x7fff;
	return shape;
}

uint32_t frame_size(const frame_shape &shape)
{
	return AVCOMP_HEADER_BYTES + shape.meta + 2 * shape.channels * shape.samples + 2 * shape.width * shape.height;
}

avcomp_error check_shape(const avcomp_state *state, const frame_shape &shape)
{
	if (shape.width > state->maxwidth || shape.height > state->maxheight)
		return AVCOMP_ERROR_VIDEO_TOO_LARGE;
	if (shape.channels > state->maxchannels)
		return AVCOMP_ERROR_AUDIO_TOO_LARGE;
	return AVCOMP_ERROR_NONE;
}

// Video deltas of one row. Luma bytes (0 and 2 of each 4-byte group) are predicted by the
// same byte of the group before; chroma byte 1 by byte 3 of the group before and byte 3 by
// byte 1 of its own group. The first group's predictors come from the caller.
void encode_row(const uint8_t *row, uint32_t rowbytes, uint8_t p0, uint8_t p1, uint8_t p2, uint8_t *deltas)
{
	for (uint32_t j = 0; j < rowbytes; j += 4)
	{
		const uint8_t b0 = row[j], b1 = row[j + 1];
		deltas[j] = uint8_t(b0 - p0);
		deltas[j + 1] = uint8_t(b1 - p1);
		p0 = b0;
		if (j + 2 < rowbytes)
		{
			const uint8_t b2 = row[j + 2], b3 = row[j + 3];
			deltas[j + 2] = uint8_t(b2 - p2);
			deltas[j + 3] = uint8_t(b3 - b1);
			p2 = b2;
			p1 = b3;
		}
	}
}

} // namespace

/***************************************************************************
    STATE
***************************************************************************/

avcomp_state *avcomp_create(int maxwidth, int maxheight, int maxchannels)
{
	if (maxwidth < 0 || maxheight < 0 || maxchannels < 0)
		return nullptr;
	avcomp_state *state = new (std::nothrow) avcomp_state();
	if (state == nullptr)
		return nullptr;
	state->decodemask = ~uint32_t(0);
	state->maxwidth = uint32_t(maxwidth);
	state->maxheight = uint32_t(maxheight);
	state->maxchannels = uint32_t(maxchannels);

	const size_t videobytes = size_t(maxwidth) * size_t(maxheight) * 2;
	const size_t audiobytes = size_t(maxchannels) * MAX_SAMPLES * 2;
	state->videodata = new (std::nothrow) uint8_t[videobytes ? videobytes : 1];
	state->audiodata = new (std::nothrow) uint8_t[audiobytes ? audiobytes : 1];
	bool ok = state->videodata != nullptr && state->audiodata != nullptr;
	ok = ok && huffman_create_context(&state->ycontext, CODE_BITS) == HUFFMAN_ERROR_NONE;
	ok = ok && huffman_create_context(&state->cbcrcontext, CODE_BITS) == HUFFMAN_ERROR_NONE;
	ok = ok && huffman_create_context(&state->audiocontext, CODE_BITS) == HUFFMAN_ERROR_NONE;
	if (!ok)
	{
		avcomp_destroy(state);
		return nullptr;
	}
	return state;
}

void avcomp_destroy(avcomp_state *state)
{
	if (state == nullptr)
		return;
	huffman_free_context(state->ycontext);
	huffman_free_context(state->cbcrcontext);
	huffman_free_context(state->audiocontext);
	delete[] state->videodata;
	delete[] state->audiodata;
	delete state;
}

void avcomp_set_decode_config(avcomp_state *state, uint32_t decodemask, uint8_t *videobuffer, uint32_t videostride, uint32_t videoxor, uint32_t audioxor)
{
	state->decodemask = decodemask;
	state->videobuffer = videobuffer;
	state->videostride = videostride;
	state->videoxor = videoxor;
	state->audioxor = audioxor & 1;
}

uint32_t avcomp_frame_size(const uint8_t *frame)
{
	if (memcmp(frame, "chav", 4) != 0)
		return 0;
	return frame_size(shape_of(frame + 4));
}

uint32_t avcomp_decoded_size(const uint8_t *source)
{
	return frame_size(shape_of(source));
}

/***************************************************************************
    ENCODING
***************************************************************************/

avcomp_error avcomp_encode_frame(avcomp_state *state, const uint8_t *source, uint8_t *dest, uint32_t destcapacity, uint32_t *complength)
{
	if (memcmp(source, "chav", 4) != 0)
		return AVCOMP_ERROR_INVALID_DATA;
	const frame_shape shape = shape_of(source + 4);
	avcomp_error err = check_shape(state, shape);
	if (err != AVCOMP_ERROR_NONE)
		return err;

	const uint32_t C = shape.channels, S = shape.samples, M = shape.meta;
	const uint8_t *metasrc = source + AVCOMP_HEADER_BYTES;
	const uint8_t *audiosrc = metasrc + M;
	const uint8_t *videosrc = audiosrc + 2 * C * S;

	const uint32_t headerbytes = 9 + 2 * C + M;
	if (headerbytes > destcapacity)
		return AVCOMP_ERROR_COMPRESSION_ERROR;
	memcpy(dest, source + 4, 8);
	dest[8] = 0;
	memcpy(dest + 9 + 2 * C, metasrc, M);
	uint32_t dstoffs = headerbytes;

	if (C != 0)
	{
		const uint32_t rawbytes = 2 * C * S;
		uint8_t *deltas = state->audiodata;
		for (uint32_t ch = 0; ch < C; ch++)
		{
			uint16_t prev = 0;
			for (uint32_t k = 0; k < S; k++)
			{
				const uint16_t sample = get16(audiosrc + 2 * (ch * S + k));
				put16(deltas + 2 * (ch * S + k), uint16_t(sample - prev));
				prev = sample;
			}
		}

		// Huffman audio, unless coding does not save anything over the raw samples
		bool raw = true;
		uint32_t treesize = 0;
		if (huffman_compute_tree(state->audiocontext, deltas, rawbytes, 1) != HUFFMAN_ERROR_NONE)
			return AVCOMP_ERROR_COMPRESSION_ERROR;
		uint32_t treecap = destcapacity - dstoffs;
		if (treecap > 255)
			treecap = 255;
		if (huffman_export_tree(state->audiocontext, dest + dstoffs, treecap, &treesize) == HUFFMAN_ERROR_NONE && treesize < rawbytes)
		{
			uint32_t spaceleft = rawbytes - treesize;
			uint32_t offs = dstoffs + treesize;
			for (uint32_t ch = 0; ch < C && spaceleft > 0; ch++)
			{
				uint32_t room = spaceleft;
				if (room > destcapacity - offs)
					room = destcapacity - offs;
				if (room > 0xffff)
					room = 0xffff;
				uint32_t size = 0;
				huffman_error herr = huffman_encode_data(state->audiocontext, deltas + 2 * ch * S, 2 * S, dest + offs, room, &size);
				if (herr != HUFFMAN_ERROR_NONE && herr != HUFFMAN_ERROR_OUTPUT_BUFFER_TOO_SMALL)
					return AVCOMP_ERROR_COMPRESSION_ERROR;
				// a channel that does not fit leaves no room: the audio goes raw
				if (herr != HUFFMAN_ERROR_NONE || size >= spaceleft)
				{
					spaceleft = 0;
					break;
				}
				put16(dest + 9 + 2 * ch, size);
				offs += size;
				spaceleft -= size;
			}
			if (spaceleft > 0)
			{
				raw = false;
				dest[8] = uint8_t(treesize);
				dstoffs = offs;
			}
		}
		if (raw)
		{
			if (rawbytes > destcapacity - dstoffs)
				return AVCOMP_ERROR_COMPRESSION_ERROR;
			dest[8] = 0;
			for (uint32_t ch = 0; ch < C; ch++)
				put16(dest + 9 + 2 * ch, 2 * S);
			memcpy(dest + dstoffs, audiosrc, rawbytes);
			dstoffs += rawbytes;
		}
	}

	// the marker byte follows the audio even when the frame has no video
	if (dstoffs >= destcapacity)
		return AVCOMP_ERROR_COMPRESSION_ERROR;
	dest[dstoffs++] = 0x80;

	if (shape.width != 0 && shape.height != 0)
	{
		const uint32_t rowbytes = shape.width * 2;
		const uint32_t videobytes = rowbytes * shape.height;
		uint8_t *deltas = state->videodata;
		for (uint32_t y = 0; y < shape.height; y++)
		{
			const uint8_t *row = videosrc + y * rowbytes;
			if (y == 0)
				encode_row(row, rowbytes, 0x80, 0x80, 0x80, deltas);
			else
				encode_row(row, rowbytes, row[-int(rowbytes)], row[1 - int(rowbytes)], row[2 - int(rowbytes)], deltas + y * rowbytes);
		}

		if (huffman_compute_tree(state->ycontext, deltas, videobytes, 2) != HUFFMAN_ERROR_NONE ||
			huffman_compute_tree(state->cbcrcontext, deltas + 1, videobytes - 1, 2) != HUFFMAN_ERROR_NONE)
			return AVCOMP_ERROR_COMPRESSION_ERROR;
		huffman_context *trees[2] = {state->ycontext, state->cbcrcontext};
		for (huffman_context *tree : trees)
		{
			uint32_t cap = destcapacity - dstoffs;
			if (cap > MAX_VIDEO_TREE)
				cap = MAX_VIDEO_TREE;
			uint32_t size = 0;
			if (huffman_export_tree(tree, dest + dstoffs, cap, &size) != HUFFMAN_ERROR_NONE)
				return AVCOMP_ERROR_COMPRESSION_ERROR;
			dstoffs += size;
		}
		uint32_t cap = destcapacity - dstoffs;
		if (cap > videobytes)
			cap = videobytes;
		uint32_t size = 0;
		if (huffman_encode_data_interleaved(state->ycontext, state->cbcrcontext, deltas, videobytes, dest + dstoffs, cap, &size) != HUFFMAN_ERROR_NONE)
			return AVCOMP_ERROR_COMPRESSION_ERROR;
		dstoffs += size;
	}

	*complength = dstoffs;
	return AVCOMP_ERROR_NONE;
}

/***************************************************************************
    DECODING
***************************************************************************/

avcomp_error avcomp_decode_frame(avcomp_state *state, const uint8_t *source, uint32_t complength, uint8_t *dest)
{
	if (complength < 8)
		return AVCOMP_ERROR_INVALID_DATA;
	const frame_shape shape = shape_of(source);
	avcomp_error err = check_shape(state, shape);
	if (err != AVCOMP_ERROR_NONE)
		return err;

	const uint32_t C = shape.channels, S = shape.samples, M = shape.meta;
	if (complength < 9 + 2 * C + M)
		return AVCOMP_ERROR_INVALID_DATA;
	const uint32_t treesize = source[8];
	uint64_t audiobytes = 0;
	for (uint32_t ch = 0; ch < C; ch++)
		audiobytes += (treesize != 0) ? get16(source + 9 + 2 * ch) : 2 * S;
	// the video marker byte must follow the metadata and the audio
	uint32_t offs = 9 + 2 * C + M;
	if (uint64_t(offs) + treesize + audiobytes >= complength)
		return AVCOMP_ERROR_INVALID_DATA;

	memcpy(dest, "chav", 4);
	memcpy(dest + 4, source, 8);
	if (state->decodemask & AVCOMP_DECODE_META)
		memcpy(dest + AVCOMP_HEADER_BYTES, source + 9 + 2 * C, M);
	uint8_t *audiodest = dest + AVCOMP_HEADER_BYTES + M;
	const uint32_t axor = state->audioxor;

	if (C != 0 && treesize != 0)
	{
		uint32_t used = 0;
		if (huffman_import_tree(state->audiocontext, source + offs, treesize, &used) != HUFFMAN_ERROR_NONE || used != treesize)
			return AVCOMP_ERROR_INVALID_DATA;
		offs += treesize;
		for (uint32_t ch = 0; ch < C; ch++)
		{
			const uint32_t size = get16(source + 9 + 2 * ch);
			if (state->decodemask & AVCOMP_DECODE_AUDIO(int(ch)))
			{
				uint8_t *deltas = state->audiodata;
				if (huffman_decode_data(state->audiocontext, source + offs, size, deltas, 2 * S, &used) != HUFFMAN_ERROR_NONE || used != size)
					return AVCOMP_ERROR_INVALID_DATA;
				uint8_t *out = audiodest + 2 * ch * S;
				uint16_t prev = 0;
				for (uint32_t k = 0; k < S; k++)
				{
					prev = uint16_t(prev + get16(deltas + 2 * k));
					out[2 * k + (0 ^ axor)] = uint8_t(prev >> 8);
					out[2 * k + (1 ^ axor)] = uint8_t(prev);
				}
			}
			offs += size;
		}
	}
	else if (C != 0)
	{
		for (uint32_t ch = 0; ch < C; ch++)
		{
			if (state->decodemask & AVCOMP_DECODE_AUDIO(int(ch)))
			{
				const uint8_t *in = source + offs;
				uint8_t *out = audiodest + 2 * ch * S;
				for (uint32_t k = 0; k < S; k++)
				{
					out[2 * k + (0 ^ axor)] = in[2 * k];
					out[2 * k + (1 ^ axor)] = in[2 * k + 1];
				}
			}
			offs += 2 * S;
		}
	}

	if (shape.width == 0 || shape.height == 0 || !(state->decodemask & AVCOMP_DECODE_VIDEO))
		return AVCOMP_ERROR_NONE;

	if (!(source[offs] & 0x80))
		return AVCOMP_ERROR_INVALID_DATA;
	offs++;
	uint32_t used = 0;
	if (huffman_import_tree(state->ycontext, source + offs, complength - offs, &used) != HUFFMAN_ERROR_NONE)
		return AVCOMP_ERROR_INVALID_DATA;
	offs += used;
	if (offs > complength || huffman_import_tree(state->cbcrcontext, source + offs, complength - offs, &used) != HUFFMAN_ERROR_NONE)
		return AVCOMP_ERROR_INVALID_DATA;
	offs += used;
	if (offs > complength)
		return AVCOMP_ERROR_INVALID_DATA;
	const huffman_lookup_value *tables[2];
	if (huffman_build_lookup_table(state->ycontext, &tables[0]) != HUFFMAN_ERROR_NONE ||
		huffman_build_lookup_table(state->cbcrcontext, &tables[1]) != HUFFMAN_ERROR_NONE)
		return AVCOMP_ERROR_OUT_OF_MEMORY;

	const uint32_t rowbytes = shape.width * 2;
	uint8_t *video = state->videobuffer;
	uint32_t stride = state->videostride;
	uint32_t vxor = state->videoxor;
	if (video == nullptr)
	{
		video = audiodest + 2 * C * S;
		stride = rowbytes;
		vxor = 0;
	}

	// 32-bit bit buffer refilled a byte at a time; bits past the input read as zero
	const uint8_t *in = source + offs;
	const uint8_t *inend = source + complength;
	uint32_t bitbuf = 0;
	int bitcount = 0;
	for (uint32_t y = 0; y < shape.height; y++)
	{
		uint8_t *row = video + size_t(y) * stride;
		uint8_t p0 = 0x80, p1 = 0x80, p2 = 0x80;
		if (y != 0)
		{
			const uint8_t *above = row - stride;
			p0 = above[0 ^ vxor];
			p1 = above[1 ^ vxor];
			p2 = above[2 ^ vxor];
		}
		for (uint32_t j = 0; j < rowbytes; j++)
		{
			while (bitcount < CODE_BITS)
			{
				bitbuf = (bitbuf << 8) | ((in < inend) ? *in++ : 0);
				bitcount += 8;
			}
			const huffman_lookup_value entry = tables[j & 1][(bitbuf >> (bitcount - CODE_BITS)) & ((1u << CODE_BITS) - 1)];
			bitcount -= entry & 0xff;
			const uint8_t delta = uint8_t(entry >> 8);
			uint8_t value;
			switch (j & 3)
			{
				case 0: value = p0 = uint8_t(p0 + delta); break;
				case 1: value = uint8_t(p1 + delta); p1 = value; break;
				case 2: value = p2 = uint8_t(p2 + delta); break;
				default: value = uint8_t(p1 + delta); p1 = value; break;
			}
			row[j ^ vxor] = value;
		}
	}
	return AVCOMP_ERROR_NONE;
}
