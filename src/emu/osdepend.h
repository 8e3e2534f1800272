// Host services that the emulation core calls.
#pragma once

#include <cstdint>

struct input_type_definition;
struct running_machine;

// Starts the host's input, audio and video for a run.
void host_start(running_machine *machine);
// Reports a fatal message to the host before the run unwinds.
void osd_ignore_exception(const char *text);

// Master attenuation in dB, clamped to -32..0.
void osd_set_master_volume(int attenuation);
// Queues interleaved 16-bit stereo frames (left first) for playback.
void osd_update_audio_stream(const int16_t *buffer, int samples_this_frame);

// Shows the finished frame; skip_redraw is set when the frame was skipped.
void osd_update(int skip_redraw);
// Lets the host change the default input sequences of the input types.
void host_customize_input_types(input_type_definition *defaults);
