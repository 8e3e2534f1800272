// The speech test encoder.
#include "speechencode.h"

namespace {

void put(std::vector<int> &bits, int value, int width)
{
	for (int b = width - 1; b >= 0; b--)
		bits.push_back((value >> b) & 1);
}

} // namespace

std::vector<int> ti_frame_bits(const ti_frame &frame, int pitch_bits)
{
	static const int k_bits[10] = { 5, 5, 4, 4, 4, 4, 4, 3, 3, 3 };
	std::vector<int> bits;
	put(bits, frame.energy, 4);
	if (frame.energy == 0 || frame.energy == 15)
		return bits;
	put(bits, frame.repeat, 1);
	put(bits, frame.pitch, pitch_bits);
	if (frame.repeat)
		return bits;
	const int count = frame.pitch == 0 ? 4 : 10;
	for (int i = 0; i < count; i++)
		put(bits, frame.k[i], k_bits[i]);
	return bits;
}

std::vector<int> ti_phrase_bits(const std::vector<ti_frame> &frames, int pitch_bits)
{
	std::vector<int> bits;
	for (const ti_frame &frame : frames)
	{
		const std::vector<int> one = ti_frame_bits(frame, pitch_bits);
		bits.insert(bits.end(), one.begin(), one.end());
	}
	return bits;
}

std::vector<uint8_t> pack_lsb_first(const std::vector<int> &bits)
{
	std::vector<uint8_t> bytes((bits.size() + 7) / 8, 0);
	for (size_t i = 0; i < bits.size(); i++)
		bytes[i / 8] |= uint8_t(bits[i] << (i % 8));
	return bytes;
}

std::vector<uint8_t> pack_msb_first(const std::vector<int> &bits)
{
	std::vector<uint8_t> bytes((bits.size() + 7) / 8, 0);
	for (size_t i = 0; i < bits.size(); i++)
		bytes[i / 8] |= uint8_t(bits[i] << (7 - i % 8));
	return bytes;
}

std::vector<uint8_t> vlm_voice_frame(const vlm_frame &frame)
{
	// (bit position, width, value) from bit 0 of the first byte upward
	struct field { int at; int width; int value; };
	const field fields[] =
	{
		{ 1, 5, frame.pitch }, { 6, 5, frame.energy },
		{ 11, 3, frame.k[9] }, { 14, 3, frame.k[8] }, { 17, 3, frame.k[7] }, { 20, 3, frame.k[6] },
		{ 23, 3, frame.k[5] }, { 26, 3, frame.k[4] }, { 29, 4, frame.k[3] }, { 33, 4, frame.k[2] },
		{ 37, 5, frame.k[1] }, { 42, 6, frame.k[0] }
	};
	uint64_t bits = 0;
	for (const field &f : fields)
		bits |= uint64_t(f.value & ((1 << f.width) - 1)) << f.at;
	std::vector<uint8_t> bytes(6);
	for (int i = 0; i < 6; i++)
		bytes[size_t(i)] = uint8_t(bits >> (8 * i));
	return bytes;
}

std::vector<uint8_t> sp0250_frame_bytes(const sp0250_frame &frame)
{
	return {
		frame.B[0], frame.F[0], frame.amp, frame.B[1], frame.F[1], frame.pitch,
		frame.B[2], frame.F[2], uint8_t((frame.repeat & 0x3f) | (frame.voiced ? 0x40 : 0)),
		frame.B[3], frame.F[3], frame.B[4], frame.F[4], frame.B[5], frame.F[5]
	};
}
