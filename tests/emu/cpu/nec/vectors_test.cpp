// The recorded 8086 single-step vectors on the V30 for the documented opcodes the two
// chips share: registers, flags (the vectors' undefined flags and the bits the V-series
// composes differently masked) and memory after one instruction. Cycles are not
// compared: the vectors count the 8086's bus clocks, the core charges the V30's own.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cpu/nec/nec.h"
#include "cpuintrf.h"
#include "necmachine.h"

namespace {

// A small JSON reader: objects, arrays, numbers and strings, as the vector files use.
struct jvalue
{
	enum kind_t { NUL, NUM, STR, ARR, OBJ } kind = NUL;
	double num = 0;
	std::string str;
	std::vector<jvalue> arr;
	std::map<std::string, jvalue> obj;

	const jvalue *get(const std::string &k) const
	{
		auto it = obj.find(k);
		return it == obj.end() ? nullptr : &it->second;
	}
};

struct jparser
{
	const char *p, *end;
	bool ok = true;

	void ws() { while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) p++; }
	jvalue value()
	{
		jvalue v;
		ws();
		if (p >= end) { ok = false; return v; }
		if (*p == '{')
		{
			v.kind = jvalue::OBJ;
			p++;
			ws();
			if (p < end && *p == '}') { p++; return v; }
			while (ok && p < end)
			{
				ws();
				jvalue k = value();
				ws();
				if (p >= end || *p != ':') { ok = false; break; }
				p++;
				v.obj[k.str] = value();
				ws();
				if (p < end && *p == ',') { p++; continue; }
				if (p < end && *p == '}') { p++; break; }
				ok = false;
			}
		}
		else if (*p == '[')
		{
			v.kind = jvalue::ARR;
			p++;
			ws();
			if (p < end && *p == ']') { p++; return v; }
			while (ok && p < end)
			{
				v.arr.push_back(value());
				ws();
				if (p < end && *p == ',') { p++; continue; }
				if (p < end && *p == ']') { p++; break; }
				ok = false;
			}
		}
		else if (*p == '"')
		{
			v.kind = jvalue::STR;
			p++;
			while (p < end && *p != '"')
			{
				if (*p == '\\' && p + 1 < end) p++;
				v.str += *p++;
			}
			p++;
		}
		else if (*p == 'n' || *p == 't' || *p == 'f')
		{
			while (p < end && *p >= 'a' && *p <= 'z') p++;
		}
		else
		{
			v.kind = jvalue::NUM;
			char *e = nullptr;
			v.num = strtod(p, &e);
			if (e == p) ok = false;
			p = e;
		}
		return v;
	}
};

bool read_gz(const std::string &path, std::string &out)
{
	gzFile f = gzopen(path.c_str(), "rb");
	if (f == nullptr)
		return false;
	char buf[65536];
	int n;
	while ((n = gzread(f, buf, sizeof(buf))) > 0)
		out.append(buf, size_t(n));
	gzclose(f);
	return n == 0;
}

bool parse(const std::string &text, jvalue &v)
{
	jparser jp{ text.data(), text.data() + text.size() };
	v = jp.value();
	return jp.ok;
}

const char *const reg_names[] = { "ax", "cx", "dx", "bx", "sp", "bp", "si", "di" };
const char *const seg_names[] = { "es", "cs", "ss", "ds" };

// Opcodes whose documented behaviour differs between the chips: the decimal adjusts
// of AH (37, 3F) and ADJ4S's second test on the adjusted AL (2F), the byte after D4/D5
// (always 10 here), the coprocessor escapes (one operand byte only), the undefined
// F6/F7 reg field 1.
const std::set<std::string> skipped = { "2F", "37", "3F", "D4", "D5", "D8", "D9", "DA", "DB", "DC", "DD", "DE", "DF", "F6.1", "F7.1" };

TEST(NecVectors, V30MatchesTheRecorded8086)
{
	const std::string dir = std::string(KIVO_TESTDATA_DIR) + "/8086/v1/";
	std::string meta_text;
	{
		FILE *f = fopen((dir + "metadata.json").c_str(), "rb");
		if (f == nullptr)
			GTEST_SKIP() << "no 8086 vectors in " << dir;
		char buf[65536];
		size_t n;
		while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
			meta_text.append(buf, n);
		fclose(f);
	}
	jvalue meta;
	ASSERT_TRUE(parse(meta_text, meta));
	const jvalue *opcodes = meta.get("opcodes");
	ASSERT_NE(opcodes, nullptr);

	nec_machine m({ CPU_V30 });
	m.start();
	memset(m.ports, 0xFF, sizeof(m.ports));

	int files = 0, vectors = 0, failures = 0;
	for (int op = 0; op < 256; op++)
		for (int reg = -1; reg < 8; reg++)
		{
			char key[8];
			if (reg < 0)
				snprintf(key, sizeof(key), "%02X", op);
			else
				snprintf(key, sizeof(key), "%02X.%d", op, reg);
			std::string text;
			if (skipped.count(key) || !read_gz(dir + key + ".json.gz", text))
				continue;
			files++;
			uint16_t mask = 0xFFFF;
			char opkey[4];
			snprintf(opkey, sizeof(opkey), "%02X", op);
			if (const jvalue *o = opcodes->get(opkey))
			{
				const jvalue *src = o;
				if (reg >= 0 && o->get("reg"))
					src = o->get("reg")->get(std::to_string(reg));
				if (src && src->get("flags-mask"))
					mask = uint16_t(src->get("flags-mask")->num);
			}
			// bits 12-15 and the reserved ones are composed differently; NEG keeps V and AC
			mask &= 0x0FD5;
			if ((op == 0xF6 || op == 0xF7) && reg == 3)
				mask &= uint16_t(~0x0810);
			// ADDC and SUBC fold the carry into the source before forming V and AC
			const bool carry_form = (op >= 0x10 && op <= 0x1D && (op & 7) < 6) || (op >= 0x80 && op <= 0x83 && (reg == 2 || reg == 3));
			if (carry_form)
				mask &= uint16_t(~0x0810);
			jvalue tests;
			ASSERT_TRUE(parse(text, tests)) << key;
			int file_failures = 0;
			for (const jvalue &t : tests.arr)
			{
				const jvalue &ini = *t.get("initial"), &fin = *t.get("final");
				const jvalue &iregs = *ini.get("regs");
				const std::vector<jvalue> &bytes = t.get("bytes")->arr;
				bool rep = false;
				uint8_t modrm_op = 0;
				for (const jvalue &b : bytes)
				{
					const int v = int(b.num);
					if (v == 0xF2 || v == 0xF3) rep = true;
				}
				// IDIV behind a repeat prefix negates the quotient on the 8086 only
				if (rep && (op == 0xF6 || op == 0xF7) && reg == 7)
					continue;
				// MOV to a segment register names only four registers on the V30
				for (size_t i = 0; i + 1 < bytes.size(); i++)
					if (int(bytes[i].num) == op) { modrm_op = uint8_t(bytes[i + 1].num); break; }
				if (op == 0x8E && ((modrm_op >> 3) & 7) >= 4)
					continue;
				// PUSH of a ModRM SP pushes SP before the push on the V30
				if (op == 0xFF && reg == 6 && modrm_op == 0xF4)
					continue;
				// BLT and BGE also test Z on the V30
				if ((op == 0x7C || op == 0x7D) && (int(iregs.get("flags")->num) & 0x40))
					continue;
				vectors++;
				for (const jvalue &pair : ini.get("ram")->arr)
					m.put(uint32_t(pair.arr[0].num), uint8_t(pair.arr[1].num));
				for (int i = 0; i < 8; i++)
					m.set_reg(NEC_AW + i, int64_t(iregs.get(reg_names[i])->num));
				for (int i = 0; i < 4; i++)
					m.set_reg(NEC_DS1 + i, int64_t(iregs.get(seg_names[i])->num));
				m.set_reg(NEC_IP, int64_t(iregs.get("ip")->num));
				m.set_reg(NEC_FLAGS, int64_t(iregs.get("flags")->num));
				m.set_pc(uint32_t(m.reg(NEC_PS)) * 16 + uint32_t(m.reg(NEC_IP)));
				m.run_cycles(1);
				m.log_.clear();

				std::string wrong;
				const jvalue &fregs = *fin.get("regs");
				auto want = [&](const char *name) { const jvalue *v = fregs.get(name); return int64_t((v ? v : iregs.get(name))->num); };
				// MOV AH, PSW leaves bits 1, 3 and 5 clear where the 8086 sets bit 1
				const int64_t aw_mask = op == 0x9F ? 0xD5FF : 0xFFFF;
				if ((m.reg(NEC_AW) & aw_mask) != (want("ax") & aw_mask))
					wrong += " ax";
				for (int i = 1; i < 8; i++)
					if (m.reg(NEC_AW + i) != want(reg_names[i]))
						wrong += std::string(" ") + reg_names[i];
				for (int i = 0; i < 4; i++)
					if (m.reg(NEC_DS1 + i) != want(seg_names[i]))
						wrong += std::string(" ") + seg_names[i];
				if (m.reg(NEC_IP) != want("ip"))
					wrong += " ip";
				if ((m.reg(NEC_FLAGS) & mask) != (want("flags") & mask))
				{
					char f[48];
					snprintf(f, sizeof(f), " flags %04x not %04x", unsigned(m.reg(NEC_FLAGS) & mask), unsigned(want("flags") & mask));
					wrong += f;
				}
				// a pushed flags word (PUSH PSW, interrupt entries) carries the same masked bits
				std::set<uint32_t> flag_bytes;
				if (op == 0x9C || op == 0xCC || op == 0xCD || op == 0xCE || op == 0xF6 || op == 0xF7)
				{
					const uint32_t ss = uint32_t(want("ss")) * 16;
					const uint32_t at = op == 0x9C ? uint32_t(want("sp")) : uint32_t(want("sp") + 4) & 0xFFFF;
					flag_bytes = { (ss + at) & 0xFFFFF, (ss + at + 1) & 0xFFFFF };
				}
				for (const jvalue &pair : fin.get("ram")->arr)
				{
					const uint32_t a = uint32_t(pair.arr[0].num);
					const uint8_t v = uint8_t(pair.arr[1].num);
					uint8_t keep = 0xFF;
					if (flag_bytes.count(a))
						keep = uint8_t(a == *flag_bytes.begin() ? (mask & 0xFF) : (mask >> 8));
					if ((m.get(a) & keep) != (v & keep))
					{
						char b[40];
						snprintf(b, sizeof(b), " [%05x]=%02x not %02x", a, m.get(a), v);
						wrong += b;
					}
				}
				if (!wrong.empty())
				{
					failures++;
					if (++file_failures <= 2)
						ADD_FAILURE() << key << " " << t.get("name")->str << ":" << wrong;
				}
			}
		}
	EXPECT_GT(files, 250);
	EXPECT_EQ(failures, 0) << "of " << vectors << " vectors";
}

} // namespace
