/*
 * Holds the fixed table that ties each output file name to the function rendering it. The table
 * has static storage, so the returned span stays valid after the call; with an ordinary local
 * array it would dangle.
 */
#include "tools/soundgen/Catalogue.h"

#include "tools/soundgen/sounds/Sounds.h"

namespace soundgen {

std::span<const SoundEntry> catalogue() {
    static constexpr SoundEntry kEntries[] = {
        {"music.wav", musicLoop},
        {"cheer.mp3", cheer},
        {"enginemenu.mp3", menuEngine},
        {"coinwin.mp3", coinShower},
        {"rally.mp3", prizeJingle},
        {"engine.wav", engineLoop},
        {"skid.wav", skidLoop},
        {"jet.wav", jetLoop},
        {"jetstart.mp3", jetStart},
        {"scrape.mp3", scrapeLoop},
        {"crash.mp3", crash},
        {"drum.mp3", drumRoll},
        {"whoosh.mp3", whoosh},
        {"coins.wav", coinPickup},
        {"light1.mp3", lightReady},
        {"light2.mp3", lightGo},
        {"button.mp3", buttonClick},
        {"tick.mp3", spinnerTick},
    };
    return kEntries;
}

}  // namespace soundgen
