// The decorative glows behind headers and the QR-code page. Each is drawn once into an image of its own,
// blurred there, and only drawn again when its size or inputs change.
#pragma once

#include <QtGui/QImage>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

namespace korvella::components {

namespace identity {
// A Gaussian blur of `sigma` pixels (three box passes), edges mirrored.
QImage blurred(const QImage& source, double sigma);
}  // namespace identity

class BlurredBg : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Fit fit MEMBER fit_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(qreal ovalOpacity MEMBER ovalOpacity_ NOTIFY inputsChanged FINAL)
  // The design width the drawing is made for; every measure scales by designWidth / 375.
  Q_PROPERTY(qreal designWidth MEMBER designWidth_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(qreal blurSigma MEMBER blurSigma_ NOTIFY inputsChanged FINAL)
  // Rounds the two top corners, for a band across the top of a rounded card.
  Q_PROPERTY(qreal topCornerRadius MEMBER topCornerRadius_ NOTIFY inputsChanged FINAL)
 public:
  enum class Fit { Cover, FitWidth };
  Q_ENUM(Fit)
  explicit BlurredBg(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;
  // The drawing at its design size (designWidth by 180 x scale), for tests.
  QImage drawing() const;

 signals:
  void inputsChanged();

 private:
  Fit fit_ = Fit::Cover;
  qreal ovalOpacity_ = 0.3;
  qreal designWidth_ = 375;
  qreal blurSigma_ = 120;
  qreal topCornerRadius_ = 0;
  mutable QImage cache_;
};

class BlurredBackgroundWidget : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString assetPath MEMBER assetPath_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(qreal blurSigma MEMBER blurSigma_ NOTIFY inputsChanged FINAL)
  // The picture's width over its height (0 while unknown): fitted by height, a wide window leaves bare page on
  // both sides of it.
  Q_PROPERTY(qreal aspectRatio READ aspectRatio NOTIFY aspectRatioChanged FINAL)
 public:
  explicit BlurredBackgroundWidget(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;
  qreal aspectRatio() const;

 signals:
  void inputsChanged();
  void aspectRatioChanged();

 private:
  QString assetPath_;
  QSize natural_;
  qreal blurSigma_ = 100;
  QImage cache_;
  QSize cachedFor_;
};

}  // namespace korvella::components
