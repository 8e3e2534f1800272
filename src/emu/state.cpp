// Save states: the registered blocks in one list sorted by key, the pre-save and
// post-load functions, and the state file (a 24-byte header and every block's bytes in
// key order).
#include "state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <zlib.h>

#include "bitmap.h"
#include "driver.h"
#include "dstring.h"
#include "fileio.h"
#include "kivo.h"
#include "restrack.h"

static const char SOURCE_FILE[] = "src/emu/state";

static const char STATE_MAGIC[8] = { 'K', 'I', 'V', 'O', 'S', 'A', 'V', 'E' };

// Subtypes of a save-state registration handed to resource tracking.
enum
{
	STATEREG_ITEM = 0,
	STATEREG_PRESAVE = 1,
	STATEREG_POSTLOAD = 2,
	STATEREG_CHECK = 3
};

static int registration_open;
static int illegal_registrations;
static int current_tag;
static int tag_stack[STATE_MAX_TAG_STACK];
static int tag_stack_depth;

static state_entry *entry_list;
static state_callback *presave_list;
static state_callback *postload_list;
static state_callback *check_list;

// While a save or load runs.
static uint8_t *image;
static uint32_t image_size;
static fileio_file *image_file;

/***************************************************************************
    CONTROL
***************************************************************************/

void state_save_startup(running_machine *machine)
{
	(void)machine;
	registration_open = 0;
	illegal_registrations = 0;
	current_tag = 0;
	tag_stack_depth = 0;
}

void state_save_set_registration(int enabled)
{
	registration_open = enabled;
}

int state_save_registration_open()
{
	return registration_open;
}

void state_save_tag_push(int tag)
{
	if (tag_stack_depth >= STATE_MAX_TAG_STACK)
		fatalerror("state_save tag stack overflow");
	tag_stack[tag_stack_depth++] = current_tag;
	current_tag = tag;
}

void state_save_tag_pop()
{
	if (tag_stack_depth <= 0)
		fatalerror("state_save tag stack underflow");
	current_tag = tag_stack[--tag_stack_depth];
}

int state_save_tag_item_count()
{
	int count = 0;
	for (state_entry *entry = entry_list; entry != nullptr; entry = entry->next)
		if (entry->tag == current_tag)
			count++;
	return count;
}

/***************************************************************************
    REGISTRATION
***************************************************************************/

void state_save_register_memory(const char *module, uint32_t instance, const char *name, void *data, uint8_t size, uint32_t count)
{
	if (!registration_open)
	{
		logerror("Attempt to register save state entry after state registration is closed! module %s name %s\n", module, name);
		illegal_registrations++;
		return;
	}

	dstring *key = dstring_alloc();
	dstring_printf(key, "%X/%s/%X/%s", current_tag, module, instance, name);

	// keys compare as byte strings; the list keeps that order
	state_entry **link = &entry_list;
	for ( ; *link != nullptr; link = &(*link)->next)
	{
		int cmp = strcmp(dstring_cstr((*link)->name), dstring_cstr(key));
		if (cmp == 0)
		{
			char message[1024];
			snprintf(message, sizeof(message), "Duplicate save state registration entry (%d, %s)", current_tag, dstring_cstr(key));
			dstring_free(key);
			fatalerror("%s", message);
		}
		if (cmp > 0)
			break;
	}

	state_entry *entry = static_cast<state_entry *>(checked_malloc(sizeof(state_entry), SOURCE_FILE, __LINE__));
	entry->next = *link;
	entry->data = data;
	entry->name = key;
	entry->typesize = size;
	entry->typecount = count;
	entry->tag = current_tag;
	entry->offset = 0;
	entry->limits = STATE_LIMITS_NONE;
	entry->minimum = entry->maximum = 0;
	entry->fminimum = entry->fmaximum = 0.0;
	*link = entry;

	restrack_add_object(OBJTYPE_STATEREG, entry, STATEREG_ITEM, SOURCE_FILE, __LINE__);
}

void state_save_register_bitmap(const char *module, uint32_t instance, const char *name, bitmap *bm)
{
	// rows are rowpixels apart, but the last ends after width pixels: a bitmap whose
	// rows have slop at their sides and none below ends there
	uint32_t count = 0;
	if (bm->width > 0 && bm->height > 0)
		count = uint32_t(bm->rowpixels) * uint32_t(bm->height - 1) + uint32_t(bm->width);
	state_save_register_memory(module, instance, name, bm->base, uint8_t(bm->bpp / 8), count);
}

// The entry registered at a data address under the current tag.
static state_entry *find_entry(const void *data)
{
	for (state_entry *entry = entry_list; entry != nullptr; entry = entry->next)
		if (entry->data == data && entry->tag == current_tag)
			return entry;
	return nullptr;
}

// The entry whose limits are being set; 0 when registration is closed (the item itself
// was refused then).
static state_entry *entry_for_limits(const void *data)
{
	if (!registration_open)
		return nullptr;
	state_entry *entry = find_entry(data);
	if (entry == nullptr)
		fatalerror("Save state limits given for an unregistered item (%d, %p)", current_tag, data);
	return entry;
}

void state_save_register_int_limits(const void *data, int is_signed, int64_t minimum, int64_t maximum)
{
	state_entry *entry = entry_for_limits(data);
	if (entry == nullptr)
		return;
	entry->limits = is_signed ? STATE_LIMITS_SIGNED : STATE_LIMITS_UNSIGNED;
	entry->minimum = minimum;
	entry->maximum = maximum;
}

void state_save_register_float_limits(const void *data, double minimum, double maximum)
{
	state_entry *entry = entry_for_limits(data);
	if (entry == nullptr)
		return;
	if (entry->typesize != sizeof(float) && entry->typesize != sizeof(double))
		fatalerror("Save state limits for a floating-point item of %d bytes (%d, %p)", entry->typesize, current_tag, data);
	entry->limits = STATE_LIMITS_FLOAT;
	entry->fminimum = minimum;
	entry->fmaximum = maximum;
}

void state_save_register_check(state_check_func func, void *param)
{
	if (!registration_open)
		fatalerror("Attempt to register callback function after state registration is closed!");
	state_callback **link = &check_list;
	while (*link != nullptr)
		link = &(*link)->next;
	state_callback *cb = static_cast<state_callback *>(checked_malloc(sizeof(state_callback), SOURCE_FILE, __LINE__));
	memset(cb, 0, sizeof(*cb));
	cb->kind = STATE_FUNC_CHECK;
	cb->func.checkf = func;
	cb->param.ptr = param;
	cb->tag = current_tag;
	*link = cb;
	restrack_add_object(OBJTYPE_STATEREG, cb, STATEREG_CHECK, SOURCE_FILE, __LINE__);
}

// Appends one function to a list unless registration is closed or it is already there.
static void register_function(state_callback **list, int subtype, state_callback_kind kind, state_func voidf, state_func_int intf, state_func_ptr ptrf, int intparam, void *ptrparam)
{
	if (!registration_open)
	{
		if (kind == STATE_FUNC_NOARG)
		{
			logerror("Attempt to register callback function after state registration is closed!");
			illegal_registrations++;
			return;
		}
		fatalerror("Attempt to register callback function after state registration is closed!");
	}

	state_callback **link = list;
	for ( ; *link != nullptr; link = &(*link)->next)
	{
		state_callback *cb = *link;
		if (cb->tag != current_tag || cb->kind != kind)
			continue;
		switch (kind)
		{
			case STATE_FUNC_NOARG:
				if (cb->func.voidf == voidf)
					fatalerror("Duplicate save state function (%d, 0x%p)", current_tag, reinterpret_cast<void *>(voidf));
				break;
			case STATE_FUNC_INT:
				if (cb->func.intf == intf && cb->param.i == intparam)
					fatalerror("Duplicate save state function (%d, %d, %p)", current_tag, intparam, reinterpret_cast<void *>(intf));
				break;
			case STATE_FUNC_PTR:
				if (cb->func.ptrf == ptrf && cb->param.ptr == ptrparam)
					fatalerror("Duplicate save state function (%d, %p, %p)", current_tag, ptrparam, reinterpret_cast<void *>(ptrf));
				break;
			case STATE_FUNC_CHECK:
				break;
		}
	}

	state_callback *cb = static_cast<state_callback *>(checked_malloc(sizeof(state_callback), SOURCE_FILE, __LINE__));
	memset(cb, 0, sizeof(*cb));
	cb->next = nullptr;
	cb->kind = kind;
	switch (kind)
	{
		case STATE_FUNC_NOARG: cb->func.voidf = voidf; break;
		case STATE_FUNC_INT:   cb->func.intf = intf; cb->param.i = intparam; break;
		case STATE_FUNC_PTR:   cb->func.ptrf = ptrf; cb->param.ptr = ptrparam; break;
		case STATE_FUNC_CHECK: break;
	}
	cb->tag = current_tag;
	*link = cb;

	restrack_add_object(OBJTYPE_STATEREG, cb, subtype, SOURCE_FILE, __LINE__);
}

void state_save_register_presave(state_func func)
{
	register_function(&presave_list, STATEREG_PRESAVE, STATE_FUNC_NOARG, func, nullptr, nullptr, 0, nullptr);
}

void state_save_register_postload(state_func func)
{
	register_function(&postload_list, STATEREG_POSTLOAD, STATE_FUNC_NOARG, func, nullptr, nullptr, 0, nullptr);
}

void state_save_register_presave_int(state_func_int func, int param)
{
	register_function(&presave_list, STATEREG_PRESAVE, STATE_FUNC_INT, nullptr, func, nullptr, param, nullptr);
}

void state_save_register_postload_int(state_func_int func, int param)
{
	register_function(&postload_list, STATEREG_POSTLOAD, STATE_FUNC_INT, nullptr, func, nullptr, param, nullptr);
}

void state_save_register_presave_ptr(state_func_ptr func, void *param)
{
	register_function(&presave_list, STATEREG_PRESAVE, STATE_FUNC_PTR, nullptr, nullptr, func, 0, param);
}

void state_save_register_postload_ptr(state_func_ptr func, void *param)
{
	register_function(&postload_list, STATEREG_POSTLOAD, STATE_FUNC_PTR, nullptr, nullptr, func, 0, param);
}

// Unlinks a function record from a list; true when it was there.
static bool release_callback(state_callback **list, void *registration)
{
	for (state_callback **link = list; *link != nullptr; link = &(*link)->next)
		if (*link == registration)
		{
			state_callback *cb = *link;
			*link = cb->next;
			free(cb);
			return true;
		}
	return false;
}

void state_save_release(void *registration)
{
	bool found = false;
	for (state_entry **link = &entry_list; *link != nullptr; link = &(*link)->next)
		if (*link == registration)
		{
			state_entry *entry = *link;
			*link = entry->next;
			dstring_free(entry->name);
			free(entry);
			found = true;
			break;
		}
	if (!found && !release_callback(&presave_list, registration) && !release_callback(&postload_list, registration))
		release_callback(&check_list, registration);

	// once every registration of the run is gone the game is savable again
	if (entry_list == nullptr && presave_list == nullptr && postload_list == nullptr && check_list == nullptr)
		illegal_registrations = 0;
}

/***************************************************************************
    SIGNATURE AND HEADER
***************************************************************************/

static uint32_t get_signature()
{
	uLong crc = crc32(0L, Z_NULL, 0);
	for (state_entry *entry = entry_list; entry != nullptr; entry = entry->next)
	{
		crc = crc32(crc, reinterpret_cast<const Bytef *>(dstring_cstr(entry->name)), uInt(dstring_len(entry->name)));

		uint8_t temp[8];
		temp[0] = uint8_t(entry->typecount);
		temp[1] = uint8_t(entry->typecount >> 8);
		temp[2] = uint8_t(entry->typecount >> 16);
		temp[3] = uint8_t(entry->typecount >> 24);
		temp[4] = entry->typesize;
		temp[5] = temp[6] = temp[7] = 0;
		crc = crc32(crc, temp, sizeof(temp));
	}
	return uint32_t(crc);
}

static bool host_is_big_endian()
{
	const uint16_t probe = 0x0102;
	uint8_t first;
	memcpy(&first, &probe, 1);
	return first == 0x01;
}

int state_save_validate_header(const uint8_t *header, const char *gamename, uint32_t signature, state_error_func errormsg, const char *error_prefix)
{
	if (memcmp(header, STATE_MAGIC, sizeof(STATE_MAGIC)) != 0)
	{
		if (errormsg != nullptr)
			errormsg("%sThis is not a KIVO save file", error_prefix);
		return -1;
	}

	if (header[8] != STATE_FORMAT_VERSION)
	{
		if (errormsg != nullptr)
			errormsg("%sWrong version in save file (%d, 1 expected)", error_prefix, header[8]);
		return -1;
	}

	if (gamename != nullptr)
	{
		// the file's name need not be terminated within its 10 bytes
		char filename[11];
		memcpy(filename, &header[10], 10);
		filename[10] = 0;
		if (strcmp(filename, gamename) != 0)
		{
			if (errormsg != nullptr)
				errormsg("%s'%s' is not a valid savestate file for game '%s'.", error_prefix, gamename, filename);
			return -1;
		}
	}

	if (signature != 0)
	{
		uint32_t rawsig = uint32_t(header[20]) | (uint32_t(header[21]) << 8) | (uint32_t(header[22]) << 16) | (uint32_t(header[23]) << 24);
		if (rawsig != signature)
		{
			if (errormsg != nullptr)
				errormsg("%sIncompatible save file (signature %08x, expected %08x)", error_prefix, rawsig, signature);
			return -1;
		}
	}
	return 0;
}

int state_save_probe_file(fileio_file *file, const char *gamename, int validate_signature, state_error_func errormsg)
{
	uint32_t signature = validate_signature ? get_signature() : 0;
	uint8_t header[STATE_HEADER_SIZE];

	fileio_seek(file, 0, SEEK_SET);
	if (fileio_read(file, header, sizeof(header)) != sizeof(header))
	{
		if (errormsg != nullptr)
			errormsg("Could not read KIVO save file header");
		return -1;
	}
	return state_save_validate_header(header, gamename, signature, errormsg, "");
}

/***************************************************************************
    SAVING
***************************************************************************/

// Gives every entry its place in the image; returns the image size.
static uint32_t layout_entries()
{
	uint64_t offset = STATE_HEADER_SIZE;
	for (state_entry *entry = entry_list; entry != nullptr; entry = entry->next)
	{
		entry->offset = uint32_t(offset);
		offset += uint64_t(entry->typesize) * entry->typecount;
	}
	return uint32_t(offset);
}

int state_save_begin_save(fileio_file *file)
{
	if (illegal_registrations > 0)
		return 1;

	logerror("Beginning save\n");
	image_size = layout_entries();
	logerror("   total size %u\n", image_size);

	image = static_cast<uint8_t *>(checked_malloc(image_size, SOURCE_FILE, __LINE__));
	memset(image, 0, image_size);
	image_file = file;
	return 0;
}

static int call_functions(state_callback *list)
{
	int count = 0;
	for (state_callback *cb = list; cb != nullptr; cb = cb->next)
		if (cb->tag == current_tag)
		{
			count++;
			switch (cb->kind)
			{
				case STATE_FUNC_NOARG: cb->func.voidf(); break;
				case STATE_FUNC_INT:   cb->func.intf(cb->param.i); break;
				case STATE_FUNC_PTR:   cb->func.ptrf(cb->param.ptr); break;
				case STATE_FUNC_CHECK: break;
			}
		}
	return count;
}

static uint32_t entry_bytes(const state_entry *entry)
{
	return uint32_t(entry->typesize) * entry->typecount;
}

void state_save_write_tag()
{
	logerror("Saving tag %d\n", current_tag);
	logerror("  calling pre-save functions\n");
	int count = call_functions(presave_list);
	logerror("    %d functions called\n", count);

	logerror("  copying data\n");
	for (state_entry *entry = entry_list; entry != nullptr; entry = entry->next)
		if (entry->tag == current_tag)
		{
			uint32_t bytes = entry_bytes(entry);
			memcpy(&image[entry->offset], entry->data, bytes);
			logerror("    %s: %x..%x\n", dstring_cstr(entry->name), entry->offset, entry->offset + bytes - 1);
		}
}

void state_save_end_save()
{
	logerror("Finishing save\n");

	memcpy(&image[0], STATE_MAGIC, sizeof(STATE_MAGIC));
	image[8] = STATE_FORMAT_VERSION;
	image[9] = host_is_big_endian() ? STATE_FLAG_BIG_ENDIAN : 0;
	memset(&image[10], 0, 10);
	const running_machine *machine = current_machine;
	if (machine != nullptr && machine->driver != nullptr && machine->driver->name != nullptr)
		strncpy(reinterpret_cast<char *>(&image[10]), machine->driver->name, 9);
	uint32_t signature = get_signature();
	image[20] = uint8_t(signature);
	image[21] = uint8_t(signature >> 8);
	image[22] = uint8_t(signature >> 16);
	image[23] = uint8_t(signature >> 24);

	fileio_write(image_file, image, image_size);

	free(image);
	image = nullptr;
	image_size = 0;
	image_file = nullptr;
}

/***************************************************************************
    LOADING
***************************************************************************/

static void forget_image()
{
	free(image);
	image = nullptr;
	image_size = 0;
	image_file = nullptr;
}

static void swap_elements(uint8_t *data, uint8_t size, uint32_t count)
{
	if (size != 2 && size != 4 && size != 8)
		return;
	for (uint32_t i = 0; i < count; i++, data += size)
		for (int lo = 0, hi = size - 1; lo < hi; lo++, hi--)
		{
			uint8_t temp = data[lo];
			data[lo] = data[hi];
			data[hi] = temp;
		}
}

static bool image_needs_swap()
{
	bool file_big_endian = (image[9] & STATE_FLAG_BIG_ENDIAN) != 0;
	return file_big_endian != host_is_big_endian();
}

// One element of an entry as the image holds it, in host byte order.
static void image_element(const state_entry *entry, uint32_t index, uint8_t *bytes)
{
	memcpy(bytes, &image[entry->offset + index * entry->typesize], entry->typesize);
	if (image_needs_swap())
		swap_elements(bytes, entry->typesize, 1);
}

static bool element_fits(const state_entry *entry, const uint8_t *bytes)
{
	if (entry->limits == STATE_LIMITS_FLOAT)
	{
		double value;
		if (entry->typesize == sizeof(float))
		{
			float narrow;
			memcpy(&narrow, bytes, sizeof(narrow));
			value = narrow;
		}
		else
			memcpy(&value, bytes, sizeof(value));
		return value >= entry->fminimum && value <= entry->fmaximum;
	}

	uint64_t raw = 0;
	switch (entry->typesize)
	{
		case 1: { uint8_t v; memcpy(&v, bytes, 1); raw = v; break; }
		case 2: { uint16_t v; memcpy(&v, bytes, 2); raw = v; break; }
		case 4: { uint32_t v; memcpy(&v, bytes, 4); raw = v; break; }
		default: memcpy(&raw, bytes, 8); break;
	}
	if (entry->limits == STATE_LIMITS_UNSIGNED)
		return raw <= uint64_t(INT64_MAX) && int64_t(raw) >= entry->minimum && int64_t(raw) <= entry->maximum;

	// sign-extend from the element's width
	int shift = 64 - 8 * entry->typesize;
	int64_t value = int64_t(raw << shift) >> shift;
	return value >= entry->minimum && value <= entry->maximum;
}

// Refuses an image whose values would not fit the running machine: the limits of every
// item, then the checks of values that depend on one another.
static bool image_values_fit()
{
	for (state_entry *entry = entry_list; entry != nullptr; entry = entry->next)
	{
		if (entry->limits == STATE_LIMITS_NONE)
			continue;
		for (uint32_t index = 0; index < entry->typecount; index++)
		{
			uint8_t bytes[8];
			image_element(entry, index, bytes);
			if (!element_fits(entry, bytes))
			{
				logerror("Save file holds an invalid value for %s[%u]\n", dstring_cstr(entry->name), index);
				popup_message("%sSave file holds an invalid value for %s[%u]", "Error: ", dstring_cstr(entry->name), index);
				return false;
			}
		}
	}

	int saved_tag = current_tag;
	for (state_callback *cb = check_list; cb != nullptr; cb = cb->next)
	{
		current_tag = cb->tag;
		const char *problem = cb->func.checkf(cb->param.ptr);
		if (problem != nullptr)
		{
			current_tag = saved_tag;
			logerror("Save file does not fit this machine: %s\n", problem);
			popup_message("%sSave file does not fit this machine: %s", "Error: ", problem);
			return false;
		}
	}
	current_tag = saved_tag;
	return true;
}

int state_save_loaded_element(const void *data, uint32_t index, void *value, uint8_t size)
{
	if (image == nullptr)
		return 0;
	const state_entry *entry = find_entry(data);
	if (entry == nullptr || index >= entry->typecount || entry->typesize != size)
		return 0;
	image_element(entry, index, static_cast<uint8_t *>(value));
	return 1;
}

int state_save_begin_load(fileio_file *file)
{
	logerror("Beginning load\n");

	// everything is checked before a single byte reaches the machine: the header, then
	// that the file holds every block the current registrations lay out
	uint32_t expected = layout_entries();
	uint64_t filesize = fileio_size(file);
	uint8_t header[STATE_HEADER_SIZE];

	fileio_seek(file, 0, SEEK_SET);
	if (filesize < STATE_HEADER_SIZE || fileio_read(file, header, sizeof(header)) != sizeof(header))
	{
		popup_message("%sCould not read KIVO save file header", "Error: ");
		return 1;
	}
	if (state_save_validate_header(header, nullptr, get_signature(), popup_message, "Error: ") != 0)
		return 1;
	if (filesize < expected)
	{
		popup_message("%sSave file is truncated (%u bytes, %u expected)", "Error: ", unsigned(filesize), expected);
		return 1;
	}

	// bytes past the laid-out blocks are never used: read no more than the layout
	image_size = expected;
	image = static_cast<uint8_t *>(checked_malloc(image_size, SOURCE_FILE, __LINE__));
	image_file = file;
	fileio_seek(file, 0, SEEK_SET);
	if (fileio_read(file, image, image_size) != image_size)
	{
		popup_message("%sSave file is truncated (%u bytes, %u expected)", "Error: ", unsigned(filesize), expected);
		forget_image();
		return 1;
	}
	if (!image_values_fit())
	{
		forget_image();
		return 1;
	}
	return 0;
}

void state_save_read_tag()
{
	bool swap = image_needs_swap();

	logerror("Loading tag %d\n", current_tag);
	logerror("  copying data\n");
	for (state_entry *entry = entry_list; entry != nullptr; entry = entry->next)
		if (entry->tag == current_tag)
		{
			uint32_t bytes = entry_bytes(entry);
			memcpy(entry->data, &image[entry->offset], bytes);
			if (swap)
				swap_elements(static_cast<uint8_t *>(entry->data), entry->typesize, entry->typecount);
			logerror("    %s: %x..%x\n", dstring_cstr(entry->name), entry->offset, entry->offset + bytes - 1);
		}

	logerror("  calling post-load functions\n");
	int count = call_functions(postload_list);
	logerror("    %d functions called\n", count);
}

void state_save_end_load()
{
	logerror("Finishing load\n");
	forget_image();
}

/***************************************************************************
    INSPECTION
***************************************************************************/

int state_save_item_at(int index, const char **key, void **data, uint8_t *size, uint32_t *count)
{
	state_entry *entry = entry_list;
	for (int i = 0; entry != nullptr && i < index; i++)
		entry = entry->next;
	if (index < 0 || entry == nullptr)
		return 0;
	if (key != nullptr)
		*key = dstring_cstr(entry->name);
	if (data != nullptr)
		*data = entry->data;
	if (size != nullptr)
		*size = entry->typesize;
	if (count != nullptr)
		*count = entry->typecount;
	return 1;
}

void state_save_log_items()
{
	for (state_entry *entry = entry_list; entry != nullptr; entry = entry->next)
		logerror("%s: %d x %d\n", dstring_cstr(entry->name), entry->typesize, entry->typecount);
}
