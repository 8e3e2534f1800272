// Light-gun crosshairs: one per player with a crosshair input, drawn pulsing over screen 0.
#pragma once

#include <cstdint>

struct running_machine;
struct bitmap;
struct render_texture;

constexpr int CROSSHAIR_MAX_PLAYERS = 8;

// The crosshairs of the current run.
struct crosshair_state
{
	struct bitmap *image[CROSSHAIR_MAX_PLAYERS];     // each player's image, or null
	render_texture *texture[CROSSHAIR_MAX_PLAYERS];  // the texture showing it, or null
	uint8_t animate;                                 // pulse phase, 4 a drawn frame
	uint8_t visible;                                 // bit p: player p's crosshair shows
	uint8_t needed;                                  // bit p: player p has a crosshair input
	float x[CROSSHAIR_MAX_PLAYERS];                  // last drawn centre, 0-1 across screen 0
	float y[CROSSHAIR_MAX_PLAYERS];
};
extern crosshair_state crosshair;

void crosshair_init(running_machine *machine);
void crosshair_render();
void crosshair_exit(running_machine *machine);
// Shows one more player's crosshair, or none once all are shown.
void video_crosshair_toggle();
