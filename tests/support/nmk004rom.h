// A synthetic NMK004 sound ROM ("cpu2", 64 KB): the pointer table at 0xEFE0 filled in,
// a command table, sample tables, note lengths (entry n = n + 1 ticks), FM note words and
// PSG periods with recognisable values, and areas for start lists and sequences handed
// out from 0x1000 up.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct nmk004_sound_rom
{
	std::vector<uint8_t> rom = std::vector<uint8_t>(0x10000, 0);
	uint16_t next = 0x1000;

	void word(uint32_t at, uint16_t v)
	{
		rom[at & 0xffff] = uint8_t(v);
		rom[(at + 1) & 0xffff] = uint8_t(v >> 8);
	}
	uint16_t place(const std::vector<uint8_t> &bytes)
	{
		const uint16_t at = next;
		for (size_t i = 0; i < bytes.size(); i++)
			rom[at + i] = bytes[i];
		next = uint16_t(next + bytes.size() + 0x10);
		return at;
	}
	uint16_t place_words(const std::vector<uint16_t> &words)
	{
		std::vector<uint8_t> bytes;
		for (uint16_t w : words)
		{
			bytes.push_back(uint8_t(w));
			bytes.push_back(uint8_t(w >> 8));
		}
		return place(bytes);
	}

	uint16_t commands, samples_low, samples_high;

	nmk004_sound_rom()
	{
		commands = place(std::vector<uint8_t>(512, 0));
		samples_low = place(std::vector<uint8_t>(256, 0));
		samples_high = place(std::vector<uint8_t>(256, 0));
		word(0xeff0, commands);
		word(0xefe0, samples_low);
		word(0xefe2, samples_high);
		// note lengths: entry n = n + 1 ticks
		std::vector<uint16_t> lengths;
		for (int n = 0; n < 128; n++)
			lengths.push_back(uint16_t(n + 1));
		word(0xefe8, place_words(lengths));
		// FM note frequencies and PSG periods: recognisable values per note
		std::vector<uint16_t> notes, periods;
		for (int n = 0; n < 16; n++)
		{
			notes.push_back(uint16_t(0x200 + n * 0x11));
			periods.push_back(uint16_t(0xd00 - n * 0x80));
		}
		word(0xefe6, place_words(notes));
		word(0xeff2, place_words(periods));
	}
	void command(int n, uint16_t entry) { word(commands + 2u * n, entry); }
	// A start list of {channel, sequence} pairs.
	uint16_t start_list(const std::vector<std::pair<int, uint16_t>> &channels)
	{
		std::vector<uint8_t> bytes;
		for (auto [channel, seq] : channels)
		{
			bytes.push_back(uint8_t(channel));
			bytes.push_back(uint8_t(seq));
			bytes.push_back(uint8_t(seq >> 8));
		}
		bytes.push_back(0xff);
		return place(bytes);
	}
	void sample(int code, uint8_t select, uint8_t options)
	{
		const uint16_t table = (code & 0x80) ? samples_high : samples_low;
		rom[table + 2 * (code & 0x7f)] = select;
		rom[table + 2 * (code & 0x7f) + 1] = options;
	}
};
