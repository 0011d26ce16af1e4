// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// A button or option of a window (its object name) and the command of the
// window's model that its click runs, as a plain row; the window connects
// every row the same way (ConnectClickRows) and shows the model again.
template <class Model> struct ClickRow {
    const char* name;
    void (*run)(Model& model);
};

} // namespace zn
