// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QTreeView>

#include "chart_db_fixture.h"
#include "core/files/settings_access.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "ui/database/chart_db_model.h"
#include "ui/database/chart_db_window.h"

namespace zn::test {

// The chart database window on the program's vocabulary, with a recording
// wheel preview and a settings file of its own.
class ChartDbWindow : public ChartDbFixture {
  protected:
    void SetUp() override
    {
        ChartDbFixture::SetUp();
        MainSettingsFile = MakeTempFolder("settings") + "Zenthra9.ini";
        InitVocabulary();
        InitBuiltinTables();
        // Older kinds are listed as they are, not converted.
        ProgramSettings.ConversionStatus = 2;
        preview = std::make_shared<RecordingChartWheelPreview>();
        InstallChartWheelPreview(preview);
    }

    // A chart file of the kind holding the charts, made the current one.
    std::string FileOf(const std::string& name, int kind, const std::vector<ChartRecord>& charts)
    {
        const std::string path = NewFile(name, kind);
        std::int32_t count = 0;
        int file = OpenChartFile(path, count);
        const int k = CurrentChartFileKind;
        for (const ChartRecord& c : charts)
            EXPECT_TRUE(WriteChartFileRecord(k, file, ++count, c, &ostrelPositions));
        CloseChartFile(k, file);
        const auto dot = name.rfind('.');
        MakeCurrentChartFile(name.substr(0, dot), name.substr(dot));
        ProgramSettings.IsOstrelFile = name.ends_with(".ost");
        return path;
    }

    static ChartDB& Window()
    {
        ChartDB& w = TheChartDB();
        w.Launch(0);
        return w;
    }

    template <class T> static T* Control(ChartDB& w, const char* name)
    {
        T* control = w.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    std::shared_ptr<RecordingChartWheelPreview> preview;
};

} // namespace zn::test
