// Memory system: address maps, the address spaces built from them, the two-level
// handler tables, banks, the accessors every CPU core reads and writes through, and
// the opcode base that cores fetch instructions from.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

struct running_machine;
struct machine_config;
struct address_map_entry;

/***************************************************************************
    BASIC TYPES AND CONSTANTS
***************************************************************************/

typedef uint32_t offs_t;

// Generic function type that handler pointers are stored as.
typedef void genf(void);

// Handler signatures; offsets count bus-width units, set bits of mem_mask mark lanes
// the access does not touch.
typedef uint8_t (*read8_handler)(offs_t offset);
typedef void (*write8_handler)(offs_t offset, uint8_t data);
typedef uint16_t (*read16_handler)(offs_t offset, uint16_t mem_mask);
typedef void (*write16_handler)(offs_t offset, uint16_t data, uint16_t mem_mask);
typedef uint32_t (*read32_handler)(offs_t offset, uint32_t mem_mask);
typedef void (*write32_handler)(offs_t offset, uint32_t data, uint32_t mem_mask);
typedef uint64_t (*read64_handler)(offs_t offset, uint64_t mem_mask);
typedef void (*write64_handler)(offs_t offset, uint64_t data, uint64_t mem_mask);

#define READ8_HANDLER(name)   uint8_t name(offs_t offset)
#define WRITE8_HANDLER(name)  void name(offs_t offset, uint8_t data)
#define READ16_HANDLER(name)  uint16_t name(offs_t offset, uint16_t mem_mask)
#define WRITE16_HANDLER(name) void name(offs_t offset, uint16_t data, uint16_t mem_mask)
#define READ32_HANDLER(name)  uint32_t name(offs_t offset, uint32_t mem_mask)
#define WRITE32_HANDLER(name) void name(offs_t offset, uint32_t data, uint32_t mem_mask)
#define READ64_HANDLER(name)  uint64_t name(offs_t offset, uint64_t mem_mask)
#define WRITE64_HANDLER(name) void name(offs_t offset, uint64_t data, uint64_t mem_mask)

// Per-CPU hook that sees every opcode-window change: returns the address to use, or
// 0xffffffff when it has set the opcode globals itself.
typedef offs_t (*opbase_handler)(offs_t address);

// A map constructor writes entries from the given one on and returns its end marker.
using address_map_constructor = address_map_entry *(*)(address_map_entry *map);

constexpr int ADDRESS_SPACES = 3;
constexpr int ADDRESS_SPACE_PROGRAM = 0;
constexpr int ADDRESS_SPACE_DATA = 1;
constexpr int ADDRESS_SPACE_IO = 2;

constexpr int MEMORY_MAX_CPUS = 8;                 // CPU slots of the memory system
constexpr int MAX_ADDRESS_MAP_SIZE = 512;          // entries of one map, header and end included
constexpr int MAX_MEMORY_BLOCKS = 1024;
constexpr int MAX_SHARED_POINTERS = 256;
constexpr int MAX_BANK_ENTRIES = 256;

// Handler values below 72 are static codes rather than functions.
constexpr int STATIC_INVALID = 0;
constexpr int STATIC_BANK1 = 1;                    // named banks 1-32
constexpr int STATIC_BANK32 = 32;
constexpr int STATIC_RAM = 68;
constexpr int STATIC_ROM = 69;
constexpr int STATIC_NOP = 70;
constexpr int STATIC_UNMAP = 71;
constexpr int STATIC_COUNT = 72;
constexpr int MAX_EXPLICIT_BANKS = 32;
constexpr int STATIC_BANKMAX = 67;                 // table values 1-67 reach memory directly
constexpr int STATIC_DYNAMIC_BANK_LAST = 66;       // dynamic banks are handed out from 66 down

// Lookup-table geometry: 18 bits of level 1, 14 bits per subtable.
constexpr int LEVEL1_BITS = 18;
constexpr int LEVEL2_BITS = 14;
constexpr uint32_t LEVEL2_MASK = (1u << LEVEL2_BITS) - 1;
constexpr uint32_t LEVEL1_SIZE = 1u << LEVEL1_BITS;
constexpr uint32_t SUBTABLE_SIZE = 1u << LEVEL2_BITS;
constexpr int SUBTABLE_BASE = 192;                 // level-1 values from here name subtables
constexpr int SUBTABLE_COUNT = 64;
constexpr int SUBTABLE_ALLOC = 8;                  // subtables added per growth
constexpr int MAX_HANDLERS = SUBTABLE_BASE;        // handler records per table

/***************************************************************************
    ADDRESS MAPS
***************************************************************************/

// Entry flags.
constexpr uint32_t AM_FLAGS_EXTENDED = 0x01;       // header entry; start holds extended flags
constexpr uint32_t AM_FLAGS_MATCH_MASK = 0x02;     // start is a match value, end a mask
constexpr uint32_t AM_FLAGS_END = 0x04;            // end of the map

// Extended flags of a header entry.
constexpr uint32_t AMEF_SPECIFIES_SPACE = 0x00000001;
constexpr uint32_t AMEF_SPECIFIES_ABITS = 0x00000002;
constexpr uint32_t AMEF_SPECIFIES_DBITS = 0x00000004;
constexpr uint32_t AMEF_SPECIFIES_UNMAP = 0x00000008;
constexpr int AMEF_SPACE_SHIFT = 8;
constexpr uint32_t AMEF_SPACE_MASK = 0x0f << AMEF_SPACE_SHIFT;
constexpr int AMEF_ABITS_SHIFT = 12;
constexpr uint32_t AMEF_ABITS_MASK = 0x3f << AMEF_ABITS_SHIFT;
constexpr int AMEF_DBITS_SHIFT = 18;
constexpr uint32_t AMEF_DBITS_MASK = 0x07 << AMEF_DBITS_SHIFT;
constexpr uint32_t AMEF_UNMAP_ONES = 0x00200000;

constexpr uint32_t AMEF_SPACE(int space) { return AMEF_SPECIFIES_SPACE | (uint32_t(space) << AMEF_SPACE_SHIFT); }
constexpr uint32_t AMEF_ABITS(int bits) { return AMEF_SPECIFIES_ABITS | (uint32_t(bits) << AMEF_ABITS_SHIFT); }
constexpr uint32_t AMEF_DBITS(int bits) { return AMEF_SPECIFIES_DBITS | (uint32_t(bits / 8 - 1) << AMEF_DBITS_SHIFT); }
constexpr uint32_t AMEF_UNMAP(int ones) { return AMEF_SPECIFIES_UNMAP | (ones ? AMEF_UNMAP_ONES : 0); }

// One range of an address map (or a header or end entry).
struct address_map_entry
{
	uint32_t flags;
	offs_t start;                  // in a header entry: the extended flags
	offs_t end;                    // in a match/mask entry: the mask
	offs_t mirror;
	offs_t mask;
	genf *read;                    // function, or a static code cast to a pointer
	const char *read_name;
	genf *write;
	const char *write_name;
	void *memory;                  // filled by the initialiser
	uint32_t share;
	void **base;                   // receives the entry's memory
	size_t *size;                  // receives the range's length in bytes
	uint32_t region;
	offs_t region_offs;
};

// Map constructors: a header naming the space and width, one entry per range, an
// end marker; the handler's type must match the map's bus width.
#define ADDRESS_MAP_START(_name, _space, _bits) \
	address_map_entry *construct_map_##_name(address_map_entry *map) \
	{ \
		using _rh_t [[maybe_unused]] = read##_bits##_handler; \
		using _wh_t [[maybe_unused]] = write##_bits##_handler; \
		map->flags = AM_FLAGS_EXTENDED; \
		map->start = AMEF_SPACE(_space) | AMEF_DBITS(_bits);

#define ADDRESS_MAP_EXTERN(_name) \
	address_map_entry *construct_map_##_name(address_map_entry *map)

#define ADDRESS_MAP_FLAGS(_flags) \
		map = address_map_next_entry(map); \
		map->flags = AM_FLAGS_EXTENDED; \
		map->start = (_flags);

#define ADDRESS_MAP_END \
		map = address_map_next_entry(map); \
		map->flags = AM_FLAGS_END; \
		return map; \
	}

#define AM_RANGE(_start, _end) \
		map = address_map_next_entry(map); \
		map->start = (_start); \
		map->end = (_end);
#define AM_MATCHMASK(_match, _mask) \
		map = address_map_next_entry(map); \
		map->flags = AM_FLAGS_MATCH_MASK; \
		map->start = (_match); \
		map->end = (_mask);
#define AM_MASK(_mask)          map->mask = (_mask);
#define AM_MIRROR(_mirror)      map->mirror = (_mirror);
#define AM_READ(_handler) \
		map->read = reinterpret_cast<genf *>(static_cast<_rh_t>(_handler)); \
		map->read_name = #_handler;
#define AM_WRITE(_handler) \
		map->write = reinterpret_cast<genf *>(static_cast<_wh_t>(_handler)); \
		map->write_name = #_handler;
#define AM_READWRITE(_read, _write) AM_READ(_read) AM_WRITE(_write)
#define AM_REGION(_region, _offs) map->region = (_region); map->region_offs = (_offs);
#define AM_SHARE(_index)        map->share = (_index);
#define AM_BASE(_base)          map->base = reinterpret_cast<void **>(&(_base));
#define AM_SIZE(_size)          map->size = &(_size);

// Steps a constructor to its next entry; a map that outgrows its buffer is fatal.
address_map_entry *address_map_next_entry(address_map_entry *map);

// Static handler codes under the names maps use for them; each converts to the
// handler type of its width only.
template<typename H> struct memory_static_code
{
	int code;
	operator H() const { return reinterpret_cast<H>(static_cast<uintptr_t>(code)); }
};

#define MEMORY_STATIC_NAMES(_bits) \
	inline constexpr memory_static_code<read##_bits##_handler> MRA##_bits##_RAM{ STATIC_RAM }; \
	inline constexpr memory_static_code<read##_bits##_handler> MRA##_bits##_ROM{ STATIC_ROM }; \
	inline constexpr memory_static_code<read##_bits##_handler> MRA##_bits##_NOP{ STATIC_NOP }; \
	inline constexpr memory_static_code<read##_bits##_handler> MRA##_bits##_UNMAP{ STATIC_UNMAP }; \
	inline constexpr memory_static_code<write##_bits##_handler> MWA##_bits##_RAM{ STATIC_RAM }; \
	inline constexpr memory_static_code<write##_bits##_handler> MWA##_bits##_ROM{ STATIC_ROM }; \
	inline constexpr memory_static_code<write##_bits##_handler> MWA##_bits##_NOP{ STATIC_NOP }; \
	inline constexpr memory_static_code<write##_bits##_handler> MWA##_bits##_UNMAP{ STATIC_UNMAP };
MEMORY_STATIC_NAMES(8)
MEMORY_STATIC_NAMES(16)
MEMORY_STATIC_NAMES(32)
MEMORY_STATIC_NAMES(64)

#define MEMORY_BANK_NAMES(_n) \
	inline constexpr memory_static_code<read8_handler> MRA8_BANK##_n{ STATIC_BANK1 + (_n) - 1 }; \
	inline constexpr memory_static_code<write8_handler> MWA8_BANK##_n{ STATIC_BANK1 + (_n) - 1 }; \
	inline constexpr memory_static_code<read16_handler> MRA16_BANK##_n{ STATIC_BANK1 + (_n) - 1 }; \
	inline constexpr memory_static_code<write16_handler> MWA16_BANK##_n{ STATIC_BANK1 + (_n) - 1 }; \
	inline constexpr memory_static_code<read32_handler> MRA32_BANK##_n{ STATIC_BANK1 + (_n) - 1 }; \
	inline constexpr memory_static_code<write32_handler> MWA32_BANK##_n{ STATIC_BANK1 + (_n) - 1 }; \
	inline constexpr memory_static_code<read64_handler> MRA64_BANK##_n{ STATIC_BANK1 + (_n) - 1 }; \
	inline constexpr memory_static_code<write64_handler> MWA64_BANK##_n{ STATIC_BANK1 + (_n) - 1 };
MEMORY_BANK_NAMES(1)  MEMORY_BANK_NAMES(2)  MEMORY_BANK_NAMES(3)  MEMORY_BANK_NAMES(4)
MEMORY_BANK_NAMES(5)  MEMORY_BANK_NAMES(6)  MEMORY_BANK_NAMES(7)  MEMORY_BANK_NAMES(8)
MEMORY_BANK_NAMES(9)  MEMORY_BANK_NAMES(10) MEMORY_BANK_NAMES(11) MEMORY_BANK_NAMES(12)
MEMORY_BANK_NAMES(13) MEMORY_BANK_NAMES(14) MEMORY_BANK_NAMES(15) MEMORY_BANK_NAMES(16)
MEMORY_BANK_NAMES(17) MEMORY_BANK_NAMES(18) MEMORY_BANK_NAMES(19) MEMORY_BANK_NAMES(20)
MEMORY_BANK_NAMES(21) MEMORY_BANK_NAMES(22) MEMORY_BANK_NAMES(23) MEMORY_BANK_NAMES(24)
MEMORY_BANK_NAMES(25) MEMORY_BANK_NAMES(26) MEMORY_BANK_NAMES(27) MEMORY_BANK_NAMES(28)
MEMORY_BANK_NAMES(29) MEMORY_BANK_NAMES(30) MEMORY_BANK_NAMES(31) MEMORY_BANK_NAMES(32)

// Builds the map of one CPU and space into a buffer of 1,024 zeroed entries: the CPU
// core's internal map, then the driver's read and write maps. Returns the end entry.
address_map_entry *address_map_build(address_map_entry *buffer, const machine_config *config, int cpunum, int spacenum);

// The map of a CPU and space as its constructors wrote it, or null.
const address_map_entry *memory_get_address_map(int cpunum, int spacenum);

/***************************************************************************
    ADDRESS SPACES AND HANDLER TABLES
***************************************************************************/

struct subtable_info
{
	uint8_t checksum_valid;
	uint32_t checksum;
	uint32_t usecount;             // level-1 entries pointing here; 0 = free
};

struct handler_entry
{
	genf *handler;                 // null for banks and RAM
	offs_t start;                  // byte start AND mask; accessors subtract it
	offs_t end;                    // byte end of the installed range
	offs_t mask;                   // byte mask of the range
	offs_t range_start;            // byte start of the installed range (mirror bits clear)
	const char *name;
};

struct handler_table
{
	uint8_t *table;                // level 1, then the subtables
	uint8_t subtable_alloc;        // subtables the allocation has room for
	subtable_info subtable[SUBTABLE_COUNT];
	handler_entry handlers[MAX_HANDLERS];
};

// One row of accessors: byte, word, dword, qword reads, then the same writes.
struct data_accessors
{
	uint8_t (*read_byte)(offs_t address);
	uint16_t (*read_word)(offs_t address);
	uint32_t (*read_dword)(offs_t address);
	uint64_t (*read_qword)(offs_t address);
	void (*write_byte)(offs_t address, uint8_t data);
	void (*write_word)(offs_t address, uint16_t data);
	void (*write_dword)(offs_t address, uint32_t data);
	void (*write_qword)(offs_t address, uint64_t data);
};

// Accessors by space, bus width (8, 16, 32, 64) and byte order (0 little, 1 big).
extern const data_accessors memory_accessors[ADDRESS_SPACES][4][2];

struct address_space
{
	uint8_t cpunum;
	uint8_t spacenum;
	int8_t ashift;                 // >0: address units smaller than bytes, <0: larger
	uint8_t abits;                 // 0 = the space is absent
	uint8_t dbits;
	offs_t addrmask;               // in CPU address units
	offs_t bytemask;
	uint64_t unmap;                // value of unmapped and no-op reads
	offs_t laneflip;               // byte-address XOR that reaches host order in a bus word
	handler_table read;
	handler_table write;
	const data_accessors *accessors;
	address_map_entry *map;        // as built, in CPU units
	address_map_entry *adjmap;     // the same in byte addresses
};

struct cpu_memory_state
{
	opbase_handler opbase;
	uint8_t *op_arg_base;          // saved operand_fetch_base
	uint8_t *op_base;              // saved opcode_fetch_base
	offs_t op_mask;                // saved opcode_fetch_mask
	offs_t op_start;               // saved opcode_window_start
	offs_t op_end;                 // saved opcode_window_end
	uint8_t op_entry;              // saved opcode_window_entry
	offs_t io_start;               // saved handler-mapped window (empty: start > end)
	offs_t io_end;
	uint8_t spacemask;             // bit n: space n present
	address_space space[ADDRESS_SPACES];
};

// The tables of the CPU current for memory, one record per space; accessors read
// only these.
struct cached_address_space
{
	offs_t bytemask;
	uint8_t *readlookup;
	uint8_t *writelookup;
	handler_entry *readhandlers;
	handler_entry *writehandlers;
	const data_accessors *accessors;
	offs_t laneflip;
};
extern cached_address_space active_address_space[ADDRESS_SPACES];

// Current memory of every bank (plain and decrypted), by bank number.
extern uint8_t *memory_bank_ptr[STATIC_COUNT];
extern uint8_t *memory_decrypted_bank_ptr[STATIC_COUNT];

void memory_initialise(running_machine *machine);
void memory_free_tables(running_machine *machine);

// The state of one CPU's space (for diagnostics), or null when absent.
const address_space *memory_get_address_space(int cpunum, int spacenum);

/***************************************************************************
    HANDLER INSTALLATION
***************************************************************************/

void install_mem_handler(address_space *space, int iswrite, int databits, int ismatchmask,
                         offs_t start, offs_t end, offs_t mask, offs_t mirror,
                         genf *handler, const char *handler_name);

void *memory_install_read8_handler(int cpunum, int spacenum, offs_t start, offs_t end, offs_t mask, offs_t mirror, read8_handler handler, const char *handler_name);
void *memory_install_read16_handler(int cpunum, int spacenum, offs_t start, offs_t end, offs_t mask, offs_t mirror, read16_handler handler, const char *handler_name);
void *memory_install_read32_handler(int cpunum, int spacenum, offs_t start, offs_t end, offs_t mask, offs_t mirror, read32_handler handler, const char *handler_name);
void *memory_install_read64_handler(int cpunum, int spacenum, offs_t start, offs_t end, offs_t mask, offs_t mirror, read64_handler handler, const char *handler_name);
void *memory_install_read_handler(int cpunum, int spacenum, offs_t start, offs_t end, offs_t mask, offs_t mirror, int handler, const char *handler_name);
void *memory_install_write8_handler(int cpunum, int spacenum, offs_t start, offs_t end, offs_t mask, offs_t mirror, write8_handler handler, const char *handler_name);
void *memory_install_write16_handler(int cpunum, int spacenum, offs_t start, offs_t end, offs_t mask, offs_t mirror, write16_handler handler, const char *handler_name);
void *memory_install_write32_handler(int cpunum, int spacenum, offs_t start, offs_t end, offs_t mask, offs_t mirror, write32_handler handler, const char *handler_name);
void *memory_install_write64_handler(int cpunum, int spacenum, offs_t start, offs_t end, offs_t mask, offs_t mirror, write64_handler handler, const char *handler_name);
void *memory_install_write_handler(int cpunum, int spacenum, offs_t start, offs_t end, offs_t mask, offs_t mirror, int handler, const char *handler_name);

void *memory_install_read8_matchmask_handler(int cpunum, int spacenum, offs_t matchval, offs_t maskval, offs_t mask, offs_t mirror, read8_handler handler, const char *handler_name);
void *memory_install_read16_matchmask_handler(int cpunum, int spacenum, offs_t matchval, offs_t maskval, offs_t mask, offs_t mirror, read16_handler handler, const char *handler_name);
void *memory_install_read32_matchmask_handler(int cpunum, int spacenum, offs_t matchval, offs_t maskval, offs_t mask, offs_t mirror, read32_handler handler, const char *handler_name);
void *memory_install_read64_matchmask_handler(int cpunum, int spacenum, offs_t matchval, offs_t maskval, offs_t mask, offs_t mirror, read64_handler handler, const char *handler_name);
void *memory_install_read_matchmask_handler(int cpunum, int spacenum, offs_t matchval, offs_t maskval, offs_t mask, offs_t mirror, int handler, const char *handler_name);
void *memory_install_write8_matchmask_handler(int cpunum, int spacenum, offs_t matchval, offs_t maskval, offs_t mask, offs_t mirror, write8_handler handler, const char *handler_name);
void *memory_install_write16_matchmask_handler(int cpunum, int spacenum, offs_t matchval, offs_t maskval, offs_t mask, offs_t mirror, write16_handler handler, const char *handler_name);
void *memory_install_write32_matchmask_handler(int cpunum, int spacenum, offs_t matchval, offs_t maskval, offs_t mask, offs_t mirror, write32_handler handler, const char *handler_name);
void *memory_install_write64_matchmask_handler(int cpunum, int spacenum, offs_t matchval, offs_t maskval, offs_t mask, offs_t mirror, write64_handler handler, const char *handler_name);
void *memory_install_write_matchmask_handler(int cpunum, int spacenum, offs_t matchval, offs_t maskval, offs_t mask, offs_t mirror, int handler, const char *handler_name);

// Name of what answers at a byte address: a static name or the handler's.
const char *memory_get_handler_name(int iswrite, int cpunum, int spacenum, offs_t byteaddress);

void memory_suppress_unmap_logging(int suppress);
void memory_enable_unmap_logging(int spacenum, int enable);
int memory_unmap_logging_enabled(int spacenum);

void dump_handler_table(FILE *file, const address_space *space, const handler_table *table);
void memory_dump_tables(FILE *file);

/***************************************************************************
    BANKS
***************************************************************************/

struct memory_bank
{
	uint8_t used;
	uint8_t dynamic;               // made for a RAM or ROM range
	uint8_t cpunum;
	uint8_t spacenum;
	uint8_t read;                  // installed for reads
	uint8_t write;                 // installed for writes
	offs_t base;                   // first byte address of the window
	offs_t end;                    // last byte address of the window
	uint16_t curentry;             // MAX_BANK_ENTRIES = none
	void *entry[MAX_BANK_ENTRIES];
	void *entryd[MAX_BANK_ENTRIES];
};

void memory_configure_bank(int banknum, int startentry, int numentries, void *base, offs_t stride);
void memory_configure_bank_decrypted(int banknum, int startentry, int numentries, void *base, offs_t stride);
void memory_set_bank(int banknum, int entrynum);
void memory_set_bankptr(int banknum, void *base);

/***************************************************************************
    OPCODE BASE AND MEMORY CONTEXTS
***************************************************************************/

// The opcode window of the CPU current for memory: opcode byte p is
// opcode_fetch_base[p & opcode_fetch_mask] while
// opcode_window_start <= p <= opcode_window_end.
extern uint8_t *opcode_fetch_base;
extern uint8_t *operand_fetch_base;
extern offs_t opcode_fetch_mask;
extern offs_t opcode_window_start;
extern offs_t opcode_window_end;
extern uint8_t opcode_window_entry;

// The names some CPU cores use for the same globals.
// The accessors and fetch helpers sit on every emulated memory access: keep them inline
// in the cores even where the compiler's heuristics would call them.
#define MEMORY_INLINE inline __attribute__((always_inline))

inline constexpr uint8_t *&opcode_base = opcode_fetch_base;
inline constexpr uint8_t *&opcode_arg_base = operand_fetch_base;
inline constexpr offs_t &opcode_mask = opcode_fetch_mask;

void memory_select_cpu_context(int cpunum);
void memory_set_opbase(offs_t byteaddress);
opbase_handler memory_set_opbase_handler(int cpunum, opbase_handler function);
void *memory_get_opcode_ptr(int cpunum, offs_t byteaddress, int arg);
void *memory_get_read_ptr(int cpunum, int spacenum, offs_t byteaddress);
void *memory_get_write_ptr(int cpunum, int spacenum, offs_t byteaddress);
void memory_set_decrypted_region(int cpunum, offs_t startaddr, offs_t endaddr, void *base);

// Re-select the opcode window for the address, then read from it; an address the
// window cannot reach is read through the program-space accessors. The handler-mapped
// range such an address lies in is remembered until the next selection outside it,
// so code running there is read straight through the accessors.
uint8_t opcode_read8_refreshed(offs_t address);
uint16_t opcode_read16_refreshed(offs_t address);
uint32_t opcode_read32_refreshed(offs_t address);
uint64_t opcode_read64_refreshed(offs_t address);
uint8_t operand_read8_refreshed(offs_t address);
uint16_t operand_read16_refreshed(offs_t address);
uint32_t operand_read32_refreshed(offs_t address);
uint64_t operand_read64_refreshed(offs_t address);

// Instruction-stream reads: straight from the window while the address lies inside
// it, otherwise through the refreshed readers. Multi-byte values are in host order.
template<typename T> MEMORY_INLINE T memory_opcode_window_read(const uint8_t *base, offs_t address)
{
	T value;
	std::memcpy(&value, base + (address & opcode_fetch_mask), sizeof(T));
	return value;
}
MEMORY_INLINE bool memory_in_opcode_window(offs_t address, offs_t bytes)
{
	return address >= opcode_window_start && address <= opcode_window_end && opcode_window_end - address >= bytes - 1;
}
MEMORY_INLINE uint8_t opcode_read8(offs_t a) { return memory_in_opcode_window(a, 1) ? opcode_fetch_base[a & opcode_fetch_mask] : opcode_read8_refreshed(a); }
MEMORY_INLINE uint16_t opcode_read16(offs_t a) { return memory_in_opcode_window(a, 2) ? memory_opcode_window_read<uint16_t>(opcode_fetch_base, a) : opcode_read16_refreshed(a); }
MEMORY_INLINE uint32_t opcode_read32(offs_t a) { return memory_in_opcode_window(a, 4) ? memory_opcode_window_read<uint32_t>(opcode_fetch_base, a) : opcode_read32_refreshed(a); }
MEMORY_INLINE uint64_t opcode_read64(offs_t a) { return memory_in_opcode_window(a, 8) ? memory_opcode_window_read<uint64_t>(opcode_fetch_base, a) : opcode_read64_refreshed(a); }
MEMORY_INLINE uint8_t operand_read8(offs_t a) { return memory_in_opcode_window(a, 1) ? operand_fetch_base[a & opcode_fetch_mask] : operand_read8_refreshed(a); }
MEMORY_INLINE uint16_t operand_read16(offs_t a) { return memory_in_opcode_window(a, 2) ? memory_opcode_window_read<uint16_t>(operand_fetch_base, a) : operand_read16_refreshed(a); }
MEMORY_INLINE uint32_t operand_read32(offs_t a) { return memory_in_opcode_window(a, 4) ? memory_opcode_window_read<uint32_t>(operand_fetch_base, a) : operand_read32_refreshed(a); }
MEMORY_INLINE uint64_t operand_read64(offs_t a) { return memory_in_opcode_window(a, 8) ? memory_opcode_window_read<uint64_t>(operand_fetch_base, a) : operand_read64_refreshed(a); }

/***************************************************************************
    ACCESSORS
***************************************************************************/

// One definition serves every space, bus width, byte order and access size.
template<int Bytes> struct memory_bus_traits;
template<> struct memory_bus_traits<1> { typedef uint8_t type; typedef read8_handler read; typedef write8_handler write; };
template<> struct memory_bus_traits<2> { typedef uint16_t type; typedef read16_handler read; typedef write16_handler write; };
template<> struct memory_bus_traits<4> { typedef uint32_t type; typedef read32_handler read; typedef write32_handler write; };
template<> struct memory_bus_traits<8> { typedef uint64_t type; typedef read64_handler read; typedef write64_handler write; };

// Table value of a byte address: at most two loads.
MEMORY_INLINE uint32_t memory_lookup(const uint8_t *table, offs_t address)
{
	uint32_t entry = table[address >> LEVEL2_BITS];
	if (entry >= SUBTABLE_BASE)
		entry = table[LEVEL1_SIZE + ((entry - SUBTABLE_BASE) << LEVEL2_BITS) + (address & LEVEL2_MASK)];
	return entry;
}

// Offset of the host bytes of a k-byte access inside an N-byte bus word: words are
// kept in host order, so a bus of the other order flips the lane.
template<int BusBytes, bool BusBig, int AccessBytes>
constexpr offs_t memory_host_lane(offs_t offset)
{
	if constexpr (BusBig != (std::endian::native == std::endian::big))
		return offset ^ offs_t(BusBytes - AccessBytes);
	else
		return offset;
}

// Bit position of a k-byte access inside the bus word handed to a handler.
template<int BusBytes, bool BusBig, int AccessBytes>
constexpr int memory_lane_shift(offs_t offset)
{
	if constexpr (BusBig)
		return 8 * int(~offset & offs_t(BusBytes - AccessBytes));
	else
		return 8 * int(offset & offs_t(BusBytes - AccessBytes));
}

template<int Space, int BusBytes, bool BusBig, typename T>
MEMORY_INLINE T memory_read_access(offs_t address)
{
	typedef memory_bus_traits<BusBytes> bus;
	constexpr int k = sizeof(T);
	const cached_address_space &sp = active_address_space[Space];

	address &= sp.bytemask & ~offs_t(k - 1);
	uint32_t entry = memory_lookup(sp.readlookup, address);
	const handler_entry *h = &sp.readhandlers[entry];
	offs_t offset = (address - h->start) & h->mask;
	if (entry <= STATIC_BANKMAX)
	{
		const uint8_t *base = memory_bank_ptr[entry];
		if (base != nullptr) [[likely]]
		{
			T value;
			std::memcpy(&value, base + memory_host_lane<BusBytes, BusBig, k>(offset), k);
			return value;
		}
		// a bank with no memory behind it reads as unmapped
		h = &sp.readhandlers[STATIC_UNMAP];
		offset = (address - h->start) & h->mask;
	}
	if constexpr (BusBytes == 1)
		return reinterpret_cast<read8_handler>(h->handler)(offset);
	else
	{
		typedef typename bus::type bus_t;
		const int shift = memory_lane_shift<BusBytes, BusBig, k>(offset);
		const bus_t lanes = bus_t(T(~T(0))) << shift;
		const bus_t value = reinterpret_cast<typename bus::read>(h->handler)(offset / BusBytes, bus_t(~lanes));
		return T(value >> shift);
	}
}

template<int Space, int BusBytes, bool BusBig, typename T>
MEMORY_INLINE void memory_write_access(offs_t address, T data)
{
	typedef memory_bus_traits<BusBytes> bus;
	constexpr int k = sizeof(T);
	const cached_address_space &sp = active_address_space[Space];

	address &= sp.bytemask & ~offs_t(k - 1);
	uint32_t entry = memory_lookup(sp.writelookup, address);
	const handler_entry *h = &sp.writehandlers[entry];
	offs_t offset = (address - h->start) & h->mask;
	if (entry <= STATIC_BANKMAX)
	{
		uint8_t *base = memory_bank_ptr[entry];
		if (base != nullptr) [[likely]]
		{
			std::memcpy(base + memory_host_lane<BusBytes, BusBig, k>(offset), &data, k);
			return;
		}
		h = &sp.writehandlers[STATIC_UNMAP];
		offset = (address - h->start) & h->mask;
	}
	if constexpr (BusBytes == 1)
		reinterpret_cast<write8_handler>(h->handler)(offset, data);
	else
	{
		typedef typename bus::type bus_t;
		const int shift = memory_lane_shift<BusBytes, BusBig, k>(offset);
		const bus_t lanes = bus_t(T(~T(0))) << shift;
		reinterpret_cast<typename bus::write>(h->handler)(offset / BusBytes, bus_t(bus_t(data) << shift), bus_t(~lanes));
	}
}

// Full-width accesses with the caller's lane mask (32- and 64-bit buses).
template<int Space, int BusBytes, bool BusBig>
MEMORY_INLINE typename memory_bus_traits<BusBytes>::type memory_read_masked_access(offs_t address, typename memory_bus_traits<BusBytes>::type mem_mask)
{
	typedef memory_bus_traits<BusBytes> bus;
	typedef typename bus::type bus_t;
	const cached_address_space &sp = active_address_space[Space];

	address &= sp.bytemask & ~offs_t(BusBytes - 1);
	uint32_t entry = memory_lookup(sp.readlookup, address);
	const handler_entry *h = &sp.readhandlers[entry];
	offs_t offset = (address - h->start) & h->mask;
	if (entry <= STATIC_BANKMAX)
	{
		const uint8_t *base = memory_bank_ptr[entry];
		if (base != nullptr) [[likely]]
		{
			bus_t value;
			std::memcpy(&value, base + offset, BusBytes);
			return value;
		}
		h = &sp.readhandlers[STATIC_UNMAP];
		offset = (address - h->start) & h->mask;
	}
	return reinterpret_cast<typename bus::read>(h->handler)(offset / BusBytes, mem_mask);
}

template<int Space, int BusBytes, bool BusBig>
MEMORY_INLINE void memory_write_masked_access(offs_t address, typename memory_bus_traits<BusBytes>::type data, typename memory_bus_traits<BusBytes>::type mem_mask)
{
	typedef memory_bus_traits<BusBytes> bus;
	typedef typename bus::type bus_t;
	const cached_address_space &sp = active_address_space[Space];

	address &= sp.bytemask & ~offs_t(BusBytes - 1);
	uint32_t entry = memory_lookup(sp.writelookup, address);
	const handler_entry *h = &sp.writehandlers[entry];
	offs_t offset = (address - h->start) & h->mask;
	if (entry <= STATIC_BANKMAX)
	{
		uint8_t *base = memory_bank_ptr[entry];
		if (base != nullptr) [[likely]]
		{
			bus_t old;
			std::memcpy(&old, base + offset, BusBytes);
			old = (old & mem_mask) | (data & ~mem_mask);
			std::memcpy(base + offset, &old, BusBytes);
			return;
		}
		h = &sp.writehandlers[STATIC_UNMAP];
		offset = (address - h->start) & h->mask;
	}
	reinterpret_cast<typename bus::write>(h->handler)(offset / BusBytes, data, mem_mask);
}

// The named accessors: <space>_<read|write>[_masked]_<size>_<bus><order>.
#define MEMORY_ACCESSORS_8(_sp, _SP) \
	MEMORY_INLINE uint8_t _sp##_read_byte_8(offs_t a) { return memory_read_access<_SP, 1, false, uint8_t>(a); } \
	MEMORY_INLINE void _sp##_write_byte_8(offs_t a, uint8_t d) { memory_write_access<_SP, 1, false, uint8_t>(a, d); }

#define MEMORY_ACCESSORS_16(_sp, _SP, _ord, _big) \
	MEMORY_INLINE uint8_t _sp##_read_byte_16##_ord(offs_t a) { return memory_read_access<_SP, 2, _big, uint8_t>(a); } \
	MEMORY_INLINE uint16_t _sp##_read_word_16##_ord(offs_t a) { return memory_read_access<_SP, 2, _big, uint16_t>(a); } \
	MEMORY_INLINE void _sp##_write_byte_16##_ord(offs_t a, uint8_t d) { memory_write_access<_SP, 2, _big, uint8_t>(a, d); } \
	MEMORY_INLINE void _sp##_write_word_16##_ord(offs_t a, uint16_t d) { memory_write_access<_SP, 2, _big, uint16_t>(a, d); }

#define MEMORY_ACCESSORS_32(_sp, _SP, _ord, _big) \
	MEMORY_INLINE uint8_t _sp##_read_byte_32##_ord(offs_t a) { return memory_read_access<_SP, 4, _big, uint8_t>(a); } \
	MEMORY_INLINE uint16_t _sp##_read_word_32##_ord(offs_t a) { return memory_read_access<_SP, 4, _big, uint16_t>(a); } \
	MEMORY_INLINE uint32_t _sp##_read_dword_32##_ord(offs_t a) { return memory_read_access<_SP, 4, _big, uint32_t>(a); } \
	MEMORY_INLINE uint32_t _sp##_read_masked_dword_32##_ord(offs_t a, uint32_t m) { return memory_read_masked_access<_SP, 4, _big>(a, m); } \
	MEMORY_INLINE void _sp##_write_byte_32##_ord(offs_t a, uint8_t d) { memory_write_access<_SP, 4, _big, uint8_t>(a, d); } \
	MEMORY_INLINE void _sp##_write_word_32##_ord(offs_t a, uint16_t d) { memory_write_access<_SP, 4, _big, uint16_t>(a, d); } \
	MEMORY_INLINE void _sp##_write_dword_32##_ord(offs_t a, uint32_t d) { memory_write_access<_SP, 4, _big, uint32_t>(a, d); } \
	MEMORY_INLINE void _sp##_write_masked_dword_32##_ord(offs_t a, uint32_t d, uint32_t m) { memory_write_masked_access<_SP, 4, _big>(a, d, m); }

#define MEMORY_ACCESSORS_64(_sp, _SP, _ord, _big) \
	MEMORY_INLINE uint8_t _sp##_read_byte_64##_ord(offs_t a) { return memory_read_access<_SP, 8, _big, uint8_t>(a); } \
	MEMORY_INLINE uint16_t _sp##_read_word_64##_ord(offs_t a) { return memory_read_access<_SP, 8, _big, uint16_t>(a); } \
	MEMORY_INLINE uint32_t _sp##_read_dword_64##_ord(offs_t a) { return memory_read_access<_SP, 8, _big, uint32_t>(a); } \
	MEMORY_INLINE uint64_t _sp##_read_qword_64##_ord(offs_t a) { return memory_read_access<_SP, 8, _big, uint64_t>(a); } \
	MEMORY_INLINE uint64_t _sp##_read_masked_qword_64##_ord(offs_t a, uint64_t m) { return memory_read_masked_access<_SP, 8, _big>(a, m); } \
	MEMORY_INLINE void _sp##_write_byte_64##_ord(offs_t a, uint8_t d) { memory_write_access<_SP, 8, _big, uint8_t>(a, d); } \
	MEMORY_INLINE void _sp##_write_word_64##_ord(offs_t a, uint16_t d) { memory_write_access<_SP, 8, _big, uint16_t>(a, d); } \
	MEMORY_INLINE void _sp##_write_dword_64##_ord(offs_t a, uint32_t d) { memory_write_access<_SP, 8, _big, uint32_t>(a, d); } \
	MEMORY_INLINE void _sp##_write_qword_64##_ord(offs_t a, uint64_t d) { memory_write_access<_SP, 8, _big, uint64_t>(a, d); } \
	MEMORY_INLINE void _sp##_write_masked_qword_64##_ord(offs_t a, uint64_t d, uint64_t m) { memory_write_masked_access<_SP, 8, _big>(a, d, m); }

#define MEMORY_ACCESSOR_FAMILY(_sp, _SP) \
	MEMORY_ACCESSORS_8(_sp, _SP) \
	MEMORY_ACCESSORS_16(_sp, _SP, be, true) \
	MEMORY_ACCESSORS_16(_sp, _SP, le, false) \
	MEMORY_ACCESSORS_32(_sp, _SP, be, true) \
	MEMORY_ACCESSORS_32(_sp, _SP, le, false) \
	MEMORY_ACCESSORS_64(_sp, _SP, be, true) \
	MEMORY_ACCESSORS_64(_sp, _SP, le, false)

MEMORY_ACCESSOR_FAMILY(program, ADDRESS_SPACE_PROGRAM)
MEMORY_ACCESSOR_FAMILY(data, ADDRESS_SPACE_DATA)
MEMORY_ACCESSOR_FAMILY(io, ADDRESS_SPACE_IO)
