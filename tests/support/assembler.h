// Cross assemblers run at test time to build small fixture programs. Each tool is
// started directly (no shell in between) with its messages written to a file in a
// temporary folder of the caller's own; a start the system refuses for want of
// processes or memory, or a tool killed from outside (a machine loaded with parallel
// tests), is tried again after a pause instead of failing the test, and a wait cut
// short by a signal is resumed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct tool_run
{
	bool started = false;          // the process ran (false: it could not be started)
	int status = -1;               // exit code; -1 when it did not exit normally
	std::string output;            // what it wrote to stdout and stderr
};

// Runs argv[0] (looked up on PATH) with the arguments, its output collected in the file.
tool_run run_tool(const std::vector<std::string> &argv, const std::string &output_file);

// Z80 source (with its own "org") through z80asm. Empty on failure, the tool's
// messages then in *messages.
std::vector<uint8_t> assemble_z80(const std::string &source, std::string *messages = nullptr);

// 6502-family source through ca65 for its CPU name (".setcpu"), linked by ld65 as one
// code segment loaded at the origin. Empty on failure, the messages in *messages.
std::vector<uint8_t> assemble_6502(const char *cpu, const std::string &source, uint16_t origin, std::string *messages = nullptr);

// 68000-family source through m68k-linux-gnu-as for its CPU option ("-m68000",
// "-m68040", ...), the .text section as raw big-endian bytes (position-independent code:
// no origin is applied). Empty on failure, the messages in *messages.
std::vector<uint8_t> assemble_m68k(const char *cpu_option, const std::string &source, std::string *messages = nullptr);

// A freestanding 68000-family program: the assembler start-up (placed first) and the C
// source compiled by m68k-linux-gnu-gcc with the CPU option and "-ffreestanding
// -nostdlib -O2" (no library calls made up from loops), linked at the origin with code, data and zeroed storage in one
// image: the bytes from the origin on. Empty on failure, the messages in *messages.
std::vector<uint8_t> compile_m68k_c(const char *cpu_option, const std::string &startup, const std::string &c_source,
                                    uint32_t origin, std::string *messages = nullptr);

// Z180 source through sdcc's sdasz80 (".hd64" mnemonics, its own syntax: "#n" for
// immediates, "d(ix)" for indexed operands) as one absolute area at the origin, linked
// by sdldz80 and made binary by makebin: the bytes from the origin on. Empty on
// failure, the messages in *messages.
std::vector<uint8_t> assemble_z180(const std::string &source, uint16_t origin, std::string *messages = nullptr);

// Z80GB source through sdcc's sdasgb ("#n" for immediates, "ldh (c),a",
// "ldhl sp,#e") as one absolute area at the origin, linked by sdldgb: the bytes from the
// origin on. Empty on failure, the messages in *messages.
std::vector<uint8_t> assemble_gbz80(const std::string &source, uint16_t origin, std::string *messages = nullptr);

// TLCS-90 source through sdcc's sdastlcs90 ("#n" immediates, "d(ix)" and "a(hl)" memory
// operands) as one absolute area at the origin, linked by sdldz80: the bytes from the
// origin on. Empty on failure, the messages in *messages.
std::vector<uint8_t> assemble_tlcs90(const std::string &source, uint16_t origin, std::string *messages = nullptr);

// A C program through sdcc for a port ("-msm83", "-mtlcs90") with the port's own start-up
// code, the given options (code and data locations, ...) and makebin: the image from
// address 0. Empty on failure, the compiler's messages in *messages.
std::vector<uint8_t> compile_sdcc(const char *port_option, const std::string &source, const std::vector<std::string> &options, std::string *messages = nullptr);

// An x86 program through nasm's flat binary output (the source sets its own `cpu`,
// `bits` and `org`): the bytes of the image. Empty on failure, the messages in *messages.
std::vector<uint8_t> assemble_nasm(const std::string &source, std::string *messages = nullptr);
