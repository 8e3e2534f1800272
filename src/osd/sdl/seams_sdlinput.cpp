// Stand-in for the host input's event pump until it lands.
#include <SDL/SDL.h>

void sdlinput_poll();

// stand-in until the host input lands: drains SDL's event queue and ignores the events
void sdlinput_poll()
{
	SDL_Event event;
	while (SDL_PollEvent(&event))
	{
	}
}
