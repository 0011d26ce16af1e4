# SPDX-License-Identifier: AGPL-3.0-or-later
# Layer sources that compile alone rather than in their folder's unity
# batches. Any two sources of a folder may share a unit, so a name private to
# one (anonymous namespace, static) must differ from every private name of the
# others; a source is listed here only while such a clash waits for its rename.
set(ZN_UNITY_ALONE_FOLDERS)
set(ZN_UNITY_ALONE)
