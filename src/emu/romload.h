// ROM loading: the ROM-list format of the drivers, the walkers over it, and the loader
// that fills the memory regions.
#pragma once

#include <cstdint>

struct running_machine;
struct game_driver;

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
constexpr uintptr_t ROMENTRYTYPE_IGNORE = 8;
constexpr uintptr_t ROMENTRYTYPE_SYSTEM_BIOS = 9;
constexpr uintptr_t ROMENTRYTYPE_COUNT = 10;

// File flags.
constexpr uint32_t ROM_INHERITFLAGS = 0x08000000;

// Region flag: the entries are disk images.
constexpr uint32_t ROMREGION_DATATYPEDISK = 0x00010000;

inline uintptr_t ROMENTRY_GETTYPE(const rom_entry *r) { return reinterpret_cast<uintptr_t>(r->name); }
inline bool ROMENTRY_ISFILE(const rom_entry *r) { return ROMENTRY_GETTYPE(r) >= ROMENTRYTYPE_COUNT; }
inline bool ROMENTRY_ISREGION(const rom_entry *r) { return ROMENTRY_GETTYPE(r) == ROMENTRYTYPE_REGION; }
inline bool ROMENTRY_ISREGIONEND(const rom_entry *r) { return ROMENTRY_ISREGION(r) || ROMENTRY_GETTYPE(r) == ROMENTRYTYPE_END; }
inline bool ROMENTRY_ISCONTINUE(const rom_entry *r) { return ROMENTRY_GETTYPE(r) == ROMENTRYTYPE_CONTINUE; }
inline bool ROMENTRY_ISIGNORE(const rom_entry *r) { return ROMENTRY_GETTYPE(r) == ROMENTRYTYPE_IGNORE; }

inline uint32_t ROMREGION_GETTYPE(const rom_entry *r) { return uint32_t(reinterpret_cast<uintptr_t>(r->hashdata)); }
inline uint32_t ROMREGION_GETLENGTH(const rom_entry *r) { return r->length; }
inline uint32_t ROMREGION_GETFLAGS(const rom_entry *r) { return r->flags; }
inline bool ROMREGION_ISDISKDATA(const rom_entry *r) { return (r->flags & ROMREGION_DATATYPEDISK) != 0; }

inline const char *ROM_GETNAME(const rom_entry *r) { return r->name; }
inline uint32_t ROM_GETOFFSET(const rom_entry *r) { return r->offset; }
inline uint32_t ROM_GETLENGTH(const rom_entry *r) { return r->length; }
inline uint32_t ROM_GETFLAGS(const rom_entry *r) { return r->flags; }
inline const char *ROM_GETHASHDATA(const rom_entry *r) { return r->hashdata; }

// ROM-list building blocks.
#define ROM_START(name) static const rom_entry rom_##name[] = {
#define ROM_END { reinterpret_cast<const char *>(ROMENTRYTYPE_END), 0, 0, 0, nullptr } };
#define ROM_REGION(length, type, flags) \
	{ reinterpret_cast<const char *>(ROMENTRYTYPE_REGION), 0, (length), (flags), reinterpret_cast<const char *>(uintptr_t(type)) },
#define ROM_LOAD(name, offset, length, hash) { (name), (offset), (length), 0, (hash) },
#define ROM_CONTINUE(offset, length) \
	{ reinterpret_cast<const char *>(ROMENTRYTYPE_CONTINUE), (offset), (length), ROM_INHERITFLAGS, nullptr },
#define ROM_IGNORE(length) \
	{ reinterpret_cast<const char *>(ROMENTRYTYPE_IGNORE), 0, (length), ROM_INHERITFLAGS, nullptr },

// Loads every region of the list; missing required files end the run with code 2.
void romload_init(running_machine *machine, const rom_entry *romp);

const rom_entry *romlist_first_region(const game_driver *drv);
const rom_entry *romlist_next_region(const rom_entry *romp);
const rom_entry *romlist_first_file(const rom_entry *romp);
const rom_entry *romlist_next_file(const rom_entry *romp);
const rom_entry *romlist_first_chunk(const rom_entry *romp);
const rom_entry *romlist_next_chunk(const rom_entry *romp);
