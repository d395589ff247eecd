#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "CollectionFixture.h"
#include "engine/display/Image.h"
#include "engine/ui/Alerts.h"
#include "engine/ui/ScrollView.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kUpdateCar = "http://race.test/updatecar.php";

class Garage : public testing_support::CollectionFixture {
protected:
    /// Opens the garage with exactly these cars owned and `car` chosen.
    void open(std::initializer_list<int> owned, int car, int coins, int favourite = 0) {
        own(owned);
        record().set("Car", car);
        record().set("Coins", coins);
        record().set("FavCar", favourite);
        go("selectcar");
        driver().step(40);  // the list has scrolled into place
    }
    eng::Group& slot(int car) {
        auto found = driver().findByName("car" + std::to_string(car));
        EXPECT_EQ(found.size(), 1U);
        return static_cast<eng::Group&>(*found.front());
    }
    void tapCar(int car) { driver().tap(slot(car).child(0)); }
    /// The favourite marker is the last piece of a car's place.
    bool markerShown(int car) {
        eng::Group& g = slot(car);
        return g.child(g.numChildren() - 1).isVisible;
    }
    void back() {
        driver().back();
        driver().step();
    }
    double favCar() { return record().getNumber("FavCar").value_or(-1); }
};

TEST_F(Garage, UnlockingWithEnoughCoinsPaysAtOnceAndTheCarFollowsTheServer) {
    m_services->script.signedIn = true;
    open({1, 2, 3, 4}, 1, 150);
    tapCar(5);
    ASSERT_TRUE(app().alerts.isShowing());
    EXPECT_EQ(app().alerts.current()->title, "Unlock Car?");
    driver().answerAlert(1);

    EXPECT_EQ(record().getNumber("Coins"), 50.0);
    EXPECT_EQ(record().getBool("Car5"), true);
    EXPECT_EQ(record().getNumber("Car"), 1.0);  // only once the server has it
    EXPECT_NE(driver().text("50"), nullptr);
    EXPECT_FLOAT_EQ(slot(5).child(0).xScale, 1.2f);
    EXPECT_THAT(m_services->unlocked(), ElementsAre("skidlark.garage.firstcar", "skidlark.garage.cars5"));

    back();
    EXPECT_THAT(bodiesSentTo(kUpdateCar), ElementsAre("carid=5&userid=42&key=k42"));
    EXPECT_NE(driver().findByName("loadingCar").size(), 0U);
    m_http->answer(kUpdateCar, "1");
    driver().stepMs(200);
    EXPECT_EQ(record().getNumber("Car"), 1.0);  // 250 ms after the answer
    ASSERT_TRUE(reach("menu"));
    EXPECT_EQ(record().getNumber("Car"), 5.0);
}

TEST_F(Garage, TooFewCoinsShowsWhatIsMissingAndStoresNothing) {
    m_services->script.signedIn = false;
    open({1}, 1, 99);
    tapCar(2);
    driver().answerAlert(1);
    EXPECT_NE(driver().text("YOU NEED 1 MORE COINS TO UNLOCK A CAR"), nullptr);
    EXPECT_NE(driver().image("images/titlegarage2.png"), nullptr);
    EXPECT_EQ(driver().image("images/titlegarage.png"), nullptr);
    EXPECT_EQ(record().getNumber("Coins"), 99.0);
    EXPECT_EQ(record().getBool("Car2"), false);

    back();  // to the grid
    EXPECT_NE(driver().image("images/titlegarage.png"), nullptr);
    EXPECT_EQ(scene(), "selectcar");
    back();  // the car is unchanged: straight to the menu
    EXPECT_TRUE(reach("menu"));
    EXPECT_THAT(bodiesSentTo(kUpdateCar), IsEmpty());
    EXPECT_THAT(m_services->unlocked(), IsEmpty());
}

TEST_F(Garage, ASecondTapInARowTogglesTheFavourite) {
    open({1, 3, 5}, 1, 0, 3);
    EXPECT_TRUE(markerShown(3));

    tapCar(3);  // chosen: the favourite is cleared, its marker stays
    EXPECT_EQ(favCar(), 0.0);
    EXPECT_TRUE(markerShown(3));
    tapCar(3);
    EXPECT_EQ(favCar(), 0.0);
    EXPECT_FALSE(markerShown(3));
    tapCar(3);
    EXPECT_EQ(favCar(), 3.0);
    EXPECT_TRUE(markerShown(3));

    tapCar(5);  // another car: chosen, every other marker goes
    EXPECT_EQ(favCar(), 0.0);
    EXPECT_FALSE(markerShown(3));
    tapCar(2);  // a locked car, cancelled, does not break the run of taps
    driver().answerAlert(2);
    tapCar(5);
    EXPECT_EQ(favCar(), 5.0);
    EXPECT_TRUE(markerShown(5));
}

TEST_F(Garage, AFailedOrRefusedCarUpdateLeavesTheCarAndLeadsBackToTheMenu) {
    for (const int status : {0, 403, 429, 500}) {
        SCOPED_TRACE(status);
        open({1, 5}, 1, 0);
        tapCar(5);
        back();
        if (status == 0) {
            m_http->fail(kUpdateCar);
        } else {
            m_http->answer(kUpdateCar, "error", status);  // the server said no: nothing changed there
        }
        ASSERT_TRUE(reach("neterror"));
        EXPECT_EQ(record().getNumber("Car"), 1.0);
        EXPECT_EQ(record().getText("errorscene"), "menu");
    }
}

TEST_F(Garage, TheListOpensOnTheChosenCar) {
    struct Case {
        int car;
        float offset;
    };
    for (const Case c : {Case{18, 0}, Case{19, -(19 * 80 / 6.0f) + 220}, Case{102, -(102 * 80 / 6.0f) + 220}}) {
        SCOPED_TRACE(c.car);
        open({c.car}, c.car, 0);
        auto* list = static_cast<eng::ScrollView*>(driver().findByName("carList").front());
        driver().stepMs(600);
        // The list holds its content within its range; the last row cannot pass the bottom.
        const float lowest = 350 - list->scrollHeight();
        EXPECT_NEAR(list->contentY(), std::max(c.offset, lowest), 0.5f);
    }
}

}  // namespace
