/*
 * Hands out one category bit per registered name and widens masks pair by pair. Names come first,
 * then pairs, then filter(), which returns a copy: pairs declared afterwards don't reach it.
 */
#include "engine/physics/CollisionFilterBuilder.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr std::size_t kMaxCategories = 16;  // the category field is 16 bits wide
}

bool CollisionFilterBuilder::addName(std::string_view name) {
    if (name.empty() || find(name) != nullptr) {
        log("physics: collision name '" + std::string(name) + "' is empty or registered twice");
        return false;
    }
    if (m_entries.size() == kMaxCategories) {
        log("physics: no collision category left for '" + std::string(name) + "'");
        return false;
    }
    CollisionFilter filter;
    // The entry count picks the bit, so the third name gets 1 << 2 = 4. Entries are not removed,
    // which keeps the bits unique.
    filter.categoryBits = static_cast<std::uint16_t>(1u << m_entries.size());
    filter.maskBits = 0;
    m_entries.push_back({std::string(name), filter});
    return true;
}

bool CollisionFilterBuilder::collide(std::string_view a, std::string_view b) {
    Entry* ea = find(a);
    Entry* eb = find(b);
    if (ea == nullptr || eb == nullptr) {
        log("physics: collision pair '" + std::string(a) + "', '" + std::string(b) + "' names an unknown name");
        return false;
    }
    // Both masks must change, because a contact needs each side to accept the other. For a name
    // paired with itself, both lines set the same bit.
    ea->filter.maskBits = static_cast<std::uint16_t>(ea->filter.maskBits | eb->filter.categoryBits);
    eb->filter.maskBits = static_cast<std::uint16_t>(eb->filter.maskBits | ea->filter.categoryBits);
    return true;
}

std::optional<CollisionFilter> CollisionFilterBuilder::filter(std::string_view name) const {
    const Entry* e = find(name);
    return e ? std::optional(e->filter) : std::nullopt;
}

CollisionFilterBuilder::Entry* CollisionFilterBuilder::find(std::string_view name) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
    return it == m_entries.end() ? nullptr : &*it;
}

const CollisionFilterBuilder::Entry* CollisionFilterBuilder::find(std::string_view name) const {
    // The shared lookup modifies nothing, so dropping const here changes no entry.
    return const_cast<CollisionFilterBuilder*>(this)->find(name);
}

}  // namespace eng
