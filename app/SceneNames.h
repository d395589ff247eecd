/*
 * Supplies the text names that scenes are switched by, so that start-up and the race command pass
 * a compiler-checked constant to gotoScene where a mistyped literal would only show up at run
 * time.
 */
#pragma once

namespace app::scene {

inline constexpr const char* loader = "loader";
inline constexpr const char* gamemode = "gamemode";
inline constexpr const char* menu = "menu";
inline constexpr const char* game = "game";
inline constexpr const char* selecttrack = "selecttrack";
inline constexpr const char* selectcar = "selectcar";
inline constexpr const char* leader = "leader";
inline constexpr const char* leader2 = "leader2";
inline constexpr const char* prize = "prize";
inline constexpr const char* updatename = "updatename";
inline constexpr const char* more = "more";
inline constexpr const char* neterror = "neterror";
inline constexpr const char* resetimg = "resetimg";
inline constexpr const char* restart = "restart";

}  // namespace app::scene
