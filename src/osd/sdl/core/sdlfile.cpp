// Host files on POSIX: positioned reads and writes on a file descriptor, with the
// path's first component expandable from the environment.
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
	char filename[1];   // the path as opened, with '/' separators; allocated to size
};

namespace {

file_error error_from_errno(int err)
{
	switch (err)
	{
		case EPERM:
		case EACCES:
		case EEXIST:
		case EISDIR:
		case EINVAL:
		case ETXTBSY:
		case EROFS:
			return FILERR_ACCESS_DENIED;
		case ENOENT:
			return FILERR_NOT_FOUND;
		case ENFILE:
		case EMFILE:
			return FILERR_TOO_MANY_FILES;
		default:
			return FILERR_FAILURE;
	}
}

// Builds the host form of a path: '\' becomes '/', then a leading "$NAME" (ended by
// '.', '/' or the end) becomes the variable's value followed by '/' and the rest after
// the character that ended the name. Returns a malloc'd string or null when memory runs
// out.
char *host_path(const char *path)
{
	size_t length = strlen(path);
	char *converted = static_cast<char *>(malloc(length + 1));
	if (converted == nullptr)
		return nullptr;
	for (size_t i = 0; i <= length; i++)
		converted[i] = (path[i] == '\\') ? '/' : path[i];

	if (converted[0] != '$')
		return converted;

	size_t nameend = 1 + strcspn(converted + 1, "./");
	char saved = converted[nameend];
	converted[nameend] = 0;
	const char *value = getenv(converted + 1);
	if (value == nullptr)
	{
		fprintf(stderr, "Warning: Environment variable %s not found.\n", converted);
		converted[nameend] = saved;
		return converted;
	}

	const char *rest = (saved != 0) ? converted + nameend + 1 : "";
	size_t valuelen = strlen(value);
	size_t restlen = strlen(rest);
	char *expanded = static_cast<char *>(malloc(valuelen + 1 + restlen + 1));
	if (expanded != nullptr)
	{
		memcpy(expanded, value, valuelen);
		expanded[valuelen] = '/';
		memcpy(expanded + valuelen + 1, rest, restlen + 1);
	}
	free(converted);
	return expanded;
}

// Creates the directory path, its missing parents first. Returns 0 or the errno.
int create_path_recursive(char *path)
{
	// a separator after the first character that is not part of a run of separators
	char *sep = strrchr(path, '/');
	if (sep != nullptr && sep > path && sep[-1] != '/')
	{
		*sep = 0;
		int err = create_path_recursive(path);
		*sep = '/';
		if (err != 0)
			return err;
	}

	struct stat st;
	if (stat(path, &st) != 0 && mkdir(path, 0777) != 0)
		return errno;
	return 0;
}

} // namespace

file_error osd_file_open(const char *path, uint32_t openflags, osd_file **file, uint64_t *filesize)
{
	*file = nullptr;

	size_t length = strlen(path);
	osd_file *result = static_cast<osd_file *>(malloc(sizeof(osd_file) + length));
	if (result == nullptr)
		return FILERR_OUT_OF_MEMORY;
	for (size_t i = 0; i <= length; i++)
		result->filename[i] = (path[i] == '\\') ? '/' : path[i];

	int access;
	if (openflags & FILE_OPEN_WRITE)
	{
		access = (openflags & FILE_OPEN_READ) ? O_RDWR : O_WRONLY;
		if (openflags & FILE_OPEN_CREATE)
			access |= O_CREAT | O_TRUNC;
	}
	else if (openflags & FILE_OPEN_READ)
		access = O_RDONLY;
	else
	{
		free(result);
		return FILERR_INVALID_ACCESS;
	}
	access |= O_CLOEXEC;

	char *fullpath = host_path(result->filename);
	if (fullpath == nullptr)
	{
		free(result);
		return FILERR_OUT_OF_MEMORY;
	}

	int handle = open(fullpath, access, 0666);
	int err = errno;
	if (handle < 0 && (openflags & FILE_OPEN_CREATE) && (openflags & FILE_OPEN_MAKE_DIRS))
	{
		char *lastsep = strrchr(fullpath, '/');
		if (lastsep != nullptr)
		{
			*lastsep = 0;
			err = create_path_recursive(fullpath);
			*lastsep = '/';
			if (err == 0)
			{
				handle = open(fullpath, access, 0666);
				err = errno;
			}
		}
	}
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
	ssize_t got;
	do
		got = pread(file->handle, buffer, count, static_cast<off_t>(offset));
	while (got < 0 && errno == EINTR);
	if (got < 0)
		return error_from_errno(errno);
	if (actual != nullptr)
		*actual = static_cast<uint32_t>(got);
	return FILERR_NONE;
}

file_error osd_file_write(osd_file *file, const void *buffer, uint64_t offset, uint32_t count, uint32_t *actual)
{
	ssize_t put;
	do
		put = pwrite(file->handle, buffer, count, static_cast<off_t>(offset));
	while (put < 0 && errno == EINTR);
	if (put < 0)
		return error_from_errno(errno);
	if (actual != nullptr)
		*actual = static_cast<uint32_t>(put);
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

// Copies through the host's own file calls; any failed open, read or write is
// reported, and a short write counts as a failure.
file_error osd_file_copy(const char *destination, const char *source)
{
	osd_file *src;
	uint64_t size;
	file_error err = osd_file_open(source, FILE_OPEN_READ, &src, &size);
	if (err != FILERR_NONE)
		return err;

	osd_file *dst;
	uint64_t dstsize;
	err = osd_file_open(destination, FILE_OPEN_WRITE | FILE_OPEN_CREATE, &dst, &dstsize);
	if (err != FILERR_NONE)
	{
		osd_file_close(src);
		return err;
	}

	static constexpr uint32_t CHUNK = 65536;
	uint8_t *buffer = static_cast<uint8_t *>(malloc(CHUNK));
	if (buffer == nullptr)
		err = FILERR_OUT_OF_MEMORY;

	for (uint64_t offset = 0; err == FILERR_NONE; )
	{
		uint32_t got;
		err = osd_file_read(src, buffer, offset, CHUNK, &got);
		if (err != FILERR_NONE || got == 0)
			break;
		for (uint32_t done = 0; done < got && err == FILERR_NONE; )
		{
			uint32_t put = 0;
			err = osd_file_write(dst, buffer + done, offset + done, got - done, &put);
			if (err == FILERR_NONE && put == 0)
				err = FILERR_FAILURE;
			done += put;
		}
		offset += got;
	}

	free(buffer);
	osd_file_close(dst);
	osd_file_close(src);
	return err;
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
