// The "input" section of the configuration files: what a game's file saves and restores,
// default sequences from "default.cfg" and remaps from a controller file.
#include "inputtest.h"

#include <filesystem>
#include <string>

namespace {

INPUT_PORTS_START(config)
	PORT_START_TAG("IN0")
	PORT_BIT(0x01, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x02, IP_ACTIVE_LOW, IPT_BUTTON2)
	PORT_BIT(0xfc, IP_ACTIVE_LOW, IPT_UNUSED)

	PORT_START_TAG("DSW")
	PORT_DIPNAME(0x03, 0x03, DEF_STR(Lives))
	PORT_DIPSETTING(0x03, "3")
	PORT_DIPSETTING(0x02, "4")
	PORT_DIPSETTING(0x01, "5")
	PORT_DIPSETTING(0x00, "6")

	PORT_START_TAG("PAD")
	PORT_BIT(0xff, 0x80, IPT_PADDLE) PORT_MINMAX(0x00, 0xff) PORT_SENSITIVITY(50) PORT_KEYDELTA(10)
INPUT_PORTS_END

std::string config_file(const char *body)
{
	return std::string("<?xml version=\"1.0\"?>\n<kivoconfig version=\"10\">\n") + body + "</kivoconfig>\n";
}

class InputConfigTest : public InputRunTest
{
protected:
	void SetUp() override
	{
		InputRunTest::SetUp();
		std::filesystem::create_directories(dir.file("cfg_directory"));
		std::filesystem::create_directories(dir.file("ctrlrpath"));
	}
	void put(const char *name, const char *system, const char *section)
	{
		std::string text = config_file((std::string("<system name=\"") + system + "\">\n<input>\n" + section + "</input>\n</system>\n").c_str());
		write_file(dir.file(name), text.data(), text.size());
	}
	std::string game_cfg() { return file_text(dir.file("cfg_directory/inputtst.cfg")); }
	// The position of the first entry of a type in the live array.
	static input_port_entry *entry_of(running_machine *machine, uint32_t type)
	{
		for (input_port_entry *in = machine->ports; in->type != IPT_END; in++)
			if (in->type == type)
				return in;
		return nullptr;
	}
	int start(run_body frame) { return run(ipt_config, [](running_machine *) { fake_keyboard(); }, frame); }
};

TEST_F(InputConfigTest, UnchangedGameWritesNoPorts)
{
	ASSERT_EQ(start(nullptr), 0) << errors;
	std::string text = game_cfg();
	EXPECT_EQ(text.find("<port"), std::string::npos) << text;
}

TEST_F(InputConfigTest, ChangedSwitchAndAnalogSettingsSurviveTheNextRun)
{
	ASSERT_EQ(start([](running_machine *machine) {
		entry_of(machine, IPT_DIPSWITCH_NAME)->default_value = 0x01;
		input_port_entry *pad = entry_of(machine, IPT_PADDLE);
		pad->analog.sensitivity = 75;
		pad->analog.reverse = 1;
		entry_of(machine, IPT_BUTTON2)->seq = seq_from("KEYCODE_X OR KEYCODE_Y");
	}), 0) << errors;
	std::string text = game_cfg();
	EXPECT_NE(text.find("type=\"DIPSWITCH_NAME\" mask=\"3\" index=\"5\" defvalue=\"3\" value=\"1\""), std::string::npos) << text;
	EXPECT_NE(text.find("sensitivity=\"75\" reverse=\"yes\""), std::string::npos) << text;
	EXPECT_NE(text.find("<port type=\"P1_BUTTON2\" mask=\"2\" index=\"2\" defvalue=\"2\">"), std::string::npos) << text;
	EXPECT_NE(text.find("<newseq type=\"standard\">\n                    KEYCODE_X OR KEYCODE_Y\n"), std::string::npos) << text;
	EXPECT_EQ(text.find("keydelta"), std::string::npos) << "unchanged values are left out";

	ASSERT_EQ(start([](running_machine *machine) {
		EXPECT_EQ(input_port_read_by_tag("DSW") & 0x03, 0x01u);
		input_port_entry *pad = entry_of(machine, IPT_PADDLE);
		EXPECT_EQ(pad->analog.sensitivity, 75);
		EXPECT_EQ(pad->analog.reverse, 1);
		EXPECT_EQ(seq_tokens(&entry_of(machine, IPT_BUTTON2)->seq), "KEYCODE_X OR KEYCODE_Y");
	}), 0) << errors;
}

TEST_F(InputConfigTest, GameEntriesThatNoLongerMatchAreIgnored)
{
	put("cfg_directory/inputtst.cfg", "inputtst",
		"<port type=\"DIPSWITCH_NAME\" mask=\"7\" index=\"5\" defvalue=\"3\" value=\"1\" />\n"      // other mask
		"<port type=\"DIPSWITCH_NAME\" mask=\"3\" index=\"4\" defvalue=\"3\" value=\"1\" />\n"      // other index
		"<port type=\"DIPSWITCH_NAME\" mask=\"3\" index=\"5\" defvalue=\"2\" value=\"1\" />\n"      // other default
		"<port type=\"DIPSWITCH_NAME\" mask=\"3\" index=\"99999\" defvalue=\"3\" value=\"1\" />\n"  // past the end
		"<port type=\"NO_SUCH_TYPE\" mask=\"3\" index=\"5\" defvalue=\"3\" value=\"1\" />\n");
	ASSERT_EQ(start([](running_machine *) {
		EXPECT_EQ(input_port_read_by_tag("DSW") & 0x03, 0x03u);
	}), 0) << errors;
}

TEST_F(InputConfigTest, DefaultFileSetsTypeSequences)
{
	put("cfg_directory/default.cfg", "default",
		"<port type=\"UI_PAUSE\"><newseq type=\"Standard\">KEYCODE_F1</newseq></port>\n"
		"<port type=\"P1_BUTTON2\"><newseq type=\"standard\">none</newseq></port>\n"
		"<port type=\"P1_BUTTON3\"><newseq type=\"standard\">NONE</newseq><newseq type=\"sideways\">KEYCODE_A</newseq></port>\n");
	ASSERT_EQ(start([](running_machine *) {
		EXPECT_EQ(seq_tokens(input_type_seq(IPT_UI_PAUSE, 0, SEQ_TYPE_STANDARD)), "KEYCODE_F1");
		const input_seq *lower = input_type_seq(IPT_BUTTON2, 0, SEQ_TYPE_STANDARD);
		EXPECT_EQ(lower->code[0], 0u) << "lower-case none is a token, giving code 0";
		EXPECT_EQ(lower->code[1], SEQCODE_END);
		EXPECT_EQ(input_type_seq(IPT_BUTTON3, 0, SEQ_TYPE_STANDARD)->code[0], SEQCODE_END);
	}), 0) << errors;
	std::string text = file_text(dir.file("cfg_directory/default.cfg"));
	EXPECT_NE(text.find("<port type=\"UI_PAUSE\">"), std::string::npos) << text;
	EXPECT_NE(text.find("<newseq type=\"standard\">\n                    NONE\n"), std::string::npos) << text;
}

TEST_F(InputConfigTest, ControllerRemapsCountAsDefaults)
{
	put("ctrlrpath/pads.cfg", "default",
		"<remap origcode=\"KEYCODE_LCONTROL\" newcode=\"KEYCODE_Z\" />\n"
		"<remap origcode=\"KEYCODE_Z\" newcode=\"KEYCODE_M\" />\n"
		"<remap origcode=\"KEYCODE_BOGUS\" newcode=\"KEYCODE_Q\" />\n");
	set_option("ctrlr", "pads");
	ASSERT_EQ(start([](running_machine *) {
		std::string seq = seq_tokens(input_type_seq(IPT_BUTTON1, 0, SEQ_TYPE_STANDARD));
		EXPECT_EQ(seq.find("KEYCODE_LCONTROL"), std::string::npos) << seq;
		EXPECT_NE(seq.find("KEYCODE_M"), std::string::npos) << "a later pair sees the earlier: " << seq;
	}), 0) << errors;
	std::string text = file_text(dir.file("cfg_directory/default.cfg"));
	EXPECT_EQ(text.find("<port"), std::string::npos) << "controller settings are not saved as changes: " << text;
}

} // namespace
