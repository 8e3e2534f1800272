#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "huffman.h"

namespace {

struct context_holder
{
	huffman_context *ctx = nullptr;
	explicit context_holder(int maxbits) { EXPECT_EQ(huffman_create_context(&ctx, maxbits), HUFFMAN_ERROR_NONE); }
	~context_holder() { huffman_free_context(ctx); }
};

// Bytes with a geometric spread, so that the exact tree is deep.
std::vector<uint8_t> skewed_data(size_t length, uint32_t seed)
{
	std::mt19937 rng(seed);
	std::vector<uint8_t> data(length);
	for (auto &b : data)
	{
		uint32_t r = rng();
		int sym = 0;
		while ((r & 1) && sym < 40)
		{
			r >>= 1;
			sym++;
			if (r == 0)
				r = rng();
		}
		b = uint8_t(sym * 5);
	}
	return data;
}

// Four-bit tree fields (the width for 8-15 bit codes), packed high nibble first.
std::vector<uint8_t> pack_nibbles(const std::vector<uint8_t> &fields)
{
	std::vector<uint8_t> bytes((fields.size() + 1) / 2, 0);
	for (size_t i = 0; i < fields.size(); i++)
		bytes[i / 2] |= uint8_t(fields[i] << ((i & 1) ? 0 : 4));
	return bytes;
}

std::vector<uint8_t> roundtrip(int maxbits, const std::vector<uint8_t> &data)
{
	context_holder enc(maxbits), dec(maxbits);
	EXPECT_EQ(huffman_compute_tree(enc.ctx, data.data(), uint32_t(data.size()), 1), HUFFMAN_ERROR_NONE);
	for (int sym = 0; sym < 256; sym++)
		EXPECT_LE(enc.ctx->huffnode[sym].numbits, maxbits);

	std::vector<uint8_t> tree(512);
	uint32_t treelen = 0;
	EXPECT_EQ(huffman_export_tree(enc.ctx, tree.data(), uint32_t(tree.size()), &treelen), HUFFMAN_ERROR_NONE);
	uint32_t used = 0;
	EXPECT_EQ(huffman_import_tree(dec.ctx, tree.data(), treelen, &used), HUFFMAN_ERROR_NONE);
	EXPECT_EQ(used, treelen);
	for (int sym = 0; sym < 256; sym++)
	{
		EXPECT_EQ(dec.ctx->huffnode[sym].numbits, enc.ctx->huffnode[sym].numbits);
		EXPECT_EQ(dec.ctx->huffnode[sym].bits, enc.ctx->huffnode[sym].bits);
	}

	std::vector<uint8_t> coded(data.size() * 4 + 16);
	uint32_t codedlen = 0;
	EXPECT_EQ(huffman_encode_data(enc.ctx, data.data(), uint32_t(data.size()), coded.data(), uint32_t(coded.size()), &codedlen), HUFFMAN_ERROR_NONE);
	std::vector<uint8_t> decoded(data.size());
	EXPECT_EQ(huffman_decode_data(dec.ctx, coded.data(), codedlen, decoded.data(), uint32_t(decoded.size()), &used), HUFFMAN_ERROR_NONE);
	EXPECT_EQ(used, codedlen);
	return decoded;
}

TEST(HuffmanTest, RoundTripsWithinTheLengthLimit)
{
	std::mt19937 rng(7);
	std::vector<uint8_t> uniform(5000);
	for (auto &b : uniform)
		b = uint8_t(rng());
	struct { int maxbits; std::vector<uint8_t> data; } cases[] = {
		{ 12, uniform },
		{ 12, skewed_data(20000, 1) },
		{ 8, skewed_data(20000, 2) },   // exact tree deeper than 8 levels: the weights are flattened
		{ 16, skewed_data(3000, 3) },
		{ 24, skewed_data(3000, 4) },
	};
	for (const auto &c : cases)
		EXPECT_TRUE(roundtrip(c.maxbits, c.data) == c.data) << "maxbits " << c.maxbits;
}

TEST(HuffmanTest, OneRepeatedByteHasLengthOne)
{
	std::vector<uint8_t> data(100, 0x42);
	context_holder ctx(12);
	ASSERT_EQ(huffman_compute_tree(ctx.ctx, data.data(), uint32_t(data.size()), 1), HUFFMAN_ERROR_NONE);
	for (int sym = 0; sym < 256; sym++)
		EXPECT_EQ(ctx.ctx->huffnode[sym].numbits, sym == 0x42 ? 1 : 0);
	// 0x42 zeros in one run (1, 0, 15 then 1, 0, 45), the byte itself (1, 1), then 189 zeros
	uint8_t tree[64];
	uint32_t len = 0;
	ASSERT_EQ(huffman_export_tree(ctx.ctx, tree, sizeof(tree), &len), HUFFMAN_ERROR_NONE);
	EXPECT_EQ(tree[0], 0x10);
	EXPECT_TRUE(roundtrip(12, data) == data);
}

TEST(HuffmanTest, StrideCountsEveryNthByteAndInterleavingUsesTwoTrees)
{
	std::vector<uint8_t> data(4000);
	for (size_t i = 0; i < data.size(); i++)
		data[i] = (i & 1) ? uint8_t(200 + i % 3) : uint8_t(i % 7);
	context_holder even(12), odd(12);
	ASSERT_EQ(huffman_compute_tree(even.ctx, data.data(), uint32_t(data.size()), 2), HUFFMAN_ERROR_NONE);
	ASSERT_EQ(huffman_compute_tree(odd.ctx, data.data() + 1, uint32_t(data.size() - 1), 2), HUFFMAN_ERROR_NONE);
	EXPECT_EQ(even.ctx->huffnode[200].numbits, 0);
	EXPECT_EQ(odd.ctx->huffnode[0].numbits, 0);
	std::vector<uint8_t> coded(data.size());
	uint32_t codedlen = 0, used = 0;
	ASSERT_EQ(huffman_encode_data_interleaved(even.ctx, odd.ctx, data.data(), uint32_t(data.size()), coded.data(), uint32_t(coded.size()), &codedlen), HUFFMAN_ERROR_NONE);
	std::vector<uint8_t> decoded(data.size());
	ASSERT_EQ(huffman_decode_data_interleaved(even.ctx, odd.ctx, coded.data(), codedlen, decoded.data(), uint32_t(decoded.size()), &used), HUFFMAN_ERROR_NONE);
	EXPECT_TRUE(decoded == data);
	EXPECT_EQ(used, codedlen);
}

TEST(HuffmanTest, BufferLimitsAndBadInput)
{
	huffman_context *ctx = nullptr;
	EXPECT_EQ(huffman_create_context(&ctx, 25), HUFFMAN_ERROR_TOO_MANY_BITS);
	EXPECT_EQ(ctx, nullptr);

	std::vector<uint8_t> data = skewed_data(2000, 9);
	context_holder c(12);
	ASSERT_EQ(huffman_compute_tree(c.ctx, data.data(), uint32_t(data.size()), 1), HUFFMAN_ERROR_NONE);
	uint8_t tree[256];
	uint32_t full = 0, len = 0;
	ASSERT_EQ(huffman_export_tree(c.ctx, tree, sizeof(tree), &full), HUFFMAN_ERROR_NONE);
	EXPECT_EQ(huffman_export_tree(c.ctx, tree, full - 1, &len), HUFFMAN_ERROR_OUTPUT_BUFFER_TOO_SMALL);
	EXPECT_EQ(len, full);

	std::vector<uint8_t> coded(data.size() * 2);
	uint32_t codedlen = 0, used = 0;
	ASSERT_EQ(huffman_encode_data(c.ctx, data.data(), uint32_t(data.size()), coded.data(), uint32_t(coded.size()), &codedlen), HUFFMAN_ERROR_NONE);
	EXPECT_EQ(huffman_encode_data(c.ctx, data.data(), uint32_t(data.size()), coded.data(), codedlen - 1, &len), HUFFMAN_ERROR_OUTPUT_BUFFER_TOO_SMALL);
	std::vector<uint8_t> decoded(data.size());
	EXPECT_EQ(huffman_decode_data(c.ctx, coded.data(), codedlen - 1, decoded.data(), uint32_t(decoded.size()), &used), HUFFMAN_ERROR_INPUT_BUFFER_TOO_SMALL);

	// a run that passes symbol 255: fifteen runs of 18 symbols of length 5
	context_holder bad(12);
	std::vector<uint8_t> fields;
	for (int i = 0; i < 15; i++)
		fields.insert(fields.end(), { 1, 5, 15 });
	std::vector<uint8_t> runs = pack_nibbles(fields);
	EXPECT_EQ(huffman_import_tree(bad.ctx, runs.data(), uint32_t(runs.size()), &used), HUFFMAN_ERROR_INVALID_DATA);
	// three codes of length 2 cannot be assigned
	fields = { 1, 2, 0 };
	for (int i = 0; i < 14; i++)
		fields.insert(fields.end(), { 1, 0, 15 });
	fields.push_back(0);
	std::vector<uint8_t> odd = pack_nibbles(fields);
	EXPECT_EQ(huffman_import_tree(bad.ctx, odd.data(), uint32_t(odd.size()), &used), HUFFMAN_ERROR_INTERNAL_INCONSISTENCY);
	// an overfull code (every symbol of length 2) decodes without reaching past its table
	fields.clear();
	for (int i = 0; i < 14; i++)
		fields.insert(fields.end(), { 1, 2, 15 });
	fields.insert(fields.end(), { 1, 2, 1 });
	std::vector<uint8_t> overfull = pack_nibbles(fields);
	huffman_import_tree(bad.ctx, overfull.data(), uint32_t(overfull.size()), &used);
	EXPECT_EQ(huffman_decode_data(bad.ctx, data.data(), 100, decoded.data(), 100, &used), HUFFMAN_ERROR_NONE);
	// a truncated tree reads zero bits past its end
	EXPECT_EQ(huffman_import_tree(bad.ctx, tree, 1, &used), HUFFMAN_ERROR_INPUT_BUFFER_TOO_SMALL);
}

} // namespace
