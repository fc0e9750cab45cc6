// What is left of a user's version-14 data: the plain "<id>-14.sqlite" in the
// application-data folder and the preferences box files in documents/<id>-1.
// Both operations run at every sign-in and start-up and find nothing to do
// once the old files are gone.
#pragma once

#include <QtCore/QString>

#include <string>

#include <qcoro/qcorotask.h>

namespace korvella::db {

// Copies the old file's direct-message channels and users into the current
// database (which must be open for `userId`), then deletes the old file.
// Never fails: every failure is logged and the old file stays.
QCoro::Task<> migrateSqliteFromVersion14(std::string userId);

// Moves the old "user-prefs-2" data and lock files into the box folder
// <data folder>/<id>-1, replacing files of the same name. Failures (a user id
// that is not decimal digits, folder creation, the rename) reach the caller.
QCoro::Task<> migrateBoxesFromVersion14(std::string userId);

// "<support folder>/<id>-14.sqlite"; std::invalid_argument unless the id is decimal digits.
QString version14DatabasePath(const std::string& userId);

// The box store's data-file extension.
inline constexpr const char* kBoxDataFileExtension = ".box";

}  // namespace korvella::db
