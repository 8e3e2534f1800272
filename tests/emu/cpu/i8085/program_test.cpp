// A self-checking program in the 8080 subset (written in Z80 mnemonics, assembled with
// z80asm at test time; the 8085A's extra opcodes as bytes) run in a small CP/M-style
// machine: it prints "OK" or the number of the failed check through the system entry
// at 0x0005 and ends with a jump to 0x0000. Every instruction's cycles are checked
// against the opcode map on the way.
#include "i8085test.h"

#include "assembler.h"

namespace {

const char *const program_source = R"(
        org 0100h
start:  ld sp, 0f000h
        ld a, 0c9h          ; RET at RST 38h
        ld (38h), a

; 1: flags of logic and arithmetic
        ld c, 1
        xor a
        call flags
        cp 44h
        jp nz, fail
        ld a, 7fh
        add a, 1
        call flags
        cp 94h
        jp nz, fail
        ld a, 1
        add a, 2
        call flags
        cp 04h
        jp nz, fail
        ld a, 55h
        sub 55h
        call flags
        cp 46h
        jp nz, fail

; 2: CRC-16 (CCITT) of "123456789"
        ld c, 2
        push bc
        ld hl, 0ffffh
        ld de, msg
        ld c, 9
crcbyte: ld a, (de)
        xor h
        ld h, a
        ld b, 8
crcbit: add hl, hl
        jp nc, crcnext
        ld a, h
        xor 10h
        ld h, a
        ld a, l
        xor 21h
        ld l, a
crcnext: dec b
        jp nz, crcbit
        inc de
        dec c
        jp nz, crcbyte
        pop bc
        ld a, h
        cp 29h
        jp nz, fail
        ld a, l
        cp 0b1h
        jp nz, fail

; 3: decimal adjust after additions and subtractions
        ld c, 3
        ld a, 19h
        add a, 28h
        daa
        cp 47h
        jp nz, fail
        ld a, 99h
        add a, 1
        daa
        jp nc, fail
        jp nz, fail
        ld a, 20h
        sub 1
        daa
        cp 19h
        jp nz, fail

; 4: multiplication by repeated addition, 251 * 199 = 49949
        ld c, 4
        push bc
        ld hl, 0
        ld de, 251
        ld b, 199
mul:    add hl, de
        dec b
        jp nz, mul
        pop bc
        ld a, h
        cp 0c3h
        jp nz, fail
        ld a, l
        cp 1dh
        jp nz, fail

; 5: stack, exchange, restart and memory moves
        ld c, 5
        ld hl, 1234h
        push hl
        ld hl, 5678h
        ex (sp), hl
        ld a, h
        cp 12h
        jp nz, fail
        pop hl
        ld a, h
        cp 56h
        jp nz, fail
        ex de, hl
        ld a, d
        cp 56h
        jp nz, fail
        rst 38h
        ld (buf), hl
        ld hl, (buf)
        ld a, (buf + 1)
        cp h
        jp nz, fail
        ld bc, buf
        ld a, 0a5h
        ld (bc), a
        ld a, 0
        ld a, (bc)
        cp 0a5h
        jp nz, fail
        ld c, 5
        scf
        ccf
        jp c, fail
        ld a, 81h
        rlca
        rlca
        rrca
        rra
        cp 01h
        jp nz, fail
        ld a, 0fh
        cpl
        cp 0f0h
        jp nz, fail
        ld hl, cont
        jp (hl)
        jp fail
cont:   ld hl, 0e000h
        ld sp, hl
        ld hl, 0
        add hl, sp
        ld sp, 0f000h
        ld a, h
        cp 0e0h
        jp nz, fail

; 6: the 8085A's extra opcodes
        ld c, 6
        ld hl, 1234h
        ld b, 02h
        push bc
        ld c, 34h
        defb 08h            ; HL -= BC
        pop bc
        ld a, h
        cp 10h
        jp nz, fail
        defb 10h            ; HL >>= 1
        ld a, h
        cp 08h
        jp nz, fail
        ld de, 8001h
        defb 18h            ; DE rotated left
        jp nc, fail
        ld a, e
        cp 03h
        jp nz, fail
        ld hl, 1000h
        defb 28h, 34h       ; DE = HL + 34h
        ld a, e
        cp 34h
        jp nz, fail
        ld de, buf
        ld hl, 0beefh
        defb 0d9h           ; (DE) = HL
        ld hl, 0
        defb 0edh           ; HL = (DE)
        ld a, l
        cp 0efh
        jp nz, fail
        ld a, 0eh
        defb 30h            ; SIM: masks 6
        defb 20h            ; RIM
        and 07h
        cp 06h
        jp nz, fail
        ld bc, 00ffh
        inc bc              ; low byte wrapped: X set
        defb 0fdh           ; jump when X is set
        defw xset
        jp fail
xset:   inc bc
        defb 0ddh           ; jump when X is clear
        defw done
        jp fail

done:   ld de, okmsg
        ld c, 9
        call 5
        jp 0

fail:   ld a, c
        add a, '0'
        ld e, a
        ld c, 2
        call 5
        jp 0

flags:  push af
        pop hl
        ld a, l
        ret

msg:    defm "123456789"
okmsg:  defm "OK$"
buf:    defw 0
)";

// Cycles by the opcode map: base cost, and the cost when a conditional is taken.
int expected_cycles(uint8_t op, uint8_t f, bool i8085)
{
	static const uint8_t table[256] = {
		4, 10, 7, 5, 5, 5, 7, 4, 0, 10, 7, 5, 5, 5, 7, 4,
		0, 10, 7, 5, 5, 5, 7, 4, 0, 10, 7, 5, 5, 5, 7, 4,
		0, 10, 16, 5, 5, 5, 7, 4, 0, 10, 16, 5, 5, 5, 7, 4,
		0, 10, 13, 5, 10, 10, 10, 4, 0, 10, 13, 5, 5, 5, 7, 4,
	};
	const int cc = (op >> 3) & 7;
	static const uint8_t cc_mask[8] = { 0x40, 0x40, 0x01, 0x01, 0x04, 0x04, 0x80, 0x80 };
	const bool taken = ((f & cc_mask[cc]) != 0) == bool(cc & 1);
	switch (op)
	{
		case 0x08: return i8085 ? 10 : 4;
		case 0x10: return i8085 ? 7 : 4;
		case 0x18: return i8085 ? 10 : 4;
		case 0x20: case 0x30: return i8085 ? 7 : 4;
		case 0x28: case 0x38: return i8085 ? 10 : 4;
		case 0xCB: return i8085 ? ((f & 0x04) ? 12 : 6) : 10;
		case 0xD9: return 10;
		case 0xDD: return i8085 ? ((f & 0x08) ? 7 : 10) : 17;
		case 0xFD: return i8085 ? ((f & 0x08) ? 10 : 7) : 17;
		case 0xED: return i8085 ? 10 : 17;
		case 0x76: return 4;
		case 0xC3: case 0xC9: return 10;
		case 0xCD: return 17;
		case 0xD3: case 0xDB: return 10;
		case 0xE3: return 18;
		case 0xE9: case 0xF9: return 5;
		case 0xEB: case 0xF3: case 0xFB: return 4;
		default: break;
	}
	if (op < 0x40)
		return table[op];
	if (op < 0x80)
		return ((op & 7) == 6 || (op & 0x38) == 0x30) ? 7 : 5;
	if (op < 0xC0)
		return (op & 7) == 6 ? 7 : 4;
	switch (op & 7)
	{
		case 0: return taken ? 11 : 5;
		case 1: return 10;   // POP
		case 2: return taken ? 10 : 7;
		case 4: return taken ? 17 : 11;
		case 5: return 11;   // PUSH
		case 6: return 7;
		case 7: return 11;   // RST
		default: return 0;
	}
}

TEST_F(I8085Test, SelfCheckingProgramInExactCycles)
{
	std::string messages;
	const std::vector<uint8_t> binary = assemble_z80(program_source, &messages);
	ASSERT_FALSE(binary.empty()) << messages;

	machine(CPU_8085A);
	m->load(0x0100, binary.data(), binary.size());
	m->ram()[0x0005] = 0xC9;
	m->set_trap(0x0005, [](flat_machine &fm, int cpu, uint32_t) {
		const uint16_t bc = uint16_t(fm.reg(I8085_BC, cpu));
		const uint16_t de = uint16_t(fm.reg(I8085_DE, cpu));
		if ((bc & 0xFF) == 2)
			fm.console += char(de & 0xFF);
		else if ((bc & 0xFF) == 9)
			for (uint32_t a = de; a < 0x10000 && fm.ram(cpu)[a] != '$'; a++)
				fm.console += char(fm.ram(cpu)[a]);
	});
	m->set_trap(0x0000, [](flat_machine &fm, int, uint32_t) { fm.stop_run(); });
	m->set_pc(0x0100);

	int64_t total = 0, expected = 0, steps = 0;
	while (!m->run_stopped() && steps < 100000)
	{
		const uint16_t at = pc();
		const uint8_t op = m->ram()[at];
		const int want = expected_cycles(op, f(), true);
		const int got = step();
		if (m->run_stopped())   // the trap that ends the run cuts the last step short
			break;
		if (got != want)
			ADD_FAILURE() << "opcode " << std::hex << int(op) << " at " << at << ": " << std::dec << got << " cycles";
		total += got;
		expected += want;
		steps++;
	}
	EXPECT_EQ(m->console, "OK");
	EXPECT_EQ(total, expected);
	EXPECT_GT(steps, 1000);
}

}   // namespace
