// Stand-ins for what the input ports call in modules that are not built yet: the analog
// inputs, input recording and playback, the "input" section of the configuration files,
// the host's customisation of the default types, the user interface's menu state and the
// video core's beam position. Each goes when its module lands.
#include "config.h"
#include "cpuexec.h"
#include "inptport.h"
#include "kivo.h"
#include "osdepend.h"
#include "ui.h"

// stand-in until the analog inputs land: analog fields keep their default bits
analog_port_info *input_port_analog_create(input_port_entry *in, analog_port_info *next) { (void)in; return next; }
void input_port_analog_compose(analog_port_info *list, uint32_t *value, uint32_t *mask) { (void)list; (void)value; (void)mask; } // stand-in until the analog inputs land
int32_t input_port_analog_crosshair(analog_port_info *list, int player, int axis) { (void)list; (void)player; (void)axis; return 0; } // stand-in until the analog inputs land
void input_port_update_analog() {} // stand-in until the analog inputs land

void input_port_playback_open(running_machine *machine) { (void)machine; } // stand-in until input recording lands: no files are opened
void input_port_playback_record(int port, uint32_t value) { (void)port; (void)value; } // stand-in until input recording lands
void input_port_playback_frame() {} // stand-in until input recording lands

// stand-in until the input section of the configuration files lands: only the final pass,
// which builds the ports' run-time records from the driver's settings
void input_config_load(int config_type, xml_node *parentnode)
{
	(void)parentnode;
	if (config_type == CFG_FINAL && current_machine != nullptr)
		input_port_init_records(current_machine);
}
void input_config_save(int config_type, xml_node *parentnode) { (void)config_type; (void)parentnode; } // stand-in until the input section of the configuration files lands

void host_customize_input_types(input_type_definition *defaults) { (void)defaults; } // stand-in until the host input lands
int ui_menu_is_shown() { return 0; }      // stand-in until the user interface lands
int ui_sliders_are_shown() { return 0; }  // stand-in until the user interface lands
