// Sound latches between CPUs.
#pragma once

void soundlatch_setup();
