/*
 * Starts the frame rate service in a fresh world for each case and compares the world's target
 * frame rate before and after the container initialises the service.
 */
#include "game/services/frame_rate_service.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/world.h"
#include "engine/time/time.h"
#include "tests/game/services/services_world.h"

namespace GameLogic::Services {
namespace {

TEST(FrameRateService, TheServicesStartCapsTheFrameRate) {
  for (std::optional<int> designed : {std::optional<int>(), std::optional<int>(30), std::optional<int>(120)}) {
    SCOPED_TRACE(designed.value_or(-1));
    hop_test::ServicesWorld services;
    FrameRateService& frameRate = services.Asset<FrameRateService>("services/frame_rate");
    // Without a designed value the asset keeps its built-in cap, which the last check expects to
    // be 60; 30 and 120 must pass through unchanged.
    if (designed) frameRate._maxFPS = *designed;
    EXPECT_EQ(services.world.Time().TargetFrameRate(), -1) << "the platform's rate until the services start";
    services.Container({frameRate});
    EXPECT_EQ(services.world.Time().TargetFrameRate(), designed.value_or(60));
  }
}

}  // namespace
}  // namespace GameLogic::Services
