#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eng::detail {

/// Callbacks held until the owner's poll(), so they run on the frame loop and
/// never inside the call that caused them. One posted while running waits for
/// the next run.
class CallbackQueue {
public:
    void post(std::function<void()> callback) { m_waiting.push_back(std::move(callback)); }

    void run() {
        std::vector<std::function<void()>> now;
        std::swap(now, m_waiting);
        for (auto& callback : now) {
            callback();
        }
    }

    [[nodiscard]] std::size_t size() const { return m_waiting.size(); }

private:
    std::vector<std::function<void()>> m_waiting;
};

}  // namespace eng::detail
