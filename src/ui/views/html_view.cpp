#include "ui/views/html_view.h"

namespace zunar::views {

QString FieldValue(const HtmlFormFields& fields, const QString& name) {
  for (const HtmlFormField& f : fields) {
    if (f.name == name) return f.value;
  }
  return {};
}

bool HasField(const HtmlFormFields& fields, const QString& name) {
  for (const HtmlFormField& f : fields) {
    if (f.name == name) return true;
  }
  return false;
}

}  // namespace zunar::views
