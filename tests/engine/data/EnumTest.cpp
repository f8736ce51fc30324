/*
 * Exercises enums declared through two macros, which make names, counts and conversions available
 * for them. Part of the contract is checked by static_assert while compiling, the rest at run time
 * by going from value to name and back. The samples cover an untidy member list, an enum nested in
 * a struct and a very long list. A plain enum and int serve as counterexamples that NamedEnum must
 * reject.
 */
#include "engine/data/Enum.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Members laid out as people write them: across lines, with comments, and a trailing comma.
PP_ENUM(Place,
        None,       // nothing yet
        Loading,
        SelectRoom, /* the hub */
        ElvesHole,
        _hidden,
);

enum class PlainEnum { A, B };

// An enum inside a class body is declared with PP_NESTED_ENUM instead of PP_ENUM, and the same
// engine functions must still find its names.
struct Kitchen {
    PP_NESTED_ENUM(FoodType, none, applePie, steak);
};

// 219 members, as many as the largest enum of the game.
PP_ENUM(BigSoundType,
    none, Clip001, Clip002, Clip003, Clip004, Clip005, Clip006, Clip007, Clip008, Clip009, Clip010,
    Clip011, Clip012, Clip013, Clip014, Clip015, Clip016, Clip017, Clip018, Clip019, Clip020, Clip021,
    Clip022, Clip023, Clip024, Clip025, Clip026, Clip027, Clip028, Clip029, Clip030, Clip031, Clip032,
    Clip033, Clip034, Clip035, Clip036, Clip037, Clip038, Clip039, Clip040, Clip041, Clip042, Clip043,
    Clip044, Clip045, Clip046, Clip047, Clip048, Clip049, Clip050, Clip051, Clip052, Clip053, Clip054,
    Clip055, Clip056, Clip057, Clip058, Clip059, Clip060, Clip061, Clip062, Clip063, Clip064, Clip065,
    Clip066, Clip067, Clip068, Clip069, Clip070, Clip071, Clip072, Clip073, Clip074, Clip075, Clip076,
    Clip077, Clip078, Clip079, Clip080, Clip081, Clip082, Clip083, Clip084, Clip085, Clip086, Clip087,
    Clip088, Clip089, Clip090, Clip091, Clip092, Clip093, Clip094, Clip095, Clip096, Clip097, Clip098,
    Clip099, _under, Clip101, Clip102, Clip103, Clip104, Clip105, Clip106, Clip107, Clip108,
    Clip109, Clip110, Clip111, Clip112, Clip113, Clip114, Clip115, Clip116, Clip117, Clip118, Clip119,
    Clip120, Clip121, Clip122, Clip123, Clip124, Clip125, Clip126, Clip127, Clip128, Clip129, Clip130,
    Clip131, Clip132, Clip133, Clip134, Clip135, Clip136, Clip137, Clip138, Clip139, Clip140, Clip141,
    Clip142, Clip143, Clip144, Clip145, Clip146, Clip147, Clip148, Clip149, Clip150, Clip151, Clip152,
    Clip153, Clip154, Clip155, Clip156, Clip157, Clip158, Clip159, Clip160, Clip161, Clip162, Clip163,
    Clip164, Clip165, Clip166, Clip167, Clip168, Clip169, Clip170, Clip171, Clip172, Clip173, Clip174,
    Clip175, Clip176, Clip177, Clip178, Clip179, Clip180, Clip181, Clip182, Clip183, Clip184, Clip185,
    Clip186, Clip187, Clip188, Clip189, Clip190, Clip191, Clip192, Clip193, Clip194, Clip195, Clip196,
    Clip197, Clip198, Clip199, Clip200, Clip201, Clip202, Clip203, Clip204, Clip205, Clip206, Clip207,
    Clip208, Clip209, Clip210, Clip211, Clip212, Clip213, Clip214, Clip215, Clip216, Clip217,
    SelectRoom_Bg);

// These fail the build rather than a test, and also keep the count and name lookups usable in
// constant expressions.
static_assert(engine::NamedEnum<Place>);
static_assert(engine::NamedEnum<Kitchen::FoodType>);
static_assert(!engine::NamedEnum<PlainEnum>);
static_assert(!engine::NamedEnum<int>);
static_assert(engine::EnumCount<Place>() == 5);
static_assert(engine::EnumName(Place::SelectRoom) == "SelectRoom");
static_assert(engine::EnumCount<BigSoundType>() == 219);

TEST(DataEnum, NamesFollowDeclarationOrderFromZero) {
    const std::vector<std::string> expected = {"None", "Loading", "SelectRoom", "ElvesHole", "_hidden"};
    std::vector<std::string> names;
    int next = 0;
    for (Place p : engine::EnumValues<Place>()) {
        EXPECT_EQ(static_cast<int>(p), next++);
        names.emplace_back(engine::EnumName(p));
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(engine::EnumName(Kitchen::FoodType::steak), "steak");
    EXPECT_EQ(static_cast<int>(Kitchen::FoodType::steak), 2);
}

TEST(DataEnum, OutOfRangeValueHasNoName) {
    // Place has the values 0 to 4, so 5 is the first past the end, and -1 tests the lower bound.
    // Both give an empty name.
    EXPECT_EQ(engine::EnumName(static_cast<Place>(5)), "");
    EXPECT_EQ(engine::EnumName(static_cast<Place>(-1)), "");
}

TEST(DataEnum, ParseIsExactAndCaseSensitive) {
    struct Case {
        const char* text;
        bool ok;
        Place value;
    };
    // Surrounding spaces, a prefix, a number and different letter case are all rejected; "2" fails
    // although SelectRoom has that value.
    const Case cases[] = {
        {"SelectRoom", true, Place::SelectRoom}, {"None", true, Place::None},
        {"_hidden", true, Place::_hidden},     {"selectroom", false, Place::ElvesHole},
        {" SelectRoom", false, Place::ElvesHole}, {"SelectRoom ", false, Place::ElvesHole},
        {"", false, Place::ElvesHole},           {"2", false, Place::ElvesHole},
        {"Select", false, Place::ElvesHole},
    };
    for (const auto& c : cases) {
        // No successful case expects ElvesHole, so a success that writes nothing and a failure
        // that writes another member are both noticed.
        Place out = Place::ElvesHole;
        EXPECT_EQ(engine::TryParseEnum(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;  // untouched on failure
    }
}

TEST(DataEnum, FromIntAcceptsOnlyMemberValues) {
    // Starting at None makes the accepted 4 visible as _hidden, and the two rejected numbers must
    // then leave _hidden in place.
    Place out = Place::None;
    EXPECT_TRUE(engine::TryEnumFromInt(4, out));
    EXPECT_EQ(out, Place::_hidden);
    EXPECT_FALSE(engine::TryEnumFromInt(5, out));
    EXPECT_FALSE(engine::TryEnumFromInt(-1, out));
    EXPECT_EQ(out, Place::_hidden);
}

TEST(DataEnum, LargeEnumKeepsEveryName) {
    ASSERT_EQ(engine::EnumCount<BigSoundType>(), 219u);
    EXPECT_EQ(engine::EnumName(BigSoundType::none), "none");
    EXPECT_EQ(engine::EnumName(BigSoundType::_under), "_under");
    // _under comes after none and Clip001 to Clip099, so its value is 100 and Clip217 still equals
    // its own number; the last member follows at 218.
    EXPECT_EQ(static_cast<int>(BigSoundType::_under), 100);
    EXPECT_EQ(engine::EnumName(BigSoundType::SelectRoom_Bg), "SelectRoom_Bg");
    EXPECT_EQ(static_cast<int>(BigSoundType::SelectRoom_Bg), 218);
    EXPECT_EQ(engine::EnumName(BigSoundType::Clip217), "Clip217");
    for (BigSoundType v : engine::EnumValues<BigSoundType>()) {
        // Set anew for each member, so a result from the previous pass can't count as a match. The
        // number is printed on failure since the name itself may be what is wrong.
        BigSoundType parsed = BigSoundType::none;
        ASSERT_TRUE(engine::TryParseEnum(engine::EnumName(v), parsed)) << static_cast<int>(v);
        EXPECT_EQ(parsed, v);
    }
}

}  // namespace
