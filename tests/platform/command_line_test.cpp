/*
 * Checks how argv becomes one path or a list of items, without the program's name and without
 * double quotes.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLinePath, JoinsTheArgumentsWithOneSpaceWithoutQuotes) {
  const char* argv[] = {"Branchwick", "/home/u/My", "\"Documents\"", "a\"b"};
  EXPECT_EQ(platform::CommandLinePath(4, argv), "/home/u/My Documents ab");
  const char* none[] = {"Branchwick"};
  EXPECT_EQ(platform::CommandLinePath(1, none), "");
}

TEST(CommandLineItems, TakesEveryArgumentAsOneItem) {
  // "/home/u/hosts" must not be cut where its first characters come again.
  const char* argv[] = {"Copy", "/home/u/a b", "", "\"/home/u/hosts\"", "\"\"", "rel/x"};
  // The empty argument and the one of quotes alone give no item, so five arguments become three.
  EXPECT_EQ(platform::CommandLineItems(6, argv), (std::vector<std::string>{"/home/u/a b", "/home/u/hosts", "rel/x"}));
}

}  // namespace
