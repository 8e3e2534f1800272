// AVI movie files: the chunk tree, legacy and OpenDML indexes, uncompressed and
// HuffYUV video, PCM sound, and a writer that grows past 2 GB with AVIX RIFFs.
#include "aviio.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "osdcore.h"

namespace {

/***************************************************************************
    CONSTANTS
***************************************************************************/

constexpr uint32_t CHUNKTYPE_RIFF = AVI_FOURCC('R', 'I', 'F', 'F');
constexpr uint32_t CHUNKTYPE_LIST = AVI_FOURCC('L', 'I', 'S', 'T');
constexpr uint32_t CHUNKTYPE_JUNK = AVI_FOURCC('J', 'U', 'N', 'K');
constexpr uint32_t CHUNKTYPE_AVIH = AVI_FOURCC('a', 'v', 'i', 'h');
constexpr uint32_t CHUNKTYPE_STRH = AVI_FOURCC('s', 't', 'r', 'h');
constexpr uint32_t CHUNKTYPE_STRF = AVI_FOURCC('s', 't', 'r', 'f');
constexpr uint32_t CHUNKTYPE_IDX1 = AVI_FOURCC('i', 'd', 'x', '1');
constexpr uint32_t CHUNKTYPE_INDX = AVI_FOURCC('i', 'n', 'd', 'x');

constexpr uint32_t LISTTYPE_AVI = AVI_FOURCC('A', 'V', 'I', ' ');
constexpr uint32_t LISTTYPE_AVIX = AVI_FOURCC('A', 'V', 'I', 'X');
constexpr uint32_t LISTTYPE_HDRL = AVI_FOURCC('h', 'd', 'r', 'l');
constexpr uint32_t LISTTYPE_STRL = AVI_FOURCC('s', 't', 'r', 'l');
constexpr uint32_t LISTTYPE_MOVI = AVI_FOURCC('m', 'o', 'v', 'i');

constexpr uint32_t STREAMTYPE_VIDS = AVI_FOURCC('v', 'i', 'd', 's');
constexpr uint32_t STREAMTYPE_AUDS = AVI_FOURCC('a', 'u', 'd', 's');

constexpr uint32_t HANDLER_DIB = AVI_FOURCC('D', 'I', 'B', ' ');
constexpr uint32_t HANDLER_HFYU = AVI_FOURCC('h', 'f', 'y', 'u');

// Flags of the main header and of idx1 entries.
constexpr uint32_t AVIF_HASINDEX = 0x00000010;
constexpr uint32_t AVIF_ISINTERLEAVED = 0x00000100;
constexpr uint32_t AVIIF_KEYFRAME = 0x00000010;

// OpenDML index types.
constexpr uint8_t AVI_INDEX_OF_INDEXES = 0x00;
constexpr uint8_t AVI_INDEX_OF_CHUNKS = 0x01;

// A RIFF may grow to 2^31 - 1,025 bytes.
constexpr uint64_t MAX_RIFF_SIZE = 2ULL * 1024 * 1024 * 1024 - 1024 - 1;
constexpr int MAX_INDEX_ENTRIES = 64;            // entries of a super index
constexpr uint32_t INDX_PLACEHOLDER_SIZE = 24 + MAX_INDEX_ENTRIES * 16;

constexpr int MAX_CHUNK_STACK = 8;
constexpr int MAX_PRINT_DEPTH = 32;
// A stream's chunk list starts with this many entries and doubles when full.
constexpr uint32_t CHUNK_LIST_INITIAL = 1000;
// Stream numbers are two decimal digits in the chunk identifiers.
constexpr uint32_t MAX_STREAMS = 100;

constexpr uint32_t AVIH_SIZE = 56;
constexpr uint32_t STRH_SIZE = 56;
constexpr uint32_t STRF_VIDEO_SIZE = 40;
constexpr uint32_t STRF_AUDIO_SIZE = 16;
constexpr uint32_t HUFFYUV_STRF_MIN = 56;
constexpr uint32_t HUFFYUV_TABLES_OFFSET = 44;

constexpr int HUFFYUV_MAX_BITS = 31;

/***************************************************************************
    RECORDS
***************************************************************************/

struct avi_chunk
{
	uint64_t offset;     // file offset of the header
	uint64_t size;       // size of the data (after the 8-byte header)
	uint32_t type;
	uint32_t listtype;   // for RIFF and LIST chunks
};

struct avi_chunk_list
{
	uint64_t offset;     // file offset of the header
	uint32_t length;     // size including the 8-byte header
};

// Decoding tables of one HuffYUV code.
struct huffyuv_table
{
	uint8_t length[256];             // code length of each symbol (0 = not coded)
	uint16_t lookup[65536];          // next 16 bits -> symbol << 8 | length, 0 for longer codes
	uint64_t start[HUFFYUV_MAX_BITS + 1];   // first left-aligned code of each length
	uint16_t count[HUFFYUV_MAX_BITS + 1];   // symbols of each length
	uint16_t first[HUFFYUV_MAX_BITS + 1];   // index of their first symbol in bylength
	uint8_t bylength[256];           // symbols grouped by length, in symbol order
};

struct huffyuv_data
{
	uint8_t predictor;
	huffyuv_table table[3];          // luma, then the two chroma codes
};

struct avi_stream
{
	uint32_t type;
	uint32_t format;
	uint32_t rate;
	uint32_t scale;
	uint32_t samples;

	avi_chunk_list *chunk;
	uint32_t chunks;
	uint32_t chunksalloc;

	uint32_t width;
	uint32_t height;
	uint32_t depth;
	huffyuv_data *huffyuv;

	uint16_t channels;
	uint16_t samplebits;
	uint32_t samplerate;

	uint64_t saved_strh_offset;
	uint64_t saved_indx_offset;
};

} // namespace

struct avi_file
{
	osd_file *file;
	bool writing;
	avi_movie_info info;

	uint8_t *tempbuffer;
	uint32_t tempbuffersize;

	uint32_t streams;
	avi_stream *stream;

	// reading
	avi_chunk rootchunk;
	uint64_t filesize;

	// writing
	uint64_t writeoffs;
	uint64_t riffbase;
	avi_chunk chunkstack[MAX_CHUNK_STACK];
	int chunksp;
	uint64_t saved_movi_offset;
	uint64_t saved_avih_offset;

	int16_t *soundbuf;
	uint32_t soundbuf_samples;          // capacity per channel
	uint32_t soundbuf_chansamples[2];   // buffered per channel
	uint32_t soundbuf_chunks;           // next reserved audio chunk to fill
	uint32_t soundbuf_frames;           // audio lead in frames
};

namespace {

/***************************************************************************
    LITTLE-ENDIAN FIELDS
***************************************************************************/

inline uint16_t fetch_16bits(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t fetch_32bits(const uint8_t *p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
inline uint64_t fetch_64bits(const uint8_t *p) { return uint64_t(fetch_32bits(p)) | (uint64_t(fetch_32bits(p + 4)) << 32); }

inline void put_16bits(uint8_t *p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
inline void put_32bits(uint8_t *p, uint32_t v) { put_16bits(p, uint16_t(v)); put_16bits(p + 2, uint16_t(v >> 16)); }
inline void put_64bits(uint8_t *p, uint64_t v) { put_32bits(p, uint32_t(v)); put_32bits(p + 4, uint32_t(v >> 32)); }

// The identifier of a stream's data chunks: two digits, then "dc", "db" or "wb".
uint32_t get_chunkid_for_stream(avi_file *file, const avi_stream *stream)
{
	uint32_t index = uint32_t(stream - file->stream);
	uint32_t chunkid = AVI_FOURCC(char('0' + (index / 10) % 10), char('0' + index % 10), 0, 0);
	if (stream->type == STREAMTYPE_VIDS)
		chunkid |= (stream->format == 0) ? AVI_FOURCC(0, 0, 'd', 'b') : AVI_FOURCC(0, 0, 'd', 'c');
	else if (stream->type == STREAMTYPE_AUDS)
		chunkid |= AVI_FOURCC(0, 0, 'w', 'b');
	return chunkid;
}

avi_stream *get_video_stream(avi_file *file)
{
	for (uint32_t index = 0; index < file->streams; index++)
		if (file->stream[index].type == STREAMTYPE_VIDS)
			return &file->stream[index];
	return nullptr;
}

// The audio stream carrying a channel, and the channel's number inside it.
avi_stream *get_audio_stream(avi_file *file, int channel, int *offset)
{
	if (channel < 0)
		return nullptr;
	for (uint32_t index = 0; index < file->streams; index++)
	{
		avi_stream *stream = &file->stream[index];
		if (stream->type == STREAMTYPE_AUDS)
		{
			if (channel < stream->channels)
			{
				*offset = channel;
				return stream;
			}
			channel -= stream->channels;
		}
	}
	return nullptr;
}

inline uint32_t bytes_per_sample(const avi_stream *stream)
{
	return (stream->samplebits + 7) / 8;
}

avi_error expand_tempbuffer(avi_file *file, uint32_t length)
{
	if (length > file->tempbuffersize)
	{
		uint64_t newsize = uint64_t(length) * 2;
		if (newsize > UINT32_MAX)
			newsize = length;
		uint8_t *buffer = static_cast<uint8_t *>(realloc(file->tempbuffer, size_t(newsize)));
		if (buffer == nullptr)
			return AVIERR_NO_MEMORY;
		file->tempbuffer = buffer;
		file->tempbuffersize = uint32_t(newsize);
	}
	return AVIERR_NONE;
}

avi_error add_chunk(avi_stream *stream, uint64_t offset, uint32_t length)
{
	if (stream->chunks >= stream->chunksalloc)
	{
		// doubling keeps the copying linear in the number of chunks
		if (stream->chunksalloc > UINT32_MAX / 2)
			return AVIERR_NO_MEMORY;
		uint32_t newcount = (stream->chunksalloc < CHUNK_LIST_INITIAL) ? CHUNK_LIST_INITIAL : stream->chunksalloc * 2;
		avi_chunk_list *newlist = static_cast<avi_chunk_list *>(realloc(stream->chunk, newcount * sizeof(avi_chunk_list)));
		if (newlist == nullptr)
			return AVIERR_NO_MEMORY;
		stream->chunk = newlist;
		stream->chunksalloc = newcount;
	}
	stream->chunk[stream->chunks].offset = offset;
	stream->chunk[stream->chunks].length = length;
	stream->chunks++;
	return AVIERR_NONE;
}

/***************************************************************************
    HOST FILE ACCESS
***************************************************************************/

avi_error read_at(avi_file *file, uint64_t offset, void *buffer, uint32_t length)
{
	if (length == 0)
		return AVIERR_NONE;
	uint32_t actual = 0;
	if (osd_file_read(file->file, buffer, offset, length, &actual) != FILERR_NONE || actual != length)
		return AVIERR_READ_ERROR;
	return AVIERR_NONE;
}

avi_error write_at(avi_file *file, uint64_t offset, const void *buffer, uint32_t length)
{
	if (length == 0)
		return AVIERR_NONE;
	uint32_t actual = 0;
	if (osd_file_write(file->file, buffer, offset, length, &actual) != FILERR_NONE || actual != length)
		return AVIERR_WRITE_ERROR;
	return AVIERR_NONE;
}

// Writes zeros at the offset.
avi_error write_zeros(avi_file *file, uint64_t offset, uint32_t length)
{
	static const uint8_t zeros[4096] = {};
	while (length > 0)
	{
		uint32_t chunk = std::min<uint32_t>(length, sizeof(zeros));
		avi_error avierr = write_at(file, offset, zeros, chunk);
		if (avierr != AVIERR_NONE)
			return avierr;
		offset += chunk;
		length -= chunk;
	}
	return AVIERR_NONE;
}

/***************************************************************************
    READING THE CHUNK TREE
***************************************************************************/

// End of the content of a parent: the root spans the file, others their data.
inline uint64_t parent_end(const avi_file *file, const avi_chunk *parent)
{
	return (parent == &file->rootchunk) ? parent->size : parent->offset + 8 + parent->size;
}

avi_error read_chunk_header(avi_file *file, uint64_t offset, avi_chunk *chunk)
{
	uint8_t buffer[12];
	if (read_at(file, offset, buffer, 8) != AVIERR_NONE)
		return AVIERR_INVALID_DATA;
	chunk->offset = offset;
	chunk->type = fetch_32bits(buffer);
	chunk->size = fetch_32bits(buffer + 4);
	chunk->listtype = 0;
	if (chunk->type == CHUNKTYPE_RIFF || chunk->type == CHUNKTYPE_LIST)
	{
		if (read_at(file, offset + 8, buffer + 8, 4) != AVIERR_NONE)
			return AVIERR_INVALID_DATA;
		chunk->listtype = fetch_32bits(buffer + 8);
	}
	return AVIERR_NONE;
}

avi_error get_next_chunk_internal(avi_file *file, const avi_chunk *parent, avi_chunk *newchunk, uint64_t offset)
{
	if (offset >= parent_end(file, parent))
		return AVIERR_END;
	return read_chunk_header(file, offset, newchunk);
}

avi_error get_first_chunk(avi_file *file, const avi_chunk *parent, avi_chunk *newchunk)
{
	uint64_t offset = (parent == &file->rootchunk) ? 0 : parent->offset + 12;
	return get_next_chunk_internal(file, parent, newchunk, offset);
}

avi_error get_next_chunk(avi_file *file, const avi_chunk *parent, avi_chunk *newchunk)
{
	uint64_t offset = newchunk->offset + 8 + newchunk->size + (newchunk->size & 1);
	return get_next_chunk_internal(file, parent, newchunk, offset);
}

avi_error find_first_chunk(avi_file *file, uint32_t findme, const avi_chunk *container, avi_chunk *result)
{
	avi_error avierr;
	for (avierr = get_first_chunk(file, container, result); avierr == AVIERR_NONE; avierr = get_next_chunk(file, container, result))
		if (result->type == findme)
			return AVIERR_NONE;
	return avierr;
}

avi_error find_next_chunk(avi_file *file, uint32_t findme, const avi_chunk *container, avi_chunk *result)
{
	avi_error avierr;
	for (avierr = get_next_chunk(file, container, result); avierr == AVIERR_NONE; avierr = get_next_chunk(file, container, result))
		if (result->type == findme)
			return AVIERR_NONE;
	return avierr;
}

avi_error find_first_list(avi_file *file, uint32_t findme, const avi_chunk *container, avi_chunk *result)
{
	avi_error avierr;
	for (avierr = find_first_chunk(file, CHUNKTYPE_LIST, container, result); avierr == AVIERR_NONE; avierr = find_next_chunk(file, CHUNKTYPE_LIST, container, result))
		if (result->listtype == findme)
			return AVIERR_NONE;
	return avierr;
}

avi_error find_next_list(avi_file *file, uint32_t findme, const avi_chunk *container, avi_chunk *result)
{
	avi_error avierr;
	for (avierr = find_next_chunk(file, CHUNKTYPE_LIST, container, result); avierr == AVIERR_NONE; avierr = find_next_chunk(file, CHUNKTYPE_LIST, container, result))
		if (result->listtype == findme)
			return AVIERR_NONE;
	return avierr;
}

// Reads a chunk's data into a new allocation; a size the file cannot hold is refused
// before anything is allocated.
avi_error read_chunk_data(avi_file *file, const avi_chunk *chunk, uint8_t **buffer)
{
	*buffer = nullptr;
	if (chunk->offset + 8 > file->filesize || chunk->size > file->filesize - chunk->offset - 8)
		return AVIERR_READ_ERROR;
	*buffer = static_cast<uint8_t *>(malloc(chunk->size > 0 ? size_t(chunk->size) : 1));
	if (*buffer == nullptr)
		return AVIERR_NO_MEMORY;
	avi_error avierr = read_at(file, chunk->offset + 8, *buffer, uint32_t(chunk->size));
	if (avierr != AVIERR_NONE)
	{
		free(*buffer);
		*buffer = nullptr;
	}
	return avierr;
}

/***************************************************************************
    HUFFYUV TABLES
***************************************************************************/

// Reads one run-length coded table of 256 code lengths.
avi_error huffyuv_read_lengths(const uint8_t **data, const uint8_t *end, uint8_t *length)
{
	int symbol = 0;
	while (symbol < 256)
	{
		if (*data >= end)
			return AVIERR_INVALID_DATA;
		uint8_t value = *(*data)++;
		int bits = value & 0x1f;
		int repeat = value >> 5;
		if (repeat == 0)
		{
			if (*data >= end)
				return AVIERR_INVALID_DATA;
			repeat = *(*data)++;
		}
		if (symbol + repeat > 256)
			return AVIERR_INVALID_DATA;
		while (repeat-- > 0)
			length[symbol++] = uint8_t(bits);
	}
	return AVIERR_NONE;
}

// Assigns the left-aligned codes, longest first, and builds the lookup.
avi_error huffyuv_build_table(huffyuv_table *table)
{
	memset(table->lookup, 0, sizeof(table->lookup));
	memset(table->count, 0, sizeof(table->count));
	memset(table->start, 0, sizeof(table->start));

	int index = 0;
	uint64_t code = 0;
	for (int bits = HUFFYUV_MAX_BITS; bits >= 1; bits--)
	{
		uint64_t step = uint64_t(1) << (32 - bits);
		table->start[bits] = code;
		table->first[bits] = uint16_t(index);
		for (int symbol = 0; symbol < 256; symbol++)
			if (table->length[symbol] == bits)
			{
				// codes of one length must start on a boundary of that length
				if (table->count[bits] == 0 && (code & (step - 1)) != 0)
					return AVIERR_INVALID_DATA;
				if (code + step > (uint64_t(1) << 32))
					return AVIERR_INVALID_DATA;
				table->bylength[index++] = uint8_t(symbol);
				table->count[bits]++;

				if (bits <= 16)
				{
					uint32_t firstentry = uint32_t(code >> 16);
					uint32_t entries = 1u << (16 - bits);
					for (uint32_t entry = 0; entry < entries; entry++)
						table->lookup[firstentry + entry] = uint16_t((symbol << 8) | bits);
				}
				code += step;
			}
	}
	return AVIERR_NONE;
}

avi_error parse_huffyuv_strf(avi_stream *stream, const uint8_t *strfdata, uint64_t strfsize)
{
	if (strfsize < HUFFYUV_STRF_MIN)
		return AVIERR_UNSUPPORTED_VIDEO_FORMAT;
	uint8_t predictor = strfdata[40];
	uint8_t bpp = strfdata[41];
	if ((predictor & ~0x40) != 0 || bpp != 16)
		return AVIERR_UNSUPPORTED_VIDEO_FORMAT;

	huffyuv_data *huffyuv = static_cast<huffyuv_data *>(calloc(1, sizeof(huffyuv_data)));
	if (huffyuv == nullptr)
		return AVIERR_NO_MEMORY;
	huffyuv->predictor = predictor;

	const uint8_t *data = strfdata + HUFFYUV_TABLES_OFFSET;
	const uint8_t *end = strfdata + strfsize;
	for (huffyuv_table &table : huffyuv->table)
	{
		avi_error avierr = huffyuv_read_lengths(&data, end, table.length);
		if (avierr == AVIERR_NONE)
			avierr = huffyuv_build_table(&table);
		if (avierr != AVIERR_NONE)
		{
			free(huffyuv);
			return avierr;
		}
	}
	stream->huffyuv = huffyuv;
	return AVIERR_NONE;
}

/***************************************************************************
    PARSING THE HEADERS AND INDEXES
***************************************************************************/

avi_error parse_avih_chunk(avi_file *file, const avi_chunk *avih)
{
	uint8_t *chunkdata;
	avi_error avierr = read_chunk_data(file, avih, &chunkdata);
	if (avierr != AVIERR_NONE)
		return avierr;

	if (avih->size < 28)
		avierr = AVIERR_INVALID_DATA;
	else
	{
		file->streams = fetch_32bits(&chunkdata[24]);
		if (file->streams > MAX_STREAMS)
			avierr = AVIERR_INVALID_DATA;
		else
		{
			file->stream = static_cast<avi_stream *>(calloc(file->streams > 0 ? file->streams : 1, sizeof(avi_stream)));
			if (file->stream == nullptr)
				avierr = AVIERR_NO_MEMORY;
		}
	}
	free(chunkdata);
	return avierr;
}

avi_error parse_strh_chunk(avi_file *file, avi_stream *stream, const avi_chunk *strh)
{
	uint8_t *chunkdata;
	avi_error avierr = read_chunk_data(file, strh, &chunkdata);
	if (avierr != AVIERR_NONE)
		return avierr;

	if (strh->size < 36)
		avierr = AVIERR_INVALID_DATA;
	else
	{
		stream->type = fetch_32bits(&chunkdata[0]);
		stream->scale = fetch_32bits(&chunkdata[20]);
		stream->rate = fetch_32bits(&chunkdata[24]);
		stream->samples = fetch_32bits(&chunkdata[32]);
	}
	free(chunkdata);
	return avierr;
}

avi_error parse_strf_chunk(avi_file *file, avi_stream *stream, const avi_chunk *strf)
{
	uint8_t *chunkdata;
	avi_error avierr = read_chunk_data(file, strf, &chunkdata);
	if (avierr != AVIERR_NONE)
		return avierr;

	if (stream->type == STREAMTYPE_VIDS)
	{
		if (strf->size < 20)
			avierr = AVIERR_INVALID_DATA;
		else
		{
			stream->width = fetch_32bits(&chunkdata[4]);
			stream->height = fetch_32bits(&chunkdata[8]);
			stream->depth = fetch_16bits(&chunkdata[14]);
			stream->format = fetch_32bits(&chunkdata[16]);
			if (stream->format == FORMAT_HFYU)
				avierr = parse_huffyuv_strf(stream, chunkdata, strf->size);
		}
	}
	else if (stream->type == STREAMTYPE_AUDS)
	{
		if (strf->size < 16)
			avierr = AVIERR_INVALID_DATA;
		else
		{
			stream->channels = fetch_16bits(&chunkdata[2]);
			stream->samplebits = fetch_16bits(&chunkdata[14]);
			stream->samplerate = fetch_32bits(&chunkdata[4]);
			stream->format = 0;   // every audio stream counts as PCM
		}
	}
	free(chunkdata);
	return avierr;
}

// An OpenDML index: a super index pointing at standard indexes, or a standard index.
avi_error parse_indx_chunk(avi_file *file, avi_stream *stream, const avi_chunk *indx, bool allow_super)
{
	uint8_t *chunkdata;
	avi_error avierr = read_chunk_data(file, indx, &chunkdata);
	if (avierr != AVIERR_NONE)
		return avierr;

	if (indx->size < 24)
	{
		free(chunkdata);
		return AVIERR_INVALID_DATA;
	}

	uint16_t longs_per_entry = fetch_16bits(&chunkdata[0]);
	uint8_t type = chunkdata[3];
	uint32_t entries = fetch_32bits(&chunkdata[4]);

	if (type == AVI_INDEX_OF_INDEXES && allow_super)
	{
		if (longs_per_entry != 4)
			avierr = AVIERR_INVALID_DATA;
		entries = uint32_t(std::min<uint64_t>(entries, (indx->size - 24) / 16));
		for (uint32_t entry = 0; entry < entries && avierr == AVIERR_NONE; entry++)
		{
			uint64_t offset = fetch_64bits(&chunkdata[24 + entry * 16]);
			avi_chunk subchunk;
			avierr = read_chunk_header(file, offset, &subchunk);
			if (avierr == AVIERR_NONE)
				avierr = parse_indx_chunk(file, stream, &subchunk, false);
		}
	}
	else if (type == AVI_INDEX_OF_CHUNKS)
	{
		if (longs_per_entry != 2 && longs_per_entry != 3)
			avierr = AVIERR_INVALID_DATA;
		uint64_t baseoffset = fetch_64bits(&chunkdata[12]);
		uint32_t stride = longs_per_entry * 4;
		if (avierr == AVIERR_NONE)
			entries = uint32_t(std::min<uint64_t>(entries, (indx->size - 24) / stride));
		for (uint32_t entry = 0; entry < entries && avierr == AVIERR_NONE; entry++)
		{
			const uint8_t *base = &chunkdata[24 + entry * stride];
			uint32_t offset = fetch_32bits(&base[0]);
			uint32_t size = fetch_32bits(&base[4]);
			if (size > UINT32_MAX - 8)
				avierr = AVIERR_INVALID_DATA;
			else
				avierr = add_chunk(stream, baseoffset + offset - 8, size + 8);
		}
	}

	free(chunkdata);
	return avierr;
}

avi_error parse_idx1_chunk(avi_file *file, uint64_t baseoffset, const avi_chunk *idx1)
{
	uint8_t *chunkdata;
	avi_error avierr = read_chunk_data(file, idx1, &chunkdata);
	if (avierr != AVIERR_NONE)
		return avierr;

	uint64_t entries = idx1->size / 16;
	for (uint64_t entry = 0; entry < entries && avierr == AVIERR_NONE; entry++)
	{
		const uint8_t *base = &chunkdata[entry * 16];
		uint32_t chunkid = fetch_32bits(&base[0]);
		uint32_t offset = fetch_32bits(&base[8]);
		uint32_t size = fetch_32bits(&base[12]);

		// the stream number is in the first two characters
		int tens = int(chunkid & 0xff) - '0';
		int units = int((chunkid >> 8) & 0xff) - '0';
		if (tens < 0 || tens > 9 || units < 0 || units > 9)
			break;
		uint32_t streamnum = uint32_t(tens * 10 + units);
		if (streamnum >= file->streams)
			break;
		if (size > UINT32_MAX - 8)
			avierr = AVIERR_INVALID_DATA;
		else
			avierr = add_chunk(&file->stream[streamnum], baseoffset + offset, size + 8);
	}

	free(chunkdata);
	return avierr;
}

avi_error parse_header_chunks(avi_file *file, const avi_chunk *riff)
{
	avi_chunk hdrl, avih;
	avi_error avierr = find_first_list(file, LISTTYPE_HDRL, riff, &hdrl);
	if (avierr == AVIERR_NONE)
		avierr = find_first_chunk(file, CHUNKTYPE_AVIH, &hdrl, &avih);
	if (avierr == AVIERR_NONE)
		avierr = parse_avih_chunk(file, &avih);
	if (avierr != AVIERR_NONE)
		return avierr;

	avi_chunk strl;
	uint32_t strindex = 0;
	for (avierr = find_first_list(file, LISTTYPE_STRL, &hdrl, &strl);
	     avierr == AVIERR_NONE && strindex < file->streams;
	     avierr = find_next_list(file, LISTTYPE_STRL, &hdrl, &strl), strindex++)
	{
		avi_stream *stream = &file->stream[strindex];
		avi_chunk chunk;

		avierr = find_first_chunk(file, CHUNKTYPE_STRH, &strl, &chunk);
		if (avierr == AVIERR_NONE)
			avierr = parse_strh_chunk(file, stream, &chunk);
		if (avierr != AVIERR_NONE)
			return avierr;

		avierr = find_first_chunk(file, CHUNKTYPE_STRF, &strl, &chunk);
		if (avierr == AVIERR_NONE)
			avierr = parse_strf_chunk(file, stream, &chunk);
		if (avierr != AVIERR_NONE)
			return avierr;

		avierr = find_first_chunk(file, CHUNKTYPE_INDX, &strl, &chunk);
		if (avierr == AVIERR_NONE)
			avierr = parse_indx_chunk(file, stream, &chunk, true);
		if (avierr != AVIERR_NONE && avierr != AVIERR_END)
			return avierr;
	}
	return (avierr == AVIERR_END) ? AVIERR_NONE : avierr;
}

avi_error parse_movie_data(avi_file *file, const avi_chunk *riff)
{
	avi_chunk movi, idx1;
	avi_error avierr = find_first_list(file, LISTTYPE_MOVI, riff, &movi);
	if (avierr != AVIERR_NONE)
		return AVIERR_END;

	// an OpenDML index covers every RIFF; the legacy one would list the first RIFF's
	// chunks a second time
	for (uint32_t index = 0; index < file->streams; index++)
		if (file->stream[index].chunks > 0)
			return AVIERR_NONE;

	avierr = find_first_chunk(file, CHUNKTYPE_IDX1, riff, &idx1);
	if (avierr == AVIERR_NONE)
		return parse_idx1_chunk(file, movi.offset + 8, &idx1);
	return (avierr == AVIERR_END) ? AVIERR_NONE : avierr;
}

avi_error extract_movie_info(avi_file *file)
{
	avi_stream *video = get_video_stream(file);
	if (video != nullptr)
	{
		file->info.video_format = video->format;
		file->info.video_timescale = video->rate;
		file->info.video_sampletime = video->scale;
		file->info.video_numsamples = video->samples;
		file->info.video_width = video->width;
		file->info.video_height = video->height;
		file->info.video_depth = video->depth;
	}

	int offset;
	avi_stream *audio = get_audio_stream(file, 0, &offset);
	if (audio != nullptr)
	{
		file->info.audio_format = audio->format;
		file->info.audio_timescale = audio->rate;
		file->info.audio_sampletime = audio->scale;
		file->info.audio_numsamples = audio->samples;
		file->info.audio_channels = 1;
		file->info.audio_samplebits = audio->samplebits;
		file->info.audio_samplerate = audio->samplerate;

		// count the further channels; every audio stream must match the first
		for (int channel = 1; ; channel++)
		{
			avi_stream *stream = get_audio_stream(file, channel, &offset);
			if (stream == nullptr)
				break;
			file->info.audio_channels++;
			if (stream->format != audio->format || stream->rate != audio->rate || stream->scale != audio->scale ||
			    stream->samples != audio->samples || stream->samplebits != audio->samplebits ||
			    stream->samplerate != audio->samplerate)
				return AVIERR_INCOMPATIBLE_AUDIO_STREAMS;
		}
	}
	return AVIERR_NONE;
}

/***************************************************************************
    DECODING VIDEO
***************************************************************************/

// Uncompressed 4:2:2 into YUY16 (luma high, Cb on even columns, Cr on odd ones).
void read_uncompressed_video_frame(const avi_stream *stream, const uint8_t *data, uint32_t datalen, bitmap *bm)
{
	uint32_t pairs = datalen / 2;
	uint64_t consumed = 0;
	for (uint32_t y = 0; y < stream->height && consumed < pairs; y++)
	{
		uint16_t *dest = BITMAP_ADDR16(bm, int32_t(y), 0);
		const uint8_t *src = data + consumed * 2;
		uint32_t count = uint32_t(std::min<uint64_t>(stream->width, pairs - consumed));
		if (stream->format == FORMAT_YUY2)
		{
			// Y0 Cb Y1 Cr
			for (uint32_t x = 0; x < count; x++)
				dest[x] = uint16_t((src[x * 2] << 8) | src[x * 2 + 1]);
		}
		else if (stream->format == FORMAT_UYVY)
		{
			// Cb Y0 Cr Y1
			for (uint32_t x = 0; x < count; x++)
				dest[x] = uint16_t((src[x * 2 + 1] << 8) | src[x * 2]);
		}
		else
		{
			// VYUY: Cr Y0 Cb Y1; a trailing odd pixel keeps its own byte pair
			uint32_t x = 0;
			for (; x + 1 < count; x += 2)
			{
				const uint8_t *group = src + x * 2;
				dest[x + 0] = uint16_t((group[1] << 8) | group[2]);
				dest[x + 1] = uint16_t((group[3] << 8) | group[0]);
			}
			if (x < count)
				dest[x] = uint16_t((src[x * 2 + 1] << 8) | src[x * 2]);
		}
		consumed += count;
	}
}

// Bits of a HuffYUV frame: 32-bit little-endian words, most significant bit first;
// past the end of the data only zero bits come.
struct huffyuv_bits
{
	const uint8_t *data;
	uint32_t length;
	uint32_t position;     // next byte to load
	uint64_t accum;        // left-aligned pending bits
	int bits;              // number of pending bits
};

inline void huffyuv_refill(huffyuv_bits *stream)
{
	while (stream->bits <= 32)
	{
		uint32_t word = 0;
		if (stream->position + 4 <= stream->length)
			word = fetch_32bits(stream->data + stream->position);
		else
			for (uint32_t i = 0; i < 4; i++)
				if (stream->position + i < stream->length)
					word |= uint32_t(stream->data[stream->position + i]) << (8 * i);
		stream->position += 4;
		stream->accum |= uint64_t(word) << (32 - stream->bits);
		stream->bits += 32;
	}
}

// Decodes one symbol; -1 for bits that no code covers.
int huffyuv_decode(const huffyuv_table *table, huffyuv_bits *stream)
{
	huffyuv_refill(stream);
	uint32_t window = uint32_t(stream->accum >> 32);
	uint16_t entry = table->lookup[window >> 16];
	int bits = entry & 0xff;
	int symbol = entry >> 8;
	if (bits == 0)
	{
		// longer codes take the lowest values, longest first
		symbol = -1;
		for (int length = HUFFYUV_MAX_BITS; length > 16; length--)
		{
			if (table->count[length] == 0)
				continue;
			uint64_t start = table->start[length];
			uint64_t end = start + (uint64_t(table->count[length]) << (32 - length));
			if (window >= start && window < end)
			{
				symbol = table->bylength[table->first[length] + ((window - start) >> (32 - length))];
				bits = length;
				break;
			}
		}
		if (symbol < 0)
			return -1;
	}
	stream->accum <<= bits;
	stream->bits -= bits;
	return symbol;
}

avi_error read_huffyuv_video_frame(const avi_stream *stream, const uint8_t *data, uint32_t datalen, bitmap *bm)
{
	const huffyuv_data *huffyuv = stream->huffyuv;
	if (huffyuv == nullptr || datalen < 4)
		return AVIERR_INVALID_DATA;

	huffyuv_bits bits = { data + 4, datalen - 4, 0, 0, 0 };
	uint8_t lumasum = 0;
	uint8_t chromasum[2] = { 0, 0 };
	uint64_t pixel = 0;
	for (uint32_t y = 0; y < stream->height; y++)
	{
		uint16_t *dest = BITMAP_ADDR16(bm, int32_t(y), 0);
		for (uint32_t x = 0; x < stream->width; x++, pixel++)
		{
			int parity = x & 1;
			if (pixel < 2)
			{
				// the first two pixels are stored raw and start the running sums
				lumasum = data[pixel * 2];
				chromasum[parity] = data[pixel * 2 + 1];
			}
			else
			{
				int luma = huffyuv_decode(&huffyuv->table[0], &bits);
				int chroma = huffyuv_decode(&huffyuv->table[1 + parity], &bits);
				if (luma < 0 || chroma < 0)
					return AVIERR_INVALID_DATA;
				lumasum = uint8_t(lumasum + luma);
				chromasum[parity] = uint8_t(chromasum[parity] + chroma);
			}
			dest[x] = uint16_t((lumasum << 8) | chromasum[parity]);
		}
	}
	return AVIERR_NONE;
}

/***************************************************************************
    WRITING CHUNKS
***************************************************************************/

avi_error chunk_open(avi_file *file, uint32_t type, uint32_t listtype, uint32_t estlength)
{
	if (file->chunksp >= MAX_CHUNK_STACK)
		return AVIERR_STACK_TOO_DEEP;

	uint8_t buffer[12];
	put_32bits(&buffer[0], type);
	put_32bits(&buffer[4], estlength);
	uint32_t headersize = 8;
	if (type == CHUNKTYPE_RIFF || type == CHUNKTYPE_LIST)
	{
		put_32bits(&buffer[8], listtype);
		headersize = 12;
	}
	avi_error avierr = write_at(file, file->writeoffs, buffer, headersize);
	if (avierr != AVIERR_NONE)
		return avierr;

	avi_chunk *chunk = &file->chunkstack[file->chunksp++];
	chunk->offset = file->writeoffs;
	chunk->size = estlength;
	chunk->type = type;
	chunk->listtype = listtype;
	file->writeoffs += headersize;
	return AVIERR_NONE;
}

avi_error chunk_close(avi_file *file)
{
	// after a failed RIFF change nothing may be open any more
	if (file->chunksp == 0)
		return AVIERR_STACK_TOO_DEEP;
	avi_chunk *chunk = &file->chunkstack[--file->chunksp];
	uint64_t length = file->writeoffs - (chunk->offset + 8);

	if (length != chunk->size)
	{
		uint8_t buffer[4];
		put_32bits(buffer, uint32_t(length));
		avi_error avierr = write_at(file, chunk->offset + 4, buffer, 4);
		if (avierr != AVIERR_NONE)
			return avierr;
	}

	// chunks end on even offsets
	if (length & 1)
	{
		avi_error avierr = write_zeros(file, file->writeoffs, 1);
		if (avierr != AVIERR_NONE)
			return avierr;
		file->writeoffs++;
	}
	return AVIERR_NONE;
}

avi_error chunk_write(avi_file *file, uint32_t type, const void *data, uint32_t length)
{
	avi_error avierr = chunk_open(file, type, 0, length);
	if (avierr != AVIERR_NONE)
		return avierr;
	if (data != nullptr)
		avierr = write_at(file, file->writeoffs, data, length);
	else
		avierr = write_zeros(file, file->writeoffs, length);
	if (avierr != AVIERR_NONE)
		return avierr;
	file->writeoffs += length;
	return chunk_close(file);
}

uint32_t total_chunks(const avi_file *file)
{
	uint32_t total = 0;
	for (uint32_t index = 0; index < file->streams; index++)
		total += file->stream[index].chunks;
	return total;
}

avi_error write_idx1_chunk(avi_file *file)
{
	uint32_t entries = total_chunks(file);
	if (uint64_t(entries) * 16 > MAX_RIFF_SIZE)
		return AVIERR_WRITE_ERROR;
	uint8_t *buffer = static_cast<uint8_t *>(malloc(entries > 0 ? size_t(entries) * 16 : 1));
	if (buffer == nullptr)
		return AVIERR_NO_MEMORY;

	// merge the streams' chunks in file order
	uint32_t *next = static_cast<uint32_t *>(calloc(file->streams > 0 ? file->streams : 1, sizeof(uint32_t)));
	if (next == nullptr)
	{
		free(buffer);
		return AVIERR_NO_MEMORY;
	}
	for (uint32_t entry = 0; entry < entries; entry++)
	{
		uint32_t beststream = 0;
		uint64_t bestoffset = UINT64_MAX;
		for (uint32_t index = 0; index < file->streams; index++)
		{
			const avi_stream *stream = &file->stream[index];
			if (next[index] < stream->chunks && stream->chunk[next[index]].offset < bestoffset)
			{
				beststream = index;
				bestoffset = stream->chunk[next[index]].offset;
			}
		}
		avi_stream *stream = &file->stream[beststream];
		const avi_chunk_list *chunk = &stream->chunk[next[beststream]++];
		uint8_t *base = &buffer[entry * 16];
		put_32bits(&base[0], get_chunkid_for_stream(file, stream));
		put_32bits(&base[4], AVIIF_KEYFRAME);
		put_32bits(&base[8], uint32_t(chunk->offset - (file->saved_movi_offset + 8)));
		put_32bits(&base[12], chunk->length - 8);
	}
	free(next);

	avi_error avierr = chunk_write(file, CHUNKTYPE_IDX1, buffer, entries * 16);
	free(buffer);
	return avierr;
}

// Writes a data chunk, moving on to a new AVIX RIFF when this one would grow too big.
avi_error write_data_chunk(avi_file *file, uint32_t type, const void *data, uint32_t length, uint64_t *offset)
{
	bool needs_new_riff;
	if (file->riffbase == 0)
		needs_new_riff = (file->writeoffs - file->riffbase) + 16 * uint64_t(total_chunks(file)) + 8 + 8 + length > MAX_RIFF_SIZE;
	else
		needs_new_riff = (file->writeoffs + 8 + length) - file->riffbase > MAX_RIFF_SIZE;

	if (needs_new_riff)
	{
		avi_error avierr = chunk_close(file);     // movi
		if (avierr == AVIERR_NONE && file->riffbase == 0)
			avierr = write_idx1_chunk(file);
		if (avierr == AVIERR_NONE)
			avierr = chunk_close(file);           // RIFF
		if (avierr == AVIERR_NONE)
		{
			file->riffbase = file->writeoffs;
			avierr = chunk_open(file, CHUNKTYPE_RIFF, LISTTYPE_AVIX, 0);
		}
		if (avierr == AVIERR_NONE)
			avierr = chunk_open(file, CHUNKTYPE_LIST, LISTTYPE_MOVI, 0);
		if (avierr != AVIERR_NONE)
			return avierr;
	}

	*offset = file->writeoffs;
	return chunk_write(file, type, data, length);
}

/***************************************************************************
    WRITING HEADERS AND INDEXES
***************************************************************************/

avi_error write_avih_chunk(avi_file *file, bool initial_write)
{
	const avi_stream *video = get_video_stream(file);
	uint8_t buffer[AVIH_SIZE];
	memset(buffer, 0, sizeof(buffer));
	put_32bits(&buffer[0], uint32_t(uint64_t(video->scale) * 1000000 / video->rate));
	put_32bits(&buffer[4], 0);                                  // maximum bytes per second
	put_32bits(&buffer[8], 0);                                  // padding granularity
	put_32bits(&buffer[12], AVIF_HASINDEX | AVIF_ISINTERLEAVED);
	put_32bits(&buffer[16], video->samples);                    // total frames
	put_32bits(&buffer[20], 0);                                 // initial frames
	put_32bits(&buffer[24], file->streams);
	put_32bits(&buffer[28], 0);                                 // suggested buffer size
	put_32bits(&buffer[32], video->width);
	put_32bits(&buffer[36], video->height);

	if (initial_write)
	{
		file->saved_avih_offset = file->writeoffs;
		return chunk_write(file, CHUNKTYPE_AVIH, buffer, sizeof(buffer));
	}
	return write_at(file, file->saved_avih_offset + 8, buffer, sizeof(buffer));
}

avi_error write_strh_chunk(avi_file *file, avi_stream *stream, bool initial_write)
{
	uint8_t buffer[STRH_SIZE];
	memset(buffer, 0, sizeof(buffer));
	put_32bits(&buffer[0], stream->type);
	put_32bits(&buffer[16], 0);                                 // initial frames
	put_32bits(&buffer[20], stream->scale);
	put_32bits(&buffer[24], stream->rate);
	put_32bits(&buffer[28], 0);                                 // start
	put_32bits(&buffer[32], stream->samples);
	put_32bits(&buffer[40], 10000);                             // quality

	if (stream->type == STREAMTYPE_VIDS)
	{
		put_32bits(&buffer[4], (stream->format == FORMAT_HFYU) ? HANDLER_HFYU : HANDLER_DIB);
		put_32bits(&buffer[36], stream->width * stream->height * 4);
		put_32bits(&buffer[44], 0);
		put_16bits(&buffer[48], 0);
		put_16bits(&buffer[50], 0);
		put_16bits(&buffer[52], uint16_t(stream->width));
		put_16bits(&buffer[54], uint16_t(stream->height));
	}
	else
	{
		put_32bits(&buffer[36], stream->channels * stream->samplerate * bytes_per_sample(stream));
		put_32bits(&buffer[44], stream->channels * bytes_per_sample(stream));
	}

	if (initial_write)
	{
		stream->saved_strh_offset = file->writeoffs;
		return chunk_write(file, CHUNKTYPE_STRH, buffer, sizeof(buffer));
	}
	return write_at(file, stream->saved_strh_offset + 8, buffer, sizeof(buffer));
}

avi_error write_strf_chunk(avi_file *file, const avi_stream *stream)
{
	if (stream->type == STREAMTYPE_VIDS)
	{
		uint8_t buffer[STRF_VIDEO_SIZE];
		memset(buffer, 0, sizeof(buffer));
		put_32bits(&buffer[0], STRF_VIDEO_SIZE);
		put_32bits(&buffer[4], stream->width);
		put_32bits(&buffer[8], stream->height);
		put_16bits(&buffer[12], 1);                             // planes
		put_16bits(&buffer[14], uint16_t(stream->depth));
		put_32bits(&buffer[16], stream->format);
		put_32bits(&buffer[20], uint32_t(uint64_t(stream->width) * stream->height * (stream->depth + 7) / 8));
		return chunk_write(file, CHUNKTYPE_STRF, buffer, sizeof(buffer));
	}

	uint8_t buffer[STRF_AUDIO_SIZE];
	uint32_t blockalign = stream->channels * bytes_per_sample(stream);
	put_16bits(&buffer[0], 1);                                  // PCM
	put_16bits(&buffer[2], stream->channels);
	put_32bits(&buffer[4], stream->samplerate);
	put_32bits(&buffer[8], stream->samplerate * blockalign);
	put_16bits(&buffer[12], uint16_t(blockalign));
	put_16bits(&buffer[14], stream->samplebits);
	return chunk_write(file, CHUNKTYPE_STRF, buffer, sizeof(buffer));
}

// Standard index chunks per 4 GiB span at the end of the file, and the super index
// in the stream's placeholder.
avi_error write_indx_chunk(avi_file *file, avi_stream *stream)
{
	uint8_t super[INDX_PLACEHOLDER_SIZE];
	memset(super, 0, sizeof(super));
	uint32_t chunkid = get_chunkid_for_stream(file, stream);
	uint32_t streamnum = uint32_t(stream - file->stream);
	uint32_t ixtype = AVI_FOURCC('i', 'x', char('0' + (streamnum / 10) % 10), char('0' + streamnum % 10));
	uint32_t superentries = 0;

	uint32_t chunknum = 0;
	while (chunknum < stream->chunks && superentries < MAX_INDEX_ENTRIES)
	{
		// the chunks whose data lies in this 4 GiB span
		uint64_t span = (stream->chunk[chunknum].offset + 8) >> 32;
		uint32_t last = chunknum;
		while (last < stream->chunks && ((stream->chunk[last].offset + 8) >> 32) == span)
			last++;
		uint32_t entries = last - chunknum;

		uint32_t size = 24 + entries * 8;
		uint8_t *buffer = static_cast<uint8_t *>(calloc(size, 1));
		if (buffer == nullptr)
			return AVIERR_NO_MEMORY;
		put_16bits(&buffer[0], 2);                              // longs per entry
		buffer[2] = 0;                                          // sub-type
		buffer[3] = AVI_INDEX_OF_CHUNKS;
		put_32bits(&buffer[4], entries);
		put_32bits(&buffer[8], chunkid);
		put_64bits(&buffer[12], span << 32);
		uint64_t duration = 0;
		for (uint32_t entry = 0; entry < entries; entry++)
		{
			const avi_chunk_list *chunk = &stream->chunk[chunknum + entry];
			put_32bits(&buffer[24 + entry * 8 + 0], uint32_t(chunk->offset + 8));
			put_32bits(&buffer[24 + entry * 8 + 4], chunk->length - 8);
			if (stream->type == STREAMTYPE_VIDS)
				duration++;
			else
				duration += (chunk->length - 8) / (stream->channels * bytes_per_sample(stream));
		}

		uint64_t indexoffset = file->writeoffs;
		avi_error avierr = chunk_write(file, ixtype, buffer, size);
		free(buffer);
		if (avierr != AVIERR_NONE)
			return avierr;

		uint8_t *entry = &super[24 + superentries * 16];
		put_64bits(&entry[0], indexoffset);
		put_32bits(&entry[8], size + 8);
		put_32bits(&entry[12], uint32_t(duration));
		superentries++;
		chunknum = last;
	}

	put_16bits(&super[0], 4);                                   // longs per entry
	super[2] = 0;
	super[3] = AVI_INDEX_OF_INDEXES;
	put_32bits(&super[4], superentries);
	put_32bits(&super[8], chunkid);

	uint8_t header[8];
	put_32bits(&header[0], CHUNKTYPE_INDX);
	put_32bits(&header[4], INDX_PLACEHOLDER_SIZE);
	avi_error avierr = write_at(file, stream->saved_indx_offset, header, 8);
	if (avierr == AVIERR_NONE)
		avierr = write_at(file, stream->saved_indx_offset + 8, super, sizeof(super));
	return avierr;
}

avi_error write_initial_headers(avi_file *file)
{
	avi_error avierr = chunk_open(file, CHUNKTYPE_RIFF, LISTTYPE_AVI, 0);
	if (avierr == AVIERR_NONE)
		avierr = chunk_open(file, CHUNKTYPE_LIST, LISTTYPE_HDRL, 0);
	if (avierr == AVIERR_NONE)
		avierr = write_avih_chunk(file, true);

	for (uint32_t index = 0; index < file->streams && avierr == AVIERR_NONE; index++)
	{
		avi_stream *stream = &file->stream[index];
		avierr = chunk_open(file, CHUNKTYPE_LIST, LISTTYPE_STRL, 0);
		if (avierr == AVIERR_NONE)
			avierr = write_strh_chunk(file, stream, true);
		if (avierr == AVIERR_NONE)
			avierr = write_strf_chunk(file, stream);
		if (avierr == AVIERR_NONE)
		{
			stream->saved_indx_offset = file->writeoffs;
			avierr = chunk_write(file, CHUNKTYPE_JUNK, nullptr, INDX_PLACEHOLDER_SIZE);
		}
		if (avierr == AVIERR_NONE)
			avierr = chunk_close(file);
	}

	if (avierr == AVIERR_NONE)
		avierr = chunk_close(file);   // hdrl
	if (avierr == AVIERR_NONE)
	{
		file->saved_movi_offset = file->writeoffs;
		avierr = chunk_open(file, CHUNKTYPE_LIST, LISTTYPE_MOVI, 0);
	}
	return avierr;
}

/***************************************************************************
    SOUND BUFFERING
***************************************************************************/

avi_error soundbuf_write_chunk(avi_file *file, uint32_t framenum)
{
	avi_stream *stream = &file->stream[1];
	uint32_t samples;
	if (framenum == 0)
		samples = avi_frame_to_sample(file, file->soundbuf_frames);
	else
		samples = avi_frame_to_sample(file, framenum + 1 + file->soundbuf_frames) - avi_frame_to_sample(file, framenum + file->soundbuf_frames);

	// the chunk is reserved now and filled later; it is written as silence
	uint64_t length = uint64_t(samples) * stream->channels * sizeof(int16_t);
	if (length > MAX_RIFF_SIZE)
		return AVIERR_EXCEEDED_SOUND_BUFFER;
	uint64_t offset;
	avi_error avierr = write_data_chunk(file, get_chunkid_for_stream(file, stream), nullptr, uint32_t(length), &offset);
	if (avierr != AVIERR_NONE)
		return avierr;
	return add_chunk(stream, offset, uint32_t(length) + 8);
}

avi_error soundbuf_flush(avi_file *file, bool only_flush_full)
{
	avi_stream *stream = &file->stream[1];
	uint32_t channels = stream->channels;
	uint32_t minsamples = file->soundbuf_chansamples[0];
	for (uint32_t channel = 1; channel < channels; channel++)
		minsamples = std::min(minsamples, file->soundbuf_chansamples[channel]);

	uint32_t processed = 0;
	uint32_t chunknum;
	avi_error avierr = AVIERR_NONE;
	for (chunknum = file->soundbuf_chunks; chunknum < stream->chunks; chunknum++)
	{
		avi_chunk_list *chunk = &stream->chunk[chunknum];
		uint32_t chunksize = (chunk->length - 8) / (channels * sizeof(int16_t));
		uint32_t available = minsamples - processed;

		if (chunksize > available)
		{
			if (only_flush_full)
				break;

			// nothing left for this chunk or any after it: they become junk
			if (available == 0)
			{
				for (uint32_t junknum = chunknum; junknum < stream->chunks && avierr == AVIERR_NONE; junknum++)
				{
					const avi_chunk_list *junk = &stream->chunk[junknum];
					uint8_t header[8];
					put_32bits(&header[0], CHUNKTYPE_JUNK);
					put_32bits(&header[4], junk->length - 8);
					avierr = write_at(file, junk->offset, header, 8);
					if (avierr == AVIERR_NONE)
						avierr = write_zeros(file, junk->offset + 8, junk->length - 8);
				}
				stream->chunks = chunknum;
				break;
			}
		}

		// the samples this chunk takes, then silence up to its size
		uint32_t taken = std::min(chunksize, available);
		uint32_t bytes = chunk->length - 8;
		avierr = expand_tempbuffer(file, bytes);
		if (avierr != AVIERR_NONE)
			break;
		if (bytes > 0)
		{
			memset(file->tempbuffer, 0, bytes);
			memcpy(file->tempbuffer, &file->soundbuf[size_t(processed) * channels], size_t(taken) * channels * sizeof(int16_t));
		}

		uint8_t header[8];
		put_32bits(&header[0], get_chunkid_for_stream(file, stream));
		put_32bits(&header[4], bytes);
		avierr = write_at(file, chunk->offset, header, 8);
		if (avierr == AVIERR_NONE)
			avierr = write_at(file, chunk->offset + 8, file->tempbuffer, bytes);
		if (avierr != AVIERR_NONE)
			break;

		stream->samples += taken;
		file->info.audio_numsamples = stream->samples;
		processed += taken;
	}
	file->soundbuf_chunks = chunknum;

	// drop the consumed samples from the front of the buffer
	if (processed > 0)
	{
		memmove(file->soundbuf, &file->soundbuf[size_t(processed) * channels],
		        (size_t(file->soundbuf_samples) - processed) * channels * sizeof(int16_t));
		for (uint32_t channel = 0; channel < channels; channel++)
			file->soundbuf_chansamples[channel] -= processed;
	}
	return avierr;
}

/***************************************************************************
    PRINTING
***************************************************************************/

const char *format_offset(char *buffer, size_t size, uint64_t value)
{
	if ((value >> 32) == 0)
		snprintf(buffer, size, "%X", uint32_t(value));
	else
		snprintf(buffer, size, "%X%08X", uint32_t(value >> 32), uint32_t(value));
	return buffer;
}

avi_error printf_chunk_recursive(avi_file *file, const avi_chunk *container, int indent)
{
	// lists nested deeper than any real file are not followed
	if (indent > 4 * MAX_PRINT_DEPTH)
	{
		printf("[chunk error %d]\n", int(AVIERR_STACK_TOO_DEEP));
		return AVIERR_STACK_TOO_DEEP;
	}

	avi_chunk curchunk;
	avi_error avierr;
	for (avierr = get_first_chunk(file, container, &curchunk); avierr == AVIERR_NONE; avierr = get_next_chunk(file, container, &curchunk))
	{
		char sizebuf[32], offsbuf[32];
		printf("%*schunk = %c%c%c%c, size=%s (%s)\n", indent, "",
		       char(curchunk.type), char(curchunk.type >> 8), char(curchunk.type >> 16), char(curchunk.type >> 24),
		       format_offset(sizebuf, sizeof(sizebuf), curchunk.size), format_offset(offsbuf, sizeof(offsbuf), curchunk.offset));

		if (curchunk.type == CHUNKTYPE_RIFF || curchunk.type == CHUNKTYPE_LIST)
		{
			printf("%*stype = %c%c%c%c\n", indent, "",
			       char(curchunk.listtype), char(curchunk.listtype >> 8), char(curchunk.listtype >> 16), char(curchunk.listtype >> 24));
			avi_error suberr = printf_chunk_recursive(file, &curchunk, indent + 4);
			if (suberr != AVIERR_NONE)
				return suberr;
		}
		else if (curchunk.size <= 0xfffff)
		{
			uint8_t *chunkdata;
			if (read_chunk_data(file, &curchunk, &chunkdata) == AVIERR_NONE)
			{
				uint32_t bytes = uint32_t(std::min<uint64_t>(curchunk.size, 512));
				for (uint32_t i = 0; i < bytes; i++)
				{
					if (i % 16 == 0)
						printf("%*s   ", indent, "");
					printf("%02X ", chunkdata[i]);
					if (i % 16 == 15 || i == bytes - 1)
						printf("\n");
				}
				free(chunkdata);
			}
		}
	}
	if (avierr != AVIERR_END)
	{
		printf("[chunk error %d]\n", int(avierr));
		return avierr;
	}
	return AVIERR_NONE;
}

} // namespace

/***************************************************************************
    OPENING, CREATING AND CLOSING
***************************************************************************/

avi_error avi_open(const char *filename, avi_file **file)
{
	*file = nullptr;
	avi_file *newfile = static_cast<avi_file *>(calloc(1, sizeof(avi_file)));
	if (newfile == nullptr)
		return AVIERR_NO_MEMORY;
	newfile->writing = false;

	uint64_t filesize;
	if (osd_file_open(filename, OPEN_FLAG_READ, &newfile->file, &filesize) != FILERR_NONE)
	{
		free(newfile);
		return AVIERR_CANT_OPEN_FILE;
	}
	newfile->filesize = filesize;
	newfile->rootchunk.offset = 0;
	newfile->rootchunk.size = filesize;

	avi_chunk riff;
	avi_error avierr = find_first_chunk(newfile, CHUNKTYPE_RIFF, &newfile->rootchunk, &riff);
	if (avierr == AVIERR_NONE && riff.listtype != LISTTYPE_AVI)
		avierr = AVIERR_INVALID_DATA;
	else if (avierr == AVIERR_END)
		avierr = AVIERR_INVALID_DATA;
	if (avierr == AVIERR_NONE)
		avierr = parse_header_chunks(newfile, &riff);
	if (avierr == AVIERR_NONE)
		avierr = parse_movie_data(newfile, &riff);
	if (avierr == AVIERR_NONE)
		avierr = extract_movie_info(newfile);

	if (avierr != AVIERR_NONE)
	{
		avi_close(newfile);
		return avierr;
	}
	*file = newfile;
	return AVIERR_NONE;
}

avi_error avi_create(const char *filename, const avi_movie_info *info, avi_file **file)
{
	*file = nullptr;

	// uncompressed video of a size that fits a RIFF, with a rate to time it by
	if (info->video_format != 0 && info->video_format != FORMAT_YUY2 && info->video_format != FORMAT_UYVY &&
	    info->video_format != FORMAT_VYUY)
		return AVIERR_UNSUPPORTED_VIDEO_FORMAT;
	if (info->video_width == 0 || info->video_height == 0 || info->video_depth == 0 || info->video_depth % 8 != 0)
		return AVIERR_UNSUPPORTED_VIDEO_FORMAT;
	if (info->video_timescale == 0 || info->video_sampletime == 0 ||
	    uint64_t(info->video_width) * info->video_height * 2 > MAX_RIFF_SIZE / 2)
		return AVIERR_UNSUPPORTED_VIDEO_FORMAT;
	if (info->audio_format != 0 || info->audio_channels > 2 || info->audio_samplebits != 16)
		return AVIERR_UNSUPPORTED_AUDIO_FORMAT;

	avi_file *newfile = static_cast<avi_file *>(calloc(1, sizeof(avi_file)));
	if (newfile == nullptr)
		return AVIERR_NO_MEMORY;
	newfile->writing = true;

	uint64_t filesize;
	if (osd_file_open(filename, OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS, &newfile->file, &filesize) != FILERR_NONE)
	{
		free(newfile);
		return AVIERR_CANT_OPEN_FILE;
	}

	newfile->info = *info;
	newfile->info.video_numsamples = 0;
	newfile->info.audio_numsamples = 0;

	avi_error avierr = AVIERR_NONE;
	newfile->streams = (info->audio_channels > 0) ? 2 : 1;
	newfile->stream = static_cast<avi_stream *>(calloc(newfile->streams, sizeof(avi_stream)));
	if (newfile->stream == nullptr)
		avierr = AVIERR_NO_MEMORY;

	if (avierr == AVIERR_NONE)
	{
		avi_stream *video = &newfile->stream[0];
		video->type = STREAMTYPE_VIDS;
		video->format = info->video_format;
		video->rate = info->video_timescale;
		video->scale = info->video_sampletime;
		video->width = info->video_width;
		video->height = info->video_height;
		video->depth = info->video_depth;

		if (info->audio_channels > 0)
		{
			avi_stream *audio = &newfile->stream[1];
			audio->type = STREAMTYPE_AUDS;
			audio->format = info->audio_format;
			audio->rate = info->audio_timescale;
			audio->scale = info->audio_sampletime;
			audio->channels = uint16_t(info->audio_channels);
			audio->samplebits = uint16_t(info->audio_samplebits);
			audio->samplerate = info->audio_samplerate;

			// two seconds of sound, and the lead that the audio runs ahead by
			newfile->soundbuf_samples = uint32_t(uint64_t(info->audio_samplerate) * 2000 / 1000);
			newfile->soundbuf = static_cast<int16_t *>(calloc(size_t(newfile->soundbuf_samples) * info->audio_channels + 1, sizeof(int16_t)));
			if (newfile->soundbuf == nullptr)
				avierr = AVIERR_NO_MEMORY;
			newfile->soundbuf_frames = uint32_t(uint64_t(info->video_timescale) * 75 / (uint64_t(info->video_sampletime) * 100) + 1);
		}
	}

	if (avierr == AVIERR_NONE)
		avierr = write_initial_headers(newfile);

	if (avierr != AVIERR_NONE)
	{
		osd_file_close(newfile->file);
		newfile->file = nullptr;
		osd_file_delete(filename);
		avi_close(newfile);
		return avierr;
	}
	*file = newfile;
	return AVIERR_NONE;
}

avi_error avi_close(avi_file *file)
{
	avi_error avierr = AVIERR_NONE;

	if (file->writing && file->file != nullptr)
	{
		if (file->soundbuf != nullptr)
			avierr = soundbuf_flush(file, false);

		bool single_riff = (file->riffbase == 0);
		if (avierr == AVIERR_NONE)
			avierr = chunk_close(file);           // movi
		if (avierr == AVIERR_NONE && single_riff)
			avierr = write_idx1_chunk(file);
		if (avierr == AVIERR_NONE)
			avierr = chunk_close(file);           // RIFF
		if (avierr == AVIERR_NONE)
			avierr = write_avih_chunk(file, false);
		for (uint32_t index = 0; index < file->streams && avierr == AVIERR_NONE; index++)
		{
			avi_stream *stream = &file->stream[index];
			avierr = write_strh_chunk(file, stream, false);
			if (avierr == AVIERR_NONE && !single_riff)
				avierr = write_indx_chunk(file, stream);
		}
	}

	if (file->file != nullptr)
		osd_file_close(file->file);

	if (file->stream != nullptr)
	{
		for (uint32_t index = 0; index < file->streams; index++)
		{
			free(file->stream[index].huffyuv);
			free(file->stream[index].chunk);
		}
		free(file->stream);
	}
	free(file->soundbuf);
	free(file->tempbuffer);
	free(file);
	return avierr;
}

const avi_movie_info *avi_get_movie_info(avi_file *file)
{
	return &file->info;
}

uint32_t avi_frame_to_sample(avi_file *file, uint32_t framenum)
{
	if (file->info.video_timescale == 0)
		return 0;
	uint64_t numerator = uint64_t(framenum) * file->info.audio_samplerate * file->info.video_sampletime;
	return uint32_t((numerator + file->info.video_timescale - 1) / file->info.video_timescale);
}

/***************************************************************************
    READING FRAMES AND SOUND
***************************************************************************/

// Reads one of a stream's chunks, header included, into the temporary buffer, after
// checking that it lies inside the file, holds at least its 8-byte header and carries
// the stream's chunk id.
static avi_error read_stream_chunk(avi_file *file, avi_stream *stream, const avi_chunk_list *chunk)
{
	if (chunk->offset > file->filesize || chunk->length > file->filesize - chunk->offset)
		return AVIERR_READ_ERROR;
	if (chunk->length < 8)
		return AVIERR_INVALID_DATA;
	avi_error avierr = expand_tempbuffer(file, chunk->length);
	if (avierr != AVIERR_NONE)
		return avierr;
	avierr = read_at(file, chunk->offset, file->tempbuffer, chunk->length);
	if (avierr != AVIERR_NONE)
		return avierr;
	if (fetch_32bits(file->tempbuffer) != get_chunkid_for_stream(file, stream))
		return AVIERR_INVALID_DATA;
	return AVIERR_NONE;
}

avi_error avi_read_video_frame(avi_file *file, uint32_t framenum, bitmap *bm)
{
	avi_stream *stream = get_video_stream(file);
	if (stream == nullptr)
		return AVIERR_INVALID_STREAM;
	if (stream->format != FORMAT_YUY2 && stream->format != FORMAT_UYVY && stream->format != FORMAT_VYUY && stream->format != FORMAT_HFYU)
		return AVIERR_UNSUPPORTED_VIDEO_FORMAT;
	if (framenum >= stream->chunks)
		return AVIERR_INVALID_FRAME;
	if (bm->format != BITMAP_FORMAT_YUY16 || bm->width < 0 || bm->height < 0 ||
	    uint32_t(bm->width) < stream->width || uint32_t(bm->height) < stream->height)
		return AVIERR_INVALID_BITMAP;

	const avi_chunk_list *chunk = &stream->chunk[framenum];
	avi_error avierr = read_stream_chunk(file, stream, chunk);
	if (avierr != AVIERR_NONE)
		return avierr;

	const uint8_t *data = file->tempbuffer + 8;
	uint32_t datalen = chunk->length - 8;
	if (stream->format == FORMAT_HFYU)
		return read_huffyuv_video_frame(stream, data, datalen, bm);
	read_uncompressed_video_frame(stream, data, datalen, bm);
	return AVIERR_NONE;
}

avi_error avi_read_sound_samples(avi_file *file, int channel, uint32_t firstsample, uint32_t numsamples, int16_t *output)
{
	int offset;
	avi_stream *stream = get_audio_stream(file, channel, &offset);
	if (stream == nullptr)
		return AVIERR_INVALID_STREAM;
	if (stream->format != 0 || (stream->samplebits != 8 && stream->samplebits != 16))
		return AVIERR_UNSUPPORTED_AUDIO_FORMAT;
	if (firstsample >= stream->samples)
		return AVIERR_INVALID_FRAME;
	if (numsamples > stream->samples - firstsample)
		numsamples = stream->samples - firstsample;

	uint32_t bytes = bytes_per_sample(stream);
	uint32_t framesize = stream->channels * bytes;

	// find the chunk that holds the first sample
	uint64_t chunkbase = 0;
	uint32_t chunknum;
	for (chunknum = 0; chunknum < stream->chunks; chunknum++)
	{
		uint32_t chunksamples = (stream->chunk[chunknum].length - 8) / framesize;
		if (firstsample < chunkbase + chunksamples)
			break;
		chunkbase += chunksamples;
	}

	while (numsamples > 0)
	{
		// the header promised more samples than the chunks hold
		if (chunknum >= stream->chunks)
			return AVIERR_INVALID_DATA;

		const avi_chunk_list *chunk = &stream->chunk[chunknum];
		avi_error avierr = read_stream_chunk(file, stream, chunk);
		if (avierr != AVIERR_NONE)
			return avierr;

		uint32_t chunksamples = (chunk->length - 8) / framesize;
		uint32_t start = uint32_t(firstsample - chunkbase);
		uint32_t count = std::min(chunksamples - start, numsamples);
		const uint8_t *src = file->tempbuffer + 8 + size_t(start) * framesize + size_t(offset) * bytes;
		for (uint32_t sample = 0; sample < count; sample++, src += framesize)
		{
			if (bytes == 2)
				*output++ = int16_t(fetch_16bits(src));
			else
				*output++ = int16_t((int(src[0]) - 128) * 256);
		}

		numsamples -= count;
		firstsample += count;
		chunkbase += chunksamples;
		chunknum++;
	}
	return AVIERR_NONE;
}

/***************************************************************************
    APPENDING FRAMES AND SOUND
***************************************************************************/

avi_error avi_append_video_frame(avi_file *file, bitmap *bm)
{
	avi_stream *stream = get_video_stream(file);
	if (!file->writing || stream == nullptr)
		return AVIERR_INVALID_STREAM;
	// the frame is read from the bitmap, which must hold all of it
	if (bm->format != BITMAP_FORMAT_YUY16 || bm->width < 0 || bm->height < 0 ||
	    uint32_t(bm->width) < stream->width || uint32_t(bm->height) < stream->height)
		return AVIERR_INVALID_BITMAP;

	avi_error avierr;
	if (file->soundbuf != nullptr)
	{
		avierr = soundbuf_write_chunk(file, stream->samples);
		if (avierr != AVIERR_NONE)
			return avierr;
	}

	uint32_t maxlength = stream->width * stream->height * 2;
	avierr = expand_tempbuffer(file, maxlength);
	if (avierr != AVIERR_NONE)
		return avierr;

	uint8_t *dest = file->tempbuffer;
	for (uint32_t y = 0; y < stream->height; y++)
	{
		const uint16_t *src = BITMAP_ADDR16(bm, int32_t(y), 0);
		if (stream->format == FORMAT_UYVY)
		{
			for (uint32_t x = 0; x < stream->width; x++)
			{
				*dest++ = uint8_t(src[x]);          // chroma
				*dest++ = uint8_t(src[x] >> 8);     // luma
			}
		}
		else if (stream->format == FORMAT_VYUY)
		{
			uint32_t x = 0;
			for (; x + 1 < stream->width; x += 2)
			{
				*dest++ = uint8_t(src[x + 1]);      // Cr
				*dest++ = uint8_t(src[x] >> 8);     // Y0
				*dest++ = uint8_t(src[x]);          // Cb
				*dest++ = uint8_t(src[x + 1] >> 8); // Y1
			}
			if (x < stream->width)
			{
				*dest++ = uint8_t(src[x]);
				*dest++ = uint8_t(src[x] >> 8);
			}
		}
		else
		{
			// YUY2, and the same layout for frames without a codec
			for (uint32_t x = 0; x < stream->width; x++)
			{
				*dest++ = uint8_t(src[x] >> 8);     // luma
				*dest++ = uint8_t(src[x]);          // chroma
			}
		}
	}

	uint64_t offset;
	avierr = write_data_chunk(file, get_chunkid_for_stream(file, stream), file->tempbuffer, maxlength, &offset);
	if (avierr != AVIERR_NONE)
		return avierr;
	avierr = add_chunk(stream, offset, maxlength + 8);
	if (avierr != AVIERR_NONE)
		return avierr;
	stream->samples = stream->chunks;
	file->info.video_numsamples = stream->samples;
	return AVIERR_NONE;
}

avi_error avi_append_sound_samples(avi_file *file, int channel, const int16_t *samples, uint32_t numsamples)
{
	if (!file->writing || file->soundbuf == nullptr || channel < 0 || uint32_t(channel) >= file->info.audio_channels)
		return AVIERR_INVALID_STREAM;

	uint32_t buffered = file->soundbuf_chansamples[channel];
	if (uint64_t(buffered) + numsamples > file->soundbuf_samples)
		return AVIERR_EXCEEDED_SOUND_BUFFER;

	uint32_t channels = file->info.audio_channels;
	uint8_t *dest = reinterpret_cast<uint8_t *>(&file->soundbuf[size_t(buffered) * channels + channel]);
	for (uint32_t sample = 0; sample < numsamples; sample++, dest += channels * sizeof(int16_t))
		put_16bits(dest, uint16_t(samples[sample]));
	file->soundbuf_chansamples[channel] += numsamples;

	return soundbuf_flush(file, true);
}

/***************************************************************************
    ERRORS AND DEBUGGING
***************************************************************************/

const char *avi_error_string(avi_error err)
{
	switch (err)
	{
		case AVIERR_NONE: return "success";
		case AVIERR_END: return "hit end of file";
		case AVIERR_INVALID_DATA: return "invalid data";
		case AVIERR_NO_MEMORY: return "out of memory";
		case AVIERR_READ_ERROR: return "read error";
		case AVIERR_WRITE_ERROR: return "write error";
		case AVIERR_STACK_TOO_DEEP: return "stack overflow";
		case AVIERR_UNSUPPORTED_FEATURE: return "unsupported feature";
		case AVIERR_CANT_OPEN_FILE: return "unable to open file";
		case AVIERR_INCOMPATIBLE_AUDIO_STREAMS: return "found incompatible audio streams";
		case AVIERR_INVALID_SAMPLERATE: return "found invalid sample rate";
		case AVIERR_INVALID_STREAM: return "invalid stream";
		case AVIERR_INVALID_FRAME: return "invalid frame index";
		case AVIERR_INVALID_BITMAP: return "invalid bitmap";
		case AVIERR_UNSUPPORTED_VIDEO_FORMAT: return "unsupported video format";
		case AVIERR_UNSUPPORTED_AUDIO_FORMAT: return "unsupported audio format";
		case AVIERR_EXCEEDED_SOUND_BUFFER: return "sound buffer overflow";
		default: return "undocumented error";
	}
}

avi_error avi_print_chunks(avi_file *file)
{
	return printf_chunk_recursive(file, &file->rootchunk, 0);
}
