// The small decisions of list ends and list pieces: what a paged footer and a refresh indicator show, the
// alphabet sections of a grouped list, the selection badge and the tab bar's margins.
#pragma once

#include <vector>

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace korvella::components {

enum class PageStatus { loading, fail, noMore, hasMore };

enum class IndicatorMode {
  inactive,
  drag,
  armed,
  ready,
  processing,
  processed,
  secondaryArmed,
  secondaryReady,
  secondaryOpen,
  secondaryClosing,
  done
};
// The result of the indicator's last task; none before the first.
enum class TaskResult { none, success, fail, noMore };
enum class IndicatorIcon { none, spinner, check, arrow };

struct ClassicTexts {
  QString drag, armed, ready, processing, processed, noMore, failed;
};
// The texts of the client's refresh header and load footer.
ClassicTexts classicHeaderTexts();

QString indicatorText(IndicatorMode mode, TaskResult result, const ClassicTexts& texts);
IndicatorIcon indicatorIcon(IndicatorMode mode, TaskResult result);

// The symbols "A" to "Z" then "#".
QStringList alphabetSymbols();
struct AlphabetSection {
  QString symbol;
  std::vector<int> items;  // indices into the keys, in their order
};
// Only symbols with items get a section, in symbol order; keys that are no symbol get none.
std::vector<AlphabetSection> alphabetSections(const QStringList& keys);

// The badge's number, empty when not selected; and whether the circle is drawn at all.
QString selectionIndicatorText(int index);
bool selectionIndicatorShown(int index, bool previewEnabled, bool singleSelect);

// The right margin of a common tab bar entry.
double commonTabMargin(int index, int count);

class ListDecisions : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  enum Status { Loading, Fail, NoMore, HasMore };
  Q_ENUM(Status)
  enum Mode {
    Inactive,
    Drag,
    Armed,
    Ready,
    Processing,
    Processed,
    SecondaryArmed,
    SecondaryReady,
    SecondaryOpen,
    SecondaryClosing,
    Done
  };
  Q_ENUM(Mode)
  enum Result { NoResult, Success, Failed, NoMoreResult };
  Q_ENUM(Result)
  enum Icon { NoIcon, Spinner, Check, Arrow };
  Q_ENUM(Icon)
  using QObject::QObject;

  Q_INVOKABLE QString headerText(int mode, int result) const;
  Q_INVOKABLE int headerIcon(int mode, int result) const;
  Q_INVOKABLE QStringList symbols() const { return alphabetSymbols(); }
  // [{symbol, items: [indices]}]
  Q_INVOKABLE QVariantList sections(const QStringList& keys) const;
  Q_INVOKABLE QString badgeText(int index) const { return selectionIndicatorText(index); }
  Q_INVOKABLE bool badgeShown(int index, bool previewEnabled, bool singleSelect) const {
    return selectionIndicatorShown(index, previewEnabled, singleSelect);
  }
  Q_INVOKABLE double tabMargin(int index, int count) const { return commonTabMargin(index, count); }
};

}  // namespace korvella::components
