/*
 * Drives the prize spinner scene through taps and frame steps, with a scripted server in place of
 * the real one. Tests fill the player record, enter the scene, spin, and then compare what is on
 * screen with what the record holds. The two differ for a while: the price leaves the shown coins
 * at the press, while the record changes later. Without a favourite car the award waits for the
 * server's answer to the car update, so each such test must answer or fail that request.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "CollectionFixture.h"
#include "engine/display/Image.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kUpdateCar = "http://race.test/updatecar.php";

class Prize : public testing_support::CollectionFixture {
protected:
    /// Opens the spinner with every car owned but `locked`.
    void open(const std::vector<int>& locked, int coins, int car = 1, int favourite = 0) {
        // All 102 cars are marked owned before the locked ones are cleared, so a second call in
        // the same test leaves no lock from the first.
        for (int c = 1; c <= 102; ++c) {
            record().set("Car" + std::to_string(c), true);
        }
        for (int c : locked) {
            record().set("Car" + std::to_string(c), false);
        }
        record().set("Coins", coins);
        record().set("Car", car);
        record().set("FavCar", favourite);
        go("prize");
    }
    /// The car picture shown now, and how many are shown.
    std::pair<std::string, int> shownCar() {
        // With no car shown this gives an empty path and 0. With several shown, the path is the
        // last one's and the count tells them apart from a single picture.
        std::string path;
        int shown = 0;
        for (eng::DisplayObject* c : driver().findByName("prizeCar")) {
            if (c->isShown()) {
                path = c->imagePath();
                ++shown;
            }
        }
        return {path, shown};
    }
    void press() {
        eng::DisplayObject* button = driver().image("images/butprize.png");
        // A fatal assertion leaves just this function, so the calling test goes on after a missing
        // button.
        ASSERT_NE(button, nullptr);
        driver().tap(*button);
    }
    /// Presses and runs to the stop; gives the won car's number.
    int spin() {
        press();
        // 24 steps of 6 to 29 frames after the press, and no more.
        driver().step(6 + 7 + 8 + 9 + 10 + 11 + 12 + 13 + 14 + 15 + 16 + 17 + 18 + 19 + 20 + 21 + 22 + 23 + 24 + 25 +
                      26 + 27 + 28 + 29 + 2);
        EXPECT_TRUE(driver().image("images/butback.png") == nullptr) << "the back button hides at the stop";
        const std::string path = shownCar().first;
        // The number follows the 10 characters of "images/car", and stoi stops at the dot:
        // "images/car30.png" gives "30.png", then 30. An empty path would make substr throw.
        return std::stoi(path.substr(std::string("images/car").size()));
    }
};

TEST_F(Prize, WithoutAFavouriteTheWonCarIsOwnedAndDrivenOnceTheServerHasIt) {
    const std::vector<int> locked{10, 20, 30, 40};
    open(locked, 300);
    // Before the press a new car shows every 5 frames, one at a time.
    const auto first = shownCar();
    driver().step(5);
    EXPECT_EQ(shownCar().second, 1);
    EXPECT_NE(shownCar().first, first.first);

    const int won = spin();
    EXPECT_THAT(locked, ::testing::Contains(won));
    EXPECT_NE(driver().text("200"), nullptr);  // shown from the press on
    EXPECT_EQ(record().getNumber("Coins"), 300.0);
    EXPECT_THAT(bodiesSentTo(kUpdateCar), ElementsAre("carid=" + std::to_string(won) + "&userid=42&key=k42"));

    // The answer alone does not change the record: 4.9 seconds later the car is still locked. Car,
    // current car and coins have changed once the menu is reached.
    m_http->answer(kUpdateCar, "1");
    driver().stepMs(4900);
    EXPECT_EQ(record().getBool("Car" + std::to_string(won)), false);
    ASSERT_TRUE(reach("menu", 120));
    EXPECT_EQ(record().getBool("Car" + std::to_string(won)), true);
    EXPECT_EQ(record().getNumber("Car"), static_cast<double>(won));
    EXPECT_EQ(record().getNumber("Coins"), 200.0);
}

TEST_F(Prize, AFavouriteStaysTheCarAndNothingIsSent) {
    // Car 5 is both current and favourite, so the win unlocks car 7 and takes 100 coins but leaves
    // "Car" at 5.
    open({7}, 100, 5, 5);
    press();
    press();  // a second press changes nothing
    driver().stepMs(6000);
    EXPECT_NE(driver().text("0"), nullptr);
    EXPECT_EQ(shownCar().first, "images/car7.png");  // the one locked car is shown throughout
    driver().stepMs(10'000);
    EXPECT_EQ(scene(), "menu");
    EXPECT_THAT(bodiesSentTo(kUpdateCar), IsEmpty());
    EXPECT_EQ(record().getBool("Car7"), true);
    EXPECT_EQ(record().getNumber("Car"), 5.0);
    EXPECT_EQ(record().getNumber("Coins"), 0.0);
}

TEST_F(Prize, LeavingAfterTheStopStillAwards) {
    open({9, 11}, 150);
    const int won = spin();
    // The player is back in the menu before the server answers, and the award must still land
    // there: 150 - 100 = 50 coins.
    driver().back();
    ASSERT_TRUE(reach("menu"));
    m_http->answer(kUpdateCar, "1");
    driver().stepMs(5100);
    EXPECT_EQ(record().getBool("Car" + std::to_string(won)), true);
    EXPECT_EQ(record().getNumber("Coins"), 50.0);
}

TEST_F(Prize, AFailedCarUpdateWinsNothing) {
    open({9, 11}, 150);
    const int won = spin();
    m_http->fail(kUpdateCar);
    ASSERT_TRUE(reach("neterror"));
    driver().stepMs(6000);
    // Shown coins had already dropped at the press, so this checks that the record kept its car
    // and all 150 coins.
    EXPECT_EQ(record().getBool("Car" + std::to_string(won)), false);
    EXPECT_EQ(record().getNumber("Coins"), 150.0);
    EXPECT_EQ(record().getNumber("Car"), 1.0);
    EXPECT_EQ(record().getText("errorscene"), "menu");
}

TEST_F(Prize, NoSpinWithoutALockedCarOrTheCoins) {
    struct Case {
        std::vector<int> locked;
        int coins;
        const char* message;
    };
    // The second case is one coin short of the price of 100. Each round ends in the menu so that
    // the next can enter the scene again.
    for (const Case& c : {Case{{}, 500, "YOU OWN EVERY CAR!"}, Case{{3}, 99, "YOU NEED 100 COINS TO SPIN"}}) {
        SCOPED_TRACE(c.message);
        open(c.locked, c.coins);
        EXPECT_NE(driver().text(c.message), nullptr);
        EXPECT_EQ(driver().image("images/butprize.png"), nullptr);
        driver().stepMs(1000);
        driver().back();
        ASSERT_TRUE(reach("menu"));
        EXPECT_EQ(record().getNumber("Coins"), static_cast<double>(c.coins));
    }
}

}  // namespace
