/*
 * Turns embedded text into JSON and picks typed values out of it. The keyed readers go through
 * member(), which folds "not an object" and "no such key" into a null pointer, and then test the
 * type before converting, because the library's get would throw on a mismatch.
 */
#include "levels/detail/JsonRead.h"

#include "levels/detail/EmbeddedData.h"

namespace levels::detail {

std::optional<nlohmann::json> parseEmbedded(std::string_view path)
{
    const std::optional<std::string_view> text = embeddedFile(path);
    if (!text) {
        return std::nullopt;
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested next.
    nlohmann::json parsed = nlohmann::json::parse(text->begin(), text->end(), nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

namespace {

// The pointer leads into the given object and is valid only while that object lives unchanged.
const nlohmann::json* member(const nlohmann::json& object, const char* key)
{
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::optional<int> readInt(const nlohmann::json& object, const char* key)
{
    const nlohmann::json* value = member(object, key);
    // A number written as 3.0 is parsed as floating point and is refused here.
    if (value == nullptr || !value->is_number_integer()) {
        return std::nullopt;
    }
    return value->get<int>();
}

std::optional<double> readNumber(const nlohmann::json& object, const char* key)
{
    const nlohmann::json* value = member(object, key);
    // Integers pass as well, so 3 is read as 3.0.
    if (value == nullptr || !value->is_number()) {
        return std::nullopt;
    }
    return value->get<double>();
}

std::optional<std::vector<int>> readIntList(const nlohmann::json& object, const char* key)
{
    const nlohmann::json* value = member(object, key);
    if (value == nullptr || !value->is_array()) {
        return std::nullopt;
    }
    std::vector<int> list;
    list.reserve(value->size());
    for (const nlohmann::json& item : *value) {
        if (!item.is_number_integer()) {
            // One bad item refuses the whole list; skipping it would shift the later items to
            // wrong indices. An empty array is fine and gives an empty list.
            return std::nullopt;
        }
        list.push_back(item.get<int>());
    }
    return list;
}

std::optional<std::vector<double>> readNumberList(const nlohmann::json& value)
{
    if (!value.is_array()) {
        return std::nullopt;
    }
    std::vector<double> list;
    list.reserve(value.size());
    for (const nlohmann::json& item : value) {
        if (!item.is_number()) {
            return std::nullopt;
        }
        list.push_back(item.get<double>());
    }
    return list;
}

std::optional<std::vector<double>> readNumberList(const nlohmann::json& object, const char* key)
{
    const nlohmann::json* value = member(object, key);
    return value == nullptr ? std::nullopt : readNumberList(*value);
}

}  // namespace levels::detail
