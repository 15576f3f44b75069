#include "ui/views/html_page_loading.h"

namespace zunar::views {

void LoadHtmlPage(HtmlView& view, THTmlPage& page) {
  view.setPageText(QString::fromStdString(page.HtmlText()));
}

}  // namespace zunar::views
