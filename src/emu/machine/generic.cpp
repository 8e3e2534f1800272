// Generic driver handlers shared by many drivers.
#include "machine/generic.h"

#include <cstring>

#include "config.h"
#include "cpuexec.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "dstring.h"
#include "fileio.h"
#include "inptport.h"
#include "kivo.h"
#include "output.h"
#include "state.h"
#include "timer.h"
#include "xmlfile.h"

static const char SOURCE_FILE[] = "src/emu/machine/generic";

uint32_t dispensed_tickets;
uint32_t coin_count[COIN_COUNTERS];
uint32_t coinlockedout[COIN_COUNTERS];
uint32_t servicecoinlockedout[COIN_COUNTERS];

uint8_t *generic_nvram;
uint16_t *generic_nvram16;
uint32_t *generic_nvram32;
size_t generic_nvram_size;

// Closes a file at the end of its scope, also when a fatal error from a driver's
// handler unwinds through it.
struct file_closer
{
	fileio_file *file;
	~file_closer()
	{
		if (file != nullptr)
			fileio_close(file);
	}
};

static uint32_t lastcoin[COIN_COUNTERS];
static uint8_t interrupt_enable[MAX_CPU];
static int32_t memcard_inserted;

static void counters_load(int config_type, xml_node *parentnode);
static void counters_save(int config_type, xml_node *parentnode);
static void interrupt_reset(running_machine *machine);

/***************************************************************************
    INITIALISATION
***************************************************************************/

void generic_machine_init(running_machine *machine)
{
	memset(lastcoin, 0, sizeof(lastcoin));
	memset(coinlockedout, 0, sizeof(coinlockedout));
	memset(servicecoinlockedout, 0, sizeof(servicecoinlockedout));
	memcard_inserted = -1;
	generic_nvram = nullptr;
	generic_nvram16 = nullptr;
	generic_nvram32 = nullptr;
	generic_nvram_size = 0;

	add_reset_callback(machine, interrupt_reset);

	state_save_register_item_array("cpu", 0, interrupt_enable);
	config_register("counters", counters_load, counters_save);

	if (machine->config->memcard_handler != nullptr)
	{
		state_save_register_item("globals", 0, memcard_inserted);
		// an inserted card is written back when the run ends
		add_exit_callback(machine, memcard_eject);
	}
}

/***************************************************************************
    COINS, TICKETS AND LEDS
***************************************************************************/

// The counters are cleared before any file is read, then restored from the game's file.
static void counters_load(int config_type, xml_node *parentnode)
{
	if (config_type == CFG_INIT)
	{
		memset(coin_count, 0, sizeof(coin_count));
		dispensed_tickets = 0;
	}
	if (config_type != CFG_GAME || parentnode == nullptr)
		return;

	for (xml_node *coinnode = xml_get_sibling(parentnode->child, "coins"); coinnode != nullptr;
	     coinnode = xml_get_sibling(coinnode->next, "coins"))
	{
		int index = xml_get_attribute_int(coinnode, "index", -1);
		if (index >= 0 && index < COIN_COUNTERS)
			coin_count[index] = uint32_t(xml_get_attribute_int(coinnode, "number", 0));
	}

	xml_node *ticketnode = xml_get_sibling(parentnode->child, "tickets");
	if (ticketnode != nullptr)
		dispensed_tickets = uint32_t(xml_get_attribute_int(ticketnode, "number", 0));
}

static void counters_save(int config_type, xml_node *parentnode)
{
	if (config_type != CFG_GAME || parentnode == nullptr)
		return;

	for (int i = 0; i < COIN_COUNTERS; i++)
		if (coin_count[i] != 0)
		{
			xml_node *coinnode = xml_add_child(parentnode, "coins", nullptr);
			if (coinnode != nullptr)
			{
				xml_set_attribute_int(coinnode, "index", i);
				xml_set_attribute_int(coinnode, "number", int(coin_count[i]));
			}
		}

	if (dispensed_tickets != 0)
	{
		xml_node *ticketnode = xml_add_child(parentnode, "tickets", nullptr);
		if (ticketnode != nullptr)
			xml_set_attribute_int(ticketnode, "number", int(dispensed_tickets));
	}
}

// A coin counts when its input goes from 0 to nonzero.
void coin_counter_w(int num, int on)
{
	if (unsigned(num) >= unsigned(COIN_COUNTERS))
		return;
	if (on && lastcoin[num] == 0)
		coin_count[num]++;
	lastcoin[num] = uint32_t(on);
}

void coin_lockout_w(int num, int on)
{
	if (unsigned(num) >= unsigned(COIN_COUNTERS))
		return;
	coinlockedout[num] = uint32_t(on);
}

void coin_lockout_global_w(int on)
{
	for (int i = 0; i < COIN_COUNTERS; i++)
		coin_lockout_w(i, on);
}

void service_coin_lockout_w(int num, int on)
{
	if (unsigned(num) >= unsigned(COIN_COUNTERS))
		return;
	servicecoinlockedout[num] = uint32_t(on);
}

void set_led_status(int num, int on)
{
	output_set_indexed_value("led", num, on ? 1 : 0);
}

/***************************************************************************
    INTERRUPT ENABLES AND GENERATORS
***************************************************************************/

static void interrupt_reset(running_machine *machine)
{
	(void)machine;
	int cpucount = cpu_gettotalcpu();
	for (int cpunum = 0; cpunum < cpucount && cpunum < MAX_CPU; cpunum++)
		interrupt_enable[cpunum] = 1;
}

static void clear_all_lines(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)ptr;
	int cpunum = param;
	int inputcount = int(cpunum_get_info_int(cpunum, CPUINFO_INT_INPUT_LINES));

	cpu_set_input_line(cpunum, LINE_NMI, LINE_CLEAR);
	for (int line = 0; line < inputcount; line++)
		cpu_set_input_line(cpunum, line, LINE_CLEAR);
}

void cpu_interrupt_enable(int cpunum, int enabled)
{
	if (cpunum < 0 || cpunum >= cpu_gettotalcpu())
		fatalerror("Fatal error: %s (%s:%d)", "cpu_interrupt_enable() called for invalid cpu num!", SOURCE_FILE, __LINE__);

	interrupt_enable[cpunum] = uint8_t(enabled);

	// disabling also drops every line at the current time
	if (!enabled)
		timer_set_oneshot(ATTOTIME_ZERO, nullptr, cpunum, clear_all_lines, SOURCE_FILE, __LINE__, "clear_all_lines");
}

WRITE8_HANDLER(interrupt_enable_w)
{
	(void)offset;
	int activecpu = cpu_getactivecpu();
	if (activecpu < 0)
		fatalerror("Fatal error: %s (%s:%d)", "interrupt_enable_w() called with no active cpu!", SOURCE_FILE, __LINE__);
	cpu_interrupt_enable(activecpu, data);
}

READ8_HANDLER(interrupt_enable_r)
{
	(void)offset;
	int activecpu = cpu_getactivecpu();
	if (activecpu < 0)
		fatalerror("Fatal error: %s (%s:%d)", "interrupt_enable_r() called with no active cpu!", SOURCE_FILE, __LINE__);
	return interrupt_enable[activecpu];
}

static void generate_interrupt(int line, int state)
{
	int cpunum = cpu_getactivecpu();
	if (interrupt_enable[cpunum])
		cpu_set_input_line(cpunum, line, state);
}

void nmi_line_pulse() { generate_interrupt(LINE_NMI, LINE_PULSE); }
void nmi_line_assert() { generate_interrupt(LINE_NMI, LINE_ASSERT); }

#define GENERIC_IRQ_GENERATORS(n) \
	void irq##n##_line_hold() { generate_interrupt(n, LINE_HOLD); } \
	void irq##n##_line_pulse() { generate_interrupt(n, LINE_PULSE); } \
	void irq##n##_line_assert() { generate_interrupt(n, LINE_ASSERT); }
GENERIC_IRQ_GENERATORS(0)
GENERIC_IRQ_GENERATORS(1)
GENERIC_IRQ_GENERATORS(2)
GENERIC_IRQ_GENERATORS(3)
GENERIC_IRQ_GENERATORS(4)
GENERIC_IRQ_GENERATORS(5)
GENERIC_IRQ_GENERATORS(6)
GENERIC_IRQ_GENERATORS(7)
#undef GENERIC_IRQ_GENERATORS

/***************************************************************************
    WATCHDOG AND INPUT PORTS
***************************************************************************/

WRITE8_HANDLER(watchdog_reset_w) { (void)offset; (void)data; watchdog_reset(); }
READ8_HANDLER(watchdog_reset_r) { (void)offset; watchdog_reset(); return 0xff; }
WRITE16_HANDLER(watchdog_reset16_w) { (void)offset; (void)data; (void)mem_mask; watchdog_reset(); }
READ16_HANDLER(watchdog_reset16_r) { (void)offset; (void)mem_mask; watchdog_reset(); return 0xffff; }
WRITE32_HANDLER(watchdog_reset32_w) { (void)offset; (void)data; (void)mem_mask; watchdog_reset(); }
READ32_HANDLER(watchdog_reset32_r) { (void)offset; (void)mem_mask; watchdog_reset(); return 0xffffffff; }

#define GENERIC_INPUT_PORT(n) \
	READ8_HANDLER(input_port_##n##_r) { (void)offset; return uint8_t(input_port_read_by_index(n)); } \
	READ16_HANDLER(input_port_##n##_word_r) { (void)offset; (void)mem_mask; return uint16_t(input_port_read_by_index(n)); } \
	READ32_HANDLER(input_port_##n##_dword_r) { (void)offset; (void)mem_mask; return input_port_read_by_index(n); }
GENERIC_INPUT_PORT(0) GENERIC_INPUT_PORT(1) GENERIC_INPUT_PORT(2) GENERIC_INPUT_PORT(3)
GENERIC_INPUT_PORT(4) GENERIC_INPUT_PORT(5) GENERIC_INPUT_PORT(6) GENERIC_INPUT_PORT(7)
GENERIC_INPUT_PORT(8) GENERIC_INPUT_PORT(9) GENERIC_INPUT_PORT(10) GENERIC_INPUT_PORT(11)
GENERIC_INPUT_PORT(12) GENERIC_INPUT_PORT(13) GENERIC_INPUT_PORT(14) GENERIC_INPUT_PORT(15)
GENERIC_INPUT_PORT(16) GENERIC_INPUT_PORT(17) GENERIC_INPUT_PORT(18) GENERIC_INPUT_PORT(19)
GENERIC_INPUT_PORT(20) GENERIC_INPUT_PORT(21) GENERIC_INPUT_PORT(22) GENERIC_INPUT_PORT(23)
GENERIC_INPUT_PORT(24) GENERIC_INPUT_PORT(25) GENERIC_INPUT_PORT(26) GENERIC_INPUT_PORT(27)
GENERIC_INPUT_PORT(28) GENERIC_INPUT_PORT(29) GENERIC_INPUT_PORT(30) GENERIC_INPUT_PORT(31)
#undef GENERIC_INPUT_PORT

/***************************************************************************
    NVRAM
***************************************************************************/

fileio_file *nvram_fopen(running_machine *machine, uint32_t openflags)
{
	dstring *fname = dstring_alloc();
	dstring_printf(fname, "%s.nv", machine->short_name);
	fileio_file *file;
	file_error filerr = fileio_open("nvram_directory", dstring_cstr(fname), openflags, &file);
	dstring_free(fname);
	return (filerr == FILERR_NONE) ? file : nullptr;
}

void nvram_load(running_machine *machine)
{
	if (machine->config->nvram_handler == nullptr)
		return;
	file_closer nvram = { nvram_fopen(machine, OPEN_FLAG_READ) };
	machine->config->nvram_handler(machine, nvram.file, 0);
}

void nvram_save(running_machine *machine)
{
	if (machine->config->nvram_handler == nullptr)
		return;
	file_closer nvram = { nvram_fopen(machine, OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS) };
	if (nvram.file != nullptr)
		machine->config->nvram_handler(machine, nvram.file, 1);
}

static uint8_t *nvram_select()
{
	if (generic_nvram != nullptr)
		return generic_nvram;
	if (generic_nvram16 != nullptr)
		return reinterpret_cast<uint8_t *>(generic_nvram16);
	if (generic_nvram32 != nullptr)
		return reinterpret_cast<uint8_t *>(generic_nvram32);
	fatalerror("generic nvram handler called without nvram in the memory map");
}

// fill < 0: random bytes. The part of the block that a short file does not cover gets
// the same initial contents as a block without a file.
static void nvram_handler_generic(running_machine *machine, fileio_file *file, int read_or_write, int fill)
{
	uint8_t *nvram = nvram_select();
	size_t start = 0;

	if (read_or_write)
	{
		fileio_write(file, nvram, uint32_t(generic_nvram_size));
		return;
	}
	if (file != nullptr)
		start = fileio_read(file, nvram, uint32_t(generic_nvram_size));

	for (size_t i = start; i < generic_nvram_size; i++)
		nvram[i] = (fill < 0) ? uint8_t(machine_random(machine)) : uint8_t(fill);
}

void nvram_handler_generic_0fill(running_machine *machine, fileio_file *file, int read_or_write)
{
	nvram_handler_generic(machine, file, read_or_write, 0x00);
}

void nvram_handler_generic_1fill(running_machine *machine, fileio_file *file, int read_or_write)
{
	nvram_handler_generic(machine, file, read_or_write, 0xff);
}

void nvram_handler_generic_randfill(running_machine *machine, fileio_file *file, int read_or_write)
{
	nvram_handler_generic(machine, file, read_or_write, -1);
}

/***************************************************************************
    MEMORY CARDS
***************************************************************************/

static dstring *memcard_name(int index)
{
	dstring *name = dstring_alloc();
	dstring_printf(name, "%s/memcard.%03d", current_machine->short_name, index);
	return name;
}

static fileio_file *memcard_open(int index, uint32_t openflags)
{
	dstring *name = memcard_name(index);
	fileio_file *file;
	file_error filerr = fileio_open("memcard_directory", dstring_cstr(name), openflags, &file);
	dstring_free(name);
	return (filerr == FILERR_NONE) ? file : nullptr;
}

int memcard_create(int index, int overwrite)
{
	running_machine *machine = current_machine;

	// an existing card stays unless it may be overwritten
	if (!overwrite)
	{
		fileio_file *existing = memcard_open(index, OPEN_FLAG_READ);
		if (existing != nullptr)
		{
			fileio_close(existing);
			return 1;
		}
	}

	file_closer card = { memcard_open(index, OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS) };
	if (card.file == nullptr)
		return 1;
	if (machine->config->memcard_handler != nullptr)
		machine->config->memcard_handler(machine, card.file, MEMCARD_CREATE);
	return 0;
}

int memcard_insert(int index)
{
	running_machine *machine = current_machine;

	if (memcard_inserted >= 0)
		memcard_eject(machine);

	{
		file_closer card = { memcard_open(index, OPEN_FLAG_READ) };
		if (card.file == nullptr)
			return 1;
		if (machine->config->memcard_handler != nullptr)
			machine->config->memcard_handler(machine, card.file, MEMCARD_INSERT);
	}
	memcard_inserted = index;
	return 0;
}

void memcard_eject(running_machine *machine)
{
	if (memcard_inserted < 0)
		return;

	{
		file_closer card = { memcard_open(memcard_inserted, OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS) };
		if (card.file == nullptr)
			return;
		if (machine->config->memcard_handler != nullptr)
			machine->config->memcard_handler(machine, card.file, MEMCARD_EJECT);
	}
	memcard_inserted = -1;
}

int memcard_present()
{
	return memcard_inserted;
}
