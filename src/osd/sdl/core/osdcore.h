// Host base services that the emulation core and the utility library call: files,
// directories, paths, ticks and sleeping, reports, the console printer, and the
// concurrency services (locks, events, threads and work queues).
#pragma once

#include <cstddef>
#include <cstdint>

/***************************************************************************
    FILES
***************************************************************************/

// File error codes shared by the host layer and the utility library's file users.
enum file_error : int
{
	FILERR_NONE = 0,
	FILERR_FAILURE = 1,
	FILERR_OUT_OF_MEMORY = 2,
	FILERR_NOT_FOUND = 3,
	FILERR_ACCESS_DENIED = 4,
	FILERR_TOO_MANY_FILES = 6,
	FILERR_INVALID_ACCESS = 8
};

// Open flags.
constexpr uint32_t OPEN_FLAG_READ = 0x0001;
constexpr uint32_t OPEN_FLAG_WRITE = 0x0002;
constexpr uint32_t OPEN_FLAG_CREATE = 0x0004;          // create, truncating an existing file
constexpr uint32_t OPEN_FLAG_CREATE_PATHS = 0x0008;    // with create: make missing parent folders
constexpr uint32_t FILE_OPEN_READ = OPEN_FLAG_READ;
constexpr uint32_t FILE_OPEN_WRITE = OPEN_FLAG_WRITE;
constexpr uint32_t FILE_OPEN_CREATE = OPEN_FLAG_CREATE;
constexpr uint32_t FILE_OPEN_MAKE_DIRS = OPEN_FLAG_CREATE_PATHS;

struct osd_file;

// A path starting with "$NAME" (ended by '.', '/' or the end) has that part replaced by
// the variable's value and a '/'; '\' is taken as '/'.
file_error osd_file_open(const char *path, uint32_t openflags, osd_file **file, uint64_t *filesize);
file_error osd_file_close(osd_file *file);
// Positioned transfers; the actual count (0 at the end of the file) is stored when asked.
file_error osd_file_read(osd_file *file, void *buffer, uint64_t offset, uint32_t count, uint32_t *actual);
file_error osd_file_write(osd_file *file, const void *buffer, uint64_t offset, uint32_t count, uint32_t *actual);
file_error osd_file_delete(const char *path);
// Copies the source file's contents into the destination (created or replaced).
file_error osd_file_copy(const char *destination, const char *source);

// Decodes one character of the host's character set: 1 with its code, 0 at a zero
// byte, -1 when the bytes form no character.
int osd_decode_host_char(uint32_t *character, const char *bytes, int count);

/***************************************************************************
    DIRECTORIES AND PATHS
***************************************************************************/

enum osd_dir_entry_type
{
	ENTTYPE_NONE,
	ENTTYPE_FILE,
	ENTTYPE_DIR,
	ENTTYPE_OTHER
};

struct osd_directory_entry
{
	const char *name;
	osd_dir_entry_type type;
	uint64_t size;
};

struct osd_directory;

osd_directory *osd_opendir(const char *path);
const osd_directory_entry *osd_readdir(osd_directory *dir);
void osd_closedir(osd_directory *dir);
// A newly allocated entry (release it with free) naming the path, or null when the
// path has no status.
osd_directory_entry *osd_stat(const char *path);
// 1 when the path starts with '.', '/' or '\'.
int osd_path_is_explicit(const char *path);
bool osd_path_is_absolute(const char *path);

/***************************************************************************
    TICKS, SLEEPING, REPORTS AND CONSOLE
***************************************************************************/

using osd_ticks_t = uint64_t;
// The first call of osd_get_ticks, osd_get_raw_ticks or osd_sleep calibrates the
// tick rate; until then osd_get_ticks_per_second answers 1.
osd_ticks_t osd_get_ticks();
osd_ticks_t osd_get_ticks_per_second();
osd_ticks_t osd_get_raw_ticks();
// Sleeps about 2 ms less than the duration; durations of 1 ms or less return at once.
void osd_sleep(osd_ticks_t duration);

void osd_ignore_exception(const char *message);
// Prints two texts side by side, wrapped within columns sized from COLUMNS.
void osd_print_two_columns(const char *left, const char *right);

/***************************************************************************
    LOCKS, EVENTS AND THREADS
***************************************************************************/

struct osd_lock;
struct osd_event;
struct osd_thread;

// A recursive spin lock; a release by a thread that does not own it is ignored.
osd_lock *osd_lock_alloc();
void osd_lock_acquire(osd_lock *lock);
int osd_lock_try(osd_lock *lock);
void osd_lock_release(osd_lock *lock);
void osd_lock_free(osd_lock *lock);

osd_event *osd_event_alloc(int manualreset, int initialstate);
void osd_event_free(osd_event *event);
void osd_event_set(osd_event *event);
void osd_event_reset(osd_event *event);
// 1 when the event was signalled, 0 when the timeout (in ticks) passed first.
int osd_event_wait(osd_event *event, osd_ticks_t timeout);

typedef void *(*osd_thread_callback)(void *param);
osd_thread *osd_thread_create(osd_thread_callback callback, void *param);
int osd_thread_adjust_priority(osd_thread *thread, int adjust);
void osd_thread_wait_free(osd_thread *thread);

int osd_processor_count();

/***************************************************************************
    WORK QUEUES
***************************************************************************/

struct osd_work_queue;
struct osd_work_item;

// Queue flags.
constexpr int WORK_QUEUE_THREAD_ALWAYS = 0x0001;  // a worker even on one processor
constexpr int WORK_QUEUE_CALLER_HELPS = 0x0002;   // one worker fewer; the waiting caller drains the queue too
constexpr int WORK_QUEUE_SPIN = 0x0004;           // workers and waiters spin instead of sleeping

// Item flags.
constexpr uint32_t WORK_ITEM_RELEASE_WHEN_DONE = 0x0001;  // the worker releases the item; no handle

// A work callback gets the item's parameter and the index of the worker running it.
typedef void *(*osd_work_callback)(void *param, int threadid);

osd_work_queue *osd_work_queue_alloc(int flags);
int osd_work_queue_items(osd_work_queue *queue);
// 1 when the queue has no unfinished items, 0 when the timeout passed first.
int osd_work_queue_wait(osd_work_queue *queue, osd_ticks_t timeout);
// Frees the queue and its items; pending items are not run.
void osd_work_queue_free(osd_work_queue *queue);

// Queues numitems items with the parameters parambase + i * paramstep; returns the first
// item, or null with WORK_ITEM_RELEASE_WHEN_DONE or when memory runs out.
osd_work_item *osd_work_item_queue(osd_work_queue *queue, osd_work_callback callback, int32_t numitems, void *parambase, int32_t paramstep, uint32_t flags);
// The item's done flag after waiting up to the timeout.
int osd_work_item_wait(osd_work_item *item, osd_ticks_t timeout);
void *osd_work_item_result(osd_work_item *item);
void osd_work_item_release(osd_work_item *item);
