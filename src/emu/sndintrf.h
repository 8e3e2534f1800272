// Sound-chip interface: the table of sound cores.
#pragma once


// Sound type of the sample player.
constexpr int SOUND_SAMPLES = 2;

void sndintrf_init();
