#pragma once

#include <vector>

#include "tools/soundgen/dsp/Buffer.h"

namespace soundgen {

// Pitched voices of the music and the jingles. Each renders one note from its
// onset, release included; `gate` is how long the note is held, in seconds,
// and `velocity` 0..1 scales it.

/// The melody: a pulse-width-modulated square over a detuned saw, with
/// delayed vibrato and a filter that opens at the onset.
[[nodiscard]] Samples lead(double hz, double gate, float velocity);

/// Plucky saw bass with a sine under it for weight and a snappy filter.
[[nodiscard]] Samples bass(double hz, double gate, float velocity);

/// A short offbeat chord stab of detuned saws.
[[nodiscard]] Samples stab(const std::vector<double>& hz, double gate, float velocity);

/// A soft sustained chord with slow attack and a gently moving filter.
[[nodiscard]] Samples pad(const std::vector<double>& hz, double gate, float velocity);

/// A quick bright pluck for arpeggios.
[[nodiscard]] Samples pluck(double hz, float velocity);

/// A brassy fanfare voice: the filter swells open just after the onset.
[[nodiscard]] Samples brass(double hz, double gate, float velocity);

/// A struck metal tone (inharmonic partials): coins, sparkles, chimes.
/// `ring` is the decay time of the fundamental in seconds.
[[nodiscard]] Samples bell(double hz, double ring, float velocity);

}  // namespace soundgen
