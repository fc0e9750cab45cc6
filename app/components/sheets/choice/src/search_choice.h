// The searchable choice: its options, the one process-wide selection every search-choice view shares, the
// filtered list QML shows, and the dialog (a bottom sheet away from the desktop) that returns the chosen values.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/qqml.h>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace korvella::components {

// One option. `view` tells the row how to draw its leading and title (kind "channel", "group", "dm" or none
// for a plain label); equality and hash go by label and value only.
struct SearchChoiceSheetItem {
  QString label;
  std::optional<QString> subtitle;
  QVariant value;
  QVariantMap view;
  bool operator==(const SearchChoiceSheetItem& o) const { return label == o.label && value == o.value; }
  size_t hash() const;
};

using SearchChoiceFilter = std::function<bool(const SearchChoiceSheetItem&, const QString& search)>;

// Label, or a non-empty subtitle, contains the search text ignoring case.
bool labelOrSubtitleMatches(const SearchChoiceSheetItem& item, const QString& search);
// Label alone contains the search text ignoring case.
bool labelMatches(const SearchChoiceSheetItem& item, const QString& search);

// The indices of the items shown for `search` (already trimmed): all for an empty one, else those the filter
// keeps, in item order.
std::vector<int> filterSearchList(const std::vector<SearchChoiceSheetItem>& items, const QString& search,
                                  const SearchChoiceFilter& filter);

// Insertion-ordered set helpers over QVariant values.
QVariantList toggledSelection(const QVariantList& selection, const QVariant& value, bool checked);
bool sameValues(const QVariantList& a, const QVariantList& b);

// The shared selection. Every change stores a new list, so listeners always see a fresh value.
class SearchChoiceSelection : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(SearchChoice)
  QML_SINGLETON
  Q_PROPERTY(QVariantList selectValues READ selectValues NOTIFY selectValuesChanged FINAL)
  Q_PROPERTY(bool changed READ changed NOTIFY selectValuesChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY selectValuesChanged FINAL)
 public:
  static SearchChoiceSelection* instance();
  static SearchChoiceSelection* create(QQmlEngine*, QJSEngine*) { return instance(); }

  QVariantList selectValues() const { return values_; }
  QVariantList initialValues() const { return initial_; }
  bool changed() const { return !sameValues(values_, initial_); }
  int count() const { return int(values_.size()); }
  // A fresh start from these values; they are also the reference for "unchanged".
  void reset(const QVariantList& initial);
  Q_INVOKABLE bool isChecked(const QVariant& value) const { return values_.contains(value); }
  Q_INVOKABLE void toggle(const QVariant& value, bool checked);
  // Single choice: the selection becomes just this value, also when it was already chosen.
  Q_INVOKABLE void selectOnly(const QVariant& value);

 signals:
  void selectValuesChanged();

 private:
  explicit SearchChoiceSelection(QObject* parent = nullptr) : QObject(parent) {}
  QVariantList values_;
  QVariantList initial_;
};

// The shown rows of one search-choice view. A new search moves rows in and out one range at a time.
class SearchChoiceModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("SearchChoiceModel comes from the show functions")
  Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged FINAL)
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)
  Q_PROPERTY(bool isSingle READ isSingle CONSTANT FINAL)
  // The debounce of typed searches, in ms; tests shorten it.
  Q_PROPERTY(int searchDelay MEMBER searchDelay_ NOTIFY searchDelayChanged FINAL)
 public:
  enum Role { LabelRole = Qt::UserRole + 1, SubtitleRole, ValueRole, ViewRole };
  SearchChoiceModel(std::vector<SearchChoiceSheetItem> items, SearchChoiceFilter filter, bool isSingle,
                    QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString searchText() const { return search_; }
  bool isSingle() const { return single_; }
  const std::vector<SearchChoiceSheetItem>& items() const { return items_; }
  // The values of the rows shown now, in order.
  QVariantList shownValues() const;

  // A typed search: debounced under "searchUserKey", then trimmed and applied.
  Q_INVOKABLE void input(const QString& text);
  // Applies a search at once (trimmed).
  Q_INVOKABLE void setSearch(const QString& text);
  // A row was ticked, cleared or tapped.
  Q_INVOKABLE void tap(int row, bool checked);

  // (selection, shown values, search) on every tick, every applied search and every recomputed non-empty list.
  std::function<void(const QVariantList&, const QVariantList&, const QString&)> onChange;

 signals:
  void searchTextChanged();
  void countChanged();
  void searchDelayChanged();

 private:
  void notify(const QVariantList& shown);
  std::vector<SearchChoiceSheetItem> items_;
  SearchChoiceFilter filter_;
  bool single_ = false;
  QString search_;
  std::vector<int> shown_;
  int searchDelay_ = 300;
};

// What the desktop dialog or the sheet elsewhere shows besides the list.
struct SearchChoiceOptions {
  QString appbarSubTitle;
  bool isSingle = false;
  QString listTitle;
  // Told of every change; may close the dialog with closeSearchChoice.
  std::function<void(const QVariantList& selection, const QVariantList& shown, const QString& search)>
      onChangeListener;
  QString saveAction;  // the mobile sheet's only
  bool trailing = false;
};

// Opens the picker; the chosen values in insertion order, or none when it was closed without them.
QCoro::Task<std::optional<QVariantList>> showSearchChoice(QString title, std::vector<SearchChoiceSheetItem> items,
                                                          QVariantList initialValues, SearchChoiceFilter filter,
                                                          SearchChoiceOptions options = {});
// Closes the open picker with these values.
void closeSearchChoice(const QVariantList& values);

// The open dialog's content, for its QML.
class SearchChoiceSession : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("SearchChoiceSession comes from showSearchChoice")
  Q_PROPERTY(QString title MEMBER title CONSTANT FINAL)
  Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT FINAL)
  Q_PROPERTY(QString listTitle MEMBER listTitle CONSTANT FINAL)
  // The sheet's confirm label ("" for its default) and whether it has one: a single choice without `trailing`
  // is picked by its tap alone.
  Q_PROPERTY(QString saveAction MEMBER saveAction CONSTANT FINAL)
  Q_PROPERTY(bool confirmable MEMBER confirmable CONSTANT FINAL)
  Q_PROPERTY(korvella::components::SearchChoiceModel* model READ model CONSTANT FINAL)
 public:
  using QObject::QObject;
  SearchChoiceModel* model() const { return model_; }
  // "Share": the selection, as the dialog's result.
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel();

  QString title, subtitle, listTitle, saveAction;
  bool confirmable = true;
  SearchChoiceModel* model_ = nullptr;
 signals:
  // The dialog's view closes its route with this value (null: none).
  void closeRequested(const QVariant& value);

 public:
  std::function<void(std::optional<QVariantList>)> close;
};

}  // namespace korvella::components
