#include "statefile.h"

#include "cpuintrf.h"
#include "fileio.h"
#include "state.h"

namespace {

bool state_file_pass(const std::string &path, bool saving, int cpucount)
{
	fileio_file *file = nullptr;
	if (fileio_open(nullptr, path.c_str(), saving ? OPEN_FLAG_WRITE | OPEN_FLAG_CREATE : OPEN_FLAG_READ, &file) != FILERR_NONE)
		return false;
	if ((saving ? state_save_begin_save(file) : state_save_begin_load(file)) != 0)
	{
		fileio_close(file);
		return false;
	}
	for (int tag = 0; tag <= cpucount; tag++)
	{
		if (tag > 0)
			cpuintrf_push_context(tag - 1);
		state_save_tag_push(tag);
		if (saving)
			state_save_write_tag();
		else
			state_save_read_tag();
		state_save_tag_pop();
		if (tag > 0)
			cpuintrf_pop_context();
	}
	if (saving)
		state_save_end_save();
	else
		state_save_end_load();
	fileio_close(file);
	return true;
}

} // namespace

bool save_state_file(const std::string &path, int cpucount) { return state_file_pass(path, true, cpucount); }
bool load_state_file(const std::string &path, int cpucount) { return state_file_pass(path, false, cpucount); }
