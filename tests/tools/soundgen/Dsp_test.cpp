/*
 * Measures the filter's gain with sine waves and checks that effects on a loop carry over its
 * seam. The filter test compares output power with input power after the filter has settled. The
 * loop test holds processLooped against a reverb that hears the same loop three times in a row,
 * then checks mixWrapped on a ring small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/tools/soundgen/AudioChecks.h"
#include "tools/soundgen/dsp/Buffer.h"
#include "tools/soundgen/dsp/Filter.h"
#include "tools/soundgen/dsp/Noise.h"
#include "tools/soundgen/dsp/Reverb.h"

namespace {

using soundgen::Samples;
using soundgen::Svf;

enum class Output { Low, Band, High };

/// Steady-state gain in dB of a filter output for a sine at `hz`.
double gainDb(Output output, double cutoff, double q, double hz) {
    Svf filter(cutoff, q);
    double in = 0.0, out = 0.0;
    for (int i = 0; i < 44100; ++i) {
        const auto x = static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / soundgen::kSampleRate));
        const Svf::Out y = filter.process(x);
        const float v = output == Output::Low ? y.low : output == Output::Band ? y.band : y.high;
        if (i >= 22050) {  // settled
            in += static_cast<double>(x) * x;
            out += static_cast<double>(v) * v;
        }
    }
    // This is a ratio of powers, hence 10 and not 20 in front of the logarithm. Half the power
    // gives about -3 dB, the value expected at the cutoff for q 0.7071.
    return 10.0 * std::log10(out / in);
}

TEST(Svf, ResponseAtPassStopAndCutoff) {
    // The cutoff is 1000 Hz throughout. A second-order slope loses about 40 dB over a factor of
    // ten in frequency, hence the limit of -38. The band output with q 5, one octave down, is
    // expected near 1 / sqrt(1 + 25 x 1.5 x 1.5) = 0.13, or -17.6 dB.
    const struct {
        Output output;
        double q, hz, lowDb, highDb;
    } cases[] = {
        {Output::Low, 0.7071, 100.0, -0.3, 0.3},   {Output::Low, 0.7071, 1000.0, -3.5, -2.5},
        {Output::Low, 0.7071, 10000.0, -60.0, -38.0}, {Output::High, 0.7071, 10000.0, -0.3, 0.3},
        {Output::High, 0.7071, 1000.0, -3.5, -2.5},   {Output::High, 0.7071, 100.0, -60.0, -38.0},
        {Output::Band, 5.0, 1000.0, -0.3, 0.3},       {Output::Band, 5.0, 500.0, -24.0, -12.0},
        {Output::Band, 0.7071, 1000.0, -0.3, 0.3},
    };
    for (const auto& c : cases) {
        const double db = gainDb(c.output, 1000.0, c.q, c.hz);
        EXPECT_GE(db, c.lowDb) << static_cast<int>(c.output) << " at " << c.hz;
        EXPECT_LE(db, c.highDb) << static_cast<int>(c.output) << " at " << c.hz;
    }
}

TEST(Loops, LoopedEffectMatchesEndlessPlayAndWrapsAcrossTheSeam) {
    // A burst near the end of a loop: its reverb tail must continue at the
    // start, exactly as when the loop plays round and round. (The loop is
    // longer than the tail, as every loop of the game is.)
    Samples dry(100000, 0.0f);
    soundgen::Random random(5);
    for (std::size_t i = 98000; i < 99000; ++i) {
        dry[i] = random.white();
    }
    soundgen::Reverb looped(0.5, 0.5);
    const Samples out = soundgen::processLooped(dry, looped);

    // A second reverb is needed because the first still holds the state of the run above.
    soundgen::Reverb endless(0.5, 0.5);
    Samples third;
    // The early passes let the tail build up across the seam; only the third is kept, as the
    // steady state of endless play.
    for (int pass = 0; pass < 3; ++pass) {
        for (float x : dry) {
            const float y = endless.process(x);
            if (pass == 2) {
                third.push_back(y);
            }
        }
    }
    ASSERT_EQ(out.size(), third.size());
    double worst = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        worst = std::max(worst, static_cast<double>(std::fabs(out[i] - third[i])));
    }
    EXPECT_LT(worst, 1e-3);
    // The dry signal is silent here, so any sound in the first 1000 samples must be the tail of
    // the burst at the end.
    EXPECT_GT(soundgen::testing::rmsOf(out, 0, 1000), 1e-3) << "the tail did not wrap to the start";
    EXPECT_LT(soundgen::testing::seamStepRatio(out), 5.0);

    Samples ring(10, 0.0f);
    // Position 18 on a ring of 10 is index 8. With gain 2 the samples land as 2 at index 8, 4 at
    // index 9 and, past the end, 6 at index 0.
    soundgen::mixWrapped(ring, Samples{1.0f, 2.0f, 3.0f}, 18, 2.0f);
    EXPECT_EQ(ring, (Samples{6.0f, 0, 0, 0, 0, 0, 0, 0, 2.0f, 4.0f}));
}

}  // namespace
