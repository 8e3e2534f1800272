// SHA-1 message digest (FIPS 180-1).
#include "sha1.h"

#include <cstring>

namespace {

inline uint32_t load_be32(const uint8_t *p)
{
	return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

inline uint32_t rotl(uint32_t x, int n)
{
	return (x << n) | (x >> (32 - n));
}

// Round functions of the four stages (choose, parity, majority, parity).
#define SHA1_F0(b, c, d) ((d) ^ ((b) & ((c) ^ (d))))
#define SHA1_F1(b, c, d) ((b) ^ (c) ^ (d))
#define SHA1_F2(b, c, d) (((b) & (c)) | ((d) & ((b) | (c))))
#define SHA1_F3(b, c, d) ((b) ^ (c) ^ (d))

// The message schedule lives in a 16-word ring: word t replaces word t - 16.
#define SHA1_W(t) (w[(t) & 15] = rotl(w[((t) + 13) & 15] ^ w[((t) + 8) & 15] ^ w[((t) + 2) & 15] ^ w[(t) & 15], 1))

// One round with the working variables renamed instead of moved: the caller rotates
// the argument order, so only e and b change.
#define SHA1_ROUND(f, k, wt, a, b, c, d, e) \
	do { e += rotl(a, 5) + f(b, c, d) + (k) + (wt); b = rotl(b, 30); } while (0)

#define SHA1_FIVE(f, k, wexpr, t) \
	SHA1_ROUND(f, k, wexpr(t + 0), a, b, c, d, e); \
	SHA1_ROUND(f, k, wexpr(t + 1), e, a, b, c, d); \
	SHA1_ROUND(f, k, wexpr(t + 2), d, e, a, b, c); \
	SHA1_ROUND(f, k, wexpr(t + 3), c, d, e, a, b); \
	SHA1_ROUND(f, k, wexpr(t + 4), b, c, d, e, a)

#define SHA1_W_DIRECT(t) w[t]

// Runs one 64-byte block through the compression function.
void sha1_compress(sha1_context *ctx, const uint8_t *block)
{
	uint32_t w[16];
	for (int i = 0; i < 16; i++)
		w[i] = load_be32(block + 4 * i);

	uint32_t a = ctx->digest[0], b = ctx->digest[1], c = ctx->digest[2];
	uint32_t d = ctx->digest[3], e = ctx->digest[4];

	SHA1_FIVE(SHA1_F0, 0x5a827999, SHA1_W_DIRECT, 0);
	SHA1_FIVE(SHA1_F0, 0x5a827999, SHA1_W_DIRECT, 5);
	SHA1_FIVE(SHA1_F0, 0x5a827999, SHA1_W_DIRECT, 10);
	SHA1_ROUND(SHA1_F0, 0x5a827999, w[15], a, b, c, d, e);
	SHA1_ROUND(SHA1_F0, 0x5a827999, SHA1_W(16), e, a, b, c, d);
	SHA1_ROUND(SHA1_F0, 0x5a827999, SHA1_W(17), d, e, a, b, c);
	SHA1_ROUND(SHA1_F0, 0x5a827999, SHA1_W(18), c, d, e, a, b);
	SHA1_ROUND(SHA1_F0, 0x5a827999, SHA1_W(19), b, c, d, e, a);

	SHA1_FIVE(SHA1_F1, 0x6ed9eba1, SHA1_W, 20);
	SHA1_FIVE(SHA1_F1, 0x6ed9eba1, SHA1_W, 25);
	SHA1_FIVE(SHA1_F1, 0x6ed9eba1, SHA1_W, 30);
	SHA1_FIVE(SHA1_F1, 0x6ed9eba1, SHA1_W, 35);

	SHA1_FIVE(SHA1_F2, 0x8f1bbcdc, SHA1_W, 40);
	SHA1_FIVE(SHA1_F2, 0x8f1bbcdc, SHA1_W, 45);
	SHA1_FIVE(SHA1_F2, 0x8f1bbcdc, SHA1_W, 50);
	SHA1_FIVE(SHA1_F2, 0x8f1bbcdc, SHA1_W, 55);

	SHA1_FIVE(SHA1_F3, 0xca62c1d6, SHA1_W, 60);
	SHA1_FIVE(SHA1_F3, 0xca62c1d6, SHA1_W, 65);
	SHA1_FIVE(SHA1_F3, 0xca62c1d6, SHA1_W, 70);
	SHA1_FIVE(SHA1_F3, 0xca62c1d6, SHA1_W, 75);

	ctx->digest[0] += a;
	ctx->digest[1] += b;
	ctx->digest[2] += c;
	ctx->digest[3] += d;
	ctx->digest[4] += e;
	ctx->count++;
}

} // namespace

void sha1_init(sha1_context *ctx)
{
	ctx->digest[0] = 0x67452301;
	ctx->digest[1] = 0xefcdab89;
	ctx->digest[2] = 0x98badcfe;
	ctx->digest[3] = 0x10325476;
	ctx->digest[4] = 0xc3d2e1f0;
	ctx->count = 0;
	ctx->index = 0;
}

void sha1_update(sha1_context *ctx, size_t length, const void *data)
{
	const uint8_t *src = static_cast<const uint8_t *>(data);

	// top up a partial block first
	if (ctx->index != 0)
	{
		size_t fill = 64 - ctx->index;
		if (length < fill)
		{
			if (length != 0)
				std::memcpy(ctx->block + ctx->index, src, length);
			ctx->index += uint32_t(length);
			return;
		}
		std::memcpy(ctx->block + ctx->index, src, fill);
		sha1_compress(ctx, ctx->block);
		ctx->index = 0;
		src += fill;
		length -= fill;
	}

	// whole blocks straight from the caller's data
	for ( ; length >= 64; src += 64, length -= 64)
		sha1_compress(ctx, src);

	if (length != 0)
		std::memcpy(ctx->block, src, length);
	ctx->index = uint32_t(length);
}

void sha1_final(sha1_context *ctx)
{
	uint64_t bits = (ctx->count * 64 + ctx->index) << 3;
	uint32_t used = ctx->index;

	// a one bit, zeros up to 56 bytes into a block, then the bit count big-endian
	ctx->block[used++] = 0x80;
	if (used > 56)
	{
		std::memset(ctx->block + used, 0, 64 - used);
		sha1_compress(ctx, ctx->block);
		used = 0;
	}
	std::memset(ctx->block + used, 0, 56 - used);
	for (int i = 0; i < 8; i++)
		ctx->block[56 + i] = uint8_t(bits >> (56 - 8 * i));
	sha1_compress(ctx, ctx->block);
	ctx->index = 0;
}

void sha1_digest(const sha1_context *ctx, uint32_t n, uint8_t *dest)
{
	if (n > SHA1_DIGEST_SIZE)
		n = SHA1_DIGEST_SIZE;
	for (uint32_t i = 0; i < n; i++)
		dest[i] = uint8_t(ctx->digest[i / 4] >> (24 - 8 * (i % 4)));
}
