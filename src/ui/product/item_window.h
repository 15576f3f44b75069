// TFormItem: one TecDoc article inside the TecDoc windows. Left: the picture and a page with the
// names, the offer's prices and stock (when the offer holds the article) and buttons for the
// article's TecDoc pictures and documents. Right: "Informacje", "Numery OES", "Zastosowania" or
// "Numery handlowe". "Zamów towar" orders the offer product.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

#include "core/vehicles/td_online_table.h"
#include "ui/views/html_view.h"
#include "ui/vehicles/td_session.h"

class QLabel;
class QPushButton;

class QDialog;

namespace zunar::ui {

class TFormItem : public QWidget {
  Q_OBJECT
 public:
  TFormItem(const TTdSession& session, QWidget* parent = nullptr);

  QLabel* Image;
  views::HtmlView* HtmlViewer1;  // left page
  views::HtmlView* HtmlViewer2;  // right page
  QPushButton* Button_INFO;
  QPushButton* Button_OES;
  QPushButton* Button_ZAST;
  QPushButton* Button_HANDEL;
  QPushButton* Button_ZAM;

  // Shows an article. `sender` is the calling window; `uninum` the offer product (or empty), which
  // the caller has made current so that the panel holds its "/DOS2/" answer.
  void refreshInfo(QWidget* sender, const std::string& uninum, const std::string& dlnr, const std::string& artnr,
                   const std::string& nazwa, const std::string& producent, const std::string& tdtyp,
                   const std::string& CTI);

  // Replaces `previous` in `card` by an item form for the part of a parts-list action (`fields`:
  // uninum, dlnr, artnr, nazwa, producent, tdtype, tdcarindex), shows it on its information page
  // and returns it; choosing an element there accepts `owner`.
  static TFormItem* ShowInCard(const TTdSession& session, QWidget* card, QDialog* owner, TFormItem* previous,
                               const views::HtmlFormFields& fields);

  // The picture shown (null when none) and the last document opened.
  QPixmap picture() const { return picture_; }
  QString lastDocument() const { return lastDocument_; }
  // How many times "Błąd pobierania." was shown.
  int downloadErrors() const { return downloadErrors_; }

 signals:
  // A set element was chosen: the offer stands on it and the calling window should close.
  void elementChosen();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void infoClick();
  void oesClick();
  void zastClick();
  void handelClick();
  void orderClick();
  void leftSubmitted(const QString& action, const views::HtmlFormFields& fields);
  void rightSubmitted(const QString& action, const views::HtmlFormFields& fields);
  void fetchFile(const std::string& plik, const std::string& typ, const std::string& dlnr);
  void showPicture();
  void copyFrom(views::HtmlView* view);
  std::string articleKey() const;

  TTdSession session_;
  std::string artnr_, dlnr_, typ_, CarTypeIndex_, uninum_;
  QPointer<QWidget> parent_form;
  std::optional<vehicles::TTDOnLineTable> picturestable;
  QPixmap picture_;
  QString lastDocument_;
  int downloadErrors_ = 0;
};

}  // namespace zunar::ui
