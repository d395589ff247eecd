#pragma once

namespace eng {

/// A handle to a sound loaded by Audio::loadSound or Audio::loadStream,
/// valid for the life of that Audio. A default handle, or one whose file was
/// missing or undecodable, is silent: playing it plays nothing.
class Sound {
public:
    Sound() = default;

    [[nodiscard]] bool isSilent() const { return m_id == 0; }
    [[nodiscard]] bool operator==(const Sound&) const = default;

private:
    friend class Audio;
    explicit Sound(int id) : m_id(id) {}

    int m_id = 0;  ///< 1-based index into the loading Audio's sounds
};

}  // namespace eng
