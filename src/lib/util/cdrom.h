// CD-ROM images: a CHD whose hunks hold whole CD frames (2,352 bytes of sector data and
// 96 of subcode), with one metadata entry per track. Builds the table of contents, maps
// disc frame addresses to stored frames and reads sectors and subcode.
#pragma once

#include <cstdint>

#include "chd.h"

constexpr int CD_MAX_TRACKS = 99;
constexpr uint32_t CD_MAX_SECTOR_DATA = 2352;
constexpr uint32_t CD_MAX_SUBCODE_DATA = 96;
constexpr uint32_t CD_FRAME_SIZE = CD_MAX_SECTOR_DATA + CD_MAX_SUBCODE_DATA;
// Track number of the lead-out in the query functions.
constexpr uint32_t CD_LEADOUT_TRACK = 0xaa;

#define CDROM_TRACK_METADATA_FORMAT "TRACK:%d TYPE:%s SUBTYPE:%s FRAMES:%d"
// Size of the old binary table of contents: a track count and 99 records of six words.
constexpr uint32_t CDROM_OLD_METADATA_SIZE = 4 + CD_MAX_TRACKS * 6 * 4;

enum
{
	CD_TRACK_MODE1 = 0,
	CD_TRACK_MODE1_RAW,
	CD_TRACK_MODE2,
	CD_TRACK_MODE2_FORM1,
	CD_TRACK_MODE2_FORM2,
	CD_TRACK_MODE2_FORM_MIX,
	CD_TRACK_MODE2_RAW,
	CD_TRACK_AUDIO,
	CD_TRACK_RAW_DONTCARE   // a read request: whatever the track holds
};

enum
{
	CD_SUB_NORMAL = 0,   // "RW"
	CD_SUB_RAW,          // "RW_RAW"
	CD_SUB_NONE          // "NONE"
};

struct cdrom_track_info
{
	uint32_t trktype;
	uint32_t subtype;
	uint32_t datasize;
	uint32_t subsize;
	uint32_t frames;
	uint32_t extraframes;
	uint32_t physframeofs;
	uint32_t chdframeofs;
};

struct cdrom_toc
{
	uint32_t numtrks;
	cdrom_track_info tracks[CD_MAX_TRACKS + 1];   // the entry after the last is the lead-out
};

struct cdrom_file;

cdrom_file *cdrom_open(chd_file *chd);
// The CHD stays open: its owner closes it.
void cdrom_close(cdrom_file *file);

// 1 on success, 0 on failure.
uint32_t cdrom_read_sector(cdrom_file *file, uint32_t lbasector, void *buffer, uint32_t datatype);
uint32_t cdrom_read_subcode(cdrom_file *file, uint32_t lbasector, void *buffer);

// Queries: all ones for a missing handle.
uint32_t cdrom_get_track(cdrom_file *file, uint32_t frame);
uint32_t cdrom_get_track_start(cdrom_file *file, uint32_t track);
int cdrom_get_last_track(cdrom_file *file);
int cdrom_get_adr_control(cdrom_file *file, int track);
int cdrom_get_track_type(cdrom_file *file, int track);
const cdrom_toc *cdrom_get_toc(cdrom_file *file);

void cdrom_convert_type_string(cdrom_track_info *info, const char *typestring);
void cdrom_convert_subtype_string(cdrom_track_info *info, const char *typestring);
const char *cdrom_get_type_string(const cdrom_track_info *info);
const char *cdrom_get_subtype_string(const cdrom_track_info *info);
