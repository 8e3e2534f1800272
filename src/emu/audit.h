// ROM and sample auditing: whether the user's files of a game set are present and right,
// and the front-end commands that report it.
#pragma once

#include <cstdint>

#include "hash.h"

struct options;
struct game_driver;
struct rom_entry;
struct fileio_file;
struct chd_file;

// Kinds of audited file.
enum
{
	AUDIT_KIND_ROM = 0,
	AUDIT_KIND_DISK = 1,
	AUDIT_KIND_SAMPLE = 2
};

// Status of one file.
enum
{
	AUDIT_OK = 0,
	AUDIT_WRONG = 1,
	AUDIT_MISSING = 2,
	AUDIT_FAILED = 3
};

// Details of the status; the summary prints a line for each but the first.
enum
{
	AUDIT_SUBSTATUS_GOOD = 0,
	AUDIT_SUBSTATUS_FOUND_NEEDS_REDUMP = 1,
	AUDIT_SUBSTATUS_FOUND_NODUMP = 2,
	AUDIT_SUBSTATUS_FOUND_BAD_CHECKSUM = 3,
	AUDIT_SUBSTATUS_FOUND_WRONG_LENGTH = 4,
	AUDIT_SUBSTATUS_NOT_FOUND = 5,
	AUDIT_SUBSTATUS_NOT_FOUND_NODUMP = 6,
	AUDIT_SUBSTATUS_NOT_FOUND_OPTIONAL = 7,
	AUDIT_SUBSTATUS_NOT_FOUND_PARENT = 8,
	AUDIT_SUBSTATUS_NOT_FOUND_BIOS = 9,
	AUDIT_SUBSTATUS_ERROR = 100
};

// Rating of a whole set.
enum
{
	AUDIT_SET_CORRECT = 0,
	AUDIT_SET_BEST_AVAILABLE = 1,
	AUDIT_SET_INCORRECT = 2,
	AUDIT_SET_NOT_FOUND = 3
};

struct audit_record
{
	uint8_t type;                  // AUDIT_KIND_
	uint8_t status;                // AUDIT_OK ...
	uint8_t substatus;             // AUDIT_SUBSTATUS_
	const char *name;
	uint32_t explength;            // ROM files: the sum of the entry's chunk lengths
	uint32_t length;               // ROM files found: the file size
	const char *exphash;           // none for samples
	char hash[HASH_BUF_SIZE];      // the digests of the file found
};

// Audits the ROM files and disk images of a game; the records are allocated with
// checked_malloc and freed by the caller. 0 with *audit null when the set counts as absent.
int audit_images(options *opts, const game_driver *gamedrv, uint32_t validation, audit_record **audit);
// Audits the sample files of a game; 0 (the array untouched) when it uses none.
int audit_samples(options *opts, const game_driver *gamedrv, audit_record **audit);
// Rates the set, printing the problems with print_info when output is set.
int audit_summary(const game_driver *gamedrv, int count, const audit_record *records, int output);
// 1 when a parent further up has an entry with an equal hash, stored in *parent.
int audit_find_in_parents(const game_driver *gamedrv, const rom_entry *romentry, const game_driver **parent);

// Front-end commands that audit the sets matching the pattern, and "romident", which
// identifies files against the known ROMs; each returns the process exit code.
int cli_info_verifyroms(options *opts, const char *gamename);
int cli_info_verifysamples(options *opts, const char *gamename);
int cli_info_romident(options *opts, const char *gamename);

