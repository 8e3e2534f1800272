// CD audio: plays the audio tracks of an attached CD image as a stereo stream.
#pragma once

#include <cstdint>

#include "sndintrf.h"

struct cdrom_file;

void cdda_set_cdrom(int num, cdrom_file *file);
int cdda_num_from_cdrom(cdrom_file *file);
void cdda_start_audio(int num, uint32_t startlba, uint32_t numblocks);
void cdda_stop_audio(int num);
void cdda_pause_audio(int num, int pause);
uint32_t cdda_get_audio_lba(int num);
int cdda_audio_active(int num);
int cdda_audio_paused(int num);
int cdda_audio_ended(int num);

void cdda_get_info(void *token, uint32_t state, sound_info_value *info);
