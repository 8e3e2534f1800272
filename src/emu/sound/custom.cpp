// Custom sound chip: forwards the chip's life cycle to the driver's callbacks.
#include "custom.h"

#include "restrack.h"

static const char SOURCE_FILE[] = "src/emu/sound/custom";

struct custom_state
{
	const custom_sound_callbacks *config;
	void *token;
};

static void *custom_start(int index, int clock, const void *config)
{
	(void)index;
	custom_state *state = static_cast<custom_state *>(restrack_malloc(sizeof(custom_state), SOURCE_FILE, __LINE__));
	state->config = static_cast<const custom_sound_callbacks *>(config);
	state->token = nullptr;
	if (state->config != nullptr && state->config->start != nullptr)
	{
		state->token = state->config->start(clock, state->config);
		if (state->token == nullptr)
			return nullptr;
	}
	return state;
}

static void custom_stop(void *token)
{
	custom_state *state = static_cast<custom_state *>(token);
	if (state->config != nullptr && state->config->stop != nullptr)
		state->config->stop(state->token);
}

static void custom_reset(void *token)
{
	custom_state *state = static_cast<custom_state *>(token);
	if (state->config != nullptr && state->config->reset != nullptr)
		state->config->reset(state->token);
}

void *custom_get_token(int index)
{
	return static_cast<custom_state *>(sndti_token(SOUND_CUSTOM, index))->token;
}

static void custom_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void custom_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(custom_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(custom_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(custom_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(custom_reset); break;
		case SNDINFO_STR_NAME:          info->s = "Custom"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "None"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_CUSTOM, custom_get_info);
