// Input-port groups the NMK 16-bit boards share: the system and control ports and the
// coinage switches that recur across the port lists.
#pragma once

#include "inptport.h"

#define NMK_SYSTEM_PORT \
	PORT_START \
	PORT_BIT( 0x0001, IP_ACTIVE_LOW, IPT_COIN1 ) \
	PORT_BIT( 0x0002, IP_ACTIVE_LOW, IPT_COIN2 ) \
	PORT_BIT( 0x0004, IP_ACTIVE_LOW, IPT_SERVICE1 ) \
	PORT_BIT( 0x0008, IP_ACTIVE_LOW, IPT_START1 ) \
	PORT_BIT( 0x0010, IP_ACTIVE_LOW, IPT_START2 ) \
	PORT_BIT( 0x00e0, IP_ACTIVE_LOW, IPT_UNKNOWN )

#define NMK_CONTROL_PORT \
	PORT_START \
	PORT_BIT( 0x0001, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_8WAY \
	PORT_BIT( 0x0002, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_8WAY \
	PORT_BIT( 0x0004, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_8WAY \
	PORT_BIT( 0x0008, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_8WAY \
	PORT_BIT( 0x0010, IP_ACTIVE_LOW, IPT_BUTTON1 ) \
	PORT_BIT( 0x0020, IP_ACTIVE_LOW, IPT_BUTTON2 ) \
	PORT_BIT( 0x00c0, IP_ACTIVE_LOW, IPT_UNKNOWN ) \
	PORT_BIT( 0x0100, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_8WAY PORT_PLAYER(2) \
	PORT_BIT( 0x0200, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_8WAY PORT_PLAYER(2) \
	PORT_BIT( 0x0400, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_8WAY PORT_PLAYER(2) \
	PORT_BIT( 0x0800, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_8WAY PORT_PLAYER(2) \
	PORT_BIT( 0x1000, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(2) \
	PORT_BIT( 0x2000, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_PLAYER(2) \
	PORT_BIT( 0xc000, IP_ACTIVE_LOW, IPT_UNKNOWN )

#define NMK_COINAGE_E000 \
	PORT_DIPNAME( 0xe000, 0xe000, "Coinage" ) \
	PORT_DIPSETTING( 0x2000, "4 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0xa000, "3 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x6000, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0xe000, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0xc000, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x4000, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x8000, "1 Coin/4 Credits" ) \
	PORT_DIPSETTING( 0x0000, "Free Play" )

#define NMK_COIN_A_0007 \
	PORT_DIPNAME( 0x0007, 0x0007, "Coin A" ) \
	PORT_DIPSETTING( 0x0004, "4 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0005, "3 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0006, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0007, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x0003, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x0002, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x0001, "1 Coin/4 Credits" ) \
	PORT_DIPSETTING( 0x0000, "Free Play" )

#define NMK_COIN_B_0038 \
	PORT_DIPNAME( 0x0038, 0x0038, "Coin B" ) \
	PORT_DIPSETTING( 0x0020, "4 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0028, "3 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0030, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0038, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x0018, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x0010, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x0008, "1 Coin/4 Credits" ) \
	PORT_DIPSETTING( 0x0000, "Free Play" )

#define NMK_COIN_B_001C \
	PORT_DIPNAME( 0x001c, 0x001c, "Coin B" ) \
	PORT_DIPSETTING( 0x0010, "4 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0008, "3 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0018, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x001c, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x000c, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x0014, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x0004, "1 Coin/4 Credits" ) \
	PORT_DIPSETTING( 0x0000, "Free Play" )

#define NMK_COIN_A_00E0 \
	PORT_DIPNAME( 0x00e0, 0x00e0, "Coin A" ) \
	PORT_DIPSETTING( 0x0080, "4 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0040, "3 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x00c0, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x00e0, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x0060, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x00a0, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x0020, "1 Coin/4 Credits" ) \
	PORT_DIPSETTING( 0x0000, "Free Play" )

#define NMK_COIN_B_000F \
	PORT_DIPNAME( 0x000f, 0x000f, "Coin B" ) \
	PORT_DIPSETTING( 0x0004, "4 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x000a, "3 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0001, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0000, "5 Coins/3 Credits" ) \
	PORT_DIPSETTING( 0x0002, "3 Coins/2 Credits" ) \
	PORT_DIPSETTING( 0x0008, "4 Coins/3 Credits" ) \
	PORT_DIPSETTING( 0x000f, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x000c, "3 Coins/4 Credits" ) \
	PORT_DIPSETTING( 0x000e, "2 Coins/3 Credits" ) \
	PORT_DIPSETTING( 0x0007, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x0006, "2 Coins/5 Credits" ) \
	PORT_DIPSETTING( 0x000b, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x0003, "1 Coin/4 Credits" ) \
	PORT_DIPSETTING( 0x000d, "1 Coin/5 Credits" ) \
	PORT_DIPSETTING( 0x0005, "1 Coin/6 Credits" ) \
	PORT_DIPSETTING( 0x0009, "1 Coin/7 Credits" )

#define NMK_COIN_A_00F0 \
	PORT_DIPNAME( 0x00f0, 0x00f0, "Coin A" ) \
	PORT_DIPSETTING( 0x0040, "4 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x00a0, "3 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0010, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0020, "3 Coins/2 Credits" ) \
	PORT_DIPSETTING( 0x0080, "4 Coins/3 Credits" ) \
	PORT_DIPSETTING( 0x00f0, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x00c0, "3 Coins/4 Credits" ) \
	PORT_DIPSETTING( 0x00e0, "2 Coins/3 Credits" ) \
	PORT_DIPSETTING( 0x0070, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x0060, "2 Coins/5 Credits" ) \
	PORT_DIPSETTING( 0x00b0, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x0030, "1 Coin/4 Credits" ) \
	PORT_DIPSETTING( 0x00d0, "1 Coin/5 Credits" ) \
	PORT_DIPSETTING( 0x0050, "1 Coin/6 Credits" ) \
	PORT_DIPSETTING( 0x0090, "1 Coin/7 Credits" ) \
	PORT_DIPSETTING( 0x0000, "Free Play" )

#define NMK_COIN_B_001C_5C \
	PORT_DIPNAME( 0x001c, 0x001c, "Coin B" ) \
	PORT_DIPSETTING( 0x0000, "5 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0010, "4 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0008, "3 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0018, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x001c, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x000c, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x0014, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x0004, "1 Coin/4 Credits" )

#define NMK_COIN_A_00E0_5C \
	PORT_DIPNAME( 0x00e0, 0x00e0, "Coin A" ) \
	PORT_DIPSETTING( 0x0000, "5 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0080, "4 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0040, "3 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x00c0, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x00e0, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x0060, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x00a0, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x0020, "1 Coin/4 Credits" )
