// FullPlanner's Go team and Go game under the other acceptance rules and on threads.
#include <gtest/gtest.h>

#include "test_host.h"
#include "tests/support/strategy_runs.h"

namespace {

using full_test::Planner;

TEST(FullGoStrategies, RepeatForTheSameSeedAndKeepTheBestGrid) {
    test_support::ExpectStrategiesRepeatAndKeepTheBest<Planner, full::TMainForm>(
        [](Planner& p) { p.Size(12, 6); }, {&full::TMainForm::GoTeamButton, &full::TMainForm::GoGameButton});
}

}  // namespace
