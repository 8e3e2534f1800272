// Hash strings: writing, reading, comparing and displaying tagged file digests.
#include "hash.h"

#include <cstring>

#include <zlib.h>

#include "md5.h"
#include "sha1.h"

namespace {

constexpr int HASH_KIND_COUNT = 3;

// One row per digest kind, in bit order.
struct hash_kind_entry
{
	const char *name;
	char letter;
	uint32_t size;   // digest bytes
	void (*begin)();
	void (*add)(const void *data, uint32_t length);
	void (*finish)(uint8_t *bytes);
};

// The shared digest state.
uint32_t crc_state;
sha1_context sha1_state;
md5_context md5_state;

void crc_begin() { crc_state = crc32(0, Z_NULL, 0); }
void crc_add(const void *data, uint32_t length) { crc_state = crc32(crc_state, static_cast<const Bytef *>(data), length); }
void crc_finish(uint8_t *bytes)
{
	bytes[0] = uint8_t(crc_state >> 24);
	bytes[1] = uint8_t(crc_state >> 16);
	bytes[2] = uint8_t(crc_state >> 8);
	bytes[3] = uint8_t(crc_state);
}

void sha1_begin() { sha1_init(&sha1_state); }
void sha1_add(const void *data, uint32_t length) { sha1_update(&sha1_state, length, data); }
void sha1_finish(uint8_t *bytes)
{
	sha1_final(&sha1_state);
	sha1_digest(&sha1_state, SHA1_DIGEST_SIZE, bytes);
}

void md5_begin() { md5_init(&md5_state); }
void md5_add(const void *data, uint32_t length) { md5_update(&md5_state, data, length); }
void md5_finish(uint8_t *bytes) { md5_final(bytes, &md5_state); }

const hash_kind_entry hash_kind_info[HASH_KIND_COUNT] =
{
	{ "crc",  'c', 4,                crc_begin,  crc_add,  crc_finish },
	{ "sha1", 's', SHA1_DIGEST_SIZE, sha1_begin, sha1_add, sha1_finish },
	{ "md5",  'm', MD5_DIGEST_SIZE,  md5_begin,  md5_add,  md5_finish },
};

constexpr uint32_t MAX_DIGEST_SIZE = SHA1_DIGEST_SIZE;

const char *const hash_flag_text[] = { "$ND$", "$BD$" };

const char hex_lower[] = "0123456789abcdef";

// Row of the lowest set bit of a kind value, or null when that bit names no kind.
const hash_kind_entry *kind_entry(uint32_t kind)
{
	for (int i = 0; i < HASH_KIND_COUNT; i++)
		if (kind & (1u << i))
			return &hash_kind_info[i];
	return nullptr;
}

// A kind set with 0 standing for all kinds.
uint32_t expand_kinds(uint32_t kinds)
{
	return (kinds == 0) ? (1u << HASH_KIND_COUNT) - 1 : kinds;
}

int hex_value(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

char lower(char c)
{
	return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Start of the kind's item (its letter) in the text, or null.
const char *find_item(const char *hash, const hash_kind_entry *info)
{
	const char tag[3] = { info->letter, ':', 0 };
	return std::strstr(hash, tag);
}

// A digest is well formed when exactly twice the digest size hex digits precede a "#".
bool digest_well_formed(const char *digest, const hash_kind_entry *info)
{
	for (uint32_t i = 0; i < info->size * 2; i++)
		if (hex_value(digest[i]) < 0)   // also stops at the NUL
			return false;
	return digest[info->size * 2] == '#';
}

// Writes the item "<letter>:<hex digits>#" (no NUL) and returns its length.
uint32_t build_item(char *out, const hash_kind_entry *info, const uint8_t *bytes)
{
	uint32_t len = 0;
	out[len++] = info->letter;
	out[len++] = ':';
	for (uint32_t i = 0; i < info->size; i++)
	{
		out[len++] = hex_lower[bytes[i] >> 4];
		out[len++] = hex_lower[bytes[i] & 15];
	}
	out[len++] = '#';
	return len;
}

} // namespace

void hash_clear(char *hash)
{
	std::memset(hash, 0, HASH_BUF_SIZE);
}

void hash_copy(char *dst, const char *src)
{
	std::strcpy(dst, src);
}

int hash_is_valid(const char *hash)
{
	if (hash == nullptr)
		return 0;

	const char *p = hash;
	while (*p != 0)
	{
		// flags
		if (*p == '$')
		{
			if (std::strncmp(p, hash_flag_text[HASH_FLAG_NO_DUMP], 4) != 0 &&
				std::strncmp(p, hash_flag_text[HASH_FLAG_BAD_DUMP], 4) != 0)
				return 0;
			p += 4;
			continue;
		}

		// digest item: letter, colon, up to the full number of hex digits, "#"
		const hash_kind_entry *info = nullptr;
		for (const hash_kind_entry &entry : hash_kind_info)
			if (*p == entry.letter)
				info = &entry;
		if (info == nullptr || p[1] != ':')
			return 0;
		p += 2;

		uint32_t digits = 0;
		while (hex_value(*p) >= 0)
		{
			if (++digits > info->size * 2)
				return 0;
			p++;
		}
		if (*p != '#')
			return 0;
		p++;
	}
	return 1;
}

int hash_has_flag(const char *hash, int flag)
{
	if (flag != HASH_FLAG_NO_DUMP && flag != HASH_FLAG_BAD_DUMP)
		return 0;
	return std::strstr(hash, hash_flag_text[flag]) != nullptr;
}

const char *hash_kind_name(uint32_t kind)
{
	const hash_kind_entry *info = kind_entry(kind);
	return (info != nullptr) ? info->name : "";
}

int hash_find_digest(const char *hash, uint32_t kind)
{
	const hash_kind_entry *info = kind_entry(kind);
	if (info == nullptr)
		return 0;
	const char *item = find_item(hash, info);
	return (item != nullptr) ? int(item - hash) + 2 : 0;
}

uint32_t hash_kinds_present(const char *hash)
{
	if (hash == nullptr)
		return 0;
	uint32_t kinds = 0;
	for (int i = 0; i < HASH_KIND_COUNT; i++)
		if (find_item(hash, &hash_kind_info[i]) != nullptr)
			kinds |= 1u << i;
	return kinds;
}

void hash_compute(char *dst, const void *data, uint32_t length, uint32_t kinds)
{
	kinds = expand_kinds(kinds);
	hash_clear(dst);

	// at most 89 characters with every kind: always fits
	uint32_t len = 0;
	for (int i = 0; i < HASH_KIND_COUNT; i++)
	{
		if (!(kinds & (1u << i)))
			continue;
		const hash_kind_entry *info = &hash_kind_info[i];
		uint8_t bytes[MAX_DIGEST_SIZE];
		info->begin();
		info->add(data, length);
		info->finish(bytes);
		len += build_item(dst + len, info, bytes);
	}
	dst[len] = 0;
}

int hash_compare(const char *hash1, const char *hash2, uint32_t kinds)
{
	kinds = expand_kinds(kinds);
	int compared = 0;
	bool incomplete = false;

	for (int i = 0; i < HASH_KIND_COUNT; i++)
	{
		if (!(kinds & (1u << i)))
			continue;
		const hash_kind_entry *info = &hash_kind_info[i];
		const char *item1 = find_item(hash1, info);
		const char *item2 = find_item(hash2, info);

		if (item1 != nullptr && item2 != nullptr)
		{
			const char *d1 = item1 + 2;
			const char *d2 = item2 + 2;
			for (uint32_t j = 0; j < info->size * 2; j++)
				if (d1[j] == 0 || d2[j] == 0 || lower(d1[j]) != lower(d2[j]))
					return 0;
			compared++;
		}
		else if (item1 != nullptr || item2 != nullptr)
			incomplete = true;
	}

	if (compared == 0)
		return 0;
	return incomplete ? 2 : 1;
}

int hash_get_printable(const char *hash, uint32_t kind, char *buffer)
{
	const hash_kind_entry *info = kind_entry(kind);
	if (info == nullptr)
		return 0;
	const char *item = find_item(hash, info);
	if (item == nullptr)
		return 0;
	if (buffer == nullptr)
		return int(info->size * 2 + 1);

	const char *digest = item + 2;
	if (!digest_well_formed(digest, info))
	{
		std::memset(buffer, '0', info->size * 2);
		buffer[info->size * 2] = 0;
		return 2;
	}
	for (uint32_t i = 0; i < info->size * 2; i++)
		buffer[i] = lower(digest[i]);
	buffer[info->size * 2] = 0;
	return 1;
}

int hash_get_bytes(const char *hash, uint32_t kind, uint8_t *bytes)
{
	const hash_kind_entry *info = kind_entry(kind);
	if (info == nullptr)
		return 0;
	const char *item = find_item(hash, info);
	if (item == nullptr)
		return 0;
	if (bytes == nullptr)
		return int(info->size);

	std::memset(bytes, 0, info->size);
	const char *digest = item + 2;
	if (!digest_well_formed(digest, info))
		return 2;
	for (uint32_t i = 0; i < info->size; i++)
		bytes[i] = uint8_t((hex_value(digest[2 * i]) << 4) | hex_value(digest[2 * i + 1]));
	return 1;
}

int hash_put_bytes(char *hash, uint32_t kind, const uint8_t *bytes)
{
	const hash_kind_entry *info = kind_entry(kind);
	if (info == nullptr)
		return 0;

	// the text must end inside its buffer
	const void *nul = std::memchr(hash, 0, HASH_BUF_SIZE);
	if (nul == nullptr)
		return 0;
	uint32_t len = uint32_t(static_cast<const char *>(nul) - hash);

	char item[2 + 2 * MAX_DIGEST_SIZE + 1];
	uint32_t item_len = build_item(item, info, bytes);

	char *old = const_cast<char *>(find_item(hash, info));
	if (old == nullptr)
	{
		// append
		if (len + item_len + 1 > HASH_BUF_SIZE)
			return 0;
		std::memcpy(hash + len, item, item_len);
		hash[len + item_len] = 0;
		return 1;
	}

	// Replace the old item: its letter, colon, hex digits and closing "#" if there is
	// one. A full-length item is overwritten in place; a shorter or longer one moves the
	// rest of the text so that what follows it stays intact.
	uint32_t old_len = 2;
	while (hex_value(old[old_len]) >= 0)
		old_len++;
	if (old[old_len] == '#')
		old_len++;
	if (len - old_len + item_len + 1 > HASH_BUF_SIZE)
		return 0;
	uint32_t tail = len - uint32_t(old - hash) - old_len;
	std::memmove(old + item_len, old + old_len, tail + 1);
	std::memcpy(old, item, item_len);
	return 2;
}

int hash_put_printable(char *hash, uint32_t kind, const char *printable)
{
	const hash_kind_entry *info = kind_entry(kind);
	if (info == nullptr)
		return 0;

	uint8_t bytes[MAX_DIGEST_SIZE];
	for (uint32_t i = 0; i < info->size; i++)
	{
		int hi = hex_value(printable[2 * i]);
		if (hi < 0)
			return 2;
		int lo = hex_value(printable[2 * i + 1]);
		if (lo < 0)
			return 2;
		bytes[i] = uint8_t((hi << 4) | lo);
	}
	return hash_put_bytes(hash, kind, bytes);
}

void hash_format(const char *hash, uint32_t kinds, char *buffer)
{
	static const char *const upper_names[HASH_KIND_COUNT] = { "CRC", "SHA1", "MD5" };
	kinds = expand_kinds(kinds);

	char *out = buffer;
	*out = 0;
	for (int i = 0; i < HASH_KIND_COUNT; i++)
	{
		if (!(kinds & (1u << i)) || find_item(hash, &hash_kind_info[i]) == nullptr)
			continue;
		if (out != buffer)
			*out++ = ' ';
		for (const char *name = upper_names[i]; *name != 0; )
			*out++ = *name++;
		*out++ = '(';
		hash_get_printable(hash, 1u << i, out);
		out += hash_kind_info[i].size * 2;
		*out++ = ')';
		*out = 0;
	}
}

int hash_mismatch(const char *expected, const char *found)
{
	return hash_kinds_present(expected) != 0 && hash_compare(expected, found, 0) == 0;
}
