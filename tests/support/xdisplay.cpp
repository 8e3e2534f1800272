#include "xdisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char **environ;

namespace {

// Whether the server takes connections on its socket yet.
bool accepts_connections(const std::string &path)
{
	int fd = socket(AF_UNIX, SOCK_STREAM, 0);
	if (fd < 0)
		return false;
	sockaddr_un address = {};
	address.sun_family = AF_UNIX;
	snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
	bool ok = connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
	close(fd);
	return ok;
}

} // namespace

private_display::private_display()
{
	// a display number of our own: start from the process id and skip numbers in use
	for (int attempt = 0; attempt < 20; attempt++)
	{
		int number = 200 + int((getpid() + attempt * 7) % 3000);
		std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
		struct stat st;
		if (stat(lock.c_str(), &st) == 0)
			continue;
		std::string display = ":" + std::to_string(number);
		const char *argv[] = { "Xvfb", display.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr };
		pid_t pid;
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
		posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
		int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char *const *>(argv), environ);
		posix_spawn_file_actions_destroy(&actions);
		if (rc != 0)
			return;
		std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
		for (int wait = 0; wait < 100; wait++)
		{
			int status;
			if (waitpid(pid, &status, WNOHANG) == pid)
			{
				pid = -1;
				break;
			}
			if (accepts_connections(socket))
			{
				// a server started on the same number by another process leaves the socket
				// there while ours gives up: ours must still be running
				usleep(100000);
				if (waitpid(pid, &status, WNOHANG) == pid)
				{
					pid = -1;
					break;
				}
				m_pid = pid;
				m_name = display;
				return;
			}
			usleep(50000);
		}
		if (pid > 0)
		{
			kill(pid, SIGTERM);
			waitpid(pid, nullptr, 0);
		}
	}
}

private_display::~private_display()
{
	if (m_pid > 0)
	{
		kill(m_pid, SIGTERM);
		waitpid(m_pid, nullptr, 0);
	}
}


// Under the leak checker: what the X and SDL libraries keep for the life of the process
// (locale modifiers, display connections) is theirs, not a leak of the program's.
extern "C" const char *__lsan_default_suppressions()
{
	return "leak:libX11.so\nleak:libxcb.so\nleak:libSDL-1.2.so\n";
}
