#include "statefile.h"

#include "fileio.h"
#include "state.h"

bool save_state_file(const std::string &path)
{
	fileio_file *file = nullptr;
	if (fileio_open(nullptr, path.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file) != FILERR_NONE)
		return false;
	const bool ok = state_save_begin_save(file) == 0;
	if (ok)
	{
		state_save_tag_push(0);
		state_save_write_tag();
		state_save_tag_pop();
		state_save_end_save();
	}
	fileio_close(file);
	return ok;
}

bool load_state_file(const std::string &path)
{
	fileio_file *file = nullptr;
	if (fileio_open(nullptr, path.c_str(), OPEN_FLAG_READ, &file) != FILERR_NONE)
		return false;
	const bool ok = state_save_begin_load(file) == 0;
	if (ok)
	{
		state_save_tag_push(0);
		state_save_read_tag();
		state_save_tag_pop();
		state_save_end_load();
	}
	fileio_close(file);
	return ok;
}
