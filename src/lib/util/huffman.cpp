// Length-limited canonical Huffman coder: tree building from a histogram, compact export
// and import of the code lengths, and table-driven decoding.
#include "huffman.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

/***************************************************************************
    BIT STREAMS (most significant bit first)
***************************************************************************/

// Writes bits into a buffer; bytes past its end are counted but not stored.
struct bit_writer
{
	uint8_t *dest;
	uint32_t capacity;
	uint32_t offset;
	uint64_t accum;
	int bits;

	void write(uint32_t value, int numbits)
	{
		accum = (accum << numbits) | value;
		bits += numbits;
		while (bits >= 8)
		{
			bits -= 8;
			put(uint8_t(accum >> bits));
		}
		accum &= (uint64_t(1) << bits) - 1;
	}

	void put(uint8_t byte)
	{
		if (offset < capacity)
			dest[offset] = byte;
		offset++;
	}

	// Pads the last byte with zero bits; the result is the number of bytes needed.
	uint32_t flush()
	{
		if (bits > 0)
			put(uint8_t(accum << (8 - bits)));
		bits = 0;
		accum = 0;
		return offset;
	}
};

// Reads bits from a buffer; bits past its end read as zero. Looking ahead past the end
// is harmless: only bits actually consumed beyond it count as an overrun.
struct bit_reader
{
	const uint8_t *source;
	uint32_t length;
	uint32_t offset;
	uint64_t accum;
	int bits;
	uint64_t consumed;

	void fill(int needed)
	{
		while (bits < needed)
		{
			const uint8_t byte = (offset < length) ? source[offset] : 0;
			offset++;
			accum = (accum << 8) | byte;
			bits += 8;
		}
	}

	uint32_t peek(int numbits)
	{
		fill(numbits);
		return uint32_t(accum >> (bits - numbits)) & ((uint32_t(1) << numbits) - 1);
	}

	void skip(int numbits)
	{
		bits -= numbits;
		accum &= (uint64_t(1) << bits) - 1;
		consumed += uint32_t(numbits);
	}

	uint32_t read(int numbits)
	{
		uint32_t value = peek(numbits);
		skip(numbits);
		return value;
	}

	uint32_t bytes_used() const { return uint32_t((consumed + 7) / 8); }
	bool overrun() const { return consumed > uint64_t(length) * 8; }
};

bit_reader make_reader(const uint8_t *source, uint32_t length)
{
	return bit_reader{source, length, 0, 0, 0, 0};
}

// Width of one field of an exported tree.
int tree_field_bits(int maxbits)
{
	return (maxbits >= 16) ? 5 : (maxbits >= 8) ? 4 : 3;
}

/***************************************************************************
    TREE BUILDING
***************************************************************************/

// Builds the tree with every count scaled by factor / totaldata; returns the longest code.
int build_tree(huffman_context *context, const uint32_t *histogram, uint32_t totaldata, uint32_t factor)
{
	huffman_node *list[256];
	int listitems = 0;

	for (auto &node : context->huffnode)
	{
		node.parent = nullptr;
		node.weight = 0;
		node.bits = 0;
		node.numbits = 0;
		node.count = 0;
	}
	for (int sym = 0; sym < 256; sym++)
	{
		huffman_node *node = &context->huffnode[sym];
		node->count = histogram[sym];
		if (node->count != 0)
		{
			uint64_t weight = (totaldata != 0) ? uint64_t(node->count) * factor / totaldata : 0;
			node->weight = (weight == 0) ? 1 : uint32_t(weight);
			list[listitems++] = node;
		}
	}
	qsort(list, size_t(listitems), sizeof(list[0]), huffman_compare_nodes);

	// join the two lightest until one node is left, keeping the list sorted
	int nextalloc = 256;
	while (listitems > 1)
	{
		huffman_node *node1 = list[--listitems];
		huffman_node *node0 = list[--listitems];
		huffman_node *newnode = &context->huffnode[nextalloc++];
		newnode->parent = nullptr;
		newnode->weight = node0->weight + node1->weight;
		node0->parent = newnode;
		node1->parent = newnode;

		int pos = 0;
		while (pos < listitems && list[pos]->weight >= newnode->weight)
			pos++;
		memmove(&list[pos + 1], &list[pos], size_t(listitems - pos) * sizeof(list[0]));
		list[pos] = newnode;
		listitems++;
	}

	int maxbits = 0;
	for (int sym = 0; sym < 256; sym++)
	{
		huffman_node *node = &context->huffnode[sym];
		if (node->weight == 0)
			continue;
		int length = 0;
		for (huffman_node *walk = node; walk->parent != nullptr; walk = walk->parent)
			length++;
		if (length == 0)
			length = 1;
		node->numbits = uint8_t(length);
		if (length > maxbits)
			maxbits = length;
	}
	return maxbits;
}

// Gives every symbol with a length its canonical code.
huffman_error assign_canonical_codes(huffman_context *context)
{
	uint32_t bithisto[33] = {};
	for (int sym = 0; sym < 256; sym++)
	{
		huffman_node *node = &context->huffnode[sym];
		if (node->numbits > context->maxbits)
			return HUFFMAN_ERROR_INTERNAL_INCONSISTENCY;
		if (node->numbits <= 32)
			bithisto[node->numbits]++;
	}

	uint32_t curstart = 0;
	for (int codelen = 32; codelen > 0; codelen--)
	{
		uint32_t sum = curstart + bithisto[codelen];
		if (codelen != 1 && (sum & 1) != 0)
			return HUFFMAN_ERROR_INTERNAL_INCONSISTENCY;
		bithisto[codelen] = curstart;
		curstart = sum / 2;
	}

	for (int sym = 0; sym < 256; sym++)
	{
		huffman_node *node = &context->huffnode[sym];
		if (node->numbits > 0)
			node->bits = bithisto[node->numbits]++;
	}
	context->lookupdirty = 1;
	return HUFFMAN_ERROR_NONE;
}

/***************************************************************************
    CODING (one context, or two taking turns byte by byte)
***************************************************************************/

huffman_error encode_data(huffman_context *const contexts[2], const uint8_t *source, uint32_t slength, uint8_t *dest, uint32_t dlength, uint32_t *actlength)
{
	bit_writer writer{dest, dlength, 0, 0, 0};
	for (uint32_t i = 0; i < slength; i++)
	{
		const huffman_node &node = contexts[i & 1]->huffnode[source[i]];
		if (node.numbits != 0)
			writer.write(node.bits, node.numbits);
	}
	uint32_t written = writer.flush();
	if (actlength != nullptr)
		*actlength = written;
	return (written > dlength) ? HUFFMAN_ERROR_OUTPUT_BUFFER_TOO_SMALL : HUFFMAN_ERROR_NONE;
}

huffman_error decode_data(huffman_context *const contexts[2], const uint8_t *source, uint32_t slength, uint8_t *dest, uint32_t dlength, uint32_t *actlength)
{
	const huffman_lookup_value *tables[2];
	for (int i = 0; i < 2; i++)
	{
		huffman_error err = huffman_build_lookup_table(contexts[i], &tables[i]);
		if (err != HUFFMAN_ERROR_NONE)
			return err;
	}

	bit_reader reader = make_reader(source, slength);
	for (uint32_t i = 0; i < dlength; i++)
	{
		const int maxbits = contexts[i & 1]->maxbits;
		huffman_lookup_value entry = tables[i & 1][reader.peek(maxbits)];
		dest[i] = uint8_t(entry >> 8);
		reader.skip(entry & 0xff);
	}
	if (actlength != nullptr)
		*actlength = reader.bytes_used();
	return reader.overrun() ? HUFFMAN_ERROR_INPUT_BUFFER_TOO_SMALL : HUFFMAN_ERROR_NONE;
}

} // namespace

/***************************************************************************
    CONTEXTS
***************************************************************************/

huffman_error huffman_create_context(huffman_context **context, int maxbits)
{
	*context = nullptr;
	if (maxbits > HUFFMAN_MAX_BITS)
		return HUFFMAN_ERROR_TOO_MANY_BITS;
	if (maxbits < 1)
		maxbits = 1;
	huffman_context *ctx = new (std::nothrow) huffman_context();
	if (ctx == nullptr)
		return HUFFMAN_ERROR_OUT_OF_MEMORY;
	ctx->maxbits = uint8_t(maxbits);
	ctx->lookupdirty = 1;
	ctx->lookupmask = (uint32_t(1) << maxbits) - 1;
	*context = ctx;
	return HUFFMAN_ERROR_NONE;
}

void huffman_free_context(huffman_context *context)
{
	if (context == nullptr)
		return;
	delete[] context->lookup;
	delete context;
}

int huffman_compare_nodes(const void *item1, const void *item2)
{
	const huffman_node *node1 = *static_cast<const huffman_node *const *>(item1);
	const huffman_node *node2 = *static_cast<const huffman_node *const *>(item2);
	if (node1->weight != node2->weight)
		return (node1->weight > node2->weight) ? -1 : 1;
	return 0;
}

/***************************************************************************
    TREES
***************************************************************************/

huffman_error huffman_compute_tree(huffman_context *context, const uint8_t *source, uint32_t length, uint32_t stride)
{
	uint32_t histogram[256] = {};
	if (stride == 0)
		stride = 1;
	for (uint64_t i = 0; i < length; i += stride)
		histogram[source[i]]++;

	// search for the largest weight scale whose tree fits in maxbits; a scale of 0
	// gives every symbol weight 1, the flattest tree there is, so the search ends there
	uint32_t lowerweight = 0;
	uint32_t upperweight = uint32_t(uint64_t(length) * 2 > 0xffffffffu ? 0xffffffffu : length * 2);
	for (;;)
	{
		uint32_t curweight = uint32_t((uint64_t(upperweight) + lowerweight) / 2);
		int curmaxbits = build_tree(context, histogram, length, curweight);
		if (curmaxbits > context->maxbits)
		{
			if (curweight == 0)
				break;
			upperweight = curweight;
		}
		else
		{
			if (curweight == length || upperweight - curweight < 2)
				break;
			lowerweight = curweight;
		}
	}
	return assign_canonical_codes(context);
}

huffman_error huffman_export_tree(huffman_context *context, uint8_t *dest, uint32_t destlength, uint32_t *actlength)
{
	const int fieldbits = tree_field_bits(context->maxbits);
	const uint32_t maxrepeat = (uint32_t(1) << fieldbits) - 1;
	bit_writer writer{dest, destlength, 0, 0, 0};

	for (int sym = 0; sym < 256;)
	{
		const uint32_t length = context->huffnode[sym].numbits;
		int run = 1;
		while (sym + run < 256 && context->huffnode[sym + run].numbits == length)
			run++;
		sym += run;

		if (length == 1)
		{
			for (int i = 0; i < run; i++)
			{
				writer.write(1, fieldbits);
				writer.write(1, fieldbits);
			}
			continue;
		}
		uint32_t remaining = uint32_t(run);
		while (remaining >= 3)
		{
			uint32_t repeat = remaining - 3;
			if (repeat > maxrepeat)
				repeat = maxrepeat;
			writer.write(1, fieldbits);
			writer.write(length, fieldbits);
			writer.write(repeat, fieldbits);
			remaining -= repeat + 3;
		}
		for (; remaining > 0; remaining--)
			writer.write(length, fieldbits);
	}

	uint32_t written = writer.flush();
	if (actlength != nullptr)
		*actlength = written;
	return (written > destlength) ? HUFFMAN_ERROR_OUTPUT_BUFFER_TOO_SMALL : HUFFMAN_ERROR_NONE;
}

huffman_error huffman_import_tree(huffman_context *context, const uint8_t *source, uint32_t sourcelength, uint32_t *actlength)
{
	const int fieldbits = tree_field_bits(context->maxbits);
	bit_reader reader = make_reader(source, sourcelength);
	bool overflow = false;

	for (auto &node : context->huffnode)
		node.numbits = 0;
	for (int sym = 0; sym < 256;)
	{
		uint32_t length = reader.read(fieldbits);
		uint32_t count = 1;
		if (length == 1)
		{
			length = reader.read(fieldbits);
			if (length != 1)
				count = reader.read(fieldbits) + 3;
		}
		if (uint32_t(sym) + count > 256)
		{
			overflow = true;
			count = uint32_t(256 - sym);
		}
		for (uint32_t i = 0; i < count; i++)
			context->huffnode[sym++].numbits = uint8_t(length);
	}

	if (actlength != nullptr)
		*actlength = reader.bytes_used();
	huffman_error err = assign_canonical_codes(context);
	if (overflow)
		return HUFFMAN_ERROR_INVALID_DATA;
	if (err != HUFFMAN_ERROR_NONE)
		return err;
	return reader.overrun() ? HUFFMAN_ERROR_INPUT_BUFFER_TOO_SMALL : HUFFMAN_ERROR_NONE;
}

huffman_error huffman_build_lookup_table(huffman_context *context, const huffman_lookup_value **table)
{
	const uint32_t entries = uint32_t(1) << context->maxbits;
	if (context->lookup == nullptr)
	{
		context->lookup = new (std::nothrow) huffman_lookup_value[entries];
		if (context->lookup == nullptr)
			return HUFFMAN_ERROR_OUT_OF_MEMORY;
		context->lookupdirty = 1;
	}
	if (context->lookupdirty)
	{
		// entries no code covers (an incomplete code from corrupt input) stay zero
		memset(context->lookup, 0, entries * sizeof(huffman_lookup_value));
		for (int sym = 0; sym < 256; sym++)
		{
			const huffman_node &node = context->huffnode[sym];
			if (node.numbits == 0 || node.numbits > context->maxbits)
				continue;
			const int shift = context->maxbits - node.numbits;
			const uint64_t first = uint64_t(node.bits) << shift;
			uint64_t last = ((uint64_t(node.bits) + 1) << shift);
			// an overfull code from corrupt input cannot reach past the table
			if (last > entries)
				last = entries;
			const huffman_lookup_value value = huffman_lookup_value((sym << 8) | node.numbits);
			for (uint64_t i = first; i < last; i++)
				context->lookup[i] = value;
		}
		context->lookupdirty = 0;
	}
	if (table != nullptr)
		*table = context->lookup;
	return HUFFMAN_ERROR_NONE;
}

/***************************************************************************
    DATA
***************************************************************************/

huffman_error huffman_encode_data(huffman_context *context, const uint8_t *source, uint32_t slength, uint8_t *dest, uint32_t dlength, uint32_t *actlength)
{
	huffman_context *const contexts[2] = {context, context};
	return encode_data(contexts, source, slength, dest, dlength, actlength);
}

huffman_error huffman_encode_data_interleaved(huffman_context *context1, huffman_context *context2, const uint8_t *source, uint32_t slength, uint8_t *dest, uint32_t dlength, uint32_t *actlength)
{
	huffman_context *const contexts[2] = {context1, context2};
	return encode_data(contexts, source, slength, dest, dlength, actlength);
}

huffman_error huffman_decode_data(huffman_context *context, const uint8_t *source, uint32_t slength, uint8_t *dest, uint32_t dlength, uint32_t *actlength)
{
	huffman_context *const contexts[2] = {context, context};
	return decode_data(contexts, source, slength, dest, dlength, actlength);
}

huffman_error huffman_decode_data_interleaved(huffman_context *context1, huffman_context *context2, const uint8_t *source, uint32_t slength, uint8_t *dest, uint32_t dlength, uint32_t *actlength)
{
	huffman_context *const contexts[2] = {context1, context2};
	return decode_data(contexts, source, slength, dest, dlength, actlength);
}
