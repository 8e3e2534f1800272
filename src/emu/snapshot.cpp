// Snapshots and movies.
#include "snapshot.h"

#include <cstdio>
#include <cstring>

#include "driver.h"
#include "fileio.h"
#include "kivo.h"
#include "mconfig.h"
#include "osdcore.h"
#include "png.h"
#include "render.h"
#include "rendersw.h"
#include "rendlay.h"
#include "video.h"

// The program's version, for the "Software" text.
#include "clifront.h"

namespace {

inline video_private *get_video(running_machine *machine)
{
	return static_cast<video_private *>(machine->video_private);
}

// The "Software" and "System" text chunks.
void add_text_chunks(running_machine *machine, png_info *info)
{
	char text[256];
	snprintf(text, sizeof(text), "KIVO %s", build_version);
	png_add_text(info, "Software", text);
	snprintf(text, sizeof(text), "%s %s", machine->driver->manufacturer, machine->driver->description);
	png_add_text(info, "System", text);
}

const rgb_t *adjusted_colors(running_machine *machine)
{
	return (machine->palette_object != nullptr) ? palette_get_adjusted_colors(machine->palette_object) : nullptr;
}

} // namespace

/***************************************************************************
    START AND EXIT
***************************************************************************/

void snapshot_start(running_machine *machine)
{
	video_private *vp = get_video(machine);
	if (machine->config->screen[0].tag == nullptr)
		return;
	vp->snap_target = render_target_alloc(core_layout_snapshot, TARGET_SINGLE_FILE | TARGET_HIDDEN);
	if (vp->snap_target == nullptr)
		fatalerror("Unable to allocate snapshot render target\n");
	render_target_set_layer_config(vp->snap_target, 0);
}

void snapshot_exit(running_machine *machine)
{
	video_private *vp = get_video(machine);
	if (vp == nullptr)
		return;
	if (vp->snap_target != nullptr)
		render_target_free(vp->snap_target);
	vp->snap_target = nullptr;
	if (vp->snap_bitmap != nullptr)
		bitmap_free(vp->snap_bitmap);
	vp->snap_bitmap = nullptr;
}

/***************************************************************************
    SNAPSHOTS
***************************************************************************/

bitmap *video_get_snapshot_bitmap(running_machine *machine, int scrnum)
{
	video_private *vp = get_video(machine);
	if (vp == nullptr || vp->snap_target == nullptr)
		return nullptr;

	render_target_set_view(vp->snap_target, scrnum);
	int32_t width, height;
	render_target_get_minimum_size(vp->snap_target, &width, &height);
	render_target_set_bounds(vp->snap_target, width, height, 0);

	// the bitmap is kept while the size stays the same, so movies allocate nothing per frame
	if (vp->snap_bitmap == nullptr || vp->snap_bitmap->width != width || vp->snap_bitmap->height != height)
	{
		if (vp->snap_bitmap != nullptr)
			bitmap_free(vp->snap_bitmap);
		vp->snap_bitmap = bitmap_alloc(width, height, BITMAP_FORMAT_RGB32);
		if (vp->snap_bitmap == nullptr)
			fatalerror("Fatal error: %s (%s:%d)", "Unable to allocate the snapshot bitmap", "src/emu/snapshot", __LINE__);
	}

	const render_primitive_list *list = render_target_get_primitives(vp->snap_target);
	osd_lock_acquire(list->lock);
	snapshot_draw_primitives(list->head, vp->snap_bitmap->base, width, height, vp->snap_bitmap->rowpixels);
	osd_lock_release(list->lock);
	return vp->snap_bitmap;
}

file_error video_fopen_next(const char *pathoption, const char *extension, fileio_file **file)
{
	char name[512];
	for (int seq = 0;; seq++)
	{
		snprintf(name, sizeof(name), "%s/%04d.%s", current_machine->short_name, seq, extension);
		fileio_file *probe;
		if (fileio_open(pathoption, name, OPEN_FLAG_READ, &probe) != FILERR_NONE)
			break;
		fileio_close(probe);
	}
	return fileio_open(pathoption, name, OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS, file);
}

int video_screen_save_snapshot(running_machine *machine, fileio_file *fp, int scrnum)
{
	const rgb_t *palette = adjusted_colors(machine);
	png_info info;
	memset(&info, 0, sizeof(info));
	bitmap *bm = video_get_snapshot_bitmap(machine, scrnum);
	if (bm == nullptr)
		return PNGERR_NONE;
	add_text_chunks(machine, &info);
	png_error err = png_write_bitmap(fileio_core_file(fp), &info, bm, int(machine->config->total_colors), palette);
	png_free(&info);
	if (err != PNGERR_NONE)
		logerror("Error writing snapshot of screen %d (PNG error %d)\n", scrnum, int(err));
	return err;
}

void video_save_active_screen_snapshots(running_machine *machine)
{
	if (get_video(machine)->snap_target == nullptr)
		return;
	uint32_t mask = render_get_live_screens_mask();
	for (int scrnum = 0; scrnum < MAX_SCREENS; scrnum++)
		if ((mask & (1u << scrnum)) && machine->config->screen[scrnum].tag != nullptr)
		{
			fileio_file *fp;
			file_error err = video_fopen_next("snapshot_directory", "png", &fp);
			if (err != FILERR_NONE)
			{
				logerror("Could not open a snapshot file (error %d)\n", int(err));
				popup_message("Could not open a snapshot file (error %d)", int(err));
				continue;
			}
			if (video_screen_save_snapshot(machine, fp, scrnum) != PNGERR_NONE)
				popup_message("Could not write the snapshot");
			fileio_close(fp);
		}
}

/***************************************************************************
    MOVIES
***************************************************************************/

void video_movie_begin_recording(running_machine *machine, int scrnum, const char *name)
{
	video_private *vp = get_video(machine);
	if (vp->snap_target == nullptr)
		return;
	screen_info *info = &vp->scrinfo[scrnum];
	video_movie_end_recording(machine, scrnum);
	file_error err;
	if (name != nullptr)
		err = fileio_open("snapshot_directory", name, OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS, &info->movie_file);
	else
		err = video_fopen_next("snapshot_directory", "mng", &info->movie_file);
	if (err != FILERR_NONE)
	{
		info->movie_file = nullptr;
		logerror("Could not open the movie file (error %d)\n", int(err));
	}
	info->movie_frame = 0;
}

void video_movie_end_recording(running_machine *machine, int scrnum)
{
	screen_info *info = &get_video(machine)->scrinfo[scrnum];
	if (info->movie_file == nullptr)
		return;
	mng_write_end(fileio_core_file(info->movie_file));
	fileio_close(info->movie_file);
	info->movie_file = nullptr;
	info->movie_frame = 0;
}

int video_is_movie_active(running_machine *machine, int scrnum)
{
	return get_video(machine)->scrinfo[scrnum].movie_file != nullptr;
}

void video_movie_record_frame(running_machine *machine, int scrnum)
{
	screen_info *info = &get_video(machine)->scrinfo[scrnum];
	if (info->movie_file == nullptr)
		return;

	png_info pnginfo;
	memset(&pnginfo, 0, sizeof(pnginfo));
	bitmap *bm = video_get_snapshot_bitmap(machine, scrnum);
	if (bm == nullptr)
		return;

	if (info->movie_frame == 0)
	{
		add_text_chunks(machine, &pnginfo);
		double rate = double(ATTOS_PER_SECOND) / double(machine->screens[scrnum].refresh);
		png_error err = mng_write_start(fileio_core_file(info->movie_file), bm, rate);
		if (err != PNGERR_NONE)
		{
			// the recording ends here: no frame goes into the closed file
			logerror("Error writing the movie header (PNG error %d); recording stopped\n", int(err));
			png_free(&pnginfo);
			video_movie_end_recording(machine, scrnum);
			return;
		}
	}
	info->movie_frame++;

	png_error err = mng_write_frame(fileio_core_file(info->movie_file), &pnginfo, bm, int(machine->config->total_colors), adjusted_colors(machine));
	png_free(&pnginfo);
	if (err != PNGERR_NONE)
	{
		logerror("Error writing movie frame %u (PNG error %d); recording stopped\n", unsigned(info->movie_frame), int(err));
		video_movie_end_recording(machine, scrnum);
	}
}
