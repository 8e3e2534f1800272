// The nasm program the tests and the benchmark run from the reset address, and the
// output the host computes for it.
#pragma once

#include <cstdint>
#include <vector>

// A sieve, a CRC-16 over the program's own bytes (fetched with a PS override) and an
// ADD4S, reported through port 0.
inline const char *const nec_program = R"(
cpu 186
bits 16
org 0
start:
	mov ax, 0x1000
	mov ds, ax
	mov es, ax
	mov ss, ax
	mov sp, 0xFFFE
	mov cx, 8191
	xor di, di
	mov al, 1
	cld
	rep stosb
	xor bx, bx
	xor dx, dx
outer:
	cmp byte [bx], 0
	je next
	mov ax, bx
	add ax, ax
	add ax, 3
	mov si, bx
	add si, ax
inner:
	cmp si, 8191
	jae counted
	mov byte [si], 0
	add si, ax
	jmp inner
counted:
	inc dx
next:
	inc bx
	cmp bx, 8191
	jb outer
	mov ax, dx
	out 0, al
	mov al, ah
	out 0, al
	xor si, si
	mov cx, 256
	mov bx, 0xFFFF
crc_byte:
	cs lodsb
	xor bh, al
	mov dl, 8
bit:
	shl bx, 1
	jnc nox
	xor bx, 0x1021
nox:
	dec dl
	jnz bit
	loop crc_byte
	mov ax, bx
	out 0, al
	mov al, ah
	out 0, al
	mov word [0x5000], 0x1234
	mov word [0x5002], 0x5678
	mov si, 0x5000
	mov di, 0x5002
	mov cl, 4
	db 0x0F, 0x20
	mov ax, [0x5002]
	out 0, al
	mov al, ah
	out 0, al
done:
	hlt
	jmp done
	times 0xFFF0-($-$$) db 0
	jmp 0xF000:start
	times 0x10000-($-$$) db 0
)";

inline std::vector<uint8_t> nec_expected_output(const std::vector<uint8_t> &image)
{
	std::vector<bool> flags(8191, true);
	unsigned count = 0;
	for (unsigned i = 0; i < 8191; i++)
		if (flags[i])
		{
			const unsigned prime = 2 * i + 3;
			for (unsigned k = i + prime; k < 8191; k += prime)
				flags[k] = false;
			count++;
		}
	uint16_t crc = 0xFFFF;
	for (int i = 0; i < 256; i++)
	{
		crc ^= uint16_t(image[i] << 8);
		for (int b = 0; b < 8; b++)
			crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
	}
	return { uint8_t(count), uint8_t(count >> 8), uint8_t(crc), uint8_t(crc >> 8), 0x12, 0x69 };
}

