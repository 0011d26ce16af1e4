// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <cmath>
#include <cstdlib>

#include "../number_locale.h"
#include "core/text/number_text.h"
#include "core/values/angle_text.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "ui/common/locale_numbers.h"
#include "ui/entry/chart_entry_dialog.h"
#include "ui/entry/entry_test_env.h"

namespace zn {
namespace {

using test::ScopedNumberLocale;
// Checks that numbers typed or shown in windows follow the desktop's decimal mark while the
// program's own text keeps the point. Tables run the reading and showing functions under a German
// and an English locale, each set by a ScopedNumberLocale for the length of a block. Further tests
// take the same rules through a number box and through the chart entry window, up to the stored
// latitude. The last test starts this binary again with chosen environment variables, because the
// mark at start-up cannot be tested in a process that is already running.
const QLocale German = test::GermanNumbers();
const QLocale English = test::EnglishNumbers();

struct TypedCase {
    const char* name;
    const char* typed;
    const char* program; // the same for both desktops
    // Set when the text holds more than one mark, which callers can use to refuse it.
    bool thousands;
};

class TypedNumbers : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedNumbers, ReadTheSameOnGermanAndEnglishDesktops)
{
    const TypedCase& c = GetParam();
    for (const QLocale& locale : {German, English}) {
        const ScopedNumberLocale scoped(locale);
        // A text that cannot be turned into the program's form comes back as typed, so the caller
        // sees the user's own characters and not a half converted number.
        EXPECT_EQ(ProgramNumberText(QString::fromUtf8(c.typed)), c.program)
            << locale.name().toStdString();
        EXPECT_EQ(HasThousandsSeparators(QString::fromUtf8(c.typed)), c.thousands)
            << locale.name().toStdString();
    }
}

// A single comma becomes a point and outer blanks go. With two marks or more the text stays as
// typed and counts as grouped, even for "12,30,15", which may be meant as degrees. A blank between
// digits is not such a mark: "1 234,5" stays unchanged without the flag.
INSTANTIATE_TEST_SUITE_P(
    LocaleNumbers, TypedNumbers,
    testing::Values(TypedCase{"comma", "52,5", "52.5", false},
                    TypedCase{"point", "52.5", "52.5", false},
                    TypedCase{"blanks around", "  -0,25 ", "-0.25", false},
                    TypedCase{"leading mark", ",5", ".5", false},
                    TypedCase{"trailing mark", "15,", "15.", false},
                    TypedCase{"whole", "+7", "+7", false},
                    TypedCase{"exponent", "1,5e-3", "1.5e-3", false},
                    // One mark is a decimal mark on every desktop: a German
                    // "52.500" is not read as fifty-two thousand.
                    TypedCase{"three decimals", "52.500", "52.500", false},
                    TypedCase{"german grouping", "1.234,5", "1.234,5", true},
                    TypedCase{"english grouping", "1,234.5", "1,234.5", true},
                    TypedCase{"two groups", "1.000.000", "1.000.000", true},
                    TypedCase{"degree minutes", "52N30", "52N30", false},
                    TypedCase{"degree blanks", "12 30", "12 30", false},
                    TypedCase{"separated degrees", "12,30,15", "12,30,15", true},
                    TypedCase{"letters", "abc", "abc", false}, TypedCase{"empty", "", "", false},
                    TypedCase{"mark alone", ",", ",", false},
                    TypedCase{"grouping blank", "1 234,5", "1 234,5", false}),
    test::NameOfCase());

struct ShownCase {
    const char* name;
    const char* program;
    const char* german;
    const char* english;
};

class ShownNumbers : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownNumbers, FollowTheDesktop)
{
    const ShownCase& c = GetParam();
    {
        // The block ends the German locale before the English one is set, so the two never
        // overlap.
        const ScopedNumberLocale scoped(German);
        EXPECT_EQ(ShownNumber(c.program).toStdString(), c.german);
    }
    const ScopedNumberLocale scoped(English);
    EXPECT_EQ(ShownNumber(c.program).toStdString(), c.english);
}

// The point changes only in a text that reads as one plain number: " .5" becomes " ,5" with its
// blank kept, while the date with two points and "x1.5" stay as they are. The degree literals are
// split in two because a hex escape would otherwise take in the digits that follow it.
INSTANTIATE_TEST_SUITE_P(
    LocaleNumbers, ShownNumbers,
    testing::Values(ShownCase{"decimal", "52.5", "52,5", "52.5"},
                    ShownCase{"negative", "-0.25", "-0,25", "-0.25"},
                    ShownCase{"exponent", "1.5E-05", "1,5E-05", "1.5E-05"},
                    ShownCase{"leading blank", " .5", " ,5", " .5"},
                    ShownCase{"whole", "12", "12", "12"},
                    ShownCase{"degree minutes", "52N30", "52N30", "52N30"},
                    ShownCase{"degree marks",
                              "12\xC2\xB0"
                              "30'",
                              "12\xC2\xB0"
                              "30'",
                              "12\xC2\xB0"
                              "30'"},
                    ShownCase{"date", "27.12.2026", "27.12.2026", "27.12.2026"},
                    ShownCase{"caption", "x1.5", "x1.5", "x1.5"}, ShownCase{"empty", "", "", ""}),
    test::NameOfCase());

TEST(LocaleNumbers, ShownValuesReadBackToTheProgramText)
{
    for (const QLocale& locale : {German, English}) {
        const ScopedNumberLocale scoped(locale);
        // The values cover a fraction, a sign, an exponent, a long whole part and zero. The long
        // one also shows that no grouping is added: "123.456.789,125" would not read back to the
        // program's text.
        for (double value : {52.5, -0.25, 1e-20, 123456789.125, 0.0})
            EXPECT_EQ(ProgramNumberText(ShownNumber(value)), GeneralNumberText(value));
    }
}

TEST(LocaleNumbers, ANumberBoxRefusesThousandsSeparatorsWithAMessage)
{
    const ScopedNumberLocale scoped(German);
    ScopedRecordingMessages messages;
    QLineEdit box;
    std::string program = "before";
    box.setText("1.234,5");
    // A refusal leaves the caller's text untouched, shows one message and selects the box's
    // content, so the next key replaces it.
    EXPECT_FALSE(ReadNumberBox(box, program));
    EXPECT_EQ(program, "before");
    ASSERT_EQ(messages->shown.size(), 1U);
    EXPECT_NE(messages->Last().text.find("thousands separators"), std::string::npos);
    EXPECT_EQ(box.selectedText(), "1.234,5");
    box.setText(" 52,5");
    EXPECT_TRUE(ReadNumberBox(box, program));
    EXPECT_EQ(program, "52.5");
    // Still the one message from the refusal; a good number adds none.
    EXPECT_EQ(messages->shown.size(), 1U);
}

// A latitude typed as a decimal in the chart entry window, from the state
// the program starts in: the desktop's mark and the point both read, and the
// box is rewritten in degrees and minutes as for any other latitude.
struct CoordinateCase {
    const char* name;
    bool german;
    const char* typed;
    double latitude; // NAN: refused by the latitude's own message
};

// EntryTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class TypedLatitudes : public test::EntryTest,
                       public testing::WithParamInterface<CoordinateCase> {};

TEST_P(TypedLatitudes, ChartEntryReadsThem)
{
    const CoordinateCase& c = GetParam();
    const ScopedNumberLocale scoped(c.german ? German : English);
    ChartEntryDialog dialog;
    dialog.setModal(false);
    dialog.show();
    dialog.activateWindow();
    // Focus changes reach the boxes only in an active window, so going on without one would test
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.Latitude->setFocus();
    // Selecting the whole text first lets the typed keys replace whatever the box holds.
    QTest::keyClick(dialog.Latitude, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog.Latitude, QString::fromUtf8(c.typed));
    // Leaving the box is what makes the window read it; the assertions below look at the state
    // after that.
    QTest::keyClick(dialog.Latitude, Qt::Key_Tab);
    QApplication::processEvents();
    // NAN is not equal even to itself, so the refused case has to be found with isnan.
    if (std::isnan(c.latitude)) {
        ASSERT_FALSE(messages->shown.empty());
        EXPECT_EQ(messages->Last().title, "Error in Latitude");
        return;
    }
    // Any message here means a good latitude was refused; its text goes into the test report.
    for (const auto& shown : messages->shown)
        ADD_FAILURE() << shown.title << ": " << shown.text;
    double value = 0;
    VbBool error = VbFalse;
    ParseLatitude(dialog.Model().Text(ChartEntryField::Latitude), value, error);
    EXPECT_FALSE(IsVbTrue(error));
    // The latitude has passed through degrees and minutes as text, so it may be off by one second
    // of arc, 1/3600 of a degree.
    EXPECT_NEAR(value, c.latitude, 1.0 / 3600);
    EXPECT_EQ(dialog.Latitude->text().toStdString(),
              dialog.Model().Text(ChartEntryField::Latitude));
}

INSTANTIATE_TEST_SUITE_P(LocaleNumbers, TypedLatitudes,
                         testing::Values(CoordinateCase{"german comma", true, "52,5", 52.5},
                                         CoordinateCase{"german point", true, "52.5", 52.5},
                                         CoordinateCase{"german south", true, "-33,25", -33.25},
                                         CoordinateCase{"english point", false, "52.5", 52.5},
                                         CoordinateCase{"english comma", false, "52,5", 52.5},
                                         CoordinateCase{"german degree minutes", true, "52N30",
                                                        52.5},
                                         CoordinateCase{"german grouping", true, "1.234,5", NAN}),
                         test::NameOfCase());

// The mark windows use comes from the environment the program starts in, as
// a desktop session sets it: LC_ALL over LC_NUMERIC over LANG. Each case runs
// this test binary afresh with only those variables, so nothing a test set
// up beforehand is in force.
TEST(LocaleNumbersAtStartUp, TheMarkFollowsTheNumericLocaleOfTheEnvironment)
{
    // This branch runs in the child process, which knows its role by the variable. It must return
    // before the loop below, or each child would start children of its own.
    if (const char* expected = std::getenv("ZN_EXPECTED_DECIMAL_MARK")) {
        EXPECT_EQ(ShownDecimalMark().toStdString(), expected);
        EXPECT_EQ(ProgramNumberText(ShownNumber("52.5")), "52.5");
        return;
    }
    // An empty string means that the variable is left out of the child's environment.
    struct Case {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        const char* mark;
    };
    // The second case has a German LANG but LC_NUMERIC set to C, so the point wins; in the third
    // LC_ALL brings the comma back over both others.
    for (const Case& c : {Case{"", "de_DE.UTF-8", "C.UTF-8", ","},
                          Case{"", "C", "de_DE.UTF-8", "."}, Case{"de_DE.UTF-8", "C", "C", ","},
                          Case{"", "", "en_US.UTF-8", "."}, Case{"", "", "de_DE.UTF-8", ","}}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The locale variables go so that the machine's own settings cannot decide the result. The
        // sharding ones go because a child given another shard would skip its one test and still
        // exit with 0.
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE", "GTEST_SHARD_INDEX",
                                 "GTEST_TOTAL_SHARDS", "GTEST_FILTER"})
            env.remove(name);
        const std::pair<const char*, const char*> set[] = {
            {"LC_ALL", c.lcAll}, {"LC_NUMERIC", c.lcNumeric}, {"LANG", c.lang}};
        for (const auto& [name, value] : set)
            if (*value)
                env.insert(name, value);
        env.insert("ZN_EXPECTED_DECIMAL_MARK", c.mark);
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=LocaleNumbersAtStartUp.*", "--gtest_brief=1"});
        // False if the child did not start or did not end within a minute; its exit code would
        // mean nothing then.
        ASSERT_TRUE(child.waitForFinished(60000));
        // The test program exits with a non-zero code when an expectation in the child fails; the
        // child's output is then added to this report.
        EXPECT_EQ(child.exitCode(), 0)
            << "LC_ALL=" << c.lcAll << " LC_NUMERIC=" << c.lcNumeric << " LANG=" << c.lang << "\n"
            << child.readAllStandardOutput().toStdString();
    }
}

} // namespace
} // namespace zn
