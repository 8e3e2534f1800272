// WAV writer: a 44-byte RIFF header whose two size fields are patched at close,
// followed by little-endian 16-bit samples.
#include "wavwrite.h"

#include <bit>
#include <cstdio>
#include <cstdlib>

struct wav_file
{
	FILE *file;
	uint32_t total_offs;      // offset of the RIFF size field
	uint32_t data_offs;       // offset of the data size field
};

static void put_le16(uint8_t *dest, uint16_t value)
{
	dest[0] = uint8_t(value);
	dest[1] = uint8_t(value >> 8);
}

static void put_le32(uint8_t *dest, uint32_t value)
{
	dest[0] = uint8_t(value);
	dest[1] = uint8_t(value >> 8);
	dest[2] = uint8_t(value >> 16);
	dest[3] = uint8_t(value >> 24);
}

static int16_t clip_shifted(int32_t value, int shift)
{
	value >>= shift;
	if (value < -32768)
		return -32768;
	if (value > 32767)
		return 32767;
	return int16_t(value);
}

// Writes host-order samples in the file's little-endian order.
static void write_samples(wav_file *wav, int16_t *data, int samples)
{
	if constexpr (std::endian::native != std::endian::little)
		for (int i = 0; i < samples; i++)
			put_le16(reinterpret_cast<uint8_t *>(&data[i]), uint16_t(data[i]));
	fwrite(data, sizeof(int16_t), size_t(samples), wav->file);
	fflush(wav->file);
}

wav_file *wav_open(const char *filename, int sample_rate, int channels)
{
	wav_file *wav = static_cast<wav_file *>(malloc(sizeof(*wav)));
	if (wav == nullptr)
		return nullptr;

	wav->file = fopen(filename, "wb");
	if (wav->file == nullptr)
	{
		free(wav);
		return nullptr;
	}

	uint8_t header[44];
	put_le32(&header[0], 0x46464952);                                 // "RIFF"
	put_le32(&header[4], 0);                                          // patched at close
	put_le32(&header[8], 0x45564157);                                 // "WAVE"
	put_le32(&header[12], 0x20746d66);                                // "fmt "
	put_le32(&header[16], 16);
	put_le16(&header[20], 1);                                         // PCM
	put_le16(&header[22], uint16_t(channels));
	put_le32(&header[24], uint32_t(sample_rate));
	put_le32(&header[28], uint32_t(sample_rate) * uint32_t(channels) * 2);
	put_le16(&header[32], uint16_t(channels * 2));
	put_le16(&header[34], 16);
	put_le32(&header[36], 0x61746164);                                // "data"
	put_le32(&header[40], 0);                                         // patched at close
	fwrite(header, 1, sizeof(header), wav->file);

	wav->total_offs = 4;
	wav->data_offs = 40;
	return wav;
}

void wav_close(wav_file *wav)
{
	if (wav == nullptr)
		return;

	uint32_t length = uint32_t(ftell(wav->file));
	uint8_t field[4];

	fseek(wav->file, long(wav->total_offs), SEEK_SET);
	put_le32(field, length - 8);
	fwrite(field, 1, 4, wav->file);

	fseek(wav->file, long(wav->data_offs), SEEK_SET);
	put_le32(field, length - 44);
	fwrite(field, 1, 4, wav->file);

	fclose(wav->file);
	free(wav);
}

void wav_add_data_16(wav_file *wav, const int16_t *data, int samples)
{
	if (wav == nullptr || samples <= 0)
		return;

	if constexpr (std::endian::native == std::endian::little)
	{
		fwrite(data, sizeof(int16_t), size_t(samples), wav->file);
		fflush(wav->file);
	}
	else
	{
		int16_t *temp = static_cast<int16_t *>(malloc(size_t(samples) * sizeof(int16_t)));
		if (temp == nullptr)
			return;
		for (int i = 0; i < samples; i++)
			temp[i] = data[i];
		write_samples(wav, temp, samples);
		free(temp);
	}
}

void wav_add_data_32(wav_file *wav, const int32_t *data, int samples, int shift)
{
	if (wav == nullptr || samples <= 0)
		return;

	int16_t *temp = static_cast<int16_t *>(malloc(size_t(samples) * sizeof(int16_t)));
	if (temp == nullptr)
		return;
	for (int i = 0; i < samples; i++)
		temp[i] = clip_shifted(data[i], shift);
	write_samples(wav, temp, samples);
	free(temp);
}

void wav_add_data_16lr(wav_file *wav, const int16_t *left, const int16_t *right, int samples)
{
	if (wav == nullptr || samples <= 0)
		return;

	int16_t *temp = static_cast<int16_t *>(malloc(size_t(samples) * 2 * sizeof(int16_t)));
	if (temp == nullptr)
		return;
	for (int i = 0; i < samples; i++)
	{
		temp[i * 2 + 0] = left[i];
		temp[i * 2 + 1] = right[i];
	}
	write_samples(wav, temp, samples * 2);
	free(temp);
}

void wav_add_data_32lr(wav_file *wav, const int32_t *left, const int32_t *right, int samples, int shift)
{
	if (wav == nullptr || samples <= 0)
		return;

	int16_t *temp = static_cast<int16_t *>(malloc(size_t(samples) * 2 * sizeof(int16_t)));
	if (temp == nullptr)
		return;
	for (int i = 0; i < samples; i++)
	{
		temp[i * 2 + 0] = clip_shifted(left[i], shift);
		temp[i * 2 + 1] = clip_shifted(right[i], shift);
	}
	write_samples(wav, temp, samples * 2);
	free(temp);
}
