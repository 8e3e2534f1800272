// Host services of the run: stand-ins until the SDL host layer lands.
#include <cstdint>
#include <cstdio>

#include "kivo.h"
#include "osdepend.h"

// stand-in until the host layer lands: no window, sound or input; the build
// information goes to the verbose channel as the real host prints it
void host_start(running_machine *machine)
{
	(void)machine;
	print_verbose("kivo host layer: stand-in without video, audio or input\n");
}
