// The skidlark program: the game in a window or headless, and its tools.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/commands/Commands.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string_view sub = argv[1];
        if (sub == "record") {
            return app::runRecordCommand(argc - 1, argv + 1);
        }
        if (sub == "levels") {
            return app::runLevelsCommand(argc - 1, argv + 1);
        }
        if (sub == "race") {
            return app::runRaceSubcommand(argc - 1, argv + 1);
        }
    }
    return app::runGameCommand(argc, argv);
}
