// Stand-ins for the disk-image library until it lands: no image can be opened yet, so
// every disk reports an unsupported image version.
#include "chd.h"

// stand-in until the disk-image library lands
chd_error chd_open_file(core_file *file, int mode, chd_file *parent, chd_file **chd)
{
	(void)file;
	(void)mode;
	(void)parent;
	*chd = nullptr;
	return CHD_ERROR_UNSUPPORTED_VERSION;
}

// stand-in until the disk-image library lands
chd_error chd_create_file(core_file *file, uint64_t logicalbytes, uint32_t hunkbytes, uint32_t compression, chd_file *parent)
{
	(void)file;
	(void)logicalbytes;
	(void)hunkbytes;
	(void)compression;
	(void)parent;
	return CHD_ERROR_UNSUPPORTED_VERSION;
}

// stand-in until the disk-image library lands
const chd_header *chd_get_header(chd_file *chd)
{
	(void)chd;
	return nullptr;
}

// stand-in until the disk-image library lands
void chd_close(chd_file *chd)
{
	(void)chd;
}
