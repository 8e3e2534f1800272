// YM3812, YM3526 and Y8950 sound interfaces: the OPL engine with its stream, two host
// timers, the Y8950's ports and ADPCM memory, and the address-map handlers.
#include "3812intf.h"

#include <cstring>

#include "fmopl.h"
#include "kivo.h"
#include "restrack.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/3812intf";

struct opl_sound_info
{
	stream *str;
	timer *timers[2];
	opl_chip *chip;
	const void *config;
	int index;
};

namespace {

const ym3526_config default_ym3526_config = { nullptr };
const y8950_config default_y8950_config = { nullptr, 0, nullptr, nullptr, nullptr, nullptr };

struct opl_variant
{
	int type;
	int chip_type;
	const char *name;
	const char *timer_names[2];
};

const opl_variant variants[3] =
{
	{ SOUND_YM3812, OPL_TYPE_YM3812, "YM3812", { "timer_callback_3812_0", "timer_callback_3812_1" } },
	{ SOUND_YM3526, OPL_TYPE_YM3526, "YM3526", { "timer_callback_3526_0", "timer_callback_3526_1" } },
	{ SOUND_Y8950, OPL_TYPE_Y8950, "Y8950", { "timer_callback_8950_0", "timer_callback_8950_1" } },
};

void (*irq_callback_of(const opl_sound_info *info, int chip_type))(int)
{
	if (chip_type & OPL_TYPE_ADPCM)
		return static_cast<const y8950_config *>(info->config)->irq_callback;
	return static_cast<const ym3526_config *>(info->config)->irq_callback;
}

void irq_handler(void *param, int irq)
{
	opl_sound_info *info = static_cast<opl_sound_info *>(param);
	void (*cb)(int) = irq_callback_of(info, info->chip->chip_type);
	if (cb != nullptr)
		cb(irq ? 1 : 0);
}

void timer_handler(void *param, int c, attotime period)
{
	opl_host_timer(static_cast<opl_sound_info *>(param)->timers[c & 1], period);
}

void timer_callback_0(running_machine *, void *param, int32_t)
{
	opl_timer_over(static_cast<opl_sound_info *>(param)->chip, 0);
}

void timer_callback_1(running_machine *, void *param, int32_t)
{
	opl_timer_over(static_cast<opl_sound_info *>(param)->chip, 1);
}

void update_request(void *param, int)
{
	stream_update(static_cast<opl_sound_info *>(param)->str);
}

void stream_update_cb(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	opl_update(static_cast<opl_sound_info *>(param)->chip, outputs[0], samples);
}

const y8950_config *y8950_cfg(void *param)
{
	return static_cast<const y8950_config *>(static_cast<opl_sound_info *>(param)->config);
}

uint8_t port_read(void *param)
{
	const y8950_config *cfg = y8950_cfg(param);
	return cfg->io_in ? cfg->io_in(offs_t(static_cast<opl_sound_info *>(param)->index)) : 0;
}

void port_write(void *param, uint8_t data)
{
	const y8950_config *cfg = y8950_cfg(param);
	if (cfg->io_out)
		cfg->io_out(offs_t(static_cast<opl_sound_info *>(param)->index), data);
}

uint8_t keyboard_read(void *param)
{
	const y8950_config *cfg = y8950_cfg(param);
	return cfg->kbd_in ? cfg->kbd_in(offs_t(static_cast<opl_sound_info *>(param)->index)) : 0;
}

void keyboard_write(void *param, uint8_t data)
{
	const y8950_config *cfg = y8950_cfg(param);
	if (cfg->kbd_out)
		cfg->kbd_out(offs_t(static_cast<opl_sound_info *>(param)->index), data);
}

void *opl_start(const opl_variant &v, int index, int clock, const void *config)
{
	opl_sound_info *info = static_cast<opl_sound_info *>(restrack_malloc(sizeof(opl_sound_info), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	bool adpcm = v.chip_type & OPL_TYPE_ADPCM;
	info->config = config ? config : adpcm ? static_cast<const void *>(&default_y8950_config) : &default_ym3526_config;
	info->index = index;
	int rate = clock / 72;

	info->chip = opl_create(v.chip_type, clock, rate);
	if (info->chip == nullptr)
		return nullptr;
	opl_save_state(info->chip, v.name, index);
	opl_reset(info->chip);
	if (adpcm)
	{
		int region = static_cast<const y8950_config *>(info->config)->adpcm_region;
		opl_set_deltat_memory(info->chip, memory_region_base(region), memory_region_length(region));
	}
	info->str = stream_create(0, 1, rate, info, stream_update_cb);
	if (adpcm)
	{
		opl_set_port_handlers(info->chip, port_write, port_read, info);
		opl_set_keyboard_handlers(info->chip, keyboard_write, keyboard_read, info);
	}
	opl_set_timer_handler(info->chip, timer_handler, info);
	opl_set_irq_handler(info->chip, irq_handler, info);
	opl_set_update_handler(info->chip, update_request, info);
	info->timers[0] = timer_alloc(timer_callback_0, info, SOURCE_FILE, __LINE__, v.timer_names[0]);
	info->timers[1] = timer_alloc(timer_callback_1, info, SOURCE_FILE, __LINE__, v.timer_names[1]);
	return info;
}

void *ym3812_start(int index, int clock, const void *config) { return opl_start(variants[0], index, clock, config); }
void *ym3526_start(int index, int clock, const void *config) { return opl_start(variants[1], index, clock, config); }
void *y8950_start(int index, int clock, const void *config) { return opl_start(variants[2], index, clock, config); }

void opl_stop(void *token)
{
	opl_sound_info *info = static_cast<opl_sound_info *>(token);
	opl_destroy(info->chip);
	info->chip = nullptr;
}

void opl_reset_token(void *token)
{
	opl_reset(static_cast<opl_sound_info *>(token)->chip);
}

void opl_set_info(void *, uint32_t, sound_info_value *) {}

void opl_get_info(const opl_variant &v, genf *start, uint32_t state, sound_info_value *info)
{
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(opl_set_info); break;
		case SNDINFO_PTR_START:         info->f = start; break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(opl_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(opl_reset_token); break;
		case SNDINFO_STR_NAME:          info->s = v.name; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Yamaha FM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

inline opl_chip *chip_n(int type, int n)
{
	return static_cast<opl_sound_info *>(sndti_token(type, n))->chip;
}

} // namespace

opl_chip *opl_chip_of(void *token)
{
	return static_cast<opl_sound_info *>(token)->chip;
}

void ym3812_get_info(void *, uint32_t state, sound_info_value *info)
{
	opl_get_info(variants[0], reinterpret_cast<genf *>(ym3812_start), state, info);
}

void ym3526_get_info(void *, uint32_t state, sound_info_value *info)
{
	opl_get_info(variants[1], reinterpret_cast<genf *>(ym3526_start), state, info);
}

void y8950_get_info(void *, uint32_t state, sound_info_value *info)
{
	opl_get_info(variants[2], reinterpret_cast<genf *>(y8950_start), state, info);
}

// The YM3812 and YM3526 read bits 1 and 2 high; the Y8950 returns the engine's byte.
#define OPL_HANDLERS(T, TYPE, OR, n) \
	WRITE8_HANDLER(T##_control_port_##n##_w) { (void)offset; opl_write(chip_n(TYPE, n), 0, data); } \
	WRITE8_HANDLER(T##_write_port_##n##_w) { (void)offset; opl_write(chip_n(TYPE, n), 1, data); } \
	READ8_HANDLER(T##_status_port_##n##_r) { (void)offset; return uint8_t(opl_read(chip_n(TYPE, n), 0) | (OR)); } \
	READ8_HANDLER(T##_read_port_##n##_r) { (void)offset; return uint8_t(opl_read(chip_n(TYPE, n), 1) | (OR)); }
OPL_HANDLERS(YM3812, SOUND_YM3812, 0x06, 0) OPL_HANDLERS(YM3812, SOUND_YM3812, 0x06, 1)
OPL_HANDLERS(YM3526, SOUND_YM3526, 0x06, 0) OPL_HANDLERS(YM3526, SOUND_YM3526, 0x06, 1)
OPL_HANDLERS(Y8950, SOUND_Y8950, 0x00, 0) OPL_HANDLERS(Y8950, SOUND_Y8950, 0x00, 1)

SOUND_TYPE_REGISTRATION(SOUND_YM3812, ym3812_get_info);
SOUND_TYPE_REGISTRATION(SOUND_YM3526, ym3526_get_info);
SOUND_TYPE_REGISTRATION(SOUND_Y8950, y8950_get_info);
