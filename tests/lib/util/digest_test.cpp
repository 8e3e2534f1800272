// MD5 and SHA-1 against the published test vectors, and incremental feeding.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "md5.h"
#include "sha1.h"

namespace {

std::string to_hex(const uint8_t *bytes, size_t count)
{
	static const char digits[] = "0123456789abcdef";
	std::string out;
	for (size_t i = 0; i < count; i++)
	{
		out += digits[bytes[i] >> 4];
		out += digits[bytes[i] & 15];
	}
	return out;
}

// Feeds the message in pieces of the given size (0: in one call).
std::string md5_of(const std::string &message, size_t piece = 0)
{
	md5_context ctx;
	md5_init(&ctx);
	if (piece == 0)
		md5_update(&ctx, message.data(), message.size());
	else
		for (size_t pos = 0; pos < message.size(); pos += piece)
			md5_update(&ctx, message.data() + pos, std::min(piece, message.size() - pos));
	uint8_t digest[MD5_DIGEST_SIZE];
	md5_final(digest, &ctx);
	return to_hex(digest, sizeof(digest));
}

std::string sha1_of(const std::string &message, size_t piece = 0)
{
	sha1_context ctx;
	sha1_init(&ctx);
	if (piece == 0)
		sha1_update(&ctx, message.size(), message.data());
	else
		for (size_t pos = 0; pos < message.size(); pos += piece)
			sha1_update(&ctx, std::min(piece, message.size() - pos), message.data() + pos);
	sha1_final(&ctx);
	uint8_t digest[SHA1_DIGEST_SIZE];
	sha1_digest(&ctx, SHA1_DIGEST_SIZE, digest);
	return to_hex(digest, sizeof(digest));
}

struct vector_case
{
	std::string message;
	const char *md5;   // null: not checked
	const char *sha1;  // null: not checked
};

const std::vector<vector_case> &vectors()
{
	static const std::vector<vector_case> cases = {
		// RFC 1321 test suite
		{ "", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709" },
		{ "a", "0cc175b9c0f1b6a831c399e269772661", nullptr },
		{ "abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d" },
		{ "message digest", "f96b697d7cb7938d525a2f31aaf161d0", nullptr },
		{ "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b", nullptr },
		{ "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
		  "d174ab98d277d9f5a5611c2c9f419d9f", nullptr },
		{ "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
		  "57edf4a22be3c955ac49da2e2107b67a", nullptr },
		// FIPS 180-1 two-block message
		{ "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", nullptr,
		  "84983e441c3bd26ebaae4aa1f95129e5e54670f1" },
		// padding in one block (55), the length spilling into a second block (56), a full block (64)
		{ std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65", "c1c8bbdc22796e28c0e15163d20899b65621d65a" },
		{ std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218", "c2db330f6083854c99d4b5bfb6e8f29f201be699" },
		{ std::string(64, 'a'), "014842d480b571495a4a0363793f7367", "0098ba824b5c16427bd7a1122a5a442a25ec644d" },
		// one million "a"s
		{ std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21", "34aa973cd4c4daa4f61eeb2bdbad27316534016f" },
	};
	return cases;
}

TEST(Digest, StandardVectors)
{
	for (const vector_case &c : vectors())
	{
		SCOPED_TRACE("length " + std::to_string(c.message.size()));
		if (c.md5 != nullptr)
		{
			EXPECT_EQ(md5_of(c.message), c.md5);
		}
		if (c.sha1 != nullptr)
		{
			EXPECT_EQ(sha1_of(c.message), c.sha1);
		}
	}
}

// A 1000-byte message of every byte value, fed in pieces that straddle, match and
// overrun the block size, must give the same digests as in one call.
TEST(Digest, PiecewiseFeedingMatchesOneCall)
{
	std::string message(1000, '\0');
	for (size_t i = 0; i < message.size(); i++)
		message[i] = char((i * 37 + 11) & 255);
	const char *md5_expected = "c3cb8ae118768782aa1896d7fb2827ef";
	const char *sha1_expected = "2c4169b2993df842a68ce33d5a1120339ab1057f";

	for (size_t piece : { 0, 1, 63, 64, 65 })
	{
		SCOPED_TRACE("piece " + std::to_string(piece));
		EXPECT_EQ(md5_of(message, piece), md5_expected);
		EXPECT_EQ(sha1_of(message, piece), sha1_expected);
	}

	// pieces for which the vectors above are known
	for (size_t piece : { 1, 63, 64, 65 })
	{
		SCOPED_TRACE("million a, piece " + std::to_string(piece));
		const vector_case &million = vectors().back();
		EXPECT_EQ(md5_of(million.message, piece), million.md5);
		EXPECT_EQ(sha1_of(million.message, piece), million.sha1);
	}
}

TEST(Digest, Sha1DigestWritesOnlyTheRequestedPrefix)
{
	sha1_context ctx;
	sha1_init(&ctx);
	sha1_update(&ctx, 3, "abc");
	sha1_final(&ctx);

	uint8_t out[24];
	std::memset(out, 0xee, sizeof(out));
	sha1_digest(&ctx, 4, out);
	EXPECT_EQ(to_hex(out, 4), "a9993e36");
	EXPECT_EQ(out[4], 0xee);

	// a count beyond the digest size writes the 20 bytes only
	std::memset(out, 0xee, sizeof(out));
	sha1_digest(&ctx, 24, out);
	EXPECT_EQ(to_hex(out, 20), "a9993e364706816aba3e25717850c26c9cd0d89d");
	EXPECT_EQ(out[20], 0xee);
}

} // namespace
