// The software drawer: draws a window's render target into its SDL surface with the
// rasteriser instance of the surface's pixel layout, or into an RGB555 bitmap that is
// converted into a YUV overlay and shown scaled by SDL.
#include <SDL/SDL.h>

#include <cstdlib>
#include <cstring>

#include "kivo.h"
#include "osdcore.h"
#include "render.h"
#include "rendersw.h"
#include "sdlvideo.h"
#include "sdlwindow.h"

namespace {

void drawsdl_exit() {}

int drawsdl_attach_soft(host_window *window)
{
	drawsdl_destroy(window);
	window->dxdata = calloc(1, sizeof(drawsdl_data));
	if (window->dxdata == nullptr)
		return 1;
	window->opengl = 0;
	window->initialized = 0;
	return 0;
}

inline uint32_t expand5(uint32_t v) { return (v << 3) | (v >> 2); }

// One YUY2 macropixel word as SDL reads it: the bytes Y, Cb, Y, Cr in memory order.
inline void store_macropixel(uint8_t *dst, uint32_t word)
{
	dst[0] = uint8_t(word >> 24);
	dst[1] = uint8_t(word >> 16);
	dst[2] = uint8_t(word >> 8);
	dst[3] = uint8_t(word);
}

inline uint32_t yuv_y(uint32_t e) { return e >> 24; }
inline uint32_t yuv_cb(uint32_t e) { return (e >> 16) & 0xff; }
inline uint32_t yuv_cr(uint32_t e) { return e & 0xff; }

} // namespace

/***************************************************************************
    DRAWER TABLE
***************************************************************************/

int drawsdl_init_soft(drawer_callbacks *callbacks)
{
	callbacks->exit = drawsdl_exit;
	callbacks->attach = drawsdl_attach_soft;
	callbacks->get_primitives = drawsdl_window_get_primitives;
	callbacks->draw = drawsdl_draw_soft;
	callbacks->destroy = drawsdl_destroy;
	print_verbose("Using SDL single-window soft driver (SDL 1.2)\n");
	return 0;
}

void drawsdl_destroy(host_window *window)
{
	// the OpenGL drawer's textures and buffers go first, while its data is there
	if (window->opengl && window->dxdata != nullptr)
		drawogl_destroy_all_textures(window);
	free(window->dxdata);
	window->dxdata = nullptr;
	if (window->yuvsurf != nullptr)
	{
		SDL_FreeYUVOverlay(window->yuvsurf);
		window->yuvsurf = nullptr;
	}
	free(window->yuv_lookup);
	window->yuv_lookup = nullptr;
	free(window->yuv_bitmap);
	window->yuv_bitmap = nullptr;
}

/***************************************************************************
    SIZES
***************************************************************************/

void drawsdl_compute_blit_size(host_window *window, int32_t window_width, int32_t window_height)
{
	drawsdl_data *sdl = static_cast<drawsdl_data *>(window->dxdata);
	if (sdl == nullptr)
		return;
	int32_t mw, mh;
	render_target_get_minimum_size(window->target, &mw, &mh);

	int32_t vw = window_width, vh = window_height;
	float aspect = 1.0f;
	if (video_config.keepaspect)
	{
		sdlvideo_monitor_refresh(window->monitor);
		render_target_fit_view(window->target, window_width, window_height, sdlvideo_monitor_get_aspect(window->monitor),
		                       render_target_get_orientation(window->target), &vw, &vh);
		aspect = (vh != 0) ? float(vw) / float(vh) : 1.0f;
	}

	int32_t nw = mw, nh = mh;
	if (vw >= mw && vh >= mh)
	{
		nw = vw;
		nh = vh;
	}
	if (nw < 1)
		nw = 1;
	if (nh < 1)
		nh = 1;

	int32_t newwidth, newheight;
	if (!video_config.unevenstretch)
	{
		int32_t xs = (vw + 2) / nw, ys = (vh + 2) / nh;
		if (xs < 1)
			xs = 1;
		if (ys < 1)
			ys = 1;
		if (video_config.keepaspect)
		{
			auto error = [&](int32_t x, int32_t y) { return std::abs(aspect - float(nw * x) / float(nh * y)); };
			while (nw * (xs + 1) <= window_width && error(xs + 1, ys) <= error(xs, ys))
				xs++;
			while (nh * (ys + 1) <= window_height && error(xs, ys + 1) <= error(xs, ys))
				ys++;
			if (window_width - nw * xs >= window_height - nh * ys)
			{
				while (ys > 1 && error(xs, ys - 1) <= error(xs, ys))
					ys--;
			}
			else
			{
				while (xs > 1 && error(xs - 1, ys) <= error(xs, ys))
					xs--;
			}
		}
		newwidth = nw * xs;
		newheight = nh * ys;
	}
	else
	{
		newwidth = nw;
		newheight = nh;
	}

	if ((render_target_get_layer_config(window->target) & LAYER_CONFIG_ZOOM) && video_config.yuv_mode == VIDEO_YUV_MODE_NONE)
		newwidth = window_width;

	if ((newwidth != sdl->blitwidth || newheight != sdl->blitheight) && !window->opengl && window->sdlsurf != nullptr)
		sdlwindow_clear(window, 3);
	sdl->blitwidth = newwidth;
	sdl->blitheight = newheight;
}

const render_primitive_list *drawsdl_window_get_primitives(host_window *window)
{
	int32_t w, h;
	if ((video_config.windowed || video_config.switchres) && window->sdlsurf != nullptr)
	{
		w = window->sdlsurf->w;
		h = window->sdlsurf->h;
	}
	else if (!video_config.windowed && !video_config.switchres)
	{
		w = window->monitor->width;
		h = window->monitor->height;
	}
	else
		render_target_get_minimum_size(window->target, &w, &h);

	drawsdl_compute_blit_size(window, w, h);
	drawsdl_data *sdl = static_cast<drawsdl_data *>(window->dxdata);
	if (video_config.yuv_mode != VIDEO_YUV_MODE_NONE && window->yuv_bitmap != nullptr)
		render_target_set_bounds(window->target, window->yuv_ovl_width, window->yuv_ovl_height, 0.0f);
	else if (sdl != nullptr)
		render_target_set_bounds(window->target, sdl->blitwidth, sdl->blitheight, sdlvideo_monitor_get_aspect(window->monitor));
	return render_target_get_primitives(window->target);
}

/***************************************************************************
    DRAWING
***************************************************************************/

int drawsdl_draw_soft(host_window *window)
{
	if (video_config.novideo)
		return 0;
	drawsdl_data *sdl = static_cast<drawsdl_data *>(window->dxdata);
	if (sdl == nullptr)
		return 1;
	SDL_Surface *surf = window->sdlsurf;
	if (surf == nullptr || window->primlist == nullptr)
		return 0;
	bool yuv = video_config.yuv_mode != VIDEO_YUV_MODE_NONE && window->yuvsurf != nullptr && window->yuv_bitmap != nullptr &&
	           window->yuv_lookup != nullptr;

	bool locked = false;
	sdlwindow_sdl_lock();
	if (SDL_MUSTLOCK(surf))
	{
		if (SDL_LockSurface(surf) != 0)
		{
			sdlwindow_sdl_unlock();
			return 0;
		}
		locked = true;
	}
	if (yuv)
		SDL_LockYUVOverlay(window->yuvsurf);
	sdlwindow_sdl_unlock();

	int32_t areaw = surf->w, areah = surf->h;
	if (window->fullscreen && !video_config.switchres)
	{
		areaw = window->monitor->width;
		areah = window->monitor->height;
	}
	int32_t width = sdl->blitwidth, height = sdl->blitheight, xoff = 0, yoff = 0;
	if (areaw < width)
		width = areaw;
	else if (video_config.centerh)
		xoff = (areaw - width) / 2;
	if (areah < height)
		height = areah;
	else if (video_config.centerv)
		yoff = (areah - height) / 2;
	// a full-screen area larger than the surface is still cut to the surface
	if (!yuv)
	{
		if (xoff + width > surf->w)
			width = (surf->w > xoff) ? surf->w - xoff : 0;
		if (yoff + height > surf->h)
			height = (surf->h > yoff) ? surf->h - yoff : 0;
	}

	const render_primitive_list *list = window->primlist;
	osd_lock_acquire(list->lock);
	if (!yuv)
	{
		const SDL_PixelFormat *fmt = surf->format;
		uint8_t *base = static_cast<uint8_t *>(surf->pixels) + intptr_t(yoff) * surf->pitch + intptr_t(xoff) * fmt->BytesPerPixel;
		if (fmt->BytesPerPixel == 4 && fmt->Rmask == 0xff0000)
			rgb888_draw_primitives(list->head, base, width, height, surf->pitch / 4);
		else if (fmt->BytesPerPixel == 4 && fmt->Rmask == 0xff)
			bgr888_draw_primitives(list->head, base, width, height, surf->pitch / 4);
		else if (fmt->BytesPerPixel == 2 && fmt->Rmask == 0xf800)
			rgb565_draw_primitives(list->head, base, width, height, surf->pitch / 2);
		else if (fmt->BytesPerPixel == 2 && fmt->Rmask == 0x7c00)
			rgb555_draw_primitives(list->head, base, width, height, surf->pitch / 2);
		else
			print_error("SDL: ERROR! Unknown video mode: R=%08X G=%08X B=%08X\n", fmt->Rmask, fmt->Gmask, fmt->Bmask);
	}
	else
	{
		rgb555_draw_primitives(list->head, window->yuv_bitmap, window->yuv_ovl_width, window->yuv_ovl_height, window->yuv_ovl_width);
		drawsdl_yuv_convert(video_config.yuv_mode, window->yuv_bitmap, window->yuv_ovl_width, window->yuv_ovl_height,
		                    window->yuv_lookup, window->yuvsurf->pixels, window->yuvsurf->pitches);
	}
	osd_lock_release(list->lock);

	sdlwindow_sdl_lock();
	if (locked)
		SDL_UnlockSurface(surf);
	if (!yuv)
		SDL_Flip(surf);
	else
	{
		SDL_UnlockYUVOverlay(window->yuvsurf);
		SDL_Rect rect = { Sint16(xoff), Sint16(yoff), Uint16(width), Uint16(height) };
		SDL_DisplayYUVOverlay(window->yuvsurf, &rect);
	}
	sdlwindow_sdl_unlock();
	return 0;
}

/***************************************************************************
    YUV CONVERSION
***************************************************************************/

void drawsdl_yuv_init(uint32_t *lookup)
{
	for (uint32_t index = 0; index < 32768; index++)
	{
		int32_t r = int32_t(expand5((index >> 10) & 0x1f));
		int32_t g = int32_t(expand5((index >> 5) & 0x1f));
		int32_t b = int32_t(expand5(index & 0x1f));
		uint32_t y = uint32_t((8453 * r + 16594 * g + 3223 * b + 0x80000) >> 15);
		uint32_t cb = uint32_t((-4878 * r - 9578 * g + 14456 * b + 0x404000) >> 15);
		uint32_t cr = uint32_t((14456 * r - 12105 * g - 2351 * b + 0x404000) >> 15);
		lookup[index] = (y << 24) | (cb << 16) | (y << 8) | cr;
	}
}

void drawsdl_yuv_convert(int mode, const uint16_t *bitmap, int32_t width, int32_t height, const uint32_t *lookup,
                         uint8_t *const planes[3], const uint16_t pitches[3])
{
	auto entry = [&](int32_t x, int32_t y) { return lookup[bitmap[intptr_t(y) * width + x] & 0x7fff]; };
	switch (mode)
	{
		case VIDEO_YUV_MODE_YV12:
			for (int32_t y = 0; y < height; y += 2)
			{
				bool pair_row = y + 1 < height;
				uint8_t *y0 = planes[0] + intptr_t(y) * pitches[0];
				uint8_t *y1 = y0 + pitches[0];
				uint8_t *cr = planes[1] + intptr_t(y / 2) * pitches[1];
				uint8_t *cb = planes[2] + intptr_t(y / 2) * pitches[2];
				for (int32_t x = 0; x < width; x += 2)
				{
					bool pair_col = x + 1 < width;
					uint32_t a = entry(x, y);
					y0[x] = uint8_t(yuv_y(a));
					if (pair_col)
						y0[x + 1] = uint8_t(yuv_y(entry(x + 1, y)));
					if (pair_row)
					{
						y1[x] = uint8_t(yuv_y(entry(x, y + 1)));
						if (pair_col)
							y1[x + 1] = uint8_t(yuv_y(entry(x + 1, y + 1)));
					}
					// the chroma planes hold whole 2 x 2 blocks only
					if (pair_col && pair_row)
					{
						uint32_t b = entry(x + 1, y), c = entry(x, y + 1), d = entry(x + 1, y + 1);
						cb[x / 2] = uint8_t((yuv_cb(a) + yuv_cb(b) + yuv_cb(c) + yuv_cb(d)) / 4);
						cr[x / 2] = uint8_t((yuv_cr(a) + yuv_cr(b) + yuv_cr(c) + yuv_cr(d)) / 4);
					}
				}
			}
			break;

		case VIDEO_YUV_MODE_YV12X2:
			for (int32_t y = 0; y < height; y++)
			{
				uint8_t *y0 = planes[0] + intptr_t(2 * y) * pitches[0];
				uint8_t *y1 = y0 + pitches[0];
				uint8_t *cr = planes[1] + intptr_t(y) * pitches[1];
				uint8_t *cb = planes[2] + intptr_t(y) * pitches[2];
				for (int32_t x = 0; x < width; x++)
				{
					uint32_t e = entry(x, y);
					uint8_t luma = uint8_t(yuv_y(e));
					y0[2 * x] = y0[2 * x + 1] = y1[2 * x] = y1[2 * x + 1] = luma;
					cb[x] = uint8_t(yuv_cb(e));
					cr[x] = uint8_t(yuv_cr(e));
				}
			}
			break;

		case VIDEO_YUV_MODE_YUY2:
			for (int32_t y = 0; y < height; y++)
			{
				uint8_t *row = planes[0] + intptr_t(y) * (pitches[0] & ~3);
				// a lone last column has no room of its own in the packed rows
				for (int32_t x = 0; x + 1 < width; x += 2)
				{
					uint32_t a = entry(x, y), b = entry(x + 1, y);
					uint32_t word = (a & 0xff000000) | (b & 0x0000ff00) | (((yuv_cb(a) + yuv_cb(b)) >> 1) << 16) |
					                ((yuv_cr(a) >> 1) + (yuv_cr(b) >> 1));
					store_macropixel(row + 2 * x, word);
				}
			}
			break;

		case VIDEO_YUV_MODE_YUY2X2:
			for (int32_t y = 0; y < height; y++)
			{
				uint8_t *row = planes[0] + intptr_t(y) * pitches[0];
				for (int32_t x = 0; x < width; x++)
					store_macropixel(row + 4 * x, entry(x, y));
			}
			break;
	}
}
