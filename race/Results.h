#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/Timers.h"
#include "online/RaceClient.h"

namespace eng {
class DisplayObject;
class Group;
class Image;
class Text;
}  // namespace eng

namespace race {

class RaceScene;

/// The race end's rules, named as the game names them.
namespace reward {
inline constexpr int kFinishCoins = 3;     ///< a time under the 60 s limit
inline constexpr int kBestCoins = 5;       ///< a new best time on the track
inline constexpr int kBeatCoins = 10;      ///< at most the opponent's time (a tie counts)
inline constexpr int kNitroAfterWins = 2;  ///< a free nitro once the win counter is above this
inline constexpr int kMaxNitro = 5;
inline constexpr int kPrizeAbove = 99;     ///< the Prize button from 100 coins on
inline constexpr int kLimitHundredths = 6000;
}  // namespace reward

/// Sound channels the race end and the pause use, fixed per use across the game.
namespace channel {
inline constexpr int kEngine = 1;
inline constexpr int kMusic = 2;
inline constexpr int kClick = 10;
inline constexpr int kSkidAndWhoosh = 14;
inline constexpr int kCoins = 15;
inline constexpr int kJetStart = 20;
}  // namespace channel

/// What decides the rewards of a race end.
struct RaceEnd {
    int raceHundredths = 0;
    std::optional<int> bestHundredths;      ///< "MyTime"; nothing when it cannot be read (no time set)
    std::optional<int> opponentHundredths;  ///< the opponent time read at build; nothing: no opponent time
    int winCounter = 0;
    int nitroHeld = 0;
    bool nitroMode = true;
};

/// What a race end pays: at most 18 coins and one nitro boost.
struct Rewards {
    bool finished = false;  ///< 3 coins: under the limit
    bool newBest = false;   ///< 5 coins, and the run is uploaded
    bool beaten = false;    ///< 10 coins, the win banner, the player's row on top
    bool nitro = false;     ///< one nitro boost; the win counter goes back to 0

    [[nodiscard]] int coins() const;
    bool operator==(const Rewards&) const = default;
};
[[nodiscard]] Rewards rewardsFor(const RaceEnd& end);

/// The results' second button, under Continue.
enum class SecondButton { Restart, Share, Prize };

/// Which second button shows. When the upload's answer came after the
/// animation had ended (`answerAfterAnimation`), Prize or Share whatever the
/// result; else a lost race offers Restart while the opponent is the one just
/// raced, and a won one Prize or Share.
[[nodiscard]] SecondButton secondButton(bool beaten, bool sameOpponent, int coins, bool answerAfterAnimation);

/// The player's row's time line: "TIME: 45:07 (NEW BEST)", "TIME: 47:10
/// (BEST: 45:07)", or "NO TIME SET\nOVER 60s" for a run at the limit that
/// is no new best. `bestText`: "MyTime" as stored.
[[nodiscard]] std::string playerTimeLine(int raceHundredths, bool newBest, std::string_view bestText);

/// A player name as a result row shows it: past 20 bytes, the first 20 (cut
/// back to a whole UTF-8 character) and "...".
[[nodiscard]] std::string rowName(std::string_view name);

/// The common way out of the race: removes the frame and collision
/// handlers, stores "FirstGame" false, "Nos" as the boosts left and
/// "FirstNos" false, saves, stops the physics world and switches to `scene`
/// with a crossfade.
void leaveRace(RaceScene& race, const char* scene);

/// Stores what every way out of the race stores (also before a failed
/// upload's network error).
void storeLeavingKeys(RaceScene& race);

/// The results of a race: the overlay built hidden with the scene, the
/// rewards with their banners, bursts and coin payments, the rows, the
/// upload of a new best with the handling of its answer, the buttons and
/// where they lead.
class Results {
public:
    /// Build step 9: the loading spinner, the result rows, the overlay items.
    explicit Results(RaceScene& scene);
    ~Results();
    Results(const Results&) = delete;
    Results& operator=(const Results&) = delete;

    /// Build step 11: the four buttons, out of sight.
    void buildButtons();
    /// Frame step 12, once, on the first frame after the finish.
    void begin();

    /// Sends the documents file `fileName` with the create request to the
    /// race server; the answer goes to `onAnswer`. False (logged, nothing
    /// sent) when the file cannot be read.
    bool uploadBinary(std::string_view fileName, online::AnswerHandler onAnswer);
    /// The network error path: handlers off, physics stopped, "neterror".
    void goNetError();

    /// Continue (and the back key while it shows).
    void pressContinue();
    [[nodiscard]] bool continueShown() const { return m_buttonsShown; }

    // What the results decided, for the tests and the bot.
    [[nodiscard]] const Rewards& rewards() const { return m_rewards; }
    [[nodiscard]] bool uploaded() const { return m_uploaded; }
    [[nodiscard]] bool animationDone() const { return m_animationDone; }
    /// The second button on screen; nothing before the buttons show.
    [[nodiscard]] std::optional<SecondButton> shownSecondButton() const { return m_second; }

private:
    struct Row {
        eng::Group* group = nullptr;
        eng::Image* car = nullptr;
        eng::Text* time = nullptr;
    };

    Row buildRow(bool player);
    void buildOverlay();
    void awardNitro();
    void burst(eng::DisplayObject& source, double growAtMs, double flyAtMs, double flyMs,
               std::function<void()> landed);
    void showPayment(int coins, int banner);
    void slideRows();
    void upload(const std::string& runText);
    void onUploadAnswer(bool failed, const std::string& answer);
    void failUpload();
    void uploadDone();
    void showButtons(bool answerAfterAnimation);
    void share();

    RaceScene& m_scene;
    online::RaceClient m_client;
    Rewards m_rewards;
    bool m_uploaded = false;
    bool m_animationDone = false;
    bool m_buttonsShown = false;
    std::optional<SecondButton> m_second;

    eng::Image* m_spinner1 = nullptr;
    eng::Image* m_spinner2 = nullptr;
    Row m_rows[2];
    std::array<eng::Image*, 2> m_stars{};
    eng::Image* m_winBanner = nullptr;
    eng::Image* m_loseBanner = nullptr;
    std::array<eng::Image*, 3> m_bonus{};
    std::array<eng::Image*, 10> m_puffs{};
    eng::Image* m_nitroAward = nullptr;
    eng::Image* m_continue = nullptr;
    eng::Image* m_restart = nullptr;
    eng::Image* m_share = nullptr;
    eng::Image* m_prize = nullptr;

    /// Cleared when the results go, so a late server answer finds nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace race
