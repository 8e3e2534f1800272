// ROM loading: the ROM-list format of the drivers, the walkers over it, and the loader
// that fills the memory regions.
#pragma once

#include <cstdint>

struct running_machine;
struct game_driver;
struct options;
struct fileio_file;
struct chd_file;

// One ROM-list entry. name is a file name, or a control code 1-9 stored as a small
// pointer value; hashdata is a hash string, or a value stored the same way.
struct rom_entry
{
	const char *name;
	uint32_t offset;
	uint32_t length;
	uint32_t flags;
	const char *hashdata;
};

// Control codes of word 0.
constexpr uintptr_t ROMENTRYTYPE_REGION = 1;
constexpr uintptr_t ROMENTRYTYPE_END = 2;
constexpr uintptr_t ROMENTRYTYPE_RELOAD = 3;
constexpr uintptr_t ROMENTRYTYPE_CONTINUE = 4;
constexpr uintptr_t ROMENTRYTYPE_FILL = 5;
constexpr uintptr_t ROMENTRYTYPE_COPY = 6;
constexpr uintptr_t ROMENTRYTYPE_CARTRIDGE = 7;   // no meaning here; skipped
constexpr uintptr_t ROMENTRYTYPE_IGNORE = 8;
constexpr uintptr_t ROMENTRYTYPE_SYSTEM_BIOS = 9;
constexpr uintptr_t ROMENTRYTYPE_COUNT = 10;

// Region flags (word 3 of a region start); the same bits describe memory regions.
constexpr uint32_t ROMREGION_WIDTHMASK = 0x00000003;
constexpr uint32_t ROMREGION_8BIT = 0x00000000;
constexpr uint32_t ROMREGION_16BIT = 0x00000001;
constexpr uint32_t ROMREGION_32BIT = 0x00000002;
constexpr uint32_t ROMREGION_64BIT = 0x00000003;
constexpr uint32_t ROMREGION_LE = 0x00000000;
constexpr uint32_t ROMREGION_BE = 0x00000004;
constexpr uint32_t ROMREGION_INVERT = 0x00000008;
constexpr uint32_t ROMREGION_DISPOSE = 0x00000010;
constexpr uint32_t ROMREGION_ERASE = 0x00000080;
constexpr uint32_t ROMREGION_ERASEVALMASK = 0x0000ff00;
constexpr uint32_t ROMREGION_ERASEVAL(uint32_t x) { return ((x & 0xff) << 8) | ROMREGION_ERASE; }
constexpr uint32_t ROMREGION_ERASE00 = ROMREGION_ERASEVAL(0x00);
constexpr uint32_t ROMREGION_ERASEFF = ROMREGION_ERASEVAL(0xff);
// Region flag: the entries are disk images.
constexpr uint32_t ROMREGION_DATATYPEDISK = 0x00010000;

// File flags (word 3 of a file, continue, reload or ignore entry).
constexpr uint32_t DISK_READONLY = 0x00000400;
constexpr uint32_t ROM_OPTIONAL = 0x00000800;
constexpr uint32_t ROM_GROUPMASK = 0x0000f000;
constexpr uint32_t ROM_GROUPSIZE(uint32_t n) { return ((n - 1) & 15) << 12; }
constexpr uint32_t ROM_GROUPBYTE = ROM_GROUPSIZE(1);
constexpr uint32_t ROM_GROUPWORD = ROM_GROUPSIZE(2);
constexpr uint32_t ROM_GROUPDWORD = ROM_GROUPSIZE(4);
constexpr uint32_t ROM_SKIPMASK = 0x000f0000;
constexpr uint32_t ROM_SKIP(uint32_t n) { return (n & 15) << 16; }
constexpr uint32_t ROM_REVERSE = 0x00100000;
constexpr uint32_t ROM_BITWIDTHMASK = 0x00e00000;
constexpr uint32_t ROM_BITWIDTH(uint32_t n) { return (n & 7) << 21; }
constexpr uint32_t ROM_NIBBLE = ROM_BITWIDTH(4);
constexpr uint32_t ROM_FULLBYTE = ROM_BITWIDTH(8);
constexpr uint32_t ROM_BITSHIFTMASK = 0x07000000;
constexpr uint32_t ROM_BITSHIFT(uint32_t n) { return (n & 7) << 24; }
constexpr uint32_t ROM_NOSHIFT = ROM_BITSHIFT(0);
constexpr uint32_t ROM_INHERITFLAGS = 0x08000000;
constexpr uint32_t ROM_BIOSFLAGSMASK = 0xf0000000;
constexpr uint32_t ROM_BIOS(uint32_t n) { return (n & 15) << 28; }
// The flags a continue, reload or ignore entry takes over from its file.
constexpr uint32_t ROM_INHERITEDFLAGS = ROM_GROUPMASK | ROM_SKIPMASK | ROM_REVERSE | ROM_BITWIDTHMASK | ROM_BITSHIFTMASK | ROM_BIOSFLAGSMASK;

inline uintptr_t ROMENTRY_GETTYPE(const rom_entry *r) { return reinterpret_cast<uintptr_t>(r->name); }
inline bool ROMENTRY_ISFILE(const rom_entry *r) { return ROMENTRY_GETTYPE(r) >= ROMENTRYTYPE_COUNT; }
inline bool ROMENTRY_ISREGION(const rom_entry *r) { return ROMENTRY_GETTYPE(r) == ROMENTRYTYPE_REGION; }
inline bool ROMENTRY_ISEND(const rom_entry *r) { return ROMENTRY_GETTYPE(r) == ROMENTRYTYPE_END; }
inline bool ROMENTRY_ISREGIONEND(const rom_entry *r) { return ROMENTRY_ISREGION(r) || ROMENTRY_ISEND(r); }
inline bool ROMENTRY_ISRELOAD(const rom_entry *r) { return ROMENTRY_GETTYPE(r) == ROMENTRYTYPE_RELOAD; }
inline bool ROMENTRY_ISCONTINUE(const rom_entry *r) { return ROMENTRY_GETTYPE(r) == ROMENTRYTYPE_CONTINUE; }
inline bool ROMENTRY_ISFILL(const rom_entry *r) { return ROMENTRY_GETTYPE(r) == ROMENTRYTYPE_FILL; }
inline bool ROMENTRY_ISCOPY(const rom_entry *r) { return ROMENTRY_GETTYPE(r) == ROMENTRYTYPE_COPY; }
inline bool ROMENTRY_ISIGNORE(const rom_entry *r) { return ROMENTRY_GETTYPE(r) == ROMENTRYTYPE_IGNORE; }
inline bool ROMENTRY_ISSYSTEM_BIOS(const rom_entry *r) { return ROMENTRY_GETTYPE(r) == ROMENTRYTYPE_SYSTEM_BIOS; }

inline uint32_t ROMREGION_GETTYPE(const rom_entry *r) { return uint32_t(reinterpret_cast<uintptr_t>(r->hashdata)); }
inline uint32_t ROMREGION_GETLENGTH(const rom_entry *r) { return r->length; }
inline uint32_t ROMREGION_GETFLAGS(const rom_entry *r) { return r->flags; }
inline uint32_t ROMREGION_GETWIDTH(const rom_entry *r) { return 8u << (r->flags & ROMREGION_WIDTHMASK); }
inline bool ROMREGION_ISBIGENDIAN(const rom_entry *r) { return (r->flags & ROMREGION_BE) != 0; }
inline bool ROMREGION_ISINVERTED(const rom_entry *r) { return (r->flags & ROMREGION_INVERT) != 0; }
inline bool ROMREGION_ISERASE(const rom_entry *r) { return (r->flags & ROMREGION_ERASE) != 0; }
inline uint32_t ROMREGION_GETERASEVAL(const rom_entry *r) { return (r->flags & ROMREGION_ERASEVALMASK) >> 8; }
inline bool ROMREGION_ISDISKDATA(const rom_entry *r) { return (r->flags & ROMREGION_DATATYPEDISK) != 0; }

inline const char *ROM_GETNAME(const rom_entry *r) { return r->name; }
inline uint32_t ROM_GETOFFSET(const rom_entry *r) { return r->offset; }
inline uint32_t ROM_GETLENGTH(const rom_entry *r) { return r->length; }
inline uint32_t ROM_GETFLAGS(const rom_entry *r) { return r->flags; }
inline const char *ROM_GETHASHDATA(const rom_entry *r) { return r->hashdata; }
inline bool ROM_ISOPTIONAL(const rom_entry *r) { return (r->flags & ROM_OPTIONAL) != 0; }
inline uint32_t ROM_GETGROUPSIZE(const rom_entry *r) { return ((r->flags & ROM_GROUPMASK) >> 12) + 1; }
inline uint32_t ROM_GETSKIPCOUNT(const rom_entry *r) { return (r->flags & ROM_SKIPMASK) >> 16; }
inline bool ROM_ISREVERSED(const rom_entry *r) { return (r->flags & ROM_REVERSE) != 0; }
inline uint32_t ROM_GETBITWIDTH(const rom_entry *r) { uint32_t bits = (r->flags & ROM_BITWIDTHMASK) >> 21; return bits != 0 ? bits : 8; }
inline uint32_t ROM_GETBITSHIFT(const rom_entry *r) { return (r->flags & ROM_BITSHIFTMASK) >> 24; }
inline bool ROM_INHERITSFLAGS(const rom_entry *r) { return (r->flags & ROM_INHERITFLAGS) != 0; }
inline uint32_t ROM_GETBIOSFLAGS(const rom_entry *r) { return (r->flags & ROM_BIOSFLAGSMASK) >> 28; }
inline bool DISK_ISREADONLY(const rom_entry *r) { return (r->flags & DISK_READONLY) != 0; }
// A fill's value and a copy's source region and offset.
inline uint8_t ROM_GETFILLVALUE(const rom_entry *r) { return uint8_t(reinterpret_cast<uintptr_t>(r->hashdata)); }
inline uint32_t ROM_GETCOPYREGION(const rom_entry *r) { return r->flags >> 24; }
inline uint32_t ROM_GETCOPYOFFSET(const rom_entry *r) { return uint32_t(reinterpret_cast<uintptr_t>(r->hashdata)); }
// A system BIOS entry's number (1-15), name and description.
inline uint32_t ROM_GETBIOSNUMBER(const rom_entry *r) { return ROM_GETBIOSFLAGS(r); }
inline const char *ROM_GETBIOSNAME(const rom_entry *r) { return r->hashdata; }
const char *ROM_GETBIOSDESCRIPTION(const rom_entry *r);

// ROM-list building blocks.
#define ROMX_ENTRY(type, offset, length, flags, data) \
	{ reinterpret_cast<const char *>(uintptr_t(type)), (offset), (length), (flags), reinterpret_cast<const char *>(uintptr_t(data)) },

#define ROM_START(name) static const rom_entry rom_##name[] = {
#define ROM_END ROMX_ENTRY(ROMENTRYTYPE_END, 0, 0, 0, 0) };
#define ROM_REGION(length, type, flags) ROMX_ENTRY(ROMENTRYTYPE_REGION, 0, (length), (flags), (type))
#define ROM_REGION16_LE(length, type, flags) ROM_REGION(length, type, (flags) | ROMREGION_16BIT | ROMREGION_LE)
#define ROM_REGION16_BE(length, type, flags) ROM_REGION(length, type, (flags) | ROMREGION_16BIT | ROMREGION_BE)
#define ROM_REGION32_LE(length, type, flags) ROM_REGION(length, type, (flags) | ROMREGION_32BIT | ROMREGION_LE)
#define ROM_REGION32_BE(length, type, flags) ROM_REGION(length, type, (flags) | ROMREGION_32BIT | ROMREGION_BE)
#define ROM_REGION64_LE(length, type, flags) ROM_REGION(length, type, (flags) | ROMREGION_64BIT | ROMREGION_LE)
#define ROM_REGION64_BE(length, type, flags) ROM_REGION(length, type, (flags) | ROMREGION_64BIT | ROMREGION_BE)

#define ROMX_LOAD(name, offset, length, hash, flags) { (name), (offset), (length), (flags), (hash) },
#define ROM_LOAD(name, offset, length, hash) ROMX_LOAD(name, offset, length, hash, 0)
#define ROM_LOAD_OPTIONAL(name, offset, length, hash) ROMX_LOAD(name, offset, length, hash, ROM_OPTIONAL)
#define ROM_CONTINUE(offset, length) ROMX_ENTRY(ROMENTRYTYPE_CONTINUE, (offset), (length), ROM_INHERITFLAGS, 0)
#define ROM_IGNORE(length) ROMX_ENTRY(ROMENTRYTYPE_IGNORE, 0, (length), ROM_INHERITFLAGS, 0)
#define ROM_RELOAD(offset, length) ROMX_ENTRY(ROMENTRYTYPE_RELOAD, (offset), (length), ROM_INHERITFLAGS, 0)
#define ROM_FILL(offset, length, value) ROMX_ENTRY(ROMENTRYTYPE_FILL, (offset), (length), 0, (value))
#define ROM_COPY(srctype, srcoffset, offset, length) ROMX_ENTRY(ROMENTRYTYPE_COPY, (offset), (length), uint32_t(srctype) << 24, (srcoffset))

// Interleaved and bit-lane loads.
#define ROM_LOAD_NIB_HIGH(name, offset, length, hash) ROMX_LOAD(name, offset, length, hash, ROM_NIBBLE | ROM_BITSHIFT(4))
#define ROM_LOAD_NIB_LOW(name, offset, length, hash) ROMX_LOAD(name, offset, length, hash, ROM_NIBBLE | ROM_BITSHIFT(0))
#define ROM_LOAD16_BYTE(name, offset, length, hash) ROMX_LOAD(name, offset, length, hash, ROM_SKIP(1))
#define ROM_LOAD16_WORD(name, offset, length, hash) ROM_LOAD(name, offset, length, hash)
#define ROM_LOAD16_WORD_SWAP(name, offset, length, hash) ROMX_LOAD(name, offset, length, hash, ROM_GROUPWORD | ROM_REVERSE)
#define ROM_LOAD32_BYTE(name, offset, length, hash) ROMX_LOAD(name, offset, length, hash, ROM_SKIP(3))
#define ROM_LOAD32_WORD(name, offset, length, hash) ROMX_LOAD(name, offset, length, hash, ROM_GROUPWORD | ROM_SKIP(2))
#define ROM_LOAD32_WORD_SWAP(name, offset, length, hash) ROMX_LOAD(name, offset, length, hash, ROM_GROUPWORD | ROM_REVERSE | ROM_SKIP(2))

// System BIOS choices: value counts from 0, the entry holds value + 1.
#define ROM_SYSTEM_BIOS(value, name, description) \
	{ reinterpret_cast<const char *>(ROMENTRYTYPE_SYSTEM_BIOS), 0, 0, ROM_BIOS((value) + 1), name "\0" description },
#define ROM_LOAD_BIOS(value, name, offset, length, hash) ROMX_LOAD(name, offset, length, hash, ROM_BIOS((value) + 1))

// Disk regions: the offset word holds the disk index.
#define DISK_REGION(type) ROM_REGION(1, type, ROMREGION_DATATYPEDISK)
#define DISK_IMAGE(name, index, hash) ROMX_LOAD(name, index, 0, hash, 0)
#define DISK_IMAGE_READONLY(name, index, hash) ROMX_LOAD(name, index, 0, hash, DISK_READONLY)

// The BIOS chosen by the last load (0 when the list defines none); drivers may read it.
extern int rom_system_bios;

// Loads every region of the list; missing required files end the run with code 2.
void romload_init(running_machine *machine, const rom_entry *romp);
// Warnings of the last load.
int romload_warning_count();

// The image of the n-th opened disk (its difference image when it has one), or null.
chd_file *romload_get_disk_handle(int diskindex);
// 0 with the file and image set, or the disk-image error code with both null.
int romload_open_disk_image(options *opts, const game_driver *gamedrv, const rom_entry *romp, fileio_file **image_file, chd_file **image_chd);
int romload_open_disk_image_default(const game_driver *gamedrv, const rom_entry *romp, fileio_file **image_file, chd_file **image_chd);

const rom_entry *romlist_first_region(const game_driver *drv);
const rom_entry *romlist_next_region(const rom_entry *romp);
const rom_entry *romlist_first_file(const rom_entry *romp);
const rom_entry *romlist_next_file(const rom_entry *romp);
const rom_entry *romlist_first_chunk(const rom_entry *romp);
const rom_entry *romlist_next_chunk(const rom_entry *romp);
