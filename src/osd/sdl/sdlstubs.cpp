// The host start of programs linked without the program's entry (the test programs):
// no SDL, window, sound or input, so that runs stay headless and see only the devices
// they register. The program itself starts the host in sdlmain.cpp, whose definition
// keeps this one out of its link.
#include "kivo.h"
#include "osdepend.h"

void host_start(running_machine *machine)
{
	(void)machine;
	print_verbose("kivo host layer: headless start without video, audio or input\n");
}
