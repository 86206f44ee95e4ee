/*
 * Checks that the names used in records read back as the values they were written from, and which
 * failures share an alikeKey. The names are tested as round trips, so a change to only one
 * direction fails here. The keys are compared with each other and never spelled out, so their
 * format can change as long as the same pairs stay equal or different.
 */
#include "results.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using checker::CaseRecord;
using checker::CaseStatus;
using checker::NotChecked;

// The words of a program not checked, and the state they name.
struct Named {
    std::string words;
    NotChecked::State state;
};

class NotCheckedWords : public testing::TestWithParam<Named> {};
TEST_P(NotCheckedWords, NameTheirStateAndAreWrittenBackAsTheyWere) {
    const NotChecked n = NotChecked::named(GetParam().words);
    EXPECT_EQ(n.state, GetParam().state);
    // Matters most for State::other, where the state alone cannot give the words back and the
    // reason has to keep them.
    EXPECT_EQ(n.words(), GetParam().words);
    EXPECT_EQ(n.checked(), GetParam().words.empty());
}
// "Missing" with a capital is a reason like any other: state names match by exact case.
INSTANTIATE_TEST_SUITE_P(Words, NotCheckedWords,
                         testing::Values(Named{"", NotChecked::State::checked},
                                         Named{"missing", NotChecked::State::missing},
                                         Named{"does not build", NotChecked::State::doesNotBuild},
                                         Named{"not checked", NotChecked::State::folderNotChecked},
                                         Named{"python3 is not installed",
                                               NotChecked::State::other},
                                         Named{"Missing", NotChecked::State::other}));

TEST(Names, OfKindsStatusesAndLevelsReadBack) {
    for (const auto kind : {runner::Kind::defined, runner::Kind::hardening, runner::Kind::random})
        EXPECT_EQ(checker::kindNamed(checker::kindName(kind)), kind);
    for (const auto status : {CaseStatus::passed, CaseStatus::failed, CaseStatus::error})
        EXPECT_EQ(checker::statusNamed(checker::statusName(status)), status);
    for (const auto reveal :
         {checker::Reveal::kind, checker::Reveal::difference, checker::Reveal::full})
        EXPECT_EQ(checker::revealNamed(checker::revealName(reveal)), reveal);
    // Unlike NotChecked::named, where empty words mean checked, an empty status name gives
    // nothing.
    EXPECT_EQ(checker::kindNamed("Defined"), std::nullopt);
    EXPECT_EQ(checker::statusNamed(""), std::nullopt);
}

// Failures of a record are alike as the terminal's are: by the mistakes their hints name, or
// by the hint without its places; and by how they ended and what differs first.
TEST(Alike, RecordsByHowTheyEndedWhatDiffersFirstAndTheirMistakes) {
    const auto failure = [](std::string hint, std::string where = "stdout, line 2, column 5",
                            std::vector<std::string> mistakes = {}) {
        // Designated initialisers must follow the order in which CaseRecord declares its fields.
        return CaseRecord{.status = CaseStatus::failed,
                          .hint = std::move(hint),
                          .mistakes = std::move(mistakes),
                          .where = std::move(where)};
    };
    const auto key = [](const CaseRecord& c) { return checker::alikeKey(c); };
    // Both hints become "The text differs from line N, column N on.", and the differing places
    // after "stdout" must not count either.
    EXPECT_EQ(key(failure("The text differs from line 2, column 5 on.")),
              key(failure("The text differs from line 9, column 1 on.", "stdout, line 9")));
    // These numbers follow neither "line" nor "column", so they stay and keep the keys apart.
    EXPECT_NE(key(failure("The number 3.00 has 2 decimals.")),
              key(failure("The number 3.00 has 3 decimals.")));
    EXPECT_EQ(key(failure("one wording", "stdout", {"extra blank"})),
              key(failure("another wording", "stdout", {"extra blank"})));
    EXPECT_NE(key(failure("same", "stdout")), key(failure("same", "exit status")));
    CaseRecord crashed = failure("same", "stdout");
    // Only the status differs now, so it must be part of the key.
    crashed.status = CaseStatus::error;
    EXPECT_NE(key(crashed), key(failure("same", "stdout")));
}

}  // namespace
