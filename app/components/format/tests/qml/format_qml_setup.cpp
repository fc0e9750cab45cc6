// The input widgets' QML tests: the static modules, a fixed clock and language for the date texts, the
// clipboard to read back, and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <QtCore/QTimer>

#include <qcoro/qcorotimer.h>

#include "app/components/search/src/search_page_scaffold.h"
#include "app/utils/format/date_time_formatter.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/utils/tests/link_test_hosts.h"
#include "data_access_layer/src/http/preferences.h"
#include "tools/testing/screenshots.h"

// Statically linked QML modules have to be pulled in by name, or their imports fail at run time.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

class FormatTest : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return testing::screenshotPath(name); }
  Q_INVOKABLE QString clipboard() const { return QGuiApplication::clipboard()->text(); }
  Q_INVOKABLE void setClipboard(const QString& text) const { QGuiApplication::clipboard()->setText(text); }
  // A fresh preferences file, optionally holding a remembered keyboard height.
  Q_INVOKABLE void resetPreferences(int keyboardHeight) const {
    // Lives until the program ends, so each preferences file stays available while its test runs;
    // the directory is removed at exit.
    static QTemporaryDir dir;
    static int n = 0;
    // The counter gives every call its own name, prefs1.json, then prefs2.json, so no test reads
    // what an earlier one stored. KeyboardInsetState reads the height in its constructor, so the
    // reset has to come before the object is made.
    dal::Preferences::loadFrom(dir.filePath(QStringLiteral("prefs%1.json").arg(++n)));
    if (keyboardHeight > 0) dal::Preferences::instance().set(QStringLiteral("keyboardHeight"), keyboardHeight);
  }
  Q_INVOKABLE QVariant storedKeyboardHeight() const {
    const auto v = dal::Preferences::instance().get(QStringLiteral("keyboardHeight"));
    // Heights are written as integers; anything else, or no entry, comes back as an invalid
    // QVariant.
    return v && v->is_number_integer() ? QVariant(v->get<int>()) : QVariant();
  }
  // The wheels' "now": 2026-05-03 08:00 local time.
  Q_INVOKABLE QDateTime now() const { return utils::DateTimeFormatter::clock()(); }
};

// Members "Member <n>" whose names hold the keyword, `total` of them; `fail` makes the next loads throw.
class ScaffoldTestLoader : public components::SearchPageLoader {
  Q_OBJECT
  Q_PROPERTY(int total MEMBER total_ FINAL)
  Q_PROPERTY(bool fail MEMBER fail_ FINAL)
  Q_PROPERTY(int calls MEMBER calls_ NOTIFY called FINAL)
  Q_PROPERTY(int lastPage MEMBER lastPage_ NOTIFY called FINAL)
  Q_PROPERTY(QString lastKeyword MEMBER lastKeyword_ NOTIFY called FINAL)
 public:
  using SearchPageLoader::SearchPageLoader;
  QCoro::Task<QVariantList> fetchPage(QVariantList, QString keyword, components::SearchPagination page) override {
    // Recorded before the wait, so a test can see that a load has begun while its result is still
    // due.
    ++calls_;
    lastPage_ = page.page;
    lastKeyword_ = keyword;
    emit called();
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(10);
    // Makes the load truly asynchronous. fail_ and total_ are read only afterwards, so a change
    // during these 10 ms still counts.
    co_await wait;
    if (fail_) throw std::runtime_error("offline");
    QVariantList all;
    for (int i = 1; i <= total_; ++i) {
      const QString name = QStringLiteral("Member %1").arg(i);
      // Matches part of the name in either case: of 12 members, "member 1" finds 1, 10, 11 and 12.
      if (name.contains(keyword, Qt::CaseInsensitive)) all.push_back(QVariantMap{{"name", name}});
    }
    // Pages count from 1: with 45 matches and a size of 20, page 3 starts at 40 and holds 5. A
    // page past the end is empty.
    co_return all.mid((page.page - 1) * page.size, page.size);
  }
 signals:
  void called();

 private:
  int total_ = 0, calls_ = 0, lastPage_ = 0;
  bool fail_ = false;
  QString lastKeyword_;
};

void setUpFormatQml() {
  qmlRegisterType<ScaffoldTestLoader>("Korvella.FormatTest", 1, 0, "ScaffoldTestLoader");
  // Set before any QML object exists, since CountryListModel takes its language at construction,
  // as DateTimeWheelsModel does its first time from the clock below.
  l10n::setLanguage(l10n::Language::en);
  bl::testing::installLinkTestHosts();
  utils::DateTimeFormatter::clock() = [] { return QDateTime(QDate(2026, 5, 3), QTime(8, 0)); };
  // Never deleted, because the registered instance must outlive every engine that uses it.
  qmlRegisterSingletonInstance("Korvella.FormatTest", 1, 0, "FormatTest", new FormatTest());
}

}  // namespace

// Runs as the application object is constructed, ahead of the first engine.
Q_COREAPP_STARTUP_FUNCTION(setUpFormatQml)

#include "format_qml_setup.moc"
