// Stand-ins for the user-interface services the cheat engine calls (text drawing and
// timed pop-ups, menus) until the user interface lands; each goes with it.
#include "ui.h"

void ui_popup_timed(int seconds, const char *format, ...) { (void)seconds; (void)format; } // stand-in until the user interface lands
float ui_line_height() { return 0.04f; }                                                    // stand-in until the user interface lands: one twenty-fifth of the target
float ui_char_width(uint32_t ch) { (void)ch; return 0.02f; }                               // stand-in until the user interface lands
void ui_text_plain(const char *text, float x, float y) { (void)text; (void)x; (void)y; }   // stand-in until the user interface lands
int menu_draw(const menu_item *items, int count, int selected, const menu_extra *extra) { (void)items; (void)selected; (void)extra; return count; } // stand-in until the user interface lands
