// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QLocale>

namespace zn::test {

// The user's numeric locale for the life of the object, as a desktop with
// LC_NUMERIC set to it gives the program; the previous default comes back.
class ScopedNumberLocale {
  public:
    explicit ScopedNumberLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedNumberLocale() { QLocale::setDefault(saved_); }
    ScopedNumberLocale(const ScopedNumberLocale&) = delete;
    ScopedNumberLocale& operator=(const ScopedNumberLocale&) = delete;

  private:
    QLocale saved_;
};

inline QLocale GermanNumbers()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

inline QLocale EnglishNumbers()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace zn::test
