// JEDEC fuse maps: text and binary forms.
#include "jedparse.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint8_t STX = 0x02;
constexpr uint8_t ETX = 0x03;

bool is_space(uint8_t c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }
bool is_upper_hex(uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
int hex_value(uint8_t c) { return (c <= '9') ? c - '0' : c - 'A' + 10; }

// Reads a decimal number from cur (skipping white space first) up to end; the value
// saturates above the largest fuse count so that no number can wrap around.
uint32_t read_decimal(const uint8_t *&cur, const uint8_t *end)
{
	while (cur < end && is_space(*cur))
		cur++;
	uint32_t value = 0;
	while (cur < end && *cur >= '0' && *cur <= '9')
	{
		if (value <= JED_MAX_FUSES * 10)
			value = value * 10 + uint32_t(*cur - '0');
		cur++;
	}
	return value;
}

uint16_t fuse_checksum(const jedec_fuse_map *jed)
{
	uint16_t sum = 0;
	uint32_t fullbytes = jed->numfuses / 8;
	for (uint32_t byte = 0; byte < fullbytes; byte++)
		sum += jed->fusemap[byte];
	if (jed->numfuses % 8 != 0)
		sum += jed->fusemap[fullbytes] & ((1u << (jed->numfuses % 8)) - 1);
	return sum;
}

// Appends pieces to the caller's buffer when they fit whole, counting every byte and
// keeping the transmission checksum of all of them.
struct text_writer
{
	uint8_t *dest;
	size_t capacity;
	size_t length;
	uint16_t xmitsum;

	void put(const char *text, size_t count)
	{
		if (length + count <= capacity)
			memcpy(dest + length, text, count);
		for (size_t i = 0; i < count; i++)
			xmitsum += uint8_t(text[i]) & 0x7f;
		length += count;
	}
	void put(const char *text) { put(text, strlen(text)); }
};

} // namespace

int jedec_read_text(const void *data, size_t length, jedec_fuse_map *result)
{
	const uint8_t *cursrc = static_cast<const uint8_t *>(data);
	const uint8_t *srcend = cursrc + length;

	memset(result, 0, sizeof(*result));

	// the transmission runs from STX to ETX
	while (cursrc < srcend && *cursrc != STX)
		cursrc++;
	if (cursrc >= srcend)
		return JEDERR_INVALID_DATA;

	uint16_t checksum = 0;
	const uint8_t *scan = cursrc;
	while (scan < srcend && *scan != ETX)
		checksum += *scan++ & 0x7f;
	if (scan >= srcend)
		return JEDERR_INVALID_DATA;
	const uint8_t *etx = scan;

	// the transmission checksum after ETX; "0000" means none
	if (srcend - etx > 4 && is_upper_hex(etx[1]) && is_upper_hex(etx[2]) && is_upper_hex(etx[3]) && is_upper_hex(etx[4]))
	{
		uint16_t expected = uint16_t((hex_value(etx[1]) << 12) | (hex_value(etx[2]) << 8) | (hex_value(etx[3]) << 4) | hex_value(etx[4]));
		if (expected != 0 && expected != uint16_t(checksum + ETX))
			return JEDERR_BAD_XMIT_SUM;
	}

	// the file's free-text header runs to the first '*'
	cursrc++;
	while (cursrc < etx && *cursrc != '*')
		cursrc++;
	if (cursrc >= etx)
		return JEDERR_INVALID_DATA;
	cursrc++;

	uint32_t declared = 0;
	uint32_t highest = 0;
	bool have_fusesum = false;
	uint16_t fusesum = 0;
	while (true)
	{
		while (cursrc < etx && is_space(*cursrc))
			cursrc++;
		if (cursrc >= etx)
			break;

		const uint8_t *field_end = static_cast<const uint8_t *>(memchr(cursrc, '*', size_t(etx - cursrc)));
		if (field_end == nullptr)
			return JEDERR_INVALID_DATA;

		if (*cursrc == 'Q' && cursrc + 1 < field_end && cursrc[1] == 'F')
		{
			const uint8_t *cur = cursrc + 2;
			declared = read_decimal(cur, field_end);
		}
		else if (*cursrc == 'F')
			memset(result->fusemap, (cursrc + 1 < field_end && cursrc[1] == '0') ? 0x00 : 0xff, sizeof(result->fusemap));
		else if (*cursrc == 'L')
		{
			const uint8_t *cur = cursrc + 1;
			uint32_t fusenum = read_decimal(cur, field_end);
			for (; cur < field_end; cur++)
				if (*cur == '0' || *cur == '1')
				{
					// a fuse past the map is malformed data, never written
					if (fusenum >= JED_MAX_FUSES)
						return JEDERR_INVALID_DATA;
					if (*cur == '1')
						result->fusemap[fusenum / 8] |= uint8_t(1 << (fusenum % 8));
					else
						result->fusemap[fusenum / 8] &= uint8_t(~(1 << (fusenum % 8)));
					fusenum++;
					if (fusenum > highest)
						highest = fusenum;
				}
		}
		else if (*cursrc == 'C')
		{
			const uint8_t *cur = cursrc + 1;
			if (field_end - cur >= 4 && is_upper_hex(cur[0]) && is_upper_hex(cur[1]) && is_upper_hex(cur[2]) && is_upper_hex(cur[3]))
			{
				fusesum = 0;
				for (; cur < field_end && is_upper_hex(*cur); cur++)
					fusesum = uint16_t((fusesum << 4) | hex_value(*cur));
				have_fusesum = true;
			}
		}
		cursrc = field_end + 1;
	}

	result->numfuses = (declared != 0) ? declared : highest;
	if (result->numfuses > JED_MAX_FUSES)
		return JEDERR_INVALID_DATA;

	// bits beyond the last fuse are 0
	uint32_t numfuses = result->numfuses;
	if (numfuses % 8 != 0)
		result->fusemap[numfuses / 8] &= uint8_t((1u << (numfuses % 8)) - 1);
	uint32_t firstclear = (numfuses + 7) / 8;
	memset(result->fusemap + firstclear, 0, sizeof(result->fusemap) - firstclear);

	if (have_fusesum && fusesum != 0 && fusesum != fuse_checksum(result))
		return JEDERR_BAD_FUSE_SUM;
	return JEDERR_NONE;
}

size_t jedec_write_text(const jedec_fuse_map *jed, void *data, size_t length)
{
	text_writer out = { static_cast<uint8_t *>(data), length, 0, 0 };
	char line[64];
	uint32_t numfuses = (jed->numfuses <= JED_MAX_FUSES) ? jed->numfuses : JED_MAX_FUSES;

	out.put("\x02" "JEDEC file written by kivo*\n");
	snprintf(line, sizeof(line), "QF%u*\n", numfuses);
	out.put(line);

	// the default state is the one most full bytes hold
	int ones = 0, zeros = 0;
	for (uint32_t byte = 0; byte < numfuses / 8; byte++)
	{
		if (jed->fusemap[byte] == 0xff)
			ones++;
		else if (jed->fusemap[byte] == 0x00)
			zeros++;
	}
	int defstate = (ones > zeros) ? 1 : 0;
	uint8_t defbyte = defstate ? 0xff : 0x00;
	snprintf(line, sizeof(line), "F%d*\n", defstate);
	out.put(line);

	for (uint32_t group = 0; group < numfuses; group += 32)
	{
		const uint8_t *bytes = &jed->fusemap[group / 8];
		if (bytes[0] == defbyte && bytes[1] == defbyte && bytes[2] == defbyte && bytes[3] == defbyte)
			continue;
		char *cur = line + snprintf(line, sizeof(line), "L%05u ", group);
		for (uint32_t fuse = group; fuse < group + 32 && fuse < numfuses; fuse++)
			*cur++ = ((jed->fusemap[fuse / 8] >> (fuse % 8)) & 1) ? '1' : '0';
		*cur++ = '*';
		*cur++ = '\n';
		out.put(line, size_t(cur - line));
	}

	snprintf(line, sizeof(line), "C%04X*\n", fuse_checksum(jed));
	out.put(line);

	out.put("\x03", 1);
	snprintf(line, sizeof(line), "%04X", uint16_t(out.xmitsum));
	out.put(line);
	return out.length;
}

int jedec_read_binary(const void *data, size_t length, jedec_fuse_map *result)
{
	const uint8_t *src = static_cast<const uint8_t *>(data);
	if (length < 4)
		return JEDERR_INVALID_DATA;
	uint32_t numfuses = (uint32_t(src[0]) << 24) | (uint32_t(src[1]) << 16) | (uint32_t(src[2]) << 8) | src[3];
	if (numfuses == 0 || numfuses > JED_MAX_FUSES)
		return JEDERR_INVALID_DATA;
	uint32_t bytes = (numfuses + 7) / 8;
	if (length - 4 < bytes)
		return JEDERR_INVALID_DATA;

	memset(result, 0, sizeof(*result));
	result->numfuses = numfuses;
	memcpy(result->fusemap, src + 4, bytes);
	if (numfuses % 8 != 0)
		result->fusemap[numfuses / 8] &= uint8_t((1u << (numfuses % 8)) - 1);
	return JEDERR_NONE;
}

size_t jedec_write_binary(const jedec_fuse_map *jed, void *data, size_t length)
{
	uint32_t numfuses = (jed->numfuses <= JED_MAX_FUSES) ? jed->numfuses : JED_MAX_FUSES;
	size_t total = (numfuses + 7) / 8 + 4;
	if (data != nullptr && length >= total)
	{
		uint8_t *dest = static_cast<uint8_t *>(data);
		dest[0] = uint8_t(numfuses >> 24);
		dest[1] = uint8_t(numfuses >> 16);
		dest[2] = uint8_t(numfuses >> 8);
		dest[3] = uint8_t(numfuses);
		memcpy(dest + 4, jed->fusemap, total - 4);
	}
	return total;
}
