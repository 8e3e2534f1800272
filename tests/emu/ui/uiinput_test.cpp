// The input assignment, DIP switch and analog pages, and the "input" configuration
// section that saves what they change.
#include "uitest.h"

#include <fstream>
#include <sstream>
#include <string>

#include "inptport.h"
#include "inputseq.h"
#include "osdcore.h"
#include "primdump.h"
#include "ui.h"

namespace {

INPUT_PORTS_START(button)
	PORT_START_TAG("IN0")
	PORT_BIT(0x01, IP_ACTIVE_HIGH, IPT_BUTTON1)
INPUT_PORTS_END

INPUT_PORTS_START(dips)
	PORT_START_TAG("DSW")
	PORT_DIPNAME(0x03, 0x03, "Lives")
	PORT_DIPLOCATION("SW1:1,2")
	PORT_DIPSETTING(0x00, "2")
	PORT_DIPSETTING(0x01, "3")
	PORT_DIPSETTING(0x02, "4")
	PORT_DIPNAME(0x04, 0x04, "Bonus")
	PORT_DIPLOCATION("SW2:3")
	PORT_DIPSETTING(0x04, "Off")
	PORT_DIPSETTING(0x00, "On")
INPUT_PORTS_END

INPUT_PORTS_START(paddle)
	PORT_START_TAG("AN0")
	PORT_BIT(0xff, 0x80, IPT_PADDLE) PORT_MINMAX(0, 255) PORT_SENSITIVITY(250) PORT_KEYDELTA(10)
INPUT_PORTS_END

class UiInputTest : public UiRunTest
{
protected:
	void SetUp() override
	{
		UiRunTest::SetUp();
		saved_ports = uigame_driver.input_ports;
	}
	void TearDown() override
	{
		uigame_driver.input_ports = saved_ports;
		UiRunTest::TearDown();
	}

	const input_port_token *saved_ports = nullptr;

	std::string saved_config()
	{
		std::ifstream file(dir.file("cfg_directory") + "/uigame.cfg");
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}

	static input_port_entry *entry_of_type(running_machine *machine, uint32_t type)
	{
		for (input_port_entry *in = machine->ports; in->type != IPT_END; in++)
			if (in->type == type)
				return in;
		return nullptr;
	}
};

TEST_F(UiInputTest, ClearEmptiesThenRestoresAndTheSectionIsSaved)
{
	uigame_driver.input_ports = ipt_button;
	// main menu, "Input (this Game)", its one item
	const std::vector<input_item_id> keys = { ITEM_ID_TAB, ITEM_ID_DOWN, ITEM_ID_ENTER, ITEM_ID_DEL };
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *machine, int frame) {
		if (play(frame, keys))
			return true;
		input_port_entry *button = entry_of_type(machine, IPT_BUTTON1);
		int step = frame - int(keys.size()) * 2 - 1;
		if (step == 0)
		{
			EXPECT_EQ(input_seq_length(&button->seq), 0);
			tap(ITEM_ID_DEL);
		}
		if (step == 1)
		{
			// the second clear brings back the marker that follows the type's default
			EXPECT_EQ(button->seq.code[0], SEQCODE_DEFAULT);
		}
		if (step == 2)
			tap(ITEM_ID_DEL);
		if (step == 3)
		{
			EXPECT_EQ(input_seq_length(&button->seq), 0);
		}
		return step < 3;
	}), 0);
	std::string config = saved_config();
	EXPECT_NE(config.find("<input>"), std::string::npos) << config;
	EXPECT_NE(config.find("P1_BUTTON1"), std::string::npos) << config;
	EXPECT_NE(config.find("NONE"), std::string::npos) << config;
}

TEST_F(UiInputTest, GeneralInputsAreChangedInTheTypeTableAndSavedAsDefaults)
{
	// main menu, "Input (general)", "User Interface", its first item
	const std::vector<input_item_id> keys = { ITEM_ID_TAB, ITEM_ID_ENTER, ITEM_ID_ENTER, ITEM_ID_DEL };
	const input_type_definition *first = nullptr;
	int length = -1;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int frame) {
		if (play(frame, keys))
			return true;
		for (const input_type_definition *row = input_type_list(); row->type != IPT_END; row++)
			if (row->group == IPG_UI && row->name != nullptr && row->name[0] != 0)
			{
				first = row;
				break;
			}
		if (first != nullptr)
			length = input_seq_length(&first->seq[SEQ_TYPE_STANDARD]);
		return false;
	}), 0);
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(length, 0);
	std::ifstream file(dir.file("cfg_directory") + "/default.cfg");
	std::stringstream text;
	text << file.rdbuf();
	EXPECT_NE(text.str().find(std::string("type=\"") + first->token + "\""), std::string::npos) << text.str();
	EXPECT_NE(text.str().find("NONE"), std::string::npos) << text.str();
}

TEST_F(UiInputTest, CaptureTakesAKeyAndCancelFromEmptyRestoresTheDefault)
{
	uigame_driver.input_ports = ipt_button;
	const std::vector<input_item_id> keys = { ITEM_ID_TAB, ITEM_ID_DOWN, ITEM_ID_ENTER, ITEM_ID_DEL, ITEM_ID_ENTER, ITEM_ID_ESC };
	input_seq after_cancel = {}, after_capture = {};
	int start = 0;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *machine, int frame) {
		if (play(frame, keys))
			return true;
		input_port_entry *button = entry_of_type(machine, IPT_BUTTON1);
		if (start == 0)
		{
			start = frame;
			after_cancel = button->seq;
			tap(ITEM_ID_ENTER);      // capture again, from the default
			return true;
		}
		if (frame == start + 2)
			tap(ITEM_ID_X);
		if (frame == start + 4)
			osd_sleep(osd_get_ticks_per_second() * 3 / 4);   // the capture ends after a pause
		if (frame == start + 6)
		{
			after_capture = button->seq;
			return false;
		}
		return true;
	}), 0);
	EXPECT_EQ(after_cancel.code[0], SEQCODE_DEFAULT);
	EXPECT_EQ(after_capture.code[0], KEYCODE_X);
	EXPECT_EQ(after_capture.code[1], SEQCODE_END);
}

TEST_F(UiInputTest, SwitchesStepThroughSettingsAndDrawTheirBanks)
{
	uigame_driver.input_ports = ipt_dips;
	// main menu: input general, input game, "Dip Switches"
	const std::vector<input_item_id> keys = { ITEM_ID_TAB, ITEM_ID_DOWN, ITEM_ID_DOWN, ITEM_ID_ENTER };
	std::string dump;
	std::vector<uint32_t> values;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *machine, int frame) {
		if (play(frame, keys))
			return true;
		int step = frame - int(keys.size()) * 2 - 1;
		input_port_entry *lives = entry_of_type(machine, IPT_DIPSWITCH_NAME);
		if (step == 0)
		{
			EXPECT_EQ(menu_stack_top(), menu_page_switches);
			dump = dump_ui();   // the value matches no setting: "INVALID" with both arrows
			tap(ITEM_ID_RIGHT);
		}
		if (step == 2)
		{
			values.push_back(lives->default_value & 3);
			tap(ITEM_ID_RIGHT);
		}
		if (step == 4)
		{
			values.push_back(lives->default_value & 3);
			tap(ITEM_ID_LEFT);
		}
		if (step == 6)
			values.push_back(lives->default_value & 3);
		return step < 6;
	}), 0);
	EXPECT_EQ(values, (std::vector<uint32_t>{ 0, 1, 0 }));
	expect_golden_file(std::string(KIVO_SOURCE_DIR) + "/tests/emu/ui/golden/SwitchesStepThroughSettingsAndDrawTheirBanks.txt", dump);
	std::string config = saved_config();
	EXPECT_NE(config.find("value=\"0\""), std::string::npos) << config;
}

TEST_F(UiInputTest, AnalogSettingsStepByTenWithShiftWithinTheirRange)
{
	uigame_driver.input_ports = ipt_paddle;
	// main menu: input general, input game, "Analog Controls"; then speed, centre,
	// reverse, sensitivity
	const std::vector<input_item_id> keys = { ITEM_ID_TAB, ITEM_ID_DOWN, ITEM_ID_DOWN, ITEM_ID_ENTER, ITEM_ID_END, ITEM_ID_UP };
	int32_t sensitivity = 0, reverse = 0;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *machine, int frame) {
		if (play(frame, keys))
			return true;
		int step = frame - int(keys.size()) * 2 - 1;
		input_port_entry *paddle = entry_of_type(machine, IPT_PADDLE);
		switch (step)
		{
			case 0: EXPECT_EQ(paddle->analog.sensitivity, 250); hold(ITEM_ID_LSHIFT, true); tap(ITEM_ID_RIGHT); break;
			case 2: sensitivity = paddle->analog.sensitivity; hold(ITEM_ID_LSHIFT, false); tap(ITEM_ID_UP); break;
			case 4: hold(ITEM_ID_LSHIFT, true); tap(ITEM_ID_RIGHT); break;
			case 6: reverse = paddle->analog.reverse; hold(ITEM_ID_LSHIFT, false); break;
		}
		return step < 6;
	}), 0);
	EXPECT_EQ(sensitivity, 255);
	EXPECT_EQ(reverse, 1);
}

} // namespace
