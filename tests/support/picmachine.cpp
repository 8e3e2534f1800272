#include "picmachine.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "assembler.h"
#include "cpu/pic16c5x/pic16c5x.h"
#include "cpuintrf.h"
#include "memory.h"
#include "tempdir.h"

namespace {

pic_machine *current;

uint8_t io_read(offs_t port)
{
	pic_machine &p = *current;
	if (port == PIC16C5x_T0)
		return p.t0;
	if (port >= 3)
		return 0;
	p.port_reads++;
	return p.inputs[port];
}

void io_write(offs_t port, uint8_t data)
{
	pic_machine &p = *current;
	const int cpu = cpu_getactivecpu();
	p.writes.push_back({ cpu, port, data, p.cycles[cpu] });
}

ADDRESS_MAP_START(pic_test_io, ADDRESS_SPACE_IO, 8)
	AM_RANGE(0x00, 0x1f) AM_READWRITE(io_read, io_write)
ADDRESS_MAP_END

int hex_byte(const std::string &text, size_t pos)
{
	if (pos + 2 > text.size())
		return -1;
	int value = 0;
	for (size_t i = pos; i < pos + 2; i++)
	{
		const char c = text[i];
		const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
		if (digit < 0)
			return -1;
		value = value * 16 + digit;
	}
	return value;
}

} // namespace

bool pic_hex_to_words(const std::string &hex, pic_program &out)
{
	std::istringstream lines(hex);
	std::string line;
	uint32_t base = 0;
	std::vector<uint8_t> bytes;
	while (std::getline(lines, line))
	{
		while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
			line.pop_back();
		if (line.empty())
			continue;
		if (line[0] != ':')
			return false;
		const int count = hex_byte(line, 1), high = hex_byte(line, 3), low = hex_byte(line, 5), type = hex_byte(line, 7);
		if (count < 0 || high < 0 || low < 0 || type < 0 || line.size() < size_t(11 + count * 2))
			return false;
		if (type == 1)
			break;
		if (type == 4)
		{
			base = uint32_t((hex_byte(line, 9) << 8) | hex_byte(line, 11)) << 16;
			continue;
		}
		if (type != 0)
			continue;
		const uint32_t address = base + uint32_t((high << 8) | low);
		if (address + uint32_t(count) > 0x4000)
			return false;
		if (bytes.size() < address + uint32_t(count))
			bytes.resize(address + uint32_t(count), 0xff);
		for (int i = 0; i < count; i++)
		{
			const int value = hex_byte(line, 9 + size_t(i) * 2);
			if (value < 0)
				return false;
			bytes[address + uint32_t(i)] = uint8_t(value);
		}
	}
	bytes.resize((bytes.size() + 1) & ~size_t(1), 0xff);
	out.words.assign(bytes.size() / 2, 0);
	for (size_t i = 0; i < out.words.size(); i++)
		out.words[i] = uint16_t(bytes[i * 2] | (bytes[i * 2 + 1] << 8));
	out.config = -1;
	if (out.words.size() > 0xfff)
	{
		out.config = out.words[0xfff];
		out.words.resize(0xfff);
	}
	return true;
}

pic_program assemble_pic(const std::string &processor, const std::string &source, std::string *messages)
{
	pic_program result;
	temp_dir dir("kivo-pic");
	std::ofstream(dir.file("prog.asm")) << source;
	const tool_run run = run_tool({ "gpasm", "-p", processor, "-o", dir.file("prog.hex"), dir.file("prog.asm") }, dir.file("gpasm.txt"));
	std::ifstream hex(dir.file("prog.hex"));
	std::stringstream text;
	text << hex.rdbuf();
	if (run.status != 0 || !pic_hex_to_words(text.str(), result))
	{
		if (messages != nullptr)
			*messages = run.started ? run.output : "gpasm could not be started";
		result.words.clear();
	}
	return result;
}

pic_machine::pic_machine(std::vector<int> types, uint32_t clock) : m_types(std::move(types))
{
	current = this;
	for (size_t i = 0; i < m_types.size(); i++)
	{
		cpu_config *cpu = m.add_cpu(m_types[i], clock);
		cpu->address_map[ADDRESS_SPACE_IO * 2] = construct_map_pic_test_io;   // read and write constructors per space
		m_regions.push_back(reinterpret_cast<uint16_t *>(m.add_region(REGION_CPU1 + uint32_t(i), 0x1000)));
	}
}

void pic_machine::load(const std::vector<uint16_t> &words, int cpu)
{
	for (size_t i = 0; i < words.size() && i < 0x800; i++)
		m_regions[size_t(cpu)][i] = words[i];
}

void pic_machine::start()
{
	current = this;
	m.start();
}

int pic_machine::step(int cpu)
{
	current = this;
	const int ran = cpunum_execute(cpu, 1);
	cycles[cpu] += uint64_t(ran);
	return ran;
}

void pic_machine::run_to_writes(size_t count, uint64_t max_cycles, int cpu)
{
	const uint64_t end = cycles[cpu] + max_cycles;
	while (writes.size() < count && cycles[cpu] < end)
		step(cpu);
}

uint16_t *pic_machine::rom(int cpu) { return m_regions[size_t(cpu)]; }

int64_t pic_machine::reg(int n, int cpu) { return cpunum_get_info_int(cpu, CPUINFO_INT_REGISTER + n); }
void pic_machine::set_reg(int n, int64_t value, int cpu) { cpunum_set_info_int(cpu, CPUINFO_INT_REGISTER + n, value); }

uint8_t pic_machine::data_byte(uint32_t address, int cpu)
{
	cpuintrf_push_context(cpu);
	const uint8_t value = data_read_byte_8(address);
	cpuintrf_pop_context();
	return value;
}
