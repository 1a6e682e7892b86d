// CirclePlanner's Go team and Go game under the other acceptance rules and on threads.
#include <gtest/gtest.h>

#include "test_host.h"
#include "tests/support/strategy_runs.h"

namespace {

using ring_test::Planner;

TEST(RingGoStrategies, RepeatForTheSameSeedAndKeepTheBestGrid) {
    test_support::ExpectStrategiesRepeatAndKeepTheBest<Planner, ring::TMainForm>(
        [](Planner& p) { p.Size(15, 6, 5); }, {&ring::TMainForm::GoTeamButton, &ring::TMainForm::GoGameButton});
}

}  // namespace
