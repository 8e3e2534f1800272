#include "statemachine.h"

#include <cstring>

#include <gtest/gtest.h>

#include "config.h"
#include "cpuexec.h"
#include "cpuintrf.h"
#include "drawgfx.h"
#include "fileio.h"
#include "memory.h"
#include "render.h"
#include "state.h"
#include "testcpu.h"
#include "timer.h"
#include "video.h"

namespace {

// The CPU runs from ROM into the bank and back: a bad bank pointer shows at once.
ADDRESS_MAP_START( statemachine_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x00ff) AM_READ(MRA8_ROM)
	AM_RANGE(0x0100, 0x01ff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x1000, 0x10ff) AM_READ(MRA8_BANK1)
ADDRESS_MAP_END

const testcpu_config from_memory = { nullptr, 0, nullptr };

// Tiles of 8 x 8 pens 0-15, each with its own palette base.
uint8_t tile_pens[64];

void get_tile(running_machine *, tile_info *info, uint32_t memory_index, void *)
{
	info->pen_data = tile_pens;
	info->palette_base = (memory_index * 8) % 80;
	info->flags = uint8_t(memory_index & 3);
	info->category = 0;
	info->group = uint8_t(memory_index & 1);
	info->mask_data = nullptr;
}

void render(void *param, stream_sample_t **, stream_sample_t **outputs, int samples)
{
	int64_t *produced = static_cast<int64_t *>(param);
	for (int i = 0; i < samples; i++)
		outputs[0][i] = stream_sample_t((*produced + i) % 200 - 100);
	*produced += samples;
}

void tick_callback(running_machine *, void *, int32_t) {}

fileio_file *open_file(const std::string &path, uint32_t flags)
{
	fileio_file *file = nullptr;
	if (fileio_open(nullptr, path.c_str(), flags, &file) != FILERR_NONE)
		return nullptr;
	return file;
}

// The run function's transfer: the global tag, then each CPU's with the CPU active.
void transfer(bool saving)
{
	state_save_tag_push(0);
	if (saving)
		state_save_write_tag();
	else
		state_save_read_tag();
	state_save_tag_pop();
	for (int cpunum = 0; cpunum < cpu_gettotalcpu(); cpunum++)
	{
		cpuintrf_push_context(cpunum);
		activecpu_reset_banking();
		state_save_tag_push(cpunum + 1);
		if (saving)
			state_save_write_tag();
		else
			state_save_read_tag();
		state_save_tag_pop();
		if (!saving)
			activecpu_reset_banking();
		cpuintrf_pop_context();
	}
}

} // namespace

state_machine::state_machine()
{
	m_path = m_dir.file("state.sta");
	m_saved_path = m_dir.file("saved.sta");
	for (int i = 0; i < 64; i++)
		tile_pens[i] = uint8_t((i * 7 + i / 8) & 15);

	cpu_config *cpu = add_cpu(TESTCPU, 1000000, &from_memory);
	cpu->address_map[0] = construct_map_statemachine_map;
	cpu->vblank_interrupts_per_frame = 2;   // two ticks a frame, an interrupt countdown of one
	uint8_t *rom = add_region(REGION_CPU1, 0x100);
	const uint8_t program[] = { TOP_INC, TOP_JMP, 0x00, 0x10 };
	memcpy(rom, program, sizeof(program));
	uint8_t *banked = add_region(REGION_USER1, BANK_SIZE * BANK_ENTRIES);
	for (int entry = 0; entry < BANK_ENTRIES; entry++)
	{
		const uint8_t back[] = { TOP_INC, TOP_BURN, uint8_t(entry + 2), TOP_JMP, 0x00, 0x00 };
		memcpy(banked + entry * BANK_SIZE, back, sizeof(back));
	}

	screen_config *screen = &config.screen[0];
	screen->tag = "main";
	screen->defstate.width = SCREEN_W;
	screen->defstate.height = SCREEN_H;
	screen->defstate.visarea = { 0, SCREEN_W - 1, 0, SCREEN_H - 1 };
	screen->defstate.refresh = ATTOS_PER_SECOND / 2000;   // frames short enough for every exercise to see one
	screen->defstate.format = BITMAP_FORMAT_RGB32;
	screen->defstate.vblank = 0;
	machine.screens[0] = screen->defstate;
	config.total_colors = 64;
	config.colortable_length = 96;
}

state_machine::~state_machine()
{
	stop();
}

void state_machine::start()
{
	// the run function's order: the core, the memory system and the scheduler, then the
	// video and sound starts
	start_core();
	config_start(&machine);
	drawgfx_start(&machine);
	palette_start(&machine);
	render_startup(&machine);
	start_cpus();
	memory_configure_bank(1, 0, BANK_ENTRIES, memory_region_base(REGION_USER1), BANK_SIZE);
	memory_set_bank(1, 1);
	video_init(&machine);
	streams_init(&machine, ATTOS_PER_SECOND / 50);
	channel = stream_create(0, 1, 8000, &m_samples, render);
	ctable = colortable_alloc(&machine, 16);
	tmap = tilemap_create(get_tile, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 6, 5);
	tilemap_set_scroll_rows(tmap, 5);
	for (uint32_t row = 0; row < 5; row++)
		tilemap_set_scrollx(tmap, row, int32_t(row * 3));
	tilemap_set_scrolly(tmap, 0, 7);
	tilemap_set_palette_offset(tmap, 4);
	tick = timer_alloc(tick_callback, nullptr, __FILE__, __LINE__, "tick");
	first_reset();

	timer_adjust(tick, test_time(0, 3 * TEST_ATTOS_PER_MS), 5, test_time(0, 3 * TEST_ATTOS_PER_MS));
	for (uint32_t entry = 0; entry < 16; entry++)
		colortable_palette_set_color(ctable, entry, MAKE_RGB(uint8_t(entry * 16), 0x40, uint8_t(255 - entry * 16)));
	m_dest = bitmap_alloc(SCREEN_W, SCREEN_H, BITMAP_FORMAT_RGB32);
}

void state_machine::stop()
{
	if (m_dest != nullptr)
		bitmap_free(m_dest);
	m_dest = nullptr;
	test_machine::stop();
}

std::vector<uint8_t> state_machine::save()
{
	std::vector<uint8_t> bytes;
	fileio_file *file = open_file(m_saved_path, OPEN_FLAG_WRITE | OPEN_FLAG_CREATE);
	if (file == nullptr)
		return bytes;
	if (state_save_begin_save(file) != 0)
	{
		fileio_close(file);
		return bytes;
	}
	transfer(true);
	state_save_end_save();
	fileio_close(file);
	read_file(m_saved_path, bytes);
	return bytes;
}

bool state_machine::load(const std::vector<uint8_t> &bytes)
{
	return write_file(m_path, bytes) && load_file(m_path);
}

bool state_machine::load_saved()
{
	return load_file(m_saved_path);
}

bool state_machine::load_file(const std::string &path)
{
	fileio_file *file = open_file(path, OPEN_FLAG_READ);
	if (file == nullptr)
		return false;
	if (state_save_begin_load(file) != 0)
	{
		fileio_close(file);
		return false;
	}
	transfer(false);
	state_save_end_load();
	fileio_close(file);
	return true;
}

void state_machine::exercise()
{
	// more than a frame, in few enough slices that a loaded timer firing every attosecond
	// still ends
	attotime until = attotime_add(timer_get_time(), test_time(0, 600 * TEST_ATTOS_PER_US));
	timer_set_oneshot(attotime_sub(until, timer_get_time()), nullptr, 0, tick_callback, __FILE__, __LINE__, "exercise");
	for (int slice = 0; slice < 64 && attotime_compare(timer_get_time(), until) < 0; slice++)
		cpu_run_timeslice();
	stream_update(channel);
	bitmap_fill(priority_map, nullptr, 0);
	tilemap_draw(m_dest, nullptr, tmap, 0, 1);
	tilemap_draw_roz(m_dest, nullptr, tmap, 0x18000, 0x4000, 0x11000, 0x800, -0x900, 0xf000, 1, 0, 2, 0xff);
}

state_item_place state_item_find(const std::string &key)
{
	state_item_place place = { false, STATE_HEADER_SIZE, 0, 0 };
	const char *name;
	uint8_t size;
	uint32_t count;
	for (int index = 0; state_save_item_at(index, &name, nullptr, &size, &count); index++)
	{
		if (key == name)
		{
			place.found = true;
			place.size = size;
			place.count = count;
			return place;
		}
		place.offset += uint32_t(size) * count;
	}
	return place;
}

namespace {

// A small generator of its own, so the sequence is the same everywhere.
struct mutation_random
{
	uint32_t state;
	explicit mutation_random(uint32_t seed) : state(seed * 2654435761u + 1) {}
	uint32_t next()
	{
		state ^= state << 13;
		state ^= state >> 17;
		state ^= state << 5;
		return state;
	}
};

void alter(std::vector<uint8_t> &bytes, size_t offset, uint32_t kind, mutation_random &rnd)
{
	switch (kind % 3)
	{
		case 0: bytes[offset] ^= uint8_t(1u << (rnd.next() & 7)); break;
		case 1: bytes[offset] = 0x00; break;
		default: bytes[offset] = 0xff; break;
	}
}

void try_copy(state_machine &m, const std::vector<uint8_t> &copy, state_mutation_counts &counts)
{
	if (m.load(copy))
	{
		counts.loaded++;
		m.exercise();
		if (!m.load_saved())
			ADD_FAILURE() << "the good state no longer loads";
	}
	else
		counts.refused++;
}

} // namespace

state_mutation_counts state_mutate(state_machine &m, const std::vector<uint8_t> &good, int kinds, uint32_t whole, int random, uint32_t seed)
{
	state_mutation_counts counts;
	mutation_random rnd(seed);
	std::vector<uint8_t> copy = good;

	// every byte of the items up to `whole` bytes long, 64 bytes spread over each longer one
	std::vector<uint32_t> offsets;
	uint32_t start = STATE_HEADER_SIZE;
	uint8_t size;
	uint32_t count;
	for (int index = 0; state_save_item_at(index, nullptr, nullptr, &size, &count); index++)
	{
		uint32_t bytes = uint32_t(size) * count;
		uint32_t step = (bytes > whole) ? bytes / 64 + 1 : 1;
		for (uint32_t offset = start; offset < start + bytes; offset += step)
			offsets.push_back(offset);
		start += bytes;
	}

	for (uint32_t offset : offsets)
		for (int k = 0; k < kinds; k++)
		{
			uint32_t kind = (kinds >= 3) ? uint32_t(k) : rnd.next();
			alter(copy, offset, kind, rnd);
			if (copy[offset] != good[offset])
				try_copy(m, copy, counts);
			copy[offset] = good[offset];
		}
	for (int n = 0; n < random; n++)
	{
		int changes = 2 + int(rnd.next() % 4);
		for (int c = 0; c < changes; c++)
			alter(copy, STATE_HEADER_SIZE + rnd.next() % (good.size() - STATE_HEADER_SIZE), rnd.next(), rnd);
		try_copy(m, copy, counts);
		copy = good;
	}
	return counts;
}
