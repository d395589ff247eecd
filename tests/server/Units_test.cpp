// The server's small pure parts: forms, fields, base64, limits, flags.

#include <gtest/gtest.h>

#include <map>

#include "server/Config.h"
#include "server/http/RateLimiter.h"
#include "server/protocol/Base64.h"
#include "server/protocol/Fields.h"
#include "server/protocol/Form.h"
#include "server/protocol/Secret.h"
#include "server/protocol/Wire.h"
#include "server/storage/NameKey.h"

namespace {

using namespace server;

// A field's name ends at its first equals sign, and later ones belong to the value, as in x=1=2 or
// base64 padding. An empty value is a field that is present, unlike a missing one.
TEST(Form, FieldsAsTheGameWritesThem) {
    const auto form = Form::parse("image_file=ab+c/d==&timer=09.40&username=&x=1=2");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->text("image_file"), "ab+c/d==");  // "+" is base64, not a space
    EXPECT_EQ(form->text("username"), "");
    EXPECT_EQ(form->text("x"), "1=2");
    EXPECT_FALSE(form->text("missing"));
    // In turn: no equals sign, no name, a name given twice, an empty field in the middle and one
    // at the end.
    for (const char* bad : {"a", "=1", "a=1&a=2", "a=1&&b=2", "a=1&"}) {
        EXPECT_FALSE(Form::parse(bad)) << bad;
    }
}

// The repeats hit the first field, one in the middle and the last, so a check that compares only
// neighbours would not pass.
TEST(Form, ManyFieldsAreReadAndADuplicateAnywhereIsRefused) {
    std::string body;
    for (int i = 0; i < 24000; ++i) {
        body += (i == 0 ? "f" : "&f") + std::to_string(i) + "=";
    }
    const auto distinct = Form::parse(body);
    ASSERT_TRUE(distinct);
    EXPECT_EQ(distinct->text("f23999"), "");
    for (const char* repeated : {"&f0=", "&f12000=x", "&f23999="}) {
        const std::string twice = body + repeated;
        EXPECT_FALSE(Form::parse(twice)) << repeated;
    }
}

// Both bounds belong to the range: 0 and 102 pass, 103 does not. The twenty-digit number is too
// large for 64 bits and must be refused, not wrapped round to something in range.
TEST(Form, NumbersArePlainDecimalInRange) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {{"7", true},   {"0", true},     {"102", true},      {"103", false}, {"07", false},
                          {"-1", false}, {"+1", false},   {" 1", false},      {"1 ", false},  {"1e2", false},
                          {"", false},   {"0x10", false}, {"99999999999999999999", false},    {"1'", false}};
    for (const auto& c : cases) {
        const std::string body = std::string("carid=") + c.text;  // the form points into it
        const auto form = Form::parse(body);
        // The form itself is well formed even where the number is not, so the refusal has to come
        // from number().
        ASSERT_TRUE(form);
        EXPECT_EQ(form->number("carid", 0, 102).has_value(), c.ok) << c.text;
    }
}

TEST(Fields, NamesTheServerKeeps) {
    for (const char* good : {"Ann", "Rally Ann", "Zoë", "日本", "x=y", "Player", "Rex the Remarkably Fast"}) {
        EXPECT_TRUE(isValidName(good)) << good;
    }
    // Besides blanks at the ends and punctuation, this has bytes that are not UTF-8, a sequence
    // cut short, a zero-width space and a combining mark. For length, 23 letters and spaces pass
    // above, while 25 letters fail here.
    for (const std::string& bad :
         std::vector<std::string>{"", "   ", "Rally Ann ", " Ann", "O'Brien", "a/b", "a\"b", "a?b", "a&b", "a,b", "a<b",
                                  "tab\there", "\xff\xfe", "\xc3", "B\xE2\x80\x8B" "ob", "Zoe\xCC\x88",
                                  std::string(25, 'a')}) {
        EXPECT_FALSE(isValidName(bad)) << bad;
    }
    for (const char* reserved : {"Player157", "pLaYeR1", "PIayer157", "Player1O7", "Skidlark", "SKIDLARK ACE",
                                 "SkidIark", "Sk\xC4\xB1" "dlark" /* dotless i */, "S\xD0\xBA" "idlark"}) {
        EXPECT_TRUE(isReservedName(reserved)) << reserved;
    }
    // Player is reserved only with digits right up to the end, so neither the bare word nor
    // Player1x counts.
    for (const char* free : {"Player", "Player1x", "Players 1", "Skid Lark", "Skidmark"}) {
        EXPECT_FALSE(isReservedName(free)) << free;
    }
    // A player may use a reserved name that folds to their own fallback, but not the one with
    // another number.
    EXPECT_TRUE(isOwnFallback("PIayer157", "Player157"));
    EXPECT_FALSE(isOwnFallback("Player158", "Player157"));
    EXPECT_TRUE(isValidServicesId("g07364728-abc_x.y:z"));
    EXPECT_FALSE(isValidServicesId("g1;DROP"));
}

TEST(NameKey, CaseAndLookAlikesFoldAndDifferentNamesStayApart) {
    ASSERT_TRUE(nameKeysReady());
    // Keys are compared with each other and not with fixed text, so their form may change as long
    // as these pairs still meet.
    const std::pair<std::string, std::string> same[] = {
        {"Rally ANN 7", "rally ann 7"},
        {"ZOË Ångström", "zoë ångström"},
        {"ΣΟΦΙΑ", "σοφια"},
        {"ЖЕНЯ", "женя"},
        {"S\xE2\x84\xAAidlark", "skidlark"},  // the Kelvin sign
        {"B\xD0\xBE" "b", "Bob"},              // a Cyrillic o
        {"a\xff" "B", "ab"},                    // a stray byte is no part of a name
    };
    for (const auto& [a, b] : same) {
        EXPECT_EQ(nameKey(a), nameKey(b)) << a << " / " << b;
    }
    // The two faces differ only in the last of their four UTF-8 bytes. A key that dropped such
    // characters would leave x for both. Accents are kept, so Zoe and Zoë are two names.
    const std::pair<std::string, std::string> apart[] = {{"日本", "日木"}, {"😀x", "😁x"}, {"Zoe", "Zoë"}, {"Ann", "Anne"}};
    for (const auto& [a, b] : apart) {
        EXPECT_NE(nameKey(a), nameKey(b)) << a << " / " << b;
    }
}

TEST(Secret, KeysAreRandomAndOnlyTheirHashIsCompared) {
    const auto a = newPlayerKey();
    const auto b = newPlayerKey();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(isWellFormedKey(*a));
    EXPECT_NE(*a, *b);
    // The published SHA-256 test value for abc, in lower-case hex. Stored hashes depend on this
    // form staying the same.
    EXPECT_EQ(hashKey("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(sameHash(hashKey(*a), hashKey(*a)));
    EXPECT_FALSE(sameHash(hashKey(*a), hashKey(*b)));
    // Two empty hashes are equal as text but must not match, or a blank hash would fit a blank
    // one.
    EXPECT_FALSE(sameHash("", ""));
}

TEST(Base64, StandardAlphabetWithPadding) {
    EXPECT_EQ(decodeBase64("MTAsMTIseC01LC03LHgzLC00MA=="), "10,12,x-5,-7,x3,-40");
    // The digits 62, 63, 62, 63 make the bits 11111011 11111111 10111111, so both special
    // characters are covered.
    EXPECT_EQ(decodeBase64("+/+/"), std::string("\xfb\xff\xbf", 3));
    EXPECT_EQ(decodeBase64(""), "");
    // A length that is no multiple of four, padding in the wrong place, a lone digit with too few
    // bits for a byte, a space, the URL alphabet, and data after the padding.
    for (const char* bad : {"abc", "ab=c", "a===", "ab c", "ab-_", "YQ==YQ=="}) {
        EXPECT_FALSE(decodeBase64(bad)) << bad;
    }
}

TEST(TimeText, BothWays) {
    EXPECT_EQ(timeText(940), "09.40");
    EXPECT_EQ(timeText(6000), "60.00");
    EXPECT_EQ(readTimeText("12.05"), 1205);
    for (const char* bad : {"60.01", "9.40", "09,40", "0940", "aa.bb", "-1.00"}) {
        EXPECT_FALSE(readTimeText(bad)) << bad;
    }
}

TEST(RateLimiter, BurstThenSteadyRatePerAddress) {
    // Two requests a second, with a burst of three. The times are passed in, so the test never has
    // to sleep.
    RateLimiter limiter(2.0, 3.0);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.allowAt("1.2.3.4", t0));
    }
    EXPECT_FALSE(limiter.allowAt("1.2.3.4", t0));
    EXPECT_TRUE(limiter.allowAt("5.6.7.8", t0));  // others are not held up
    // Half a second at 2 a second earns one request, which is spent here. The next 100 ms earn
    // only 0.2, too little for another.
    EXPECT_TRUE(limiter.allowAt("1.2.3.4", t0 + std::chrono::milliseconds(500)));
    EXPECT_FALSE(limiter.allowAt("1.2.3.4", t0 + std::chrono::milliseconds(600)));
    // A rate of 0 turns the limit off, even with a burst of 1.
    RateLimiter off(0, 1);
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(off.allowAt("x", t0));
    }
}

// The listen address is set in both places and the flag wins, while the database and rate come
// from the environment alone. Flags may take their value after a space or an equals sign.
TEST(Config, FlagsOverEnvironmentOverDefaults) {
    const std::map<std::string, std::string> env = {{"SKIDLARK_DB", "postgresql://db/race"},
                                                    {"SKIDLARK_RATE", "5"},
                                                    {"SKIDLARK_LISTEN", "0.0.0.0:80"}};
    const EnvLookup lookup = [&](const char* name) -> std::optional<std::string> {
        const auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    std::string error;
    const auto config = parseConfig({"--listen", "[::1]:9000", "--base-path=/race/", "--sync", "normal",
                                     "--metrics-public"},
                                    lookup, error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->listen, "[::1]:9000");
    EXPECT_EQ(config->database, "postgresql://db/race");
    EXPECT_EQ(config->ratePerSecond, 5);
    EXPECT_EQ(config->basePath, "/race/");
    EXPECT_FALSE(config->durableCommits);
    EXPECT_TRUE(config->metricsPublic);

    // With an empty environment, a refusal can come only from the flags: a zero thread count, a
    // path without its leading slash, an unknown value, an unknown flag, and a flag without its
    // value.
    const auto none = [](const char*) { return std::optional<std::string>(); };
    for (std::vector<std::string_view> bad : {std::vector<std::string_view>{"--threads", "0"},
                                              {"--base-path", "race"},
                                              {"--sync", "sometimes"},
                                              {"--nope"},
                                              {"--db"}}) {
        EXPECT_FALSE(parseConfig(bad, none, error)) << bad.front();
    }
}

}  // namespace
