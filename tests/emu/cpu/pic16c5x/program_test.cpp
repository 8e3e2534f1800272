// PIC16C55 and PIC16C57 programs assembled with gpasm, reporting on port B: TMR0 with
// and without the prescaler, the two-instruction hold after a TMR0 write, FSR banking,
// CALL/GOTO page bits, DECFSZ timing, the watchdog reset and the wake from SLEEP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu/pic16c5x/pic16c5x.h"
#include "picmachine.h"

namespace {

const char *const header = R"(
TMR0	equ 1
PCL	equ 2
STATUS	equ 3
FSR	equ 4
PORTB	equ 6
)";

// Assembles the program for the model and starts a chip with it.
struct ran_program
{
	pic_machine pic;
	ran_program(int type, const std::string &processor, const std::string &body, int config = 0xff8)
		: pic({ type })
	{
		std::string messages;
		const pic_program program = assemble_pic(processor, header + body, &messages);
		EXPECT_FALSE(program.words.empty()) << messages;
		pic.load(program.words);
		pic16c5x_set_config(program.config >= 0 ? program.config : config);
		pic.start();
	}
};

std::vector<uint8_t> values(const pic_machine &pic)
{
	std::vector<uint8_t> out;
	for (const pic_port_write &w : pic.writes)
		if (w.port == 1)
			out.push_back(w.data);
	return out;
}

} // namespace

TEST(PicProgram, Tmr0WithAndWithoutThePrescalerAndTheWriteHold)
{
	ran_program run(CPU_PIC16C55, "16c55", R"(
	org 0x1ff
	goto start
	org 0
start:	movlw 0
	tris 6
	movlw 0x08	; TMR0 on instruction cycles, prescaler on the watchdog
	option
	clrf TMR0	; this and the next instruction do not count
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	movf TMR0, w	; 9
	movwf PORTB
	movlw 5
	movwf TMR0
	movf TMR0, w	; still 5: the write holds
	movwf PORTB	; the third instruction counts
	movf TMR0, w	; 6
	movwf PORTB
	movlw 0x00	; prescaler 1:2 on TMR0
	option
	clrf TMR0
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	movf TMR0, w	; 9 counts: 4
	movwf PORTB
	movlw 0x02	; 1:8
	option
	clrf TMR0
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	nop
	movf TMR0, w	; 19 counts: 2
	movwf PORTB
done:	goto done
	end
)");
	run.pic.run_to_writes(6, 1000);
	EXPECT_EQ(values(run.pic), (std::vector<uint8_t>{ 0x00, 9, 5, 6, 4, 2 }));
}

TEST(PicProgram, FsrSelectsTheBanksOfThePic16c57)
{
	ran_program run(CPU_PIC16C57, "16c57", R"(
	org 0x7ff
	goto start
	org 0
start:	movlw 0
	tris 6
	movlw 0x60
	movwf FSR
	movlw 0xab
	movwf 0x15	; bank 3: data address 0x75
	clrf FSR
	movf 0x15, w	; bank 0: data address 0x15
	movwf PORTB
	movlw 0x60
	movwf FSR
	movf 0x15, w
	movwf PORTB	; 0x06 of every bank is port B
	movf FSR, w	; the unimplemented bit reads 1
	movwf PORTB
	movlw 0x75
	movwf FSR
	movf 0, w	; indirect through FSR
	movwf PORTB
done:	goto done
	end
)");
	run.pic.run_to_writes(5, 1000);
	EXPECT_EQ(values(run.pic), (std::vector<uint8_t>{ 0x00, 0x00, 0xab, 0xe0, 0xab }));
	EXPECT_EQ(run.pic.data_byte(0x75), 0xab);
	EXPECT_EQ(run.pic.data_byte(0x15), 0x00);
}

TEST(PicProgram, CallAndGotoTakeThePageBits)
{
	ran_program run(CPU_PIC16C57, "16c57", R"(
	org 0x7ff
	goto start
	org 0
start:	movlw 0
	tris 6
	bsf STATUS, 5	; page 1
	call 0x80	; 0x280
	movwf PORTB
	bsf STATUS, 6	; page 3
	goto 0x180	; 0x780
	org 0x280
	retlw 0x42
	org 0x780
	movlw 0x99
	movwf PORTB
	movf PCL, w	; PCL after the fetch of this word
	movwf PORTB
	call 0x90	; 0x690: page bit 8 is 0
	movwf PORTB
done:	goto 0x187
	org 0x690
	retlw 0x17
	end
)");
	run.pic.run_to_writes(5, 1000);
	EXPECT_EQ(values(run.pic), (std::vector<uint8_t>{ 0x00, 0x42, 0x99, 0x83, 0x17 }));
	run.pic.step();
	EXPECT_EQ(run.pic.reg(PIC16C5x_PC), 0x787) << "GOTO 0x187 on page 3";
}

TEST(PicProgram, DecfszTakesTwoCyclesWhenItSkips)
{
	ran_program run(CPU_PIC16C55, "16c55", R"(
	org 0x1ff
	goto start
	org 0
start:	movlw 0
	tris 6
	movwf PORTB	; A
	movlw 5
	movwf 0x10
loop:	decfsz 0x10, f
	goto loop
	movwf PORTB	; B: four passes of 3 cycles, then the skip of 2
done:	goto done
	end
)");
	run.pic.run_to_writes(3, 1000);
	ASSERT_EQ(run.pic.writes.size(), 3u);
	EXPECT_EQ(run.pic.writes[2].cycle - run.pic.writes[1].cycle, 1u + 1u + 1u + 4u * 3u + 2u);
	EXPECT_EQ(run.pic.data_byte(0x10), 0);
}

// With the watchdog on and its time-outs not divided (PSA clear), a program that never
// clears it is reset after 18000 counts; the instruction of the time-out is not charged.
TEST(PicProgram, WatchdogResetsAProgramThatNeverClearsIt)
{
	ran_program run(CPU_PIC16C55, "16c55", R"(
	__config 0xffc
	org 0x1ff
	goto start
	org 0
start:	movlw 0
	tris 6
	movf STATUS, w
	movwf PORTB
	movlw 0x00
	option
loop:	goto loop
	end
)");
	run.pic.run_to_writes(4, 40000);
	ASSERT_EQ(run.pic.writes.size(), 4u);
	EXPECT_EQ(run.pic.writes[1].data, 0x18) << "power-on: TO and PD set";
	EXPECT_EQ(run.pic.writes[3].data, 0x08) << "watchdog reset: TO clear";
	EXPECT_EQ(run.pic.writes[1].cycle, 5u);
	EXPECT_EQ(run.pic.writes[3].cycle - run.pic.writes[1].cycle, 18000u - 2u);
}

// CLRWDT in the loop keeps the watchdog from ever timing out.
TEST(PicProgram, ClrwdtKeepsTheWatchdogAway)
{
	ran_program run(CPU_PIC16C55, "16c55", R"(
	__config 0xffc
	org 0x1ff
	goto start
	org 0
start:	movlw 0
	tris 6
	movwf PORTB
	option
loop:	clrwdt
	goto loop
	end
)");
	run.pic.run_to_writes(10, 100000);
	EXPECT_EQ(run.pic.writes.size(), 2u);
}

// SLEEP: the chip stops fetching; the watchdog keeps counting and its time-out wakes the
// chip through the reset with TO and PD clear.
TEST(PicProgram, SleepWakesOnTheWatchdog)
{
	ran_program run(CPU_PIC16C57, "16c57", R"(
	__config 0xffc
	org 0x7ff
	goto start
	org 0
start:	movlw 0
	tris 6
	movf STATUS, w
	movwf PORTB
	movlw 0x00
	option
	sleep
	movlw 0x55	; never reached
	movwf PORTB
	end
)");
	run.pic.run_to_writes(2, 100);
	ASSERT_EQ(run.pic.writes.size(), 2u);
	run.pic.step();
	run.pic.step();
	run.pic.step();
	run.pic.step();
	EXPECT_EQ(run.pic.reg(PIC16C5x_STR) & 0x18, 0x10) << "asleep: PD clear, TO set";
	const uint32_t pc = uint32_t(run.pic.reg(PIC16C5x_PC));
	for (int i = 0; i < 100; i++)
		EXPECT_EQ(run.pic.step(), 1);
	EXPECT_EQ(run.pic.reg(PIC16C5x_PC), pc) << "nothing is fetched while asleep";
	run.pic.run_to_writes(4, 40000);
	ASSERT_EQ(run.pic.writes.size(), 4u);
	EXPECT_EQ(run.pic.writes[3].data, 0x00) << "woken by the watchdog: TO and PD clear";
	// the report, MOVLW, OPTION and SLEEP; 18000 counts asleep, the last one not charged;
	// then the reset vector's GOTO, MOVLW, TRIS and MOVF
	EXPECT_EQ(run.pic.writes[3].cycle - run.pic.writes[1].cycle, 4u + (18000u - 1u) + 5u);
}

// Without the watchdog a sleeping chip stays asleep, one cycle per step.
TEST(PicProgram, SleepWithoutTheWatchdogLastsForever)
{
	ran_program run(CPU_PIC16C55, "16c55", R"(
	__config 0xff8
	org 0x1ff
	goto start
	org 0
start:	sleep
	movlw 0
	tris 6
	end
)");
	EXPECT_EQ(run.pic.step(), 2);   // the reset vector's GOTO
	EXPECT_EQ(run.pic.step(), 1);   // SLEEP
	uint64_t total = 0;
	for (int i = 0; i < 50000; i++)
		total += uint64_t(run.pic.step());
	EXPECT_EQ(total, 50000u);
	EXPECT_TRUE(run.pic.writes.empty());
}
