// Hash strings: the CRC-32, SHA-1 and MD5 digests of a file, tagged by kind, plus
// the no-good-dump and bad-dump flags, as in "$BD$c:79e94cd2#s:f44c...b819#".
#pragma once

#include <cstdint>

// Size of every hash string buffer, NUL included.
constexpr uint32_t HASH_BUF_SIZE = 256;

// Digest kinds, as bits of a kind set; a set of 0 means all kinds.
constexpr uint32_t HASH_KIND_CRC = 1;
constexpr uint32_t HASH_KIND_SHA1 = 2;
constexpr uint32_t HASH_KIND_MD5 = 4;

// Flags, by index.
constexpr int HASH_FLAG_NO_DUMP = 0;   // "$ND$"
constexpr int HASH_FLAG_BAD_DUMP = 1;  // "$BD$"

void hash_clear(char *hash);
void hash_copy(char *dst, const char *src);
int hash_is_valid(const char *hash);
int hash_has_flag(const char *hash, int flag);
const char *hash_kind_name(uint32_t kind);
int hash_find_digest(const char *hash, uint32_t kind);
uint32_t hash_kinds_present(const char *hash);

// Fills dst (HASH_BUF_SIZE bytes) with the digests of the data for the kinds in the set.
// Not reentrant: the digest contexts are shared.
void hash_compute(char *dst, const void *data, uint32_t length, uint32_t kinds);

// 0 different or nothing compared, 1 equal, 2 equal on the kinds both hold but one
// holds kinds the other lacks.
int hash_compare(const char *hash1, const char *hash2, uint32_t kinds);
// 1 when the expected hash records a digest that the found one does not match; a hash
// that records no digest has nothing to compare and never mismatches.
int hash_mismatch(const char *expected, const char *found);

// 0 absent, 1 extracted, 2 malformed (zeros returned); with a null buffer, the size the
// buffer needs (printable: hex digits plus NUL; bytes: the digest size).
int hash_get_printable(const char *hash, uint32_t kind, char *buffer);
int hash_get_bytes(const char *hash, uint32_t kind, uint8_t *bytes);

// 2 replaced, 1 appended; 0 with the text unchanged when the result would not fit in
// HASH_BUF_SIZE bytes. hash_put_printable gives 2 with the text unchanged when the
// digest text is not hexadecimal.
int hash_put_bytes(char *hash, uint32_t kind, const uint8_t *bytes);
int hash_put_printable(char *hash, uint32_t kind, const char *printable);

// Display form, such as "CRC(9e3b62ce) SHA1(81ae...)"; at most 98 characters plus NUL.
void hash_format(const char *hash, uint32_t kinds, char *buffer);
