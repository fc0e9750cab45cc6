/*
 * Checks that commandLineArguments drops the program path and that an argument with invalid UTF-8
 * keeps its place as an empty string.
 */
#include <gtest/gtest.h>

#include "host/src/host_arguments.h"

using korvella::host::commandLineArguments;

TEST(HostArguments, ProgramPathIsDroppedAndBadUtf8BecomesEmpty) {
  const char* none[] = {"/usr/bin/korvella"};
  EXPECT_TRUE(commandLineArguments(1, none).isEmpty());

  const char* mixed[] = {"/usr/bin/korvella", "korvella://widget?id=1", "\xff\xfe", "gr\xc3\xbc\xc3\x9f"};
  EXPECT_EQ(commandLineArguments(4, mixed), QStringList({"korvella://widget?id=1", "", "grüß"}));
}
