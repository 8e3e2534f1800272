// WAV writer: RIFF WAVE files of 16-bit PCM samples, written straight to a host file.
#pragma once

#include <cstdint>

struct wav_file;

// Null when the file cannot be created.
wav_file *wav_open(const char *filename, int sample_rate, int channels);
// Patches the two size fields, closes the file and frees the record.
void wav_close(wav_file *wav);

// Appends samples; a null recording takes nothing. Interleaved data comes left first.
void wav_add_data_16(wav_file *wav, const int16_t *data, int samples);
void wav_add_data_32(wav_file *wav, const int32_t *data, int samples, int shift);
void wav_add_data_16lr(wav_file *wav, const int16_t *left, const int16_t *right, int samples);
void wav_add_data_32lr(wav_file *wav, const int32_t *left, const int32_t *right, int samples, int shift);
