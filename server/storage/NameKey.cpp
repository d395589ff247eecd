/*
 * Both functions hand straight over to the shared name rule in `names`.
 */
#include "server/storage/NameKey.h"

#include "names/PlayerName.h"

namespace server {

bool nameKeysReady() { return names::ready(); }

std::string nameKey(std::string_view name) { return names::key(name); }

}  // namespace server
