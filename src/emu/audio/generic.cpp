// Sound latches. A write is carried out by a zero-delay timer: the writer's timeslice
// ends, the CPUs after it stop at the writer's time, and only then does the value
// change, so reads made before that time still see the old value.
#include "audio/generic.h"

#include "kivo.h"
#include "state.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/audio/generic";

constexpr int NUM_LATCHES = 4;

static uint16_t latched_value[NUM_LATCHES];
static uint8_t latch_read[NUM_LATCHES];
static uint16_t cleared_value;

void soundlatch_setup()
{
	for (int i = 0; i < NUM_LATCHES; i++)
	{
		latched_value[i] = 0;
		latch_read[i] = 0;
	}
	cleared_value = 0;

	state_save_register_item_array("globals", 0, latched_value);
	state_save_register_item_array("globals", 0, latch_read);
}

void latch_callback(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)ptr;
	int which = param & 0xff;
	uint16_t value = uint16_t((uint32_t(param) >> 8) & 0xffff);

	// a value nobody read yet is lost
	if (!latch_read[which] && latched_value[which] != value)
		logerror("Warning: sound latch %d written before being read. Previous: %02x, new: %02x\n", which, latched_value[which], value);

	latched_value[which] = value;
	latch_read[which] = 0;
}

static void latch_w(int which, uint16_t value)
{
	timer_set_oneshot(ATTOTIME_ZERO, nullptr, int32_t(value) << 8 | which, latch_callback, SOURCE_FILE, __LINE__, "latch_callback");
}

static uint16_t latch_r(int which)
{
	latch_read[which] = 1;
	return latched_value[which];
}

static void latch_clear(int which)
{
	latched_value[which] = cleared_value;
}

WRITE8_HANDLER(soundlatch_w) { (void)offset; latch_w(0, data); }
WRITE8_HANDLER(soundlatch2_w) { (void)offset; latch_w(1, data); }
WRITE8_HANDLER(soundlatch3_w) { (void)offset; latch_w(2, data); }
WRITE8_HANDLER(soundlatch4_w) { (void)offset; latch_w(3, data); }

WRITE16_HANDLER(soundlatch_word_w) { (void)offset; (void)mem_mask; latch_w(0, data); }
WRITE16_HANDLER(soundlatch2_word_w) { (void)offset; (void)mem_mask; latch_w(1, data); }
WRITE16_HANDLER(soundlatch3_word_w) { (void)offset; (void)mem_mask; latch_w(2, data); }
WRITE16_HANDLER(soundlatch4_word_w) { (void)offset; (void)mem_mask; latch_w(3, data); }

READ8_HANDLER(soundlatch_r) { (void)offset; return uint8_t(latch_r(0)); }
READ8_HANDLER(soundlatch2_r) { (void)offset; return uint8_t(latch_r(1)); }
READ8_HANDLER(soundlatch3_r) { (void)offset; return uint8_t(latch_r(2)); }
READ8_HANDLER(soundlatch4_r) { (void)offset; return uint8_t(latch_r(3)); }

READ16_HANDLER(soundlatch_word_r) { (void)offset; (void)mem_mask; return latch_r(0); }
READ16_HANDLER(soundlatch2_word_r) { (void)offset; (void)mem_mask; return latch_r(1); }
READ16_HANDLER(soundlatch3_word_r) { (void)offset; (void)mem_mask; return latch_r(2); }
READ16_HANDLER(soundlatch4_word_r) { (void)offset; (void)mem_mask; return latch_r(3); }

WRITE8_HANDLER(soundlatch_clear_w) { (void)offset; (void)data; latch_clear(0); }
WRITE8_HANDLER(soundlatch2_clear_w) { (void)offset; (void)data; latch_clear(1); }
WRITE8_HANDLER(soundlatch3_clear_w) { (void)offset; (void)data; latch_clear(2); }
WRITE8_HANDLER(soundlatch4_clear_w) { (void)offset; (void)data; latch_clear(3); }

void soundlatch_setclearedvalue(int value)
{
	if (machine_get_phase(current_machine) != MACHINE_PHASE_INIT)
		fatalerror("Fatal error: %s (%s:%d)", "Can only call soundlatch_setclearedvalue at init time!", SOURCE_FILE, __LINE__);
	cleared_value = uint16_t(value);
}
