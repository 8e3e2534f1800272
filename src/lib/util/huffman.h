// Byte-oriented canonical Huffman coder with a limit on the code length. Trees are built
// from a byte histogram, their code lengths are written compactly into the stream, and
// decoding goes through a lookup table indexed by the next `maxbits` bits.
#pragma once

#include <cstdint>

enum huffman_error
{
	HUFFMAN_ERROR_NONE = 0,
	HUFFMAN_ERROR_OUT_OF_MEMORY = 1,
	HUFFMAN_ERROR_TOO_MANY_BITS = 2,
	HUFFMAN_ERROR_INVALID_DATA = 3,
	HUFFMAN_ERROR_INPUT_BUFFER_TOO_SMALL = 4,
	HUFFMAN_ERROR_OUTPUT_BUFFER_TOO_SMALL = 5,
	HUFFMAN_ERROR_INTERNAL_INCONSISTENCY = 6
};

constexpr int HUFFMAN_MAX_BITS = 24;

// A lookup entry: (symbol << 8) | code length.
typedef uint16_t huffman_lookup_value;

struct huffman_node
{
	huffman_node *parent;
	uint32_t count;    // occurrences in the histogram
	uint32_t weight;
	uint32_t bits;     // code, right-aligned
	uint8_t numbits;   // code length; 0 = symbol not coded
};

struct huffman_context
{
	uint8_t maxbits;
	uint8_t lookupdirty;
	huffman_node huffnode[512];   // 256 leaves, then the inner nodes
	uint32_t lookupmask;
	huffman_lookup_value *lookup;
};

huffman_error huffman_create_context(huffman_context **context, int maxbits);
void huffman_free_context(huffman_context *context);

huffman_error huffman_compute_tree(huffman_context *context, const uint8_t *source, uint32_t length, uint32_t stride);
huffman_error huffman_export_tree(huffman_context *context, uint8_t *dest, uint32_t destlength, uint32_t *actlength);
huffman_error huffman_import_tree(huffman_context *context, const uint8_t *source, uint32_t sourcelength, uint32_t *actlength);

huffman_error huffman_encode_data(huffman_context *context, const uint8_t *source, uint32_t slength, uint8_t *dest, uint32_t dlength, uint32_t *actlength);
huffman_error huffman_encode_data_interleaved(huffman_context *context1, huffman_context *context2, const uint8_t *source, uint32_t slength, uint8_t *dest, uint32_t dlength, uint32_t *actlength);
huffman_error huffman_decode_data(huffman_context *context, const uint8_t *source, uint32_t slength, uint8_t *dest, uint32_t dlength, uint32_t *actlength);
huffman_error huffman_decode_data_interleaved(huffman_context *context1, huffman_context *context2, const uint8_t *source, uint32_t slength, uint8_t *dest, uint32_t dlength, uint32_t *actlength);

huffman_error huffman_build_lookup_table(huffman_context *context, const huffman_lookup_value **table);
// Sort order of tree building: greater weight first.
int huffman_compare_nodes(const void *item1, const void *item2);
