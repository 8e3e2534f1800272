// An X server of the test's own: Xvfb on a free display number, stopped with the object.
#pragma once

#include <sys/types.h>

#include <string>

class private_display
{
public:
	private_display();
	~private_display();
	private_display(const private_display &) = delete;
	private_display &operator=(const private_display &) = delete;
	// False when Xvfb could not start.
	bool valid() const { return m_pid > 0; }
	// The display name, such as ":1234".
	const std::string &name() const { return m_name; }

private:
	pid_t m_pid = -1;
	std::string m_name;
};
