#include "tempdir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

temp_dir::temp_dir(const char *tag)
{
	const char *base = getenv("TMPDIR");
	if (base == nullptr || base[0] == 0)
		base = "/tmp";
	std::string pattern = std::string(base) + "/" + tag + "-XXXXXX";
	std::vector<char> name(pattern.begin(), pattern.end());
	name.push_back(0);
	if (mkdtemp(name.data()) != nullptr)
		m_path = name.data();
}

temp_dir::~temp_dir()
{
	if (!m_path.empty())
	{
		std::error_code ec;
		std::filesystem::remove_all(m_path, ec);
	}
}

bool write_file(const std::string &path, const void *data, size_t length)
{
	FILE *f = fopen(path.c_str(), "wb");
	if (f == nullptr)
		return false;
	bool ok = (length == 0 || fwrite(data, 1, length, f) == length);
	if (fclose(f) != 0)
		ok = false;
	return ok;
}

bool write_file(const std::string &path, const std::vector<uint8_t> &data)
{
	return write_file(path, data.data(), data.size());
}

bool read_file(const std::string &path, std::vector<uint8_t> &data)
{
	data.clear();
	FILE *f = fopen(path.c_str(), "rb");
	if (f == nullptr)
		return false;
	uint8_t chunk[4096];
	size_t got;
	while ((got = fread(chunk, 1, sizeof(chunk), f)) > 0)
		data.insert(data.end(), chunk, chunk + got);
	bool ok = !ferror(f);
	fclose(f);
	return ok;
}

std::string file_text(const std::string &path)
{
	std::vector<uint8_t> data;
	if (!read_file(path, data))
		return "<missing>";
	return std::string(data.begin(), data.end());
}
