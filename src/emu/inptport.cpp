// Input ports: the token-list parse into port entries, the start of a run's ports with
// the type tables, DIP switch locations and device auto-enabling, the user-interface key
// checks, and the per-port run-time records that reading and the per-frame update use.
#include "inptport.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config.h"
#include "cpuexec.h"
#include "dstring.h"
#include "fileio.h"
#include "kivo.h"
#include "machine/generic.h"
#include "options.h"
#include "osdepend.h"
#include "osdcore.h"
#include "restrack.h"
#include "ui.h"
#include "video.h"

static const char SOURCE_FILE[] = "src/emu/inptport";

namespace {

/***************************************************************************
    RUN-TIME RECORDS
***************************************************************************/

struct input_bit_info
{
	input_port_entry *port;
	uint8_t impulse;      // frames left of an impulse
	uint8_t last;         // pressed at the last update
};

struct custom_port_info
{
	custom_port_info *next;
	input_port_entry *port;
	uint8_t shift;
};

struct changed_callback_info
{
	changed_callback_info *next;
	uint32_t mask;
	input_port_changed_func callback;
	void *param;
};

struct input_port_info
{
	const char *tag;
	uint32_t defvalue;
	uint32_t analog;
	uint32_t analogmask;
	uint32_t digital;
	uint32_t vblank;
	uint32_t playback;
	input_bit_info bit[MAX_BITS_PER_PORT + 1];
	analog_port_info *analoginfo;
	custom_port_info *custominfo;
	changed_callback_info *change_notify;
	uint32_t changed_last_value;
};

// Direction bits of a digital joystick.
constexpr uint8_t JOYDIR_UP = 0x01;
constexpr uint8_t JOYDIR_DOWN = 0x02;
constexpr uint8_t JOYDIR_LEFT = 0x04;
constexpr uint8_t JOYDIR_RIGHT = 0x08;
constexpr int JOYSTICKS_PER_PLAYER = 3;

struct digital_joystick_info
{
	input_port_entry *port[4];   // up, down, left, right
	uint8_t inuse;
	uint8_t current;
	uint8_t current4way;
	uint8_t previous;
};

/***************************************************************************
    MODULE STATE
***************************************************************************/

input_port_info port_info[MAX_INPUT_PORTS];
digital_joystick_info joystick_info[MAX_PLAYERS][JOYSTICKS_PER_PLAYER];
input_port_entry *input_ports_default;

input_type_definition type_live[INPUT_TYPE_ROWS];
input_type_definition type_defaults[INPUT_TYPE_ROWS];
int16_t type_index[IPT_COUNT][MAX_PLAYERS];

uint8_t ui_memory[IPT_COUNT];
osd_ticks_t ui_repeat_next;
osd_ticks_t ui_repeat_period;

const input_seq empty_seq = input_seq_empty();

/***************************************************************************
    HELPERS
***************************************************************************/

[[noreturn]] void port_fatal(int line, const char *format, ...) KIVO_PRINTF(2, 3);
[[noreturn]] void port_fatal(int line, const char *format, ...)
{
	char message[1024];
	va_list args;
	va_start(args, format);
	vsnprintf(message, sizeof(message), format, args);
	va_end(args);
	fatalerror("Fatal error: %s (%s:%d)", message, SOURCE_FILE, line);
}

const input_type_definition *type_row(uint32_t type, int player)
{
	if (type >= IPT_COUNT || player < 0 || player >= MAX_PLAYERS)
		return nullptr;
	int row = type_index[type][player];
	return (row < 0) ? nullptr : &type_live[row];
}

bool is_setting(uint32_t type)
{
	return type == IPT_DIPSWITCH_SETTING || type == IPT_CONFIG_SETTING;
}

uint8_t lowest_bit(uint32_t mask)
{
	return (mask == 0) ? 0 : uint8_t(__builtin_ctz(mask));
}

int count_bits(uint32_t mask)
{
	return __builtin_popcount(mask);
}

/***************************************************************************
    TOKEN PARSE
***************************************************************************/

// Appends a code to one of the entry's sequences: the first replaces DEFAULT, each
// further one follows an OR.
void add_token_code(input_seq *seq, int *count, input_code code)
{
	if (*count == 0)
	{
		input_seq_clear(seq);
		seq->code[0] = code;
	}
	else
	{
		input_seq_append(seq, SEQCODE_OR);
		input_seq_append(seq, code);
	}
	(*count)++;
}

void input_port_detokenize(input_port_init_params *param, const input_port_token *ipt)
{
	const char *modify_tag = nullptr;
	input_port_entry *port = nullptr;
	int seq_count[3] = { 0, 0, 0 };

	// tokens that change the current entry need one
	auto current = [&](int line) -> input_port_entry * {
		if (port == nullptr)
			port_fatal(line, "Error in InputPort definition: no entry to modify");
		return port;
	};

	for (;;)
	{
		uintptr_t entrytype = (ipt++)->i;
		switch (entrytype)
		{
			case IPTOK_END:
				return;

			case IPTOK_INCLUDE:
				input_port_detokenize(param, (ipt++)->tokenptr);
				break;

			case IPTOK_PORT_START:
				port = input_port_entry_allocate(param, IPT_PORT, nullptr, 0, 0);
				modify_tag = nullptr;
				break;

			case IPTOK_PORT_START_TAG:
				port = input_port_entry_allocate(param, IPT_PORT, nullptr, 0, 0);
				port->start_tag = (ipt++)->stringptr;
				modify_tag = nullptr;
				break;

			case IPTOK_PORT_MODIFY:
				modify_tag = (ipt++)->stringptr;
				break;

			case IPTOK_FIELD:
			{
				uint32_t type = uint32_t(ipt[0].i);
				uint32_t mask = uint32_t(ipt[1].i);
				uint32_t defval = uint32_t(ipt[2].i);
				ipt += 3;
				port = input_port_entry_allocate(param, type, modify_tag, mask, defval);
				seq_count[0] = seq_count[1] = seq_count[2] = 0;
				break;
			}

			case IPTOK_CODE:
				add_token_code(&current(__LINE__)->seq, &seq_count[0], input_code((ipt++)->i));
				break;
			case IPTOK_CODE_DEC:
				add_token_code(&current(__LINE__)->analog.decseq, &seq_count[2], input_code((ipt++)->i));
				break;
			case IPTOK_CODE_INC:
				add_token_code(&current(__LINE__)->analog.incseq, &seq_count[1], input_code((ipt++)->i));
				break;

			case IPTOK_WAY_2: current(__LINE__)->way = 2; break;
			case IPTOK_WAY_4: current(__LINE__)->way = 4; break;
			case IPTOK_WAY_8: current(__LINE__)->way = 8; break;
			case IPTOK_WAY_16: current(__LINE__)->way = 16; break;
			case IPTOK_ROTATED: current(__LINE__)->rotated = 1; break;

			case IPTOK_PLAYER1: case IPTOK_PLAYER2: case IPTOK_PLAYER3: case IPTOK_PLAYER4:
			case IPTOK_PLAYER5: case IPTOK_PLAYER6: case IPTOK_PLAYER7: case IPTOK_PLAYER8:
				current(__LINE__)->player = uint8_t(entrytype - IPTOK_PLAYER1);
				break;

			case IPTOK_COCKTAIL:
				current(__LINE__)->player = 1;
				port->cocktail = 1;
				break;

			case IPTOK_TOGGLE: current(__LINE__)->toggle = 1; break;

			case IPTOK_NAME:
				current(__LINE__)->name = input_port_default_name((ipt++)->i);
				break;

			case IPTOK_IMPULSE:
				current(__LINE__)->impulse = uint8_t((ipt++)->i);
				break;

			case IPTOK_REVERSE: current(__LINE__)->analog.reverse = 1; break;
			case IPTOK_RESET: current(__LINE__)->analog.reset = 1; break;

			case IPTOK_MINMAX:
				current(__LINE__)->analog.min = int32_t(uint32_t(ipt[0].i));
				port->analog.max = int32_t(uint32_t(ipt[1].i));
				ipt += 2;
				break;

			case IPTOK_SENSITIVITY:
				current(__LINE__)->analog.sensitivity = int32_t(uint32_t((ipt++)->i));
				break;

			case IPTOK_KEYDELTA:
				current(__LINE__)->analog.delta = port->analog.centerdelta = int32_t(uint32_t((ipt++)->i));
				break;

			case IPTOK_CENTERDELTA:
				current(__LINE__)->analog.centerdelta = int32_t(uint32_t((ipt++)->i));
				break;

			case IPTOK_CROSSHAIR:
			{
				input_port_entry *in = current(__LINE__);
				uint32_t axisword = uint32_t(ipt[0].i);
				in->analog.crossaxis = uint8_t(axisword & 0xff);
				in->analog.crossaltaxis = float(int32_t(axisword) >> 8) / 65536.0f;
				in->analog.crossscale = float(int32_t(uint32_t(ipt[1].i))) / 65536.0f;
				in->analog.crossoffset = float(int32_t(uint32_t(ipt[2].i))) / 65536.0f;
				ipt += 3;
				break;
			}

			case IPTOK_COUNT:
				current(__LINE__)->analog.count = uint16_t((ipt++)->i);
				break;

			case IPTOK_POSITIONS:
				current(__LINE__)->analog.max = int32_t(uint32_t((ipt++)->i));
				break;

			case IPTOK_WRAPS: current(__LINE__)->analog.wraps = 1; break;

			case IPTOK_REMAP_TABLE:
				current(__LINE__)->analog.remap_table = (ipt++)->tableptr;
				break;

			case IPTOK_INVERT: current(__LINE__)->analog.invert = 1; break;
			case IPTOK_UNUSED: current(__LINE__)->unused = 1; break;

			case IPTOK_CUSTOM:
				current(__LINE__)->custom = ipt[0].customptr;
				port->custom_param = const_cast<void *>(ipt[1].ptr);
				ipt += 2;
				break;

			// switch and configuration entries: a name with mask and default, then settings
			case IPTOK_DIPSWITCH_NAME:
			case IPTOK_CONFIG_NAME:
			{
				uint32_t mask = uint32_t(ipt[0].i);
				uint32_t defval = uint32_t(ipt[1].i);
				int type = (entrytype == IPTOK_DIPSWITCH_NAME) ? IPT_DIPSWITCH_NAME : IPT_CONFIG_NAME;
				port = input_port_entry_allocate(param, type, modify_tag, mask, defval);
				port->name = input_port_default_name(ipt[2].i);
				ipt += 3;
				seq_count[0] = seq_count[1] = seq_count[2] = 0;
				break;
			}

			case IPTOK_DIPSWITCH_SETTING:
			case IPTOK_CONFIG_SETTING:
			{
				int type = (entrytype == IPTOK_DIPSWITCH_SETTING) ? IPT_DIPSWITCH_SETTING : IPT_CONFIG_SETTING;
				port = input_port_entry_allocate(param, type, modify_tag, 0, uint32_t(ipt[0].i));
				port->name = input_port_default_name(ipt[1].i);
				ipt += 2;
				seq_count[0] = seq_count[1] = seq_count[2] = 0;
				break;
			}

			case IPTOK_DIPLOCATION:
				input_port_parse_diplocation(current(__LINE__), (ipt++)->stringptr);
				break;

			case IPTOK_CONDITION:
			{
				input_port_entry *in = current(__LINE__);
				in->condition.condition = uint8_t(ipt[0].i);
				in->condition.mask = uint32_t(ipt[1].i);
				in->condition.value = uint32_t(ipt[2].i);
				in->condition.tag = ipt[3].stringptr;
				ipt += 4;
				break;
			}

			case IPTOK_ADJUSTER:
			{
				uint32_t percent = uint32_t(ipt[0].i);
				port = input_port_entry_allocate(param, IPT_ADJUSTER, modify_tag, 0xff, percent | (percent << 8));
				port->name = input_port_default_name(ipt[1].i);
				ipt += 2;
				seq_count[0] = seq_count[1] = seq_count[2] = 0;
				break;
			}

			default:
				port_fatal(__LINE__, "unknown port entry type");
		}
	}
}

/***************************************************************************
    AUTO-ENABLING AND JOYSTICK MAPS
***************************************************************************/

const char joystick_map_4way_rotated[] = "4444s8888..444458888.444555888.ss5.222555666.222256666.2222s6666.2222s6666";
const char joystick_map_4way[] = "s8.4s8.44s8.4445";

void choose_joystick_map(const input_port_entry *ports)
{
	const char *option = options_get_string(get_core_options(), "joystick_map");
	if (option[0] != 0 && strcmp(option, "auto") != 0)
		return;
	for (const input_port_entry *in = ports; in->type != IPT_END; in++)
		if (in->type >= IPT_JOYSTICK_UP && in->type <= IPT_JOYSTICKLEFT_RIGHT && in->way == 4)
		{
			input_device_set_joystick_map(-1, in->rotated ? joystick_map_4way_rotated : joystick_map_4way);
			return;
		}
}

/***************************************************************************
    PER-FRAME UPDATE PIECES
***************************************************************************/

void update_joysticks()
{
	running_machine *machine = current_machine;
	for (int player = 0; player < MAX_PLAYERS; player++)
		for (int stick = 0; stick < JOYSTICKS_PER_PLAYER; stick++)
		{
			digital_joystick_info *joystick = &joystick_info[player][stick];
			if (!joystick->inuse)
				continue;

			joystick->previous = joystick->current;
			joystick->current = 0;
			for (int dir = 0; dir < 4; dir++)
				if (joystick->port[dir] != nullptr && input_seq_pressed(input_port_seq(joystick->port[dir], SEQ_TYPE_STANDARD)))
					joystick->current |= uint8_t(1 << dir);

			// opposite directions cancel
			if ((joystick->current & (JOYDIR_UP | JOYDIR_DOWN)) == (JOYDIR_UP | JOYDIR_DOWN))
				joystick->current &= ~(JOYDIR_UP | JOYDIR_DOWN);
			if ((joystick->current & (JOYDIR_LEFT | JOYDIR_RIGHT)) == (JOYDIR_LEFT | JOYDIR_RIGHT))
				joystick->current &= ~(JOYDIR_LEFT | JOYDIR_RIGHT);

			// 4-way: the newly pressed direction wins a diagonal, a random one a new diagonal
			if (joystick->current != joystick->previous)
			{
				joystick->current4way = joystick->current;
				if ((joystick->current4way & (JOYDIR_UP | JOYDIR_DOWN)) && (joystick->current4way & (JOYDIR_LEFT | JOYDIR_RIGHT)))
				{
					joystick->current4way &= ~joystick->previous;
					if ((joystick->current4way & (JOYDIR_UP | JOYDIR_DOWN)) && (joystick->current4way & (JOYDIR_LEFT | JOYDIR_RIGHT)))
					{
						if (machine_random(machine) & 1)
							joystick->current4way &= ~(JOYDIR_LEFT | JOYDIR_RIGHT);
						else
							joystick->current4way &= ~(JOYDIR_UP | JOYDIR_DOWN);
					}
				}
			}
		}
}

bool screen0_in_vblank()
{
	running_machine *machine = current_machine;
	if (machine != nullptr && machine->screens[0].oldstyle_vblank_supplied)
		return cpu_in_vblank() != 0;
	return video_screen_get_vblank(0) != 0;
}

void update_port_digital(int portnum, bool ui_visible)
{
	running_machine *machine = current_machine;
	input_port_info *info = &port_info[portnum];

	info->vblank = 0;
	for (input_bit_info *bit = info->bit; bit->port != nullptr; bit++)
		if (bit->port->type == IPT_VBLANK)
		{
			info->vblank ^= bit->port->mask;
			if (machine != nullptr && machine->screens[0].vblank == 0)
				logerror("Warning: you are using IPT_VBLANK with vblank_time = 0. You need to increase vblank_time for IPT_VBLANK to work.\n");
		}

	info->digital = 0;
	for (input_bit_info *bit = info->bit; bit->port != nullptr; bit++)
	{
		input_port_entry *port = bit->port;
		if (ui_visible || port->type == IPT_VBLANK || input_type_is_analog(port->type) || !input_port_condition(port))
			continue;

		if (input_seq_pressed(input_port_seq(port, SEQ_TYPE_STANDARD)))
		{
			// locked-out coin slots ignore their coins
			if (port->type >= IPT_COIN1 && port->type <= IPT_COIN8 && coinlockedout[port->type - IPT_COIN1])
				continue;
			if (port->type >= IPT_SERVICE1 && port->type <= IPT_SERVICE4 && servicecoinlockedout[port->type - IPT_SERVICE1])
				continue;

			if (port->impulse != 0)
			{
				if (bit->last == 0)
					bit->impulse = port->impulse;
			}
			else if (port->toggle)
			{
				if (bit->last == 0)
				{
					port->default_value ^= port->mask;
					info->digital ^= port->mask;
				}
			}
			else if (port->type >= IPT_JOYSTICK_UP && port->type <= IPT_JOYSTICKLEFT_RIGHT)
			{
				uint32_t index = port->type - IPT_JOYSTICK_UP;
				digital_joystick_info *joystick = &joystick_info[port->player & 7][index / 4];
				uint8_t dirbit = uint8_t(1 << (index % 4));
				if (port->way == 16)
					info->digital ^= port->mask;
				else if (port->way == 4)
				{
					if (joystick->current4way & dirbit)
						info->digital ^= port->mask;
				}
				else if (joystick->current & dirbit)
					info->digital ^= port->mask;
			}
			else
				info->digital ^= port->mask;
			bit->last = 1;
		}
		else
			bit->last = 0;

		// an impulse stays active for its frames after each new press
		if (port->impulse != 0 && bit->impulse != 0)
		{
			bit->impulse--;
			bit->last = 1;
			info->digital ^= port->mask;
		}
	}
}

} // namespace

/***************************************************************************
    START-UP
***************************************************************************/

void input_port_init(running_machine *machine, const input_port_token *tokens)
{
	add_exit_callback(machine, input_port_exit);

	// the type tables: defaults customised by the host, then the live copy
	memcpy(type_defaults, input_type_default_table(), sizeof(type_defaults));
	host_customize_input_types(type_defaults);
	memcpy(type_live, type_defaults, sizeof(type_live));

	for (auto &row : type_index)
		for (int16_t &index : row)
			index = -1;
	for (int row = 0; row < INPUT_TYPE_ROWS; row++)
	{
		if (type_live[row].type < IPT_COUNT && type_live[row].player < MAX_PLAYERS)
			type_index[type_live[row].type][type_live[row].player] = int16_t(row);
		if (type_live[row].type == IPT_END)
			break;
	}

	memset(port_info, 0, sizeof(port_info));
	memset(joystick_info, 0, sizeof(joystick_info));
	memset(ui_memory, 0, sizeof(ui_memory));
	ui_repeat_next = ui_repeat_period = 0;
	input_ports_default = nullptr;

	if (tokens != nullptr)
	{
		machine->ports = input_port_allocate(tokens, nullptr);
		input_ports_default = input_port_allocate(tokens, nullptr);

		input_port_autoenable(machine->ports, IPT_PADDLE, IPT_PADDLE_V, 0, "paddle_device", "paddle");
		input_port_autoenable(machine->ports, IPT_AD_STICK_X, IPT_AD_STICK_Y, IPT_AD_STICK_Z, "adstick_device", "analog joystick");
		input_port_autoenable(machine->ports, IPT_LIGHTGUN_X, IPT_LIGHTGUN_Y, 0, "lightgun_device", "lightgun");
		input_port_autoenable(machine->ports, IPT_PEDAL, IPT_PEDAL2, IPT_PEDAL3, "pedal_device", "pedal");
		input_port_autoenable(machine->ports, IPT_DIAL, IPT_DIAL_V, 0, "dial_device", "dial");
		input_port_autoenable(machine->ports, IPT_TRACKBALL_X, IPT_TRACKBALL_Y, 0, "trackball_device", "trackball");
		input_port_autoenable(machine->ports, IPT_POSITIONAL, IPT_POSITIONAL_V, 0, "positional_device", "positional");
		input_port_autoenable(machine->ports, IPT_MOUSE_X, IPT_MOUSE_Y, 0, "mouse_device", "mouse");

		choose_joystick_map(machine->ports);

		// port n takes the tag of the n-th port start
		int portnum = 0;
		for (input_port_entry *in = machine->ports; in->type != IPT_END; in++)
			if (in->type == IPT_PORT)
			{
				if (portnum < MAX_INPUT_PORTS)
					port_info[portnum].tag = in->start_tag;
				portnum++;
			}

		for (input_port_entry *in = machine->ports; in->type != IPT_END; in++)
			if (in->condition.tag != nullptr)
			{
				int index = input_port_tag_to_index(in->condition.tag);
				if (index == -1)
					port_fatal(__LINE__, "Conditional port references invalid tag '%s'", in->condition.tag);
				in->condition.portnum = uint8_t(index);
			}
	}

	config_register("input", input_config_load, input_config_save);
	input_port_playback_open(machine);
}

input_port_entry *input_port_allocate(const input_port_token *tokens, input_port_entry *memory)
{
	if (memory == nullptr)
		memory = static_cast<input_port_entry *>(restrack_malloc(MAX_INPUT_ENTRIES * sizeof(input_port_entry), SOURCE_FILE, __LINE__));
	memset(memory, 0, MAX_INPUT_ENTRIES * sizeof(input_port_entry));

	input_port_init_params iip;
	iip.ports = memory;
	iip.max_ports = MAX_INPUT_ENTRIES;
	iip.current_port = 0;
	input_port_detokenize(&iip, tokens);
	input_port_entry_allocate(&iip, IPT_END, nullptr, 0, 0);
	return memory;
}

input_port_entry *input_port_entry_allocate(input_port_init_params *iip, uint32_t type, const char *modify_tag, uint32_t mask, uint32_t defval)
{
	input_port_entry *port;

	if (modify_tag == nullptr)
	{
		if (iip->current_port >= iip->max_ports)
			port_fatal(__LINE__, "Too many input ports");
		port = &iip->ports[iip->current_port];
	}
	else
	{
		// find the port start with the tag
		int portnum = -1;
		for (int index = 0; index < iip->current_port; index++)
			if (iip->ports[index].type == IPT_PORT && iip->ports[index].start_tag != nullptr
				&& strcmp(iip->ports[index].start_tag, modify_tag) == 0)
			{
				portnum = index;
				break;
			}
		if (portnum == -1)
			port_fatal(__LINE__, "Could not find port to modify: '%s'", modify_tag);

		// remove the entries that share bits with the new one, with their settings
		int index = portnum + 1;
		bool removed_previous = false;
		while (index < iip->current_port && iip->ports[index].type != IPT_PORT)
		{
			input_port_entry *in = &iip->ports[index];
			if ((in->mask & mask) != 0 || (in->mask == 0 && removed_previous))
			{
				memmove(in, in + 1, (iip->current_port - index - 1) * sizeof(*in));
				iip->current_port--;
				removed_previous = true;
			}
			else
			{
				removed_previous = false;
				index++;
			}
		}

		if (iip->current_port >= iip->max_ports)
			port_fatal(__LINE__, "Too many input ports");
		port = &iip->ports[index];
		memmove(port + 1, port, (iip->current_port - index) * sizeof(*port));
	}
	iip->current_port++;

	memset(port, 0, sizeof(*port));
	port->mask = mask;
	port->default_value = defval;
	port->type = type;
	port->name = nullptr;
	if (input_type_is_analog(type) && port->analog.min == 0 && port->analog.max == 0)
		port->analog.max = int32_t(mask);

	input_seq_clear(&port->seq);
	input_seq_clear(&port->analog.incseq);
	input_seq_clear(&port->analog.decseq);
	if (type != IPT_DIPSWITCH_NAME && type != IPT_DIPSWITCH_SETTING && type != IPT_CONFIG_NAME && type != IPT_CONFIG_SETTING)
	{
		port->seq.code[0] = SEQCODE_DEFAULT;
		port->analog.incseq.code[0] = SEQCODE_DEFAULT;
		port->analog.decseq.code[0] = SEQCODE_DEFAULT;
	}
	return port;
}

void input_port_parse_diplocation(input_port_entry *in, const char *location)
{
	memset(in->diploc, 0, sizeof(in->diploc));
	if (location == nullptr)
		return;

	const char *lastname = nullptr;
	const char *cursor = location;
	int entries = 0;
	while (*cursor != 0 && entries < MAX_DIP_LOCATIONS)
	{
		const char *comma = strchr(cursor, ',');
		size_t length = (comma != nullptr) ? size_t(comma - cursor) : strlen(cursor);
		char position[64];
		if (length >= sizeof(position))
			port_fatal(__LINE__, "Switch location '%s' has invalid format!", location);
		memcpy(position, cursor, length);
		position[length] = 0;

		// a name before a colon names this and the following positions
		const char *number = position;
		char *colon = strchr(position, ':');
		if (colon != nullptr)
		{
			*colon = 0;
			char *name = restrack_strdup(position, SOURCE_FILE, __LINE__);
			lastname = name;
			number = colon + 1;
		}
		else if (lastname == nullptr)
			port_fatal(__LINE__, "Switch location '%s' missing switch name!", location);

		uint8_t invert = 0;
		if (*number == '!')
		{
			invert = 1;
			number++;
		}
		int swnum;
		char extra;
		if (sscanf(number, "%d%c", &swnum, &extra) != 1)
			port_fatal(__LINE__, "Switch location '%s' has invalid format!", location);

		in->diploc[entries].swname = lastname;
		in->diploc[entries].swnum = uint8_t(swnum);
		in->diploc[entries].invert = invert;
		entries++;

		cursor += length;
		if (*cursor == ',')
			cursor++;
	}

	if (entries != count_bits(in->mask))
		port_fatal(__LINE__, "Switch location '%s' does not describe enough bits for mask %X\n", location, in->mask);
}

void input_port_autoenable(const input_port_entry *entries, uint32_t type1, uint32_t type2, uint32_t type3, const char *optionname, const char *ctrlname)
{
	const char *value = options_get_string(get_core_options(), optionname);
	if (value[0] == 0 || strcmp(value, "none") == 0)
		return;

	input_device_class devclass;
	if (strcmp(value, "mouse") == 0)
		devclass = DEVICE_CLASS_MOUSE;
	else if (strcmp(value, "joystick") == 0)
		devclass = DEVICE_CLASS_JOYSTICK;
	else if (strcmp(value, "lightgun") == 0)
		devclass = DEVICE_CLASS_LIGHTGUN;
	else if (strcmp(value, "keyboard") == 0)
		devclass = DEVICE_CLASS_KEYBOARD;
	else
	{
		print_error("Invalid %s value %s; reverting to keyboard\n", optionname, value);
		devclass = DEVICE_CLASS_KEYBOARD;
	}

	if (input_device_class_enabled(devclass))
		return;
	for (const input_port_entry *in = entries; in->type != IPT_END; in++)
		if (in->type == type1 || (type2 != 0 && in->type == type2) || (type3 != 0 && in->type == type3))
		{
			print_verbose("Input: Autoenabling %s due to presence of a %s\n", value, ctrlname);
			input_device_class_enable(devclass, 1);
			return;
		}
}

void input_port_exit(running_machine *machine)
{
	if (machine->input_playback_file != nullptr)
	{
		fileio_close(machine->input_playback_file);
		machine->input_playback_file = nullptr;
	}
	if (machine->input_record_file != nullptr)
	{
		fileio_close(machine->input_record_file);
		machine->input_record_file = nullptr;
	}
}

/***************************************************************************
    TYPES AND ENTRIES
***************************************************************************/

input_type_definition *input_type_list()
{
	return type_live;
}

input_type_definition *input_type_list_defaults()
{
	return type_defaults;
}

int input_type_group(uint32_t type, int player)
{
	const input_type_definition *row = type_row(type, player);
	return (row != nullptr) ? int(row->group) : int(IPG_INVALID);
}

const input_seq *input_type_seq(uint32_t type, int player, int seqtype)
{
	const input_type_definition *row = type_row(type, player);
	if (row == nullptr || seqtype < 0 || seqtype > 2)
		return &empty_seq;
	return &row->seq[seqtype];
}

int input_type_pressed(uint32_t type, int player)
{
	const input_type_definition *row = type_row(type, player);
	return (row != nullptr) ? input_seq_pressed(&row->seq[SEQ_TYPE_STANDARD]) : 0;
}

const char *input_type_to_token(uint32_t type, int player)
{
	const input_type_definition *row = type_row(type, player);
	if (row != nullptr)
		return row->token;
	static char buffer[40];
	snprintf(buffer, sizeof(buffer), "TYPE_OTHER(%d,%d)", int(type), player);
	return buffer;
}

uint32_t input_type_from_token(const char *token, int *player)
{
	int type, number;
	if (sscanf(token, "TYPE_OTHER(%d,%d)", &type, &number) == 2)
	{
		*player = number;
		return uint32_t(type);
	}
	for (int row = 0; row < INPUT_TYPE_ROWS; row++)
	{
		if (type_live[row].token != nullptr && strcmp(type_live[row].token, token) == 0)
		{
			*player = type_live[row].player;
			return type_live[row].type;
		}
		if (type_live[row].type == IPT_END)
			break;
	}
	*player = 0;
	return IPT_UNKNOWN;
}

const char *input_port_name(const input_port_entry *in)
{
	if (in->name != nullptr)
		return in->name;
	const input_type_definition *row = type_row(in->type, in->player);
	return (row != nullptr) ? row->name : nullptr;
}

int input_port_active(const input_port_entry *in)
{
	return input_port_name(in) != nullptr && !in->unused;
}

const input_seq *input_port_seq(const input_port_entry *in, int seqtype)
{
	if (in->unused)
		return &empty_seq;

	const input_seq *seq;
	if (seqtype == SEQ_TYPE_STANDARD)
		seq = &in->seq;
	else if (!input_type_is_analog(in->type))
		return &empty_seq;
	else if (seqtype == SEQ_TYPE_INCREMENT)
		seq = &in->analog.incseq;
	else if (seqtype == SEQ_TYPE_DECREMENT)
		seq = &in->analog.decseq;
	else
		return &empty_seq;

	if (seq->code[0] == SEQCODE_DEFAULT)
		return input_type_seq(in->type, in->player, seqtype);
	return seq;
}

int input_port_has_type(uint32_t type)
{
	running_machine *machine = current_machine;
	if (machine == nullptr || machine->ports == nullptr)
		return 0;
	for (const input_port_entry *in = machine->ports; in->type != IPT_END; in++)
		if (in->type == type)
			return 1;
	return 0;
}

input_port_entry *input_port_defaults()
{
	return input_ports_default;
}

int ui_input_pressed(uint32_t type)
{
	if (type >= IPT_COUNT)
		return 0;
	int pressed = input_seq_pressed(input_type_seq(type, 0, SEQ_TYPE_STANDARD));
	if (pressed && ui_memory[type])
		return 0;
	ui_memory[type] = uint8_t(pressed);
	return pressed;
}

int ui_input_pressed_repeat(uint32_t type, int speed)
{
	if (type >= IPT_COUNT)
		return 0;
	if (!input_seq_pressed(input_type_seq(type, 0, SEQ_TYPE_STANDARD)))
	{
		ui_memory[type] = 0;
		return 0;
	}

	osd_ticks_t now = osd_get_ticks();
	osd_ticks_t persec = osd_get_ticks_per_second();
	if (!ui_memory[type])
	{
		ui_memory[type] = 1;
		ui_repeat_next = now;
		ui_repeat_period = 3 * osd_ticks_t(speed) * persec / 60;
		return 1;
	}
	if (now - ui_repeat_next < ui_repeat_period)
		return 0;
	ui_repeat_next += ui_repeat_period;
	ui_repeat_period = osd_ticks_t(speed) * persec / 60;
	return 1;
}

/***************************************************************************
    READING
***************************************************************************/

void input_port_init_records(running_machine *machine)
{
	memset(joystick_info, 0, sizeof(joystick_info));
	for (input_port_info &info : port_info)
	{
		memset(info.bit, 0, sizeof(info.bit));
		info.analoginfo = nullptr;
		info.custominfo = nullptr;
	}

	if (machine->ports != nullptr)
	{
		int portnum = -1;
		int bitnum = 0;
		for (input_port_entry *in = machine->ports; in->type != IPT_END; in++)
		{
			if (in->type == IPT_PORT)
			{
				portnum++;
				bitnum = 0;
				if (portnum >= MAX_INPUT_PORTS)
					port_fatal(__LINE__, "Error in InputPort definition: too many ports (%d max)", MAX_INPUT_PORTS);
				continue;
			}
			if (is_setting(in->type))
				continue;
			if (portnum < 0)
				port_fatal(__LINE__, "Error in InputPort definition: expecting PORT_START");
			if (bitnum >= MAX_BITS_PER_PORT)
				port_fatal(__LINE__, "Error in InputPort definition: too many bits for a port (%d max)", MAX_BITS_PER_PORT);

			input_port_info *info = &port_info[portnum];
			input_bit_info *bit = &info->bit[bitnum++];
			bit->port = in;
			bit->impulse = 0;
			bit->last = 0;

			if (in->custom != nullptr)
			{
				custom_port_info *custom = static_cast<custom_port_info *>(restrack_malloc(sizeof(custom_port_info), SOURCE_FILE, __LINE__));
				custom->port = in;
				custom->shift = lowest_bit(in->mask);
				custom->next = info->custominfo;
				info->custominfo = custom;
			}
			else if (input_type_is_analog(in->type))
				info->analoginfo = input_port_analog_create(in, info->analoginfo);
			else if (in->type >= IPT_JOYSTICK_UP && in->type <= IPT_JOYSTICKLEFT_RIGHT)
			{
				uint32_t index = in->type - IPT_JOYSTICK_UP;
				digital_joystick_info *joystick = &joystick_info[in->player & 7][index / 4];
				joystick->port[index % 4] = in;
				joystick->inuse = 1;
			}
		}
	}

	input_port_vblank_start();
}

int input_port_condition(const input_port_entry *in)
{
	if (in->condition.tag == nullptr)
		return 1;
	switch (in->condition.condition)
	{
		case PORTCOND_EQUALS:
			return (input_port_read_by_index(in->condition.portnum) & in->condition.mask) == in->condition.value;
		case PORTCOND_NOTEQUALS:
			return (input_port_read_by_index(in->condition.portnum) & in->condition.mask) != in->condition.value;
		default:
			return 1;
	}
}

void input_port_update_defaults()
{
	for (int pass = 0; pass < 2; pass++)
		for (int portnum = 0; portnum < MAX_INPUT_PORTS; portnum++)
		{
			input_port_info *info = &port_info[portnum];
			if (pass == 0)
				info->defvalue = 0;
			for (input_bit_info *bit = info->bit; bit->port != nullptr; bit++)
				if (input_port_condition(bit->port))
					info->defvalue = (info->defvalue & ~bit->port->mask) | (bit->port->default_value & bit->port->mask);
		}
}

uint32_t input_port_read_by_index(int portnum)
{
	if (portnum < 0 || portnum >= MAX_INPUT_PORTS)
		return 0;
	input_port_info *info = &port_info[portnum];

	info->analog = 0;
	info->analogmask = 0;
	if (info->analoginfo != nullptr)
		input_port_analog_compose(info->analoginfo, &info->analog, &info->analogmask);

	for (custom_port_info *custom = info->custominfo; custom != nullptr; custom = custom->next)
		if (input_port_condition(custom->port))
		{
			info->digital &= ~custom->port->mask;
			info->digital |= (custom->port->custom(custom->port->custom_param) << custom->shift) & custom->port->mask;
		}

	uint32_t result = ((info->defvalue ^ info->digital) & ~info->analogmask) | info->analog;

	if (info->analoginfo != nullptr)
		input_port_playback_record(portnum, result);

	running_machine *machine = current_machine;
	if (machine != nullptr && machine->input_playback_file != nullptr)
		result = info->playback;

	if (info->vblank != 0)
	{
		result = (result & ~info->vblank) | (info->defvalue & info->vblank);
		if (screen0_in_vblank())
			result ^= info->vblank;
	}
	return result;
}

uint32_t input_port_read_by_tag(const char *tag)
{
	int portnum = input_port_tag_to_index(tag);
	if (portnum == -1)
		port_fatal(__LINE__, "Unable to locate input port '%s'", tag);
	return input_port_read_by_index(portnum);
}

uint32_t input_port_read_by_tag_default(const char *tag, uint32_t defvalue)
{
	int portnum = input_port_tag_to_index(tag);
	return (portnum == -1) ? defvalue : input_port_read_by_index(portnum);
}

int input_port_tag_to_index(const char *tag)
{
	for (int portnum = 0; portnum < MAX_INPUT_PORTS; portnum++)
		if (port_info[portnum].tag != nullptr && strcmp(port_info[portnum].tag, tag) == 0)
			return portnum;
	return -1;
}

static const read8_handler port_handler8[MAX_INPUT_PORTS] =
{
	input_port_0_r, input_port_1_r, input_port_2_r, input_port_3_r, input_port_4_r, input_port_5_r,
	input_port_6_r, input_port_7_r, input_port_8_r, input_port_9_r, input_port_10_r, input_port_11_r,
	input_port_12_r, input_port_13_r, input_port_14_r, input_port_15_r, input_port_16_r, input_port_17_r,
	input_port_18_r, input_port_19_r, input_port_20_r, input_port_21_r, input_port_22_r, input_port_23_r,
	input_port_24_r, input_port_25_r, input_port_26_r, input_port_27_r, input_port_28_r, input_port_29_r,
	input_port_30_r, input_port_31_r
};
static const read16_handler port_handler16[MAX_INPUT_PORTS] =
{
	input_port_0_word_r, input_port_1_word_r, input_port_2_word_r, input_port_3_word_r,
	input_port_4_word_r, input_port_5_word_r, input_port_6_word_r, input_port_7_word_r,
	input_port_8_word_r, input_port_9_word_r, input_port_10_word_r, input_port_11_word_r,
	input_port_12_word_r, input_port_13_word_r, input_port_14_word_r, input_port_15_word_r,
	input_port_16_word_r, input_port_17_word_r, input_port_18_word_r, input_port_19_word_r,
	input_port_20_word_r, input_port_21_word_r, input_port_22_word_r, input_port_23_word_r,
	input_port_24_word_r, input_port_25_word_r, input_port_26_word_r, input_port_27_word_r,
	input_port_28_word_r, input_port_29_word_r, input_port_30_word_r, input_port_31_word_r
};
static const read32_handler port_handler32[MAX_INPUT_PORTS] =
{
	input_port_0_dword_r, input_port_1_dword_r, input_port_2_dword_r, input_port_3_dword_r,
	input_port_4_dword_r, input_port_5_dword_r, input_port_6_dword_r, input_port_7_dword_r,
	input_port_8_dword_r, input_port_9_dword_r, input_port_10_dword_r, input_port_11_dword_r,
	input_port_12_dword_r, input_port_13_dword_r, input_port_14_dword_r, input_port_15_dword_r,
	input_port_16_dword_r, input_port_17_dword_r, input_port_18_dword_r, input_port_19_dword_r,
	input_port_20_dword_r, input_port_21_dword_r, input_port_22_dword_r, input_port_23_dword_r,
	input_port_24_dword_r, input_port_25_dword_r, input_port_26_dword_r, input_port_27_dword_r,
	input_port_28_dword_r, input_port_29_dword_r, input_port_30_dword_r, input_port_31_dword_r
};

read8_handler input_port_tag_to_handler8(const char *tag)
{
	int portnum = input_port_tag_to_index(tag);
	return (portnum == -1) ? read8_handler(MRA8_NOP) : port_handler8[portnum];
}

read16_handler input_port_tag_to_handler16(const char *tag)
{
	int portnum = input_port_tag_to_index(tag);
	return (portnum == -1) ? read16_handler(MRA16_NOP) : port_handler16[portnum];
}

read32_handler input_port_tag_to_handler32(const char *tag)
{
	int portnum = input_port_tag_to_index(tag);
	return (portnum == -1) ? read32_handler(MRA32_NOP) : port_handler32[portnum];
}

void input_port_set_changed_callback(int port, uint32_t mask, input_port_changed_func callback, void *param)
{
	running_machine *machine = current_machine;
	if (machine == nullptr || machine_get_phase(machine) != MACHINE_PHASE_INIT)
		port_fatal(__LINE__, "Can only call input_port_set_changed_callback() at init time!");
	if (port < 0 || port >= MAX_INPUT_PORTS)
		port_fatal(__LINE__, "Invalid port number passed to input_port_set_changed_callback()!");

	changed_callback_info *cbinfo = static_cast<changed_callback_info *>(restrack_malloc(sizeof(changed_callback_info), SOURCE_FILE, __LINE__));
	cbinfo->mask = mask;
	cbinfo->callback = callback;
	cbinfo->param = param;
	cbinfo->next = port_info[port].change_notify;
	port_info[port].change_notify = cbinfo;
}

void input_port_set_digital(int port, uint32_t value, uint32_t mask)
{
	if (port < 0 || port >= MAX_INPUT_PORTS)
		return;
	port_info[port].digital = (port_info[port].digital & ~mask) | value;
}

void input_port_set_playback_value(int port, uint32_t value)
{
	if (port >= 0 && port < MAX_INPUT_PORTS)
		port_info[port].playback = value;
}

void input_port_vblank_start()
{
	bool ui_visible = ui_menu_is_shown() || ui_sliders_are_shown();

	update_joysticks();
	input_port_update_defaults();
	for (int portnum = 0; portnum < MAX_INPUT_PORTS; portnum++)
		update_port_digital(portnum, ui_visible);

	for (int portnum = 0; portnum < MAX_INPUT_PORTS; portnum++)
	{
		input_port_info *info = &port_info[portnum];
		if (info->change_notify == nullptr)
			continue;
		uint32_t newvalue = input_port_read_by_index(portnum);
		for (changed_callback_info *cbinfo = info->change_notify; cbinfo != nullptr; cbinfo = cbinfo->next)
			if (cbinfo->mask & (newvalue ^ info->changed_last_value))
				cbinfo->callback(cbinfo->param, info->changed_last_value & cbinfo->mask, newvalue & cbinfo->mask);
		info->changed_last_value = newvalue;
	}

	// one word per port for recording and playback
	for (int portnum = 0; portnum < MAX_INPUT_PORTS; portnum++)
	{
		uint32_t value = input_port_read_by_index(portnum);
		if (port_info[portnum].analoginfo == nullptr)
			input_port_playback_record(portnum, value);
	}

	input_port_playback_frame();
}

void input_port_vblank_end()
{
	input_port_update_analog();
}

analog_port_info *input_port_analog_list(int port)
{
	return (port >= 0 && port < MAX_INPUT_PORTS) ? port_info[port].analoginfo : nullptr;
}

int32_t input_port_crosshair_value(int port, int player, int axis)
{
	if (port < 0 || port >= MAX_INPUT_PORTS)
		return 0;
	return input_port_analog_crosshair(port_info[port].analoginfo, player, axis);
}
