// Program entry: hands the command line to the front end.
#include "clifront.h"
#include "options.h"

// The host's own options; none yet.
static const option_definition sdl_options[] =
{
	{ nullptr, nullptr, 0, nullptr }
};

int main(int argc, char *argv[])
{
	return frontend_execute(argc, argv, sdl_options);
}
