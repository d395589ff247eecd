#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

/// Handlers called in the order they were added, by id. A handler may add or
/// remove handlers (itself included) while the list is being called: those
/// added then wait for the next call, those removed are skipped and dropped
/// once the call is over.
template <typename... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    void add(int id, Handler fn) { m_entries.emplace_back(id, std::make_shared<Handler>(std::move(fn))); }

    void remove(int id) {
        for (auto& entry : m_entries) {
            if (entry.first == id) {
                entry.first = 0;  // dropped once no call walks the list
            }
        }
        if (m_depth == 0) {
            compact();
        }
    }

    /// Calls every handler present when the call began; `after` runs after each.
    template <typename After>
    void callEach(After&& after, Args... args) {
        ++m_depth;
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_entries[i].first != 0) {
                const auto fn = m_entries[i].second;  // kept alive while it runs; no allocation
                (*fn)(args...);
                after();
            }
        }
        if (--m_depth == 0) {
            compact();
        }
    }

    [[nodiscard]] std::size_t size() const { return m_entries.size(); }

private:
    void compact() {
        std::erase_if(m_entries, [](const auto& entry) { return entry.first == 0; });
    }

    std::vector<std::pair<int, std::shared_ptr<Handler>>> m_entries;
    int m_depth = 0;
};

}  // namespace eng
