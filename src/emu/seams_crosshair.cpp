// Stand-ins for the render system's artwork loader and default scaler that the
// crosshairs call. Each goes when the render system lands.
#include "bitmap.h"

// stand-in until the render system lands: no artwork is found
bitmap *render_load_png(const char *dirname, const char *filename, bitmap *alphadest, int *hasalpha)
{
	(void)dirname; (void)filename; (void)alphadest; (void)hasalpha;
	return nullptr;
}

// stand-in until the render system lands: textures are not scaled here
void render_texture_default_scaler(bitmap *dest, const bitmap *source, const rectangle *sbounds, void *param)
{
	(void)dest; (void)source; (void)sbounds; (void)param;
}
