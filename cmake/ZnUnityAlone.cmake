# Layer sources that compile alone rather than in their folder's unity
# batches: each still shares a private name (anonymous namespace, static) with
# another file of its folder. Renaming the name takes a file off this list.
set(ZN_UNITY_ALONE_FOLDERS)
set(ZN_UNITY_ALONE
    src/ui/entry/chart_entry_dialog.cpp
    src/ui/entry/dynamic_entry_model.cpp
    src/ui/entry/file_selection_dialog.cpp
    src/ui/entry/multi_wheel_window.cpp
    src/ui/entry/returns_dialog.cpp
    src/ui/entry/subsid_entry_dialog.cpp)
