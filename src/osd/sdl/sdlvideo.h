// Host video: the settings of the run, the one monitor, the video start and the
// per-frame host update, and the OpenGL entry points looked up by name.
#pragma once

#include <cstdint>

#include <SDL/SDL_opengl.h>

#include "sdloptions.h"

struct options;
struct running_machine;

// The display the windows open on (the host knows one, handle 1).
struct host_monitor
{
	host_monitor *next;
	int handle;
	int32_t width, height;     // pixels of the display
	char name[64];
	float aspect;              // width / height unless an aspect option overrides it
};

// The video settings of the run (the host keys change some of them).
extern host_video_config video_config;
// The option store video start read them from; the window code reads its own there.
extern options *video_options;

// Starts host video for a run: 0 on success.
int sdlvideo_init(running_machine *machine);
// The same with an explicit option store.
int sdlvideo_start(running_machine *machine, options *opts);
// The per-frame host update is osd_update (osdepend.h): it redraws the windows unless
// the frame is skipped, pumps the events and acts on the host keys.

void sdlvideo_monitor_refresh(host_monitor *monitor);
host_monitor *sdlvideo_monitor_from_handle(int handle);
// The pixel aspect the render targets use: 0 with "keepaspect" off.
float sdlvideo_monitor_get_aspect(host_monitor *monitor);

// The OpenGL entry points, in lookup order.
#define GL_DISPATCH_ENTRIES(X) \
	X(glBegin) X(glBindTexture) X(glBlendFunc) X(glClear) X(glClearColor) X(glClearDepth) X(glColor4f) \
	X(glDeleteTextures) X(glDepthFunc) X(glDisable) X(glDisableClientState) X(glDrawArrays) X(glEnable) \
	X(glEnableClientState) X(glEnd) X(glFinish) X(glFlush) X(glGenTextures) X(glGetError) X(glGetIntegerv) \
	X(glGetString) X(glGetTexLevelParameterfv) X(glGetTexLevelParameteriv) X(glHint) X(glLineWidth) \
	X(glLoadIdentity) X(glMatrixMode) X(glOrtho) X(glPixelStorei) X(glPointSize) X(glPopAttrib) \
	X(glPopClientAttrib) X(glPopMatrix) X(glPushAttrib) X(glPushClientAttrib) X(glPushMatrix) X(glShadeModel) \
	X(glTexCoord2f) X(glTexCoordPointer) X(glTexEnvf) X(glTexImage2D) X(glTexParameteri) X(glTexSubImage2D) \
	X(glVertex2f) X(glVertex2i) X(glVertexPointer) X(glViewport)

struct gl_dispatch
{
#define GL_DISPATCH_FIELD(name) decltype(&::name) name;
	GL_DISPATCH_ENTRIES(GL_DISPATCH_FIELD)
#undef GL_DISPATCH_FIELD
};

// Allocated by the window code when the OpenGL library is loaded; lives for the run.
extern gl_dispatch *gl_dispatch_table;
// Fills the table; a missing entry point is a fatal error.
void gl_load_functions();
