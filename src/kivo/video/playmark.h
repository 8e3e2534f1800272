// Playmark 68000 board video: text, foreground and background tilemaps, the Big Twin
// bitmap layer, one sprite list with per-sprite priority, and the scroll registers of
// the four layouts (Big Twin, Excelsior, World Beach Volley, Hard Times / Hot Mind).
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawgfx.h"
#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

extern uint16_t *playmark_txvideoram;
extern size_t playmark_txvideoram_size;
extern uint16_t *playmark_fgvideoram;
extern size_t playmark_fgvideoram_size;
extern uint16_t *playmark_bgvideoram;
extern size_t playmark_bgvideoram_size;
extern uint16_t *bigtwin_bgvideoram;
extern size_t bigtwin_bgvideoram_size;
extern uint16_t *wbeachvl_rowscroll;
extern size_t wbeachvl_rowscroll_size;

extern const gfx_decode_entry bigtwin_gfxdecodeinfo[];
extern const gfx_decode_entry wbeachvl_gfxdecodeinfo[];
extern const gfx_decode_entry excelsr_gfxdecodeinfo[];
extern const gfx_decode_entry hrdtimes_gfxdecodeinfo[];

WRITE16_HANDLER(wbeachvl_txvideoram_w);
WRITE16_HANDLER(wbeachvl_fgvideoram_w);
WRITE16_HANDLER(wbeachvl_bgvideoram_w);
WRITE16_HANDLER(hrdtimes_txvideoram_w);
WRITE16_HANDLER(hrdtimes_fgvideoram_w);
WRITE16_HANDLER(hrdtimes_bgvideoram_w);
WRITE16_HANDLER(bigtwin_scroll_w);
WRITE16_HANDLER(excelsr_scroll_w);
WRITE16_HANDLER(wbeachvl_scroll_w);
WRITE16_HANDLER(hrdtimes_scroll_w);
WRITE16_HANDLER(bigtwin_paletteram_w);

void video_start_bigtwin(running_machine *machine);
void video_start_excelsr(running_machine *machine);
void video_start_wbeachvl(running_machine *machine);
void video_start_hotmind(running_machine *machine);
void video_start_hrdtimes(running_machine *machine);
uint32_t video_update_bigtwin(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t video_update_excelsr(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t video_update_wbeachvl(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t video_update_hrdtimes(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
