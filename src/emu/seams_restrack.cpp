// Stand-ins for the free functions of tracked object types whose modules are not built yet.
#include "state.h"
#include "timer.h"

struct bitmap;
void bitmap_free(bitmap *bm);

void bitmap_free(bitmap *) {} // stand-in until the bitmap module lands
