// TMainForm: the main window. For now the frame only: the caption, the fields that start-up reads
// and writes (server settings, version texts), and the header band colour it hands to the pages
// when first shown. Navigation, pages, menu and the opening sequence grow here.
#pragma once

#include <QMainWindow>
#include <string>

namespace zunar::app {

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // Server settings and version texts.
  std::string dbfd_cl, dbfd_pp, dbfd_prot, dbfd_addr, tecdoc_url;
  int dbfd_tout = 200000;
  std::string wersja, remwersja, rem_md5;
  std::string danekl;
  std::string dbdate;
  int dbold = 0;

  static constexpr int kDesignWidth = 1350;
  static constexpr int kDesignHeight = 710;

 signals:
  // The window has closed; the message loop ends.
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool shownOnce_ = false;
};

extern TMainForm* MainForm;

}  // namespace zunar::app
