// Analog inputs: paddles, pedals, dials, trackballs and light guns moved by fake axes and
// keys frame by frame, read through their ports.
#include "inputtest.h"


namespace {

INPUT_PORTS_START(analog)
	PORT_START_TAG("PADDLE")
	PORT_BIT(0xff, 0x58, IPT_PADDLE) PORT_MINMAX(0x10, 0xa0) PORT_SENSITIVITY(100) PORT_KEYDELTA(10)
		PORT_CODE_DEC(KEYCODE_1) PORT_CODE_INC(KEYCODE_2)   // the stick's own switches would move it too

	PORT_START_TAG("PEDAL")
	PORT_BIT(0xff, 0x00, IPT_PEDAL) PORT_MINMAX(0x00, 0xff) PORT_SENSITIVITY(100) PORT_KEYDELTA(20)

	PORT_START_TAG("DIAL")
	PORT_BIT(0xff, 0x00, IPT_DIAL) PORT_SENSITIVITY(100) PORT_KEYDELTA(0)

	PORT_START_TAG("RDIAL")
	PORT_BIT(0xff, 0x00, IPT_DIAL_V) PORT_SENSITIVITY(100) PORT_KEYDELTA(0) PORT_REVERSE

	PORT_START_TAG("TRACK")
	PORT_BIT(0x0ff0, 0x000, IPT_TRACKBALL_X) PORT_SENSITIVITY(100) PORT_KEYDELTA(10)
	PORT_BIT(0xf000, 0xf000, IPT_UNUSED)

	PORT_START_TAG("GUN")
	PORT_BIT(0xff, 0x80, IPT_LIGHTGUN_X) PORT_MINMAX(0x00, 0xff) PORT_SENSITIVITY(100) PORT_KEYDELTA(10)

	PORT_START_TAG("GUN2")
	PORT_BIT(0x00ff, 0x80, IPT_LIGHTGUN_X) PORT_MINMAX(0x00, 0xff) PORT_SENSITIVITY(100) PORT_KEYDELTA(10) PORT_PLAYER(2)
	// the range of a shifted field is given in the port's bit positions
	PORT_BIT(0xff00, 0x8000, IPT_LIGHTGUN_Y) PORT_MINMAX(0x0000, 0xff00) PORT_SENSITIVITY(100) PORT_KEYDELTA(10) PORT_PLAYER(2)
INPUT_PORTS_END

class AnalogTest : public InputRunTest
{
protected:
	fake_device *kbd = nullptr;
	fake_device *joy = nullptr;
	fake_device *gun = nullptr;
	fake_device *gun2 = nullptr;

	void SetUp() override
	{
		InputRunTest::SetUp();
		set_option("joystick", "1");
		set_option("lightgun", "1");
		set_option("joystick_deadzone", "0");
		set_option("joystick_saturation", "1");
	}
	// One frame: the analog inputs move at its end.
	void frame() { input_port_update_analog(); }
	void frames(int n)
	{
		for (int i = 0; i < n; i++)
			frame();
	}
	// Runs the checks in the first frame, once the scheduler runs.
	void check(run_body body)
	{
		EXPECT_EQ(run(ipt_analog, [&](running_machine *) {
			kbd = fake_keyboard();
			joy = fake_joystick();
			gun = fake_lightgun();
			gun2 = fake_lightgun("Gun 2");
		}, body), 0) << errors;
	}
};

TEST_F(AnalogTest, PaddleSpansItsRangeAroundTheDefault)
{
	check([&](running_machine *) {
		struct { int32_t axis; uint32_t expected; } cases[] = {
			{ 0, 0x58 }, { 65536, 0xa0 }, { -65536, 0x10 }, { 32768, 0x58 + 36 }, { 0, 0x58 },
		};
		for (const auto &c : cases)
		{
			joy->state[ITEM_ID_XAXIS] = c.axis;
			frames(2);   // the change, then a frame with nothing new to interpolate
			EXPECT_EQ(input_port_read_by_tag("PADDLE"), c.expected) << "axis " << c.axis;
		}
	});
}

TEST_F(AnalogTest, PedalPressedByKeyReturnsInCentreSteps)
{
	check([&](running_machine *) {
		frames(2);
		EXPECT_EQ(input_port_read_by_tag("PEDAL"), 0x00u) << "released";
		kbd->state[ITEM_ID_LCONTROL] = 1;
		frames(20);
		EXPECT_EQ(input_port_read_by_tag("PEDAL"), 0xffu) << "fully pressed";
		kbd->state[ITEM_ID_LCONTROL] = 0;
		// one centre step of 20 a frame: 255 takes 13 steps (the read lags by up to a frame)
		int released = 0;
		while (input_port_read_by_tag("PEDAL") != 0 && released < 40)
		{
			frame();
			released++;
		}
		EXPECT_GE(released, 13);
		EXPECT_LE(released, 14);
		frames(2);
		EXPECT_EQ(input_port_read_by_tag("PEDAL"), 0x00u) << "stays at rest";
	});
}

TEST_F(AnalogTest, DialsWrapBothWays)
{
	check([&](running_machine *) {
		std::string seen;
		auto press = [&](input_item_id key) {
			kbd->state[key] = 1;
			frames(2);
			kbd->state[key] = 0;
			frames(2);
			seen += std::to_string(input_port_read_by_tag("DIAL")) + "/" + std::to_string(input_port_read_by_tag("RDIAL")) + " ";
		};
		// left and up turn the plain and the reversed dial down one step per press
		press(ITEM_ID_LEFT);
		press(ITEM_ID_UP);
		press(ITEM_ID_RIGHT);
		press(ITEM_ID_DOWN);
		press(ITEM_ID_DOWN);
		EXPECT_EQ(seen, "255/0 255/1 0/1 0/0 0/255 ");
	});
}

TEST_F(AnalogTest, TrackballKeysMoveByKeyDelta)
{
	check([&](running_machine *) {
		EXPECT_EQ(input_port_read_by_tag("TRACK"), 0xf000u);
		kbd->state[ITEM_ID_RIGHT] = 1;
		frames(3);
		kbd->state[ITEM_ID_RIGHT] = 0;
		frames(2);
		EXPECT_EQ(input_port_read_by_tag("TRACK"), 0xf000u | (30u << 4)) << "10 steps per frame held, within the field";
	});
}

TEST_F(AnalogTest, LightgunReadsLastFrameEndWithoutInterpolation)
{
	check([&](running_machine *) {
		gun->state[ITEM_ID_XAXIS] = 32768;
		frame();
		EXPECT_EQ(input_port_read_by_tag("GUN"), 0x80u + 63u);
		gun->state[ITEM_ID_XAXIS] = -65536;
		frame();
		EXPECT_EQ(input_port_read_by_tag("GUN"), 0x00u);
	});
}

TEST_F(AnalogTest, SecondAbsoluteFieldWaitsForAFrameWithoutChange)
{
	check([&](running_machine *) {
		frames(2);
		EXPECT_EQ(input_port_read_by_tag("GUN2"), 0x8080u);
		gun2->state[ITEM_ID_XAXIS] = 65536;
		gun2->state[ITEM_ID_YAXIS] = 65536;
		frame();
		EXPECT_EQ(input_port_read_by_tag("GUN2"), 0x80ffu) << "Y waits while X changes";
		frame();
		EXPECT_EQ(input_port_read_by_tag("GUN2"), 0xffffu);
	});
}

} // namespace
