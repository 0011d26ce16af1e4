// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/aspect_manager.h"

#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_set.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/text/entry_text.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/record_io.h"

namespace zn {

// Keeps the aspect file names for each kind of work and decides which one is in force. The
// switching methods first update the current type and name, then, when asked to, go through Reload
// to LoadAspectSet, which turns the current name into a path and fills CurrentAspectSet. Colours
// and derived tables follow only after a successful read. ReadIni and SaveIni move names only and
// load nothing.
AspectManager TheAspectManager;

namespace {

void Reload(bool showMessages)
{
    std::int16_t result = 0;
    LoadAspectSet(showMessages, result);
}

} // namespace

void AspectManager::ReadIni(const AspectFileSettings& settings)
{
    baseAspectFile_ = TrimBlanks(settings.AspectFileName);
    starFile_ = TrimBlanks(settings.AspectStarName);
    asteroidFile_ = TrimBlanks(settings.AspectAstName);
    partFile_ = TrimBlanks(settings.AspectPartName);
    aspectFile_ = baseAspectFile_;
}

AspectFileSettings AspectManager::SaveIni() const
{
    // The values are matched by position to AspectFileSettings, where asteroids come before parts,
    // while the class declares its own members in the other order.
    return {baseAspectFile_, starFile_, asteroidFile_, partFile_};
}

void AspectManager::ResetAspectFile(bool initAspects)
{
    // Compared before both are overwritten. The type is tested too, since two types may share one
    // file name; a manager still at aftNone also counts as switched.
    const bool switched = aspectFile_ != baseAspectFile_ || currentType_ != aftBase;
    currentType_ = aftBase;
    aspectFile_ = baseAspectFile_;
    if (initAspects && switched)
        Reload(false);
}

void AspectManager::SetCurrentFileType(std::int32_t aspectType, bool initAspects)
{
    currentType_ = aspectType;
    switch (aspectType) {
    case aftStars:
        aspectFile_ = starFile_;
        break;
    case aftParts:
        aspectFile_ = partFile_;
        break;
    case aftAsteroids:
        aspectFile_ = asteroidFile_;
        break;
    default:
        aspectFile_ = baseAspectFile_;
        break;
    }
    if (initAspects)
        Reload(false);
}

void AspectManager::SetTempAspects(const std::string& aspectFile, bool initAspects)
{
    // Set even when the name stays the same, so that a later ResetAspectFile sees a switch and
    // reloads.
    currentType_ = aftTemporary;
    if (aspectFile == aspectFile_)
        return;
    aspectFile_ = aspectFile;
    if (initAspects)
        Reload(false);
}

void AspectManager::SetAspectFile(const std::string& aspectFile, std::int32_t aspectType,
                                  bool initAspects)
{
    if (aspectType == aftNone)
        aspectType = currentType_;
    switch (aspectType) {
    case aftBase:
        baseAspectFile_ = aspectFile;
        break;
    case aftStars:
        starFile_ = aspectFile;
        break;
    case aftParts:
        partFile_ = aspectFile;
        break;
    case aftAsteroids:
        asteroidFile_ = aspectFile;
        break;
    // A temporary file has no stored name of its own, so the current name is written directly,
    // whichever type is current.
    case aftTemporary:
        aspectFile_ = aspectFile;
        break;
    default:
        break;
    }
    // Renaming the file of another type leaves the current name alone: with stars current, a new
    // parts name is only stored for later.
    if (aspectType == currentType_)
        aspectFile_ = aspectFile;
    if (initAspects)
        Reload(true);
}

void ResetAspectManager()
{
    // Restores the default names and aftNone without loading anything.
    TheAspectManager = AspectManager{};
}

void LoadAspectSet(bool showMessages, std::int16_t& result, const std::string& fileName)
{
    const std::string path =
        fileName.empty()
            ? FolderPaths[fpAspects] + TrimBlanks(TheAspectManager.AspectFile()) + ".asp"
            : fileName;
    ReadAspectFile(path, showMessages, true, CurrentAspectSet, result);
    // The derived tables describe CurrentAspectSet, so they are rebuilt only when it was replaced;
    // after a failed read they still match the set that stayed.
    if (result == 0) {
        SetAspectColours(CurrentAspectSet);
        BuildAspectTables();
    }
}

bool CreateAspectFile(const std::string& path, const std::string& editName)
{
    TheAspectManager.SetEditFile(editName);
    std::string error;
    if (!WriteFileAtomically(path, AspectSetBytes(CurrentAspectSet), &error)) {
        ShowMessage(path + "\r\n\r\n" + error, msg::OKOnly | msg::Exclamation, "File Open Error");
        return false;
    }
    return true;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 3, AspectManager, ResetAspectManager);

} // namespace zn
