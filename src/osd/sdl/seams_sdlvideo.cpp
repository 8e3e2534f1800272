// Stand-in for the host video start until the host video lands: no window is opened.
#include "kivo.h"

int sdlvideo_init(running_machine *machine)
{
	(void)machine;
	return 0;
}
