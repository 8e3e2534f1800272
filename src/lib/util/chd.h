// Compressed hunk disk images: a header, a hunk map and a chain of tagged metadata
// entries over hunks stored compressed, raw, as repeating patterns or as references to
// other hunks of the same file or of a parent file. Every integer on disk is big-endian.
#pragma once

#include <cstdint>

struct core_file;

/***************************************************************************
    CONSTANTS
***************************************************************************/

constexpr uint32_t CHD_HEADER_VERSION = 3;
constexpr uint32_t CHD_V1_HEADER_SIZE = 76;
constexpr uint32_t CHD_V2_HEADER_SIZE = 80;
constexpr uint32_t CHD_V3_HEADER_SIZE = 120;
constexpr uint32_t CHD_MAX_HEADER_SIZE = CHD_V3_HEADER_SIZE;

constexpr uint32_t CHD_FLAG_HAS_PARENT = 0x00000001;
constexpr uint32_t CHD_FLAG_WRITEABLE = 0x00000002;
constexpr uint32_t CHD_FLAG_UNDEFINED = 0xfffffffc;

constexpr uint32_t CHD_CODEC_NONE = 0;
constexpr uint32_t CHD_CODEC_ZLIB = 1;
constexpr uint32_t CHD_CODEC_ZLIB_PLUS = 2;
constexpr uint32_t CHD_CODEC_AV = 3;

// Open modes.
constexpr int CHD_OPEN_READ = 1;
constexpr int CHD_OPEN_READWRITE = 2;

constexpr uint32_t CHD_MD5_BYTES = 16;
constexpr uint32_t CHD_SHA1_BYTES = 20;

// Hunk map entry types (flags bits 0-3) and the no-CRC flag.
constexpr uint8_t MAP_ENTRY_FLAG_TYPE_MASK = 0x0f;
constexpr uint8_t HUNK_NO_CRC = 0x10;
constexpr uint8_t HUNK_INVALID = 0;
constexpr uint8_t HUNK_COMPRESSED = 1;
constexpr uint8_t HUNK_UNCOMPRESSED = 2;
constexpr uint8_t HUNK_MINI = 3;
constexpr uint8_t HUNK_SELF = 4;
constexpr uint8_t HUNK_PARENT = 5;

constexpr uint32_t CHD_METATAG_WILDCARD = 0;
constexpr uint32_t CHD_METAINDEX_APPEND = 0xffffffff;

constexpr uint32_t CHD_MAKE_TAG(char a, char b, char c, char d)
{
	return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) | uint32_t(uint8_t(d));
}

constexpr uint32_t HARD_DISK_METADATA_TAG = CHD_MAKE_TAG('G', 'D', 'D', 'D');
constexpr uint32_t CDROM_TRACK_METADATA_TAG = CHD_MAKE_TAG('C', 'H', 'T', 'R');
constexpr uint32_t CDROM_OLD_METADATA_TAG = CHD_MAKE_TAG('C', 'H', 'C', 'D');
constexpr uint32_t AV_METADATA_TAG = CHD_MAKE_TAG('A', 'V', 'A', 'V');

#define HARD_DISK_METADATA_FORMAT "CYLS:%d,HEADS:%d,SECS:%d,BPS:%d"
#define AV_METADATA_FORMAT "FPS:%d.%06d WIDTH:%d HEIGHT:%d INTERLACED:%d CHANNELS:%d SAMPLERATE:%d META:%d"

// Codec configuration requests.
constexpr int AV_CODEC_DECOMPRESS_CONFIG = 1;

/***************************************************************************
    TYPES
***************************************************************************/

enum chd_error
{
	CHD_ERROR_NONE = 0,
	CHD_ERROR_OUT_OF_MEMORY = 2,
	CHD_ERROR_INVALID_FILE = 3,
	CHD_ERROR_INVALID_PARAMETER = 4,
	CHD_ERROR_INVALID_DATA = 5,
	CHD_ERROR_FILE_NOT_FOUND = 6,
	CHD_ERROR_REQUIRES_PARENT = 7,
	CHD_ERROR_FILE_NOT_WRITEABLE = 8,
	CHD_ERROR_READ_ERROR = 9,
	CHD_ERROR_WRITE_ERROR = 10,
	CHD_ERROR_CODEC_ERROR = 11,
	CHD_ERROR_INVALID_PARENT = 12,
	CHD_ERROR_HUNK_OUT_OF_RANGE = 13,
	CHD_ERROR_DECOMPRESSION_ERROR = 14,
	CHD_ERROR_COMPRESSION_ERROR = 15,
	CHD_ERROR_CANT_VERIFY = 17,
	CHD_ERROR_NOT_SUPPORTED = 18,
	CHD_ERROR_METADATA_NOT_FOUND = 19,
	CHD_ERROR_UNSUPPORTED_VERSION = 21,
	CHD_ERROR_VERIFY_INCOMPLETE = 22,
	CHD_ERROR_INVALID_METADATA = 23,
	CHD_ERROR_INVALID_STATE = 24,
	CHD_ERROR_OPERATION_PENDING = 25,
	CHD_ERROR_NO_ASYNC_OPERATION = 26,
	CHD_ERROR_UNSUPPORTED_FORMAT = 27
};

// The decoded header, common to every version.
struct chd_header
{
	uint32_t length;
	uint32_t version;
	uint32_t flags;
	uint32_t compression;
	uint32_t hunkbytes;
	uint32_t totalhunks;
	uint64_t logicalbytes;
	uint64_t metaoffset;
	uint8_t md5[CHD_MD5_BYTES];
	uint8_t parentmd5[CHD_MD5_BYTES];
	uint8_t sha1[CHD_SHA1_BYTES];
	uint8_t parentsha1[CHD_SHA1_BYTES];
	uint32_t v2_cylinders;
	uint32_t v2_sectors;
	uint32_t v2_heads;
	uint32_t v2_hunk_sectors;
};

// Decoding options of the A/V codec (request AV_CODEC_DECOMPRESS_CONFIG).
struct av_decode_config
{
	uint32_t decode_mask;
	uint8_t *video_buffer;
	uint32_t video_stride;
	uint32_t video_xor;
	uint32_t audio_xor;
};

struct chd_file;

/***************************************************************************
    FUNCTIONS
***************************************************************************/

// Opening and closing. The name forms own the core file they open.
chd_error chd_open(const char *filename, int mode, chd_file *parent, chd_file **chd);
chd_error chd_open_file(core_file *file, int mode, chd_file *parent, chd_file **chd);
// A new image is not left open: callers open it afterwards.
chd_error chd_create(const char *filename, uint64_t logicalbytes, uint32_t hunkbytes, uint32_t compression, chd_file *parent);
chd_error chd_create_file(core_file *file, uint64_t logicalbytes, uint32_t hunkbytes, uint32_t compression, chd_file *parent);
void chd_close(chd_file *chd);
core_file *chd_get_file(chd_file *chd);

// Header; null for a handle that is not an open image.
const chd_header *chd_get_header(chd_file *chd);
chd_error chd_set_header(const char *filename, const chd_header *header);
chd_error chd_set_header_file(core_file *file, const chd_header *header);

// Metadata. The length and tag outputs are optional.
chd_error chd_get_metadata(chd_file *chd, uint32_t searchtag, uint32_t searchindex, void *output, uint32_t outputlen, uint32_t *resultlen, uint32_t *resulttag);
chd_error chd_set_metadata(chd_file *chd, uint32_t metatag, uint32_t metaindex, const void *inputbuf, uint32_t inputlen);
chd_error chd_clone_metadata(chd_file *source, chd_file *dest);

// Hunks of `hunkbytes` bytes.
chd_error chd_read_hunk(chd_file *chd, uint32_t hunknum, void *buffer);
chd_error chd_write_hunk(chd_file *chd, uint32_t hunknum, const void *buffer);
// CHD_ERROR_OPERATION_PENDING when the work was queued, else the result of the
// operation done at once; the buffer must stay valid until chd_wait_async returns.
chd_error chd_read_hunk_async(chd_file *chd, uint32_t hunknum, void *buffer);
chd_error chd_write_hunk_async(chd_file *chd, uint32_t hunknum, const void *buffer);
chd_error chd_wait_async(chd_file *chd);

chd_error chd_codec_config(chd_file *chd, int param, void *config);
const char *chd_get_codec_name(uint32_t codec);

// Whole-image compression and verification.
chd_error chd_compress_begin(chd_file *chd);
chd_error chd_compress_hunk(chd_file *chd, const void *data, double *curratio);
chd_error chd_compress_finish(chd_file *chd);
chd_error chd_verify_begin(chd_file *chd);
chd_error chd_verify_hunk(chd_file *chd);
chd_error chd_verify_finish(chd_file *chd, uint8_t *finalmd5, uint8_t *finalsha1);
