// The client's compiled-in resources (page script, theme) live in a static library, so they are
// registered explicitly before first use.
#pragma once

namespace zunar::ui {
void InitResources();
}
