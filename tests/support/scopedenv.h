// Sets an environment variable for one scope and restores it afterwards.
#pragma once

#include <cstdlib>
#include <string>

class scoped_env
{
public:
	// A null value unsets the variable for the scope.
	scoped_env(const char *name, const char *value) : m_name(name)
	{
		const char *old = getenv(name);
		m_had = (old != nullptr);
		if (m_had)
			m_old = old;
		if (value != nullptr)
			setenv(name, value, 1);
		else
			unsetenv(name);
	}
	~scoped_env()
	{
		if (m_had)
			setenv(m_name.c_str(), m_old.c_str(), 1);
		else
			unsetenv(m_name.c_str());
	}

	scoped_env(const scoped_env &) = delete;
	scoped_env &operator=(const scoped_env &) = delete;

private:
	std::string m_name;
	std::string m_old;
	bool m_had;
};
