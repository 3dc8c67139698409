#include <gtest/gtest.h>

#include "driver_fixture.h"

namespace {

TEST_F(DriverTest, GivesAndReadsBackRecordsCurrenciesAndStatistics) {
  EXPECT_EQ(run("stored RB\n"), "300\n");  // a new account's rubies
  EXPECT_EQ(run("give RB 1250\ngive PV 3\nstored RB\nstored PV\n"), "1250\n3\n");
  EXPECT_EQ(run("give RB 20\nstored RB\n"), "20\n");
  EXPECT_EQ(run("give userData {\"hero\":\"3\", \"gold\":100}\nstored userData\n"), "{\"hero\":\"3\", \"gold\":100}\n");
  EXPECT_EQ(run("stored stage\n"), "0\n");
  EXPECT_EQ(failureOf("stored lobbyData\n"), "the backend holds nothing under \"lobbyData\"");
}

TEST_F(DriverTest, AwayRechargesAndIsKeptBetweenRuns) {
  run("give PV 0\naway 43200\n");
  EXPECT_EQ(run("stored PV\n"), "5\n");  // ten a day, half a day away
  open();
  EXPECT_EQ(run("stored PV\n"), "5\n");
  // The service's clock follows the game's: 8630 s away and 15 s of play make up the sixth.
  EXPECT_EQ(run("away 8630\nstored PV\n"), "5\n");
  EXPECT_EQ(run("start\nwait 15\nstored PV\n"), "6\n");
}

}  // namespace
