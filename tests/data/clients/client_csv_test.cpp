// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "data/clients/client_list.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn {
namespace {

// Exports two hand-filled clients to CSV in a temporary home and checks the file from two sides:
// its raw bytes and mode, then its rows as a separate Python process parses them. The fixture
// resets the shared program state around each test and keeps the home alive between the two
// resets. The expected rows hold only if the quoting of commas, quotes, line breaks and non-ASCII
// text survives a reader that shares no code with the exporter.
class ClientCsv : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }
    // Optional, so that the home is built after the first reset and destroyed before the last one,
    // instead of living as long as the fixture.
    std::optional<test::TempHome> home;
};

// Python's csv module as a reader nobody here wrote: each row as its field
// count and fields joined by "|", CR and LF shown as \r and \n.
std::string ReadWithPython(const std::string& folder, const std::string& csv)
{
    const std::string script = folder + "read_csv.py";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before Python opens it.
    std::ofstream(script) << "import csv, sys\n"
                             "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                             "    for row in csv.reader(f):\n"
                             "        cells = [c.replace('\\r', '\\\\r').replace('\\n', "
                             "'\\\\n') for c in row]\n"
                             "        sys.stdout.write(str(len(row)) + '|' + '|'.join(cells) + "
                             "'\\n')\n";
    // The single quotes let the paths hold blanks, but neither path may contain an apostrophe.
    const std::string command = "python3 '" + script + "' '" + csv + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return "no python";
    std::string out;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

TEST_F(ClientCsv, QuotingFollowsRfc4180AsAnOutsideReaderSeesIt)
{
    ClientListClass list;
    ClientRecord a = list.NewClient();
    a->Firstname = "Anna";
    a->Lastname = "Berg";
    a->City = "Paris, France";
    a->Notes = "She said \"hello\", then left.\r\nSecond line";
    a->SetBirthday("1985-03-07");
    ClientRecord b = list.NewClient();
    b->Lastname = "O'Neil \"Junior\"";
    // A year before zero and a time of day: the export must keep both, while the first client's
    // birthday, set without a time, comes out as a date alone.
    b->SetBirthday("-44-03-15 12:30:00");
    b->Website = "\u00e9t\u00e9";
    const std::string path = *home / "export.csv";
    std::string error;
    ASSERT_TRUE(list.ExportToCSV(path, true, error)) << error;

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes.substr(0, 18), "ID,Title,Firstname");
    EXPECT_NE(bytes.find("Birthcountry,Notes\r\n1,"), std::string::npos);
    // The first apostrophe of the whole file is the one in the name, so no cell before it is
    // wrapped in or prefixed by one.
    EXPECT_EQ(bytes.find('\''), bytes.find("O'Neil") + 1); // apostrophes stay apostrophes

    EXPECT_EQ(ReadWithPython(home->Path(), path),
              "21|ID|Title|Firstname|Lastname|Address1|Address2|City|State|Country|Zip|"
              "PhoneHome|PhoneWork|Mobile|Fax|Email|Website|Skype|Birthdate|Birthplace|"
              "Birthcountry|Notes\n"
              "21|1||Anna|Berg|||Paris, France|||||||||||1985-03-07|||"
              "She said \"hello\", then left.\\r\\nSecond line\n"
              "21|2|||O'Neil \"Junior\"||||||||||||\u00e9t\u00e9||-44-03-15 12:30:00|||\n");
}

} // namespace
} // namespace zn
