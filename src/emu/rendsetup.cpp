// Render system set-up and shutdown for a run, and the "video" section of the game's
// configuration file: the user-interface target, each target's view, artwork layers
// and rotation, and each screen's colour settings, stretch and offset.
#include "render.h"

#include <cmath>
#include <cstring>

#include "config.h"
#include "kivo.h"
#include "mconfig.h"
#include "options.h"
#include "rendlay.h"
#include "xmlfile.h"

namespace {

// Targets a configuration can name.
constexpr int MAX_SAVED_TARGETS = 1000;
// Views searched for a saved view name.
constexpr int MAX_SAVED_VIEWS = 1000;

struct layer_attribute
{
	const char *name;
	uint32_t bit;
};

constexpr layer_attribute layer_attributes[] = {
	{ "backdrops", LAYER_CONFIG_BACKDROPS },
	{ "overlays", LAYER_CONFIG_OVERLAYS },
	{ "bezels", LAYER_CONFIG_BEZELS },
	{ "zoom", LAYER_CONFIG_ZOOM },
};

// The screen settings kept in the section, with the defaults a save leaves out.
struct screen_setting
{
	const char *name;
	float (*get)(render_container *);
	void (*set)(render_container *, float);
	float fixed_default;     // used unless the default comes from the core option of that name
	bool from_option;
	bool divides;            // the lookups divide by it: only positive values are taken
};

const screen_setting screen_settings[] = {
	{ "brightness", render_container_get_brightness, render_container_set_brightness, 1.0f, true, false },
	{ "contrast", render_container_get_contrast, render_container_set_contrast, 1.0f, true, false },
	{ "gamma", render_container_get_gamma, render_container_set_gamma, 1.0f, true, true },
	{ "hoffset", render_container_get_xoffset, render_container_set_xoffset, 0.0f, false, false },
	{ "hstretch", render_container_get_xscale, render_container_set_xscale, 1.0f, false, false },
	{ "voffset", render_container_get_yoffset, render_container_set_yoffset, 0.0f, false, false },
	{ "vstretch", render_container_get_yscale, render_container_set_yscale, 1.0f, false, false },
};

float setting_default(const screen_setting &setting)
{
	options *opts = get_core_options();
	if (setting.from_option && opts != nullptr)
		return options_get_float(opts, setting.name);
	return setting.fixed_default;
}

// The index of a target among the targets that are not hidden, or -1.
int visible_index(render_target *target)
{
	for (int index = 0; index < MAX_SAVED_TARGETS; index++)
	{
		render_target *candidate = render_target_by_index(index);
		if (candidate == nullptr)
			break;
		if (candidate == target)
			return index;
	}
	return -1;
}

void render_exit(running_machine *)
{
	// the targets first: their layouts give their textures back to the texture pool,
	// and their lists their primitives to the primitive pool, before the pools go
	render_targets_free();
	render_containers_free();
	render_free_pools();
}

void load_target(xml_node *node)
{
	render_target *target = render_target_by_index(xml_get_attribute_int(node, "index", -1));
	if (target == nullptr)
		return;

	const char *viewname = xml_get_attribute_string(node, "view", nullptr);
	if (viewname != nullptr)
		for (int viewnum = 0; viewnum < MAX_SAVED_VIEWS; viewnum++)
		{
			const char *name = render_target_view_name(target, viewnum);
			if (name == nullptr)
				break;
			if (strcmp(name, viewname) == 0)
			{
				render_target_set_view(target, viewnum);
				break;
			}
		}

	for (const layer_attribute &attr : layer_attributes)
	{
		int value = xml_get_attribute_int(node, attr.name, -1);
		uint32_t config = render_target_get_layer_config(target);
		if (value == 0)
			render_target_set_layer_config(target, config & ~attr.bit);
		else if (value == 1)
			render_target_set_layer_config(target, config | attr.bit);
	}

	if (xml_get_attribute_string(node, "rotate", nullptr) == nullptr)
		return;
	int rotate = 0;
	switch (xml_get_attribute_int(node, "rotate", 0))
	{
		case 90: rotate = ROT90; break;
		case 180: rotate = ROT180; break;
		case 270: rotate = ROT270; break;
		default: break;
	}
	render_target_set_orientation(target, orientation_add(rotate, render_target_get_orientation(target)));
	// the user interface stays upright
	render_container *ui = render_container_ui();
	if (target == render_ui_target_get() && ui != nullptr)
		render_container_set_orientation(ui, orientation_add(orientation_reverse(rotate), render_container_get_orientation(ui)));
}

void load_screen(xml_node *node)
{
	int index = xml_get_attribute_int(node, "index", -1);
	render_container *container = render_container_get_screen(index);
	if (container == nullptr)
		return;
	for (const screen_setting &setting : screen_settings)
	{
		float value = xml_get_attribute_float(node, setting.name, setting.get(container));
		if (!std::isfinite(value) || (setting.divides && value <= 0.0f))
			continue;
		setting.set(container, value);
	}
}

void save_target(xml_node *parentnode, render_target *target, int index)
{
	xml_node *node = xml_add_child(parentnode, "target", nullptr);
	if (node == nullptr)
		return;
	xml_set_attribute_int(node, "index", index);
	bool written = false;

	artwork_view *view = target->curview;
	if (view != target->base_view && view != nullptr)
	{
		xml_set_attribute_string(node, "view", view->name);
		written = true;
	}

	uint32_t config = render_target_get_layer_config(target);
	if (config != target->base_layerconfig)
	{
		for (const layer_attribute &attr : layer_attributes)
			xml_set_attribute_int(node, attr.name, (config & attr.bit) != 0);
		written = true;
	}

	int orientation = render_target_get_orientation(target);
	int base = target->base_orientation;
	if (orientation != base)
	{
		int rotate = 0;
		if (orientation == orientation_rotate_cw(base))
			rotate = 90;
		else if (orientation == (base ^ ROT180))
			rotate = 180;
		else if (orientation == orientation_rotate_ccw(base))
			rotate = 270;
		xml_set_attribute_int(node, "rotate", rotate);
		written = true;
	}

	if (!written)
		xml_delete_node(node);
}

void save_screen(xml_node *parentnode, render_container *container, int index)
{
	xml_node *node = xml_add_child(parentnode, "screen", nullptr);
	if (node == nullptr)
		return;
	xml_set_attribute_int(node, "index", index);
	bool written = false;
	for (const screen_setting &setting : screen_settings)
	{
		float value = setting.get(container);
		if (value != setting_default(setting))
		{
			xml_set_attribute_float(node, setting.name, value);
			written = true;
		}
	}
	if (!written)
		xml_delete_node(node);
}

} // namespace

void render_startup(running_machine *machine)
{
	add_exit_callback(machine, render_exit);
	render_targets_free();
	render_ui_target_set(nullptr);
	render_containers_start(machine);
	config_register("video", render_config_load, render_config_save);
}

void render_config_load(int config_type, xml_node *parentnode)
{
	if (config_type != CFG_GAME || parentnode == nullptr)
		return;

	xml_node *interface = xml_get_sibling(parentnode->child, "interface");
	if (interface != nullptr)
	{
		render_target *target = render_target_by_index(xml_get_attribute_int(interface, "target", 0));
		if (target != nullptr)
			render_ui_target_set(target);
	}
	for (xml_node *node = xml_get_sibling(parentnode->child, "target"); node != nullptr; node = xml_get_sibling(node->next, "target"))
		load_target(node);
	for (xml_node *node = xml_get_sibling(parentnode->child, "screen"); node != nullptr; node = xml_get_sibling(node->next, "screen"))
		load_screen(node);
}

void render_config_save(int config_type, xml_node *parentnode)
{
	if (config_type != CFG_GAME || parentnode == nullptr)
		return;

	int uiindex = visible_index(render_ui_target_get());
	if (uiindex > 0)
	{
		xml_node *node = xml_add_child(parentnode, "interface", nullptr);
		if (node != nullptr)
			xml_set_attribute_int(node, "target", uiindex);
	}
	for (int index = 0; index < MAX_SAVED_TARGETS; index++)
	{
		render_target *target = render_target_by_index(index);
		if (target == nullptr)
			break;
		save_target(parentnode, target, index);
	}
	for (int scrnum = 0; scrnum < MAX_SCREENS; scrnum++)
	{
		render_container *container = render_container_get_screen(scrnum);
		if (container != nullptr)
			save_screen(parentnode, container, scrnum);
	}
}
