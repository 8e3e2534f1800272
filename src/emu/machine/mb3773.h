// MB3773 power-supply watchdog: resets the machine unless its clock input falls at
// least every 5 seconds.
#pragma once

void mb3773_init();
void mb3773_set_ck(int state);
