// The about page and the help centre: which version runs and whether a newer one is offered, the service's
// legal documents, and the help documents by section. All documents live under "/docs/" on the documents
// site (utils::signInPorts().documentsHost); on the desktop they open in the system browser.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QVariantList>

#include <optional>
#include <vector>

#include "data_access_layer/src/models/common_settings.h"
#include "provider/src/provider.h"

namespace korvella::settings {

struct DocumentStruct {
  QString title;
  QString url;
  bool operator==(const DocumentStruct&) const = default;
};

struct HelpSection {
  QString name;
  std::vector<DocumentStruct> documents;
};

// The four documents of the about page, titles in the user's language, addresses under `host`.
std::vector<DocumentStruct> aboutDocuments(const QString& host);
// The help sections in their fixed order, titles in the user's language, addresses under `host`.
std::vector<HelpSection> getUrls(const QString& host);
// A help row's text: the title, or the address when the title is blank.
QString helpRowTitle(const DocumentStruct& document);

// An absent record counts as no update offered.
bool updateOffered(const std::optional<models::Upgrade>& upgrade);
// The version row's trailing text, three parts without separators: "Update to" when offered, "Version", then
// the offered version when offered, else the installed one (empty while unknown).
QString versionRowTrailing(const std::optional<models::Upgrade>& upgrade, const QString& installedVersion);
// Where a tap on the version row goes: empty when nothing is offered (the "already the latest" toast), else
// the record's download address, or the store page (the web host's "/download" on the desktop) without one.
QString updateTarget(const std::optional<models::Upgrade>& upgrade, const QString& webHost);

// Whether the pages take their desktop form: a desktop platform outside a mobile browser, and a landscape
// route layout (a phone layout chosen at start keeps the portrait forms).
bool desktopLayout();

// Opens an address in the system browser; a failed launch shows its "Failure: <address>" as an error toast.
// An empty address does nothing.
void openDocumentOutside(const QString& url);

class AboutUsModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString versionText READ versionText NOTIFY changed FINAL)
  Q_PROPERTY(QString versionTrailing READ versionTrailing NOTIFY changed FINAL)
  Q_PROPERTY(bool updateOffered READ isUpdateOffered NOTIFY changed FINAL)
  Q_PROPERTY(QVariantList documents READ documents CONSTANT FINAL)
  Q_PROPERTY(bool desktop READ desktop CONSTANT FINAL)
 public:
  explicit AboutUsModel(QObject* parent = nullptr);

  QString versionText() const { return versionText_; }
  QString versionTrailing() const { return versionRowTrailing(upgrade_, installedVersion_); }
  bool isUpdateOffered() const { return updateOffered(upgrade_); }
  QVariantList documents() const;
  bool desktop() const { return desktopLayout(); }

  // After the first frame: reads the installed version and asks the service for the common settings again.
  Q_INVOKABLE void start();
  Q_INVOKABLE void openDocument(const QString& url) const { openDocumentOutside(url); }
  Q_INVOKABLE void tapVersion() const;

 signals:
  void changed();

 private:
  QString versionText_;
  QString installedVersion_;
  std::optional<models::Upgrade> upgrade_;
  provider::Subscription subscription_;
};

// The help centre. On the desktop one expandable block per section, each keeping its state while the page
// lives; elsewhere a row per section whose documents open in the in-app web page.
class HelpCenterModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList sections READ sections CONSTANT FINAL)
  Q_PROPERTY(QVariantList expanded READ expanded NOTIFY expandedChanged FINAL)
  Q_PROPERTY(bool desktop READ desktop CONSTANT FINAL)
 public:
  explicit HelpCenterModel(QObject* parent = nullptr);

  QVariantList sections() const;
  QVariantList expanded() const;
  bool desktop() const { return desktopLayout(); }
  Q_INVOKABLE void toggle(int section);
  Q_INVOKABLE void openDocument(const QString& url) const { openDocumentOutside(url); }
  // The in-app web page with the document and its title; false, and nothing opens, for an empty address.
  Q_INVOKABLE bool openInApp(const QString& title, const QString& url) const;

 signals:
  void expandedChanged();

 private:
  std::vector<HelpSection> sections_;
  std::vector<bool> expanded_;
};

// The settings' entries to the help centre and the about page.
class SettingsPagesOpener : public QObject {
  Q_OBJECT
  QML_ELEMENT
 public:
  using QObject::QObject;
  Q_INVOKABLE void openHelpCenter() const;
  Q_INVOKABLE void openAboutUs() const;
};

}  // namespace korvella::settings
