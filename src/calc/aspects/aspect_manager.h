// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// Which aspect file is current.
enum AspectFileType : std::int32_t {
    aftNone = 0,
    aftBase = 1,
    aftStars = 2,
    aftParts = 3,
    aftAsteroids = 4,
    aftTemporary = 5,
};

// The four file-name keys of the main settings section; names are without
// folder and ".asp".
struct AspectFileSettings {
    std::string AspectFileName = "standard";
    std::string AspectStarName = "stars";
    std::string AspectAstName = "asteroid";
    std::string AspectPartName = "parts";
};

// The aspect files chosen for each kind of work and which one is current. It
// holds no aspect data: switching with initAspects loads the file into
// CurrentAspectSet through LoadAspectSet.
class AspectManager {
  public:
    const std::string& AspectFile() const { return aspectFile_; }
    const std::string& BaseAspectFile() const { return baseAspectFile_; }
    const std::string& StarFile() const { return starFile_; }
    const std::string& PartFile() const { return partFile_; }
    const std::string& AsteroidFile() const { return asteroidFile_; }
    const std::string& EditFile() const { return editFile_; }
    void SetEditFile(const std::string& value) { editFile_ = value; }
    std::int32_t CurrentType() const { return currentType_; }

    // Takes the four names (trimmed); the base file becomes current. The
    // current type is not changed.
    void ReadIni(const AspectFileSettings& settings);
    AspectFileSettings SaveIni() const;

    // Back to the base file; reloads only when something was switched.
    void ResetAspectFile(bool initAspects);
    // 2 stars, 3 parts, 4 asteroids; any other type makes the base file
    // current (while CurrentType reads that type). Loads always.
    void SetCurrentFileType(std::int32_t aspectType, bool initAspects);
    // A file named by a page or report setting; loads only when it differs.
    void SetTempAspects(const std::string& aspectFile, bool initAspects);
    // Stores the name for a type (0 = the current type); loads with messages.
    void SetAspectFile(const std::string& aspectFile, std::int32_t aspectType, bool initAspects);

  private:
    std::int32_t currentType_ = aftNone;
    std::string aspectFile_ = "standard";
    std::string baseAspectFile_ = "standard";
    std::string starFile_ = "stars";
    std::string partFile_ = "parts";
    std::string asteroidFile_ = "asteroid";
    std::string editFile_;
};

extern AspectManager TheAspectManager;

// Makes the aspect file of a type current (loading it) for its lifetime and
// the base file current again at its end, on every way out, so a report that
// stops half-way never leaves another kind's aspects in force.
class AspectFileTypeScope {
  public:
    explicit AspectFileTypeScope(std::int32_t aspectType)
    {
        TheAspectManager.SetCurrentFileType(aspectType, true);
    }
    ~AspectFileTypeScope() { TheAspectManager.ResetAspectFile(true); }
    AspectFileTypeScope(const AspectFileTypeScope&) = delete;
    AspectFileTypeScope& operator=(const AspectFileTypeScope&) = delete;
};
void ResetAspectManager();

// Makes a file the CurrentAspectSet and rebuilds the derived tables; result 0
// loaded, -1 not (the previous set stays). An empty fileName loads the
// manager's current file from the Aspects folder with ".asp" added; a given
// name is a full path.
void LoadAspectSet(bool showMessages, std::int16_t& result, const std::string& fileName = {});

// Writes CurrentAspectSet to a new file and remembers editName as the file
// being edited; the command that asked then opens the aspect set editor.
// False, reported, when the file cannot be written (nothing half-written
// stays).
bool CreateAspectFile(const std::string& path, const std::string& editName);

} // namespace zn
