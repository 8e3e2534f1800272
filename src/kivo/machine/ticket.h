// Ticket (or prize) dispenser of redemption games: while the motor is held on, the
// sensor bit toggles at a fixed period and every dispensing phase counts a ticket and
// lights lamp 2. Two dispensers.
#pragma once

#include "memory.h"

void ticket_dispenser_init(int motordelay, int motoractivehigh, int statusactivehigh);
READ8_HANDLER(ticket_dispenser_r);
READ8_HANDLER(ticket_dispenser_0_r);
READ8_HANDLER(ticket_dispenser_1_r);
WRITE8_HANDLER(ticket_dispenser_w);
WRITE8_HANDLER(ticket_dispenser_0_w);
WRITE8_HANDLER(ticket_dispenser_1_w);
