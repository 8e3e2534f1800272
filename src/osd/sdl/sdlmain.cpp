// Program entry: hands the command line to the front end.
#include <cstdio>

int main(int argc, char *argv[])
{
	(void)argc;
	(void)argv;
	std::printf("kivo\n");
	return 0;
}
