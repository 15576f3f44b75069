// The HTML viewer that windows show their generated pages in.
//
// A window loads the page text and listens: every form submit arrives as the form's raw action text
// (exactly as the page wrote it, after the usual entity decoding) with the submitted name/value
// list, including the pressed submit button when it has a name; every link click arrives as the raw
// link target. The viewer itself never navigates away from the page. Images that a page names
// ("T.png") are asked from the window through the image provider; any other reference stays empty.
#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <functional>

namespace zunar::views {

struct HtmlFormField {
  QString name;
  QString value;
  bool operator==(const HtmlFormField&) const = default;
};
using HtmlFormFields = QList<HtmlFormField>;

// The value of the first field with this name, or an empty text.
QString FieldValue(const HtmlFormFields& fields, const QString& name);
// Whether a field with this name was submitted (the pressed button of a named-field form).
bool HasField(const HtmlFormFields& fields, const QString& name);

class HtmlView : public QWidget {
  Q_OBJECT
 public:
  // Answers an image name with a picture; a null image leaves the reference empty.
  using ImageProvider = std::function<QImage(const QString& name)>;

  using QWidget::QWidget;
  ~HtmlView() override = default;

  // Replaces the shown document with this page text; pageLoaded follows when it is laid out.
  virtual void setPageText(const QString& html) = 0;
  // Shows an empty page.
  virtual void clear() = 0;
  // The page text last given to setPageText.
  virtual QString pageText() const = 0;

  virtual void setImageProvider(ImageProvider provider) = 0;

  // The text the user has selected, and copying it to the clipboard.
  virtual QString selectedText() const = 0;
  virtual void copySelection() = 0;

  // Font of the page text where the page's style sheet does not set one.
  virtual void setDefaultFont(const QString& family, int pixelSize) = 0;

 signals:
  void formSubmitted(const QString& action, const zunar::views::HtmlFormFields& fields);
  void linkClicked(const QString& href);
  void pageLoaded(bool ok);
};

// Creates the viewer of this platform.
HtmlView* CreateHtmlView(QWidget* parent = nullptr);

// Registers the viewer's URL scheme; must run before the QApplication is constructed.
void RegisterHtmlViewScheme();

}  // namespace zunar::views

Q_DECLARE_METATYPE(zunar::views::HtmlFormField)
Q_DECLARE_METATYPE(zunar::views::HtmlFormFields)
