// Host files on POSIX: positional reads and writes on a file descriptor.
#include "osdcore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

struct osd_file
{
	int handle;
};

namespace {

file_error error_from_errno(int err)
{
	switch (err)
	{
		case EACCES:
		case EPERM:
		case EROFS:
			return FILERR_ACCESS_DENIED;
		case ENOENT:
			return FILERR_NOT_FOUND;
		case EMFILE:
		case ENFILE:
			return FILERR_TOO_MANY_FILES;
		default:
			return FILERR_FAILURE;
	}
}

// Builds the host form of a path: '\' becomes '/', and a first component "$NAME" is
// replaced by the value of that environment variable. Returns a malloc'd string or
// null when memory runs out.
char *host_path(const char *path)
{
	const char *rest = path;
	const char *value = nullptr;

	if (path[0] == '$')
	{
		size_t namelen = strcspn(path + 1, "/\\.");
		char *name = static_cast<char *>(malloc(namelen + 1));
		if (name == nullptr)
			return nullptr;
		memcpy(name, path + 1, namelen);
		name[namelen] = 0;
		value = getenv(name);
		if (value == nullptr)
			fprintf(stderr, "Warning: Environment variable %s not found.\n", name);
		else
			rest = path + 1 + namelen;
		free(name);
	}

	size_t valuelen = (value != nullptr) ? strlen(value) : 0;
	size_t restlen = strlen(rest);
	char *result = static_cast<char *>(malloc(valuelen + restlen + 1));
	if (result == nullptr)
		return nullptr;
	memcpy(result, value != nullptr ? value : "", valuelen);
	memcpy(result + valuelen, rest, restlen + 1);
	for (char *p = result; *p != 0; p++)
		if (*p == '\\')
			*p = '/';
	return result;
}

// Creates every missing directory leading to the file named by the path.
void create_parent_directories(char *path)
{
	if (path[0] == 0)
		return;
	for (char *sep = strchr(path + 1, '/'); sep != nullptr; sep = strchr(sep + 1, '/'))
	{
		*sep = 0;
		mkdir(path, 0777);
		*sep = '/';
	}
}

} // namespace

file_error osd_file_open(const char *path, uint32_t openflags, osd_file **file, uint64_t *filesize)
{
	*file = nullptr;

	int access;
	if ((openflags & OPEN_FLAG_READ) && (openflags & OPEN_FLAG_WRITE))
		access = O_RDWR;
	else if (openflags & OPEN_FLAG_READ)
		access = O_RDONLY;
	else if (openflags & OPEN_FLAG_WRITE)
		access = O_WRONLY;
	else
		return FILERR_INVALID_ACCESS;
	if (openflags & OPEN_FLAG_CREATE)
		access |= O_CREAT | O_TRUNC;
	access |= O_CLOEXEC;

	osd_file *result = static_cast<osd_file *>(malloc(sizeof(osd_file)));
	char *fullpath = host_path(path);
	if (result == nullptr || fullpath == nullptr)
	{
		free(result);
		free(fullpath);
		return FILERR_OUT_OF_MEMORY;
	}

	int handle = open(fullpath, access, 0666);
	if (handle < 0 && errno == ENOENT
		&& (openflags & OPEN_FLAG_CREATE) && (openflags & OPEN_FLAG_CREATE_PATHS))
	{
		create_parent_directories(fullpath);
		handle = open(fullpath, access, 0666);
	}
	int err = errno;
	free(fullpath);

	struct stat st;
	if (handle >= 0 && fstat(handle, &st) != 0)
	{
		err = errno;
		close(handle);
		handle = -1;
	}
	if (handle < 0)
	{
		free(result);
		return error_from_errno(err);
	}

	result->handle = handle;
	*file = result;
	*filesize = static_cast<uint64_t>(st.st_size);
	return FILERR_NONE;
}

file_error osd_file_close(osd_file *file)
{
	close(file->handle);
	free(file);
	return FILERR_NONE;
}

file_error osd_file_read(osd_file *file, void *buffer, uint64_t offset, uint32_t count, uint32_t *actual)
{
	uint32_t done = 0;
	int err = 0;
	while (done < count)
	{
		ssize_t got = pread(file->handle, static_cast<uint8_t *>(buffer) + done, count - done,
			static_cast<off_t>(offset + done));
		if (got < 0 && errno == EINTR)
			continue;
		if (got < 0)
			err = errno;
		if (got <= 0)
			break;
		done += static_cast<uint32_t>(got);
	}
	if (done == 0 && count > 0)
		return error_from_errno(err);
	if (actual != nullptr)
		*actual = done;
	return FILERR_NONE;
}

file_error osd_file_write(osd_file *file, const void *buffer, uint64_t offset, uint32_t count, uint32_t *actual)
{
	uint32_t done = 0;
	int err = 0;
	while (done < count)
	{
		ssize_t put = pwrite(file->handle, static_cast<const uint8_t *>(buffer) + done, count - done,
			static_cast<off_t>(offset + done));
		if (put < 0 && errno == EINTR)
			continue;
		if (put < 0)
			err = errno;
		if (put <= 0)
			break;
		done += static_cast<uint32_t>(put);
	}
	if (done == 0 && count > 0)
		return error_from_errno(err);
	if (actual != nullptr)
		*actual = done;
	return FILERR_NONE;
}

file_error osd_file_delete(const char *path)
{
	char *fullpath = host_path(path);
	if (fullpath == nullptr)
		return FILERR_OUT_OF_MEMORY;
	int result = unlink(fullpath);
	int err = errno;
	free(fullpath);
	return (result == 0) ? FILERR_NONE : error_from_errno(err);
}

int osd_decode_host_char(uint32_t *character, const char *bytes, int count)
{
	*character = 0;
	if (bytes == nullptr || count <= 0)
		return -1;
	// Single-byte character set: every byte is one character with the byte as its code.
	*character = static_cast<unsigned char>(bytes[0]);
	return (*character == 0) ? 0 : 1;
}
