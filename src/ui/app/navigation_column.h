// The main window's navigation column: collapsible sections, each a header that folds its entries
// away, holding clickable entries. An entry may carry a widget at its right end (the basket badge).
#pragma once

#include <QPushButton>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace zunar::app {

class TNavEntry : public QPushButton {
  Q_OBJECT
 public:
  TNavEntry(const QString& caption, QWidget* parent = nullptr);

  // Puts `widget` at the right end of the entry (it takes no clicks of its own).
  void setTrailingWidget(QWidget* widget);
};

class TNavSection : public QWidget {
  Q_OBJECT
 public:
  TNavSection(const QString& caption, QWidget* parent = nullptr);

  TNavEntry* addEntry(const QString& objectName, const QString& caption);

  QToolButton* header() const { return header_; }
  QString caption() const;

  void setCollapsed(bool collapsed);
  bool collapsed() const { return collapsed_; }

 private:
  QToolButton* header_;
  QWidget* body_;
  QVBoxLayout* entries_;
  bool collapsed_ = false;
};

class TNavigationColumn : public QWidget {
  Q_OBJECT
 public:
  explicit TNavigationColumn(QWidget* parent = nullptr);

  static constexpr int kWidth = 163;

  TNavSection* addSection(const QString& objectName, const QString& caption);

  // Marks the entry whose page shows (nullptr: none).
  void setCurrentEntry(TNavEntry* entry);
  TNavEntry* currentEntry() const { return current_; }

 private:
  QVBoxLayout* sections_;
  TNavEntry* current_ = nullptr;
};

}  // namespace zunar::app
