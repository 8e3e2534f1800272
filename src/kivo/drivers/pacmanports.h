// Input-port groups that recur across the Pac-Man board family's port lists.
#pragma once

#include "inptport.h"

// The four joystick directions on bits 0-3 (up, left, right, down). WAY is PORT_4WAY
// or PORT_8WAY; EXTRA adds flags such as PORT_COCKTAIL or PORT_PLAYER(2), or nothing.
#define PACMAN_JOYSTICK(ACTIVE, WAY, EXTRA) \
	PORT_BIT( 0x01, ACTIVE, IPT_JOYSTICK_UP ) WAY EXTRA \
	PORT_BIT( 0x02, ACTIVE, IPT_JOYSTICK_LEFT ) WAY EXTRA \
	PORT_BIT( 0x04, ACTIVE, IPT_JOYSTICK_RIGHT ) WAY EXTRA \
	PORT_BIT( 0x08, ACTIVE, IPT_JOYSTICK_DOWN ) WAY EXTRA

// A two-position switch; "On" is the other position from OFF.
#define PACMAN_DIP_OFF_ON(MASK, DEFAULT, NAME, OFF) \
	PORT_DIPNAME( MASK, DEFAULT, NAME ) \
	PORT_DIPSETTING( OFF, DEF_STR( Off ) ) \
	PORT_DIPSETTING( (OFF) ^ (MASK), DEF_STR( On ) )

// An unknown switch, off (high) by default.
#define PACMAN_UNKNOWN_DIP(MASK) PACMAN_DIP_OFF_ON( MASK, MASK, DEF_STR( Unknown ), MASK )

// The rack-test cheat switch on F1, off (high) by default.
#define PACMAN_RACK_TEST(MASK) \
	PORT_DIPNAME( MASK, MASK, "Rack Test (Cheat)" ) PORT_CODE(KEYCODE_F1) \
	PORT_DIPSETTING( MASK, DEF_STR( Off ) ) \
	PORT_DIPSETTING( 0x00, DEF_STR( On ) )

// The cabinet switch, upright by default.
#define PACMAN_CABINET(MASK, UPRIGHT) \
	PORT_DIPNAME( MASK, UPRIGHT, DEF_STR( Cabinet ) ) \
	PORT_DIPSETTING( UPRIGHT, DEF_STR( Upright ) ) \
	PORT_DIPSETTING( (UPRIGHT) ^ (MASK), DEF_STR( Cocktail ) )

// Coinage on bits 0-1 with free play at 0.
#define PACMAN_COINAGE(DEFAULT, TWO_ONE, ONE_ONE) \
	PORT_DIPNAME( 0x03, DEFAULT, DEF_STR( Coinage ) ) \
	PORT_DIPSETTING( TWO_ONE, DEF_STR( 2C_1C ) ) \
	PORT_DIPSETTING( ONE_ONE, DEF_STR( 1C_1C ) ) \
	PORT_DIPSETTING( 0x02, DEF_STR( 1C_2C ) ) \
	PORT_DIPSETTING( 0x00, DEF_STR( Free_Play ) )

// A second switch bank the board reads but no switch is fitted to.
#define PACMAN_DSW2_UNUSED \
	PORT_START_TAG("DSW 2") \
	PORT_BIT( 0xff, IP_ACTIVE_HIGH, IPT_UNUSED )
