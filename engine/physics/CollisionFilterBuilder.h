#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/CollisionFilter.h"

namespace eng {

/// Builds collision filters from names: names registered in order get the
/// category bits 1, 2, 4, ... (at most 16 names); declaring that two names
/// collide puts each one's category in the other's mask. A registered name
/// collides with nothing until a pair names it.
class CollisionFilterBuilder {
public:
    /// Registers a name. Fails (logged, nothing changed) for an empty or
    /// already registered name, or when all 16 categories are taken.
    bool addName(std::string_view name);

    /// Makes two registered names collide with each other; a name may be
    /// paired with itself. Fails (logged) when either name is unknown.
    bool collide(std::string_view a, std::string_view b);

    /// The filter {category, mask, group 0} of a registered name.
    [[nodiscard]] std::optional<CollisionFilter> filter(std::string_view name) const;

private:
    struct Entry {
        std::string name;
        CollisionFilter filter;
    };
    [[nodiscard]] Entry* find(std::string_view name);
    [[nodiscard]] const Entry* find(std::string_view name) const;

    std::vector<Entry> m_entries;
};

}  // namespace eng
