// The tests' tone chip.
#include "testchip.h"

#include "kivo.h"
#include "restrack.h"

std::vector<testchip_record> testchip_records;

namespace {

const testchip_config default_config = { 0, 1, 0, 1, 0, false, false };

// The token is the record's number plus one, so that it is never null.
testchip_record &record_of(void *token)
{
	return testchip_records[reinterpret_cast<uintptr_t>(token) - 1];
}

void testchip_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	testchip_record &rec = record_of(param);
	const testchip_config *config = rec.config;

	rec.call_sizes.push_back(samples);
	if (config->inputs > 0)
		rec.input0.insert(rec.input0.end(), inputs[0], inputs[0] + samples);
	for (int output = 0; output < config->outputs; output++)
		for (int i = 0; i < samples; i++)
		{
			int32_t value = testchip_pattern(config, output, rec.produced + i);
			if (config->inputs > 0)
				value += inputs[0][i];
			outputs[output][i] = value;
		}
	rec.produced += samples;
}

void *testchip_start(int index, int clock, const void *config)
{
	const testchip_config *conf = (config != nullptr) ? static_cast<const testchip_config *>(config) : &default_config;
	if (conf->fail_start)
		return nullptr;

	testchip_records.push_back(testchip_record{});
	void *token = reinterpret_cast<void *>(uintptr_t(testchip_records.size()));
	testchip_record &rec = testchip_records.back();
	rec.index = index;
	rec.clock = clock;
	rec.config = conf;

	if (conf->register_early)
	{
		sndintrf_register_token(token);
		rec.early_lookup = sndti_token(TESTCHIP, index);
	}
	if (conf->outputs > 0)
	{
		int rate = (conf->sample_rate != 0) ? conf->sample_rate : current_machine->samplerate;
		rec.channel = stream_create(conf->inputs, conf->outputs, rate, token, testchip_update);
	}
	return token;
}

void testchip_stop(void *token)
{
	record_of(token).stops++;
}

void testchip_reset(void *token)
{
	record_of(token).resets++;
}

void testchip_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)state;
	record_of(token).last_set_info = info->i;
}

void common_info(uint32_t state, sound_info_value *info)
{
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(testchip_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(testchip_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(testchip_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(testchip_reset); break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Test"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "2.5"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = "tests/emu/sound/testchip"; break;
		default: break;
	}
}

void testchip_get_info(void *token, uint32_t state, sound_info_value *info)
{
	switch (state)
	{
		case SNDINFO_STR_NAME: info->s = "Test Tone"; break;
		// a question about a running chip can see its token
		case 0x8000: info->i = (token != nullptr) ? int64_t(record_of(token).produced) : -1; break;
		default: common_info(state, info); break;
	}
}

void testchip_alias_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_INT_ALIAS: info->i = TESTCHIP; break;
		case SNDINFO_STR_NAME: info->s = "Test Tone B"; break;
		default: common_info(state, info); break;
	}
}

} // namespace

void testchip_attach()
{
	testchip_records.clear();
	sndintrf_set_type_info(TESTCHIP, testchip_get_info);
	sndintrf_set_type_info(TESTCHIP_ALIAS, testchip_alias_get_info);
}

void testchip_detach()
{
	sndintrf_set_type_info(TESTCHIP, nullptr);
	sndintrf_set_type_info(TESTCHIP_ALIAS, nullptr);
}
