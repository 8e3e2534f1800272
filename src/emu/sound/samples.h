// Sample player sound type: its configuration record.
#pragma once

// Configuration of the sample player; samplenames is a null-terminated list of sample
// file names, the first of which may be "*" and the name of a shared sample set.
struct samples_config
{
	int channels;
	const char *const *samplenames;
};
