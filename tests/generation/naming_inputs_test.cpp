/*
 * Checks how NamingInputs turns the chosen list items into what other parts read: the query
 * signature, the hour when it is known, the year and hour values, the store path, whether a run
 * keeps rows, the generation character's position, the classic query, and the given name cut from
 * a full name. A girl with birthday strings 2024, 5, 6 and hour 3, three characters and no
 * generation character, is the base each test changes.
 */
#include "generation/naming_inputs.h"

#include <gtest/gtest.h>

#include "base/working_files.h"
#include "generation/candidate_settings.h"
#include "generation/generation_mode.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

NamingInputs girl_born_2024() {
    NamingInputs inputs;
    inputs.surname = "王";
    inputs.male = false;
    inputs.two_characters = false;
    inputs.birth = {BirthKind::Birthday, "2024", "5", "6", "3"};
    return inputs;
}

TEST(NamingInputs, SignatureIsMadeOfTheListItems) {
    NamingInputs inputs = girl_born_2024();
    // With the surname and sex, the base inputs give the items 1, 54, 4, 5 and 3; an unknown hour
    // turns the last into 24, and an empty year turns 54 into -1.
    EXPECT_EQ(query_signature(inputs), query_signature("王", false, 1, 54, 4, 5, 3));
    inputs.birth.hour = "未知";
    EXPECT_EQ(query_signature(inputs), query_signature("王", false, 1, 54, 4, 5, 24));
    inputs.birth.year.clear();  // nothing selected
    EXPECT_EQ(query_signature(inputs), query_signature("王", false, 1, -1, 4, 5, 24));
}

TEST(NamingInputs, KnownHourOnlyForABirthdayWithAnHour) {
    struct Case {
        BirthKind kind;
        const char* hour;
        int expected;
    };
    // Only a Birthday with an hour text from 0 to 23 gives a known hour. Unknown, empty,
    // out-of-range or partly numeric texts give -1, and a due date or unknown birth gives -1 even
    // with a valid hour.
    const Case cases[] = {
        {BirthKind::Birthday, "0", 0},     {BirthKind::Birthday, "23", 23},
        {BirthKind::Birthday, "未知", -1}, {BirthKind::Birthday, "", -1},
        {BirthKind::Birthday, "24", -1},   {BirthKind::Birthday, "7x", -1},
        {BirthKind::DueDate, "3", -1},     {BirthKind::Unknown, "3", -1},
    };
    for (const Case& c : cases) {
        NamingInputs inputs = girl_born_2024();
        inputs.birth.kind = c.kind;
        inputs.birth.hour = c.hour;
        EXPECT_EQ(inputs.known_hour(), c.expected) << c.hour << " kind " << int(c.kind);
    }
}

TEST(NamingInputs, WhatEachConsumerReads) {
    NamingInputs inputs = girl_born_2024();
    EXPECT_EQ(inputs.year(), 2024);
    // hour() reads 3 from the text; after 未知 below it gives 0, where known_hour gives -1.
    EXPECT_EQ(inputs.hour(), 3);
    EXPECT_EQ(result_store_path(inputs), result_store_path("王", false, false, "2024", "5", "6"));
    EXPECT_TRUE(run_is_stored(inputs));
    inputs.generation_char = {2, "子"};
    EXPECT_EQ(generation_char_position(inputs), 2);
    // A generation character makes the run keep no rows. With two characters,
    // generation_char_position reports 0 although the setting is still there, and the run still
    // keeps no rows.
    EXPECT_FALSE(run_is_stored(inputs));
    inputs.two_characters = true;
    EXPECT_EQ(generation_char_position(inputs), 0);
    EXPECT_FALSE(run_is_stored(inputs));
    inputs.birth.hour = "未知";
    EXPECT_EQ(inputs.hour(), 0);
    // classic_query carries the surname, sex and two-character flag, and the hour as its text, 未知
    // included.
    const ClassicQuery query = classic_query(inputs);
    EXPECT_EQ(query.surname, "王");
    EXPECT_FALSE(query.male);
    EXPECT_TRUE(query.two_characters);
    EXPECT_EQ(query.hour, "未知");
}

TEST(NamingInputs, GivenNameOfAListedName) {
    struct Case {
        const char* full;
        const char* surname;
        const char* given;
    };
    const Case cases[] = {
        {"王小明", "王", "小明"}, {"欧阳小明", "欧阳", "小明"}, {"王小明", "李", ""},
        {"王小明", "", ""},       {"司马相如", "司马相", ""},   {"王", "王", ""},
    };
    // The rest after the surname is returned only when the full name starts with it. A wrong or
    // empty surname gives empty, as does 王 alone, and 司马相如 with 司马相 is pinned to empty too.
    for (const Case& c : cases)
        EXPECT_EQ(given_name_of(c.full, c.surname), c.given) << test::u(c.full);
}

}  // namespace
}  // namespace lancheng
