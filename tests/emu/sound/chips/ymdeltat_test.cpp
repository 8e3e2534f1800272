// Delta-T ADPCM unit on its own: decoding against a decoder written from the unit's
// tables, the end and repeat of a sample, recording and reading back the memory, the
// CPU-fed playback, the bounds of the sample memory, and loaded states.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sound/ymdeltat.h"

namespace {

// The decoder of the unit's tables.
struct ref_decoder
{
	int32_t acc = 0, prev = 0, step = 127;
	void nibble(int n)
	{
		static const int32_t acc_table[16] = { 1, 3, 5, 7, 9, 11, 13, 15, -1, -3, -5, -7, -9, -11, -13, -15 };
		static const int32_t step_table[8] = { 57, 57, 57, 57, 77, 102, 128, 153 };
		prev = acc;
		acc += acc_table[n] * step / 8;
		acc = acc > 32767 ? 32767 : acc < -32768 ? -32768 : acc;
		step = step * step_table[n & 7] / 64;
		step = step > 24576 ? 24576 : step < 127 ? 127 : step;
	}
};

struct flags
{
	int set[256] = {};
	int reset[256] = {};
	uint8_t status = 0;
	static void on_set(void *owner, uint8_t bits)
	{
		flags *f = static_cast<flags *>(owner);
		f->set[bits]++;
		f->status |= bits;
	}
	static void on_reset(void *owner, uint8_t bits)
	{
		flags *f = static_cast<flags *>(owner);
		f->reset[bits]++;
		f->status &= uint8_t(~bits);
	}
};

constexpr uint8_t EOS = 0x80, BRDY = 0x08;

class DeltaT : public ::testing::Test
{
protected:
	// A unit like the YM2610's (chip mode 1, 256-byte address units) over `size` bytes of
	// made-up data, or like the YM2608's with chip mode 0.
	void make(uint32_t size, int chip_mode = 1, uint8_t shift = 8, double freq_base = 0.5)
	{
		memory.resize(size);
		uint32_t seed = 12345;
		for (uint8_t &b : memory)
		{
			seed = seed * 1103515245u + 12345u;
			b = uint8_t(seed >> 16);
		}
		unit = {};
		unit.memory = size ? memory.data() : nullptr;
		unit.memory_size = size;
		unit.output_base = slots;
		unit.output_range = 1 << 23;
		unit.freq_base = freq_base;
		unit.address_shift = shift;
		unit.status_set = flags::on_set;
		unit.status_reset = flags::on_reset;
		unit.status_owner = &f;
		unit.eos_bit = EOS;
		unit.brdy_bit = BRDY;
		deltat_reset(&unit, 3, chip_mode);
	}

	void delta_n(int v)
	{
		deltat_write(&unit, 9, v & 0xff);
		deltat_write(&unit, 10, v >> 8);
	}

	// One output sample; returns what the unit added to its slot.
	int32_t sample()
	{
		slots[3] = 0;
		if (unit.portstate & 0x80)
			deltat_calc(&unit);
		return slots[3];
	}

	std::vector<uint8_t> memory;
	int32_t slots[4] = {};
	deltat_unit unit {};
	flags f;
};

// Steps below 0x10000 included: samples without a new nibble interpolate the same pair.
TEST_F(DeltaT, DecodesSampleForSampleAsTheTablesSay)
{
	for (int dn : { 0x7fff, 0x5555, 0x1234, 0xc000 * 2 / 3 })
	{
		make(4096);
		deltat_write(&unit, 0x0b, 0x80);
		delta_n(dn);
		deltat_write(&unit, 0x05, 0x0f);   // end byte 0xfff
		deltat_write(&unit, 0x00, 0xa0);
		ASSERT_EQ(unit.step, uint32_t(dn * 0.5));

		ref_decoder ref;
		uint32_t pos = 0, frac = 0;
		for (int i = 0; i < 3000; i++)
		{
			frac += unit.step;
			for (uint32_t k = frac >> 16; k != 0; k--, pos++)
				ref.nibble((pos & 1) ? (memory[pos >> 1] & 15) : (memory[pos >> 1] >> 4));
			frac &= 0xffff;
			int32_t expect = ((ref.prev * int32_t(0x10000 - frac) + ref.acc * int32_t(frac)) >> 16) * 0x80;
			ASSERT_EQ(sample(), expect) << "delta-N " << dn << " sample " << i;
		}
	}
}

// Start 0 and end 0 in 256-byte units: bytes 0-254 play, the high nibble of byte 255
// raises the end flag and is not played.
TEST_F(DeltaT, EndOfSampleAndRepeat)
{
	for (bool repeat : { false, true })
	{
		make(1024, 1, 8, 2.0);
		f = {};
		deltat_write(&unit, 0x0b, 0xff);
		delta_n(0x8000);   // one nibble a sample
		deltat_write(&unit, 0x02, 0x00);
		deltat_write(&unit, 0x04, 0x00);
		deltat_write(&unit, 0x00, repeat ? 0xb0 : 0xa0);
		ASSERT_EQ(unit.end, 255u);
		for (int i = 0; i < 510; i++)
			sample();
		EXPECT_EQ(unit.now_addr, 510u);
		EXPECT_EQ(f.set[EOS], 0);
		sample();
		if (repeat)
		{
			EXPECT_EQ(f.set[EOS], 0);
			EXPECT_EQ(unit.now_addr, 1u);
			EXPECT_EQ(unit.portstate, 0xb0);
			ref_decoder ref;
			ref.nibble(memory[0] >> 4);
			EXPECT_EQ(unit.acc, ref.acc);
		}
		else
		{
			EXPECT_EQ(f.set[EOS], 1);
			EXPECT_EQ(unit.portstate, 0);
			EXPECT_EQ(unit.busy, 0);
		}
	}
}

TEST_F(DeltaT, RecordedBytesReadBackAfterTwoDummyReads)
{
	make(256, 0, 5);   // memory type 0: start and end count 4-byte units
	deltat_write(&unit, 0x04, 0x00);
	deltat_write(&unit, 0x00, 0x60);
	ASSERT_EQ(unit.end, 3u);
	for (uint8_t v : { 0x11, 0x22, 0x33, 0x44 })
		deltat_write(&unit, 0x08, v);
	EXPECT_EQ(f.set[EOS], 1);          // the fourth byte meets the end
	EXPECT_NE(memory[3], 0x44);
	EXPECT_EQ(f.set[BRDY], 1 + 3);     // the reset's, then one per byte

	deltat_write(&unit, 0x00, 0x20);
	std::vector<int> got;
	for (int i = 0; i < 6; i++)
		got.push_back(deltat_read(&unit));
	EXPECT_EQ(got, (std::vector<int> { 0, 0, 0x11, 0x22, 0x33, 0 }));
	EXPECT_EQ(f.set[EOS], 2);
}

TEST_F(DeltaT, CpuFedPlaybackAsksForEachByte)
{
	make(0, 0, 5, 2.0);
	deltat_write(&unit, 0x0b, 0x10);
	delta_n(0x8000);
	deltat_write(&unit, 0x00, 0x80);
	deltat_write(&unit, 0x08, 0x7f);
	EXPECT_EQ(f.status & BRDY, 0);
	ref_decoder ref;
	sample();   // the high nibble of the empty first byte
	ref.nibble(0);
	sample();
	ref.nibble(0);
	EXPECT_EQ(f.status & BRDY, BRDY);
	sample();
	ref.nibble(7);
	sample();
	ref.nibble(15);
	EXPECT_EQ(unit.acc, ref.acc);
}

// Memory type 0 counts 4-byte units on the YM2608 (shift 5 - 3), types 1-3 32-byte ones.
TEST_F(DeltaT, MemoryTypeChangesRescaleTheAddresses)
{
	make(0x10000, 0, 5);
	deltat_write(&unit, 0x02, 0x10);
	deltat_write(&unit, 0x04, 0x10);
	EXPECT_EQ(unit.start, 0x40u);
	struct { int type; uint32_t start; uint32_t end; } steps[] = {
		{ 2, 0x200, 0x21f }, { 1, 0x200, 0x21f }, { 3, 0x200, 0x21f }, { 0, 0x40, 0x43 },
	};
	for (const auto &s : steps)
	{
		deltat_write(&unit, 0x01, 0xc0 | s.type);
		EXPECT_EQ(unit.start, s.start) << s.type;
		EXPECT_EQ(unit.end, s.end) << s.type;
		EXPECT_EQ(unit.pan, &slots[3]);
	}
}

TEST_F(DeltaT, VolumeRewriteRescalesTheLastOutput)
{
	make(1024, 1, 8, 2.0);
	delta_n(0x8000);
	deltat_write(&unit, 0x0b, 0);
	deltat_write(&unit, 0x00, 0xa0);
	sample();
	unit.adpcml = 1000;
	deltat_write(&unit, 0x0b, 0x40);
	EXPECT_EQ(unit.adpcml, 1000);   // from 0 nothing is rescaled
	deltat_write(&unit, 0x0b, 0x10);
	EXPECT_EQ(unit.adpcml, 250);
}

TEST_F(DeltaT, ControlOneChecksAndTheResetBit)
{
	make(1024);
	deltat_write(&unit, 0x05, 0x10);   // end beyond the memory: clamped
	deltat_write(&unit, 0x00, 0xa0);
	EXPECT_EQ(unit.end, 1023u);
	EXPECT_EQ(unit.portstate, 0xa0);

	f = {};
	deltat_write(&unit, 0x00, 0x81);   // reset with start: stopped, ready raised
	EXPECT_EQ(unit.portstate, 0);
	EXPECT_EQ(f.set[BRDY], 1);

	// no memory, or a start past it: the unit stops, the end flag tells the program
	for (bool mapped : { false, true })
	{
		make(mapped ? 1024 : 0);
		f = {};
		deltat_write(&unit, 0x03, 0x08);
		deltat_write(&unit, 0x00, 0xa0);
		EXPECT_EQ(unit.portstate, 0);
		EXPECT_EQ(unit.busy, 0);
		EXPECT_EQ(f.set[EOS], 1);
		EXPECT_EQ(f.set[BRDY], 0);
	}
}

// Addresses written after the start cannot take the unit outside its memory: the
// position leaving the memory ends the sample.
TEST_F(DeltaT, LaterAddressWritesStayInsideTheMemory)
{
	struct scenario { const char *name; int start_hi; int end_hi; bool late_end; };
	const scenario cases[] = {
		{ "end rewritten past the memory", 0, 0, true },
		{ "start beyond the end", 2, 0, false },
	};
	for (const scenario &s : cases)
	{
		make(3 * 256, 1, 8, 2.0);   // an exact-size buffer: ASan sees any overrun
		f = {};
		delta_n(0x8000);
		deltat_write(&unit, 0x0b, 0x80);
		deltat_write(&unit, 0x02, s.start_hi);
		deltat_write(&unit, 0x04, s.end_hi);
		deltat_write(&unit, 0x00, 0xa0);
		ASSERT_EQ(unit.portstate, 0xa0) << s.name;
		if (s.late_end)
			deltat_write(&unit, 0x05, 0x40);
		int n = 0;
		while ((unit.portstate & 0x80) && n < 5000)
		{
			sample();
			n++;
		}
		EXPECT_EQ(unit.portstate, 0) << s.name;
		EXPECT_EQ(f.set[EOS], 1) << s.name;
		EXPECT_LE(unit.now_addr, 3u * 512) << s.name;
	}
}

TEST_F(DeltaT, PostLoadClampsAndReplaysWithoutTheDataRegister)
{
	make(1024);
	uint8_t regs[16] = {};
	regs[0x05] = 0x10;   // end beyond the memory
	regs[0x08] = 0x5a;
	regs[0x09] = 0x00;
	regs[0x0a] = 0x80;
	regs[0x0b] = 0x40;
	unit.portstate = 0xff;
	unit.now_addr = 0xffffffff;
	unit.now_step = 0x7fffffff;
	unit.acc = 1 << 30;
	unit.prev_acc = -(1 << 30);
	unit.adpcmd = -5;
	unit.adpcml = 0x7fffffff;
	deltat_postload(&unit, regs);
	EXPECT_EQ(unit.portstate, 0xf1);
	EXPECT_LE(unit.now_addr, 2048u);
	EXPECT_LT(unit.now_step, 0x10000u);
	EXPECT_EQ(unit.acc, 32767);
	EXPECT_EQ(unit.prev_acc, -32768);
	EXPECT_EQ(unit.adpcmd, 127);
	EXPECT_EQ(unit.volume, 0x40);
	EXPECT_EQ(unit.adpcml, 0x7fffffff);   // not rescaled
	EXPECT_EQ(unit.end, 1023u);
	EXPECT_EQ(unit.cpu_data, 0x5a);
	EXPECT_EQ(unit.step, 0x4000u);

	unit.portstate = 0xa0;
	for (int i = 0; i < 10; i++)
		sample();
	EXPECT_EQ(unit.portstate, 0);   // the position was at the end of the memory

	// a replay mask leaves the other registers alone
	make(1024);
	regs[0x0c] = 0x01;
	deltat_postload(&unit, regs, 0x003e);
	EXPECT_EQ(unit.limit, ~0u);
	EXPECT_EQ(unit.volume, 0);
}

} // namespace
