#pragma once

#include <QDialog>

#include <functional>
#include <vector>

namespace zn {

// The properties window of a page object ("Object Properties"): one editor
// for each setting the object's kind offers (frame, point and aspect files,
// rulership level, weighting, zodiac, modulus, maximum orb, its further file
// and, for wheels, the design). It edits EditedObjectRecord; Save keeps the
// edits (PropertiesCancelled false), any other close cancels them.
class ObjectPropertiesDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ObjectPropertiesDialog(QWidget* parent = nullptr);
    // Takes the editors' values into EditedObjectRecord and closes as saved.
    void Save();

  private:
    std::vector<std::function<void()>> store_;
};

} // namespace zn
