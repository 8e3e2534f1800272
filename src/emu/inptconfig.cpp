// The "input" section of the configuration files: controller files remap codes and set
// default sequences, "default.cfg" holds changed default sequences of the input types, a
// game's file its changed sequences, switch settings and analog settings. Only what
// differs from the defaults is written.
#include <cstring>
#include <strings.h>

#include "config.h"
#include "dstring.h"
#include "input.h"
#include "inptport.h"
#include "kivo.h"
#include "xmlfile.h"

namespace {

// The newseq kinds in the order they are written, with the sequence slot each fills.
struct seq_kind
{
	const char *name;
	int seqtype;
};
constexpr seq_kind seq_kinds[3] = {
	{ "standard", SEQ_TYPE_STANDARD },
	{ "decrement", SEQ_TYPE_DECREMENT },
	{ "increment", SEQ_TYPE_INCREMENT },
};

bool is_unsaved_type(uint32_t type)
{
	return (type >= IPT_UNUSED && type <= IPT_PORT) || type == IPT_DIPSWITCH_SETTING || type == IPT_VBLANK
		|| (type >= IPT_CONFIG_SETTING && type <= 11);
}

input_seq *entry_seq(input_port_entry *in, int seqtype)
{
	if (seqtype == SEQ_TYPE_DECREMENT)
		return &in->analog.decseq;
	if (seqtype == SEQ_TYPE_INCREMENT)
		return &in->analog.incseq;
	return &in->seq;
}

void apply_remaps(xml_node *parentnode)
{
	input_type_definition *types = input_type_list();
	for (xml_node *remap = xml_get_sibling(parentnode->child, "remap"); remap != nullptr; remap = xml_get_sibling(remap->next, "remap"))
	{
		input_code origcode = input_code_from_token(xml_get_attribute_string(remap, "origcode", ""));
		input_code newcode = input_code_from_token(xml_get_attribute_string(remap, "newcode", ""));
		if (origcode == 0 || newcode == 0)
			continue;
		for (input_type_definition *row = types; ; row++)
		{
			for (input_seq &seq : row->seq)
				for (input_code &code : seq.code)
					if (code == origcode)
						code = newcode;
			if (row->type == IPT_END)
				break;
		}
	}
}

// The entry at a position of an entry array, or null past its END entry.
input_port_entry *entry_at(input_port_entry *entries, int index)
{
	if (entries == nullptr || index < 0)
		return nullptr;
	for (int i = 0; i < index; i++)
		if (entries[i].type == IPT_END)
			return nullptr;
	return (entries[index].type == IPT_END) ? nullptr : &entries[index];
}

void load_game_port(xml_node *portnode, uint32_t type, int player, const input_seq *newseq, const bool *seqset)
{
	running_machine *machine = current_machine;
	int index = xml_get_attribute_int(portnode, "index", 0);
	uint32_t mask = uint32_t(xml_get_attribute_int(portnode, "mask", 0));
	uint32_t defvalue = uint32_t(xml_get_attribute_int(portnode, "defvalue", 0));

	input_port_entry *def = entry_at(input_port_defaults(), index);
	input_port_entry *live = (machine != nullptr) ? entry_at(machine->ports, index) : nullptr;
	if (def == nullptr || live == nullptr)
		return;
	if (def->type != type || def->player != player || def->mask != mask || (def->default_value & mask) != (defvalue & mask))
		return;

	if (!input_type_is_analog(live->type))
		live->default_value = uint32_t(xml_get_attribute_int(portnode, "value", int(live->default_value)));
	live->analog.delta = xml_get_attribute_int(portnode, "keydelta", live->analog.delta);
	live->analog.centerdelta = xml_get_attribute_int(portnode, "centerdelta", live->analog.centerdelta);
	live->analog.sensitivity = xml_get_attribute_int(portnode, "sensitivity", live->analog.sensitivity);
	const char *reverse = xml_get_attribute_string(portnode, "reverse", nullptr);
	if (reverse != nullptr)
		live->analog.reverse = (strcmp(reverse, "yes") == 0);
	for (const seq_kind &kind : seq_kinds)
		if (seqset[kind.seqtype])
			*entry_seq(live, kind.seqtype) = newseq[kind.seqtype];
}

void load_default_port(uint32_t type, int player, const input_seq *newseq, const bool *seqset)
{
	for (input_type_definition *row = input_type_list(); ; row++)
	{
		if (row->type == type && row->player == player)
		{
			for (int seqtype = 0; seqtype < 3; seqtype++)
				if (seqset[seqtype])
					row->seq[seqtype] = newseq[seqtype];
			return;
		}
		if (row->type == IPT_END)
			return;
	}
}

// Adds a newseq child with the sequence's tokens, or "NONE" when it is empty.
void add_newseq(xml_node *portnode, const char *kind, const input_seq *seq, dstring *text)
{
	const char *tokens = "NONE";
	if (seq->code[0] != SEQCODE_END)
		tokens = dstring_cstr(input_seq_to_tokens(text, seq));
	xml_node *seqnode = xml_add_child(portnode, "newseq", tokens);
	if (seqnode != nullptr)
		xml_set_attribute_string(seqnode, "type", kind);
}

void save_default_section(xml_node *parentnode)
{
	const input_type_definition *live = input_type_list();
	const input_type_definition *defaults = input_type_list_defaults();
	dstring *text = dstring_alloc();
	for (int row = 0; row < INPUT_TYPE_ROWS; row++)
	{
		if (is_unsaved_type(live[row].type))
			continue;
		bool differs[3];
		bool any = false;
		for (int seqtype = 0; seqtype < 3; seqtype++)
			any |= differs[seqtype] = input_seq_cmp(&live[row].seq[seqtype], &defaults[row].seq[seqtype]) != 0;
		if (!any)
			continue;
		xml_node *portnode = xml_add_child(parentnode, "port", nullptr);
		if (portnode == nullptr)
			continue;
		xml_set_attribute_string(portnode, "type", input_type_to_token(live[row].type, live[row].player));
		for (const seq_kind &kind : seq_kinds)
			if (differs[kind.seqtype])
				add_newseq(portnode, kind.name, &live[row].seq[kind.seqtype], text);
	}
	dstring_free(text);
}

void save_game_section(xml_node *parentnode)
{
	running_machine *machine = current_machine;
	input_port_entry *defaults = input_port_defaults();
	if (machine == nullptr || machine->ports == nullptr || defaults == nullptr)
		return;
	dstring *text = dstring_alloc();
	for (int i = 0; machine->ports[i].type != IPT_END && defaults[i].type != IPT_END; i++)
	{
		input_port_entry *live = &machine->ports[i];
		input_port_entry *def = &defaults[i];
		if (is_unsaved_type(def->type))
			continue;
		bool analog = input_type_is_analog(def->type);
		bool value_differs = !analog && ((live->default_value ^ def->default_value) & def->mask) != 0;
		bool keydelta_differs = live->analog.delta != def->analog.delta;
		bool centerdelta_differs = live->analog.centerdelta != def->analog.centerdelta;
		bool sensitivity_differs = live->analog.sensitivity != def->analog.sensitivity;
		bool reverse_differs = live->analog.reverse != def->analog.reverse;
		bool seq_differs[3];
		bool any = value_differs || keydelta_differs || centerdelta_differs || sensitivity_differs || reverse_differs;
		for (int seqtype = 0; seqtype < 3; seqtype++)
			any |= seq_differs[seqtype] = input_seq_cmp(entry_seq(live, seqtype), entry_seq(def, seqtype)) != 0;
		if (!any)
			continue;

		xml_node *portnode = xml_add_child(parentnode, "port", nullptr);
		if (portnode == nullptr)
			continue;
		xml_set_attribute_string(portnode, "type", input_type_to_token(def->type, def->player));
		xml_set_attribute_int(portnode, "mask", int(def->mask));
		xml_set_attribute_int(portnode, "index", i);
		xml_set_attribute_int(portnode, "defvalue", int(def->default_value & def->mask));
		if (value_differs)
			xml_set_attribute_int(portnode, "value", int(live->default_value & def->mask));
		if (analog)
		{
			if (keydelta_differs)
				xml_set_attribute_int(portnode, "keydelta", live->analog.delta);
			if (centerdelta_differs)
				xml_set_attribute_int(portnode, "centerdelta", live->analog.centerdelta);
			if (sensitivity_differs)
				xml_set_attribute_int(portnode, "sensitivity", live->analog.sensitivity);
			if (reverse_differs)
				xml_set_attribute_string(portnode, "reverse", live->analog.reverse ? "yes" : "no");
		}
		for (const seq_kind &kind : seq_kinds)
			if (seq_differs[kind.seqtype])
				add_newseq(portnode, kind.name, entry_seq(live, kind.seqtype), text);
	}
	dstring_free(text);
}

} // namespace

void input_config_load(int config_type, xml_node *parentnode)
{
	if (config_type == CFG_FINAL)
	{
		if (current_machine != nullptr)
			input_port_init_records(current_machine);
		return;
	}
	if (parentnode == nullptr)
		return;

	if (config_type == CFG_CONTROLLER)
		apply_remaps(parentnode);

	for (xml_node *portnode = xml_get_sibling(parentnode->child, "port"); portnode != nullptr; portnode = xml_get_sibling(portnode->next, "port"))
	{
		int player = 0;
		uint32_t type = input_type_from_token(xml_get_attribute_string(portnode, "type", ""), &player);

		input_seq newseq[3];
		bool seqset[3] = { false, false, false };
		for (xml_node *seqnode = xml_get_sibling(portnode->child, "newseq"); seqnode != nullptr; seqnode = xml_get_sibling(seqnode->next, "newseq"))
		{
			const char *kind = xml_get_attribute_string(seqnode, "type", "");
			int seqtype = -1;
			for (const seq_kind &k : seq_kinds)
				if (strcasecmp(kind, k.name) == 0)
					seqtype = k.seqtype;
			if (seqtype < 0 || seqnode->value == nullptr || seqnode->value[0] == 0)
				continue;
			if (strcmp(seqnode->value, "NONE") == 0)
				newseq[seqtype] = input_seq_empty();
			else
				input_seq_from_tokens(seqnode->value, &newseq[seqtype]);
			seqset[seqtype] = true;
		}

		if (config_type == CFG_GAME)
			load_game_port(portnode, type, player, newseq, seqset);
		else if (config_type == CFG_CONTROLLER || config_type == CFG_DEFAULT)
			load_default_port(type, player, newseq, seqset);
	}

	// settings of a controller file count as defaults when "default.cfg" is saved
	if (config_type == CFG_CONTROLLER)
		memcpy(input_type_list_defaults(), input_type_list(), INPUT_TYPE_ROWS * sizeof(input_type_definition));
}

void input_config_save(int config_type, xml_node *parentnode)
{
	if (parentnode == nullptr)
		return;
	if (config_type == CFG_DEFAULT)
		save_default_section(parentnode);
	else if (config_type == CFG_GAME)
		save_game_section(parentnode);
}
