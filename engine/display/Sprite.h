#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/ImageSheet.h"

namespace eng {

/// A named run of sheet frames played at a fixed pace.
struct SpriteSequence {
    std::string name;
    int start = 1;               ///< first frame (1-based) when `frames` is empty
    int count = 1;               ///< number of frames from `start`
    std::vector<int> frames;     ///< explicit frame list (overrides start/count)
    double timeMs = 1000;        ///< duration of one pass over the frames
    int loopCount = 0;           ///< 0: loop forever; n: play n passes, then stop on the last frame
};

/// An animated object showing frames of an image sheet. Frames advance with
/// the runtime's frame clock, so headless runs animate deterministically.
class Sprite : public DisplayObject {
public:
    Sprite(ImageSheet sheet, std::vector<SpriteSequence> sequences = {});

    /// Selects a sequence by name and rewinds it (paused until play()).
    void setSequence(const std::string& name);
    void play();
    void pause();
    /// Shows frame n of the current sequence (1-based) and pauses there.
    void setFrame(int n);

    /// Frame of the current sequence now showing (1-based).
    [[nodiscard]] int frame() const;
    /// Sheet frame number now showing.
    [[nodiscard]] int sheetFrame() const;
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] const std::string& sequence() const { return current().name; }
    [[nodiscard]] int numFrames() const;

    Color tint{1, 1, 1, 1};
    float brightness = 0;

    [[nodiscard]] std::string imagePath() const override { return m_sheet.path(); }
    void draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const override;

private:
    [[nodiscard]] const SpriteSequence& current() const;
    [[nodiscard]] int frameAt(double nowMs) const;
    void resize();

    ImageSheet m_sheet;
    std::vector<SpriteSequence> m_sequences;
    std::size_t m_current = 0;
    bool m_playing = false;
    double m_playStartMs = 0;
    int m_pausedFrame = 1;  ///< frame index shown while paused
};

}  // namespace eng
