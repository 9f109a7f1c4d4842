// The INI reader behind the consultant import: values are taken as they stand.
#include "ui/editors/inifile.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(IniFile, ReadsSectionsAndKeysLikeTheWindowsProfileFunctions)
{
    const IniFile ini = IniFile::parse(QStringLiteral("\xFEFF; exported by the proposal program\r\n"
                                                      "Name=Outside any section\r\n"
                                                      "[consultant]\r\n"
                                                      "  Name = Ann O'Hara  \r\n"
                                                      "Address=12 Elm St, Apt 4\r\n"
                                                      "Proposal#=P#22\r\n"
                                                      "Notes=\"quoted value\"\r\n"
                                                      "Path=C:\\Jobs\\new\r\n"
                                                      "NAME=second one loses\r\n"
                                                      "Empty=\r\n"
                                                      "[Other]\r\nName=Other\r\n"
                                                      "[Consultant]\r\nCity=ignored\r\n"));
    const struct {
        const char *key;
        const char *value;
    } cases[] = {{"Name", "Ann O'Hara"},    {"address", "12 Elm St, Apt 4"},
                 {"Proposal#", "P#22"},     {"Notes", "quoted value"},
                 {"Path", "C:\\Jobs\\new"}, {"Empty", ""},
                 {"Missing", ""},           {"City", ""}};
    EXPECT_TRUE(ini.hasSection("CONSULTANT"));
    for (const auto &c : cases)
        EXPECT_EQ(ini.value("Consultant", c.key), QString::fromUtf8(c.value)) << c.key;
    EXPECT_EQ(ini.value("Other", "Name"), "Other");
    EXPECT_FALSE(ini.hasSection("Nowhere"));
    EXPECT_EQ(ini.value("Nowhere", "Name"), "");
}

TEST(IniFile, AMissingFileReadsAsNothing)
{
    EXPECT_FALSE(IniFile::read("/nonexistent/Pellix.ini").has_value());
}

} // namespace
