// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/links_model.h"
#include "ui/net/links_window.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

#include <filesystem>
#include <optional>

#include "core/files/folder_paths.h"
#include "net/news/lumora_links.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Shared by the file and window tests. The second article carries a file: address, the conference
// has an upper-case scheme and no date, and [Cat2] has no Name, so each of these reaches both the
// reader and the window.
const char kLinksFileBytes[] =
    "[Categories]\r\nCat1=Articles\r\nCat2=Events\r\nCat4=Unreachable\r\n"
    "[Latest]\r\nCat=1\r\nItem=2\r\n"
    "[Cat1]\r\nName=Articles\r\n"
    "Item1Title=Venus in the evening sky\r\nItem1Date=20261101\r\n"
    "Item1Url=https://news.example.org/venus\r\n"
    "Item2Title=Mercury stations\r\nItem2Date=20261215\r\n"
    "Item2Url=file:///etc/passwd\r\n"
    "[Cat2]\r\nItem1Title=Conference\r\nItem1Url=HTTP://events.example.org/2027\r\n"
    "Item3Title=After a gap\r\n";

TEST(LumoraLinksFile, CategoriesAndItemsInFileOrder)
{
    // The reader takes a full path, so this test needs no program folders.
    const std::string path = test::MakeTempFolder("links") + "kvznlink.ini";
    test::WriteFileBytes(path, kLinksFileBytes);
    const auto categories = ReadLumoraLinks(path);
    // Cat3 is missing, so Cat4 is never reached; Item2 is missing in Cat2.
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].name, "Articles");
    // The article with the file: address still counts: the reader keeps what the file says, and
    // refusing an address is left to the link check and the window.
    ASSERT_EQ(categories[0].items.size(), 2u);
    EXPECT_EQ(categories[0].items[0].title, "Venus in the evening sky");
    EXPECT_EQ(categories[0].items[0].date, 20261101);
    EXPECT_EQ(categories[0].items[0].url, "https://news.example.org/venus");
    EXPECT_EQ(categories[1].name, "Events") << "no Name: the Categories entry";
    ASSERT_EQ(categories[1].items.size(), 1u);
    // A missing date key reads as 0.
    EXPECT_EQ(categories[1].items[0].date, 0);
    // A file that does not exist gives an empty list and no error.
    EXPECT_TRUE(ReadLumoraLinks(path + ".missing").empty());
}

TEST(LumoraLinksModel, OnlyWebPagesOpen)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://news.example.org/venus", true},
        {"http://news.example.org/a?b=c#d", true},
        {"HTTPS://News.Example.org", true},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.org", false},
        {"javascript:alert(1)", false},
        {"ftp://files.example.org/x", false},
        {"news.example.org/venus", false},
        {"https://news.example.org/a b", false},
        {"https://news.example.org/\r\nx", false},
        {" https://news.example.org", false},
    };
    for (const auto& [url, openable] : cases)
        EXPECT_EQ(IsOpenableLink(url), openable) << url;
}

class LinksWindowTest : public ::testing::Test {
  protected:
    // The settings folder depends on the home, so the home is made first, then the folder, then
    // the links file inside it.
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        MakeFolderPath(FolderPaths[fpSettings]);
        test::WriteFileBytes(FolderPaths[fpSettings] + "kvznlink.ini", kLinksFileBytes);
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }
    std::optional<test::TempHome> home;
    // A refused link is reported through the message service; recording it keeps the test from
    // waiting on a box and lets it read the text.
    ScopedRecordingMessages messages;
};

TEST_F(LinksWindowTest, TheTreeOpensOnlyWebPages)
{
    LumoraLinksWindow window(
        MakeLinksView(ReadLumoraLinks(FolderPaths[fpSettings] + "kvznlink.ini")));
    std::vector<QUrl> opened;
    // Replaced before anything is clicked, so no browser starts. Returning true tells the window
    // that the page was opened.
    window.openUrl = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    QTreeWidget* tree = window.tvwLinks;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* articles = tree->topLevelItem(0);
    EXPECT_EQ(articles->text(0), "Articles");
    ASSERT_EQ(articles->childCount(), 2);
    // Column 1 shows the date written out: 20261101 becomes "Nov 1 2026", with no leading zero on
    // the day.
    EXPECT_EQ(articles->child(0)->text(1), "Nov 1 2026");
    EXPECT_FALSE(window.btnOpen->isEnabled()) << "a category opens nothing";

    tree->setCurrentItem(articles->child(0));
    EXPECT_TRUE(window.btnOpen->isEnabled());
    window.btnOpen->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), "https://news.example.org/venus");

    // A file link from the downloaded list opens nothing and says why.
    tree->setCurrentItem(articles->child(1));
    // Sends the signal that a double click or Enter in the tree would send, so the refusal is
    // tested on a way that does not pass through the Open button.
    Q_EMIT tree->itemActivated(articles->child(1), 0);
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("only web pages"), std::string::npos);

    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    window.OpenSelected();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].host(), "events.example.org");

    window.resize(560, 360);
    // QPixmap::save does not create folders, so the picture could not be written without this.
    std::filesystem::create_directories(ZN_ARTIFACTS_DIR);
    EXPECT_TRUE(window.grab().save(QString(ZN_ARTIFACTS_DIR) + "lumora_links.png"));
}

TEST_F(LinksWindowTest, LongTitlesAndNamesCanBeReadWhole)
{
    const std::string title = "Mercury stations direct in Sagittarius: what the retrograde "
                              "period means for contracts, travel and the written word";
    const std::string name = "Events and conferences of the coming year, near and far";
    // The fields are filled by position: the category name, then items of title, date and address.
    // Reordering the struct's members would break this line.
    LumoraLinkCategory category{
        name,
        {{title, 20261215, "https://news.example.org/m"}, {"Refused", 0, "mailto:x@example.org"}}};
    LumoraLinksWindow window(MakeLinksView({category}));
    // Narrow enough that the long texts do not fit, which is the state the tips are for.
    window.resize(360, 240);
    window.show();
    QTreeWidget* tree = window.tvwLinks;
    QTreeWidgetItem* branch = tree->topLevelItem(0);
    // The name runs across the empty date column; what the narrow window
    // still cuts off, the tips show.
    EXPECT_TRUE(branch->isFirstColumnSpanned());
    EXPECT_EQ(branch->toolTip(0).toStdString(), name);
    // An item that can be opened shows its title and, on a second line, its address.
    EXPECT_EQ(branch->child(0)->toolTip(0).toStdString(), title + "\nhttps://news.example.org/m");
    // A refused address is left out of the tip, so only the title remains.
    EXPECT_EQ(branch->child(1)->toolTip(0).toStdString(), "Refused");
    std::filesystem::create_directories(ZN_ARTIFACTS_DIR);
    EXPECT_TRUE(window.grab().save(QString(ZN_ARTIFACTS_DIR) + "lumora_links_narrow.png"));
}

} // namespace
} // namespace zn
