#include "assembler.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "tempdir.h"

extern char **environ;

namespace {

// Starts and waits for the tool; false when the system refused the start for now or
// killed the tool (transient), or the tool cannot be started at all.
bool try_run(const std::vector<std::string> &argv, const std::string &output_file, tool_run &result, bool &transient)
{
	transient = false;
	std::vector<char *> args;
	for (const std::string &arg : argv)
		args.push_back(const_cast<char *>(arg.c_str()));
	args.push_back(nullptr);

	posix_spawn_file_actions_t actions;
	if (posix_spawn_file_actions_init(&actions) != 0)
	{
		transient = true;
		return false;
	}
	posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

	pid_t pid;
	const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	if (error != 0)
	{
		transient = (error == EAGAIN || error == ENOMEM || error == EINTR);
		if (!transient)
			result.output = std::string("cannot start ") + argv[0] + ": " + strerror(error) + "\n";
		return false;
	}

	int status = 0;
	pid_t waited;
	do
		waited = waitpid(pid, &status, 0);
	while (waited < 0 && errno == EINTR);

	result.started = true;
	result.status = (waited == pid && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
	result.output = file_text(output_file);
	// killed from outside (a machine short of memory): worth another go
	transient = (waited == pid && WIFSIGNALED(status));
	return !transient;
}

}   // namespace

tool_run run_tool(const std::vector<std::string> &argv, const std::string &output_file)
{
	tool_run result;
	if (argv.empty())
		return result;
	// a loaded machine can refuse new processes for a while: try for about fifteen seconds
	auto pause = std::chrono::milliseconds(10);
	for (int attempt = 0; attempt < 36; attempt++)
	{
		bool transient;
		if (try_run(argv, output_file, result, transient) || !transient)
			return result;
		std::this_thread::sleep_for(pause);
		pause = std::min(pause * 2, std::chrono::milliseconds(500));
	}
	if (!result.started)
		result.output = std::string("cannot start ") + argv[0] + ": no process available\n";
	return result;
}

namespace {

bool succeeded(const tool_run &run, std::string &messages)
{
	messages += run.output;
	if (run.started && run.status != 0)
		messages += "exit status " + std::to_string(run.status) + "\n";
	return run.started && run.status == 0;
}

std::vector<uint8_t> result_of(bool ok, const temp_dir &dir, const char *binary, const std::string &messages, std::string *out)
{
	std::vector<uint8_t> data;
	if (ok && !read_file(dir.file(binary), data))
		ok = false;
	if (!ok)
		data.clear();
	if (out != nullptr)
		*out = messages;
	return data;
}

}   // namespace

std::vector<uint8_t> assemble_z80(const std::string &source, std::string *messages)
{
	temp_dir dir("z80asm");
	std::string log;
	bool ok = dir.valid() && write_file(dir.file("prog.asm"), source.data(), source.size());
	if (!ok)
		log = "cannot write the source\n";
	// z80asm reports errors on its output even where its exit code does not
	ok = ok && succeeded(run_tool({ "z80asm", "-o", dir.file("prog.bin"), dir.file("prog.asm") }, dir.file("messages.txt")), log) && log.empty();
	return result_of(ok, dir, "prog.bin", log, messages);
}

std::vector<uint8_t> assemble_6502(const char *cpu, const std::string &source, uint16_t origin, std::string *messages)
{
	temp_dir dir("ca65");
	char config[160];
	snprintf(config, sizeof(config),
	         "MEMORY { RAM: start = $%04X, size = $%04X, file = %%O; }\n"
	         "SEGMENTS { CODE: load = RAM, type = rw; }\n", origin, 0x10000 - origin);
	const std::string text = std::string(".setcpu \"") + cpu + "\"\n.segment \"CODE\"\n" + source;
	std::string log;
	bool ok = dir.valid() && write_file(dir.file("prog.s"), text.data(), text.size()) &&
	          write_file(dir.file("prog.cfg"), config, strlen(config));
	if (!ok)
		log = "cannot write the sources\n";
	ok = ok && succeeded(run_tool({ "ca65", "-o", dir.file("prog.o"), dir.file("prog.s") }, dir.file("ca65.txt")), log);
	ok = ok && succeeded(run_tool({ "ld65", "-C", dir.file("prog.cfg"), "-o", dir.file("prog.bin"), dir.file("prog.o") }, dir.file("ld65.txt")), log);
	return result_of(ok, dir, "prog.bin", log, messages);
}

std::vector<uint8_t> assemble_m68k(const char *cpu_option, const std::string &source, std::string *messages)
{
	temp_dir dir("m68kas");
	const std::string text = source + "\n";
	std::string log;
	bool ok = dir.valid() && write_file(dir.file("prog.s"), text.data(), text.size());
	if (!ok)
		log = "cannot write the source\n";
	ok = ok && succeeded(run_tool({ "m68k-linux-gnu-as", cpu_option, "-o", dir.file("prog.o"), dir.file("prog.s") }, dir.file("as.txt")), log);
	ok = ok && succeeded(run_tool({ "m68k-linux-gnu-objcopy", "-O", "binary", "-j", ".text", dir.file("prog.o"), dir.file("prog.bin") }, dir.file("objcopy.txt")), log);
	return result_of(ok, dir, "prog.bin", log, messages);
}

std::vector<uint8_t> compile_m68k_c(const char *cpu_option, const std::string &startup, const std::string &c_source,
                                    uint32_t origin, std::string *messages)
{
	temp_dir dir("m68kcc");
	char script[320];
	snprintf(script, sizeof(script),
	         "SECTIONS {\n . = 0x%X;\n .text : { *(.text.start) *(.text .text.*) *(.rodata .rodata.*) *(.data .data.*)"
	         " *(.bss .bss.*) *(COMMON) }\n /DISCARD/ : { *(.comment) *(.note.*) *(.eh_frame) }\n}\n", origin);
	const std::string start_text = "\t.section .text.start,\"ax\"\n" + startup + "\n";
	std::string log;
	bool ok = dir.valid() && write_file(dir.file("start.s"), start_text.data(), start_text.size()) &&
	          write_file(dir.file("prog.c"), c_source.data(), c_source.size()) &&
	          write_file(dir.file("link.ld"), script, strlen(script));
	if (!ok)
		log = "cannot write the sources\n";
	ok = ok && succeeded(run_tool({ "m68k-linux-gnu-gcc", cpu_option, "-ffreestanding", "-nostdlib", "-O2", "-fno-pic", "-fno-tree-loop-distribute-patterns",
	                                "-static", "-Wl,-T," + dir.file("link.ld"), "-Wl,--build-id=none", "-o", dir.file("prog.elf"),
	                                dir.file("start.s"), dir.file("prog.c") }, dir.file("cc.txt")), log);
	ok = ok && succeeded(run_tool({ "m68k-linux-gnu-objcopy", "-O", "binary", "-j", ".text", dir.file("prog.elf"), dir.file("prog.bin") }, dir.file("objcopy.txt")), log);
	return result_of(ok, dir, "prog.bin", log, messages);
}

namespace {

// Source in an sdas assembler's syntax as one absolute area at the origin (after the
// header lines), linked by its linker and made binary by makebin: the bytes from the
// origin on.
std::vector<uint8_t> assemble_sdas(const char *assembler, const char *linker, const char *header, const std::string &source, uint16_t origin, std::string *messages)
{
	temp_dir dir(assembler);
	char area[80];
	snprintf(area, sizeof(area), "\t.area PROG (ABS)\n\t.org 0x%04X\n", origin);
	const std::string text = header + std::string(area) + source + "\n";
	std::string log;
	bool ok = dir.valid() && write_file(dir.file("prog.s"), text.data(), text.size());
	if (!ok)
		log = "cannot write the source\n";
	ok = ok && succeeded(run_tool({ assembler, "-o", dir.file("prog.rel"), dir.file("prog.s") }, dir.file("as.txt")), log);
	// the linker echoes its arguments as it reads them: only its exit code tells
	std::string link_log;
	ok = ok && succeeded(run_tool({ linker, "-i", dir.file("prog.ihx"), dir.file("prog.rel") }, dir.file("ld.txt")), link_log);
	if (!ok)
		log += link_log;
	ok = ok && succeeded(run_tool({ "makebin", "-p", dir.file("prog.ihx"), dir.file("prog.bin") }, dir.file("makebin.txt")), log);
	std::vector<uint8_t> data = result_of(ok, dir, "prog.bin", log, messages);
	// makebin's image starts at address 0: keep what lies from the origin on
	if (data.size() <= origin)
	{
		if (ok && messages != nullptr)
			*messages += "no code at the origin\n";
		data.clear();
		return data;
	}
	data.erase(data.begin(), data.begin() + origin);
	return data;
}

}   // namespace

std::vector<uint8_t> assemble_z180(const std::string &source, uint16_t origin, std::string *messages)
{
	return assemble_sdas("sdasz80", "sdldz80", "\t.hd64\n", source, origin, messages);
}

std::vector<uint8_t> assemble_gbz80(const std::string &source, uint16_t origin, std::string *messages)
{
	return assemble_sdas("sdasgb", "sdldgb", "", source, origin, messages);
}

std::vector<uint8_t> assemble_tlcs90(const std::string &source, uint16_t origin, std::string *messages)
{
	return assemble_sdas("sdastlcs90", "sdldz80", "", source, origin, messages);
}

std::vector<uint8_t> compile_sdcc(const char *port_option, const std::string &source, const std::vector<std::string> &options, std::string *messages)
{
	temp_dir dir("sdcc");
	std::string log;
	bool ok = dir.valid() && write_file(dir.file("prog.c"), source.data(), source.size());
	if (!ok)
		log = "cannot write the source\n";
	std::vector<std::string> argv = { "sdcc", port_option };
	argv.insert(argv.end(), options.begin(), options.end());
	argv.insert(argv.end(), { "-o", dir.file("prog.ihx"), dir.file("prog.c") });
	ok = ok && succeeded(run_tool(argv, dir.file("sdcc.txt")), log);
	ok = ok && succeeded(run_tool({ "makebin", "-p", dir.file("prog.ihx"), dir.file("prog.bin") }, dir.file("makebin.txt")), log);
	return result_of(ok, dir, "prog.bin", log, messages);
}

std::vector<uint8_t> assemble_nasm(const std::string &source, std::string *messages)
{
	temp_dir dir("nasm");
	std::string log;
	bool ok = dir.valid() && write_file(dir.file("prog.asm"), source.data(), source.size());
	if (!ok)
		log = "cannot write the source\n";
	ok = ok && succeeded(run_tool({ "nasm", "-f", "bin", "-o", dir.file("prog.bin"), dir.file("prog.asm") }, dir.file("nasm.txt")), log);
	return result_of(ok, dir, "prog.bin", log, messages);
}
