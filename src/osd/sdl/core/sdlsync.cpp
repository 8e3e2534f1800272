// Host locks, events and threads on POSIX threads and atomics.
#include "osdcore.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <pthread.h>
#include <sched.h>
#include <sys/time.h>
#include <unistd.h>

/***************************************************************************
    RECURSIVE LOCK
***************************************************************************/

// A 64-byte block of its own, so that spinning threads share no cache line.
struct alignas(64) osd_lock
{
	std::atomic<uintptr_t> owner;   // the owning thread's handle, 0 when free
	int32_t count;                  // recursion depth; touched only by the owner
};

static_assert(sizeof(osd_lock) == 64);

namespace {

uintptr_t current_thread_identity()
{
	return static_cast<uintptr_t>(pthread_self());
}

// One compare-and-swap from free to the caller; true when the caller now owns the lock
// (also when it owned it already).
bool lock_try_take(osd_lock *lock, uintptr_t self)
{
	uintptr_t expected = 0;
	if (lock->owner.compare_exchange_strong(expected, self, std::memory_order_acquire))
		return true;
	return expected == self;
}

} // namespace

osd_lock *osd_lock_alloc()
{
	void *block = aligned_alloc(64, sizeof(osd_lock));
	if (block == nullptr)
		return nullptr;
	memset(block, 0, sizeof(osd_lock));
	return new (block) osd_lock();
}

void osd_lock_acquire(osd_lock *lock)
{
	uintptr_t self = current_thread_identity();
	while (!lock_try_take(lock, self))
	{
		// watch the owner for a while before trying again; no yield, no sleep
		for (int spin = 0; spin < 10000 && lock->owner.load(std::memory_order_relaxed) != 0; spin++)
		{
		}
	}
	lock->count++;
}

int osd_lock_try(osd_lock *lock)
{
	if (!lock_try_take(lock, current_thread_identity()))
		return 0;
	lock->count++;
	return 1;
}

void osd_lock_release(osd_lock *lock)
{
	if (lock->owner.load(std::memory_order_relaxed) == current_thread_identity())
	{
		if (--lock->count == 0)
			lock->owner.store(0, std::memory_order_release);
	}
	std::atomic_thread_fence(std::memory_order_seq_cst);
}

void osd_lock_free(osd_lock *lock)
{
	lock->~osd_lock();
	free(lock);
}

/***************************************************************************
    EVENTS
***************************************************************************/

struct osd_event
{
	pthread_mutex_t mutex;
	pthread_cond_t cond;
	int32_t autoreset;
	int32_t signalled;
};

osd_event *osd_event_alloc(int manualreset, int initialstate)
{
	osd_event *event = static_cast<osd_event *>(calloc(1, sizeof(osd_event)));
	if (event == nullptr)
		return nullptr;
	if (pthread_mutex_init(&event->mutex, nullptr) != 0)
	{
		free(event);
		return nullptr;
	}
	if (pthread_cond_init(&event->cond, nullptr) != 0)
	{
		pthread_mutex_destroy(&event->mutex);
		free(event);
		return nullptr;
	}
	event->autoreset = !manualreset;
	event->signalled = initialstate;
	return event;
}

void osd_event_free(osd_event *event)
{
	pthread_mutex_destroy(&event->mutex);
	pthread_cond_destroy(&event->cond);
	free(event);
}

void osd_event_set(osd_event *event)
{
	pthread_mutex_lock(&event->mutex);
	if (!event->signalled)
	{
		event->signalled = 1;
		if (event->autoreset)
			pthread_cond_signal(&event->cond);
		else
			pthread_cond_broadcast(&event->cond);
	}
	pthread_mutex_unlock(&event->mutex);
}

void osd_event_reset(osd_event *event)
{
	pthread_mutex_lock(&event->mutex);
	event->signalled = 0;
	pthread_mutex_unlock(&event->mutex);
}

int osd_event_wait(osd_event *event, osd_ticks_t timeout)
{
	pthread_mutex_lock(&event->mutex);
	if (timeout == 0 && !event->signalled)
	{
		pthread_mutex_unlock(&event->mutex);
		return 0;
	}

	if (!event->signalled)
	{
		// the deadline, on the time of day, to the whole millisecond
		osd_get_ticks();
		osd_ticks_t persec = osd_get_ticks_per_second();
		uint64_t msec = (timeout / persec) * 1000 + (timeout % persec) * 1000 / persec;
		struct timeval now;
		gettimeofday(&now, nullptr);
		uint64_t nsec = uint64_t(now.tv_usec) * 1000 + (msec % 1000) * 1000000;
		timespec deadline;
		deadline.tv_sec = now.tv_sec + time_t(msec / 1000) + time_t(nsec / 1000000000);
		deadline.tv_nsec = long(nsec % 1000000000);

		while (!event->signalled)
		{
			int err = pthread_cond_timedwait(&event->cond, &event->mutex, &deadline);
			if (err == ETIMEDOUT)
			{
				if (!event->signalled)
				{
					pthread_mutex_unlock(&event->mutex);
					return 0;
				}
				break;
			}
			if (err != 0 && err != EINTR)
				printf("Error %d while waiting for pthread_cond_timedwait: %d - %s\n", err, int(msec / 1000), strerror(err));
		}
	}

	if (event->autoreset)
		event->signalled = 0;
	pthread_mutex_unlock(&event->mutex);
	return 1;
}

/***************************************************************************
    THREADS
***************************************************************************/

struct osd_thread
{
	pthread_t thread;
};

osd_thread *osd_thread_create(osd_thread_callback callback, void *param)
{
	osd_thread *thread = static_cast<osd_thread *>(calloc(1, sizeof(osd_thread)));
	if (thread == nullptr)
		return nullptr;

	pthread_attr_t attr;
	pthread_attr_init(&attr);
	pthread_attr_setinheritsched(&attr, PTHREAD_INHERIT_SCHED);
	int err = pthread_create(&thread->thread, &attr, callback, param);
	pthread_attr_destroy(&attr);
	if (err != 0)
	{
		free(thread);
		return nullptr;
	}
	return thread;
}

int osd_thread_adjust_priority(osd_thread *thread, int adjust)
{
	int policy;
	sched_param param;
	if (pthread_getschedparam(thread->thread, &policy, &param) != 0)
		return 0;
	param.sched_priority += adjust;
	return pthread_setschedparam(thread->thread, policy, &param) == 0;
}

void osd_thread_wait_free(osd_thread *thread)
{
	pthread_join(thread->thread, nullptr);
	free(thread);
}

int osd_processor_count()
{
	long count = sysconf(_SC_NPROCESSORS_ONLN);
	return (count > 0) ? int(count) : 1;
}
