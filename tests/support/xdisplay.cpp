#include "xdisplay.h"

#include <fcntl.h>
#include <poll.h>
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
	// Xvfb picks a free display number itself and writes it to the pipe once it takes
	// connections, so that parallel tests never share or race for a number; without a
	// reset when the last client leaves, it takes clients at any time
	int fds[2];
	if (pipe(fds) != 0)
		return;
	std::string fdtext = std::to_string(fds[1]);
	const char *argv[] = { "Xvfb", "-displayfd", fdtext.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset", nullptr };
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addclose(&actions, fds[0]);
	posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
	pid_t pid;
	int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char *const *>(argv), environ);
	posix_spawn_file_actions_destroy(&actions);
	close(fds[1]);
	if (rc != 0)
	{
		close(fds[0]);
		return;
	}

	// the number, ended by a new line; end of file means Xvfb gave up
	std::string number;
	char c;
	while (number.size() < 16)
	{
		pollfd pfd = { fds[0], POLLIN, 0 };
		if (poll(&pfd, 1, 10000) <= 0 || read(fds[0], &c, 1) != 1 || c == '\n')
			break;
		number += c;
	}
	close(fds[0]);
	if (number.empty() || !accepts_connections("/tmp/.X11-unix/X" + number))
	{
		kill(pid, SIGTERM);
		waitpid(pid, nullptr, 0);
		return;
	}
	m_pid = pid;
	m_name = ":" + number;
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
