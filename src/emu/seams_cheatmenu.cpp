// Stand-ins for the cheat menus that the cheat main menu opens but that are not built
// yet. Each leaves at once (returns 0) and goes when its menu lands.
#include "cheat.h"

int search_menu_minimum(int selection) { (void)selection; return 0; }
int search_menu_classic(int selection) { (void)selection; return 0; }
int search_menu_advanced(int selection) { (void)selection; return 0; }
int cheat_edit_menu(cheat_record *entry, int32_t index, int selection) { (void)entry; (void)index; (void)selection; return 0; }
