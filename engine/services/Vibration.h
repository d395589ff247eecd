#pragma once

#include <vector>

namespace eng {

/// The phone's vibration motor. DesktopVibration logs; ScriptedVibration in tests.
class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void vibrate(int durationMs) = 0;
};

/// Vibration on a desktop, which has no motor: the call is logged.
class DesktopVibration final : public Vibration {
public:
    void vibrate(int durationMs) override;
};

/// Vibration for tests: keeps the length of every call.
class ScriptedVibration final : public Vibration {
public:
    void vibrate(int durationMs) override { m_calls.push_back(durationMs); }
    [[nodiscard]] const std::vector<int>& calls() const { return m_calls; }

private:
    std::vector<int> m_calls;
};

}  // namespace eng
