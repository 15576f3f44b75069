// Shows a generated page in an HTML view.
#pragma once

#include "core/views/html_page.h"
#include "ui/views/html_view.h"

namespace zunar::views {

// Loads the page's assembled document (lines joined with CR LF) into the view.
void LoadHtmlPage(HtmlView& view, THTmlPage& page);

}  // namespace zunar::views
