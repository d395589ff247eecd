#pragma once

#include "tools/soundgen/dsp/Buffer.h"

namespace soundgen {

// Every sound of the game. Loops (engine, skid, scrape, jet, music) join
// end to start without a click; the rest are one-shots that end in silence.

// The race car.
[[nodiscard]] Samples engineLoop();  ///< played at pitch 1..2.4 with speed
[[nodiscard]] Samples menuEngine();  ///< revs and pulls away as the race loads
[[nodiscard]] Samples skidLoop();
[[nodiscard]] Samples scrapeLoop();
[[nodiscard]] Samples crash();
[[nodiscard]] Samples jetStart();
[[nodiscard]] Samples jetLoop();

// Screens and the start.
[[nodiscard]] Samples buttonClick();
[[nodiscard]] Samples whoosh();
[[nodiscard]] Samples spinnerTick();
[[nodiscard]] Samples lightReady();  ///< each of the first three start lights
[[nodiscard]] Samples lightGo();     ///< the fourth light: go

// Rewards.
[[nodiscard]] Samples coinPickup();
[[nodiscard]] Samples coinShower();
[[nodiscard]] Samples drumRoll();
[[nodiscard]] Samples prizeJingle();
[[nodiscard]] Samples cheer();

[[nodiscard]] Samples musicLoop();

}  // namespace soundgen
