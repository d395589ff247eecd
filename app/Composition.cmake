# skidlark_game: the composition (runtime, services, app state, every scene,
# start-up) and the commands; skidlark: the program.
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS
  "${CMAKE_CURRENT_SOURCE_DIR}/app/game/*.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/app/commands/*.cpp")
list(FILTER GAME_SOURCES EXCLUDE REGEX ".*/app/game/main\\.cpp$")
add_library(skidlark_game STATIC ${GAME_SOURCES})
skidlark_target(skidlark_game)
target_link_libraries(skidlark_game PUBLIC skidlark_app)
# Layers that have landed join the game; each one's scenes register themselves.
foreach(layer levels online race menus)
  if(TARGET skidlark_${layer})
    target_link_libraries(skidlark_game PUBLIC skidlark_${layer})
    string(TOUPPER "${layer}" LAYER)
    target_compile_definitions(skidlark_game PUBLIC SKIDLARK_HAVE_${LAYER}=1)
  endif()
endforeach()
target_compile_definitions(skidlark_game PRIVATE
  SKIDLARK_DEFAULT_ASSET_DIR="${SKIDLARK_ASSET_DIR}"
  SKIDLARK_DEFAULT_SERVER_URL="${SKIDLARK_SERVER_URL}")

add_executable(skidlark "${CMAKE_CURRENT_SOURCE_DIR}/app/game/main.cpp")
skidlark_target(skidlark)
target_link_libraries(skidlark PRIVATE skidlark_game)
