// A small encoder for the speech chips' tests: frames built from chosen table indexes
// (energy, repeat, pitch, reflection coefficients), as bit sequences in the order a
// chip reads them, packed into FIFO bytes or ROM bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One TI frame by table index; energy 0 is a silent frame, 15 a stop frame.
struct ti_frame
{
	int energy = 0;
	int repeat = 0;
	int pitch = 0;
	int k[10] = {};
};

// The TI field widths: the TMS5220 has a 6-bit pitch, the TMS5110 a 5-bit one.
constexpr int TMS5220_PITCH_BITS = 6;
constexpr int TMS5110_PITCH_BITS = 5;

// The fields of a frame, most significant bit first, as far as its kind reaches.
std::vector<int> ti_frame_bits(const ti_frame &frame, int pitch_bits);
// A phrase: the frames' bits one after another.
std::vector<int> ti_phrase_bits(const std::vector<ti_frame> &frames, int pitch_bits);

// FIFO bytes of the TMS5220: bit i of the sequence is bit (i mod 8) of byte i / 8.
std::vector<uint8_t> pack_lsb_first(const std::vector<int> &bits);
// ROM bytes read most significant bit first.
std::vector<uint8_t> pack_msb_first(const std::vector<int> &bits);

// A VLM5030 voice frame (six bytes) from table indexes; k[0] is K1.
struct vlm_frame
{
	int pitch = 0;
	int energy = 0;
	int k[10] = {};
};
std::vector<uint8_t> vlm_voice_frame(const vlm_frame &frame);

// An SP0250 frame in write order; coefficient codes are raw bytes (bit 7 the sign).
struct sp0250_frame
{
	uint8_t B[6] = {};
	uint8_t F[6] = {};
	uint8_t amp = 0;        // amplitude code: bits 0-4 mantissa, 5-7 shift
	uint8_t pitch = 0;
	uint8_t repeat = 0;     // 6 bits
	bool voiced = true;
};
std::vector<uint8_t> sp0250_frame_bytes(const sp0250_frame &frame);
