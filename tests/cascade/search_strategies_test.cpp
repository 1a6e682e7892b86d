// LadderPlanner's Go Team and Go Game under the other acceptance rules and on threads.
#include <gtest/gtest.h>

#include "test_host.h"
#include "tests/support/strategy_runs.h"

namespace {

using cascade_test::Planner;

TEST(CascadeGoStrategies, RepeatForTheSameSeedAndKeepTheBestGrid) {
    test_support::ExpectStrategiesRepeatAndKeepTheBest<Planner, cascade::TMainForm>(
        [](Planner& p) { p.Size(10, 6); }, {&cascade::TMainForm::GoTeamButton, &cascade::TMainForm::GoGameButton});
}

}  // namespace
