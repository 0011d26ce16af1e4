#include <gtest/gtest.h>

#include <memory>

#include "core/settings/program_settings.h"
#include "pages/print/print_queue.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "ui/print/queue_print_host.h"
#include "ui/print/queue_run.h"

namespace zn::test {
namespace {

class QueueRun : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        ThePrintQueue = std::make_unique<PrintQueue>();
    }
    void TearDown() override { ResetProgramState(); }
    ScopedRecordingMessages messages;
};

TEST_F(QueueRun, ClosingWithQueuedJobsAsksAndClearAsksFirst)
{
    EXPECT_TRUE(MayDropPrintQueue()) << "an empty queue closes without a question";
    EXPECT_TRUE(messages->shown.empty());
    QueuePrintHost settingsOnly;
    ASSERT_TRUE(ThePrintQueue->AddToQueue(settingsOnly, "report3", {1}, 0, 0, 3, false));
    messages->Answer(msg::Cancel);
    EXPECT_FALSE(MayDropPrintQueue());
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("There are 3 items on the print queue."),
              std::string::npos);
    messages->Answer(msg::Cancel);
    ClearPrintQueue();
    EXPECT_EQ(ThePrintQueue->QueueSize(), 3);
    EXPECT_EQ(messages->Last().title, "Clear Print Queue");
    messages->Answer(msg::OK);
    ClearPrintQueue();
    EXPECT_EQ(ThePrintQueue->QueueSize(), 0);
}

TEST_F(QueueRun, SettingsOfAJobComeBackWhileItPrintsAndAfterTheRun)
{
    ProgramSettings.RepModulus = 45;
    ProgramSettings.RepOrb = 1.5;
    ProgramSettings.WheelFile[3] = "Three.whl";
    ProgramSettings.PointFileName = "Mine.pnt";
    const QueueSavedSettings queued = QueueSettingsNow();
    QueuePrintHost host;
    ProgramSettings.RepModulus = 90;
    ProgramSettings.WheelFile[3] = "Other.whl";
    const QueueSavedSettings now = QueueSettingsNow();
    host.RestoreSettings(queued);
    EXPECT_EQ(QueueSettingsNow(), queued);
    EXPECT_EQ(ProgramSettings.WheelFile[3], "Three.whl");
    host.RestoreSettings(now);
    EXPECT_EQ(QueueSettingsNow(), now);
    EXPECT_EQ(ProgramSettings.RepModulus, 90);
}

} // namespace
} // namespace zn::test
