#include "levels/detail/EmbeddedData.h"

namespace levels::detail {

// Generated at build time from levels/world*/*.json (EmbedData.cmake); the
// list ends with an entry whose path is null.
extern const EmbeddedFile kEmbeddedFiles[];

std::optional<std::string_view> embeddedFile(std::string_view path)
{
    for (const EmbeddedFile* file = kEmbeddedFiles; file->path != nullptr; ++file) {
        if (path == file->path) {
            return std::string_view(file->text, file->size);
        }
    }
    return std::nullopt;
}

}  // namespace levels::detail
