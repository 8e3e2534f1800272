// Program entry: hands the command line to the front end.
#include "clifront.h"
#include "options.h"
#include "sdloptions.h"

int main(int argc, char *argv[])
{
	return frontend_execute(argc, argv, sdl_options);
}
