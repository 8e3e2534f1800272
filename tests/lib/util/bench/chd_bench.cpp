// Sequential reading of a 64 MiB zlib-compressed hard-disk image, against zcat
// decompressing the same data from a gzip file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "chd.h"
#include "harddisk.h"

namespace {

constexpr uint64_t IMAGE_BYTES = 64ull << 20;
constexpr uint32_t HUNK_BYTES = 4096;   // 8 sectors of 512 bytes

// Disk-like contents: runs of text, tables of small numbers, zero fill and noise.
void fill_hunk(std::vector<uint8_t> &hunk, uint32_t hunknum)
{
	uint32_t state = hunknum * 2654435761u + 1;
	for (uint32_t i = 0; i < HUNK_BYTES; i++)
	{
		state = state * 1103515245u + 12345u;
		switch ((i / 512 + hunknum) % 4)
		{
			case 0: hunk[i] = uint8_t("the quick brown fox jumps over the lazy dog "[(i + hunknum) % 44]); break;
			case 1: hunk[i] = uint8_t((i * 7 + hunknum) & 0x3f); break;
			case 2: hunk[i] = 0; break;
			default: hunk[i] = uint8_t(state >> 24); break;
		}
	}
}

struct bench_files
{
	std::string dir, chd, gz;

	bench_files()
	{
		char pattern[] = "/tmp/kivo-chdbench-XXXXXX";
		dir = mkdtemp(pattern);
		chd = dir + "/disk.chd";
		gz = dir + "/disk.gz";
		const std::string raw = dir + "/disk.raw";

		chd_create(chd.c_str(), IMAGE_BYTES, HUNK_BYTES, CHD_CODEC_ZLIB, nullptr);
		chd_file *file = nullptr;
		chd_open(chd.c_str(), CHD_OPEN_READWRITE, nullptr, &file);
		const char geometry[] = "CYLS:1024,HEADS:16,SECS:8,BPS:512";
		chd_set_metadata(file, HARD_DISK_METADATA_TAG, 0, geometry, sizeof(geometry));
		chd_compress_begin(file);
		FILE *out = fopen(raw.c_str(), "wb");
		std::vector<uint8_t> hunk(HUNK_BYTES);
		for (uint32_t i = 0; i < IMAGE_BYTES / HUNK_BYTES; i++)
		{
			fill_hunk(hunk, i);
			chd_compress_hunk(file, hunk.data(), nullptr);
			fwrite(hunk.data(), 1, HUNK_BYTES, out);
		}
		fclose(out);
		chd_compress_finish(file);
		chd_close(file);
		std::string cmd = "gzip -c '" + raw + "' > '" + gz + "'";
		if (system(cmd.c_str()) != 0)
			fprintf(stderr, "gzip failed\n");
		remove(raw.c_str());
	}

	~bench_files()
	{
		remove(chd.c_str());
		remove(gz.c_str());
		rmdir(dir.c_str());
	}
};

bench_files &files()
{
	static bench_files instance;
	return instance;
}

void BM_ChdSequentialHunks(benchmark::State &state)
{
	chd_file *chd = nullptr;
	if (chd_open(files().chd.c_str(), CHD_OPEN_READ, nullptr, &chd) != CHD_ERROR_NONE)
	{
		state.SkipWithError("cannot open the image");
		return;
	}
	std::vector<uint8_t> hunk(HUNK_BYTES);
	const uint32_t hunks = chd_get_header(chd)->totalhunks;
	for (auto _ : state)
		for (uint32_t i = 0; i < hunks; i++)
			if (chd_read_hunk(chd, i, hunk.data()) != CHD_ERROR_NONE)
				state.SkipWithError("read failed");
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(IMAGE_BYTES));
	chd_close(chd);
}

void BM_HardDiskSequentialSectors(benchmark::State &state)
{
	chd_file *chd = nullptr;
	chd_open(files().chd.c_str(), CHD_OPEN_READ, nullptr, &chd);
	hard_disk_file *disk = hard_disk_open(chd);
	if (disk == nullptr)
	{
		state.SkipWithError("cannot open the disk");
		chd_close(chd);
		return;
	}
	uint8_t sector[512];
	for (auto _ : state)
		for (uint32_t lba = 0; lba < IMAGE_BYTES / 512; lba++)
			if (!hard_disk_read(disk, lba, sector))
				state.SkipWithError("read failed");
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(IMAGE_BYTES));
	hard_disk_close(disk);
	chd_close(chd);
}

void BM_Zcat(benchmark::State &state)
{
	const std::string cmd = "zcat '" + files().gz + "' > /dev/null";
	for (auto _ : state)
		if (system(cmd.c_str()) != 0)
			state.SkipWithError("zcat failed");
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(IMAGE_BYTES));
}

BENCHMARK(BM_ChdSequentialHunks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HardDiskSequentialSectors)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Zcat)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
