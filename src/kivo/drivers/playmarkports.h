// Input-port groups the Playmark boards share.
#pragma once

#include "inptport.h"

// The Playmark coinage switches in a port of the given tag: mode 1 shows one table,
// mode 2 two others.
#define PLAYMARK_COINAGE(tag) \
	PORT_START_TAG(tag) \
	PORT_DIPNAME( 0x01, 0x01, "Coin Mode" ) \
	PORT_DIPSETTING( 0x01, "Mode 1" ) \
	PORT_DIPSETTING( 0x00, "Mode 2" ) \
	PORT_DIPNAME( 0x1e, 0x1e, "Coinage Mode 1" ) PORT_CONDITION(tag, 0x01, PORTCOND_EQUALS, 0x01) \
	PORT_DIPSETTING( 0x14, "6 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x16, "5 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x18, "4 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x1a, "3 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x02, "8 Coins/3 Credits" ) \
	PORT_DIPSETTING( 0x1c, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x04, "5 Coins/3 Credits" ) \
	PORT_DIPSETTING( 0x06, "3 Coins/2 Credits" ) \
	PORT_DIPSETTING( 0x1e, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x08, "2 Coins/3 Credits" ) \
	PORT_DIPSETTING( 0x12, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x10, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x0e, "1 Coin/4 Credits" ) \
	PORT_DIPSETTING( 0x0c, "1 Coin/5 Credits" ) \
	PORT_DIPSETTING( 0x0a, "1 Coin/6 Credits" ) \
	PORT_DIPSETTING( 0x00, "Free Play" ) \
	PORT_DIPNAME( 0x06, 0x06, "Coin A Mode 2" ) PORT_CONDITION(tag, 0x01, PORTCOND_NOTEQUALS, 0x01) \
	PORT_DIPSETTING( 0x00, "5 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x02, "3 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x04, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x06, "1 Coin/1 Credit" ) \
	PORT_DIPNAME( 0x18, 0x18, "Coin B Mode 2" ) PORT_CONDITION(tag, 0x01, PORTCOND_NOTEQUALS, 0x01) \
	PORT_DIPSETTING( 0x18, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x10, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x08, "1 Coin/5 Credits" ) \
	PORT_DIPSETTING( 0x00, "1 Coin/6 Credits" )
