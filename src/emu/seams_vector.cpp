// Stand-ins for the render system's line services that the vector display list calls.
// Each goes when the render system lands.
#include "rendersw.h"

struct render_container;

// stand-in until the render system lands: lines are not shown
void render_container_add_line(render_container *container, float x0, float y0, float x1, float y1, float width, uint32_t argb, uint32_t flags)
{
	(void)container; (void)x0; (void)y0; (void)x1; (void)y1; (void)width; (void)argb; (void)flags;
}

// stand-in until the render system lands: nothing is clipped away
int render_clip_line(render_bounds *bounds, const render_bounds *clip)
{
	(void)bounds;
	(void)clip;
	return 0;
}
