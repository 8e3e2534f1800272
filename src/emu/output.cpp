// Outputs: a hash table of named values, each with its own listeners, plus listeners
// of every output.
#include "output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <zlib.h>

#include "kivo.h"
#include "restrack.h"

static const char SOURCE_FILE[] = "src/emu/output";

namespace {

constexpr int HASH_SIZE = 53;
constexpr int INDEXED_NAME_BUFFER = 256;

struct output_notifier
{
	output_notifier *next;
	output_notifier_func notifier;
	void *param;
};

struct output_item
{
	output_item *next;
	char *name;
	uint32_t hash;
	uint32_t id;
	int32_t value;
	output_notifier *notifylist;
};

output_item *itemtable[HASH_SIZE];
output_notifier *global_notifylist;
// ids stay unique for the whole process
uint32_t uniqueid = 12345;

uint32_t get_hash(const char *string)
{
	return uint32_t(crc32(0, reinterpret_cast<const Bytef *>(string), uInt(strlen(string))));
}

output_item *find_item(const char *string)
{
	uint32_t hash = get_hash(string);
	for (output_item *item = itemtable[hash % HASH_SIZE]; item != nullptr; item = item->next)
		if (item->hash == hash && strcmp(string, item->name) == 0)
			return item;
	return nullptr;
}

output_item *create_new_item(const char *outname, int32_t value)
{
	output_item *item = static_cast<output_item *>(checked_malloc(sizeof(*item), SOURCE_FILE, __LINE__));
	uint32_t hash = get_hash(outname);

	size_t length = strlen(outname);
	item->name = static_cast<char *>(checked_malloc(length + 1, SOURCE_FILE, __LINE__));
	memcpy(item->name, outname, length + 1);
	item->hash = hash;
	item->id = uniqueid++;
	item->value = value;
	item->notifylist = nullptr;

	item->next = itemtable[hash % HASH_SIZE];
	itemtable[hash % HASH_SIZE] = item;
	return item;
}

void free_notifier_list(output_notifier *notify)
{
	while (notify != nullptr)
	{
		output_notifier *next = notify->next;
		free(notify);
		notify = next;
	}
}

void append_notifier(output_notifier **list, output_notifier_func callback, void *param)
{
	while (*list != nullptr)
		list = &(*list)->next;
	output_notifier *notify = static_cast<output_notifier *>(checked_malloc(sizeof(*notify), SOURCE_FILE, __LINE__));
	notify->next = nullptr;
	notify->notifier = callback;
	notify->param = param;
	*list = notify;
}

void free_all()
{
	for (output_item *&bucket : itemtable)
	{
		while (bucket != nullptr)
		{
			output_item *item = bucket;
			bucket = item->next;
			free_notifier_list(item->notifylist);
			free(item->name);
			free(item);
		}
	}
	free_notifier_list(global_notifylist);
	global_notifylist = nullptr;
}

void output_pause(running_machine *machine, int pause)
{
	(void)machine;
	output_set_value("pause", pause ? 1 : 0);
}

void output_exit(running_machine *machine)
{
	(void)machine;
	free_all();
}

// Calls the function with "<basename><index>"; names too long for the stack buffer are
// built in a heap block.
template <typename Func>
auto with_indexed_name(const char *basename, int index, Func func)
{
	char buffer[INDEXED_NAME_BUFFER];
	int length = snprintf(buffer, sizeof(buffer), "%s%d", basename, index);
	if (length >= 0 && length < int(sizeof(buffer)))
		return func(buffer);

	char *name = static_cast<char *>(checked_malloc(size_t(length) + 1, SOURCE_FILE, __LINE__));
	snprintf(name, size_t(length) + 1, "%s%d", basename, index);
	auto result = func(name);
	free(name);
	return result;
}

} // namespace

void output_start(running_machine *machine)
{
	add_pause_callback(machine, output_pause);
	add_exit_callback(machine, output_exit);

	// anything set outside a run is dropped with the old table
	free_all();
}

void output_set_value(const char *outname, int32_t value)
{
	output_item *item = find_item(outname);
	bool changed = true;   // a new output always counts as a change

	if (item == nullptr)
		item = create_new_item(outname, value);
	else
	{
		changed = (item->value != value);
		item->value = value;
	}

	if (changed)
	{
		for (output_notifier *notify = item->notifylist; notify != nullptr; notify = notify->next)
			notify->notifier(item->name, value, notify->param);
		for (output_notifier *notify = global_notifylist; notify != nullptr; notify = notify->next)
			notify->notifier(item->name, value, notify->param);
	}
}

void output_set_indexed_value(const char *basename, int index, int32_t value)
{
	with_indexed_name(basename, index, [value](const char *name) { output_set_value(name, value); return 0; });
}

int32_t output_get_value(const char *outname)
{
	output_item *item = find_item(outname);
	return (item != nullptr) ? item->value : 0;
}

int32_t output_get_indexed_value(const char *basename, int index)
{
	return with_indexed_name(basename, index, [](const char *name) { return output_get_value(name); });
}

void output_set_notifier(const char *outname, output_notifier_func callback, void *param)
{
	if (outname == nullptr)
	{
		append_notifier(&global_notifylist, callback, param);
		return;
	}

	output_item *item = find_item(outname);
	if (item == nullptr)
		item = create_new_item(outname, 0);
	append_notifier(&item->notifylist, callback, param);
}

void output_notify_all(output_notifier_func callback, void *param)
{
	for (output_item *bucket : itemtable)
		for (output_item *item = bucket; item != nullptr; item = item->next)
			callback(item->name, item->value, param);
}

uint32_t output_name_to_id(const char *outname)
{
	output_item *item = find_item(outname);
	return (item != nullptr) ? item->id : 0;
}

const char *output_id_to_name(uint32_t id)
{
	for (output_item *bucket : itemtable)
		for (output_item *item = bucket; item != nullptr; item = item->next)
			if (item->id == id)
				return item->name;
	return nullptr;
}
