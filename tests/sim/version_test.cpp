// The simulator says its version and its usage as command-line programs do: on standard output, exit 0.
#include <gtest/gtest.h>

#include <regex>

#include "SimRunner.h"

TEST(SimCommandLine, VersionAndHelpPrintToStandardOutputAndSucceed) {
  SimResult version = RunSimArgs("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("chipfall-sim [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;
  SimResult help = RunSimArgs("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: chipfall-sim"), std::string::npos);
  EXPECT_EQ(RunSimArgs("--bogus").exitCode, 2);
}
