// Validity checks of the game-driver data.
#pragma once

struct game_driver;

// Checks one driver, or every driver when given none; 0 passed, 1 failed.
int validity_checks(const game_driver *driver);
