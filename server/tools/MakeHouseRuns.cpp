// skidlark-house-runs OUT_DIR: writes one house run file per board, made
// from each track's checkpoint line, into OUT_DIR (server/seed in the tree).

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "levels/TrackData.h"
#include "server/HouseRuns.h"
#include "server/houserun/HouseRunMaker.h"
#include "server/protocol/RunCheck.h"
#include "server/protocol/Wire.h"

// Makes one run per track, checks it and writes it for both pools. Returns 2 for a wrong argument
// count, and 1 when a track has no data, a run fails its check or the count of files is not 2 * 5
// * 9 = 90. Files written before a failure stay.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skidlark-house-runs OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    std::filesystem::create_directories(out);
    int written = 0;
    for (int world = 1; world <= server::kWorlds; ++world) {
        for (int track = 1; track <= server::kTracks; ++track) {
            const auto data = levels::loadTrackData(world, track);
            if (!data) {
                std::fprintf(stderr, "no level data for world %d track %d\n", world, track);
                return 1;
            }
            // Slot 1 and the start line as the race scene places them.
            server::TrackLine line;
            // With the car at (100, 200), a CarR of 90 gives the start (100, 170) and the line
            // (150, 200); any other value gives (70, 200) and (100, 150).
            const bool right = data->CarR == 90;
            line.startX = right ? data->CarX : data->CarX - 30;
            line.startY = right ? data->CarY - 30 : data->CarY;
            line.lineX = right ? data->CarX + 50 : data->CarX;
            line.lineY = right ? data->CarY : data->CarY - 50;
            line.pointX.assign(data->PointX.begin(), data->PointX.end());
            line.pointY.assign(data->PointY.begin(), data->PointY.end());
            const auto run = server::makeHouseRun(line);
            // An empty reason means that the run passed. Checking before the pool loop keeps a
            // refused run out of both pools' files.
            if (const auto why = server::checkRun(run.text, run.hundredths, false); !why.empty()) {
                std::fprintf(stderr, "world %d track %d: %s\n", world, track, why.c_str());
                return 1;
            }
            for (int pool = 0; pool < server::kPools; ++pool) {
                // Binary mode keeps the newline after the time as one byte on every platform.
                std::ofstream file(out / server::houseRunFileName({pool, world, track}, 1), std::ios::binary);
                file << server::timeText(run.hundredths) << '\n' << run.text;
                written += file.good() ? 1 : 0;
            }
            std::printf("world %d track %d: %s\n", world, track, server::timeText(run.hundredths).c_str());
        }
    }
    std::printf("%d files in %s\n", written, out.c_str());
    return written == server::kPools * server::kWorlds * server::kTracks ? 0 : 1;
}
