// A small table-driven encoder for MCS-48 and 8x41 test programs (no Debian package
// assembles them). One instruction or label per line; ';' starts a comment; "ORG n"
// and "DB n" are the only directives. Operands: numbers (decimal or 0x hex) or labels.
// Patterns in the table: '%' a register, bank or port digit added to the opcode ("P%"
// adds p - 4), '^' a bit number in opcode bits 5-7, '#' an immediate byte, '$' an
// address inside the page, '&' an 11-bit address whose bits 8-10 go to opcode bits 5-7.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct mcs48_pattern
{
	const char *text;
	uint8_t opcode;
};

inline const std::vector<mcs48_pattern> &mcs48_patterns()
{
	static const std::vector<mcs48_pattern> table = {
		{ "NOP", 0x00 }, { "OUTL BUS,A", 0x02 }, { "ADD A,#", 0x03 }, { "JMP &", 0x04 }, { "EN I", 0x05 },
		{ "DEC A", 0x07 }, { "INS A,BUS", 0x08 }, { "IN A,P1", 0x09 }, { "IN A,P2", 0x0A }, { "MOVD A,P%", 0x0C },
		{ "INC @R%", 0x10 }, { "JB^ $", 0x12 }, { "ADDC A,#", 0x13 }, { "CALL &", 0x14 }, { "DIS I", 0x15 },
		{ "JTF $", 0x16 }, { "INC A", 0x17 }, { "INC R%", 0x18 }, { "XCH A,@R%", 0x20 }, { "MOV A,#", 0x23 },
		{ "EN TCNTI", 0x25 }, { "JNT0 $", 0x26 }, { "CLR A", 0x27 }, { "XCH A,R%", 0x28 }, { "XCHD A,@R%", 0x30 },
		{ "DIS TCNTI", 0x35 }, { "JT0 $", 0x36 }, { "CPL A", 0x37 }, { "OUTL P1,A", 0x39 }, { "OUTL P2,A", 0x3A },
		{ "MOVD P%,A", 0x3C }, { "ORL A,@R%", 0x40 }, { "MOV A,T", 0x42 }, { "ORL A,#", 0x43 }, { "STRT CNT", 0x45 },
		{ "JNT1 $", 0x46 }, { "SWAP A", 0x47 }, { "ORL A,R%", 0x48 }, { "ANL A,@R%", 0x50 }, { "ANL A,#", 0x53 },
		{ "STRT T", 0x55 }, { "JT1 $", 0x56 }, { "DA A", 0x57 }, { "ANL A,R%", 0x58 }, { "ADD A,@R%", 0x60 },
		{ "MOV T,A", 0x62 }, { "STOP TCNT", 0x65 }, { "RRC A", 0x67 }, { "ADD A,R%", 0x68 }, { "ADDC A,@R%", 0x70 },
		{ "ENT0 CLK", 0x75 }, { "JF1 $", 0x76 }, { "RR A", 0x77 }, { "ADDC A,R%", 0x78 }, { "MOVX A,@R%", 0x80 },
		{ "RET", 0x83 }, { "CLR F0", 0x85 }, { "JNI $", 0x86 }, { "ORL BUS,#", 0x88 }, { "ORL P1,#", 0x89 },
		{ "ORL P2,#", 0x8A }, { "ORLD P%,A", 0x8C }, { "MOVX @R%,A", 0x90 }, { "RETR", 0x93 }, { "CPL F0", 0x95 },
		{ "JNZ $", 0x96 }, { "CLR C", 0x97 }, { "ANL BUS,#", 0x98 }, { "ANL P1,#", 0x99 }, { "ANL P2,#", 0x9A },
		{ "ANLD P%,A", 0x9C }, { "MOV @R%,A", 0xA0 }, { "MOVP A,@A", 0xA3 }, { "CLR F1", 0xA5 }, { "CPL C", 0xA7 },
		{ "MOV R%,A", 0xA8 }, { "MOV @R%,#", 0xB0 }, { "JMPP @A", 0xB3 }, { "CPL F1", 0xB5 }, { "JF0 $", 0xB6 },
		{ "MOV R%,#", 0xB8 }, { "SEL RB0", 0xC5 }, { "SEL RB1", 0xD5 }, { "JZ $", 0xC6 }, { "MOV A,PSW", 0xC7 }, { "DEC R%", 0xC8 },
		{ "XRL A,@R%", 0xD0 }, { "XRL A,#", 0xD3 }, { "MOV PSW,A", 0xD7 }, { "XRL A,R%", 0xD8 }, { "MOVP3 A,@A", 0xE3 },
		{ "SEL MB0", 0xE5 }, { "SEL MB1", 0xF5 }, { "JNC $", 0xE6 }, { "RL A", 0xE7 }, { "DJNZ R%,$", 0xE8 }, { "MOV A,@R%", 0xF0 },
		{ "JC $", 0xF6 }, { "RLC A", 0xF7 }, { "MOV A,R%", 0xF8 },
		// the 8x41's own
		{ "OUT DBB,A", 0x02 }, { "IN A,DBB", 0x22 }, { "MOV STS,A", 0x90 }, { "JOBF $", 0x86 }, { "JNIBF $", 0xD6 },
		{ "EN DMA", 0xE5 }, { "EN FLAGS", 0xF5 },
	};
	return table;
}

class mcs48_assembler
{
public:
	// Assembles the source into an image of `size` bytes (unused bytes 0); errors go to
	// error() and make the image empty.
	std::vector<uint8_t> assemble(const std::string &source, size_t size = 0x1000)
	{
		m_error.clear();
		m_labels.clear();
		std::vector<uint8_t> image;
		for (int pass = 0; pass < 2 && m_error.empty(); pass++)
		{
			image.assign(size, 0);
			uint32_t pc = 0;
			std::istringstream in(source);
			std::string line;
			int number = 0;
			while (std::getline(in, line) && m_error.empty())
			{
				number++;
				line = normalise(line);
				size_t colon = line.find(':');
				if (colon != std::string::npos)
				{
					m_labels[line.substr(0, colon)] = pc;
					line = normalise(line.substr(colon + 1));
				}
				if (line.empty())
					continue;
				if (line.rfind("ORG ", 0) == 0)
				{
					pc = uint32_t(value(line.substr(4), pass));
					continue;
				}
				std::vector<uint8_t> bytes;
				if (line.rfind("DB ", 0) == 0)
					bytes.push_back(uint8_t(value(line.substr(3), pass)));
				else if (!encode(line, pass, bytes))
				{
					m_error = "line " + std::to_string(number) + ": cannot encode \"" + line + "\"";
					break;
				}
				for (uint8_t b : bytes)
				{
					if (pc < image.size())
						image[pc] = b;
					pc++;
				}
			}
		}
		if (!m_error.empty())
			image.clear();
		return image;
	}

	const std::string &error() const { return m_error; }
	uint32_t label(const std::string &name) const
	{
		auto it = m_labels.find(upper(name));
		return it == m_labels.end() ? 0 : it->second;
	}

private:
	static std::string upper(std::string s)
	{
		for (char &c : s)
			c = char(toupper(static_cast<unsigned char>(c)));
		return s;
	}

	// Upper case, comment removed, single spaces, none around commas.
	static std::string normalise(const std::string &line)
	{
		std::string s = line.substr(0, line.find(';'));
		std::string out;
		for (char c : s)
		{
			c = char(toupper(static_cast<unsigned char>(c)));
			if (isspace(static_cast<unsigned char>(c)))
			{
				if (!out.empty() && out.back() != ' ' && out.back() != ',')
					out += ' ';
			}
			else if (c == ',' && !out.empty() && out.back() == ' ')
				out.back() = ',';
			else
				out += c;
		}
		while (!out.empty() && out.back() == ' ')
			out.pop_back();
		return out;
	}

	long value(const std::string &text, int pass)
	{
		if (text.empty())
			return 0;
		if (isdigit(static_cast<unsigned char>(text[0])))
			return strtol(text.c_str(), nullptr, 0);
		auto it = m_labels.find(text);
		if (it == m_labels.end())
		{
			if (pass == 1)
				m_error = "unknown label " + text;
			return 0;
		}
		return long(it->second);
	}

	bool encode(const std::string &line, int pass, std::vector<uint8_t> &bytes)
	{
		for (const mcs48_pattern &p : mcs48_patterns())
		{
			uint8_t opcode = p.opcode;
			int operand = -1;
			size_t i = 0;
			const std::string pat = p.text;
			bool ok = true;
			for (size_t k = 0; k < pat.size() && ok; k++)
			{
				const char c = pat[k];
				if (c == '%' || c == '^')
				{
					if (i >= line.size() || !isdigit(static_cast<unsigned char>(line[i])))
					{
						ok = false;
						continue;
					}
					const int d = line[i++] - '0';
					if (c == '^')
						opcode = uint8_t(opcode | (d & 7) << 5);
					else
						opcode = uint8_t(opcode + ((k > 0 && pat[k - 1] == 'P') ? d - 4 : d));
				}
				else if (c == '#' || c == '$' || c == '&')
				{
					if (c == '#' && (i >= line.size() || line[i++] != '#'))
					{
						ok = false;
						continue;
					}
					const size_t end = line.find(',', i);
					const std::string text = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
					i += text.size();
					if (text.empty())
					{
						ok = false;
						continue;
					}
					const long v = value(text, pass);
					if (c == '&')
						opcode = uint8_t(opcode | ((v >> 8) & 7) << 5);
					operand = int(v & 0xFF);
				}
				else if (i < line.size() && line[i] == c)
					i++;
				else
					ok = false;
			}
			if (!ok || i != line.size())
				continue;
			bytes.push_back(opcode);
			if (operand >= 0)
				bytes.push_back(uint8_t(operand));
			return true;
		}
		return false;
	}

	std::map<std::string, uint32_t> m_labels;
	std::string m_error;
};
