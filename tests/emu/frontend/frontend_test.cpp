// The front end's listings and checks over this program's own drivers: ROM and sample
// verification, ROM identification, the XML listing and the validity checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "audit.h"
#include "chd.h"
#include "clifront.h"
#include "cpuintrf.h"
#include "frontdrivers.h"
#include "info.h"
#include "kivo.h"
#include "options.h"
#include "outputcapture.h"
#include "restrack.h"
#include "romload.h"
#include "sndintrf.h"
#include "tempdir.h"
#include "validity.h"
#include "zipbuilder.h"

namespace {

using bytes = std::vector<uint8_t>;

// Runs in a fresh working directory with the output channels captured.
class FrontTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_NE(getcwd(saved_cwd, sizeof(saved_cwd)), nullptr);
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
		for (int channel = 0; channel < OUTPUT_CHANNEL_COUNT; channel++)
			set_output_channel(output_channel(channel), capture_output, &text[channel], &prevcb[channel], &prevparam[channel]);
	}

	void TearDown() override
	{
		for (int channel = 0; channel < OUTPUT_CHANNEL_COUNT; channel++)
			set_output_channel(output_channel(channel), prevcb[channel], prevparam[channel], nullptr, nullptr);
		ASSERT_EQ(chdir(saved_cwd), 0);
	}

	int execute(std::vector<const char *> args)
	{
		for (std::string &t : text)
			t.clear();
		args.insert(args.begin(), "kivo");
		args.push_back(nullptr);
		return frontend_execute(int(args.size() - 1), const_cast<char **>(args.data()), nullptr);
	}

	// Writes a file below the working directory, making its folders.
	void put(const std::string &name, const bytes &data)
	{
		for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
			mkdir(name.substr(0, slash).c_str(), 0777);
		ASSERT_TRUE(write_file(name, data));
	}

	std::string &info() { return text[OUTPUT_CHANNEL_INFO]; }
	std::string &error() { return text[OUTPUT_CHANNEL_ERROR]; }
	std::string &warning() { return text[OUTPUT_CHANNEL_WARNING]; }

	temp_dir dir{ "kivo-front" };
	char saved_cwd[4096];
	std::string text[OUTPUT_CHANNEL_COUNT];
	output_callback prevcb[OUTPUT_CHANNEL_COUNT];
	void *prevparam[OUTPUT_CHANNEL_COUNT];
};

std::string hex_crc(const bytes &data)
{
	char text[16];
	snprintf(text, sizeof(text), "%08x", zip_crc32(data));
	return text;
}

// The files of the audit sets, as the ROM lists describe them.
const bytes main_bin = rom_pattern(1, 0x1000);
const bytes sub_bin = rom_pattern(2, 0x1000);
const bytes gfx_bin = rom_pattern(3, 0x800);
const bytes clone_bin = rom_pattern(4, 0x1000);
const bytes baddump_bin = rom_pattern(5, 0x100);
const bytes bios_bin = rom_pattern(7, 0x400);
const bytes game_bin = rom_pattern(8, 0x400);

/***************************************************************************
    VERIFYROMS
***************************************************************************/

struct verify_case
{
	const char *title;
	std::map<std::string, bytes> files;
	std::vector<std::pair<std::string, std::vector<std::pair<std::string, bytes>>>> zips;
	const char *pattern;
	int result;
	std::string output;
};

TEST_F(FrontTest, VerifyRomsReportsEverySetsState)
{
	const bytes wrong = rom_pattern(9, 0x1000);
	const verify_case cases[] = {
		{ "good folder", { { "roms/goodset/main.bin", main_bin }, { "roms/goodset/sub.bin", sub_bin }, { "roms/goodset/gfx.bin", gfx_bin } }, {},
		  "goodset", 0, "romset goodset is good\n1 romsets found, 1 were OK.\n" },
		{ "good ZIP, one entry found by its CRC under another name", {},
		  { { "roms/goodset.zip", { { "main.bin", main_bin }, { "renamed.bin", sub_bin }, { "gfx.bin", gfx_bin } } } },
		  "goodset", 0, "romset goodset is good\n1 romsets found, 1 were OK.\n" },
		{ "wrong checksum", { { "roms/goodset/main.bin", main_bin }, { "roms/goodset/sub.bin", wrong }, { "roms/goodset/gfx.bin", gfx_bin } }, {},
		  "goodset", 2,
		  "goodset : sub.bin (4096 bytes) - INCORRECT CHECKSUM:\nEXPECTED: CRC(9cc012a0)\n   FOUND: CRC(" + hex_crc(wrong) + ")\n"
		  "romset goodset is bad\n1 romsets found, 0 were OK.\n" },
		{ "wrong length, even with the right contents so far", { { "roms/goodset/main.bin", main_bin }, { "roms/goodset/sub.bin", sub_bin },
		  { "roms/goodset/gfx.bin", rom_pattern(3, 0x100) } }, {},
		  "goodset", 2, "goodset : gfx.bin (2048 bytes) - INCORRECT LENGTH: 256 bytes\nromset goodset is bad\n1 romsets found, 0 were OK.\n" },
		{ "missing file", { { "roms/goodset/main.bin", main_bin }, { "roms/goodset/sub.bin", sub_bin } }, {},
		  "goodset", 2, "goodset : gfx.bin (2048 bytes) - NOT FOUND\nromset goodset is bad\n1 romsets found, 0 were OK.\n" },
		{ "clone takes its shared file from the parent", { { "roms/goodset/main.bin", main_bin }, { "roms/goodset/sub.bin", sub_bin },
		  { "roms/goodset/gfx.bin", gfx_bin }, { "roms/cloneset/clone.bin", clone_bin } }, {},
		  "cloneset", 0, "romset cloneset [goodset] is good\n1 romsets found, 1 were OK.\n" },
		{ "clone with only the parent's files counts as absent", { { "roms/goodset/main.bin", main_bin } }, {},
		  "cloneset", 5, "romset \"cloneset\" not found!\n" },
		{ "clone missing a file it shares with the parent", { { "roms/cloneset/clone.bin", clone_bin } }, {},
		  "cloneset", 2, "cloneset: main.bin (4096 bytes) - NOT FOUND (shared with parent)\nromset cloneset [goodset] is bad\n1 romsets found, 0 were OK.\n" },
		{ "game missing its BIOS file", { { "roms/onbios/game.bin", game_bin } }, {},
		  "onbios", 2, "onbios  : bios.bin (1024 bytes) - NOT FOUND (BIOS)\nromset onbios [biosroot] is bad\n1 romsets found, 0 were OK.\n" },
		{ "game with its BIOS in the BIOS set", { { "roms/onbios/game.bin", game_bin }, { "roms/biosroot/bios.bin", bios_bin } }, {},
		  "onbios", 0, "romset onbios [biosroot] is good\n1 romsets found, 1 were OK.\n" },
		{ "no-dump, bad-dump and optional files", { { "roms/dumpset/nodump.bin", rom_pattern(9, 0x100) }, { "roms/dumpset/baddump.bin", baddump_bin } }, {},
		  "dumpset", 0,
		  "dumpset : nodump.bin (256 bytes) - NO GOOD DUMP KNOWN\ndumpset : baddump.bin (256 bytes) - NEEDS REDUMP\n"
		  "dumpset : opt.bin (256 bytes) - NOT FOUND BUT OPTIONAL\nromset dumpset is best available\n1 romsets found, 1 were OK.\n" },
		{ "disk image that cannot be found", { { "roms/diskgame/boot.bin", baddump_bin } }, {},
		  "diskgame", 2, "diskgame: hdd - NOT FOUND\nromset diskgame is bad\n1 romsets found, 0 were OK.\n" },
		{ "nothing present", {}, {}, "goodset", 5, "romset \"goodset\" not found!\n" },
		{ "no such set", {}, {}, "nosuch", 5, "romset \"nosuch\" not supported!\n" },
	};
	for (const verify_case &c : cases)
	{
		SCOPED_TRACE(c.title);
		temp_dir sub("kivo-verify");
		ASSERT_EQ(chdir(sub.path().c_str()), 0);
		for (const auto &file : c.files)
			put(file.first, file.second);
		for (const auto &zip : c.zips)
		{
			mkdir("roms", 0777);
			zip_builder archive;
			bool deflate = false;
			for (const auto &entry : zip.second)
				archive.add(entry.first, entry.second, deflate = !deflate);
			ASSERT_TRUE(zip_build_file(zip.first, archive));
		}
		EXPECT_EQ(execute({ "-verifyroms", c.pattern }), c.result);
		EXPECT_EQ(info() + error(), c.output);
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
	}
}

// A disk image is judged by the digests its header records.
TEST_F(FrontTest, VerifyDiskImageByItsRecordedDigests)
{
	static const uint8_t md5[16] = { 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef };
	static const uint8_t sha1[20] = { 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0x01, 0x23, 0x45, 0x67 };
	put("roms/diskgame/boot.bin", baddump_bin);
	mkdir("roms/diskgame", 0777);
	const std::string image = dir.file("roms/diskgame/hdd.chd");
	ASSERT_EQ(chd_create(image.c_str(), 4096, 4096, CHD_CODEC_ZLIB, nullptr), CHD_ERROR_NONE);

	// a version 3 header keeps its MD5 at byte 44 and its SHA-1 at byte 80
	auto record = [&](uint8_t last)
	{
		FILE *f = fopen(image.c_str(), "r+b");
		ASSERT_NE(f, nullptr);
		fseek(f, 44, SEEK_SET);
		fwrite(md5, 1, sizeof(md5), f);
		uint8_t digest[20];
		memcpy(digest, sha1, sizeof(digest));
		digest[19] = last;
		fseek(f, 80, SEEK_SET);
		fwrite(digest, 1, sizeof(digest), f);
		fclose(f);
	};

	record(0x67);
	EXPECT_EQ(execute({ "-verifyroms", "diskgame" }), 0);
	EXPECT_EQ(info() + error(), "romset diskgame is good\n1 romsets found, 1 were OK.\n");

	record(0x68);
	EXPECT_EQ(execute({ "-verifyroms", "diskgame" }), 2);
	EXPECT_NE(info().find("diskgame: hdd - INCORRECT CHECKSUM:\n"), std::string::npos) << info();
	EXPECT_NE(info().find("01234568"), std::string::npos) << info();
}

TEST_F(FrontTest, VerifySamples)
{
	put("samples/smpgame/one.wav", { 1, 2, 3 });
	EXPECT_EQ(execute({ "-verifysamples", "smp*" }), 2);
	EXPECT_EQ(info(), "smpgame : two.wav - NOT FOUND\nsampleset smpgame is bad\n1 samplesets found, 0 were OK.\n");

	// a name missing from the set's folder is looked for in the shared set
	put("samples/smpshare/two.wav", { 4, 5 });
	EXPECT_EQ(execute({ "-verifysamples", "smpgame" }), 0);
	EXPECT_EQ(info(), "sampleset smpgame is good\n1 samplesets found, 1 were OK.\n");

	// a list of shared-set names only names no sample
	EXPECT_EQ(execute({ "-verifysamples", "smpnone" }), 5);
	EXPECT_EQ(error(), "sampleset \"smpnone\" not supported!\n");
	EXPECT_EQ(execute({ "-verifysamples", "goodset" }), 5);
	EXPECT_EQ(error(), "sampleset \"goodset\" not supported!\n");

	ASSERT_EQ(chdir(dir.file("samples").c_str()), 0);
	EXPECT_EQ(execute({ "-verifysamples", "smpgame" }), 5);
	EXPECT_EQ(error(), "sampleset \"smpgame\" not found!\n");
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
}

TEST_F(FrontTest, AuditRecordsAndSummary)
{
	put("roms/cloneset/clone.bin", clone_bin);
	put("roms/goodset/main.bin", main_bin);
	options *opts = core_options_create(nullptr);

	// the clone's shared file comes from the parent; the record keeps what was found
	audit_record *records = nullptr;
	ASSERT_EQ(audit_images(opts, &cloneset_driver, HASH_KIND_CRC, &records), 2);
	EXPECT_STREQ(records[0].name, "main.bin");
	EXPECT_EQ(records[0].status, AUDIT_OK);
	EXPECT_EQ(records[0].length, 0x1000u);
	EXPECT_EQ(records[0].explength, 0x1000u);
	EXPECT_EQ(records[1].status, AUDIT_OK);
	EXPECT_EQ(audit_summary(&cloneset_driver, 2, records, 0), AUDIT_SET_CORRECT);
	free(records);

	// records that are all missing rate as not found, even though each rates incorrect
	audit_record missing[2] = {};
	missing[0].status = missing[1].status = AUDIT_MISSING;
	missing[0].substatus = missing[1].substatus = AUDIT_SUBSTATUS_NOT_FOUND;
	EXPECT_EQ(audit_summary(&goodset_driver, 2, missing, 0), AUDIT_SET_NOT_FOUND);
	EXPECT_EQ(audit_summary(&goodset_driver, 0, nullptr, 1), AUDIT_SET_NOT_FOUND);

	const game_driver *parent = nullptr;
	EXPECT_EQ(audit_find_in_parents(&onbios_driver, onbios_driver.rom + 1, &parent), 1);
	EXPECT_EQ(parent, &biosroot_driver);
	EXPECT_EQ(audit_find_in_parents(&goodset_driver, goodset_driver.rom + 1, &parent), 0);
	options_release(opts);
	EXPECT_EQ(info(), "");
}

/***************************************************************************
    ROMIDENT
***************************************************************************/

TEST_F(FrontTest, RomIdentExitCodes)
{
	// every file matches
	put("one/main.bin", main_bin);
	EXPECT_EQ(execute({ "-romident", "one" }), 0);
	EXPECT_EQ(info(),
		"main.bin            = main.bin              Good Set\n"
		"                    = main.bin              Clone Set\n"
		"                    = main.bin              List <Game> \"One\"\n");

	// some files are not ROMs
	put("seven/main.bin", main_bin);
	put("seven/readme.txt", { 'h', 'e', 'l', 'l', 'o' });
	EXPECT_EQ(execute({ "-romident", "seven" }), 7);
	EXPECT_NE(info().find("readme.txt          NOT A ROM\n"), std::string::npos) << info();

	// some files match
	zip_builder archive;
	archive.add("a.bin", baddump_bin, true);
	archive.add("b.bin", rom_pattern(9, 0x100));
	archive.add("empty.bin", bytes{});
	mkdir("eight", 0777);
	ASSERT_TRUE(zip_build_file("eight/set.zip", archive));
	EXPECT_EQ(execute({ "-romident", "eight/set.zip" }), 8);
	EXPECT_EQ(info(),
		"a.bin               = (BAD) baddump.bin           Dump Set\n"
		"                    = boot.bin              Disk Game\n"
		"b.bin               NO MATCH\n");

	// nothing matches
	put("nine.bin", rom_pattern(9, 0x100));
	EXPECT_EQ(execute({ "-romident", "nine.bin" }), 9);
	EXPECT_EQ(info(), "nine.bin            NO MATCH\n");

	// no path
	EXPECT_EQ(execute({ "-romident" }), 3);
	EXPECT_NE(error(), "");
}

TEST_F(FrontTest, RomIdentKnowsFuseMapsByTheirBinaryForm)
{
	std::string text = palgame_fuses_text;
	put("pal.jed", bytes(text.begin(), text.end()));
	EXPECT_EQ(execute({ "-romident", "pal.jed" }), 0);
	EXPECT_EQ(info(), "pal.jed             = pal.bin               PAL Game\n");

	// a fuse number past the map is no fuse map: the file is taken as it is
	std::string bad = "\x02x*QF8*L70000 1*\x03" "0000";
	put("bad.jed", bytes(bad.begin(), bad.end()));
	EXPECT_EQ(execute({ "-romident", "bad.jed" }), 7);
	EXPECT_EQ(info(), "bad.jed             NOT A ROM\n");
}

/***************************************************************************
    LISTXML
***************************************************************************/

std::string listxml(const char *pattern)
{
	char *buffer = nullptr;
	size_t size = 0;
	FILE *out = open_memstream(&buffer, &size);
	// as the front end's command does: the CPU and sound interfaces without a machine
	restrack_init();
	cpuintrf_startup(nullptr);
	sndintrf_init();
	listxml_print(out, drivers, pattern);
	restrack_end_all();
	fclose(out);
	std::string text(buffer, size);
	free(buffer);
	return text;
}

TEST_F(FrontTest, ListXmlValidatesAgainstItsDocumentType)
{
	testing::internal::CaptureStdout();
	EXPECT_EQ(execute({ "-listxml" }), 0);
	std::string xml = testing::internal::GetCapturedStdout();
	ASSERT_TRUE(write_file(dir.file("list.xml"), xml.data(), xml.size()));
	EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"?>\n<!DOCTYPE kivo [\n<!ELEMENT kivo (game+)>\n\t<!ATTLIST kivo build CDATA #IMPLIED>\n", 0), 0u);
	EXPECT_EQ(xml.substr(xml.size() - 17), "\t</game>\n</kivo>\n");
	// a set that cannot run alone is left out
	EXPECT_EQ(xml.find("name=\"biosroot\""), std::string::npos);

	std::string command = "xmllint --valid --noout '" + dir.file("list.xml") + "' 2>'" + dir.file("lint.txt") + "'";
	int status = system(command.c_str());
	ASSERT_TRUE(WIFEXITED(status));
	ASSERT_NE(WEXITSTATUS(status), 127) << "xmllint is missing: run scripts/install-deps.sh";
	EXPECT_EQ(WEXITSTATUS(status), 0) << file_text(dir.file("lint.txt"));
}

TEST_F(FrontTest, ListXmlGameElements)
{
	std::string xml = listxml("listgame");
	size_t start = xml.find("<kivo build=\"");
	ASSERT_NE(start, std::string::npos);
	std::string body = xml.substr(xml.find('\n', start) + 1);
	sndintrf_init();
	std::string samples_name = sndtype_get_info_string(SOUND_SAMPLES, SNDINFO_STR_NAME);
	EXPECT_EQ(body,
		"\t<game name=\"listgame\" sourcefile=\"listset\" cloneof=\"goodset\" romof=\"goodset\" sampleof=\"smpshare\">\n"
		"\t\t<description>List &lt;Game&gt; &quot;One&quot;</description>\n"
		"\t\t<year>1982</year>\n"
		"\t\t<manufacturer>Test &amp; Co</manufacturer>\n"
		"\t\t<rom name=\"main.bin\" merge=\"main.bin\" size=\"4096\" crc=\"9d6d732a\" sha1=\"ca5f461a55f06bb5a86e6229bc66e14e416c3e2d\" region=\"cpu1\" offset=\"0\"/>\n"
		"\t\t<rom name=\"list.bin\" merge=\"sub.bin\" size=\"4096\" crc=\"9cc012a0\" region=\"cpu1\" offset=\"1000\"/>\n"
		"\t\t<sample name=\"one.wav\"/>\n"
		"\t\t<sample name=\"two.wav\"/>\n"
		"\t\t<chip type=\"cpu\" name=\"Z80\" clock=\"3072000\"/>\n"
		"\t\t<chip type=\"audio\" name=\"" + samples_name + "\"/>\n"
		"\t\t<display type=\"raster\" rotate=\"270\" width=\"256\" height=\"208\" refresh=\"60.000000\" />\n"
		"\t\t<sound channels=\"2\"/>\n"
		"\t\t<input players=\"2\" buttons=\"2\" coins=\"2\" tilt=\"yes\">\n"
		"\t\t\t<control type=\"joy4way\"/>\n"
		"\t\t\t<control type=\"paddle\" minimum=\"16\" maximum=\"240\" sensitivity=\"30\" keydelta=\"5\" reverse=\"yes\"/>\n"
		"\t\t</input>\n"
		"\t\t<dipswitch name=\"Lives\">\n"
		"\t\t\t<dipvalue name=\"3\"/>\n"
		"\t\t\t<dipvalue name=\"5 &amp; more\" default=\"yes\"/>\n"
		"\t\t</dipswitch>\n"
		"\t\t<dipswitch name=\"Demo Sounds\">\n"
		"\t\t\t<dipvalue name=\"Off\"/>\n"
		"\t\t\t<dipvalue name=\"On\" default=\"yes\"/>\n"
		"\t\t</dipswitch>\n"
		"\t\t<driver status=\"preliminary\" emulation=\"good\" color=\"preliminary\" sound=\"good\" graphic=\"good\" cocktail=\"preliminary\" savestate=\"supported\" palettesize=\"32\"/>\n"
		"\t</game>\n"
		"</kivo>\n");
}

TEST_F(FrontTest, ListXmlRomsBiosSetsAndDisks)
{
	std::string onbios = listxml("onbios");
	EXPECT_NE(onbios.find("\t<game name=\"onbios\" sourcefile=\"auditset\" romof=\"biosroot\">\n"), std::string::npos) << onbios;
	EXPECT_NE(onbios.find("\t\t<year>1982</year>\n"), std::string::npos);
	EXPECT_NE(onbios.find("\t\t<rom name=\"bios.bin\" merge=\"bios.bin\" size=\"1024\" crc=\"db19a328\" region=\"user1\" offset=\"0\"/>\n"), std::string::npos);

	std::string dump = listxml("dumpset");
	EXPECT_NE(dump.find("\t\t<rom name=\"nodump.bin\" size=\"256\" region=\"cpu1\" status=\"nodump\" offset=\"0\"/>\n"), std::string::npos) << dump;
	EXPECT_NE(dump.find("\t\t<rom name=\"baddump.bin\" size=\"256\" crc=\"52188ded\" region=\"cpu1\" status=\"baddump\" offset=\"100\"/>\n"), std::string::npos);
	EXPECT_NE(dump.find("\t\t<sound channels=\"0\"/>\n"), std::string::npos);
	EXPECT_NE(dump.find("\t\t<input players=\"0\">\n\t\t</input>\n"), std::string::npos);

	std::string disk = listxml("diskgame");
	EXPECT_NE(disk.find("\t\t<rom name=\"boot.bin\" size=\"256\" crc=\"52188ded\" region=\"cpu1\" offset=\"0\"/>\n"
	                    "\t\t<disk name=\"hdd\" sha1=\"0123456789abcdef0123456789abcdef01234567\" md5=\"0123456789abcdef0123456789abcdef\" region=\"disks\" index=\"0\"/>\n"),
	          std::string::npos) << disk;

	std::string good = listxml("goodset");
	EXPECT_NE(good.find("region=\"gfx1\" dispose=\"yes\" offset=\"0\"/>\n"), std::string::npos) << good;
	EXPECT_NE(good.find("\t\t<rom name=\"sub.bin\" size=\"4096\" crc=\"9cc012a0\" region=\"cpu1\" offset=\"1000\"/>\n"), std::string::npos);

	// a year with other characters than digits is left out; BIOS choices are listed
	// from the BIOS set itself, which is not listed as it cannot run alone
	std::string year = listxml("badyear");
	EXPECT_EQ(year.find("<year>"), std::string::npos);
	EXPECT_EQ(listxml("biosroot").find("<game"), std::string::npos);
}

/***************************************************************************
    VALIDITY CHECKS
***************************************************************************/

TEST_F(FrontTest, ValidityChecksCatchEveryFault)
{
	for (int index = 0; index < faulty_driver_count; index++)
	{
		const faulty_driver &f = faulty_drivers[index];
		SCOPED_TRACE(f.driver->name);
		error().clear();
		EXPECT_EQ(validity_checks(f.driver), 1);
		EXPECT_EQ(error(), f.message);
	}
	// an empty region only warns
	EXPECT_NE(warning().find("src/kivo/drivers/badrom: badrom has empty ROM region (warning)\n"), std::string::npos) << warning();
}

TEST_F(FrontTest, ValidityChecksPassGoodDriversOncePerProcess)
{
	EXPECT_EQ(validity_checks(&goodset_driver), 0) << error();
	EXPECT_EQ(validity_checks(&listgame_driver), 0) << error();
	EXPECT_EQ(error(), "");
	EXPECT_EQ(validity_checks(&goodset_driver), 0);
}

TEST_F(FrontTest, ValidateCommandAndRunsRefuseFaultyDrivers)
{
	EXPECT_EQ(execute({ "-validate" }), 1);
	for (int index = 0; index < faulty_driver_count; index++)
		EXPECT_NE(error().find(faulty_drivers[index].message), std::string::npos) << faulty_drivers[index].message;

	// a game whose source file has a fault does not run
	EXPECT_EQ(execute({ "badyear" }), 1);
	EXPECT_EQ(error(), "src/kivo/drivers/badyear: badyear has an invalid year '198x'\n");
}

} // namespace
