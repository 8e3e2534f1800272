// Vector display list: the beam movements of one frame, collected as points and drawn as
// lines into the screen's render container.
#pragma once

#include <cstdint>

struct running_machine;

constexpr int VECTOR_MAX_POINTS = 10000;

constexpr int32_t VECTOR_POINT = 1;
constexpr int32_t VECTOR_CLIP = 2;

struct vector_point
{
	int32_t x, y;        // 16.16 screen pixels
	uint32_t col;        // 0xRRGGBB; the top byte is ignored
	int32_t intensity;   // 0-255
	int32_t arg1, arg2;  // a clip entry's second corner
	int32_t status;      // VECTOR_POINT or VECTOR_CLIP
};

void video_start_vector(running_machine *machine);
void vector_set_flicker(float level);
float vector_get_flicker();
void vector_set_beam(float width);
float vector_get_beam();
void vector_clear_list();
void vector_add_point(int x, int y, uint32_t color, int intensity);
void vector_add_clip(int x1, int y1, int x2, int y2);
// The entries of the list as it stands, and their count.
const vector_point *vector_get_list(int *count);
uint32_t vector_video_update(running_machine *machine, int screen);
