// CD-ROM images over CHD files.
#include "cdrom.h"

#include <cstdio>
#include <cstring>
#include <new>

struct cdrom_file
{
	chd_file *chd;
	cdrom_toc cdtoc;
	uint32_t hunksectors;
	uint32_t cachehunk;
	uint8_t *cache;
};

namespace {

constexpr uint32_t NO_HUNK = 0xffffffff;

struct track_type_def
{
	const char *name;
	uint32_t datasize;
};

const track_type_def track_types[] =
{
	{ "MODE1", 2048 },
	{ "MODE1_RAW", 2352 },
	{ "MODE2", 2336 },
	{ "MODE2_FORM1", 2048 },
	{ "MODE2_FORM2", 2324 },
	{ "MODE2_FORM_MIX", 2336 },
	{ "MODE2_RAW", 2352 },
	{ "AUDIO", 2352 },
};

const char *const subtype_names[] = { "RW", "RW_RAW", "NONE" };

uint32_t swap32(uint32_t value)
{
	return (value >> 24) | ((value >> 8) & 0xff00) | ((value << 8) & 0xff0000) | (value << 24);
}

// The entry of a track index, the lead-out for 0xaa or any index past the table.
const cdrom_track_info *track_entry(const cdrom_file *file, uint32_t track)
{
	if (track == CD_LEADOUT_TRACK || track > CD_MAX_TRACKS)
		return &file->cdtoc.tracks[file->cdtoc.numtrks];
	return &file->cdtoc.tracks[track];
}

// Locates the stored frame of a disc address and brings its hunk into the cache;
// the track and the frame's byte offset within the cache.
bool load_frame(cdrom_file *file, uint32_t lbasector, uint32_t *track, uint32_t *offset)
{
	uint32_t chdsector = lbasector;
	*track = 0;
	for (uint32_t i = 0; i < file->cdtoc.numtrks; i++)
		if (lbasector < file->cdtoc.tracks[i + 1].physframeofs)
		{
			chdsector = lbasector - file->cdtoc.tracks[i].physframeofs + file->cdtoc.tracks[i].chdframeofs;
			*track = i;
			break;
		}

	const uint32_t hunknum = chdsector / file->hunksectors;
	*offset = (chdsector % file->hunksectors) * CD_FRAME_SIZE;
	if (file->cachehunk != hunknum)
	{
		file->cachehunk = NO_HUNK;
		if (chd_read_hunk(file->chd, hunknum, file->cache) != CHD_ERROR_NONE)
			return false;
		file->cachehunk = hunknum;
	}
	return true;
}

// The track list from 'CHTR' text entries; false when an entry is malformed.
bool read_track_metadata(cdrom_file *file, bool *found)
{
	*found = false;
	for (uint32_t n = 0; n < CD_MAX_TRACKS; n++)
	{
		char metadata[256];
		if (chd_get_metadata(file->chd, CDROM_TRACK_METADATA_TAG, n, metadata, sizeof(metadata) - 1, nullptr, nullptr) != CHD_ERROR_NONE)
			break;
		metadata[sizeof(metadata) - 1] = 0;
		*found = true;

		int tracknum, frames;
		char type[16], subtype[16];
		if (sscanf(metadata, "TRACK:%d TYPE:%15s SUBTYPE:%15s FRAMES:%d", &tracknum, type, subtype, &frames) != 4)
			return false;
		if (tracknum != int(n) + 1 || frames < 0)
			return false;

		cdrom_track_info *track = &file->cdtoc.tracks[n];
		track->trktype = ~uint32_t(0);
		cdrom_convert_type_string(track, type);
		if (track->trktype == ~uint32_t(0))
			return false;
		track->subtype = CD_SUB_NONE;
		track->subsize = 0;
		cdrom_convert_subtype_string(track, subtype);
		track->frames = uint32_t(frames);
		file->cdtoc.numtrks++;
	}
	return true;
}

// The track list from the old binary table, in either byte order.
bool read_old_metadata(cdrom_file *file)
{
	uint32_t raw[CDROM_OLD_METADATA_SIZE / 4];
	uint32_t length = 0;
	if (chd_get_metadata(file->chd, CDROM_OLD_METADATA_TAG, 0, raw, sizeof(raw), &length, nullptr) != CHD_ERROR_NONE)
		return false;
	if (length < sizeof(raw))
		return false;

	bool swap = raw[0] > CD_MAX_TRACKS;
	if (swap)
		for (uint32_t &word : raw)
			word = swap32(word);
	// still too many tracks: not a table of contents in either byte order
	if (raw[0] > CD_MAX_TRACKS)
		return false;

	file->cdtoc.numtrks = raw[0];
	for (uint32_t i = 0; i < CD_MAX_TRACKS; i++)
	{
		const uint32_t *record = &raw[1 + i * 6];
		cdrom_track_info *track = &file->cdtoc.tracks[i];
		track->trktype = record[0];
		track->subtype = record[1];
		track->datasize = record[2];
		track->subsize = record[3];
		track->frames = record[4];
		track->extraframes = record[5];
	}
	// a frame's data and subcode must fit in a stored frame
	for (uint32_t i = 0; i < file->cdtoc.numtrks; i++)
	{
		const cdrom_track_info *track = &file->cdtoc.tracks[i];
		if (track->datasize > CD_MAX_SECTOR_DATA || track->subsize > CD_FRAME_SIZE - track->datasize)
			return false;
	}
	return true;
}

} // namespace

cdrom_file *cdrom_open(chd_file *chd)
{
	const chd_header *header = chd_get_header(chd);
	if (header == nullptr || header->hunkbytes % CD_FRAME_SIZE != 0)
		return nullptr;

	cdrom_file *file = new (std::nothrow) cdrom_file();
	if (file == nullptr)
		return nullptr;
	file->chd = chd;
	file->hunksectors = header->hunkbytes / CD_FRAME_SIZE;
	file->cachehunk = NO_HUNK;

	bool found = false;
	bool ok = read_track_metadata(file, &found);
	if (ok && !found)
	{
		memset(&file->cdtoc, 0, sizeof(file->cdtoc));
		ok = read_old_metadata(file);
	}

	// running sums of disc and stored frames; totals past 32 bits are refused
	uint64_t physofs = 0, chdofs = 0;
	for (uint32_t i = 0; ok && i < file->cdtoc.numtrks; i++)
	{
		cdrom_track_info *track = &file->cdtoc.tracks[i];
		if (found)
		{
			const uint64_t padded = (uint64_t(track->frames) + file->hunksectors - 1) / file->hunksectors * file->hunksectors;
			track->extraframes = uint32_t(padded - track->frames);
		}
		track->physframeofs = uint32_t(physofs);
		track->chdframeofs = uint32_t(chdofs);
		physofs += track->frames;
		chdofs += uint64_t(track->frames) + track->extraframes;
		if (physofs > 0xffffffffu || chdofs > 0xffffffffu)
			ok = false;
	}
	if (ok)
	{
		file->cdtoc.tracks[file->cdtoc.numtrks].physframeofs = uint32_t(physofs);
		file->cdtoc.tracks[file->cdtoc.numtrks].chdframeofs = uint32_t(chdofs);
		file->cache = new (std::nothrow) uint8_t[header->hunkbytes];
		ok = file->cache != nullptr;
	}
	if (!ok)
	{
		delete file;
		return nullptr;
	}
	return file;
}

void cdrom_close(cdrom_file *file)
{
	if (file == nullptr)
		return;
	delete[] file->cache;
	delete file;
}

uint32_t cdrom_read_sector(cdrom_file *file, uint32_t lbasector, void *buffer, uint32_t datatype)
{
	if (file == nullptr)
		return 0;
	uint32_t track, offset;
	if (!load_frame(file, lbasector, &track, &offset))
		return 0;

	const cdrom_track_info *info = &file->cdtoc.tracks[track];
	const uint8_t *frame = file->cache + offset;
	const uint32_t tracktype = info->trktype;
	if (datatype == tracktype || datatype == CD_TRACK_RAW_DONTCARE)
	{
		memcpy(buffer, frame, info->datasize);
		return 1;
	}
	const bool raw = tracktype == CD_TRACK_MODE1_RAW || tracktype == CD_TRACK_MODE2_RAW;
	if (datatype == CD_TRACK_MODE1 && raw)
	{
		memcpy(buffer, frame + 16, 2048);
		return 1;
	}
	if (datatype == CD_TRACK_MODE1 && tracktype == CD_TRACK_MODE2_FORM1)
	{
		memcpy(buffer, frame + 24, 2048);
		return 1;
	}
	if (datatype == CD_TRACK_MODE2 && raw)
	{
		memcpy(buffer, frame + 16, 2048);
		return 1;
	}
	return 0;
}

uint32_t cdrom_read_subcode(cdrom_file *file, uint32_t lbasector, void *buffer)
{
	if (file == nullptr)
		return 0;
	uint32_t track, offset;
	if (!load_frame(file, lbasector, &track, &offset))
		return 0;
	const cdrom_track_info *info = &file->cdtoc.tracks[track];
	memcpy(buffer, file->cache + offset + info->datasize, info->subsize);
	return 1;
}

uint32_t cdrom_get_track(cdrom_file *file, uint32_t frame)
{
	if (file == nullptr)
		return ~uint32_t(0);
	for (uint32_t i = 0; i < file->cdtoc.numtrks; i++)
		if (frame < file->cdtoc.tracks[i + 1].physframeofs)
			return i;
	return 0;
}

uint32_t cdrom_get_track_start(cdrom_file *file, uint32_t track)
{
	if (file == nullptr)
		return ~uint32_t(0);
	return track_entry(file, track)->physframeofs;
}

int cdrom_get_last_track(cdrom_file *file)
{
	if (file == nullptr)
		return -1;
	return int(file->cdtoc.numtrks);
}

int cdrom_get_adr_control(cdrom_file *file, int track)
{
	if (file == nullptr)
		return -1;
	if (uint32_t(track) == CD_LEADOUT_TRACK || track_entry(file, uint32_t(track))->trktype == CD_TRACK_AUDIO)
		return 0x10;
	return 0x14;
}

int cdrom_get_track_type(cdrom_file *file, int track)
{
	if (file == nullptr)
		return -1;
	return int(track_entry(file, uint32_t(track))->trktype);
}

const cdrom_toc *cdrom_get_toc(cdrom_file *file)
{
	if (file == nullptr)
		return nullptr;
	return &file->cdtoc;
}

void cdrom_convert_type_string(cdrom_track_info *info, const char *typestring)
{
	for (uint32_t i = 0; i < sizeof(track_types) / sizeof(track_types[0]); i++)
		if (strcmp(typestring, track_types[i].name) == 0)
		{
			info->trktype = i;
			info->datasize = track_types[i].datasize;
			return;
		}
}

void cdrom_convert_subtype_string(cdrom_track_info *info, const char *typestring)
{
	for (uint32_t i = CD_SUB_NORMAL; i <= CD_SUB_RAW; i++)
		if (strcmp(typestring, subtype_names[i]) == 0)
		{
			info->subtype = i;
			info->subsize = CD_MAX_SUBCODE_DATA;
			return;
		}
}

const char *cdrom_get_type_string(const cdrom_track_info *info)
{
	if (info->trktype < sizeof(track_types) / sizeof(track_types[0]))
		return track_types[info->trktype].name;
	return "UNKNOWN";
}

const char *cdrom_get_subtype_string(const cdrom_track_info *info)
{
	return (info->subtype <= CD_SUB_RAW) ? subtype_names[info->subtype] : subtype_names[CD_SUB_NONE];
}
