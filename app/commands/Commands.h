#pragma once

namespace app {

/// `skidlark [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--server URL] [--seed N]`
int runGameCommand(int argc, char** argv);
/// `skidlark record --data-dir DIR`: the player record as one JSON object.
int runRecordCommand(int argc, char** argv);
/// `skidlark levels --json`: every track's level data as JSON.
int runLevelsCommand(int argc, char** argv);
/// `skidlark race ...`: one race driven headless by the bot.
int runRaceSubcommand(int argc, char** argv);

}  // namespace app
