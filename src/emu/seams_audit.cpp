// Stand-ins for what the auditor asks of the disk-image library, which is not reached
// from here yet. Each goes when the library's header declares the real calls.
#include <cstring>

#include "audit.h"
#include "fileio.h"

// stand-in until the disk-image library lands: no image records digests
void audit_disk_image_digests(chd_file *chd, uint8_t md5[16], uint8_t sha1[20])
{
	(void)chd;
	memset(md5, 0, 16);
	memset(sha1, 0, 20);
}

// stand-in until the disk-image library lands: only the file is closed
void audit_disk_image_close(fileio_file *file, chd_file *chd)
{
	(void)chd;
	if (file != nullptr)
		fileio_close(file);
}
