// SHA-1 message digest (FIPS 180-1), computed incrementally.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t SHA1_DIGEST_SIZE = 20;

struct sha1_context
{
	uint32_t digest[5];  // chaining words H0..H4
	uint64_t count;      // 64-byte blocks compressed so far
	uint8_t block[64];   // partial block waiting for more data
	uint32_t index;      // bytes waiting in block
};

void sha1_init(sha1_context *ctx);
void sha1_update(sha1_context *ctx, size_t length, const void *data);
// Pads and appends the length; the digest stays in the context for sha1_digest.
void sha1_final(sha1_context *ctx);
// Writes the first n bytes (at most 20) of the finished digest.
void sha1_digest(const sha1_context *ctx, uint32_t n, uint8_t *dest);
