// Game drivers: lookups over the driver list with a small recently-used cache, parent
// lookup and approximate name matching for the front end.
#include "driver.h"

#include <cctype>
#include <cstdlib>

#include "dstring.h"
#include "osdcore.h"
#include "restrack.h"

namespace {

constexpr int DRIVER_LRU_SIZE = 10;

// Indexes into drivers, most recently found first.
int driver_lru[DRIVER_LRU_SIZE];

const game_driver *driver_find_cached(const char *name)
{
	// a hit swaps to the front
	for (int i = 0; i < DRIVER_LRU_SIZE; i++)
	{
		const game_driver *driver = drivers[driver_lru[i]];
		if (driver != nullptr && util_stricmp(driver->name, name) == 0)
		{
			if (i > 0)
			{
				int temp = driver_lru[0];
				driver_lru[0] = driver_lru[i];
				driver_lru[i] = temp;
			}
			return drivers[driver_lru[0]];
		}
	}

	// a miss found in the list moves in at the front
	for (int index = 0; drivers[index] != nullptr; index++)
		if (util_stricmp(drivers[index]->name, name) == 0)
		{
			for (int i = DRIVER_LRU_SIZE - 1; i > 0; i--)
				driver_lru[i] = driver_lru[i - 1];
			driver_lru[0] = index;
			return drivers[index];
		}
	return nullptr;
}

} // namespace

const game_driver *driver_find_by_name(const char *name)
{
	return driver_find_cached(name);
}

const game_driver *driver_get_parent(const game_driver *driver)
{
	if (driver->parent == nullptr || (driver->parent[0] == '0' && driver->parent[1] == 0))
		return nullptr;
	return driver_find_cached(driver->parent);
}

int driver_list_count(const game_driver *const *list)
{
	int count = 0;
	while (list[count] != nullptr)
		count++;
	return count;
}

int match_penalty(const char *source, const char *target)
{
	if (*source == 0)
		return (*target == 0) ? 0 : 1;

	// each run of mismatched target characters costs one
	int penalty = 1;
	bool last_matched = true;
	while (*source != 0 && *target != 0)
	{
		bool matched = tolower(uint8_t(*source)) == tolower(uint8_t(*target));
		if (matched)
			source++;
		else if (last_matched)
			penalty++;
		last_matched = matched;
		target++;
	}

	if (*source == 0)
	{
		if (penalty == 1)
			return (*target == 0) ? 0 : 1;
		return penalty;
	}

	// the target ran out: every unmatched source character costs one
	while (*source++ != 0)
		penalty++;
	return penalty;
}

void driver_list_approx_matches(const game_driver *const *list, const char *name, int matches, const game_driver **out)
{
	if (matches <= 0)
		return;

	if (name != nullptr && name[0] != 0)
	{
		int *penalty = static_cast<int *>(checked_malloc(matches * sizeof(*penalty), "src/emu/driver", __LINE__));
		for (int i = 0; i < matches; i++)
		{
			penalty[i] = 9999;
			out[i] = nullptr;
		}

		// keep the best matches sorted; among equal penalties the earlier driver stays first
		for (int index = 0; list[index] != nullptr; index++)
		{
			const game_driver *driver = list[index];
			if (driver->flags & DRIVER_NOT_RUNNABLE)
				continue;

			int curpenalty = match_penalty(name, driver->description);
			int tmp = match_penalty(name, driver->name);
			if (tmp < curpenalty)
				curpenalty = tmp;

			int slot;
			for (slot = matches; slot > 0 && curpenalty < penalty[slot - 1]; slot--)
				if (slot < matches)
				{
					penalty[slot] = penalty[slot - 1];
					out[slot] = out[slot - 1];
				}
			if (slot < matches)
			{
				penalty[slot] = curpenalty;
				out[slot] = driver;
			}
		}
		free(penalty);
		return;
	}

	// no name: a random pick of runnable drivers
	int count = 0;
	for (int index = 0; list[index] != nullptr; index++)
		if (!(list[index]->flags & DRIVER_NOT_RUNNABLE))
			count++;
	if (count == 0)
	{
		for (int i = 0; i < matches; i++)
			out[i] = nullptr;
		return;
	}

	const game_driver **templist = static_cast<const game_driver **>(checked_malloc(count * sizeof(*templist), "src/emu/driver", __LINE__));
	count = 0;
	for (int index = 0; list[index] != nullptr; index++)
		if (!(list[index]->flags & DRIVER_NOT_RUNNABLE))
			templist[count++] = list[index];

	srand(unsigned(osd_get_ticks()));
	for (int shufnum = 0; shufnum < 4 * count; shufnum++)
	{
		int item1 = rand() % count;
		int item2 = rand() % count;
		const game_driver *temp = templist[item1];
		templist[item1] = templist[item2];
		templist[item2] = temp;
	}
	for (int i = 0; i < matches; i++)
		out[i] = templist[i % count];
	free(templist);
}
