/*
 * Turns track, outline, road and sea data into JSON text with a fixed layout, and puts such text
 * on disk. The builders only return strings; writeTextFile alone touches the file system. List
 * entries go through numberText, so equal data gives equal text and a regenerated file differs
 * only where its data did.
 */
#include "tools/levelgen/DataWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>

namespace levelgen {

std::string numberText(double value)
{
    if (value == 0.0) {
        return "0";  // never "-0"
    }
    std::array<char, 32> buffer{};
    // With no format given, to_chars picks the shorter of fixed and scientific notation, so 100000
    // becomes 1e+05, still a valid JSON number. The longest double needs 24 characters, so the
    // buffer always suffices and the error code needs no check.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

namespace {

template <class T>
std::string listText(const std::vector<T>& values)
{
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += ",";
        }
        out += numberText(static_cast<double>(values[i]));
    }
    return out + "]";
}

std::string pointsText(const std::vector<Vec2>& points)
{
    std::vector<double> flat;
    for (const Vec2 p : points) {
        // Rounds to hundredths and stores the points flat as x, y, x, y: (12.3456, -0.001) gives
        // 12.35 and 0, as numberText drops the sign of a negative zero.
        flat.push_back(std::round(p.x * 100.0) / 100.0);
        flat.push_back(std::round(p.y * 100.0) / 100.0);
    }
    return listText(flat);
}

}  // namespace

std::string trackDataFile(const levels::TrackData& d)
{
    std::string out = "{\n";
    out += "  \"Outlines\": " + std::to_string(d.Outlines) + ",\n";
    out += "  \"CarX\": " + std::to_string(d.CarX) + ",\n";
    out += "  \"CarY\": " + std::to_string(d.CarY) + ",\n";
    out += "  \"CarR\": " + std::to_string(d.CarR) + ",\n";
    out += "  \"NoPoint\": " + std::to_string(d.NoPoint) + ",\n";
    out += "  \"PointX\": " + listText(d.PointX) + ",\n";
    out += "  \"PointY\": " + listText(d.PointY) + ",\n";
    out += "  \"NoObject\": " + std::to_string(d.NoObject) + ",\n";
    out += "  \"Object\": " + listText(d.Object) + ",\n";
    out += "  \"ObjectX\": " + listText(d.ObjectX) + ",\n";
    out += "  \"ObjectY\": " + listText(d.ObjectY) + "\n";
    return out + "}\n";
}

std::string outlineFile(const StoredOutlines& outlines)
{
    std::string out = "{\n";
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        out += "\"outline" + std::to_string(i + 1) + "\": [\n";
        for (std::size_t f = 0; f < outlines[i].size(); ++f) {
            // JSON allows no trailing comma, so the last fixture goes without one.
            out += listText(outlines[i][f]) + (f + 1 < outlines[i].size() ? ",\n" : "\n");
        }
        out += i + 1 < outlines.size() ? "],\n" : "]\n";
    }
    return out + "}\n";
}

std::string roadFile(const GeneratedTrack& track)
{
    std::vector<Vec2> centre;
    for (const CentrePoint& p : sampleCentre(track.layout, 10.0)) {
        centre.push_back(p.p);
    }
    std::string out = "{\n";
    out += "  \"width\": " + numberText(track.layout.width) + ",\n";
    out += "  \"lap\": " + numberText(std::round(track.layout.lapLength() * 100.0) / 100.0) + ",\n";
    out += std::string("  \"clockwise\": ") + (track.layout.turnDirection() > 0 ? "true" : "false") + ",\n";
    out += "  \"centre\": " + pointsText(centre) + ",\n";
    out += "  \"inner\": " + pointsText(track.inner) + ",\n";
    out += "  \"outer\": " + pointsText(track.outer) + "\n";
    return out + "}\n";
}

std::string seaFile(const std::vector<GeneratedTrack>& worldTracks)
{
    std::string out = "[\n";
    for (std::size_t i = 0; i < worldTracks.size(); ++i) {
        const GeneratedTrack& t = worldTracks[i];
        // A track without a sea still gets a row, filled from a default SeaPlacement, so the rows
        // match worldTracks one to one.
        const levels::SeaPlacement sea = t.sea.value_or(levels::SeaPlacement{});
        out += "  {\"track\": " + std::to_string(t.track) + ", \"x\": " + std::to_string(sea.x) +
               ", \"y\": " + std::to_string(sea.y) + ", \"rotation\": " + std::to_string(sea.rotation) + "}";
        out += i + 1 < worldTracks.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

bool writeTextFile(const std::filesystem::path& path, const std::string& text)
{
    std::error_code error;
    // A folder error is not tested here: the open below then fails, and the check after close
    // reports it.
    std::filesystem::create_directories(path.parent_path(), error);
    // Binary mode keeps the line ends as "\n" on every platform.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffered text first, so a full disk shows in the state tested next.
    file.close();
    if (!file) {
        std::cerr << "levelgen: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace levelgen
