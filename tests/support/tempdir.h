// A unique temporary directory for one test, removed with everything in it when the
// object goes out of scope, plus small whole-file helpers for fixtures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class temp_dir
{
public:
	// Creates a fresh directory under $TMPDIR (or /tmp) whose name starts with the tag.
	explicit temp_dir(const char *tag = "kivo");
	~temp_dir();

	temp_dir(const temp_dir &) = delete;
	temp_dir &operator=(const temp_dir &) = delete;

	// Empty when the directory could not be created.
	const std::string &path() const { return m_path; }
	bool valid() const { return !m_path.empty(); }

	// The path of a file (or subfolder) inside the directory.
	std::string file(const std::string &name) const { return m_path + "/" + name; }

private:
	std::string m_path;
};

// Write or read a whole file; false / empty on failure.
bool write_file(const std::string &path, const void *data, size_t length);
bool write_file(const std::string &path, const std::vector<uint8_t> &data);
bool read_file(const std::string &path, std::vector<uint8_t> &data);
// The whole file as text; "<missing>" when it cannot be read.
std::string file_text(const std::string &path);
