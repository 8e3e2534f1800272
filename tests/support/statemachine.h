// A test machine with something of every kind that saves state: a test CPU running
// from ROM and from a switched bank, a periodic timer, a screen with a palette, an
// old-style colour table and a colour-table object, a tilemap with scroll rows, and a
// sound stream. It saves its state into bytes and loads bytes back the way the run
// function does, and exercises everything a load restores (a slice of emulation, the
// stream, tilemap drawing) so that a bad value shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "emupal.h"
#include "streams.h"
#include "tempdir.h"
#include "testmachine.h"
#include "tilemap.h"

class state_machine : public test_machine
{
public:
	state_machine();
	~state_machine() override;

	void start() override;
	void stop() override;

	// The state as a file holds it; empty when the save was refused.
	std::vector<uint8_t> save();
	// True when the bytes were loaded, false when refused (the machine unchanged).
	bool load(const std::vector<uint8_t> &bytes);
	// Loads the file the last save wrote.
	bool load_saved();
	// Runs the machine on by 0.6 ms, more than a frame (64 timeslices at most), updates
	// the stream and draws the tilemap.
	void exercise();

	tilemap *tmap = nullptr;
	stream *channel = nullptr;
	colortable_t *ctable = nullptr;
	timer *tick = nullptr;

	static constexpr int SCREEN_W = 48;
	static constexpr int SCREEN_H = 40;
	static constexpr uint32_t BANK_SIZE = 0x100;
	static constexpr int BANK_ENTRIES = 3;   // of the bank's entries, these are configured

private:
	temp_dir m_dir{ "statemachine" };
	std::string m_path;
	std::string m_saved_path;
	bool load_file(const std::string &path);
	bitmap *m_dest = nullptr;
	int64_t m_samples = 0;
};

// Where a registered item lies in a state file; found false when no key matches.
struct state_item_place
{
	bool found;
	uint32_t offset;
	uint8_t size;
	uint32_t count;
};
state_item_place state_item_find(const std::string &key);

struct state_mutation_counts
{
	int loaded = 0;
	int refused = 0;
};

// Loads altered copies of a good state (the machine's last save) into the machine,
// exercising it after each copy that loads and loading the good state again. Each byte
// of the items up to `whole` bytes long (and 64 bytes of each longer item) gets `kinds`
// of the alterations: a flipped bit, 0x00, 0xff (all three when kinds is 3, else drawn
// from a seeded sequence). Then `random` copies with a few bytes altered at once.
state_mutation_counts state_mutate(state_machine &m, const std::vector<uint8_t> &good, int kinds, uint32_t whole, int random, uint32_t seed);
