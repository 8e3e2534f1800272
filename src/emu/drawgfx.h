// Graphics drawing.
#pragma once

struct running_machine;
struct bitmap;
struct rectangle;

void drawing_start(running_machine *machine);
void copybitmap(bitmap *dest, const bitmap *src, int flipx, int flipy, int sx, int sy,
                const rectangle *clip, int transparency, int transparent_color);
