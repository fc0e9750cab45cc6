// The masonry placement of the file and link tabs: entries keep their own heights and each goes under the
// shortest column so far (the leftmost on a tie), in the model's order.
#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqml.h>

#include <vector>

namespace korvella::home::search {

struct MasonryPlace {
  double x = 0, y = 0;
  bool operator==(const MasonryPlace&) const = default;
};
struct MasonryPlan {
  std::vector<MasonryPlace> places;
  double contentHeight = 0;  // the longest column, without a spacing under its last entry
};
MasonryPlan placeMasonry(const std::vector<double>& heights, int columns, double columnWidth, double spacing);

// Follows a list model row by row (appends and removes never move the other entries' measured heights) and
// answers each row's place; the delegates report their heights.
class MasonryLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QAbstractItemModel* model READ model WRITE setModel NOTIFY modelChanged FINAL)
  Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double columnWidth READ columnWidth NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double contentHeight READ contentHeight NOTIFY layoutChanged FINAL)
  // Bumped on every change of a place: bindings on itemX/itemY read it to follow.
  Q_PROPERTY(int revision READ revision NOTIFY layoutChanged FINAL)
 public:
  explicit MasonryLayout(QObject* parent = nullptr);

  QAbstractItemModel* model() const { return model_; }
  void setModel(QAbstractItemModel* model);
  int columns() const { return columns_; }
  void setColumns(int columns);
  double width() const { return width_; }
  void setWidth(double width);
  double spacing() const { return spacing_; }
  void setSpacing(double spacing);
  double columnWidth() const;
  double contentHeight() const { return plan_.contentHeight; }
  int revision() const { return revision_; }

  Q_INVOKABLE void setItemHeight(int index, double height);
  Q_INVOKABLE double itemX(int index) const;
  Q_INVOKABLE double itemY(int index) const;
  // The last row whose top lies above `bottom` (-1 for none): what the paging asks about while scrolling.
  Q_INVOKABLE int lastStartingAbove(double bottom) const;

 signals:
  void modelChanged();
  void layoutChanged();

 private:
  void relayout();

  QPointer<QAbstractItemModel> model_;
  std::vector<QMetaObject::Connection> links_;
  std::vector<double> heights_;
  MasonryPlan plan_;
  int columns_ = 2;
  double width_ = 0, spacing_ = 0;
  int revision_ = 0;
};

}  // namespace korvella::home::search
