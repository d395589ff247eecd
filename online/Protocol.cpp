/*
 * Turns protocol values into the text the race server reads, and reads whole numbers back from
 * text. scriptName asks isPoolScript whether the game mode goes in front; the other functions work
 * alone, and nothing here keeps state between calls.
 */
#include "online/Protocol.h"

#include <algorithm>
#include <charconv>

#include "names/PlayerName.h"

namespace online {

bool isPoolScript(Script script) {
    switch (script) {
        case Script::Download:
        case Script::Download2:
        case Script::GetRaces2:
        case Script::Create:
            return true;
        default:
            return false;
    }
}

std::string scriptName(Script script, std::string_view gameMode) {
    std::string_view base;
    switch (script) {
        case Script::InsertUser: base = "insertuser.php"; break;
        case Script::Download: base = "download.php"; break;
        case Script::Download2: base = "download2.php"; break;
        case Script::GetRaces2: base = "getraces2.php"; break;
        case Script::GetWins: base = "getwins.php"; break;
        case Script::GetPos: base = "getpos.php"; break;
        case Script::Create: base = "create.php"; break;
        case Script::UpdateCar: base = "updatecar.php"; break;
        case Script::UpdateUserName: base = "updateusername.php"; break;
    }
    std::string name;
    // With mode "x", Download becomes "xdownload.php" while GetWins stays "getwins.php".
    if (isPoolScript(script)) {
        name = gameMode;
    }
    name += base;
    return name;
}

std::string cleanName(std::string_view name) { return names::clean(name); }

std::string timeText(int seconds, int hundredths) {
    // Clamping holds both parts to two digits, so each '0' + n below is a real digit: 75 s and 120
    // hundredths give "60.99".
    seconds = std::clamp(seconds, 0, 60);
    hundredths = std::clamp(hundredths, 0, 99);
    std::string text(5, '0');
    text[0] = static_cast<char>('0' + seconds / 10);
    text[1] = static_cast<char>('0' + seconds % 10);
    text[2] = '.';
    text[3] = static_cast<char>('0' + hundredths / 10);
    text[4] = static_cast<char>('0' + hundredths % 10);
    return text;
}

bool readWholeNumber(std::string_view text, long long& out) {
    // from_chars would accept a leading minus, so "-5" is turned away here; empty comes first
    // because front() needs a character.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return false;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops before its end, and a number too big for long long reports an error; either way
    // out keeps its old value.
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace online
