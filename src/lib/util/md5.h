// MD5 message digest (RFC 1321), computed incrementally.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t MD5_DIGEST_SIZE = 16;

struct md5_context
{
	uint32_t buf[4];   // chaining words A, B, C, D
	uint64_t bytes;    // bytes added so far
	uint8_t in[64];    // partial block waiting for more data
};

void md5_init(md5_context *ctx);
void md5_update(md5_context *ctx, const void *data, size_t length);
// Pads, appends the length and writes the 16-byte digest; the context must be
// initialised again before further use.
void md5_final(uint8_t *digest, md5_context *ctx);
