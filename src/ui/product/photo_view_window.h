// TFormPhotoView: a product's photos in an embedded browser, one button per photo ("ZDJĘCIE 1",
// ...) in a vertical group and "Wyjście". The browser is given the photo's address without the
// photo service's credentials and answers the service's log-in request with them, so they appear
// in no address, page or message. A grip in the bottom-right corner resizes the window.
#pragma once

#include <string>
#include <vector>

#include "core/product/photos_and_description.h"
#include "ui/common/borderless_dialog.h"

class QPushButton;
class QVBoxLayout;
class QWebEngineView;
class QWidget;

namespace zunar::ui {

class TFormPhotoView : public BorderlessDialog {
  Q_OBJECT
 public:
  explicit TFormPhotoView(product::TPhotoService service, QWidget* parent = nullptr);

  QWebEngineView* Browser;
  QWidget* ButtonGroup;     // one button per photo, each holding the photo's "nazwa"
  QPushButton* ExitButton;  // "Wyjście"

  // Empties the button group.
  void clearPhotos();
  // Caption "[" + symbol + "]- Zdjęcia" and one button per photo.
  void setPhotos(const QString& symbol, const std::vector<std::string>& names);
  QList<QPushButton*> photoButtons() const;

  // Navigates the browser to the photo `nazwa`.
  void showPhoto(const std::string& nazwa);
  // The address last navigated to (never with the credentials).
  QString currentAddress() const { return current_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  product::TPhotoService service_;
  QVBoxLayout* buttonLayout_;
  QString current_;
};

}  // namespace zunar::ui
