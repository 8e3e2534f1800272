// Stand-ins for the OpenGL drawer until it lands: no OpenGL drawer is offered, so the
// window code keeps the software drawer.
#include "sdlwindow.h"

// stand-in until the OpenGL drawer lands: refuses, so software drawing is selected
int drawsdl_init_ogl(drawer_callbacks *callbacks)
{
	(void)callbacks;
	return 1;
}

// stand-in until the OpenGL texture cache lands: there are no textures to delete
void drawogl_destroy_all_textures(host_window *window)
{
	(void)window;
}
