// NMK 16-bit board video: a scrolling 16x16 background (8x8 on Bombjack Twin), Strahl's
// foreground, Bio-ship's ROM-defined background bitmap, an 8x8 text layer and up to 256
// sprites drawn in four priority passes from a twice-buffered sprite list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawgfx.h"
#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

// Tile and scroll memory; the address maps fill the pointers and sizes (bytes).
extern uint16_t *nmk_bgvideoram;
extern size_t nmk_bgvideoram_size;
extern uint16_t *nmk_fgvideoram;
extern size_t nmk_fgvideoram_size;
extern uint16_t *nmk_txvideoram;
extern size_t nmk_txvideoram_size;
extern uint16_t *nmk_scrollram;
extern size_t nmk_scrollram_size;
// Set by the init of the boards whose sprites are enabled by any non-zero word 0.
extern int nmk_sprite_any_enable;

// The 8x8 and 16x16 tile layouts every NMK16 decode table uses.
extern const gfx_layout nmk_charlayout;
extern const gfx_layout nmk_tilelayout;

uint32_t nmk_bg_scan(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);
uint32_t tdragon2_bg_scan(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);

void nmk16_video_start(running_machine *machine);
void strahl_video_start(running_machine *machine);
void bioship_video_start(running_machine *machine);
void gunnail_video_start(running_machine *machine);
void macross2_video_start(running_machine *machine);
void tdragon2_video_start(running_machine *machine);
void bjtwin_video_start(running_machine *machine);
void nmk16_video_eof(running_machine *machine);

uint32_t nmk16_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t strahl_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t bioship_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t gunnail_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t bjtwin_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t tdragon_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t hachamf_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t manybloc_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t tharrier_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

READ16_HANDLER(nmk_bgvideoram_r);
WRITE16_HANDLER(nmk_bgvideoram_w);
READ16_HANDLER(nmk_fgvideoram_r);
WRITE16_HANDLER(nmk_fgvideoram_w);
READ16_HANDLER(nmk_txvideoram_r);
WRITE16_HANDLER(nmk_txvideoram_w);

WRITE16_HANDLER(nmk_scroll_w);
WRITE16_HANDLER(nmk_scroll_2_w);
WRITE16_HANDLER(bioshipbg_scroll_w);
WRITE16_HANDLER(nmk_scroll_3_w);
WRITE16_HANDLER(manybloc_scroll_w);
WRITE16_HANDLER(vandyke_scroll_w);
WRITE16_HANDLER(mustang_scroll_w);
WRITE16_HANDLER(gunnail_scrollx_w);
WRITE16_HANDLER(gunnail_scrolly_w);
WRITE16_HANDLER(bioship_scroll_w);
WRITE16_HANDLER(bioship_bank_w);
WRITE16_HANDLER(nmk_tilebank_w);
WRITE16_HANDLER(nmk_flipscreen_w);

// Task Force Harrier: the background X scroll its shared-RAM handler latches.
void tharrier_set_bg_scrollx(uint16_t data, uint16_t mem_mask);
