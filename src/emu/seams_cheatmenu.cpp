// Stand-ins for the cheat menus (and search sub-views) that the cheat main menu opens but that are not built
// yet. Each leaves at once (returns 0) and goes when its menu lands.
#include "cheat.h"

int search_results_menu(int selection, int first_open) { (void)selection; (void)first_open; return 0; }
int search_menu_advanced(int selection) { (void)selection; return 0; }
