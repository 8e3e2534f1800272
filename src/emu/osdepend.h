// Host services that the emulation core calls.
#pragma once

#include <cstdint>

struct running_machine;

// Starts the host's input, audio and video for a run.
void host_start(running_machine *machine);
// Reports a fatal message to the host before the run unwinds.
void osd_ignore_exception(const char *text);

// Master attenuation in dB, clamped to -32..0.
void osd_set_master_volume(int attenuation);
// Queues interleaved 16-bit stereo frames (left first) for playback.
void osd_update_audio_stream(const int16_t *buffer, int samples_this_frame);
