/*
 * Drives text fields through simulated taps, typing and keys, and checks both the resulting text
 * and the exact order of listener events. Fields made by the fixture write into one shared event
 * list, so a test with two fields also sees how their events interleave. Text and the back key go
 * to whichever field is editing; when none is, typed text is dropped and back reaches the game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/testing/Driver.h"
#include "engine/ui/TextField.h"
#include "tests/engine/ui/UiTestKit.h"

namespace {

using Phase = eng::TextFieldPhase;

class TextFieldTest : public ::testing::Test {
protected:
    eng::TextField* make(std::size_t maxLength = 0, float y = 100) {
        eng::TextFieldOptions o;
        o.y = y;
        o.placeholder = "Your name";
        o.maxLength = maxLength;
        o.listener = [this](const eng::TextFieldEvent& e) {
            // Indexed by the phase's numeric value, so the order here must match the order of the
            // TextFieldPhase values.
            const char* names[] = {"began", "editing", "submitted", "ended"};
            events.push_back(std::string(names[static_cast<int>(e.phase)]) + ":" + e.text);
        };
        return eng::newTextField(rt.stage(), rt, o);
    }

    eng::Runtime rt{uitest::headless()};
    eng::Driver d{rt};
    std::vector<std::string> events;
};

TEST_F(TextFieldTest, TypingAndBackspaceWorkOnWholeCharactersAndKeepTheBackKeyFromTheGame) {
    int gameBacks = 0;
    rt.input().addKeyListener([&](const eng::KeyEvent& k) {
        // Counts only the Down phase, so one full press of back adds one.
        gameBacks += k.isBack() && k.phase == eng::KeyPhase::Down;
        return true;
    });
    eng::TextField* field = make();
    d.type("ignored");  // nobody has the keyboard yet
    EXPECT_NE(d.text("Your name"), nullptr);
    d.tap(160, 100);
    ASSERT_TRUE(field->isEditing());
    d.type("Zoë");
    d.type("€");
    EXPECT_EQ(field->text(), "Zoë€");
    EXPECT_EQ(d.text("Your name"), nullptr);  // the placeholder gives way to the text
    d.back();
    EXPECT_EQ(field->text(), "Zoë");
    d.back();
    d.back();
    d.back();
    d.back();  // on an empty field: nothing to delete, still not the game's
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(gameBacks, 0);
    // Each type call gives one editing event, however many characters it holds. The last back, on
    // the empty field, adds none.
    EXPECT_EQ(events, (std::vector<std::string>{"began:", "editing:Zoë", "editing:Zoë€", "editing:Zoë", "editing:Zo",
                                                "editing:Z", "editing:"}));
    // A held key deletes on while the system repeats it.
    d.type("abcd");
    // Down and both repeats delete one character each, taking "abcd" to "a"; Up deletes nothing.
    d.key("back", eng::KeyPhase::Down);
    d.key("back", eng::KeyPhase::Repeat);
    d.key("back", eng::KeyPhase::Repeat);
    d.key("back", eng::KeyPhase::Up);
    EXPECT_EQ(field->text(), "a");
    // Esc is the back key, never an edit: it reaches the game, the text stays.
    d.key("escape", eng::KeyPhase::Down);
    d.key("escape", eng::KeyPhase::Up);
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(gameBacks, 1);
    // Deletes the remaining "a", which is why the ended event below carries empty text.
    d.back();
    events.clear();
    field->endEditing();
    d.back();
    EXPECT_EQ(gameBacks, 2);
    EXPECT_EQ(events.back(), "ended:");
}

TEST_F(TextFieldTest, MaxLengthCountsCharactersAndHoldsForTypingAndSetText) {
    eng::TextField* field = make(5);
    field->beginEditing();
    d.type("abc");
    // Only "de" still fits, so the input is cut rather than refused. The "h" after it changes
    // nothing and sends no event.
    d.type("defg");
    d.type("h");
    EXPECT_EQ(field->text(), "abcde");
    EXPECT_EQ(events, (std::vector<std::string>{"began:", "editing:abc", "editing:abcde"}));
    // Each é is two bytes in UTF-8, so keeping five of them shows that the limit counts
    // characters, not bytes.
    field->setText("ééééééé");
    EXPECT_EQ(field->text(), "ééééé");
    d.back();
    d.type("€€");
    EXPECT_EQ(field->text(), "éééé€");
}

TEST_F(TextFieldTest, OnlyOneLineOfValidTextGetsIn) {
    eng::TextField* field = make();
    field->beginEditing();
    d.type("a\nb\tc\x01\x7f");
    // 0xff never occurs in UTF-8, and 0xc3 starts a two-byte character whose second byte is
    // missing.
    d.type("\xff\xc3");  // broken bytes
    d.type("d\xc2\x85");  // a C1 control
    EXPECT_EQ(field->text(), "abcd");
    field->setText("line one\nline two");
    // The newline is removed, not turned into a space, so the two lines join directly.
    EXPECT_EQ(field->text(), "line oneline two");
}

TEST_F(TextFieldTest, ReturnSubmitsAndGivesTheKeyboardUpUnlessAskedToKeepIt) {
    eng::TextField* field = make();
    field->beginEditing();
    d.type("Ann");
    d.key("enter", eng::KeyPhase::Down);
    d.key("enter", eng::KeyPhase::Up);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(events, (std::vector<std::string>{"began:", "editing:Ann", "submitted:Ann", "ended:Ann"}));
    d.type("x");
    EXPECT_EQ(field->text(), "Ann");

    // Built directly because make() does not set endOnSubmit; this field has no listener.
    eng::TextFieldOptions o;
    o.endOnSubmit = false;
    eng::TextField* keeps = eng::newTextField(rt.stage(), rt, o);
    keeps->beginEditing();
    d.key("enter", eng::KeyPhase::Down);
    EXPECT_TRUE(keeps->isEditing());
}

TEST_F(TextFieldTest, OneFieldHasTheKeyboardAtATime) {
    eng::TextField* a = make(0, 100);
    eng::TextField* b = make(0, 200);
    d.tap(160, 100);
    d.type("1");
    d.tap(160, 200);
    d.type("2");
    EXPECT_FALSE(a->isEditing());
    EXPECT_TRUE(b->isEditing());
    EXPECT_EQ(a->text(), "1");
    EXPECT_EQ(b->text(), "2");
    // The first field's ended event comes before the second one's began.
    EXPECT_EQ(events, (std::vector<std::string>{"began:", "editing:1", "ended:1", "began:", "editing:2"}));
    b->removeSelf();  // gone while typing: the keyboard is free and text goes nowhere
    d.type("3");
    d.back();
    a->beginEditing();
    d.type("4");
    // "14" shows that neither the "3" nor the back press touched this field, and that typing
    // resumes after the existing text.
    EXPECT_EQ(a->text(), "14");
}

}  // namespace
